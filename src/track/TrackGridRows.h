#pragma once
// The rows and captions of the track subsystem's result lists, as texts and
// colour classes: the wind timing list, the single-place timing list, the
// location and speed table and the closest approach list. The windows put
// them into their grids; printing and export read the same rows.
//
// States: states[i] is state number i (CountyRec::StateIdx), entry 0 unused;
// a state number outside the table gives a blank postal code.

#include <span>
#include <vector>

#include <QString>

#include "basemap/CountyRec.h"
#include "track/HourlyTimeView.h"
#include "track/TrackState.h"

struct AdvyRec;

// Colour class of a result row: the wind class of its place or hour.
enum class RowClass {
    Plain,    // black on the plain back colour (system colour 0)
    Kt34,     // black on cyan (0, 255, 255)
    Kt50,     // black on yellow (255, 255, 0)
    Kt64,     // white on red (255, 0, 0)
    Timeline  // black on white
};

struct GridRow {
    std::vector<QString> Cells;
    RowClass Class = RowClass::Plain;
};

// --- wind timing list ---

// "08/29 14C": month/day, the hour and the first letter of hour 1's zone label.
QString WindTimingTimeText(const HourlyTimeView& times, int hour);
// One row per county reached by 34-kt winds (FirstHour34 not 73), in table
// order. An empty result means "NONE Affected".
std::vector<GridRow> WindTimingRows(std::span<const CountyRec> counties, std::span<const StateRec> states,
                                    const HourlyTimeView& times);
// Sorts by "Earliest" (column 1 ascending), "Strongest" (column 7 descending)
// or "Alphabetical" (column 0 ascending), texts compared without case; equal
// texts keep their order.
void SortWindTimingRows(std::vector<GridRow>& rows, const QString& sortName);
// "Wind Timing - KATRINA # 26 -  12 Locations    Sort: Earliest    Scan: All  (Times=MM/DD/TT)"
QString WindTimingCaption(const QString& stormName, int advyNumber, int affectedCount, const QString& sortName,
                          const QString& scanName);
inline constexpr int kWindTimingColumns = 8;

// --- single-place timing list ---

// One item of the user's evacuation timeline.
struct TimelineRowItem {
    QString Landmark;     // e.g. "34kt arrival"; its "34kt"/"50kt"/"64kt" markers place the row
    int OffsetHours = 0;  // hours after (negative: before) the marker's first arrival
    QString Action;
};
// Characters of each action column 1..7 for the standard column widths.
inline constexpr std::array<int, 7> kTimelineColumnChars{15, 16, 14, 14, 14, 15, 7};

// The rows of hours 0..72 of ts.SingleLocHours, with timeline rows (when
// timeline is non-empty) before the hour they fall on. The distances, held
// in nautical miles, are shown in statute miles (nm x 1.1508, halves to even).
std::vector<GridRow> SingleLocRows(const TrackState& ts, const HourlyTimeView& times,
                                   std::span<const TimelineRowItem> timeline = {});
// The action text spread word by word over columns of the given sizes.
std::vector<QString> SpreadTimelineAction(const QString& action,
                                          std::span<const int> columnChars = kTimelineColumnChars);
// "Wind Forecast Details KATRINA Advy.# 26  - At Lat / Lon (29.95N  90.07W)"
QString SingleLocCaptionAtPoint(const QString& stormName, int advyNumber, float pickLat, float pickLon);
// "Wind Forecast Details KATRINA Advy.# 26   - Single County/Parish  (LA Orleans)"
QString SingleLocCaptionForCounty(const QString& stormName, int advyNumber, const QString& postalCode,
                                  const QString& countyName);

// --- location and speed table ---

// Rows 1..A+L of ts.LocSpeedRecs (A = activeAdvy); advys[i] gives the number
// and kind of the past rows; agency is "NHC", "CPHC" or "JTWC".
std::vector<GridRow> LocationSpeedRows(const TrackState& ts, std::span<const AdvyRec> advys, int activeAdvy,
                                       const QString& agency);
// "Location/Speed/Stats for KATRINA Advy.# 26"
QString LocationSpeedCaption(const QString& stormName, int advyNumber);

// --- closest approach list ---

// One row per county (only local counties with localOnly). An empty result
// means "No Locals " / " Set Up".
std::vector<GridRow> ClosestApchRows(std::span<const CountyRec> counties, std::span<const StateRec> states,
                                     bool localOnly, const HourlyTimeView& times);
// "Closest": column 1 by number, "10 or less" first; "Alphabetical": columns
// 0 then 1 as texts without case.
void SortClosestApchRows(std::vector<GridRow>& rows, bool alphabetical);
// "FORECAST Closest Approach to Various Locations - KATRINA # 26"
QString ClosestApchCaption(const QString& stormName, int advyNumber);
