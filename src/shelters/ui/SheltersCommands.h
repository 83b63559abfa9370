#pragma once
// The main window's shelter commands: the shelter window of the Utilities
// menu (MainForm::Neighbours().ShowShelterForm) and the docked shelter list.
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
struct ProgramState;

class SheltersCommands : public QObject {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    SheltersCommands(MainForm& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                     const ButtonConnector& onButton);
    ~SheltersCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
