// The main window's Utilities item "Shelters..." opens the shelter editor
// modally with the top menus shut, and they open again when it closes; its
// Status List returns to the editor.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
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
#include "shelters/ui/ShelterListForm.h"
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

// Fault: "Status List...." hid the modal editor, which ended the editor's
// modal loop: when the list closed the editor was gone with its unsaved
// edits, without the save question, and the top menus stayed shut. Now the
// editor comes back with its shelter and its edits, and both captions say
// the shipped parish files are SAMPLE DATA.
TEST(ShelterWiring, StatusListReturnsToTheEditorWithItsEdits)
{
    App();
    testsupport::StartedProgram program;
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().Sized({1000, 700})));
    MainForm& form = program.Form();
    RecordingReporter& reporter = program.Said();
    reporter.SetAnswer(false);  // Cancel's save question: No
    QAction* item = form.Action(QStringLiteral("mainmenu_GeneralMenus(0)"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());

    int phase = 0;  // 0 editor, 1 the list over the hidden editor, 2 the editor again
    QString editorCaption, listCaption, contactAfter;
    bool modalAfter = false;
    int shelterBefore = 0, shelterAfter = 0;
    QTimer probe;
    int ticks = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (++ticks > 1000) {  // a step never came: leave whatever modal loop runs
            probe.stop();
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            return;
        }
        ShelterForm* editor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<ShelterForm*>(w); e && e->isVisible())
                editor = e;
        auto* list = qobject_cast<ShelterListForm*>(QApplication::activeModalWidget());
        if (phase == 0 && editor) {
            phase = 1;
            editor->ClickNext();
            shelterBefore = program.State().shelters.CurrentShelter;
            editorCaption = editor->windowTitle();
            QLineEdit* contact = editor->Box(&ShelterRec::ContactName);
            contact->selectAll();
            contact->del();
            QTest::keyClicks(contact, QStringLiteral("Pat Lee"));
            // Clicked from a timer of its own: the list's modal loop runs
            // inside the click, and this probe goes on from there.
            QTimer::singleShot(0, editor->ListButton(), &QPushButton::click);
        } else if (phase == 1 && list && !editor) {
            phase = 2;
            listCaption = list->windowTitle();
            list->CloseButton()->click();
        } else if (phase == 2 && editor) {
            phase = 3;
            probe.stop();
            modalAfter = QApplication::activeModalWidget() == editor;
            shelterAfter = program.State().shelters.CurrentShelter;
            contactAfter = editor->Box(&ShelterRec::ContactName)->text().trimmed();
            editor->CancelButton()->click();
        }
    });
    probe.start(10);
    item->trigger();
    ASSERT_EQ(phase, 3) << "the editor did not come back after the list";
    EXPECT_TRUE(modalAfter);
    EXPECT_EQ(shelterAfter, shelterBefore);
    EXPECT_EQ(shelterAfter, 2);
    EXPECT_EQ(contactAfter, QStringLiteral("Pat Lee"));
    EXPECT_TRUE(editorCaption.startsWith(QLatin1String("SAMPLE DATA - Shelters for LA ")))
        << editorCaption.toStdString();
    EXPECT_TRUE(listCaption.startsWith(QLatin1String("SAMPLE DATA - Shelters for LA "))) << listCaption.toStdString();
    EXPECT_TRUE(reporter.questions.contains(QStringLiteral("Some data has changed..do you wish to save?")))
        << reporter.questions.join('|').toStdString();
    EXPECT_TRUE(form.Action(QStringLiteral("mainmenu_File"))->isEnabled()) << "the top menus open again";
    EXPECT_FALSE(testsupport::ReadAll(program.Folder().File(QStringLiteral("shelters/LA051.SHL"))).contains("Pat Lee"));
}

}  // namespace
