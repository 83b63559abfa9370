#pragma once
// What the evacuation windows need of the main window and of the windows of
// other subsystems, handed in as callbacks so that each can be left empty
// while its owner is not part of the build (an empty hook is skipped).

#include <functional>

#include <QPoint>

class QWidget;

struct EvacWindowHooks {
    QWidget* MainWindow = nullptr;          // owner of the evacuation windows; must outlive them
    std::function<QPoint()> DockedTopLeft;  // screen pixels of a docked result window's top-left corner
    std::function<void()> StopAnimation;    // stops the map animation timer
    std::function<void()> UnloadModelessForms;
    std::function<void()> UpdateMenuChecks;
    std::function<void()> DoStandardPlot;
    std::function<void(int code)> SetPrintRequest;  // the open result list for printing (0 none)
    // The location chooser: returns the chosen location index, or -1 when
    // cancelled. Empty: the single-location window opens on SelectedEvacLoc.
    std::function<int(QWidget* parent)> ChooseEvacLocation;
    // The evacuation options dialog (modal; the outcome is not examined).
    std::function<void(QWidget* parent)> ShowEvacOptions;
    // The tidal-flooding warning of the tide tools; empty (a build without
    // them, which flags no location): none is shown.
    std::function<void()> ShowTidalFloodingWarning;
};
