// The shelter list window: rows and colours, caption and legend, the print
// request while it is open, and a percent that stops the filling.

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "core/ui/ResultGrid.h"
#include "shelters/ShelterFile.h"
#include "shelters/ShelterTestPrint.h"
#include "shelters/ui/ShelterListForm.h"
#include "support/TestSupport.h"

namespace {

// Opens the shelter list window on hand-made county data and checks its grid, caption, legend,
// hooks, error message and background. County builds the state, and the fixture's Open shows the
// form and runs its pending fill at once, so grid and texts can be read straight away. The fixture
// owns the state, the reporter and the hook records, and a test sets the state before it calls
// Open.
QApplication& App()
{
    // QApplication keeps argc by reference and uses argv for as long as it lives, so both are
    // static; locals would dangle after the first call.
    static int argc = 1;
    static char name[] = "test_shelters_list";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct Row {
    const char* name;
    const char* street;
    const char* city;
    const char* open;
    const char* population;
    const char* capacity;
};

SheltersState County(std::initializer_list<Row> rows)
{
    SheltersState s;
    // Records count from 1, hence the loop starts at i = 1. Record 1 also takes the county code
    // and name, so NewShelterArray(0) must still give an element at index 1.
    s.Shelters = NewShelterArray(static_cast<int>(rows.size()));
    s.ShelterCount = static_cast<int16_t>(rows.size());
    int i = 1;
    for (const Row& r : rows) {
        ShelterRec& rec = s.Shelters[static_cast<size_t>(i++)];
        StoreField(rec, &ShelterRec::FacilityName, r.name);
        StoreField(rec, &ShelterRec::StreetAddress, r.street);
        StoreField(rec, &ShelterRec::CityZip, r.city);
        StoreField(rec, &ShelterRec::OpenStatus, r.open);
        StoreField(rec, &ShelterRec::Population, r.population);
        StoreField(rec, &ShelterRec::Capacity, r.capacity);
    }
    StoreField(s.Shelters[1], &ShelterRec::CountyCode, "FL057");
    StoreField(s.Shelters[1], &ShelterRec::CountyName, "Hillsborough");
    return s;
}

class ShelterListFixture : public ::testing::Test {
protected:
    void SetUp() override { App(); }
    std::unique_ptr<ShelterListForm> Open()
    {
        ShelterListForm::Hooks h;
        // Both hooks capture the fixture, so the returned form must not outlive the test that
        // opened it.
        h.SetPrintRequest = [this](int code) { printRequests.push_back(code); };
        h.ShowPrintDialog = [this] { ++printDialogs; };
        auto f = std::make_unique<ShelterListForm>(nullptr, state, reporter, h);
        f->show();
        f->RunPendingCompute();
        return f;
    }
    SheltersState state;
    RecordingReporter reporter;
    std::vector<int> printRequests;
    int printDialogs = 0;
};

// Row 1 is open and at 100 %, and red wins over the green of an open shelter. At 99 of 100 the
// open row 2 is green and the closed row 3 plain. Row 4 has a blank capacity, so its 500 people
// give neither a percent nor red. Grid row 0 holds the headings.
TEST_F(ShelterListFixture, RowsCarryTheirTextsAndColours)
{
    state = County({{"North High", "12 Main St", "Tampa 33601", "Yes", "100", "100"},
                    {"South Gym", "1 Bay Rd", "Tampa 33602", "Yes", "99", "100"},
                    {"East Church", "", "", "No", "99", "100"},
                    {"West Hall", "", "", "No", "500", ""}});
    auto f = Open();
    ResultGrid* g = f->Grid();
    ASSERT_EQ(g->RowCount(), 5);
    EXPECT_EQ(g->TextMatrix(0, 5), "% Full");
    EXPECT_EQ(g->TextMatrix(1, 0), FitField("North High", 30));
    EXPECT_EQ(g->TextMatrix(1, 1), "12 Main St Tampa 33601  ");
    EXPECT_EQ(g->TextMatrix(1, 5), "100%");
    EXPECT_EQ(g->CellBack(1, 3), QColor(255, 0, 0));
    EXPECT_EQ(g->CellFore(1, 0), QColor(Qt::white));
    EXPECT_EQ(g->TextMatrix(2, 5), "99%");
    EXPECT_EQ(g->CellBack(2, 2), QColor(0, 255, 0));
    EXPECT_EQ(g->CellFore(2, 2), QColor(Qt::black));
    const QColor plain = g->CellBack(3, 0);
    EXPECT_NE(plain, QColor(0, 255, 0));
    EXPECT_NE(plain, QColor(255, 0, 0));
    EXPECT_EQ(g->TextMatrix(4, 5), "n/a");
    EXPECT_NE(g->CellBack(4, 0), QColor(255, 0, 0));
    EXPECT_EQ(state.OpenShelterCount, 2);
}

TEST_F(ShelterListFixture, CaptionAndLegendOfTheCounty)
{
    state = County({{"A", "", "", "Yes", "60", "250"},
                    {"B", "", "", "Yes", "40", "250"},
                    {"C", "", "", "No", "30", "250"},
                    {"D", "", "", "", "20", "250"}});
    auto f = Open();
    // "Hillsborough" has 12 letters and is padded to 20, which gives the 8 blanks before the fixed
    // five. The capacity covers all four shelters, 4 x 250 = 1000, unlike the legend.
    EXPECT_EQ(f->windowTitle(),
              " Shelters for FL HILLSBOROUGH" + QString(8 + 5, ' ') + " Shelters:  4      Capacity:  1000");
    // Every figure of the legend is of the open shelters: 100 of 500 places.
    EXPECT_EQ(f->Legend()->text(), "Number Open:  2     Population:  100    Open Capacity:  500     20 % Full");
}

// "No" and a blank status both count as not open, which leaves an open capacity of 0.
TEST_F(ShelterListFixture, LegendWithoutOpenSheltersHasNoPercent)
{
    state = County({{"A", "", "", "No", "60", "250"}, {"B", "", "", "", "40", "250"}});
    auto f = Open();
    EXPECT_EQ(f->Legend()->text(), "Number Open:  0     Population:  0    Open Capacity:  0     n/a Full");
}

TEST_F(ShelterListFixture, FileWithoutSheltersShowsOneEmptyRow)
{
    state = County({});
    auto f = Open();
    EXPECT_EQ(f->Grid()->RowCount(), 2);
    EXPECT_EQ(f->Grid()->TextMatrix(1, 0), "");
    EXPECT_TRUE(f->windowTitle().endsWith(" Shelters:  0      Capacity:  0"));
    EXPECT_TRUE(f->Legend()->text().endsWith("n/a Full"));
}

TEST_F(ShelterListFixture, PrintRequestIsTheShelterListWhileOpen)
{
    state = County({{"A", "", "", "Yes", "60", "250"}});
    auto f = Open();
    // Opening the form sends its print code; closing it sends 0, the second entry checked below.
    ASSERT_EQ(printRequests, std::vector<int>{ShelterListForm::kPrintCode});
    f->PrintButton()->click();
    EXPECT_EQ(printDialogs, 1);
    f->CloseButton()->click();
    EXPECT_EQ(printRequests, (std::vector<int>{ShelterListForm::kPrintCode, 0}));
}

// 400 people in 1 place make 40000 %, more than a 16-bit count holds. The filling stops there: row
// 1 keeps its 60 / 250 = 24 %, row 2 stays without a percent and shelter C is never added, so the
// grid has the headings and 2 rows.
TEST_F(ShelterListFixture, PercentBeyondTheRangeStopsTheFillingWithTheRoutinesError)
{
    state =
        County({{"A", "", "", "Yes", "60", "250"}, {"B", "", "", "Yes", "400", "1"}, {"C", "", "", "No", "1", "2"}});
    auto f = Open();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], "Error # 6  Overflow\nwas generated in LoadSheltersIntoGrid routine");
    EXPECT_EQ(f->Grid()->TextMatrix(1, 5), "24%");
    EXPECT_EQ(f->Grid()->TextMatrix(2, 5), "");  // the row was added, nothing written
    EXPECT_EQ(f->Grid()->RowCount(), 3);
}

}  // namespace

// The window's own background, behind the button strip and along the right
// edge beside the grid, is a light grey where the buttons and the legend
// read; it used to be solid black.
TEST_F(ShelterListFixture, BackgroundBehindTheButtonsAndAtTheRightEdgeIsLight)
{
    state = County({{"A", "", "", "Yes", "60", "250"}, {"B", "", "", "No", "40", "250"}});
    auto f = Open();
    f->resize(f->width(), 300);
    QApplication::processEvents();
    const QImage shot = f->grab().toImage();
    const QPushButton* print = f->PrintButton();
    // Three pixels left of the Print button at half its height, in the form's coordinates, so the
    // probe hits the strip and not the button.
    const QPoint strip = print->mapTo(f.get(), QPoint(-3, print->height() / 2));
    const QPoint rightEdge(f->width() - 3, f->Grid()->height() / 2);
    for (const QPoint& p : {strip, rightEdge}) {
        ASSERT_TRUE(shot.rect().contains(p));
        const QColor c = shot.pixelColor(p);
        if (c.lightness() < 160)
            shot.save(testsupport::TestOutputDir() + "/shelter_list_background.png");
        EXPECT_GE(c.lightness(), 160) << p.x() << "," << p.y() << " is " << c.name().toStdString();
    }
}
