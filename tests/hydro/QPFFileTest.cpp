// Reading the rainfall forecast file: days, contours and points of a small
// forecast; the local day-end times in several zones; damaged copies that
// must fail without touching the forecast already loaded.

#include <gtest/gtest.h>

#include <QDir>

#include "QPFFixtures.h"
#include "core/Reporter.h"
#include "hydro/QPFFile.h"
#include "hydro/RainByCounty.h"
#include "hydro/RainForecastLayer.h"
#include "support/TestSupport.h"

using namespace qpftest;

namespace {

// Checks the path of a rainfall forecast from text lines to loaded state. ParseQPFLines turns
// lines into contours that index one shared point list, and ComputeQPFDayTimes turns the separate
// date and hour texts into local day-end times. LoadQPFFile does both for a file and replaces the
// forecast in HydroState only when the lines parse. A bad date is no reason to refuse a file,
// while a bad point or a wrong day structure is.
TEST(QPFFile, ThreeDaysWithContoursTaggedByDay)
{
    // A contour belongs to the last day line above it, so the one appended here becomes the second
    // contour of day 3. Its second and third lines carry no label and continue the contour.
    QStringList lines = ThreeDays();
    // A contour of day 3 running over three lines, with a point west of 100 W.
    lines << QStringLiteral("0.10 251012 255012") << QStringLiteral(" 260010  261011") << QStringLiteral("262012");
    const auto parsed = ParseQPFLines(lines);
    ASSERT_TRUE(parsed);
    const QPFForecast& f = parsed->Forecast;
    EXPECT_EQ(f.DayCount, 3);
    ASSERT_EQ(f.Contours.size(), 5u);
    const int16_t days[] = {1, 1, 2, 3, 3};
    const char* labels[] = {"0.25 ", "0.50 ", "1.00 ", "2.00 ", "0.10 "};
    // Contours lie end to end in Points: each one starts where the counts before it add up to, and
    // the final sum is the size of the list.
    int start = 0;
    for (size_t c = 0; c < 5; ++c) {
        EXPECT_EQ(f.Contours[c].Day, days[c]) << c;
        EXPECT_EQ(f.Contours[c].Label, QLatin1String(labels[c])) << c;
        EXPECT_EQ(f.Contours[c].Start, start) << c;
        start += f.Contours[c].PointCount;
    }
    // The three lines hold 2 + 2 + 1 points.
    EXPECT_EQ(f.Contours[4].PointCount, 5) << "one count over all lines of the contour";
    EXPECT_EQ(static_cast<int>(f.Points.size()), start);
    // 251012 is 25.1 N 101.2 W; the first corner of the first square is 31.5 N 90.0 W.
    const QPFPoint& west = f.Points[static_cast<size_t>(f.Contours[4].Start)];
    EXPECT_FLOAT_EQ(west.Lat, 25.1f);
    EXPECT_FLOAT_EQ(west.Lon, 101.2f);
    EXPECT_FLOAT_EQ(f.Points[0].Lat, 31.5f);
    EXPECT_FLOAT_EQ(f.Points[0].Lon, 90.0f);
    // Captions and valid texts are indexed by day number, so entry 0 of the valid texts stays
    // empty.
    EXPECT_EQ(f.DayCaptions[2], QStringLiteral("QPF2 NOAA H.P.C. Rainfall Forecast Day 2 ending "));
    EXPECT_EQ(f.ValidTexts[1], QStringLiteral("12Z 08/29/05"));
    EXPECT_TRUE(f.ValidTexts[0].isEmpty());
    EXPECT_EQ(parsed->DateText, QStringLiteral("2005-08-28"));
    EXPECT_EQ(parsed->HourText, QStringLiteral("12"));
}

// The first three digits are latitude in tenths and the last three longitude in tenths, without
// the hundreds digit. Values below 40 degrees get 100 added: 399 gives 39.9 + 100 = 139.9, while
// 400 stays 40.0.
TEST(QPFFile, PointDigits)
{
    struct Case {
        const char* point;
        float lat, lon;
    };
    const Case cases[] = {
        {"251012", 25.1f, 101.2f}, {"305870", 30.5f, 87.0f}, {"400399", 40.0f, 139.9f}, {"200400", 20.0f, 40.0f}};
    for (const Case& c : cases) {
        // A day line and one contour are enough for a parse; the header lines can be absent. The
        // two extra points are well formed, so the result depends on the point under test.
        const QStringList lines = {DayLine(1),
                                   QStringLiteral("1.00 ") + QLatin1String(c.point) + QStringLiteral(" 300800 290800")};
        const auto parsed = ParseQPFLines(lines);
        ASSERT_TRUE(parsed) << c.point;
        EXPECT_FLOAT_EQ(parsed->Forecast.Points[0].Lat, c.lat) << c.point;
        EXPECT_FLOAT_EQ(parsed->Forecast.Points[0].Lon, c.lon) << c.point;
    }
}

TEST(QPFFile, DamagedFilesAreRefused)
{
    const QStringList good = ThreeDays();
    struct Case {
        const char* name;
        QStringList lines;
    };
    // The added day has a complete contour, so its number is the only reason to refuse it.
    QStringList fourth = good;
    fourth << DayLine(4) << Square(QStringLiteral("0.25"), 30, 90, 1);
    QStringList badPoint = good;
    // The label and the other two points are good: a single bad point refuses the whole file
    // instead of being dropped.
    badPoint[4] = QStringLiteral("0.25 30587x 305860 295860");
    QStringList shortPoint = good;
    shortPoint[4] = QStringLiteral("0.25 30587 305860 295860");
    QStringList noContour = Header();
    noContour << DayLine(1) << DayLine(2);
    // Headers and day lines alone are no forecast; at least one contour is required.
    QStringList orphan = Header();
    orphan << DayLine(1) << QStringLiteral("305870 305860 295860");
    const Case cases[] = {{"empty", {}},
                          {"no day line", Header()},
                          {"a fourth day", fourth},
                          {"a point with a letter", badPoint},
                          {"a five-digit point", shortPoint},
                          {"day lines without contours", noContour},
                          {"points before any contour", orphan}};
    for (const Case& c : cases)
        EXPECT_FALSE(ParseQPFLines(c.lines)) << c.name;
}

// Entry 0 is the issue time and entries 1 to 3 are the ends of the days, each 24 hours later.
// Times are local clock readings stored with the UTC spec: 12Z in the Eastern summer gives 12 - 4
// = 08:00, marked as UTC, with EDT kept apart in the label. Code that converts them to local time
// again would shift them twice.
TEST(QPFFile, DayEndTimesInTheUsersZone)
{
    struct Case {
        int zone;
        int userOffset;
        const char* date;
        const char* hour;
        int hoursFromUtc;  // of the day-1 end
        const char* label;
    };
    const Case cases[] = {
        {2, 0, "2005-08-28", "12", -4, "EDT"},  // summer in the Eastern zone
        {2, 0, "2005-12-28", "12", -5, "EST"},  // winter
        {3, 0, "08/28/2005", "06", -5, "CDT"},  // month-first date
        {9, 0, "2005/08/28", "00", 12, ""},     // Marshall Islands: 12 h ahead
        {11, 3, "2005-08-28", "12", 3, "UUU"},  // the user's own zone
    };
    for (const Case& c : cases) {
        QPFForecast f;
        Config2Settings zone;
        zone.TimeZoneCode = static_cast<int16_t>(c.zone);
        zone.UserTZOffset = static_cast<int16_t>(c.userOffset);
        // Set in all cases, though only zone 11 may show it; zones 2 and 3 must still give their
        // own labels.
        zone.UserTZLabel = QStringLiteral("UUU");
        ASSERT_TRUE(ComputeQPFDayTimes(f, QLatin1String(c.date), QLatin1String(c.hour), zone)) << c.date;
        // The position of the slash tells the three layouts apart: index 2 for month first, index
        // 4 for year first, otherwise dashes.
        const QDate d = QDate::fromString(QLatin1String(c.date).left(10),
                                          QLatin1String(c.date)[2] == QLatin1Char('/')   ? "MM/dd/yyyy"
                                          : QLatin1String(c.date)[4] == QLatin1Char('/') ? "yyyy/MM/dd"
                                                                                         : "yyyy-MM-dd");
        const QDateTime issue(d, QTime(QString::fromLatin1(c.hour).toInt(), 0), Qt::UTC);
        for (int e = 0; e <= 3; ++e)
            EXPECT_EQ(f.DayEndTimes[static_cast<size_t>(e)], issue.addSecs(3600LL * (24 * e + c.hoursFromUtc)))
                << c.date << " entry " << e;
        // An empty expected label means that the exact text is left open and only a non-blank one
        // is required.
        if (*c.label)
            EXPECT_EQ(f.DayEndLabels[1], QLatin1String(c.label)) << c.zone;
        else
            EXPECT_FALSE(f.DayEndLabels[1].trimmed().isEmpty()) << "zone 9 has its own label";
        EXPECT_EQ(f.DayEndLabels[1], f.DayEndLabels[0]);
    }
}

// The forecast is filled with an old date, time and label first, because returning false is not
// enough: the function must also clear them, or the map could show the day ends of an earlier
// forecast. All three dates are ten characters long like a good one, so length does not give them
// away.
TEST(QPFFile, DatesThatDoNotConvertLeaveNoTimes)
{
    const char* dates[] = {"2005-13-45", "28 AUG 05 ", "          "};
    for (const char* date : dates) {
        QPFForecast f;
        f.IssueDate = QLatin1String(date);
        f.DayEndTimes[1] = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
        f.DayEndLabels[1] = QStringLiteral("XYZ");
        EXPECT_FALSE(ComputeQPFDayTimes(f, QLatin1String(date), QStringLiteral("12"), Config2Settings{}));
        EXPECT_TRUE(f.IssueDate.isEmpty()) << date;
        EXPECT_FALSE(f.DayEndTimes[1].isValid()) << date << ": no time of an older forecast stays";
        EXPECT_TRUE(f.DayEndLabels[1].isEmpty()) << date << ": nor its zone label";
    }
    // The date is good here, so the hour alone must cause the failure; valid hours end at 23.
    QPFForecast f;
    EXPECT_FALSE(ComputeQPFDayTimes(f, QStringLiteral("2005-08-28"), QStringLiteral("25"), Config2Settings{}))
        << "hour 25";
}

// The match ignores case and looks at the whole path, so a folder named Latest-runs counts even
// when the file name does not contain the word.
TEST(QPFFile, LatestPaths)
{
    const struct {
        const char* path;
        bool latest;
    } cases[] = {{"/app/rain/latest.qpf", true},
                 {"/app/rain/LATEST.QPF", true},
                 {"/data/Latest-runs/old.qpf", true},
                 {"/app/rain/2005082812.qpf", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsLatestQPFPath(QLatin1String(c.path)), c.latest) << c.path;
}

// Gives each test its own program folder with a rain subfolder, blank state and three blank
// counties. Tests write a file there and pass the returned path to LoadQPFFile.
class QPFLoad : public testing::Test {
protected:
    void SetUp() override
    {
        QDir(app.Path()).mkdir(QStringLiteral("rain"));
        core.AppDir = app.Path();
        counties.resize(3);
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = app.File(QStringLiteral("rain/") + name);
        testsupport::WriteAll(path, bytes);
        return path;
    }
    testsupport::TempAppDir app;
    HydroState hydro;
    CoreState core;
    std::vector<CountyRec> counties;
    RecordingReporter reporter;
    // 0 means no forecast is loaded and -1 means one is; a failed load must leave either value as
    // it was.
    int16_t loaded = 0;
};

TEST_F(QPFLoad, GoodFileLoadsWithItsTimes)
{
    const QString path = Write(QStringLiteral("latest.qpf"), Bytes(ThreeDays()));
    EXPECT_EQ(LatestQPFPath(app.Path()), path);
    // Rain classes left from an earlier forecast; the load must zero them, since they do not
    // belong to the new contours.
    counties[1].RainAmounts = {0, 50, 25, 0};
    ASSERT_TRUE(LoadQPFFile(path, hydro, loaded, core, counties, reporter));
    EXPECT_EQ(loaded, -1);
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_EQ(hydro.QPF.DayCount, 3);
    EXPECT_EQ(hydro.QPF.IssueDate, QStringLiteral("2005-08-28"));
    // Issued 12Z on 28 August: one day later, less 4 hours for EDT, is 08:00 on the 29th. The
    // default core settings thus act as the Eastern zone.
    EXPECT_EQ(hydro.QPF.DayEndTimes[1], QDateTime(QDate(2005, 8, 29), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(hydro.QPF.DayEndLabels[1], QStringLiteral("EDT"));
    for (const CountyRec& c : counties)
        EXPECT_EQ(c.RainAmounts, (std::array<int16_t, 4>{}));
}

// The shipped forecast is an illustration: its map caption and list title
// must say so, while an issued forecast keeps its official captions.
TEST_F(QPFLoad, SampleForecastSaysSampleDataInCaptionAndListTitle)
{
    // Reads the forecast in the source program folder, so this test depends on that file being
    // present and marked as a sample.
    const QString shipped = LatestQPFPath(testsupport::SourceAppDir());
    ASSERT_TRUE(LoadQPFFile(shipped, hydro, loaded, core, counties, reporter));
    EXPECT_TRUE(hydro.QPF.Sample);
    EXPECT_TRUE(RainCaptionText(hydro.QPF, 1, true)
                    .startsWith(QStringLiteral("SAMPLE DATA - SMP1 NOAA H.P.C. Rainfall Forecast Day 1 ending ")))
        << RainCaptionText(hydro.QPF, 1, true).toStdString();
    const auto h = RainListHeadings(hydro.QPF);
    EXPECT_EQ(RainListCaption(h[0], hydro.QPF.Sample),
              QStringLiteral("SAMPLE DATA - NOAA H.P.C. Rainfall Forecast in inches issued ") + h[0] +
                  QStringLiteral(" for 24 hour periods ending at.."));

    // The mark in a day line alone is enough.
    QStringList dayMarked = ThreeDays();
    // Index 3 is the first day line. The header stays unmarked, which shows that the parser looks
    // for the mark beyond it.
    dayMarked[3] += QStringLiteral(" SAMPLE DATA");
    ASSERT_TRUE(ParseQPFLines(dayMarked));
    EXPECT_TRUE(ParseQPFLines(dayMarked)->Forecast.Sample);

    ASSERT_TRUE(
        LoadQPFFile(Write(QStringLiteral("latest.qpf"), Bytes(ThreeDays())), hydro, loaded, core, counties, reporter));
    EXPECT_FALSE(hydro.QPF.Sample) << "a new forecast replaces the sample";
    EXPECT_TRUE(RainCaptionText(hydro.QPF, 1, true).startsWith(QStringLiteral("QPF1 NOAA H.P.C. Rainfall")));
    // The heading still comes from the sample forecast; the flag alone decides the prefix.
    EXPECT_TRUE(RainListCaption(h[0], hydro.QPF.Sample).startsWith(QStringLiteral("NOAA H.P.C. Rainfall")));
}

// A successful load does not promise usable times: without the date line the contours are still
// loaded, so callers must check that DayEndTimes is valid.
TEST_F(QPFLoad, FileWithoutDtgIsLoadedWithoutTimes)
{
    QStringList lines = ThreeDays();
    lines.removeAt(1);
    ASSERT_TRUE(
        LoadQPFFile(Write(QStringLiteral("latest.qpf"), Bytes(lines)), hydro, loaded, core, counties, reporter));
    EXPECT_TRUE(hydro.QPF.IssueDate.isEmpty());
    EXPECT_FALSE(hydro.QPF.DayEndTimes[1].isValid());
}

TEST_F(QPFLoad, BadFileChangesNothingLoaded)
{
    // A good forecast goes in first, so that the failures below have something they could damage.
    ASSERT_TRUE(
        LoadQPFFile(Write(QStringLiteral("latest.qpf"), Bytes(ThreeDays())), hydro, loaded, core, counties, reporter));
    const QPFForecast before = hydro.QPF;
    QStringList fourth = ThreeDays();
    fourth << DayLine(4) << Square(QStringLiteral("0.25"), 30, 90, 1);
    // Keeps the first five lines and cuts three characters off the last, which leaves its final
    // point incomplete, as in a broken download.
    QStringList truncated = ThreeDays().mid(0, 5);
    truncated.last().chop(3);
    const struct {
        const char* name;
        QString path;
    } cases[] = {{"missing", app.File(QStringLiteral("rain/none.qpf"))},
                 {"empty", Write(QStringLiteral("empty.qpf"), QByteArray())},
                 {"four days", Write(QStringLiteral("four.qpf"), Bytes(fourth))},
                 {"cut in a point", Write(QStringLiteral("cut.qpf"), Bytes(truncated))}};
    for (const auto& c : cases) {
        reporter.messages.clear();
        // Set again in each round because every attempt zeroes the classes, even one that fails.
        // After a failed load the old contours remain but the county amounts must be computed
        // again.
        counties[0].RainAmounts = {0, 100, 0, 0};
        EXPECT_FALSE(LoadQPFFile(c.path, hydro, loaded, core, counties, reporter)) << c.name;
        ASSERT_EQ(reporter.messages.size(), 1) << c.name;
        // All four failures give the same single message, with the path in the platform's own
        // separators.
        EXPECT_EQ(reporter.messages[0], QStringLiteral("unable to load file ") + QDir::toNativeSeparators(c.path) +
                                            QStringLiteral("...have you downloaded the latest qpf file?"));
        EXPECT_EQ(loaded, -1) << c.name;
        EXPECT_EQ(hydro.QPF.Contours.size(), before.Contours.size()) << c.name;
        EXPECT_EQ(hydro.QPF.Points.size(), before.Points.size()) << c.name;
        EXPECT_EQ(hydro.QPF.DayEndTimes, before.DayEndTimes) << c.name;
        EXPECT_EQ(counties[0].RainAmounts[1], 0) << c.name << ": the classes go with every load";
    }
    // A first load that fails leaves the forecast unloaded.
    int16_t first = 0;
    HydroState empty;
    EXPECT_FALSE(LoadQPFFile(cases[0].path, empty, first, core, counties, reporter));
    EXPECT_EQ(first, 0);
}

}  // namespace
