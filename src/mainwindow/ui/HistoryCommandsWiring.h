#pragma once
// The main window's overlay commands: the recent-storm overlay list under
// the tool column with its "Storm" and "Advy" buttons, the Overlay menu,
// multi-track overlays of storms and advisories, and (later) the yearly and
// historical track displays. MainForm keeps one of these.
//
// In a build without these windows every entry does nothing and the menu
// items stay disabled.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class MainForm;
class Reporter;
struct ProgramState;

class HistoryCommandsWiring : public QObject {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    HistoryCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                         const ButtonConnector& onButton);
    ~HistoryCommandsWiring() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
