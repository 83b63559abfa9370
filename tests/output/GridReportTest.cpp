// The list report: rows chosen by the scope, text-file columns, the printed
// page layout (widths, page breaks, page numbers, footers) and the table of
// report codes.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "output/GridReport.h"
#include "output/ReportTable.h"

namespace {

// A grid of `rows` data rows and the given column widths (grid width = their sum).
ReportGrid MakeGrid(int rows, std::vector<double> widths = {3000, 1500, 1500})
{
    ReportGrid g;
    g.Title = QStringLiteral("KATRINA Advisory 26 - Wind Timing");
    QStringList header;
    for (size_t c = 0; c < widths.size(); ++c)
        header << QStringLiteral(" Col%1 ").arg(c);
    g.Cells.push_back(header);
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (size_t c = 0; c < widths.size(); ++c)
            row << QStringLiteral("r%1c%2").arg(r).arg(c);
        g.Cells.push_back(row);
    }
    g.ColWidth = widths;
    for (double w : widths)
        g.Width += w;
    g.Row = g.RowSel = rows > 0 ? 1 : 0;
    return g;
}

ReportContext Ctx(int code, int scope = 2)
{
    ReportContext c;
    c.PrintRequest = code;
    c.PrintScope = scope;
    c.AdvyIssueTimeText = QStringLiteral("8/28/2005 10:00 PM CDT");
    return c;
}

// Letter, half-inch margins.
ReportPrinter Page()
{
    return ReportPrinter(7.5 * 1440, 10 * 1440);
}

int CountPrefix(const ReportPrinter& p, int page, const QString& prefix)
{
    int n = 0;
    for (const QString& t : p.PageTexts(page))
        n += t.startsWith(prefix) ? 1 : 0;
    return n;
}

}  // namespace

TEST(ReportRows, ScopeChoosesTheBlockWhicheverWayItWasDragged)
{
    struct Case {
        int row, rowSel, scope;
        bool valid;
        int first, last;
    };
    const Case cases[] = {
        {3, 7, 1, true, 3, 7},                            // dragged down
        {7, 3, 1, true, 3, 7},                            // dragged up: same rows
        {5, 5, 1, true, 5, 5},                            // one cell: one row
        {2, 4, 2, true, 1, 10},                           // all rows whatever the selection
        {2, 4, 3, false, 0, 0},                           // the map: no rows
        {2, 4, 0, false, 0, 0}, {9, 40, 1, true, 9, 10},  // a selection end past the grid stays inside it
    };
    for (const Case& c : cases) {
        ReportGrid g = MakeGrid(10);
        g.Row = c.row;
        g.RowSel = c.rowSel;
        const auto r = ReportRows(g, c.scope);
        ASSERT_EQ(r.has_value(), c.valid) << c.row << " " << c.rowSel << " " << c.scope;
        if (r) {
            EXPECT_EQ(r->First, c.first);
            EXPECT_EQ(r->Last, c.last);
        }
    }
    // A grid with only its title row has no data row for scope 2.
    EXPECT_EQ(ReportRows(MakeGrid(0), 2)->Count(), 0);
}

TEST(TextFile, CharacterColumnsShareOneHundredTenPositions)
{
    struct Case {
        std::vector<double> widths;
        double gridWidth;
        std::vector<int> chars;
    };
    const Case cases[] = {
        {{3000, 1500, 1500}, 6000, {57, 29, 29}},
        {{1000, 1000, 1000}, 3300, {35, 35, 35}},  // grid wider than its columns (scroll bar)
        {{2000, 0}, 2000, {112, 2}},
        {{500, 500}, 0, {57, 57}},  // no grid width: shares of the columns, no division by zero
        // a grid narrower than its columns (scrolled sideways) shares by the
        // columns: the line still ends at position 110 or so
        {{3000, 1500, 1500}, 4000, {57, 29, 29}},
    };
    for (const Case& c : cases) {
        ReportGrid g = MakeGrid(1, c.widths);
        g.Width = c.gridWidth;
        EXPECT_EQ(TextColumnWidths(g), c.chars);
    }
}

TEST(TextFile, CellsArePlacedAndCutToTheirColumns)
{
    ReportGrid g = MakeGrid(1, {1, 1, 1});
    const std::vector<int> w = {6, 5, 4};
    struct Case {
        QStringList cells;
        QString line;
    };
    const Case cases[] = {
        // column 0 at position 1, column 1 at w0 = 6, column 2 at w0 + w1 = 11
        {{"A", "B", "C"}, "A    B    C"},
        // full column-0 text touches column 1; later columns keep a blank
        {{"ABCDEFGH", "1234567", "xyz"}, "ABCDE1234 xyz"},
        {{"  pad  ", "", ""}, "pad       "},  // trimmed; the empty last text ends after the blanks
        {{"", "", "Z"}, "          Z"},
    };
    for (const Case& c : cases) {
        g.Cells[1] = c.cells;
        EXPECT_EQ(TextFileRow(g, 1, w), c.line) << c.cells.join('|').toStdString();
    }
}

TEST(TextFile, LinesHoldTitleSubtitleRulesAndFooter)
{
    ReportGrid g = MakeGrid(10);
    g.Row = 6;
    g.RowSel = 4;
    struct Case {
        int code, scope;
        QString subtitleEnd;
        QString lastLine;
        int dataLines;
    };
    const Case cases[] = {
        {1, 1, " of the total items were selected for printout)", "72hrs..249 mi.", 3},
        {1, 2, "10:00 PM CDT", "72hrs..249 mi.", 10},
        {13, 2, "10:00 PM CDT", "72hrs..249 mi.", 10},  // traffic: still the advisory line and F1
        {9, 1, "selected for printout)", "72hrs..249 mi.", 3},
        {12, 2, "10:00 PM CDT", "as good as accuracy of Hurricane Center Advisory", 10},
    };
    for (const Case& c : cases) {
        ReportContext ctx = Ctx(c.code, c.scope);
        ctx.SortCaption = QStringLiteral("CPA Winds");
        const QStringList lines = ListTextFileLines(g, ctx);
        ASSERT_EQ(lines.size(), 5 + c.dataLines + 1 + 4) << c.code;
        EXPECT_EQ(lines[0], g.Title);
        EXPECT_TRUE(lines[1].startsWith("Based on Advisory issued 8/28/2005")) << c.code;
        EXPECT_TRUE(lines[1].endsWith(c.subtitleEnd)) << lines[1].toStdString();
        EXPECT_EQ(lines[2], QString());
        EXPECT_TRUE(lines[3].startsWith("Col0"));
        EXPECT_EQ(lines[4], QString(110, '-'));
        EXPECT_EQ(lines[5 + c.dataLines], QString(110, '-'));
        EXPECT_EQ(lines[6 + c.dataLines], QString());
        EXPECT_TRUE(lines.last().endsWith(c.lastLine)) << lines.last().toStdString();
    }
    ReportContext ctx = Ctx(12);
    ctx.SortCaption = QStringLiteral("CPA Winds");
    EXPECT_TRUE(ListTextFileLines(g, ctx)[17].endsWith("SORT is by CPA Winds"));
    EXPECT_TRUE(ListTextFileLines(g, Ctx(21)).isEmpty());
}

// The rain list's columns in a window wider than they are: the range texts
// are longer than the share of 110 places their column gets.
TEST(TextFile, NoTextIsCutAndColumnsKeepABlankBetweenThem)
{
    struct Case {
        double gridWidth;
        QStringList cells;
    };
    const Case cases[] = {
        {11500, {"LA-ST. JOHN THE BAPTIST", "2.00 to 3.00 Inches", "0.50 to 1.00 Inches", "", "10.00 Inches or more"}},
        {9200, {"MS-Hancock", "4.00 to 5.00 Inches", "", "", "5.00 Inches or more"}},
        {30000, {"FL-Miami-Dade", "0.10 to 0.50 Inches", "1.50 to 2.00 Inches", "x", "2.00 Inches or more"}},
    };
    for (const Case& c : cases) {
        ReportGrid g = MakeGrid(1, {2000, 1800, 1800, 1800, 1800});
        g.Width = c.gridWidth;
        g.Cells[0] = QStringList{"Location", "", "", "", " Total Days 1-3 "};
        g.Cells[1] = c.cells;
        const std::vector<int> w = TextColumnWidths(g);
        const QString line = TextFileRow(g, 1, w);
        // each text whole where its column starts (column 0 at index 0,
        // column c at w(0) + .. + w(c-1) - 1), a blank before the next column
        int end = -1;  // index where the next column starts
        for (int col = 0; col < 5; ++col) {
            const int start = std::max(0, end);
            end += w[static_cast<size_t>(col)];
            EXPECT_EQ(line.mid(start, c.cells[col].size()), c.cells[col]) << line.toStdString();
            if (col + 1 < 5)
                EXPECT_LT(start + c.cells[col].size(), end) << col << " " << line.toStdString();
        }
        // the rules run under the whole line
        const QStringList lines = ListTextFileLines(g, Ctx(11));
        ASSERT_GE(lines.size(), 7);
        EXPECT_GE(lines[4].size(), std::max<qsizetype>(110, line.size()));
        EXPECT_EQ(lines[4], QString(lines[4].size(), '-'));
        EXPECT_EQ(lines[5], line);
    }
    // a list whose texts fit keeps the window's proportions
    EXPECT_EQ(TextColumnWidths(MakeGrid(3)), (std::vector<int>{57, 29, 29}));
}

TEST(TextFile, WrittenWholeAndAFailureIsReported)
{
    QTemporaryDir dir;
    RecordingReporter rep;
    const ReportGrid g = MakeGrid(3);
    const QString path = dir.filePath("list.txt");
    ASSERT_TRUE(WriteListTextFile(path, g, Ctx(1), rep));
    const auto bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("KATRINA Advisory 26 - Wind Timing\r\nBased on Advisory issued "));
    EXPECT_TRUE(rep.messages.isEmpty());
    const QString bad = dir.filePath("missing/folder/list.txt");
    EXPECT_FALSE(WriteListTextFile(bad, g, Ctx(1), rep));
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_EQ(rep.messages[0], "there was an error writing to file " + bad + " - No such file or directory");
}

// The columns keep the window's proportions; the five per cent spacing is
// added only from what they leave of the page, so the last column never
// starts or runs past the right margin.
TEST(PrintedReport, ColumnWidthsFollowTheWindowAndStayOnThePage)
{
    struct Case {
        std::vector<double> widths;
        double gridWidth;
        double scaleWidth;
        std::vector<double> twips;
    };
    const Case cases[] = {
        // a window with room beside its columns (scroll bar): the full five per cent
        {{3000, 1500, 1500}, 6600, 10800, {4909 + 180, 2454 + 180, 2454 + 180}},
        {{1000, 2000}, 3500, 10000, {2857 + 250, 5714 + 250}},
        // columns that fill their window fill the page and no more
        {{3000, 1500, 1500}, 6000, 10800, {5400, 2700, 2700}},
        {{1000, 2000}, 3000, 10000, {3333, 6666}},
        // a little room: only that much spacing
        {{3000, 1500, 1500}, 6100, 10800, {5311 + 59, 2655 + 59, 2655 + 59}},
        // a window narrower than its columns: shares of the columns
        {{3000, 1500, 1500}, 4000, 10800, {5400, 2700, 2700}},
    };
    for (const Case& c : cases) {
        ReportGrid g = MakeGrid(1, c.widths);
        g.Width = c.gridWidth;
        const std::vector<double> w = PrintColumnWidths(g, c.scaleWidth);
        EXPECT_EQ(w, c.twips) << c.gridWidth;
        double sum = 0;
        for (double x : w)
            sum += x;
        EXPECT_LE(sum, c.scaleWidth) << c.gridWidth;
    }
}

TEST(PrintedReport, HeaderRowsRulesAndPositions)
{
    ReportPrinter p = Page();
    ReportGrid g = MakeGrid(2);
    ASSERT_TRUE(LayOutGridReport(p, g, Ctx(1)));
    ASSERT_EQ(p.Pages().size(), 1u);
    const auto& ops = p.Pages()[0].ops;
    // title 12 pt bold, subtitle 10 pt bold, empty line, column titles 10 pt regular
    ASSERT_GE(ops.size(), 6u);
    EXPECT_EQ(ops[0].text, g.Title);
    EXPECT_EQ(ops[0].font, (PrintFont{12, true}));
    EXPECT_EQ(ops[1].text, "Based on Advisory issued 8/28/2005 10:00 PM CDT");
    EXPECT_EQ(ops[1].font, (PrintFont{10, true}));
    EXPECT_EQ(ops[2].font, (PrintFont{10, false}));
    const double headerY = std::round(ArialLineHeightTwips(12) + 2 * ArialLineHeightTwips(10));
    const std::vector<double> w = PrintColumnWidths(g, p.ScaleWidth());
    const double xs[] = {0, w[0], w[0] + w[1]};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(ops[3 + c].text, QStringLiteral("Col%1").arg(c));
        EXPECT_DOUBLE_EQ(ops[3 + c].X, xs[c]);
        EXPECT_DOUBLE_EQ(ops[3 + c].Y, headerY);
    }
    // the rule under the titles, then the first row 30 twips lower
    EXPECT_EQ(ops[6].kind, PrintOp::Line);
    EXPECT_DOUBLE_EQ(ops[6].Y, headerY + ArialLineHeightTwips(10));
    EXPECT_DOUBLE_EQ(ops[7].Y, std::round(headerY + ArialLineHeightTwips(10) + 30));
    // two vertical rules 10 twips left of columns 1 and 2, from the header top
    int rules = 0;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Line && op.X == op.X2) {
            EXPECT_DOUBLE_EQ(op.Y, headerY);
            EXPECT_TRUE(op.X == xs[1] - 10 || op.X == xs[2] - 10);
            ++rules;
        }
    EXPECT_EQ(rules, 2);
}

// Real captions and column titles on a narrow page (letter, one-inch
// margins): every text ends inside the page, a caption too long for one
// line goes on the next with "(OLD)" whole, and a column title wraps clear
// of the rule before the next column.
TEST(PrintedReport, TitlesFitThePageAndColumnTitlesStayInTheirColumns)
{
    struct Case {
        QString title;
        QStringList header;
        std::vector<double> widths;
        double gridWidth;
    };
    const Case cases[] = {
        {"SAMPLE DATA - Evac Timing (Assuming a DIRECT HIT) for LA  St. John the Baptist  SAMPLE-Res  KATRINA # 23 "
         "(OLD)",
         {"Date/Time", "Hour", "Event"},
         {2500, 800, 5000},
         9670},
        {"Wind Timing - KATRINA # 26 -  112 Locations    Sort: Earliest    Scan: All Locations  (Times=MM/DD/TT)",
         {"Location", "34kt(39mph)", "50kt(58mph)", "64kt(74mph)", "64ktEND(dur)", "50ktEND(dur)", "34ktEND(dur)",
          "Peak Wind"},
         {1300, 1000, 1000, 1000, 1200, 1200, 1200, 1300},
         9670},
        {"SAMPLE DATA - Evacuation Timing for KATRINA # 26 - ALL TIMES ASSUME A DIRECT HIT  (Times=MM/DD/TT)",
         {"Location", "Scenario", "Decision Time", "34kt(39mph) Arrival", "Clearance (hrs)", "Remaining"},
         {1800, 1400, 1300, 1300, 1000, 1000},
         7800},
        {"Short", {"A", "B"}, {1000, 1000}, 2000},
    };
    for (const Case& c : cases) {
        ReportGrid g = MakeGrid(2, c.widths);
        g.Title = c.title;
        g.Cells[0] = c.header;
        g.Width = c.gridWidth;
        ReportPrinter p(6.5 * 1440, 9 * 1440);
        ASSERT_TRUE(LayOutGridReport(p, g, Ctx(4)));
        const auto& ops = p.Pages()[0].ops;
        for (const PrintOp& op : ops)
            if (op.kind == PrintOp::Text)
                EXPECT_LE(op.X + ArialTextWidthTwips(op.text, op.font), p.ScaleWidth()) << op.text.toStdString();

        // the caption: 12-pt bold lines, the whole of it in order
        QStringList titleLines;
        size_t i = 0;
        for (; i < ops.size() && ops[i].font == PrintFont{12, true}; ++i)
            titleLines << ops[i].text;
        EXPECT_EQ(titleLines.join(' ').simplified(), c.title.simplified());
        EXPECT_EQ(titleLines.size() > 1, ArialTextWidthTwips(c.title, {12, true}) > p.ScaleWidth())
            << c.title.toStdString();
        if (c.title.endsWith("(OLD)"))
            EXPECT_TRUE(titleLines.last().endsWith("(OLD)"));

        // the column titles: each from its column's left edge, clear of the next one
        const std::vector<double> w = PrintColumnWidths(g, p.ScaleWidth());
        const double ruleY = [&] {
            for (const PrintOp& op : ops)
                if (op.kind == PrintOp::Line && op.Y == op.Y2)
                    return op.Y;
            return 0.0;
        }();
        double x = 0;
        for (int col = 0; col < g.Cols(); ++col) {
            if (col > 0)
                x += w[static_cast<size_t>(col - 1)];
            QString text;
            for (const PrintOp& op : ops)
                if (op.kind == PrintOp::Text && op.X == x && op.Y > 0 && op.Y < ruleY &&
                    op.font == PrintFont{10, false}) {
                    text += op.text;
                    if (col + 1 < g.Cols())
                        EXPECT_LE(op.X + ArialTextWidthTwips(op.text, op.font), x + w[static_cast<size_t>(col)] - 10)
                            << op.text.toStdString();
                }
            EXPECT_EQ(text.remove(' '), QString(c.header[col]).remove(' ')) << col;
        }
    }
}

TEST(PrintedReport, WrappingBreaksAtBlanksAndBracketsAndKeepsEveryCharacter)
{
    const PrintFont f{10, false};
    const double digit = ArialTextWidthTwips("0", f);
    struct Case {
        QString text;
        double width;
        QStringList lines;
    };
    const Case cases[] = {
        {"", 1000, {""}},
        {"34kt(39mph)", 20 * digit, {"34kt(39mph)"}},
        {"34kt(39mph)", 7 * digit, {"34kt", "(39mph)"}},
        {"Peak Wind", 5 * digit, {"Peak", "Wind"}},
        {"Date/Time", 5 * digit, {"Date/", "Time"}},
        {"0000000000", 4 * digit, {"0000", "0000", "00"}},  // a word wider than the line is cut where it fills it
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapToWidthTwips(c.text, f, c.width), c.lines) << c.text.toStdString() << " " << c.width;
    // Liberation Sans advances: "0" 1139 units, bold "W" 1933, at 10 pt (200 twips to the em)
    EXPECT_NEAR(digit, 1139 / 2048.0 * 200, 1e-9);
    EXPECT_NEAR(ArialTextWidthTwips("W", {12, true}), 1933 / 2048.0 * 240, 1e-9);
}

TEST(PrintedReport, PagesAreNumberedOnlyWhenTheListNeedsMoreThanOne)
{
    struct Case {
        int rows;
        size_t pages;
    };
    for (const Case& c : {Case{3, 1}, Case{60, 2}, Case{160, 4}}) {
        ReportPrinter p = Page();
        ASSERT_TRUE(LayOutGridReport(p, MakeGrid(c.rows), Ctx(1)));
        ASSERT_EQ(p.Pages().size(), c.pages) << c.rows;
        for (size_t i = 0; i < c.pages; ++i) {
            const QStringList texts = p.PageTexts(static_cast<int>(i));
            EXPECT_EQ(texts.contains(QStringLiteral("(Page %1)").arg(i + 1)), c.pages > 1) << c.rows << " " << i;
            EXPECT_EQ(CountPrefix(p, static_cast<int>(i), "(Page"), c.pages > 1 ? 1 : 0);
            EXPECT_EQ(CountPrefix(p, static_cast<int>(i), "These data are calculated"), 1);
            EXPECT_EQ(texts[0], QStringLiteral("KATRINA Advisory 26 - Wind Timing"));  // header on every page
        }
        // every data row printed once
        int printed = 0;
        for (size_t i = 0; i < c.pages; ++i)
            for (const QString& t : p.PageTexts(static_cast<int>(i)))
                printed += t.startsWith('r') && t.endsWith("c0") ? 1 : 0;
        EXPECT_EQ(printed, c.rows);
    }
}

TEST(PrintedReport, ARowGoesOnThePageOnlyWhileSevenLinesFitUnderIt)
{
    ReportPrinter p = Page();
    ASSERT_TRUE(LayOutGridReport(p, MakeGrid(200), Ctx(1)));
    ASSERT_GT(p.Pages().size(), 2u);
    const double line = ArialLineHeightTwips(10);
    for (size_t i = 0; i < p.Pages().size(); ++i) {
        double lastY = -1;
        for (const PrintOp& op : p.Pages()[i].ops)
            if (op.kind == PrintOp::Text && op.text.startsWith('r') && op.text.endsWith("c0")) {
                EXPECT_LE(op.Y + 7 * line, p.ScaleHeight()) << op.text.toStdString();
                lastY = op.Y;
            }
        ASSERT_GE(lastY, 0) << i;
        // a full page broke only when the next row (a line and 10 twips on) no longer fitted
        if (i + 1 < p.Pages().size()) {
            EXPECT_GT(lastY + line + 10 + 7 * line, p.ScaleHeight()) << i;
        }
    }
}

TEST(PrintedReport, SubtitlesAndFootersByReportCode)
{
    struct Case {
        int code, scope;
        const char* subtitle;
        const char* footerStart;  // first line after the empty footer line; "" none
    };
    const Case cases[] = {
        {1, 2, "Based on Advisory issued 8/28/2005 10:00 PM CDT", "These data are calculated using the Official"},
        {11, 1, "    ( 2 of the total items were selected for printout)", "These rainfall forecasts are based"},
        {11, 2, "", "These rainfall forecasts are based"},
        {12, 2, "Based on Advisory issued 8/28/2005 10:00 PM CDT",
         "Only counties in the Error Cone and Error Cone+Winds envelope are shown.  SORT is by CPA Winds"},
        {14, 1, " ", ""},
        {20, 2, "Not intended to depict small-scale or localized flood events", ""},
        {19, 1, "Based on Advisory issued 8/28/2005 10:00 PM CDT    ( 2 of the total items were selected for printout)",
         "These data are calculated using the Official"},
    };
    for (const Case& c : cases) {
        ReportGrid g = MakeGrid(4);
        g.Row = 2;
        g.RowSel = 3;
        ReportContext ctx = Ctx(c.code, c.scope);
        ctx.SortCaption = QStringLiteral("CPA Winds");
        ReportPrinter p = Page();
        ASSERT_TRUE(LayOutGridReport(p, g, ctx));
        const QStringList t = p.PageTexts(0);
        EXPECT_EQ(t[1], QString::fromLatin1(c.subtitle)) << c.code;
        const qsizetype lastRow = t.lastIndexOf(QRegularExpression("^r\\d+c2$"));
        ASSERT_GE(lastRow, 0);
        ASSERT_GT(t.size(), lastRow + 1);
        EXPECT_EQ(t[lastRow + 1], QString()) << c.code;  // the footer's empty line
        if (*c.footerStart) {
            ASSERT_GT(t.size(), lastRow + 2);
            EXPECT_TRUE(t[lastRow + 2].startsWith(c.footerStart)) << c.code << t[lastRow + 2].toStdString();
        } else {
            EXPECT_EQ(t.size(), lastRow + 2) << c.code;
        }
    }
    EXPECT_FALSE(LayOutGridReport(*std::make_unique<ReportPrinter>(Page()), MakeGrid(2), Ctx(0)));
    EXPECT_FALSE(LayOutGridReport(*std::make_unique<ReportPrinter>(Page()), MakeGrid(2), Ctx(21)));
}

TEST(PrintedReport, RoadAndCountTablesCutTheirFirstColumnOnPaperOnly)
{
    for (int code : {13, 14, 16}) {
        ReportGrid g = MakeGrid(1);
        g.Cells[0][0] = QString(60, 'H');
        g.Cells[1][0] = QString(60, 'x');
        ReportPrinter p = Page();
        ASSERT_TRUE(LayOutGridReport(p, g, Ctx(code)));
        const QStringList t = p.PageTexts(0);
        EXPECT_TRUE(t.join(QString()).contains(QString(60, 'H'))) << code;  // the title wraps in its column
        EXPECT_TRUE(t.contains(QString(code == 14 ? 60 : 48, 'x'))) << code;
    }
}

TEST(PrintedReport, ShelterListLastPageHasNoFooterAndAltTrackReplacesTheBlock)
{
    ReportContext ctx = Ctx(9);
    ctx.LegendCaption = QStringLiteral("Orleans totals");
    ctx.AltTrackActive = -1;
    ctx.AltTrackKind = 3;
    ctx.AltTrackPlace = QStringLiteral("LA ") + QStringLiteral("Orleans").leftJustified(20);
    ReportPrinter p = Page();
    ASSERT_TRUE(LayOutGridReport(p, MakeGrid(60), ctx));
    ASSERT_EQ(p.Pages().size(), 2u);
    const QString alt = "This is computed using A DIRECT HIT on LA Orleans              (NOT official forecast!!)";
    EXPECT_TRUE(p.PageTexts(0).contains(alt));
    EXPECT_TRUE(p.PageTexts(0).contains("(Page 1)"));
    EXPECT_EQ(p.PageTexts(0)[1], "Orleans totals");
    EXPECT_FALSE(p.PageTexts(1).contains(alt));
    EXPECT_FALSE(p.PageTexts(1).contains("(Page 2)"));
    EXPECT_EQ(CountPrefix(p, 0, "These data are"), 0);

    // Any other code with an alternate track: the line and an empty line, no block.
    ctx.PrintRequest = 1;
    ctx.AltTrackKind = 1;
    ReportPrinter q = Page();
    ASSERT_TRUE(LayOutGridReport(q, MakeGrid(2), ctx));
    const QStringList t = q.PageTexts(0);
    EXPECT_EQ(t[t.size() - 2], "This is computed using Average Angular Error LEFT (NOT official forecast!!)");
    EXPECT_EQ(t.last(), QString());
}

TEST(ReportTable, CodesOutsideTheTableHaveNoRow)
{
    for (int code : {-1, 0, 21, 100})
        EXPECT_FALSE(ReportSpecOf(code).Valid) << code;
    for (int code = 1; code <= 20; ++code)
        EXPECT_TRUE(ReportSpecOf(code).Valid) << code;
    EXPECT_EQ(ListAltTrackLine(2, {}), "This is computed using Average Angular Error RIGHT (NOT official forecast!!)");
    EXPECT_EQ(ListAltTrackLine(0, {}), QString());
}

TEST(PrintedReport, AListWithOnlyItsTitleRowPrintsHeaderRulesAndFooter)
{
    ReportPrinter p = Page();
    ASSERT_TRUE(LayOutGridReport(p, MakeGrid(0), Ctx(1)));
    ASSERT_EQ(p.Pages().size(), 1u);
    const QStringList t = p.PageTexts(0);
    ASSERT_EQ(t.size(), 3 + 3 + 1 + 3);  // title, subtitle, empty; column titles; footer
    EXPECT_EQ(t[3], "Col0");
    EXPECT_EQ(t[6], QString());
    EXPECT_TRUE(t[7].startsWith("These data are calculated"));
    int rules = 0;
    for (const PrintOp& op : p.Pages()[0].ops)
        rules += op.kind == PrintOp::Line && op.X == op.X2 ? 1 : 0;
    EXPECT_EQ(rules, 2);
}
