#pragma once
// The what-if commands: the What-IFs menu (average-error cone and ellipse,
// alternate tracks and their restore, wind decay envelopes, the affected
// lists) and the cone layers of the storm plot. The main window keeps one of
// these among its command modules.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class ErrorSwathForm;
class MEOWEffectsForm;
class Reporter;
struct ProgramState;

class WhatIfCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    WhatIfCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                   const ButtonConnector& onButton);
    ~WhatIfCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows() override;
    // Loads, reloads, advisory changes and storm-file writes leave an
    // alternate track through the main window first: the kept official
    // positions go back into their advisory.
    void RestoreOriginalTrack() override;
    // The layers of this tool in the storm plot.
    void InstallPlotLayers(PlotLayerRegistry& layers) override;
    // The open error-cone affected list, or null (also in a build without it).
    ErrorSwathForm* ConeList() const;
    // The open result list of this subsystem's print codes (the print
    // commands print it); nullopt for another code.
    std::optional<PrintableList> ListForPrint(int printCode) const override;
    // The open envelope affected list, or null.
    MEOWEffectsForm* EnvelopeList() const;
    // Reads the wind decay envelope files of the program folder now.
    void LoadEnvelopes();
    // Start-up: the envelope files, when the program folder holds any, are
    // read when the envelopes are first needed (the envelope displays and
    // lists, the risk profile), not before the main window shows.
    void LoadEnvelopesOnFirstUse();
    // Reads the envelope files if start-up left them for their first use and
    // they have not been read yet; otherwise does nothing.
    void EnsureEnvelopes();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
