// The average-error radii by hour and the error circles of the cone: the
// table interpolation of both layouts, the radius held past the last forecast
// hour, the first-leg quadrilateral's sides, the fringe and the stretch of
// the circles in both hemispheres.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "WhatIfFixtures.h"
#include "core/Basin.h"
#include "track/TrackGeometry.h"
#include "whatif/AvgErrorCone.h"

namespace {

using whatiftest::StraightTrack;
using whatiftest::Transform;

const std::array<int16_t, 10> kAtlantic{20, 45, 81, 116, 150, 225, 235, 282, 374, 384};

TEST(AvgErrorRadius, AtlanticTableByHour)
{
    struct Case {
        int hour;
        bool extended;
        float nm;
    };
    const Case cases[] = {{0, false, 20.0f},    {5, false, 33.889f}, {9, false, 45.0f},   {15, false, 63.0f},
                          {45, false, 150.0f},  {69, false, 225.0f}, {72, false, 235.0f}, {72, true, 232.125f},
                          {93, true, 282.0f},   {105, true, 328.0f}, {117, true, 374.0f}, {120, true, 384.0f},
                          {118, true, 377.333f}};
    for (const Case& c : cases) {
        const float r = c.extended ? ExtendedConeRadiusNm(c.hour, kAtlantic) : ConeRadiusNm(c.hour, kAtlantic);
        EXPECT_NEAR(r, c.nm, 1e-3) << c.hour << (c.extended ? " extended" : "");
    }
}

TEST(AvgErrorRadius, WesternPacificKeepsGrowingPastThreeDays)
{
    // The basin table gives the western basins no 4-5 day errors of their
    // own; the extended cone must not shrink to nothing there.
    for (int basin : {4, 5}) {
        BasinParams p;
        SetBasinParameters(p, basin, QString());
        EXPECT_GT(ExtendedConeRadiusNm(120, p.AvgErr), ExtendedConeRadiusNm(72, p.AvgErr)) << basin;
        EXPECT_GT(ExtendedConeRadiusNm(93, p.AvgErr), ConeRadiusNm(69, p.AvgErr)) << basin;
    }
}

TEST(AvgErrorCone, RadiiAndCirclesHeldPastTheLastForecastHour)
{
    struct Case {
        int lastHour;
    };
    for (Case c : {Case{33}, Case{72}, Case{0}}) {
        const TrackState tr = StraightTrack(25, 80, 12, 315, c.lastHour);
        const MapTransform t = Transform(40, 100, 10, 60);
        WhatIfState w;
        CopyTrackToCone(w, tr);
        ComputeAvgErrPlot(w, kAtlantic, tr.LastFcstHour, tr.FcstPointHours[2], tr.Radius34Kt, false, t);
        EXPECT_EQ(w.CircleLayout, ConeLayout::ThreeDay);
        for (int h = 0; h <= 72; ++h) {
            const int held = std::min(h, c.lastHour);
            EXPECT_FLOAT_EQ(w.AvgErrRadius[h], ConeRadiusNm(held, kAtlantic) / 60.0f) << c.lastHour << " h " << h;
            // Every circle is built, around the held position past the last hour:
            // its north point lies the radius above the centre.
            const QPoint north = w.ErrorCirclePoints[36 * h + 8];  // the ninth point is sector 36
            EXPECT_EQ(north, t.ToPixel(tr.HourlyLat[held] + w.AvgErrRadius[h], tr.HourlyLon[held]))
                << c.lastHour << " h " << h;
        }
    }
}

TEST(AvgErrorCone, FirstLegQuadrilateralSides)
{
    struct Case {
        const char* name;
        float bearing;  // of the track
        float speed;
        double left, right;  // sectors of the sides
    };
    const Case cases[] = {{"due north", 0, 12, 27, 9}, {"due west", 270, 12, 18, 36}, {"due south", 180, 12, 9, 27}};
    const MapTransform t = Transform(40, 100, 10, 60);
    for (const Case& c : cases) {
        const TrackState tr = StraightTrack(25, 80, c.speed, c.bearing);
        WhatIfState w;
        CopyTrackToCone(w, tr);
        ComputeAvgErrPlot(w, kAtlantic, 72, 9, tr.Radius34Kt, false, t);
        const auto stretch = SectorStretchTable(CosLatFactorFor(tr.HourlyLat[9]));
        const float r0 = w.AvgErrRadius[0], r9 = w.AvgErrRadius[9];
        EXPECT_EQ(w.ErrorCirclePoints[2628], CirclePoint(tr.HourlyLat[0], tr.HourlyLon[0], r0, c.left, stretch, t))
            << c.name;
        EXPECT_EQ(w.ErrorCirclePoints[2629], CirclePoint(tr.HourlyLat[0], tr.HourlyLon[0], r0, c.right, stretch, t))
            << c.name;
        EXPECT_EQ(w.ErrorCirclePoints[2630], CirclePoint(tr.HourlyLat[9], tr.HourlyLon[9], r9, c.right, stretch, t))
            << c.name;
        EXPECT_EQ(w.ErrorCirclePoints[2631], CirclePoint(tr.HourlyLat[9], tr.HourlyLon[9], r9, c.left, stretch, t))
            << c.name;
    }
    // A storm that does not move over the first leg: one pixel.
    const TrackState still = StraightTrack(25, 80, 0, 0);
    WhatIfState w;
    CopyTrackToCone(w, still);
    ComputeAvgErrPlot(w, kAtlantic, 72, 9, still.Radius34Kt, false, t);
    for (int i = 2628; i <= 2631; ++i)
        EXPECT_EQ(w.ErrorCirclePoints[i], t.ToPixel(25.0f, 80.0f));
}

TEST(AvgErrorCone, FringeWidensEachCircleByItsSectorsRadius)
{
    const TrackState plainTrack = StraightTrack(25, 80, 12, 315);
    TrackState windy = plainTrack;
    for (int h = 0; h <= 72; ++h)
        for (int s = 1; s <= 36; ++s)
            windy.Radius34Kt[h][s] = s == 36 ? 120 : 0;  // 2 degrees to the north only
    const MapTransform t = Transform(40, 100, 10, 60);
    WhatIfState plain, noWinds, fringe;
    for (WhatIfState* w : {&plain, &noWinds, &fringe})
        CopyTrackToCone(*w, plainTrack);
    ComputeAvgErrPlot(plain, kAtlantic, 72, 9, plainTrack.Radius34Kt, false, t);
    // No 34-kt winds forecast: the fringe circles are the plain ones.
    ComputeAvgErrPlot(noWinds, kAtlantic, 72, 9, plainTrack.Radius34Kt, true, t);
    EXPECT_EQ(plain.ErrorCirclePoints, noWinds.ErrorCirclePoints);
    ComputeAvgErrPlot(fringe, kAtlantic, 72, 9, windy.Radius34Kt, true, t);
    for (int h : {0, 30, 72}) {
        const QPoint n0 = plain.ErrorCirclePoints[36 * h + 8];
        const QPoint n1 = fringe.ErrorCirclePoints[36 * h + 8];
        EXPECT_NEAR(n0.y() - n1.y(), 2.0 * -t.PixPerDegY(), 1.0) << h;
        EXPECT_EQ(plain.ErrorCirclePoints[36 * h], fringe.ErrorCirclePoints[36 * h]) << h;  // sector 8
    }
    // The quadrilateral never takes the fringe.
    for (int i = 2628; i <= 2631; ++i)
        EXPECT_EQ(plain.ErrorCirclePoints[i], fringe.ErrorCirclePoints[i]);
}

// Circles computed again on one state, after any one of their inputs
// changed, are those a fresh state computes from the new inputs: the
// circles kept from the last computation serve only the same inputs.
TEST(AvgErrorCone, CirclesComputedAgainFollowEachChangedInput)
{
    const TrackState track = StraightTrack(25, 80, 12, 315);
    struct Inputs {
        TrackState track;
        std::array<int16_t, 10> avgErr;
        int lastHour;
        int firstPoint;
        MapTransform t;
    };
    const Inputs base{track, kAtlantic, 72, 9, Transform(40, 100, 10, 60)};
    const auto compute = [](WhatIfState& w, const Inputs& in, bool fringe) {
        CopyTrackToCone(w, in.track);
        ComputeAvgErrPlot(w, in.avgErr, in.lastHour, in.firstPoint, in.track.Radius34Kt, fringe, in.t);
    };
    struct Change {
        const char* what;
        std::function<void(Inputs&)> change;
    };
    const Change changes[] = {
        {"nothing", [](Inputs&) {}},
        {"the map", [](Inputs& in) { in.t = Transform(40, 99, 10, 59); }},
        {"a track hour", [](Inputs& in) { in.track.HourlyLat[40] += 0.5f; }},
        {"the last track hour", [](Inputs& in) { in.track.HourlyLon[72] += 0.5f; }},
        {"a 34-kt radius", [](Inputs& in) { in.track.Radius34Kt[50][20] = 150; }},
        {"the error table", [](Inputs& in) { in.avgErr[3] = 130; }},
        {"the last forecast hour", [](Inputs& in) { in.lastHour = 48; }},
        {"the first forecast point", [](Inputs& in) { in.firstPoint = 12; }},
    };
    for (bool fringe : {false, true})
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(c.what) + (fringe ? " with the fringe" : ""));
            Inputs changed = base;
            c.change(changed);
            WhatIfState again, fresh;
            compute(again, base, false);
            compute(again, base, true);
            compute(again, changed, fringe);
            compute(fresh, changed, fringe);
            EXPECT_EQ(again.ErrorCirclePoints, fresh.ErrorCirclePoints);
            EXPECT_EQ(again.AvgErrRadius, fresh.AvgErrRadius);
            EXPECT_EQ(again.CirclesWithWinds, fringe);
        }
}

TEST(AvgErrorCone, CirclesStretchEastWestAlikeInBothHemispheres)
{
    // A circle at 30 S is as wide in longitude as one at 30 N: the longitude
    // factor follows the distance from the equator, not its sign.
    const MapTransform north = Transform(45, 100, 15, 60);
    const MapTransform south = Transform(-15, 100, -45, 60);
    const auto width = [](const WhatIfState& w, const MapTransform& t) {
        return std::fabs(t.Lon(w.ErrorCirclePoints[36 * 72 + 17].x()) -
                         t.Lon(w.ErrorCirclePoints[36 * 72 - 1 + 36].x()));
    };
    WhatIfState wn, ws;
    const TrackState tn = StraightTrack(30, 80, 0, 0), ts = StraightTrack(-30, 80, 0, 0);
    CopyTrackToCone(wn, tn);
    CopyTrackToCone(ws, ts);
    ComputeAvgErrPlot(wn, kAtlantic, 72, 9, tn.Radius34Kt, false, north);
    ComputeAvgErrPlot(ws, kAtlantic, 72, 9, ts.Radius34Kt, false, south);
    const double r = 235.0 / 60.0;
    EXPECT_NEAR(width(wn, north), 2 * r / 0.92, 0.1);
    EXPECT_NEAR(width(ws, south), width(wn, north), 0.05);
}

TEST(AvgErrorCone, ExtendedLayoutCirclesOfHours72To120)
{
    const TrackState tr = StraightTrack(25, 80, 10, 0, 120);
    const MapTransform t = Transform(50, 100, 10, 60);
    WhatIfState w;
    CopyTrackToCone(w, tr);
    ComputeAvgErrPlot(w, kAtlantic, 120, 9, tr.Radius34Kt, false, t);
    ComputeAvgErrExtendedPlot(w, tr, kAtlantic, t);
    EXPECT_EQ(w.CircleLayout, ConeLayout::Extended);
    EXPECT_NEAR(w.AvgErrRadius[72] * 60, 232.125f, 1e-3);
    EXPECT_NEAR(w.AvgErrRadius[120] * 60, 384.0f, 1e-3);
    for (int i : {0, 21, 48}) {
        const int h = 72 + i;
        EXPECT_EQ(w.ErrorCirclePoints[36 * i + 8], t.ToPixel(tr.HourlyLat[h] + w.AvgErrRadius[h], tr.HourlyLon[h]))
            << h;
    }
}

// The work begun ahead of a drawing copies only the parts of the track the
// circles come from: from them it works out the drawing's own circles.
TEST(AvgErrorCone, CirclesFromTheTracksPartsAreTheTracksOwn)
{
    TrackState tr = StraightTrack(25, 80, 10, 3, 120);
    tr.FcstPointHours[2] = 9;
    for (int h = 0; h <= 72; ++h)
        tr.Radius34Kt[static_cast<size_t>(h)] = {120, 90, 60, 90};
    const ConeTrack parts(tr);
    const MapTransform t = Transform(50, 100, 10, 60);
    for (bool withWinds : {false, true}) {
        SCOPED_TRACE(withWinds ? "with winds" : "plain");
        WhatIfState a, b;
        CopyTrackToCone(a, tr);
        CopyTrackToCone(b, parts);
        ComputeAvgErrPlot(a, kAtlantic, tr.LastFcstHour, tr.FcstPointHours[2], tr.Radius34Kt, withWinds, t);
        ComputeAvgErrPlot(b, kAtlantic, parts.LastFcstHour, parts.FirstPointHour, parts.Radius34Kt, withWinds, t);
        EXPECT_EQ(a.ConeTrackLat, b.ConeTrackLat);
        EXPECT_EQ(a.AvgErrRadius, b.AvgErrRadius);
        EXPECT_EQ(a.ErrorCirclePoints, b.ErrorCirclePoints);
        ComputeAvgErrExtendedPlot(a, tr, kAtlantic, t);
        ComputeAvgErrExtendedPlot(b, parts, kAtlantic, t);
        EXPECT_EQ(a.ConeTrackLon, b.ConeTrackLon);
        EXPECT_EQ(a.AvgErrRadius, b.AvgErrRadius);
        EXPECT_EQ(a.ErrorCirclePoints, b.ErrorCirclePoints);
    }
}

}  // namespace
