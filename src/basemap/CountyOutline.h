#pragma once
// Which county is at a map point, by the county rings of ctyrings.dat or,
// without them, the county outlines of counties.dat.
//
// ctyrings.dat holds each county whole: one closed ring per part of the
// county (outer rings and holes; the last point joins the first), each
// carrying the county's index in the county table (ctyedges.dat), in the
// record layout of counties.dat. counties.dat draws each border once, with
// the first county in table order that has it, so a county's own polylines
// there run in no set order or direction and most do not join; they are
// joined end to end as far as they go and each piece is closed by a straight
// line, a fallback for a program folder without ctyrings.dat. A point is
// inside when an odd number of ring edges cross the ray from it (even-odd
// rule). The five reference points of a county are only a rough sketch of
// it (St. Bernard's are a sliver that misses most of the parish), so they
// decide only for a county that has no outline at all.

#include <optional>
#include <vector>

#include <QString>

#include <QPointF>

#include "basemap/CountyRec.h"
#include "basemap/GeographySet.h"

// The outline rings of county `county` (0-based table index) as points
// (x = longitude west-positive, y = latitude); empty without an outline.
std::vector<std::vector<QPointF>> CountyOutlineRings(const PolySet& countyLines, int county);

// True when (lon, lat) lies inside the rings (even-odd rule).
bool InsideRings(const std::vector<std::vector<QPointF>>& rings, double lon, double lat);

// The first county in table order whose outline holds (lon, lat), degrees
// with longitude west-positive: its rings in countyRings when it has some
// there, else its joined polylines of countyLines; when none does, the first
// county without either whose reference points (in the order stored,
// winding rule) hold it; -1 when the point lies in no county.
int CountyAtPoint(const PolySet& countyRings, const PolySet& countyLines, const std::vector<CountyRec>& counties,
                  double lon, double lat);

// Reads ctyrings.dat for a county table of countyCount counties. An empty
// set when the file is not there (an older program folder: counties.dat
// stands in); nullopt when it is damaged (ReadGeoPolyFile's faults), made
// for a table of another size, or holds a county index outside
// 0..countyCount-1 or a ring of fewer than 3 points.
std::optional<PolySet> ReadCountyRingFile(const QString& path, int countyCount);
