#pragma once
// Closest approach of the hourly forecast track to each county.

#include <span>

#include <QString>

#include "basemap/CountyRec.h"
#include "track/TrackState.h"

class Reporter;

// For county countyIndex (0-based), or every county with -1: the hour
// (0..72, 0..120 with the 5-day forecast),
// the distance (whole nm, halves to even) and the bearing from the county's
// nearest reference point to the storm centre at the track's nearest hour.
// Distances use the longitude factor of the storm's latitude at that hour;
// ties keep the earliest hour and the lowest reference point. Only the
// processed counties change. An index outside counties (or a state without a
// track) gives "Error in ComputeClosestApch routine..Error is <description>"
// through reporter (when given) and returns false.
bool ComputeClosestApch(const TrackState& ts, std::span<CountyRec> counties, int countyIndex, bool fiveDayMode,
                        Reporter* reporter = nullptr);

// The 6-character direction text: the bearing right-aligned in 3, the compass
// point right-aligned in 3 ("  5  N", " 95  E"); 999 gives "999" and 3 blanks.
QString ClosestApchDirText(int bearing, const QString& compass);
