// The overlay commands inside the main window, with Katrina 2005 from the
// shipped program folder: the "Storm" and "Advy" buttons switch the list
// box and its caption, a tick in the list box draws an overlay, a storm
// handed over as an overlay goes into the bin with its path, and the two
// Overlay dialogs answer their keys.

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "OverlayTestSupport.h"
#include "basemap/CountyConfig.h"
#include "history/ui/HistoryCommands.h"
#include "history/ui/OverlayDeleteForm.h"
#include "history/ui/OverlaySelectForm.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "mainwindow/ui/ToolButton.h"
#include "support/StartedProgram.h"

namespace {

// Widgets may only be built once a QApplication exists, so the fixture and the dialog tests call
// this before they create one.
QApplication& App()
{
    return testsupport::WidgetApp();
}

// Called after a show, press, tick or key so that queued events are handled before the checks read
// the widgets.
void Pump()
{
    testsupport::PumpEvents();
}

// Each test gets its own OverlayWorld and a real main window built on its state. The window itself
// answers the overlay commands here, so the world's recording host and its counters stay out of
// play. As a member of the derived class, form is destroyed before the ps and reporter it was
// given.
class OverlayWiring : public ::testing::Test, public OverlayWorld {
protected:
    // The state is filled before the window is built: recent list, storm, forecast hours, track,
    // then counties. A failed ASSERT here ends the set-up and the test body is skipped, but
    // TearDown still runs, with form possibly null.
    void SetUp() override
    {
        App();
        // Entry 1 is marked as the storm in use, so it must name the same file that is loaded on
        // the next line.
        SetRecentList({QStringLiteral("K_2005.STM"), QStringLiteral("I_2003.STM")});
        ASSERT_TRUE(LoadStormFile(ps.core, StormPath(QStringLiteral("K_2005.STM")), reporter).Loaded);
        ps.core.FiveDayMode = 0;
        // The hours come before the track, the same order RecordingOverlayHost keeps, where
        // RecomputeTrack runs only if ComputeFcstHours succeeds.
        ASSERT_TRUE(ComputeFcstHours(ps.core, reporter));
        ASSERT_TRUE(RecomputeTrack(ps.track, ps.core, reporter));
        int16_t alert = 0;
        GetCountyConfig(ps.map, ps.core.AppDir, ps.core.Settings, alert, reporter);
        form = std::make_unique<MainForm>(ps, reporter);
        form->resize(1000, 700);
        form->show();
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        Pump();
    }
    // Destroys the window while its state still exists, then handles the events this leaves behind
    // so that none reach the next test.
    void TearDown() override
    {
        form.reset();
        Pump();
    }
    // Emits the button's signal directly instead of simulating a click. That would work on a
    // disabled button too, hence the explicit isEnabled check. A failed ASSERT returns from Press
    // only; the calling test carries on.
    void Press(const char* button)
    {
        ToolButton* b = form->Button(QLatin1String(button));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << button;
        emit b->MouseDown(Qt::LeftButton);
        Pump();
    }
    // Bold type marks the button whose list is switched on. The name must be that of an existing
    // button, as the pointer is used without a check.
    bool Bold(const char* button) const { return form->Button(QLatin1String(button))->font().bold(); }
    QListWidget* Box() const { return form->OverlayListBox(); }

    std::unique_ptr<MainForm> form;
};

TEST_F(OverlayWiring, ButtonsSwitchTheListAndItsCaption)
{
    struct Step {
        const char* button;
        const char* caption;
        bool stormBold, advyBold, listEnabled;
        int items;  // -1: one per advisory
    };
    // The rows are one continuous sequence, each starting from the state the row before left.
    // Pressing the other button switches lists directly (row 2), and pressing the active button
    // again switches the list off (rows 3 and 5). Switching off disables the box but keeps its
    // rows, so row 3 still has one per advisory and row 5 still has 8.
    const Step steps[] = {{"OverlayStormBtn", "Overlay List...ON", true, false, true, 8},
                          {"OverlayAdvyBtn", "Overlay List...ON", false, true, true, -1},
                          {"OverlayAdvyBtn", "Overlay List...OFF", false, false, false, -1},
                          {"OverlayStormBtn", "Overlay List...ON", true, false, true, 8},
                          {"OverlayStormBtn", "Overlay List...OFF", false, false, false, 8}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        Press(s.button);
        EXPECT_EQ(form->Frame(QStringLiteral("OverlayModeFrame"))->title(), QString::fromLatin1(s.caption));
        EXPECT_EQ(Bold("OverlayStormBtn"), s.stormBold);
        EXPECT_EQ(Bold("OverlayAdvyBtn"), s.advyBold);
        EXPECT_EQ(Box()->isEnabled(), s.listEnabled);
        // The storm list shows all eight entries although SetRecentList filled only two.
        EXPECT_EQ(Box()->count(), s.items < 0 ? ps.core.AdvyCount : s.items);
    }
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    // Box rows count from 0 and list entries from 1, so row 1 is entry 2. SetRecentList made its
    // title from the part of I_2003.STM before the underscore.
    EXPECT_TRUE(Box()->item(1)->text().startsWith(QStringLiteral("I storm")));
}

TEST_F(OverlayWiring, ATickInTheAdvisoryListDrawsAnOverlay)
{
    Press("OverlayAdvyBtn");
    ASSERT_EQ(Box()->count(), ps.core.AdvyCount);
    EXPECT_TRUE(Box()->item(0)->text().startsWith(QStringLiteral("#")));
    EXPECT_EQ(Box()->item(0)->checkState(), Qt::Unchecked);
    // The newest advisory is at the top: row 0 is advisory AdvyCount, so row 4 is AdvyCount - 4,
    // the index expected in slot 2 below.
    Box()->item(4)->setCheckState(Qt::Checked);
    Pump();
    // The ticked advisory goes into slot 2 and the count becomes 2, so slot 1 is counted as well.
    EXPECT_EQ(ps.plot.OverlayPlotCount, 2);
    EXPECT_EQ(ps.plot.Overlays[2].AdvyIndex, ps.core.AdvyCount - 4);
    EXPECT_EQ(ps.plot.Overlays[2].State, 1);
    // Ticking an overlay must not change which advisory is displayed.
    EXPECT_EQ(ps.core.ActiveAdvy, ps.core.AdvyCount);
    // The map draws the overlay without complaint.
    const QImage shot = form->Map()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    // Switching the storm list on brings the recent storms back.
    Press("OverlayStormBtn");
    ASSERT_EQ(Box()->count(), 8);
    // Slot 2 held a Katrina advisory until now. The switch refills it from entry 2 of the recent
    // list, although that entry is not ticked.
    EXPECT_EQ(ps.plot.Overlays[2].StormName.trimmed(), "ISABEL");
}

TEST_F(OverlayWiring, AMouseClickOnAnotherStormsTitleLoadsThatStorm)
{
    Press("OverlayStormBtn");
    ASSERT_EQ(Box()->count(), 8);
    // Moves off the last advisory, so that the later match with AdvyCount has to come from the
    // load.
    ps.core.ActiveAdvy = 3;
    const QRect r = Box()->visualItemRect(Box()->item(1));
    // Clicks near the right end of the row, away from the check box at its left, since a click
    // there would tick the entry. visualItemRect gives viewport coordinates, so the click goes to
    // the viewport and not to the list widget.
    QTest::mouseClick(Box()->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 10, r.center().y()));
    Pump();
    EXPECT_TRUE(ps.core.ActiveStormFile.endsWith(QStringLiteral("I_2003.STM")));
    EXPECT_EQ(ps.core.ActiveAdvy, ps.core.AdvyCount);
    EXPECT_EQ(Box()->currentRow(), 1);
    EXPECT_EQ(ps.mainwindow.DisplayMode, 2);
    EXPECT_TRUE(Bold("OverlayStormBtn"));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
}

TEST_F(OverlayWiring, StartUpRebuildOfTheSlots)
{
    // Rebuilds the slots from the saved list. Slot 2 needs Isabel's data, yet Katrina must still
    // be the active storm afterwards, which the last check confirms.
    form->Module<HistoryCommands>()->ReloadSavedOverlays();
    EXPECT_EQ(ps.history.OverlayListStale, 0);
    EXPECT_EQ(ps.plot.Overlays[1].StormName.trimmed(), "KATRINA");
    EXPECT_EQ(ps.plot.Overlays[2].StormName.trimmed(), "ISABEL");
    EXPECT_EQ(Box()->count(), 8);
    EXPECT_TRUE(ps.core.ActiveStormFile.endsWith(QStringLiteral("K_2005.STM")));
}

TEST_F(OverlayWiring, AStormOpenedAsAnOverlayJoinsTheBinWithItsPath)
{
    // As the storm-file dialog's host does for "Overlay Plot".
    HistoryCommands* w = form->Module<HistoryCommands>();
    const QString gustav = StormPath(QStringLiteral("G_2008.STM"));
    StormLoadFlags flags;
    flags.OverlayPlotLoading = true;
    w->PrepareLoad(gustav, true, flags);
    const StormLoadOutcome out = LoadStormFile(ps.core, gustav, reporter, flags);
    w->ApplyLoad(out);
    ASSERT_TRUE(out.Loaded);
    // The redraw comes before the save, so the hours and track in the state are Gustav's by the
    // time the overlay is stored.
    form->DoStandardPlot();
    w->SaveCurrentAsOverlay();
    EXPECT_EQ(ps.history.OverlayCount, 1);
    // The path is kept under the same index as the slot, here 1. The pending OverlayFilePath is
    // emptied once used, so a later storm cannot pick it up.
    EXPECT_EQ(ps.history.OverlayPaths[1], gustav);
    EXPECT_EQ(ps.plot.Overlays[1].StormName.trimmed(), "GUSTAV");
    EXPECT_TRUE(ps.history.OverlayFilePath.isEmpty());
    // The new storm heads the list box, ticked as an overlay.
    ASSERT_EQ(Box()->count(), 8);
    EXPECT_TRUE(Box()->item(0)->text().startsWith(QStringLiteral("Gustav 2008")));
    EXPECT_EQ(Box()->item(0)->checkState(), Qt::Checked);
}

TEST_F(OverlayWiring, AnOverlayPathIsNeverRecordedForAnotherStorm)
{
    HistoryCommands* w = form->Module<HistoryCommands>();
    // Runs the whole open sequence and the save in one go. asOverlay reaches both PrepareLoad and
    // the load flags, which have to agree.
    auto load = [&](const QString& file, bool asOverlay) {
        StormLoadFlags flags;
        flags.OverlayPlotLoading = asOverlay;
        w->PrepareLoad(StormPath(file), asOverlay, flags);
        const StormLoadOutcome out = LoadStormFile(ps.core, StormPath(file), reporter, flags);
        w->ApplyLoad(out);
        w->SaveCurrentAsOverlay();
        return out.Loaded;
    };
    // Isabel is already in the recent list: opening it as an overlay stores nothing.
    ASSERT_TRUE(load(QStringLiteral("I_2003.STM"), true));
    EXPECT_EQ(ps.history.OverlayCount, 0);
    EXPECT_TRUE(ps.history.OverlayFilePath.isEmpty());
    // A storm opened the standard way afterwards gets no path in its slot.
    ASSERT_TRUE(load(QStringLiteral("H_2017.STM"), false));
    EXPECT_EQ(ps.plot.Overlays[1].StormName.trimmed(), "HARVEY");
    // Harvey does take slot 1, but with an empty path, and OverlayCount stays 0 because the storm
    // was not handed over as an overlay.
    EXPECT_EQ(ps.history.OverlayPaths[1], "");
    EXPECT_EQ(ps.history.OverlayCount, 0);
}

// The dialogs' keys in their lists.
struct KeyCase {
    const char* name;
    bool deleteForm;
    bool emptyBin;
    Qt::Key key;
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class OverlayDialogKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(OverlayDialogKeys, EnterActsAsTheMainButtonAndEscCloses)
{
    App();
    const KeyCase& c = GetParam();
    const std::vector<QString> items =
        c.emptyBin ? std::vector<QString>{} : std::vector<QString>{QStringLiteral("A"), QStringLiteral("B")};
    // Owns whichever form the case builds. List() is not a QDialog member, so the list is fetched
    // through the typed pointer before the dialog takes over.
    std::unique_ptr<QDialog> dialog;
    QListWidget* list = nullptr;
    if (c.deleteForm) {
        auto* d = new OverlayDeleteForm(items);
        list = d->List();
        dialog.reset(d);
    } else {
        auto* d = new OverlaySelectForm(items);
        list = d->List();
        dialog.reset(d);
    }
    dialog->show();
    Pump();
    // An empty bin shows a single placeholder row, so nothing is selected in that case. Otherwise
    // the second of the two items is.
    if (list->count() > 1)
        list->item(1)->setSelected(true);
    QTest::keyClick(list, c.key);
    Pump();
    // A dialog's result starts out as Rejected, so a false here covers both a dialog closed with
    // Esc and one that ignored Enter on an empty bin.
    EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
    if (c.accepted && c.deleteForm) {
        auto* d = static_cast<OverlayDeleteForm*>(dialog.get());
        EXPECT_EQ(d->Chosen(), OverlayDeleteForm::Choice::ClearSelected);
        // One flag per item in the order given to the form, so choosing only "B" gives {false,
        // true}.
        EXPECT_EQ(d->Selected(), (std::vector<bool>{false, true}));
    }
    if (c.accepted && !c.deleteForm) {
        EXPECT_EQ(static_cast<OverlaySelectForm*>(dialog.get())->Selected(), (std::vector<bool>{false, true}));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, OverlayDialogKeys,
                         ::testing::Values(KeyCase{"select_enter", false, false, Qt::Key_Return, true},
                                           KeyCase{"select_esc", false, false, Qt::Key_Escape, false},
                                           KeyCase{"delete_enter", true, false, Qt::Key_Return, true},
                                           KeyCase{"delete_esc", true, false, Qt::Key_Escape, false},
                                           KeyCase{"delete_enter_on_an_empty_bin", true, true, Qt::Key_Return, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OverlayDeleteDialog, AnEmptyBinLeavesOnlyCancel)
{
    App();
    // No items at all, which the form turns into one explanatory row and two disabled clear
    // buttons.
    OverlayDeleteForm d({});
    ASSERT_EQ(d.List()->count(), 1);
    EXPECT_EQ(d.List()->item(0)->text(), " No tracks in overlay bin...");
    EXPECT_FALSE(d.ClearAllButton()->isEnabled());
    EXPECT_FALSE(d.ClearSelectedButton()->isEnabled());
    EXPECT_TRUE(d.CancelButton()->isEnabled());
    EXPECT_EQ(d.windowTitle(), "Clear Overlay Plots");
    OverlaySelectForm s({});
    EXPECT_EQ(s.windowTitle(), "Select Overlay(s) -  (max 7)");
}

}  // namespace
