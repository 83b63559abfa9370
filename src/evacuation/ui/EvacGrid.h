#pragma once
// The grid of the evacuation lists: a header row and data rows made from
// EvacGridRows. Each row keeps the index of the location it shows, so a
// double-click finds its location whatever the sort order.

#include <QStringList>
#include <QTableWidget>

#include "evacuation/EvacGridRows.h"

class EvacGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit EvacGrid(QWidget* parent = nullptr);

    // Header texts and column widths in twips; header cells black on white.
    // The widths are the least a column gets: it widens to show its title and
    // cells whole, and the columns share the room the window has beyond them.
    void SetHeaders(const QStringList& headers, const QList<int>& widthsTwips);
    // Replaces the data rows. trailingEmptyRow leaves one empty row after them.
    void SetRows(const EvacGridRows& rows, bool trailingEmptyRow = false);
    // One data row reading text in column 0 and a blank in the others, with
    // the given colours (the "Re-compute..." row).
    void ShowPlaceholder(const QString& text, bool greyed);
    // Sorts the data rows by columns first..last, ascending: two cells that
    // both carry a hidden sort key by the key, others by their texts ignoring
    // case; equal rows keep their order.
    void SortByColumns(int first, int last);
    // The location of a data row (0-based), -1 when it shows none.
    int LocIndexOfRow(int row) const;
    const std::vector<EvacGridRow>& Rows() const { return rows_; }

    static int TwipsToPixels(int twips);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Render(bool trailingEmptyRow);
    void FitColumns();
    std::vector<EvacGridRow> rows_;
    std::vector<int> drawnWidths_;  // pixels, as SetHeaders gave them
};
