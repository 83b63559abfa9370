#include "decoding/TextProductTemplate.h"

#include <algorithm>
#include <cmath>

#include "core/AdvyRec.h"
#include "core/AppPaths.h"
#include "core/CoreState.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "decoding/TextProductFormat.h"
#include "track/TrackGeometry.h"

namespace {

// A template line with a hundred codes is already far beyond any bulletin;
// more replacements than this mean a value keeps bringing a code back.
constexpr int kMaxReplacementsPerLine = 2000;

constexpr int kWrapColumn = 70;
// Every watch/warning entry of an advisory may be of one kind.
constexpr int kMaxPhrases = kWarnEntryCount;

QString LeftTrimmed(const QString& s)
{
    int k = 0;
    while (k < s.size() && s[k] == QLatin1Char(' '))
        ++k;
    return s.mid(k);
}

bool IsLetterAt(const QString& s, qsizetype k)
{
    return k < s.size() && s[k].isLetter();
}

// The hemisphere word of a letter: "NORTH", "SOUTH", "WEST" or "EAST".
QString HemisphereWord(QChar letter)
{
    switch (letter.toUpper().unicode()) {
        case 'N':
            return QStringLiteral("NORTH");
        case 'S':
            return QStringLiteral("SOUTH");
        case 'W':
            return QStringLiteral("WEST");
        case 'E':
            return QStringLiteral("EAST");
        default:
            return {};
    }
}

// A position value ends with its own hemisphere letter (one of letters, the
// pair "NS" or "WE"). A template written for one hemisphere names it after
// the code in one of three forms; the form stays and the hemisphere becomes
// the value's own, so that a southern position never reads "12.5S NORTH":
//   "[12]N"      -> "12.5S"       the template's letter gives way,
//   "[12] N"     -> "12.5 S"      the letter stands apart, field kept,
//   "[12] NORTH" -> "12.5 SOUTH"  the word of the sentence, without the
//                                 field's leading blanks ("[12]NORTH" too).
// Any other text after the code stays, and the value keeps its letter.
void ApplyHemisphereForm(QString& value, QString& rest, const QString& letters)
{
    if (value.isEmpty() || !letters.contains(value.back().toUpper()))
        return;
    const QChar own = value.back().toUpper();
    const QString number = value.left(value.size() - 1);
    const qsizetype blank = rest.startsWith(QLatin1Char(' ')) ? 1 : 0;
    for (const QChar letter : letters) {
        const QString word = HemisphereWord(letter);
        if (rest.mid(blank, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
            !IsLetterAt(rest, blank + word.size())) {
            value = LeftTrimmed(number) + QLatin1Char(' ') + HemisphereWord(own);
            rest.remove(0, blank + word.size());
            return;
        }
    }
    if (!rest.isEmpty() && letters.contains(rest[0].toUpper()) && !IsLetterAt(rest, 1)) {
        rest.remove(0, 1);
        return;
    }
    if (blank == 1 && rest.size() >= 2 && letters.contains(rest[1].toUpper()) && !IsLetterAt(rest, 2)) {
        value = number + QLatin1Char(' ') + own;
        rest.remove(0, 2);
    }
}

}  // namespace

std::optional<QStringList> ReadProductTemplate(const QString& path, int maxLines)
{
    std::optional<QStringList> lines = ReadLegacyTextLines(path);
    if (!lines || lines->size() > maxLines)
        return std::nullopt;
    return lines;
}

bool ExpandTemplateLine(QString& line, const TextProductCodeTable& table, TextProductRun& run)
{
    for (int n = 0;; ++n) {
        const qsizetype p = line.indexOf(QLatin1Char('['));
        if (p < 0)
            return true;
        if (n >= kMaxReplacementsPerLine)
            return false;
        const QString code = line.mid(p, 4);
        QString rest = p + 4 < line.size() ? line.mid(p + 4) : QString();
        run.HemisphereLetters.clear();
        const std::optional<QString> known = table(code);
        QString value = known ? *known : run.LastValue;
        if (known && !run.HemisphereLetters.isEmpty())
            ApplyHemisphereForm(value, rest, run.HemisphereLetters);
        run.HemisphereLetters.clear();
        line = line.left(p) + value + rest;
        run.GoverningCode = code;
        run.LastValue = value;
    }
}

QString LatCodeValue(double lat, TextProductRun& run)
{
    run.HemisphereLetters = QStringLiteral("NS");
    return LatText(lat);
}

QString LonCodeValue(double lon, TextProductRun& run)
{
    run.HemisphereLetters = QStringLiteral("WE");
    return LonText(lon);
}

bool IsNoneLine(const QString& line)
{
    return line.trimmed() == QLatin1String("NONE");
}

void WriteSplitLine(const QString& line, QStringList& out)
{
    const QStringList pieces = line.split(QLatin1Char('|'));
    for (const QString& piece : pieces)
        out.append(piece.toUpper());
}

void WriteWrappedLine(const QString& line, bool trimLast, QStringList& out)
{
    QString rest = line;
    while (rest.size() > kWrapColumn) {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '), kWrapColumn);
        if (blank < 0)
            break;
        out.append(LeftTrimmed(rest.left(blank)).toUpper());
        rest = rest.mid(blank + 1);
    }
    if (!rest.isEmpty())
        out.append((trimLast ? LeftTrimmed(rest) : rest).toUpper());
}

QDateTime AdvisoryUtcTime(const AdvyRec& rec, QString& yearText)
{
    yearText = QString::number(rec.AdvyYear);
    const int year = yearText.right(4).toInt();
    if (rec.AdvyHour < 0 || rec.AdvyHour > 23)
        return {};
    return MakeUtcHour(year, rec.AdvyMonth, rec.AdvyDay, rec.AdvyHour);
}

std::optional<int> LocalOffsetHours(const QDateTime& utc, const CoreState& core)
{
    const std::optional<int16_t> daylight = IsStandardOrDaylight(utc);
    if (!daylight)
        return std::nullopt;
    return *daylight == 1 ? core.Time.TZDstOffset : core.Time.TZStdOffset;
}

QDateTime AdvisoryLocalTime(const QDateTime& utc, const CoreState& core)
{
    const std::optional<int> offset = LocalOffsetHours(utc, core);
    if (!offset)
        return {};
    return utc.addSecs(3600LL * *offset);
}

namespace {

// The movement a forecast/advisory stated ("TOWARD THE NORTHWEST OR 315
// DEGREES AT 7 KT") is kept on its storm-file line; 99 marks what the line
// does not hold (an advisory entered by hand, a line that ends before its
// movement positions).
bool HasStoredMotion(const AdvyRec& rec)
{
    return rec.MoveDir != 99 && rec.MoveSpeed != 99 && rec.MoveDir >= 0 && rec.MoveDir <= 360 && rec.MoveSpeed >= 0;
}

// The stated direction (degrees 1..360) of a storm that moves. 0 is no
// direction: a stationary storm, a text without one, an exercise storm
// (whose lines keep only the speed); a heading of 0 to 9 degrees, which the
// file would also keep as 0, then comes from the positions too.
std::optional<int> StoredMoveDirection(const AdvyRec& rec)
{
    if (!HasStoredMotion(rec) || rec.MoveSpeed == 0 || rec.MoveDir < 1)
        return std::nullopt;
    return int(rec.MoveDir);
}

bool HasPosition(const AdvyPointRec& p)
{
    return p.Lat != 0.0f || p.Lon != 0.0f;
}

}  // namespace

QString MovementBearing(const CoreState& core, int i, TextProductRun& run)
{
    const AdvyRec& rec = core.AdvyRecs[static_cast<size_t>(i)];
    const AdvyPointRec& now = rec.Points[0];
    QString word = QStringLiteral("   ");
    // The earlier position serves the mid-point codes whichever way the
    // direction is found; the first advisory has none but its own.
    const AdvyPointRec& prev = i >= 2 ? core.AdvyRecs[static_cast<size_t>(i - 1)].Points[0] : now;
    run.PrevLat = prev.Lat;
    run.PrevLon = prev.Lon;
    if (const std::optional<int> dir = StoredMoveDirection(rec)) {
        // What the centre stated beats a bearing between two rounded
        // positions, which names another compass word about every third time.
        run.Bearing = static_cast<int16_t>(*dir);
        run.Compass = CompassTextForBearing(*dir);
        return CompassWordLong(run.Compass, word);
    }
    // Nothing stated: from the earlier advisory's position, or for the first
    // advisory along its own forecast to +12 h (a bearing from 0N 0W would
    // name a direction the storm never took).
    const AdvyPointRec* from = &prev;
    const AdvyPointRec* to = &now;
    if (i < 2) {
        if (!HasPosition(rec.Points[1])) {
            run.Bearing = kNoBearing;
            return word;
        }
        from = &now;
        to = &rec.Points[1];
    }
    const BearingResult b = ComputeBearing(from->Lat, from->Lon, to->Lat, to->Lon);
    run.Bearing = b.Degrees;
    if (b.Degrees != kNoBearing)
        run.Compass = b.Compass;
    else if (i < 2)
        return word;
    return CompassWordLong(run.Compass, word);
}

int MovementSpeedKt(const AdvyRec& rec)
{
    const AdvyPointRec& now = rec.Points[0];
    const AdvyPointRec& next = rec.Points[1];
    const double factor = CosLatFactorFor(now.Lat);
    const double dist = FlatDistanceDeg(now.Lat, now.Lon, next.Lat, next.Lon, factor);
    const double hours = rec.AdvyKind <= 1 ? 9.0 : 6.0;
    return static_cast<int>(RoundHalfEven(static_cast<double>(dist) * 60.0 / hours));
}

std::optional<int> AdvisorySpeedKt(const AdvyRec& rec)
{
    if (HasStoredMotion(rec))
        return rec.MoveSpeed;
    if (!HasPosition(rec.Points[1]))
        return std::nullopt;
    return MovementSpeedKt(rec);
}

std::optional<QStringList> WatchWarningPhrases(const AdvyRec& rec, int t, const ReferenceTables& tables,
                                               TextProductRun& run)
{
    auto nameOf = [&](int area, int ordinal) {
        int count = 0;
        for (int k = 1; k <= tables.WarnPointCount(); ++k) {
            if (tables.WarnPoints[static_cast<size_t>(k)].Area == area)
                ++count;
            if (count == ordinal && ordinal >= 1) {
                run.LastBreakpointName = tables.WarnPoints[static_cast<size_t>(k)].Name.trimmed();
                break;
            }
        }
        return run.LastBreakpointName;
    };
    QStringList phrases;
    for (int e = 0; e < kWarnEntryCount; ++e) {
        if (rec.WarnType[static_cast<size_t>(e)] != t)
            continue;
        const int area = rec.WarnArea[static_cast<size_t>(e)];
        const QString from = nameOf(area, rec.WarnFrom[static_cast<size_t>(e)]);
        const QString to = nameOf(area, rec.WarnTo[static_cast<size_t>(e)]);
        if (phrases.size() >= kMaxPhrases)
            return std::nullopt;
        phrases.append(QStringLiteral("FROM ") + from + QStringLiteral(" TO ") + to);
    }
    return phrases;
}

QString TextProductPath(const CoreState& core, const QString& name)
{
    return ResolveAppPath(core.AppDir, name);
}

bool RunTextProduct(CoreState& core, Reporter& reporter, const TextProductSpec& spec,
                    const TextProductAdvisoryWriter& writeAdvisory)
{
    auto fail = [&](const QString& path) {
        reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded or had errors"),
                         MsgIcon::Exclamation);
    };
    const QString templatePath = TextProductPath(core, spec.TemplateName);
    const std::optional<QStringList> templ = ReadProductTemplate(templatePath, spec.MaxLines);
    if (!templ) {
        fail(templatePath);
        return false;
    }
    const QString outputPath = TextProductPath(core, spec.OutputName);
    TextProductRun run;
    for (int k = 0; k < 3; ++k)
        run.Out.append(QStringLiteral("  "));
    const int count = std::clamp(core.AdvyCount, 0, std::min<int>(kMaxAdvys, int(core.AdvyRecs.size()) - 1));
    bool ok = true;
    for (int i = 1; i <= count && ok; ++i) {
        const std::optional<bool> wrote = writeAdvisory(i, *templ, run);
        if (!wrote)
            continue;
        if (!*wrote) {
            ok = false;
            break;
        }
        for (int k = 0; k < 6; ++k)
            run.Out.append(QStringLiteral(" "));
    }
    // What was made before an error is kept, as a product run always left
    // its lines behind; the message tells the user the product is not whole.
    QString why;
    if (!WriteLegacyTextLines(outputPath, run.Out, &why)) {
        reporter.Message(FileNotWrittenText(outputPath, why), MsgIcon::Exclamation);
        return false;
    }
    if (!ok)
        fail(outputPath);
    return ok;
}
