// The wizard's five windows offscreen, owned by a plain window standing in
// for the main window: values entered and Next / Back through the steps, the
// checks keeping a step open, map picks shown in the boxes, the forecast
// buttons, the name kept across Back, and the save loading the new storm.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "core/StormFile.h"
#include "exercise/ExerciseForecast.h"
#include "exercise/ui/ExerciseDateForm.h"
#include "exercise/ui/ExerciseForm3.h"
#include "exercise/ui/ExerciseForm4.h"
#include "exercise/ui/ExerciseForm5.h"
#include "exercise/ui/ExerciseStepForm.h"
#include "exercise/ui/ExerciseWizard.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

// Makes the one QApplication of the process on the first call and hands out the same one
// afterwards. Qt keeps references to argc and argv, so they are static and outlive this call.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_exercise_form";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Several rounds are run because handling one event can post others. Deferred deletes are sent
// separately, since processEvents does not carry them out here; without that line a window given
// to deleteLater would still be found among the top-level widgets.
void Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Builds a wizard on a temporary program folder, with callbacks that count their calls instead of
// drawing. The tests drive it through its buttons and then read the shared state and reporter.
class Wizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is made.
        App();
        owner = std::make_unique<QWidget>();
        owner->resize(800, 600);
        owner->move(100, 50);
        state.core.AppDir = app.Path();
        state.core.ActiveBasin = 1;
        // With these offsets slot 0 is 04 LST / 05 LDT, the label the tests expect.
        state.core.Time.TZStdOffset = -5;
        state.core.Time.TZDstOffset = -4;
        QDir(app.Path()).mkpath(QStringLiteral("data"));
        ExerciseWizardHost host;
        host.Owner = owner.get();
        host.PlotStormOnMap = [this] { ++plots; };
        host.UpdateMenuChecks = [this] { ++menus; };
        host.DoStandardPlot = [this] { ++standardPlots; };
        // This callback is the real loader and not a counter, so after a save the tests can read
        // the storm records from state.core.
        host.LoadStorm = [this](const QString& path) { return LoadStormFile(state.core, path, reporter).Loaded; };
        wizard = std::make_unique<ExerciseWizard>(state, reporter, std::move(host));
    }
    void TearDown() override
    {
        // The wizard goes before its owner: the step windows get the owner as parent, and deleting
        // the owner first would take an open step away from under the wizard.
        wizard.reset();
        owner.reset();
        Pump();
    }

    // Gives null when no step is open and also when the open one is of another type, so a non-null
    // result proves the step. Steps 1 and 2 share ExerciseDateForm and have to be told apart by
    // object name.
    template <typename T>
    T* Open() const
    {
        return dynamic_cast<T*>(wizard->OpenForm());
    }
    // Needs an open step. EXPECT is used because ASSERT returns without a value and cannot stand
    // in a function that gives a pointer back.
    QPushButton* Btn(const char* name) const
    {
        QPushButton* b = wizard->OpenForm()->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // A missing button is already reported by Btn and only skips the click. After a click that
    // changes the step, form pointers fetched earlier must not be used; call Open again.
    void Click(const char* name)
    {
        if (QPushButton* b = Btn(name))
            b->click();
        Pump();
    }
    // Takes calendar values and turns them into list indexes: month 8 becomes 7, day 1 becomes 0
    // and year 2005 becomes 5. The slot is an index already. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void Enter(int month, int day, int year, int slot, const char* lat, const char* lon)
    {
        auto* f = Open<ExerciseDateForm>();
        ASSERT_NE(f, nullptr);
        f->MonthList()->setCurrentIndex(month - 1);
        f->DateList()->setCurrentIndex(day - 1);
        f->YearList()->setCurrentIndex(year - 2000);
        f->TimeList()->setCurrentIndex(slot);
        f->LatText()->setText(QString::fromLatin1(lat));
        f->LonText()->setText(QString::fromLatin1(lon));
    }
    // Steps 1 and 2 for 1 August 2005 04 EST to 2 August 04 EST, 25 N 80 W to 27 N 84 W.
    void ThroughStepTwo()
    {
        // The 24 hours entered here make four steps, so five advisories, a number several tests
        // count on.
        wizard->ShowExerciseForm1();
        Enter(8, 1, 2005, 0, "25", "80");
        Click("NextBtn");
        Enter(8, 2, 2005, 0, "27", "84");
        Click("NextBtn");
    }

    // Step windows on the screen (the one open and any left behind).
    int VisibleSteps() const
    {
        int n = 0;
        // The windows of the application are searched, not the wizard's own pointer, so a step the
        // wizard has let go of but left on the screen is counted too. The cast to the common base
        // finds all kinds of steps.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<ExerciseStepForm*>(w) && w->isVisible())
                ++n;
        return n;
    }

    std::unique_ptr<QWidget> owner;
    testsupport::TempAppDir app;
    ProgramState state;
    RecordingReporter reporter;
    // Declared after the state and the reporter it works on, so that it would also be destroyed
    // before them.
    std::unique_ptr<ExerciseWizard> wizard;
    int plots = 0;
    int menus = 0;
    int standardPlots = 0;
};

TEST_F(Wizard, FirstOpeningShowsJanuaryFirst2000AndTheOrigin)
{
    wizard->ShowExerciseForm1();
    auto* f = Open<ExerciseDateForm>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("ExerciseForm1"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Exercise Track Creation Wizard"));
    EXPECT_EQ(f->MonthList()->currentText(), QStringLiteral("Jan"));
    EXPECT_EQ(f->MonthList()->count(), 12);
    EXPECT_EQ(f->DateList()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f->YearList()->currentText(), QStringLiteral("2000"));
    // The list begins at 2000, and its index is the year less 2000.
    EXPECT_EQ(f->YearList()->count(), 31);
    // The list puts two blanks before the slot label.
    EXPECT_EQ(f->TimeList()->currentText(), QStringLiteral("  04 LST / 05 LDT)"));
    EXPECT_EQ(f->LatText()->text(), QStringLiteral("0"));
    EXPECT_EQ(f->LonText()->text(), QStringLiteral("0"));
    // Step 1 has no step to go back to, so it has no such button.
    EXPECT_EQ(f->PrevBtn(), nullptr);
    EXPECT_EQ(f->property("helpContextId").toInt(), 960);
    // -1 stands for on in these flags and 0 for off.
    EXPECT_EQ(state.exercise.ExWizardOn, -1);
    EXPECT_EQ(state.exercise.ExNewFcstTables, -1);
    // A lower bound, since how often the map is redrawn during the opening is not part of the
    // rule.
    EXPECT_GE(plots, 1);
    EXPECT_GE(menus, 1);
}

TEST_F(Wizard, CheckFailureKeepsTheStepOpen)
{
    wizard->ShowExerciseForm1();
    Enter(8, 1, 2005, 0, "91", "80");
    Click("NextBtn");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("Please enter a valid Latitude amount"));
    ASSERT_NE(Open<ExerciseDateForm>(), nullptr);
    EXPECT_EQ(wizard->OpenForm()->objectName(), QStringLiteral("ExerciseForm1"));
    EXPECT_EQ(state.exercise.ExWizardOn, -1);
}

TEST_F(Wizard, ThroughTheStepsToTheSavedStorm)
{
    // Any value but 1 would do here: the save must end in display 1, whereas Cancel brings back
    // the earlier display.
    state.mainwindow.DisplayMode = 6;
    ThroughStepTwo();
    auto* f3 = Open<ExerciseForm3>();
    ASSERT_NE(f3, nullptr) << reporter.messages.join('|').toStdString();
    EXPECT_EQ(state.exercise.ExAdvyCount, 5);
    EXPECT_EQ(f3->AdvisoryLabel()->text(), QStringLiteral("Advisory # 1 of 5    08/01/05  04 LST / 05 LDT)"));
    EXPECT_EQ(f3->LatText()->text(), QStringLiteral("25"));
    EXPECT_EQ(f3->ImpliedMotionLabel()->text(), QStringLiteral("Implied Speed N/A"));

    // A right click moves advisory 2; the boxes show it.
    Click("NextAdvyBtn");
    // Longitude comes first in this call. The boxes show the picked position as it is, without
    // rounding to a tenth.
    wizard->UpdateExerciseTrack(81.5f, 25.75f);
    EXPECT_EQ(f3->LatText()->text(), QStringLiteral("25.75"));
    EXPECT_EQ(f3->LonText()->text(), QStringLiteral("81.5"));
    EXPECT_TRUE(f3->ImpliedMotionLabel()->text().startsWith(QStringLiteral("Implied Speed ")));
    // A category typed for advisory 2 is stored by the move.
    f3->SSCatList()->setCurrentIndex(4);
    // From advisory 2 three clicks reach the last one, 5. The fourth can go no further and gives
    // the single beep.
    for (int i = 0; i < 4; ++i)
        Click("NextAdvyBtn");
    EXPECT_EQ(reporter.beeps, 1);
    EXPECT_EQ(state.exercise.ExCurAdvy, 5);
    EXPECT_EQ(state.exercise.ExAdvyCat[2], 4);

    Click("NextStepBtn");
    auto* f4 = Open<ExerciseForm4>();
    ASSERT_NE(f4, nullptr);
    // Step 4 begins at the first advisory again, although step 3 was left at the fifth.
    EXPECT_EQ(state.exercise.ExCurAdvy, 1);
    EXPECT_EQ(f4->MovementLabel(0)->text(), ExerciseMovementLabel(state.exercise.ExAdvySpeed[1]));
    // Kept to show that the rotation moves this point and that the reset brings back exactly the
    // earlier text.
    const QString before = f4->LatText(4)->text();
    Click("RotateLeftBtn");
    EXPECT_EQ(state.exercise.ExAdjustType, 5);
    EXPECT_NE(f4->LatText(4)->text(), before);
    Click("ResetBtn");
    EXPECT_EQ(f4->LatText(4)->text(), before);
    // Advisory 1 is current, so going back is refused with the second beep.
    Click("PrevAdvyBtn");
    EXPECT_EQ(reporter.beeps, 2);

    Click("NextStepBtn");
    auto* f5 = Open<ExerciseForm5>();
    ASSERT_NE(f5, nullptr);
    f5->StormNameText()->setText(QStringLiteral(" drill "));
    Click("PrevStepBtn");
    ASSERT_NE(Open<ExerciseForm4>(), nullptr);
    Click("NextStepBtn");
    f5 = Open<ExerciseForm5>();
    ASSERT_NE(f5, nullptr);
    // The name was stored on the way back, without its outer blanks and in capitals.
    EXPECT_EQ(f5->StormNameText()->text(), QStringLiteral("DRILL"));

    // In step 5 a pick marks an advisory instead of moving it. The exact position of advisory 3 is
    // passed, so the pick can mean no other.
    wizard->UpdateExerciseTrack(state.exercise.ExAdvyLon[3], state.exercise.ExAdvyLat[3]);
    EXPECT_EQ(state.exercise.ExIntermWanted[3], -1);

    Click("SaveBtn");
    EXPECT_EQ(wizard->OpenForm(), nullptr);
    EXPECT_EQ(VisibleSteps(), 0);
    EXPECT_EQ(state.mainwindow.DisplayMode, 1) << "the saved storm is shown, not the display before";
    EXPECT_EQ(state.exercise.ExWizardOn, 0);
    EXPECT_EQ(standardPlots, 1);
    // One record more than the five advisories of the track, owing to the mark set on advisory 3
    // in step 5.
    EXPECT_EQ(state.core.AdvyCount, 6);
    EXPECT_EQ(state.core.ActiveAdvy, 6);
    EXPECT_EQ(state.core.AdvyRecs[1].StormName.trimmed(), QStringLiteral("DRILL"));
    // The category 4 chosen for advisory 2 in step 3 reaches the storm as this wind.
    EXPECT_EQ(state.core.AdvyRecs[2].Points[0].MaxWind, 125);
    EXPECT_EQ(state.core.AdvyRecs[4].AdvyKind, 3);
}

// Counts the windows after each way of changing steps: forward, back, a new start and Cancel.
TEST_F(Wizard, OneStepWindowAtATime)
{
    state.mainwindow.DisplayMode = 6;
    wizard->ShowExerciseForm1();
    EXPECT_EQ(VisibleSteps(), 1);
    Enter(8, 1, 2005, 0, "25", "80");
    Click("NextBtn");
    EXPECT_EQ(VisibleSteps(), 1) << "step 1 closed when step 2 opened";
    Enter(8, 2, 2005, 0, "27", "84");
    Click("NextBtn");
    EXPECT_EQ(VisibleSteps(), 1);
    Click("NextStepBtn");
    EXPECT_EQ(VisibleSteps(), 1);
    Click("PrevStepBtn");
    EXPECT_EQ(VisibleSteps(), 1);
    ASSERT_NE(Open<ExerciseForm3>(), nullptr);
    // The menu command while a step is open starts again at step 1, alone.
    wizard->ShowExerciseForm1();
    // The command was called directly and not through Click, so the events must be run here before
    // the old window can be counted as gone.
    Pump();
    EXPECT_EQ(VisibleSteps(), 1);
    Click("CancelBtn");
    EXPECT_EQ(VisibleSteps(), 0);
    EXPECT_EQ(state.mainwindow.DisplayMode, 6);
}

// What is typed into the step-4 boxes, or chosen in its lists, is the
// forecast point's; a position out of range is refused with a message.
TEST_F(Wizard, StepFourBoxesAreTheForecastPoints)
{
    ThroughStepTwo();
    Click("NextStepBtn");
    auto* f4 = Open<ExerciseForm4>();
    ASSERT_NE(f4, nullptr);
    // A copy, so later changes to the track do not alter it.
    const ExPos before = state.exercise.ExerciseTrack[1][2];
    // Boxes are counted from 0 and forecast points from 1: box 0 belongs to ExerciseTrack[1][1],
    // the first point of advisory 1.
    f4->LatText(0)->setText(QStringLiteral("27.5"));
    // setText clears the modified mark of a line edit, so it is set by hand to make the text count
    // as typed.
    f4->LatText(0)->setModified(true);
    f4->LonText(0)->setText(QStringLiteral("81.25"));
    f4->LonText(0)->setModified(true);
    // setText does not send this signal either. Sent once from the longitude box, it must take
    // over the latitude as well.
    emit f4->LonText(0)->editingFinished();
    EXPECT_FLOAT_EQ(state.exercise.ExerciseTrack[1][1].Lat, 27.5f);
    EXPECT_FLOAT_EQ(state.exercise.ExerciseTrack[1][1].Lon, 81.25f);
    EXPECT_EQ(state.exercise.ExerciseTrack[1][2], before) << "the other points stay";
    // The track keeps 81.25; only the text in the box is rounded to a tenth.
    EXPECT_EQ(f4->LonText(0)->text(), QStringLiteral("81.3"));

    f4->CatList(2)->setCurrentIndex(5);
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user.
    emit f4->CatList(2)->activated(5);
    EXPECT_EQ(state.exercise.ExFcstCat[1][3], 5);

    f4->LatText(1)->setText(QStringLiteral("95"));
    f4->LatText(1)->setModified(true);
    Click("NextAdvyBtn");  // a box edited but not left yet is taken first
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("Please enter a valid Latitude amount"));
    EXPECT_EQ(state.exercise.ExerciseTrack[1][2], before);
    EXPECT_EQ(state.exercise.ExCurAdvy, 1) << "the refused box keeps the advisory in place";

    // The edited point is what the saved storm carries.
    Click("NextStepBtn");
    // The refused 95 does not bar the way to the next step once its message has been given.
    ASSERT_NE(Open<ExerciseForm5>(), nullptr);
    Click("SaveBtn");
    // The saved storm holds tenths: the 81.25 of the track arrives as 81.3.
    EXPECT_NEAR(state.core.AdvyRecs[1].Points[1].Lat, 27.5f, 0.01);
    EXPECT_NEAR(state.core.AdvyRecs[1].Points[1].Lon, 81.3f, 0.01);
}

TEST_F(Wizard, BackFromStepTwoAndAgainShowsTheEarlierChoices)
{
    ThroughStepTwo();
    ASSERT_NE(Open<ExerciseForm3>(), nullptr);
    Click("PrevStepBtn");
    auto* f2 = Open<ExerciseDateForm>();
    ASSERT_NE(f2, nullptr);
    // Both date steps are of the same class, so the name is what proves that this is step 2.
    EXPECT_EQ(f2->objectName(), QStringLiteral("ExerciseForm2"));
    EXPECT_EQ(f2->DateList()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(f2->LatText()->text(), QStringLiteral("27"));
    Click("PrevBtn");
    auto* f1 = Open<ExerciseDateForm>();
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->MonthList()->currentText(), QStringLiteral("Aug"));
    EXPECT_EQ(f1->YearList()->currentText(), QStringLiteral("2005"));
    EXPECT_EQ(f1->LonText()->text(), QStringLiteral("80"));
    // A pick on the map in step 1 shows in its boxes.
    wizard->UpdateExerciseTrack(79.25f, 24.5f);
    // The pick shows at once, with no button pressed and in the window that is already open.
    EXPECT_EQ(f1->LatText()->text(), QStringLiteral("24.5"));
    EXPECT_EQ(f1->LonText()->text(), QStringLiteral("79.25"));
}

TEST_F(Wizard, SpanMessageKeepsStepTwoOpen)
{
    wizard->ShowExerciseForm1();
    Enter(8, 1, 2005, 0, "25", "80");
    Click("NextBtn");
    // Only the position differs from step 1. A distance between the ends does not make up for a
    // missing time span.
    Enter(8, 1, 2005, 0, "27", "84");
    Click("NextBtn");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("There is no time difference between start and end of exercise!"));
    ASSERT_NE(wizard->OpenForm(), nullptr);
    EXPECT_EQ(wizard->OpenForm()->objectName(), QStringLiteral("ExerciseForm2"));
}

// The step at which the wizard is ended, and how: by the close box of the window or by the Cancel
// button.
struct CloseCase {
    const char* Name;
    int Step;
    bool CloseBox;
};

// Wizard already derives from the gtest base, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class WizardClose : public Wizard, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WizardClose, CancelOrCloseBoxEndsTheWizard)
{
    const CloseCase& c = GetParam();
    state.mainwindow.DisplayMode = 6;  // the cone display, before the wizard
    ThroughStepTwo();
    // The wizard stands at step 3 here. Step 4 takes one click and step 5 takes both, while a case
    // for step 3 goes on as it is.
    if (c.Step >= 4)
        Click("NextStepBtn");
    if (c.Step >= 5)
        Click("NextStepBtn");
    // Step 1 is reached by starting again from step 3, so this case ends a wizard that has already
    // laid a track.
    if (c.Step == 1)
        wizard->ShowExerciseForm1();
    ASSERT_NE(wizard->OpenForm(), nullptr);
    EXPECT_EQ(VisibleSteps(), 1);
    const int before = state.exercise.ExAdvyCount;
    if (c.CloseBox)
        wizard->OpenForm()->close();
    else
        Click("CancelBtn");
    // close() does not run the events as Click does; without this the checks below could still
    // meet the window.
    Pump();
    EXPECT_EQ(wizard->OpenForm(), nullptr);
    EXPECT_EQ(VisibleSteps(), 0) << "the window is gone from the screen";
    EXPECT_EQ(state.exercise.ExWizardOn, 0);
    EXPECT_EQ(state.mainwindow.DisplayMode, 6) << "the display shown before the wizard";
    // The wizard state stays for the next run.
    EXPECT_EQ(state.exercise.ExAdvyCount, before);
    // No storm was loaded: ending the wizard this way saves nothing into the main program's
    // records.
    EXPECT_EQ(state.core.AdvyCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, WizardClose,
                         ::testing::Values(CloseCase{"Step1Cancel", 1, false}, CloseCase{"Step3Cancel", 3, false},
                                           CloseCase{"Step4Box", 4, true}, CloseCase{"Step5Cancel", 5, false},
                                           CloseCase{"Step3Box", 3, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
