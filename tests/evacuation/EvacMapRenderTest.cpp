// Offscreen renders of the decision arcs and the bar graph over the bundled
// Katrina 2005 storm and the sample clearance tables. The images are saved to
// the test output folder for review.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include "basemap/CountyConfig.h"
#include "basemap/MapCanvas.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "evacuation/DecisionArcs.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/EvacBarGraph.h"
#include "evacuation/EvacDataReader.h"
#include "support/TestSupport.h"
#include "track/HourlyTrack.h"
#include "track/WindRadii.h"

namespace {

QString AppDir()
{
    const QString app = testsupport::SourceAppDir();
    return app.isEmpty() ? QStringLiteral(EVAC_APPDIR_SRC) : app;
}

class KatrinaMapRender : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_evacuation_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
        auto t = ReadCtyEdges(AppDir() + "/ctyedges.dat");
        if (!t)
            GTEST_SKIP() << "no county table in the program folder";
        table = *t;
        QString storm;
        for (const char* name : {"/data/K_2005.STM", "/data/k_2005.stm"})
            if (QFileInfo::exists(AppDir() + name))
                storm = AppDir() + name;
        if (storm.isEmpty())
            GTEST_SKIP() << "no bundled Katrina storm file";
        core.AppDir = AppDir();
        core.Settings.Config2.TimeZoneCode = 3;
        LoadStormFile(core, storm, reporter);
        ASSERT_GT(core.AdvyCount, 0);
        GetEvacData(evac, AppDir(), table.Counties, table.States, reporter);
        ASSERT_GT(evac.EvacLocCount(), 0);
        int index = 0;
        for (int i = 1; i <= core.AdvyCount; ++i)
            if (core.AdvyRecs[i].AdvyNumber == 23 && core.AdvyRecs[i].AdvyKind == 1)
                index = i;
        ASSERT_GT(index, 0);
        core.ActiveAdvy = index;
        ASSERT_TRUE(ComputeFcstHours(core, reporter));
        const AdvyRec& a = core.Active();
        ASSERT_TRUE(
            ComputeHrlyPosits(track, a, false, HourlyTimeView{core.Time.HourlyLocalTime, core.Time.HourlyTZLabel}));
        ASSERT_TRUE(ComputeHrlyRanges(track, a, false, core.Basin.AvgErr));
        advy.FirstStormName = core.AdvyRecs[1].StormName;
        advy.StormName = a.StormName;
        advy.AdvyNumber = a.AdvyNumber;
        advy.CurLat = a.Points[0].Lat;
        advy.CurLon = a.Points[0].Lon;
        const EvacTimes times{HourlyTimeView{core.Time.HourlyLocalTime, core.Time.HourlyTZLabel},
                              HourlyTimeView{core.Time.PastHourLocalTime, core.Time.PastHourTZLabel}};
        ASSERT_TRUE(ComputeDirectHitTimes(evac, track, times, table.Counties, table.States, {}, advy, reporter));
        canvas.SetScale(MapExtent{34.0f, 96.0f, 22.0f, 80.0f});
    }
    int LocNamed(const QString& st, const QString& name) const
    {
        for (int i = 0; i < evac.EvacLocCount(); ++i)
            if (evac.EvacLocs[i].LocState == st && evac.EvacLocs[i].LocName.trimmed().toUpper() == name &&
                evac.EvacLocs[i].IsFacility != -1)
                return i;
        return -1;
    }
    void Save(const char* name)
    {
        const QString dir = testsupport::TestOutputDir();
        QDir().mkpath(dir);
        canvas.Image().save(dir + "/" + name);
    }
    bool IsBlack(QPoint p) const { return canvas.Image().pixel(p) == qRgb(0, 0, 0); }

    RecordingReporter reporter;
    CountyTable table;
    CoreState core;
    TrackState track;
    EvacState evac;
    EvacAdvisory advy;
    MapCanvas canvas{QSize(800, 600)};
};

TEST_F(KatrinaMapRender, ThreeDecisionArcsAroundTheGulfCounties)
{
    const int orleans = LocNamed("LA", "ORLEANS");
    const int hancock = LocNamed("MS", "HANCOCK");
    const int mobile = LocNamed("AL", "MOBILE");
    ASSERT_GE(orleans, 0);
    ASSERT_GE(hancock, 0);
    ASSERT_GE(mobile, 0);
    evac.DecisionArcCount = 3;
    evac.DecisionArcLocs = {0, static_cast<int16_t>(orleans), static_cast<int16_t>(hancock),
                            static_cast<int16_t>(mobile)};
    const DecisionArcPlan plan = PlanDecisionArcs(evac, track, table.Counties, table.States, advy);
    ASSERT_EQ(plan.Rings.size(), 3u);
    EXPECT_FALSE(plan.Failed);
    ASSERT_TRUE(PaintDecisionArcs(canvas, plan));
    Save("katrina23_decision_arcs.png");
    const MapTransform& t = canvas.Transform();
    for (const DecisionArcRing& ring : plan.Rings) {
        SCOPED_TRACE(ring.Pass);
        EXPECT_GT(ring.RadiusNm, 1);
        // The centre dot is black, and so is the ring at its northern point
        // (when on the map).
        EXPECT_TRUE(IsBlack(t.ToPixel(ring.CentreLat, ring.CentreLon)));
        const QPoint north = t.ToPixel(ring.Ring.Lat[35], ring.Ring.Lon[35]);
        if (canvas.Rect().contains(north)) {
            EXPECT_TRUE(IsBlack(north));
        }
    }
    // The legend band: white with three lines of black text at the bottom.
    EXPECT_EQ(canvas.Image().pixel(799 - 2, 599 - 20), qRgb(255, 255, 255));
    int dark = 0;
    for (int x = 0; x < 400; ++x)
        for (int y = 560; y < 598; ++y)
            dark += canvas.Image().pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_GT(dark, 40);
}

TEST_F(KatrinaMapRender, BarGraphOverTheUpperHalf)
{
    evac.BarGraphSize = 2;
    evac.BarGraphSort = 2;
    evac.BarGraphHours = 3;
    BuildBarGraphRows(evac, table.Counties);
    ASSERT_EQ(static_cast<int>(evac.BarGraphRows.size()), evac.EvacLocCount());
    BarGraphTitleInputs title{advy.FirstStormName, advy.AdvyNumber,
                              HourlyTimeView{core.Time.HourlyLocalTime, core.Time.HourlyTZLabel}};
    canvas.Clear();
    ASSERT_TRUE(PaintEvacBarGraph(canvas, evac, title));
    Save("katrina23_bar_graph.png");
    const BarGraphGeometry g = BarGraphLayout(canvas.Transform(), 2, 3);
    EXPECT_EQ(evac.BarGraphScroll, 1);
    EXPECT_EQ(evac.BarGraphLastRow, std::min<int>(g.RowsPerPage, evac.EvacLocCount()));
    // The first row in decision order has a green bar (or its beyond-frame note).
    const std::vector<int> order = BarGraphOrder(evac.BarGraphRows, 2);
    const BarGraphRowRec& first = evac.BarGraphRows[order[0]];
    const int y = static_cast<int>(g.YT + 7);
    bool green = false;
    for (int x = static_cast<int>(g.XL); x < static_cast<int>(g.XR); ++x)
        green |= canvas.Image().pixel(x, y) == qRgb(0, 255, 0);
    if (first.BarEvacuateHour <= 72) {
        EXPECT_TRUE(green);
    }
    // Time runs left to right: the green bar from the decision hour to the
    // 34-kt arrival lies where those hours are, counted from the names.
    const int a = std::clamp<int>(first.BarEvacuateHour, 0, g.FrameHours);
    const int b = std::clamp<int>(first.BarClosureHour, 0, g.FrameHours);
    if (b - a >= 4) {
        const double mid = g.X((a + b) / 2.0);
        EXPECT_LT(g.X(a), g.X(b));
        EXPECT_EQ(canvas.Image().pixel(static_cast<int>(mid), y), qRgb(0, 255, 0)) << a << " to " << b;
    }
    // Below the box the map is untouched.
    EXPECT_EQ(canvas.Image().pixel(400, static_cast<int>(g.BoxBottom) + 20), qRgb(255, 255, 255));
    // Outline of the plot area.
    EXPECT_TRUE(IsBlack(QPoint(static_cast<int>(std::lround(g.XL)), static_cast<int>(g.YT) + 30)));
}

// The words a layer prints, painted onto a PDF page through the same
// canvas calls and read back with pdftotext; empty when that cannot run.
QString PaintedWords(const QString& name, const MapExtent& extent, const std::function<bool(MapCanvas&)>& paint)
{
    const QString dir = testsupport::TestOutputDir();
    QDir().mkpath(dir);
    const QString path = dir + '/' + name;
    {
        QPdfWriter pdf(path);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(800, 600), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        MapCanvas page(pdf);
        page.SetScale(extent);
        if (!paint(page))
            return {};
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForStarted() || !p.waitForFinished() || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString BarGraphWords(EvacState& evac, const BarGraphTitleInputs& title, const MapExtent& extent)
{
    return PaintedWords(QStringLiteral("bar_graph_frame_%1.pdf").arg(evac.BarGraphHours), extent,
                        [&](MapCanvas& page) { return PaintEvacBarGraph(page, evac, title); });
}

// Fault: the graph shrank its frame to the rows, whatever the settings said:
// with the 72-hour setting, rows that all end by hour 19 were drawn on a
// 24-hour frame, and a location with no 34-kt winds within 72 hours read
// "Timing beyond 24 hours...".
TEST_F(KatrinaMapRender, BarGraphKeepsTheTimeFrameOfTheSettings)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    auto row = [](const char* name, int evacuate, int arrive34, int eye) {
        BarGraphRowRec r;
        r.BarName = QString::fromLatin1(name).leftJustified(35);
        r.BarEvacuateHour = static_cast<int16_t>(evacuate);
        r.BarClosureHour = r.BarHazardsHour = static_cast<int16_t>(arrive34);
        r.BarEyeHour = static_cast<int16_t>(eye);
        return r;
    };
    struct Case {
        int setting;
        int frame;
    };
    for (const Case c : {Case{1, 24}, Case{2, 48}, Case{3, 72}}) {
        SCOPED_TRACE(c.setting);
        evac.BarGraphSize = 2;
        evac.BarGraphSort = 1;
        evac.BarGraphHours = static_cast<int16_t>(c.setting);
        // Decision 5 hours ago, 34-kt winds at hour 4 and the eye at hour 19;
        // the other place sees no 34-kt winds within the forecast.
        evac.BarGraphRows = {row("LA EARLY / Cat 1-2", -5, 4, 19), row("MS NO WINDS / Cat 1-2", 73, 73, 73)};
        BarGraphTitleInputs title{advy.FirstStormName, advy.AdvyNumber,
                                  HourlyTimeView{core.Time.HourlyLocalTime, core.Time.HourlyTZLabel}};
        canvas.Clear();
        ASSERT_TRUE(PaintEvacBarGraph(canvas, evac, title));
        Save(qPrintable(QStringLiteral("bar_graph_frame_%1.png").arg(c.setting)));
        const BarGraphGeometry g = BarGraphLayout(canvas.Transform(), 2, c.setting);
        ASSERT_EQ(g.FrameHours, c.frame);
        // The first row on the chosen frame: green to hour 4, cyan from
        // there to the eye at hour 19, nothing after it (between the grid's
        // hour lines).
        const int y = static_cast<int>(g.YT + 7);
        auto at = [&](double hour) { return canvas.Image().pixel(static_cast<int>(std::lround(g.X(hour))), y); };
        EXPECT_EQ(at(2), qRgb(0, 255, 0));
        EXPECT_EQ(at(12), qRgb(0, 255, 255));
        EXPECT_EQ(at(21.5), qRgb(255, 255, 255));

        const QString words = BarGraphWords(evac, title, MapExtent{34.0f, 96.0f, 22.0f, 80.0f});
        ASSERT_FALSE(words.isEmpty()) << "pdftotext gave nothing";
        EXPECT_TRUE(words.contains(QStringLiteral("Timing beyond %1 hours...").arg(c.frame))) << words.toStdString();
        for (int other : {24, 48, 72})
            if (other != c.frame) {
                EXPECT_FALSE(words.contains(QStringLiteral("Timing beyond %1 hours").arg(other))) << other;
            }
    }
}

// Hours from the shipped sample clearance tables and facility files say
// SAMPLE DATA where the map shows them: the bar graph's title and every line
// of the decision-arc legend; from real tables, neither does.
TEST_F(KatrinaMapRender, SampleClearanceDataSayItOnTheBarGraphAndTheArcLegend)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_TRUE(EvacDataIsSample(evac)) << "the shipped clearance tables are samples";
    const int orleans = LocNamed("LA", "ORLEANS");
    const int hancock = LocNamed("MS", "HANCOCK");
    ASSERT_GE(orleans, 0);
    ASSERT_GE(hancock, 0);
    for (const bool sample : {true, false}) {
        SCOPED_TRACE(sample ? "sample tables" : "real tables");
        for (EvacLocRec& l : evac.EvacLocs)
            l.Sample = sample;
        const MapExtent extent{34.0f, 96.0f, 22.0f, 80.0f};
        evac.BarGraphSize = 2;
        evac.BarGraphSort = 2;
        evac.BarGraphHours = 3;
        BuildBarGraphRows(evac, table.Counties);
        BarGraphTitleInputs title{advy.FirstStormName, advy.AdvyNumber,
                                  HourlyTimeView{core.Time.HourlyLocalTime, core.Time.HourlyTZLabel}};
        const QString bar = PaintedWords(QStringLiteral("bar_graph_sample_%1.pdf").arg(sample), extent,
                                         [&](MapCanvas& page) { return PaintEvacBarGraph(page, evac, title); });
        ASSERT_FALSE(bar.isEmpty()) << "pdftotext gave nothing";
        EXPECT_EQ(bar.simplified().contains(QStringLiteral("SAMPLE DATA - KATRINA - Advisory #")), sample)
            << bar.toStdString();
        EXPECT_EQ(bar.contains(QStringLiteral("SAMPLE DATA")), sample);

        evac.DecisionArcCount = 2;
        evac.DecisionArcLocs = {0, static_cast<int16_t>(orleans), static_cast<int16_t>(hancock)};
        const DecisionArcPlan plan = PlanDecisionArcs(evac, track, table.Counties, table.States, advy);
        ASSERT_EQ(plan.Rings.size(), 2u);
        const QString arcs = PaintedWords(QStringLiteral("decision_arcs_sample_%1.pdf").arg(sample), extent,
                                          [&](MapCanvas& page) { return PaintDecisionArcs(page, plan); });
        ASSERT_FALSE(arcs.isEmpty()) << "pdftotext gave nothing";
        for (const char* line : {"Decision Arc for: (A) Orleans LA", "Decision Arc for: (B) Hancock MS"})
            EXPECT_EQ(arcs.simplified().contains(QStringLiteral("SAMPLE DATA - ") + QLatin1String(line)), sample)
                << arcs.toStdString();
        EXPECT_EQ(arcs.contains(QStringLiteral("SAMPLE DATA")), sample);
    }
}

}  // namespace
