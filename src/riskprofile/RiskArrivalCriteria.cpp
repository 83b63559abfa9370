// When the storm centre enters the state, when 34-kt winds reach the county
// or the state, and whether the storm speeds up or slows before it arrives.
#include <algorithm>
#include <cmath>

#include <QPolygonF>

#include "basemap/MapState.h"
#include "core/NumberText.h"
#include "riskprofile/RiskArrival.h"
#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskWind.h"
#include "track/TrackGeometry.h"
#include "track/TrackState.h"

namespace {
constexpr double kMinWindRadiusDeg = 0.0833;  // 5 nm: a smaller 34-kt radius counts as none
}

// Tests the five reference points hour by hour and returns at the first hit, so the result is the
// earliest hour. Hour 0 means the winds are already there at the advisory time.
int TropStormArrivalHour(const TrackState& track, const CountyRec& county)
{
    for (int h = 0; h <= 72; ++h) {
        const double clat = track.HourlyLat[static_cast<size_t>(h)];
        const double clon = track.HourlyLon[static_cast<size_t>(h)];
        int sector0 = 0;
        for (int k = 0; k < 5; ++k) {
            const double lat = county.RefLat[static_cast<size_t>(k)];
            const double lon = county.RefLon[static_cast<size_t>(k)];
            // Scales the longitude difference for the latitude midway between centre and point, so
            // that flat distances in degrees compare fairly.
            const double factor = CosLatFactorFor((clat + lat) / 2.0);
            const int s = SectorFromCentre(clat, clon, lat, lon);
            const GeoPoint edge = track.WindEdge34[static_cast<size_t>(h)][static_cast<size_t>(s)];
            // The wind radius is the distance to the 34-kt edge in the point's own sector. Set to
            // 0 it can never exceed a distance, so that sector cannot cause a hit below.
            double e = FlatDistanceDeg(clat, clon, edge.Lat, edge.Lon, factor);
            if (e < kMinWindRadiusDeg)
                e = 0.0;
            // Later points are compared with the first point's sector only, not with one another.
            // For the first point the difference is 0, so the opposite-side test cannot fire on
            // it.
            if (k == 0)
                sector0 = s;
            // The band is centred on 18. Sectors 2 and 20 are 18 apart and count as opposite,
            // while 2 and 14 are 12 apart and do not.
            const int apart = std::abs(s - sector0);
            // Points on opposite sides of the centre: the track passes between them.
            if (apart >= 15 && apart <= 21)
                return h;
            if (FlatDistanceDeg(clat, clon, lat, lon, factor) < e)
                return h;
        }
    }
    return kRiskNoHour;
}

int LandfallHour(const TrackState& track, const std::vector<const CountyRec*>& counties)
{
    // The polygons do not change with the hour, so they are built once. Longitude is x and
    // latitude y, and the centre below must use the same order.
    std::vector<QPolygonF> polys;
    for (const CountyRec* c : counties) {
        QPolygonF p;
        for (int k = 0; k < 5; ++k)
            p << QPointF(c->RefLon[static_cast<size_t>(k)], c->RefLat[static_cast<size_t>(k)]);
        polys.push_back(p);
    }
    for (int h = 0; h <= 72; ++h) {
        const QPointF centre(track.HourlyLon[static_cast<size_t>(h)], track.HourlyLat[static_cast<size_t>(h)]);
        for (const QPolygonF& p : polys)
            if (p.containsPoint(centre, Qt::WindingFill))
                return h;
    }
    // Also the result for an empty county list.
    return -1;
}

namespace {

// Entries without a county record are left out, so a position in the result is not the entry's
// number in the state list.
std::vector<const CountyRec*> StateEntryCounties(const RiskContext& ctx)
{
    std::vector<const CountyRec*> out;
    for (int j = 1; j <= ctx.rp.RPStateCountyCount; ++j)
        if (const CountyRec* c = StateEntryCounty(ctx, j))
            out.push_back(c);
    return out;
}

}  // namespace

int UpdateLandfallHours(RiskContext& ctx)
{
    const int found = LandfallHour(ctx.track, StateEntryCounties(ctx));
    // Converts from advisory time to hours from now: landfall at hour 20, 3 hours after the
    // advisory, gives 17. It turns negative once that hour has passed. The returned value stays
    // unshifted so that callers can tell -1 from a real hour.
    const int value = found >= 0 ? found - ctx.rp.window.RPHoursSinceAdvisory : kRiskNoHour;
    ctx.rp.window.RPLandfallHours = static_cast<int16_t>(value);
    return found;
}

void EnsureLandfallHours(RiskContext& ctx, const RiskCriteriaTable& table)
{
    // The done flag shows whether a row of the table ran the criterion. If it is still 0, the
    // hours are computed directly below.
    RunCriterionForKeyword(ctx, table, "STATECPAHOURSTOLANDFALL", &StateCPAHoursToLandfall,
                           kStateCPAHoursToLandfallDone);
    // A profile without the landfall criterion still gets this advisory's
    // landfall hours, not those of an earlier advisory or location.
    if (DoneFlag(ctx, kStateCPAHoursToLandfallDone) == 0)
        UpdateLandfallHours(ctx);
}

void EnsureCountyTSWindHour(RiskContext& ctx)
{
    RunCriterionForKeyword(ctx, ctx.rp.RPLocalCriteria, "COUNTYCPATROPSTORMWINDHOURS", &CountyCPATropStormWindHours,
                           kCountyCPATropStormWindHoursDone);
    if (DoneFlag(ctx, kCountyCPATropStormWindHoursDone) != 0)
        return;
    // Same test as in the criterion, but without an answer; a county that is not found gets 73.
    const CountyRec* county = StateEntryCounty(ctx, FindStateCountyEntry(ctx, ctx.rp.RPLocationName));
    ctx.rp.RPCountyTSWindHour = static_cast<int16_t>(county ? TropStormArrivalHour(ctx.track, *county) : kRiskNoHour);
}

void StateCPAHoursToLandfall(RiskContext& ctx)
{
    const int found = UpdateLandfallHours(ctx);
    const int value = ctx.rp.window.RPLandfallHours;
    // The caller wants just the hours. The done flag stays clear, so a later run can still write
    // the answer.
    if (ctx.rp.window.RPLandfallHoursOnly == -1)
        return;
    if (!ModeRiskCriterion(ctx)) {
        ReportRiskError(ctx, "StateCPAHoursToLandfall");
        // Set in spite of the error: the hours are already stored, and EnsureLandfallHours would
        // otherwise compute them again.
        DoneFlag(ctx, kStateCPAHoursToLandfallDone) = -1;
        return;
    }
    // Has to come before the text is built, because the lines below wrap the ResultText this call
    // leaves behind.
    if (IsLocalMode(ctx))
        GetAmountCategory(ctx, static_cast<float>(value));
    else
        GetAmountCategoryState(ctx, static_cast<float>(value));
    RiskCriterion* crit = ModeRiskCriterion(ctx);
    // The text depends on found, not on value, since value may be negative for a landfall that has
    // already happened.
    crit->ResultText = found >= 0 ? QLatin1Char(' ') + crit->ResultText + QStringLiteral(" hrs")
                                  : QStringLiteral(" >72 hrs or not in ") + ctx.rp.RPStateCode;
    DoneFlag(ctx, kStateCPAHoursToLandfallDone) = -1;
}

void CountyCPATropStormWindHours(RiskContext& ctx)
{
    // A county outside the state list gets its answer from this helper; only the hour is left to
    // set, to 73 for no arrival.
    if (AnswerOutsideCountyList(ctx, kCountyCPATropStormWindHoursDone)) {
        ctx.rp.RPCountyTSWindHour = kRiskNoHour;
        return;
    }
    const int j = FindStateCountyEntry(ctx, ctx.rp.RPLocationName);
    if (!CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "CountyCPATropStormWindHours");
        DoneFlag(ctx, kCountyCPATropStormWindHoursDone) = -1;
        return;
    }
    const CountyRec* county = StateEntryCounty(ctx, j);
    const int hour = county ? TropStormArrivalHour(ctx.track, *county) : kRiskNoHour;
    ctx.rp.RPCountyTSWindHour = static_cast<int16_t>(hour);
    GetAmountCategory(ctx, static_cast<float>(hour));
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    // Three cases: 73 replaces the text, 1 to 72 gains the unit, and hour 0 keeps the text of the
    // category call as it is.
    if (hour == kRiskNoHour)
        crit->ResultText = QStringLiteral(" Not forecast within 72 hrs");
    else if (hour >= 1)
        crit->ResultText = QLatin1Char(' ') + crit->ResultText + QStringLiteral(" hrs");
    DoneFlag(ctx, kCountyCPATropStormWindHoursDone) = -1;
}

namespace {

// Fills RPCountyCPAWindHour of every state county entry and
// RPStateTSWindHour (10000 when no county has tropical-storm-force peak
// winds); returns the name of the county reached first.
QString UpdateStateTSWindHoursNamed(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    // Only counties with tropical-storm-force peak winds are scanned: those
    // winds must be this advisory's, or a fresh page would find none.
    EnsureStatePeakWinds(ctx);
    // Larger than any hour, so the first county scanned always replaces it. It stays 10000 if none
    // is scanned, and becomes 73 if counties were scanned but the winds reach none of them.
    int best = 10000;
    QString bestName;
    for (int j = 1; j <= rp.RPStateCountyCount && j < static_cast<int>(rp.RPCountyCPAWindHour.size()); ++j) {
        // Set before the checks, so a county that is skipped reads as not reached instead of
        // keeping an older hour.
        rp.RPCountyCPAWindHour[static_cast<size_t>(j)] = kRiskNoHour;
        const CountyRec* county = StateEntryCounty(ctx, j);
        // Below 39 mph the peak wind is under tropical storm force, so the hourly scan is spared.
        if (!county || static_cast<size_t>(j) >= rp.RPCountyPeakWindMph.size() ||
            rp.RPCountyPeakWindMph[static_cast<size_t>(j)] < 39)
            continue;
        const int hour = TropStormArrivalHour(ctx.track, *county);
        rp.RPCountyCPAWindHour[static_cast<size_t>(j)] = static_cast<int16_t>(hour);
        // Strictly less, so when several counties share the earliest hour the first in the list is
        // named.
        if (hour < best) {
            best = hour;
            bestName = rp.RPStateCountyNames.value(j);
        }
    }
    rp.RPStateTSWindHour = static_cast<int16_t>(best);
    return bestName;
}

}  // namespace

void UpdateStateTSWindHours(RiskContext& ctx)
{
    UpdateStateTSWindHoursNamed(ctx);
}

void EnsureStateTSWindHours(RiskContext& ctx)
{
    RunCriterionForKeyword(ctx, ctx.rp.RPStateCriteria, "STATECPATROPSTORMWINDHOURS", &StateCPATropStormWindHours,
                           kStateCPATropStormWindHoursDone);
    // A profile without that criterion still needs this advisory's arrival
    // hours; what the lists held before belongs to another advisory (or is
    // the zeros of a fresh load, which would read as winds arriving now).
    if (DoneFlag(ctx, kStateCPATropStormWindHoursDone) == 0)
        UpdateStateTSWindHours(ctx);
}

void StateCPATropStormWindHours(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    const QString bestName = UpdateStateTSWindHoursNamed(ctx);
    const int best = rp.RPStateTSWindHour;
    // Folds both "none" results, 73 and 10000, into 73.
    int value = best > 72 ? kRiskNoHour : best;
    // Only a real hour is shifted to hours from now: 30 becomes 26 four hours after the advisory.
    // Shifting 73 as well would give 69, which would read as an arrival.
    if (value < kRiskNoHour)
        value -= rp.window.RPHoursSinceAdvisory;
    if (!CurrentRiskCriterion(ctx, false)) {
        ReportRiskError(ctx, "StateCPATropStormWindHours");
        DoneFlag(ctx, kStateCPATropStormWindHoursDone) = -1;
        return;
    }
    GetAmountCategoryState(ctx, static_cast<float>(value));
    DoneFlag(ctx, kStateCPATropStormWindHoursDone) = -1;
    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    crit->ResultText = value >= kRiskNoHour
                           ? QStringLiteral(" No TropStorm Winds in 72hrs")
                           : QLatin1Char(' ') + crit->ResultText + QStringLiteral(" hrs in ") + bestName;
}

// Compares the mean forward speed up to the closest approach (local) or landfall (state) with the
// speed at hour 1. The hour comes from another criterion, which is therefore ensured first.
void StormFwdSpeedChange(RiskContext& ctx)
{
    int n;
    if (IsLocalMode(ctx)) {
        if (AnswerOutsideCountyList(ctx, kStormFwdSpeedChangeDone))
            return;
        EnsureCountyCPAHour(ctx);
        n = ctx.rp.RPCountyCPAHour;
    } else {
        EnsureLandfallHours(ctx, ctx.rp.RPStateCriteria);
        n = ctx.rp.window.RPLandfallHours;
    }
    // Turns "none" (73) into the full 72 hours and an hour that is now or past into 1, so the
    // division below never meets zero.
    n = std::clamp(n, 1, 72);
    int64_t sum = 0;
    // The running sum is rounded at every step, so fractions are lost one by one: three hours at
    // 10.4 give 10, 20 and 30, not 31.
    for (int h = 1; h <= n; ++h)
        sum = RoundHalfEven(static_cast<float>(sum) + ctx.track.HourlySpeed[static_cast<size_t>(h)]);
    // Rounds in knots first and again after converting to mph. An average of 12 kt becomes 14 mph
    // and a present 10 kt becomes 12 mph, a change of 2.
    const int64_t avg = RoundHalfEven(static_cast<float>(RoundHalfEven(static_cast<float>(sum) / n)) * 1.1508f);
    const int64_t now = RoundHalfEven(static_cast<float>(RoundHalfEven(ctx.track.HourlySpeed[1])) * 1.1508f);
    const int64_t change = avg - now;
    if (!ModeRiskCriterion(ctx)) {
        ReportRiskError(ctx, "StormFwdSpeedChange");
        DoneFlag(ctx, kStormFwdSpeedChangeDone) = -1;
        return;
    }
    // Sets the level from the signed change. The texts below then replace whatever text this call
    // leaves, so it has to run before them.
    if (IsLocalMode(ctx))
        GetDifferenceCategory(ctx, static_cast<float>(change));
    else
        GetDifferenceCategoryState(ctx, static_cast<float>(change));
    RiskCriterion* crit = ModeRiskCriterion(ctx);
    if (change > 0)
        crit->ResultText = QStringLiteral(" Increase") + SignedNumText(change) + QStringLiteral(" to avg.") +
                           SignedNumText(avg) + QStringLiteral(" mph before CPA");
    else if (change < 0)
        crit->ResultText = QStringLiteral(" Decrease") + SignedNumText(change) + QStringLiteral(" to avg.") +
                           SignedNumText(avg) + QStringLiteral(" mph before CPA");
    else
        crit->ResultText = QStringLiteral(" Remain generally same before CPA");
    DoneFlag(ctx, kStormFwdSpeedChangeDone) = -1;
}
