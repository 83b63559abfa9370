#pragma once
// The route shields and evacuating-county marks of the congestion map.
//
// DrawRoadLogos draws an Interstate shield ("I": blue body, red crown, white
// number; "Tpk"/"Xwy" numbers white with a black number), a US-route shield
// ("US", white) or a state-route box ("SR" or "Box", white) with the route
// number on it. Route types compare exactly; any other type draws nothing.
// On the map the mark is anchored 0.02 degree north and west of the given
// position; in the browse panel's picture (latitude and longitude both 999)
// at its left edge, the picture cleared first.
//
// DrawEvacLogo marks one evacuating county at the mean of its five
// reference points (nudged the same way): a yellow upward arrow with the
// category on it, or on maps wider than 10 degrees a small yellow box.
//
// Polygons go to the canvas in device pixels, outlined in 1-pixel solid
// black; numbers are printed at 8 points in the canvas's face.

#include <vector>

#include <QString>

#include "basemap/CountyRec.h"
#include "basemap/MapCanvas.h"

inline constexpr float kETISBrowsePosition = 999.0f;

// Size of the browse panel's picture: 735 x 330 twips.
inline constexpr int kLogoPictureWidthTwips = 735;
inline constexpr int kLogoPictureHeightTwips = 330;
// Gives a canvas of the logo picture its twip scale (x to the right, y down).
void SetLogoPictureScale(MapCanvas& picture);

// map: the map canvas with the current extent as its scale. picture: the
// browse panel's picture canvas (scaled by SetLogoPictureScale), used when
// lat and lon are both 999; may be null, and then such a call draws nothing.
// lat: degrees north; lon: degrees west-positive.
void DrawRoadLogos(MapCanvas& map, MapCanvas* picture, const QString& routeType, const QString& routeNumber, float lat,
                   float lon);

// The county an evacuation record names: the first of the table whose code
// begins with the trimmed state code and whose trimmed name equals the
// trimmed county text, both without regard to letter case. Whole names
// only ("Smith" is not "Deaf Smith"); an empty state or county names none.
const CountyRec* FindEvacCounty(const std::vector<CountyRec>& counties, const QString& state, const QString& county);

// counties: the county table; the county FindEvacCounty finds is marked. No
// match draws nothing.
void DrawEvacLogo(MapCanvas& map, const std::vector<CountyRec>& counties, const QString& state, const QString& county,
                  int category);
