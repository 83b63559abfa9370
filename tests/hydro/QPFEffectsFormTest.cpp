// The rain list window offscreen with a recorded source: the first fill
// writes headings, caption and rows and sorts by the day shown; the sort
// options, the scan buttons, "NONE Affected" and Update.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include "core/ui/ResultGrid.h"
#include "hydro/ui/QPFEffectsForm.h"

namespace {

// Drives a QPFEffectsForm through its buttons, with its data source replaced by lambdas over the
// fixture's fields. Make builds the form, RunPendingCompute carries out the first fill, and clicks
// then change the sort or the scan. Column reads the grid back as text, while counters show which
// callbacks ran. The lambdas hold the fixture's address, so the form must be destroyed first; the
// tests keep it in a local variable.
QApplication& App()
{
    // QApplication keeps references to argc and argv, so they must live as long as the application
    // object.
    static int argc = 1;
    static char name[] = "test_hydro_form";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Sends one county through RainListRows, so texts and colours come from the real code. Amounts are
// hundredths of an inch at index 1 to 3 for the days: 1250 reads as 12.50.
RainRow Row(int county, const char* name, std::array<int16_t, 4> a)
{
    std::vector<CountyRec> one(1);
    std::vector<StateRec> states(2);
    states[1].PostalCode = QStringLiteral("FL");
    one[0].StateIdx = 1;
    one[0].CountyName = QLatin1String(name);
    one[0].RainAmounts = a;
    RainRow r = RainListRows(one, states, false, ResultGrid::PlainBack()).at(0);
    // Each call builds a table of one county, so the index is set by hand to keep the rows apart.
    r.CountyIndex = county;
    return r;
}

class RainList : public testing::Test {
protected:
    void SetUp() override { App(); }
    std::unique_ptr<QPFEffectsForm> Make()
    {
        QPFEffectsSource s;
        s.Compute = [this](bool redraw) {
            ++computes;
            // Adding the bool counts only computes that also redraw: after the first fill and one
            // Update, computes is 2 and redraws 1.
            redraws += redraw;
        };
        s.Rows = [this] { return local ? std::vector<RainRow>{} : rows; };
        s.Headings = [] {
            return std::array<QString, 4>{QStringLiteral("  08/28/2005  08E"), QStringLiteral("Day 1  08/29/05  08E"),
                                          QStringLiteral("Day 2  08/30/05  08E"),
                                          QStringLiteral("Day 3  08/31/05  08E")};
        };
        s.CountyCount = [] { return 1606; };
        s.LocalOnly = [this] { return local; };
        s.SetLocalOnly = [this](bool l) { local = l; };
        s.DayShown = [this] { return day; };
        s.SetDayShown = [this](int d) { day = d; };
        s.SetGridRowCount = [this](int n) { gridRows = n; };
        s.RestoreCursor = [this] { ++cursorResets; };
        s.BusyCursor = [this] { ++busy; };
        return std::make_unique<QPFEffectsForm>(nullptr, 1825, std::move(s));
    }
    // Row 0 holds headings and is skipped. Names are cut to 7 characters, so Alachua reads "FL
    // Alac"; amounts are cut to 5, enough for 12.50.
    QStringList Column(QPFEffectsForm& f, int c) const
    {
        QStringList out;
        for (int r = 1; r < f.Grid()->RowCount(); ++r)
            out << f.Grid()->TextMatrix(r, c).left(c == 0 ? 7 : 5).trimmed();
        return out;
    }

    // The leader changes with the column: Gulf leads days 1 and 2, Leon leads day 3 and the total,
    // 50 + 1250 = 1300.
    std::vector<RainRow> rows = {Row(0, "Bay", {0, 25, 0, 0}), Row(1, "Gulf", {0, 100, 200, 0}),
                                 Row(2, "Leon", {0, 50, 0, 1250}), Row(3, "Alachua", {0, 0, 0, 50})};
    bool local = false;
    int day = 0;
    // gridRows starts at -1 because 0 is a real result, that of an empty list.
    int computes = 0, redraws = 0, gridRows = -1, cursorResets = 0, busy = 0;
};

TEST_F(RainList, FirstFillSortsByTheDayShown)
{
    auto f = Make();
    EXPECT_EQ(day, 1) << "no day shown: day 1";
    EXPECT_TRUE(f->DayButton(1)->isChecked());
    EXPECT_EQ(f->Grid()->TextMatrix(1, 0), QStringLiteral("Computing..please wait"));
    EXPECT_EQ(f->Grid()->TextMatrix(0, 4), QStringLiteral(" Total Days 1-3 "));
    EXPECT_FALSE(f->UpdateButton()->isVisibleTo(f.get()));
    f->RunPendingCompute();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(gridRows, 4);
    EXPECT_EQ(cursorResets, 1);
    EXPECT_TRUE(f->UpdateButton()->isVisibleTo(f.get()));
    EXPECT_EQ(f->Grid()->TextMatrix(0, 0), QStringLiteral("Locations (4)"));
    EXPECT_EQ(f->Grid()->TextMatrix(0, 2), QStringLiteral("Day 2  08/30/05  08E"));
    // Heading 0 starts with two blanks, so three stand after "issued".
    EXPECT_EQ(f->windowTitle(), QStringLiteral("NOAA H.P.C. Rainfall Forecast in inches issued   08/28/2005  08E "
                                               "for 24 hour periods ending at.."));
    EXPECT_EQ(Column(*f, 1), (QStringList{"1.00", "0.50", "0.25", "0.00"}));
    // Colours follow the row's county after the sort.
    EXPECT_EQ(f->Grid()->CellBack(1, 3), QColor(255, 255, 0)) << "Gulf: 3.00 inches";
}

TEST_F(RainList, SortOptions)
{
    auto f = Make();
    f->RunPendingCompute();
    struct Case {
        const char* name;
        std::function<void()> click;
        int column;
        QStringList order;
    };
    // The cases run in this order on one form, so a click starts from the sort left by the one
    // before.
    const Case cases[] = {
        // Numeric: 13.50 is the largest total, though it sorts last as text.
        {"total", [&] { f->ClickSortTotal(); }, 4, {"13.00", "3.00", "0.50", "0.25"}},
        {"alphabetical", [&] { f->ClickSortAlphabetical(); }, 0, {"FL Alac", "FL Bay", "FL Gulf", "FL Leon"}},
        {"day 3", [&] { f->DayButton(3)->click(); }, 3, {"12.50", "0.50", "0.00", "0.00"}},
        {"day 2", [&] { f->DayButton(2)->click(); }, 2, {"2.00", "0.00", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        c.click();
        EXPECT_EQ(f->SortColumnInUse(), c.column) << c.name;
        EXPECT_EQ(Column(*f, c.column), c.order) << c.name;
    }
    // Update while the total is the sort column: the amounts, largest first
    // (as text "3.00" would come before "13.00").
    f->ClickSortTotal();
    f->ClickUpdate();
    EXPECT_EQ(computes, 2);
    EXPECT_EQ(redraws, 1) << "Update does not redraw the map";
    EXPECT_EQ(busy, 1) << "Update shows the busy pointer";
    EXPECT_EQ(cursorResets, 2) << "and the fill gives it back";
    EXPECT_EQ(Column(*f, 4), (QStringList{"13.00", "3.00", "0.50", "0.25"}));
    // A day chosen as sort column must also survive Update.
    f->DayButton(3)->click();
    f->ClickUpdate();
    EXPECT_EQ(Column(*f, 3), (QStringList{"12.50", "0.50", "0.00", "0.00"}));
}

TEST_F(RainList, LocalScanAppliesAtTheNextUpdate)
{
    auto f = Make();
    f->RunPendingCompute();
    // The button sets the flag at once; the four old rows and the heading row stay until Update
    // asks for rows again.
    f->LocalButton()->click();
    EXPECT_TRUE(local);
    EXPECT_EQ(f->Grid()->RowCount(), 5) << "rows change only with Update";
    f->ClickUpdate();
    EXPECT_EQ(f->Grid()->TextMatrix(1, 0), QStringLiteral("NONE Affected"));
    EXPECT_EQ(f->Grid()->TextMatrix(0, 0), QStringLiteral("Locations (0)"));
    EXPECT_EQ(gridRows, 0);
    f->AllButton()->click();
    EXPECT_FALSE(local);
}

}  // namespace
