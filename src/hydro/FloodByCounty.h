#pragma once
// The flood outlook per county (AssignFloodOutlookToCounties) and the rows
// of the flood list (LoadFloodIntoGrid's content): every county gets the
// highest category of the outlook polygons holding one of its five reference
// points, with the time frame of the first polygon of that category.

#include <array>
#include <vector>

#include <QColor>
#include <QString>

#include "basemap/CountyRec.h"
#include "basemap/MapTransform.h"
#include "hydro/RiverState.h"

// Tests the reference points in map pixels of transform (winding rule) and
// raises river.CountyFloods (sized to the county table first; nothing is
// lowered). The outlook's pixel points are computed here from the same
// transform. Polygons of fewer than three points hold no area.
void AssignFloodOutlookToCounties(RiverState& river, const MapTransform& transform,
                                  const std::vector<CountyRec>& counties);

// "Significant Flooding Possible" / "Likely" / "Imminent or Occurring".
QString FloodThreatText(int category);

struct FloodRow {
    int CountyIndex = 0;
    std::array<QString, 3> Cells;  // "ST name" (20 characters), threat, time frame (12 characters)
    int Category = 0;              // 1 Possible .. 3 Imminent or Occurring: the threat's sort key
    QColor Fore;
    QColor Back;
};
// One row per county with a category (table order); localOnly keeps only
// the local counties. plainBack is the back colour of the Possible rows.
std::vector<FloodRow> FloodListRows(const RiverState& river, const std::vector<CountyRec>& counties,
                                    const std::vector<StateRec>& states, bool localOnly, const QColor& plainBack);

// "NWS River Flood Outlook (Composite from River Forecast Centers) Issued " + the issue text,
// led by "SAMPLE DATA - " for a sample outlook.
QString FloodListCaption(const FloodOutlook& o);
