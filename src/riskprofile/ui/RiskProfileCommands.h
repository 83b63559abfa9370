#pragma once
// The main window's risk-profile commands: the risk profile window of the Utilities
// menu (MainForm::Neighbours().ShowRiskProfileForm).
// MainForm keeps one of these.
//
// In a build without these windows every entry does nothing and the menu
// items stay disabled.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class MainForm;
class Reporter;
class RiskProfileForm;
struct ProgramState;

class RiskProfileCommands : public QObject {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    RiskProfileCommands(MainForm& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                        const ButtonConnector& onButton);
    ~RiskProfileCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows();

    // The open risk profile window; nullptr when none is open (or in a
    // build without it).
    RiskProfileForm* Window() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
