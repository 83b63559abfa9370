#pragma once
// The main window's commands that open the track result windows: the wind
// timing lists (all or local counties), the single-place timing for a chosen
// county or the right-clicked map point, the closest approach list and the
// location and speed table. Only one result window is open at a time: every
// opening first closes them all. The open window's print code is kept in
// MainWindowState::PrintRequest (1, 2, 8, 19; 0 when none is open). The
// statistics graph's switches (menu items and tool button) are here too: the
// graph and its table are the same storm statistics.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QPointer>
#include <QString>

#include "core/ui/CommandModule.h"
#include "track/ui/DockedResultForm.h"
class MapMouseHandler;
class Reporter;
struct ProgramState;

class TrackCommands : public CommandModule {
    Q_OBJECT
public:
    using ActionConnector = ProgramHost::ActionConnector;
    using ButtonConnector = ProgramHost::ButtonConnector;

    // The host's window owns the docked windows; host, state, reporter and
    // the map's mouse (whose right-click marker goes with the window opened
    // for the marked point) are borrowed and must outlive this object.
    // onAction and onButton connect the menu items and tool buttons by name.
    TrackCommands(ProgramHost& host, ProgramState& state, Reporter& reporter, MapMouseHandler& mouse,
                  const ActionConnector& onAction, const ButtonConnector& onButton);
    ~TrackCommands() override;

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
    void CloseResultWindows() override { CloseAll(); }
    DockedResultForm* OpenWindow() const { return open_.data(); }
    // The open result list of the print codes these windows carry (1, 2, 8
    // and 19); nullopt for any other code.
    std::optional<PrintableList> ListForPrint(int printCode) const override;

private:
    // Menu item names and their commands.
    std::vector<std::pair<QString, std::function<void()>>> MenuCommands();
    void StopAnimation();
    // True when the loaded storm has an advisory on display; otherwise the
    // user is told there is none (a storm file holding only its name line)
    // and the command opens nothing.
    bool HasAdvisory();
    // Every result window of every subsystem closes (UnloadModelessForms).
    void CloseAllResultWindows();
    // The statistics graph covers the top third of the map; the storm is
    // kept in view below it.
    void ShowStatsGraph();
    void ToggleStatsGraph();
    void Show(DockedResultForm* form, int printCode);
    int ListLeftTwips() const;
    ProgramHost& host_;
    ProgramState& state_;
    Reporter& reporter_;
    MapMouseHandler& mouse_;
    QPointer<DockedResultForm> open_;
    bool ending_ = false;  // the destructor runs: no more calls into the host
};
