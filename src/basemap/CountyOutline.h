#pragma once
// Which county is at a map point, by the county outlines of counties.dat.
//
// The outline file holds each county's boundary as polylines that carry the
// county's index in the county table (ctyedges.dat); they run in no set
// order or direction and leave the coast open. They are joined end to end
// into rings, each closed by a straight line, and a point is inside when an
// odd number of ring edges cross the ray from it (even-odd rule). The five
// reference points of a county are only a rough sketch of it (St. Bernard's
// are a sliver that misses most of the parish), so they decide only for a
// county that has no outline.

#include <vector>

#include <QPointF>

#include "basemap/CountyRec.h"
#include "basemap/GeographySet.h"

// The outline rings of county `county` (0-based table index) as points
// (x = longitude west-positive, y = latitude); empty without an outline.
std::vector<std::vector<QPointF>> CountyOutlineRings(const PolySet& countyLines, int county);

// True when (lon, lat) lies inside the rings (even-odd rule).
bool InsideRings(const std::vector<std::vector<QPointF>>& rings, double lon, double lat);

// The first county in table order whose outline holds (lon, lat), degrees
// with longitude west-positive; when none does, the first county without an
// outline whose reference points (in the order stored, winding rule) hold
// it; -1 when the point lies in no county.
int CountyAtPoint(const PolySet& countyLines, const std::vector<CountyRec>& counties, double lon, double lat);
