// The main window's Utilities item "Shelters..." opens the shelter editor
// modally with the top menus shut, and they open again when it closes.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "shelters/ui/ShelterForm.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

TEST(ShelterWiring, UtilitiesItemOpensTheEditorWithTheTopMenusShut)
{
    App();
    testsupport::TempAppDir app{true};
    ProgramState state;
    RecordingReporter reporter;
    state.core.AppDir = app.Path();
    const QString path = app.File(QStringLiteral("data/K_2005.STM"));
    state.core.ActiveBasin = BasinOfStormPath(path);
    SetBasinParameters(state.core.Basin, state.core.ActiveBasin, state.core.AppDir);
    ASSERT_TRUE(LoadStormFile(state.core, path, reporter).Loaded);
    ASSERT_TRUE(ComputeFcstHours(state.core, reporter));
    ASSERT_TRUE(RecomputeTrack(state.track, state.core, reporter));
    auto form = std::make_unique<MainForm>(state, reporter);
    form->resize(1000, 700);
    form->show();
    form->UpdateMenuChecks();

    QAction* item = form->Action(QStringLiteral("mainmenu_GeneralMenus(0)"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Shelters...");
    ASSERT_TRUE(item->isEnabled());

    const char* shut[] = {"mainmenu_File",    "mainmenu_Map",    "mainmenu_Move",
                          "mainmenu_Overlay", "MainMenu_Timing", "mainmenu_Utilities",
                          "mainmenu_WhatIfs", "mainmenu_Help",   "mainmenu_DisplayMode"};
    bool editorShown = false;
    std::vector<std::string> openMenus;
    QStringList entries;
    QStringList orleans;  // facility name, population, hazards of the Orleans file's first shelter
    // The editor runs its own event loop: look for it from a timer there.
    QTimer probe;
    int ticks = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        ShelterForm* editor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<ShelterForm*>(w); e && e->isVisible())
                editor = e;
        if (!editor) {
            if (++ticks > 500)  // never shown: leave whatever modal loop runs
                if (QWidget* m = QApplication::activeModalWidget())
                    m->close();
            return;
        }
        probe.stop();
        editorShown = true;
        for (int i = 0; i < editor->CountyFileCombo()->count(); ++i)
            entries << editor->CountyFileCombo()->itemText(i).left(9);
        for (int i = 0; i < editor->CountyFileCombo()->count(); ++i)
            if (editor->CountyFileCombo()->itemText(i).startsWith(QLatin1String("LA071.SHL"))) {
                editor->ChooseCountyFile(i);
                orleans = QStringList{editor->Box(&ShelterRec::FacilityName)->text().trimmed(),
                                      editor->PopulationBox()->text().trimmed(),
                                      editor->Box(&ShelterRec::Hazards)->text().trimmed()};
            }
        for (const char* m : shut)
            if (form->Action(QLatin1String(m))->isEnabled())
                openMenus.push_back(m);
        editor->ClickCancel();
    });
    probe.start(10);
    item->trigger();
    ASSERT_TRUE(editorShown);
    EXPECT_TRUE(openMenus.empty()) << openMenus.front();
    // The shipped program folder holds the sample files of two parishes.
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"LA051.SHL", "LA071.SHL"}));
    EXPECT_EQ(orleans, (QStringList{"SAMPLE Shelter 1", "520", "SAMPLE DATA - illustrative, not a real shelter"}));
    for (const char* m : shut)
        EXPECT_TRUE(form->Action(QLatin1String(m))->isEnabled()) << m;
    EXPECT_TRUE(reporter.messages.isEmpty());
}

}  // namespace
