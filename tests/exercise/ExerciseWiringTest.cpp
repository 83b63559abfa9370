// The exercise wizard through the main window, with Katrina 2005 advisory 26
// loaded from a copy of the shipped program folder: the Utilities item opens
// step 1 and is checked while the wizard is open, a right click on the map
// places the first position instead of opening the pop-up menu, and the
// save makes the exercise the loaded storm of the main window.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "basemap/ui/MapMouseHandler.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "exercise/ui/ExerciseCommands.h"
#include "exercise/ui/ExerciseDateForm.h"
#include "exercise/ui/ExerciseForm5.h"
#include "exercise/ui/ExerciseWizard.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

class ExerciseWiring : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(program.Start(testsupport::ProgramStart::Katrina26().Sized({1000, 700})));
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        Pump();
    }
    void TearDown() override { program.End(); }

    ExerciseWizard* Wizard() const { return form->Module<ExerciseCommands>()->Wizard(); }
    void Click(const char* name)
    {
        auto* b = Wizard()->OpenForm()->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
        Pump();
    }
};

TEST_F(ExerciseWiring, UtilitiesItemRightClickAndSave)
{
    QAction* item = form->Action(QStringLiteral("mainmenu_GeneralMenus(1)"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Exercise Track Wizard..."));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    Pump();
    ASSERT_NE(Wizard(), nullptr);
    auto* step1 = dynamic_cast<ExerciseDateForm*>(Wizard()->OpenForm());
    ASSERT_NE(step1, nullptr);
    EXPECT_TRUE(step1->isVisible());
    EXPECT_EQ(step1->parentWidget(), form.get());
    EXPECT_EQ(state.exercise.ExWizardOn, -1);
    EXPECT_TRUE(item->isChecked());
    // Katrina's zone is the program folder's: its labels fill the time list.
    EXPECT_EQ(step1->TimeList()->count(), 4);

    // A right click on the map is the first position.
    MapMouseHandler* mouse = form->MapMouse();
    const QPointF px(400, 300);
    const QPointF g = mouse->ToMap(px);
    mouse->Feed(0, Qt::RightButton, px);
    mouse->Feed(2, Qt::RightButton, px);
    Pump();
    EXPECT_FALSE(form->PopupMenu()->isVisible());
    EXPECT_NEAR(state.exercise.ExFirstPos.Lat, g.y(), 1e-4);
    EXPECT_NEAR(state.exercise.ExFirstPos.Lon, g.x(), 1e-4);
    EXPECT_NEAR(step1->LatText()->text().toDouble(), g.y(), 1e-3);

    step1->MonthList()->setCurrentIndex(7);
    step1->YearList()->setCurrentIndex(5);
    step1->LatText()->setText(QStringLiteral("24"));
    step1->LonText()->setText(QStringLiteral("80"));
    Click("NextBtn");
    auto* step2 = dynamic_cast<ExerciseDateForm*>(Wizard()->OpenForm());
    ASSERT_NE(step2, nullptr);
    step2->MonthList()->setCurrentIndex(7);
    step2->DateList()->setCurrentIndex(1);
    step2->YearList()->setCurrentIndex(5);
    step2->LatText()->setText(QStringLiteral("28"));
    step2->LonText()->setText(QStringLiteral("86"));
    Click("NextBtn");
    Click("NextStepBtn");
    Click("NextStepBtn");
    auto* step5 = dynamic_cast<ExerciseForm5*>(Wizard()->OpenForm());
    ASSERT_NE(step5, nullptr) << reporter.messages.join('|').toStdString();
    step5->StormNameText()->setText(QStringLiteral("Practice"));
    Click("SaveBtn");

    EXPECT_EQ(Wizard()->OpenForm(), nullptr);
    EXPECT_EQ(state.exercise.ExWizardOn, 0);
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(state.core.ActiveStormFile.endsWith(QStringLiteral("X_2005.stm"), Qt::CaseInsensitive))
        << state.core.ActiveStormFile.toStdString();
    EXPECT_EQ(state.core.AdvyCount, 5);
    EXPECT_EQ(state.core.ActiveAdvy, 5);
    EXPECT_EQ(state.core.AdvyRecs[1].StormName.trimmed(), QStringLiteral("PRACTICE"));
    EXPECT_EQ(state.mainwindow.DisplayMode, 1);
}

}  // namespace
