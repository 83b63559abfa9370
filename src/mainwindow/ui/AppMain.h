#pragma once
// The program from start to end: the splash window, the start-up sequence
// into the maximised main window on the storm used last, and the shut-down
// that writes every setting back.

#include <memory>

#include "core/Startup.h"

class QApplication;
class QString;
class MainForm;
class MapFilesPreload;
class Reporter;
struct ProgramState;

// The start-up's workers (see AppSession::PreloadMapFiles). Dropping them
// waits for them.
struct StartupWorkers;
struct DropStartupWorkers {
    void operator()(StartupWorkers* workers) const;
};
using StartupWorkersPtr = std::unique_ptr<StartupWorkers, DropStartupWorkers>;

// Begins the start-up work that needs no toolkit, on worker threads, before
// the QApplication is made (which takes a while): fontconfig's reading of
// its configuration and font caches (the longest part of loading the font
// database), the folder work and the reading of the base map and county
// table of programFolder. Call it first thing in main, on the main thread;
// give the result to the session, which takes it over for that folder.
StartupWorkersPtr BeginStartupWorkers(const QString& programFolder);

// One run of the program on a program folder (state.core.AppDir).
class AppSession {
public:
    // state and reporter are borrowed and must outlive the session. begun:
    // the workers BeginStartupWorkers started, if any; they serve only a
    // session on the folder they were begun for.
    AppSession(ProgramState& state, Reporter& reporter, StartupWorkersPtr begun = nullptr);
    ~AppSession();

    // The start-up sequence: screen class, main window loaded hidden,
    // defaults and settings, base map, the storm used last at its latest
    // advisory, the main window shown maximised with the initial map.
    // screenWidthPx: width of the screen in pixels.
    void RunStartupSequence(int screenWidthPx);
    // Starts reading the base map and county table of the program folder on
    // worker threads (RunStartupSequence takes them, or starts the reading
    // itself when this was not called); call with the program folder set.
    // It starts the other start-up workers too (once), those begun before
    // the application taken over (see BeginStartupWorkers). One loads what
    // building and first painting the main window would otherwise load on
    // this thread: the font database, then the image-format plugins the
    // style's pictures are read through. The other does the start-up's own
    // work on the program folder that needs neither the window nor the
    // settings: the removal of the copies cut-off writes left, the reading
    // of the reference tables (problocs.dat, warnloc2.dat) and (when the
    // folder holds a state tide file) of the tide configuration. The
    // start-up waits for each where it used to do it and shows the messages
    // there; a start-up in another folder than the one set at the call does
    // the folder work itself.
    void PreloadMapFiles();
    // Writes every setting back; true when the program may end.
    bool EndProgram();

    MainForm* Form() const { return form_.get(); }
    const StartupValues& Values() const { return values_; }

    // Screen width class: 1 for 640 pixels, 2 for 800, 3 for 1024, 4 for 1152, 5 otherwise.
    static int ScreenResClassOf(int widthPx);

private:
    void SetDisplayDefaults();
    void StartWorker();
    // The begun workers, when they were begun for this session's folder.
    StartupWorkers* Preread() const;

    ProgramState& state_;
    Reporter& reporter_;
    StartupWorkersPtr preread_;
    std::unique_ptr<MapFilesPreload> preload_;
    std::unique_ptr<MainForm> form_;
    StartupValues values_;
};

// Runs the program: splash, start-up after 3000 ms, the event loop, shut-down.
// begun: the workers main began before the application (see BeginStartupWorkers).
int RunMarovane(QApplication& app, ProgramState& state, StartupWorkersPtr begun = nullptr);
