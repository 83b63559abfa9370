/*
 * Reads two data files into the reference tables and names the areas. Each loader builds its
 * result in a local copy and hands it to the caller's tables only after the last check, so a
 * failure shows one message and leaves them alone. The coast file gives breakpoints, then a point
 * total, then segments up to its end; the segments are joined to breakpoints by name once all are
 * read.
 */
#include "core/ReferenceTables.h"

#include <limits>

#include "core/AppPaths.h"
#include "core/ByteItemReader.h"
#include "core/ItemReader.h"
#include "core/Reporter.h"

namespace {

void ReportNotLoaded(Reporter& reporter, const QString& path)
{
    reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be found or loaded"),
                     MsgIcon::Exclamation);
}

// Only trailing blanks go, so padded names compare equal while a leading blank still counts:
// "Miami  " gives "MIAMI".
QString NameKey(const QString& name)
{
    QString k = name;
    while (k.endsWith(' '))
        k.chop(1);
    return k.toUpper();
}

// Largest breakpoint or point count the tables accept: indices are 16-bit.
constexpr int kMaxTableCount = std::numeric_limits<int16_t>::max();

}  // namespace

QString WarnAreaCaption(int area)
{
    static const char* const kCaptions[] = {" US Coast",    "Bahamas + Caribbean", "Mexico + Central   and S. America.",
                                            "East Pacific", "Central Pacific",     "US Bays + Sounds"};
    if (area < 0 || area >= kWarnAreaCount)
        return {};
    return QString::fromLatin1(kCaptions[area]);
}

bool LoadProbSites(const QString& path, ReferenceTables& tables, Reporter& reporter)
{
    std::optional<ByteItemReader> in = ByteItemReader::FromFile(path);
    std::array<ProbSiteRec, 64> sites{};
    bool ok = in.has_value();
    // The first missing value ends the loop; entry 0 stays empty, and anything after the 63rd site
    // is not looked at.
    for (int k = 1; ok && k <= 63; ++k) {
        const auto lat = in->Real();
        const auto lon = in->Real();
        const auto name = in->Text();
        if (!lat || !lon || !name) {
            ok = false;
            break;
        }
        sites[k] = {FixedWidth(*name, kProbSiteNameWidth), static_cast<float>(*lat), static_cast<float>(*lon)};
    }
    if (!ok) {
        ReportNotLoaded(reporter, path);
        return false;
    }
    tables.ProbSites = sites;
    return true;
}

bool LoadWarnPoints(const QString& path, ReferenceTables& tables, Reporter& reporter)
{
    auto fail = [&] {
        ReportNotLoaded(reporter, path);
        return false;
    };
    std::optional<ByteItemReader> in = ByteItemReader::FromFile(path);
    if (!in)
        return fail();
    const auto n = in->Int32();
    if (!n || *n < 0 || *n > kMaxTableCount)
        return fail();
    // Starts from the caller's tables so that the sites already loaded survive the final move.
    ReferenceTables t = tables;
    t.WarnPoints.assign(*n + 1, WarnPointRec{});
    for (int k = 1; k <= *n; ++k) {
        const auto lat = in->Real();
        const auto lon = in->Real();
        const auto name = in->Text();
        if (!lat || !lon || !name)
            return fail();
        t.WarnPoints[k] = {FixedWidth(*name, kWarnPointNameWidth), static_cast<float>(*lat), static_cast<float>(*lon)};
    }
    const auto total = in->Int32();
    if (!total || *total < 0 || *total > kMaxTableCount)
        return fail();
    t.CoastPoints.assign(*total + 1, CoastPointRec{});
    t.WarnSegNames.assign(*n + 1, QString());
    t.WarnSegAreas.assign(*n + 1, 0);
    std::vector<int16_t> first(*n + 1, 0);
    std::vector<int16_t> last(*n + 1, 0);
    int s = 0;
    int p = 0;
    // The file holds no segment count: segments run to the end of the data. s is the last segment
    // begun, p the last coast point stored.
    while (!in->AtEnd()) {
        ++s;
        if (s > *n)
            return fail();
        const auto name = in->Text();
        const auto area = in->Int16();
        const auto kind = in->Int16();
        const auto m = in->Int32();
        // The count is compared with the room left, not added to p, so a huge value cannot
        // overflow: with a total of 10 and p at 7, at most 3 points pass.
        if (!name || !area || !kind || !m || *area < 0 || *area >= kWarnAreaCount || *m < 0 || *m > *total - p)
            return fail();
        t.WarnSegNames[s] = FixedWidth(*name, kWarnPointNameWidth);
        t.WarnSegAreas[s] = *area;
        // p is still the last point of the previous segment: with p = 7 and 3 points the run is
        // 8..10. A segment without points gives 8..7, an empty run.
        first[s] = static_cast<int16_t>(p + 1);
        last[s] = static_cast<int16_t>(p + *m);
        for (int i = 0; i < *m; ++i) {
            ++p;
            const auto lat = in->Real();
            const auto lon = in->Real();
            if (!lat || !lon)
                return fail();
            t.CoastPoints[p] = {*kind, static_cast<int16_t>(*m), static_cast<float>(*lat), static_cast<float>(*lon)};
        }
    }
    // Each segment goes to the first breakpoint of its name; a later segment
    // of the same name overwrites an earlier one there.
    std::vector<QString> pointKeys(static_cast<size_t>(*n) + 1);
    for (int k = 1; k <= *n; ++k)
        pointKeys[static_cast<size_t>(k)] = NameKey(t.WarnPoints[k].Name);
    // A segment whose name fits no breakpoint is attached to none, though its points stay in
    // CoastPoints.
    for (int seg = 1; seg <= s; ++seg) {
        const QString key = NameKey(t.WarnSegNames[seg]);
        for (int k = 1; k <= *n; ++k) {
            if (pointKeys[static_cast<size_t>(k)] == key) {
                t.WarnPoints[k].FirstCoastPt = first[seg];
                t.WarnPoints[k].LastCoastPt = last[seg];
                t.WarnPoints[k].Area = t.WarnSegAreas[seg];
                break;
            }
        }
    }
    tables = std::move(t);
    return true;
}

// If only the second file fails, the sites from the first remain loaded.
bool LoadReferenceTables(const QString& appDir, ReferenceTables& tables, Reporter& reporter)
{
    if (!LoadProbSites(ResolveAppPath(appDir, QStringLiteral("problocs.dat")), tables, reporter))
        return false;
    return LoadWarnPoints(ResolveAppPath(appDir, QStringLiteral("warnloc2.dat")), tables, reporter);
}
