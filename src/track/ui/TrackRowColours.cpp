/*
 * Looks up a colour pair by the row's class, then writes the row's cells and paints the whole grid
 * row in that pair.
 */
#include "track/ui/TrackRowColours.h"

#include "core/ui/ResultGrid.h"

RowColours ColoursOf(RowClass c)
{
    switch (c) {
        case RowClass::Kt34:
            return {Qt::black, QColor(0, 255, 255)};
        case RowClass::Kt50:
            return {Qt::black, QColor(255, 255, 0)};
        case RowClass::Kt64:
            return {Qt::white, QColor(255, 0, 0)};
        case RowClass::Timeline:
            return {Qt::black, Qt::white};
        case RowClass::Plain:
            break;
    }
    return {Qt::black, ResultGrid::PlainBack()};
}

void PutGridRow(ResultGrid& grid, int row, const GridRow& data)
{
    const RowColours rc = ColoursOf(data.Class);
    for (int c = 0; c < grid.columnCount(); ++c) {
        // A row of 3 cells in an 8-column grid leaves 5 blank but coloured cells, so no earlier
        // text stays behind.
        grid.SetTextMatrix(row, c,
                           c < static_cast<int>(data.Cells.size()) ? data.Cells[static_cast<size_t>(c)] : QString());
        grid.SetCellColours(row, c, rc.Fore, rc.Back);
    }
}
