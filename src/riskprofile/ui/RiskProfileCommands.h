#pragma once
// The main window's risk-profile commands: the risk profile window of the Utilities
// menu (ProgramHost::Neighbours().ShowRiskProfileForm).
// The main window keeps one of these among its command
// modules.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class Reporter;
class RiskProfileForm;
struct ProgramState;

class RiskProfileCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    RiskProfileCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                        const ButtonConnector& onButton);
    ~RiskProfileCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows() override;
    // The stored summary belongs to one storm, advisory and track: another
    // storm or advisory, or the end of an alternate track, makes it stale.
    void StormOrAdvisoryChanged() override;
    void AlternateTrackEnded() override;
    // The program is about to end: an open risk profile window closes
    // first, so that its last location and the special-event override are
    // saved as when the user closes it.
    void AddShutdownHooks(ShutdownHooks& hooks) override;

    // The open risk profile window; nullptr when none is open (or in a
    // build without it).
    RiskProfileForm* Window() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
