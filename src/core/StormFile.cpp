/*
 * Turns the bytes of a storm file into advisory records and back. Loading takes the year from the
 * file name, then decodes, checks and completes each advisory line, and replaces the records in
 * CoreState only after the whole file has passed. For writing, CopyToWorkingCopy first fills
 * EditAdvys from those records; WriteStormFile then brings each one back to the file's longitude
 * form, encodes it and runs the reader's own line check on the result. Records count from 1 in
 * both lists, so entry 0 holds no advisory. A file is taken or refused whole, in both directions.
 */
#include "core/StormFile.h"

#include <cmath>
#include <limits>

#include <QDate>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"

namespace {

// First position of each point group, in point order 0..7.
constexpr std::array<int, kAdvyPointCount> kPointGroupStart{9, 26, 43, 60, 77, 94, 218, 235};
// Sites count from 1, so the first one sits at 111, right behind the sixth point group (94 to
// 110).
constexpr int kProbStart = 110;  // site s at 110 + s
// Type, from and to of one entry stand side by side. From 174 up to the areas at 207 there is room
// for 33 positions, that is 11 triples.
constexpr int kWarnTripleStart = 174;
constexpr int kWarnAreaStart = 207;
constexpr int kMoveDirPos = 252;
constexpr int kMoveSpeedPos = 253;
// The largest code one byte can hold: 223 + 32 = 255.
constexpr int kMaxCode = 223;
constexpr int kStormNameWidthInFile = 12;
constexpr qint64 kMaxStormFileBytes = 4 * 1024 * 1024;

// The storm name of line 1: its first item, leading blanks skipped, ended by
// a comma or the line end, quotes removed; then cut or padded to 12.
QString NameFromLine(const QByteArray& line)
{
    const QString text = DecodeWindows1252(line);
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    QString item;
    if (i < text.size() && text[i] == '"') {
        const qsizetype end = text.indexOf('"', i + 1);
        // A missing closing quote is tolerated: length -1 takes the rest of the line. Inside
        // quotes a comma belongs to the name.
        item = text.mid(i + 1, end < 0 ? -1 : end - i - 1);
    } else {
        const qsizetype end = text.indexOf(',', i);
        item = text.mid(i, end < 0 ? -1 : end - i);
    }
    while (item.endsWith(' '))
        item.chop(1);
    return FixedWidth(item, kStormNameWidthInFile);
}

// True for an empty line too. A line holding a tab is not blank; it is kept and later refused for
// its control character.
bool IsBlankLine(const QByteArray& line)
{
    for (char c : line)
        if (c != ' ')
            return false;
    return true;
}

// A sum of 0 is how the completion below recognises radii that were not given. Codes end at 223,
// so four radii add up to at most 4 * 1115 = 4460, well inside 16 bits.
int16_t SumOf(const std::array<int16_t, 4>& a)
{
    return static_cast<int16_t>(a[0] + a[1] + a[2] + a[3]);
}

bool FitsInt16(int64_t v)
{
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

// Completes point `to` from point `from` (the point 12 or 24 hours earlier).
bool CompletePoint(const AdvyPointRec& from, AdvyPointRec& to)
{
    // Work goes on in a copy, so a failure halfway leaves the caller's point as it was.
    AdvyPointRec out = to;
    const bool haveRatio = from.MaxWind > 0;
    const float r = haveRatio ? static_cast<float>(out.MaxWind) / static_cast<float>(from.MaxWind) : 0.0f;
    // Scales an earlier radius by the ratio of the winds. From 100 kt down to 80 kt a radius of 60
    // becomes 48. The range check matters for a tiny earlier wind: 1115 * 223 / 1 would not fit 16
    // bits.
    auto scaled = [&](int16_t v, int16_t* dst) {
        const int64_t x = RoundHalfEven(static_cast<double>(static_cast<float>(v) * r));
        if (!FitsInt16(x))
            return false;
        *dst = static_cast<int16_t>(x);
        return true;
    };
    // The 50-kt radii come first because both steps below build on them. Radii are filled in only
    // where all four quadrants are 0; a single given quadrant keeps the set as it stands.
    if (out.MaxWind > 49 && SumOf(out.R50) == 0 && haveRatio) {
        for (int q = 0; q < 4; ++q)
            if (!scaled(from.R50[q], &out.R50[q]))
                return false;
    }
    if (out.MaxWind > 33 && SumOf(out.R34) == 0) {
        if (SumOf(out.R50) != 0) {
            // The 34-kt radius keeps the distance from the 50-kt radius it had
            // 12 hours earlier.
            for (int q = 0; q < 4; ++q) {
                // With 50-kt radii of 60 earlier and 48 now, an earlier 34-kt radius of 120 gives
                // 48 - 60 + 120 = 108. A negative result is stored as 0.
                const int64_t x = static_cast<int64_t>(out.R50[q]) - from.R50[q] + from.R34[q];
                if (!FitsInt16(x))
                    return false;
                out.R34[q] = static_cast<int16_t>(x < 0 ? 0 : x);
            }
        } else if (haveRatio) {
            // Reached when the point has no 50-kt radii, as with a wind of 34 to 49 kt: the
            // earlier 34-kt radii are scaled by the wind ratio instead.
            for (int q = 0; q < 4; ++q)
                if (!scaled(from.R34[q], &out.R34[q]))
                    return false;
        }
    }
    // Taken from this point's own 50-kt radii, not from the earlier point: 48 gives 24, and 25
    // gives 12 because halves round to even. Without 50-kt radii the result stays 0.
    if (out.MaxWind > 63 && SumOf(out.R64) == 0) {
        for (int q = 0; q < 4; ++q)
            out.R64[q] = static_cast<int16_t>(RoundHalfEven(out.R50[q] / 2.0));
    }
    to = out;
    return true;
}

}  // namespace

// Reads the four characters before the last dot of the file name: "K_2005.STM" has its dot at
// index 6, so characters 2 to 5 give 2005. Only the digits 0 to 9 count, and a year below 1000 is
// refused.
std::optional<int> StormYearFromPath(const QString& path)
{
    QString p = path.trimmed();
    p.replace('\\', '/');
    const QString name = p.mid(p.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    // Also covers a name without a dot, where the index is -1.
    if (dot < 4)
        return std::nullopt;
    const QString digits = name.mid(dot - 4, 4);
    int year = 0;
    for (QChar c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        year = year * 10 + (c.unicode() - '0');
    }
    if (year < 1000)
        return std::nullopt;
    return year;
}

// Decodes by position without judging the values; ParseStormFile has AdvyLineFault do that.
// Positions beyond the end of a short line read as 0, and bytes beyond the last known position are
// ignored.
AdvyRec DecodeAdvyLine(const QByteArray& line, const QString& stormName, int year)
{
    // Index 0 is unused, so v[p] matches the position numbers of the layout constants.
    std::array<int, kStormLinePositions + 1> v{};
    const int len = static_cast<int>(std::min<qsizetype>(line.size(), kStormLinePositions));
    // The cast keeps bytes of 128 and above positive; a signed char would turn high codes
    // negative.
    for (int p = 1; p <= len; ++p)
        v[p] = static_cast<unsigned char>(line[p - 1]) - 32;

    AdvyRec rec;
    rec.StormName = stormName;
    rec.AdvyYear = static_cast<int16_t>(year);
    rec.AdvyKind = static_cast<int16_t>(v[1]);
    rec.AdvyNumber = static_cast<int16_t>(v[2]);
    rec.StormType = static_cast<int16_t>(v[3]);
    rec.AdvyMonth = static_cast<int16_t>(v[4]);
    rec.AdvyDay = static_cast<int16_t>(v[5]);
    rec.AdvyHour = static_cast<int16_t>(v[6]);
    // Hundreds and remainder are separate codes: 9 and 80 give 980, 10 and 13 give 1013.
    rec.Pressure = static_cast<int16_t>(100 * v[7] + v[8]);
    // The file holds latitudes without a sign, so the storm type alone decides it. Types above 3
    // hold longitudes counted the other way round: a stored 160 becomes 200 in memory.
    // PrepareForWrite sets the types that go with this.
    const bool south = rec.StormType > 6;
    const bool eastStored = rec.StormType > 3;
    for (int k = 0; k < kAdvyPointCount; ++k) {
        const int g = kPointGroupStart[k];
        AdvyPointRec& pt = rec.Points[k];
        pt.MaxWind = static_cast<int16_t>(v[g]);
        const double lat = v[g + 1] + v[g + 2] / 100.0;
        const double lon = v[g + 3] + v[g + 4] / 100.0;
        pt.Lat = static_cast<float>(south ? -lat : lat);
        // A point the advisory does not give is stored as zeros; it stays all
        // zero instead of becoming 360 degrees in an east-stored file.
        const bool noPosition = v[g] == 0 && v[g + 1] == 0 && v[g + 2] == 0 && v[g + 3] == 0 && v[g + 4] == 0;
        pt.Lon = static_cast<float>(eastStored && !noPosition ? 360.0 - lon : lon);
        for (int q = 0; q < 4; ++q) {
            // Radii are stored in steps of 5, so code 12 means 60.
            pt.R64[q] = static_cast<int16_t>(v[g + 5 + q] * 5);
            pt.R50[q] = static_cast<int16_t>(v[g + 9 + q] * 5);
            pt.R34[q] = static_cast<int16_t>(v[g + 13 + q] * 5);
        }
    }
    for (int s = 1; s <= kProbSiteCount; ++s)
        rec.Probs[s] = static_cast<int16_t>(v[kProbStart + s]);
    for (int j = 0; j < kWarnEntryCount; ++j) {
        rec.WarnType[j] = static_cast<int16_t>(v[kWarnTripleStart + 3 * j]);
        rec.WarnFrom[j] = static_cast<int16_t>(v[kWarnTripleStart + 3 * j + 1]);
        rec.WarnTo[j] = static_cast<int16_t>(v[kWarnTripleStart + 3 * j + 2]);
        rec.WarnArea[j] = static_cast<int16_t>(v[kWarnAreaStart + j]);
    }
    // The two positions are tested separately: a line of 252 characters has a direction but no
    // speed. 99 stands for not given, while a blank that is present reads as 0.
    rec.MoveDir = static_cast<int16_t>(len >= kMoveDirPos ? v[kMoveDirPos] * 10 : 99);
    rec.MoveSpeed = static_cast<int16_t>(len >= kMoveSpeedPos ? v[kMoveSpeedPos] : 99);
    return rec;
}

// Fills missing radii of point 4 from point 3, then those of point 5 from the completed point 4;
// the order matters, as point 5 may need values just derived. On failure rec is unchanged, even
// when point 4 had succeeded.
bool CompleteForecastRadii(AdvyRec& rec)
{
    AdvyRec out = rec;
    if (!CompletePoint(out.Points[3], out.Points[4]) || !CompletePoint(out.Points[4], out.Points[5]))
        return false;
    rec = out;
    return true;
}

// Both points must have a position; a 0 in either coordinate counts as none.
bool HasFourFiveDayPoints(const AdvyRec& rec)
{
    for (int k : {6, 7})
        if (rec.Points[k].Lat == 0.0f || rec.Points[k].Lon == 0.0f)
            return false;
    return true;
}

// Returns the first fault found, or nothing for a line that can be taken. Month, day and hour may
// be 0. Both the parser and BuildStormFileBytes use it, so reading and writing follow the same
// rules.
std::optional<QString> AdvyLineFault(const QByteArray& line, int year)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 32)
            return QStringLiteral("a control character at position %1").arg(i + 1);
        // Trailing blanks beyond the last position are accepted; anything else there is not.
        if (i >= kStormLinePositions && c != ' ')
            return QStringLiteral("longer than %1 positions").arg(kStormLinePositions);
    }
    // A position the line does not hold reads 0, as a blank does: not given.
    auto v = [&line](int position) {
        return line.size() >= position ? static_cast<unsigned char>(line[position - 1]) - 32 : 0;
    };
    const int kind = v(1), month = v(4), day = v(5), hour = v(6);
    if (kind < 1 || kind > 5)
        return QStringLiteral("kind %1").arg(kind);
    if (month > 12)
        return QStringLiteral("month %1").arg(month);
    // Without a month any day of a month is possible; with one, only the
    // days that month has (a 29 February only when the year allows it).
    int monthDays = 31;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        monthDays = 30;
    else if (month == 2)
        monthDays = year <= 0 || QDate::isLeapYear(year) ? 29 : 28;
    if (day > monthDays)
        return month > 0 ? QStringLiteral("day %1 of month %2").arg(day).arg(month) : QStringLiteral("day %1").arg(day);
    if (hour > 23)
        return QStringLiteral("hour %1").arg(hour);
    return std::nullopt;
}

// Returns the finished records, or the reason for refusal with BadLine. BadLine is the number of
// the advisory, counted without blank lines and the name line; it is 0 when the fault concerns the
// name line or the file as a whole.
StormFileParse ParseStormFile(const QByteArray& bytes, int year)
{
    StormFileParse out;
    auto refuse = [&out](int badLine, const QString& why) {
        out.BadLine = badLine;
        out.Fault = why;
        return out;
    };
    // 150 lines of 253 bytes make about 38 KB.
    if (bytes.size() > kMaxStormFileBytes)
        return refuse(0, QStringLiteral("far too large for a storm file"));
    // A copy made the DOS way ends in a Ctrl-Z; it marks the end, not a line.
    QByteArray body = bytes;
    while (body.endsWith('\x1a'))
        body.chop(1);
    const QList<QByteArray> lines = SplitLines(body);
    if (lines.isEmpty())
        return refuse(0, QStringLiteral("empty: no name line"));
    for (char c : lines.first())
        if (static_cast<unsigned char>(c) < 32)
            return refuse(0, QStringLiteral("the name line: a control character"));
    const QString name = NameFromLine(lines.first());
    // Pointers into lines, which must therefore stay unchanged until the decoding loop has ended.
    std::vector<const QByteArray*> kept;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (IsBlankLine(lines[i]))
            continue;
        if (kept.size() == static_cast<size_t>(kMaxAdvys))
            return refuse(0, QStringLiteral("more than %1 advisories").arg(kMaxAdvys));
        kept.push_back(&lines[i]);
    }
    // Sized for the maximum whatever the file holds, so records beyond the count exist with their
    // default values.
    std::vector<AdvyRec> recs(kMaxAdvys + 1);
    // The file name's year is the first advisory's; a storm that lives into
    // January carries on in the next year from the first advisory after a
    // December one.
    int advyYear = year;
    int previousMonth = 0;
    for (size_t k = 0; k < kept.size(); ++k) {
        const int n = static_cast<int>(k + 1);
        AdvyRec rec = DecodeAdvyLine(*kept[k], name, advyYear);
        // With 2005 in the file name, a December line followed by a January one gives the latter
        // 2006, and later lines keep it. This has to come before the fault check, which needs the
        // right year for 29 February.
        if (previousMonth == 12 && rec.AdvyMonth == 1 && advyYear > 0) {
            ++advyYear;
            rec.AdvyYear = static_cast<int16_t>(advyYear);
        }
        if (const std::optional<QString> fault = AdvyLineFault(*kept[k], advyYear))
            return refuse(n, QStringLiteral("advisory line %1: ").arg(n) + *fault);
        previousMonth = rec.AdvyMonth;
        // Completion waits until the line has passed the check, so it never works on the negative
        // codes a control character would give.
        if (!CompleteForecastRadii(rec))
            return refuse(n, QStringLiteral("advisory line %1: a completed wind radius leaves the range").arg(n));
        recs[k + 1] = std::move(rec);
    }
    out.Ok = true;
    out.StormName = name;
    out.Recs = std::move(recs);
    out.Count = static_cast<int>(kept.size());
    return out;
}

// Runs the complete parse, so its verdict matches what LoadStormFile would find in the same bytes.
std::optional<QString> StormFileFault(const QByteArray& bytes, int year)
{
    const StormFileParse parse = ParseStormFile(bytes, year);
    if (!parse.Ok)
        return parse.Fault;
    return std::nullopt;
}

StormLoadOutcome LoadStormFile(CoreState& core, const QString& path, Reporter& reporter, const StormLoadFlags& flags)
{
    StormLoadOutcome outcome;
    // Set before anything can fail, so a refused load reports it as well.
    outcome.BarGraphDirty = flags.BarGraphOn;
    auto fail = [&](int line) {
        reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded or found ") +
                             QStringLiteral("\nThe bad data was on line #") + SignedNumText(line) +
                             QStringLiteral(" of the file"),
                         MsgIcon::Exclamation);
        return outcome;
    };
    // The year is on no advisory line; without one in the file name no
    // advisory can be placed in time, so such a file is refused whole, with
    // the reason (a renamed copy such as katrina.stm).
    const std::optional<int> year = StormYearFromPath(path);
    if (!year) {
        reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded ") +
                             QStringLiteral("\nThe name of a storm file must end in the storm's year, "
                                            "for example K_2005.STM"),
                         MsgIcon::Exclamation);
        return outcome;
    }
    const QString realPath = ResolveExistingPathCaseInsensitive(path.trimmed());
    // 150 lines of 253 bytes make about 38 KB; anything far larger is no
    // storm file and is not read into memory.
    if (QFileInfo(realPath).size() > kMaxStormFileBytes)
        return fail(0);
    const std::optional<QByteArray> bytes = ReadFileBytes(realPath);
    if (!bytes)
        return fail(0);
    StormFileParse parse = ParseStormFile(*bytes, *year);
    if (!parse.Ok)
        return fail(parse.BadLine);

    // The first change to core: each failure above returns with the earlier storm still in place.
    core.AdvyRecs = std::move(parse.Recs);
    core.AdvyCount = parse.Count;
    core.ActiveAdvy = parse.Count;
    // The newest advisory decides both modes, with -1 for on. A file without advisories leaves
    // them as they were and makes advisory 0 the active one.
    if (parse.Count > 0) {
        const bool longRange = HasFourFiveDayPoints(core.AdvyRecs[parse.Count]);
        core.FourDayMode = longRange ? -1 : 0;
        core.FiveDayMode = longRange ? -1 : 0;
    }
    outcome.Loaded = true;
    // A load for the yearly plot replaces the records but leaves the active file and the overlay
    // list alone.
    if (flags.YearlyPlotLoading)
        return outcome;
    core.ActiveStormFile = realPath;
    UpdateOverlayListForLoad(core.Settings.Overlays, path, parse.StormName, *year, core.AppDir, flags, outcome);
    return outcome;
}

// Fills EditAdvys for editing. In basins 3 to 5 a longitude above 180 is held as its complement
// with the flag set, so 200 becomes 160. PrepareForWrite relies on these flags and should be given
// the same basin.
void CopyToWorkingCopy(CoreState& core, int activeBasin)
{
    core.EditAdvys = core.AdvyRecs;
    core.EditAdvys.resize(kMaxAdvys + 1);
    const bool pacific = activeBasin >= 3 && activeBasin <= 5;
    for (AdvyRec& rec : core.EditAdvys) {
        // Cleared in each basin, since flags left from an earlier copy would turn longitudes round
        // on writing.
        rec.EastFlags = {};
        if (!pacific)
            continue;
        for (int k = 0; k < kAdvyPointCount; ++k) {
            AdvyPointRec& pt = rec.Points[k];
            if (!pt.IsAbsent() && pt.Lon > 180.0f) {
                pt.Lon = 360.0f - pt.Lon;
                rec.EastFlags[k] = -1;
            }
        }
    }
}

// Returns a copy in the file's form and leaves the working record untouched.
AdvyRec PrepareForWrite(const AdvyRec& working, int activeBasin)
{
    AdvyRec rec = working;
    const int wind = rec.Points[0].MaxWind;
    // Gives types 4, 5, 6 in basin 4 and 7, 8, 9 in basin 5, the ranges by which DecodeAdvyLine
    // picks longitude form and latitude sign. Other basins keep the type they have.
    const int windClass = wind >= 64 ? 2 : (wind >= 34 ? 1 : 0);
    if (activeBasin == 4)
        rec.StormType = static_cast<int16_t>(4 + windClass);
    else if (activeBasin == 5)
        rec.StormType = static_cast<int16_t>(7 + windClass);
    for (int k = 0; k < kAdvyPointCount; ++k) {
        AdvyPointRec& pt = rec.Points[k];
        // An absent point is written as zeros whatever the basin.
        if (pt.IsAbsent())
            continue;
        const bool heldEast = rec.EastFlags[k] != 0;
        // Basins 4 and 5 store the complement: a flagged 160 is already in that form, while an
        // unflagged 150 becomes 210 and reads back as 360 - 210 = 150. Basin 3 stores the plain
        // value, so there a flagged 160 goes back to 200.
        if ((activeBasin == 4 || activeBasin == 5) && !heldEast)
            pt.Lon = 360.0f - pt.Lon;
        else if (activeBasin == 3 && heldEast)
            pt.Lon = 360.0f - pt.Lon;
    }
    return rec;
}

// Builds the line DecodeAdvyLine reads. The line starts as blanks, each of which is code 0, so
// positions not written read back as 0. A value that does not fit fails the whole line instead of
// being cut.
std::optional<QByteArray> EncodeAdvyLine(const AdvyRec& rec, QString* fault)
{
    QByteArray line(kStormLinePositions, ' ');
    bool ok = true;
    auto put = [&](int pos, int64_t value, const char* what) {
        // After the first fault later calls do nothing, so fault keeps naming the first value that
        // failed.
        if (!ok)
            return;
        if (value < 0 || value > kMaxCode) {
            ok = false;
            if (fault)
                *fault = QStringLiteral("%1 (%2) cannot be stored").arg(QLatin1String(what)).arg(value);
            return;
        }
        line[pos - 1] = static_cast<char>(value + 32);
    };
    // Whole degrees and hundredths; a fraction that rounds to 100 is written as 100.
    auto putDegrees = [&](int pos, double deg, const char* what) {
        // A negative longitude gives a negative whole part and is refused by put, as are whole
        // degrees above 223.
        const double whole = std::floor(deg);
        put(pos, static_cast<int64_t>(whole), what);
        put(pos + 1, RoundHalfEven((deg - whole) * 100.0), what);
    };
    put(1, rec.AdvyKind, "advisory kind");
    put(2, rec.AdvyNumber, "advisory number");
    put(3, rec.StormType, "storm type");
    put(4, rec.AdvyMonth, "month");
    put(5, rec.AdvyDay, "day");
    put(6, rec.AdvyHour, "hour");
    // A pressure of 0 (not given) stays two blanks and reads back as 0.
    if (rec.Pressure != 0) {
        if (rec.Pressure < 800) {
            // The difference is negative on purpose, which makes put refuse it; the fault text
            // then shows the shortfall, -50 for 750.
            put(7, rec.Pressure - 800, "pressure below 800 mb");
        } else {
            // From 1000 up the hundreds stay at 10 and the remainder takes the rest, so 1013
            // becomes 10 and 13.
            const int hundreds = rec.Pressure >= 1000 ? 10 : rec.Pressure / 100;
            put(7, hundreds, "pressure");
            put(8, rec.Pressure - 100 * hundreds, "pressure");
        }
    }
    for (int k = 0; k < kAdvyPointCount && ok; ++k) {
        const int g = kPointGroupStart[k];
        const AdvyPointRec& pt = rec.Points[k];
        put(g, pt.MaxWind, "maximum wind");
        // The sign is dropped here and comes back from the storm type on reading.
        putDegrees(g + 1, std::fabs(static_cast<double>(pt.Lat)), "latitude");
        putDegrees(g + 3, static_cast<double>(pt.Lon), "longitude");
        for (int q = 0; q < 4; ++q) {
            // Integer division would turn -3 into 0 and hide it, so a negative radius is passed as
            // -1 and refused. Other values are cut to the step of 5: a completed radius of 48 is
            // stored as 9 and reads back as 45.
            put(g + 5 + q, pt.R64[q] < 0 ? -1 : pt.R64[q] / 5, "64-kt radius");
            put(g + 9 + q, pt.R50[q] < 0 ? -1 : pt.R50[q] / 5, "50-kt radius");
            put(g + 13 + q, pt.R34[q] < 0 ? -1 : pt.R34[q] / 5, "34-kt radius");
        }
    }
    for (int s = 1; s <= kProbSiteCount; ++s)
        put(kProbStart + s, rec.Probs[s], "strike probability");
    for (int j = 0; j < kWarnEntryCount; ++j) {
        put(kWarnTripleStart + 3 * j, rec.WarnType[j], "watch/warning type");
        put(kWarnTripleStart + 3 * j + 1, rec.WarnFrom[j], "watch/warning breakpoint");
        put(kWarnTripleStart + 3 * j + 2, rec.WarnTo[j], "watch/warning breakpoint");
        put(kWarnAreaStart + j, rec.WarnArea[j], "watch/warning area");
    }
    if (rec.MoveDir == 99 && rec.MoveSpeed == 99) {
        // Motion not given: leave both positions off the line, which reads
        // back as 99 and 99 (a 9 here would come back as 90 degrees).
        line.truncate(kMoveDirPos - 1);
    } else {
        // Direction is kept in tens of degrees: 275 is stored as 27 and reads back as 270.
        put(kMoveDirPos, rec.MoveDir < 0 ? -1 : rec.MoveDir / 10, "direction of motion");
        put(kMoveSpeedPos, rec.MoveSpeed, "forward speed");
    }
    if (!ok)
        return std::nullopt;
    return line;
}

// Builds the complete file in memory: the name line, then one line per advisory, each ended by CR
// LF. The first advisory that cannot be stored ends the work with its number in fault, and no
// partial bytes are returned.
std::optional<QByteArray> BuildStormFileBytes(const std::vector<AdvyRec>& editAdvys, int advyCount, int activeBasin,
                                              const StormWriteOptions& options, QString* fault)
{
    // Records start at 1, so the list must be longer than the count.
    if (advyCount < 0 || advyCount > kMaxAdvys ||
        (advyCount > 0 && static_cast<size_t>(advyCount) >= editAdvys.size())) {
        if (fault)
            *fault = QStringLiteral("advisory count %1 out of range").arg(advyCount);
        return std::nullopt;
    }
    QByteArray bytes;
    // The name of record 1 stands for the whole file; names in later records are not looked at.
    const QString name = editAdvys.size() > 1 ? editAdvys[1].StormName : QString();
    bytes += EncodeWindows1252(FixedWidth(name, kStormNameWidthInFile));
    bytes += "\r\n";
    for (int i = 1; i <= advyCount; ++i) {
        // An alternate track is a what-if of the display; the file keeps the
        // official forecast, so nothing is written while one stands in a record.
        if (editAdvys[i].AltTrack) {
            if (fault)
                *fault = QStringLiteral("advisory %1 holds a What-IF alternate track").arg(i);
            return std::nullopt;
        }
        AdvyRec rec = PrepareForWrite(editAdvys[i], activeBasin);
        // Exercise speeds replace the forward speed in the file only; the working record keeps its
        // own. Their list also counts from 1.
        if (options.ExAdvySpeed) {
            if (static_cast<size_t>(i) >= options.ExAdvySpeed->size()) {
                if (fault)
                    *fault = QStringLiteral("no exercise speed for advisory %1").arg(i);
                return std::nullopt;
            }
            rec.MoveSpeed = (*options.ExAdvySpeed)[i];
        }
        QString lineFault;
        std::optional<QByteArray> line = EncodeAdvyLine(rec, &lineFault);
        // The loader refuses a line the reader calls damaged (a month 13, a
        // 31 September); such a line is not written, or the storm would no
        // longer load.
        if (line)
            if (const std::optional<QString> damaged = AdvyLineFault(*line, rec.AdvyYear)) {
                lineFault = *damaged;
                line.reset();
            }
        if (!line) {
            if (fault)
                *fault = QStringLiteral("advisory %1: %2").arg(i).arg(lineFault);
            return std::nullopt;
        }
        bytes += *line;
        bytes += "\r\n";
    }
    return bytes;
}

// Returns true only when the whole file was written; otherwise a message has been shown.
bool WriteStormFile(const CoreState& core, const QString& path, Reporter& reporter, const StormWriteOptions& options)
{
    // BuildStormFileBytes refuses an alternate track too; checking here first gives the user the
    // advisory's own number and the way out.
    for (int i = 1; i <= core.AdvyCount && i < static_cast<int>(core.EditAdvys.size()); ++i) {
        if (core.EditAdvys[i].AltTrack) {
            reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" was not written ") +
                                 QStringLiteral("\nAdvisory #") + SignedNumText(core.EditAdvys[i].AdvyNumber) +
                                 QStringLiteral(" holds a What-IF alternate track, not the official forecast.  "
                                                "Restore the original track first."),
                             MsgIcon::Exclamation);
            return false;
        }
    }
    QString fault;
    std::optional<QByteArray> bytes =
        BuildStormFileBytes(core.EditAdvys, core.AdvyCount, core.ActiveBasin, options, &fault);
    const QString target = ResolveExistingPathCaseInsensitive(path.trimmed());
    // The bytes are complete before the disk is touched, so a record that cannot be stored leaves
    // the existing file as it was. Either step puts its reason into fault.
    if (!bytes || !WriteFileWhole(target, *bytes, &fault)) {
        reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be written to - ") + fault +
                             QStringLiteral("\nIf on a network...the user may be restricted in writing to "
                                            "files...check with your local net administrator."),
                         MsgIcon::Exclamation);
        return false;
    }
    return true;
}
