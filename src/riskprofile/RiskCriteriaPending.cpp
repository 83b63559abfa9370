// Criteria whose computation is not built yet: they answer nothing and keep
// the row's stored answer, as a keyword outside the table would.
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"

// Generates criterion procedures that touch neither the result text nor the level and only raise
// their own done flag. Because the flag is up afterwards, RunCriterionForKeyword does not call the
// procedure for further rows of the keyword.
#define RISK_PENDING(Name)                 \
    void Name(RiskContext& ctx)            \
    {                                      \
        DoneFlag(ctx, k##Name##Done) = -1; \
    }

// The name is pasted into the flag's identifier, so it must match both the declared procedure and
// its flag: EvacZoneUpOneCat raises kEvacZoneUpOneCatDone. Code that runs that one first finds
// RPAdjustedCat unchanged by it.
RISK_PENDING(CountyInWatchWarn)
RISK_PENDING(StateInWatchWarn)
RISK_PENDING(CountyInErrorConeHours)
RISK_PENDING(StateInErrorConeHours)
RISK_PENDING(StateRegionsInErrorCone)
RISK_PENDING(StateMaxClearanceTimeInErrorCone)
RISK_PENDING(CountyStrikeProbAbsolute)
RISK_PENDING(CountyStrikeProbRelative)
RISK_PENDING(CountyStrikeProbAbsoluteChange)
RISK_PENDING(StateStrikeProbAbsolute)
RISK_PENDING(StateStrikeProbRelative)
RISK_PENDING(StateStrikeProbAbsoluteChange)
RISK_PENDING(CurrentCatOfStorm)
RISK_PENDING(CatOfStormChangeFromCurrent)
RISK_PENDING(WithinMphOfNextCat)
RISK_PENDING(EvacZoneUpOneCat)
RISK_PENDING(StateCPAHoursToLandfall)
RISK_PENDING(CountyCPATropStormWindHours)
RISK_PENDING(StateCPATropStormWindHours)
RISK_PENDING(StormFwdSpeedChange)
RISK_PENDING(GetCountyClearanceTime)
RISK_PENDING(CountyCPAHoursToDecision)
RISK_PENDING(CountyDirectHitHoursToDecision)
RISK_PENDING(CountyDTPDecisionTimeOfDay)
RISK_PENDING(GetTouristOccupancy)
RISK_PENDING(SpecialEventsHolidays)
RISK_PENDING(CountyCPAMaxWindMph)
RISK_PENDING(StateCPAMaxWindMph)
RISK_PENDING(CountyCPARelativeMovement)
RISK_PENDING(StateCPARelativeMovement)
RISK_PENDING(CountyMaxMEOWForce)
