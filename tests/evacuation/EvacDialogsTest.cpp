// The option dialogs offscreen: OK, Cancel and the close box (which cancels).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "core/Reporter.h"
#include "evacuation/EvacFixtures.h"
#include "evacuation/ui/ClrTimeForm.h"
#include "evacuation/ui/EvacMapCommands.h"
#include "evacuation/ui/EvacOptionDialogs.h"
#include "evacuation/ui/TimeLineSetupForm.h"
#include "state/ProgramState.h"

namespace {

using namespace evacfix;

// Widgets need a live application object and Qt allows one per process, so the first call makes it
// and later calls return the same one. QApplication keeps a reference to argc and the argv
// pointer, so both have to live as long as it does.
QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "test_evacuation_dialogs";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Two locations stored with MS first and LA second, the reverse of their sorted order, so a test
// can tell a grid row from an index into EvacLocs. Clearance is 10 hours for HANCOCK and 12 for
// ORLEANS whatever the class.
EvacState Locations()
{
    EvacState e;
    e.EvacLocs.push_back(CountyLoc("MS", "HANCOCK", 10));
    e.EvacLocs.push_back(CountyLoc("LA", "ORLEANS", 12));
    for (auto& l : e.EvacLocs)
        l.CategoryInUse = l.CategoryChosen = 3;
    for (int i = 1; i <= 4; ++i) {
        e.OccupancyNames[i] = QStringList{"", "Low", "Medium", "High", "Worst"}[i];
        e.ResponseNames[i] = QStringList{"", "Immediate", "Fast", "Medium", "Slow"}[i];
    }
    return e;
}

enum class Close { Ok, Cancel, CloseBox };

// A TEST_P body runs once per Close value. OK has to leave the new values in the state; the other
// two ways have to leave or put back the earlier ones, apart from what opening the form changed.
class DialogPaths : public testing::TestWithParam<Close> {
protected:
    void SetUp() override { App(); }
    // Ends the dialog the way the case says.
    static void Finish(QDialog& d, QPushButton* ok, QPushButton* cancel)
    {
        // The buttons take click() while the form is hidden, but QDialog turns a close into a
        // reject only when it is visible, so the close-box case shows the form first.
        switch (GetParam()) {
            case Close::Ok:
                ok->click();
                break;
            case Close::Cancel:
                cancel->click();
                break;
            case Close::CloseBox:
                d.show();
                d.close();
                break;
        }
    }
    static bool Accepted() { return GetParam() == Close::Ok; }
};

TEST_P(DialogPaths, EvacOptionsApplyThenClose)
{
    EvacState e = Locations();
    e.EvacLocs[0].SafetyBufferHours = 2;
    int16_t selRow = 0, optRow = 0;
    RecordingReporter r(true);
    EvacOptionsForm::Context ctx{&selRow, &optRow, 3, "caption", {}};
    EvacOptionsForm f(e, r, ctx);
    e.DecArcUserSpeedOn = -1;
    EvacOptionsForm again(e, r, ctx);  // every opening goes back to the advisory speed
    EXPECT_EQ(e.DecArcUserSpeedOn, 0);
    f.SSCatOption[1]->setChecked(true);  // category 2, below the forecast
    f.BufferYesOption->setChecked(true);
    f.BufferCombo->setCurrentIndex(4);
    // ApplyToAllBtn writes into the state at once, before the dialog ends: the checks up to Finish
    // already see the new values in e, so cancelling has to undo them, not just skip saving.
    f.ApplyToAllBtn->click();
    EXPECT_EQ(e.EvacLocs[1].CategoryInUse, 2);
    EXPECT_EQ(e.EvacLocs[0].SafetyBufferHours, 4);
    EXPECT_EQ(f.EvacOptionsGrid->item(0, 6)->text(), "16");  // ORLEANS 12 + 4
    Finish(f, f.OKBtn, f.CancelBtn);
    if (Accepted()) {
        // DialogResult is 0 after OK and 2 after either way of cancelling. Flags such as
        // UseSafetyBuffer hold -1 for on and 0 for off.
        EXPECT_EQ(e.DialogResult, 0);
        EXPECT_EQ(r.questions.size(), 1);
        EXPECT_EQ(e.UseSafetyBuffer, -1);
        EXPECT_EQ(e.SafetyBufferIndex, 4);
        EXPECT_EQ(e.EvacLocs[1].CategoryInUse, 2);
    } else {
        EXPECT_EQ(e.DialogResult, 2);
        EXPECT_EQ(e.EvacLocs[1].CategoryInUse, 3);
        EXPECT_EQ(e.EvacLocs[1].CategoryChosen, 3);
        EXPECT_EQ(e.EvacLocs[0].SafetyBufferHours, 2);
        EXPECT_EQ(e.EvacLocs[1].CategoryForced, 0);
        EXPECT_EQ(e.UseSafetyBuffer, 0);
    }
}

TEST_P(DialogPaths, ChooserWritesOnlyOnOk)
{
    EvacState e = Locations();
    e.SelectedEvacLoc = 0;
    int16_t selRow = 2, optRow = 0;
    EvacSelectForm f(e, selRow, optRow, false);
    ASSERT_EQ(f.EvacSelectGrid->rowCount(), 2);
    EXPECT_FALSE(f.OverlayCheck->isVisibleTo(&f));
    f.EvacSelectGrid->setCurrentCell(0, 0);  // LA ORLEANS sorts first
    Finish(f, f.OKBtn, f.CancelBtn);
    if (Accepted()) {
        // Grid row 0 becomes location index 1, the place of ORLEANS in EvacLocs, and the list of
        // chosen arcs is filled from slot 1, not 0.
        EXPECT_EQ(e.SelectedEvacLoc, 1);
        EXPECT_EQ(e.DecisionArcCount, 1);
        EXPECT_EQ(e.DecisionArcLocs[1], 1);
        EXPECT_EQ(optRow, 1);
    } else {
        EXPECT_EQ(e.DialogResult, 2);
        EXPECT_EQ(e.SelectedEvacLoc, 0);
        EXPECT_EQ(e.DecisionArcCount, 0);
    }
}

TEST_P(DialogPaths, BarGraphOptionsKeepOrPutBack)
{
    EvacState e;
    e.BarGraphSize = 2;
    int16_t on = 0;
    EvacBarGraphOptionsForm f(e, 0, on);
    EXPECT_TRUE(f.ShowAllOption->isChecked());
    EXPECT_FALSE(f.ShowLocalsOption->isEnabled());
    EXPECT_TRUE(f.SortOption[1]->isChecked());
    EXPECT_TRUE(f.HoursOption[2]->isChecked());
    // Option indexes count from 0 and the stored values from 1: SizeOption[2] gives BarGraphSize 3
    // and HoursOption[0] gives BarGraphHours 1.
    f.SizeOption[2]->setChecked(true);
    f.HoursOption[0]->setChecked(true);
    Finish(f, f.OKCommand, f.CancelCommand);
    if (Accepted()) {
        EXPECT_EQ(on, -1);
        EXPECT_EQ(e.BarGraphSize, 3);
        EXPECT_EQ(e.BarGraphHours, 1);
        EXPECT_EQ(e.BarGraphItems, 1);
    } else {
        EXPECT_EQ(on, 0);
        EXPECT_EQ(e.DialogResult, 2);
        EXPECT_EQ(e.BarGraphSize, 2);
        EXPECT_EQ(e.BarGraphHours, 3);  // the default applied at opening stays
    }
}

TEST_P(DialogPaths, ArcSpeed)
{
    EvacState e;
    e.DecArcAdvySpeed = 12;
    RecordingReporter r;
    DecArcSpeedForm f(e, r);
    // With no user speed switched on, the box shows the advisory speed; the leading blank stands
    // where a minus sign would.
    EXPECT_EQ(f.AssumedSpeedText->text(), " 12");
    f.AssumedSpeedText->setText("-25");
    Finish(f, f.OKBtn, f.CancelBtn);
    // OK drops the sign, so -25 is stored as 25 and the user speed is switched on; a cancel leaves
    // both fields at 0.
    EXPECT_EQ(e.DecArcUserSpeedOn, Accepted() ? -1 : 0);
    EXPECT_EQ(e.DecArcUserSpeed, Accepted() ? 25 : 0);
    EXPECT_EQ(e.DialogResult, Accepted() ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DialogPaths, testing::Values(Close::Ok, Close::Cancel, Close::CloseBox), [](const auto& info) {
        // The suffixes have to differ and hold just letters, digits and underscores; they give
        // names such as Paths/DialogPaths.ArcSpeed/CloseBox.
        return std::string(info.param == Close::Ok ? "Ok" : info.param == Close::Cancel ? "Cancel" : "CloseBox");
    });

TEST(ArcSpeedDialog, AboveSixtyIsRefusedAndTheEarlierSpeedStays)
{
    App();
    EvacState e;
    e.DecArcUserSpeed = 20;
    e.DecArcUserSpeedOn = -1;
    RecordingReporter r;
    DecArcSpeedForm f(e, r);
    EXPECT_EQ(f.AssumedSpeedText->text(), " 20");
    // Without show() the isVisible check below would fail even though the dialog had stayed open.
    f.show();
    // Cutting this to a whole number would give 60 and let it pass, so the limit has to see the
    // fraction too.
    f.AssumedSpeedText->setText("60.6");
    f.OKBtn->click();
    EXPECT_EQ(r.messages, QStringList{"No forward speeds greater than 60kt!"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(e.DecArcUserSpeed, 20);
    f.CancelBtn->click();
    EXPECT_EQ(e.DecArcUserSpeed, 20);
    EXPECT_EQ(e.DecArcUserSpeedOn, -1);
}

TEST(TimelineDialog, SaveStoresCancelKeeps)
{
    App();
    std::vector<TimelineItemRec> items{{"34kt (39mph)  ", -3, "close bridges"}};
    RecordingReporter r(true);
    {
        TimeLineSetupForm f(items, r);
        EXPECT_EQ(f.TimeLineGrid->rowCount(), 1);
        // An offset of 0 is refused and adds no row: the count goes from 1 to 2 after the second
        // press alone.
        f.HrsOffsetText->setText("0");
        f.ActionTakenText->setText("x");
        f.AddToListBtn->click();
        EXPECT_EQ(r.messages.last(), "You need to enter at least 1 hour offset");
        f.LandmarkOption[3]->click();
        f.HrsOffsetText->setText("2");
        f.AddToListBtn->click();
        EXPECT_EQ(f.TimeLineGrid->rowCount(), 2);
        // The added row lives in the form until OK, so items still has one entry after the cancel.
        f.CancelBtn->click();
    }
    EXPECT_EQ(items.size(), 1u);
    {
        TimeLineSetupForm f(items, r);
        f.TimeLineGrid->setCurrentCell(0, 0);
        f.DeleteFromListBtn->click();
        f.OKBtn->click();
    }
    EXPECT_TRUE(items.empty());
}

}  // namespace

// --- the main window's commands ---------------------------------------------

namespace {

// commands is declared last and so destroyed first, while the state and reporter it was given
// still exist. The hooks capture this, so a world has to stay where it was built.
struct CommandWorld {
    ProgramState state;
    RecordingReporter reporter;
    int menuUpdates = 0;
    int redraws = 0;
    std::unique_ptr<EvacMapCommands> commands;
    CommandWorld()
    {
        App();
        EvacMapCommandHooks h;
        h.UpdateMenuChecks = [this] { ++menuUpdates; };
        h.PlotStormOnMap = [this] { ++redraws; };
        commands = std::make_unique<EvacMapCommands>(state, reporter, h);
    }
};

TEST(EvacCommands, ClearanceBrowserCloseBoxEndsBrowsing)
{
    CommandWorld w;
    w.state.evac = Locations();
    ClrTimeForm* form = w.commands->OpenClearanceBrowser();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(w.state.evac.ClrTimeBrowseOn, -1);
    const MapTransform t = MapTransform::FromExtent(MapExtent{32.0f, 96.0f, 20.0f, 80.0f}, QSize(800, 600));
    w.commands->ShowClearanceTimesAt(85, 25, t);  // open water
    EXPECT_EQ(form->ClrTimeList->count(), 5);
    EXPECT_EQ(form->windowTitle(), "Clearance Times (hours) for  ");
    // The whole table shows without scrolling (it used to show four lines).
    form->show();
    // The layout settles while events are handled, so the viewport height is read after this.
    QApplication::processEvents();
    const int rowPx = form->ClrTimeList->sizeHintForRow(0);
    ASSERT_GT(rowPx, 0);
    EXPECT_GE(form->ClrTimeList->viewport()->height() / rowPx, 10);
    // Earlier commands may already have called the hook, so the close is measured as a difference
    // of one.
    const int updates = w.menuUpdates;
    form->close();
    EXPECT_EQ(w.state.evac.ClrTimeBrowseOn, 0);
    EXPECT_EQ(w.menuUpdates, updates + 1);
}

TEST(EvacCommands, DecisionArcSetupWithoutDataOnlyTellsSo)
{
    CommandWorld w;
    w.state.core.AppDir = "/prog";
    w.commands->DecisionArcSetup();
    ASSERT_EQ(w.reporter.messages.size(), 1);
    EXPECT_TRUE(w.reporter.messages[0].startsWith("There were no evacuation data files (.ctt) found in "));
    EXPECT_EQ(w.state.evac.DecisionArcsOn, 0);
    EXPECT_EQ(w.redraws, 0);
}

TEST(EvacCommands, PagingKeysBeepOnlyWhenRefused)
{
    CommandWorld w;
    const MapTransform t = MapTransform::FromExtent(MapExtent{32.0f, 96.0f, 20.0f, 80.0f}, QSize(800, 600));
    EXPECT_FALSE(w.commands->BarGraphKey(BarGraphKey::Down, t));  // graph off: key not taken
    w.state.evac.BarGraphOn = -1;
    w.state.evac.BarGraphRows.resize(3);
    EXPECT_TRUE(w.commands->BarGraphKey(BarGraphKey::Home, t));
    EXPECT_EQ(w.reporter.beeps, 0);
    // The result tells whether the key was taken, not whether the page moved: PageDown on these
    // three rows returns true and beeps.
    EXPECT_TRUE(w.commands->BarGraphKey(BarGraphKey::PageDown, t));
    EXPECT_EQ(w.reporter.beeps, 1);
    EXPECT_EQ(w.redraws, 2);
}

TEST(EvacCommands, ToggleAndBarGraphDisplaySwitch)
{
    CommandWorld w;
    w.commands->ToggleDecisionArcs();
    EXPECT_EQ(w.state.evac.DecisionArcsOn, -1);
    w.commands->ToggleDecisionArcs();
    EXPECT_EQ(w.state.evac.DecisionArcsOn, 0);
    w.commands->BarGraphDisplay();
    EXPECT_EQ(w.state.evac.BarGraphOn, -1);
    // Switching the graph on marks it dirty, so its rows are worked out again at the next drawing.
    EXPECT_EQ(w.state.evac.BarGraphDirty, -1);
    w.commands->BarGraphDisplay();
    EXPECT_EQ(w.state.evac.BarGraphOn, 0);
    EXPECT_EQ(w.redraws, 4);
}

}  // namespace
