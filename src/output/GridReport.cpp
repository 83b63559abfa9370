#include "output/GridReport.h"

#include <algorithm>
#include <cmath>

#include "core/LegacyText.h"
#include "core/Reporter.h"

QString ReportGrid::Text(int row, int col) const
{
    if (row < 0 || row >= Rows())
        return {};
    const QStringList& r = Cells[static_cast<size_t>(row)];
    return col >= 0 && col < r.size() ? r[col] : QString();
}

namespace {

// The width the columns share: the grid's, or the columns' own when they
// run wider than the window that shows them (a grid scrolled sideways), so
// that the last column still gets its share of the line. A grid that
// reports no width shares by its columns.
double GridWidth(const ReportGrid& grid)
{
    double sum = 0;
    for (double w : grid.ColWidth)
        sum += std::max(0.0, w);
    return std::max(grid.Width, sum);
}

double Share(const ReportGrid& grid, int col)
{
    const double w = GridWidth(grid);
    if (w <= 0)
        return grid.Cols() > 0 ? 1.0 / grid.Cols() : 0.0;
    return std::max(0.0, grid.ColWidth[static_cast<size_t>(col)]) / w;
}

}  // namespace

std::optional<ReportRowRange> ReportRows(const ReportGrid& grid, int scope)
{
    ReportRowRange r;
    const int lastData = grid.Rows() - 1;
    if (scope == 1) {
        r.First = std::min(grid.Row, grid.RowSel);
        r.Last = std::max(grid.Row, grid.RowSel);
        r.First = std::max(1, r.First);
        r.Last = std::min(lastData, r.Last);
    } else if (scope == 2) {
        r.First = 1;
        r.Last = lastData;
    } else {
        return std::nullopt;
    }
    return r;
}

std::vector<int> TextColumnWidths(const ReportGrid& grid)
{
    std::vector<int> w;
    for (int c = 0; c < grid.Cols(); ++c) {
        // A column is at least as wide as its longest text and a blank: a
        // saved list that cut "4.00 to 6.00 Inches" short would tell the
        // reader less than the window did. Column 1 starts at w(0), not one
        // past it, so column 0 needs one more place to keep its blank. A
        // column the window gives no width shows nothing there either.
        int longest = 0;
        for (int r = 0; r < grid.Rows() && grid.ColWidth[static_cast<size_t>(c)] > 0; ++r)
            longest = std::max(longest, static_cast<int>(grid.Text(r, c).trimmed().size()));
        const int share = static_cast<int>(std::floor(Share(grid, c) * 110.0)) + 2;
        w.push_back(std::max(share, longest + (c == 0 ? 2 : 1)));
    }
    return w;
}

QString TextFileRow(const ReportGrid& grid, int row, const std::vector<int>& widths)
{
    QString line;
    int start = 1;  // character positions count from 1
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        if (c == 1)
            start = widths[0];
        else if (c > 1)
            start += widths[static_cast<size_t>(c - 1)];
        if (line.size() < start - 1)
            line += QString(start - 1 - line.size(), ' ');
        line += grid.Text(row, c).trimmed().left(std::max(0, widths[static_cast<size_t>(c)] - 1));
    }
    return line;
}

QStringList ListTextFileLines(const ReportGrid& grid, const ReportContext& ctx)
{
    const ReportSpec spec = ReportSpecOf(ctx.PrintRequest);
    const auto range = ReportRows(grid, ctx.PrintScope);
    QStringList lines;
    if (!spec.Valid || !range)
        return lines;
    lines << grid.Title;
    QString sub = QStringLiteral("Based on Advisory issued ") + ctx.AdvyIssueTimeText;
    if (ctx.PrintScope == 1)
        sub += SelectionCountText(range->Count());
    lines << sub << QString();
    const std::vector<int> w = TextColumnWidths(grid);
    QStringList rows;
    for (int r = range->First; r <= range->Last; ++r)
        rows << TextFileRow(grid, r, w);
    // The rules run under the whole line when wide texts made it longer
    // than the usual 110 places.
    qsizetype longest = TextFileRow(grid, 0, w).size();
    for (const QString& l : rows)
        longest = std::max(longest, l.size());
    const QString rule(std::max<qsizetype>(110, longest), '-');
    lines << TextFileRow(grid, 0, w) << rule << rows << rule;
    lines << FileFooterLines(spec.FileFooter, ctx.SortCaption);
    return lines;
}

std::vector<double> PrintColumnWidths(const ReportGrid& grid, double scaleWidth)
{
    std::vector<double> w;
    const int n = grid.Cols();
    if (n == 0)
        return w;
    double used = 0;
    for (int c = 0; c < n; ++c) {
        w.push_back(std::floor(Share(grid, c) * scaleWidth));
        used += w.back();
    }
    // The five per cent spacing comes out of what the columns leave of the
    // page: on a page the columns fill it would push the last column past
    // the right margin.
    const double extra = std::floor(std::min(scaleWidth * 0.05, std::max(0.0, scaleWidth - used)) / n);
    for (double& x : w)
        x += extra;
    return w;
}

namespace {

// What a column title leaves free before the next column: the rule 10
// twips left of that column and as much again beside it.
constexpr double kTitleGap = 40;

class ListLayout {
public:
    ListLayout(ReportPrinter& p, const ReportGrid& g, const ReportContext& ctx, const ReportSpec& spec, int count)
        : p_(p), g_(g), ctx_(ctx), spec_(spec), count_(count)
    {
    }

    void Run(const ReportRowRange& range)
    {
        Header();
        for (int r = range.First; r <= range.Last; ++r) {
            // A row goes on this page only while seven lines of the row font
            // still fit under it: room for the rules and the footer.
            if (p_.CurrentY + 7 * p_.TextHeight() > p_.ScaleHeight()) {
                ColumnRules();
                ++page_;
                Footer();
                p_.NewPage();
                Header();
            }
            const double y = std::round(p_.CurrentY);
            double x = 0;
            for (int c = 0; c < g_.Cols(); ++c) {
                if (c > 0)
                    x += widths_[static_cast<size_t>(c - 1)];
                QString text = g_.Text(r, c).trimmed();
                if (c == 0 && spec_.CutFirstColumn48)
                    text = text.left(48);
                p_.CurrentX = x;
                p_.CurrentY = y;
                p_.Print(text);
            }
            if (g_.Cols() == 0) {
                p_.CurrentY = y;
                p_.Print(QString());
            }
            p_.Line(0, p_.CurrentY, p_.ScaleWidth(), p_.CurrentY);
            p_.CurrentY += 10;
        }
        ColumnRules();
        if (page_ > 0)
            ++page_;
        if (spec_.FooterOnLastPage)
            Footer();
    }

private:
    void Header()
    {
        // A caption longer than the page (a storm name, "(OLD)", the sort
        // and scan names) goes on as many lines as it needs, and so does
        // the subtitle: nothing of either may run off the paper.
        p_.SetFont(12, true);
        PrintWrapped(g_.Title);
        p_.SetFont(10, true);
        PrintWrapped(
            PrintedSubtitle(spec_, ctx_.AdvyIssueTimeText, ctx_.LegendCaption, ctx_.PrintScope == 1 ? count_ : 0));
        p_.SetBold(false);
        p_.Print(QString());
        widths_ = PrintColumnWidths(g_, p_.ScaleWidth());
        double x = 0;
        const double y = std::round(p_.CurrentY);
        headerTop_ = y;
        double bottom = y + p_.TextHeight();
        for (int c = 0; c < g_.Cols(); ++c) {
            if (c > 0)
                x += widths_[static_cast<size_t>(c - 1)];
            // A column title wraps inside its column, clear of the rule
            // 10 twips left of the next one, so that neighbouring titles
            // ("34kt(39mph)" beside "50kt(58mph)") never print over each
            // other; the last column has the rest of the page.
            const double room = c + 1 < g_.Cols() ? widths_[static_cast<size_t>(c)] - kTitleGap : p_.ScaleWidth() - x;
            p_.CurrentY = y;
            for (const QString& l : WrapToWidthTwips(g_.Text(0, c).trimmed(), p_.Font(), room)) {
                p_.CurrentX = x;
                p_.Print(l);
            }
            bottom = std::max(bottom, p_.CurrentY);
        }
        p_.CurrentY = bottom;
        p_.Line(0, p_.CurrentY, p_.ScaleWidth(), p_.CurrentY);
        p_.CurrentY += 30;
    }

    void ColumnRules()
    {
        const double y = std::round(p_.CurrentY);
        double x = 0;
        for (int c = 1; c < g_.Cols(); ++c) {
            x += widths_[static_cast<size_t>(c - 1)];
            p_.Line(x - 10, headerTop_, x - 10, y + 10);
        }
    }

    void Footer()
    {
        p_.SetFont(12, false);
        p_.Print(QString());
        if (page_ > 0)
            p_.Print(QStringLiteral("(Page %1)").arg(page_));
        // The footer lines wrap like the title: a disclaimer cut at the
        // paper's edge would say less than it must.
        if (ctx_.AltTrackActive == -1) {
            p_.SetSize(12);
            PrintWrapped(ListAltTrackLine(ctx_.AltTrackKind, ctx_.AltTrackPlace));
            p_.Print(QString());
            return;
        }
        for (const FooterLine& l : FooterBlockLines(spec_.Block, ctx_.SortCaption)) {
            p_.SetFont(l.SizePt, false);
            PrintWrapped(l.Text);
        }
    }

    void PrintWrapped(const QString& text)
    {
        for (const QString& l : WrapToWidthTwips(text, p_.Font(), p_.ScaleWidth()))
            p_.Print(l);
    }

    ReportPrinter& p_;
    const ReportGrid& g_;
    const ReportContext& ctx_;
    const ReportSpec& spec_;
    int count_;
    int page_ = 0;
    double headerTop_ = 0;
    std::vector<double> widths_;
};

}  // namespace

bool LayOutGridReport(ReportPrinter& printer, const ReportGrid& grid, const ReportContext& ctx)
{
    const ReportSpec spec = ReportSpecOf(ctx.PrintRequest);
    const auto range = ReportRows(grid, ctx.PrintScope);
    if (!spec.Valid || !range)
        return false;
    ListLayout(printer, grid, ctx, spec, range->Count()).Run(*range);
    return true;
}

bool WriteListTextFile(const QString& path, const ReportGrid& grid, const ReportContext& ctx, Reporter& reporter)
{
    const QStringList lines = ListTextFileLines(grid, ctx);
    if (lines.isEmpty())
        return false;
    QString why;
    if (path.trimmed().isEmpty() || !WriteLegacyTextLines(path, lines, &why)) {
        reporter.Message(QStringLiteral("there was an error writing to file ") + path +
                             (why.isEmpty() ? QString() : QStringLiteral(" - ") + why),
                         MsgIcon::Exclamation);
        return false;
    }
    return true;
}
