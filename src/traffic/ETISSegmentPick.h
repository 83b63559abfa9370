#pragma once
// The browse panel's pick: the road segment nearest to a right-click on the
// map, and the texts the panel shows for it.

#include <optional>
#include <utility>

#include <QString>

#include "traffic/TrafficState.h"

// Index of the road point nearest to (lon, lat) by the sum of the absolute
// latitude and longitude differences in degrees (single precision); on a tie
// the point that comes first in the file. No distance limit: a click far out
// at sea still finds the nearest road. nullopt when no point is loaded.
std::optional<int> NearestETISPoint(const TrafficState& t, float lon, float lat);
// The first segment whose run of points holds the point; 0 when none does.
int ETISSegmentOfPoint(const TrafficState& t, int point);
// The segment picked by a click, or nullopt while no segment is loaded.
std::optional<int> PickETISSegment(const TrafficState& t, float lon, float lat);

// Route type and number from the first two blank-separated words of a
// 50-character road name ("I 95" gives "I" and "95"); both empty for a name
// without a blank.
std::pair<QString, QString> ETISRouteOfRoadName(const QString& roadName);

struct ETISBrowseTexts {
    QString RoadName;     // all 50 characters
    QString Direction;    // "NORTH", "EAST", "SOUTH", "WEST" or empty
    QString RoadType;     // all 10 characters
    QString ServiceVol;   // " 1200" (a minus sign instead of the blank when negative)
    QString OfficialRte;  // "Yes" for 1, "No" for 2, else empty
    QString Open;         // "Closed" when the closed flag is set, else "Open"
    QString SpeedLimit;   // " 55"
    QString Congestion;   // the class word, empty for a code of no class
    QString EvacTraffic;  // "1500"
    QString ID;           // all 9 characters
};
ETISBrowseTexts ETISBrowseTextsOf(const ETISRoadSegRec& seg);
