// The shelter editor's "&Print Reports" through the main window opens the
// report dialog over the editor; what is typed there is kept in the
// settings after Cancel.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "shelters/ui/ShelterForm.h"
#include "shelters/ui/ShelterPrintForm.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

// Returns the first visible top-level widget of type T, or null. The visibility test matters
// because a form can stay in the list while hidden.
template <typename T>
T* Shown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

TEST(ShelterReportWiring, PrintReportsOpensTheReportDialog)
{
    App();
    testsupport::StartedProgram program;
    ProgramState& state = program.State();
    ASSERT_TRUE(program.Start());
    testsupport::ProgramWindow form{program};
    QAction* item = form->Action(QStringLiteral("mainmenu_GeneralMenus(0)"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());

    bool dialogShown = false;
    bool printEnabled = false;
    int ticks = 0;
    QTimer probe;
    // Runs inside the modal loops started by the trigger below. The dialog is looked for first
    // because the editor may still be visible beneath it. The passes go: editor alone, so print;
    // dialog, so type and cancel; editor again with dialogShown set, so stop and close.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (auto* dialog = Shown<ShelterPrintForm>()) {
            dialogShown = true;
            dialog->Text(QStringLiteral("WatchNameText"))->setText(QStringLiteral("Hurricane Katrina"));
            dialog->CancelCmd()->click();
            return;
        }
        if (auto* editor = Shown<ShelterForm>()) {
            if (dialogShown) {
                probe.stop();
                editor->ClickCancel();
                return;
            }
            for (QPushButton* p : editor->findChildren<QPushButton*>())
                if (p->text() == QLatin1String("&Print Reports"))
                    printEnabled = p->isEnabled();
            // Posted rather than called, so this handler returns before any loop the click starts.
            // With the editor as context, the call is dropped if the editor is destroyed first.
            QTimer::singleShot(0, editor, [editor] { editor->ClickPrint(); });
            return;
        }
        // Counts only passes that find neither window. After 500 of them, about ten seconds at 20
        // ms, the modal widget is closed so that the trigger can return and the expectations fail
        // instead of the test hanging.
        if (++ticks > 500)
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
    });
    probe.start(20);
    item->trigger();
    probe.stop();
    EXPECT_TRUE(printEnabled);
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(state.core.Settings.ShelterPrint.ShelterWatchName, QStringLiteral("Hurricane Katrina"));
}

}  // namespace
