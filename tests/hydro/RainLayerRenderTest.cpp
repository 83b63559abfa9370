// The rainfall layer drawn offscreen through the storm plot's redraw over
// Katrina 2005 advisory 26: the contours of the day shown in their greens
// with the map over them, the amount labels only on maps up to 55 degrees
// wide, and the caption band. The images are saved to the test output folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "QPFFixtures.h"
#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "hydro/QPFFile.h"
#include "hydro/RainForecastLayer.h"
#include "plot/HourlyComputation.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#include "plot/TextBoxes.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

using namespace qpftest;

namespace {

// Day 1 over Georgia: a 0.50 square with a 1.00 square inside; day 2 a 0.25
// square over Tennessee.
QStringList GeorgiaForecast()
{
    QStringList l = Header();
    l << DayLine(1) << Square(QStringLiteral("0.50"), 33.0, 84.0, 1.0)
      << Square(QStringLiteral("1.00"), 33.0, 84.0, 0.4);
    l << DayLine(2) << Square(QStringLiteral("0.25"), 36.0, 87.0, 0.5);
    return l;
}

class RainLayer : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_hydro_render";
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
        state.mainwindow.DisplayMode = 1;
        InstallStormLayers(registry);
        InstallHydroLayers(registry, state.hydro);
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);

        const auto parsed = ParseQPFLines(GeorgiaForecast());
        ASSERT_TRUE(parsed);
        state.hydro.QPF = parsed->Forecast;
        ComputeQPFDayTimes(state.hydro.QPF, parsed->DateText, parsed->HourText, state.core.Settings.Config2);
        state.hydro.QPFLoaded = -1;
    }
    void Draw(const MapExtent& extent, int day, const char* png)
    {
        state.map.Extent = extent;
        state.map.BaseMapCached = 0;
        state.hydro.RainDayShown = static_cast<int16_t>(day);
        plotter->DoStandardPlot(canvas);
        canvas.Image().save(QDir(testsupport::TestOutputDir()).filePath(QLatin1String(png)));
    }
    QPoint At(double lat, double lon) const { return canvas.Transform().ToPixel(lat, lon); }
    int Count(QPoint p, QRgb rgb, int r = 4) const
    {
        int n = 0;
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                n += canvas.Image().valid(p + QPoint(dx, dy)) &&
                     (canvas.Image().pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }

    ProgramState state;
    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    RecordingReporter reporter;
    std::unique_ptr<StormPlotter> plotter;
    MapCanvas canvas{QSize(800, 600)};
};

const QRgb kLight = qRgb(0, 255, 0);
const QRgb kDark = qRgb(0, 220, 0);

TEST_F(RainLayer, DayShownIsFilledInItsGreens)
{
    const MapExtent gulf{38, 96, 24, 76};
    Draw(gulf, 1, "rain_day1.png");
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    struct Probe {
        const char* name;
        double lat, lon;
        QRgb colour;
        int atLeast;
    };
    const Probe day1[] = {
        {"1.00 centre", 33.0, 84.0, kDark, 40},
        {"0.50 ring", 33.0, 84.75, kLight, 40},
        {"0.50 ring south", 32.25, 84.0, kLight, 40},
    };
    for (const Probe& p : day1)
        EXPECT_GE(Count(At(p.lat, p.lon), p.colour), p.atLeast) << p.name;
    EXPECT_EQ(Count(At(36.0, 87.0), kLight), 0) << "day 2 is not drawn with day 1";
    EXPECT_EQ(Count(At(29.0, 82.0), kLight) + Count(At(29.0, 82.0), kDark), 0) << "outside every contour";
    // The contour pixels of this redraw are kept for the county test.
    EXPECT_EQ(state.hydro.QPF.ContourPixels.size(), state.hydro.QPF.Points.size());
    EXPECT_EQ(state.hydro.QPF.ContourPixels[0], At(34.0, 85.0));

    Draw(gulf, 2, "rain_day2.png");
    EXPECT_GE(Count(At(36.0, 87.0), kLight), 40) << "day 2";
    EXPECT_EQ(Count(At(33.0, 84.0), kDark), 0) << "day 1 is gone";
}

TEST_F(RainLayer, AmountLabelsOnlyOnNarrowMaps)
{
    // The 0.50 label goes at its first point moved 0.1 degree west and north
    // (34.1 N 85.1 W); its white box starts 4 pixels left of that place.
    const struct {
        const char* png;
        MapExtent extent;
        bool labelled;
    } cases[] = {{"rain_labels_55.png", MapExtent{44, 110, 20, 55}, true},
                 {"rain_labels_60.png", MapExtent{46, 115, 20, 55}, false}};
    for (const auto& c : cases) {
        Draw(c.extent, 1, c.png);
        const QPoint place = At(34.1, 85.1) + QPoint(6, 6);
        const int white = Count(place, qRgb(255, 255, 255), 2);
        if (c.labelled)
            EXPECT_GT(white, 5) << c.png;
        else
            EXPECT_EQ(white, 0) << c.png;
    }
}

TEST_F(RainLayer, CaptionBandOnTheSecondLine)
{
    Draw(MapExtent{38, 96, 24, 76}, 1, "rain_caption.png");
    // Two white lines of 15 pixels at the top with black text in the second.
    int dark = 0;
    for (int x = 10; x < 500; ++x)
        for (int y = 16; y < 29; ++y)
            dark += qGray(canvas.Image().pixel(x, y)) < 128;
    EXPECT_GT(dark, 300);
    for (int x = 10; x < 500; x += 7)
        EXPECT_NE(canvas.Image().pixel(x, 20) & 0xFFFFFF, 0x00FF00u) << "the band covers the map, x " << x;
    EXPECT_EQ(RainCaptionText(state.hydro.QPF, 1, false),
              QStringLiteral("QPF1 NOAA H.P.C. Rainfall Forecast Day 1 ending   08/29/05  08E - Forecast may not "
                             "reflect the latest storm forecast track"));
    EXPECT_EQ(RainCaptionText(state.hydro.QPF, 2, true),
              QStringLiteral("QPF2 NOAA H.P.C. Rainfall Forecast Day 2 ending   08/30/05  08E"));
    // A day the file lacks: no head, only the time its end would have.
    EXPECT_EQ(RainCaptionText(state.hydro.QPF, 3, true), QStringLiteral("  08/31/05  08E"));
}

TEST_F(RainLayer, StormPlotsHiddenGiveAOneLineBand)
{
    state.plot.StormPlotsHidden = -1;
    Draw(MapExtent{38, 96, 24, 76}, 1, "rain_hidden_plots.png");
    EXPECT_GE(Count(At(33.0, 84.0), kDark), 40) << "the contours are still drawn";
    int bandWhite = 0, belowWhite = 0;
    for (int x = 10; x < 790; ++x) {
        bandWhite += (canvas.Image().pixel(x, 2) & 0xFFFFFF) == 0xFFFFFF;
        belowWhite += (canvas.Image().pixel(x, 22) & 0xFFFFFF) == 0xFFFFFF;
    }
    EXPECT_GT(bandWhite, 400) << "the band's one line";
    EXPECT_LT(belowWhite, 200) << "the map shows under a one-line band";
}

// A rain amount's white box holds the whole label, its inch sign included,
// whatever type size the canvas was left in: the box is measured in the
// label's own 7-point type and runs to where the text ends, although it
// starts 4 pixels left of the text.
TEST(RainLabelBox, HoldsTheWholeText)
{
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "test_hydro_render";
        static char* argv[] = {arg0, nullptr};
        static QGuiApplication app(argc, argv);
    }
    const MapExtent extent{38, 96, 24, 76};
    const QString text = QStringLiteral("0.50  \"");
    auto rightmostDark = [](const QImage& img, int y0, int y1) {
        int right = -1;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    right = std::max(right, x);
        return right;
    };
    for (int sizeBefore : {7, 8, 10}) {
        SCOPED_TRACE(sizeBefore);
        MapCanvas ink{QSize(400, 300)};
        ink.SetScale(extent);
        ink.SetFontSize(7);
        ink.SetForeColor(0);
        ink.SetCurrentPos(85.0, 31.0);
        ink.Print(text);
        const QPoint at = ink.Transform().ToPixel(31.0, 85.0);
        const int inkRight = rightmostDark(ink.Image(), at.y(), at.y() + 12);
        ASSERT_GT(inkRight, at.x());

        MapCanvas boxed{QSize(400, 300)};
        boxed.SetScale(extent);
        boxed.SetFontSize(static_cast<int16_t>(sizeBefore));
        DoTextBox(boxed, 85.0f, 31.0f, text, 0, 0xFFFFFF, -4, 0);
        // The box's top edge is a black line from its left to its right end.
        int boxRight = -1;
        for (int x = 0; x < boxed.Width(); ++x)
            if (qGray(boxed.Image().pixel(x, at.y())) < 128)
                boxRight = x;
        EXPECT_GT(boxRight, inkRight);
    }
}

}  // namespace
