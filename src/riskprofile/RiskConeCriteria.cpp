// Whether, and from which hour on, the county or the state's counties lie
// inside the average-error cone of the forecast track; the regions in the
// cone and the largest clearance time among the counties in it.
#include <algorithm>
#include <array>

#include "basemap/CountyRec.h"
#include "core/CoreState.h"
#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "evacuation/EvacState.h"
#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskCone.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "track/TrackGeometry.h"
#include "track/TrackState.h"
#include "whatif/AvgErrorCone.h"

// Turns the forecast track and the basin's average errors into cone answers for one county or for
// the state's counties. The radii built here are tested against a county's five reference points,
// hour by hour, and the resulting hours are stored in the profile state, where the region and
// clearance code reads them. Cone hours must therefore exist before clearances are computed, and
// the adjusted category too. The Ensure functions keep that order by running the matching
// criterion first and computing directly only when its done flag stays clear. The criterion
// procedures wrap the results in text and a level.
std::array<float, 73> RiskConeRadiiDeg(const std::array<int16_t, 10>& avgErr, int lastFcstHour)
{
    std::array<float, 73> r{};
    const int last = std::clamp(lastFcstHour, 0, 72);
    for (int h = 0; h <= 72; ++h)
        r[static_cast<size_t>(h)] = ConeRadiusNm(std::min(h, last), avgErr) / 60.0f;
    return r;
}

// Walks the hours in order, so the first hit is the earliest hour. Within an hour only the nearest
// of the five reference points counts.
int RiskConeHour(const TrackState& track, const std::array<float, 73>& radii, const CountyRec& county)
{
    for (int h = 0; h <= 72; ++h) {
        const double clat = track.HourlyLat[static_cast<size_t>(h)];
        const double clon = track.HourlyLon[static_cast<size_t>(h)];
        double nearest = 10000.0;
        int64_t nearestNm = 0;
        for (int k = 0; k < 5; ++k) {
            const double lat = county.RefLat[static_cast<size_t>(k)];
            const double lon = county.RefLon[static_cast<size_t>(k)];
            // Longitude is scaled at the mean latitude of the two points, so the factor differs
            // from point to point and has to be worked out inside the loop.
            const double d = FlatDistanceDeg(clat, clon, lat, lon, CosLatFactorFor((lat + clat) / 2.0));
            if (d < nearest) {
                nearest = d;
                nearestNm = RoundHalfEven(d * 60.0f);
            }
        }
        // The rounded distance is compared strictly. With a radius of 0.5 degrees (30 nm), a point
        // 29.7 nm away rounds to 30 and is still outside, while one at 29.4 nm rounds to 29 and is
        // inside.
        if (radii[static_cast<size_t>(h)] * 60.0f > static_cast<float>(nearestNm))
            return h;
    }
    return kRiskNoHour;
}

// Unlike RiskConeHour this uses the unrounded distance and tests every point by itself, because
// the nearest point may lie in a sector with a smaller wind radius than a farther one.
bool RiskInConeWithWinds(const TrackState& track, const std::array<float, 73>& radii, const CountyRec& county)
{
    for (int h = 0; h <= 72; ++h) {
        const double clat = track.HourlyLat[static_cast<size_t>(h)];
        const double clon = track.HourlyLon[static_cast<size_t>(h)];
        for (int k = 0; k < 5; ++k) {
            const double lat = county.RefLat[static_cast<size_t>(k)];
            const double lon = county.RefLon[static_cast<size_t>(k)];
            const int s = SectorFromCentre(clat, clon, lat, lon);
            // Both parts are in degrees: a cone radius of 1.0 and a 34-kt radius of 90 nm give a
            // reach of 2.5.
            const float reach =
                radii[static_cast<size_t>(h)] +
                static_cast<float>(track.Radius34Kt[static_cast<size_t>(h)][static_cast<size_t>(s)]) / 60.0f;
            if (FlatDistanceDeg(clat, clon, lat, lon, CosLatFactorFor((lat + clat) / 2.0)) < reach)
                return true;
        }
    }
    return false;
}

void CountyInErrorConeHours(RiskContext& ctx)
{
    // The helper has already written the answer and raised the flag when it returns true, so past
    // this point the location has an entry in the state list and j is at least 1.
    if (AnswerOutsideCountyList(ctx, kCountyInErrorConeHoursDone))
        return;
    const int j = FindStateCountyEntry(ctx, ctx.rp.RPLocationName);
    if (!CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "CountyInErrorConeHours");
        // The flag is raised on failure too, so that the error is not reported again for every row
        // that asks for this criterion.
        DoneFlag(ctx, kCountyInErrorConeHoursDone) = -1;
        return;
    }
    const auto radii = RiskConeRadiiDeg(ctx.core.Basin.AvgErr, ctx.track.LastFcstHour);
    const CountyRec* county = StateEntryCounty(ctx, j);
    // An entry without a matched county counts as outside the cone.
    const int hours = county ? RiskConeHour(ctx.track, radii, *county) : kRiskNoHour;
    GetAmountCategory(ctx, static_cast<float>(hours));
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    // Set after GetAmountCategory so that this wording is the one that stays in the row.
    crit->ResultText = hours == kRiskNoHour ? QStringLiteral(" Outside Error Cone")
                                            : QLatin1Char(' ') + RiskPaddedNumber(hours) + QStringLiteral(" hours");
    DoneFlag(ctx, kCountyInErrorConeHoursDone) = -1;
}

// Works in two passes over the 1-based county entries: first the cone hours and their minimum,
// then the fringe flags, which depend on those hours.
int UpdateStateConeHours(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    const auto radii = RiskConeRadiiDeg(ctx.core.Basin.AvgErr, ctx.track.LastFcstHour);
    int smallest = kRiskNoHour;
    // Entry 0 is unused, so the last valid index is one less than the shorter array's size. Empty
    // arrays give -1 and neither loop runs.
    const int n =
        std::min<int>(rp.RPStateCountyCount,
                      static_cast<int>(std::min(rp.RPCountyConeHour.size(), rp.RPCountyFringeFlag.size())) - 1);
    for (int j = 1; j <= n; ++j) {
        const CountyRec* county = StateEntryCounty(ctx, j);
        const int h = county ? RiskConeHour(ctx.track, radii, *county) : kRiskNoHour;
        rp.RPCountyConeHour[static_cast<size_t>(j)] = static_cast<int16_t>(h);
        smallest = std::min(smallest, h);
    }
    rp.RPStateConeHour = static_cast<int16_t>(smallest);
    for (int j = 1; j <= n && static_cast<size_t>(j) < rp.RPCountyFringeFlag.size(); ++j) {
        const CountyRec* county = StateEntryCounty(ctx, j);
        // Only counties the plain cone misses, or first reaches at hour 72, can be fringe; one
        // reached at hour 40 gets 0 even if the winds reach it earlier.
        const bool fringe = county && rp.RPCountyConeHour[static_cast<size_t>(j)] >= 72 &&
                            RiskInConeWithWinds(ctx.track, radii, *county);
        rp.RPCountyFringeFlag[static_cast<size_t>(j)] = fringe ? -1 : 0;
    }
    return smallest;
}

// When no row runs the criterion its flag stays clear, so every call computes the hours afresh.
void EnsureStateConeHours(RiskContext& ctx)
{
    RunCriterionForKeyword(ctx, ctx.rp.RPStateCriteria, "STATEINERRORCONEHOURS", &StateInErrorConeHours,
                           kStateInErrorConeHoursDone);
    // Without that criterion in the profile the cone hours are still this
    // advisory's: zeros left from loading would put every county in the cone.
    if (DoneFlag(ctx, kStateInErrorConeHoursDone) == 0)
        UpdateStateConeHours(ctx);
}

// Matches each evacuation location of the state by name to a county in the cone, picks its
// clearance hours by response, occupancy and category, and keeps the largest per county and
// overall.
StateClearanceResult UpdateStateClearances(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    StateClearanceResult out;
    const QString code = rp.RPStateCode.toUpper();
    const int n = std::min<int>(rp.RPStateCountyCount, static_cast<int>(rp.RPCountyConeHour.size()) - 1);
    // Must be cleared first: the loop below only raises values, so an earlier advisory's larger
    // clearance would otherwise survive.
    std::fill(rp.RPCountyClearance.begin(), rp.RPCountyClearance.end(), 0.0f);
    for (const EvacLocRec& e : ctx.evac.EvacLocs) {
        if (e.LocState.trimmed().toUpper() != code)
            continue;
        const QString locName = TrimRight(e.LocName).toUpper();
        int k = 0;
        for (int j = 1; j <= n; ++j) {
            // Counties outside the cone are passed over here, so a location in one of them ends
            // with k at 0 and is skipped.
            if (rp.RPCountyConeHour[static_cast<size_t>(j)] < kRiskNoHour &&
                rp.RPStateCountyNames.value(j).toUpper() == locName) {
                k = j;
                break;
            }
        }
        if (k == 0 || static_cast<size_t>(k) >= rp.RPCountyClearance.size())
            continue;
        // A forced value of -1 selects the location's own chosen category, any other value the
        // adjusted one. Categories become indexes from 0: category 3 gives 2, and 0 is clamped to
        // 0, which is reported as category 1.
        const int c =
            std::clamp((e.CategoryForced == -1 ? e.CategoryChosen : rp.RPAdjustedCat) - 1, 0, kStormCategories - 1);
        const int r = std::clamp(e.Response - 1, 0, kResponseClasses - 1);
        const int o = std::clamp(e.Occupancy - 1, 0, kOccupancyClasses - 1);
        const float clearance =
            e.ClearanceHours[static_cast<size_t>(r)][static_cast<size_t>(o)][static_cast<size_t>(c)];
        // Every county in the cone keeps its own clearance for the state
        // decision criteria, not only the one that was the largest so far.
        rp.RPCountyClearance[static_cast<size_t>(k)] =
            std::max(rp.RPCountyClearance[static_cast<size_t>(k)], clearance);
        // Strictly greater, so on a tie the earlier location keeps the name and category.
        if (clearance > out.Max) {
            out.Max = clearance;
            out.MaxCat = c + 1;
            out.Name = rp.RPStateCountyNames.value(k);
        }
        out.Occupancy = std::max<int>(out.Occupancy, e.Occupancy);
    }
    return out;
}

// The criterion does the same preparation itself, so nothing is left to do once its flag is up.
void EnsureStateClearances(RiskContext& ctx)
{
    RunCriterionForKeyword(ctx, ctx.rp.RPStateCriteria, "STATEMAXCLEARANCETIMEINERRORCONE",
                           &StateMaxClearanceTimeInErrorCone, kStateMaxClearanceTimeInErrorConeDone);
    if (DoneFlag(ctx, kStateMaxClearanceTimeInErrorConeDone) != 0)
        return;
    // The clearances of this advisory's cone counties, as the criterion
    // would find them, without an answer to write.
    EnsureStateConeHours(ctx);
    // Has to come before the clearances, which read RPAdjustedCat.
    RunCriterionForKeyword(ctx, ctx.rp.RPLocalCriteria, "EVACZONEUPONECAT", &EvacZoneUpOneCat, kEvacZoneUpOneCatDone);
    UpdateStateClearances(ctx);
}

void StateInErrorConeHours(RiskContext& ctx)
{
    // Computed before the row is checked, so the county hours are current even when the error path
    // is taken.
    const int smallest = UpdateStateConeHours(ctx);
    if (!CurrentRiskCriterion(ctx, false)) {
        ReportRiskError(ctx, "StateInErrorConeHours");
        DoneFlag(ctx, kStateInErrorConeHoursDone) = -1;
        return;
    }
    GetAmountCategoryState(ctx, static_cast<float>(smallest));
    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    // The row's text is read here as the middle of the new one, so it must be used before it is
    // replaced.
    crit->ResultText = smallest == kRiskNoHour
                           ? QStringLiteral(" Not In 72 hr Error Cone")
                           : QStringLiteral(" In ") + crit->ResultText + QStringLiteral(" hr Error Ellipse");
    DoneFlag(ctx, kStateInErrorConeHoursDone) = -1;
}

// Regions own consecutive runs of the county list. A region is counted once if one of its counties
// is in the cone and one of the criterion's levels names it; the lowest such level becomes the
// result.
void StateRegionsInErrorCone(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    EnsureStateConeHours(ctx);
    RiskCriterion* crit = ModeRiskCriterion(ctx);
    if (!crit) {
        ReportRiskError(ctx, "StateRegionsInErrorCone");
        DoneFlag(ctx, kStateRegionsInErrorConeDone) = -1;
        return;
    }
    crit->ResultText.clear();
    int best = 5;
    int count = 0;
    QString list;
    int first = 1;
    for (int r = 1; r <= rp.RPRegionCount && r < static_cast<int>(rp.RPRegionCountyCounts.size()); ++r) {
        const int size = rp.RPRegionCountyCounts[static_cast<size_t>(r)];
        const QString regionName = rp.RPRegionNames.value(r);
        int level = 0;
        for (int k = 1; k <= std::clamp<int>(crit->LevelCount, 0, kRiskMaxLevels); ++k) {
            // The first level whose rule text contains the region name wins; 0 means that no level
            // names it.
            if (crit->Levels[static_cast<size_t>(k)].Rule.contains(regionName)) {
                level = k;
                break;
            }
        }
        for (int j = first; j < first + size; ++j) {
            if (j < 1 || j >= static_cast<int>(rp.RPCountyConeHour.size()) || j > rp.RPStateCountyCount)
                break;
            if (rp.RPCountyConeHour[static_cast<size_t>(j)] == kRiskNoHour || level == 0)
                continue;
            if (level < best) {
                crit->ResultLevel = static_cast<int16_t>(level);
                best = level;
            }
            ++count;
            list += rp.RPRegionLabels.value(r) + QStringLiteral(" / ");
            break;
        }
        // Advances for skipped regions as well, or later ones would read the wrong counties. Sizes
        // 3 and 4 give entries 1 to 3 and 4 to 7.
        first += size;
    }
    if (count == 0) {
        crit->ResultText = QStringLiteral("None in Error Cone");
        crit->ResultLevel = 3;
    } else {
        crit->ResultText = QLatin1Char('(') + RiskPaddedNumber(count) + QStringLiteral(")  ") + list;
    }
    DoneFlag(ctx, kStateRegionsInErrorConeDone) = -1;
}

// Prepares cone hours and adjusted category, then answers in the profile of the current mode.
void StateMaxClearanceTimeInErrorCone(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    EnsureStateConeHours(ctx);
    RunCriterionForKeyword(ctx, rp.RPLocalCriteria, "EVACZONEUPONECAT", &EvacZoneUpOneCat, kEvacZoneUpOneCatDone);
    if (!ModeRiskCriterion(ctx)) {
        ReportRiskError(ctx, "StateMaxClearanceTimeInErrorCone");
        DoneFlag(ctx, kStateMaxClearanceTimeInErrorConeDone) = -1;
        return;
    }
    const StateClearanceResult found = UpdateStateClearances(ctx);
    const float max = found.Max;
    const int maxCat = found.MaxCat;
    const int occupancy = found.Occupancy;
    const QString& name = found.Name;
    // The note appears when the largest clearance was taken at a category other than the adjusted
    // one.
    const QString note = maxCat == rp.RPAdjustedCat ? QString() : QStringLiteral(" (Cat adjusted by user)");
    if (IsLocalMode(ctx))
        GetAmountCategory(ctx, max);
    else
        GetAmountCategoryState(ctx, max);
    RiskCriterion* crit = ModeRiskCriterion(ctx);
    if (rp.RPStateConeHour == kRiskNoHour)
        crit->ResultText = QStringLiteral(" No counties in Error Cone");
    else
        crit->ResultText = QLatin1Char(' ') + name + QLatin1Char(' ') + crit->ResultText +
                           QStringLiteral(" hrs for Cat") + RiskPaddedNumber(maxCat) + QLatin1Char(' ') + note;
    // Also fills in the level of the state's occupancy row, whatever the mode. Classes 1, 2 and 3
    // become levels 3, 2 and 1; other values leave the level as it was.
    if (RiskCriterion* occ = FindCriterionByKeyword(rp.RPStateCriteria, "STATEGETTOURISTOCCUPANCY")) {
        if (occupancy == 1)
            occ->ResultLevel = 3;
        else if (occupancy == 2)
            occ->ResultLevel = 2;
        else if (occupancy == 3)
            occ->ResultLevel = 1;
    }
    DoneFlag(ctx, kStateMaxClearanceTimeInErrorConeDone) = -1;
}
