// The county's clearance time and the hours left until its evacuation
// decision, by the forecast track and for a direct hit.
#include <algorithm>
#include <cmath>

#include "basemap/CountyRec.h"
#include "core/CoreState.h"
#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "evacuation/EvacState.h"
#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskClearance.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskDateText.h"
#include "track/TrackGeometry.h"
#include "track/TrackState.h"

namespace {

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

void GetCountyClearanceTime(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    if (FindCriterionByKeyword(rp.RPLocalCriteria, "EVACZONEUPONECAT"))
        RunCriterionForKeyword(ctx, rp.RPLocalCriteria, "EVACZONEUPONECAT", &EvacZoneUpOneCat, kEvacZoneUpOneCatDone);
    else if (DoneFlag(ctx, kEvacZoneUpOneCatDone) == 0)
        EvacZoneUpOneCat(ctx);
    if (!CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "GetCountyClearanceTime");
        DoneFlag(ctx, kGetCountyClearanceTimeDone) = -1;
        return;
    }
    float best = 0.0f;
    int catUsed = 0;
    QString bufferNote;
    const QString code = rp.RPStateCode.toUpper();
    const QString name = rp.RPLocationName.trimmed().toUpper();
    for (const EvacLocRec& e : ctx.evac.EvacLocs) {
        if (e.LocState.trimmed().toUpper() != code || !e.LocName.toUpper().contains(name))
            continue;
        const int c = std::max(0, (e.CategoryForced == -1 ? e.CategoryChosen : rp.RPAdjustedCat) - 1);
        const int r = std::max(0, e.Response - 1);
        const int o = std::max(0, e.Occupancy - 1);
        if (c >= kStormCategories || r >= kResponseClasses || o >= kOccupancyClasses) {
            // The clearance table has no entry there: the location is left out.
            ReportRiskError(ctx, "GetCountyClearanceTime");
            continue;
        }
        float t = e.ClearanceHours[static_cast<size_t>(r)][static_cast<size_t>(o)][static_cast<size_t>(c)];
        if (ctx.evac.UseSafetyBuffer == -1) {
            t += static_cast<float>(e.SafetyBufferHours);
            if (e.SafetyBufferHours > 0)
                bufferNote =
                    QStringLiteral("(includes") + SignedNumText(e.SafetyBufferHours) + QStringLiteral(" hrs buffer)");
        }
        if (t > best) {
            best = t;
            catUsed = c + 1;
        }
    }
    const bool vaStandard = rp.RPStateCode == QLatin1String("VA") && best == 0.0f;
    if (vaStandard)
        best = 6.0f;
    rp.RPCountyClearanceHours = best;
    GetAmountCategory(ctx, best);
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    if (vaStandard) {
        crit->ResultText = QLatin1Char(' ') + crit->ResultText + QStringLiteral(" hrs used as standard evac time");
    } else {
        crit->ResultText = QLatin1Char(' ') + crit->ResultText + QStringLiteral(" hrs for Cat") +
                           SignedNumText(catUsed) + QLatin1Char(' ') +
                           (catUsed != rp.RPAdjustedCat ? QStringLiteral(" (Cat adjusted by user)") : QString()) +
                           QLatin1Char(' ') + bufferNote;
    }
    DoneFlag(ctx, kGetCountyClearanceTimeDone) = -1;
}

void CountyCPAHoursToDecision(RiskContext& ctx)
{
    RunCriterionForKeyword(ctx, ctx.rp.RPLocalCriteria, "COUNTYCPATROPSTORMWINDHOURS", &CountyCPATropStormWindHours,
                           kCountyCPATropStormWindHoursDone);
    RunCriterionForKeyword(ctx, ctx.rp.RPLocalCriteria, "COUNTYGETCLEARANCETIME", &GetCountyClearanceTime,
                           kGetCountyClearanceTimeDone);
    if (!CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "CountyCPAHoursToDecision");
        DoneFlag(ctx, kCountyCPAHoursToDecisionDone) = -1;
        return;
    }
    const int arrival = ctx.rp.RPCountyTSWindHour;
    const float value = arrival <= 72 ? static_cast<float>(arrival) - ctx.rp.RPCountyClearanceHours : 73.0f;
    GetAmountCategory(ctx, value);
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    if (value >= 1 && value <= 72)
        crit->ResultText = QLatin1Char(' ') + crit->ResultText + QStringLiteral(" hrs  ") +
                           DecisionDateText(ctx, static_cast<int>(std::floor(value)));
    else if (value > 72)
        crit->ResultText = QStringLiteral(" No TropStorm Winds Forecast");
    else
        crit->ResultText = PastText(value);
    DoneFlag(ctx, kCountyCPAHoursToDecisionDone) = -1;
}

int DirectHitArrival34(const TrackState& track, const CountyRec& county)
{
    const float clat = track.HourlyLat[0];
    const float clon = track.HourlyLon[0];
    float nearest = 0.0f;
    int sector = 0;
    for (int k = 0; k < 5; ++k) {
        const float lat = county.RefLat[static_cast<size_t>(k)];
        const float lon = county.RefLon[static_cast<size_t>(k)];
        const float d = FlatDistanceDeg(clat, clon, lat, lon, CosLatFactorFor((lat + clat) / 2.0f));
        if (k == 0 || d < nearest) {
            nearest = d;
            sector = SectorFromCentre(clat, clon, lat, lon);
        }
    }
    const int64_t dist = RoundHalfEven(nearest * 60.0f);
    if (track.Radius34Kt[0][static_cast<size_t>(sector)] >= dist)
        return 0;
    int64_t run = 0;
    for (int h = 1; h <= 72; ++h) {
        run = RoundHalfEven(static_cast<float>(run) + track.HourlySpeed[static_cast<size_t>(h)]);
        if (track.Radius34Kt[static_cast<size_t>(h)][static_cast<size_t>(sector)] + run >= dist)
            return h;
    }
    return kRiskNoHour;
}

void CountyDirectHitHoursToDecision(RiskContext& ctx)
{
    const int j = FindStateCountyEntry(ctx, ctx.rp.RPLocationName);
    if (j == 0)
        return;  // not a county of the state list: tried again on the next page
    const CountyRec* county = StateEntryCounty(ctx, j);
    if (!county || !CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "CountyDirectHitHoursToDecision");
        DoneFlag(ctx, kCountyDirectHitHoursToDecisionDone) = -1;
        return;
    }
    const int arrival = DirectHitArrival34(ctx.track, *county);
    const float value = arrival < kRiskNoHour ? static_cast<float>(arrival) - ctx.rp.RPCountyClearanceHours : 73.0f;
    const int whole = static_cast<int>(std::floor(value));
    ctx.rp.RPCountyDTPDecisionHours = static_cast<float>(whole);
    const QString date = DecisionDateText(ctx, whole);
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
    return 1;
}

void CountyDTPDecisionTimeOfDay(RiskContext& ctx)
{
    RunCriterionForKeyword(ctx, ctx.rp.RPLocalCriteria, "COUNTYDTPHOURSTODECISION", &CountyDirectHitHoursToDecision,
                           kCountyDirectHitHoursToDecisionDone);
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    if (!crit) {
        ReportRiskError(ctx, "CountyDTPDecisionTimeOfDay");
        DoneFlag(ctx, kCountyDTPDecisionTimeOfDayDone) = -1;
        return;
    }
    const int d = static_cast<int>(RoundHalfEven(ctx.rp.RPCountyDTPDecisionHours));
    if (d > 72) {
        crit->ResultLevel = 3;
        crit->ResultText = QStringLiteral("Not within 72 hrs");
    } else {
        const auto& local = ctx.core.Time.HourlyLocalTime;
        const QDateTime t = d < 0 ? AddHoursToDate(local[0], d) : local[static_cast<size_t>(d)];
        const int hour = t.time().hour();
        crit->ResultLevel = static_cast<int16_t>(DecisionHourLevel(hour, RiskWeekday(t)));
        QString word;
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
