// The storm map of the started program (Katrina 2005, advisory 26, on the
// shipped program folder) from the basin map down to parish zoom: the storm
// symbol and the decision arcs' centre dots keep a size in pixels a reader
// can see past, and the flood outlook stays inside the map, clear of the
// caption and disclaimer along its top. Each picture is saved to the test
// output folder.

#include <algorithm>
#include <climits>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "basemap/MapTransform.h"
#include "evacuation/DecisionArcs.h"
#include "evacuation/EvacMapLayers.h"
#include "hydro/FloodOutlook.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "plot/PlotView.h"
#include "plot/StormSymbolGeometry.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"

namespace {

// Presses "&OK" on every modal dialog that opens while it lives.
class OkPresser {
public:
    OkPresser()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("&OK") && b->isVisible()) {
                    ++pressed;
                    b->click();
                    return;
                }
        });
        timer_.start();
    }
    int pressed = 0;

private:
    QTimer timer_;
};

// Neither white, black nor grey: the land, water and wind-radii colours.
bool Coloured(QRgb p)
{
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
    const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    return hi - lo > 30;
}

// Pixels from `from` in each of the four axis directions until `stop` holds;
// the smallest and the largest of the four runs.
template <typename Stop>
std::pair<int, int> Runs(const QImage& img, QPoint from, Stop stop)
{
    const QPoint steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int shortest = INT_MAX, longest = 0;
    for (QPoint step : steps) {
        int d = 0;
        for (QPoint p = from; img.valid(p) && !stop(img.pixel(p)); p += step)
            ++d;
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
    }
    return {shortest, longest};
}

class MarksInPlace : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        testsupport::WidgetApp();
        ASSERT_TRUE(program.Start(testsupport::ProgramStart::Katrina26().Sized({1000, 700})));
        ASSERT_TRUE(state.track.HasTrack);
    }
    void TearDown() override { program.End(); }

    // The map shows spanLonDeg of longitude around that point (fitted to the
    // canvas as the Map menu fits its extents).
    void Zoom(double lat, double lon, double spanLonDeg)
    {
        const double h = spanLonDeg / 2;
        state.map.Extent = MapExtent{lat + h * 0.7, lon + h, lat - h * 0.7, lon - h};
        form->SetMapBoundaries(0);
        form->DoStandardPlot();
        testsupport::PumpEvents();
    }
    MapTransform Transform() const { return MapTransform::FromExtent(state.map.Extent, form->Map()->size()); }
    QImage Render(const QString& name)
    {
        const QSize size = form->Map()->size();
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            form->Services().Paint(p, size, state);
        }
        image.save(QDir(testsupport::TestOutputDir()).filePath(name));
        return image;
    }
    void Trigger(const char* name)
    {
        QAction* a = form->Action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
        testsupport::PumpEvents();
    }
};

// The hurricane symbol at hour 0, from the basin map to parish zoom: its
// white disc and dark casing reach at least the smallest radius (it stays
// visible on the basin map) and no further than the largest (at parish zoom
// it used to be 230 pixels across, over the coast it was heading for).
TEST_F(MarksInPlace, StormSymbolKeepsItsPixelSizeAtEveryZoom)
{
    const double lat = state.track.HourlyLat[0], lon = state.track.HourlyLon[0];
    ASSERT_GE(state.track.HourlyMaxWind[0], 64) << "advisory 26 is a hurricane";
    const struct {
        const char* name;
        double spanLonDeg;
    } zooms[] = {{"basin", 70}, {"state", 8}, {"county", 2}, {"parish", 0.6}};
    for (const auto& z : zooms) {
        SCOPED_TRACE(z.name);
        Zoom(lat, lon, z.spanLonDeg);
        const QImage img = Render(QStringLiteral("symbol-%1.png").arg(QLatin1String(z.name)));
        const QPoint centre = Transform().ToPixel(lat, lon);
        ASSERT_TRUE(img.valid(centre));
        const auto [shortest, longest] = Runs(img, centre, Coloured);
        EXPECT_GE(shortest, kStormSymbolMinRadiusPx) << "the symbol is seen on the map";
        // The arms leave the disc across the axes; its casing adds two pixels.
        EXPECT_LE(shortest, kStormSymbolMaxRadiusPx + 3) << "longest run " << longest;
    }
}

// The centre dot of a decision arc at county zoom is a dot, not a disc of
// 0.05 degrees (a 45-pixel blot over New Orleans).
TEST_F(MarksInPlace, DecisionArcCentreIsADotAtCountyZoom)
{
    {
        OkPresser ok;
        Trigger("mainmenu_Timing_DecisionArcShow");
        ASSERT_GE(ok.pressed, 2);
    }
    ASSERT_EQ(state.evac.DecisionArcsOn, -1);
    const PlotView view(state);
    const DecisionArcPlan plan =
        PlanDecisionArcs(state.evac, state.track, state.map.Counties, state.map.States, EvacAdvisoryOf(view));
    ASSERT_FALSE(plan.Rings.empty());
    const DecisionArcRing& ring = plan.Rings.front();
    for (double span : {20.0, 0.5}) {
        SCOPED_TRACE(span);
        Zoom(ring.CentreLat, ring.CentreLon, span);
        const QImage img = Render(QStringLiteral("decision-arc-centre-%1.png").arg(span));
        const QPoint centre = Transform().ToPixel(ring.CentreLat, ring.CentreLon);
        const auto [shortest, longest] = Runs(img, centre, [](QRgb p) { return qGray(p) > 100; });
        EXPECT_GE(shortest, kArcCentreMinPx) << "the dot is there";
        // A county line or a place name may touch the dot in one direction.
        EXPECT_LE(shortest, kArcCentreMaxPx + 1) << "longest run " << longest;
    }
}

// The flood outlook at county zoom, with an outline running off the top of
// the map: the caption and disclaimer bands are the same with and without
// the outlook, while the outline is drawn just below them.
TEST_F(MarksInPlace, FloodOutlinesStayBelowTheCaptionAndDisclaimer)
{
    Trigger("mainmenuFlood(1)");
    ASSERT_EQ(state.hydro.FloodOutlookShown, -1);
    const FloodOutlook& o = state.hydro.rivers.Outlook;
    ASSERT_GT(o.PolyCount(), 0) << "the shipped latest.rfo has flooding areas";
    constexpr int kTopBandsPx = 3 * 15;
    int rendersWithOutlineBelow = 0;
    for (int j = 0; j < std::min(o.PolyCount(), 3); ++j) {
        SCOPED_TRACE(j);
        const FloodOutlookPoint& p = o.Points[static_cast<size_t>(o.Starts[static_cast<size_t>(j)])];
        // The polygon's first point a little under the top edge.
        Zoom(p.Lat - 0.3, p.Lon, 1.0);
        const QImage shown = Render(QStringLiteral("flood-outline-%1.png").arg(j));
        state.hydro.FloodOutlookShown = 0;
        const QImage without = Render(QStringLiteral("flood-outline-%1-off.png").arg(j));
        state.hydro.FloodOutlookShown = -1;
        int inBands = 0, below = 0;
        for (int y = 0; y < kTopBandsPx + 40; ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != without.pixel(x, y))
                    ++(y < kTopBandsPx ? inBands : below);
        EXPECT_EQ(inBands, 0);
        rendersWithOutlineBelow += below > 0;
    }
    EXPECT_GT(rendersWithOutlineBelow, 0) << "an outline ran up to the bands";
}

// The actual track after an older advisory (advisory 26 of 31) is dashed,
// not dotted like the forecast beside it, and the caption band names it;
// with the track hidden, or on the latest advisory, the caption is the
// plain one again.
TEST_F(MarksInPlace, ActualTrackAheadIsDashedAndNamed)
{
    const int active = state.core.ActiveAdvy;
    ASSERT_LT(active, state.core.AdvyCount);
    ASSERT_EQ(state.plot.ActualTrackAheadHidden, 0) << "shown by default";
    const AdvyPointRec& from = state.core.AdvyRecs[active].Points[0];
    const AdvyPointRec& to = state.core.AdvyRecs[active + 1].Points[0];
    Zoom((from.Lat + to.Lat) / 2, (from.Lon + to.Lon) / 2, 0.6);
    const QImage shown = Render(QStringLiteral("actual-track-ahead.png"));

    // The longest unbroken stretch of the line between the two positions,
    // leaving out the storm symbol around the first.
    const MapTransform t = Transform();
    const QPointF a = t.ToPixelF(from.Lat, from.Lon), b = t.ToPixelF(to.Lat, to.Lon);
    const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF across(-along.y(), along.x());
    // The line's blue, not the pale water.
    auto bluish = [](QRgb p) {
        return qRed(p) < 140 && qGreen(p) < 140 && qBlue(p) - std::max(qRed(p), qGreen(p)) > 60;
    };
    int run = 0, longest = 0, samples = 0;
    for (double d = kStormSymbolMaxRadiusPx * 1.5 + 4; d < std::hypot(b.x() - a.x(), b.y() - a.y()); d += 1) {
        const QPointF at = a + along * d;
        if (at.y() < 3 * 15 + 2 || !shown.valid(at.toPoint()))
            continue;
        ++samples;
        bool on = false;
        for (int k = -1; k <= 1; ++k)
            on = on || (shown.valid((at + across * k).toPoint()) && bluish(shown.pixel((at + across * k).toPoint())));
        run = on ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    ASSERT_GT(samples, 50) << "the line crosses the map";
    EXPECT_GE(longest, 8) << "dashes, not dots";

    const QRect captionBand(0, 0, shown.width(), 15);
    auto band = [&](const QImage& img) { return img.copy(captionBand); };
    Trigger("mainmenu_Map_SetDefaults_FutureTrack");
    ASSERT_NE(state.plot.ActualTrackAheadHidden, 0);
    const QImage hidden = Render(QStringLiteral("actual-track-ahead-hidden.png"));
    EXPECT_NE(band(shown), band(hidden)) << "the caption names the track ahead only while it is drawn";
    Trigger("mainmenu_Map_SetDefaults_FutureTrack");
    state.core.ActiveAdvy = state.core.AdvyCount;
    form->DoStandardPlot();
    const QImage latest = Render(QStringLiteral("actual-track-ahead-latest.png"));
    state.core.ActiveAdvy = active;
    form->DoStandardPlot();
    // The latest advisory has the same number of characters in its number (#31).
    EXPECT_EQ(band(latest).copy(200, 0, 200, 15), band(hidden).copy(200, 0, 200, 15)) << "no track ahead to name";
}

}  // namespace
