// The exercise layer drawn offscreen on a grey 600 x 600 canvas over
// 20..30 N, 80..90 W (60 px per degree; symbols 4 px, the ring 10 px):
// filled and hollow symbols, the ring around the current advisory, the track
// line, the forecast of step 4, and nothing while no wizard window is open.

#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "ExerciseFixtures.h"
#include "basemap/MapCanvas.h"
#include "core/Reporter.h"
#include "exercise/ExerciseLayer.h"
#include "plot/PlotHooks.h"
#include "plot/StormPlotter.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

using namespace extest;

namespace {

constexpr uint32_t kGrey = 0x808080;

class NoHooks : public PlotHooks {
public:
    bool ComputeHourlyArrays(PlotView&, Reporter&) override { return false; }
};

class ExerciseRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_exercise_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
        state.map.Extent = MapExtent{30, 90, 20, 80};
        state.exercise.ExWizardOn = -1;
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);
    }

    // Draws the layer as the redraw would and keeps the picture.
    void Draw(const char* png)
    {
        canvas.SetScale(state.map.Extent);
        canvas.Painter().fillRect(canvas.Rect(), QColor(0x80, 0x80, 0x80));
        PlotView view(state);
        PlotContext ctx{canvas, canvas.Transform(), view, reporter, *plotter};
        if (layer.IsOn(ctx))
            layer.Draw(ctx);
        image = canvas.Image().copy();
        name = png;
    }

    void TearDown() override
    {
        if (HasFailure() && !image.isNull())
            image.save(QDir(testsupport::TestOutputDir()).filePath(QString::fromLatin1(name)));
    }

    uint32_t At(float lat, float lon, int dx = 0, int dy = 0) const
    {
        const QPoint p = canvas.Transform().ToPixel(lat, lon) + QPoint(dx, dy);
        return image.pixel(p) & 0xFFFFFF;
    }

    ProgramState state;
    RecordingReporter reporter;
    PlotLayerRegistry registry;
    NoHooks hooks;
    std::unique_ptr<StormPlotter> plotter;
    ExerciseLayer layer{state.exercise};
    MapCanvas canvas{QSize(600, 600)};
    QImage image;
    const char* name = "";
};

TEST_F(ExerciseRender, StepOneFirstPositionFilledWhite)
{
    state.exercise.ExWizardStep = 1;
    state.exercise.ExFirstPos = ExPos{25.0f, 85.0f};
    Draw("exercise-step1.png");
    EXPECT_EQ(At(25, 85), 0xFFFFFFu);
    EXPECT_EQ(At(25, 85, 4, 0), 0x000000u);  // outline
    EXPECT_EQ(At(25, 85, 8, 0), kGrey);      // no ring in step 1
}

TEST_F(ExerciseRender, NothingWhileTheWizardIsClosedOrThePlotsHidden)
{
    state.exercise.ExWizardStep = 1;
    state.exercise.ExFirstPos = ExPos{25.0f, 85.0f};
    state.exercise.ExWizardOn = 0;
    Draw("exercise-closed.png");
    EXPECT_EQ(At(25, 85), kGrey);
    state.exercise.ExWizardOn = -1;
    state.plot.StormPlotsHidden = -1;
    Draw("exercise-hidden.png");
    EXPECT_EQ(At(25, 85), kGrey);
}

TEST_F(ExerciseRender, StepThreeTrackRingAndSymbols)
{
    // Three advisories along 25 N from 82 to 88 W.
    state.exercise = Built(Pick{8, 1, 2005, 0, "25", "82"}, Pick{8, 1, 2005, 2, "25", "88"});
    state.exercise.ExWizardOn = -1;  // the wizard-open flag is the exercise state\'s too
    state.exercise.ExWizardStep = 3;
    state.exercise.ExCurAdvy = 2;
    Draw("exercise-step3.png");
    EXPECT_EQ(At(25, 85), 0xFFFFFFu);          // advisory 2
    EXPECT_EQ(At(25, 85, 0, -10), 0x000000u);  // its ring
    EXPECT_EQ(At(25, 82, 0, -10), kGrey);      // advisory 1 has none
    EXPECT_EQ(At(25, 83.5f), 0x000000u);       // the line between 1 and 2
    EXPECT_EQ(At(26, 83.5f), kGrey);
}

TEST_F(ExerciseRender, StepFourForecastOverHollowAdvisories)
{
    state.exercise = Built(Pick{8, 1, 2005, 0, "22", "82"}, Pick{8, 1, 2005, 1, "22", "83"});
    state.exercise.ExWizardOn = -1;  // the wizard-open flag is the exercise state\'s too
    ExerciseState& ex = state.exercise;
    ex.ExWizardStep = 4;
    ex.ExCurAdvy = 2;
    Draw("exercise-step4.png");
    EXPECT_EQ(At(22, 82), kGrey);  // advisory 1 hollow
    // The current advisory's own position is filled; its first leg runs
    // west-south-west from the centre, so look just north of it.
    EXPECT_EQ(At(22, 83, 0, -2), 0xFFFFFFu);
    const ExPos p2 = ex.ExerciseTrack[2][2];
    EXPECT_EQ(At(p2.Lat, p2.Lon), 0x000000u);  // a forecast dot
}

TEST_F(ExerciseRender, StepFiveFilledWhereAnIntermediateIsWanted)
{
    state.exercise = Built(Pick{8, 1, 2005, 0, "25", "82"}, Pick{8, 1, 2005, 2, "25", "88"});
    state.exercise.ExWizardOn = -1;  // the wizard-open flag is the exercise state\'s too
    state.exercise.ExWizardStep = 5;
    state.exercise.ExIntermWanted[2] = -1;
    Draw("exercise-step5.png");
    EXPECT_EQ(At(25, 85), 0xFFFFFFu);
    EXPECT_EQ(At(25, 82), kGrey);
    EXPECT_EQ(At(25, 82, 4, 0), 0x000000u);
    EXPECT_EQ(At(25, 83.5f), kGrey);  // no lines in step 5
}

}  // namespace
