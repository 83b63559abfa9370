#pragma once
// The result list open under the map as a paged printed report or a saved
// text file. The list is read as it stands in its window: the grid's
// column titles (row 0), data rows, column widths and row selection, and the
// window's caption as the report title.

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "output/ReportPrinter.h"
#include "output/ReportTable.h"

class Reporter;

// A snapshot of a result grid.
struct ReportGrid {
    QString Title;                   // the window's caption
    std::vector<QStringList> Cells;  // row 0 the column titles, rows 1.. the data
    std::vector<double> ColWidth;    // width of each column, in the grid's units (only ratios are used)
    double Width = 0;                // width of the whole grid, same units; <= 0: the sum of the columns
    int Row = 0;                     // current row (1..Rows()-1; 0 none)
    int RowSel = 0;                  // the other end of the row selection

    int Rows() const { return static_cast<int>(Cells.size()); }
    int Cols() const { return static_cast<int>(ColWidth.size()); }
    QString Text(int row, int col) const;
};

// What the report needs besides the grid.
struct ReportContext {
    int PrintRequest = 0;  // report code 1..20
    int PrintScope = 2;    // 1 selected rows, 2 all rows
    QString AdvyIssueTimeText;
    int16_t AltTrackActive = 0;  // -1: an alternate track replaces the forecast
    int16_t AltTrackKind = 0;
    QString AltTrackPlace;  // AltTrackPlace() of the direct-hit county
    QString LegendCaption;  // shelter list (code 9): the legend label's caption
    QString SortCaption;    // county decision times (code 12): the chosen sort option's caption
};

struct ReportRowRange {
    int First = 1;
    int Last = 0;
    int Count() const { return Last >= First ? Last - First + 1 : 0; }
};

// Scope 1: the selected block (Row to RowSel, whichever way dragged),
// scope 2: every data row; nullopt for any other scope. Rows outside the
// grid are left out.
std::optional<ReportRowRange> ReportRows(const ReportGrid& grid, int scope);

// Character widths of the text-file columns: Int(ColWidth / Width x 110) + 2,
// Width at least the columns' sum; a column of some width whose longest
// text (any row, blanks trimmed) needs more gets that length + 1 (column 0:
// + 2), so that no text is cut and every column keeps a blank before the
// next. The rules under the titles and the rows are 110 minus signs, or as
// long as the longest line.
std::vector<int> TextColumnWidths(const ReportGrid& grid);
// One text-file line of grid row `row`, placed in those columns.
QString TextFileRow(const ReportGrid& grid, int row, const std::vector<int>& widths);
// Every line of the saved list.
QStringList ListTextFileLines(const ReportGrid& grid, const ReportContext& ctx);

// Printed column widths in twips: Int(ColWidth / Width x scaleWidth) plus
// up to five per cent of the page spread evenly over the columns, as much as
// the columns leave of scaleWidth: the widths never add up to more than the
// page. Width is at least the columns' sum (a grid scrolled sideways).
std::vector<double> PrintColumnWidths(const ReportGrid& grid, double scaleWidth);

// Lays the list out on the printer's pages; false (nothing printed) when
// the code or scope is outside its range.
bool LayOutGridReport(ReportPrinter& printer, const ReportGrid& grid, const ReportContext& ctx);

// Writes the list to path whole (Windows-1252, CR LF); on failure
// "there was an error writing to file " + path and false.
bool WriteListTextFile(const QString& path, const ReportGrid& grid, const ReportContext& ctx, Reporter& reporter);
