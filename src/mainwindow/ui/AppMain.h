#pragma once
// The program from start to end: the splash window, the start-up sequence
// into the maximised main window on the storm used last, and the shut-down
// that writes every setting back.

#include <memory>

#include "core/Startup.h"

class QApplication;
class MainForm;
class MapFilesPreload;
class Reporter;
struct ProgramState;

// One run of the program on a program folder (state.core.AppDir).
class AppSession {
public:
    // state and reporter are borrowed and must outlive the session.
    AppSession(ProgramState& state, Reporter& reporter);
    ~AppSession();

    // The start-up sequence: screen class, main window loaded hidden,
    // defaults and settings, base map, the storm used last at its latest
    // advisory, the main window shown maximised with the initial map.
    // screenWidthPx: width of the screen in pixels.
    void RunStartupSequence(int screenWidthPx);
    // The sequence's first part alone: the display defaults and the main
    // window built hidden. Nothing of the start-up's reading or reporting is
    // in it, so it may run before the sequence is due (while the splash
    // shows); RunStartupSequence then goes on from there, or does it itself
    // when it has not been done. The window's building says its messages
    // through the session's reporter (which may hold them until the
    // sequence runs).
    void BuildWindow(int screenWidthPx);
    // Starts reading the base map and county table of the program folder on
    // worker threads (RunStartupSequence takes them, or starts the reading
    // itself when this was not called); call with the program folder set.
    // It starts the other start-up workers too (once). One loads what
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

    ProgramState& state_;
    Reporter& reporter_;
    struct FolderPreread;
    std::unique_ptr<FolderPreread> preread_;
    std::unique_ptr<MapFilesPreload> preload_;
    std::unique_ptr<MainForm> form_;
    StartupValues values_;
};

// Runs the program: splash, start-up after 3000 ms, the event loop, shut-down.
int RunMarovane(QApplication& app, ProgramState& state);
