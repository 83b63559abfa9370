#pragma once
// What the what-if analyses own: the average-error cone of the last
// computation (radii, the track it was built on, the hourly error circles in
// map pixels), the last traced region outline, the LEFT and RIGHT alternate
// track points, the official track kept aside while an alternate track is in
// the displayed advisory, and the scope of the error-cone affected list.
//
// Units: hours count from the advisory time (0..120); latitudes degrees
// north-positive; longitudes degrees west-positive 0..360; radii in degrees
// of latitude (nautical miles / 60); pixels are those of the map transform of
// the computation that wrote them (stale after any change of extent).

#include <array>
#include <cstdint>
#include <vector>

#include <QPoint>
#include <QString>

#include "basemap/MapTransform.h"
#include "track/TrackState.h"
#include "whatif/RegionOutline.h"
#include "whatif/WindEnvelopeData.h"

// Points of the error-circle array: 73 circles of 36 points for hours 0..72
// and the four corners of the first-leg quadrilateral.
inline constexpr int kCirclePoints = 36;
inline constexpr int kConeCircles = 73;      // hours 0..72
inline constexpr int kExtendedCircles = 49;  // hours 72..120
inline constexpr int kQuadFirst = 2628;      // first corner of the quadrilateral
inline constexpr int kErrorCirclePointCount = 2632;
inline constexpr int kOutlineCapacity = 251;  // points a traced outline may hand on

// Which hours the error-circle array holds.
enum class ConeLayout : int16_t {
    None = 0,
    ThreeDay = 1,  // circles of hours 0..72 at 36h, quadrilateral at 2628..2631
    Extended = 2,  // circles of hours 72 + i at 36i (i = 0..48); the rest is stale
};

// The 3-day circles as last computed, and what from: a redraw of the cone
// display computes the same circles on the same map for the map and again
// for its county list.
struct ConeCirclesMemo {
    bool valid = false;
    std::array<int16_t, 10> avgErr{};
    int lastFcstHour = 0;
    int firstPointHour = 0;
    MapTransform transform;
    std::array<float, kConeCircles> lat{}, lon{};
    std::array<std::array<int16_t, kSectors>, kConeCircles> radius34{};  // with the fringe only
    std::array<float, kConeCircles> radius{};
    std::array<QPoint, kErrorCirclePointCount> points{};
};

struct WhatIfState {
    // --- average-error cone (last computation) ---
    std::array<float, kTrackHours> AvgErrRadius{};  // degrees of latitude, by hour
    std::array<float, kTrackHours> ConeTrackLat{};  // track the cone was built on
    std::array<float, kTrackHours> ConeTrackLon{};
    std::array<QPoint, kErrorCirclePointCount> ErrorCirclePoints{};
    ConeLayout CircleLayout = ConeLayout::None;
    bool CirclesWithWinds = false;               // the circles hold the 34-kt fringe
    std::array<ConeCirclesMemo, 2> CirclesMemo;  // [1] with the fringe

    // --- last traced outline (at most kOutlineCapacity points; open polygon) ---
    std::vector<GeoPoint> OutlineLatLons;
    std::vector<QPoint> OutlinePixels;
    // The outlines last traced of the 34-kt fringe ([0]) and of the 3-day
    // cone ([1]): the cone display and its county list walk the same circles
    // on the same map, and after a zoom each is walked once.
    std::array<OutlineCache, 2> ConeOutlines;

    // --- alternate tracks ---
    // [point 1..8][0 LEFT lat, 1 LEFT lon, 2 RIGHT lat, 3 RIGHT lon]; point 1
    // is hour 0, then +12, +24, +36, +48, +72, +96, +120 h; row 0 unused.
    std::array<std::array<float, 4>, 9> AltTrackPoints{};
    // The official positions of the altered advisory, points 1..8 (now .. +120 h).
    std::array<GeoPoint, 9> OriginalTrack{};
    QString OriginalStormName;  // 12 characters, as stored in the advisory
    // Which record the official track was taken from: the advisory index in
    // the storm file loaded then (0: nothing saved).
    int OriginalAdvy = 0;
    QString OriginalStormFile;

    // --- error-cone affected list ---
    int16_t LocalOnlyCone = 0;  // -1: the list covers the local counties only

    // --- wind decay envelopes ---
    // The envelope files as read at start-up, the catalogue and the
    // selected envelope (MEOWBasin, MEOWMaxWind, MEOWFwdSpeed).
    WindEnvelopeData Envelopes;
    // Envelope class of each county (index as in the county table): 0
    // outside every contour, 1..6 the strongest contour reaching one of its
    // reference points. Empty until the first classification.
    std::vector<int16_t> MEOWClass;
    int16_t LocalOnlyMEOW = 0;      // -1: the envelope list covers the local counties only
    int16_t MEOWAffectedCount = 0;  // rows of the envelope list's last fill
    // Title of the combined cone and envelope display, set by its caption.
    QString ErrorPlusMEOWTitle;

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off unless a range is given) ---
    int16_t ErrorConeMode = 0;
    int16_t ErrorEllipseMode = 0;
    int16_t EllipseHour = 0;  // forecast hour of the error ellipse
    int16_t ErrorPlusWinds = 0;
    int16_t AltTrackActive = 0;
    int16_t AltTrackKind = 0;  // 1 left, 2 right, 3 direct hit
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetWhatIfDefaults(WhatIfState& s)
{
    s.ErrorConeMode = 0;
    s.ErrorEllipseMode = 0;
    s.EllipseHour = 0;
    s.ErrorPlusWinds = 0;
    s.AltTrackActive = 0;
    s.AltTrackKind = 0;
}
