// The congestion map drawn offscreen over the Gulf coast: each class in its
// colour and width (2 pixels on maps of 10 degrees or less, 1 beyond), the
// closed class dotted, shields only on detailed maps, the Orleans Parish mark
// as an arrow or a box, the legend samples in the bottom band, and rings at
// both ends of the picked segment. Images go to the test output folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "ETISFixtures.h"
#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "plot/HourlyComputation.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#include "state/ProgramState.h"
#include "traffic/ETISCongestionLayer.h"
#include "traffic/ETISTables.h"
#include "traffic/ETISTrafficFile.h"

using namespace etistest;

namespace {

const QRgb kCyan = qRgb(0, 255, 255);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Segments 0..3 of the fixture network get Light, Extreme, Closed and Heavy;
// a fifth segment, Moderate, and a sixth, None, lie further north.
std::vector<Seg> Segs()
{
    std::vector<Seg> s = GulfSegs();
    s.push_back({5, "I 12", "E", "LA", {{30.5, 91.0}, {30.5, 90.2}}});
    s.push_back({6, "I 59", "N", "MS", {{31.0, 89.6}, {31.6, 89.6}}});
    return s;
}

class ETISLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_traffic_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
        auto table = ReadCtyEdges(testsupport::SourceAppDir() + "/ctyedges.dat");
        if (!table)
            GTEST_SKIP() << "no county table in the program folder";
        state.map.Counties = table->Counties;
        Forecast f;
        f.Segs = {"0,3,1500,#FALSE#", "1,20,700,#FALSE#", "2,300,0,#FALSE#", "3,12,10,#FALSE#", "4,6,10,#FALSE#"};
        WriteETIS(app, Network(Segs()), Shields(), f.Bytes());
        state.core.AppDir = app.Path();
        ASSERT_TRUE(LoadETISTables(state.traffic, app.Path(), reporter));
        ASSERT_TRUE(LoadETISTrafficFile(state.traffic, state.core, reporter,
                                        QDateTime(QDate(2004, 9, 14), QTime(12, 0), Qt::UTC)));
        reporter.messages.clear();  // the fixture forecast's size note
        state.traffic.ETISPlotOn = -1;
        InstallTrafficLayers(registry, state.traffic);
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);
        view = std::make_unique<PlotView>(state);
    }
    void Draw(const MapExtent& e, const char* png)
    {
        canvas.Clear();
        canvas.SetScale(e);
        PlotContext ctx{canvas, canvas.Transform(), *view, reporter, *plotter};
        PlotLayer* layer = registry.Get(LayerSlot::TrafficCongestion);
        ASSERT_TRUE(layer);
        ASSERT_TRUE(layer->IsOn(ctx));
        layer->Draw(ctx);
        canvas.Image().save(QDir(testsupport::TestOutputDir()).filePath(QLatin1String(png)));
    }
    QPoint At(double lat, double lon) const { return canvas.Transform().ToPixel(lat, lon); }
    int Count(QPoint p, QRgb rgb, int r = 2) const
    {
        int n = 0;
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                n += canvas.Image().valid(p + QPoint(dx, dy)) &&
                     (canvas.Image().pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }
    // Pixels of a colour in the pixel column through p, 6 above to 6 below.
    int Thickness(QPoint p, QRgb rgb) const
    {
        int n = 0;
        for (int dy = -6; dy <= 6; ++dy)
            n += (canvas.Image().pixel(p + QPoint(0, dy)) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }
    // Pixels of a colour in the pixel row through p, 6 left to 6 right.
    int ThicknessX(QPoint p, QRgb rgb) const
    {
        int n = 0;
        for (int dx = -6; dx <= 6; ++dx)
            n += (canvas.Image().pixel(p + QPoint(dx, 0)) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }
    // Pixels of a colour inside the box (right and bottom inclusive).
    int CountBox(QRect box, QRgb rgb) const
    {
        int n = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y)
                n += canvas.Image().valid(x, y) && (canvas.Image().pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }
    // Pixels of a colour on the circle of radius r pixels around p.
    int OnCircle(QPoint p, int r, QRgb rgb) const
    {
        int n = 0;
        for (int a = 0; a < 360; a += 10) {
            const QPoint q = p + QPoint(qRound(r * std::cos(a * M_PI / 180)), qRound(r * std::sin(a * M_PI / 180)));
            n += Count(q, rgb, 1) > 0;
        }
        return n;
    }
    // Legend sample centre of slot s: 12 pixels left of the label, 7 below the band's top.
    QPoint SampleAnchor(double slot) const
    {
        const MapTransform& t = canvas.Transform();
        const MapExtent& e = t.Extent();
        const double span = SpanLonDeg(e);
        const double y = e.BottomLat + std::fabs(15 * t.DegPerPixY());
        return QPoint(t.RoundX(e.LeftLon - span / 12 * (slot - 0.5)) - 12, t.RoundY(y) + 7);
    }

    testsupport::TempAppDir app;
    ProgramState state;
    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    RecordingReporter reporter;
    std::unique_ptr<StormPlotter> plotter;
    std::unique_ptr<PlotView> view;
    MapCanvas canvas{QSize(800, 600)};
};

const MapExtent kNarrow{33, 93, 27, 85};  // 8 degrees wide
const MapExtent kWide{36, 98, 24, 82};    // 16 degrees wide

TEST_F(ETISLayer, ClassesInTheirColoursAndWidths)
{
    const struct {
        const char* name;
        double lat, lon;
        QRgb colour;
        int narrowWidth;  // pixels across the line on the 8-degree map
    } lines[] = {
        {"Light I 10", 30.0, 90.75, kCyan, 2},
        {"Moderate I 12", 30.5, 90.6, kGreen, 2},
    };
    Draw(kNarrow, "etis_narrow.png");
    for (const auto& l : lines)
        EXPECT_EQ(Thickness(At(l.lat, l.lon), l.colour), l.narrowWidth) << l.name;
    EXPECT_EQ(ThicknessX(At(31.3, 89.6), kBlack), 1) << "None I 59, thin at any span";
    EXPECT_GT(Count(At(31.1, 87.95), kBlue, 1), 0) << "Heavy I 65";
    EXPECT_GT(Count(At(29.8 + 0.1 * 0.3 / 0.7, 90.2), kRed, 1), 0) << "Extreme US 90";
    Draw(kWide, "etis_wide.png");
    for (const auto& l : lines)
        EXPECT_EQ(Thickness(At(l.lat, l.lon), l.colour), 1) << l.name << " on the wide map";
    EXPECT_EQ(ThicknessX(At(31.3, 89.6), kBlack), 1) << "None I 59";
}

TEST_F(ETISLayer, ClosedCodeIsDottedWhateverTheFlagAndTheFlagAloneChangesNothing)
{
    // Segment 2 carries code 300 with the closed flag off; segment 0 code 3 with it on.
    state.traffic.ETISRoadSegs[0].Closed = -1;
    Draw(kNarrow, "etis_closed.png");
    const QPoint from = At(30.4, 89.15), to = At(30.4, 88.55);
    int black = 0, all = 0;
    for (int x = from.x(); x <= to.x(); ++x, ++all)
        black += (canvas.Image().pixel(x, from.y()) & 0xFFFFFF) == 0;
    EXPECT_GT(black, all / 5) << "dots along the line";
    EXPECT_LT(black, all * 4 / 5) << "gaps between the dots";
    EXPECT_EQ(Thickness(At(30.0, 90.75), kCyan), 2) << "the closed flag does not make Light closed";
}

TEST_F(ETISLayer, ShieldsOnDetailedMapsCountyMarksAtEverySpan)
{
    // The I 10 shield at 30.1 N 90.5 W is anchored 0.02 degree north-west
    // and 5 pixels left, 1 below; body and crown 15 pixels wide. The US 90
    // shield at 29.9 N 90.1 W, 3 left and 3 below, is white, outlined black.
    const auto interstate = [this] { return At(30.12, 90.52) + QPoint(-5, 1); };
    const auto us = [this] { return At(29.92, 90.12) + QPoint(-3, 3); };
    Draw(kNarrow, "etis_marks_narrow.png");
    EXPECT_GT(CountBox(QRect(interstate(), QSize(15, 12)), kBlue), 30) << "Interstate body";
    EXPECT_GT(CountBox(QRect(interstate() + QPoint(0, -4), QSize(15, 4)), kRed), 15) << "Interstate crown";
    EXPECT_GT(CountBox(QRect(us() + QPoint(0, -4), QSize(19, 16)), kBlack), 25) << "US shield outline and number";

    const CountyRec* orleans = nullptr;
    for (const CountyRec& c : state.map.Counties)
        if (c.CountyCode.startsWith("LA") && c.CountyName.toUpper().contains("ORLEANS")) {
            orleans = &c;
            break;
        }
    ASSERT_TRUE(orleans);
    float lat = 0, lon = 0;
    for (int k = 0; k < 5; ++k) {
        lat += orleans->RefLat[k];
        lon += orleans->RefLon[k];
    }
    const auto mark = [&] { return At(lat / 5 + 0.02, lon / 5 + 0.02); };
    // The arrow's shaft: 11 pixels wide from 4 left of the mark, 5 to 17 below it.
    EXPECT_GT(CountBox(QRect(mark() + QPoint(-3, 7), QSize(9, 8)), kYellow), 30) << "arrow under Orleans";

    Draw(kWide, "etis_marks_wide.png");
    EXPECT_GT(Count(mark(), kYellow, 1), 3) << "the small box on the wide map";
    EXPECT_EQ(CountBox(QRect(mark() + QPoint(-3, 7), QSize(9, 8)), kYellow), 0) << "no arrow";
    EXPECT_EQ(CountBox(QRect(interstate(), QSize(15, 12)), kBlue), 0) << "no shields on the wide map";
}

TEST_F(ETISLayer, LegendSamplesInTheBottomBand)
{
    Draw(kNarrow, "etis_legend.png");
    const struct {
        const char* name;
        double slot;
        int dx;
        QRgb colour;
    } samples[] = {
        {"None bar", 6, 1, kBlack},       {"Light box", 7, 2, kCyan},       {"Moderate box", 8, 2, kGreen},
        {"Heavy box", 9.2, 2, kBlue},     {"Extreme box", 10.2, 2, kRed},   {"Closed dash", 11.65, 1, kBlack},
        {"second dash", 11.5, 1, kBlack}, {"third dash", 11.35, 1, kBlack},
    };
    for (const auto& s : samples)
        EXPECT_GT(Count(SampleAnchor(s.slot) + QPoint(s.dx, 0), s.colour, 1), 4) << s.name;
    const QPoint gap = SampleAnchor(11.65) + QPoint(6, 0);
    EXPECT_EQ(Count(gap, kWhite, 0), 1) << "between the Closed dash and its label";
}

TEST_F(ETISLayer, PickedSegmentIsRingedAtBothEnds)
{
    const MapTransform t = MapTransform::FromExtent(kNarrow, canvas.Size());
    const int r = qRound(0.08 * std::fabs(t.PixPerDegX()));
    for (int sel : {0, -1, 99}) {
        state.traffic.ETISSelectedSegment = static_cast<int16_t>(sel);
        Draw(kNarrow, "etis_no_ring.png");
        EXPECT_TRUE(reporter.messages.isEmpty());
        const QPoint ends[] = {At(29.8, 90.5), At(29.9, 89.8)};
        for (const QPoint& p : ends)
            EXPECT_LT(OnCircle(p, r, kBlack), 12) << "selection " << sel;
    }
    state.traffic.ETISSelectedSegment = 2;  // US 90, the second segment
    Draw(kNarrow, "etis_ring.png");
    const QPoint ends[] = {At(29.8, 90.5), At(29.9, 89.8)};
    for (const QPoint& p : ends)
        EXPECT_GT(OnCircle(p, r, kBlack), 30) << "outer ring";
}

TEST_F(ETISLayer, RingFollowsTheSegmentNumberNotThePosition)
{
    // Numbers 11..16 in file order: picking 12 rings US 90, the second segment.
    for (int i = 0; i < state.traffic.ETISRoadSegCount(); ++i)
        state.traffic.ETISRoadSegs[static_cast<size_t>(i)].SegNumber = static_cast<int16_t>(11 + i);
    const int r = 8;
    for (int sel : {2, 12}) {
        state.traffic.ETISSelectedSegment = static_cast<int16_t>(sel);
        Draw(kNarrow, "etis_ring_by_number.png");
        const QPoint us90 = At(29.8, 90.5);
        if (sel == 12)
            EXPECT_GT(OnCircle(us90, r, kBlack), 30) << "number 12";
        else
            EXPECT_LT(OnCircle(us90, r, kBlack), 12) << "number 2 names no segment here";
    }
}

TEST_F(ETISLayer, DegenerateOrUnclassedSegmentsDoNotHideTheRest)
{
    // A one-point segment first, then the Light I 10 with an unclassed code.
    std::vector<Seg> segs = Segs();
    segs.insert(segs.begin(), Seg{9, "SR 1", "N", "LA", {{29.0, 90.0}}});
    testsupport::TempAppDir dir;
    WriteETIS(dir, Network(segs), Shields(), {});
    TrafficState t;
    ASSERT_TRUE(LoadETISTables(t, dir.Path(), reporter));
    t.ETISRoadSegs[1].Congestion = 1001;
    state.traffic = t;
    state.traffic.ETISPlotOn = -1;  // the plot switch is the traffic state's too
    Draw(kNarrow, "etis_degenerate.png");
    EXPECT_EQ(Thickness(At(30.0, 90.75), kETISUnclassedColor | 0xFF000000), 1) << "grey, thin";
    EXPECT_GT(Count(At(31.1, 87.95), kBlack, 1), 0) << "later segments still drawn";
    EXPECT_GT(Count(SampleAnchor(7) + QPoint(2, 0), kCyan, 1), 4) << "the legend still drawn";
}

TEST_F(ETISLayer, WithoutAForecastTheNetworkIsThinBlack)
{
    TrafficState t;
    WriteETIS(app, Network(Segs()), Shields(), {});
    ASSERT_TRUE(LoadETISTables(t, app.Path(), reporter));
    state.traffic = t;
    state.traffic.ETISPlotOn = -1;  // the plot switch is the traffic state's too
    Draw(kNarrow, "etis_no_forecast.png");
    EXPECT_EQ(Thickness(At(30.0, 90.75), kBlack), 1);
    EXPECT_EQ(Count(At(30.0, 90.75), kCyan), 0);
}

TEST_F(ETISLayer, OffOrWithoutNetworkTheRedrawSkipsIt)
{
    canvas.SetScale(kNarrow);
    PlotContext ctx{canvas, canvas.Transform(), *view, reporter, *plotter};
    PlotLayer* layer = registry.Get(LayerSlot::TrafficCongestion);
    state.traffic.ETISPlotOn = 0;
    EXPECT_FALSE(layer->IsOn(ctx));
    state.traffic.ETISPlotOn = -1;
    state.traffic.ETISTablesLoaded = 0;
    EXPECT_FALSE(layer->IsOn(ctx));
}

}  // namespace

namespace {

// Through the storm plot's redraw over Katrina 2005 advisory 26: the layer
// is drawn in the single-track display and with the storm plots hidden, and
// in no other display.
class ETISInRedraw : public ETISLayer {
protected:
    void SetUp() override
    {
        ETISLayer::SetUp();
        if (IsSkipped())
            return;
        const QString appDir = testsupport::SourceAppDir();
        const QString storm = appDir + "/data/K_2005.STM";
        if (!QFileInfo::exists(storm))
            GTEST_SKIP() << "no Katrina storm file in the program folder";
        ASSERT_TRUE(LoadMapFiles(state.map, appDir, reporter));
        ASSERT_TRUE(LoadStormFile(state.core, storm, reporter).Loaded);
        for (int i = state.core.AdvyCount; i >= 1; --i)
            if (state.core.AdvyRecs[i].AdvyNumber == 26 && state.core.AdvyRecs[i].AdvyKind == 1)
                state.core.ActiveAdvy = i;
        state.core.FiveDayMode = 0;
        InstallStormLayers(registry);
        reporter.messages.clear();
    }
    void Redraw(int mode, int16_t hidden, const char* png)
    {
        state.mainwindow.DisplayMode = static_cast<int16_t>(mode);
        state.plot.StormPlotsHidden = hidden;
        state.map.Extent = kNarrow;
        state.map.BaseMapCached = 0;
        plotter->DoStandardPlot(canvas);
        canvas.Image().save(QDir(testsupport::TestOutputDir()).filePath(QLatin1String(png)));
    }
};

TEST_F(ETISInRedraw, DrawnInTheSingleTrackDisplayAndWithStormPlotsHidden)
{
    const struct {
        const char* name;
        int mode;
        int16_t hidden;
        bool drawn;
    } cases[] = {
        {"single track", 1, 0, true},
        {"storm plots hidden", 1, -1, true},
        {"multi-track overlay", 2, 0, false},
    };
    for (const auto& c : cases) {
        Redraw(c.mode, c.hidden, "etis_redraw.png");
        EXPECT_EQ(Count(At(30.5, 90.6), kGreen, 1) > 0, c.drawn) << c.name;
        EXPECT_EQ(Count(SampleAnchor(7) + QPoint(2, 0), kCyan, 1) > 4, c.drawn) << c.name << ": legend";
    }
}

}  // namespace
