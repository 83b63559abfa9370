#pragma once
// The decision-time alert: whether the one location chosen for alerts has
// come within 12 hours (before or after) of its evacuation decision time
// while its county lies inside the doubled average-error cone of the
// forecast track; and the values the alert details show.

#include <array>
#include <vector>

#include <QDateTime>
#include <QString>

#include "basemap/CountyRec.h"
#include "evacuation/EvacInputs.h"
#include "evacuation/EvacState.h"
#include "track/TrackState.h"

class Reporter;

enum class AlertAction {
    NoChange,  // no alert location: leave the alert window as it is
    Show,      // the alert holds: show the alert window unless it is open
    Close,     // the alert does not hold: close the alert window when it is open
};

// Recomputes the alert location's hours (ComputeDirectHitTimes for that one
// location; SelectedEvacLoc and SingleEvacLocOnly are given back afterwards)
// and decides on the alert. Runs only while evac.AlertEnabled is -1: with
// alerts off it answers Close. A flood facility keeps the decision hour of
// its facility timeline; every other location gets 34-kt arrival minus
// clearance. Sets evac.AlertInErrorCone when the alert holds.
AlertAction CheckDecisionAlert(EvacState& evac, const TrackState& track, const EvacTimes& times,
                               const std::vector<CountyRec>& counties, const std::vector<StateRec>& states,
                               const TideFloodCheck& tides, const EvacAdvisory& advy, const AvgErrTable& avgErr,
                               Reporter& reporter);

// The first forecast hour 0..72 at which county lies inside the average-error
// cone widened by factor (a factor not above 0 becomes 1, also in the
// caller's variable); -1 when it never does or county is negative. A county
// beyond the table is reported and gives -1. radiiDeg, when given, receives
// the widened radii of hours 0..72 in degrees (hours past LastFcstHour keep
// that hour's radius).
int ComputeCountyInErrorCone(float& factor, int county, const TrackState& track, const std::vector<CountyRec>& counties,
                             const AvgErrTable& avgErr, Reporter& reporter,
                             std::array<float, kEvacHours>* radiiDeg = nullptr);

// " 2 PM EDT  Tue Aug 5", "Mid EDT  Sun Sep 14", "Noon EDT  ...": hour part,
// the zone label of forecast hour 0, two blanks, weekday, month and day.
QString FormatAlertDateTime(const QDateTime& when, const QString& zoneLabelHour0);

// The texts of the alert details window for the alert location.
struct AlertDetails {
    QString AlertIsFor;
    QString CatSettings;
    QString OccupancySettings;
    QString ResponseSettings;
    QString Scenario;
    QString WindArrive;
    QString DecisionTime;
    QString ClearanceTime;
    QString TimeOffset;
    bool ShowAdditionalAlert = false;
    bool Ok = false;  // false when there is no alert location
};

// Fills the details from the alert location's record and stores its decision
// hour again (34-kt arrival minus clearance; a flood facility keeps its
// timeline's decision hour).
AlertDetails FillAlertDetails(EvacState& evac, const EvacTimes& times, const EvacAdvisory& advy);
