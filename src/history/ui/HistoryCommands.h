#pragma once
// The main window's overlay commands: the recent-storm overlay list under
// the tool column with its "Storm" and "Advy" buttons, the Overlay menu,
// multi-track overlays of storms and advisories, and (later) the yearly and
// historical track displays. The main window keeps one of these among its command
// modules.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class QWidget;
class Reporter;
struct ProgramState;
struct StormLoadFlags;
struct StormLoadOutcome;

class HistoryCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    HistoryCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                    const ButtonConnector& onButton);
    ~HistoryCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows() override;
    // The layers of this tool in the storm plot.
    void InstallPlotLayers(PlotLayerRegistry& layers) override;

    // --- the overlay list panel (public operations of the main window) ---
    // Rebuilds the advisory overlays from the advisories remembered.
    void LoadAdvyOverlays();
    // position: list position of the displayed advisory (AdvyCount - ActiveAdvy).
    void CheckNewAdvySelections(int position);
    // Applies the list's ticks and the item clicked last.
    void ExecuteOverlay();
    // "Storm" / "Advy": switch that list on, or off when it is on. The
    // download windows call these to switch the panel off.
    void ClickStormBtnEvent();
    void ClickOverlayAdvyBtnEvent();

    // --- what the storm loaders call ---
    // Start-up, right after the settings were read: the overlay slots are
    // rebuilt from the saved recent-storm list (entry 1's storm is loaded at
    // the end). Without it the first switching on of the storm list does it.
    void ReloadSavedOverlays();
    // Pushes the displayed advisory into overlay slot 1 (when the last load
    // asked for it). A storm handed over as an overlay (PrepareLoad with
    // overlayPlot) goes into the Overlay menu's bin with its path.
    void SaveCurrentAsOverlay();
    // Before LoadStormFile: the panel's ticks and switches into flags; with
    // overlayPlot, path is what the next push records for its slot.
    void PrepareLoad(const QString& path, bool overlayPlot, StormLoadFlags& flags);
    // After LoadStormFile: the slot states, the push request and the list.
    void ApplyLoad(const StormLoadOutcome& outcome);

    // --- the Overlay menu ---
    void AddCurrentTrack();
    void SelectTracksForOverlay();  // the advisory chooser, modal
    void SelectTracksToClear();     // the clearing dialog, modal; redraws after it
    void SwitchActiveStorm(bool keepOverlays);

    // --- the yearly plot ("&Display Mode" menu) ---
    // "Yearly Plot Mode": leaves the plot for the single-track display of
    // the full basin map, or plots the loaded storm's season (display mode 8).
    void ToggleYearlyPlot();
    // "Select Yearly Plot Year...": the modal season chooser; "&Plot" draws
    // the season on the full map of the chosen basin while the active basin
    // stays that of the loaded storm.
    void SelectYearlyPlotYear();

    // --- the historical track display ("&Display Mode" menu) ---
    // index 1 "Historical Track Display" (switch off / back on), 2
    // "Historical Track Scan Setup..." (the modeless scan window).
    void HistoricalDataCommand(int index);
    // The scan window while it is open, else null.
    QWidget* HistoricalScanWindow() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
