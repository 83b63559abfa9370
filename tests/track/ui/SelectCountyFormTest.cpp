// The county picker over the shipped county table.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>

#include "TrackUiFixture.h"
#include "track/CountyPicker.h"
#include "track/ui/SelectCountyForm.h"

namespace {

// Drives SelectCountyForm as a user would, by list rows, buttons and keys, and reads back the
// chosen county index and the two remembered list positions. One KatrinaProgram supplies the
// county and state tables to all tests, because it is loaded once for the suite. Picking a state
// fills the county list after a short delay, so a test that changes the state must let events run
// before it touches a county. Positions passed to the constructor are applied at once.
class CountyPicker : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        prog = new KatrinaProgram(26);
    }
    static void TearDownTestSuite() { delete prog; }
    // A failed load is reported by every test here, before its body uses the tables.
    void SetUp() override { ASSERT_TRUE(prog->ok) << prog->failure.toStdString(); }
    static int StateRowOf(QListWidget* list, const QString& name)
    {
        // Only the start is compared, because a state entry holds more than the name;
        // StateNumberOfEntry reads the state's number from the same text.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(name))
                return i;
        return -1;
    }
    static int RowOf(QListWidget* list, const QString& name)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().trimmed() == name)
                return i;
        return -1;
    }
    static KatrinaProgram* prog;
};
KatrinaProgram* CountyPicker::prog = nullptr;

TEST_F(CountyPicker, ChoosesTheCountyAndRemembersThePositions)
{
    SelectCountyForm f(nullptr, prog->map.Counties, prog->map.States, false, -1, -1);
    EXPECT_EQ(f.windowTitle(), "Select County (or Parish)");
    EXPECT_EQ(f.StateList()->count(), prog->map.StateCount());
    EXPECT_EQ(f.StateList()->currentRow(), -1);
    EXPECT_EQ(f.CountyList()->count(), 0);
    // The lists are sorted.
    for (int i = 1; i < f.StateList()->count(); ++i)
        EXPECT_LE(f.StateList()->item(i - 1)->text(), f.StateList()->item(i)->text());
    const int la = StateRowOf(f.StateList(), "Louisiana");
    ASSERT_GE(la, 0);
    f.StateList()->setCurrentRow(la);
    Pump(250);  // the county list follows after 100 ms
    const int orleans = RowOf(f.CountyList(), "Orleans");
    ASSERT_GE(orleans, 0);
    f.CountyList()->setCurrentRow(orleans);
    f.ClickOk();
    EXPECT_EQ(f.SelectedCountyIdx(), prog->CountyIndex("LA071"));
    // These are rows in the sorted lists, whereas SelectedCountyIdx is an index into the county
    // table.
    EXPECT_EQ(f.LastStateIdx(), la);
    EXPECT_EQ(f.LastCountyIdx(), orleans);

    // The next opening preselects both positions.
    SelectCountyForm again(nullptr, prog->map.Counties, prog->map.States, false, la, orleans);
    EXPECT_EQ(again.StateList()->currentRow(), la);
    EXPECT_EQ(again.CountyList()->currentRow(), orleans);
    EXPECT_EQ(again.CountyList()->currentItem()->text().trimmed(), "Orleans");
}

TEST_F(CountyPicker, NoChoiceGivesMinusOne)
{
    struct Case {
        const char* name;
        int lastState, lastCounty;
        int action;  // 0 OK, 1 Cancel, 2 Esc in the county list, 3 close box
    };
    // Most cases open with a state and a county already selected, so leaving without OK must
    // discard a real choice. Row 500 lies past the end of the state list and must select nothing.
    const Case cases[] = {{"ok_without_county", 0, -1, 0},
                          {"cancel", 0, 0, 1},
                          {"escape", 0, 0, 2},
                          {"close_box", 0, 0, 3},
                          {"state_beyond_list", 500, 0, 0}};
    for (const Case& c : cases) {
        SelectCountyForm f(nullptr, prog->map.Counties, prog->map.States, false, c.lastState, c.lastCounty);
        if (c.lastState >= f.StateList()->count()) {
            EXPECT_EQ(f.StateList()->currentRow(), -1) << c.name;
            EXPECT_EQ(f.CountyList()->count(), 0) << c.name;
        }
        // The form is shown so that the isVisible check below proves that the action closed it.
        f.show();
        switch (c.action) {
            case 0:
                f.ClickOk();
                break;
            case 1:
                f.ClickCancel();
                break;
            case 2: {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(f.CountyList(), &esc);
                break;
            }
            case 3:
                f.close();
                break;
        }
        EXPECT_EQ(f.SelectedCountyIdx(), -1) << c.name;
        EXPECT_FALSE(f.isVisible()) << c.name;
    }
}

TEST_F(CountyPicker, EnterChoosesWithoutMovingTheRememberedPositions)
{
    SelectCountyForm f(nullptr, prog->map.Counties, prog->map.States, false, 2, 1);
    ASSERT_EQ(f.StateList()->currentRow(), 2);
    // The remembered county row is 1, so the list needs two entries for the move to row 0 to be a
    // real change.
    ASSERT_GT(f.CountyList()->count(), 1);
    f.CountyList()->setCurrentRow(0);
    const int state = StateNumberOfEntry(f.StateList()->currentItem()->text());
    // The expected index is looked up from the two list texts, so the test doesn't depend on which
    // county comes first.
    const int expect = FindPickedCounty(prog->map.Counties, state, f.CountyList()->item(0)->text());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.CountyList(), &enter);
    EXPECT_EQ(f.SelectedCountyIdx(), expect);
    // Without this, a failed lookup and a form without a choice would match at -1.
    EXPECT_GE(expect, 0);
    // OK stores the current rows, but Enter leaves the old ones: the county row is still 1
    // although row 0 was chosen.
    EXPECT_EQ(f.LastStateIdx(), 2);
    EXPECT_EQ(f.LastCountyIdx(), 1);
}

}  // namespace
