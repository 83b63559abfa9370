// The result grid: text matrix, colours, placeholder row, and every sort kind
// keeping each row's record index with its row.

#include <gtest/gtest.h>

#include "TrackUiFixture.h"
#include "core/ui/ResultGrid.h"

namespace {

struct SortCase {
    const char* name;
    std::vector<std::vector<QString>> rows;   // cells of the data rows, in order
    std::vector<std::vector<QVariant>> keys;  // hidden keys per row and column (empty: none)
    std::vector<ResultGrid::SortKey> sort;
    std::vector<int> expected;  // record indexes (= original row order) after sorting
};

using K = ResultGrid::SortKind;

class ResultGridSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(ResultGridSort, OrdersRowsAndKeepsTheirRecords)
{
    TestApp();
    const SortCase& c = GetParam();
    ResultGrid g(2);
    g.SetRowCount(static_cast<int>(c.rows.size()) + 1);
    for (size_t r = 0; r < c.rows.size(); ++r) {
        for (size_t col = 0; col < c.rows[r].size(); ++col)
            g.SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(col), c.rows[r][col]);
        if (r < c.keys.size())
            for (size_t col = 0; col < c.keys[r].size(); ++col)
                g.SetSortKey(static_cast<int>(r) + 1, static_cast<int>(col), c.keys[r][col]);
        g.SetRecordIndex(static_cast<int>(r) + 1, static_cast<int>(r));
        g.SetRowColours(static_cast<int>(r) + 1, Qt::black, QColor(0, 0, 10 * static_cast<int>(r)));
    }
    g.Sort(c.sort);
    ASSERT_EQ(g.RowCount(), static_cast<int>(c.rows.size()) + 1);
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const int rec = c.expected[i];
        EXPECT_EQ(g.RecordIndex(row), rec) << c.name << " row " << row;
        // Texts and colours travel with the record.
        EXPECT_EQ(g.TextMatrix(row, 0), c.rows[static_cast<size_t>(rec)][0]) << c.name;
        EXPECT_EQ(g.CellBack(row, 1), QColor(0, 0, 10 * rec)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ResultGridSort,
    ::testing::Values(
        SortCase{"text_ignores_case",
                 {{"b", ""}, {"A", ""}, {"c", ""}, {"a", ""}},
                 {},
                 {{0, K::TextNoCase, false}},
                 {1, 3, 0, 2}},
        SortCase{"text_descending", {{"b", ""}, {"A", ""}, {"c", ""}}, {}, {{0, K::TextNoCase, true}}, {2, 0, 1}},
        // " 85" with its blank sorts below "105" as text; numerically too.
        SortCase{"numeric_with_words_first",
                 {{"x", " 120"}, {"y", "  none"}, {"z", " 9"}, {"w", " 33"}},
                 {},
                 {{1, K::Numeric, false}},
                 {1, 2, 3, 0}},
        SortCase{"multi_column",
                 {{"LA", " 30"}, {"AL", " 50"}, {"LA", " 10"}, {"al", " 40"}},
                 {},
                 {{0, K::TextNoCase, false}, {1, K::Numeric, false}},
                 {3, 1, 2, 0}},
        // A January date follows a December one when sorted on the hour key.
        SortCase{"hidden_hour_key",
                 {{"a", "01/01 02E"}, {"b", "12/31 22E"}, {"c", "12/31 23E"}},
                 {{QVariant(), 28}, {QVariant(), 24}, {QVariant(), 25}},
                 {{1, K::TextNoCase, false}},
                 {1, 2, 0}},
        SortCase{
            "equal_keys_keep_order", {{"a", "x"}, {"b", "x"}, {"c", "x"}}, {}, {{1, K::TextNoCase, false}}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultGrid, MatrixHeaderWidthsAndPlaceholder)
{
    TestApp();
    ResultGrid g(3);
    g.SetColumns({"One", "Two", "Three"}, {1500, 3000, 750});
    EXPECT_EQ(g.TextMatrix(0, 1), "Two");
    // The widths given are the least; a title wider than its column widens it.
    EXPECT_GE(g.ColumnWidthTwips(0), 1500);
    EXPECT_LT(g.ColumnWidthTwips(0), 1500 + 15);
    EXPECT_GE(g.ColumnWidthTwips(2), 750);
    EXPECT_EQ(g.RowCount(), 2);  // header and one empty row
    g.SetRowCount(5);
    g.SetTextMatrix(4, 2, "last");
    EXPECT_EQ(g.TextMatrix(4, 2), "last");
    // Out of range: nothing written, nothing read.
    g.SetTextMatrix(9, 0, "x");
    EXPECT_EQ(g.TextMatrix(9, 0), QString());
    g.ShowPlaceholder("Re-compute...");
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), "Re-compute...");
    EXPECT_EQ(g.TextMatrix(1, 2), " ");
    EXPECT_EQ(g.CellBack(1, 0), ResultGrid::PlainBack());
    EXPECT_EQ(g.RecordIndex(1), -1);
}

TEST(ResultGrid, CurrentRowTopRowAndSelection)
{
    TestApp();
    ResultGrid g(4);
    g.resize(400, 120);
    g.SetRowCount(51);
    for (int r = 1; r <= 50; ++r)
        g.SetTextMatrix(r, 0, QString::number(r));
    g.SetCurrentRow(30);
    EXPECT_EQ(g.CurrentRow(), 30);
    g.SelectColumns(1, 2);
    const auto ranges = g.selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].leftColumn(), 1);
    EXPECT_EQ(ranges[0].rightColumn(), 2);
    EXPECT_EQ(ranges[0].topRow(), 29);
    g.SetTopRow(1);
    EXPECT_EQ(g.TopRow(), 1);
}

}  // namespace
