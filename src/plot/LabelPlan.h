#pragma once
// Which track positions get labels, and where a label stands. Pure.

#include <vector>

#include "core/AdvyRec.h"

// Advisory indexes the past-track step labels, in drawing order. Counting
// back from the advisory before the displayed one, every labelEvery-th full
// advisory (kind 1) is labelled; then the latest advisory. advys holds the
// records at 1..advyCount; labelEvery is clamped to 1..12 first.
std::vector<int> PastTrackLabelAdvisories(const std::vector<AdvyRec>& advys, int activeAdvy, int advyCount,
                                          int labelEvery);

// Hour indexes at which a forecast label is tried, in order, starting with
// hour 0 (which is its own reference and never gets a label). lastHour: 120
// in five-day mode, else 72; the walk stops at the first hour above
// lastFcstHour. Hours j >= 1 are tried at synoptic nominal hours whose step
// number (nominal / 6) is a multiple of labelEvery (clamped to 1..12).
std::vector<int> ForecastLabelTryHours(int lastHour, int lastFcstHour, int fcstHourOffset, int labelEvery);

// Azimuth of the label side of a motion bearing: bearing + 90, less 360 above
// 360 (the right-hand side of the motion). 999 (no motion) is read as 270,
// so such labels stand due north.
int LabelAzimuth(int bearing);

// Next slot of a forecast label: slots 1..11 in drawing order, the twelfth
// and every later label share slot 12.
inline int NextForecastSlot(int slot)
{
    return slot < 12 ? slot + 1 : 12;
}

// The name-box margin rule: strictly inside the map by an eighth of the span
// on the east, a twelfth on the west and north and south.
bool InsideNameBoxMargin(float lat, float lon, float topLat, float leftLon, float bottomLat, float rightLon);
