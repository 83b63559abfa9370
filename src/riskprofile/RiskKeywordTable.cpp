/*
 * Links the keyword of a criterion to the procedure that answers it and to the flag that marks the
 * answer as done. FindRiskKeyword looks an entry up by name, while RiskKeywordCount and
 * RiskKeywordAt walk the same rows by position. Nothing here runs a procedure or touches a flag:
 * the caller gets both from the entry and decides. The rows are constant and live as long as the
 * program, so a returned pointer stays valid and is not to be freed.
 */
#include "riskprofile/RiskKeywordTable.h"

#include <iterator>

#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskMEOWCriteria.h"
#include "riskprofile/RiskStateCriteria.h"
#include "riskprofile/RiskStormCriteria.h"
#include "riskprofile/RiskVirginiaCriteria.h"

namespace {

// In the order the dispatchers compare them; the first equal keyword decides.
const RiskKeywordEntry kRiskKeywords[] = {
    {"STORMFORWARDSPEED", StormFwdSpeed, kNoDoneFlag},
    {"CPAHOURSTOLANDFALLVA", CPAHoursToLandfallVA, kCPAHoursToLandfallVADone},
    // Its flag is never raised, so it answers on every call.
    {"PRESSUREDIFFERENCE", PressureDifference, kPressureDifferenceDone},
    {"ANGLETOVACOASTLINE", AngleToVACoastline, kAngleToVACoastlineDone},
    {"TIMEOFADVISORYLOCALTIME", TimeOfAdvisoryLocalTime, kTimeOfAdvisoryLocalTimeDone},
    {"EVACZONEUPONECATVA", EvacZoneUpOneCatVA, kEvacZoneUpOneCatVADone},
    {"STATEDTPTROPSTORMWINDHOURS", StateDTPTropStormWindHours, kStateDTPTropStormWindHoursDone},
    {"STATECPADECISIONTIMEOFDAY", StateCPADecisionTimeOfDay, kStateCPADecisionTimeOfDayDone},
    {"STATEDTPHOURSTODECISION", StateDTPHoursToDecision, kStateDTPHoursToDecisionDone},
    {"STATEMEOWINLANDEXTENTOF64KTVA", StateInlandExtentMEOWVA, kStateInlandExtentMEOWVADone},
    {"COUNTYINERRORCONEHOURS", CountyInErrorConeHours, kCountyInErrorConeHoursDone},
    {"COUNTYINWATCHORWARN", CountyInWatchWarn, kCountyInWatchWarnDone},
    {"COUNTYSTRIKEPROBABSOLUTE", CountyStrikeProbAbsolute, kCountyStrikeProbAbsoluteDone},
    {"COUNTYSTRIKEPROBRELATIVE", CountyStrikeProbRelative, kCountyStrikeProbRelativeDone},
    {"COUNTYSTRIKEPROBABSOLUTECHANGE", CountyStrikeProbAbsoluteChange, kCountyStrikeProbAbsoluteChangeDone},
    {"COUNTYCPAMAXWINDMPH", CountyCPAMaxWindMph, kCountyCPAMaxWindMphDone},
    {"COUNTYCPARELATIVEMOVEMENT", CountyCPARelativeMovement, kCountyCPARelativeMovementDone},
    {"CURRENTCATOFSTORM", CurrentCatOfStorm, kCurrentCatOfStormDone},
    {"CATOFSTORMCHANGEFROMCURRENT", CatOfStormChangeFromCurrent, kCatOfStormChangeFromCurrentDone},
    {"WITHINMPHOFNEXTCAT", WithinMphOfNextCat, kWithinMphOfNextCatDone},
    {"EVACZONEUPONECAT", EvacZoneUpOneCat, kEvacZoneUpOneCatDone},
    {"COUNTYGETTOURISTOCCUPANCY", GetTouristOccupancy, kGetTouristOccupancyDone},
    {"COUNTYCPATROPSTORMWINDHOURS", CountyCPATropStormWindHours, kCountyCPATropStormWindHoursDone},
    {"COUNTYGETCLEARANCETIME", GetCountyClearanceTime, kGetCountyClearanceTimeDone},
    {"COUNTYCPAHOURSTODECISION", CountyCPAHoursToDecision, kCountyCPAHoursToDecisionDone},
    {"COUNTYDTPHOURSTODECISION", CountyDirectHitHoursToDecision, kCountyDirectHitHoursToDecisionDone},
    {"COUNTYDTPDECISIONTIMEOFDAY", CountyDTPDecisionTimeOfDay, kCountyDTPDecisionTimeOfDayDone},
    {"STORMFWDSPEEDCHANGE", StormFwdSpeedChange, kStormFwdSpeedChangeDone},
    {"STATEMAXCLEARANCETIMEINERRORCONE", StateMaxClearanceTimeInErrorCone, kStateMaxClearanceTimeInErrorConeDone},
    {"STATESPECIALEVENTSHOLIDAYSFL", SpecialEventsHolidays, kSpecialEventsHolidaysDone},
    {"COUNTYMAXMEOWFORCE", CountyMaxMEOWForce, kCountyMaxMEOWForceDone},
    {"STATEREGIONSINERRORCONE", StateRegionsInErrorCone, kStateRegionsInErrorConeDone},
    {"STATEINERRORCONEHOURS", StateInErrorConeHours, kStateInErrorConeHoursDone},
    {"STATEINWATCHORWARN", StateInWatchWarn, kStateInWatchWarnDone},
    {"STATESTRIKEPROBABSOLUTE", StateStrikeProbAbsolute, kStateStrikeProbAbsoluteDone},
    {"STATESTRIKEPROBRELATIVE", StateStrikeProbRelative, kStateStrikeProbRelativeDone},
    {"STATESTRIKEPROBABSOLUTECHANGE", StateStrikeProbAbsoluteChange, kStateStrikeProbAbsoluteChangeDone},
    {"STATECPAMAXWINDMPH", StateCPAMaxWindMph, kStateCPAMaxWindMphDone},
    {"STATECPARELATIVEMOVEMENT", StateCPARelativeMovement, kStateCPARelativeMovementDone},
    {"STATECPAHOURSTOLANDFALL", StateCPAHoursToLandfall, kStateCPAHoursToLandfallDone},
    {"STATEGETTOURISTOCCUPANCY", StateGetTouristOccupancy, kNoDoneFlag},
    {"STATECPATROPSTORMWINDHOURS", StateCPATropStormWindHours, kStateCPATropStormWindHoursDone},
    {"STATECPAHOURSTODECISION", StateCPAHoursToDecision, kStateCPAHoursToDecisionDone},
    {"STATEDTPDECISIONTIMEOFDAY", StateDTPDecisionTimeOfDay, kStateDTPDecisionTimeOfDayDone},
    {"STATEMEOWINLANDEXTENTOF64KT", StateInlandExtentMEOW, kStateInlandExtentMEOWDone},
    {"ISORWILLBECAT4OR5BEFORELANDFALL", IsOrWillBeCat4Or5BeforeLandfall, kIsOrWillBeCat4Or5BeforeLandfallDone},
    {"STATEREGIONSINWINDSWATH", StateRegionsInWindSwath, kStateRegionsInWindSwathDone},
    {"STATEHRSLEFTFORONEWAYOPTION", StateHoursLeftForOneWayOption, kStateHoursLeftForOneWayOptionDone},
    {"STATEHRSDAYLIGHTAFTERONEWAYSETUP", StateHrsDaylightAfterOneWaySetup, kStateHrsDaylightAfterOneWaySetupDone},
    // The dispatchers end the page after this keyword, whether it ran or not.
    {"STATECLOSETOONEWAYSETUP", StateCloseToOneWaySetup, kStateCloseToOneWaySetupDone},
};

}  // namespace

// Goes through the rows from the top and compares whole texts, so a keyword that begins like a
// longer one does not catch it: STATESTRIKEPROBABSOLUTE and STATESTRIKEPROBABSOLUTECHANGE reach
// different procedures.
const RiskKeywordEntry* FindRiskKeyword(const QString& keyword)
{
    // Only the searched text is normalised, the rows are compared as they stand. A row written
    // with a lower-case letter or a blank at either end would therefore never be found. "
    // StormFwdSpeedChange " becomes STORMFWDSPEEDCHANGE and yields the row with flag 20.
    const QString key = keyword.trimmed().toUpper();
    for (const RiskKeywordEntry& e : kRiskKeywords)
        if (key == QLatin1String(e.keyword))
            return &e;
    // An empty or blank keyword ends here too, since no row has an empty text; the result has to
    // be tested before its procedure is used.
    return nullptr;
}

// Taken from the array itself, so a row added or removed needs no second number changed. It counts
// rows and not flags: the two rows with kNoDoneFlag make it 50 against 48 flags.
int RiskKeywordCount()
{
    return static_cast<int>(std::size(kRiskKeywords));
}

// The position of a row is not its flag number: row 0 has no flag and row 1 carries flag 47. Index
// RPDoneFlags with the entry's doneFlag, not with i.
const RiskKeywordEntry* RiskKeywordAt(int i)
{
    // Positions start at 0, so -1 and the count itself both give nullptr, and a walk may also run
    // until it meets one.
    return i >= 0 && i < RiskKeywordCount() ? &kRiskKeywords[i] : nullptr;
}
