#pragma once
// The text and back colours of a result row's class: 34 kt black on cyan,
// 50 kt black on yellow, 64 kt white on red, timeline rows black on white and
// plain rows black on the grid's plain back colour.

#include <QColor>

#include "track/TrackGridRows.h"

class ResultGrid;

struct RowColours {
    QColor Fore;
    QColor Back;
};
RowColours ColoursOf(RowClass c);
// Writes one row of cells and its colours into grid row `row` (1-based).
void PutGridRow(ResultGrid& grid, int row, const GridRow& data);
