#pragma once
// The program as a user starts it, for the tests of the main window and of
// the commands wired into it: a copy of the shipped program folder, the
// start-up sequence the program's main runs (without its splash window and
// event loop), and then the storm and advisory the test asks for, opened
// the way the user opens them.
//
// Two steps, so that a test can change the folder copy (remove a data set,
// write a setting) before the program reads it:
//
//     testsupport::StartedProgram program;
//     ASSERT_TRUE(program.Without({"rivers.dat"}));
//     ASSERT_TRUE(program.Start(testsupport::ProgramStart::Katrina26()));
//     program.Form().Action("mainmenu_Rain")->trigger();
//
// What start-up says is in Said() (nothing is cleared); a test that answers
// the messages itself passes a reporter of its own.

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "core/Settings.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

class AppSession;
class MainForm;
class QApplication;
class QWidget;

namespace testsupport {

// The one QApplication of a test program that shows windows, made on first
// use (under QT_QPA_PLATFORM=offscreen in CTest).
QApplication& WidgetApp();
// Runs the events posted so far, deferred deletions included.
void PumpEvents();

// True when the program folder's settings name Katrina 2005 (data/K_2005.STM)
// as the storm used last and the folder holds that file: the shipped folder
// starts on it.
bool FolderStartsOnKatrina(const QString& appDir);

// config2.dat of the program folder read, changed by edit and written back
// (as Program Setup would leave it); false when it could not be written.
bool EditConfig2(const QString& appDir, const std::function<void(Config2Settings&)>& edit);

// The shipped Katrina 2005 storm file, relative to the program folder.
inline const char* const kKatrinaStormFile = "data/K_2005.STM";

// What the program is to show once it has started; the setters chain:
//     program.Start(ProgramStart::Katrina26().Sized({1000, 700}))
struct ProgramStart {
    // Width of the screen the start-up is told of (pixels); 640 gives the
    // low-resolution warning.
    int ScreenWidthPx = 1280;
    // The storm file opened after start-up, relative to the program folder,
    // through the storm-file dialog's loader (at its latest advisory) when
    // start-up showed another one; empty keeps what start-up showed.
    QString StormFile = QString::fromLatin1(kKatrinaStormFile);
    // The last full advisory of this number (with AnyKind, the last record
    // of that number, an intermediate one too) is made the displayed one and
    // the map redrawn, as the advisory buttons do; 0 keeps the latest one.
    int AdvisoryNumber = 0;
    bool AnyKind = false;
    // The forecast track to hour 72 only (the 4/5-day switch of the Map
    // menu turned off when the advisory has 4/5-day points).
    bool ThreeDayForecast = false;
    // The window restored from maximised and sized to this (its client
    // area, pixels), after the user's first key, so that start-up no longer
    // fits its initial map to every new size; empty leaves it maximised.
    QSize WindowSize;
    // The map extent shown at the end, fitted to the canvas as the Map
    // menu's commands fit theirs; empty keeps what start-up chose.
    std::optional<MapExtent> Extent;

    // Katrina 2005 as the wiring tests show it: forecast/advisory 26 in
    // three-day mode.
    static ProgramStart Katrina26() { return ProgramStart().AtAdvisory(26).ThreeDay(); }

    ProgramStart& OnScreen(int widthPx)
    {
        ScreenWidthPx = widthPx;
        return *this;
    }
    ProgramStart& Opening(const QString& stormFile)
    {
        StormFile = stormFile;
        return *this;
    }
    ProgramStart& KeepingStartupStorm() { return Opening(QString()); }
    ProgramStart& AtAdvisory(int number)
    {
        AdvisoryNumber = number;
        return *this;
    }
    ProgramStart& AtLastRecordNumbered(int number)
    {
        AdvisoryNumber = number;
        AnyKind = true;
        return *this;
    }
    ProgramStart& ThreeDay()
    {
        ThreeDayForecast = true;
        return *this;
    }
    ProgramStart& Sized(QSize size)
    {
        WindowSize = size;
        return *this;
    }
    ProgramStart& Showing(const MapExtent& extent)
    {
        Extent = extent;
        return *this;
    }
};

class StartedProgram {
public:
    // copyShipped: the folder is a copy of the shipped program folder;
    // otherwise it starts empty. reporter (borrowed, must outlive the
    // program) replaces the program's RecordingReporter, for a test that
    // answers the messages itself.
    explicit StartedProgram(bool copyShipped = true, Reporter* reporter = nullptr);
    // A program on a folder of the test's own (borrowed: it must outlive
    // the program), for a second start on the folder an earlier program
    // left behind; Folder() is not available then.
    explicit StartedProgram(const QString& appDir, Reporter* reporter = nullptr);
    // Ends the session (the main window is destroyed; no setting is
    // written) and runs the deletions it posted.
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // The program folder copy and a path inside it.
    QString AppDir() const { return appDir_; }
    QString File(const QString& relative) const { return appDir_ + QLatin1Char('/') + relative; }
    const TempAppDir& Folder() const;
    // The folder without these data (relative paths of files or folders; a
    // name with * stands for the files it matches in its folder), removed
    // before Start; a named file that is not there is a failure.
    ::testing::AssertionResult Without(const QStringList& relativePaths) const;
    // The folder's config2.dat changed before Start (see EditConfig2).
    ::testing::AssertionResult EditSettings(const std::function<void(Config2Settings&)>& edit) const;

    // Runs the start-up sequence on the folder, then opens what start asks
    // for; a failure says which step failed. Call once.
    ::testing::AssertionResult Start(const ProgramStart& start = {});
    // The main window closed and destroyed early (before a test starts a
    // second program on the same folder, or checks what stays on disk).
    void End();

    // Valid from construction; start-up reads the folder into it.
    ProgramState& State() { return state_; }
    // What the program said (empty when a reporter of the test's own was given).
    RecordingReporter& Said() { return said_; }
    Reporter& ProgramReporter() { return reporter_ ? *reporter_ : said_; }
    // Valid after a successful Start, until End.
    MainForm& Form() const;
    // The main window, or null before Start and after End.
    MainForm* FormOrNull() const;
    AppSession& Session() const;

private:
    std::unique_ptr<TempAppDir> dir_;  // null on a folder of the test's own
    QString appDir_;
    ProgramState state_;
    RecordingReporter said_;
    Reporter* reporter_ = nullptr;
    std::unique_ptr<AppSession> session_;
};

// The main window of a started program held as the suites held the window
// they built themselves: -> and get() reach it, reset() ends the program
// (the window is destroyed), and it compares equal to nullptr once gone.
class ProgramWindow {
public:
    explicit ProgramWindow(StartedProgram& program) : program_(program) {}
    MainForm* get() const { return program_.FormOrNull(); }
    MainForm* operator->() const { return &program_.Form(); }
    MainForm& operator*() const { return program_.Form(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { program_.End(); }
    // True when other is the main window.
    bool Is(const QWidget* other) const;
    friend bool operator==(const ProgramWindow& w, std::nullptr_t) { return w.get() == nullptr; }
    friend bool operator==(const ProgramWindow& w, const QWidget* other) { return w.Is(other); }
    friend std::ostream& operator<<(std::ostream& os, const ProgramWindow& w)
    {
        return os << (w.get() ? "the main window" : "no main window");
    }

private:
    StartedProgram& program_;
};

// The parts of one started program under the names the main-window suites
// give them; a suite's fixture class derives from it.
struct ProgramParts {
    StartedProgram program;
    const TempAppDir& app = program.Folder();
    ProgramState& state = program.State();
    RecordingReporter& reporter = program.Said();
    ProgramWindow form{program};
};

// Katrina as the manual entry suites open on it: the last record numbered
// 26 (the intermediate advisory that follows the full one), in a window of
// 1000 x 700; k26 is that record's index.
struct KatrinaRecord26Program : ProgramParts {
    KatrinaRecord26Program();
    int k26 = 0;
};

}  // namespace testsupport
