// The statistics graph over the top third of the map, for Katrina 2005
// advisory 26, and the graph that has nothing to show.

#include <gtest/gtest.h>

#include "TrackUiFixture.h"
#include "basemap/MapCanvas.h"
#include "track/ui/LocationSpeedGraph.h"

namespace {

const QSize kSize(900, 600);
const MapExtent kMap{35, 100, 15, 75};  // top, left (west), bottom, right

LocationSpeedGraphInputs InputsOf(const KatrinaProgram& p)
{
    LocationSpeedGraphInputs in;
    in.StormName = p.core.AdvyRecs[1].StormName;
    in.AdvyNumber = p.core.Active().AdvyNumber;
    in.ActiveAdvy = p.core.ActiveAdvy;
    in.AdvyCount = p.core.AdvyCount;
    in.FiveDayMode = false;
    return in;
}

void PaintGreen(MapCanvas& canvas)
{
    canvas.LineBoxFilled(kMap.LeftLon, kMap.TopLat, kMap.RightLon, kMap.BottomLat, LegacyRGB(0, 160, 0, false));
}

TEST(LocationSpeedGraph, NothingDrawnWithLessThanADay)
{
    MapCanvas canvas(kSize);
    canvas.SetScale(kMap);
    PaintGreen(canvas);
    const QImage before = canvas.Image().copy();
    TrackState ts;  // no statistics computed: no day to lay out
    ts.LocSpeedRecs.resize(80);
    LocationSpeedGraphInputs in;
    EXPECT_FALSE(DrawLocationSpeedGraph(canvas, ts, in));
    EXPECT_EQ(canvas.Image(), before);
}

TEST(LocationSpeedGraph, Katrina26PanelScalesAndCurves)
{
    TestApp();
    KatrinaProgram prog(26);
    ASSERT_TRUE(prog.ok) << prog.failure.toStdString();
    ASSERT_TRUE(prog.Source().ComputeLocationSpeed());
    ASSERT_GE(prog.track.LocSpeedDays, 1);
    MapCanvas canvas(kSize);
    canvas.SetScale(kMap);
    PaintGreen(canvas);
    ASSERT_TRUE(DrawLocationSpeedGraph(canvas, prog.track, InputsOf(prog)));
    const QImage& img = canvas.Image();
    SaveShot(img, "location_speed_graph_katrina26");

    const QColor green(0, 160, 0);
    // The panel is the top third, white; the map below it is untouched.
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(450, 260), green);
    EXPECT_EQ(img.pixelColor(450, 590), green);
    // Red (wind), blue (pressure) and black (speed) are all drawn in the panel.
    int red = 0, blue = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < kSize.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            red += c == QColor(255, 0, 0) ? 1 : 0;
            blue += c == QColor(0, 0, 255) ? 1 : 0;
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(blue, 50);
    // The SS1 mark: 50/150 of the plot height above its bottom, at the plot's
    // left edge (a tenth of the map width in).
    const double H = 20.0 / 3.0;
    const double y0 = 35 - 20.0 / 3.0 + H / 4.5;
    const double y1 = 35 - H / 10.0;
    const double ySS1 = y0 + 50.0 / 150.0 * (y1 - y0);
    const QPointF p = canvas.Transform().ToPixelF(ySS1, 100 - 2.5 - 0.05);
    EXPECT_EQ(img.pixelColor(qRound(p.x()) + 2, qRound(p.y())), QColor(255, 0, 0));
}

TEST(LocationSpeedGraph, WiderMapGivesWiderGraph)
{
    TestApp();
    KatrinaProgram prog(26);
    ASSERT_TRUE(prog.ok);
    ASSERT_TRUE(prog.Source().ComputeLocationSpeed());
    // The plot frame's left edge lies a tenth of the canvas in, whatever the size.
    for (int w : {600, 1200}) {
        MapCanvas canvas(QSize(w, 600));
        canvas.SetScale(kMap);
        PaintGreen(canvas);
        ASSERT_TRUE(DrawLocationSpeedGraph(canvas, prog.track, InputsOf(prog)));
        const int x = canvas.Transform().RoundX(100 - 2.5);
        const int y = canvas.Transform().RoundY(30);
        EXPECT_EQ(canvas.Image().pixelColor(x, y), QColor(Qt::black)) << w;
    }
}

// Time runs left to right across the whole plot: the past (the only rows
// with a pressure, blue) fills the left part, the forecast the right part up
// to the plot's right edge. The graph used to run right to left over whole
// days, the pressure curve at the right and the forecast's end short of the
// left edge.
TEST(LocationSpeedGraph, TimeRunsLeftToRightOverTheRowsThereAre)
{
    TestApp();
    KatrinaProgram prog(26);
    ASSERT_TRUE(prog.ok) << prog.failure.toStdString();
    ASSERT_TRUE(prog.Source().ComputeLocationSpeed());
    MapCanvas canvas(kSize);
    canvas.SetScale(kMap);
    PaintGreen(canvas);
    ASSERT_TRUE(DrawLocationSpeedGraph(canvas, prog.track, InputsOf(prog)));
    const QImage& img = canvas.Image();
    SaveShot(img, "location_speed_graph_left_to_right");
    // The plot area: a tenth of the width in from the left, a fifteenth from the right.
    const int left = canvas.Transform().RoundX(100 - 2.5) + 3;
    const int right = canvas.Transform().RoundX(75 + 25.0 / 15.0) - 3;
    const int top = canvas.Transform().RoundY(35 - 20.0 / 30.0) + 3;
    const int bottom = canvas.Transform().RoundY(35 - 20.0 / 3.0 + 20.0 / 3.0 / 4.5) - 3;
    const int width = right - left;
    auto count = [&](const QColor& colour, double from, double to) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left + static_cast<int>(from * width); x < left + static_cast<int>(to * width); ++x)
                n += img.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    };
    const QColor blue(0, 0, 255), red(255, 0, 0);
    EXPECT_GT(count(blue, 0.0, 0.2), 0) << "the first advisories' pressure at the left";
    EXPECT_EQ(count(blue, 0.8, 1.0), 0) << "no pressure in the forecast at the right";
    EXPECT_GT(count(red, 0.96, 1.0), 0) << "the forecast's last wind point at the right edge";
}

}  // namespace
