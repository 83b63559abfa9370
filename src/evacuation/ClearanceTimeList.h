#pragma once
// The clearance-time browser's text: the county under a right click on the
// map and the clearance-time tables of every evacuation location of that
// county (hours by response and occupancy class for each storm category),
// or the note that no evacuation data file exists for it. Lines are
// blank-padded for a fixed-pitch font.

#include <vector>

#include <QString>
#include <QStringList>

#include "basemap/CountyRec.h"
#include "basemap/GeographySet.h"
#include "basemap/MapTransform.h"
#include "evacuation/EvacState.h"

// The first county (table order) whose polygon of its five reference points,
// in whole pixels of t, holds the clicked map point (lon west-positive, lat
// north), by the winding rule; -1 when none.
int FindClickedCounty(const MapTransform& t, const std::vector<CountyRec>& counties, double lon, double lat);

struct ClearanceTimeText {
    QString Caption;    // "Clearance Times (hours) for ST NAME"
    QStringList Lines;  // the list's lines
};

// The tables of the locations whose state code and 20-character name equal
// st and name exactly (both empty for a click outside every county).
// infoAddress: the web page that describes the clearance-time data files.
ClearanceTimeText ClearanceTimesFor(const EvacState& evac, const QString& st, const QString& name,
                                    const QString& infoAddress);

// The same for a click at (lon, lat): the county is the one whose rings in
// countyRings (ctyrings.dat), or without them whose outline in countyLines
// (counties.dat), hold the point (CountyAtPoint); the reference points
// decide only for a county without an outline.
ClearanceTimeText ClearanceTimesAt(const EvacState& evac, const PolySet& countyRings, const PolySet& countyLines,
                                   const std::vector<CountyRec>& counties, const std::vector<StateRec>& states,
                                   double lon, double lat, const QString& infoAddress);

// Where the browser's note sends the user for the clearance-time data files.
inline const char* const kClearanceDataInfoAddress = "https://www.nhc.noaa.gov/";
