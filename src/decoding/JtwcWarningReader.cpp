/*
 * Turns the text of a northwest Pacific cyclone warning into a DecodedWarning, or reports why that
 * is not possible. ReadJTWCWarning loads the file and hands its lines to ParseJTWCWarningLines,
 * which goes over one padded line table several times: it checks basin and headline, cuts out the
 * forecast sections, reads the remarks and movement, then takes winds, radii and positions from
 * the captured sections. The month is settled after that, because it depends on the remarks day.
 * The reading helpers throw LayoutError, which one catch block turns into the user's message. Gaps
 * in the forecast are filled before validation, so the order of these steps matters. Pos counts
 * from 1 while QString indexes from 0, which explains the offsets throughout.
 */
#include "decoding/JtwcWarningReader.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "decoding/DecoderText.h"

using namespace decodertext;

// Converts the stored text on each call, so WarnNumberText is the one place that holds the number;
// "05" gives 5.
int DecodedWarning::WarnNumber() const
{
    return TextInt(WarnNumberText);
}

namespace {

// A text that is not laid out as the reader expects; the reason goes into
// the message.
struct LayoutError {
    // Appended to "Error while decoding <path>..Error is ", so it should read as the end of that
    // sentence.
    QString what;
};

struct Section {
    QStringList lines;  // left-trimmed
    // Counts the lines after the heading up to and including the closing "---" line. Readers must
    // stop here and not at lines.size(), since an unclosed section still has lines stored.
    int length = 0;     // 0 = not captured (never closed by a "---" line)
};

// Size of the padded line table and the bound that section capture checks before it looks ahead.
constexpr int kLineTable = 400;

// Storm number, name and warning number of the headline
// "1. TROPICAL STORM 05W (FIVE) WARNING NR 012".
void ReadHeadline(const QString& line, DecodedWarning& w)
{
    // The two digits follow the class word and one blank: "STORM" at position 13 of the example
    // gives mid(18, 2), "05". The offsets 6, 8 and 11 are the lengths of the words plus that
    // blank. If several words occur, the last one tested wins.
    const int storm = Pos(line, QStringLiteral("STORM"));
    if (storm > 0)
        w.StormNumberText = line.mid(storm - 1 + 6, 2);
    const int typhoon = Pos(line, QStringLiteral("TYPHOON"));
    if (typhoon > 0)
        w.StormNumberText = line.mid(typhoon - 1 + 8, 2);
    const int depression = Pos(line, QStringLiteral("DEPRESSION"));
    if (depression > 0)
        w.StormNumberText = line.mid(depression - 1 + 11, 2);

    // Stands in when there is no name in parentheses, as in "05W". With no class word the number
    // stays empty, and the StormNumber check rejects the warning later.
    w.StormName = w.StormNumberText + 'W';
    const int open = Pos(line, QStringLiteral("("));
    const int close = Pos(line, QStringLiteral(")"));
    // Since open counts from 1, it is also the 0-based index just after "(". For "(FIVE)" the
    // difference close - open - 1 is 4.
    if (open > 0 && open < close)
        w.StormName = line.mid(open, close - open - 1);

    const QString trimmed = TrimBlanks(line);
    const int nr = Pos(trimmed, QStringLiteral("NR "));
    const QString after = TrimLeft(trimmed.mid(nr + 2));
    const int number = TextInt(after);
    QString text = QString::number(number);
    // Brings the number to at least two digits: "012" becomes "12" and "5" becomes "05". Zero
    // stays "0" and is refused by the check for numbers below 1.
    if (number >= 0 && number < 10 && !text.startsWith('0'))
        text.prepend('0');
    w.WarnNumberText = text;
}

// The order of the tests is the precedence: TYPHOON overrides STORM, which overrides DEPRESSION. A
// line with none of the words gives an empty string.
QString TypeWordOf(const QString& line)
{
    QString t;
    if (line.contains(QLatin1String("DEPRESSION")))
        t = QStringLiteral("Depression");
    if (line.contains(QLatin1String("STORM")))
        t = QStringLiteral("Trop.Storm");
    if (line.contains(QLatin1String("TYPHOON")))
        t = QStringLiteral("Typhoon");
    return t;
}

// "13.4N 143.3E" (anything may precede it): latitude before the first "N",
// longitude the number after it, its hemisphere the letter right after that
// number. Longitudes come back east-positive 0..360 (150.0W gives 210.0).
void ReadPosition(const QString& text, float& lat, float& lon)
{
    // A latitude marked S: the northwest Pacific storm file stores northern
    // latitudes only, and reading on to a later "N" would take another number.
    static const QRegularExpression southern(QStringLiteral("[0-9.] ?S(?![A-Z])"));
    const QRegularExpressionMatch s = southern.match(text);
    const int n = Pos(text, QStringLiteral("N"));
    // Only an S ahead of the first "N", or with no "N" at all, counts as the latitude's
    // hemisphere. n - 1 converts to the 0-based index that capturedStart uses. The lookahead in
    // the pattern keeps words that begin with S from matching after a number.
    if (s.hasMatch() && (n < 1 || s.capturedStart() < n - 1))
        throw LayoutError{QStringLiteral("a southern latitude in \"") + text.trimmed() +
                          QStringLiteral("\" cannot be stored in a northwest Pacific storm file")};
    if (n < 1)
        throw LayoutError{QStringLiteral("no latitude in \"") + text.trimmed() + '"'};
    const std::optional<double> la = NumberEndingAt(text, n);
    if (!la)
        throw LayoutError{QStringLiteral("no latitude in \"") + text.trimmed() + '"'};
    int i = n;  // 0-based index after "N"
    while (i < text.size() && text[i] == ' ')
        ++i;
    const int start = i;
    while (i < text.size() && (text[i].isDigit() || text[i] == '.'))
        ++i;
    // The hemisphere letter must touch the number, and the size test comes before text[i] so that
    // a line ending in digits is not read past its end.
    if (i == start || i >= text.size() || (text[i] != 'E' && text[i] != 'W'))
        throw LayoutError{QStringLiteral("no longitude in \"") + text.trimmed() + '"'};
    const double lo = TextNumber(text.mid(start, i - start));
    lat = static_cast<float>(*la);
    lon = static_cast<float>(text[i] == 'W' ? 360.0 - lo : lo);
}

// The number just before the first occurrence of unit ("KT", "NM").
int NumberBefore(const QString& x, const QString& unit, int from = 1)
{
    const int p = Pos(x, unit, from);
    if (p < 1)
        throw LayoutError{QStringLiteral("no ") + unit + QStringLiteral(" in \"") + x + '"'};
    const std::optional<double> v = NumberEndingAt(x, p);
    if (!v)
        throw LayoutError{QStringLiteral("no number before ") + unit + QStringLiteral(" in \"") + x + '"'};
    // Checked before the conversion so that the value fits an int.
    if (*v > 30000.0)
        throw LayoutError{QStringLiteral("number too large in \"") + x + '"'};
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(RoundHalfEven(*v));
}

// Reads the radius block that begins at line i of a section into r.
void ReadRadiusBlock(const Section& s, int i, std::array<int, 4>& r)
{
    // The first distance fills all four quadrants, so a single value describes a circle; named
    // quadrants then replace their own entry. "120 NM NORTHEAST" followed by "100 NM SOUTHEAST"
    // gives {120, 100, 120, 120}. The order is northeast, southeast, southwest, northwest. With no
    // "NM" line, r keeps its earlier values.
    bool first = true;
    for (int j = i; j < s.length; ++j) {
        const QString& x = s.lines[j];
        // The opening line contains "RADIUS" itself, hence j > i; the next such line starts
        // another wind threshold's block.
        if (j > i && x.contains(QLatin1String("RADIUS")))
            break;
        if (!x.contains(QLatin1String("NM")))
            continue;
        const int v = NumberBefore(x, QStringLiteral("NM"));
        if (first) {
            r = {v, v, v, v};
            first = false;
        }
        if (x.contains(QLatin1String("NORTHEAST")))
            r[0] = v;
        if (x.contains(QLatin1String("SOUTHEAST")))
            r[1] = v;
        if (x.contains(QLatin1String("SOUTHWEST")))
            r[2] = v;
        if (x.contains(QLatin1String("NORTHWEST")))
            r[3] = v;
    }
}

// The date-time group that dates the warning ("010300Z SEP 05",
// "010300ZSEP2005"): day, month, four-digit year.
struct WarningDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Returns the first date-time group in text order, or nullopt if there is none. The lookarounds
// keep it from matching inside a longer run of digits.
std::optional<WarningDate> FindWarningDate(const QStringList& lines)
{
    static const QRegularExpression dtg(
        QStringLiteral("(?<![0-9])([0-3][0-9])[0-2][0-9][0-5][0-9]Z ?(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC) "
                       "?([0-9]{4}|[0-9]{2})(?![0-9])"));
    static const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (const QString& l : lines) {
        const QRegularExpressionMatch m = dtg.match(l);
        if (!m.hasMatch())
            continue;
        WarningDate d;
        d.day = m.captured(1).toInt();
        d.month = static_cast<int>(months.indexOf(m.captured(2))) + 1;
        d.year = m.captured(3).toInt();
        // Two-digit years pivot at 50: "05" becomes 2005 and "97" becomes 1997.
        if (m.captured(3).size() == 2)
            d.year += d.year < 50 ? 2000 : 1900;
        return d;
    }
    return std::nullopt;
}

}  // namespace

// Runs on lines already read. On success shownMessage is cleared; on failure it holds the text the
// user was given, and it stays empty for the silent ends: no lines, or no headline. It may be
// null.
std::optional<DecodedWarning> ParseJTWCWarningLines(const QStringList& input, const QString& errorPath,
                                                    Reporter& reporter, QString* shownMessage)
{
    auto fail = [&](const QString& text) -> std::optional<DecodedWarning> {
        reporter.Message(text, MsgIcon::Exclamation);
        if (shownMessage)
            *shownMessage = text;
        return std::nullopt;
    };
    auto silent = [&]() -> std::optional<DecodedWarning> {
        if (shownMessage)
            shownMessage->clear();
        return std::nullopt;
    };
    const QString errorHead = QStringLiteral("Error while decoding ") + errorPath + QStringLiteral("..Error is ");

    const int n = static_cast<int>(std::min<qsizetype>(input.size(), kMaxWarningTextLines));
    if (n == 0)
        return silent();
    // Line table 1..400; entries after the text are empty lines.
    QStringList table = input.mid(0, n);
    // The padding lets the passes look at lines after the last one of the text and find them
    // empty.
    while (table.size() < kLineTable)
        table.append(QString());

    DecodedWarning w;
    try {
        // Gate pass.
        bool headline = false;
        // Goes through the whole text even after the headline is found, so a line naming another
        // basin further down still stops the decoding. Only the first "1. " line is taken as the
        // headline.
        for (int k = 0; k < n; ++k) {
            const QString& line = table[k];
            if (line.contains(QLatin1String("NNNN")))
                continue;
            if (line.contains(QLatin1String("ACTIVE TROPICAL CYCLONE")) &&
                !line.contains(QLatin1String("NORTHWESTPAC")))
                return fail(QStringLiteral(" JTWC file not for NorthwestPacific -no decode"));
            if (!headline && line.contains(QLatin1String("1. "))) {
                headline = true;
                ReadHeadline(line, w);
                w.TypeWord = TypeWordOf(line);
            }
        }
        if (!headline)
            return silent();

        // Section capture.
        std::array<Section, 9> sections;  // 1..8
        static const char* const heads[] = {"",       "",       "12 HRS", "24 HRS", "36 HRS",
                                            "48 HRS", "72 HRS", "96 HRS", "120 HRS"};
        // How many lines after each heading are searched for the closing "---", indexed like
        // heads: 40 for the warning position, 20 for 12 to 72 HRS, 40 for 96 and 120 HRS.
        static constexpr int limits[] = {0, 40, 20, 20, 20, 20, 20, 40, 40};
        for (int k = 0; k < n; ++k) {
            const QString left = TrimLeft(table[k]);
            int s = 0;
            if (TrimBlanks(table[k]) == QLatin1String("WARNING POSITION:"))
                s = 1;
            // The blank in "12 HRS" keeps that prefix from matching a "120 HRS" heading.
            for (int h = 2; h <= 8 && s == 0; ++h)
                if (left.startsWith(QLatin1String(heads[h])))
                    s = h;
            if (s == 0)
                continue;
            QStringList stored;
            int length = 0;
            for (int j = 1; j <= limits[s]; ++j) {
                // An unclosed section near the end of the table is an error, not a short section:
                // a heading at k = 390 throws at j = 10.
                if (k + j >= kLineTable)
                    throw LayoutError{QStringLiteral("a forecast section runs past the end of the text")};
                const QString x = TrimLeft(table[k + j]);
                stored.append(x);
                if (x.startsWith(QLatin1String("---"))) {
                    length = j;
                    break;
                }
            }
            // If a heading occurs twice, the later lines replace the earlier ones. A first capture
            // without a closing line keeps length 0 and is skipped when the sections are read.
            sections[s].lines = stored;
            if (length > 0)
                sections[s].length = length;
            else
                sections[s].length = std::min<int>(sections[s].length, static_cast<int>(stored.size()));
        }

        // Field pass.
        bool remarks = false;
        std::optional<int> remarksLine;
        for (int k = 0; k < n; ++k) {
            const QString& line = table[k];
            // Only the first REMARKS: within the leading nine characters counts. The line after it
            // supplies day, hour and current position: "010300Z" gives day 1, hour 3.
            if (!remarks && line.left(9).contains(QLatin1String("REMARKS:"))) {
                remarks = true;
                remarksLine = k + 1;
                const QString r = table[k + 1];
                const QString rl = TrimLeft(r);
                if (rl.size() < 4)
                    throw LayoutError{QStringLiteral("no time after REMARKS:")};
                w.Day = TextInt(rl.left(2));
                w.Hour = TextInt(rl.mid(2, 2));
                // Reading starts behind "NEAR" because ReadPosition takes the first "N" it meets
                // as the latitude's, and the one in "NEAR" would end the decoding with an error.
                const int nearPos = Pos(r, QStringLiteral("NEAR"));
                const int p = nearPos > 0 ? nearPos + 4 : 4;
                const std::optional<QString> rest = After(r, p);
                if (!rest)
                    throw LayoutError{QStringLiteral("no position after REMARKS:")};
                ReadPosition(' ' + *rest, w.Lat[0], w.Lon[0]);
            }
            if (line.contains(QLatin1String("MOVEMENT PAST"))) {
                const int deg = Pos(line, QStringLiteral("DEGREES"));
                if (deg > 0) {
                    // "- 285 DEGREES", "- 75 DEGREES": the number before the
                    // word, however it is spaced.
                    w.MoveDir = DigitsEndingAt(line, deg, 3).value_or(0);
                    // The search for "KT" starts at "DEGREES", so the speed is taken from the part
                    // after the direction.
                    w.MoveSpeed = NumberBefore(line, QStringLiteral("KT"), deg);
                } else {
                    w.MoveDir = 0;
                    w.MoveSpeed = 0;
                }
            }
        }

        // Section reading.
        for (int s = 1; s <= 8; ++s) {
            const Section& sec = sections[s];
            // Section 1 is point 0, the current position, and sections 2 to 8 are the forecasts
            // from 12 HRS (point 1) to 120 HRS (point 7).
            const int point = s - 1;
            for (int i = 0; i < sec.length; ++i) {
                const QString& x = sec.lines[i];
                // "010600Z --- 14.2N 142.0E" has its dashes at position 9, so ReadPosition gets
                // "-- 14.2N 142.0E". Section 1 is left out because point 0 takes its position from
                // the remarks.
                const int dashes = Pos(x, QStringLiteral("---"), 2);
                // A line that begins with "---" closes the section, however
                // many dashes it has; it is never a position line.
                if (s >= 2 && dashes >= 2 && !x.startsWith(QLatin1String("---"))) {
                    const QString t = x.mid(dashes);  // after the first "-" of "---"
                    ReadPosition(t, w.Lat[point], w.Lon[point]);
                }
                // The first "KT" is used, so a gust figure later on the same line is ignored.
                if (x.contains(QLatin1String("MAX SUSTAINED")))
                    w.Wind[point] = NumberBefore(x, QStringLiteral("KT"));
                if (x.contains(QLatin1String("RADIUS OF 100 KT")))
                    ReadRadiusBlock(sec, i, w.R100[point]);
                if (x.contains(QLatin1String("RADIUS OF 064 KT"))) {
                    ReadRadiusBlock(sec, i, w.R64[point]);
                    w.R64Given[point] = true;
                }
                if (x.contains(QLatin1String("RADIUS OF 050 KT")))
                    ReadRadiusBlock(sec, i, w.R50[point]);
                if (x.contains(QLatin1String("RADIUS OF 034 KT")))
                    ReadRadiusBlock(sec, i, w.R34[point]);
            }
        }

        // Month and year of the warning's own date; the remarks day may lie
        // in the month before or after it.
        if (const std::optional<WarningDate> d = FindWarningDate(table.mid(0, n)); d && w.Day >= 1) {
            int month = d->month;
            int year = d->year;
            if (w.Day > d->day + 15) {
                if (--month < 1) {
                    month = 12;
                    --year;
                }
            } else if (w.Day < d->day - 15) {
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
            w.Month = month;
            w.Year = year;
        }
    } catch (const LayoutError& e) {
        return fail(errorHead + e.what);
    }

    // Forecast points without a value repeat the one before.
    for (int p = 2; p < kAdvyPointCount; ++p) {
        if (w.Lat[p] == 0.0f)
            w.Lat[p] = w.Lat[p - 1];
        if (w.Lon[p] == 0.0f)
            w.Lon[p] = w.Lon[p - 1];
    }

    static const QRegularExpression numberPattern(QStringLiteral("^[0-9]{2}$"));
    if (w.StormName.trimmed().isEmpty())
        return fail(errorHead + QStringLiteral("StormName"));
    // Exactly two digits are required, which also catches a headline whose class word was not
    // found.
    if (!numberPattern.match(w.StormNumberText).hasMatch())
        return fail(errorHead + QStringLiteral("StormNumber"));
    if (w.Month == 0)
        return fail(errorHead + QStringLiteral("AdvyMonth"));
    if (w.Day < 1 || w.Day > 31)
        return fail(errorHead + QStringLiteral("AdvyDate"));
    if (w.Hour < 0 || w.Hour > 23)
        return fail(errorHead + QStringLiteral("AdvyHour"));
    if (w.Year < kFirstStormYear || w.Year > kLastStormYear)
        return fail(errorHead + QStringLiteral("AdvyYear"));
    // Warning numbers start at 1, as advisory numbers do ("NR -12" is none).
    if (w.WarnNumber() < 1)
        return fail(errorHead + QStringLiteral("AdvyNumber"));
    // A latitude beyond 90 degrees is no position.
    auto badLat = [&w](int p) { return w.Lat[p] <= 0.0f || w.Lat[p] > 90.0f; };
    if (badLat(0))
        return fail(errorHead + QStringLiteral("InitLat"));
    if (w.Lon[0] == 0.0f)
        return fail(errorHead + QStringLiteral("InitLon"));
    for (int p = 1; p < kAdvyPointCount; ++p) {
        if (badLat(p))
            return fail(errorHead + QStringLiteral("FcstLat ") + QString::number(p));
        if (w.Lon[p] == 0.0f)
            return fail(errorHead + QStringLiteral("FcstLon ") + QString::number(p));
    }
    if (shownMessage)
        shownMessage->clear();
    return w;
}

std::optional<DecodedWarning> ReadJTWCWarning(const QString& path, Reporter& reporter, QString* shownMessage)
{
    // Does not return; whether the read below succeeds decides the result, and only that later
    // message is stored in shownMessage.
    if (!QFileInfo(path).isFile())
        reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" cannot be found or loaded."),
                         MsgIcon::Exclamation);
    const std::optional<QByteArray> bytes = ReadTextFile(path);
    if (!bytes) {
        const QString text =
            QStringLiteral("Error while decoding ") + path + QStringLiteral("..Error is the file cannot be read");
        reporter.Message(text, MsgIcon::Exclamation);
        if (shownMessage)
            *shownMessage = text;
        return std::nullopt;
    }
    // The bytes are split into lines first and each line is then decoded as Windows-1252.
    QStringList lines;
    for (const QByteArray& l : SplitLines(*bytes))
        lines.append(DecodeWindows1252(l));
    return ParseJTWCWarningLines(lines, path, reporter, shownMessage);
}
