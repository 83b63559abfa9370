#pragma once
// The rows and caption of the error-cone affected list: one row per county
// in the cone (or in its 34-kt fringe while the fringe is shown), in county
// table order, with the closest-approach time and the earliest and latest
// times the centre could pass, and what winds are possible.

#include <array>
#include <span>
#include <vector>

#include <QString>

#include "basemap/CountyRec.h"
#include "track/HourlyTimeView.h"

inline constexpr int kErrorSwathColumns = 5;

struct ErrorSwathRow {
    std::array<QString, kErrorSwathColumns> Cells;
    int CountyIndex = -1;
    // Hidden sort keys of the time columns: the hour, with hour 0
    // ("Existing") after every dated row as the list has always shown it.
    std::array<int, 3> TimeKeys{};
};

// Text of a list hour: "  Existing" at 0 (or below), else "MM/DD HH" and the
// first letter of the zone label of hour 1 followed by three blanks
// ("08/27 14E   "); empty when the hour has no local time.
QString ErrorSwathTimeText(int hour, const HourlyTimeView& times);

// The rows of the display-mode-6 list. localOnly leaves out counties that
// are not local. states[i] = state i (entry 0 unused).
std::vector<ErrorSwathRow> ErrorSwathRows(std::span<const CountyRec> counties, std::span<const StateRec> states,
                                          const HourlyTimeView& times, bool withFringe, bool localOnly);

// "Forecast Error Swath - NAME # 26 -  12 Locations    Sort: Earliest    Scan: All".
QString ErrorSwathCaption(const QString& firstStormName, int advyNumber, int rowCount, const QString& sortWord,
                          const QString& scanName);

// The column headers and widths (twips).
std::array<QString, kErrorSwathColumns> ErrorSwathHeaders();
std::array<int, kErrorSwathColumns> ErrorSwathWidthsTwips();
