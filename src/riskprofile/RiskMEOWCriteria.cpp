#include "riskprofile/RiskMEOWCriteria.h"

#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskProfileState.h"
#include "track/TrackState.h"

namespace {

void Answer(RiskContext& ctx, InlandExtentAnswer (*rule)(int, int), RiskDoneFlagId flag, const char* routine)
{
    // The county profile's category rule sets RPAdjustedCat; its answer lands
    // at that criterion's position in the table of the current mode.
    RunCriterionForKeyword(ctx, ctx.rp.RPLocalCriteria, "EVACZONEUPONECAT", EvacZoneUpOneCat, kEvacZoneUpOneCatDone);
    if (RiskCriterion* crit = CurrentRiskCriterion(ctx, false)) {
        const InlandExtentAnswer a = rule(ctx.rp.RPAdjustedCat, ctx.track.MeanSpeed36);
        crit->ResultLevel = static_cast<int16_t>(a.Level);
        crit->ResultText = QString::fromLatin1(a.Text);
    } else {
        ReportRiskError(ctx, routine);
    }
    DoneFlag(ctx, flag) = -1;
}

}  // namespace

InlandExtentAnswer InlandExtentGeneral(int cat, int s)
{
    switch (cat) {
        case 2:
            return {2, " Extend to Inland Counties"};
        case 3:
            return s >= 15 ? InlandExtentAnswer{1, " Storm Exits above hurricane strength"}
                           : InlandExtentAnswer{2, " Extend to Inland Counties"};
        case 4:
        case 5:
            return s >= 10 ? InlandExtentAnswer{1, " Storm Exits above hurricane strength"}
                           : InlandExtentAnswer{2, " Extend to Inland Counties"};
        default:
            return {3, " Coastal counties only"};
    }
}

InlandExtentAnswer InlandExtentVirginia(int cat, int s)
{
    switch (cat) {
        case 2:
            if (s > 30)
                return {1, " Extends to Inland Localities"};
            if (s > 20)
                return {2, " A few Inland Localities"};
            return {3, " Coastal localities only"};
        case 3:
            return s > 10 ? InlandExtentAnswer{1, " Extends to Inland Localities"}
                          : InlandExtentAnswer{2, " A few Inland Localities"};
        case 4:
        case 5:
            return {1, " Extends to Inland Localities"};
        default:
            return {3, " Coastal localities only"};
    }
}

void StateInlandExtentMEOW(RiskContext& ctx)
{
    Answer(ctx, InlandExtentGeneral, kStateInlandExtentMEOWDone, "StateInlandExtentMEOW");
}

void StateInlandExtentMEOWVA(RiskContext& ctx)
{
    Answer(ctx, InlandExtentVirginia, kStateInlandExtentMEOWVADone, "StateInlandExtentMEOWVA");
}
