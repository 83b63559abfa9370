// Offscreen renders of the average-error displays over Katrina 2005
// advisory 26 from the shipped program folder, through the storm plot's
// redraw: the white cone with the map over it, the hatched fringe, the hourly
// ellipse, the grey 4-5 day outline, the caption band and the GIS shapes.
// The images are saved to the test output folder.

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygonF>

#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapBoundaries.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapColor.h"
#include "basemap/MapWindowHooks.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "plot/HourlyComputation.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#include "state/ProgramState.h"
#include "support/Katrina26Warnings.h"
#include "support/TestSupport.h"
#include "whatif/AvgErrorCone.h"
#include "whatif/ConeMembership.h"
#include "whatif/ErrorConeLayers.h"
#include "whatif/RegionOutline.h"

namespace {

class RecordingGis : public GisExportWriter {
public:
    GisExportKind PendingKind() const override { return pending; }
    void WritePolygonLayer(const std::vector<GeoPoint>& points, const QString& name, bool last) override
    {
        labels << name + (last ? "!" : "");
        sizes.push_back(points.size());
        if (last)
            pending = GisExportKind::None;
    }
    void WritePointLayer(const std::vector<GeoPoint>&, const std::vector<GisPointAttributes>&, bool) override {}
    void WriteLineLayer(const std::vector<GeoPoint>&, const QString&, bool) override {}
    GisExportKind pending = kGisErrorCone;
    QStringList labels;
    std::vector<size_t> sizes;
};

class KatrinaCone : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_whatif_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
        const QString appDir = testsupport::SourceAppDir();
        auto table = ReadCtyEdges(appDir + "/ctyedges.dat");
        const QString storm = appDir + "/data/K_2005.STM";
        if (!table || !QFileInfo::exists(storm))
            GTEST_SKIP() << "no county table or Katrina storm file in the program folder";
        state.map.Counties = table->Counties;
        state.map.States = table->States;
        state.core.AppDir = appDir;
        ASSERT_TRUE(LoadMapFiles(state.map, appDir, reporter));
        ASSERT_TRUE(LoadStormFile(state.core, storm, reporter).Loaded);
        for (int i = state.core.AdvyCount; i >= 1; --i)
            if (state.core.AdvyRecs[i].AdvyNumber == 26 && state.core.AdvyRecs[i].AdvyKind == 1)
                state.core.ActiveAdvy = i;
        state.core.FiveDayMode = 0;
        state.map.Extent = MapExtent{48, 100, 22, 66};
        state.mainwindow.DisplayMode = 6;
        InstallStormLayers(registry);
        InstallWhatIfLayers(registry, state.whatif);
        registry.SetGisWriter(&gis);
        gis.pending = GisExportKind::None;
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);
    }
    void Save(const char* name) { canvas.Image().save(QDir(testsupport::TestOutputDir()).filePath(name)); }
    QPoint At(float lat, float lon) const { return canvas.Transform().ToPixel(lat, lon); }
    // Pixels of a colour in the 9 x 9 block around p.
    int Count(QPoint p, QRgb rgb) const
    {
        int n = 0;
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
                n += (canvas.Image().pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }
    int White(QPoint p) const { return Count(p, qRgb(255, 255, 255)); }
    int Black(QPoint p) const { return Count(p, qRgb(0, 0, 0)); }
    int CountInImage(QRgb rgb) const
    {
        int n = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                n += (canvas.Image().pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }

    ProgramState state;
    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    RecordingReporter reporter;
    RecordingGis gis;
    std::unique_ptr<StormPlotter> plotter;
    MapCanvas canvas{QSize(800, 600)};
};

TEST_F(KatrinaCone, WhiteConeUnderTheMapAndTrack)
{
    plotter->DoStandardPlot(canvas);
    Save("katrina26_cone.png");
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    const TrackState& tr = state.track;
    ASSERT_TRUE(tr.HasTrack);
    // Inside: a degree east of the 24-hour and 48-hour positions (the cone is
    // wider there), and just west of the 60-hour position.
    struct Probe {
        const char* name;
        float lat, lon;
        bool inside;
    };
    const Probe probes[] = {
        {"east of +24 h", tr.HourlyLat[24], tr.HourlyLon[24] - 1.0f, true},
        {"west of +48 h", tr.HourlyLat[48], tr.HourlyLon[48] + 1.5f, true},
        {"east of +60 h", tr.HourlyLat[60], tr.HourlyLon[60] - 2.0f, true},
        {"central Texas", 30.5f, 98.0f, false},
        {"Gulf south of the storm", 25.5f, 89.6f, false},
        {"Atlantic off Georgia", 31.0f, 78.5f, false},
    };
    for (const Probe& p : probes) {
        const int white = White(At(p.lat, p.lon));
        if (p.inside)
            EXPECT_GT(white, 60) << p.name;
        else
            EXPECT_LT(white, 10) << p.name;
    }
    // The map's lines lie over the cone: some black inside it.
    int dark = 0;
    for (int h = 12; h <= 60; h += 6)
        dark += Black(At(tr.HourlyLat[h], tr.HourlyLon[h] - 0.5f));
    EXPECT_GT(dark, 0);
    // The caption band across the top: white with black text.
    EXPECT_EQ(canvas.Image().pixel(790, 3) & 0xFFFFFF, 0xFFFFFFu);
    int text = 0;
    for (int x = 0; x < 400; ++x)
        for (int y = 1; y < 14; ++y)
            text += (canvas.Image().pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_GT(text, 40);
    EXPECT_EQ(state.mainwindow.DisplayMode, 6);
    EXPECT_EQ(state.map.OverlayRedraw, 0);
    EXPECT_EQ(state.whatif.CircleLayout, ConeLayout::ThreeDay);
    EXPECT_FALSE(state.whatif.CirclesWithWinds);
}

TEST_F(KatrinaCone, HatchedFringeBetweenTheTwoOutlines)
{
    plotter->DoStandardPlot(canvas);
    const TrackState& tr = state.track;
    // East of the 24-hour position, beyond the cone but within the 34-kt
    // radius added to it.
    const QPoint band = At(tr.HourlyLat[24] - 0.3f, tr.HourlyLon[24] - 3.0f);
    const int plainBlack = Black(band);
    state.whatif.ErrorPlusWinds = -1;
    plotter->PlotStormOnMap(canvas);
    Save("katrina26_cone_fringe.png");
    EXPECT_GT(Black(band), plainBlack + 5);
    EXPECT_LT(White(band), 60);
    // The cone itself stays white over the hatching.
    EXPECT_GT(White(At(tr.HourlyLat[24], tr.HourlyLon[24] - 1.0f)), 60);
    EXPECT_TRUE(state.whatif.CircleLayout == ConeLayout::ThreeDay && !state.whatif.CirclesWithWinds);
}

TEST_F(KatrinaCone, HourlyEllipse)
{
    state.whatif.ErrorEllipseMode = -1;
    plotter->DoStandardPlot(canvas);  // starts at hour 9
    Save("katrina26_ellipse.png");
    const TrackState& tr = state.track;
    EXPECT_EQ(state.whatif.EllipseHour, 9);
    EXPECT_GT(White(At(tr.HourlyLat[9], tr.HourlyLon[9] - 0.4f)), 60);
    // The 36-hour area of the cone is not part of the 9-hour ellipse.
    EXPECT_LT(White(At(tr.HourlyLat[36], tr.HourlyLon[36] - 1.0f)), 10);
}

TEST_F(KatrinaCone, FiveDayGreyOutlineAndItsGisShapes)
{
    state.core.FiveDayMode = -1;
    state.whatif.ErrorPlusWinds = -1;
    gis.pending = kGisErrorCone;
    plotter->DoStandardPlot(canvas);
    Save("katrina26_cone_5day.png");
    if (state.track.LastFcstHour <= 72)
        GTEST_SKIP() << "advisory 26 has no 4-5 day points in this storm file";
    EXPECT_GT(CountInImage(qRgb(120, 120, 120)), 100);
    EXPECT_EQ(gis.labels, (QStringList{"120", "0", "72!"}));
    for (size_t n : gis.sizes) {
        EXPECT_GE(n, 3u);
        EXPECT_LE(n, 110u);
    }
    // The ellipse beyond 72 h is grey and unfilled.
    state.whatif.ErrorEllipseMode = -1;
    state.mainwindow.DisplayHour = 80;
    plotter->PlotStormOnMap(canvas);
    Save("katrina26_ellipse_80h.png");
    EXPECT_EQ(state.whatif.EllipseHour, 8);
    EXPECT_EQ(state.whatif.CircleLayout, ConeLayout::Extended);
    EXPECT_GT(CountInImage(qRgb(120, 120, 120)), 50);
}

TEST_F(KatrinaCone, CaptionLeftOutUnderTheBarGraph)
{
    // With the fringe the cone's band would be two lines deep; under the bar
    // graph only the storm plot's own one-line band is there.
    state.evac.BarGraphOn = -1;
    state.whatif.ErrorPlusWinds = -1;
    plotter->DoStandardPlot(canvas);
    Save("katrina26_cone_bargraph.png");
    int white = 0;
    for (int x = 0; x < 300; ++x)
        white += (canvas.Image().pixel(x, 22) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_LT(white, 30) << "no second caption line";
    EXPECT_GT(White(At(state.track.HourlyLat[24], state.track.HourlyLon[24] - 1.0f)), 60);
}

TEST_F(KatrinaCone, ConesOverTheMultiTrackDisplay)
{
    plotter->DoStandardPlot(canvas);
    // One overlay: the same storm 4 degrees further east.
    OverlayRec& o = state.plot.Overlays[1];
    o.State = 1;
    o.StormName = QStringLiteral("OTHER       ");
    for (int h = 0; h <= 120; ++h) {
        o.HourlyLat[h] = state.track.HourlyLat[h];
        o.HourlyLon[h] = state.track.HourlyLon[h] - 6.0f;
    }
    state.plot.OverlayPlotCount = 1;
    state.mainwindow.DisplayMode = 2;
    state.whatif.ErrorConeMode = -1;
    plotter->PlotStormOnMap(canvas);
    Save("katrina26_overlay_cones.png");
    EXPECT_EQ(state.mainwindow.DisplayMode, 2);
    const TrackState& tr = state.track;
    EXPECT_GT(White(At(tr.HourlyLat[24], tr.HourlyLon[24] - 1.0f)), 60) << "the displayed storm's cone";
    EXPECT_GT(White(At(o.HourlyLat[24], o.HourlyLon[24] - 1.0f)), 60) << "the overlay's cone";
}

// The cone display draws the base map's fills first and its lines once,
// over the cone. A cone without an outline (every error radius 0: the start
// lies in no circle) ends the display before the lines are laid over: the
// map must get them all the same.
TEST_F(KatrinaCone, ConeWithoutAnOutlineStillShowsTheMapsLines)
{
    state.core.Basin.AvgErr.fill(0);
    plotter->DoStandardPlot(canvas);
    ASSERT_TRUE(state.track.HasTrack);
    EXPECT_TRUE(state.whatif.OutlinePixels.empty()) << "the cone should have no outline";
    EXPECT_GT(CountInImage(qRgb(0, 0, 0)), 2000) << "the coast and the state lines are black";
    EXPECT_EQ(CountInImage(qRgb(255, 255, 255)), 0) << "no cone is filled";
    EXPECT_EQ(state.map.OverlayRedraw, 0);
}

TEST_F(KatrinaCone, MapSqueezedToAFewPixelsDrawsQuietly)
{
    // The hour-0 circle shrinks to nothing: no outline can be traced, and
    // the paint must neither ask anything nor fail.
    MapCanvas tiny(QSize(12, 9));
    state.map.Extent = MapExtent{60, 180, 0, 0};
    state.whatif.ErrorPlusWinds = -1;
    plotter->DoStandardPlot(tiny);
    plotter->PlotStormOnMap(tiny);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(state.mainwindow.DisplayMode, 6);
    EXPECT_EQ(state.map.OverlayRedraw, 0);
}

}  // namespace

namespace {

// The cone (with its fringe) at 1920 x 1080 over the Gulf, where the fringe
// reaches past the canvas: the test of the traced outline as it stands.
class KatrinaConeFullHd : public KatrinaCone {
protected:
    void Render(StormPlotter& p, MapCanvas& c, const MapExtent& e)
    {
        // As the map's zoom commands set it: the extent fitted to the
        // canvas and the base map stale; the same extent again redraws from
        // the kept pictures.
        if (!(e == lastExtent)) {
            lastExtent = e;
            state.map.Extent = e;
            RecordingMapHooks mapHooks;
            SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, c.Size(), mapHooks);
            state.map.BaseMapCached = 0;
        }
        p.DoStandardPlot(c);
    }
    MapExtent lastExtent{0, 0, 0, 0};
    void RenderFresh(MapCanvas& c)
    {
        PlotLayerRegistry freshLayers;
        InstallStormLayers(freshLayers);
        WhatIfState freshWhatIf;
        InstallWhatIfLayers(freshLayers, freshWhatIf);
        StormPlotter fresh(PlotView(state), freshLayers, hooks, reporter);
        fresh.DoStandardPlot(c);
    }
};

}  // namespace

// The walk tests corners off the canvas as well, where the cone reaches
// past it: the outline must not depend on where the canvas ends. The same
// circles tested on the whole canvas and on only its west half.
TEST_F(KatrinaConeFullHd, OutlineDoesNotDependOnTheCanvasEdge)
{
    MapCanvas big(QSize(1920, 1080));
    state.whatif.ErrorPlusWinds = -1;
    Render(*plotter, big, MapExtent{33, 96, 24, 80});
    ASSERT_TRUE(state.track.HasTrack);
    const TrackState& tr = state.track;
    const MapRegion whole = ConeCircleRegion(state.whatif, big);
    ASSERT_FALSE(big.Rect().contains(whole.BoundingRect())) << "the cone should reach past the canvas";
    MapRegion half = whole;
    half.SetTestArea(QRect(0, 0, 960, 1080));
    const MapTransform& t = big.Transform();
    const TracedOutline a = TraceRegionOutline(tr.HourlyLat[0], tr.HourlyLon[0], whole, t, nullptr);
    const TracedOutline b = TraceRegionOutline(tr.HourlyLat[0], tr.HourlyLon[0], half, t, nullptr);
    ASSERT_TRUE(a.Started);
    EXPECT_EQ(a.WalkPoints, b.WalkPoints);
    EXPECT_EQ(a.Pixels, b.Pixels);
}

// The outlines are kept from one redraw to the next; a new extent or a new
// advisory must trace them again. Each render is compared with one from a
// plotter and layers that never drew before, on the plain canvas and on the
// map window's smooth (antialiased) one.
TEST_F(KatrinaConeFullHd, KeptOutlinesFollowTheExtentAndTheAdvisory)
{
    state.whatif.ErrorPlusWinds = -1;
    const MapExtent gulf{33, 96, 24, 80}, wide{48, 100, 22, 66}, nudged{47, 99, 21, 65};
    int advy25 = 0;
    for (int i = 1; i <= state.core.AdvyCount; ++i)
        if (state.core.AdvyRecs[i].AdvyNumber == 25 && state.core.AdvyRecs[i].AdvyKind == 1)
            advy25 = i;
    ASSERT_GT(advy25, 0);
    const int advy26 = state.core.ActiveAdvy;
    struct Step {
        const char* name;
        MapExtent extent;
        int advy;
        int16_t fiveDay;
    };
    const Step steps[] = {{"gulf", gulf, advy26, 0},        {"gulf again", gulf, advy26, 0},
                          {"wide", wide, advy26, 0},        {"nudged a degree", nudged, advy26, 0},
                          {"advisory 25", wide, advy25, 0}, {"back to 26 on the gulf", gulf, advy26, 0},
                          {"five days", gulf, advy26, -1},  {"five days again", gulf, advy26, -1}};
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth canvas" : "plain canvas");
        MapCanvas kept(QSize(1920, 1080));
        kept.SetAntialiasing(smooth);
        state.core.ActiveAdvy = advy26;
        state.core.FiveDayMode = 0;
        state.plot.ComputedAdvy = 0;
        lastExtent = MapExtent{0, 0, 0, 0};
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            state.core.ActiveAdvy = s.advy;
            if (state.core.FiveDayMode != s.fiveDay)
                state.plot.ComputedAdvy = 0;  // the track is computed again for the new forecast length
            state.core.FiveDayMode = s.fiveDay;
            Render(*plotter, kept, s.extent);
            MapCanvas reference(QSize(1920, 1080));
            reference.SetAntialiasing(smooth);
            RenderFresh(reference);
            const bool same = kept.Image() == reference.Image();
            if (!same) {
                QRect box;
                int n = 0;
                for (int y = 0; y < 1080; ++y)
                    for (int x = 0; x < 1920; ++x)
                        if (kept.Image().pixel(x, y) != reference.Image().pixel(x, y)) {
                            box |= QRect(x, y, 1, 1);
                            ++n;
                        }
                ADD_FAILURE() << n << " pixels differ within " << box.x() << "," << box.y() << " " << box.width() << "x"
                              << box.height();
                const QString tag = QString("%1-%2").arg(smooth ? "smooth" : "plain", s.name);
                kept.Image().save(QDir(testsupport::TestOutputDir()).filePath(QString("cone-kept-%1.png").arg(tag)));
                reference.Image().save(
                    QDir(testsupport::TestOutputDir()).filePath(QString("cone-fresh-%1.png").arg(tag)));
            }
            EXPECT_TRUE(same);
        }
    }
}

// The cone display on the screen's smooth (antialiased) canvas with Katrina
// 26's watches and warnings, laid over the cone with the single-track plot:
// the canvas under and over the stripes is kept from one redraw to the
// next, and every redraw must show what a plotter that never drew shows.
TEST_F(KatrinaConeFullHd, SmoothConeWithWarningsShowsWhatAFreshRedrawShows)
{
    ASSERT_TRUE(LoadReferenceTables(testsupport::SourceAppDir(), state.core.Tables, reporter));
    ASSERT_TRUE(SetKatrina26Warnings(state)) << "a breakpoint of advisory 26 is not in warnloc2.dat";
    state.whatif.ErrorPlusWinds = -1;
    MapCanvas kept(QSize(1920, 1080));
    kept.SetAntialiasing(true);
    const MapExtent gulf{33, 96, 24, 80}, wide{48, 100, 22, 66}, close{31, 91, 28, 87};
    struct Step {
        const char* name;
        MapExtent extent;
        void (*change)(ProgramState&);
    };
    const Step steps[] = {
        {"first", gulf, nullptr},
        {"again", gulf, nullptr},
        {"third time", gulf, nullptr},
        {"an entry changed", gulf, [](ProgramState& s) { s.core.AdvyRecs[s.core.ActiveAdvy].WarnType[6] = 1; }},
        {"an entry changed, again", gulf, nullptr},
        {"flags on", gulf, [](ProgramState& s) { s.plot.ShowWarnFlags = -1; }},
        {"flags on, again", gulf, nullptr},
        {"wide", wide, nullptr},
        {"wide again", wide, nullptr},
        // A zoom that goes on: steps that each leave their map at once,
        // then repaints of the last.
        {"zoomed in", gulf, nullptr},
        {"zoomed out", wide, nullptr},
        {"zoomed in closer", close, nullptr},
        {"repainted after the zoom", close, nullptr},
        {"repainted once more", close, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.change)
            s.change(state);
        Render(*plotter, kept, s.extent);
        ASSERT_TRUE(state.track.HasTrack);
        MapCanvas reference(QSize(1920, 1080));
        reference.SetAntialiasing(true);
        RenderFresh(reference);
        const bool same = kept.Image() == reference.Image();
        if (!same) {
            kept.Image().save(
                QDir(testsupport::TestOutputDir()).filePath(QString("cone-smooth-kept-%1.png").arg(s.name)));
            reference.Image().save(
                QDir(testsupport::TestOutputDir()).filePath(QString("cone-smooth-fresh-%1.png").arg(s.name)));
        }
        EXPECT_TRUE(same);
    }
}

// The cone display's fills are drawn only when its kept underlay does not
// serve, and kept only when drawn a second time for the same map: a repaint,
// a change of the cone on the same map (fringe off and on, five-day mode),
// the map marked stale without a zoom (as a reload of the map files leaves
// it) and a visit to another display must each show what a plotter that
// never drew shows.
TEST_F(KatrinaConeFullHd, ConeChangesOnOneMapShowWhatAFreshRedrawShows)
{
    const MapExtent gulf{33, 96, 24, 80};
    struct Step {
        const char* name;
        void (*change)(ProgramState&);
    };
    const Step steps[] = {
        {"first", [](ProgramState& s) { s.whatif.ErrorPlusWinds = -1; }},
        {"repainted", nullptr},
        {"fringe off", [](ProgramState& s) { s.whatif.ErrorPlusWinds = 0; }},
        {"fringe on", [](ProgramState& s) { s.whatif.ErrorPlusWinds = -1; }},
        {"fringe off again", [](ProgramState& s) { s.whatif.ErrorPlusWinds = 0; }},
        {"map marked stale", [](ProgramState& s) { s.map.BaseMapCached = 0; }},
        {"repainted after that", nullptr},
        {"fringe on after that", [](ProgramState& s) { s.whatif.ErrorPlusWinds = -1; }},
        {"five days",
         [](ProgramState& s) {
             s.core.FiveDayMode = -1;
             s.plot.ComputedAdvy = 0;
         }},
        {"single track", [](ProgramState& s) { s.mainwindow.DisplayMode = 1; }},
        {"cone again", [](ProgramState& s) { s.mainwindow.DisplayMode = 6; }},
        {"cone repainted", nullptr},
    };
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth canvas" : "plain canvas");
        MapCanvas kept(QSize(1920, 1080));
        kept.SetAntialiasing(smooth);
        state.core.FiveDayMode = 0;
        state.plot.ComputedAdvy = 0;
        state.mainwindow.DisplayMode = 6;
        lastExtent = MapExtent{0, 0, 0, 0};
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            if (s.change)
                s.change(state);
            Render(*plotter, kept, gulf);
            ASSERT_TRUE(state.track.HasTrack);
            MapCanvas reference(QSize(1920, 1080));
            reference.SetAntialiasing(smooth);
            RenderFresh(reference);
            const bool same = kept.Image() == reference.Image();
            if (!same) {
                const QString tag = QString("%1-%2").arg(smooth ? "smooth" : "plain", s.name);
                kept.Image().save(
                    QDir(testsupport::TestOutputDir()).filePath(QString("cone-map-kept-%1.png").arg(tag)));
                reference.Image().save(
                    QDir(testsupport::TestOutputDir()).filePath(QString("cone-map-fresh-%1.png").arg(tag)));
            }
            EXPECT_TRUE(same);
        }
    }
}

namespace {

// The kept base map belongs to the display it was drawn for: the cone
// display draws the water as outlines over its fills, the single-track
// display fills it (Lake Okeechobee among the lakes). Every redraw after a
// change of display, a zoom in one display, with the information box, or
// after the briefing display's labels (which leave their 10-point type on
// the canvas for the next redraw's grid labels and place names) must show
// what a plotter that never drew shows.
TEST_F(KatrinaConeFullHd, KeptBaseMapFollowsTheDisplayAndTheType)
{
    state.whatif.ErrorPlusWinds = -1;
    const MapExtent gulf{33, 96, 24, 80}, florida{31, 88, 24, 79};
    struct Step {
        const char* name;
        MapExtent extent;
        int16_t display;
        int16_t infoBox;
        int16_t labels = 0;  // the briefing display's labels
    };
    const Step steps[] = {
        {"single track", gulf, 1, 0},
        {"first cone", gulf, 6, 0},
        {"zoomed in the cone", florida, 6, 0},
        {"single track after the zoom", florida, 1, 0},
        {"cone again", florida, 6, 0},
        {"cone with the information box", florida, 6, -1},
        {"and again", florida, 6, -1},
        {"a third time", florida, 6, -1},
        {"single track with the box", florida, 1, -1},
        {"briefing labels", florida, 6, 0, -1},
        {"briefing labels, zoomed out", gulf, 6, 0, -1},
        {"briefing labels on the single track", florida, 1, 0, -1},
        {"briefing labels on the single track, zoomed in", florida, 1, 0, -1},
    };
    state.core.Settings.Config3.LabelBold = -1;
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth canvas" : "plain canvas");
        MapCanvas kept(QSize(1920, 1080));
        kept.SetAntialiasing(smooth);
        lastExtent = MapExtent{0, 0, 0, 0};
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            state.mainwindow.DisplayMode = s.display;
            state.plot.InfoBoxOn = s.infoBox;
            state.plot.LabelsOn = s.labels;
            state.plot.BriefingMode = s.labels;
            Render(*plotter, kept, s.extent);
            ASSERT_TRUE(state.track.HasTrack);
            MapCanvas reference(QSize(1920, 1080));
            reference.SetAntialiasing(smooth);
            RenderFresh(reference);
            if (s.display == 1) {
                // The lake's middle shows the water colour in the single-track display.
                const uint32_t water = state.core.Settings.Colors.SlotColor[WaterSlot];
                const QPoint lake = reference.Transform().ToPixel(26.95, 80.83);
                EXPECT_EQ(reference.Image().pixel(lake) & 0xFFFFFF, ToQColor(water).rgb() & 0xFFFFFF);
            }
            const bool same = kept.Image() == reference.Image();
            if (!same) {
                const QString tag = QString("%1-%2").arg(smooth ? "smooth" : "plain", s.name);
                kept.Image().save(
                    QDir(testsupport::TestOutputDir()).filePath(QString("cone-display-kept-%1.png").arg(tag)));
                reference.Image().save(
                    QDir(testsupport::TestOutputDir()).filePath(QString("cone-display-fresh-%1.png").arg(tag)));
            }
            EXPECT_TRUE(same);
        }
    }
}

}  // namespace

namespace {

// The extents of a zoom around the northern Gulf (span in degrees of
// longitude, the canvas's shape) and a few off it, from the whole basin to a
// close-up where the cone reaches far past the canvas.
struct MembershipExtent {
    const char* name;
    double lat, lon, span;
    QSize size;
};

const MembershipExtent kMembershipExtents[] = {
    {"gulf-40", 29, 89, 40, QSize(1920, 1080)},       {"gulf-34", 29, 89, 34, QSize(1920, 1080)},
    {"gulf-20", 29, 89, 20, QSize(1920, 1080)},       {"gulf-10", 29, 89, 10, QSize(1920, 1080)},
    {"gulf-6", 29, 89, 6, QSize(1920, 1080)},         {"gulf-4", 29, 89, 4, QSize(1920, 1080)},
    {"panned-6", 29.12, 89.12, 6, QSize(1920, 1080)}, {"mobile-3", 30.7, 88.0, 3, QSize(1920, 1080)},
    {"florida-12", 27, 82, 12, QSize(1920, 1080)},    {"small-20", 29, 89, 20, QSize(800, 600)},
    {"small-5", 30, 90, 5, QSize(800, 600)},
};

MapExtent ExtentAround(const MembershipExtent& m)
{
    const double h = m.span * m.size.height() / m.size.width();
    return MapExtent{float(m.lat + h / 2), float(m.lon + m.span / 2), float(m.lat - h / 2), float(m.lon - m.span / 2)};
}

// One line per list: the extent's name, the list's name, then the
// county indices (and codes) or the outline's pixels.
QStringList MembershipLines(const char* name, const std::vector<CountyRec>& counties, const WhatIfState& w, bool fringe)
{
    QStringList lines;
    QStringList members;
    for (size_t i = 0; i < counties.size(); ++i) {
        const CountyRec& c = counties[i];
        if (fringe ? c.InConeFringe != 0 : c.InErrorCone != 0)
            members << QString("%1:%2").arg(i).arg(c.CountyCode.trimmed());
    }
    lines << QString("%1 %2 %3").arg(name, fringe ? "fringe-counties" : "cone-counties", members.join(' '));
    QStringList outline;
    for (const QPoint& p : w.OutlinePixels)
        outline << QString("%1,%2").arg(p.x()).arg(p.y());
    lines << QString("%1 %2 %3").arg(name, fringe ? "fringe-outline" : "cone-outline", outline.join(' '));
    return lines;
}

}  // namespace

// Which counties are in the cone and its fringe, and the traced outlines,
// at each extent of a zoom: the same as the lists kept in the test data.
// A faster path of the point tests, the trace or the drawing must not move
// a county in or out of the cone, nor a point of an outline, at any zoom.
TEST_F(KatrinaConeFullHd, ConeCountiesAndOutlinesAtEveryZoom)
{
    state.whatif.ErrorPlusWinds = -1;
    const QString expectedPath = QStringLiteral(MAROVANE_WHATIF_TEST_DATA "/katrina26-cone-by-extent.txt");
    QStringList expected;
    for (const QByteArray& line : testsupport::ReadAll(expectedPath).split('\n'))
        if (!line.trimmed().isEmpty())
            expected << QString::fromLatin1(line.trimmed());
    QStringList actual;
    for (const MembershipExtent& m : kMembershipExtents) {
        SCOPED_TRACE(m.name);
        MapCanvas c(m.size);
        c.SetAntialiasing(true);
        Render(*plotter, c, ExtentAround(m));
        ASSERT_TRUE(state.track.HasTrack);
        const auto& avgErr = state.core.Basin.AvgErr;
        std::vector<CountyRec>& counties = state.map.Counties;
        ASSERT_TRUE(IsInErrorSwath(state.whatif, state.track, avgErr, c.Transform(), false, counties, &reporter));
        actual << MembershipLines(m.name, counties, state.whatif, false);
        ASSERT_TRUE(IsInErrorSwath(state.whatif, state.track, avgErr, c.Transform(), true, counties, &reporter));
        actual << MembershipLines(m.name, counties, state.whatif, true);
    }
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    if (actual != expected) {
        const QString path = QDir(testsupport::TestOutputDir()).filePath("katrina26-cone-by-extent.txt");
        testsupport::WriteAll(path, actual.join('\n').toLatin1() + '\n');
        for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
            const QString a = i < actual.size() ? actual[i] : QString();
            const QString e = i < expected.size() ? expected[i] : QString();
            EXPECT_EQ(a.toStdString(), e.toStdString())
                << "line " << i + 1 << "; all written to " << path.toStdString();
        }
    }
}

// The walk's point tests over the cone's circles and over its fringe's
// answer what the canvas's aliased fill of the same circles paints, pixel
// for pixel: over the circles' whole box, filled in bands as wide as it, or
// for the close zooms (boxes of up to 12000 pixels a side) over the canvas
// and 1000 pixels around it, where the walk crosses the canvas's edges.
TEST_F(KatrinaConeFullHd, CirclePointTestsMatchTheFillAtEveryZoom)
{
    state.whatif.ErrorPlusWinds = -1;
    for (const MembershipExtent& m : kMembershipExtents) {
        SCOPED_TRACE(m.name);
        MapCanvas c(m.size);
        c.SetAntialiasing(true);
        Render(*plotter, c, ExtentAround(m));
        ASSERT_TRUE(state.track.HasTrack);
        const TrackState& tr = state.track;
        WhatIfState& w = state.whatif;
        for (bool fringe : {false, true}) {
            SCOPED_TRACE(fringe ? "fringe" : "cone");
            ComputeAvgErrPlot(w, state.core.Basin.AvgErr, tr.LastFcstHour, tr.FcstPointHours[2], tr.Radius34Kt, fringe,
                              c.Transform());
            std::vector<int> counts(static_cast<size_t>(fringe ? kConeCircles : kConeCircles + 1), kCirclePoints);
            if (!fringe)
                counts.back() = 4;
            const int total = fringe ? kConeCircles * kCirclePoints : kErrorCirclePointCount;
            MapRegion region = MapRegion::FromPolyPolygon(w.ErrorCirclePoints.data(), total, counts.data(),
                                                          static_cast<int>(counts.size()), Qt::WindingFill);
            QRect box = region.BoundingRect().adjusted(-1, -1, 1, 1);
            region.SetTestArea(box);
            if (static_cast<long long>(box.width()) * box.height() > 16LL << 20)
                box &= c.Rect().adjusted(-1000, -1000, 1000, 1000);
            const QList<QPolygonF> polygons = region.Path().toSubpathPolygons();
            constexpr int kBand = 256;
            QImage band(box.width(), kBand, QImage::Format_RGB32);
            long long differ = 0;
            QString first;
            for (int top = box.top(); top <= box.bottom(); top += kBand) {
                band.fill(Qt::black);
                {
                    QPainter p(&band);
                    p.setRenderHint(QPainter::Antialiasing, false);
                    p.setPen(Qt::NoPen);
                    p.setBrush(Qt::white);
                    p.translate(-box.left(), -top);
                    for (const QPolygonF& poly : polygons)
                        p.drawPolygon(poly, Qt::WindingFill);
                }
                for (int y = top; y < std::min(top + kBand, box.bottom() + 1); ++y) {
                    const QRgb* row = reinterpret_cast<const QRgb*>(band.constScanLine(y - top));
                    for (int x = box.left(); x <= box.right(); ++x) {
                        const bool painted = (row[x - box.left()] & 0xFF) != 0;
                        if (painted == region.Contains(x, y))
                            continue;
                        if (differ++ == 0)
                            first = QString("%1,%2 painted %3").arg(x).arg(y).arg(painted);
                    }
                }
            }
            EXPECT_EQ(differ, 0) << "first at " << first.toStdString();
        }
    }
}

// The hatching of the fringe is left out where the white cone covers every
// pixel whole: with or without that limit, the fringe and the cone laid
// over a picture of every colour leave the same pixels, smooth or not, at
// every zoom of the county-list test; and so, on a plain canvas, does the
// hatch set from the fringe's rows less the cone's, the cone filled over it.
TEST_F(KatrinaConeFullHd, HatchingLeftOutUnderTheConeChangesNoPixel)
{
    state.whatif.ErrorPlusWinds = -1;
    for (const MembershipExtent& m : kMembershipExtents) {
        SCOPED_TRACE(m.name);
        MapCanvas c(m.size);
        Render(*plotter, c, ExtentAround(m));
        ASSERT_TRUE(state.track.HasTrack);
        const auto& avgErr = state.core.Basin.AvgErr;
        ASSERT_TRUE(
            IsInErrorSwath(state.whatif, state.track, avgErr, c.Transform(), false, state.map.Counties, &reporter));
        const std::vector<QPoint> cone = state.whatif.OutlinePixels;
        ASSERT_TRUE(
            IsInErrorSwath(state.whatif, state.track, avgErr, c.Transform(), true, state.map.Counties, &reporter));
        const std::vector<QPoint> fringe = state.whatif.OutlinePixels;
        const QRegion hatched = MapRegion::FromPolygon(cone.data(), static_cast<int>(cone.size()))
                                    .NotWhollyCovered(QRect(QPoint(), m.size));
        for (const bool smooth : {false, true}) {
            SCOPED_TRACE(smooth ? "smooth" : "plain");
            QImage under(m.size, QImage::Format_RGB32);
            for (int y = 0; y < under.height(); ++y)
                for (int x = 0; x < under.width(); ++x)
                    under.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
            QImage images[2] = {under.copy(), under.copy()};
            for (int limited = 0; limited < 2; ++limited) {
                MapCanvas canvas(images[limited]);
                canvas.SetAntialiasing(smooth);
                canvas.SetForeColor(mapcolor::Black);
                canvas.SetFillStyle(MapCanvas::FillUpwardDiagonal);
                canvas.SetFillColor(mapcolor::Black);
                if (limited != 0)
                    canvas.SetClipPixels(hatched);
                canvas.Polygon(fringe.data(), static_cast<int>(fringe.size()));
                canvas.SetClipRegion(nullptr);
                canvas.SetFillStyle(MapCanvas::FillSolid);
                canvas.SetFillColor(mapcolor::White);
                canvas.Polygon(cone.data(), static_cast<int>(cone.size()));
            }
            EXPECT_TRUE(images[0] == images[1]);
            if (!smooth) {
                // The hatch set from the fringe's rows, less the cone's,
                // with the cone filled over it, paints the same pixels.
                QImage byRows = under.copy();
                {
                    MapCanvas canvas(byRows);
                    canvas.SetForeColor(mapcolor::Black);
                    canvas.SetFillStyle(MapCanvas::FillUpwardDiagonal);
                    canvas.SetFillColor(mapcolor::Black);
                    EXPECT_FALSE(canvas.HatchPolygon(fringe.data(), static_cast<int>(fringe.size()), cone.data(),
                                                     static_cast<int>(cone.size())))
                        << "a borrowed image is hatched through Polygon";
                }
                MapCanvas own(m.size);
                own.PutImage(under);
                own.SetForeColor(mapcolor::Black);
                own.SetFillStyle(MapCanvas::FillUpwardDiagonal);
                own.SetFillColor(mapcolor::Black);
                ASSERT_TRUE(own.HatchPolygon(fringe.data(), static_cast<int>(fringe.size()), cone.data(),
                                             static_cast<int>(cone.size())));
                own.SetFillStyle(MapCanvas::FillSolid);
                own.SetFillColor(mapcolor::White);
                const int n = static_cast<int>(cone.size());
                own.PolyPolygon(cone.data(), n, &n, 1);
                EXPECT_TRUE(own.Image() == images[0]);
            }
            {
                // The hatch's outline drawn in bands is the outline drawn whole.
                MapCanvas banded(m.size), whole(m.size);
                whole.SetBandsAllowed(false);
                for (MapCanvas* canvas : {&banded, &whole}) {
                    canvas->PutImage(under);
                    canvas->SetAntialiasing(smooth);
                    canvas->SetForeColor(mapcolor::Black);
                    canvas->SetFillStyle(MapCanvas::FillUpwardDiagonal);
                    canvas->SetFillColor(mapcolor::Black);
                    ASSERT_TRUE(canvas->HatchPolygon(fringe.data(), static_cast<int>(fringe.size()), cone.data(),
                                                     static_cast<int>(cone.size())));
                }
                EXPECT_TRUE(banded.Image() == whole.Image());
            }
            // Where the cone lies on the canvas, its pixels are left out.
            const QPoint eye = c.Transform().ToPixel(state.track.HourlyLat[12], state.track.HourlyLon[12]);
            if (QRect(QPoint(), m.size).adjusted(20, 20, -20, -20).contains(eye)) {
                EXPECT_FALSE(hatched.contains(eye));
            }
        }
    }
}
