/*
 * Reads the server's status report into one table of storm slots per basin and words those tables
 * for the user. ReadStatusReport pulls items one after another from a single ItemReader, so the
 * order of its calls is the file format and a skipped or added read shifts everything after it.
 * The basin table below serves both directions: its row number is the index into Storms when
 * reading and the heading when printing. A report is returned only when its last item has been
 * read.
 */
#include "download/StatusReport.h"

#include <cmath>

#include "core/ItemReader.h"
#include "core/NumberText.h"

namespace {

struct BasinCode {
    // Compared with the upper-cased start of an entry code, so it has to be in capitals.
    const char* Code;
    const char* Heading;
    // Ends in a blank because the storm name is appended directly.
    const char* Prefix;
};
// The row is the basin number less one. Reordering the rows would put storms in another basin's
// table.
constexpr BasinCode kBasins[5] = {
    {"ATL", "ATLANTIC / CARIBBEAN / GULF OF MEXICO -", "  NHC (Miami) issuing advisories for "},
    {"EPC", "EAST PACIFIC (East of 140W)-", "  NHC (Miami) issuing advisories for "},
    {"CPC", "CENTRAL PACIFIC (140W to 180W)-", "  CPHC (Honolulu) issuing advisories for "},
    {"WPC", "WEST PACIFIC (West of 180)-", "  JTWC (Pearl Harbor) issuing warning messages for "},
    {"SPC", "SOUTH PACIFIC (West of 90)-", "  JTWC (Pearl Harbor) issuing warning messages for "},
};

// A report this long names far more storms than five basins can hold; such
// a count is taken as damage rather than read on for ever.
constexpr int kMaxEntries = 1000;

// Bytes on the server: any whole size a file can have. The number is
// checked as a double before it becomes an integer.
constexpr double kMaxSize = 9.0e15;

std::optional<int64_t> ReadSize(ItemReader& r)
{
    // Both range tests are false for a NaN, so isfinite has to catch it before the conversion to
    // an integer. Up to 9.0e15 a double still holds every whole number exactly.
    const auto v = r.Real();
    if (!v || !std::isfinite(*v) || *v < -kMaxSize || *v > kMaxSize)
        return std::nullopt;
    return RoundHalfEven(*v);
}

// The number is read only after a name was found, and the outputs are written only when both are
// there. The type of the second argument picks the overload: a 64-bit field goes through ReadSize,
// a 32-bit one through Int32.
bool ReadPair(ItemReader& r, QString& name, int64_t& size)
{
    auto n = r.Text();
    auto v = n ? ReadSize(r) : std::nullopt;
    if (!n || !v)
        return false;
    name = *n;
    size = *v;
    return true;
}

bool ReadPair(ItemReader& r, QString& name, int32_t& value)
{
    auto n = r.Text();
    auto v = n ? r.Int32() : std::nullopt;
    if (!n || !v)
        return false;
    name = *n;
    value = *v;
    return true;
}

}  // namespace

std::optional<StatusReport> ReadStatusReport(const QString& path)
{
    auto reader = ItemReader::FromFile(path);
    if (!reader)
        return std::nullopt;
    ItemReader& r = *reader;
    StatusReport rep;
    StatusReportValues& v = rep.Values;
    // The || chain reads from left to right and stops at the first failure, which keeps the calls
    // in file order.
    if (!ReadPair(r, v.OutlookRemoteName, v.OutlookRemoteSize) || !ReadPair(r, v.QPFRemoteName, v.QPFRemoteSize))
        return std::nullopt;
    auto count = r.Int32();
    // A count of 0 is valid: the loop is passed over and reading goes on with the ETIS pair.
    if (!count || *count < 0 || *count > kMaxEntries)
        return std::nullopt;
    // Holds the count as the report states it, skipped entries included, so it can exceed the
    // number of storms listed.
    v.EntryCount = *count;
    for (int e = 0; e < v.EntryCount; ++e) {
        auto code = r.Text();
        if (!code)
            return std::nullopt;
        const QString c = code->trimmed();
        // back() needs a non-empty string. An empty code gets a null character here, which is no
        // digit, and matches no basin.
        const QChar last = c.isEmpty() ? QChar() : c.back();
        // Just the last character counts: "atl3" is row 0, slot 3, and "ATL12" is slot 2.
        const int slot = last.isDigit() ? last.digitValue() : 0;
        const QString basinCode = c.left(3).toUpper();
        int basin = -1;
        for (int b = 0; b < 5; ++b)
            if (basinCode == QLatin1String(kBasins[b].Code))
                basin = b;
        // Every entry has the same items, whatever its code: an entry the
        // program cannot place is read past whole, so the entries after it
        // stay in step.
        StormStatusRec rec;
        auto name = r.Text();
        if (!name || !ReadPair(r, rec.DataFileName, rec.DataFileSize) ||
            !ReadPair(r, rec.AdvyFileName, rec.AdvyFileSize) || !ReadPair(r, rec.PublicFileName, rec.PublicFileSize))
            return std::nullopt;
        // A digit gives 0 to 9, so 6 to 9 are turned away here before they can index the table.
        // When both tests fail the note speaks of the basin.
        if (basin < 0 || slot > 5) {
            rep.Notes.append(QStringLiteral("Status report entry ") + c + QStringLiteral(" (") + name->trimmed() +
                             (basin < 0 ? QStringLiteral(") names no known basin - skipped")
                                        : QStringLiteral(") names a slot above 5 - skipped")));
            continue;
        }
        rec.StormName = *name;
        rec.Listed = 1;
        // The whole record is replaced, so of two entries with the same code the later one stays.
        rep.Storms[basin][slot] = rec;
    }
    if (!ReadPair(r, v.ETISRemoteName, v.ETISRemoteSize) || !ReadPair(r, v.RFORemoteName, v.RFORemoteSize) ||
        !ReadPair(r, v.QPFDiscRemoteName, v.QPFDiscRemoteSize) || !ReadPair(r, v.GageRemoteName, v.GageRemoteCheck) ||
        !ReadPair(r, v.TideRemoteName, v.TideRemoteCheck))
        return std::nullopt;
    return rep;
}

QString StatusReportFailedMessage(const QString& path)
{
    const QChar cr(13);
    return QStringLiteral("The file ") + path + cr + QStringLiteral("could not be loaded or had errors...") + cr +
           QStringLiteral("Auto-download can't proceed..use regular Marovane FTP option");
}

QString StatusCaption(int entryCount)
{
    return QStringLiteral("Tropical Cyclone Status Report -") + QLatin1Char(' ') + QString::number(entryCount) +
           (entryCount == 1 ? QStringLiteral(" Active (or Recent) Storm")
                            : QStringLiteral(" Active (or Recent) Storms"));
}

QStringList StatusReportLines(const std::array<StormStatusTable, 5>& storms)
{
    QStringList out;
    for (int b = 0; b < 5; ++b) {
        out.append(QLatin1String(kBasins[b].Heading));
        bool any = false;
        // Slot 0 can be filled by the reader but gets no line here.
        for (int slot = 1; slot <= 5; ++slot) {
            const StormStatusRec& s = storms[b][slot];
            if (s.Listed == 0)
                continue;
            any = true;
            out.append(QLatin1String(kBasins[b].Prefix) + s.StormName.toUpper() + QStringLiteral(" <------"));
        }
        if (!any)
            out.append(QStringLiteral("  No active tropical cyclones"));
    }
    return out;
}

bool RemoteNameAvailable(const QString& name)
{
    const QString t = name.trimmed();
    return !t.isEmpty() && t.toUpper() != QLatin1String("NONE");
}
