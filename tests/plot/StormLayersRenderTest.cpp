// The watch and warning, swath, probability, information-box, annotation
// and wind-tag layers drawn offscreen: Katrina 2005 advisory 26 over the real
// Gulf coast with the breakpoints named in its text, its forecast wind
// swath, and strike probabilities of fixture advisories, checked at pixels
// that matter. Every render is saved to the test output folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <QDir>
#include <QGuiApplication>

#include "basemap/BaseMapPainter.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapBoundaries.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapWindowHooks.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/WorkAhead.h"
#include "plot/HourlyComputation.h"
#include "plot/KatrinaFixture.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StandInLayers.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#include "plot/StrikeProbLayer.h"
#include "plot/WarningList.h"
#include "plot/WarningStripesLayer.h"
#include "plot/WindRadiiLayer.h"
#include "plot/WindSwathLayer.h"
#include "plot/WindTagsLayer.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

class RecordingGis : public GisExportWriter {
public:
    GisExportKind PendingKind() const override { return kind; }
    void WritePolygonLayer(const std::vector<GeoPoint>& points, const QString& name, bool last) override
    {
        calls.push_back(name + (last ? " last" : ""));
        sizes.push_back(static_cast<int>(points.size()));
        layers.push_back(points);
        if (last)
            kind = GisExportKind::None;
    }
    void WritePointLayer(const std::vector<GeoPoint>&, const std::vector<GisPointAttributes>&, bool) override {}
    void WriteLineLayer(const std::vector<GeoPoint>&, const QString&, bool) override {}
    void CancelPending() override
    {
        calls.push_back("cancelled");
        kind = GisExportKind::None;
    }
    GisExportKind kind = GisExportKind::None;
    QStringList calls;
    std::vector<int> sizes;
    std::vector<std::vector<GeoPoint>> layers;
};

class LayerRender : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::pair<const char*, const char*> kEnv[] = {{"MAROVANE_CORPUS", PLOT_CORPUS_DIR},
                                                            {"MAROVANE_APPDIR_SRC", PLOT_APPDIR_SRC},
                                                            {"MAROVANE_TEST_OUT", PLOT_TEST_OUT}};
        for (const auto& [name, value] : kEnv)
            if (qEnvironmentVariableIsEmpty(name))
                qputenv(name, value);
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_plot_layers_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }

    void SetUp() override
    {
        QString why;
        if (!LoadKatrina(state, &why))
            GTEST_SKIP() << why.toStdString();
        RecordingReporter r;
        ASSERT_TRUE(LoadReferenceTables(testsupport::SourceAppDir(), state.core.Tables, r))
            << r.messages.join("\n").toStdString();
        geographyLoaded = LoadMapFiles(state.map, testsupport::SourceAppDir(), r);
        // The northern Gulf: 95..80 W, 25..35 N on 600 x 400 pixels, 40 px a degree.
        state.map.Extent = MapExtent{35, 95, 25, 80};
        state.map.BaseMapCached = 0;
        state.mainwindow.DisplayMode = 1;
        state.mainwindow.ScreenResClass = 3;
        InstallSpecialDisplayStandIns(registry);
        InstallStormLayers(registry);
        registry.SetGisWriter(&gis);
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);
        canvas = std::make_unique<MapCanvas>(QSize(600, 400));
    }

    void TearDown() override
    {
        if (canvas && !saveName.isEmpty())
            canvas->Image().save(QDir(testsupport::TestOutputDir()).filePath(saveName));
    }

    QRgb Pixel(QPoint p) const { return canvas->Image().pixel(p) & 0xFFFFFF; }
    QRgb PixelAt(double lat, double lon) const { return Pixel(state.map.Transform.ToPixel(lat, lon)); }
    QPoint At(double lat, double lon) const { return state.map.Transform.ToPixel(lat, lon); }
    static QRgb Rgb(uint32_t legacy) { return ToQColor(legacy).rgb() & 0xFFFFFF; }
    WarnColors Colors() const { return WarnKindColors(); }
    // Breakpoint of a name (as warnloc2.dat spells it), 0 when absent.
    int Breakpoint(const QString& name) const
    {
        const auto& w = state.core.Tables.WarnPoints;
        for (int i = 1; i < static_cast<int>(w.size()); ++i)
            if (w[i].Name.trimmed() == name)
                return i;
        return 0;
    }
    // Ordinal of a breakpoint within its area.
    int OrdinalOf(int idx) const
    {
        const auto& w = state.core.Tables.WarnPoints;
        int n = 0;
        for (int i = 1; i <= idx; ++i)
            n += w[i].Area == w[idx].Area;
        return n;
    }

    ProgramState state;
    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    RecordingReporter reporter;
    RecordingGis gis;
    std::unique_ptr<StormPlotter> plotter;
    std::unique_ptr<MapCanvas> canvas;
    bool geographyLoaded = false;
    QString saveName;
};

}  // namespace

namespace {

// The watches and warnings of Katrina's advisory 26, by the breakpoints its
// text names, as the storm file stores them (type, from, to, area).
struct NamedEntry {
    int type;
    const char* from;
    const char* to;
};
const NamedEntry kKatrina26[] = {
    {1, "MORGAN CITY LA", "ALABAMA/FLORIDA BORDER"}, {3, "ALABAMA/FLORIDA BORDER", "DESTIN FL"},
    {2, "ALABAMA/FLORIDA BORDER", "DESTIN FL"},      {3, "MORGAN CITY LA", "INTRACOASTAL CITY LA"},
    {2, "MORGAN CITY LA", "INTRACOASTAL CITY LA"},   {3, "DESTIN FL", "INDIAN PASS FL"},
    {3, "INTRACOASTAL CITY LA", "CAMERON LA"},
};

}  // namespace

class WarningRender : public LayerRender {
protected:
    void SetUp() override
    {
        LayerRender::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AdvyRec& a = state.core.AdvyRecs[state.core.ActiveAdvy];
        if (CollectWarnEntries(a).empty()) {
            // A storm file decoded without its watches and warnings: the
            // entries of the advisory's text are put in by breakpoint name.
            int i = 0;
            for (const NamedEntry& e : kKatrina26) {
                const int f = Breakpoint(e.from), t = Breakpoint(e.to);
                ASSERT_GT(f, 0) << e.from;
                ASSERT_GT(t, 0) << e.to;
                a.WarnType[i] = static_cast<int16_t>(e.type);
                a.WarnFrom[i] = static_cast<int16_t>(OrdinalOf(f));
                a.WarnTo[i] = static_cast<int16_t>(OrdinalOf(t));
                a.WarnArea[i] = state.core.Tables.WarnPoints[f].Area;
                ++i;
            }
        }
    }
    // Pixels of a colour in the (2r+1)-square around p.
    int CountAround(QPoint p, QRgb color, int r = 3) const
    {
        int n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (canvas->Rect().contains(q))
                    n += Pixel(q) == color;
            }
        return n;
    }
    // The middle coast point of the stripe between two named breakpoints.
    QPoint StripeMiddle(const char* from, const char* to) const
    {
        const auto& t = state.core.Tables;
        const auto lines = WarningStripesLayer::StripeLines(t, t.WarnPoints[Breakpoint(from)].FirstCoastPt,
                                                            t.WarnPoints[Breakpoint(to)].FirstCoastPt);
        EXPECT_FALSE(lines.empty()) << from << " - " << to;
        if (lines.empty())
            return {};
        const CoastPointRec& c = t.CoastPoints[lines[lines.size() / 2]];
        return At(c.Lat, c.Lon);
    }
};

TEST_F(WarningRender, Katrina26StripesAlongTheCoastWithTheirLegend)
{
    saveName = "katrina-26-warning-stripes.png";
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack) << reporter.messages.join("\n").toStdString();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    const WarnColors c = Colors();

    // Hurricane warning along the Mississippi coast; tropical-storm warning
    // east of Destin and west of Intracoastal City.
    EXPECT_GE(CountAround(StripeMiddle("MOUTH OF THE PEARL RIVER", "MISSISSIPPI/ALABAMA BDR"), Rgb(c.HurricaneWarning)),
              20);
    EXPECT_GE(CountAround(StripeMiddle("DESTIN FL", "INDIAN PASS FL"), Rgb(c.TSWarning)), 20);
    EXPECT_GE(CountAround(StripeMiddle("INTRACOASTAL CITY LA", "CAMERON LA"), Rgb(c.TSWarning)), 20);
    // Hurricane watch under a tropical-storm warning: the warning in the
    // middle, the watch as a border on both sides.
    const QPoint mid = StripeMiddle("ALABAMA/FLORIDA BORDER", "DESTIN FL");
    EXPECT_GE(CountAround(mid, Rgb(c.TSWarning), 2), 10);
    EXPECT_GE(CountAround(mid, Rgb(c.HurricaneWatch), 9), 20);
    // Nothing of the kinds far from the warned coast (the Florida peninsula's west coast).
    EXPECT_EQ(CountAround(At(27.0, 82.6), Rgb(c.TSWarning), 5), 0);

    // The legend band along the bottom: four swatches in the kinds' colours.
    const MapTransform& t = state.map.Transform;
    const double y = 25 + std::abs(15.0 * t.DegPerPixY());
    for (int k = 0; k < 4; ++k) {
        const double x = 95 - 15.0 / 16 - k * 15.0 / 4;
        const QPoint swatch(RoundPixel(t.X(x) - 16), RoundPixel(t.Y(y) + 7));
        EXPECT_EQ(Pixel(swatch), Rgb(c.ForType(k + 1))) << "legend " << k;
    }
    EXPECT_EQ(Pixel(QPoint(2, 398)), 0xFFFFFFu);
}

TEST_F(WarningRender, Katrina26FlagsShowTheMostSevereKindAtSharedBreakpoints)
{
    saveName = "katrina-26-warning-flags.png";
    state.plot.ShowWarnStripes = 0;
    state.plot.ShowWarnFlags = -1;
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack);
    const WarnColors c = Colors();
    const FlagGeometry g = FlagGeometryFor(15);
    const double a = g.Side;
    const auto foot = [&](const char* name) {
        const WarnPointRec& w = state.core.Tables.WarnPoints[Breakpoint(name)];
        return std::pair<double, double>(w.Lat, w.Lon);
    };
    const auto upperFlag = [&](const char* name, double pole) {
        const auto [lat, lon] = foot(name);
        return PixelAt(lat + pole - a / 6, lon + a / 6);
    };
    const auto lowerFlag = [&](const char* name) {
        const auto [lat, lon] = foot(name);
        return PixelAt(lat + g.PoleHu - a - g.Gap - a / 6, lon + a / 6);
    };
    // Morgan City: hurricane warning eastward, watch and tropical-storm
    // warning westward: the double hurricane-warning flag, whichever entry drew it.
    EXPECT_EQ(upperFlag("MORGAN CITY LA", g.PoleHu), Rgb(c.HurricaneWarning));
    EXPECT_EQ(lowerFlag("MORGAN CITY LA"), Rgb(c.HurricaneWarning));
    // Intracoastal City: hurricane watch and tropical-storm warnings meet.
    EXPECT_EQ(upperFlag("INTRACOASTAL CITY LA", g.PoleHu), Rgb(c.HurricaneWatch));
    EXPECT_EQ(lowerFlag("INTRACOASTAL CITY LA"), Rgb(c.HurricaneWatch));
    // Cameron and Indian Pass: one tropical-storm warning flag on a shorter pole.
    for (const char* name : {"CAMERON LA", "INDIAN PASS FL"}) {
        EXPECT_EQ(upperFlag(name, g.PoleTs), Rgb(c.TSWarning)) << name;
        const auto [lat, lon] = foot(name);
        EXPECT_NE(PixelAt(lat + g.PoleHu - a / 6, lon + a / 6), Rgb(c.TSWarning)) << name;
        // The pole runs up from the foot.
        EXPECT_EQ(PixelAt(lat + g.PoleTs / 2, lon), 0u) << name;
    }
    // The black centre square of a flag.
    const auto [lat, lon] = foot("CAMERON LA");
    EXPECT_EQ(PixelAt(lat + g.PoleTs - a / 2, lon + a / 2), 0u);
}

TEST_F(WarningRender, LegendGivesWayToTheBriefingInfoBox)
{
    state.plot.InfoBoxOn = -1;
    state.plot.InfoBoxPosX = 0.1f;
    state.plot.InfoBoxPosY = 0.97f;
    plotter->DoStandardPlot(*canvas);
    const MapTransform& t = state.map.Transform;
    const double y = 25 + std::abs(15.0 * t.DegPerPixY());
    const QPoint swatch(RoundPixel(t.X(95 - 15.0 / 16) - 16), RoundPixel(t.Y(y) + 7));
    EXPECT_NE(Pixel(swatch), Rgb(Colors().HurricaneWarning)) << "no legend under a briefing box";
    // The box itself, white inside, near the top-right corner: pushed back
    // onto the map, the corrected place is kept.
    EXPECT_GT(state.plot.InfoBoxPosX, 0.12f);
    EXPECT_LE(state.plot.InfoBoxPosX, 0.97f);
    const QPoint inside(RoundPixel(t.X(80 + state.plot.InfoBoxPosX * 15)) + 2,
                        RoundPixel(t.Y(25 + state.plot.InfoBoxPosY * 10)) + 2);
    EXPECT_EQ(Pixel(inside), 0xFFFFFFu);
    const QImage briefing = canvas->Image().copy();
    briefing.save(QDir(testsupport::TestOutputDir()).filePath("katrina-26-briefing-info-box.png"));

    state.plot.InfoBoxTechnical = -1;
    state.plot.TitlePanelTexts = {
        "Katrina Advisory # 26", "08/29/05  4 AM CDT", "Current", "28.8N 89.6W", "130 Kt", "N at 13 Kt"};
    plotter->PlotStormOnMap(*canvas);
    saveName = "katrina-26-technical-info-box.png";
    EXPECT_EQ(Pixel(swatch), Rgb(Colors().HurricaneWarning)) << "the technical box keeps the legend";
}

TEST_F(LayerRender, Katrina26WindSwathWithItsLegendAndDisclaimer)
{
    saveName = "katrina-26-wind-swath.png";
    state.mainwindow.DisplayMode = 3;
    state.plot.ShowWarnStripes = 0;
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(state.mainwindow.DisplayMode, 3);
    EXPECT_EQ(state.map.OverlayRedraw, 0);
    const TrackState& tr = state.track;
    const QRgb w34 = Rgb(state.core.Settings.Colors.SlotColor[Wind34Slot]);
    const QRgb w50 = Rgb(state.core.Settings.Colors.SlotColor[Wind50Slot]);
    const QRgb w64 = Rgb(state.core.Settings.Colors.SlotColor[Wind64Slot]);
    const auto between = [&](const HourSectorEdges& inner, const HourSectorEdges& outer, int h, int s) {
        const GeoPoint a = inner[h][s], b = outer[h][s];
        return At((a.Lat + b.Lat) / 2, (a.Lon + b.Lon) / 2);
    };
    // Sampled along the track: 64 kt near the centre, 50 kt between the 64
    // and 50-kt edges, 34 kt between the 50 and 34-kt edges (east and west).
    int in64 = 0, in50 = 0, in34 = 0, samples = 0;
    for (int h : {0, 6, 12, 18}) {
        for (int s : {9, 27}) {
            const GeoPoint e64 = tr.WindEdge64[h][s];
            in64 += Pixel(At((e64.Lat + tr.HourlyLat[h]) / 2 + 0.02, (e64.Lon + tr.HourlyLon[h]) / 2)) == w64;
            in50 += Pixel(between(tr.WindEdge64, tr.WindEdge50, h, s)) == w50;
            in34 += Pixel(between(tr.WindEdge50, tr.WindEdge34, h, s)) == w34;
            ++samples;
        }
    }
    EXPECT_GE(in64, samples - 3);
    EXPECT_GE(in50, samples - 3);
    EXPECT_GE(in34, samples - 3);
    // Far from the storm no swath colour (south of the Florida Keys' latitude, east).
    for (QRgb col : {w34, w50, w64})
        EXPECT_NE(PixelAt(25.6, 81.0), col);

    // Legend swatches in the title band.
    const MapTransform& t = state.map.Transform;
    const QRgb cols[3] = {w34, w50, w64};
    for (int k = 1; k <= 3; ++k) {
        const double x = 95 - 15.0 / 6 * (k + 2);
        EXPECT_EQ(Pixel(QPoint(RoundPixel(t.X(x) - 12), RoundPixel(t.Y(35) + 7))), cols[k - 1]) << k;
    }
    // The disclaimer's band below the title: three lines, white at its right end.
    EXPECT_EQ(Pixel(QPoint(598, 40)), 0xFFFFFFu);
    EXPECT_NE(Pixel(QPoint(598, 50)), 0xFFFFFFu);
}

TEST_F(LayerRender, SwathExportWritesOneLayerPerThreshold)
{
    state.mainwindow.DisplayMode = 3;
    gis.kind = GisExportKind::WindSwath;
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack);
    EXPECT_EQ(gis.calls, (QStringList{"39", "58", "74 last"}));
    EXPECT_EQ(gis.kind, GisExportKind::None);
    // The 34-kt outline holds the storm's hour-0 position inside its box.
    ASSERT_FALSE(gis.layers.empty());
    double minLat = 90, maxLat = -90, minLon = 360, maxLon = 0;
    for (const GeoPoint& p : gis.layers[0]) {
        minLat = std::min(minLat, p.Lat), maxLat = std::max(maxLat, p.Lat);
        minLon = std::min(minLon, p.Lon), maxLon = std::max(maxLon, p.Lon);
    }
    EXPECT_LT(minLat, 28.8f);
    EXPECT_GT(maxLat, 33.0f);
    EXPECT_LT(minLon, 89.6f);
    EXPECT_GT(maxLon, 89.6f);
    EXPECT_GE(gis.sizes[0], 36);
}

TEST_F(LayerRender, SwathExportOfAWeakStormEndsWithAMessage)
{
    state.mainwindow.DisplayMode = 3;
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack);
    // A storm that never exceeds 34 kt within 72 hours.
    state.track.HourlyMaxWind.fill(34);
    gis.kind = GisExportKind::WindSwath;
    plotter->PlotStormOnMap(*canvas);
    EXPECT_EQ(gis.calls, QStringList{"cancelled"});
    EXPECT_EQ(gis.kind, GisExportKind::None);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith("No wind swath could be exported"));
    // A 45-kt storm: the single layer "39", the last.
    state.track.HourlyMaxWind.fill(45);
    gis.kind = GisExportKind::WindSwath;
    gis.calls.clear();
    plotter->PlotStormOnMap(*canvas);
    EXPECT_EQ(gis.calls, QStringList{"39 last"});
    // Peaking at exactly 64 kt: "39" and "58" only.
    state.track.HourlyMaxWind.fill(64);
    gis.kind = GisExportKind::WindSwath;
    gis.calls.clear();
    plotter->PlotStormOnMap(*canvas);
    EXPECT_EQ(gis.calls, (QStringList{"39", "58 last"}));
}

class ProbRender : public LayerRender {
protected:
    // Sites inside the map, nearest to the storm first.
    std::vector<int> VisibleSites() const
    {
        std::vector<std::pair<double, int>> d;
        const auto& sites = state.core.Tables.ProbSites;
        for (int i = 1; i <= kProbSiteCount; ++i) {
            const QPoint p = At(sites[i].Lat, sites[i].Lon);
            if (p.x() > 5 && p.x() < 560 && p.y() > 50 && p.y() < 370)
                d.push_back({std::hypot(sites[i].Lat - 28.8, sites[i].Lon - 89.6), i});
        }
        std::sort(d.begin(), d.end());
        std::vector<int> out;
        for (const auto& [dist, i] : d)
            out.push_back(i);
        return out;
    }
    QRgb BoxColor(int site) const
    {
        const auto& s = state.core.Tables.ProbSites[site];
        return Pixel(At(s.Lat, s.Lon) + QPoint(-1, 6));
    }
};

TEST_F(ProbRender, RatiosColourTheBoxesRelativeToTheBestSite)
{
    saveName = "strike-probabilities-fixture.png";
    state.plot.ProbabilitiesOn = -1;
    state.plot.ShowWarnStripes = 0;
    plotter->DoStandardPlot(*canvas);  // the transform the sites are found with
    AdvyRec& a = state.core.AdvyRecs[state.core.ActiveAdvy];
    a.Probs.fill(0);
    const std::vector<int> sites = VisibleSites();
    ASSERT_GE(sites.size(), 4u);
    // The nearest site and a far one with the same probability: the far one
    // has the longer lead time, the smaller possible probability and so the
    // larger ratio; it is the best site, the near one lower.
    const int nearSite = sites.front(), farSite = sites.back();
    a.Probs[nearSite] = 20;
    a.Probs[farSite] = 20;
    plotter->PlotStormOnMap(*canvas);
    ASSERT_TRUE(state.track.HasTrack);
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_EQ(BoxColor(farSite), Rgb(LegacyRGB(255, 160, 160, true)));
    EXPECT_NE(BoxColor(nearSite), BoxColor(farSite));
    EXPECT_EQ(BoxColor(sites[1]), 0xFFFFFFu) << "0 shows \"-\" in white";
    // The legend's swatches in the bottom band: white, light blue, yellow, light red.
    const MapTransform& t = state.map.Transform;
    const double b = 25 + std::abs(15.0 * t.DegPerPixY());
    const uint32_t cols[4] = {0xFFFFFF, LegacyRGB(200, 200, 255, true), 0x00FFFF, LegacyRGB(255, 160, 160, true)};
    for (int k = 1; k <= 4; ++k) {
        const double x = 95 - 15.0 * (5 + k) / 10;
        EXPECT_EQ(Pixel(QPoint(RoundPixel(t.X(x) - 12), RoundPixel(t.Y(b) + 7))), Rgb(cols[k - 1])) << k;
    }
}

TEST_F(ProbRender, NotReceivedShowsOnTheMapNotInAMessageDuringTheRedraw)
{
    saveName = "strike-probabilities-not-received.png";
    state.plot.ProbabilitiesOn = -1;
    AdvyRec& a = state.core.AdvyRecs[state.core.ActiveAdvy];
    a.Probs.fill(0);
    a.Probs[1] = 101;
    plotter->DoStandardPlot(*canvas);
    plotter->PlotStormOnMap(*canvas);
    EXPECT_TRUE(reporter.messages.isEmpty()) << "no message box from inside a redraw";
    for (int s : VisibleSites())
        EXPECT_EQ(BoxColor(s), 0xFFFFFFu) << s;
    PlotView v(state);
    EXPECT_TRUE(ProbabilitiesNotReceivedNotice(v).has_value());
    EXPECT_FALSE(ProbabilitiesNotReceivedNotice(v).has_value());
}

TEST_F(LayerRender, AnnotationsAndWindTagsOverTheSingleTrack)
{
    saveName = "katrina-26-annotations-wind-tags.png";
    state.plot.ShowWarnStripes = 0;
    // A red annotation whose text looks like markup: printed as its characters.
    AnnotationRec note;
    note.AnchorY = 33.5f;
    note.AnchorX = 93.0f;
    note.AnnotationText = "<b>EVACUATE</b> zone A";
    note.TextColor = 0x0000FF;
    note.TextSize = 10;
    state.plot.Annotations.Items.push_back(note);
    state.plot.AnnotOn = -1;
    // A wind tag one degree east of the storm, inside its hurricane winds,
    // and one far away with no wind.
    state.core.Settings.WindTags.Tags = {{28.8f, 88.6f}, {33.5f, 82.0f}};
    state.plot.WindTagsOn = -1;
    state.plot.WindTagsInKnots = -1;
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack);

    // Red text from the anchor rightwards, wider than the plain word alone.
    const QPoint anchor = At(33.5, 93.0);
    int reddest = -1;
    for (int x = anchor.x(); x < 600; ++x)
        for (int y = anchor.y(); y < anchor.y() + 16; ++y)
            if (Pixel(QPoint(x, y)) == 0xFF0000u)
                reddest = std::max(reddest, x);
    MapCanvas probe(QSize(10, 10));
    probe.SetFontName("Arial");
    probe.SetFontSize(10);
    EXPECT_GT(reddest - anchor.x(), probe.TextSizePixels("EVACUATE zone A").width() + 10);

    // The near tag: its speed box (white) at the tag point; the far tag: arrow only.
    const QPoint nearTag = At(28.8, 88.6);
    EXPECT_EQ(Pixel(nearTag + QPoint(-1, 6)), 0xFFFFFFu);
    const WindTagReading r = ReadWindTag(state.track, 28.8f, 88.6f, 0);
    EXPECT_GE(r.WindKt, 64);
    const QPoint farCentre = At(33.5, 82.0) + QPoint(4, 6);
    const auto arrow = WindArrowOffsets(ReadWindTag(state.track, 33.5f, 82.0f, 0).Direction);
    const auto blackNear = [&](QPoint p) {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                n += Pixel(p + QPoint(dx, dy)) == 0;
        return n;
    };
    // Along the shaft, from tail to head.
    for (int q : {1, 2, 3})
        EXPECT_GE(blackNear(farCentre + (arrow[0] * (4 - q) + arrow[1] * q) / 4), 1) << "shaft " << q;
    // No speed box: the wind there is below tropical-storm strength.
    EXPECT_NE(Pixel(At(33.5, 82.0) + QPoint(-1, 6)), 0xFFFFFFu);
}

namespace {

// Pixels that differ between two images, with their box, for the message.
std::string Differences(const QImage& a, const QImage& b)
{
    QRect box;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
                ++n;
            }
    return std::to_string(n) + " pixels differ within " + std::to_string(box.x()) + "," + std::to_string(box.y()) +
           " " + std::to_string(box.width()) + "x" + std::to_string(box.height());
}

}  // namespace

// The single-track display keeps its coastal stripes as a picture of their
// own (or, on the screen's smooth canvas, the whole canvas under and over
// the stripes, the land outline and the names), and the wind-swath display
// the picture under its laid-over plot (the fills and the map's outlines),
// from one redraw to the next. Every redraw must show what a plotter that
// never drew before shows, on a smooth canvas as on a plain one: also after
// the wind colour (drawn under the stripes) or the warning colours change, a
// warning entry changes, a layer is switched on or off, the extent or the
// advisory change, the display changes to the other of the two and back
// (the single-track display fills the lakes, the swath draws them as
// outlines; a zoom in between makes the kept base map the other display's),
// or the information box (which leaves its own type on the canvas) is on.
class KeptPictures : public WarningRender {
protected:
    void RunSteps(int displayMode, bool smooth)
    {
        ASSERT_TRUE(geographyLoaded);
        state.mainwindow.DisplayMode = static_cast<int16_t>(displayMode);
        MapCanvas kept(QSize(1920, 1080));
        kept.SetAntialiasing(smooth);
        int advy25 = 0;
        for (int i = 1; i <= state.core.AdvyCount; ++i)
            if (state.core.AdvyRecs[i].AdvyNumber == 25)
                advy25 = i;
        const int advy26 = state.core.ActiveAdvy;
        auto& colourSlots = state.core.Settings.Colors.SlotColor;
        const uint32_t wind34 = colourSlots[Wind34Slot], warn = colourSlots[MEOW110Slot];
        // Advisory 26's last entry becomes a hurricane warning.
        const auto hurricaneWarning = [](ProgramState& s) {
            AdvyRec& a = s.core.AdvyRecs[s.core.ActiveAdvy];
            size_t last = 0;
            while (last + 1 < a.WarnType.size() && a.WarnType[last + 1] > 0)
                ++last;
            a.WarnType[last] = 1;
        };
        const auto flags = [](int16_t on) { return [on](ProgramState& s) { s.plot.ShowWarnFlags = on; }; };
        const auto stripes = [](int16_t on) { return [on](ProgramState& s) { s.plot.ShowWarnStripes = on; }; };
        const auto display = [](int mode) {
            return [mode](ProgramState& s) { s.mainwindow.DisplayMode = static_cast<int16_t>(mode); };
        };
        const int other = displayMode == 1 ? 3 : 1;
        const auto infoBox = [](ProgramState& s) { s.plot.InfoBoxOn = -1; };
        struct Step {
            const char* name;
            MapExtent extent;
            int advy;
            uint32_t wind34, warn;
            bool standard;                              // through the standard redraw (new advisory)
            std::function<void(ProgramState&)> change;  // before the redraw (optional)
        };
        const MapExtent gulf{35, 95, 25, 80}, wide{40, 100, 20, 70}, florida{31, 88, 24, 79};
        const Step steps[] = {
            {"first", gulf, advy26, wind34, warn, true, {}},
            {"again", gulf, advy26, wind34, warn, false, {}},
            {"third time", gulf, advy26, wind34, warn, false, {}},
            {"34-kt colour", gulf, advy26, mapcolor::Red, warn, false, {}},
            {"warning colours", gulf, advy26, mapcolor::Red, mapcolor::Blue, false, {}},
            {"an entry changed", gulf, advy26, mapcolor::Red, mapcolor::Blue, false, hurricaneWarning},
            {"an entry changed, again", gulf, advy26, mapcolor::Red, mapcolor::Blue, false, {}},
            {"flags on", gulf, advy26, mapcolor::Red, mapcolor::Blue, false, flags(-1)},
            {"flags on, again", gulf, advy26, mapcolor::Red, mapcolor::Blue, false, {}},
            {"stripes off", gulf, advy26, mapcolor::Red, mapcolor::Blue, false, stripes(0)},
            {"stripes on", gulf, advy26, mapcolor::Red, mapcolor::Blue, false, stripes(-1)},
            {"stripes on, again", gulf, advy26, mapcolor::Red, mapcolor::Blue, false, {}},
            {"the other display", gulf, advy26, mapcolor::Red, mapcolor::Blue, true, display(other)},
            {"zoomed in the other display", florida, advy26, mapcolor::Red, mapcolor::Blue, false, {}},
            {"back to the display", florida, advy26, mapcolor::Red, mapcolor::Blue, true, display(displayMode)},
            {"back to the display, again", florida, advy26, mapcolor::Red, mapcolor::Blue, false, {}},
            {"information box", florida, advy26, mapcolor::Red, mapcolor::Blue, false, infoBox},
            {"information box, again", florida, advy26, mapcolor::Red, mapcolor::Blue, false, {}},
            {"information box, a third time", florida, advy26, mapcolor::Red, mapcolor::Blue, false, {}},
            {"wider", wide, advy26, mapcolor::Red, mapcolor::Blue, false, {}},
            {"wider again", wide, advy26, mapcolor::Red, mapcolor::Blue, false, {}},
            {"advisory 25", wide, advy25, mapcolor::Red, mapcolor::Blue, true, {}},
            {"advisory 25 again", wide, advy25, mapcolor::Red, mapcolor::Blue, false, {}},
        };
        MapExtent last{0, 0, 0, 0};
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            if (s.advy == 0)
                continue;
            if (!(last == s.extent)) {
                // As the zoom commands change it: fitted to the canvas, base map stale.
                last = s.extent;
                state.map.Extent = s.extent;
                RecordingMapHooks mapHooks;
                SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, kept.Size(), mapHooks);
                state.map.BaseMapCached = 0;
            }
            state.core.ActiveAdvy = s.advy;
            colourSlots[Wind34Slot] = s.wind34;
            colourSlots[MEOW110Slot] = s.warn;
            if (s.change)
                s.change(state);
            if (s.standard)
                plotter->DoStandardPlot(kept);
            else
                plotter->PlotStormOnMap(kept);

            PlotLayerRegistry freshLayers;
            InstallSpecialDisplayStandIns(freshLayers);
            InstallStormLayers(freshLayers);
            StormPlotter fresh(PlotView(state), freshLayers, hooks, reporter);
            MapCanvas reference(QSize(1920, 1080));
            reference.SetAntialiasing(smooth);
            fresh.PlotStormOnMap(reference);
            const bool same = kept.Image() == reference.Image();
            if (!same) {
                const QString stem =
                    QString("kept-mode%1%2-%3").arg(displayMode).arg(smooth ? "-smooth" : "").arg(s.name);
                kept.Image().save(QDir(testsupport::TestOutputDir()).filePath(stem + "-kept.png"));
                reference.Image().save(QDir(testsupport::TestOutputDir()).filePath(stem + "-fresh.png"));
            }
            EXPECT_TRUE(same) << Differences(kept.Image(), reference.Image());
        }
        EXPECT_EQ(state.mainwindow.DisplayMode, displayMode);
    }
};

struct KeptCase {
    const char* name;
    int displayMode;
    bool smooth;
};
void PrintTo(const KeptCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeptDisplays : public KeptPictures, public testing::WithParamInterface<KeptCase> {};

TEST_P(KeptDisplays, ShowWhatAFreshRedrawShows)
{
    RunSteps(GetParam().displayMode, GetParam().smooth);
}

INSTANTIATE_TEST_SUITE_P(Displays, KeptDisplays,
                         testing::Values(KeptCase{"SingleTrack", 1, false}, KeptCase{"SingleTrackSmooth", 1, true},
                                         KeptCase{"WindSwath", 3, false}, KeptCase{"WindSwathSmooth", 3, true}),
                         [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// The stripes are a crisp band of one screen width at every zoom, in colours
// that none of the wind fills has, on the screen or printed in grey: close
// up they no longer swallow the coast and the wind rings beside it.
TEST_F(WarningRender, StripesKeepTheirWidthAndStandApartFromTheWindFills)
{
    ASSERT_TRUE(geographyLoaded);
    const WarnColors colors = Colors();
    const QSize size(1920, 1080);
    // Width of the band of colour across the middle of the coast line from
    // point k to k + 1 (0 when the middle is not in the colour).
    const auto widthAcross = [](const QImage& img, QPointF a, QPointF b, QRgb color) {
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        const QPointF n(-d.y() / len, d.x() / len);
        const QPointF m = (a + b) / 2;
        const auto in = [&](double t) {
            const QPoint q = (m + n * t).toPoint();
            return img.rect().contains(q) && (img.pixel(q) & 0xFFFFFF) == color;
        };
        if (!in(0))
            return 0.0;
        double lo = 0, hi = 0;
        while (lo > -40 && in(lo - 0.25))
            lo -= 0.25;
        while (hi < 40 && in(hi + 0.25))
            hi += 0.25;
        return hi - lo + 0.25;
    };
    const MapExtent gulf{35, 95, 25, 80}, delta{31, 91, 28, 87};
    std::vector<double> medians;
    for (const MapExtent& extent : {gulf, delta}) {
        SCOPED_TRACE(extent.LeftLon - extent.RightLon);
        state.map.Extent = extent;
        RecordingMapHooks mapHooks;
        SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, size, mapHooks);
        state.map.BaseMapCached = 0;
        MapCanvas screen(size);
        screen.SetAntialiasing(true);
        plotter->DoStandardPlot(screen);
        const QImage img = screen.Image();
        const MapTransform& t = screen.Transform();
        // The hurricane warning, drawn last, from Morgan City to the Alabama/Florida border.
        const auto& tables = state.core.Tables;
        const auto lines =
            WarningStripesLayer::StripeLines(tables, tables.WarnPoints[Breakpoint("MORGAN CITY LA")].FirstCoastPt,
                                             tables.WarnPoints[Breakpoint("ALABAMA/FLORIDA BORDER")].FirstCoastPt);
        ASSERT_FALSE(lines.empty());
        std::vector<double> widths;
        for (int k : lines) {
            const CoastPointRec& a = tables.CoastPoints[k];
            const CoastPointRec& b = tables.CoastPoints[k + 1];
            const QPointF pa = t.ToPixelF(a.Lat, a.Lon), pb = t.ToPixelF(b.Lat, b.Lon);
            if (std::hypot(pb.x() - pa.x(), pb.y() - pa.y()) < 8)
                continue;
            const double w = widthAcross(img, pa, pb, Rgb(colors.HurricaneWarning));
            if (w > 0)
                widths.push_back(w);
        }
        ASSERT_GE(widths.size(), 5u) << "too few coast lines of the band measured";
        std::sort(widths.begin(), widths.end());
        const double median = widths[widths.size() / 2];
        EXPECT_GE(median, StripeWidthPixels(1) - 1.0);
        EXPECT_LE(median, StripeWidthPixels(1) + 1.5);
        medians.push_back(median);
    }
    ASSERT_EQ(medians.size(), 2u);
    EXPECT_LE(std::abs(medians[0] - medians[1]), 1.0) << "the band grew with the zoom";

    // The wind fills: the three wind-radii and swath colours and the six envelope classes.
    const auto& fillColours = state.core.Settings.Colors.SlotColor;
    const auto grey = [](QRgb rgb) {
        QImage one(1, 1, QImage::Format_RGB32);
        one.setPixel(0, 0, rgb);
        return qGray(one.convertToFormat(QImage::Format_Grayscale8).pixel(0, 0));
    };
    for (int type = 1; type <= 4; ++type) {
        const QColor s = ToQColor(colors.ForType(type));
        for (int slot = Wind34Slot; slot <= MEOW110Slot; ++slot) {
            const QColor f = ToQColor(fillColours[static_cast<size_t>(slot)]);
            const double d = std::sqrt(std::pow(s.red() - f.red(), 2) + std::pow(s.green() - f.green(), 2) +
                                       std::pow(s.blue() - f.blue(), 2));
            EXPECT_GE(d, 100) << "kind " << type << " against fill slot " << slot;
            EXPECT_GE(std::abs(grey(s.rgb()) - grey(f.rgb())), 16)
                << "printed in grey: kind " << type << ", slot " << slot;
        }
        for (int other = type + 1; other <= 4; ++other)
            EXPECT_NE(colors.ForType(type), colors.ForType(other));
    }
}

// The stripes laid on from their picture kept from the last redraw paint the
// pixels of a picture made anew, at every zoom and on both canvases.
TEST_F(KeptPictures, StripesLaidFromTheirPictureMatchStripesDrawn)
{
    ASSERT_TRUE(geographyLoaded);
    const MapExtent extents[] = {{55, 100, 0, 20}, {35, 95, 25, 80}, {31, 91, 28, 87}};
    const std::vector<WarnEntry> entries = CollectWarnEntries(state.core.AdvyRecs[state.core.ActiveAdvy]);
    ASSERT_FALSE(entries.empty());
    StripePicture picture;
    for (const MapExtent& e : extents) {
        SCOPED_TRACE(e.LeftLon);
        state.map.Extent = e;
        RecordingMapHooks mapHooks;
        SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, QSize(1920, 1080), mapHooks);
        for (int round = 0; round < 4; ++round) {
            // Rounds 2 and 3 on the screen's smooth canvases.
            MapCanvas drawn(QSize(1920, 1080)), laid(QSize(1920, 1080));
            drawn.SetAntialiasing(round >= 2);
            laid.SetAntialiasing(round >= 2);
            for (MapCanvas* c : {&drawn, &laid}) {
                BaseMapPainter::DrawCurrentMap(*c, state.map, plotter->View().BaseMapOptionsNow());
                PlotContext ctx{*c, c->Transform(), plotter->View(), reporter, *plotter};
                WarningStripesLayer::Draw(ctx, entries, Colors(), c == &laid ? &picture : nullptr);
            }
            EXPECT_TRUE(drawn.Image() == laid.Image())
                << "round " << round << ": " << Differences(drawn.Image(), laid.Image());
        }
    }
}

// The canvas with an image of its own copies the picture's band onto it
// run by run; the painter of a borrowed device paints the picture over it.
// Both must give the same pixels, at every zoom, crisp and smooth.
TEST_F(KeptPictures, StripesCopiedRunByRunMatchThePicturePainted)
{
    ASSERT_TRUE(geographyLoaded);
    const MapExtent extents[] = {{55, 100, 0, 20}, {35, 95, 25, 80}, {31, 91, 28, 87}, {30.5f, 90.5f, 29, 88}};
    const std::vector<WarnEntry> entries = CollectWarnEntries(state.core.AdvyRecs[state.core.ActiveAdvy]);
    ASSERT_FALSE(entries.empty());
    for (const bool smooth : {false, true}) {
        StripePicture picture;
        for (const MapExtent& e : extents) {
            SCOPED_TRACE(QString("extent %1, %2").arg(e.LeftLon).arg(smooth ? "smooth" : "crisp").toStdString());
            state.map.Extent = e;
            RecordingMapHooks mapHooks;
            SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, QSize(1920, 1080), mapHooks);
            MapCanvas copied(QSize(1920, 1080));
            copied.SetAntialiasing(smooth);
            BaseMapPainter::DrawCurrentMap(copied, state.map, plotter->View().BaseMapOptionsNow());
            QImage painted = copied.Image().copy();
            const QImage map = painted.copy();
            {
                MapCanvas borrowed(painted);
                borrowed.SetAntialiasing(smooth);
                borrowed.SetScale(state.map.Extent);
                borrowed.SetState(copied.State());
                PlotContext ctx{borrowed, borrowed.Transform(), plotter->View(), reporter, *plotter};
                WarningStripesLayer::Draw(ctx, entries, Colors());
            }
            PlotContext ctx{copied, copied.Transform(), plotter->View(), reporter, *plotter};
            WarningStripesLayer::Draw(ctx, entries, Colors(), &picture);
            EXPECT_FALSE(painted == map) << "no stripe on this map";
            EXPECT_TRUE(copied.Image() == painted) << Differences(copied.Image(), painted);
        }
    }
}

// The map files read again with another coast at the same map (the land
// set as the reader leaves it, not yet projected): the stripes' kept
// picture, and one begun ahead for the coast before, carry the old coast's
// outline over the band and must not be laid on.
TEST_F(KeptPictures, StripesFollowTheCoastOfMapFilesReadAgain)
{
    ASSERT_TRUE(geographyLoaded);
    const std::vector<WarnEntry> entries = CollectWarnEntries(state.core.AdvyRecs[state.core.ActiveAdvy]);
    ASSERT_FALSE(entries.empty());
    state.map.Extent = MapExtent{31, 91, 28, 87};
    RecordingMapHooks mapHooks;
    SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, QSize(1920, 1080), mapHooks);
    for (const bool ahead : {false, true}) {
        StripePicture picture;
        StripesAhead begun;
        for (const char* step : {"as read", "again", "coast read again, moved north", "again after that"}) {
            SCOPED_TRACE(QString("%1%2").arg(step, ahead ? ", begun ahead" : "").toStdString());
            if (std::string(step) == "coast read again, moved north") {
                PolySet land;
                land.Points = state.map.Geo.Land.Points;
                for (MapPointRec& p : land.Points)
                    p.Lat += 0.05f;
                land.PolyCounts = state.map.Geo.Land.PolyCounts;
                land.Pixels.assign(land.Points.size(), QPoint());
                state.map.Geo.Land = std::move(land);
            }
            MapCanvas drawn(QSize(1920, 1080)), laid(QSize(1920, 1080));
            for (MapCanvas* c : {&drawn, &laid}) {
                BaseMapPainter::DrawCurrentMap(*c, state.map, plotter->View().BaseMapOptionsNow());
                PlotContext ctx{*c, c->Transform(), plotter->View(), reporter, *plotter};
                if (c == &laid && ahead)
                    WarningStripesLayer::Prepare(ctx, entries, Colors(), picture, begun);
                WarningStripesLayer::Draw(ctx, entries, Colors(), c == &laid ? &picture : nullptr,
                                          c == &laid && ahead ? &begun : nullptr);
            }
            EXPECT_TRUE(drawn.Image() == laid.Image()) << Differences(drawn.Image(), laid.Image());
        }
    }
}

// A picture begun ahead on a worker (once the base map is drawn, before the
// redraw reaches the stripes) is taken only for the map and the canvas state
// it was begun for, and paints the pixels of stripes drawn in place; for any
// other state the stripes are drawn anew, as they stand.
// The stripes' layer (a picture of the canvas's size) is kept from one map
// to the next even where no stripe is in view, so that a zoom or a pan never
// clears and faults in a new one: the same memory draws every map, and each
// map's stripes are those drawn without any kept picture.
TEST_F(KeptPictures, StripesLayerKeptAcrossMapsWithoutStripes)
{
    ASSERT_TRUE(geographyLoaded);
    const std::vector<WarnEntry> entries = CollectWarnEntries(state.core.AdvyRecs[state.core.ActiveAdvy]);
    ASSERT_FALSE(entries.empty());
    StripePicture picture;
    StripesAhead ahead;
    // The Gulf coast with the watches and warnings, the open Atlantic with
    // none of them, the Gulf coast again.
    const MapExtent extents[] = {{35, 95, 25, 80}, {45, 50, 35, 30}, {31, 91, 28, 87}};
    const uchar* memory = nullptr;
    for (const MapExtent& e : extents) {
        SCOPED_TRACE(QString("extent %1").arg(e.LeftLon).toStdString());
        state.map.Extent = e;
        RecordingMapHooks mapHooks;
        SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, QSize(1920, 1080), mapHooks);
        MapCanvas drawn(QSize(1920, 1080)), laid(QSize(1920, 1080));
        for (MapCanvas* c : {&drawn, &laid}) {
            c->SetAntialiasing(true);
            BaseMapPainter::DrawCurrentMap(*c, state.map, plotter->View().BaseMapOptionsNow());
            PlotContext ctx{*c, c->Transform(), plotter->View(), reporter, *plotter};
            if (c == &laid)
                WarningStripesLayer::Prepare(ctx, entries, Colors(), picture, ahead);
            WarningStripesLayer::Draw(ctx, entries, Colors(), c == &laid ? &picture : nullptr,
                                      c == &laid ? &ahead : nullptr);
        }
        EXPECT_TRUE(drawn.Image() == laid.Image()) << Differences(drawn.Image(), laid.Image());
        ASSERT_FALSE(picture.image.isNull()) << "the layer was let go";
        if (memory == nullptr)
            memory = picture.image.constBits();
        EXPECT_EQ(picture.image.constBits(), memory) << "a new layer was made";
    }
}

// A picture begun ahead that no kept thread has taken up by the time the
// stripes are drawn (every thread busy with other work begun ahead) is
// called off and drawn on the spot, without waiting for a thread: the
// stripes must be those drawn without any picture begun ahead, and the
// picture called off must never be drawn later.
TEST_F(KeptPictures, StripesBegunAheadButNotTakenUpAreDrawnWithoutWaiting)
{
    ASSERT_TRUE(geographyLoaded);
    const std::vector<WarnEntry> entries = CollectWarnEntries(state.core.AdvyRecs[state.core.ActiveAdvy]);
    ASSERT_FALSE(entries.empty());
    StripePicture picture;
    StripesAhead ahead;
    const MapExtent extents[] = {{35, 95, 25, 80}, {31, 91, 28, 87}};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first map (drawn to give the picture its state)" : "second map");
        state.map.Extent = extents[round];
        RecordingMapHooks mapHooks;
        SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, QSize(1920, 1080), mapHooks);
        MapCanvas drawn(QSize(1920, 1080)), laid(QSize(1920, 1080));
        // Every kept thread held until the stripes are drawn.
        const unsigned threads = KeptThreadCountFor(UsableCpuCount());
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<unsigned> holding{0}, gaveUp{0};
        std::vector<std::future<void>> holds;
        if (round == 1) {
            // Held for a few seconds at most: a drawing that waits for the
            // picture gets it only once they give up.
            for (unsigned k = 0; k < threads; ++k)
                holds.push_back(RunAhead([&holding, &gaveUp, released] {
                    ++holding;
                    if (released.wait_for(std::chrono::seconds(3)) != std::future_status::ready)
                        ++gaveUp;
                }));
            while (holding.load() < threads)
                std::this_thread::yield();
        }
        for (MapCanvas* c : {&drawn, &laid}) {
            c->SetAntialiasing(true);
            BaseMapPainter::DrawCurrentMap(*c, state.map, plotter->View().BaseMapOptionsNow());
            PlotContext ctx{*c, c->Transform(), plotter->View(), reporter, *plotter};
            if (c == &laid) {
                WarningStripesLayer::Prepare(ctx, entries, Colors(), picture, ahead);
                if (round == 1)
                    ASSERT_TRUE(ahead.base.valid()) << "nothing was begun ahead for the second map";
            }
            WarningStripesLayer::Draw(ctx, entries, Colors(), c == &laid ? &picture : nullptr,
                                      c == &laid ? &ahead : nullptr);
        }
        EXPECT_FALSE(ahead.base.valid()) << "the picture begun ahead was left waiting";
        release.set_value();
        for (std::future<void>& h : holds)
            h.wait();
        EXPECT_EQ(gaveUp.load(), 0u) << "the drawing waited for a picture no thread had taken up";
        EXPECT_TRUE(drawn.Image() == laid.Image()) << Differences(drawn.Image(), laid.Image());
    }
}

// After each zoom or pan the single-track and multi-track displays begin
// their stripes on a worker while the base map is drawn; every redraw must
// show what a fresh plotter's first redraw of that map shows, crisp and
// smooth.
TEST_F(KeptPictures, ZoomsWithStripesBegunAheadShowWhatAFreshRedrawShows)
{
    ASSERT_TRUE(geographyLoaded);
    const MapExtent extents[] = {{35, 95, 25, 80}, {31, 91, 28, 87}, {31.2f, 91.2f, 28.2f, 87.2f}, {55, 100, 0, 20}};
    for (const int mode : {1, 2})
        for (const bool smooth : {false, true}) {
            state.mainwindow.DisplayMode = static_cast<int16_t>(mode);
            MapCanvas kept(QSize(1920, 1080));
            kept.SetAntialiasing(smooth);
            for (const MapExtent& e : extents) {
                SCOPED_TRACE(QString("extent %1, mode %2, %3")
                                 .arg(e.LeftLon)
                                 .arg(mode)
                                 .arg(smooth ? "smooth" : "crisp")
                                 .toStdString());
                state.map.Extent = e;
                RecordingMapHooks mapHooks;
                SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, kept.Size(), mapHooks);
                state.map.BaseMapCached = 0;
                plotter->PlotStormOnMap(kept);
                const QImage shown = kept.Image().copy();
                MapCanvas fresh(kept.Size());
                fresh.SetAntialiasing(smooth);
                PlotLayerRegistry freshLayers;
                InstallSpecialDisplayStandIns(freshLayers);
                InstallStormLayers(freshLayers);
                StormPlotter freshPlotter(PlotView(state), freshLayers, hooks, reporter);
                state.map.BaseMapCached = 0;
                freshPlotter.PlotStormOnMap(fresh);
                EXPECT_TRUE(shown == fresh.Image()) << Differences(shown, fresh.Image());
                state.map.BaseMapCached = 0;
                // The same map drawn by the kept plotter again, so that its
                // next zoom has a picture to begin ahead from.
                plotter->PlotStormOnMap(kept);
                EXPECT_TRUE(shown == kept.Image());
            }
        }
}

TEST_F(KeptPictures, StripesBegunAheadMatchStripesDrawn)
{
    ASSERT_TRUE(geographyLoaded);
    const MapExtent extents[] = {{55, 100, 0, 20}, {35, 95, 25, 80}, {31, 91, 28, 87}, {33, 96, 24, 80}};
    const std::vector<WarnEntry> entries = CollectWarnEntries(state.core.AdvyRecs[state.core.ActiveAdvy]);
    ASSERT_FALSE(entries.empty());
    for (const bool smooth : {false, true}) {
        StripePicture picture;
        StripesAhead ahead;
        int begun = 0;
        // Every map with the base map's pen, then every map again reaching
        // the stripes with another pen: the first of those is begun for the
        // old pen and must be drawn anew.
        for (const bool otherPen : {false, true}) {
            for (const MapExtent& e : extents) {
                SCOPED_TRACE(QString("extent %1, %2, %3")
                                 .arg(e.LeftLon)
                                 .arg(smooth ? "smooth" : "crisp")
                                 .arg(otherPen ? "another pen" : "the base map's pen")
                                 .toStdString());
                state.map.Extent = e;
                RecordingMapHooks mapHooks;
                SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, QSize(1920, 1080), mapHooks);
                MapCanvas drawn(QSize(1920, 1080)), laid(QSize(1920, 1080));
                for (MapCanvas* c : {&drawn, &laid}) {
                    c->SetAntialiasing(smooth);
                    BaseMapPainter::DrawCurrentMap(*c, state.map, plotter->View().BaseMapOptionsNow());
                    PlotContext ctx{*c, c->Transform(), plotter->View(), reporter, *plotter};
                    if (c == &laid) {
                        WarningStripesLayer::Prepare(ctx, entries, Colors(), picture, ahead);
                        begun += ahead.base.valid() ? 1 : 0;
                    }
                    if (otherPen)
                        c->SetForeColor(mapcolor::Red);
                    WarningStripesLayer::Draw(ctx, entries, Colors(), c == &laid ? &picture : nullptr,
                                              c == &laid ? &ahead : nullptr);
                }
                EXPECT_FALSE(ahead.base.valid()) << "the picture begun ahead was left waiting";
                EXPECT_TRUE(drawn.Image() == laid.Image()) << Differences(drawn.Image(), laid.Image());
            }
        }
        // Begun at every map but the very first, which has no earlier
        // picture to take the canvas state from.
        EXPECT_EQ(begun, 7);
    }
}

// The wind rings laid from their kept coverage must be the rings the painter
// strokes, pixel for pixel, at every zoom: rings within the canvas, crossing
// its edges, larger than it, and a map inside the rings; crisp and smooth;
// with the coverage begun ahead on a worker or made at the drawing; and laid
// twice in one redraw (the second time in another 34-kt colour), as the
// single-track plot lays them under and over its watches and warnings.
struct RingCase {
    const char* name;
    double span;             // degrees of longitude across the canvas
    double eastOf, northOf;  // the canvas's middle from the storm, in spans
    bool ringsOnCanvas;      // some ring crosses the canvas
};
void PrintTo(const RingCase& c, std::ostream* os)
{
    *os << c.name;
}

class RingsLaid : public KeptPictures, public testing::WithParamInterface<RingCase> {};

TEST_P(RingsLaid, MatchRingsStroked)
{
    ASSERT_TRUE(geographyLoaded);
    const RingCase& rc = GetParam();
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack);
    const double lat = state.track.HourlyLat[0] + rc.northOf * rc.span * 9 / 16;
    const double lon = state.track.HourlyLon[0] - rc.eastOf * rc.span;
    const double h = rc.span * 9 / 32;
    state.map.Extent = MapExtent{float(lat + h), float(lon + rc.span / 2), float(lat - h), float(lon - rc.span / 2)};
    RecordingMapHooks mapHooks;
    SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, QSize(1920, 1080), mapHooks);
    const uint32_t wind34 = state.core.Settings.Colors.SlotColor[Wind34Slot];
    // One layer for every round, as the plotter keeps one: its coverage of
    // one map must not leak into the next.
    WindRadiiLayer rings;
    int round = 0;
    for (const bool smooth : {false, true})
        for (const bool ahead : {true, false}) {
            SCOPED_TRACE(QString("%1, %2")
                             .arg(smooth ? "smooth" : "crisp")
                             .arg(ahead ? "begun ahead" : "made at the drawing")
                             .toStdString());
            // Each round a map a pixel apart from the last, so that no
            // round finds the last one's coverage.
            ++round;
            state.map.Extent.LeftLon += float(round) * float(rc.span) / 1920;
            state.map.Extent.RightLon += float(round) * float(rc.span) / 1920;
            MapCanvas stroked(QSize(1920, 1080)), laid(QSize(1920, 1080));
            laid.SetAntialiasing(smooth);
            BaseMapPainter::DrawCurrentMap(laid, state.map, plotter->View().BaseMapOptionsNow());
            PlotContext laying{laid, laid.Transform(), plotter->View(), reporter, *plotter};
            // Begun while the other canvas's base map is drawn, as the
            // plotter begins it while its own is.
            if (ahead)
                rings.Prepare(laying);
            stroked.SetAntialiasing(smooth);
            BaseMapPainter::DrawCurrentMap(stroked, state.map, plotter->View().BaseMapOptionsNow());
            const QImage map = stroked.Image().copy();
            PlotContext stroking{stroked, stroked.Transform(), plotter->View(), reporter, *plotter};
            for (const uint32_t colour : {wind34, uint32_t(mapcolor::Red)}) {
                state.core.Settings.Colors.SlotColor[Wind34Slot] = colour;
                WindRadiiLayer::DrawStroked(stroking);
                rings.Draw(laying);
            }
            state.core.Settings.Colors.SlotColor[Wind34Slot] = wind34;
            EXPECT_EQ(stroked.Image() != map, rc.ringsOnCanvas)
                << "the rings' place on this map is not as the case says";
            EXPECT_TRUE(stroked.Image() == laid.Image()) << Differences(stroked.Image(), laid.Image());
        }
}

INSTANTIATE_TEST_SUITE_P(Zooms, RingsLaid,
                         testing::Values(RingCase{"Wide", 40, 0, 0.2, true}, RingCase{"Gulf", 20, 0.1, 0.1, true},
                                         RingCase{"Close", 10, 0, 0, true},
                                         RingCase{"CloserAtTheLeftEdge", 6, 0.5, 0, true},
                                         RingCase{"CloserAtTheTopRightCorner", 6, -0.45, -0.45, true},
                                         RingCase{"RingsLargerThanTheMap", 4, 0, 0, true},
                                         RingCase{"InsideTheRings", 1, 0.2, 0.4, false},
                                         RingCase{"RingsOffTheMap", 4, 2, 0, false}),
                         [](const testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

// Coverage begun ahead that no worker has taken up (they are all busy) is
// made at the drawing without waiting for them, and the rings are the same.
TEST_F(KeptPictures, RingsBegunAheadButNotTakenUpAreLaidWithoutWaiting)
{
    ASSERT_TRUE(geographyLoaded);
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack);
    state.map.Extent = MapExtent{31, 91, 28, 87};
    RecordingMapHooks mapHooks;
    SetMapBoundaries(mapmode::Reapply, state.map, MapExtentSettings{}, {}, QSize(1920, 1080), mapHooks);
    const unsigned threads = KeptThreadCountFor(UsableCpuCount());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<unsigned> holding{0}, gaveUp{0};
    std::vector<std::future<void>> holds;
    for (unsigned k = 0; k < threads; ++k)
        holds.push_back(RunAhead([&holding, &gaveUp, released] {
            ++holding;
            if (released.wait_for(std::chrono::seconds(3)) != std::future_status::ready)
                ++gaveUp;
        }));
    while (holding.load() < threads)
        std::this_thread::yield();
    WindRadiiLayer rings;
    MapCanvas stroked(QSize(1920, 1080)), laid(QSize(1920, 1080));
    for (MapCanvas* c : {&stroked, &laid}) {
        c->SetAntialiasing(true);
        BaseMapPainter::DrawCurrentMap(*c, state.map, plotter->View().BaseMapOptionsNow());
        PlotContext ctx{*c, c->Transform(), plotter->View(), reporter, *plotter};
        if (c == &stroked) {
            WindRadiiLayer::DrawStroked(ctx);
        } else {
            rings.Prepare(ctx);
            rings.Draw(ctx);
        }
    }
    release.set_value();
    for (std::future<void>& h : holds)
        h.wait();
    EXPECT_EQ(gaveUp.load(), 0u) << "the drawing waited for coverage no thread had taken up";
    EXPECT_TRUE(stroked.Image() == laid.Image()) << Differences(stroked.Image(), laid.Image());
}
