#pragma once
// The main window's commands that open the track result windows: the wind
// timing lists (all or local counties), the single-place timing for a chosen
// county or the right-clicked map point, the closest approach list and the
// location and speed table. Only one result window is open at a time: every
// opening first closes them all. The open window's print code is kept in
// MainWindowState::PrintRequest (1, 2, 8, 19; 0 when none is open).

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

#include "core/ui/ProgramHost.h"
#include "track/ui/DockedResultForm.h"
class Reporter;
class QWidget;
struct ProgramState;

class TrackCommands : public QObject {
    Q_OBJECT
public:
    // mainWindow owns the docked windows; state and reporter are borrowed
    // and must outlive this object.
    TrackCommands(QWidget& mainWindow, ProgramState& state, Reporter& reporter);
    ~TrackCommands() override;

    // Set by the main window: stop the animation timer; close every result
    // window of every subsystem (its UnloadModelessForms); show the
    // statistics graph (StatsGraphOn on, menu checks, redraw).
    std::function<void()> StopAnimation;
    std::function<void()> CloseAllResultWindows;
    std::function<void()> ShowStatsGraph;
    // The wind details window of a right-clicked point has closed: the
    // point's marker goes with it.
    std::function<void()> PickWindowClosed;

    void OpenWindTiming(bool localOnly);
    // The county picker first; nothing opens on cancel. False then.
    bool OpenSingleLocForCounty();
    void OpenSingleLocAtPick();  // MainWindowState::PickLat / PickLon
    void OpenClosestApch();
    void OpenLocationSpeed();
    // The statistics tool button's right button: closes the result windows
    // when the table is showing, else opens it.
    void StatsTableButton();

    // Closes this subsystem's result window (part of UnloadModelessForms).
    void CloseAll();
    DockedResultForm* OpenWindow() const { return open_.data(); }
    // The open result list of the print codes these windows carry (1, 2, 8
    // and 19); nullopt for any other code.
    std::optional<PrintableList> ListForPrint(int printCode) const;

    // Menu item names and their commands, for the main window to connect.
    std::vector<std::pair<QString, std::function<void()>>> MenuCommands();

private:
    void Show(DockedResultForm* form, int printCode);
    int ListLeftTwips() const;
    QWidget& main_;
    ProgramState& state_;
    Reporter& reporter_;
    QPointer<DockedResultForm> open_;
};
