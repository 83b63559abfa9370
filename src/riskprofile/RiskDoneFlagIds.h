#pragma once
// The numbers of the computed-answer flags in RiskWindowState::RPDoneFlags
// (1..48, element 0 unused), one per criterion procedure that keeps its
// answer between two resets. StormFwdSpeed and StateGetTouristOccupancy keep
// none: they run every time their criterion is answered.

#include <cstdint>

#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskProfileState.h"

enum RiskDoneFlagId : int {
    kNoDoneFlag = 0,
    kCountyInWatchWarnDone = 1,
    kStateInWatchWarnDone,
    kCountyInErrorConeHoursDone,
    kStateMaxClearanceTimeInErrorConeDone,
    kStateRegionsInErrorConeDone,
    kStateInErrorConeHoursDone,
    kCountyStrikeProbAbsoluteDone,
    kCountyStrikeProbRelativeDone,
    kCountyStrikeProbAbsoluteChangeDone,
    kStateStrikeProbAbsoluteDone,
    kStateStrikeProbRelativeDone,
    kStateStrikeProbAbsoluteChangeDone,
    kCurrentCatOfStormDone,
    kCatOfStormChangeFromCurrentDone,
    kWithinMphOfNextCatDone,
    kEvacZoneUpOneCatDone,
    kStateCPAHoursToLandfallDone,
    kCountyCPATropStormWindHoursDone,
    kStateCPATropStormWindHoursDone,
    kStormFwdSpeedChangeDone,
    kGetCountyClearanceTimeDone,
    kCountyCPAHoursToDecisionDone,
    kCountyDirectHitHoursToDecisionDone,
    kCountyDTPDecisionTimeOfDayDone,
    kGetTouristOccupancyDone,
    kSpecialEventsHolidaysDone,
    kCountyCPAMaxWindMphDone,
    kStateCPAMaxWindMphDone,
    kCountyCPARelativeMovementDone,
    kStateCPARelativeMovementDone,
    kCountyMaxMEOWForceDone,
    kStateCPAHoursToDecisionDone,
    kStateDTPHoursToDecisionDone,
    kStateDTPDecisionTimeOfDayDone,
    kStateCPADecisionTimeOfDayDone,
    kStateDTPTropStormWindHoursDone,
    kStateInlandExtentMEOWDone,
    kStateInlandExtentMEOWVADone,
    kIsOrWillBeCat4Or5BeforeLandfallDone,
    kStateRegionsInWindSwathDone,
    kStateCloseToOneWaySetupDone,
    kStateHoursLeftForOneWayOptionDone,
    kStateHrsDaylightAfterOneWaySetupDone,
    kAngleToVACoastlineDone,
    kTimeOfAdvisoryLocalTimeDone,
    kEvacZoneUpOneCatVADone,
    kCPAHoursToLandfallVADone,
    kPressureDifferenceDone,
    kRiskDoneFlagCount = kPressureDifferenceDone  // 48
};
static_assert(kRiskDoneFlagCount == 48);

// The flag of id (an id outside 1..48 reads and writes a scratch slot 0).
inline int16_t& DoneFlag(RiskProfileState& rp, RiskDoneFlagId id)
{
    const int i = (id >= 1 && id <= kRiskDoneFlagCount) ? id : 0;
    return rp.window.RPDoneFlags[static_cast<size_t>(i)];
}
inline int16_t& DoneFlag(RiskContext& ctx, RiskDoneFlagId id)
{
    return DoneFlag(ctx.rp, id);
}
