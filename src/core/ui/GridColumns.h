#pragma once
// Column widths of the program's grids. The widths the windows give are for
// the 8-point type they were drawn with; a grid shows every title and cell
// whole, so a column is widened to what its texts need in the font it
// really has. A column of width 0 stays hidden.

#include <algorithm>

#include <QHeaderView>
#include <QTableView>

namespace gridcolumns {

// The width column needs for its title and the cells the view measures
// (QTableView measures up to its resize precision, 1000 rows by default).
inline int ContentWidth(const QTableView& view, int column)
{
    // QTableView keeps its override protected; the base's is public and virtual.
    int need = static_cast<const QAbstractItemView&>(view).sizeHintForColumn(column);
    if (!view.horizontalHeader()->isHidden())
        need = std::max(need, view.horizontalHeader()->sectionSizeHint(column));
    return need;
}

// Widens every shown column of view to its contents; never narrows one.
inline void GrowToContents(QTableView& view)
{
    if (!view.model())
        return;
    for (int c = 0; c < view.model()->columnCount(); ++c) {
        if (view.isColumnHidden(c) || view.columnWidth(c) <= 0)
            continue;
        const int need = ContentWidth(view, c);
        if (need > view.columnWidth(c))
            view.setColumnWidth(c, need);
    }
}

}  // namespace gridcolumns
