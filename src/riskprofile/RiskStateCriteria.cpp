/*
 * Works out how many hours remain until the first county of the state must decide on evacuation,
 * and rates the clock time at which that falls. For each county the decision hour is the arrival
 * hour of 34-kt winds less its clearance hours, and the smallest value wins. One variant takes the
 * arrival from the forecast track, the other from a storm heading straight for the county. Both
 * fill their own columns in the same rows of the decision-time list. The time-of-day criteria read
 * the hours left in the window state, so they run the matching hours criterion first.
 */
#include "riskprofile/RiskStateCriteria.h"

#include <cmath>

#include "basemap/CountyRec.h"
#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "core/NumberText.h"
#include "evacuation/EvacState.h"
#include "riskprofile/RiskArrival.h"
#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskCone.h"
#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskDateText.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskProfileState.h"
#include "track/TrackGeometry.h"
#include "track/TrackState.h"

namespace {

// Serves both as the start value of the search for the smallest and as the mark for no decision,
// since arrivals after hour 72 count as none.
constexpr float kNoDecision = 73.0f;
constexpr const char* kNoCPADecisionText = " None in 72hr Error Cone";
constexpr const char* kNoDTPDecisionText = " No TropStorm Winds by 72hrs";

// Entry i of the state county list has a slot in every per-entry array.
bool EntryInRange(const RiskProfileState& rp, int i)
{
    // A negative i turns into a huge unsigned number, but the test i >= 1 comes first and rejects
    // it before the sizes matter.
    const auto n = static_cast<size_t>(i);
    return i >= 1 && n < rp.RPStateCountyIndex.size() && n < rp.RPStateCountyHasCounty.size() &&
           n < rp.RPCountyConeHour.size() && n < rp.RPCountyFringeFlag.size() && n < rp.RPCountyCPAWindHour.size() &&
           n < rp.RPCountyClearance.size() && i < rp.RPStateCountyNames.size();
}

int StateCountyCount(const RiskProfileState& rp)
{
    // If the count says 67 but the shortest array has 60 elements, the result is 59, as element 0
    // is unused. Callers compare the result with RPStateCountyCount to notice a short list.
    int n = rp.RPStateCountyCount;
    while (n > 0 && !EntryInRange(rp, n))
        --n;  // a list shorter than its count: only the entries held
    return n;
}

QDateTime AdvisoryLocalTime(const RiskContext& ctx)
{
    return ctx.core.Time.HourlyLocalTime[0];
}

// List time stamp of the advisory time plus hours.
QString StampFor(const RiskContext& ctx, int hours)
{
    return RiskListStamp(AddHoursToDate(AdvisoryLocalTime(ctx), hours), ctx.core.Time.HourlyTZLabel[1]);
}

bool SameName(const QString& a, const QString& b)
{
    // Trailing blanks and case are ignored, so a name padded to a fixed width still matches.
    // Leading blanks do count.
    auto trimRight = [](const QString& s) {
        qsizetype n = s.size();
        while (n > 0 && s[n - 1] == QLatin1Char(' '))
            --n;
        return s.left(n).toUpper();
    };
    return trimRight(a) == trimRight(b);
}

// Selects which pair of columns FillListRows writes: the winds and decision texts of one variant,
// leaving the other pair untouched.
enum class Columns { ClosestApproach, DirectHit };

// The rows of entry i: one per evacuation location of the state whose name is
// the entry's county, while the county lies in the cone or on its fringe.
// row is the caller's running row number.
void FillListRows(RiskContext& ctx, int i, int arrival, Columns columns, int& row)
{
    RiskProfileState& rp = ctx.rp;
    RiskWindowState& w = rp.window;
    const auto e = static_cast<size_t>(i);
    const bool inCone = rp.RPCountyConeHour[e] < kRiskNoHour;
    const bool fringe = rp.RPCountyFringeFlag[e] == -1;
    // Both variants use this same test and the same order of locations, so with unchanged cone
    // data and locations a given row number means the same county and location in both runs.
    if (!inCone && !fringe)
        return;
    const QString stateCode = rp.RPStateCode.toUpper();
    const QString& countyName = rp.RPStateCountyNames[i];
    for (const EvacLocRec& loc : ctx.evac.EvacLocs) {
        if (loc.LocState.trimmed().toUpper() != stateCode || !SameName(loc.LocName, countyName))
            continue;
        // The recommended category applies unless the location has a forced one. Stored values
        // count from 1 and the array from 0; a recommended category of 0 becomes -1 and is clamped
        // to the lowest class.
        int cat = rp.RPAdjustedCat - 1;
        if (loc.CategoryForced == -1)
            cat = loc.CategoryChosen - 1;
        cat = std::clamp(cat, 0, kStormCategories - 1);
        const int response = std::clamp(loc.Response - 1, 0, kResponseClasses - 1);
        const int occupancy = std::clamp(loc.Occupancy - 1, 0, kOccupancyClasses - 1);
        const float clearance =
            loc.ClearanceHours[static_cast<size_t>(response)][static_cast<size_t>(occupancy)][static_cast<size_t>(cat)];

        // Incremented before use, because rows count from 1 and element 0 stays unused. The
        // caller's variable carries the number on to the next county.
        ++row;
        // Room grows with the rows: a county named twice in the list gives
        // its locations twice rather than writing past the list.
        if (static_cast<size_t>(row) >= w.RPDecTimes.size())
            w.RPDecTimes.resize(static_cast<size_t>(row) + 1);
        RPDecTimeRec& r = w.RPDecTimes[static_cast<size_t>(row)];
        r.LocationName = RiskFixedWidth(countyName, 20);
        r.CountyEntry = static_cast<int16_t>(i);
        r.EvacType = RiskFixedWidth(loc.Scenario, 10);
        r.Clearance = clearance;
        const bool none = arrival > 72;
        // Halves go to the even hour: arrival 30 less clearance 12.5 is 17.5 and gives 18. The
        // result is negative when clearing takes longer than the winds need to arrive, and it is
        // not used when there is no arrival.
        const int decisionHour = static_cast<int>(RoundHalfEven(static_cast<double>(arrival) - clearance));
        if (columns == Columns::ClosestApproach) {
            r.CPAWinds = RiskFixedWidth(none ? QStringLiteral("None forecast") : StampFor(ctx, arrival), 15);
            r.CPADecision = RiskFixedWidth(none ? QStringLiteral("N/A") : StampFor(ctx, decisionHour), 15);
        } else {
            r.DTPWinds = RiskFixedWidth(none ? QStringLiteral("None") : StampFor(ctx, arrival), 15);
            r.DTPDecision = RiskFixedWidth(none ? QStringLiteral("None") : StampFor(ctx, decisionHour), 15);
            r.FringeFlag = fringe ? int16_t(-1) : int16_t(0);
            // Only the direct-hit run sets the row count, so the closest-approach run leaves the
            // list's length as it is.
            w.RPDecTimeCount = static_cast<int16_t>(row);
        }
    }
}

// The answer of an hours-to-decision criterion from the smallest decision
// value and the county that gave it.
void ComposeHoursAnswer(RiskContext& ctx, float best, const QString& county, const QString& noDecisionText,
                        RiskDoneFlagId flag)
{
    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    // The clock time counts from the advisory, the rating from now. With best at 20.5 and 3 hours
    // since the advisory, 17.5 hours are rated but the date shown is advisory time plus 20. The
    // mark for no decision is not reduced, or it would soon look like a real hour.
    const int whole = static_cast<int>(std::floor(best));
    const float adj = best < kNoDecision ? best - static_cast<float>(ctx.rp.window.RPHoursSinceAdvisory) : best;
    // Must run before the texts below, because the last branch builds its answer around what
    // ResultText holds at that point.
    GetAmountCategoryState(ctx, adj);
    if (crit) {
        const QString dt = RiskAnswerDateTime(AddHoursToDate(AdvisoryLocalTime(ctx), whole));
        // Less than one hour left counts as past, including negative values when the decision hour
        // already lies behind.
        if (adj < 1.0f)
            crit->ResultText =
                QStringLiteral(" PAST DECISION TIME(") + ShortNumber(adj) + QStringLiteral("hrs) ") + county;
        else if (adj > 72.0f)
            crit->ResultText = noDecisionText;
        else
            crit->ResultText =
                QStringLiteral(" ") + crit->ResultText + QStringLiteral(" hrs ") + county + QStringLiteral(" ") + dt;
    }
    DoneFlag(ctx, flag) = -1;
}

void TimeOfDay(RiskContext& ctx, bool directHit)
{
    const char* routine = directHit ? "StateDTPDecisionTimeOfDay" : "StateCPADecisionTimeOfDay";
    const RiskDoneFlagId flag = directHit ? kStateDTPDecisionTimeOfDayDone : kStateCPADecisionTimeOfDayDone;
    // The hours criterion has to be answered first, since the decision hours read below are its
    // result. Its done flag is passed along with it.
    if (directHit)
        RunCriterionForKeyword(ctx, ctx.rp.RPStateCriteria, "STATEDTPHOURSTODECISION", StateDTPHoursToDecision,
                               kStateDTPHoursToDecisionDone);
    else
        RunCriterionForKeyword(ctx, ctx.rp.RPStateCriteria, "STATECPAHOURSTODECISION", StateCPAHoursToDecision,
                               kStateCPAHoursToDecisionDone);

    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    const float hours = directHit ? ctx.rp.window.RPStateDTPDecisionHours : ctx.rp.window.RPStateCPADecisionHours;
    if (crit && hours >= kNoDecision) {
        // No decision within the forecast: there is no clock time to rate,
        // and 73 hours after the advisory is no decision time at all.
        crit->ResultLevel = 3;
        crit->ResultText = directHit ? QString(kNoDTPDecisionText) : QString(kNoCPADecisionText);
        DoneFlag(ctx, flag) = -1;
        return;
    }
    // The direct hit rounds to the nearest hour and the closest approach rounds down, so 17.75
    // gives 18 in one case and 17 in the other.
    const int n = directHit ? static_cast<int>(RoundHalfEven(hours)) : static_cast<int>(std::floor(hours));
    const QDateTime date = AddHoursToDate(AdvisoryLocalTime(ctx), n);
    // Without a criterion or a valid date the result level stays untouched. The done flag is still
    // set, which keeps the same error from being reported on each redraw.
    if (!crit || !date.isValid()) {
        ReportRiskError(ctx, routine);
        if (crit)
            crit->ResultText = QStringLiteral("  ");
        DoneFlag(ctx, flag) = -1;
        return;
    }
    const int h = date.time().hour();
    crit->ResultLevel = static_cast<int16_t>(DecisionTimeOfDayLevel(h, RiskWeekday(date), directHit));
    crit->ResultText = RiskHourWords(h) + QStringLiteral("  ") + RiskDayName(date);
    DoneFlag(ctx, flag) = -1;
}

}  // namespace

int DirectHitArrivalHour(const TrackState& track, const CountyRec& county)
{
    // Finds the county's reference point nearest to the storm at hour 0, then lets the storm
    // travel straight toward it at the forecast speeds, whatever the forecast direction. The
    // result is the first hour at which the distance travelled plus the 34-kt radius on that side
    // reaches the point.
    const double lat0 = track.HourlyLat[0];
    const double lon0 = track.HourlyLon[0];
    double nearest = 10000.0;
    int nm = 0;
    int sector = 0;
    for (size_t p = 0; p < county.RefLat.size(); ++p) {
        const double lat = county.RefLat[p];
        const double lon = county.RefLon[p];
        const float dLat = lat - lat0;
        float dLon = lon - lon0;
        const double factor = CosLatFactorFor((lat + lat0) / 2.0);
        // Avoids a division by zero in the bearing only; the distance below uses the true
        // difference with its own guard.
        if (dLon == 0.0f)
            dLon = 0.1f;
        // Bearing from the point to the storm centre on plain degree differences.
        const float bearing = std::atan(dLat / dLon) * 180.0f / 3.1416f + (dLon < 0.0f ? 270.0f : 90.0f);
        // The sector of the direction from the storm toward the point.
        int s = static_cast<int>(RoundHalfEven(bearing / 10.0f)) + 18;
        // The added 18 turns the bearing round by 180 degrees, in sectors of 10. With west
        // longitudes positive, a point due east gives bearing 270, then 27 + 18 = 45, and 45 - 36
        // = 9. The sum lies in 18..54, so one subtraction is enough.
        if (s > 36)
            s -= 36;
        const float dy = std::fabs(lat0 - lat);
        float dx = std::fabs(lon0 - lon) * factor;
        if (dx == 0.0f)
            dx = 0.0001f;
        // The hypotenuse in degrees: dx 3 and dy 4 give 5, which is 300 nautical miles at 60 to
        // the degree. The small substitute for dx keeps dy / dx finite.
        const float distance = dx / std::cos(std::atan(dy / dx));
        if (distance < nearest) {
            nearest = distance;
            nm = static_cast<int>(RoundHalfEven(distance * 60.0f));
            sector = s;
        }
    }
    // A county without reference points leaves the sector at 0 and ends here.
    if (sector < 1 || sector >= kSectors)
        return kNotInForecast;
    const auto s = static_cast<size_t>(sector);
    // The winds already reach the point at advisory time.
    if (track.Radius34Kt[0][s] >= nm)
        return 0;
    double travel = 0.0;
    for (int t = 1; t <= 72; ++t) {
        // The sum is rounded to whole miles every hour, so the rounding adds up: a speed of 12.5
        // gives 12, 24, 36 and not 37.5 after three hours.
        travel = static_cast<double>(RoundHalfEven(travel + track.HourlySpeed[static_cast<size_t>(t)]));
        // The radius may change from hour to hour while the sector stays fixed. With the point 100
        // miles away, a radius of 40 and a speed of 12, hour 5 is the first to reach it.
        if (travel + track.Radius34Kt[static_cast<size_t>(t)][s] >= nm)
            return t;
    }
    return kNotInForecast;
}

int DecisionTimeOfDayLevel(int hour, int weekday, bool directHit)
{
    // Each test relies on the ones before it, so their order matters. Hours 0 to 6 are red, 7 and
    // 8 green, 17 to 22 yellow.
    if (hour <= 6)
        return 1;
    if (hour <= 8)
        return 3;
    // From 9 to 16 the day decides: weekdays 1 and 7 are green, the others red.
    if (hour <= 16)
        return (weekday == 1 || weekday == 7) ? 3 : 1;
    if (hour <= 22)
        return 2;
    // Only hour 23 gets here.
    return directHit ? 1 : 2;
}

void StateCPAHoursToDecision(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    // These three calls fill the per-county arrival, clearance and cone hours that the loop reads,
    // so they must precede it.
    EnsureStateTSWindHours(ctx);
    EnsureStateClearances(ctx);
    EnsureStateConeHours(ctx);

    float best = kNoDecision;
    QString county;
    int row = 0;
    // While the summary runs, the decision-time list is left alone and only the answer is
    // computed.
    const bool fillList = rp.window.RPSummaryRunning != -1;
    const int count = StateCountyCount(rp);
    for (int i = 1; i <= count; ++i) {
        const auto e = static_cast<size_t>(i);
        const int a = rp.RPCountyCPAWindHour[e];
        const float cl = rp.RPCountyClearance[e];
        if (fillList)
            FillListRows(ctx, i, a, Columns::ClosestApproach, row);
        // Only counties in the cone compete for the earliest decision; a fringe county can have
        // list rows without affecting the answer.
        if (rp.RPCountyConeHour[e] < kRiskNoHour) {
            const float v = a > 72 ? kNoDecision : static_cast<float>(a) - cl;
            // On a tie the county that comes first in the list is kept. If none qualifies, the
            // name stays empty.
            if (v < best) {
                best = v;
                county = rp.RPStateCountyNames[i];
            }
        }
    }
    // A short list is reported, but the answer still comes from the entries that are held.
    if (count < rp.RPStateCountyCount)
        ReportRiskError(ctx, "StateCPAHoursToDecision");
    rp.window.RPStateCPADecisionHours = best;
    ComposeHoursAnswer(ctx, best, county, QString(kNoCPADecisionText), kStateCPAHoursToDecisionDone);
}

void StateDTPHoursToDecision(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    // The clearances and cone hours read below belong to this advisory only
    // once their criteria have run for it.
    EnsureStateClearances(ctx);
    EnsureStateConeHours(ctx);

    const int count = StateCountyCount(rp);
    // Unlike the closest-approach variant, this one gives no answer at all when the list is short.
    if (count < rp.RPStateCountyCount || !ctx.track.HasTrack || !CurrentRiskCriterion(ctx, false)) {
        // Nothing answered: the next dispatch tries again.
        ReportRiskError(ctx, "StateDTPHoursToDecision");
        return;
    }
    float best = kNoDecision;
    QString county;
    int row = 0;
    const bool fillList = rp.window.RPSummaryRunning != -1;
    // FillListRows raises the count as it writes, so if no county qualifies the list ends up empty
    // instead of keeping its old length.
    if (fillList)
        rp.window.RPDecTimeCount = 0;
    for (int i = 1; i <= count; ++i) {
        const auto e = static_cast<size_t>(i);
        const int idx = rp.RPStateCountyIndex[e];
        int a = kNotInForecast;
        // An unmatched county also has index 0, so the index alone cannot tell; the found flag
        // must be tested as well.
        if (rp.RPStateCountyHasCounty[e] && idx >= 0 && idx < ctx.map.CountyCount())
            a = DirectHitArrivalHour(ctx.track, ctx.map.Counties[static_cast<size_t>(idx)]);
        const float cl = rp.RPCountyClearance[e];
        if (fillList)
            FillListRows(ctx, i, a, Columns::DirectHit, row);
        // Every county competes here, inside the cone or not, because a direct hit is assumed for
        // each in turn. Arrival 60 less clearance 14.5 gives 45.5.
        const float v = a > 72 ? kNoDecision : static_cast<float>(a) - cl;
        if (v < best) {
            best = v;
            county = rp.RPStateCountyNames[i];
        }
    }
    rp.window.RPStateDTPDecisionHours = best;
    ComposeHoursAnswer(ctx, best, county, QString(kNoDTPDecisionText), kStateDTPHoursToDecisionDone);
}

void StateDTPDecisionTimeOfDay(RiskContext& ctx)
{
    TimeOfDay(ctx, true);
}

void StateCPADecisionTimeOfDay(RiskContext& ctx)
{
    TimeOfDay(ctx, false);
}

void StateDTPTropStormWindHours(RiskContext& ctx)
{
    DoneFlag(ctx, kStateDTPTropStormWindHoursDone) = -1;
}
