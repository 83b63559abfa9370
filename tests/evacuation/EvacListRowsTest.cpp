// Cell texts and colours of the evacuation timing and facility timing lists.

#include <gtest/gtest.h>

#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/EvacFixtures.h"
#include "evacuation/EvacTimeText.h"
#include "evacuation/EvacTimingRows.h"
#include "evacuation/FacilityTimingRows.h"

using namespace evacfix;

namespace {

// 14 September, hour 0 at 12:00 EDT: forecast hour 3 is 15:00.
TimeArrays SeptTimes()
{
    return MakeTimes(QDateTime(QDate(2003, 9, 14), QTime(12, 0)), "EDT");
}

TEST(EvacListTexts, TimeTexts)
{
    const TimeArrays t = SeptTimes();
    EXPECT_EQ(FutureTimeText(t.View(), 3), " 09/14 15E");
    EXPECT_EQ(PastTimeText(t.View(), 13), " 09/13 23E");
    EXPECT_EQ(TwoDigit(9), "09");
    EXPECT_EQ(EvacNumText(5), " 5");
    EXPECT_EQ(EvacNumText(-3), "-3");
}

TEST(EvacListTexts, ZoneLetterIsThatOfForecastHour1)
{
    TimeArrays t = SeptTimes();
    for (int h = 40; h < kEvacHours; ++h)
        t.Zone[h] = "EST";
    // The letter comes from Zone[1] even for hour 50, whose own label is EST, so one letter serves
    // the whole forecast.
    t.Zone[1] = "CDT";
    EXPECT_EQ(FutureTimeText(t.View(), 50).right(1), "C");
}

TEST(EvacListTexts, DecisionAndHazardTexts)
{
    const TimeArrays t = SeptTimes();
    const EvacTimes v = t.View();
    // With an arrival hour of 0 the text is the hazards note. Otherwise a decision hour of 0 or
    // less gets [Past] after its clock time, -5 being 07:00; -80 is too far back for a clock time,
    // and 73 is past the last forecast hour.
    struct Case {
        int decision, arrive34;
        QString text;
    } cases[] = {{0, 0, "  Hazards.."}, {0, 5, " 09/14 12E[Past]"}, {-5, 5, " 09/14 07E[Past]"},
                 {-80, 5, "  Past"},    {73, 73, ">72 hrs "},       {3, 10, " 09/14 15E"}};
    for (const Case& c : cases)
        EXPECT_EQ(DecisionTimeText(v, c.decision, c.arrive34), c.text) << c.decision;
    EXPECT_EQ(HazardHourText(v, 0), "  Past");
    EXPECT_EQ(HazardHourText(v, -4), "  Past");
    EXPECT_EQ(HazardHourText(v, 73), ">72 hrs ");
    EXPECT_EQ(HazardHourText(v, 3), " 09/14 15E");
}

// The list labels its distances " mi.", so they are statute miles.
TEST(EvacListTexts, NearestIsInStatuteMiles)
{
    // Input is in nautical miles: 130 times 1.1508 is 149.6, rounded to 150 and set right in four
    // places, so 1420 fills the field without a blank.
    EXPECT_EQ(NearestMilesText(5), "   6 mi.");     // 5.75 mi
    EXPECT_EQ(NearestMilesText(39), "  45 mi.");    // 44.9 mi
    EXPECT_EQ(NearestMilesText(130), " 150 mi.");   // 149.6 mi
    EXPECT_EQ(NearestMilesText(1234), "1420 mi.");  // 1420.1 mi
}

// County 0, Orleans, is local and county 1, Jefferson, is not. Tests change the members and call
// Rows again, which builds the list anew from the present state.
struct ListWorld {
    CountyTable table = BaseTable();
    TimeArrays times = SeptTimes();
    EvacState evac;
    RecordingReporter reporter;
    ListWorld()
    {
        FillEvacClassNames(evac);
        table.Add(1, "Orleans", 30, 90, true);
        table.Add(1, "Jefferson", 29.6f, 90.1f, false);
    }
    // Gives the timing fields different hours, so that a swapped column shows. The returned
    // reference points into the EvacLocs vector and may dangle after the next AddLoc, so change
    // the record before adding another.
    EvacLocRec& AddLoc(const QString& name, float clearance, int county)
    {
        EvacLocRec l = CountyLoc("LA", name, clearance);
        l.CategoryInUse = 3;
        l.HasCounty = true;
        l.CountyIndex = static_cast<int16_t>(county);
        l.DecisionHour = 3;
        l.Arrive34Hour = 10;
        l.Arrive64Hour = 20;
        l.EyeArriveHour = 25;
        l.ClosestNm = 39;
        l.DarkHours = 4;
        evac.EvacLocs.push_back(l);
        return evac.EvacLocs.back();
    }
    EvacTimingRowsResult Rows()
    {
        return LoadEvacEffectsIntoFacGrid(evac, table.Counties, times.View(), Advisory(), reporter);
    }
};

TEST(EvacTimingRows, CountyRowTextsAndColours)
{
    ListWorld w;
    w.AddLoc("Orleans", 12.5f, 0);
    const EvacTimingRowsResult r = w.Rows();
    ASSERT_TRUE(r.Ok);
    ASSERT_EQ(r.Rows.Rows.size(), 1u);
    EXPECT_EQ(r.Rows.GridRowCount, 1);
    const EvacGridRow& row = r.Rows.Rows[0];
    EXPECT_EQ(row.LocIndex, 0);
    // Hours count from 12:00 on the 14th: decision hour 3 is 15:00, Arrive34Hour 10 is 22:00,
    // Arrive64Hour 20 is 08:00 next day and EyeArriveHour 25 is 13:00. Clearance 12.5 rounds up to
    // 13, and 39 nautical miles show as 45.
    const QString expect[kEvacTimingColumns] = {"LA Orleans             ",
                                                FixedWidth("Cat 1-2", 10),
                                                " 09/14 15E",
                                                " 13",
                                                " 4",
                                                " 3 / M / M",
                                                " 09/14 22E",
                                                " 09/15 08E",
                                                " 09/15 13E",
                                                "  45 mi."};
    for (int c = 0; c < kEvacTimingColumns; ++c)
        EXPECT_EQ(row.Cells[c].Text, expect[c]) << c;
    const struct {
        bool coloured;
        uint32_t fore, back;
    } colours[kEvacTimingColumns] = {{false, 0, 0},
                                     {false, 0, 0},
                                     {true, kEvacBlack, kEvacGreen},
                                     {true, kEvacBlack, kEvacGreen},
                                     {true, kEvacBlack, kEvacGreen},
                                     {true, kEvacBlack, kEvacGreen},
                                     {true, kEvacBlack, kEvacCyan},
                                     {true, kEvacWhite, kEvacRed},
                                     {true, kEvacWhite, kEvacRed},
                                     {false, 0, 0}};
    for (int c = 0; c < kEvacTimingColumns; ++c) {
        EXPECT_EQ(row.Cells[c].Coloured, colours[c].coloured) << c;
        if (colours[c].coloured) {
            EXPECT_EQ(row.Cells[c].Fore, colours[c].fore) << c;
            EXPECT_EQ(row.Cells[c].Back, colours[c].back) << c;
        }
    }
    EXPECT_EQ(w.evac.Pre34KtTidesOn, 0);
}

// The lists sort on hours and miles, never on the texts of dates.
TEST(EvacTimingRows, TimeAndDistanceCellsCarryTheirSortKeys)
{
    ListWorld w;
    w.AddLoc("Orleans", 12.5f, 0);
    EvacLocRec& past = w.AddLoc("Jefferson", 12.5f, 1);
    past.DecisionHour = -4;
    EvacLocRec& hazards = w.AddLoc("Orleans", 12.5f, 0);
    hazards.DecisionHour = -4;
    hazards.Arrive34Hour = 0;
    EvacLocRec& none = w.AddLoc("Jefferson", 12.5f, 1);
    none.DecisionHour = kNoHour;
    none.ClosestNm = 400;
    const EvacTimingRowsResult r = w.Rows();
    ASSERT_EQ(r.Rows.Rows.size(), 4u);
    // Keys in the order added: a plain hour, a past hour, -1000 for the location whose
    // Arrive34Hour is 0, which puts it before past hours, and 73 for no decision hour, which puts
    // it after hour 72.
    const int decisionKeys[] = {3, -4, -1000, 73};
    // The key is ClosestNm itself, 39, not the 45 statute miles shown; both give the same order.
    const int nearestKeys[] = {39, 39, 39, 400};
    for (int i = 0; i < 4; ++i) {
        const EvacGridRow& row = r.Rows.Rows[static_cast<size_t>(i)];
        EXPECT_TRUE(row.Cells[2].HasSortKey) << i;
        EXPECT_EQ(row.Cells[2].SortKey, decisionKeys[i]) << i;
        EXPECT_TRUE(row.Cells[9].HasSortKey) << i;
        EXPECT_EQ(row.Cells[9].SortKey, nearestKeys[i]) << i;
    }
    EXPECT_FALSE(r.Rows.Rows[0].Cells[0].HasSortKey);  // names sort on their text
}

TEST(EvacTimingRows, ClearanceWithSafetyBuffer)
{
    ListWorld w;
    w.AddLoc("Orleans", 12.5f, 0).SafetyBufferHours = 2;
    w.AddLoc("Orleans", 12.49f, 0);
    w.evac.UseSafetyBuffer = -1;
    const auto r = w.Rows();
    // Halves round up: 12.5 hours with a buffer of 2 gives 15, where rounding halves to even would
    // give 14. The second row, just under the half, gives 12.
    EXPECT_EQ(r.Rows.Rows[0].Cells[3].Text, " 15");
    EXPECT_EQ(r.Rows.Rows[1].Cells[3].Text, " 12");
}

TEST(EvacTimingRows, TideMarkAfterTheTrimmedName)
{
    ListWorld w;
    w.AddLoc("Orleans", 12, 0);
    w.AddLoc("Orleans", 12, 0).TideFloodBefore34 = -1;
    const auto r = w.Rows();
    // Without a mark the name keeps its padding to 20 characters; with one the padding is trimmed
    // first. A single marked row is enough to set Pre34KtTidesOn.
    EXPECT_EQ(r.Rows.Rows[0].Cells[0].Text, "LA Orleans             ");
    EXPECT_EQ(r.Rows.Rows[1].Cells[0].Text, "LA Orleans (tide*)");
    EXPECT_EQ(w.evac.Pre34KtTidesOn, -1);
}

TEST(EvacTimingRows, LocalOnlyAndTheNoticeRow)
{
    ListWorld w;
    w.AddLoc("Orleans", 12, 0);
    w.AddLoc("Jefferson", 12, 1);
    // Its CountyIndex of 0 points at local Orleans, so HasCounty alone keeps it out; the index has
    // no meaning without that flag.
    w.AddLoc("Nowhere", 12, 0).HasCounty = false;  // county not in the table: never local
    w.evac.LocalOnlyEvac = -1;
    auto r = w.Rows();
    ASSERT_EQ(r.Rows.Rows.size(), 1u);
    EXPECT_EQ(r.Rows.Rows[0].LocIndex, 0);

    w.table.Counties[0].IsLocal = 0;
    r = w.Rows();
    ASSERT_EQ(r.Rows.Rows.size(), 1u);
    // The notice is a row in Rows that GridRowCount does not count, and its LocIndex of -1 belongs
    // to no location, so code that goes from a row to EvacLocs has to check for it.
    EXPECT_EQ(r.Rows.GridRowCount, 0);
    EXPECT_EQ(r.Rows.Rows[0].LocIndex, -1);
    EXPECT_EQ(r.Rows.Rows[0].Cells[0].Text, "No Local ");
    EXPECT_EQ(r.Rows.Rows[0].Cells[1].Text, "Evac Times");
}

TEST(EvacTimingRows, FacilityLayout)
{
    ListWorld w;
    // Loaded facilities change columns 6 and 7 from the 34 kt and 64 kt arrivals to hazard time
    // and hazard kind. The county row uses Arrive34Hour 10, which is 22:00; the flood facility
    // uses FloodHour 7, which is 19:00.
    w.evac.FacilitiesLoaded = -1;
    w.AddLoc("Orleans", 12, 0);
    FacilityRec flood;
    flood.FacKind = kFacFlood;
    flood.FloodHour = 7;
    w.evac.Facilities.push_back(flood);
    EvacLocRec& f = w.AddLoc("Refinery", 12, 0);
    f.IsFacility = -1;
    f.FacilityIndex = 0;
    const auto r = w.Rows();
    ASSERT_EQ(r.Rows.Rows.size(), 2u);
    EXPECT_EQ(r.Rows.Rows[0].Cells[6].Text, " 09/14 22E");
    EXPECT_EQ(r.Rows.Rows[0].Cells[7].Text, ">34Kt.");
    EXPECT_EQ(r.Rows.Rows[1].Cells[6].Text, " 09/14 19E") << "a flood facility's hazard is its flooding";
    EXPECT_EQ(r.Rows.Rows[1].Cells[7].Text, "Flood");
    EXPECT_EQ(r.Rows.Rows[1].Cells[7].Fore, kEvacBlack);
    EXPECT_EQ(r.Rows.Rows[1].Cells[7].Back, kEvacCyan);
}

TEST(EvacTimingRows, ClassBeyondItsTableKeepsTheRowsBefore)
{
    ListWorld w;
    w.AddLoc("Orleans", 12, 0);
    // Occupancy 5 ends the run at this row: the first row is kept, Ok turns false and the one
    // message names the routine.
    w.AddLoc("Orleans", 12, 0).Occupancy = 5;
    const auto r = w.Rows();
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Rows.Rows.size(), 1u);
    ASSERT_EQ(w.reporter.messages.size(), 1);
    EXPECT_TRUE(w.reporter.messages[0].contains("was generated in LoadEvacEffectsIntoFacGrid routine"));
}

// Rows here hides the one in ListWorld, so a FacWorld builds the facility list from the same kind
// of state.
struct FacWorld : ListWorld {
    // The phases join up: mobilizing from hour 2 for 6 hours ends at 8, evacuating for 8 ends at
    // 16, closing for 3 ends at 19, the flood hour; 6 + 8 + 3 is the clearance of 17. The facility
    // goes in before its location, whose index is taken from the grown list. The next AddFac may
    // invalidate the returned reference.
    FacilityRec& AddFac(int kind)
    {
        FacilityRec f;
        f.FacKind = static_cast<int16_t>(kind);
        f.MobilizeHours.fill(6);
        f.CloseHours.fill(3);
        for (auto& a : f.EvacuateHours)
            for (auto& b : a)
                b.fill(8);
        f.MobilizeStartHour = 2;
        f.EvacuateStartHour = 8;
        f.CloseStartHour = 16;
        f.FloodHour = 19;
        f.FacEyeArriveHour = 25;
        evac.Facilities.push_back(f);
        EvacLocRec& l = AddLoc("Memorial", 17, 0);
        l.IsFacility = -1;
        l.FacilityIndex = static_cast<int16_t>(evac.Facilities.size() - 1);
        return evac.Facilities.back();
    }
    FacilityTimingRowsResult Rows()
    {
        return LoadFacEvacEffectsIntoFacGrid(evac, table.Counties, times.View(), Advisory(), reporter);
    }
};

TEST(FacilityTimingRows, PhaseStartsWithLengths)
{
    FacWorld w;
    w.AddLoc("Orleans", 12, 0);  // county locations are not listed
    w.AddFac(kFacNormal);
    const auto r = w.Rows();
    ASSERT_EQ(r.Rows.Rows.size(), 1u);
    const EvacGridRow& row = r.Rows.Rows[0];
    // LocIndex is the place in EvacLocs, not the row number: the county location at 0 was passed
    // over.
    EXPECT_EQ(row.LocIndex, 1);
    EXPECT_EQ(row.Cells[0].Text, "LA Memorial            ");
    EXPECT_EQ(row.Cells[2].Text, " 09/14 14E ( 6)");
    EXPECT_EQ(row.Cells[3].Text, " 09/14 20E ( 8)");
    EXPECT_EQ(row.Cells[4].Text, " 09/15 04E ( 3)");
    EXPECT_EQ(row.Cells[5].Text, " 09/14 22E");
    EXPECT_EQ(row.Cells[6].Text, " 09/15 13E");
    const uint32_t backs[] = {kEvacYellow, kEvacGreen, kEvacRed, kEvacCyan};
    for (int c = 2; c <= 5; ++c) {
        EXPECT_TRUE(row.Cells[c].Coloured);
        EXPECT_EQ(row.Cells[c].Back, backs[c - 2]);
    }
    EXPECT_FALSE(row.Cells[6].Coloured);
    // Mobilize, evacuate, close, hazards and eye sort on their start hours.
    const int keys[] = {2, 8, 16, 10, 25};
    for (int c = 2; c <= 6; ++c) {
        EXPECT_TRUE(row.Cells[c].HasSortKey) << c;
        EXPECT_EQ(row.Cells[c].SortKey, keys[c - 2]) << c;
    }
}

TEST(FacilityTimingRows, NotWithinTheForecast)
{
    FacWorld w;
    FacilityRec& f = w.AddFac(kFacNormal);
    f.MobilizeStartHour = f.EvacuateStartHour = f.CloseStartHour = f.FacEyeArriveHour = 73;
    // Location 0 is the one AddFac made for f. The changes to f come before the next AddFac, which
    // may move the list.
    w.evac.EvacLocs[0].Arrive34Hour = 73;
    FacilityRec& g = w.AddFac(kFacFlood);
    g.MobilizeStartHour = g.EvacuateStartHour = g.CloseStartHour = g.FloodHour = g.FacEyeArriveHour = 73;
    const auto r = w.Rows();
    // One sentence runs across columns 2 to 5 in place of the times; a flood facility's version
    // waits for the eye instead of 34 kt winds.
    const QString normal[] = {"not computed..", "..until >34Kt is", "..less than...", "..72 hrs away", ">72 hrs "};
    for (int c = 2; c <= 6; ++c)
        EXPECT_EQ(r.Rows.Rows[0].Cells[c].Text, normal[c - 2]);
    EXPECT_EQ(r.Rows.Rows[1].Cells[3].Text, "..until eye is");
}

TEST(FacilityTimingRows, PastStartsAndTheSafetyBuffer)
{
    FacWorld w;
    FacilityRec& f = w.AddFac(kFacFlood);
    f.MobilizeStartHour = -5;
    w.evac.EvacLocs[0].SafetyBufferHours = 2;
    w.evac.UseSafetyBuffer = -1;
    auto r = w.Rows();
    // Hour -5 is 07:00, and 6 hours of mobilizing plus the buffer of 2 show as 8. FloodHour 19 is
    // 07:00 next day, where the 34 kt arrival would have given 22:00.
    EXPECT_EQ(r.Rows.Rows[0].Cells[2].Text, " 09/14 07E ( 8)") << "no past mark; the buffer lengthens mobilizing";
    EXPECT_EQ(r.Rows.Rows[0].Cells[3].Text, " 09/14 20E ( 8)") << "but not evacuating";
    EXPECT_EQ(r.Rows.Rows[0].Cells[5].Text, " 09/15 07E") << "a flood facility's hazard is its flooding";
    // Too far back for a clock time, so the cell goes blank while the evacuation start keeps its
    // text.
    f.MobilizeStartHour = -80;
    r = w.Rows();
    EXPECT_EQ(r.Rows.Rows[0].Cells[2].Text, "");
    EXPECT_EQ(r.Rows.Rows[0].Cells[3].Text, " 09/14 20E ( 8)");
}

TEST(FacilityTimingRows, NoFacilityGivesTheNoticeRow)
{
    FacWorld w;
    w.AddLoc("Orleans", 12, 0);
    // This test does not set LocalOnlyEvac: having no facility among the locations is enough for
    // the notice.
    const auto r = w.Rows();
    ASSERT_EQ(r.Rows.Rows.size(), 1u);
    EXPECT_EQ(r.Rows.GridRowCount, 0);
    EXPECT_EQ(r.Rows.Rows[0].Cells[0].Text, "No Local ");
}

}  // namespace
