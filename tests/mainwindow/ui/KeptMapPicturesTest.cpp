// The map the window shows after a run of display-mode changes, advisory
// steps and hour steps, drawn from the pictures kept along the way (the base
// maps of other displays set aside, the cone's fills, the pictures under the
// laid-over plot), must be pixel for pixel the map a program started afresh
// shows when it goes straight to the same display, advisory and hour.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>

#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/ToolButton.h"
#include "support/StartedProgram.h"

namespace {

const QSize kWindow(1000, 700);

void Press(MainForm& form, const char* button, Qt::MouseButton b = Qt::LeftButton)
{
    ToolButton* t = form.Button(QString::fromLatin1(button));
    ASSERT_NE(t, nullptr) << button;
    emit t->MouseDown(b);
}

void Trigger(MainForm& form, const char* action)
{
    QAction* a = form.Action(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
}

// The paint the window makes after a command, into shown: the picture the
// user then sees. Grabbing the widget afterwards would paint it once more,
// from what that paint kept, and hide a wrong first picture.
void PaintMap(MainForm& form, QImage& shown)
{
    QWidget* map = form.Map();
    shown = QImage(map->size(), QImage::Format_RGB32);
    shown.fill(Qt::magenta);
    map->render(&shown);
}

// One command as the user gives it, then the paint the window makes.
void Run(MainForm& form, ProgramState& s, const std::string& step, QImage& shown)
{
    if (step == "single" || step == "swath" || step == "cone" || step == "fringe" || step == "ellipse" ||
        step == "briefing") {
        if (s.plot.BriefingMode != 0)
            Trigger(form, "mainmenu_DisplayMode_BriefingDisplay");
        if (step == "single") {
            Press(form, "SingleTrackBtnon");
        } else if (step == "swath") {
            Press(form, "WindSwathBtn");
        } else if (step == "cone") {
            Press(form, "ErrorSwathBtn");
        } else if (step == "fringe") {
            Press(form, "ErrorSwathBtn", Qt::RightButton);
        } else if (step == "ellipse") {
            Press(form, "SingleTrackBtnon");
            Trigger(form, "mainmenu_WhatIfs_Ellipse");
        } else {
            Press(form, "SingleTrackBtnon");
            Press(form, "SingleTrackBtnon", Qt::RightButton);
        }
    } else if (step == "later") {
        Press(form, "LaterAdvyBtn");
    } else if (step == "earlier") {
        Press(form, "EarlierAdvyBtn");
    } else if (step == "hour+") {
        Press(form, "ForewardBtn");
    } else if (step == "hour-") {
        Press(form, "BackwardBtn");
    } else {
        ASSERT_EQ(step, "repaint");
    }
    PaintMap(form, shown);
}

QImage MapAfter(const std::vector<std::string>& steps)
{
    testsupport::StartedProgram program;
    if (!program.Start(testsupport::ProgramStart::Katrina26().Sized(kWindow)))
        return QImage();
    MainForm& form = program.Form();
    QImage shown;
    PaintMap(form, shown);
    // The single-track button fits the map to the window again (the start
    // leaves it fitted to the screen's size): once fitted, every run has the
    // same extent whatever displays it passes.
    Run(form, program.State(), "single", shown);
    for (const std::string& s : steps) {
        Run(form, program.State(), s, shown);
        if (::testing::Test::HasFatalFailure())
            return QImage();
    }
    return shown;
}

struct KeptCase {
    const char* name;
    std::vector<std::string> kept;   // the run through the kept pictures
    std::vector<std::string> fresh;  // straight to the same map in a new program
};

class KeptMapPictures : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptMapPictures, EqualAFreshProgramsMap)
{
    const KeptCase& c = GetParam();
    const QImage kept = MapAfter(c.kept);
    const QImage fresh = MapAfter(c.fresh);
    ASSERT_FALSE(kept.isNull());
    ASSERT_FALSE(fresh.isNull());
    ASSERT_EQ(kept.size(), fresh.size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < kept.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
        for (int x = 0; x < kept.width(); ++x)
            if (a[x] != b[x] && differing++ == 0)
                first = QPoint(x, y);
    }
    EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y();
    if (differing != 0) {
        kept.save(testsupport::TestOutputDir() + "/kept_" + c.name + ".png");
        fresh.save(testsupport::TestOutputDir() + "/fresh_" + c.name + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KeptMapPictures,
    ::testing::Values(
        // The picture under the cone's plot, kept by the first entry in
        // memory made ready beforehand, put back by the repaint.
        KeptCase{"cone_repaint_after_first_entry", {"cone", "repaint"}, {"cone"}},
        KeptCase{"swath_repaint_after_first_entry", {"swath", "repaint"}, {"swath"}},
        // The single-track base map set aside by the cone and put back.
        KeptCase{"single_after_cone", {"cone", "single"}, {"repaint"}},
        // The cone's fills and the picture under its plot put back.
        KeptCase{"cone_after_single", {"cone", "single", "cone"}, {"cone"}},
        KeptCase{"swath_after_single", {"swath", "single", "swath"}, {"swath"}},
        // Two displays' base maps kept: each takes back its own.
        KeptCase{"swath_after_cone", {"cone", "swath"}, {"swath"}},
        KeptCase{"single_after_cone_and_swath", {"cone", "swath", "single", "cone", "single"}, {"repaint"}},
        KeptCase{"briefing_after_swath", {"briefing", "swath", "briefing"}, {"briefing"}},
        // An advisory step over the kept fills, after a round trip.
        KeptCase{"cone_next_advisory", {"cone", "later", "earlier", "single", "cone", "later"}, {"cone", "later"}},
        KeptCase{"fringe_previous_advisory", {"fringe", "later", "swath", "fringe", "earlier"}, {"fringe"}},
        KeptCase{"swath_next_advisory", {"swath", "cone", "swath", "later"}, {"swath", "later"}},
        KeptCase{"single_after_advisory_in_cone", {"cone", "later", "single"}, {"later"}},
        // The ellipse's hour step on the kept fills.
        KeptCase{"ellipse_hour",
                 {"ellipse", "hour+", "hour+", "hour-", "single", "ellipse", "hour+"},
                 {"ellipse", "hour+"}}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

}  // namespace
