// The error-cone affected list window offscreen with a hand-made source:
// the empty list, the three sort orders, the scan buttons that wait for the
// next Update, and Update itself.

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "core/ui/ResultGrid.h"
#include "whatif/ui/ErrorSwathForm.h"

namespace {

// QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
// static. The first call creates the application; later calls return the same one, and it is never
// deleted.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_whatif_form";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Builds one list row with the same time in its three time columns. A cpa of 0 stands for
// "Existing".
ErrorSwathRow Row(const char* place, int cpa, const char* when, bool fringe, int index)
{
    ErrorSwathRow r;
    r.Cells = {QString::fromLatin1(place), QStringLiteral("   Around  ") + QString::fromLatin1(when),
               QString::fromLatin1(when), QString::fromLatin1(when),
               fringe ? QStringLiteral(" Fringe Winds > 34kt(39)") : QStringLiteral(" Max Winds (near Eye)")};
    r.CountyIndex = index;
    // Hour 0 becomes key 1000, so an existing row sorts after dated ones such as 20 and 30.
    r.TimeKeys = {cpa == 0 ? 1000 : cpa, cpa == 0 ? 1000 : cpa, cpa == 0 ? 1000 : cpa};
    return r;
}

// The source's lambdas capture this object's address, so it must outlive the form and stay where
// it is.
struct FakeList {
    std::vector<ErrorSwathRow> rows;
    bool local = false;
    int computes = 0;
    ErrorSwathSource Source()
    {
        ErrorSwathSource s;
        s.Compute = [this](const std::function<void(int)>& progress) {
            ++computes;
            progress(5);
        };
        // Hands out a copy of the rows as they are at the call, so a test can change the list
        // between two updates.
        s.Rows = [this] { return rows; };
        s.FirstStormName = [] { return QStringLiteral("KATRINA     "); };
        s.AdvyNumber = [] { return 26; };
        s.LocalOnly = [this] { return local; };
        s.SetLocalOnly = [this](bool l) { local = l; };
        return s;
    }
};

TEST(ErrorSwathForm, NothingInTheCone)
{
    App();
    FakeList src;
    ErrorSwathForm f(nullptr, 1825, src.Source());
    f.RunPendingCompute();
    EXPECT_EQ(src.computes, 1);
    // Row 0 is the header, so an empty list still has two rows: the header and the "NONE Affected"
    // line.
    EXPECT_EQ(f.Grid()->RowCount(), 2);
    EXPECT_EQ(f.Grid()->TextMatrix(1, 0), QStringLiteral("NONE Affected"));
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("Forecast Error Swath - KATRINA # 26 -  0 Locations    Sort: Earliest    Scan: All"));
    EXPECT_EQ(f.Grid()->TextMatrix(0, 1), QStringLiteral("Time Of Peak(MM/DD/TT)"));
}

TEST(ErrorSwathForm, SortOrdersAndTheScanButtons)
{
    App();
    FakeList src;
    // Each index differs from the row's position in at least two of the rows, so the RecordIndex
    // check below can tell a county index from a grid position.
    src.rows = {Row("MS Harrison", 20, "12/31 23E   ", true, 1), Row("LA Orleans", 0, "  Existing", false, 0),
                Row("AL Mobile", 30, "01/01 09E   ", false, 2)};
    ErrorSwathForm f(nullptr, 1825, src.Source());
    f.RunPendingCompute();
    const ResultGrid& g = *f.Grid();
    auto order = [&g] {
        QStringList s;
        for (int r = 1; r < g.RowCount(); ++r)
            s << g.TextMatrix(r, 0);
        return s;
    };
    struct Case {
        ErrorSwathForm::SortBy by;
        QStringList rows;
        const char* word;
    };
    const Case cases[] = {
        // A January date follows a December one; "Existing" comes last.
        {ErrorSwathForm::SortBy::Earliest, {"MS Harrison", "AL Mobile", "LA Orleans"}, "Earliest"},
        // Equal winds keep the order they had.
        {ErrorSwathForm::SortBy::Strongest, {"AL Mobile", "LA Orleans", "MS Harrison"}, "Strongest"},
        {ErrorSwathForm::SortBy::Alphabetical, {"AL Mobile", "LA Orleans", "MS Harrison"}, "Alphabetical"},
    };
    EXPECT_EQ(order(), cases[0].rows);
    // The clicks act on one form, so each sort starts from the order the last one left. Strongest
    // gets Harrison, Mobile, Orleans: the fringe row Harrison goes last and Mobile stays ahead of
    // Orleans.
    for (const Case& c : cases) {
        f.SortButton(c.by)->click();
        EXPECT_EQ(order(), c.rows) << c.word;
        EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Sort: ") + c.word)) << c.word;
        EXPECT_EQ(g.RecordIndex(1), c.rows[0] == "LA Orleans" ? 0 : c.rows[0] == "AL Mobile" ? 2 : 1);
    }
    // Local waits for Update: the rows stay, the caption's scan word follows.
    f.LocalButton()->click();
    EXPECT_TRUE(src.local);
    // Still the one computation from opening: the button has only stored the new scope.
    EXPECT_EQ(src.computes, 1);
    f.SortButton(ErrorSwathForm::SortBy::Earliest)->click();
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Scan: Local")));
    EXPECT_EQ(g.RowCount(), 4);
    // Drops Mobile from the source only; the grid changes at ClickUpdate, to two counties plus the
    // header.
    src.rows.pop_back();
    f.ClickUpdate();
    EXPECT_EQ(src.computes, 2);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral(" -  2 Locations")));
}

}  // namespace
