// The main window with Katrina 2005 advisory 26 from the shipped program
// folder: "Manual Data Entry/Edit..." opens the entry window on that
// advisory, and the Advisory menu steps through the storm and chooses an
// advisory from its list.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "entry/ui/ManualEntryForm.h"
#include "entry/ui/SelectAdvyForm.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "support/WhenShown.h"
#include "track/TrackRecompute.h"

namespace {

using testsupport::WhenShown;

struct Main : testsupport::KatrinaRecord26Program {
    QAction* AdvisoryItem(int index) const
    {
        QMenu* menu = form->Action(QStringLiteral("mainmenu_Advisory"))->menu();
        for (QAction* a : menu->actions())
            if (a->objectName() == QStringLiteral("mainmenuAdvisory(%1)").arg(index))
                return a;
        return nullptr;
    }
};

TEST(EntryWiring, FileItemOpensTheEntryWindowOnTheShownAdvisory)
{
    Main m;
    QAction* item = m.form->Action(QStringLiteral("mainmenuFile_ManualEntry"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Manual Data Entry/Edit...");
    ASSERT_TRUE(item->isEnabled());
    bool shown = false;
    QString file, number;
    WhenShown<ManualEntryForm>([&](ManualEntryForm& f) {
        shown = true;
        file = f.FilenameCombo()->currentText();
        number = f.AdvyNumberCombo()->currentText();
        m.state.entry.ManualEntryDirty = 0;
        f.ClickCancel();
    });
    item->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(file, "K_2005.STM");
    EXPECT_EQ(number, " 26");
    // Cancel put the main window back on advisory 26 of the storm.
    EXPECT_EQ(m.state.core.ActiveAdvy, m.k26);
    EXPECT_TRUE(m.reporter.messages.isEmpty()) << m.reporter.messages.join('|').toStdString();
}

// Another storm chosen in the entry window's file list, then Esc: the main
// window is back on Katrina advisory 26, recomputed and redrawn for it, not
// left on the other storm behind Katrina's map.
TEST(EntryWiring, EscInTheEntryWindowGoesBackToTheShownStorm)
{
    Main m;
    const QString katrina = QFileInfo(m.state.core.ActiveStormFile).canonicalFilePath();
    m.state.plot.ComputedAdvy = 0;
    bool shown = false;
    QString chosenName;
    WhenShown<ManualEntryForm>([&](ManualEntryForm& f) {
        shown = true;
        f.SelectFile(QStringLiteral("Z12_2005.STM"));
        chosenName = m.state.core.AdvyRecs[1].StormName.trimmed();
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    m.form->Action(QStringLiteral("mainmenuFile_ManualEntry"))->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(chosenName, "TWELVE");
    EXPECT_EQ(QFileInfo(m.state.core.ActiveStormFile).canonicalFilePath(), katrina);
    EXPECT_EQ(m.state.core.AdvyRecs[1].StormName.trimmed(), "KATRINA");
    EXPECT_EQ(m.state.core.ActiveAdvy, m.k26);
    EXPECT_EQ(m.state.plot.ComputedAdvy, m.k26);
    EXPECT_EQ(QFileInfo(m.state.plot.ComputedStormFile).canonicalFilePath(), katrina);
    EXPECT_TRUE(m.reporter.messages.isEmpty()) << m.reporter.messages.join('|').toStdString();
}

TEST(EntryWiring, AdvisoryMenuStepsAndChooses)
{
    Main m;
    QAction* menu = m.form->Action(QStringLiteral("mainmenu_Advisory"));
    ASSERT_TRUE(menu->isEnabled());
    QAction* later = m.AdvisoryItem(0);
    QAction* earlier = m.AdvisoryItem(1);
    QAction* latest = m.AdvisoryItem(3);
    QAction* select = m.AdvisoryItem(4);
    ASSERT_TRUE(later && earlier && latest && select);
    EXPECT_EQ(later->text(), "Later Advisory");
    EXPECT_EQ(later->shortcut(), QKeySequence(QStringLiteral("F4")));
    EXPECT_EQ(select->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    later->trigger();
    EXPECT_EQ(m.state.core.ActiveAdvy, m.k26 + 1);
    earlier->trigger();
    earlier->trigger();
    EXPECT_EQ(m.state.core.ActiveAdvy, m.k26 - 1);
    latest->trigger();
    EXPECT_EQ(m.state.core.ActiveAdvy, m.state.core.AdvyCount);
    later->trigger();  // past the last: stays, with a beep
    EXPECT_EQ(m.state.core.ActiveAdvy, m.state.core.AdvyCount);

    int lines = 0;
    QString caption;
    WhenShown<SelectAdvyForm>([&](SelectAdvyForm& f) {
        lines = f.SelectAdvyList()->count();
        caption = f.windowTitle();
        f.SelectAdvyList()->setCurrentRow(2);
        f.ClickDisplay();
    });
    select->trigger();
    EXPECT_EQ(lines, m.state.core.AdvyCount);
    EXPECT_EQ(caption, "Select KATRINA Advisory");
    EXPECT_EQ(m.state.core.ActiveAdvy, m.state.core.AdvyCount - 2);
    EXPECT_EQ(m.state.whatif.ErrorEllipseMode, 0);
}

}  // namespace
