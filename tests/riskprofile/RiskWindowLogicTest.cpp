// What the risk profile window decides apart from its controls: the
// location of a list entry, the location choice, the advisory steps, the hot
// spot under a press, the envelope of the "MEOW.." hot spot, the category
// round trip of the evacuation options, defrsk.dat; the indicator
// information of a summary cell; the rows of the county decision-time list.

#include <gtest/gtest.h>

#include "core/CoreState.h"
#include "core/LegacyText.h"
#include "evacuation/EvacState.h"
#include "riskprofile/IndicatorInfo.h"
#include "riskprofile/RPCountyDecRows.h"
#include "riskprofile/RiskProfileFormLogic.h"
#include "riskprofile/RiskProfileState.h"
#include "support/TestSupport.h"

// GoogleTest finds this through the namespace of QString, so it has to stay outside the unnamed
// namespace below. Without it a failed comparison would not show the string as readable text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// One state object runs through the whole test, so each choice starts from the page and mode the
// one before left behind. The return value is the number of pages the chosen location offers.
TEST(RiskLocation, StateEntryAndCountyEntries)
{
    // Groups count from 1, so a table of n pages needs n + 1 entries: 5 pages give 6, with entry 0
    // unused.
    auto groups = [](int n) {
        RiskCriteriaTable t;
        t.GroupCount = static_cast<int16_t>(n);
        t.Groups.resize(static_cast<size_t>(n) + 1);
        return t;
    };
    RiskProfileState rp;
    rp.RPStateName = QStringLiteral("Florida");
    rp.RPStateCriteria = groups(5);
    rp.RPLocalCriteria = groups(5);  // a fifth county group has no button
    rp.RPCurrentGroup = 5;
    EXPECT_EQ(ChooseRiskLocation(rp, 0, QStringLiteral(" FL State Profile")), 5);
    EXPECT_EQ(rp.RPMode, QStringLiteral("State"));
    // The name comes from RPStateName, since the list entry itself holds just the code and the
    // words "State Profile".
    EXPECT_EQ(rp.RPLocationName, QStringLiteral("Florida"));
    EXPECT_EQ(rp.RPCurrentGroup, 5) << "the state keeps its fifth page";

    // Non-zero values go in first, so the zeros checked below prove that choosing a location
    // clears the finished flags and the summary.
    rp.window.RPDoneFlags.fill(-1);
    rp.window.RPSummaryValid = -1;
    // Five county groups are cut to four pages, and page 5, current until now, moves down to 4.
    // The state code and the trailing blank are stripped from the entry to give the name.
    EXPECT_EQ(ChooseRiskLocation(rp, 2, QStringLiteral("FL Miami-Dade ")), 4);
    EXPECT_EQ(rp.RPMode, QStringLiteral("Local"));
    EXPECT_EQ(rp.RPLocationName, QStringLiteral("Miami-Dade"));
    EXPECT_EQ(rp.RPCurrentGroup, 4) << "a county has at most four pages";
    EXPECT_EQ(rp.RPDefaultLocation, 2);
    EXPECT_EQ(rp.window.RPDoneFlags[7], 0);
    EXPECT_EQ(rp.window.RPSummaryValid, 0);

    // The pages the definition has, not more: two county groups, three
    // state groups.
    rp.RPLocalCriteria = groups(2);
    rp.RPStateCriteria = groups(3);
    // Page 4 is current from the earlier choice; with two groups it is pulled back to 2.
    EXPECT_EQ(ChooseRiskLocation(rp, 2, QStringLiteral("FL Miami-Dade ")), 2);
    EXPECT_EQ(rp.RPCurrentGroup, 2);
    rp.RPCurrentGroup = 2;
    EXPECT_EQ(ChooseRiskLocation(rp, 0, QStringLiteral(" FL State Profile")), 3);
    EXPECT_EQ(rp.RPCurrentGroup, 2) << "a page the state has stays";
    // Page 5 lies beyond the three state groups, so the last page, 3, becomes current. Page 2 in
    // the case before was within range and was left alone.
    rp.RPCurrentGroup = 5;
    EXPECT_EQ(ChooseRiskLocation(rp, 0, QStringLiteral(" FL State Profile")), 3);
    EXPECT_EQ(rp.RPCurrentGroup, 3);

    // "State Profile" is recognised in its exact case only.
    EXPECT_FALSE(RiskLocationOfEntry(QStringLiteral("FL state profile"), QString()).IsState);
}

// A step that would pass an end stops there and reports Clamped; a step that starts at the end it
// is heading for reports Refused and leaves the advisory alone.
TEST(StepRiskAdvisory, EndsBeepAndRightStepsStopAtTheEnd)
{
    struct Row {
        int from, count;
        bool forward;
        int step;
        RiskAdvyStep result;
        int to;
    };
    // From 9 of 10, three forward would be 12 and stops at 10; from 2, three back would be -1 and
    // stops at 1. A storm without advisories refuses and stays at 0.
    const Row rows[] = {{1, 10, false, 1, RiskAdvyStep::Refused, 1}, {10, 10, true, 1, RiskAdvyStep::Refused, 10},
                        {4, 10, true, 3, RiskAdvyStep::Moved, 7},    {9, 10, true, 3, RiskAdvyStep::Clamped, 10},
                        {2, 10, false, 3, RiskAdvyStep::Clamped, 1}, {5, 10, false, 1, RiskAdvyStep::Moved, 4},
                        {0, 0, true, 1, RiskAdvyStep::Refused, 0}};
    for (const Row& r : rows) {
        // A new state for each row, so no row depends on the one before. The starting advisory
        // differs in every row and therefore identifies a failing one.
        CoreState core;
        core.AdvyCount = r.count;
        core.ActiveAdvy = r.from;
        EXPECT_EQ(StepRiskAdvisory(core, r.forward, r.step), r.result) << r.from;
        EXPECT_EQ(core.ActiveAdvy, r.to) << r.from;
    }
}

TEST(RiskHotSpotAt, StrictBordersAndTheHigherRowWins)
{
    RiskProfileState rp;
    // Left, top, right, bottom, then the value that a hit returns. The two rectangles overlap
    // between 15 and 20 in both directions.
    rp.RPHotSpots[3] = RiskHotSpot{10, 10, 20, 20, 2};
    rp.RPHotSpots[6] = RiskHotSpot{15, 15, 30, 30, 1};
    EXPECT_EQ(RiskHotSpotAt(rp, 12, 12), 2);
    EXPECT_EQ(RiskHotSpotAt(rp, 10, 12), 0) << "on the left border";
    EXPECT_EQ(RiskHotSpotAt(rp, 12, 20), 0) << "on the bottom border";
    // The point lies inside both rectangles, so the answer depends on which row takes precedence.
    EXPECT_EQ(RiskHotSpotAt(rp, 17, 17), 1) << "overlap: row 6 wins";
    // A cleared entry has all borders at 0, and strict comparison keeps even the point 0,0 outside
    // it.
    EXPECT_EQ(RiskHotSpotAt(rp, 0, 0), 0) << "cleared entries never match";
}

// A class is taken shortly before its own value is reached: 5 knots early for the wind and 2 knots
// early for the forward speed. Virginia has other classes than Florida and Louisiana, and another
// basin.
TEST(RiskPageEnvelope, ClassesReachedFiveKnotsAndTwoKnotsEarly)
{
    struct Row {
        const char* state;
        int wind, speed;
        int basin, maxWind, fwdSpeed;
    };
    // The pairs sit on both sides of the limits. For VA, 104 knots still gives 95 while 105 gives
    // 110, and a speed of 17 gives 10 while 18 gives 20. For FL, a speed of 9 gives 8 and 10 gives
    // 12.
    const Row rows[] = {{"FL", 95, 9, 3, 85, 8},     {"VA", 104, 18, 1, 95, 20}, {"FL", 79, 10, 3, 65, 12},
                        {"FL", 120, 20, 3, 125, 22}, {"VA", 74, 17, 1, 65, 10},  {"VA", 105, 48, 1, 110, 50},
                        {"LA", 100, 15, 3, 105, 17}};
    for (const Row& r : rows) {
        const RiskEnvelopeChoice c = RiskPageEnvelope(QString::fromLatin1(r.state), r.wind, r.speed);
        // State and wind are printed together because the states repeat among the rows.
        EXPECT_EQ(c.Basin, r.basin) << r.state << r.wind;
        EXPECT_EQ(c.MaxWind, r.maxWind) << r.state << r.wind;
        EXPECT_EQ(c.FwdSpeed, r.fwdSpeed) << r.state << r.speed;
    }
}

// The reset writes the given category into both the category in use and the chosen one, whatever
// they held before.
TEST(ResetRiskEvacCategories, EveryLocationBackToTheForecastCategory)
{
    EvacState evac;
    // The third location keeps its default values, so the reset is also tried on an entry nobody
    // has touched.
    evac.EvacLocs.resize(3);
    evac.EvacLocs[0].CategoryInUse = 4;
    evac.EvacLocs[0].CategoryChosen = 4;
    evac.EvacLocs[0].CategoryForced = -1;
    evac.EvacLocs[1].CategoryInUse = 3;
    // Chosen and in use differ here, which shows that both fields are set and not one copied from
    // the other's old value.
    evac.EvacLocs[1].CategoryChosen = 0;
    ResetRiskEvacCategories(evac, 3);
    for (const EvacLocRec& loc : evac.EvacLocs) {
        EXPECT_EQ(loc.CategoryInUse, 3);
        EXPECT_EQ(loc.CategoryChosen, 3);
    }
    EXPECT_EQ(evac.EvacLocs[0].CategoryForced, -1) << "forced flags stay";
}

TEST(WriteDefRsk, TwoSignedLinesWrittenWhole)
{
    testsupport::TempAppDir app;
    ASSERT_TRUE(WriteDefRsk(app.Path(), 2, 2));
    // Each number has a leading blank in the place of a sign and ends in CR LF, so the comparison
    // is made on bytes.
    EXPECT_EQ(testsupport::ReadAll(app.File(QStringLiteral("defrsk.dat"))), QByteArray(" 2\r\n 2\r\n"));
    // A second write to the same file shows that the old contents are replaced and not appended
    // to.
    ASSERT_TRUE(WriteDefRsk(app.Path(), 0, 0));
    EXPECT_EQ(testsupport::ReadAll(app.File(QStringLiteral("defrsk.dat"))), QByteArray(" 0\r\n 0\r\n"));
    // The folder does not exist, so the write has to report failure through its result.
    EXPECT_FALSE(WriteDefRsk(app.File(QStringLiteral("no/such/folder")), 1, 1));
}

// --- indicator information ------------------------------------------------------

struct InfoWorld {
    RiskProfileState rp;
    CoreState core;
    // Sets up a summary of two advisory rows for one county, with two criteria on the first page
    // and one on the second. Tables count from 1 throughout, so entry 0 is filler.
    InfoWorld()
    {
        rp.RPMode = QStringLiteral("Local");
        rp.RPLocationName = QStringLiteral("Lee");
        rp.RPStateCode = QStringLiteral("FL");
        RiskCriteriaTable& t = rp.RPLocalCriteria;
        t.GroupCount = 2;
        t.Groups.resize(3);
        t.Groups[1].Name = QStringLiteral("Risk Area Definition");
        t.Groups[2].Name = QStringLiteral("Storm Intensity");
        t.Groups[1].Criteria.resize(3);
        t.Groups[2].Criteria.resize(2);
        RiskCriterion& c = t.Groups[2].Criteria[1];
        c.Question = QStringLiteral("Current category?");
        c.LevelCount = 3;
        c.Levels[1].Text = QStringLiteral("Red = 3 to 5");
        c.Levels[2].Text = QStringLiteral("Yellow = 1 or 2");
        c.Levels[3].Text = QStringLiteral("Green = below");
        RPSummaryStore& s = rp.window.Summary;
        s.RowCount = 2;
        // The rows touch at 29: row 1 runs from 23 to 29 and row 2 from 29 to 35. That shared
        // border is used by the boundary test.
        s.RowTop = {0, 23, 29};
        s.RowBottom = {0, 29, 35};
        // The newer advisory stands on top: row 1 shows advisory 2 and row 2 shows advisory 1.
        s.RowAdvy = {0, 2, 1};
        // Indexed by page and then by criterion. Page 1 fills 7 to 31 and 31 to 55, page 2 fills
        // 55 to 79; its second entry is 0 because it has one criterion.
        s.LocalCellLeft = {{0, 0, 0}, {0, 7, 31}, {0, 55, 0}};
        s.LocalCellRight = {{0, 0, 0}, {0, 31, 55}, {0, 79, 0}};
        s.LocalLevels.assign(13, std::vector<int16_t>(4, 0));
        s.LocalTexts.assign(13, std::vector<QString>(4));
        // The first index is the summary row, the second a criterion number running across the
        // pages. Two criteria on page 1 plus the first of page 2 give 3.
        s.LocalLevels[1][3] = 2;
        s.LocalTexts[1][3] = QStringLiteral(" Cat 2");
        // One more than the criterion's three levels, for the case in which no answer is marked.
        s.LocalLevels[2][3] = 4;
        core.AdvyCount = 2;
        for (int i = 1; i <= 2; ++i) {
            AdvyRec& a = core.AdvyRecs[i];
            a.StormName = QStringLiteral("CHARLEY     ");
            a.AdvyYear = 2004;
            a.AdvyMonth = 9;
            a.AdvyDay = 4;
            a.AdvyHour = 15;
        }
        core.AdvyRecs[2].AdvyNumber = 7;
        core.AdvyRecs[2].AdvyKind = 4;
        core.AdvyRecs[1].AdvyNumber = 112;
        // With this zone, hour 15 of the advisory appears as 11 EDT in the expected label.
        core.Settings.Config2.TimeZoneCode = 2;
    }
};

TEST(IndicatorInfo, TheCellsCriterionAdvisoryAndArrow)
{
    InfoWorld w;
    // x 60 lies between 55 and 79 and y 25 between 23 and 29, so the press hits row 1, page 2,
    // criterion 1.
    const auto info = IndicatorInfoAt(w.rp, w.core, 60, 25);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->GroupLabel, QStringLiteral("Storm Intensity  Indicator # 1"));
    EXPECT_EQ(info->LocationLabel, QStringLiteral("For... Lee County FL"));
    // Advisory 7 is padded to two digits, and kind 4 adds the letter B.
    EXPECT_EQ(info->AdvyLabel, QStringLiteral("Based on... CHARLEY     Advisory # 07B  SAT 09/04/04 11 EDT"));
    EXPECT_EQ(info->QuestionLabel, QStringLiteral("QUESTION:   Current category?"));
    EXPECT_EQ(info->AnswerLabel, QStringLiteral("ANSWER:    Cat 2"));
    EXPECT_EQ(info->CategoryLabel[1], QStringLiteral("Yellow = 1 or 2"));
    EXPECT_EQ(info->ArrowLevel, 2);
    EXPECT_EQ(info->Arrow, QStringLiteral("-->"));

    // The older row: advisory 112 shows its last two digits; level 4 shows no arrow.
    const auto older = IndicatorInfoAt(w.rp, w.core, 60, 30);
    ASSERT_TRUE(older.has_value());
    EXPECT_TRUE(older->AdvyLabel.contains(QStringLiteral("Advisory # 12  "))) << older->AdvyLabel.toStdString();
    EXPECT_EQ(older->ArrowLevel, 0);

    w.rp.RPMode = QStringLiteral("State");
    // State mode reads its own criteria, cells, levels and texts, so the county data are copied
    // over. The differences checked below then come from the mode alone.
    w.rp.RPStateCriteria = w.rp.RPLocalCriteria;
    w.rp.window.Summary.StateCellLeft = w.rp.window.Summary.LocalCellLeft;
    w.rp.window.Summary.StateCellRight = w.rp.window.Summary.LocalCellRight;
    w.rp.window.Summary.StateLevels = w.rp.window.Summary.LocalLevels;
    w.rp.window.Summary.StateTexts = w.rp.window.Summary.LocalTexts;
    const auto state = IndicatorInfoAt(w.rp, w.core, 60, 25);
    ASSERT_TRUE(state.has_value());
    // Without "County" and the state code, which belong to the county form of the label.
    EXPECT_EQ(state->LocationLabel, QStringLiteral("For... Lee"));
    EXPECT_EQ(state->Arrow, QStringLiteral("--->"));
}

TEST(IndicatorInfo, PressesOnBoundariesAndOutsideCellsHitNothing)
{
    InfoWorld w;
    // In turn: the left border, the top border, the border between the rows, left of the cells,
    // right of them, below the last row and above the first.
    const std::pair<float, float> misses[] = {{55, 25}, {60, 23}, {60, 29}, {3, 25}, {85, 25}, {60, 50}, {60, 10}};
    for (const auto& [x, y] : misses)
        EXPECT_FALSE(IndicatorInfoAt(w.rp, w.core, x, y).has_value()) << x << "," << y;
    // Just inside the left border, which shows that the miss at 55 is due to the border itself.
    EXPECT_TRUE(IndicatorInfoAt(w.rp, w.core, 55.2f, 25).has_value());
}

// --- county decision-time list ---------------------------------------------------

TEST(RPCountyDecRows, RowsColoursCountsAndSort)
{
    RiskProfileState rp;
    rp.RPStateCode = QStringLiteral("FL");
    RiskWindowState& w = rp.window;
    // Pads the texts to fixed widths of 20, 10 and 15 characters, so the grid code has to cope
    // with trailing blanks.
    auto row = [](const char* name, const char* type, float clearance, const char* dtp, int fringe) {
        RPDecTimeRec r;
        r.LocationName = QString::fromLatin1(name).leftJustified(20);
        r.EvacType = QString::fromLatin1(type).leftJustified(10);
        r.Clearance = clearance;
        r.DTPDecision = QString::fromLatin1(dtp).leftJustified(15);
        r.FringeFlag = static_cast<int16_t>(fringe);
        return r;
    };
    // Entry 0 is a placeholder because the records count from 1. Lee appears twice with different
    // evacuation types, which the sort checks need.
    w.RPDecTimes = {RPDecTimeRec{}, row("Lee", "Cat1-3", 12.25f, "09/14/05 15E", 0),
                    row("Collier", "Res", 9, "None", -1), row("Lee", "Cat4-5", 20, "09/13/05 22E", 0)};
    w.RPDecTimeCount = 3;
    rp.RPStateCountyCount = 3;
    // The first and third county, at hours 10 and 71, make up the cone count of 2. The second, at
    // hour 73 and flagged as fringe, makes up the other count of 1.
    rp.RPCountyConeHour = {0, 10, 73, 71};
    rp.RPCountyFringeFlag = {0, 0, -1, 0};

    std::vector<RPCountyDecRow> rows = RPCountyDecGridRows(rp);
    ASSERT_EQ(rows.size(), 3u);
    // The mark follows the name directly, not its padding: 7 characters and 15 blanks make 22.
    EXPECT_EQ(rows[0].Cells[0], QStringLiteral("Lee (E)") + QString(15, QLatin1Char(' ')));
    // 12.25 is exact in binary, so this fixes the rounding: a half goes up to 12.3, where rounding
    // to even would give 12.2.
    EXPECT_EQ(rows[0].Cells[2], QStringLiteral("12.3"));
    EXPECT_EQ(rows[1].Cells[0].trimmed(), QStringLiteral("Collier (W)"));
    EXPECT_EQ(rows[1].Cells[2], QStringLiteral("9.0"));
    EXPECT_EQ(rows[0].Back, kDecListConeColor);
    EXPECT_EQ(rows[1].Back, kDecListFringeColor);
    EXPECT_EQ(RPCountyDecConeCountText(rp), QStringLiteral(" (E)=Counties in Error Cone (directly threatened) = 2"));
    EXPECT_EQ(RPCountyDecFringeCountText(rp),
              QStringLiteral(" (W)=Counties in ErrorCone+Winds(fringe wind areas) = 1"));

    // The number of the sort choice is first turned into a grid column. The sort works in place,
    // so the next one starts from this order.
    SortRPCountyDecRows(rows, RPCountyDecSortColumn(1));
    EXPECT_EQ(rows[0].Cells[3].trimmed(), QStringLiteral("09/13/05 22E"));
    EXPECT_EQ(rows[2].Cells[3].trimmed(), QStringLiteral("None")) << "a word sorts after the dated rows";
    SortRPCountyDecRows(rows, RPCountyDecSortColumn(0));
    EXPECT_EQ(rows[0].Cells[0].trimmed(), QStringLiteral("Collier (W)"));
    // The two Lee rows keep the order of the decision-time sort, with 09/13 before 09/14.
    EXPECT_EQ(rows[1].Cells[1].trimmed(), QStringLiteral("Cat4-5")) << "the rows of one county stay together";
    EXPECT_EQ(RPCountyDecSortColumn(4), 6);

    // The records are still in the list, so the count alone decides that there is nothing to show.
    // One row then carries the message, split over its first two cells and without a background
    // colour.
    w.RPDecTimeCount = 0;
    rows = RPCountyDecGridRows(rp);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Cells[0], QStringLiteral("None In "));
    EXPECT_EQ(rows[0].Cells[1], QStringLiteral("Error Cone"));
    EXPECT_FALSE(rows[0].Back.isValid());
}

TEST(RPCountyDecRows, CaptionNamesTheAdvisoryAndItsKind)
{
    RiskProfileState rp;
    rp.RPStateCode = QStringLiteral("FL");
    CoreState core;
    core.AdvyCount = 1;
    core.ActiveAdvy = 1;
    // The name is padded to 12 characters and the caption keeps its five blanks. Together with
    // three more they make the eight before "Advisory".
    core.AdvyRecs[1].StormName = QStringLiteral("CHARLEY     ");
    core.AdvyRecs[1].AdvyNumber = 12;
    core.AdvyRecs[1].AdvyKind = 4;
    EXPECT_EQ(RPCountyDecCaption(rp, core),
              QStringLiteral("Risk Profile for FL -  Tropical Cyclone: CHARLEY        Advisory #  12B"));
}

}  // namespace
