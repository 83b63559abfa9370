#pragma once
// The main window's exercise commands: the exercise track wizard of the Utilities menu
// (MainForm::Neighbours().ShowExerciseForm1) and its right-click track edits
// (MainForm::PickHooks().UpdateExerciseTrack).
// MainForm keeps one of these.
//
// In a build without these windows every entry does nothing and the menu
// items stay disabled.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class ExerciseWizard;
class MainForm;
class Reporter;
struct ProgramState;

class ExerciseCommands : public QObject {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    ExerciseCommands(MainForm& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                     const ButtonConnector& onButton);
    ~ExerciseCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows();
    // The wizard while this build has it, else null (for the tests).
    ExerciseWizard* Wizard() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
