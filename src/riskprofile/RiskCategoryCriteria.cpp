// The storm's Saffir-Simpson category now, before landfall and at its
// forecast peak, and the evacuation category the profile recommends.
#include <algorithm>

#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/NumberText.h"
#include "riskprofile/RiskArrival.h"
#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "track/TrackState.h"

namespace {

// Rates v in the profile of the current mode, county or state, so one criterion routine serves
// both. It replaces the row's answer text, which is why callers add their words afterwards.
void ModeAmount(RiskContext& ctx, float v)
{
    if (IsLocalMode(ctx))
        GetAmountCategory(ctx, v);
    else
        GetAmountCategoryState(ctx, v);
}

void ModeDifference(RiskContext& ctx, float v)
{
    if (IsLocalMode(ctx))
        GetDifferenceCategory(ctx, v);
    else
        GetDifferenceCategoryState(ctx, v);
}

}  // namespace

// Rates the category of the wind at the first track point. The done flag is set on failure too, so
// a caller that tests it for 0 does not run the routine again.
void CurrentCatOfStorm(RiskContext& ctx)
{
    if (!ModeRiskCriterion(ctx)) {
        ReportRiskError(ctx, "CurrentCatOfStorm");
        DoneFlag(ctx, kCurrentCatOfStormDone) = -1;
        return;
    }
    const int c = SaffirSimpsonCategory(ctx.core.Active().Points[0].MaxWind);
    ModeAmount(ctx, static_cast<float>(c));
    RiskCriterion* crit = ModeRiskCriterion(ctx);
    crit->ResultText = QStringLiteral(" Cat ") + crit->ResultText;
    DoneFlag(ctx, kCurrentCatOfStormDone) = -1;
}

// Compares the highest category forecast up to landfall with the category now. From category 1 to
// a peak of 3 the change is 2 and the answer names 3.
void CatOfStormChangeFromCurrent(RiskContext& ctx)
{
    if (!ModeRiskCriterion(ctx)) {
        ReportRiskError(ctx, "CatOfStormChangeFromCurrent");
        DoneFlag(ctx, kCatOfStormChangeFromCurrentDone) = -1;
        return;
    }
    // Comes before RPLandfallHours is read, since that hour decides how far the search for the
    // peak goes.
    EnsureLandfallHours(ctx, ctx.rp.ModeCriteria());
    const int now = SaffirSimpsonCategory(ctx.core.Active().Points[0].MaxWind);
    // Hours past 72 are left out. With a landfall hour of 0 the loop does not run, the peak stays
    // 0 and the answer is "Same or decrease".
    const int last = std::min<int>(ctx.rp.window.RPLandfallHours, 72);
    int peak = 0;
    for (int h = 1; h <= last; ++h)
        peak = std::max(peak, SaffirSimpsonCategory(ctx.track.HourlyMaxWind[static_cast<size_t>(h)]));
    const int change = peak - now;
    ModeDifference(ctx, static_cast<float>(change));
    RiskCriterion* crit = ModeRiskCriterion(ctx);
    // The category named is the peak before landfall, the one the change
    // was measured to (a storm may peak higher after landfall).
    if (change > 0)
        crit->ResultText = QLatin1Char(' ') + crit->ResultText + QStringLiteral(" to") + SignedNumText(peak);
    else
        crit->ResultText = QStringLiteral(" Same or decrease");
    DoneFlag(ctx, kCatOfStormChangeFromCurrentDone) = -1;
}

// Rates how many mph the forecast peak wind lies below the start of the next category.
void WithinMphOfNextCat(RiskContext& ctx)
{
    if (!ModeRiskCriterion(ctx)) {
        ReportRiskError(ctx, "WithinMphOfNextCat");
        DoneFlag(ctx, kWithinMphOfNextCatDone) = -1;
        return;
    }
    // The peak is in knots and the limits below are in mph, so it is converted and rounded first:
    // 90 kt becomes 103.57, then 104 mph.
    const int64_t mph = RoundHalfEven(static_cast<float>(ctx.track.NHCMaxWind * 1.1508f));
    int limit = 74;
    if (mph >= 74) {
        static const int kLimits[] = {0, 74, 96, 111, 131, 156};
        // The index is the next category, so entry 0 is not used. A category 2 peak of 104 mph
        // takes 111 and leaves 7 mph. Category 5 has no next one and stays on 156, so the result
        // is zero or negative from 156 mph up.
        limit = kLimits[std::clamp(ctx.track.NHCMaxCategory + 1, 1, 5)];
    }
    ModeAmount(ctx, static_cast<float>(limit - mph));
    RiskCriterion* crit = ModeRiskCriterion(ctx);
    crit->ResultText = QLatin1Char(' ') + crit->ResultText + QStringLiteral(" mph");
    DoneFlag(ctx, kWithinMphOfNextCatDone) = -1;
}

// Raises the evacuation category by one when either the margin to the next category or the time to
// landfall is rated red or yellow. It runs those two criteria itself if they have not run yet, so
// the order of rows in the table does not matter.
void EvacZoneUpOneCat(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    const RiskCriteriaTable& table = rp.ModeCriteria();
    bool raise = false;
    // The routines called below write into the row at RPCurrent, so it is pointed at each matching
    // row in turn and put back afterwards. Without that the final answer would land in the wrong
    // row.
    const int16_t g0 = rp.RPCurrentGroup;
    const int16_t c0 = rp.RPCurrentCriterion;
    for (int g = 1; g < static_cast<int>(table.Groups.size()); ++g) {
        for (int c = 1; c < static_cast<int>(table.Groups[static_cast<size_t>(g)].Criteria.size()); ++c) {
            const RiskCriterion& row = table.Groups[static_cast<size_t>(g)].Criteria[static_cast<size_t>(c)];
            const bool mph = KeywordIs(row, "WITHINMPHOFNEXTCAT");
            const bool land = KeywordIs(row, "STATECPAHOURSTOLANDFALL");
            if (!mph && !land)
                continue;
            rp.RPCurrentGroup = static_cast<int16_t>(g);
            rp.RPCurrentCriterion = static_cast<int16_t>(c);
            if (mph && DoneFlag(ctx, kWithinMphOfNextCatDone) == 0)
                WithinMphOfNextCat(ctx);
            if (land && DoneFlag(ctx, kStateCPAHoursToLandfallDone) == 0)
                StateCPAHoursToLandfall(ctx);
            // Read only after the routine has run, because that is what fills in the level. A row
            // whose flag was already set gives the level it holds.
            const int16_t level = table.Groups[static_cast<size_t>(g)].Criteria[static_cast<size_t>(c)].ResultLevel;
            if (level == 1 || level == 2)
                raise = true;
            rp.RPCurrentGroup = g0;
            rp.RPCurrentCriterion = c0;
        }
    }
    const int nhcCat = ctx.track.NHCMaxCategory;
    // Kept within 1 to 5 because it selects a column of the clearance table: a raised 2 becomes 3,
    // a raised 5 stays 5, and 0 becomes 1 even when not raised. It is set before the row is looked
    // up, so the clearance routines get it even when there is no current row.
    rp.RPAdjustedCat = static_cast<int16_t>(std::clamp(raise ? nhcCat + 1 : nhcCat, 1, 5));
    if (RiskCriterion* crit = ModeRiskCriterion(ctx)) {
        const bool hurricane = ctx.track.NHCMaxWind >= 64;
        crit->ResultLevel = raise ? 1 : 3;
        // The answer names the category the clearance times are taken for.
        if (raise)
            crit->ResultText = hurricane
                                   ? QStringLiteral(" Yes..Evac Zones Up 1 to   Cat") + SignedNumText(rp.RPAdjustedCat)
                                   : QStringLiteral(" Yes..Evac Zones Up to Cat") + SignedNumText(rp.RPAdjustedCat);
        else
            crit->ResultText = hurricane
                                   ? QStringLiteral(" No..Evac Zones should remain for  Cat") + SignedNumText(nhcCat)
                                   : QStringLiteral(" No..Evac Zones should remain for  Cat 0");
    }
    DoneFlag(ctx, kEvacZoneUpOneCatDone) = -1;
}
