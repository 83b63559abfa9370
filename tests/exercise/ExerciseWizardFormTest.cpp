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
#include "exercise/ui/ExerciseWizard.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_exercise_form";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Wizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        owner = std::make_unique<QWidget>();
        owner->resize(800, 600);
        owner->move(100, 50);
        state.core.AppDir = app.Path();
        state.core.ActiveBasin = 1;
        state.core.Time.TZStdOffset = -5;
        state.core.Time.TZDstOffset = -4;
        QDir(app.Path()).mkpath(QStringLiteral("data"));
        ExerciseWizardHost host;
        host.Owner = owner.get();
        host.PlotStormOnMap = [this] { ++plots; };
        host.UpdateMenuChecks = [this] { ++menus; };
        host.DoStandardPlot = [this] { ++standardPlots; };
        host.LoadStorm = [this](const QString& path) { return LoadStormFile(state.core, path, reporter).Loaded; };
        wizard = std::make_unique<ExerciseWizard>(state, reporter, std::move(host));
    }
    void TearDown() override
    {
        wizard.reset();
        owner.reset();
        Pump();
    }

    template <typename T>
    T* Open() const
    {
        return dynamic_cast<T*>(wizard->OpenForm());
    }
    QPushButton* Btn(const char* name) const
    {
        QPushButton* b = wizard->OpenForm()->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    void Click(const char* name)
    {
        if (QPushButton* b = Btn(name))
            b->click();
        Pump();
    }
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
        wizard->ShowExerciseForm1();
        Enter(8, 1, 2005, 0, "25", "80");
        Click("NextBtn");
        Enter(8, 2, 2005, 0, "27", "84");
        Click("NextBtn");
    }

    std::unique_ptr<QWidget> owner;
    testsupport::TempAppDir app;
    ProgramState state;
    RecordingReporter reporter;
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
    EXPECT_EQ(f->YearList()->count(), 31);
    EXPECT_EQ(f->TimeList()->currentText(), QStringLiteral("  04 LST / 05 LDT)"));
    EXPECT_EQ(f->LatText()->text(), QStringLiteral("0"));
    EXPECT_EQ(f->LonText()->text(), QStringLiteral("0"));
    EXPECT_EQ(f->PrevBtn(), nullptr);
    EXPECT_EQ(f->property("helpContextId").toInt(), 960);
    EXPECT_EQ(state.mainwindow.Flags.ExWizardOn, -1);
    EXPECT_EQ(state.exercise.ExNewFcstTables, -1);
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
    EXPECT_EQ(state.mainwindow.Flags.ExWizardOn, -1);
}

TEST_F(Wizard, ThroughTheStepsToTheSavedStorm)
{
    ThroughStepTwo();
    auto* f3 = Open<ExerciseForm3>();
    ASSERT_NE(f3, nullptr) << reporter.messages.join('|').toStdString();
    EXPECT_EQ(state.exercise.ExAdvyCount, 5);
    EXPECT_EQ(f3->AdvisoryLabel()->text(), QStringLiteral("Advisory # 1 of 5    08/01/05  04 LST / 05 LDT)"));
    EXPECT_EQ(f3->LatText()->text(), QStringLiteral("25"));
    EXPECT_EQ(f3->ImpliedMotionLabel()->text(), QStringLiteral("Implied Speed N/A"));

    // A right click moves advisory 2; the boxes show it.
    Click("NextAdvyBtn");
    wizard->UpdateExerciseTrack(81.5f, 25.75f);
    EXPECT_EQ(f3->LatText()->text(), QStringLiteral("25.75"));
    EXPECT_EQ(f3->LonText()->text(), QStringLiteral("81.5"));
    EXPECT_TRUE(f3->ImpliedMotionLabel()->text().startsWith(QStringLiteral("Implied Speed ")));
    // A category typed for advisory 2 is stored by the move.
    f3->SSCatList()->setCurrentIndex(4);
    for (int i = 0; i < 4; ++i)
        Click("NextAdvyBtn");
    EXPECT_EQ(reporter.beeps, 1);
    EXPECT_EQ(state.exercise.ExCurAdvy, 5);
    EXPECT_EQ(state.exercise.ExAdvyCat[2], 4);

    Click("NextStepBtn");
    auto* f4 = Open<ExerciseForm4>();
    ASSERT_NE(f4, nullptr);
    EXPECT_EQ(state.exercise.ExCurAdvy, 1);
    EXPECT_EQ(f4->MovementLabel(0)->text(), ExerciseMovementLabel(state.exercise.ExAdvySpeed[1]));
    const QString before = f4->LatText(4)->text();
    Click("RotateLeftBtn");
    EXPECT_EQ(state.exercise.ExAdjustType, 5);
    EXPECT_NE(f4->LatText(4)->text(), before);
    Click("ResetBtn");
    EXPECT_EQ(f4->LatText(4)->text(), before);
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
    EXPECT_EQ(f5->StormNameText()->text(), QStringLiteral("DRILL"));

    wizard->UpdateExerciseTrack(state.exercise.ExAdvyLon[3], state.exercise.ExAdvyLat[3]);
    EXPECT_EQ(state.exercise.ExIntermWanted[3], -1);

    Click("SaveBtn");
    EXPECT_EQ(wizard->OpenForm(), nullptr);
    EXPECT_EQ(state.mainwindow.Flags.ExWizardOn, 0);
    EXPECT_EQ(standardPlots, 1);
    EXPECT_EQ(state.core.AdvyCount, 6);
    EXPECT_EQ(state.core.ActiveAdvy, 6);
    EXPECT_EQ(state.core.AdvyRecs[1].StormName.trimmed(), QStringLiteral("DRILL"));
    EXPECT_EQ(state.core.AdvyRecs[2].Points[0].MaxWind, 125);
    EXPECT_EQ(state.core.AdvyRecs[4].AdvyKind, 3);
}

TEST_F(Wizard, BackFromStepTwoAndAgainShowsTheEarlierChoices)
{
    ThroughStepTwo();
    ASSERT_NE(Open<ExerciseForm3>(), nullptr);
    Click("PrevStepBtn");
    auto* f2 = Open<ExerciseDateForm>();
    ASSERT_NE(f2, nullptr);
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
    EXPECT_EQ(f1->LatText()->text(), QStringLiteral("24.5"));
    EXPECT_EQ(f1->LonText()->text(), QStringLiteral("79.25"));
}

TEST_F(Wizard, SpanMessageKeepsStepTwoOpen)
{
    wizard->ShowExerciseForm1();
    Enter(8, 1, 2005, 0, "25", "80");
    Click("NextBtn");
    Enter(8, 1, 2005, 0, "27", "84");
    Click("NextBtn");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("There is no time difference between start and end of exercise!"));
    ASSERT_NE(wizard->OpenForm(), nullptr);
    EXPECT_EQ(wizard->OpenForm()->objectName(), QStringLiteral("ExerciseForm2"));
}

struct CloseCase {
    const char* Name;
    int Step;
    bool CloseBox;
};

class WizardClose : public Wizard, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WizardClose, CancelOrCloseBoxEndsTheWizard)
{
    const CloseCase& c = GetParam();
    ThroughStepTwo();
    if (c.Step >= 4)
        Click("NextStepBtn");
    if (c.Step >= 5)
        Click("NextStepBtn");
    if (c.Step == 1)
        wizard->ShowExerciseForm1();
    ASSERT_NE(wizard->OpenForm(), nullptr);
    const int before = state.exercise.ExAdvyCount;
    if (c.CloseBox)
        wizard->OpenForm()->close();
    else
        Click("CancelBtn");
    Pump();
    EXPECT_EQ(wizard->OpenForm(), nullptr);
    EXPECT_EQ(state.mainwindow.Flags.ExWizardOn, 0);
    EXPECT_EQ(state.mainwindow.DisplayMode, 1);
    // The wizard state stays for the next run.
    EXPECT_EQ(state.exercise.ExAdvyCount, before);
    EXPECT_EQ(state.core.AdvyCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, WizardClose,
                         ::testing::Values(CloseCase{"Step1Cancel", 1, false}, CloseCase{"Step3Cancel", 3, false},
                                           CloseCase{"Step4Box", 4, true}, CloseCase{"Step5Cancel", 5, false},
                                           CloseCase{"Step3Box", 3, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
