// The county's clearance time and the hours left until its evacuation
// decision, by the forecast track and for a direct hit.
#include <algorithm>
#include <cmath>

#include "basemap/CountyRec.h"
#include "core/CoreState.h"
#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "evacuation/EvacState.h"
#include "riskprofile/RiskArrival.h"
#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskClearance.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskDateText.h"
#include "track/TrackGeometry.h"
#include "track/TrackState.h"

namespace {

// Hours are added to the time of hour 0 rather than looked up in the hourly table, so offsets
// outside the table work too.
QString DecisionDateText(const RiskContext& ctx, int hours)
{
    return RiskAnswerDateTime(AddHoursToDate(ctx.core.Time.HourlyLocalTime[0], hours));
}

// "(-3hrs)": the value in its plain form, without a zero before the point.
QString PastText(float value)
{
    return QStringLiteral(" PAST DECISION TIME(") + ShortNumber(value) + QStringLiteral("hrs)");
}

}  // namespace

namespace {

// RPAdjustedCat brought up to date through the county profile's category rows;
// without one, the category criterion runs once in the current row (whose
// answer the caller then writes over).
void EnsureAdjustedCat(RiskContext& ctx)
{
    // Must have run before ComputeCountyClearance, which reads RPAdjustedCat for every location
    // without a forced category.
    RiskProfileState& rp = ctx.rp;
    if (FindCriterionByKeyword(rp.RPLocalCriteria, "EVACZONEUPONECAT"))
        RunCriterionForKeyword(ctx, rp.RPLocalCriteria, "EVACZONEUPONECAT", &EvacZoneUpOneCat, kEvacZoneUpOneCatDone);
    else if (DoneFlag(ctx, kEvacZoneUpOneCatDone) == 0)
        EvacZoneUpOneCat(ctx);
}

struct CountyClearance {
    float Hours = 0.0f;
    // Numbered from 1; it stays 0 when no location gave more than zero hours.
    int CatUsed = 0;
    QString BufferNote;
    bool VAStandard = false;
    bool BadLocation = false;   // a location whose class numbers the table does not hold
    bool Found = false;         // the county has an evacuation location of the state
    bool UserCategory = false;  // the hours are those of a category the user forced
};

// The largest clearance of the chosen county's evacuation locations for the
// category in use (the user's forced category, else RPAdjustedCat).
CountyClearance ComputeCountyClearance(const RiskContext& ctx)
{
    const RiskProfileState& rp = ctx.rp;
    CountyClearance r;
    // State codes are compared in upper case, and the location's code is trimmed as well.
    const QString code = rp.RPStateCode.toUpper();
    for (const EvacLocRec& e : ctx.evac.EvacLocs) {
        if (e.LocState.trimmed().toUpper() != code || !SameLocationName(e.LocName, rp.RPLocationName))
            continue;
        r.Found = true;
        // Category, response and occupancy are numbered from 1 and the table from 0, so category 3
        // reads column 2. A 0 falls on the first entry, which leaves only the upper bounds to test
        // below. CategoryForced is a flag where -1 means yes.
        const int c = std::max(0, (e.CategoryForced == -1 ? e.CategoryChosen : rp.RPAdjustedCat) - 1);
        const int resp = std::max(0, e.Response - 1);
        const int o = std::max(0, e.Occupancy - 1);
        if (c >= kStormCategories || resp >= kResponseClasses || o >= kOccupancyClasses) {
            r.BadLocation = true;  // the clearance table has no entry there: left out
            continue;
        }
        float t = e.ClearanceHours[static_cast<size_t>(resp)][static_cast<size_t>(o)][static_cast<size_t>(c)];
        // The buffer is added before the comparison, so the largest time is picked with buffers
        // included: 14 hours plus 3 beats 16 without one.
        if (ctx.evac.UseSafetyBuffer == -1) {
            t += static_cast<float>(e.SafetyBufferHours);
            if (e.SafetyBufferHours > 0)
                r.BufferNote =
                    QStringLiteral("(includes") + SignedNumText(e.SafetyBufferHours) + QStringLiteral(" hrs buffer)");
        }
        // The strict comparison keeps the first of several equal locations.
        if (t > r.Hours) {
            r.Hours = t;
            r.CatUsed = c + 1;
            // Marked only when the forced category differs from the recommended one; forcing the
            // same category changes nothing worth telling.
            r.UserCategory = e.CategoryForced == -1 && r.CatUsed != rp.RPAdjustedCat;
        }
    }
    // Covers both a county without a location and one whose times are all zero; six hours then
    // stand in for the missing time.
    if (rp.RPStateCode == QLatin1String("VA") && r.Hours == 0.0f) {
        r.Hours = 6.0f;
        r.VAStandard = true;
    }
    return r;
}

// RPCountyClearanceHours of the chosen county: by the clearance criterion's
// rows, else computed, so a decision never uses another county's clearance.
void EnsureCountyClearance(RiskContext& ctx)
{
    RunCriterionForKeyword(ctx, ctx.rp.RPLocalCriteria, "COUNTYGETCLEARANCETIME", &GetCountyClearanceTime,
                           kGetCountyClearanceTimeDone);
    // A set flag means that a row of the profile has stored the hours already. Otherwise they are
    // computed here, and the flag stays 0 because no answer was written to a clearance row.
    if (DoneFlag(ctx, kGetCountyClearanceTimeDone) != 0)
        return;
    EnsureAdjustedCat(ctx);
    ctx.rp.RPCountyClearanceHours = ComputeCountyClearance(ctx).Hours;
}

}  // namespace

void GetCountyClearanceTime(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    // Comes first because it may write its own answer into the current row, which this routine
    // then replaces.
    EnsureAdjustedCat(ctx);
    if (!CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "GetCountyClearanceTime");
        DoneFlag(ctx, kGetCountyClearanceTimeDone) = -1;
        return;
    }
    const CountyClearance c = ComputeCountyClearance(ctx);
    // The error is reported but the run goes on, since the other locations of the county may still
    // have given a time.
    if (c.BadLocation)
        ReportRiskError(ctx, "GetCountyClearanceTime");
    rp.RPCountyClearanceHours = c.Hours;
    // Sets the level and leaves the bare number as text; the branches below wrap words around it
    // or replace it.
    GetAmountCategory(ctx, c.Hours);
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    // Tested before Found, because the standard time also applies when no location matched.
    if (c.VAStandard) {
        crit->ResultText = QLatin1Char(' ') + crit->ResultText + QStringLiteral(" hrs used as standard evac time");
    } else if (!c.Found) {
        // No clearance table names the county: there is no time to rate, and
        // "0 hrs" would read as a county that needs none.
        crit->ResultLevel = 0;
        crit->ResultText = QStringLiteral(" No clearance times for this county");
    } else {
        crit->ResultText = QLatin1Char(' ') + crit->ResultText + QStringLiteral(" hrs for Cat") +
                           SignedNumText(c.CatUsed) + QLatin1Char(' ') +
                           (c.UserCategory ? QStringLiteral(" (Cat adjusted by user)") : QString()) + QLatin1Char(' ') +
                           c.BufferNote;
    }
    DoneFlag(ctx, kGetCountyClearanceTimeDone) = -1;
}

// Takes the clearance time off the hour when tropical-storm winds arrive, which gives the hours
// left to decide. Winds at hour 30 and a clearance of 17.5 hours leave 12.5.
void CountyCPAHoursToDecision(RiskContext& ctx)
{
    if (AnswerOutsideCountyList(ctx, kCountyCPAHoursToDecisionDone))
        return;
    // Both inputs are brought up to date before the subtraction, so neither can come from a county
    // chosen earlier.
    EnsureCountyTSWindHour(ctx);
    EnsureCountyClearance(ctx);
    if (!CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "CountyCPAHoursToDecision");
        DoneFlag(ctx, kCountyCPAHoursToDecisionDone) = -1;
        return;
    }
    const int arrival = ctx.rp.RPCountyTSWindHour;
    // An arrival after hour 72 means no winds in the forecast. The fixed 73 skips the subtraction,
    // which could otherwise bring the value back into the 72 hours.
    const float value = arrival <= 72 ? static_cast<float>(arrival) - ctx.rp.RPCountyClearanceHours : 73.0f;
    GetAmountCategory(ctx, value);
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    // Anything under one hour counts as past the decision time. The date uses the hours rounded
    // down, so 12.5 shows the time 12 hours after hour 0 and not a later one.
    if (value >= 1 && value <= 72)
        crit->ResultText = QLatin1Char(' ') + crit->ResultText + QStringLiteral(" hrs  ") +
                           DecisionDateText(ctx, static_cast<int>(std::floor(value)));
    else if (value > 72)
        crit->ResultText = QStringLiteral(" No TropStorm Winds Forecast");
    else
        crit->ResultText = PastText(value);
    DoneFlag(ctx, kCountyCPAHoursToDecisionDone) = -1;
}

// Supposes that the storm heads straight for the county, so only its forward speed counts and not
// its forecast direction. With a distance of 200, a radius of 60 and a speed of 12 each hour, hour
// 11 reaches 192 and hour 12 reaches 204, so the result is 12.
int DirectHitArrival34(const TrackState& track, const CountyRec& county)
{
    const double clat = track.HourlyLat[0];
    const double clon = track.HourlyLon[0];
    double nearest = 0.0;
    int sector = 0;
    for (int k = 0; k < 5; ++k) {
        const double lat = county.RefLat[static_cast<size_t>(k)];
        const double lon = county.RefLon[static_cast<size_t>(k)];
        // The longitude factor is taken at the latitude midway between the storm and the point, as
        // a degree of longitude shrinks towards the poles.
        const double d = FlatDistanceDeg(clat, clon, lat, lon, CosLatFactorFor((lat + clat) / 2.0));
        if (k == 0 || d < nearest) {
            nearest = d;
            // The sector is fixed by the nearest point at hour 0 and used for all later hours.
            sector = SectorFromCentre(clat, clon, lat, lon);
        }
    }
    // One degree of arc is 60 nautical miles, which brings the distance to the unit of the wind
    // radii.
    const int64_t dist = RoundHalfEven(nearest * 60.0f);
    if (track.Radius34Kt[0][static_cast<size_t>(sector)] >= dist)
        return 0;
    int64_t run = 0;
    for (int h = 1; h <= 72; ++h) {
        // The running distance is rounded every hour, so fractions do not build up: 10.4 each hour
        // gives 10, then 20.
        run = RoundHalfEven(static_cast<float>(run) + track.HourlySpeed[static_cast<size_t>(h)]);
        if (track.Radius34Kt[static_cast<size_t>(h)][static_cast<size_t>(sector)] + run >= dist)
            return h;
    }
    return kRiskNoHour;
}

// Like CountyCPAHoursToDecision, but with the direct-hit arrival. It also leaves the decision hour
// in RPCountyDTPDecisionHours for CountyDTPDecisionTimeOfDay.
void CountyDirectHitHoursToDecision(RiskContext& ctx)
{
    if (AnswerOutsideCountyList(ctx, kCountyDirectHitHoursToDecisionDone)) {
        // The value for no arrival is stored so that the time-of-day criterion does not pick up an
        // older hour.
        ctx.rp.RPCountyDTPDecisionHours = 73.0f;
        return;
    }
    const CountyRec* county = StateEntryCounty(ctx, FindStateCountyEntry(ctx, ctx.rp.RPLocationName));
    if (!county || !CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "CountyDirectHitHoursToDecision");
        DoneFlag(ctx, kCountyDirectHitHoursToDecisionDone) = -1;
        return;
    }
    EnsureCountyClearance(ctx);
    const int arrival = DirectHitArrival34(ctx.track, *county);
    const float value = arrival < kRiskNoHour ? static_cast<float>(arrival) - ctx.rp.RPCountyClearanceHours : 73.0f;
    // Rounded down, so -2.5 becomes -3 and the decision hour is never later than the exact value.
    const int whole = static_cast<int>(std::floor(value));
    ctx.rp.RPCountyDTPDecisionHours = static_cast<float>(whole);
    const QString date = DecisionDateText(ctx, whole);
    // The stored hour and the date count from hour 0, while the rated value counts from now: 12.5
    // hours with 4 already gone are rated as 8.5. The 73 for no arrival is left alone, since 73
    // less 4 would look like a decision due in 69 hours.
    const float v = value <= 72 ? value - ctx.rp.window.RPHoursSinceAdvisory : value;
    GetAmountCategory(ctx, v);
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    if (v >= 1 && v <= 72)
        crit->ResultText = QLatin1Char(' ') + crit->ResultText + QStringLiteral(" hrs  ") + date;
    else if (v > 72)
        crit->ResultText = QStringLiteral(" Greater than 72hrs");
    else
        crit->ResultText = PastText(value);
    DoneFlag(ctx, kCountyDirectHitHoursToDecisionDone) = -1;
}

int DecisionHourLevel(int hour, int weekday)
{
    if (hour == 7 || hour == 8)
        return 3;
    if (hour >= 9 && hour <= 16)
        return (weekday == 1 || weekday == 7) ? 3 : 1;
    if (hour >= 17 && hour <= 22)
        return 2;
    // Reached by hour 23 and hours 0 to 6.
    return 1;
}

// Rates the local clock time at which the direct-hit decision falls, so the decision hour has to
// be known first.
void CountyDTPDecisionTimeOfDay(RiskContext& ctx)
{
    if (AnswerOutsideCountyList(ctx, kCountyDTPDecisionTimeOfDayDone))
        return;
    RunCriterionForKeyword(ctx, ctx.rp.RPLocalCriteria, "COUNTYDTPHOURSTODECISION", &CountyDirectHitHoursToDecision,
                           kCountyDirectHitHoursToDecisionDone);
    if (DoneFlag(ctx, kCountyDirectHitHoursToDecisionDone) == 0) {
        // No row of the direct-hit hours ran: this county's decision hour all
        // the same, never the one an earlier county left.
        const CountyRec* county = StateEntryCounty(ctx, FindStateCountyEntry(ctx, ctx.rp.RPLocationName));
        if (!county) {
            // Not a county of the state list: tried again on the next page.
            return;
        }
        EnsureCountyClearance(ctx);
        const int arrival = DirectHitArrival34(ctx.track, *county);
        // Rounded down as in CountyDirectHitHoursToDecision, so both ways give the same hour.
        ctx.rp.RPCountyDTPDecisionHours =
            arrival < kRiskNoHour ? std::floor(static_cast<float>(arrival) - ctx.rp.RPCountyClearanceHours) : 73.0f;
    }
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    if (!crit) {
        ReportRiskError(ctx, "CountyDTPDecisionTimeOfDay");
        DoneFlag(ctx, kCountyDTPDecisionTimeOfDayDone) = -1;
        return;
    }
    const int d = static_cast<int>(RoundHalfEven(ctx.rp.RPCountyDTPDecisionHours));
    // This test also guards the table lookup below, which is reached only with hours up to 72.
    if (d > 72) {
        crit->ResultLevel = 3;
        crit->ResultText = QStringLiteral("Not within 72 hrs");
    } else {
        const auto& local = ctx.core.Time.HourlyLocalTime;
        // The hourly table starts at hour 0, so a decision time already past is counted back from
        // its first entry.
        const QDateTime t = d < 0 ? AddHoursToDate(local[0], d) : local[static_cast<size_t>(d)];
        const int hour = t.time().hour();
        crit->ResultLevel = static_cast<int16_t>(DecisionHourLevel(hour, RiskWeekday(t)));
        QString word;
        // Hours 0 and 12 get words of their own because the 12-hour arithmetic would print them as
        // 0; hour 15 becomes 3 PM.
        if (hour == 0)
            word = QStringLiteral("Midnight");
        else if (hour == 12)
            word = QStringLiteral("Noon");
        else if (hour < 12)
            word = SignedNumText(hour) + QStringLiteral(" AM");
        else
            word = SignedNumText(hour - 12) + QStringLiteral(" PM");
        crit->ResultText = word + QLatin1Char(' ') + RiskDayName(t);
    }
    DoneFlag(ctx, kCountyDTPDecisionTimeOfDayDone) = -1;
}
