/*
 * Spreads the advisory's few forecast points over every hour of the track. Quadrant radii first
 * become sector profiles stored at the hours of points 1 to 6; the hourly loop then interpolates
 * wind and radii between the two points around each hour. The radius arrays are both source and
 * target of that loop, so the hours must run upwards: the row at the far end of a leg has to hold
 * its profile until the loop gets there. Edge points come last, because they are computed from the
 * finished radii.
 */
#include "track/WindRadii.h"

#include <algorithm>

#include "core/AdvyRec.h"
#include "core/Basin.h"
#include "core/NumberText.h"
#include "track/TrackErrorContext.h"
#include "track/WindEdges.h"

std::array<int16_t, kSectors> SectorProfile(int ne, int se, int sw, int nw, int workValue)
{
    std::array<int16_t, kSectors> p{};
    if (ne <= 0 && se <= 0 && sw <= 0 && nw <= 0)
        return p;
    // Filling comes after the all-zero test; done earlier, it would turn an absent wind field into
    // a small ring of workValue.
    auto fill = [workValue](int q) { return q == 0 ? workValue : q; };
    const double q1 = fill(ne), q2 = fill(se), q3 = fill(sw), q4 = fill(nw);
    auto blend = [](double from, double to, int steps) {
        return static_cast<int16_t>(RoundHalfEven(from + (to - from) * steps / 9.0));
    };
    // North lies inside the blend from NW to NE, which starts at sector 31. Sector 0 is therefore
    // already 5 steps along, and sector 3 is 8.
    for (int s = 0; s <= 3; ++s)
        p[s] = blend(q4, q1, s + 5);
    for (int s = 4; s <= 12; ++s)
        p[s] = blend(q1, q2, s - 4);
    for (int s = 13; s <= 21; ++s)
        p[s] = blend(q2, q3, s - 13);
    for (int s = 22; s <= 30; ++s)
        p[s] = blend(q3, q4, s - 22);
    for (int s = 31; s <= 35; ++s)
        p[s] = blend(q4, q1, s - 31);
    auto mean = [&p](int a, int b) { return static_cast<int16_t>(RoundHalfEven((p[a] + p[b]) / 2.0)); };
    // None of the neighbours read here is itself replaced, so the order of these five lines does
    // not matter. With NE 90 and the other quadrants at 8, sectors 3 and 5 are both 81, and the
    // peak at sector 4 drops from 90 to 81.
    p[36] = mean(35, 1);
    p[31] = mean(30, 32);
    p[22] = mean(21, 23);
    p[13] = mean(12, 14);
    p[4] = mean(3, 5);
    return p;
}

int RoundWindToFive(int kt)
{
    // 57 splits into 50 and 7 and gives 55; 58 gives 60.
    const int ten = (kt / 10) * 10;
    const int r = kt - ten;
    if (r <= 2)
        return ten;
    if (r <= 7)
        return ten + 5;
    return ten + 10;
}

int16_t NHCCategoryOfWind(int kt)
{
    // The Saffir-Simpson scale with everything below category 2 as 1.
    return static_cast<int16_t>(std::max(1, SaffirSimpsonCategory(kt)));
}

namespace {

// The stretch of track around one hour: a and b are hours that index the hourly arrays, and f is
// the fraction of the way from a to b.
struct Leg {
    int a = 0;
    int b = 0;
    float f = 0.0f;
};

// Each test is strict, so a point's own hour opens the next leg with f = 0 and takes that point's
// values. The first leg is 9 - o hours long: with o = 3, hour 2 lies 2/6 along it.
Leg LegOfHour(int h, const std::array<int16_t, kFcstPoints + 1>& p, int o, bool fiveDay)
{
    auto frac = [](int num, int den) { return static_cast<float>(num) / static_cast<float>(den); };
    if (h < p[2])
        return {p[1], p[2], frac(h, 9 - o)};
    if (h < p[3])
        return {p[2], p[3], frac(h - p[2], 12)};
    if (h < p[4])
        return {p[3], p[4], frac(h - p[3], 12)};
    if (h < p[5])
        return {p[4], p[5], frac(h - p[4], 12)};
    if (h < p[6])
        return {p[5], p[6], frac(h - p[5], 24)};
    // From the last point of the mode on, both ends are that point, which holds its value level.
    if (!fiveDay)
        return {p[6], p[6], 1.0f};
    if (h < p[7])
        return {p[6], p[7], frac(h - p[6], 24)};
    if (h < p[8])
        return {p[7], p[8], frac(h - p[7], 24)};
    return {p[8], p[8], 1.0f};
}

}  // namespace

bool ComputeHrlyRanges(TrackState& ts, const AdvyRec& advy, bool fiveDayMode, const std::array<int16_t, 10>& avgErr,
                       const TrackErrorContext* ctx)
{
    // The point hours depend on the mode, so a track computed for the other mode is refused too,
    // before anything is changed.
    if (!ts.HasTrack || ts.ComputedFiveDayMode != fiveDayMode) {
        if (ctx != nullptr)
            ctx->Report(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument"),
                        QStringLiteral("was generated in ComputeHrlyRanges routine"));
        return false;
    }
    const auto& p = ts.FcstPointHours;
    const int o = ts.FcstHourOffset;
    const int realPoints = ts.RealFcstPointCount;
    // Points after the first absent one stand for the last real point; the
    // hours after that point get no wind at all (below).
    auto pointOf = [&advy, realPoints](int k) -> const AdvyPointRec& {
        // With 5 real points, k = 5 and every later k read Points[4].
        return advy.Points[static_cast<size_t>(std::min(k, realPoints) - 1)];
    };
    const int endHour = realPoints < kFcstPoints ? p[realPoints] : kTrackHours - 1;
    // The points' winds are kept apart by hour because the hourly loop overwrites HourlyMaxWind
    // with rounded values.
    std::array<int16_t, kTrackHours> pointWindAt{};
    for (int k = 1; k <= kFcstPoints; ++k) {
        pointWindAt[p[k]] = pointOf(k).MaxWind;
    }

    // B. Radii profiles of points 1..6 at their hours.
    for (auto* r : {&ts.Radius34Kt, &ts.Radius50Kt, &ts.Radius64Kt})
        for (auto& row : *r)
            row.fill(0);
    // These rows are the end values that the hourly loop interpolates between. Sector 0 is not
    // copied and stays 0.
    for (int k = 1; k <= 6; ++k) {
        const AdvyPointRec& pt = pointOf(k);
        const auto r34 = SectorProfile(pt.R34[0], pt.R34[1], pt.R34[2], pt.R34[3]);
        const auto r50 = SectorProfile(pt.R50[0], pt.R50[1], pt.R50[2], pt.R50[3]);
        const auto r64 = SectorProfile(pt.R64[0], pt.R64[1], pt.R64[2], pt.R64[3]);
        for (int s = 1; s <= 36; ++s) {
            ts.Radius34Kt[p[k]][s] = r34[s];
            ts.Radius50Kt[p[k]][s] = r50[s];
            ts.Radius64Kt[p[k]][s] = r64[s];
        }
    }

    // C. Hourly wind and radii.
    ts.NHCMaxWind = 0;
    ts.HourlyMaxWind.fill(0);
    for (int h = 0; h < kTrackHours; ++h) {
        if (h > endHour) {
            // After the last real point the forecast has ended: no winds.
            ts.HourlyMaxWind[h] = 0;
            for (auto* r : {&ts.Radius34Kt, &ts.Radius50Kt, &ts.Radius64Kt})
                (*r)[h].fill(0);
            continue;
        }
        const Leg leg = LegOfHour(h, p, o, fiveDayMode);
        // Both ends carry the points' own winds again, so point hours keep them.
        ts.HourlyMaxWind[leg.a] = pointWindAt[leg.a];
        ts.HourlyMaxWind[leg.b] = pointWindAt[leg.b];
        const int wa = ts.HourlyMaxWind[leg.a];
        const int wb = ts.HourlyMaxWind[leg.b];
        // Rounding happens twice: from 50 to 65 kt at f = 0.5 the value 57.5 becomes 58, then 60.
        // The maximum below is taken from these rounded winds.
        const int w = RoundWindToFive(static_cast<int>(RoundHalfEven(wa + (wb - wa) * static_cast<double>(leg.f))));
        ts.HourlyMaxWind[h] = static_cast<int16_t>(w);
        if (w > ts.NHCMaxWind)
            ts.NHCMaxWind = static_cast<int16_t>(w);

        if (h <= 72) {
            Leg rl = leg;
            // Radii are stored for no point after the sixth, so the leg towards point 7 would
            // shrink them to 0. They are held at point 6 instead, up to hour 72.
            if (h >= p[6])
                rl = {p[6], p[6], 1.0f};
            const std::array<std::pair<HourSectorRadii*, int>, 3> speeds{
                {{&ts.Radius34Kt, 34}, {&ts.Radius50Kt, 50}, {&ts.Radius64Kt, 64}}};
            for (const auto& [arr, speed] : speeds) {
                auto& R = *arr;
                for (int s = 0; s <= 36; ++s) {
                    // The rounded wind decides which fields exist: at 45 kt the 34 kt radii remain
                    // and the other two are cleared. At a point's hour this also clears its stored
                    // profile, and the next leg then starts from 0.
                    if (w < speed) {
                        R[h][s] = 0;
                    } else {
                        const int ra = R[rl.a][s];
                        const int rb = R[rl.b][s];
                        R[h][s] = static_cast<int16_t>(RoundHalfEven(ra + (rb - ra) * static_cast<double>(rl.f)));
                    }
                }
            }
        } else {
            for (auto* r : {&ts.Radius34Kt, &ts.Radius50Kt, &ts.Radius64Kt})
                (*r)[h].fill(0);
        }
    }
    // A forecast point whose hour lies past the end keeps no wind either.
    for (int h = endHour + 1; h < kTrackHours; ++h)
        ts.HourlyMaxWind[h] = 0;

    // D. Category; E. edge points.
    ts.NHCMaxCategory = NHCCategoryOfWind(ts.NHCMaxWind);
    GetWindLatLons(ts, fiveDayMode, avgErr);
    return true;
}
