#pragma once
// The main window's traffic commands: the Traffic menu (ETIS plot, browser and tables)
// and the road-segment pick of the browser (MainForm::PickHooks().ShowETISRoadSegmentInfo).
// MainForm keeps one of these.
//
// In a build without these windows every entry does nothing and the menu
// items stay disabled.

#include <functional>
#include <memory>

#include <QDateTime>
#include <QObject>
#include <QString>

class ETISBrowseForm;
class ETISTableForm;
class MainForm;
class Reporter;
class ResultGrid;
struct ProgramState;

class TrafficCommands : public QObject {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    TrafficCommands(MainForm& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                    const ButtonConnector& onButton);
    ~TrafficCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows();

    // The open traffic table (PrintRequest 13..18) and its grid, or null.
    ETISTableForm* OpenTable() const;
    ResultGrid* OpenTableGrid() const;
    // The browse panel while it is open, or null.
    ETISBrowseForm* BrowsePanel() const;

    // After a download stored a new latest.trf: reads it (and the road
    // network when it is not in yet), switches the congestion map on and the
    // city names off, shows the single-track display and redraws with a new
    // base map.
    void ShowLatestForecast();

    // The computer's local time as the forecast's age check reads it (tests
    // set a fixed one); by default the clock.
    void SetClock(std::function<QDateTime()> nowLocal);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
