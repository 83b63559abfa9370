/*
 * Rates how far inland hurricane winds reach and finds the envelope contour that holds each county
 * of the state list. Both inland-extent procedures go through Answer, which settles the evacuation
 * category, hands it with the mean speed to a rule function and stores the level and text that
 * come back. The rule functions depend on their two arguments alone. ComputeRPMEOWEffects stands
 * apart from this path: it writes classes for counties and answers no criterion.
 */
#include "riskprofile/RiskMEOWCriteria.h"

#include <algorithm>

#include <QPoint>

#include "basemap/MapRegion.h"
#include "basemap/MapState.h"
#include "basemap/MapTransform.h"
#include "core/NumberText.h"
#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskProfileState.h"
#include "track/TrackState.h"
#include "whatif/WhatIfState.h"
#include "whatif/WindEnvelopeData.h"

namespace {

// The category criterion has to run before rule is called, because rule is given the RPAdjustedCat
// it sets. When its flag is already raised, the category of the earlier run is used. The routine
// name serves only the failure message.
void Answer(RiskContext& ctx, InlandExtentAnswer (*rule)(int, int), RiskDoneFlagId flag, const char* routine)
{
    // The county profile's category rule sets RPAdjustedCat; its answer lands
    // at that criterion's position in the table of the current mode.
    RunCriterionForKeyword(ctx, ctx.rp.RPLocalCriteria, "EVACZONEUPONECAT", EvacZoneUpOneCat, kEvacZoneUpOneCatDone);
    // Looked up after the run above, which moves RPCurrent and puts it back. The false picks the
    // state table whatever RPMode says.
    if (RiskCriterion* crit = CurrentRiskCriterion(ctx, false)) {
        const InlandExtentAnswer a = rule(ctx.rp.RPAdjustedCat, ctx.track.MeanSpeed36);
        crit->ResultLevel = static_cast<int16_t>(a.Level);
        crit->ResultText = QString::fromLatin1(a.Text);
    } else {
        ReportRiskError(ctx, routine);
    }
    // Raised on the failure path as well, so a caller that honours the flag does not repeat the
    // message before the next reset.
    DoneFlag(ctx, flag) = -1;
}

}  // namespace

// The stronger the category, the less speed level 1 takes: at 12 kt category 3 stays at level 2,
// while category 4 is at level 1. Category 2 ignores the speed, and a category outside 2..5 gets
// level 3.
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

// The limits are exclusive here, unlike in InlandExtentGeneral: category 2 gives level 2 at 30 kt
// and level 1 from 31, and category 3 needs 11 kt for level 1.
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

void ComputeRPMEOWEffects(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    const MapState& map = ctx.map;
    std::vector<int16_t>& countyClass = ctx.whatif.MEOWClass;
    // The per-county table is written only while it has exactly one slot for each county of the
    // map; otherwise just the list's own classes are filled.
    const bool tableSized = static_cast<int>(countyClass.size()) == map.CountyCount();
    // Entries count from 1, hence the size less one as upper bound. An empty vector gives -1 and
    // the loops do not run.
    const int count = std::min<int>(rp.RPStateCountyCount, static_cast<int>(rp.RPCountyMEOWClass.size()) - 1);
    auto countyOf = [&rp, &map](int i) -> int {
        const auto e = static_cast<size_t>(i);
        // An entry beyond the vectors or without a county gives -1, as does an index outside the
        // map, so the loops below can skip it with one test.
        if (e >= rp.RPStateCountyIndex.size() || e >= rp.RPStateCountyHasCounty.size() || !rp.RPStateCountyHasCounty[e])
            return -1;
        const int idx = rp.RPStateCountyIndex[e];
        return idx >= 0 && idx < map.CountyCount() ? idx : -1;
    };
    // Clearing comes before the envelope lookup, so that a basin without points leaves zeros and
    // not the classes of the envelope used before.
    for (int i = 1; i <= count; ++i) {
        rp.RPCountyMEOWClass[static_cast<size_t>(i)] = 0;
        if (const int idx = countyOf(i); idx >= 0 && tableSized)
            countyClass[static_cast<size_t>(idx)] = 0;
    }
    const WindEnvelopeData& env = ctx.whatif.Envelopes;
    const std::vector<MEOWPointRec>* points = env.RegionPoints(env.MEOWBasin);
    if (!points)
        return;
    // Contours and reference points must both pass through this function, since the test compares
    // them in the same pixels. On the substitute grid latitude 25.5 and longitude 80.25 become
    // (-8025, -2550).
    auto toPixel = [&map](float lat, float lon) {
        if (map.Transform.IsValid())
            return map.Transform.ToPixel(lat, lon);
        return QPoint(static_cast<int>(RoundHalfEven(-lon * 100.0)), static_cast<int>(RoundHalfEven(-lat * 100.0)));
    };
    // Rising contours: a county ends with the highest one that holds it.
    for (int c = 1; c <= kMEOWClasses; ++c) {
        std::vector<QPoint> poly;
        for (const MEOWPointRec& p : EnvelopeContour(*points, env.MEOWMaxWind, env.MEOWFwdSpeed, c))
            poly.push_back(toPixel(p.Lat, p.Lon));
        // A contour without points is passed over, and the counties keep the class a lower one
        // gave them.
        if (poly.empty())
            continue;
        const MapRegion region = MapRegion::FromPolygon(poly.data(), static_cast<int>(poly.size()), Qt::WindingFill);
        for (int i = 1; i <= count; ++i) {
            const int idx = countyOf(i);
            if (idx < 0)
                continue;
            const CountyRec& county = map.Counties[static_cast<size_t>(idx)];
            // One reference point inside is enough, so the search stops at the first hit.
            for (size_t k = 0; k < county.RefLat.size(); ++k) {
                if (region.Contains(toPixel(county.RefLat[k], county.RefLon[k]))) {
                    rp.RPCountyMEOWClass[static_cast<size_t>(i)] = static_cast<int16_t>(c);
                    if (tableSized)
                        countyClass[static_cast<size_t>(idx)] = static_cast<int16_t>(c);
                    break;
                }
            }
        }
    }
}
