#pragma once
// The grid of the result lists: a header row (row 0, fixed) over data rows
// 1..RowCount()-1, addressed like a text matrix. Every cell can carry its own
// text and back colours and a hidden sort key; every data row keeps the index
// of the record it shows (county, location, hour) so that sorting never
// breaks the link between a row and its record.
//
// Widths are in twips (15 twips = 1 pixel at 96 dots per inch), as the
// window layouts are given; they are the least a column gets, since a column
// widens to show its title and every cell text whole (a width of 0 hides it).

#include <QColor>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>

#include <vector>

class ResultGrid : public QTableWidget {
    Q_OBJECT
public:
    enum class SortKind {
        TextNoCase,  // the cell texts compared without case
        Numeric      // the leading number of the text; texts without one come first
    };
    struct SortKey {
        int Column = 0;
        SortKind Kind = SortKind::TextNoCase;
        bool Descending = false;
    };

    // The back colour of plain rows: the classic scroll-bar grey the lists
    // have always used for "no wind".
    static QColor PlainBack() { return QColor(200, 200, 200); }
    static int TwipsToPixels(int twips) { return (twips + 7) / 15; }

    explicit ResultGrid(int columns, QWidget* parent = nullptr);

    // Header texts and widths (twips) of the columns; header cells black on white.
    void SetColumns(const QStringList& headers, const QList<int>& widthsTwips);
    void SetColumnWidthTwips(int column, int twips);
    int ColumnWidthTwips(int column) const;

    // Rows including the header row: RowCount() == 1 + data rows. Setting
    // fewer than 2 keeps one (empty) data row, as the lists always show one.
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int rowsWithHeader);
    // Appends one empty data row; returns its row number (1-based).
    int AddRow();
    // Removes data rows above row 1 so that only the header and row 1 remain,
    // then writes text into column 0 and one blank into the others (the
    // "Re-compute..." row), black on the plain back colour.
    void ShowPlaceholder(const QString& text);

    // Text matrix: row 0 is the header, rows 1.. the data.
    QString TextMatrix(int row, int column) const;
    void SetTextMatrix(int row, int column, const QString& text);
    void SetCellColours(int row, int column, const QColor& fore, const QColor& back);
    void SetRowColours(int row, const QColor& fore, const QColor& back);
    QColor CellFore(int row, int column) const;
    QColor CellBack(int row, int column) const;

    // A hidden key that sorts the cell instead of its text (an hour, a
    // distance); an invalid QVariant removes it.
    void SetSortKey(int row, int column, const QVariant& key);
    // The index of the record a data row shows; -1 when none.
    void SetRecordIndex(int row, int index);
    int RecordIndex(int row) const;

    // Sorts the data rows by the keys in order, each on its hidden sort key
    // where the cell has one; equal rows keep their order.
    void Sort(const std::vector<SortKey>& keys);

    // Row 1 based; 0 when the grid shows no data row.
    int TopRow() const;
    void SetTopRow(int row);
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // Selects columns first..last of the current row (the grid's column and
    // selection end).
    void SelectColumns(int first, int last);

private:
    // Widens column to pixels unless it is hidden or already as wide.
    void GrowColumnTo(int column, int pixels);
    QTableWidgetItem* Item(int row, int column);
    const QTableWidgetItem* ItemAt(int row, int column) const;
};
