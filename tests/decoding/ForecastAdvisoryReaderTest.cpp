// The forecast/advisory reader on the real texts of six storms (2003-2020)
// and on small variations of them.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "QtPrinters.h"
#include "core/LegacyText.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "decoding/ForecastAdvisoryReader.h"
#include "support/TestSupport.h"

namespace {

// Walks one folder level below the advisories root: each storm folder, then its .txt files, both
// sorted by name, so failures turn up in the same order on each run. A root that does not exist
// gives an empty list and no error, so callers check a count of their own.
QStringList CorpusAdvisories()
{
    QStringList files;
    const QString root = testsupport::CorpusFile(QStringLiteral("advisories"));
    for (const QString& storm : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& f : QDir(root + '/' + storm).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
            files.append(root + '/' + storm + '/' + f);
    return files;
}

// Decodes the raw bytes as Windows-1252 and leaves the line ends as they are. A pattern run on the
// result has to allow for a carriage return before the line feed.
QString Text(const QString& path)
{
    return DecodeWindows1252(testsupport::ReadAll(path));
}

// Shorthand for tests that do not deal with strike probabilities. The reader takes the probability
// path by reference, so an empty local stands in for it, and what the reader leaves there is
// dropped.
std::optional<DecodedAdvisory> Read(const QString& path, RecordingReporter& rep)
{
    QString prob;
    return ReadForecastAdvisory(path, prob, rep);
}

// A copy of a corpus text with one line replaced, in a temporary folder.
class EditedText {
public:
    // Copies the corpus text into a folder of its own and replaces each occurrence of from, not
    // just the first. The NoForecast case (all VALID words) and the LfOnlyLineEnds case (all line
    // ends) depend on that. An empty from gives an unchanged copy, as the AsIssued case wants.
    EditedText(const QString& corpusRelative, const QString& from, const QString& to)
    {
        QByteArray bytes = testsupport::ReadAll(testsupport::CorpusFile(corpusRelative));
        if (!from.isEmpty()) {
            // Without this check an edit that finds nothing would leave the text as it was, and
            // the case would test the unedited advisory. It is EXPECT because the ASSERT macros
            // contain a return with a value expression, which a constructor does not allow.
            EXPECT_TRUE(bytes.contains(from.toLatin1())) << from.toStdString();
            bytes.replace(from.toLatin1(), to.toLatin1());
        }
        path_ = dir_.path() + QStringLiteral("/advisory.txt");
        testsupport::WriteAll(path_, bytes);
    }
    const QString& Path() const { return path_; }

private:
    // Owns the folder on disk and removes it on destruction, so the EditedText object has to live
    // until the reader is done with Path().
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace

// Every text decodes, and the values agree with what a plain pattern search
// of the same text finds.
TEST(ForecastAdvisoryCorpus, EveryTextDecodesAndAgreesWithTheText)
{
    REQUIRE_CORPUS();
    const QStringList files = CorpusAdvisories();
    ASSERT_EQ(files.size(), 260);
    // Each search below takes the first hit in the text. The run of blanks is matched with " +",
    // so "28.8N  89.6W" and a longitude of three digits before the point both fit.
    const QRegularExpression center(QStringLiteral("CENTER LOCATED NEAR +([0-9.]+)N +([0-9.]+)W AT"));
    const QRegularExpression pressure(QStringLiteral("CENTRAL PRESSURE +([0-9]+) MB"));
    const QRegularExpression wind(QStringLiteral("MAX SUSTAINED WINDS +([0-9]+) KT"));
    const QRegularExpression move(QStringLiteral("OR +([0-9]+) DEGREES AT +([0-9]+) KT"));
    // Accepts both "0900Z MON AUG 29 2005" and "0900 UTC MON AUG 29 2005" and captures 09, AUG, 29
    // and 2005. The minutes must be there but are not captured, since the decoded Hour holds whole
    // hours. The line feeds on both sides make the date fill a line of its own.
    const QRegularExpression issue(
        QStringLiteral("\\n([0-2][0-9])[0-5][0-9](?:Z| UTC) [A-Z]{3} ([A-Z]{3}) ([0-3][0-9]) ([0-9]{4})\\r?\\n"));
    // Captures digits alone, so "29...CORRECTED" gives 29. That is why it is compared with
    // AdvyNumber() and not with AdvyNumberText.
    const QRegularExpression number(QStringLiteral("ADVISORY NUMBER +([0-9]+)"));
    // Blanks and a position must follow the Z directly, so "VALID 31/0600Z...DISSIPATED" does not
    // match.
    const QRegularExpression valid(QStringLiteral("VALID [0-9/]+Z +([0-9.]+)N +([0-9.]+)W"));
    // The place in this list plus one is the month number: AUG is at index 7, which gives 8. A
    // name that is not listed has index -1 and gives 0, which no valid month equals.
    const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        RecordingReporter rep;
        const std::optional<DecodedAdvisory> a = Read(f, rep);
        // Has to be ASSERT: the lines below dereference the optional, which is undefined when it
        // is empty. The price is that the first text that fails to decode ends the test, and the
        // texts after it are not tried.
        ASSERT_TRUE(a.has_value()) << rep.messages.join('|').toStdString();
        EXPECT_TRUE(rep.messages.isEmpty());
        const QString t = Text(f);

        const auto c = center.match(t);
        // Without a match captured() gives an empty string, which converts to 0. Stopping here
        // tells a pattern that no longer fits apart from a wrong value in the reader.
        ASSERT_TRUE(c.hasMatch());
        EXPECT_FLOAT_EQ(a->Lat[0], c.captured(1).toFloat());
        EXPECT_FLOAT_EQ(a->Lon[0], c.captured(2).toFloat());
        EXPECT_EQ(a->Pressure, pressure.match(t).captured(1).toInt());
        EXPECT_EQ(a->Wind[0], wind.match(t).captured(1).toInt());
        const auto m = move.match(t);
        // A text without a direction and speed, such as a stationary storm, decodes to 0 for both,
        // so a missing match is a valid outcome here and not a failure.
        EXPECT_EQ(a->MoveDir, m.hasMatch() ? m.captured(1).toInt() : 0);
        EXPECT_EQ(a->MoveSpeed, m.hasMatch() ? m.captured(2).toInt() : 0);
        const auto d = issue.match(t);
        ASSERT_TRUE(d.hasMatch());
        EXPECT_EQ(a->Hour, d.captured(1).toInt());
        EXPECT_EQ(a->Month, months.indexOf(d.captured(2)) + 1);
        EXPECT_EQ(a->Day, d.captured(3).toInt());
        EXPECT_EQ(a->YearText, d.captured(4));
        EXPECT_EQ(a->AdvyNumber(), number.match(t).captured(1).toInt());
        EXPECT_FALSE(a->ProbsFound);

        // The first forecast position is the first VALID line's.
        const auto v = valid.match(t);
        // A text whose forecasts all lack a position has nothing to compare here. Harvey 11, with
        // a single DISSIPATED forecast, is such a text.
        if (v.hasMatch()) {
            EXPECT_FLOAT_EQ(a->Lat[1], v.captured(1).toFloat());
            EXPECT_FLOAT_EQ(a->Lon[1], v.captured(2).toFloat());
        }
        // Zero would mean a point that was left unfilled. Points without a forecast of their own
        // take over the last known position, so even a text with few VALID lines must fill each
        // point.
        for (int p = 1; p < kAdvyPointCount; ++p) {
            EXPECT_NE(a->Lat[p], 0.0f) << p;
            EXPECT_NE(a->Lon[p], 0.0f) << p;
        }
    }
}

namespace {
// The forecast points of a text as a plain line-by-line reading finds them:
// the valid time of each VALID line turned into hours from the first (which
// is +12 h), with the wind and radius lines under it.
struct TextPoint {
    int hour = 0;  // 0 for the current position
    bool dissipated = false;
    float lat = 0, lon = 0;
    int wind = 0;
    // Radii by quadrant in the order printed: NE, SE, SW, NW. They stay zero when the text has no
    // line for that wind speed.
    std::array<int, 4> r64{}, r50{}, r34{};
};

// Serves as the independent reading that the decoder is compared with. Element 0 is the current
// position, where just the wind and radii are filled and lat and lon stay 0. Each VALID line then
// appends a point, and the wind and radius lines that follow belong to the newest one.
std::vector<TextPoint> PointsOfText(const QString& text, int year, int month)
{
    static const QRegularExpression valid(QStringLiteral("VALID ([0-9]{2})/([0-9]{2})([0-9]{2})Z(.*)$"));
    static const QRegularExpression pos(QStringLiteral("^ +([0-9.]+)N +([0-9.]+)W"));
    // The present wind is printed as "MAX SUSTAINED WINDS", that of a forecast as "MAX WIND". One
    // pattern takes both, so the same branch fills element 0 and the forecast points.
    static const QRegularExpression wind(QStringLiteral("^MAX (?:SUSTAINED WINDS|WIND) +([0-9]+) KT"));
    // Blanks between the dots and the first radius are optional, so "64 KT....... 90NE" and "64
    // KT.......15NE" both match. Lines that do not start with 34, 50 or 64 KT are passed over.
    static const QRegularExpression radii(
        QStringLiteral("^(34|50|64) KT\\.+ *([0-9]+)NE +([0-9]+)SE +([0-9]+)SW +([0-9]+)NW\\."));
    // The element for the current position exists from the start, so points.back() is valid for
    // wind and radius lines that come before the first VALID line.
    std::vector<TextPoint> points(1);
    QDateTime first;
    int firstDay = 0;
    for (const QString& raw : text.split('\n')) {
        // Splitting at the line feed leaves a carriage return at the end of CRLF lines. It is
        // removed so that texts with either line end read the same.
        const QString line = QString(raw).remove('\r');
        if (const auto m = valid.match(line); m.hasMatch()) {
            TextPoint p;
            const int day = m.captured(1).toInt();
            if (firstDay == 0)
                firstDay = day;
            QDate d(year, month, 1);
            // VALID lines give a day but no month, so a day below the first one must lie in the
            // next month. With a first day of 28, day 31 stays in August and day 01 becomes
            // September 1; addMonths also carries December into January. If the first forecast
            // already falls in the month after the issue date, all points sit one month early, but
            // their distances, which are what counts, stay the same.
            if (day < firstDay)
                d = d.addMonths(1);
            const QDateTime t(QDate(d.year(), d.month(), day), QTime(m.captured(2).toInt(), m.captured(3).toInt()));
            if (!first.isValid())
                first = t;
            // The first VALID line is taken as +12 h and the others are counted from it. In
            // Katrina 26 the first is 29/1800Z; 31/0600Z is 36 hours later, so it becomes 36 + 12
            // = 48.
            p.hour = static_cast<int>(first.secsTo(t) / 3600) + 12;
            const auto pm = pos.match(m.captured(4));
            // Whatever does not open with a position in N and W counts as dissipated, which covers
            // "...ABSORBED" as well as "...DISSIPATED".
            p.dissipated = !pm.hasMatch();
            if (pm.hasMatch()) {
                p.lat = pm.captured(1).toFloat();
                p.lon = pm.captured(2).toFloat();
            }
            points.push_back(p);
        } else if (const auto w = wind.match(line); w.hasMatch()) {
            points.back().wind = w.captured(1).toInt();
        } else if (const auto r = radii.match(line); r.hasMatch()) {
            std::array<int, 4> q{r.captured(2).toInt(), r.captured(3).toInt(), r.captured(4).toInt(),
                                 r.captured(5).toInt()};
            // The pattern admits just 34, 50 and 64, so the last branch of the choice below can
            // mean nothing but 34. The quadrants start at capture 2 because capture 1 is this wind
            // speed.
            const int kt = r.captured(1).toInt();
            (kt == 64 ? points.back().r64 : kt == 50 ? points.back().r50 : points.back().r34) = q;
        }
    }
    return points;
}
}  // namespace

// Every forecast point of every text lands at the storm-file point of its
// forecast hour, with its wind and radii; the +60 h point of the newer texts
// is left out; points after a dissipation repeat the last position.
TEST(ForecastAdvisoryCorpus, ForecastPointsStandAtTheirHours)
{
    REQUIRE_CORPUS();
    // Counts the skipped points, so that the test can show at the end that the corpus really
    // exercised the skip.
    int sixtyHourPoints = 0;
    for (const QString& f : CorpusAdvisories()) {
        SCOPED_TRACE(f.toStdString());
        RecordingReporter rep;
        const auto a = Read(f, rep);
        ASSERT_TRUE(a);
        // The year and month come from the decoded advisory, so this reading depends on them. They
        // are compared with the text itself in EveryTextDecodesAndAgreesWithTheText.
        const std::vector<TextPoint> points = PointsOfText(Text(f), a->YearText.toInt(), a->Month);
        EXPECT_EQ(a->Wind[0], points[0].wind);
        EXPECT_EQ(a->R64[0], points[0].r64);
        EXPECT_EQ(a->R50[0], points[0].r50);
        EXPECT_EQ(a->R34[0], points[0].r34);
        // Marks the points that had a VALID line of their own; the loop at the end checks the
        // rest. Entry 0, the current position, is not used.
        std::array<bool, kAdvyPointCount> given{};
        for (size_t k = 1; k < points.size(); ++k) {
            const TextPoint& t = points[k];
            // Has to come before the lookup: the hour table has no entry for 60, so the assertion
            // below would fail on it.
            if (t.hour == 60) {
                ++sixtyHourPoints;
                continue;
            }
            // The index of the hour in the table is the number of the point: +48 h is point 4, +72
            // h is point 5 and +120 h is point 7. Counting VALID lines would not do, because a +60
            // h line shifts those after it by one.
            const int p =
                static_cast<int>(std::find(kFcstPointNominalHours.begin(), kFcstPointNominalHours.end(), t.hour) -
                                 kFcstPointNominalHours.begin());
            // An hour that is not in the table gives the index past its end. Stopping here keeps
            // given[p] and the advisory arrays from being read out of range.
            ASSERT_LT(p, kAdvyPointCount) << "hour " << t.hour;
            given[p] = true;
            SCOPED_TRACE(p);
            EXPECT_EQ(a->Wind[p], t.wind);
            EXPECT_EQ(a->R64[p], t.r64);
            EXPECT_EQ(a->R50[p], t.r50);
            EXPECT_EQ(a->R34[p], t.r34);
            if (!t.dissipated) {
                EXPECT_FLOAT_EQ(a->Lat[p], t.lat);
                EXPECT_FLOAT_EQ(a->Lon[p], t.lon);
            } else {
                // The last known position is here that of the point before. When a +60 h forecast
                // stands directly before the dissipation the reader keeps that position instead,
                // which DissipatedAfterTheSixtyHourPointKeepsItsPosition covers.
                EXPECT_FLOAT_EQ(a->Lat[p], a->Lat[p - 1]);
                EXPECT_FLOAT_EQ(a->Lon[p], a->Lon[p - 1]);
            }
        }
        for (int p = 1; p < kAdvyPointCount; ++p) {
            // Points beyond the last VALID line have wind 0 and stay at the last position. The
            // forecasts of Dorian 64 stop at +36 h, so its points 4 to 7 share one position.
            if (!given[p]) {
                EXPECT_EQ(a->Wind[p], 0) << p;
                EXPECT_FLOAT_EQ(a->Lat[p], a->Lat[p - 1]) << p;
            }
        }
    }
    // Laura 2020's texts carry them.
    EXPECT_GT(sixtyHourPoints, 20);
}

// One text with the values printed in it, plus a single forecast point. To check a second point,
// the same text is listed again with another point number. The cases are filled by position and
// many neighbours are plain ints, so a field put in the middle shifts the values after it, often
// without a compile error.
struct AdvisoryCase {
    const char* file;
    const char* name;
    // The number as text: at least two digits, with any suffix kept, as in "01" and
    // "29...CORRECTED".
    const char* numberText;
    AdvisoryHeadline headline;
    int hour, month, day;
    const char* year;
    int pressure, dir, speed;
    float lat0, lon0;
    int wind0;
    // Radii in the order NE, SE, SW, NW, for the current position.
    std::array<int, 4> r64now, r50now, r34now;
    int point;  // a forecast point to check
    float lat, lon;
    int wind;
    std::array<int, 4> r34;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type. Without it a failing case would be printed as raw bytes.
void PrintTo(const AdvisoryCase& c, std::ostream* os)
{
    *os << c.file << " point " << c.point;
}

class ForecastAdvisorySample : public ::testing::TestWithParam<AdvisoryCase> {};

TEST_P(ForecastAdvisorySample, ReadsTheFieldsOfTheText)
{
    REQUIRE_CORPUS();
    const AdvisoryCase& c = GetParam();
    RecordingReporter rep;
    const auto a = Read(testsupport::CorpusFile(QString::fromLatin1(c.file)), rep);
    ASSERT_TRUE(a) << rep.messages.join('|').toStdString();
    EXPECT_EQ(a->StormName, QString::fromLatin1(c.name));
    EXPECT_EQ(a->AdvyNumberText, QString::fromLatin1(c.numberText));
    EXPECT_EQ(a->Headline, c.headline);
    // Whole hours, the minutes are dropped: Gustav 14, issued at 1130 UTC, expects 11.
    EXPECT_EQ(a->Hour, c.hour);
    EXPECT_EQ(a->Month, c.month);
    EXPECT_EQ(a->Day, c.day);
    EXPECT_EQ(a->YearText, QString::fromLatin1(c.year));
    EXPECT_EQ(a->Pressure, c.pressure);
    EXPECT_EQ(a->MoveDir, c.dir);
    EXPECT_EQ(a->MoveSpeed, c.speed);
    EXPECT_FLOAT_EQ(a->Lat[0], c.lat0);
    EXPECT_FLOAT_EQ(a->Lon[0], c.lon0);
    EXPECT_EQ(a->Wind[0], c.wind0);
    EXPECT_EQ(a->R64[0], c.r64now);
    EXPECT_EQ(a->R50[0], c.r50now);
    EXPECT_EQ(a->R34[0], c.r34now);
    EXPECT_FLOAT_EQ(a->Lat[c.point], c.lat);
    EXPECT_FLOAT_EQ(a->Lon[c.point], c.lon);
    EXPECT_EQ(a->Wind[c.point], c.wind);
    EXPECT_EQ(a->R34[c.point], c.r34);
}

using H = AdvisoryHeadline;
// Values as printed in each text.
INSTANTIATE_TEST_SUITE_P(
    Corpus, ForecastAdvisorySample,
    ::testing::Values(
        // Katrina 26: the old issue line "0900Z MON AUG 29 2005"; +48 h point.
        AdvisoryCase{"advisories/katrina-2005/al122005.fstadv.026.txt",
                     "KATRINA",
                     "26",
                     H::Hurricane,
                     9,
                     8,
                     29,
                     "2005",
                     915,
                     360,
                     13,
                     28.8f,
                     89.6f,
                     130,
                     {90, 90, 50, 80},
                     {110, 100, 75, 100},
                     {200, 200, 150, 180},
                     3,
                     36.7f,
                     87.2f,
                     35,
                     {60, 60, 0, 25}},
        // Katrina 1: a depression named by its number.
        AdvisoryCase{"advisories/katrina-2005/al122005.fstadv.001.txt",
                     "TWELVE",
                     "01",
                     H::Depression,
                     21,
                     8,
                     23,
                     "2005",
                     1007,
                     310,
                     7,
                     23.2f,
                     75.5f,
                     30,
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     5,
                     26.3f,
                     81.0f,
                     50,
                     {70, 60, 60, 60}},
        // Laura 20: eight VALID lines; the +60 h point is left out, +72 h is
        // the sixth VALID line and +120 h the eighth.
        AdvisoryCase{"advisories/laura-2020/al132020.fstadv.020.txt",
                     "LAURA",
                     "20",
                     H::TropicalStorm,
                     21,
                     8,
                     24,
                     "2020",
                     1001,
                     290,
                     17,
                     21.7f,
                     82.2f,
                     50,
                     {0, 0, 0, 0},
                     {60, 60, 0, 0},
                     {150, 140, 0, 0},
                     5,
                     32.5f,
                     93.0f,
                     45,
                     {60, 80, 30, 50}},
        AdvisoryCase{"advisories/laura-2020/al132020.fstadv.020.txt",
                     "LAURA",
                     "20",
                     H::TropicalStorm,
                     21,
                     8,
                     24,
                     "2020",
                     1001,
                     290,
                     17,
                     21.7f,
                     82.2f,
                     50,
                     {0, 0, 0, 0},
                     {60, 60, 0, 0},
                     {150, 140, 0, 0},
                     7,
                     36.5f,
                     80.5f,
                     25,
                     {0, 0, 0, 0}},
        // Laura 29: a corrected advisory, the number text keeps its suffix.
        AdvisoryCase{"advisories/laura-2020/al132020.fstadv.029.txt",
                     "LAURA",
                     "29...CORRECTED",
                     H::Hurricane,
                     3,
                     8,
                     27,
                     "2020",
                     939,
                     340,
                     13,
                     29.0f,
                     93.2f,
                     130,
                     {50, 50, 30, 40},
                     {90, 90, 50, 60},
                     {180, 150, 80, 100},
                     1,
                     31.0f,
                     93.7f,
                     95,
                     {150, 150, 70, 70}},
        // Harvey 11: remnants; the only forecast says DISSIPATED, so every
        // point repeats the current position.
        AdvisoryCase{"advisories/harvey-2017/al092017.fstadv.011.txt",
                     "HARVEY",
                     "11",
                     H::Remnants,
                     3,
                     8,
                     20,
                     "2017",
                     1007,
                     275,
                     19,
                     14.3f,
                     71.8f,
                     30,
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     7,
                     14.3f,
                     71.8f,
                     0,
                     {0, 0, 0, 0}},
        // Harvey 1: a potential tropical cyclone.
        AdvisoryCase{"advisories/harvey-2017/al092017.fstadv.001.txt",
                     "NINE",
                     "01",
                     H::PotentialCyclone,
                     15,
                     8,
                     17,
                     "2017",
                     1008,
                     270,
                     15,
                     13.1f,
                     54.1f,
                     30,
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     1,
                     13.1f,
                     56.4f,
                     30,
                     {0, 0, 0, 0}},
        // Dorian 64: post-tropical; forecasts stop at +36 h.
        AdvisoryCase{"advisories/dorian-2019/al052019.fstadv.064.txt",
                     "DORIAN",
                     "64",
                     H::PostTropical,
                     3,
                     9,
                     9,
                     "2019",
                     980,
                     60,
                     21,
                     52.1f,
                     53.4f,
                     50,
                     {0, 0, 0, 0},
                     {0, 90, 60, 0},
                     {360, 330, 180, 120},
                     7,
                     56.6f,
                     31.6f,
                     0,
                     {0, 0, 0, 0}},
        // Gustav 14: a special advisory at 1130 UTC; its outlook crosses
        // from August into September (31/0600Z, 01/0600Z).
        AdvisoryCase{"advisories/gustav-2008/al072008.fstadv.014.txt",
                     "GUSTAV",
                     "14",
                     H::TropicalStorm,
                     11,
                     8,
                     28,
                     "2008",
                     988,
                     245,
                     5,
                     17.8f,
                     75.6f,
                     60,
                     {0, 0, 0, 0},
                     {15, 0, 0, 0},
                     {45, 30, 30, 30},
                     1,
                     17.5f,
                     76.1f,
                     65,
                     {60, 60, 45, 60}},
        AdvisoryCase{"advisories/gustav-2008/al072008.fstadv.014.txt",
                     "GUSTAV",
                     "14",
                     H::TropicalStorm,
                     11,
                     8,
                     28,
                     "2008",
                     988,
                     245,
                     5,
                     17.8f,
                     75.6f,
                     60,
                     {0, 0, 0, 0},
                     {15, 0, 0, 0},
                     {45, 30, 30, 30},
                     6,
                     26.0f,
                     89.0f,
                     100,
                     {0, 0, 0, 0}},
        // Isabel 1: a special advisory, "1300Z SAT SEP 06 2003".
        AdvisoryCase{"advisories/isabel-2003/al132003.fstadv.001.txt",
                     "ISABEL",
                     "01",
                     H::TropicalStorm,
                     13,
                     9,
                     6,
                     "2003",
                     1005,
                     270,
                     11,
                     14.0f,
                     34.0f,
                     35,
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     {75, 75, 25, 75},
                     1,
                     14.0f,
                     35.0f,
                     40,
                     {75, 75, 25, 75}}),
    [](const ::testing::TestParamInfo<AdvisoryCase>& info) {
        // "katrina_026_point3"
        const QString f = QString::fromLatin1(info.param.file);
        // Part 1 of "advisories/katrina-2005/al122005.fstadv.026.txt" between slashes is
        // "katrina-2005", and what stands before the hyphen is "katrina".
        const QString storm = f.section('/', 1, 1).section('-', 0, 0);
        // The second part from the end between dots, "026" in the same path. GoogleTest allows
        // just letters, digits and underscores in these names and wants each one unique, so the
        // point number is needed to tell the two Laura 20 cases apart.
        const QString number = f.section('.', -2, -2);
        return (storm + '_' + number + QStringLiteral("_point") + QString::number(info.param.point)).toStdString();
    });

// Small changes to a real text and what the reader makes of them.
struct EditCase {
    // Becomes the test name, so it must be unique and made of letters and digits.
    const char* label;
    const char* from;
    const char* to;
    // A %1 in the message stands for the path of the edited text, which lies in a temporary folder
    // and is not known until the test runs.
    const char* message;  // expected message (start), empty for a silent end, "ok" for success
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.label;
}

class ForecastAdvisoryEdit : public ::testing::TestWithParam<EditCase> {};

// Each case ends in one of three ways: success, a silent refusal without a message, or a refusal
// with exactly one message. That message must reach both the reporter and the optional output
// argument.
TEST_P(ForecastAdvisoryEdit, EndsWithItsMessage)
{
    REQUIRE_CORPUS();
    const EditCase& c = GetParam();
    const EditedText t(QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt"), QString::fromLatin1(c.from),
                       QString::fromLatin1(c.to));
    RecordingReporter rep;
    QString shown;
    QString prob;
    const auto a = ReadForecastAdvisory(t.Path(), prob, rep, &shown);
    const QString expected = QString::fromLatin1(c.message);
    // Here it matters just that the edit is accepted. What the reader makes of changed values is
    // checked by ForecastAdvisoryLine.
    if (expected == QLatin1String("ok")) {
        EXPECT_TRUE(a.has_value()) << rep.messages.join('|').toStdString();
        return;
    }
    EXPECT_FALSE(a.has_value());
    if (expected.isEmpty()) {
        EXPECT_TRUE(rep.messages.isEmpty()) << rep.messages.join('|').toStdString();
        EXPECT_TRUE(shown.isEmpty());
    } else {
        // Exactly one message means that the reader stops at the first error it finds. The
        // assertion also guards the access to element 0 below.
        ASSERT_EQ(rep.messages.size(), 1) << rep.messages.join('|').toStdString();
        // arg() is called just for messages with a place marker, because Qt prints a warning when
        // a string has none.
        EXPECT_EQ(rep.messages[0], expected.contains(QLatin1String("%1")) ? expected.arg(t.Path()) : expected);
        EXPECT_EQ(shown, rep.messages[0]);
    }
}

// A macro and not a constant, because the compiler joins adjacent string literals: VALIDATION
// "AdvyMonth" becomes one literal that ends in "Error type is AdvyMonth".
#define VALIDATION "Error while decoding ...check file(s) for errors in text....Error type is "
// The word at the end of a message names the value that failed, not the line at fault: a lost
// office line ends in the same AdvyMonth error as a wrong month name. NoForecast removes each
// VALID, so point 1 is the first to fail. In ForecastAt144h the existing outlook 03/0600Z is +120
// h, and the added 04/0600Z lies 24 hours later, at +144 h.
INSTANTIATE_TEST_SUITE_P(
    Katrina26, ForecastAdvisoryEdit,
    ::testing::Values(
        EditCase{"MonthName", "0900Z MON AUG 29 2005", "0900Z MON XYZ 29 2005", VALIDATION "AdvyMonth"},
        EditCase{"NoOfficeLine", "NWS TPC/", "XYZ TPC/", VALIDATION "AdvyMonth"},
        EditCase{"DayZero", "0900Z MON AUG 29 2005", "0900Z MON AUG 00 2005", VALIDATION "AdvyDate"},
        // The year becomes part of the storm-file name.
        EditCase{"YearNotDigits", "0900Z MON AUG 29 2005", "0900Z MON AUG 29 2/05", VALIDATION "AdvyYear"},
        EditCase{"HourBeyondDay", "0900Z MON AUG 29 2005", "3900Z MON AUG 29 2005", VALIDATION "AdvyHour"},
        EditCase{"NoInitialLatitude", "HURRICANE CENTER LOCATED NEAR 28.8N", "HURRICANE CENTER LOCATED NEAR  0.0N",
                 VALIDATION "InitLat"},
        EditCase{"NoInitialLongitude", "LOCATED NEAR 28.8N  89.6W AT 29/0900Z\r\nPOSITION",
                 "LOCATED NEAR 28.8N   0.0W AT 29/0900Z\r\nPOSITION", VALIDATION "InitLon"},
        EditCase{"NoForecast", "VALID", "VALUE", VALIDATION "FcstLat 1"},
        EditCase{"NoWind", "MAX SUSTAINED WINDS", "MAX SUSTAINED GUSTS", VALIDATION "MaxWind"},
        // Storm names become file names: anything but a plain name is refused.
        EditCase{"NameWithSlash", "HURRICANE KATRINA FORECAST", "HURRICANE ../KATRINA FORECAST",
                 VALIDATION "StormName"},
        EditCase{"NumberZero", "FORECAST/ADVISORY NUMBER  26", "FORECAST/ADVISORY NUMBER  XX", VALIDATION "AdvyNumber"},
        // A forecast hour the storm file has no place for.
        EditCase{"ForecastAt144h", "OUTLOOK VALID 03/0600Z...DISSIPATED INLAND",
                 "OUTLOOK VALID 03/0600Z...DISSIPATED INLAND\r\n\r\nOUTLOOK VALID 04/0600Z 50.0N  60.0W",
                 VALIDATION "FcstTime 8"},
        EditCase{"NoProductWord", "KATRINA FORECAST/ADVISORY NUMBER", "KATRINA ADVISORY NUMBER",
                 "There was an error in decoding the file %1"},
        EditCase{"NoHeader", "FORECAST/ADVISORY NUMBER  26", "FORECAST/ADVISORY  26", ""},
        EditCase{"MissingBeforeHeader", "TTAA00 KNHC DDHHMM", "MISSING/ NNN", "There was error in decoding %1"},
        EditCase{"MissingAfterHeader", "POSITION ACCURATE WITHIN  10 NM", "MISSING/ TEXT", ""},
        EditCase{"StationaryIsNoError", "TOWARD THE NORTH OR 360 DEGREES AT  13 KT", "STATIONARY", "ok"},
        EditCase{"LfOnlyLineEnds", "\r\n", "\n", "ok"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.label); });

// One edit of Katrina 26 and what is read afterwards. The position and the 64 kt radii belong to
// the chosen point, direction and speed to the whole advisory. Cases that edit another line still
// expect 360 and 13, which shows that the edit did not disturb the movement.
struct OneLineCase {
    const char* label;
    const char* from;
    const char* to;
    int point;
    float lat, lon;
    int dir, speed;
    std::array<int, 4> r64;
};

void PrintTo(const OneLineCase& c, std::ostream* os)
{
    *os << c.label;
}

class ForecastAdvisoryLine : public ::testing::TestWithParam<OneLineCase> {};

TEST_P(ForecastAdvisoryLine, ReadsTheChangedLine)
{
    REQUIRE_CORPUS();
    const OneLineCase& c = GetParam();
    const EditedText t(QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt"), QString::fromLatin1(c.from),
                       QString::fromLatin1(c.to));
    RecordingReporter rep;
    const auto a = Read(t.Path(), rep);
    ASSERT_TRUE(a) << rep.messages.join('|').toStdString();
    EXPECT_FLOAT_EQ(a->Lat[c.point], c.lat);
    EXPECT_FLOAT_EQ(a->Lon[c.point], c.lon);
    EXPECT_EQ(a->MoveDir, c.dir);
    EXPECT_EQ(a->MoveSpeed, c.speed);
    EXPECT_EQ(a->R64[c.point], c.r64);
}

// Some expected values are derived. 170.0E becomes 360 - 170 = 190. With the 31/0600Z forecast
// dissipated, point 4 takes over 36.7N 87.2W from point 3, and its radii are 0. The absorbed
// outlook leaves point 7 at 51.0N 68.0W in the same way.
INSTANTIATE_TEST_SUITE_P(
    Katrina26, ForecastAdvisoryLine,
    ::testing::Values(
        OneLineCase{"AsIssued", "", "", 0, 28.8f, 89.6f, 360, 13, {90, 90, 50, 80}},
        // An east longitude is held west-positive on 0..360.
        OneLineCase{"EastLongitude",
                    "29/1800Z 30.6N  89.6W",
                    "29/1800Z 24.0N 170.0E",
                    1,
                    24.0f,
                    190.0f,
                    360,
                    13,
                    {90, 90, 50, 50}},
        // No blank between the dots and the radius.
        OneLineCase{"RadiusAgainstDots",
                    "64 KT....... 90NE  90SE  50SW  80NW.",
                    "64 KT.......15NE  25SE  15SW  20NW.",
                    0,
                    28.8f,
                    89.6f,
                    360,
                    13,
                    {15, 25, 15, 20}},
        // "AT 9 KT": the speed is the number before KT however it is spaced.
        OneLineCase{
            "SpeedOneBlank", "360 DEGREES AT  13 KT", "360 DEGREES AT 9 KT", 0, 28.8f, 89.6f, 360, 9, {90, 90, 50, 80}},
        OneLineCase{"SpeedTrailingBlanks",
                    "360 DEGREES AT  13 KT",
                    "295 DEGREES AT  12 KT   ",
                    0,
                    28.8f,
                    89.6f,
                    295,
                    12,
                    {90, 90, 50, 80}},
        // Fault: the direction was read from a fixed four-character window,
        // so a two-digit direction with one blank before it read as 0.
        OneLineCase{"TwoDigitDirection",
                    "TOWARD THE NORTH OR 360 DEGREES AT  13 KT",
                    "TOWARD THE NORTHEAST OR 75 DEGREES AT  13 KT",
                    0,
                    28.8f,
                    89.6f,
                    75,
                    13,
                    {90, 90, 50, 80}},
        OneLineCase{"OneDigitDirectionWideSpacing",
                    "TOWARD THE NORTH OR 360 DEGREES AT  13 KT",
                    "TOWARD THE NORTH OR   5   DEGREES AT 7 KT",
                    0,
                    28.8f,
                    89.6f,
                    5,
                    7,
                    {90, 90, 50, 80}},
        OneLineCase{"NoMovement",
                    "PRESENT MOVEMENT TOWARD THE NORTH OR 360 DEGREES AT  13 KT",
                    "PRESENT MOVEMENT STATIONARY",
                    0,
                    28.8f,
                    89.6f,
                    0,
                    0,
                    {90, 90, 50, 80}},
        // A DISSIPATED forecast repeats the last position.
        OneLineCase{"Dissipated",
                    "FORECAST VALID 31/0600Z 39.8N  84.1W...INLAND",
                    "FORECAST VALID 31/0600Z...DISSIPATED",
                    4,
                    36.7f,
                    87.2f,
                    360,
                    13,
                    {0, 0, 0, 0}},
        // "...ABSORBED" holds an E but no longitude (Katrina 24 ends so).
        OneLineCase{"Absorbed",
                    "OUTLOOK VALID 03/0600Z...DISSIPATED INLAND",
                    "OUTLOOK VALID 03/0600Z...ABSORBED",
                    7,
                    51.0f,
                    68.0f,
                    360,
                    13,
                    {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<OneLineCase>& info) { return std::string(info.param.label); });

// Fault: a forecast that says DISSIPATED right after the +60 h point (which
// the storm file has no place for) carried the +48 h position, so the track
// ended one leg short. The last real forecast position is the +60 h one.
TEST(ForecastAdvisoryReader, DissipatedAfterTheSixtyHourPointKeepsItsPosition)
{
    REQUIRE_CORPUS();
    const QString file = QStringLiteral("advisories/laura-2020/al132020.fstadv.030.txt");
    const QByteArray text = testsupport::ReadAll(testsupport::CorpusFile(file));
    // Everything from the +72 h forecast to the last outlook becomes one
    // DISSIPATED line.
    const qsizetype from = text.indexOf("FORECAST VALID 30/0600Z");
    // Has to agree with the corpus text byte for byte, including the CRLF and the double blanks,
    // or indexOf does not find it.
    const QByteArray lastOutlook =
        "OUTLOOK VALID 01/0600Z 53.1N  46.8W...POST-TROP/EXTRATROP\r\nMAX WIND  45 KT...GUSTS  55 KT.";
    const qsizetype to = text.indexOf(lastOutlook);
    // indexOf gives -1 when the text is not found, and the block cut out below would then be
    // wrong. The second check makes sure that the block has a positive length.
    ASSERT_GT(from, 0);
    ASSERT_GT(to, from);
    // The length runs from the first forecast through the end of the last outlook: the distance
    // between the two starts plus the size of the outlook. Latin-1 maps each byte to one character
    // and back, so EditedText finds the block again unchanged.
    const QString block = QString::fromLatin1(text.mid(from, to + lastOutlook.size() - from));
    const EditedText t(file, block, QStringLiteral("FORECAST VALID 30/0600Z...DISSIPATED"));
    RecordingReporter rep;
    const auto a = Read(t.Path(), rep);
    ASSERT_TRUE(a) << rep.messages.join('|').toStdString();
    // The +48 h point is not touched by the edit. Its position differs from the +60 h one, so the
    // checks below can tell which of the two was carried on.
    EXPECT_FLOAT_EQ(a->Lat[4], 37.6f);  // +48 h
    EXPECT_FLOAT_EQ(a->Lon[4], 85.4f);
    for (int p = 5; p <= 7; ++p) {  // +72, +96, +120 h: the +60 h position 29/1800Z
        EXPECT_FLOAT_EQ(a->Lat[p], 38.2f) << p;
        EXPECT_FLOAT_EQ(a->Lon[p], 78.9f) << p;
        EXPECT_EQ(a->Wind[p], 0) << p;
    }
}

// Fault: a title split over two lines (storm type and name on one, the
// product word and number on the next) stopped the decoder with the
// "StormName" error.
TEST(ForecastAdvisoryReader, TitleSplitOverTwoLines)
{
    REQUIRE_CORPUS();
    // The title put in place of the original one, with the storm name, number text and type word
    // expected from it.
    struct Case {
        const char* title;
        const char* name;
        const char* number;
        const char* type;
    };
    const Case cases[] = {
        {"HURRICANE KATRINA\r\nFORECAST/ADVISORY NUMBER  26", "KATRINA", "26", "Hurricane"},
        {"HURRICANE KATRINA SPECIAL\r\nFORECAST/ADVISORY NUMBER  26...CORRECTED", "KATRINA", "26...CORRECTED",
         "Hurricane"},
        {"TROPICAL STORM KATRINA\r\n\r\n   FORECAST/ADVISORY NUMBER   7", "KATRINA", "07", "Trop.Storm"},
        // On one line it reads as always.
        {"HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26", "KATRINA", "26", "Hurricane"},
    };
    for (const Case& c : cases) {
        // Built anew on each pass, so every title gets a fresh copy of the corpus text in its own
        // folder.
        const EditedText t(QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt"),
                           QStringLiteral("HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26"),
                           QString::fromLatin1(c.title));
        RecordingReporter rep;
        const auto a = Read(t.Path(), rep);
        ASSERT_TRUE(a) << c.title << ": " << rep.messages.join('|').toStdString();
        // SPECIAL before the line break is not part of the name, and neither a blank line nor
        // leading blanks between the two halves may disturb it.
        EXPECT_EQ(a->StormName, QString::fromLatin1(c.name)) << c.title;
        // A single digit is padded to two, so "NUMBER   7" reads as "07", while a suffix such as
        // "...CORRECTED" is kept.
        EXPECT_EQ(a->AdvyNumberText, QString::fromLatin1(c.number)) << c.title;
        EXPECT_EQ(a->TypeWord, QString::fromLatin1(c.type)) << c.title;
    }
}

TEST(ForecastAdvisoryReader, MissingProbabilityTextIsReportedAndDecodingGoesOn)
{
    REQUIRE_CORPUS();
    RecordingReporter rep;
    QString prob = QStringLiteral("/nonexistent/prob.txt");
    const auto a = ReadForecastAdvisory(
        testsupport::CorpusFile(QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt")), prob, rep);
    // The probability text is optional: one that cannot be loaded costs a message and leaves
    // ProbsFound false, but the advisory is still returned.
    ASSERT_TRUE(a);
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_EQ(rep.messages[0], QStringLiteral("The file /nonexistent/prob.txt cannot be found or loaded."));
    EXPECT_FALSE(a->ProbsFound);
}

TEST(ForecastAdvisoryReader, MissingTextGivesBothMessages)
{
    RecordingReporter rep;
    QString prob;
    const auto a = ReadForecastAdvisory(QStringLiteral("/nonexistent/fa.txt"), prob, rep);
    EXPECT_FALSE(a);
    // Comparing the whole list also fixes the order: first the file that could not be loaded, then
    // the failed decoding that follows from it.
    EXPECT_EQ(rep.messages,
              QStringList({QStringLiteral("The file /nonexistent/fa.txt cannot be found or loaded."),
                           QStringLiteral("There was an error in decoding the file /nonexistent/fa.txt")}));
}

namespace {
// A strike-probability text in the layout the reader expects: the site name,
// its probability 30 columns after the name's first character, two sites to
// a line.
QByteArray ProbabilityText(int advisory)
{
    // Pads the name to 30 columns, so "NEW ORLEANS LA" with its 14 characters gets 16 blanks
    // before the value. With two columns of value and three blanks behind it a site takes 35
    // columns, and that is where the second one on the line starts. Values of one digit need a
    // leading blank to keep this width.
    auto site = [](const char* name, const char* value) {
        return QString::fromLatin1(name).leftJustified(30, ' ') + QString::fromLatin1(value) + QStringLiteral("   ");
    };
    QStringList l;
    l << QStringLiteral("ZCZC MIASPFAT2 ALL") << QStringLiteral("TTAA00 KNHC DDHHMM")
      << QStringLiteral("HURRICANE KATRINA PROBABILITIES NUMBER  %1").arg(advisory)
      << QStringLiteral("NWS NATIONAL HURRICANE CENTER MIAMI FL       AL122005")
      << QStringLiteral("4 AM CDT MON AUG 29 2005") << QString()
      << site("NEW ORLEANS LA", "45") + site("BURAS LA", "50") << site("MOBILE AL", " 9") + site("GULFPORT MS", " X")
      << site("MIAMI FL     ", " 7") + site("BERMUDA", " 1") << QStringLiteral("NNNN");
    // Lines are joined with CRLF, and the last one is ended with it too.
    return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}
}  // namespace

TEST(ForecastAdvisoryReader, ReadsTheSitesOfAProbabilityText)
{
    REQUIRE_CORPUS();
    QTemporaryDir dir;
    const QString probPath = dir.path() + QStringLiteral("/prob.txt");
    testsupport::WriteAll(probPath, ProbabilityText(26));
    RecordingReporter rep;
    // An input and an output: the reader may change it. It keeps the path when that file was the
    // source of the probabilities, which the test checks below.
    QString prob = probPath;
    const auto a = ReadForecastAdvisory(
        testsupport::CorpusFile(QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt")), prob, rep);
    ASSERT_TRUE(a) << rep.messages.join('|').toStdString();
    EXPECT_TRUE(a->ProbsFound);
    EXPECT_EQ(a->ProbAdvyNumberText, QStringLiteral("26"));
    EXPECT_EQ(prob, probPath);
    // Sites are numbered from 1, so the array has one entry more than there are sites, and entry 0
    // stays zero. The indices are site numbers and not the order in the text, where MOBILE AL (11)
    // comes before GULFPORT MS (10).
    std::array<int, kProbSiteCount + 1> expected{};
    expected[8] = 45;
    expected[9] = 50;
    expected[11] = 9;
    expected[10] = 0;  // "X"
    expected[23] = 7;
    expected[63] = 1;
    // Compares the whole array, so a value that also lands at a site the text does not name makes
    // the test fail.
    EXPECT_EQ(a->Probs, expected);
}

TEST(ForecastAdvisoryReader, OwnProbabilitiesWinOverAGivenProbabilityText)
{
    REQUIRE_CORPUS();
    QTemporaryDir dir;
    QByteArray fa = testsupport::ReadAll(
        testsupport::CorpusFile(QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt")));
    // Puts the probabilities into the advisory file itself, behind the advisory text, so one file
    // carries both.
    fa.append(ProbabilityText(26));
    testsupport::WriteAll(dir.path() + QStringLiteral("/fa.txt"), fa);
    // The separate text differs in its number (25 against 26) and in the value for New Orleans (99
    // against 45), so the result shows which of the two sources was read.
    QByteArray other = ProbabilityText(25);
    // The blanks must equal the padding made by ProbabilityText: 14 characters of name and 16
    // blanks. With another count replace() would change nothing, and it gives no sign of that.
    other.replace("NEW ORLEANS LA                45", "NEW ORLEANS LA                99");
    testsupport::WriteAll(dir.path() + QStringLiteral("/prob.txt"), other);
    RecordingReporter rep;
    QString prob = dir.path() + QStringLiteral("/prob.txt");
    const auto a = ReadForecastAdvisory(dir.path() + QStringLiteral("/fa.txt"), prob, rep);
    ASSERT_TRUE(a) << rep.messages.join('|').toStdString();
    // The reader empties the path to tell the caller that the given file was not used.
    EXPECT_TRUE(prob.isEmpty());
    EXPECT_EQ(a->Probs[8], 45);
    EXPECT_EQ(a->ProbAdvyNumberText, QStringLiteral("26"));
}

// The probabilities of site s land at problocs.dat's site s: the shipped
// table names the sites in the decoder's key order.
TEST(ProbSiteKeys, FollowTheShippedSiteTable)
{
    const QString path = testsupport::SourceAppDir() + QStringLiteral("/problocs.dat");
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "no problocs.dat in the program folder";
    ReferenceTables tables;
    RecordingReporter rep;
    ASSERT_TRUE(LoadProbSites(path, tables, rep)) << rep.messages.join('|').toStdString();
    // Counts from 1 through kProbSiteCount, as the sites do. Both names are trimmed, so padding on
    // either side does not count as a difference; the order and the spelling do.
    for (int s = 1; s <= kProbSiteCount; ++s)
        EXPECT_EQ(tables.ProbSites[s].Name.trimmed(), ProbSiteKeys()[s].trimmed()) << s;
}
