#pragma once
// The tide commands: the Tides menu, the NOAA tide gage layer and its
// right-click picks (ProgramHost::PickHooks()), the tide window and the
// pre-34-kt tidal flooding graph (ProgramHost::Neighbours().ShowTideForm).
// The main window keeps one of these among its command modules.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class NOAATideForm;
class Reporter;
class TideForm;
struct ProgramState;

class TidesCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    TidesCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                  const ButtonConnector& onButton);
    ~TidesCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows() override;
    // The tide browser draws the closest approach of the advisory shown
    // anew after every change: it stays open.
    void CloseStaleResultWindows() override {}
    // The tide anomaly files and anomdefs.cfg.
    void AddShutdownHooks(ShutdownHooks& hooks) override;
    // DoStandardPlot, after the storm or advisory may have changed: the open
    // tide browser redraws (its closest-approach mark follows the advisory).
    void AfterRecompute() override;
    // The storm and advisory the tide browser's closest-approach mark was
    // last computed for (empty before any).
    QString ClosestApproachAdvisory() const;

    // The open tide browser, or null.
    NOAATideForm* TideBrowser() const;
    // Asks for the data file of "Load OLD NOAA Tide Data" (initial folder
    // given); an empty answer is a cancel. Tests replace the file dialog.
    using FileChooser = std::function<QString(const QString& folder)>;
    void SetFileChooser(FileChooser chooser);
    // The online check of latest.tid before the latest data are read (true
    // when it ran; the check time is then stamped). Empty: the data
    // download's one-file check. Tests replace it.
    void SetOnlineCheck(std::function<bool()> check);
    // Runs the modal tide window instead of exec() (tests drive it and
    // close it); empty: exec().
    void SetTideFormRunner(std::function<void(TideForm&)> runner);
    // Whether evacuation location locIdx floods from the tide before its
    // 34-kt winds (the check of the evacuation timing; it loads the tide
    // configuration on first use). False in a build without the tides.
    bool TideFloodsBefore34For(int locIdx);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
