#pragma once
// The computed-answer flags of the risk profile and the advisory's local
// time, prepared before every page, summary and recalculation.

#include <cstdint>

#include <QDateTime>

struct CoreState;
struct RiskWindowState;

// The entry of RPDoneFlags (1..48) each criterion procedure raises once it
// has answered for the present advisory and location. StormFwdSpeed and
// StateGetTouristOccupancy keep no entry and run on every call;
// PressureDifference has an entry that it never raises.
enum RiskDoneFlag : int {
    kFlagNone = 0,
    kFlagCPAHoursToLandfallVA = 1,
    kFlagPressureDifference = 2,
    kFlagAngleToVACoastline = 3,
    kFlagTimeOfAdvisoryLocalTime = 4,
    kFlagEvacZoneUpOneCatVA = 5,
    kFlagStateDTPTropStormWindHours = 6,
    kFlagStateCPADecisionTimeOfDay = 7,
    kFlagStateDTPHoursToDecision = 8,
    kFlagStateInlandExtentMEOWVA = 9,
    kFlagCountyInErrorConeHours = 10,
    kFlagCountyInWatchWarn = 11,
    kFlagCountyStrikeProbAbsolute = 12,
    kFlagCountyStrikeProbRelative = 13,
    kFlagCountyStrikeProbAbsoluteChange = 14,
    kFlagCountyCPAMaxWindMph = 15,
    kFlagCountyCPARelativeMovement = 16,
    kFlagCurrentCatOfStorm = 17,
    kFlagCatOfStormChangeFromCurrent = 18,
    kFlagWithinMphOfNextCat = 19,
    kFlagEvacZoneUpOneCat = 20,
    kFlagGetTouristOccupancy = 21,
    kFlagCountyCPATropStormWindHours = 22,
    kFlagGetCountyClearanceTime = 23,
    kFlagCountyCPAHoursToDecision = 24,
    kFlagCountyDirectHitHoursToDecision = 25,
    kFlagCountyDTPDecisionTimeOfDay = 26,
    kFlagStormFwdSpeedChange = 27,
    kFlagStateMaxClearanceTimeInErrorCone = 28,
    kFlagSpecialEventsHolidays = 29,
    kFlagCountyMaxMEOWForce = 30,
    kFlagStateRegionsInErrorCone = 31,
    kFlagStateInErrorConeHours = 32,
    kFlagStateInWatchWarn = 33,
    kFlagStateStrikeProbAbsolute = 34,
    kFlagStateStrikeProbRelative = 35,
    kFlagStateStrikeProbAbsoluteChange = 36,
    kFlagStateCPAMaxWindMph = 37,
    kFlagStateCPARelativeMovement = 38,
    kFlagStateCPAHoursToLandfall = 39,
    kFlagStateCPATropStormWindHours = 40,
    kFlagStateCPAHoursToDecision = 41,
    kFlagStateDTPDecisionTimeOfDay = 42,
    kFlagStateInlandExtentMEOW = 43,
    kFlagIsOrWillBeCat4Or5BeforeLandfall = 44,
    kFlagStateRegionsInWindSwath = 45,
    kFlagStateHoursLeftForOneWayOption = 46,
    kFlagStateHrsDaylightAfterOneWaySetup = 47,
    kFlagStateCloseToOneWaySetup = 48,
};
inline constexpr int kRiskDoneFlagCount = 48;

// Every done flag := 0 and RPLandfallHoursOnly := 0: the next page or summary
// recomputes every answer. RPLandfallHours is kept.
void ResetRiskFlags(RiskWindowState& window);

// True when the done flag (1..48) is raised; false for 0 or out of range.
bool IsRiskFlagSet(const RiskWindowState& window, int flag);
// Raises the done flag (1..48); out of range does nothing.
void SetRiskFlag(RiskWindowState& window, int flag);

// The active advisory's time in the user's zone (TimeZoneCode of config2,
// custom zone 11 with UserTZOffset) and RPHoursSinceAdvisory: the whole
// hours 1..6 from that local time to clockNow (the computer's clock, read as
// a time in the user's zone: Qt::UTC spec meaning "no zone applied"), else 0.
// Sets core.Time.StormYearText (year of advisory 1) and, for zone codes
// 1..11, core.Time.TZStdOffset/TZDstOffset; another code keeps the offsets.
// With no advisory loaded, or an advisory date that does not exist,
// RPHoursSinceAdvisory becomes 0 and nothing else but the year text changes.
// Returns the advisory's local time (invalid in those cases).
QDateTime ComputeAdvyLocalTime(CoreState& core, RiskWindowState& window, const QDateTime& clockNow);

// The computer's clock as ComputeAdvyLocalTime expects it.
QDateTime RiskClockNow();
