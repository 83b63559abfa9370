#pragma once
// The main window's exercise commands: the exercise track wizard of the Utilities menu
// (ProgramHost::Neighbours().ShowExerciseForm1) and its right-click track edits
// (ProgramHost::PickHooks().UpdateExerciseTrack).
// The main window keeps one of these among its command
// modules.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class ExerciseWizard;
class Reporter;
struct ProgramState;

class ExerciseCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    ExerciseCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                     const ButtonConnector& onButton);
    ~ExerciseCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows() override;
    // The layers of this tool in the storm plot.
    void InstallPlotLayers(PlotLayerRegistry& layers) override;
    // The wizard while this build has it, else null (for the tests).
    ExerciseWizard* Wizard() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
