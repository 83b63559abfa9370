// The forecast peak wind at the county or in the state, the trend of the
// closest approach over the last four advisories, and the wind-decay
// envelope class of the county.
#include <algorithm>
#include <array>

#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "core/NumberText.h"
#include "riskprofile/RiskArrival.h"
#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskCone.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskMEOWCriteria.h"
#include "riskprofile/RiskVirginiaCriteria.h"
#include "riskprofile/RiskWind.h"
#include "track/HourlyTrack.h"
#include "track/TrackGeometry.h"
#include "track/TrackRecompute.h"
#include "track/TrackState.h"
#include "track/WindAtPoint.h"
#include "whatif/WhatIfState.h"

// Answers the wind, closest-approach and wind-decay envelope criteria from the hourly track in
// ctx.track, hours 0..72. Each criterion function finds its row with CurrentRiskCriterion and
// writes the level and text there, while the Ensure functions run a criterion by keyword and
// compute the value directly if its done flag is still 0. Peak winds, the closest hour and the
// chosen envelope stay behind in the shared profile state for other code to read. The track must
// already be that of the displayed advisory on entry. The trend criteria overwrite it with earlier
// advisories, so they have to rebuild it before they return.
int RiskMaxWindKt(const TrackState& track, const CountyRec& county)
{
    int best = 0;
    const HourSectorEdges* edges[3] = {&track.WindEdge34, &track.WindEdge50, &track.WindEdge64};
    const float boxes[3] = {8.0f, 5.0f, 3.0f};
    for (int h = 0; h <= 72; ++h) {
        const double clat = track.HourlyLat[static_cast<size_t>(h)];
        const double clon = track.HourlyLon[static_cast<size_t>(h)];
        for (int t = 0; t < 3; ++t) {
            // The boxes shrink from 8 to 5 to 3 degrees, so a county outside one is outside the
            // stronger fields' boxes too and break can end the hour. The test is in plain degrees,
            // without the cosine correction used for the distances below.
            if (std::fabs(county.RefLat[1] - clat) > boxes[t] || std::fabs(county.RefLon[1] - clon) > boxes[t])
                break;
            bool inside = false;
            // nearest covers the points tested so far whether or not they lie in the field; inside
            // alone decides if the wind is looked up.
            double nearest = 10000.0;
            int nearestSector = 0;
            int sector0 = 0;
            for (int i = 0; i < 5; ++i) {
                const double lat = county.RefLat[static_cast<size_t>(i)];
                const double lon = county.RefLon[static_cast<size_t>(i)];
                const double factor = CosLatFactorFor((clat + lat) / 2.0);
                const int s = SectorFromCentre(clat, clon, lat, lon);
                const GeoPoint edge = (*edges[t])[static_cast<size_t>(h)][static_cast<size_t>(s)];
                const double e = FlatDistanceDeg(clat, clon, edge.Lat, edge.Lon, factor);
                // Distances are in degrees, so 0.0833 is about 5 nm. The break also drops the
                // remaining points, but what earlier points found still counts.
                if (e < 0.0833)
                    break;  // this wind does not reach out that way
                if (i == 0)
                    sector0 = s;
                const int apart = std::abs(s - sector0);
                // Two points about 18 sectors apart lie on roughly opposite sides of the centre,
                // so the storm passes through the county even if no point is in the field. Setting
                // nearest to 0 keeps the distance test below from replacing it, and the wind is
                // looked up at the centre. The first point is compared with itself, giving 0, so
                // only later points can trigger this.
                if (apart >= 15 && apart <= 21) {
                    inside = true;
                    nearest = 0.0;
                    nearestSector = s;
                }
                const double p = FlatDistanceDeg(clat, clon, lat, lon, factor);
                if (p < nearest) {
                    nearest = p;
                    nearestSector = s;
                }
                if (p < e)
                    inside = true;
            }
            if (inside) {
                int16_t wind = 0;
                int16_t dir = 0;
                if (WindHereFromAZRAN(track, nearestSector, nearest, h, wind, dir))
                    best = std::max<int>(best, wind);
            }
        }
    }
    return best;
}

// The level comes from the row's amount rules in mph, while the text shows both units. Only the
// county table is used, and a location outside the county list is answered by
// AnswerOutsideCountyList before any wind is computed.
void CountyCPAMaxWindMph(RiskContext& ctx)
{
    if (AnswerOutsideCountyList(ctx, kCountyCPAMaxWindMphDone))
        return;
    const CountyRec* county = StateEntryCounty(ctx, FindStateCountyEntry(ctx, ctx.rp.RPLocationName));
    if (!county || !CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "CountyCPAMaxWindMph");
        DoneFlag(ctx, kCountyCPAMaxWindMphDone) = -1;
        return;
    }
    const int kt = RiskMaxWindKt(ctx.track, *county);
    const int mph = KtToMph(kt);
    // Anything below 34 kt is classified as 38 mph, so that the level agrees with the "<39Mph"
    // text: a peak of 20 kt and a peak of 0 both go in as 38.
    const int value = kt < 34 ? 38 : mph;
    GetAmountCategory(ctx, static_cast<float>(value));
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    crit->ResultText = value < 39 ? QStringLiteral(" <39Mph (34Kt)")
                                  : QLatin1Char(' ') + QString::number(mph) + QStringLiteral("Mph (") +
                                        QString::number(kt) + QStringLiteral("Kt)");
    DoneFlag(ctx, kCountyCPAMaxWindMphDone) = -1;
}

// Entries without a county record are set to 0, so no old value survives in the filled range. On a
// tie the earlier entry keeps the name, and bestName is not written when every wind is 0.
int FillStatePeakWinds(RiskContext& ctx, QString* bestName)
{
    RiskProfileState& rp = ctx.rp;
    int best = 0;
    for (int j = 1; j <= rp.RPStateCountyCount && j < static_cast<int>(rp.RPCountyPeakWindMph.size()); ++j) {
        const CountyRec* county = StateEntryCounty(ctx, j);
        const int mph = county ? KtToMph(RiskMaxWindKt(ctx.track, *county)) : 0;
        rp.RPCountyPeakWindMph[static_cast<size_t>(j)] = static_cast<int16_t>(mph);
        if (mph > best) {
            best = mph;
            if (bestName)
                *bestName = rp.RPStateCountyNames.value(j);
        }
    }
    return best;
}

void EnsureStatePeakWinds(RiskContext& ctx)
{
    // The criterion fills RPCountyPeakWindMph through FillStatePeakWinds as a by-product. The
    // direct call is for a state table that leaves the flag at 0, and it needs no name because
    // only the array is wanted.
    RunCriterionForKeyword(ctx, ctx.rp.RPStateCriteria, "STATECPAMAXWINDMPH", &StateCPAMaxWindMph,
                           kStateCPAMaxWindMphDone);
    if (DoneFlag(ctx, kStateCPAMaxWindMphDone) == 0)
        FillStatePeakWinds(ctx, nullptr);
}

int CountyClosestHour(const TrackState& track, const CountyRec& county);

void EnsureCountyCPAHour(RiskContext& ctx)
{
    // CountyCPARelativeMovement stores the closest hour while measuring the displayed advisory, so
    // a second pass over the track is needed only if its flag is still 0. Without a county entry
    // RPCountyCPAHour keeps its previous value.
    RunCriterionForKeyword(ctx, ctx.rp.RPLocalCriteria, "COUNTYCPARELATIVEMOVEMENT", &CountyCPARelativeMovement,
                           kCountyCPARelativeMovementDone);
    if (DoneFlag(ctx, kCountyCPARelativeMovementDone) != 0)
        return;
    if (const CountyRec* county = StateEntryCounty(ctx, FindStateCountyEntry(ctx, ctx.rp.RPLocationName)))
        ctx.rp.RPCountyCPAHour = static_cast<int16_t>(CountyClosestHour(ctx.track, *county));
}

void StateCPAMaxWindMph(RiskContext& ctx)
{
    QString bestName;
    // Filled before the row is checked, so the county winds are there for other readers even when
    // this criterion ends in an error.
    const int best = FillStatePeakWinds(ctx, &bestName);
    if (!CurrentRiskCriterion(ctx, false)) {
        ReportRiskError(ctx, "StateCPAMaxWindMph");
        DoneFlag(ctx, kStateCPAMaxWindMphDone) = -1;
        return;
    }
    GetAmountCategoryState(ctx, static_cast<float>(best));
    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    // ResultText is read here after GetAmountCategoryState and then wrapped, so the classification
    // has to come first. A best of 39 or more implies that some entry set bestName, so the second
    // form has a name to show.
    crit->ResultText = best < 39 ? QStringLiteral(" less than 34kt (39mph)")
                                 : QLatin1Char(' ') + crit->ResultText + QStringLiteral(" mph in ") + bestName;
    DoneFlag(ctx, kStateCPAMaxWindMphDone) = -1;
}

namespace {

// Smallest distance in degrees from the hourly track (hours 0..72) to the
// target points; hour receives the first hour of it.
float ClosestDeg(const TrackState& track, const std::vector<std::pair<float, float>>& targets, int* hour)
{
    float best = 10000.0f;
    for (int h = 0; h <= 72; ++h) {
        const double clat = track.HourlyLat[static_cast<size_t>(h)];
        const double clon = track.HourlyLon[static_cast<size_t>(h)];
        const double factor = CosLatFactorFor(clat);
        for (const auto& [lat, lon] : targets) {
            const double d = FlatDistanceDeg(clat, clon, lat, lon, factor);
            if (d < best) {
                best = d;
                if (hour)
                    *hour = h;
            }
        }
    }
    return best;
}

// The closest-approach distances D(1..4) in nm of the displayed advisory and
// the three before it (the first advisory measured again where there are
// fewer). measure(n) reads the track of step n. The displayed advisory's
// track is rebuilt afterwards.
template <typename Measure>
std::array<float, 5> FourAdvisoryDistances(RiskContext& ctx, Measure measure)
{
    // Element 0 stays unused, so tests over all four distances must start at begin() + 1.
    std::array<float, 5> d{};
    CoreState& core = ctx.core;
    const int saved = core.ActiveAdvy;
    const bool five = core.FiveDayMode != 0;
    const HourlyTimeView times = TimeViewOf(core.Time);
    for (int n = 1; n <= 4; ++n) {
        // Step 1 measures the track as it stands. The index stops at 1: with advisory 2 displayed,
        // the four steps measure advisories 2, 1, 1 and 1.
        if (n >= 2 && core.ActiveAdvy > 1)
            --core.ActiveAdvy;
        if (n >= 2)
            ComputeHrlyPosits(ctx.track, core.Active(), five, times);
        d[static_cast<size_t>(n)] = measure(n);
    }
    // The index has to be restored before RecomputeTrack, or the track would be rebuilt for the
    // older advisory the loop ended on.
    core.ActiveAdvy = saved;
    RecomputeTrack(ctx.track, core, ctx.reporter);
    return d;
}

QString TrendText(const std::array<float, 5>& m)
{
    // Index 4 is the oldest advisory, so the text reads from oldest to newest.
    return ShortNumber(RoundHalfEven(m[4])) + QStringLiteral("n.m.-->") + ShortNumber(RoundHalfEven(m[3])) +
           QStringLiteral("-->") + ShortNumber(RoundHalfEven(m[2])) + QStringLiteral("-->") +
           ShortNumber(RoundHalfEven(m[1]));
}

}  // namespace

namespace {
std::vector<std::pair<float, float>> CountyMeanPoint(const CountyRec& county)
{
    float mlat = 0, mlon = 0;
    for (int k = 0; k < 5; ++k) {
        mlat += county.RefLat[static_cast<size_t>(k)];
        mlon += county.RefLon[static_cast<size_t>(k)];
    }
    return {{mlat / 5.0f, mlon / 5.0f}};
}
}  // namespace

int CountyClosestHour(const TrackState& track, const CountyRec& county)
{
    int hour = 0;
    ClosestDeg(track, CountyMeanPoint(county), &hour);
    return hour;
}

void CountyCPARelativeMovement(RiskContext& ctx)
{
    if (AnswerOutsideCountyList(ctx, kCountyCPARelativeMovementDone)) {
        ctx.rp.RPCountyCPAHour = 0;
        return;
    }
    const CountyRec* county = StateEntryCounty(ctx, FindStateCountyEntry(ctx, ctx.rp.RPLocationName));
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    if (!county || !crit) {
        ReportRiskError(ctx, "CountyCPARelativeMovement");
        DoneFlag(ctx, kCountyCPARelativeMovementDone) = -1;
        return;
    }
    const std::vector<std::pair<float, float>> target = CountyMeanPoint(*county);
    // The hour is kept only for step 1, the displayed advisory; the later steps measure older
    // tracks. Degrees times 60 gives nautical miles.
    const auto d = FourAdvisoryDistances(ctx, [&](int n) {
        int hour = 0;
        const float deg = ClosestDeg(ctx.track, target, &hour);
        if (n == 1)
            ctx.rp.RPCountyCPAHour = static_cast<int16_t>(hour);
        return deg * 60.0f;
    });
    // Running means from the oldest advisory, the sum kept in whole miles.
    std::array<float, 5> m{};
    // Distances of 400, 300, 200 and 100 nm, oldest first, give sums 400, 700, 1000 and 1100 and
    // means 400, 350, 333.3 and 275, which fall steadily and give level 1. Because the sum is
    // whole, one distance measured four times gives four equal means and so no false trend.
    int64_t sum = 0;
    for (int n = 4, count = 1; n >= 1; --n, ++count) {
        sum = RoundHalfEven(static_cast<float>(sum) + d[static_cast<size_t>(n)]);
        m[static_cast<size_t>(n)] = static_cast<float>(sum) / static_cast<float>(count);
    }
    int level = 2;
    if (m[1] < m[2] && m[2] < m[3] && m[3] < m[4])
        level = 1;
    else if (m[1] > m[2] && m[2] > m[3] && m[3] > m[4])
        level = 3;
    // These two tests override the trend: a storm whose means all stay within 50 nm is level 1
    // even while receding, and one whose means all stay at 300 nm or more is level 3 even while
    // approaching.
    if (std::all_of(m.begin() + 1, m.end(), [](float v) { return v <= 50.0f; }))
        level = 1;
    if (std::all_of(m.begin() + 1, m.end(), [](float v) { return v >= 300.0f; }))
        level = 3;
    crit = CurrentRiskCriterion(ctx, true);
    crit->ResultLevel = static_cast<int16_t>(level);
    crit->ResultText = QLatin1Char(' ') + TrendText(m);
    DoneFlag(ctx, kCountyCPARelativeMovementDone) = -1;
}

void StateCPARelativeMovement(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    // Must run before RPLandfallHours is read below to decide whether the centre reaches the
    // landfall area.
    EnsureLandfallHours(ctx, rp.RPStateCriteria);
    if (!CurrentRiskCriterion(ctx, false)) {
        ReportRiskError(ctx, "StateCPARelativeMovement");
        DoneFlag(ctx, kStateCPARelativeMovementDone) = -1;
        return;
    }
    // Every reference point of every county whose code starts with the state code is a target, so
    // the distance is to the nearest point of the whole state, not to a mean point as for the
    // county.
    std::vector<std::pair<float, float>> targets;
    const QString code = rp.RPStateCode.toUpper();
    for (const CountyRec& c : ctx.map.Counties)
        if (c.CountyCode.left(2).toUpper() == code)
            for (int k = 0; k < 5; ++k)
                targets.emplace_back(c.RefLat[static_cast<size_t>(k)], c.RefLon[static_cast<size_t>(k)]);
    const bool landed = rp.window.RPLandfallHours < kRiskNoHour;
    const auto d = FourAdvisoryDistances(ctx, [&](int) {
        // A forecast landfall makes all four distances 0, which the 50 nm test turns into level 1.
        // A state without counties gets four equal, very large distances and stays at level 2.
        if (landed || targets.empty())
            return landed ? 0.0f : 10000.0f * 60.0f;
        return ClosestDeg(ctx.track, targets, nullptr) * 60.0f;
    });
    // Distances that never grew from the oldest advisory to the newest, and
    // shrank at least once, are an approach; equal distances (a storm's
    // first advisory measured four times) show no trend either way.
    int level = 2;
    if (d[1] <= d[2] && d[2] <= d[3] && d[3] <= d[4] && d[1] < d[4])
        level = 1;
    else if (d[1] >= d[2] && d[2] >= d[3] && d[3] >= d[4] && d[1] > d[4])
        level = 3;
    if (std::all_of(d.begin() + 1, d.end(), [](float v) { return v <= 50.0f; }))
        level = 1;
    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    crit->ResultLevel = static_cast<int16_t>(level);
    crit->ResultText = TrendText(d);
    DoneFlag(ctx, kStateCPARelativeMovementDone) = -1;
}

MEOWChoice ChooseMEOWClasses(const QString& stateCode, int meowRegionCode, float lon0, int adjustedCat, int meanSpeed36,
                             MEOWChoice last)
{
    // Starting from last means that a state matching no branch keeps its region and both classes
    // unchanged.
    MEOWChoice c = last;
    int steps = -1;  // 0 Gulf/Southeast, 1 Northeast
    if (stateCode == QLatin1String("FL")) {
        c.Basin = lon0 >= 81.0f ? 3 : 2;
        steps = 0;
    } else if (stateCode == QLatin1String("VA")) {
        c.Basin = 1;
        steps = 1;
    } else if (meowRegionCode == 0 || meowRegionCode == 1) {
        steps = 0;
    } else if (meowRegionCode == 2) {
        steps = 1;
    }
    static const int kWinds[] = {70, 85, 103, 120, 143, 160};
    // A category outside 0..5 gives wind 0 and so the lowest class, 65.
    const int w = (adjustedCat >= 0 && adjustedCat <= 5) ? kWinds[adjustedCat] : 0;
    const int s = meanSpeed36;
    if (steps == 0) {
        // Winds are stepped down to a class: category 3 is 120 kt, which gives 105 here but 110 in
        // the Northeast steps. A mean speed of 19 gives 17 here and 20 there.
        c.MaxWind = w >= 125 ? 125 : w >= 105 ? 105 : w >= 85 ? 85 : 65;
        c.FwdSpeed = s >= 20 ? 22 : s >= 15 ? 17 : s >= 10 ? 12 : 8;
    } else if (steps == 1) {
        c.MaxWind = w >= 110 ? 110 : w >= 95 ? 95 : w >= 80 ? 80 : 65;
        c.FwdSpeed = s >= 48 ? 50 : s >= 38 ? 40 : s >= 28 ? 30 : s >= 18 ? 20 : 10;
    }
    return c;
}

void CountyMaxMEOWForce(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    // Both evacuation-zone criteria are run ahead of the RPAdjustedCat read that picks the
    // envelope's wind class.
    RunCriterionForKeyword(ctx, rp.RPLocalCriteria, "EVACZONEUPONECAT", &EvacZoneUpOneCat, kEvacZoneUpOneCatDone);
    RunCriterionForKeyword(ctx, rp.RPLocalCriteria, "EVACZONEUPONECATVA", &EvacZoneUpOneCatVA, kEvacZoneUpOneCatVADone);
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    if (!crit) {
        ReportRiskError(ctx, "CountyMaxMEOWForce");
        DoneFlag(ctx, kCountyMaxMEOWForceDone) = -1;
        return;
    }
    if (AnswerOutsideCountyList(ctx, kCountyMaxMEOWForceDone))
        return;
    EnsureStateConeHours(ctx);
    const int j = FindStateCountyEntry(ctx, rp.RPLocationName);
    // A county outside the error cone is answered here, before the envelope is chosen, so the
    // envelope in place is left as it was.
    if (j > 0 && j < static_cast<int>(rp.RPCountyConeHour.size()) &&
        rp.RPCountyConeHour[static_cast<size_t>(j)] >= kRiskNoHour) {
        crit->ResultLevel = 3;
        crit->ResultText = QStringLiteral(" Not in error cone");
        return;
    }
    WindEnvelopeData& env = ctx.whatif.Envelopes;
    const MEOWChoice chosen =
        ChooseMEOWClasses(rp.RPStateCode, rp.RPMEOWRegionCode, ctx.track.HourlyLon[0], rp.RPAdjustedCat,
                          ctx.track.MeanSpeed36, {env.MEOWBasin, env.MEOWMaxWind, env.MEOWFwdSpeed});
    // The envelope chosen stays in place, so a later envelope display starts from it.
    env.MEOWBasin = static_cast<int16_t>(chosen.Basin);
    env.MEOWMaxWind = static_cast<int16_t>(chosen.MaxWind);
    env.MEOWFwdSpeed = static_cast<int16_t>(chosen.FwdSpeed);
    rp.MEOWBasin = env.MEOWBasin;
    rp.MEOWMaxWind = env.MEOWMaxWind;
    rp.MEOWFwdSpeed = env.MEOWFwdSpeed;
    // Call this only after the chosen classes are stored, and read RPCountyMEOWClass only after
    // it.
    ComputeRPMEOWEffects(ctx);
    // A location without an entry in range counts as class 0 and is reported as not in the
    // envelope. Class 1 and class 0 share level 3 and differ only in the text.
    const int cls =
        (j > 0 && j < static_cast<int>(rp.RPCountyMEOWClass.size())) ? rp.RPCountyMEOWClass[static_cast<size_t>(j)] : 0;
    if (cls >= 3) {
        crit->ResultLevel = 1;
        crit->ResultText = QStringLiteral(" Hurricane force");
    } else if (cls == 2) {
        crit->ResultLevel = 2;
        crit->ResultText = QStringLiteral(" 50 Kt (58mph)");
    } else if (cls == 1) {
        crit->ResultLevel = 3;
        crit->ResultText = QStringLiteral(" 34 Kt (39mph)");
    } else {
        crit->ResultLevel = 3;
        crit->ResultText = QStringLiteral(" Not in MEOW (<34Kt)");
    }
    DoneFlag(ctx, kCountyMaxMEOWForceDone) = -1;
}
