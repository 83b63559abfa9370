#pragma once
// Hour-by-hour wind forecast for one place (a county or a picked map point):
// distances to the 34/50/64-kt edges and to the eye, wind speed and direction.

#include <functional>
#include <span>

#include "basemap/CountyRec.h"
#include "track/TrackState.h"

struct TrackErrorContext;

// Fills ts.SingleLocHours[0..72] for county countyIndex (0-based into
// counties) over its five reference points; hours 73..120 are zero. A county
// inside an edge has that distance 0 and at least that threshold's wind; the
// centre lying between its points counts as inside with eye distance 0; the
// wind never exceeds the hour's maximum wind. An index outside counties is
// reported through ctx, changes nothing and returns false; so does a state
// without a track.
// progress, when given, is told each hour 0..72 once it is done (for the
// window's progress bar).
bool ComputeTimingSingleLoc(TrackState& ts, std::span<const CountyRec> counties, int countyIndex,
                            const TrackErrorContext* ctx = nullptr, const std::function<void(int hour)>& progress = {});

// The same for one point (pickLat degrees north, pickLon degrees west 0..360):
// no inside test, no floor and no cap on the wind.
bool ComputeTimingAtLatLon(TrackState& ts, float pickLat, float pickLon, const TrackErrorContext* ctx = nullptr,
                           const std::function<void(int hour)>& progress = {});
