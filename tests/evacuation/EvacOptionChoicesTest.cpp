// The option dialogs' choices without windows: apply and restore of the
// options grid, the chooser's decision-arc list, the bar-graph defaults,
// the arc speed, the timeline list and the clearance-time text.

#include <gtest/gtest.h>

#include "evacuation/ClearanceTimeList.h"
#include "evacuation/EvacFixtures.h"
#include "evacuation/EvacOptionChoices.h"
#include "evacuation/TimelineSetupList.h"

namespace {

using namespace evacfix;

// The locations are stored in the reverse of their sorted order (AL, LA, MS), so grid row r shows
// location 2 - r: row 0 is BALDWIN at index 2 and row 2 is HANCOCK at index 0. The tests below
// rely on this to tell a row number from a location index.
EvacState ThreeLocations()
{
    EvacState e;
    e.EvacLocs.push_back(CountyLoc("MS", "HANCOCK", 10));
    e.EvacLocs.push_back(CountyLoc("LA", "ORLEANS", 12.5f));
    e.EvacLocs.push_back(CountyLoc("AL", "BALDWIN", 8));
    // Category 3 and a one-hour buffer are the starting values that the row, range and refusal
    // tests count from.
    for (auto& l : e.EvacLocs) {
        l.CategoryInUse = l.CategoryChosen = 3;
        l.SafetyBufferHours = 1;
    }
    // The name arrays are filled from 1 to 4; the empty first string keeps the list positions in
    // step with them.
    for (int i = 1; i <= 4; ++i) {
        e.OccupancyNames[i] = QStringList{"", "Low", "Medium", "High", "Worst"}[i].leftJustified(10);
        e.ResponseNames[i] = QStringList{"", "Immediate", "Fast", "Medium", "Slow"}[i].leftJustified(10);
    }
    return e;
}

TEST(EvacOptions, RowsSortedWithTotalsByBufferChoice)
{
    EvacState e = ThreeLocations();
    EvacOptionsSession with(e, true);
    ASSERT_EQ(with.Rows().size(), 3u);
    EXPECT_TRUE(with.Rows()[0].Cells[0].startsWith("AL BALDWIN"));
    EXPECT_EQ(with.Rows()[0].LocIndex, 2);
    // ORLEANS needs 12.5 hours of clearance plus the 1-hour buffer.
    EXPECT_EQ(with.Rows()[1].Cells[6], "13.5");
    EXPECT_EQ(with.Rows()[1].Cells[2], " 3");
    EXPECT_EQ(with.Rows()[1].Cells[5], "1");
    EvacOptionsSession without(e, false);
    EXPECT_EQ(without.Rows()[1].Cells[6], "12.5");  // the bare clearance; SB still shows 1
    EXPECT_EQ(without.Rows()[1].Cells[5], "1");
    // In this fixture, entry 2 of OccupancyNames and entry 3 of ResponseNames both read "Medium".
    EXPECT_EQ(with.PresetOccupancy(), 2);
    EXPECT_EQ(with.PresetResponse(), 3);
}

TEST(EvacOptions, ApplyToARangeInEitherOrderThenCancelRestoresEveryField)
{
    EvacState e = ThreeLocations();
    // The session writes straight into e, so an independent copy is needed to compare against
    // after Restore.
    const EvacState before = e;
    EvacOptionsSession s(e, true);
    // The two ends of the range come in descending order here. The third argument is the category
    // and the last is the buffer in hours.
    ASSERT_TRUE(s.Apply(1, 0, 5, 4, 1, 3));  // rows 0..1: BALDWIN, ORLEANS
    EXPECT_EQ(e.EvacLocs[2].CategoryInUse, 5);
    EXPECT_EQ(e.EvacLocs[1].CategoryForced, -1);
    EXPECT_EQ(e.EvacLocs[1].SafetyBufferHours, 3);
    EXPECT_EQ(e.EvacLocs[0].CategoryInUse, 3);  // HANCOCK, row 2, untouched
    EXPECT_EQ(s.Rows()[1].Cells[5], "3");
    // Apply also refreshes the rows: 12.5 hours of clearance plus the new 3-hour buffer.
    EXPECT_EQ(s.Rows()[1].Cells[6], "15.5");
    // Only HANCOCK, still at category 3, lies below 4. The 0 is its index in EvacLocs, not its
    // row, which is 2.
    EXPECT_EQ(s.FirstBelowCategory(4), 0);
    s.Restore();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const EvacLocRec &a = e.EvacLocs[i], &b = before.EvacLocs[i];
        EXPECT_EQ(a.CategoryInUse, b.CategoryInUse);
        EXPECT_EQ(a.CategoryChosen, b.CategoryChosen);
        EXPECT_EQ(a.CategoryForced, b.CategoryForced);
        EXPECT_EQ(a.Occupancy, b.Occupancy);
        EXPECT_EQ(a.Response, b.Response);
        EXPECT_EQ(a.SafetyBufferHours, b.SafetyBufferHours);
    }
}

// A refused Apply returns false, leaves the session unmarked as applied and leaves the locations
// as they were.
TEST(EvacOptions, OutOfRangeChoicesAreRefused)
{
    EvacState e = ThreeLocations();
    EvacOptionsSession s(e, true);
    EXPECT_FALSE(s.Apply(0, 2, 0, 2, 2, 0));   // no category chosen
    EXPECT_FALSE(s.Apply(0, 2, 3, 2, 2, -1));  // negative buffer
    // The buffer has an upper limit as well: 7 hours is refused, while the range test above gets 3
    // accepted.
    EXPECT_FALSE(s.Apply(0, 2, 3, 2, 2, 7));
    EXPECT_FALSE(s.Applied());
    EXPECT_EQ(e.EvacLocs[0].SafetyBufferHours, 1);
}

// With the first two flags both false the caption is the options heading with "OLD"; with both
// true it is the location heading without it. A one-digit advisory number is padded to two digits.
TEST(EvacOptions, Caption)
{
    EXPECT_EQ(EvacOptionsCaption(false, false, "KATRINA", 5, false),
              "Select Evacuation Options for-  OLD Advisory KATRINA      # 05");
    EXPECT_EQ(EvacOptionsCaption(true, true, "KATRINA", 12, false),
              "Choose A Location/Evac Type for-  Advisory KATRINA      # 12");
    // Sample locations (the shipped clearance tables) say so first.
    EXPECT_EQ(EvacOptionsCaption(false, false, "KATRINA", 24, true),
              "SAMPLE DATA - Select Evacuation Options for-  OLD Advisory KATRINA      # 24");
    EXPECT_EQ(EvacOptionsCaption(true, true, "KATRINA", 12, true),
              "SAMPLE DATA - Choose A Location/Evac Type for-  Advisory KATRINA      # 12");
}

TEST(EvacChooser, OverlayKeepsUpToThreeArcs)
{
    EvacState e = ThreeLocations();
    int16_t selRow = 0, optRow = 0;
    struct Pick {
        int loc;
        bool overlay;
        std::array<int16_t, 4> locs;
        int count;
    };
    // The picks run in sequence on the same state, so each expectation builds on the one before.
    // Picking a location again adds a second arc for it, giving 1, 2, 2. With three arcs held, the
    // next overlay pushes out the oldest, giving 2, 2, 0, and a pick without overlay starts again
    // with one arc.
    const Pick picks[] = {{1, false, {0, 1, 0, 0}, 1},
                          {2, true, {0, 1, 2, 0}, 2},
                          {2, true, {0, 1, 2, 2}, 3},
                          {0, true, {1, 2, 2, 0}, 3},
                          {1, false, {1, 1, 2, 0}, 1}};
    int i = 0;
    for (const Pick& p : picks) {
        SCOPED_TRACE(i++);
        ASSERT_TRUE(ChooseEvacLocation(e, p.loc, p.overlay, 4, selRow, optRow));
        EXPECT_EQ(e.DecisionArcCount, p.count);
        // Arc slots count from 1, and those beyond DecisionArcCount are not compared.
        for (int k = 1; k <= p.count; ++k)
            EXPECT_EQ(e.DecisionArcLocs[k], p.locs[k]);
        EXPECT_EQ(e.SelectedEvacLoc, p.loc);
    }
    EXPECT_EQ(selRow, 4);
    EXPECT_EQ(optRow, 4);
    // Index 3 is one past the last location.
    EXPECT_FALSE(ChooseEvacLocation(e, 3, false, 1, selRow, optRow));
}

// BALDWIN becomes a facility and gets the first arc. Choosing a county next replaces that arc even
// though overlay is asked for, so the count stays at 1.
TEST(EvacChooser, FacilityArcsStandAlone)
{
    EvacState e = ThreeLocations();
    e.EvacLocs[2].IsFacility = -1;
    int16_t r1 = 0, r2 = 0;
    ChooseEvacLocation(e, 2, false, 1, r1, r2);
    ChooseEvacLocation(e, 1, true, 1, r1, r2);
    EXPECT_EQ(e.DecisionArcCount, 1);
    EXPECT_EQ(e.DecisionArcLocs[1], 1);
}

// The remembered row is held between 1 and the number of rows, and is 1 even when there are no
// rows.
TEST(EvacChooser, RememberedRowLimitedAndRowsSorted)
{
    EXPECT_EQ(LimitEvacSelectRow(0, 9), 1);
    EXPECT_EQ(LimitEvacSelectRow(12, 9), 9);
    EXPECT_EQ(LimitEvacSelectRow(5, 0), 1);
    const auto rows = EvacSelectRows(ThreeLocations());
    EXPECT_EQ(rows[0].LocIndex, 2);
    EXPECT_EQ(rows[2].LocIndex, 0);
}

TEST(BarGraphOptions, DefaultsOnlyWhereUnset)
{
    EXPECT_EQ(BarGraphDefaults({}), (BarGraphSettings{1, 1, 2, 3}));
    EXPECT_EQ(BarGraphDefaults({2, 3, 4, 1}), (BarGraphSettings{2, 3, 4, 1}));
}

// The sign is dropped, text after the number is ignored and text without a number gives 0. Halves
// round to the even neighbour, so 12.5 gives 12 but 13.5 gives 14. Speeds above 60 are not capped.
TEST(ArcSpeed, TypedSpeeds)
{
    const std::pair<const char*, int> cases[] = {{"-25", 25},  {"60", 60},   {"61", 61}, {"60.6", 61},
                                                 {"12.5", 12}, {"13.5", 14}, {"abc", 0}, {" 18 kt", 18}};
    for (const auto& [text, kt] : cases)
        EXPECT_EQ(ParseArcSpeed(text), kt) << text;
}

TEST(TimelineList, AddDeleteSortAndSave)
{
    TimelineSetupList list({});
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Add(0, "3", "   "), TimelineSetupList::AddResult::NoAction);
    // An offset of -0.4 comes to zero whole hours, which counts as no offset.
    EXPECT_EQ(list.Add(0, "-0.4", "close"), TimelineSetupList::AddResult::NoOffset);
    // The first argument picks the landmark: 0 is the 34-kt arrival, 3 the eye and 4 the
    // evacuation decision. The offset 2.5 is kept as 2.
    EXPECT_EQ(list.Add(3, "2.5", "eye"), TimelineSetupList::AddResult::Added);
    ASSERT_EQ(list.Rows().size(), 1u);  // filled row 1
    EXPECT_EQ(list.Rows()[0].Offset, "   2    ");
    EXPECT_EQ(list.Rows()[0].Event, "  Eye         ");
    EXPECT_EQ(list.Add(0, "-3", "  close bridges "), TimelineSetupList::AddResult::Added);
    EXPECT_EQ(list.Add(4, "3.5", "order"), TimelineSetupList::AddResult::Added);
    EXPECT_EQ(list.Rows()[2].Event, " Evac Decision");
    EXPECT_EQ(list.Rows()[2].Key, 204);
    EXPECT_EQ(list.Rows()[1].Action, "close bridges");
    // Delete counts grid rows, with the header as row 0, so row 1 is Rows()[0].
    list.Delete(1);  // the eye item
    ASSERT_EQ(list.Rows().size(), 2u);
    list.Sort();
    // The smaller key sorts first: 204 for the decision item comes before 397 for the 34-kt item.
    EXPECT_EQ(list.Rows()[0].Action, "order");
    const auto items = list.Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Offset, -3);
    EXPECT_EQ(items[1].Landmark, "34kt (39mph)  ");
    // Rebuilt from the stored items, the keys come back.
    TimelineSetupList again(items);
    EXPECT_EQ(again.Rows()[1].Key, 397);
    again.Delete(0);  // the header: nothing
    // The lower row goes first, because deleting row 1 would move the other item up and leave no
    // row 2.
    again.Delete(2);
    again.Delete(1);
    EXPECT_TRUE(again.Empty());
    EXPECT_TRUE(again.Items().empty());
}

TEST(ClearanceTimes, TablesOfACountyAndTheNoteForOpenWater)
{
    EvacState e;
    e.EvacLocs.push_back(CountyLoc("LA", "ORLEANS", 8, "Cat 1-2"));
    e.EvacLocs.push_back(CountyLoc("LA", "ORLEANS", 105.5f, "Cat 3-5"));
    e.EvacLocs[1].ClearanceHours[0][0][0] = 0;
    const QString name = QString("ORLEANS").leftJustified(20);
    const ClearanceTimeText t = ClearanceTimesFor(e, "LA", name, "http://example.org/evac");
    EXPECT_EQ(t.Caption, "Clearance Times (hours) for LA " + name);
    ASSERT_EQ(t.Lines.size(), 100);
    EXPECT_EQ(t.Lines[0], " COUNTY:  LA " + name);
    EXPECT_EQ(t.Lines[3], " SS CAT OF STORM: 1  Scenario:Cat 1-2   ");
    EXPECT_EQ(t.Lines[7], " Immediate       08.00  08.00  08.00  08.00");
    // The zeroed cell is the first column here. Hours are padded to two digits before the point,
    // and 105.5 simply runs wider.
    EXPECT_EQ(t.Lines[57], " Immediate       00.00  105.50  105.50  105.50");
    EXPECT_EQ(t.Lines[49], " " + QString(" - ").repeated(25));

    const ClearanceTimeText none = ClearanceTimesFor(e, "", "", "http://example.org/evac");
    // The space between state and name stays when both are empty, hence the two trailing blanks.
    EXPECT_EQ(none.Caption, "Clearance Times (hours) for  ");
    ASSERT_EQ(none.Lines.size(), 5);
    EXPECT_EQ(none.Lines[1], "  ");
    EXPECT_EQ(none.Lines[4], " See http://example.org/evac for details");

    // The tables of a sample clearance-time file say so in the caption.
    e.EvacLocs[1].Sample = true;
    // One sample table out of the two is enough to mark the caption.
    EXPECT_EQ(ClearanceTimesFor(e, "LA", name, "http://example.org/evac").Caption,
              "SAMPLE DATA - Clearance Times (hours) for LA " + name);
}

TEST(ClearanceTimes, ClickFindsTheFirstCountyHoldingThePoint)
{
    const MapTransform t = MapTransform::FromExtent(MapExtent{32.0f, 96.0f, 20.0f, 80.0f}, QSize(800, 600));
    std::vector<CountyRec> counties(2);
    // Both counties get the same closed one-degree square, so the point inside it matches both and
    // the lower index wins. Longitudes are degrees west, written as positive numbers.
    for (CountyRec& c : counties) {
        c.RefLat = {30, 30, 29, 29, 30};
        c.RefLon = {91, 90, 90, 91, 91};
    }
    EXPECT_EQ(FindClickedCounty(t, counties, 90.5, 29.5), 0);
    // A point outside every outline gives -1.
    EXPECT_EQ(FindClickedCounty(t, counties, 85, 25), -1);
}

}  // namespace
