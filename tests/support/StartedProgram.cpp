/*
 * Runs the real main window inside a test process, on a program folder that Without and
 * EditSettings can change first. Start points the shared state at that folder, lets AppSession run
 * the start-up sequence, and then brings the window to the requested storm, advisory, forecast
 * length, size and extent, in that order and with events pumped between steps. The presence of the
 * session marks whether the folder has been read: the preparation calls refuse to run once it
 * exists, and End drops it.
 */
#include "support/StartedProgram.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "core/SettingsFiles.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"

namespace testsupport {

QApplication& WidgetApp()
{
    // A suite that made its own application keeps it: Qt allows one.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    // QApplication keeps references to argc and argv for its whole life, so they are static. The
    // application itself is left undeleted at exit.
    static int argc = 1;
    static char name[] = "marovane-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void PumpEvents()
{
    // Handling one event may post others, so several passes let such chains settle.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // processEvents can leave deleteLater requests pending when no event loop is running, so they
    // are sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool FolderStartsOnKatrina(const QString& appDir)
{
    RecordingReporter quiet;
    ProgramSettings s;
    ReadConfig2(appDir, s, quiet);
    // Entry 1 is the storm used last. Stored names may be blank padded, hence the trim.
    return s.Config2.RecentFiles[1].FileName.trimmed().startsWith(QStringLiteral("K_2005"), Qt::CaseInsensitive) &&
           QFileInfo::exists(appDir + QLatin1Char('/') + QLatin1String(kKatrinaStormFile));
}

bool EditConfig2(const QString& appDir, const std::function<void(Config2Settings&)>& edit)
{
    // What the read reports is dropped; the result tells only whether the write succeeded.
    RecordingReporter quiet;
    ProgramSettings s;
    ReadConfig2(appDir, s, quiet);
    edit(s.Config2);
    return WriteConfig2(appDir, s);
}

StartedProgram::StartedProgram(bool copyShipped, Reporter* reporter)
    : dir_(std::make_unique<TempAppDir>(copyShipped)), appDir_(dir_->Path()), reporter_(reporter)
{
    WidgetApp();
}

StartedProgram::StartedProgram(const QString& appDir, Reporter* reporter) : appDir_(appDir), reporter_(reporter)
{
    WidgetApp();
}

const TempAppDir& StartedProgram::Folder() const
{
    if (!dir_)
        qFatal("StartedProgram::Folder() of a program on a folder of the test's own");
    return *dir_;
}

StartedProgram::~StartedProgram()
{
    End();
}

void StartedProgram::End()
{
    if (!session_)
        return;
    // The session goes first, because destroying the window can post deletions that the pump then
    // has to run.
    session_.reset();
    PumpEvents();
}

::testing::AssertionResult StartedProgram::Without(const QStringList& relativePaths) const
{
    if (session_)
        return ::testing::AssertionFailure() << "the program has read its folder: remove data before Start";
    for (const QString& relative : relativePaths) {
        const QFileInfo named(File(relative));
        if (relative.contains(QLatin1Char('*'))) {
            QDir folder = named.dir();
            for (const QString& f : folder.entryList({named.fileName()}, QDir::Files))
                if (!folder.remove(f))
                    return ::testing::AssertionFailure() << f.toStdString() << " could not be removed";
            continue;
        }
        const bool removed =
            named.isDir() ? QDir(named.filePath()).removeRecursively() : QFile::remove(named.filePath());
        if (!removed)
            return ::testing::AssertionFailure() << relative.toStdString() << " is not in the program folder";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartedProgram::EditSettings(const std::function<void(Config2Settings&)>& edit) const
{
    if (session_)
        return ::testing::AssertionFailure() << "the settings are read at start-up: edit them before Start";
    if (!EditConfig2(AppDir(), edit))
        return ::testing::AssertionFailure() << "config2.dat of " << AppDir().toStdString() << " was not written";
    return ::testing::AssertionSuccess();
}

MainForm* StartedProgram::FormOrNull() const
{
    return session_ ? session_->Form() : nullptr;
}

MainForm& StartedProgram::Form() const
{
    // A test that reaches the window without a started program is wrong
    // itself; it stops here rather than on a null pointer somewhere deeper.
    if (!session_ || !session_->Form())
        qFatal("StartedProgram::Form() before a successful Start()");
    return *session_->Form();
}

AppSession& StartedProgram::Session() const
{
    if (!session_)
        qFatal("StartedProgram::Session() before Start()");
    return *session_;
}

::testing::AssertionResult StartedProgram::Start(const ProgramStart& start)
{
    // A Start that failed after making its session also counts as started.
    if (session_)
        return ::testing::AssertionFailure() << "the program was started already";
    WidgetApp();
    // The session reads its folder through this state, so the path has to be set before the
    // sequence runs.
    state_.core.AppDir = AppDir();
    session_ = std::make_unique<AppSession>(state_, ProgramReporter());
    session_->RunStartupSequence(start.ScreenWidthPx);
    MainForm* form = session_->Form();
    if (!form)
        return ::testing::AssertionFailure() << "start-up made no main window";
    PumpEvents();

    if (!start.StormFile.isEmpty()) {
        const QString path = File(start.StormFile);
        if (!QFileInfo::exists(path))
            return ::testing::AssertionFailure() << path.toStdString() << " is not in the program folder";
        // Stored paths keep the case the user typed; the file is the same.
        const bool shown = QFileInfo(state_.core.ActiveStormFile.trimmed())
                               .absoluteFilePath()
                               .compare(QFileInfo(path).absoluteFilePath(), Qt::CaseInsensitive) == 0;
        // Loading is skipped when start-up already opened this storm, which keeps the window
        // exactly as start-up left it.
        if (!shown) {
            if (!form->LoadStorm(path))
                return ::testing::AssertionFailure() << path.toStdString() << " did not load";
            form->DoStandardPlot();
            PumpEvents();
        }
    }

    if (start.AdvisoryNumber > 0) {
        CoreState& core = state_.core;
        // The last full advisory of that number (a storm file may hold an
        // intermediate one of the same number after it).
        int chosen = 0;
        // The loop runs on after a match, so the last one wins. With records 25, 26 full and 26
        // intermediate at indexes 1 to 3, asking for 26 gives 2, or 3 with AnyKind.
        for (int i = 1; i <= core.AdvyCount; ++i)
            if (core.AdvyRecs[i].AdvyNumber == start.AdvisoryNumber &&
                (start.AnyKind || core.AdvyRecs[i].AdvyKind == 1))
                chosen = i;
        if (chosen == 0)
            return ::testing::AssertionFailure() << "the storm has no advisory " << start.AdvisoryNumber;
        if (chosen != core.ActiveAdvy) {
            // The alternate track is left while the old advisory is still the active one.
            form->LeaveAlternateTrack();
            core.ActiveAdvy = chosen;
            // The redraw of another advisory runs the change function.
            form->DoStandardPlot();
            PumpEvents();
        }
    }

    // -1 means the 4/5-day forecast is on; at 0 there is nothing to switch off and the menu is not
    // touched.
    if (start.ThreeDayForecast && state_.core.FiveDayMode == -1) {
        QAction* fiveDay = form->Action(QStringLiteral("mainmenu_Map_No5Day"));
        if (!fiveDay || !fiveDay->isEnabled())
            return ::testing::AssertionFailure() << "the 4/5-day switch of the Map menu is not available";
        fiveDay->trigger();
        PumpEvents();
        if (state_.core.FiveDayMode != 0)
            return ::testing::AssertionFailure() << "the 4/5-day switch left the 4/5-day forecast on";
    }

    // A default QSize is invalid, which is how an unrequested size is recognised. The key press
    // must come before the resize, or the pending initial map would be fitted again to the new
    // size.
    if (start.WindowSize.isValid()) {
        QTest::keyClick(form, Qt::Key_Shift);
        if (form->PendingInitialMapMode() >= 0)
            return ::testing::AssertionFailure() << "the first key left the initial map pending";
        form->showNormal();
        PumpEvents();
        form->resize(start.WindowSize);
        PumpEvents();
    }
    // Applied after the resize, so that the extent is fitted to the final canvas.
    if (start.Extent) {
        state_.map.Extent = *start.Extent;
        form->SetMapBoundaries(0);
    }
    form->UpdateMenuChecks();
    form->DoStandardPlot();
    PumpEvents();
    return ::testing::AssertionSuccess();
}

KatrinaRecord26Program::KatrinaRecord26Program()
{
    // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in a
    // constructor. After a failed start the test body still runs, and k26 is whatever advisory is
    // active then.
    EXPECT_TRUE(program.Start(ProgramStart().AtLastRecordNumbered(26).Sized({1000, 700})));
    k26 = state.core.ActiveAdvy;
}

bool ProgramWindow::Is(const QWidget* other) const
{
    // Null matches nothing here, even when the window is gone; comparison with nullptr has its own
    // operator.
    const MainForm* form = get();
    return form && form == other;
}

}  // namespace testsupport
