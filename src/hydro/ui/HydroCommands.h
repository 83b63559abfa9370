#pragma once
// The rain, flood outlook and river-gage commands: the Rain/River menu, the
// loaders behind the rain and flood buttons (ProgramHost::Neighbours()), the
// right-click picks of the river gage display (ProgramHost::PickHooks()), the
// river gage configuration read once, the gage browser and the affected
// lists. The main window keeps one of these among its command modules.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class FloodEffectsForm;
class QPFEffectsForm;
class RiverGageForm;
class Reporter;
struct ProgramState;

class HydroCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    HydroCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                  const ButtonConnector& onButton);
    ~HydroCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows() override;
    // The layers of this tool in the storm plot.
    void InstallPlotLayers(PlotLayerRegistry& layers) override;

    // The open rain list window, or null.
    QPFEffectsForm* RainList() const;
    // Asks for the forecast file of "Load OLD HPC Rain Forecast..." (the
    // initial folder given); an empty answer is a cancel. Tests replace the
    // file dialog with it.
    using FileChooser = std::function<QString(const QString& folder)>;
    void SetFileChooser(FileChooser chooser);

    // GetRiverGageConfig: the river gage configuration files of the program
    // folder, read once per run (the first call reads them; the window calls
    // it when it is built, start-up may call it again).
    void LoadRiverGageConfig();
    // The open river gage browser and flood list, or null.
    RiverGageForm* GageBrowser() const;
    FloodEffectsForm* FloodList() const;
    // The open result list of this subsystem's print codes (the print
    // commands print it); nullopt for another code.
    std::optional<PrintableList> ListForPrint(int printCode) const override;
    // Asks for the outlook file of "Load OLD River Flood Outlook" (the
    // initial folder given); an empty answer is a cancel.
    void SetRFOFileChooser(FileChooser chooser);
    // The online check of the river gage data that runs behind the gage
    // data splash: start begins it (it fetches latest.riv into the rain
    // folder, stamps RiverState::LastGageCheckTime and clears GageCheckBusy
    // when it ends, also when it fails); cancel ends it early. Without one
    // the download commands' one-file check runs (in a build without them
    // it ends at once, unstamped, and the file on disk is read).
    void SetGageDataCheck(std::function<void()> start, std::function<void()> cancel);
    // Runs the gage data splash (modal); tests replace it. The default shows
    // RiverGageSplash over the main window.
    void SetGageSplashRunner(std::function<void()> run);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
