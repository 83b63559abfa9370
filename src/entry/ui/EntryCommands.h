#pragma once
// The main window's manual-entry commands: the manual entry window of the File menu
// (ProgramHost::Neighbours().ShowManualEntryForm) and the advisory stepping it offers.
// The main window keeps one of these among its command
// modules.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class Reporter;
struct ProgramState;

class EntryCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    EntryCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                  const ButtonConnector& onButton);
    ~EntryCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
