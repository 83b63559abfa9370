/*
 * Rates the state-profile questions on storm strength, hurricane winds by region, one-way
 * evacuation timing and tourist occupancy, writing a level and a text into the criterion at
 * RPCurrent. The one-way questions form a chain: the daylight procedure works back from the 34-kt
 * arrival to RPOneWayDecisionHour, and StateCloseToOneWaySetup turns that into hours still left.
 * Prerequisites therefore run before their results are read from ctx.rp and its window. For
 * numeric answers GetAmountCategoryState runs first; the code after it replaces the text and, in
 * extreme cases, the level.
 */
#include "riskprofile/RiskStormCriteria.h"

#include <algorithm>
#include <cmath>

#include "core/Basin.h"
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
#include "riskprofile/RiskVirginiaCriteria.h"
#include "track/TrackState.h"

namespace {

QDateTime AdvisoryLocalTime(const RiskContext& ctx)
{
    return ctx.core.Time.HourlyLocalTime[0];
}

}  // namespace

int OneWayAllowanceHours(int arrivalHour, int arrivalClockHour, int setupHours)
{
    // With no arrival there is nothing to count back from, so the caller's decision hour stays
    // equal to the arrival hour, past 72.
    if (arrivalHour > 72)
        return 0;
    const int h = arrivalClockHour;
    // Going back h hours reaches midnight and 15 more reach 09:00 on the day before; set-up has to
    // end by then. Arrival at 14:00 with 6 set-up hours gives 6 + 14 + 15 = 35, a decision at
    // 03:00 on the day before.
    if (h <= 17)
        return setupHours + h + 15;
    // From 18:00 to 21:00, twelve hours back is 06:00 to 09:00 on the arrival day itself.
    if (h <= 21)
        return setupHours + 12;
    // 22:00 and 23:00 add one and two hours, which keeps the end of set-up at 09:00: 23 - (12 + 2)
    // = 9.
    return setupHours + 12 + (h - 21);
}

void IsOrWillBeCat4Or5BeforeLandfall(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    const int cur = SaffirSimpsonCategory(ctx.core.Active().Points[0].MaxWind);
    const int max = ctx.track.NHCMaxCategory;

    // At -1 CPAHoursToLandfallVA only stores RPLandfallHours and returns. Otherwise the landfall
    // answer would go into this question's row and raise the landfall done flag.
    rp.window.RPLandfallHoursOnly = -1;
    if (rp.RPStateCode == QLatin1String("VA"))
        CPAHoursToLandfallVA(ctx);
    else
        StateCPAHoursToLandfall(ctx);
    // Must be cleared again, or a later landfall criterion would store its hours without
    // answering.
    rp.window.RPLandfallHoursOnly = 0;

    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    if (!crit) {
        ReportRiskError(ctx, "IsOrWillBeCat4Or5BeforeLandfall");
    } else if (max >= 4) {
        crit->ResultLevel = 1;
        crit->ResultText =
            QStringLiteral(" Now Cat") + SignedNumText(cur) + QStringLiteral(" forecast") + SignedNumText(max);
    } else if (max == 3) {
        // The boundary counts as far away: 48 hours gives level 2, 47 gives level 3. A storm that
        // never enters the Virginia area has 73 and so gets level 2.
        const int hours = rp.window.RPLandfallHours;
        crit->ResultLevel = hours >= 48 ? 2 : 3;
        crit->ResultText = hours >= 48
                               ? QStringLiteral(" Forecast Cat 3 greater than 48hrs away")
                               : QStringLiteral(" Forecast Cat 3 ") + SignedNumText(hours) + QStringLiteral("hrs away");
    } else if (max == 2) {
        crit->ResultLevel = 3;
        crit->ResultText = QStringLiteral(" Forecast Cat 2");
    } else {
        crit->ResultLevel = 3;
        crit->ResultText = QStringLiteral(" Forecast Cat 1 or less");
    }
    DoneFlag(ctx, kIsOrWillBeCat4Or5BeforeLandfallDone) = -1;
}

void StateRegionsInWindSwath(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    RunCriterionForKeyword(ctx, rp.RPStateCriteria, "STATECPAMAXWINDMPH", StateCPAMaxWindMph, kStateCPAMaxWindMphDone);
    RiskCriterion* modeCrit = ModeRiskCriterion(ctx);
    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    if (!crit) {
        ReportRiskError(ctx, "StateRegionsInWindSwath");
        DoneFlag(ctx, kStateRegionsInWindSwathDone) = -1;
        return;
    }
    if (modeCrit)
        modeCrit->ResultText.clear();

    int best = 5;
    int hits = 0;
    QString list;
    int offset = 0;
    // Index 0 holds no region, hence the minus one; an empty count array gives -1 and the loop
    // does not run.
    const int regions = std::min<int>(rp.RPRegionCount, static_cast<int>(rp.RPRegionCountyCounts.size()) - 1);
    for (int r = 1; r <= regions && r < rp.RPRegionNames.size(); ++r) {
        // The counties lie region after region in one list that starts at 1. With counts 0, 5, 3
        // the offset for region 2 is 5 and its counties are entries 6 to 8.
        offset += rp.RPRegionCountyCounts[static_cast<size_t>(r - 1)];
        const QString& name = rp.RPRegionNames[r];
        for (int n = 1; n <= rp.RPRegionCountyCounts[static_cast<size_t>(r)]; ++n) {
            const auto e = static_cast<size_t>(offset + n);
            // Hurricane force begins at 74 mph, so 73 is still outside the swath.
            if (e >= rp.RPCountyPeakWindMph.size() || rp.RPCountyPeakWindMph[e] <= 73)
                continue;
            int m = 0;
            // The first level whose rule text contains the region name wins. The comparison is
            // case-sensitive, so rules must spell names as RPRegionNames does.
            for (int l = 1; l <= crit->LevelCount && l <= kRiskMaxLevels; ++l) {
                if (!name.isEmpty() && crit->Levels[static_cast<size_t>(l)].Rule.contains(name)) {
                    m = l;
                    break;
                }
            }
            if (m == 0)
                continue;  // a region no rule names is not counted
            if (m < best) {
                best = m;
                if (modeCrit)
                    modeCrit->ResultLevel = static_cast<int16_t>(m);
            }
            ++hits;
            list += name + QStringLiteral(" / ");
            // One county is enough; leaving the loop here counts a region once, however many of
            // its counties are hit.
            break;
        }
    }
    // This level follows the number of regions hit, not the rules they matched: none 3, one 2, two
    // or more 1.
    if (hits == 0) {
        crit->ResultText = QStringLiteral("None in hurricane swath");
        crit->ResultLevel = 3;
    } else if (hits == 1) {
        crit->ResultText = list + QStringLiteral(" (partial)");
        crit->ResultLevel = 2;
    } else {
        crit->ResultText = list;
        crit->ResultLevel = 1;
    }
    DoneFlag(ctx, kStateRegionsInWindSwathDone) = -1;
}

void StateHrsDaylightAfterOneWaySetup(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    EnsureStateTSWindHours(ctx);
    const int a = rp.RPStateTSWindHour;
    const int b = rp.RPOneWaySetupHours;
    int clockHour = 0;
    if (a >= 0 && a <= 72) {
        const QDateTime t = ctx.core.Time.HourlyLocalTime[static_cast<size_t>(a)];
        clockHour = t.isValid() ? t.time().hour() : 0;
    }
    const int c = OneWayAllowanceHours(a, clockHour, b);
    // Negative when the decision hour lies before the advisory. Arrival at hour 30, 14:00 local,
    // with 6 set-up hours: 30 - 35 = -5.
    rp.window.RPOneWayDecisionHour = a - c;
    // The -5 above gives 7 daylight hours; a decision at hour 5 would give 17 and is cut to 15.
    const int d = std::clamp(a - c + 12, 0, 15);
    GetAmountCategoryState(ctx, static_cast<float>(d));
    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    if (crit) {
        crit->ResultText = SignedNumText(d) + QStringLiteral(" daylight hours after Setup");
        // Too little time to set the one-way option up is the worst case,
        // never a green light.
        if (a <= b) {
            crit->ResultLevel = 1;
            crit->ResultText =
                a == b ? QStringLiteral(" No time left after Setup") : QStringLiteral(" not enough time for Setup");
        }
        // Tested last so that it overrides the set-up test above.
        if (a > 72) {
            crit->ResultLevel = 3;
            crit->ResultText = QStringLiteral(" Not computed..more than 72 hrs to 34kt");
        }
    }
    DoneFlag(ctx, kStateHrsDaylightAfterOneWaySetupDone) = -1;
}

void StateCloseToOneWaySetup(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    RunCriterionForKeyword(ctx, rp.RPStateCriteria, "STATEHRSDAYLIGHTAFTERONEWAYSETUP",
                           StateHrsDaylightAfterOneWaySetup, kStateHrsDaylightAfterOneWaySetupDone);
    float v = static_cast<float>(rp.window.RPOneWayDecisionHour);
    // 73 and more mean no decision within range. Taking elapsed hours off would turn 73 into an
    // apparently real 70.
    if (v < 73.0f)
        v -= static_cast<float>(rp.window.RPHoursSinceAdvisory);
    GetAmountCategoryState(ctx, std::fabs(v));
    const QString s = QStringLiteral(" at ") +
                      RiskAnswerDateTime(AddHoursToDate(AdvisoryLocalTime(ctx), rp.window.RPOneWayDecisionHour));
    // From 0 to just under 1 hour no branch sets a text, and the classifier's own text stands.
    if (RiskCriterion* crit = CurrentRiskCriterion(ctx, false)) {
        if (v < 0.0f) {
            // However long ago, a decision time already past is red: the
            // hours since it must not rate like hours still left.
            crit->ResultLevel = 1;
            crit->ResultText = SignedNumText(std::fabs(v)) + QStringLiteral(" hrs past OneWay Decision time ") + s;
        } else if (v >= 1.0f && v <= 72.0f)
            crit->ResultText = SignedNumText(v) + QStringLiteral(" hrs to OneWay Decision ") + s;
        else if (v > 72.0f)
            crit->ResultText = QStringLiteral(" greater than 72 hours to OneWay Decision");
    }
    DoneFlag(ctx, kStateCloseToOneWaySetupDone) = -1;
}

void StateHoursLeftForOneWayOption(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    EnsureStateTSWindHours(ctx);
    // The cap brings the 10000 of a state without such winds down to the usual 73.
    const float v = std::min(static_cast<float>(rp.RPStateTSWindHour), 73.0f);
    const QString s = QStringLiteral("TS Winds at ") +
                      RiskAnswerDateTime(AddHoursToDate(AdvisoryLocalTime(ctx), rp.RPStateTSWindHour));
    // Counted from now, not from the advisory: arrival at hour 20, three hours after the advisory,
    // leaves 17. The 73 passes through unchanged.
    const float w = v < 73.0f ? v - static_cast<float>(rp.window.RPHoursSinceAdvisory) : 73.0f;
    GetAmountCategoryState(ctx, v);
    if (RiskCriterion* crit = CurrentRiskCriterion(ctx, false)) {
        if (w < 1.0f) {
            crit->ResultLevel = 1;  // the winds are due now or already here
            crit->ResultText = s + QStringLiteral(" - No hours available");
        } else if (w <= 72.0f)
            crit->ResultText = SignedNumText(w) + QStringLiteral(" hrs left till ") + s;
        else
            crit->ResultText = QStringLiteral(" 72 hrs or more left");
    }
    DoneFlag(ctx, kStateHoursLeftForOneWayOptionDone) = -1;
}

void StateGetTouristOccupancy(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    EnsureStateConeHours(ctx);
    int best = 0;
    for (int i = 1; i <= rp.RPStateCountyCount; ++i) {
        const auto e = static_cast<size_t>(i);
        // The arrays count from 1 and may be shorter than RPStateCountyCount, so the scan ends at
        // the first index one of them lacks.
        if (e >= rp.RPCountyConeHour.size() || e >= rp.RPStateCountyEvacLoc.size() ||
            e >= rp.RPStateCountyHasEvacLoc.size())
            break;
        const int loc = rp.RPStateCountyEvacLoc[e];
        // Location 0 passes the range test, so the separate flag is what marks a county without a
        // location.
        if (!rp.RPStateCountyHasEvacLoc[e] || loc < 0 || loc >= ctx.evac.EvacLocCount())
            continue;
        const int occupancy = ctx.evac.EvacLocs[static_cast<size_t>(loc)].Occupancy;
        if (rp.RPCountyConeHour[e] < kRiskNoHour && occupancy > best)
            best = occupancy;
    }
    GetAmountCategoryState(ctx, static_cast<float>(best));
    if (RiskCriterion* crit = CurrentRiskCriterion(ctx, false)) {
        // best is also 0 when counties in the cone have no usable location or an occupancy of 0.
        // Values above 4 keep the classifier's text.
        switch (best) {
            case 0:
                crit->ResultText = QStringLiteral(" N/A (no counties in error cone)");
                break;
            case 1:
                crit->ResultText = QStringLiteral(" Low");
                break;
            case 2:
                crit->ResultText = QStringLiteral(" Medium ");
                break;
            case 3:
            case 4:
                crit->ResultText = QStringLiteral(" High");
                break;
            default:
                break;
        }
    }
}
