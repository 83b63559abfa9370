#pragma once
// When the 34/50/64-kt winds of the displayed advisory reach and leave each
// county within the first 72 forecast hours, and the strongest wind there.

#include <functional>
#include <span>

#include "basemap/CountyRec.h"
#include "track/TrackState.h"

// Fills FirstHour34/50/64, EndHour64/50/34 (0..72, 73 = none) and PeakWindKt
// (0 = none), PeakWindSector, PeakWindHour of every county from the hourly
// track, radii and edge points of ts (ComputeHrlyPosits and ComputeHrlyRanges
// of the same advisory first). With localOnly only counties whose IsLocal is
// non-zero are examined; every county's hours are reset. Sets
// ts.WindAffectedCount to 0 (the list loader counts the rows).
//
// A county is inside a field at an hour when one of its five reference points
// lies nearer the centre than the field's edge in that point's sector, or when
// the centre lies between its points. The end hour is the first hour after the
// first hour at which the county is found outside. Counties far from the
// centre are passed over by a box around the hour's centre that is sized from
// the hour's largest radius of the field (never smaller than 8, 5 and 3
// degrees for 34, 50 and 64 kt), so a large wind field reaches every county it
// covers; a county outside the box is outside the field.
// progress, when given, is told each hour 0..72 once it is done.
// Returns false (nothing changed) when ts holds no track.
bool ComputeEffects(TrackState& ts, std::span<CountyRec> counties, bool localOnly,
                    const std::function<void(int hour)>& progress = {});

// The inside test of one county, reference points and hour: exposed for the
// single-place timing and for tests. edges are the threshold's edge points.
struct CountyFieldTest {
    bool Inside = false;
    double NearestDeg = 10000.0;  // distance of the nearest examined point (0: centre inside)
    int NearestSector = 0;        // its sector 1..36 seen from the centre
};
CountyFieldTest TestCountyInField(const TrackState& ts, const CountyRec& county, int hour,
                                  const HourSectorEdges& edges);
