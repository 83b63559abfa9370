#include "decoding/ForecastAdvisoryReader.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "decoding/DecoderText.h"

using namespace decodertext;

int DecodedAdvisory::AdvyNumber() const
{
    return TextInt(AdvyNumberText);
}

const std::array<QString, kProbSiteCount + 1>& ProbSiteKeys()
{
    static const std::array<QString, kProbSiteCount + 1> keys = [] {
        const char* const names[] = {
            "BROWNSVILLE TX",  "CORPUSCHRISTI TX", "PORT O CONNOR TX", "FREEPORT TX",      "GALVESTON TX",
            "PORT ARTHUR TX",  "NEW IBERIA LA",    "NEW ORLEANS LA",   "BURAS LA",         "GULFPORT MS",
            "MOBILE AL",       "PENSACOLA FL",     "PANAMA CITY FL",   "APALACHICOLA FL",  "ST MARKS FL",
            "CEDAR KEY FL",    "TAMPA FL",         "VENICE FL",        "FT MYERS FL",      "MARCO ISLAND FL",
            "KEY WEST FL",     "MARATHON FL",      "MIAMI FL     ",    "W PALM BEACH FL",  "FT PIERCE FL",
            "COCOA BEACH FL",  "DAYTONA BEACH FL", "JACKSONVILLE FL",  "SAVANNAH GA",      "CHARLESTON SC",
            "MYRTLE BEACH SC", "WILMINGTON NC",    "MOREHEAD CITY NC", "CAPE HATTERAS NC", "NORFOLK VA",
            "OCEAN CITY MD",   "ATLANTIC CITY NJ", "NEW YORK CITY NY", "MONTAUK POINT NY", "PROVIDENCE RI",
            "NANTUCKET MA",    "HYANNIS MA",       "BOSTON MA",        "PORTLAND ME",      "BAR HARBOR ME",
            "EASTPORT ME",     "ST JOHN NB",       "MONCTON NB",       "YARMOUTH NS",      "HALIFAX NS",
            "SABLE ISLAND NS", "SYDNEY NS",        "EDDY POINT NS",    "PTX BASQUES NFLD", "BURGEO NFLD",
            "ILE ST PIERRE",   "CAPE RACE NFLD",   "HIBERNIA OILFLD",  "SAN JUAN PR",      "PONCE PR",
            "ST CROIX VI",     "ST THOMAS VI",     "BERMUDA"};
        std::array<QString, kProbSiteCount + 1> k;
        for (int i = 0; i < kProbSiteCount; ++i)
            k[i + 1] = QString::fromLatin1(names[i]);
        return k;
    }();
    return keys;
}

namespace {

// One "VALID" line of the text with what stands under it, before it is
// placed at its forecast point.
struct ForecastBlock {
    bool hasTime = false;
    int validDay = 0;   // day of month of the valid time
    int validHhmm = 0;  // hour and minutes, 1800 for 18:00
    float lat = 0.0f;
    float lon = 0.0f;
    bool south = false;  // the latitude carries an S: no storm file of these basins holds it
    int wind = 0;
    bool hasWind = false;
    std::array<int, 4> r64{}, r50{}, r34{};
};

// Forecast hours (counted from the first valid time, which is +12 h) of the
// storm file's forecast points 1..7. The +60 h point of the texts since 2020
// has no place in the file.
constexpr std::array<int, 8> kPointHours{0, 12, 24, 36, 48, 72, 96, 120};
constexpr int kUnstoredHour = 60;

// The hemisphere letter of a latitude text (" 25.9S  ..."): the first
// letter after its number. The storm files of the Atlantic and Pacific
// basins of these centres hold northern latitudes only.
bool IsSouthernLatitude(const QString& latText)
{
    for (const QChar c : latText) {
        if (c.isLetter())
            return c == QLatin1Char('S');
    }
    return false;
}

int MonthFromName(const QString& name)
{
    static const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const int i = static_cast<int>(months.indexOf(name));
    return i < 0 ? 0 : i + 1;
}

// 1-based position of the product word of a title line ("SPECIAL" when the
// line holds it, else "FORECAST/ADVISORY"), 0 when it holds neither.
int ProductWordPos(const QString& line)
{
    if (line.contains(QLatin1String("SPECIAL")))
        return Pos(line, QStringLiteral("SPECIAL"));
    return Pos(line, QStringLiteral("FORECAST/ADVISORY"));
}

// True for a "NUMBER" line that begins with its product word: the storm
// type and name stand on the line before it, as corrected and special
// advisories are sometimes laid out
//   HURRICANE ISABEL SPECIAL
//   FORECAST/ADVISORY NUMBER  46...CORRECTED
bool TitleStartsOnLineBefore(const QString& line)
{
    const int productPos = ProductWordPos(line);
    return productPos >= 1 && TrimBlanks(line.left(productPos - 1)).isEmpty();
}

// "HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26": name, number text, type
// word and headline kind. False when the line holds no product word.
bool ReadHeaderLine(const QString& line, DecodedAdvisory& a)
{
    const int productPos = ProductWordPos(line);
    if (productPos < 1)
        return false;
    const QString before = TrimRight(line.left(productPos - 1));
    const qsizetype lastBlank = before.lastIndexOf(' ');
    a.StormName = TrimLeft(lastBlank < 0 ? before : before.mid(lastBlank + 1));

    const QString trimmed = TrimBlanks(line);
    const int numberPos = Pos(trimmed, QStringLiteral("NUMBER"));
    QString numberText = numberPos > 0 ? TrimLeft(trimmed.mid(numberPos - 1 + 6)) : QString();
    if (TextInt(numberText) < 10 && !numberText.startsWith('0'))
        numberText.prepend('0');
    a.AdvyNumberText = numberText;

    a.TypeWord.clear();
    a.Headline = AdvisoryHeadline::Other;
    if (line.contains(QLatin1String("DEPRESSION"))) {
        a.TypeWord = QStringLiteral("Depression");
        a.Headline = AdvisoryHeadline::Depression;
    }
    if (line.contains(QLatin1String("STORM"))) {
        a.TypeWord = QStringLiteral("Trop.Storm");
        a.Headline = AdvisoryHeadline::TropicalStorm;
    }
    if (line.contains(QLatin1String("HURRICANE"))) {
        a.TypeWord = QStringLiteral("Hurricane");
        a.Headline = AdvisoryHeadline::Hurricane;
    }
    // The headlines of systems that are not (or no longer) tropical cyclones
    // carry none of the words above.
    if (a.TypeWord.isEmpty()) {
        const QString head = before.left(productPos);
        if (head.contains(QLatin1String("POTENTIAL TROPICAL CYCLONE")))
            a.Headline = AdvisoryHeadline::PotentialCyclone;
        else if (head.startsWith(QLatin1String("REMNANTS OF")))
            a.Headline = AdvisoryHeadline::Remnants;
        else if (head.contains(QLatin1String("POST-TROPICAL")))
            a.Headline = AdvisoryHeadline::PostTropical;
    }
    return true;
}

// The issue line after the issuing-office line: "0900Z MON AUG 29 2005" or,
// since 2006, "0900 UTC MON AUG 29 2005" (every later field three columns further on).
void ReadDateLine(const QString& raw, DecodedAdvisory& a)
{
    const QString line = TrimLeft(raw);
    const int shift = line.mid(4, 5) == QLatin1String(" UTC ") ? 3 : 0;
    a.Hour = TextInt(line.mid(0, 2));
    a.Month = MonthFromName(line.mid(10 + shift, 3));
    a.Day = TextInt(line.mid(14 + shift, 2));
    a.YearText = TrimRight(line).right(4);
}

// The 13 characters after the first "Z" of a VALID line: " 30.6N  89.6W".
void ReadValidLine(const QString& line, ForecastBlock& b)
{
    const int z = Pos(line, QStringLiteral("Z"));
    const QString pos = z > 0 ? line.mid(z, 13) : line.left(13);
    b.lat = static_cast<float>(TextNumber(pos.left(6)));
    b.south = IsSouthernLatitude(pos.left(7));
    b.lon = static_cast<float>(TextNumber(pos.right(6)));
    // An east longitude is held west-positive on 0..360. Only a longitude
    // that is there turns: "...ABSORBED" and "...DISSIPATED" carry an E but
    // no position.
    if (b.lon != 0.0f && pos.right(6).contains('E') && !pos.contains(QLatin1String("DISSIPATED")))
        b.lon = 360.0f - b.lon;
    static const QRegularExpression validTime(QStringLiteral("VALID +([0-3][0-9])/([0-2][0-9][0-5][0-9])Z"));
    const QRegularExpressionMatch m = validTime.match(line);
    if (m.hasMatch()) {
        b.hasTime = true;
        b.validDay = m.captured(1).toInt();
        b.validHhmm = m.captured(2).toInt();
    }
}

// "64 KT....... 90NE  90SE  50SW  80NW." into the four quadrants; a quadrant
// whose marker is missing keeps its value.
void ReadRadiusLine(const QString& line, std::array<int, 4>& r)
{
    static const char* const markers[4] = {"NE ", "SE ", "SW ", "NW"};
    for (int q = 0; q < 4; ++q) {
        int start = Pos(line, QString::fromLatin1(markers[q])) - 3;
        if (start < 1)
            continue;
        if (q == 0) {
            if (line.mid(start - 1, 1) == QLatin1String("."))
                start += 1;
            if (line.mid(start, 1) == QLatin1String("."))
                start += 2;
        }
        r[q] = TextInt(line.mid(start - 1, 3));
    }
}

// Time of a valid day and hour relative to the advisory date: the valid day
// lies in the advisory's month unless that puts it weeks away.
std::optional<QDateTime> ValidDateTime(int year, int month, int advyDay, int validDay, int hhmm)
{
    QDate base(year, month, 1);
    if (!base.isValid())
        return std::nullopt;
    if (validDay < advyDay - 15)
        base = base.addMonths(1);
    else if (validDay > advyDay + 15)
        base = base.addMonths(-1);
    const QDate d(base.year(), base.month(), validDay);
    if (!d.isValid())
        return std::nullopt;
    return QDateTime(d, QTime(hhmm / 100, hhmm % 100), QTimeZone::utc());
}

struct Failure {
    enum Kind { None, Silent, TextError, Validation } kind = None;
    QString tag;
};

}  // namespace

std::optional<DecodedAdvisory> ParseForecastAdvisoryLines(const QStringList& allLines, const QString& errorPath,
                                                          Reporter& reporter, QString* shownMessage)
{
    auto fail = [&](const QString& text) -> std::optional<DecodedAdvisory> {
        reporter.Message(text, MsgIcon::Exclamation);
        if (shownMessage)
            *shownMessage = text;
        return std::nullopt;
    };
    auto silent = [&]() -> std::optional<DecodedAdvisory> {
        if (shownMessage)
            shownMessage->clear();
        return std::nullopt;
    };
    const QString readError = QStringLiteral("There was an error in decoding the file ") + errorPath;
    auto validationError = [&](const QString& tag) {
        return fail(QStringLiteral("Error while decoding ...check file(s) for errors in text....Error type is ") + tag);
    };

    const QStringList lines = allLines.mid(0, kMaxAdvisoryTextLines);
    if (lines.isEmpty())
        return fail(QStringLiteral("There was error in decoding ") + errorPath);

    DecodedAdvisory a;

    // Header pass.
    bool headerFound = false;
    bool inProbText = false;
    QString lineBefore;  // the last line with text that was not passed over
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("SPFAT")))
            inProbText = true;
        if (line.contains(QLatin1String("ZCZC")) || line.contains(QLatin1String("NNNN")) ||
            line.contains(QLatin1String("TTAA00")) || line.contains(QLatin1String("TCMAT")) ||
            line.contains(QLatin1String("SPFAT")) || line.contains(QLatin1String("##")))
            continue;
        if (!inProbText && (line.contains(QLatin1String("MISSING/")) || line.contains(QLatin1String("BAD VERSION")))) {
            if (!headerFound)
                return fail(QStringLiteral("There was error in decoding ") + errorPath);
            return silent();
        }
        if (!headerFound && line.contains(QLatin1String("NUMBER"))) {
            // A title split over two lines is read as the one line it stands for.
            const QString title = TitleStartsOnLineBefore(line) && !lineBefore.isEmpty()
                                      ? TrimBlanks(lineBefore) + QLatin1Char(' ') + TrimLeft(line)
                                      : line;
            if (!ReadHeaderLine(title, a))
                return fail(readError);
            headerFound = true;
        }
        if (!TrimBlanks(line).isEmpty())
            lineBefore = line;
    }
    if (!headerFound)
        return silent();

    // Field pass.
    bool dateRead = false;
    bool positionRead = false;
    bool sustainedRead = false;
    bool probText = false;
    std::vector<ForecastBlock> blocks;             // one per VALID line
    std::array<bool, kAdvyPointCount> southern{};  // per point: the text gave a southern latitude
    ForecastBlock now;                             // the current position's winds and radii
    auto current = [&]() -> ForecastBlock& { return blocks.empty() ? now : blocks.back(); };
    const auto& keys = ProbSiteKeys();

    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!dateRead && line.left(9).contains(QLatin1String("NWS"))) {
            dateRead = true;
            static const QRegularExpression stormId(QStringLiteral("\\b(?:AL|EP|CP)[0-9]{2}([0-9]{4})\\s*$"));
            const QRegularExpressionMatch id = stormId.match(line);
            if (id.hasMatch())
                a.StormIdYear = id.captured(1);
            if (i + 1 < lines.size())
                ReadDateLine(lines[i + 1], a);
        }
        if (!positionRead && line.contains(QLatin1String("LOCATED NEAR"))) {
            positionRead = true;
            const int nearPos = Pos(line, QStringLiteral("NEAR"));
            const QString pos = line.mid(nearPos - 1 + 4, 14);
            a.Lat[0] = static_cast<float>(TextNumber(pos.left(6)));
            southern[0] = IsSouthernLatitude(pos.left(7));
            a.Lon[0] = static_cast<float>(TextNumber(pos.right(7)));
            if (a.Lon[0] != 0.0f && pos.right(7).contains('E'))
                a.Lon[0] = 360.0f - a.Lon[0];
        }
        if (line.contains(QLatin1String("CENTRAL PRESSURE")))
            a.Pressure = TextInt(TrimRight(line).right(7));
        if (line.contains(QLatin1String("PRESENT MOVEMENT"))) {
            const int deg = Pos(line, QStringLiteral("DEGREES"));
            if (deg > 0) {
                // "OR 295 DEGREES", "OR 75 DEGREES": the number before the
                // word, however it is spaced.
                a.MoveDir = DigitsEndingAt(line, deg, 3).value_or(0);
                // The speed is the number before "KT", whatever the spacing:
                // "AT  13 KT" and "AT 9 KT" both occur.
                const int kt = Pos(line, QStringLiteral("KT"), deg);
                const std::optional<double> speed = kt > 0 ? NumberEndingAt(line, kt) : std::nullopt;
                a.MoveSpeed = speed ? static_cast<int>(RoundHalfEven(*speed)) : 0;
            } else {
                a.MoveDir = 0;
                a.MoveSpeed = 0;
            }
        }
        if (line.contains(QLatin1String("VALID"))) {
            ForecastBlock b;
            ReadValidLine(line, b);
            blocks.push_back(b);
        }
        if (line.contains(QLatin1String("MAX SUSTAINED WINDS"))) {
            const int w = TextInt(TrimLeft(line).mid(19, 6));
            sustainedRead = true;
            current().wind = w;
            current().hasWind = true;
            a.HighestWind = std::max(a.HighestWind, w);
        }
        if (sustainedRead && line.contains(QLatin1String("MAX WIND"))) {
            const int w = TextInt(TrimLeft(line).mid(8, 6));
            current().wind = w;
            current().hasWind = true;
            a.HighestWind = std::max(a.HighestWind, w);
        }
        if (line.startsWith(QLatin1String("34 KT..")))
            ReadRadiusLine(line, current().r34);
        else if (line.startsWith(QLatin1String("50 KT..")))
            ReadRadiusLine(line, current().r50);
        else if (line.startsWith(QLatin1String("64 KT..")))
            ReadRadiusLine(line, current().r64);
        if (line.contains(QLatin1String("PROBABILITIES NUMBER"))) {
            probText = true;
            a.ProbsFound = true;
        }
        // The issuing-office line ends in "MIAMI FL" and, since 2006, blanks
        // and the storm id: it is never a site line.
        if (probText && !line.left(9).contains(QLatin1String("NWS"))) {
            for (int s = 1; s <= kProbSiteCount; ++s) {
                const int k = Pos(line, keys[s]);
                if (k > 0)
                    a.Probs[s] = TextInt(line.mid(k - 1 + 30, 2));
            }
        }
    }

    // The current position.
    a.Wind[0] = now.wind;
    a.R64[0] = now.r64;
    a.R50[0] = now.r50;
    a.R34[0] = now.r34;

    // Place every forecast block at its point by its valid time; a block
    // without a readable time follows the one before it.
    std::optional<QDateTime> firstTime;
    const int year = a.YearText.toInt();
    if (!blocks.empty() && blocks.front().hasTime && a.Month >= 1 && a.Month <= 12)
        firstTime = ValidDateTime(year, a.Month, a.Day, blocks.front().validDay, blocks.front().validHhmm);
    int lastPoint = 0;
    int lastHour = 0;
    // The +60 h position has no point of its own; when the point after it
    // has no position (DISSIPATED), it is the last real forecast position.
    float unstoredLat = 0.0f;
    float unstoredLon = 0.0f;
    int pointAfterUnstored = -1;
    for (size_t k = 0; k < blocks.size(); ++k) {
        const ForecastBlock& b = blocks[k];
        int hour = -1;
        if (firstTime && b.hasTime) {
            const std::optional<QDateTime> t = ValidDateTime(year, a.Month, a.Day, b.validDay, b.validHhmm);
            if (t)
                hour = static_cast<int>(firstTime->secsTo(*t) / 3600) + 12;
        }
        int point = -1;
        if (hour < 0) {
            point = lastPoint + 1;
        } else if (hour == kUnstoredHour) {
            if (hour <= lastHour)
                return validationError(QStringLiteral("FcstTime ") + QString::number(k + 1));
            lastHour = hour;
            unstoredLat = b.lat;
            unstoredLon = b.lon;
            pointAfterUnstored = lastPoint + 1;
            continue;
        } else {
            for (int p = 1; p < kAdvyPointCount; ++p)
                if (kPointHours[p] == hour)
                    point = p;
            if (point < 0 || hour <= lastHour)
                return validationError(QStringLiteral("FcstTime ") + QString::number(k + 1));
        }
        if (point >= kAdvyPointCount || point <= lastPoint)
            return fail(readError);  // more forecast points than the storm file holds
        a.Lat[point] = b.lat;
        southern[point] = b.south;
        a.Lon[point] = b.lon;
        a.Wind[point] = b.wind;
        a.R64[point] = b.r64;
        a.R50[point] = b.r50;
        a.R34[point] = b.r34;
        lastPoint = point;
        lastHour = hour < 0 ? kPointHours[point] : hour;
    }

    // Points without a position take the one before: a dissipated storm
    // stays where it was last forecast. A text whose first forecast already
    // says DISSIPATED (the last advisory on a remnant) repeats the current
    // position; a text without any forecast is refused below.
    for (int p = 1; p < kAdvyPointCount; ++p) {
        if (p == 1 && blocks.empty())
            continue;
        if (p == pointAfterUnstored) {
            if (a.Lat[p] == 0.0f)
                a.Lat[p] = unstoredLat;
            if (a.Lon[p] == 0.0f)
                a.Lon[p] = unstoredLon;
        }
        if (a.Lat[p] == 0.0f)
            a.Lat[p] = a.Lat[p - 1];
        if (a.Lon[p] == 0.0f)
            a.Lon[p] = a.Lon[p - 1];
    }

    // Validation.
    static const QRegularExpression yearPattern(QStringLiteral("^[0-9]{4}$"));
    static const QRegularExpression namePattern(QStringLiteral("^[A-Z][A-Z0-9-]*$"));
    if (a.StormName.isEmpty() || !namePattern.match(a.StormName.toUpper()).hasMatch())
        return validationError(QStringLiteral("StormName"));
    if (a.Month == 0)
        return validationError(QStringLiteral("AdvyMonth"));
    if (a.Day < 1 || a.Day > 31)
        return validationError(QStringLiteral("AdvyDate"));
    if (!yearPattern.match(a.YearText).hasMatch() || a.YearText.toInt() < kFirstStormYear ||
        a.YearText.toInt() > kLastStormYear)
        return validationError(QStringLiteral("AdvyYear"));
    if (a.Hour < 0 || a.Hour > 23)
        return validationError(QStringLiteral("AdvyHour"));
    if (a.AdvyNumber() < 1)
        return validationError(QStringLiteral("AdvyNumber"));
    // A latitude is a degree north: 0 means none was read, beyond 90 (or a
    // negative number, or one marked S) is no position these files can hold.
    auto badLat = [&](int p) { return a.Lat[p] <= 0.0f || a.Lat[p] > 90.0f || southern[p]; };
    if (badLat(0))
        return validationError(QStringLiteral("InitLat"));
    if (a.Lon[0] == 0.0f)
        return validationError(QStringLiteral("InitLon"));
    for (int p = 1; p < kAdvyPointCount; ++p) {
        if (badLat(p))
            return validationError(QStringLiteral("FcstLat ") + QString::number(p));
        if (a.Lon[p] == 0.0f)
            return validationError(QStringLiteral("FcstLon ") + QString::number(p));
    }
    if (a.HighestWind == 0)
        return validationError(QStringLiteral("MaxWind"));
    if (shownMessage)
        shownMessage->clear();
    return a;
}

namespace {
// Lines of a text as the reader keeps them: KNHC lines dropped (the
// forecast/advisory's own), "ZCZC", "NNNN" and "TTAA00" lines left out.
void FilterText(const QByteArray& bytes, bool probabilityText, QStringList& out, QString& probPath,
                QString& probNumberText)
{
    const QList<QByteArray> raw = SplitLines(bytes);
    for (const QByteArray& r : raw) {
        const QString line = DecodeWindows1252(r);
        if (line.contains(QLatin1String("PROBABILITIES NUMBER"))) {
            if (!probabilityText)
                probPath.clear();
            probNumberText = TrimLeft(TrimRight(line).right(3));
        }
        if (line.contains(QLatin1String("KNHC")) || line.contains(QLatin1String("ZCZC")) ||
            line.contains(QLatin1String("NNNN")) || line.contains(QLatin1String("TTAA00")))
            continue;
        out.append(line);
    }
}
}  // namespace

std::optional<DecodedAdvisory> ReadForecastAdvisory(const QString& faPath, QString& probPath, Reporter& reporter,
                                                    QString* shownMessage)
{
    const QString notFound = QStringLiteral(" cannot be found or loaded.");
    if (!QFileInfo(faPath).isFile())
        reporter.Message(QStringLiteral("The file ") + faPath + notFound, MsgIcon::Exclamation);
    if (!probPath.isEmpty() && !QFileInfo(probPath).isFile())
        reporter.Message(QStringLiteral("The file ") + probPath + notFound, MsgIcon::Exclamation);

    const std::optional<QByteArray> fa = ReadTextFile(faPath);
    if (!fa) {
        const QString text = QStringLiteral("There was an error in decoding the file ") + faPath;
        reporter.Message(text, MsgIcon::Exclamation);
        if (shownMessage)
            *shownMessage = text;
        return std::nullopt;
    }
    QStringList lines;
    QString probNumberText;
    FilterText(*fa, false, lines, probPath, probNumberText);
    if (!probPath.isEmpty()) {
        const std::optional<QByteArray> prob = ReadTextFile(probPath);
        if (prob) {
            QString ignored = probPath;
            FilterText(*prob, true, lines, ignored, probNumberText);
        }
    }
    std::optional<DecodedAdvisory> a = ParseForecastAdvisoryLines(lines, faPath, reporter, shownMessage);
    if (a)
        a->ProbAdvyNumberText = probNumberText;
    return a;
}
