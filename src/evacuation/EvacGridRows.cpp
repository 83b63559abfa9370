/*
 * Builds the notice row; columns must be at least 2 because cells 0 and 1 are written directly.
 */
#include "evacuation/EvacGridRows.h"

EvacGridRow NoLocalEvacRow(int columns)
{
    EvacGridRow row;
    row.Cells.resize(columns);
    row.Cells[0].Text = QStringLiteral("No Local ");
    row.Cells[1].Text = QStringLiteral("Evac Times");
    return row;
}
