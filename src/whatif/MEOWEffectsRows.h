#pragma once
// The rows of the envelope affected list: one per county reached by the
// selected envelope (class 1..6), in county table order, with the class
// text and the class's colours; and the rows of the combined cone and
// envelope list (counties in the cone that an envelope class reaches).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <QColor>
#include <QString>

#include "basemap/CountyRec.h"
#include "track/HourlyTimeView.h"
#include "whatif/ErrorSwathRows.h"

struct MEOWEffectsRow {
    std::array<QString, 2> Cells;  // "FL Escambia            ", class text
    int CountyIndex = -1;
    int16_t Class = 0;  // 1..6
};

// Text and background colours of a class's cells: 1 black on cyan, 2 black
// on yellow, 3..6 white on red.
QColor MEOWClassForeColor(int contour);
QColor MEOWClassBackColor(int contour);

// classes[i] is county i's class (missing entries count as 0); localOnly
// leaves out counties that are not local. states[i] = state i.
std::vector<MEOWEffectsRow> MEOWEffectsRows(std::span<const CountyRec> counties, std::span<const StateRec> states,
                                            std::span<const int16_t> classes, bool localOnly);

// The cone list of the combined display: the cone rows (withFringe as the
// cone list has it) of counties whose class is not 0, the last column
// holding the class text (">035kt(39) <50kt(58)" ...).
struct ErrorPlusMEOWRow {
    ErrorSwathRow Row;
    int16_t Class = 0;
};
std::vector<ErrorPlusMEOWRow> ErrorPlusMEOWRows(std::span<const CountyRec> counties, std::span<const StateRec> states,
                                                const HourlyTimeView& times, bool withFringe, bool localOnly,
                                                std::span<const int16_t> classes);
