/*
 * Shows rows of text, colours and location indexes in a read-only table whose columns stretch to
 * fill the window. The data lives in rows_: SetRows, ShowPlaceholder and SortByColumns change it
 * and then call Render, which rebuilds the table items from it and refits the columns. SetHeaders
 * has to run first, because it sets the column count that the row code loops over. Column widths
 * are worked out afresh from the drawn widths on each resize and each render, so a column that
 * grew with the window can shrink back.
 */
#include "evacuation/ui/EvacGrid.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QScreen>

#include "core/ui/GridColumns.h"

namespace {

QColor Colour(uint32_t rgb)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

// A twip is 1/1440 inch, so the result follows the primary screen's logical resolution, with 96
// dpi assumed when there is no screen. The added 0.5 rounds to the nearest pixel: at 96 dpi 240
// twips give 16 pixels, and 1330 give 88.67, hence 89.
int EvacGrid::TwipsToPixels(int twips)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return static_cast<int>(twips * dpi / 1440.0 + 0.5);
}

EvacGrid::EvacGrid(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(TwipsToPixels(240));
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    // The column widths are those of the lists' designed 8-point type.
    QFont f = font();
    f.setPointSizeF(8.0);
    setFont(f);
    horizontalHeader()->setFont(f);
}

void EvacGrid::SetHeaders(const QStringList& headers, const QList<int>& widthsTwips)
{
    setColumnCount(static_cast<int>(headers.size()));
    for (int c = 0; c < headers.size(); ++c) {
        auto* item = new QTableWidgetItem(headers[c]);
        item->setForeground(Qt::black);
        item->setBackground(Qt::white);
        setHorizontalHeaderItem(c, item);
        if (c < widthsTwips.size())
            setColumnWidth(c, TwipsToPixels(widthsTwips[c]));
    }
    // The widths are read back now because FitColumns overwrites the column widths; without this
    // copy each refit would start from already stretched columns. A column with no entry in
    // widthsTwips records the width it has at this moment.
    drawnWidths_.clear();
    for (int c = 0; c < columnCount(); ++c)
        drawnWidths_.push_back(columnWidth(c));
    FitColumns();
}

void EvacGrid::FitColumns()
{
    // Each shown column gets at least its drawn width and what its title and
    // cells need; room left in the window goes to the columns in proportion,
    // so the list grows with its window.
    std::vector<int> base(static_cast<size_t>(columnCount()), 0);
    long total = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const int drawn = c < static_cast<int>(drawnWidths_.size()) ? drawnWidths_[c] : columnWidth(c);
        // A hidden or zero-width column keeps a base of 0, which also makes the second loop pass
        // over it, so fitting never opens it.
        if (drawn <= 0 || isColumnHidden(c))
            continue;
        base[c] = std::max(drawn, gridcolumns::ContentWidth(*this, c));
        total += base[c];
    }
    const int room = viewport()->width();
    // With bases of 100 and 200 in a 400 pixel viewport, extra is 100. When the bases already fill
    // the viewport, extra is 0 and each column just gets its base. Testing total first also means
    // the division below runs only when some column has a width.
    const long extra = total > 0 && room > total ? room - total : 0;
    long given = 0;
    int last = -1;
    for (int c = 0; c < columnCount(); ++c) {
        if (base[c] <= 0)
            continue;
        const int add = static_cast<int>(extra * base[c] / total);
        given += add;
        setColumnWidth(c, base[c] + add);
        last = c;
    }
    // Whole-number division rounds each share down, so the last shown column takes the remainder.
    // In the case of 100 and 200 with 100 extra, the shares are 33 and 66, and the last column
    // gets 1 more, ending at 267.
    if (last >= 0 && extra > given)
        setColumnWidth(last, columnWidth(last) + static_cast<int>(extra - given));
}

void EvacGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    FitColumns();
}

void EvacGrid::SetRows(const EvacGridRows& rows, bool trailingEmptyRow)
{
    rows_ = rows.Rows;
    Render(trailingEmptyRow);
}

void EvacGrid::ShowPlaceholder(const QString& text, bool greyed)
{
    EvacGridRow row;
    row.Cells.resize(columnCount());
    for (int c = 0; c < columnCount(); ++c) {
        row.Cells[c].Text = c == 0 ? text : QStringLiteral(" ");
        if (greyed) {
            row.Cells[c].Coloured = true;
            row.Cells[c].Fore = kEvacBlack;
            row.Cells[c].BackIsScrollBar = true;
        }
    }
    rows_ = {row};
    Render(false);
}

// Reorders rows_ itself, so LocIndexOfRow stays in step with what is shown. A tie in one column
// moves on to the next, and a row too short to have a column is compared as if it held an empty
// cell. Drawing again without a trailing row drops an empty last row left by SetRows.
void EvacGrid::SortByColumns(int first, int last)
{
    std::stable_sort(rows_.begin(), rows_.end(), [first, last](const EvacGridRow& a, const EvacGridRow& b) {
        static const EvacGridCell kEmpty;
        for (int c = first; c <= last; ++c) {
            const EvacGridCell& ca = c < static_cast<int>(a.Cells.size()) ? a.Cells[c] : kEmpty;
            const EvacGridCell& cb = c < static_cast<int>(b.Cells.size()) ? b.Cells[c] : kEmpty;
            if (ca.HasSortKey && cb.HasSortKey) {
                if (ca.SortKey != cb.SortKey)
                    return ca.SortKey < cb.SortKey;
                continue;
            }
            const int cmp = ca.Text.compare(cb.Text, Qt::CaseInsensitive);
            if (cmp != 0)
                return cmp < 0;
        }
        return false;
    });
    Render(false);
    if (rowCount() > 0)
        setCurrentCell(0, 0);
    scrollToTop();
}

// Table rows and rows_ share the same numbering, since Render draws them in order. The trailing
// empty row lies past the end of rows_ and so gives -1.
int EvacGrid::LocIndexOfRow(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return -1;
    return rows_[row].LocIndex;
}

void EvacGrid::Render(bool trailingEmptyRow)
{
    const QColor scrollBar = QApplication::palette().color(QPalette::Button);
    setRowCount(static_cast<int>(rows_.size()) + (trailingEmptyRow ? 1 : 0));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const EvacGridRow& row = rows_[r];
        for (int c = 0; c < columnCount(); ++c) {
            // The table takes ownership in setItem and deletes the item it replaces. A cell beyond
            // the row's data still gets a blank item, so text and colours from an earlier render
            // cannot remain.
            auto* item = new QTableWidgetItem;
            if (c < static_cast<int>(row.Cells.size())) {
                const EvacGridCell& cell = row.Cells[c];
                item->setText(cell.Text);
                if (cell.Coloured) {
                    item->setForeground(Colour(cell.Fore));
                    item->setBackground(cell.BackIsScrollBar ? scrollBar : Colour(cell.Back));
                }
            }
            setItem(r, c, item);
        }
    }
    if (trailingEmptyRow)
        for (int c = 0; c < columnCount(); ++c)
            setItem(rowCount() - 1, c, new QTableWidgetItem);
    FitColumns();
}
