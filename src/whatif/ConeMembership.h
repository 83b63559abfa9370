#pragma once
// Which counties lie inside the average-error cone of the displayed advisory
// (and inside the cone widened by the 34-kt wind fringe), and for those the
// list shows, when the hourly track passes closest and how early and late
// the centre could pass given the average error and the forward speed.
//
// The cone is built here from the hourly track on the map transform given,
// so the answer never depends on what a redraw left behind (the 4-5 day
// ellipse leaves other circles in the shared array).

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "basemap/CountyRec.h"
#include "basemap/MapTransform.h"
#include "track/TrackState.h"
#include "whatif/WhatIfState.h"

class Reporter;

// Sets InErrorCone and InConeFringe of every county: -1 when one of its five
// reference points (at its pixel on t) lies inside the traced outline of the
// 3-day cone (all circles and the first-leg quadrilateral) or of the 73
// fringe circles; InConeFringe is 0 for every county while withFringe is
// false. Leaves the circles of the last region built in w (the fringe when
// withFringe). Returns false, with every county outside, when the track is
// missing or an outline could not be traced (the walk reports that).
bool IsInErrorSwath(WhatIfState& w, const TrackState& track, const std::array<int16_t, 10>& avgErr,
                    const MapTransform& t, bool withFringe, std::vector<CountyRec>& counties, Reporter* reporter);

// Whether the cone list shows a county: in the cone, or only in the fringe
// while the fringe is shown.
bool ConeListShows(const CountyRec& c, bool withFringe);

// Sets CPAHour, EarliestHour and LatestHour (hours 0..72) of every county
// the list shows (only the local ones while localOnly). The closest hour is
// the first of the closest reference-point distances; the spread is the time
// the storm needs at its forward speed at that hour to cover the average
// error grown by then (errConeFactor degrees per hour). A stalled track
// spreads by the mean speed of hours 1..36, or over the whole 0..72 when that
// is 0 too. progress(i) is called with each county index.
void ComputeErrorSwathStats(const TrackState& track, float errConeFactor, bool withFringe, bool localOnly,
                            std::vector<CountyRec>& counties, const std::function<void(int)>& progress = {});

// The spread in whole hours (half to even) for a closest hour and the
// forward speed (knots) there; -1 when the speed is not above 0.
int ErrorTimeSpread(int cpaHour, float errConeFactor, float speedKt);
