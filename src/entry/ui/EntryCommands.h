#pragma once
// The main window's manual-entry commands: the manual entry window of the File menu
// (MainForm::Neighbours().ShowManualEntryForm) and the advisory stepping it offers.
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

class EntryCommands : public QObject {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    EntryCommands(MainForm& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                  const ButtonConnector& onButton);
    ~EntryCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
