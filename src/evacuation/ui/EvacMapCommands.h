#pragma once
// The main window's commands of the decision arcs, the bar graph, the
// evacuation options, the location chooser, the timeline setup and the
// clearance-time browser. The main window keeps one EvacMapCommands and
// calls, from its menus:
//   Timing "Evacuation Option Settings...."        EvacOptionSettings()
//   Timing "Decision Arc Setup..."                 DecisionArcSetup()
//   Timing "Decision Arc Display Toggle"           ToggleDecisionArcs()
//   Timing "Adjust Forward Speed..."               AdjustDecisionArcSpeed()
//   Timing "Bar-Graph Display"                     BarGraphDisplay()
//   Timing "Bar-Graph Settings..."                 BarGraphSettingsDialog()
//   File "TimeLine Setup ..."                      TimelineSetup()
//   Utilities "Clearance Time Browser..."          OpenClearanceBrowser()
//   a right click on the map while browsing        ShowClearanceTimesAt(lon, lat)
//   a key while the bar graph is shown             BarGraphKey(key, transform)
// and EvacWindowHooks::ChooseEvacLocation / ShowEvacOptions can be set from
// ChooseLocation() / ShowEvacOptions().

#include <functional>

#include <QPointer>
#include <QString>

#include "basemap/MapTransform.h"
#include "evacuation/EvacBarGraph.h"

class ClrTimeForm;
class QWidget;
struct ProgramState;
class Reporter;

struct EvacMapCommandHooks {
    QWidget* MainWindow = nullptr;  // owner of the dialogs; must outlive them
    std::function<void()> StopAnimation;
    std::function<void()> UnloadModelessForms;
    std::function<void()> UpdateMenuChecks;
    std::function<void()> PlotStormOnMap;   // redraws the map with its layers
    std::function<QPoint()> DockedTopLeft;  // screen pixels of a docked window's corner
    std::function<void()> OptionsApplied;   // the options dialog was left with its choices applied
};

class EvacMapCommands {
public:
    EvacMapCommands(ProgramState& state, Reporter& reporter, EvacMapCommandHooks hooks);
    ~EvacMapCommands();

    // The dialogs; each returns the DialogResult (2 = cancelled).
    // frameCaption: the category frame's caption (empty: the designed one).
    int ShowEvacOptions(const QString& frameCaption = {});
    int ChooseLocation();
    int ShowBarGraphOptions();
    int ShowDecArcSpeed();

    void EvacOptionSettings();
    void DecisionArcSetup();
    void ToggleDecisionArcs();
    void AdjustDecisionArcSpeed();
    void BarGraphDisplay();
    void BarGraphSettingsDialog();
    void TimelineSetup();
    ClrTimeForm* OpenClearanceBrowser();
    void ShowClearanceTimesAt(double lon, double lat, const MapTransform& t);
    // True when the key paged the graph (the map is then redrawn); a step
    // refused at a limit beeps.
    bool BarGraphKey(BarGraphKey key, const MapTransform& t);

    // Caption of the "Decision Arc Display Toggle" entry after a draw.
    QString DecisionArcToggleCaption() const;
    ClrTimeForm* ClearanceBrowser() const { return clrTime_; }

private:
    // The arcs of the chosen locations planned for the displayed track:
    // DecisionArcsDrawn is -1 when there is a ring to draw, else 0.
    void DrawDecisionArcs();
    void Call(const std::function<void()>& f) const
    {
        if (f)
            f();
    }
    ProgramState& state_;
    Reporter& reporter_;
    EvacMapCommandHooks hooks_;
    QPointer<ClrTimeForm> clrTime_;
};
