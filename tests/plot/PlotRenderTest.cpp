// The storm layers drawn offscreen: Katrina 2005 advisory 26 over the real
// Gulf coast geography, in the single-track display and the briefing
// display, checked at pixels that matter. Every render is saved to the test
// output folder for a person to look at.

#include <cmath>

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>

#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "plot/HourlyComputation.h"
#include "plot/KatrinaFixture.h"
#include "plot/PastTrackLayer.h"
#include "plot/PlotLayerRegistry.h"
#include "plot/StandInLayers.h"
#include "plot/StormPlotter.h"
#include "plot/StormSymbolLayer.h"
#include "plot/TrackLabelLayer.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

// Readable QString values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Counts what the redraw asks of the window around it.
class CountingHooks : public ComputingPlotHooks {
public:
    bool ComputeHourlyArrays(PlotView& view, Reporter& reporter) override
    {
        ++computes;
        if (failNext) {
            failNext = false;
            return false;
        }
        return ComputingPlotHooks::ComputeHourlyArrays(view, reporter);
    }
    void CheckDecisionAlert(PlotView&) override { ++alerts; }
    void UpdateMainFormTitle(PlotView&) override { ++titles; }
    void SetWarningsButtonVisible(bool v) override { warnButton = v; }
    int computes = 0, alerts = 0, titles = 0;
    bool warnButton = false;
    bool failNext = false;
};

// A layer that records that it was called.
class ProbeLayer : public PlotLayer {
public:
    explicit ProbeLayer(int* calls) : calls_(calls) {}
    void Draw(PlotContext&) override { ++*calls_; }

private:
    int* calls_;
};

// Records what a GIS export writes and ends the request like the writers do.
class RecordingGis : public GisExportWriter {
public:
    GisExportKind PendingKind() const override { return kind; }
    void WritePolygonLayer(const std::vector<GeoPoint>& points, const QString& name, bool last) override
    {
        calls.push_back("polygon " + name + QString(last ? " last" : "") + " " + QString::number(points.size()));
        if (last)
            kind = GisExportKind::None;
    }
    void WritePointLayer(const std::vector<GeoPoint>& points, const std::vector<GisPointAttributes>& attrs,
                         bool last) override
    {
        calls.push_back("points" + QString(last ? " last" : "") + " " + QString::number(points.size()));
        if (!attrs.empty())
            firstDates.push_back(attrs.front().DateLabel + " " + QString::number(attrs.front().WindMph));
    }
    void WriteLineLayer(const std::vector<GeoPoint>& points, const QString& id, bool last) override
    {
        calls.push_back("line " + id + QString(last ? " last" : "") + " " + QString::number(points.size()));
        if (last)
            kind = GisExportKind::None;
    }
    GisExportKind kind = GisExportKind::None;
    QStringList calls;
    QStringList firstDates;
};

class PlotRender : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs that do not pass the test environment on still find the
        // corpus, the program folder and the output folder of this build.
        const std::pair<const char*, const char*> kEnv[] = {{"MAROVANE_CORPUS", PLOT_CORPUS_DIR},
                                                            {"MAROVANE_APPDIR_SRC", PLOT_APPDIR_SRC},
                                                            {"MAROVANE_TEST_OUT", PLOT_TEST_OUT}};
        for (const auto& [name, value] : kEnv)
            if (qEnvironmentVariableIsEmpty(name))
                qputenv(name, value);
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_plot_render";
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
        geographyLoaded = LoadMapFiles(state.map, testsupport::SourceAppDir(), r);
        // The northern Gulf: 95..80 W, 25..35 N on 600 x 400 pixels, 40 px a degree.
        state.map.Extent = MapExtent{35, 95, 25, 80};
        state.map.BaseMapCached = 0;
        state.mainwindow.DisplayMode = 1;
        state.mainwindow.AnimateRunning = false;
        InstallSpecialDisplayStandIns(registry);
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);
        canvas = std::make_unique<MapCanvas>(QSize(600, 400));
    }

    void Save(const QString& name) { canvas->Image().save(QDir(testsupport::TestOutputDir()).filePath(name)); }
    QRgb Pixel(QPoint p) const { return canvas->Image().pixel(p) & 0xFFFFFF; }
    // The first pixel of the caption band's swatch row in that colour, from
    // where the legend stands when the caption leaves it the middle; -1 when
    // none is there.
    int SwatchX(QRgb colour) const
    {
        for (int x = state.map.Transform.RoundX(95 - 15.0 * 3 / 6) - 12; x < canvas->Width(); ++x)
            if (Pixel(QPoint(x, 7)) == colour)
                return x;
        return -1;
    }
    QPoint At(float lat, float lon) const { return state.map.Transform.ToPixel(lat, lon); }
    static QRgb Rgb(uint32_t legacy) { return ToQColor(legacy).rgb() & 0xFFFFFF; }

    ProgramState state;
    PlotLayerRegistry registry;
    CountingHooks hooks;
    RecordingReporter reporter;
    std::unique_ptr<StormPlotter> plotter;
    std::unique_ptr<MapCanvas> canvas;
    bool geographyLoaded = false;
};

}  // namespace

TEST_F(PlotRender, SingleTrackKatrinaAtKnownPixels)
{
    plotter->DoStandardPlot(*canvas);
    Save("katrina-26-single-track.png");
    ASSERT_TRUE(state.track.HasTrack) << reporter.messages.join("\n").toStdString();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(hooks.warnButton, AdvisoryHasWarnings(state.core.Active()));
    EXPECT_EQ(state.plot.ForecastAgency, "NHC");

    // The symbol: a 130-kt hurricane, white disc centred on 28.8 N 89.6 W.
    const QPoint centre = At(28.8f, 89.6f);
    EXPECT_EQ(centre, QPoint(216, 248));
    EXPECT_EQ(Pixel(centre + QPoint(5, 5)), 0xFFFFFFu);
    EXPECT_EQ(Pixel(centre + QPoint(-8, 6)), 0xFFFFFFu);

    // The 34-kt outline in its colour at the edge points, not inside the field.
    const uint32_t w34 = state.core.Settings.Colors.SlotColor[Wind34Slot];
    int onEdge = 0;
    for (int s : {3, 6, 9, 12, 15, 21, 24, 27, 30, 33}) {
        const GeoPoint e = state.track.WindEdge34[0][s];
        onEdge += Pixel(At(e.Lat, e.Lon)) == Rgb(w34);
        // Half way from the centre the field is not painted in the 34-kt colour.
        const QPoint mid = At((e.Lat + 28.8f) / 2, (e.Lon + 89.6f) / 2);
        EXPECT_NE(Pixel(mid), Rgb(w34)) << "sector " << s;
    }
    EXPECT_GE(onEdge, 8);
    // Well outside the 34-kt field (200 nm NE is about 3.5 degrees) no outline colour.
    EXPECT_NE(Pixel(At(33.5f, 84.0f)), Rgb(w34));

    // The caption band along the top, with the 34-kt swatch of the legend.
    EXPECT_EQ(Pixel(QPoint(5, 2)), 0xFFFFFFu);
    // (Advisory 26 names the actual track after it too, so the legend may
    // stand right of the middle.)
    EXPECT_GE(SwatchX(Rgb(w34)), 0);
    // The band ends at 15 pixels; below it the map shows again.
    EXPECT_NE(Pixel(QPoint(5, 20)), 0xFFFFFFu);
}

// The symbol is a white disc with a dark outline: on every side of it the
// edge is dark, so that it shows on pale water and land.
TEST_F(PlotRender, StormSymbolHasADarkOutline)
{
    plotter->DoStandardPlot(*canvas);
    Save("katrina-26-symbol.png");
    const QPoint centre = At(28.8f, 89.6f);
    const double r = state.map.Transform.LonDegToPixels(130.0 / 155.0 * 0.5);
    int darkSides = 0;
    for (int k = 0; k < 16; ++k) {
        const double a = k * 3.14159265358979 / 8 + 0.2;  // off the arms' directions
        bool dark = false;
        for (double d = std::fabs(r) - 2; d <= std::fabs(r) + 2; d += 0.5) {
            const QPoint p = centre + QPoint(qRound(d * std::cos(a)), qRound(d * std::sin(a)));
            dark |= qGray(Pixel(p)) < 80;
        }
        darkSides += dark ? 1 : 0;
    }
    EXPECT_GE(darkSides, 13);  // the white arms start on the edge
    // Inside, the disc stays white.
    EXPECT_EQ(Pixel(centre + QPoint(qRound(std::fabs(r) / 2), 0)), 0xFFFFFFu);
}

// On a wide map the forecast labels near the storm would be printed over the
// symbol: they move out along their direction until they are clear of it.
TEST_F(PlotRender, ForecastLabelsKeepClearOfTheStormSymbol)
{
    state.map.Extent = MapExtent{50, 120, 10, 60};  // 10 pixels a degree
    state.map.BaseMapCached = 0;
    plotter->DoStandardPlot(*canvas);
    const QImage bare = canvas->Image().copy();
    state.plot.LabelsOn = -1;
    state.core.Settings.Config3.LabelFcstPoints = -1;
    state.core.Settings.Config3.LabelEvery = 1;  // every six hours: the first close to the storm
    plotter->PlotStormOnMap(*canvas);
    Save("katrina-26-labels-wide.png");
    ASSERT_GE(state.plot.Slots.LabelNudgeCount, 1);
    const QRect symbol = StormSymbolLayer::SymbolBounds(PlotView(state), state.map.Transform).toAlignedRect();
    ASSERT_FALSE(symbol.isEmpty());
    // Text is black; the leaders are grey (120) and may cross the symbol.
    int textPixels = 0;
    for (int y = symbol.top(); y <= symbol.bottom(); ++y)
        for (int x = symbol.left(); x <= symbol.right(); ++x)
            textPixels += qGray(canvas->Image().pixel(x, y)) < 60 && qGray(bare.pixel(x, y)) >= 60 ? 1 : 0;
    EXPECT_EQ(textPixels, 0);
}

TEST_F(PlotRender, StandardRedrawRecomputesOnlyWhenTheKeyChanges)
{
    plotter->DoStandardPlot(*canvas);
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(hooks.computes, 1);
    EXPECT_EQ(hooks.alerts, 1);
    EXPECT_EQ(plotter->BaseMapDrawCount(), 1);

    // Another advisory recomputes; so does the same index of another file.
    state.core.ActiveAdvy = 25;
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(hooks.computes, 2);
    state.core.ActiveStormFile = QStringLiteral("/fixture/OTHER.STM");
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(hooks.computes, 3);
    // A loader forcing it with ComputedAdvy 0.
    state.plot.ComputedAdvy = 0;
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(hooks.computes, 4);
    // Alerts off: no recheck.
    state.evac.AlertEnabled = 0;
    state.core.ActiveAdvy = 26;
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(hooks.alerts, 4);

    // A zoom drops the base map: drawn and kept again.
    state.map.BaseMapCached = 0;
    plotter->PlotStormOnMap(*canvas);
    EXPECT_EQ(plotter->BaseMapDrawCount(), 2);
}

TEST_F(PlotRender, FailedComputationKeepsNoKeyAndDrawsNoOldTrack)
{
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack);
    state.core.ActiveAdvy = 25;
    hooks.failNext = true;
    plotter->DoStandardPlot(*canvas);
    Save("katrina-failed-compute.png");
    EXPECT_FALSE(state.track.HasTrack);
    EXPECT_EQ(state.plot.ComputedAdvy, 0);
    // No symbol of advisory 26 is left at its old place.
    EXPECT_NE(Pixel(At(28.8f, 89.6f) + QPoint(5, 5)), 0xFFFFFFu);
    // The next redraw tries again and succeeds.
    plotter->DoStandardPlot(*canvas);
    EXPECT_TRUE(state.track.HasTrack);
    EXPECT_EQ(state.plot.ComputedAdvy, 25);
}

TEST_F(PlotRender, EllipseDisplayReturnsAtHourNine)
{
    state.whatif.ErrorEllipseMode = -1;
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(state.mainwindow.DisplayHour, 9);
    EXPECT_EQ(state.whatif.EllipseHour, 9);
}

TEST_F(PlotRender, BriefingDisplayAtKnownPixels)
{
    state.mainwindow.DisplayMode = 6;
    state.plot.BriefingMode = -1;
    state.plot.LabelsOn = -1;
    state.plot.LabelFcstPoints = -1;
    state.plot.LabelTime = -1;
    state.plot.LabelDayOfWeek = -1;
    state.plot.LabelBold = -1;
    plotter->DoStandardPlot(*canvas);
    Save("katrina-26-briefing.png");
    ASSERT_TRUE(state.track.HasTrack);
    EXPECT_EQ(state.mainwindow.DisplayMode, 6);
    // No caption band in the briefing display.
    EXPECT_NE(Pixel(QPoint(5, 2)), 0xFFFFFFu);
    // The +12 h point (30.6 N 89.6 W) is a black dot.
    const int h12 = state.track.FcstPointHours[2];
    const QPoint p12 = At(state.track.HourlyLat[h12], state.track.HourlyLon[h12]);
    EXPECT_EQ(Pixel(p12), 0x000000u);
    // Forecast labels were placed in the slots.
    EXPECT_GE(state.plot.Slots.LabelNudgeCount, 1);
}

TEST_F(PlotRender, MovedLabelStaysUntilTheNextStandardRedraw)
{
    state.mainwindow.DisplayMode = 6;
    state.plot.BriefingMode = -1;
    state.plot.LabelsOn = -1;
    plotter->DoStandardPlot(*canvas);
    ASSERT_GE(state.plot.Slots.LabelNudgeCount, 1);
    const LabelNudgeRec first = state.plot.Slots.LabelNudges[1];
    const int moved = MoveNearestLabel(state.plot.Slots, first.PlottedLat, first.PlottedLon);
    EXPECT_EQ(moved, 1);
    plotter->PlotStormOnMap(*canvas);
    EXPECT_EQ(state.plot.Slots.LabelNudges[1].Moved, -1);
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(state.plot.Slots.LabelNudges[1].Moved, 0);
}

TEST_F(PlotRender, NestedRedrawNeitherClearsNorDrawsRadii)
{
    plotter->DoStandardPlot(*canvas);
    // Paint a marker where the 34-kt outline runs, then redraw nested.
    const GeoPoint e = state.track.WindEdge34[0][9];
    const QPoint p = At(e.Lat, e.Lon);
    canvas->Painter().fillRect(QRect(p - QPoint(3, 3), QSize(7, 7)), Qt::magenta);
    state.map.OverlayRedraw = -1;
    plotter->PlotStormOnMap(*canvas);
    state.map.OverlayRedraw = 0;
    EXPECT_EQ(Pixel(p), QColor(Qt::magenta).rgb() & 0xFFFFFF);
}

TEST_F(PlotRender, HiddenStormPlotsLeaveTheBaseMap)
{
    int rainCalls = 0;
    plotter->DoStandardPlot(*canvas);
    hooks.titles = 0;
    state.plot.StormPlotsHidden = -1;
    registry.Set(LayerSlot::Probabilities, std::make_unique<ProbeLayer>(&rainCalls));
    plotter->PlotStormOnMap(*canvas);
    Save("katrina-hidden.png");
    EXPECT_EQ(hooks.titles, 0);
    EXPECT_EQ(rainCalls, 0);
    EXPECT_NE(Pixel(At(28.8f, 89.6f) + QPoint(5, 5)), 0xFFFFFFu);
}

TEST_F(PlotRender, LayersOfLaterSubsystemsAreCalledInTheirSlots)
{
    int calls = 0;
    registry.Set(LayerSlot::Warnings, std::make_unique<ProbeLayer>(&calls));
    registry.Set(LayerSlot::Annotations, std::make_unique<ProbeLayer>(&calls));
    plotter->DoStandardPlot(*canvas);
    // Warnings once; annotations in the map layers and again at the common end.
    EXPECT_EQ(calls, 3);
}

// The information box stands over everything else on the map: the
// single-track plot, the end of the single-track plot laid over a special
// display's fill and the end of the redraw would each draw it, the later ones
// over the earlier; it is drawn once, by the last, in every display.
TEST_F(PlotRender, InformationBoxDrawnOnceARedraw)
{
    for (int16_t mode : {1, 3, 6}) {
        int calls = 0;
        registry.Set(LayerSlot::InfoBox, std::make_unique<ProbeLayer>(&calls));
        state.mainwindow.DisplayMode = mode;
        plotter->DoStandardPlot(*canvas);
        EXPECT_EQ(calls, 1) << "display mode " << mode;
        calls = 0;
        plotter->PlotStormOnMap(*canvas);
        EXPECT_EQ(calls, 1) << "display mode " << mode << ", redrawn";
    }
}

TEST_F(PlotRender, AnimationStopsTheTrackAtTheDisplayedHour)
{
    plotter->DoStandardPlot(*canvas);
    const int late = state.track.FcstPointHours[3];  // +24 h point, drawn at first
    const QPoint p = At(state.track.HourlyLat[late], state.track.HourlyLon[late]);
    EXPECT_EQ(Pixel(p), 0xFFFFFFu);  // a white forecast-point square
    state.mainwindow.LastMoveMode = 5;
    state.mainwindow.DisplayHour = 3;
    plotter->PlotStormOnMap(*canvas);
    Save("katrina-animation-hour3.png");
    EXPECT_NE(Pixel(p), 0xFFFFFFu);
}

TEST_F(PlotRender, GisExportOfBothTracksThenNothingMore)
{
    RecordingGis gis;
    registry.SetGisWriter(&gis);
    gis.kind = GisExportKind::BothTracks;
    plotter->DoStandardPlot(*canvas);
    const int count = state.core.AdvyCount;
    // Katrina 26's forecast ends at +96 h: points 1..7 in five-day mode, 1..6 in three-day mode.
    const QString fcst = QString::number(state.core.FiveDayMode == -1 ? 7 : 6);
    EXPECT_EQ(gis.calls, (QStringList{QStringLiteral("points %1").arg(count), QStringLiteral("line 0 %1").arg(count),
                                      "points last " + fcst, "line 120 last " + fcst}));
    // Date label and wind in mph (x 1.15) of advisory 1 and of hour 0.
    ASSERT_EQ(gis.firstDates.size(), 2);
    const QRegularExpression date(R"(^ *\d{1,2}/\d{1,2}/2005 +\d{1,2} [AP]M \d+$)");
    EXPECT_TRUE(date.match(gis.firstDates[0]).hasMatch()) << gis.firstDates[0].toStdString();
    EXPECT_TRUE(gis.firstDates[0].endsWith(
        " " + QString::number(RoundHalfEven(state.core.AdvyRecs[1].Points[0].MaxWind * 1.15))));
    // Hour 0 is 0900Z 29 August 2005, 5 AM EDT; 130 kt is 150 mph.
    EXPECT_EQ(gis.firstDates[1], "  8/29/2005 5 AM 150");
    // The request is consumed: a second redraw exports nothing.
    plotter->PlotStormOnMap(*canvas);
    EXPECT_EQ(gis.calls.size(), 4);
}

TEST_F(PlotRender, GisExportOfWindRanges)
{
    RecordingGis gis;
    registry.SetGisWriter(&gis);
    gis.kind = GisExportKind::WindRanges;
    plotter->DoStandardPlot(*canvas);
    EXPECT_EQ(gis.calls, (QStringList{"polygon 39 36", "polygon 58 36", "polygon 74 last 36"}));
}

TEST_F(PlotRender, OverlayLegendBandGrowsWithTheOverlays)
{
    plotter->DoStandardPlot(*canvas);
    state.mainwindow.DisplayMode = 2;
    auto addOverlay = [&](int slot, const char* name) {
        OverlayRec& o = state.plot.Overlays[slot];
        o.StormName = QString::fromLatin1(name).leftJustified(12, ' ');
        o.AdvyNumber = 10;
        o.Year = 2004;
        o.AdvyIndex = 3;
        o.State = 1;
        for (int k = 1; k <= 3; ++k) {
            o.PastLat[k] = 26 + k;
            o.PastLon[k] = 84 - k;
            o.PastWind[k] = 70;
        }
        for (int h = 0; h <= 120; ++h) {
            o.HourlyLat[h] = 29 + h * 0.05f;
            o.HourlyLon[h] = 81 - h * 0.02f;
        }
    };
    addOverlay(1, "IVAN");
    state.plot.OverlayPlotCount = 1;
    plotter->PlotStormOnMap(*canvas);
    Save("katrina-overlay-one.png");
    EXPECT_EQ(Pixel(QPoint(590, 3)), 0xFFFFFFu);
    EXPECT_NE(Pixel(QPoint(590, 22)), 0xFFFFFFu);
    // The overlay's past position is marked in its intensity colour.
    const QPoint past = At(29, 81);
    EXPECT_EQ(Pixel(past), Rgb(state.core.Settings.Colors.SlotColor[Wind64Slot]));

    addOverlay(2, "FRANCES");
    addOverlay(3, "JEANNE");
    addOverlay(4, "CHARLEY");
    state.plot.OverlayPlotCount = 4;
    plotter->PlotStormOnMap(*canvas);
    Save("katrina-overlay-four.png");
    EXPECT_EQ(Pixel(QPoint(590, 22)), 0xFFFFFFu);  // a second legend line
    EXPECT_NE(Pixel(QPoint(590, 33)), 0xFFFFFFu);
}

TEST_F(PlotRender, TrackAheadOfAnOlderAdvisoryIsDottedOrHidden)
{
    if (state.core.ActiveAdvy >= state.core.AdvyCount)
        GTEST_SKIP() << "the storm has no advisory after the displayed one";
    const auto& colors = state.core.Settings.Colors.SlotColor;
    // Marks of the advisories after the displayed one, seen at a corner pixel
    // of each square that the thinner forecast marks leave alone.
    auto marksAhead = [&] {
        int seen = 0;
        for (int i = state.core.ActiveAdvy + 1; i <= state.core.AdvyCount; ++i) {
            const AdvyPointRec& pt = state.core.AdvyRecs[i].Points[0];
            uint32_t fill = 0;
            if (IntensityFill(pt.MaxWind, colors[Wind34Slot], colors[Wind50Slot], colors[Wind64Slot], fill))
                seen += Pixel(At(pt.Lat, pt.Lon) + QPoint(1, 1)) == Rgb(fill);
        }
        return seen;
    };
    plotter->DoStandardPlot(*canvas);
    EXPECT_GE(marksAhead(), 1);
    // The track actually taken after the displayed advisory can be hidden.
    state.plot.ActualTrackAheadHidden = -1;
    plotter->PlotStormOnMap(*canvas);
    Save("katrina-26-track-ahead-hidden.png");
    EXPECT_EQ(marksAhead(), 0);
}

TEST_F(PlotRender, ForecastLabelsStandRightOfTheMotion)
{
    state.plot.LabelsOn = -1;
    plotter->DoStandardPlot(*canvas);
    Save("katrina-26-labels.png");
    ASSERT_GE(state.plot.Slots.LabelNudgeCount, 1);
    // Katrina moves north at 24 h: the first label stands east of the track
    // (a smaller west-positive longitude), on the same latitude band.
    const int hours = state.track.FcstPointHours[3];
    const LabelNudgeRec& first = state.plot.Slots.LabelNudges[1];
    EXPECT_LT(first.PlottedLon, state.track.HourlyLon[hours]);
    EXPECT_NEAR(first.PlottedLat, state.track.HourlyLat[hours], 0.5);
}

TEST_F(PlotRender, FiveDayModeBeyondSeventyTwoHoursNamesTheMissingRanges)
{
    state.core.FiveDayMode = -1;
    plotter->DoStandardPlot(*canvas);
    ASSERT_TRUE(state.track.HasTrack);
    const QRgb w34 = Rgb(state.core.Settings.Colors.SlotColor[Wind34Slot]);
    EXPECT_GE(SwatchX(w34), 0);
    state.mainwindow.DisplayHour = 80;
    plotter->PlotStormOnMap(*canvas);
    Save("katrina-26-hour80.png");
    EXPECT_EQ(SwatchX(w34), -1);  // the note replaced the legend
}

TEST_F(PlotRender, LessSpecificBriefingShowsHollowGreyCircles)
{
    state.mainwindow.DisplayMode = 6;
    state.plot.BriefingMode = -1;
    state.plot.BriefingLessSpecific = -1;
    plotter->DoStandardPlot(*canvas);
    Save("katrina-26-briefing-less-specific.png");
    ASSERT_TRUE(state.track.HasTrack);
    const int h12 = state.track.FcstPointHours[2];
    const QPoint p12 = At(state.track.HourlyLat[h12], state.track.HourlyLon[h12]);
    // No black dot at the +12 h point, and a grey ring 0.55 degrees (22 px) around it.
    EXPECT_NE(Pixel(p12), 0x000000u);
    const QRgb grey = Rgb(kExtendedFcstColor);
    int ring = 0;
    for (const QPoint d : {QPoint(22, 0), QPoint(-22, 0), QPoint(0, 22), QPoint(0, -22)})
        for (int e = -1; e <= 1; ++e)
            ring += Pixel(p12 + d + QPoint(d.y() ? e : 0, d.x() ? e : 0)) == grey;
    EXPECT_GE(ring, 3);
}
