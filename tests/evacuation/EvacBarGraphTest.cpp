// Bar-graph rows, sort keys, paging and layout.

#include <gtest/gtest.h>

#include "evacuation/EvacBarGraph.h"
#include "evacuation/EvacFixtures.h"

namespace {

using namespace evacfix;

// These tests follow the bar graph from its rows to the screen: rows are built from the evacuation
// locations, ordered by text keys, cut into pages and placed on the map by a layout. Row numbers
// count from 1, so a page of 20 at scroll position 11 ends at row 30. The scroll position lives in
// EvacState and carries over from one key to the next, so the order of the paging steps matters. A
// key that cannot move the page returns true and leaves the position alone.
TEST(BarGraphPaging, ThirtyRowsOnPagesOfTwenty)
{
    EvacState evac;
    evac.BarGraphRows.resize(30);
    evac.BarGraphScroll = 1;
    struct Step {
        BarGraphKey key;
        int scroll;
        bool refused;
    };
    // A page key moves five rows, not a whole page, so two of them reach 11, the last position
    // that still fills the page. End is then refused because the list is already there.
    const Step steps[] = {
        {BarGraphKey::PageDown, 6, false}, {BarGraphKey::PageDown, 11, false}, {BarGraphKey::PageDown, 11, true},
        {BarGraphKey::End, 11, true},      {BarGraphKey::Home, 1, false},      {BarGraphKey::PageUp, 1, true},
        {BarGraphKey::Down, 2, false},     {BarGraphKey::Up, 1, false},        {BarGraphKey::Up, 1, true}};
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(PageBarGraph(evac, s.key, 20), s.refused);
        EXPECT_EQ(evac.BarGraphScroll, s.scroll);
        EXPECT_EQ(evac.BarGraphLastRow, s.scroll + 19);
    }
}

TEST(BarGraphPaging, ListThatFitsShowsEveryRowWithoutComplaint)
{
    // The arguments are scroll position, rows per page and row count. The last row is cut from 20
    // to the 7 that exist.
    const BarGraphPage p = LimitBarGraphPage(1, 20, 7);
    EXPECT_EQ(p.Scroll, 1);
    EXPECT_EQ(p.LastRow, 7);
    // A plain redraw of a short list is no refused step: nothing to beep at.
    EXPECT_FALSE(p.Limited);
    // An empty list ends at row 0, before its first row, so a loop from Scroll to LastRow draws
    // nothing.
    EXPECT_EQ(LimitBarGraphPage(1, 20, 0).LastRow, 0);
}

// A key is a four-character hour or the name, then the row number, which keeps equal hours in row
// order.
TEST(BarGraphSortKeys, KeysOfEachSort)
{
    BarGraphRowRec county;
    county.BarName = QString("LA ORLEANS / Cat 1-2").leftJustified(35);
    county.BarEvacuateHour = -6;
    county.BarClosureHour = 10;
    county.BarHazardsHour = 10;
    BarGraphRowRec fac;
    fac.BarIsFacility = -1;
    fac.BarMobilizeHour = 3;
    fac.BarEvacuateHour = 9;
    EXPECT_EQ(P4(7), "0007");
    // Padding goes in front of the minus sign, so negative hours do not compare properly as text.
    // The sort keys therefore add 100 to the hour.
    EXPECT_EQ(P4(-5), "00-5");
    // A county sorts by its evacuation hour: -6 + 100 = 94. The facility below sorts by its
    // mobilizing hour: 3 + 100 = 103.
    EXPECT_EQ(BarGraphSortKey(county, 1, 2), "0094 0001");
    EXPECT_EQ(BarGraphSortKey(fac, 2, 2), "0103 0002");
    EXPECT_EQ(BarGraphSortKey(county, 1, 3), "0110 0001");
    EXPECT_EQ(BarGraphSortKey(county, 12, 4), "0110 0012");
    EXPECT_EQ(BarGraphSortKey(county, 3, 1), county.BarName + " 0003");
    // The past decision sorts before the facility's mobilizing at hour 3.
    EXPECT_EQ(BarGraphOrder({fac, county}, 2), (std::vector<int>{1, 0}));
}

// Fault: the closure and hazards keys had no offset, so past hours sorted as
// texts ("00-3" before "00-5").
TEST(BarGraphSortKeys, PastHoursSortAsNumbersInEverySort)
{
    // The same hour goes into every field, so one expected order holds for all three sorts.
    auto row = [](int hour) {
        BarGraphRowRec r;
        r.BarIsFacility = -1;
        r.BarMobilizeHour = r.BarEvacuateHour = r.BarClosureHour = r.BarHazardsHour = static_cast<int16_t>(hour);
        return r;
    };
    // With 100 added the hours become 97, 112, 95 and 100, so the rows come out as 2, 0, 3, 1.
    const std::vector<BarGraphRowRec> rows{row(-3), row(12), row(-5), row(0)};
    for (int sort : {2, 3, 4})
        EXPECT_EQ(BarGraphOrder(rows, sort), (std::vector<int>{2, 0, 3, 1})) << "sort " << sort;
}

// Fault: the last two characters of the label were cut ("15E").
TEST(BarGraphLabels, HourLabelKeepsTheWholeZone)
{
    const QDateTime local(QDate(2005, 8, 29), QTime(15, 0));
    EXPECT_EQ(BarGraphHourLabel(local, "EDT"), "15EDT");
    EXPECT_EQ(BarGraphHourLabel(QDateTime(QDate(2005, 8, 29), QTime(4, 0)), "CST"), "04CST");
}

// Only the first location has the tide flag set, so the second row shows the label without the
// mark. Both names are padded to 35 characters.
TEST(BarGraphRows, LabelsHoursAndTideMark)
{
    EvacState evac;
    evac.EvacLocs.push_back(CountyLoc("LA", "ORLEANS", 5));
    EvacLocRec& a = evac.EvacLocs[0];
    a.DecisionHour = 4;
    a.Arrive34Hour = 9;
    a.EyeArriveHour = 20;
    a.TideFloodBefore34 = -1;
    // Growing the vector can move its elements, so the reference a must not be used from here on.
    evac.EvacLocs.push_back(CountyLoc("MS", "HANCOCK", 5));
    // A position left from an older list has to return to 1 when the rows are rebuilt.
    evac.BarGraphScroll = 7;
    EXPECT_TRUE(BuildBarGraphRows(evac, {}));
    ASSERT_EQ(evac.BarGraphRows.size(), 2u);
    EXPECT_EQ(evac.BarGraphRows[0].BarName, QString("LA ORLEANS / Cat 1-2 (tide*)").leftJustified(35));
    EXPECT_EQ(evac.BarGraphRows[1].BarName, QString("MS HANCOCK / Cat 1-2").leftJustified(35));
    EXPECT_EQ(evac.BarGraphRows[0].BarEvacuateHour, 4);
    EXPECT_EQ(evac.BarGraphRows[0].BarClosureHour, 9);
    EXPECT_EQ(evac.BarGraphRows[0].BarEyeHour, 20);
    EXPECT_EQ(evac.BarGraphScroll, 1);
}

// The last argument of Add marks a county as local, and only the first one is.
TEST(BarGraphRows, LocalsOnlySkipsOtherCounties)
{
    CountyTable t = BaseTable();
    t.Add(1, "ORLEANS", 30, 90, true);
    t.Add(2, "HANCOCK", 30, 89, false);
    EvacState evac;
    evac.EvacLocs.push_back(CountyLoc("LA", "ORLEANS", 5));
    evac.EvacLocs.push_back(CountyLoc("MS", "HANCOCK", 5));
    for (int i = 0; i < 2; ++i) {
        // No reader has run here, so the locations are tied to their counties by hand. Without
        // that link the filter could not tell which are local.
        evac.EvacLocs[i].CountyIndex = static_cast<int16_t>(i);
        evac.EvacLocs[i].HasCounty = true;
    }
    // Setting 2 limits the graph to local counties.
    evac.BarGraphItems = 2;
    BuildBarGraphRows(evac, t.Counties);
    ASSERT_EQ(evac.BarGraphRows.size(), 1u);
    EXPECT_TRUE(evac.BarGraphRows[0].BarName.startsWith("LA ORLEANS"));
}

TEST(BarGraphLayout, HalfSizeOnATwelveDegreeMap)
{
    // Twelve degrees of latitude over 600 pixels make 50 pixels per degree, so the upper half ends
    // at pixel 300.
    const MapTransform t = MapTransform::FromExtent(MapExtent{32.0f, 96.0f, 20.0f, 80.0f}, QSize(800, 600));
    const BarGraphGeometry g = BarGraphLayout(t, 2, 1);
    EXPECT_NEAR(g.BoxBottom, 300.0, 0.5);  // the upper 6 degrees
    EXPECT_EQ(g.FrameHours, 24);
    // Time runs left to right: hour 0 next to the names, the frame's end at the right.
    EXPECT_NEAR(g.X(0), g.XL, 1e-9);
    EXPECT_NEAR(g.X(24), g.XR, 1e-9);
    EXPECT_NEAR(g.X(6), g.XL + (g.XR - g.XL) / 4, 1e-9);
    EXPECT_GT(g.XR, g.XL);
    // A row is 14 pixels high, and the cast drops a row that would fit only in part.
    EXPECT_EQ(g.RowsPerPage, static_cast<int>((g.YB - g.YT) / 14));
}

// The frame is the one the settings chose, never one shrunk to the rows (an
// unset setting is the 72-hour default).
TEST(BarGraphFrame, TheSettingsChooseTheFrame)
{
    const MapTransform t = MapTransform::FromExtent(MapExtent{32.0f, 96.0f, 20.0f, 80.0f}, QSize(800, 600));
    const std::pair<int, int> cases[] = {{0, 72}, {1, 24}, {2, 48}, {3, 72}};
    for (const auto& [setting, frame] : cases) {
        const BarGraphGeometry g = BarGraphLayout(t, 1, setting);
        EXPECT_EQ(g.FrameHours, frame) << "setting " << setting;
        // The last hour of the frame meets the right edge for every setting, so a longer frame
        // squeezes the hours and does not widen the box.
        EXPECT_NEAR(g.X(frame), g.XR, 1e-9) << "setting " << setting;
    }
}

}  // namespace
