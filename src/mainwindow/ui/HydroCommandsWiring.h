#pragma once
// The main window's rain, flood, river-gage and tide tools: the Rain/River
// and Tides menus, the loaders behind the rain and flood buttons
// (MainForm::Neighbours()), the map layers and the affected lists.
// MainForm keeps one of these.
//
// In a build without these windows every entry does nothing and the menu
// items stay disabled.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class MainForm;
class QPFEffectsForm;
class Reporter;
struct ProgramState;

class HydroCommandsWiring : public QObject {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    HydroCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                        const ButtonConnector& onButton);
    ~HydroCommandsWiring() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows();

    // The open rain list window, or null.
    QPFEffectsForm* RainList() const;
    // Asks for the forecast file of "Load OLD HPC Rain Forecast..." (the
    // initial folder given); an empty answer is a cancel. Tests replace the
    // file dialog with it.
    using FileChooser = std::function<QString(const QString& folder)>;
    void SetFileChooser(FileChooser chooser);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
