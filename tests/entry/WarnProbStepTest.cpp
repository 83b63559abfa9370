// Watch/warning items and their overlap rule, the strike-probability grid,
// and the Advisory menu's stepping and chooser lines.

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "entry/AdvisoryStepping.h"
#include "entry/ProbEntry.h"
#include "entry/WarningEntry.h"

namespace {

// Thirty breakpoints P1..P30 of area 0, then Q1..Q30 of area 1, each with its segment.
ReferenceTables Breakpoints()
{
    ReferenceTables t;
    for (int area = 0; area < 2; ++area)
        for (int n = 1; n <= 30; ++n) {
            WarnPointRec p;
            // Names are padded with blanks to 25 characters, as fixed-width table fields, so a raw
            // list entry has to be trimmed before it equals "P30".
            p.Name = QStringLiteral("%1%2").arg(area == 0 ? 'P' : 'Q').arg(n).leftJustified(25);
            p.Area = static_cast<int16_t>(area);
            // Latitude rises one degree per breakpoint, which puts P12 at 32N. Both areas share
            // these coordinates, so a position identifies a breakpoint only together with its
            // area.
            p.Lat = 20.0f + n;
            p.Lon = 80.0f;
            t.WarnPoints.push_back(p);
            // The tests index this list from 1: WarnSegNames[9] is P9, and area 1 follows area 0,
            // so WarnSegNames[45] is Q15 (45 - 30).
            t.WarnSegNames.push_back(p.Name);
            t.WarnSegAreas.push_back(p.Area);
        }
    return t;
}

// The list line of breakpoint n of area 0: the lists show the last segment first.
int LineOf(int n)
{
    return 30 - n;
}

TEST(WarningEntry, AnItemOverlappingAHeldOneOfItsAreaIsRefused)
{
    const ReferenceTables t = Breakpoints();
    struct Case {
        int from, to;
        const char* refusal;  // empty when accepted
    };
    // Held against P10 to P20, a stretch is refused when exactly one of its ends lies strictly
    // inside: 15 to 25 and 5 to 15 both name P15. Lying wholly inside, enclosing the held item,
    // matching it or merely touching its end at P20 is accepted.
    const Case cases[] = {
        {15, 25, "The point P15 is within a previously defined area "},
        {5, 15, "The point P15 is within a previously defined area "},
        {12, 18, ""},
        {5, 25, ""},
        {20, 30, ""},
        {10, 20, ""},
        {15, 15, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 100 + c.to);
        WarnItemList list;
        ASSERT_FALSE(list.Add(1, LineOf(10), t.WarnSegNames[10], LineOf(20), t.WarnSegNames[20], t));
        // The new item has type 3 and the held one type 1, so the refusals show that overlap is
        // judged across types.
        const std::optional<QString> r =
            list.Add(3, LineOf(c.from), t.WarnSegNames[c.from], LineOf(c.to), t.WarnSegNames[c.to], t);
        if (*c.refusal) {
            ASSERT_TRUE(r);
            EXPECT_EQ(*r, QLatin1String(c.refusal));
            EXPECT_EQ(list.Count(), 1);
        } else {
            EXPECT_FALSE(r) << r->toStdString();
            EXPECT_EQ(list.Count(), 2);
        }
    }
    // The same stretch in another area passes.
    WarnItemList list;
    list.Add(1, LineOf(10), t.WarnSegNames[10], LineOf(20), t.WarnSegNames[20], t);
    // Q15 to Q25 has the same line numbers, 15 and 5, as P15 to P25, which is refused above. Lines
    // alone cannot tell the areas apart; the names do.
    EXPECT_FALSE(list.Add(1, 15, t.WarnSegNames[45], 5, t.WarnSegNames[55], t));
}

TEST(WarningEntry, PointsSelectedUpwardAreStoredInTableOrder)
{
    const ReferenceTables t = Breakpoints();
    WarnItemList list;
    // From P5 (line 25) to P9 (line 21): the From selection stands lower, as stored.
    ASSERT_FALSE(list.Add(2, LineOf(9), t.WarnSegNames[9], LineOf(5), t.WarnSegNames[5], t));
    // The list line keeps the order in which the ends were passed, while Entries() puts the
    // smaller ordinal first. The two therefore differ until the entries are loaded again.
    EXPECT_EQ(list.Lines().front(), "Hurricane Watch P9 to.. P5");
    WarnEntries e = list.Entries();
    EXPECT_EQ(e.From[0], 5);
    EXPECT_EQ(e.To[0], 9);
    EXPECT_EQ(e.Type[1], 0);  // the end mark
    // Loaded again, the line shows the stored order.
    WarnItemList again;
    ASSERT_TRUE(again.Load(e, t));
    EXPECT_EQ(again.Lines().front(), "Hurricane Watch P5 to.. P9");
}

TEST(WarningEntry, LoadingStopsAtTheEndMarkAndAnUnknownType)
{
    const ReferenceTables t = Breakpoints();
    WarnEntries e;
    // The 0 in the third slot ends the list, so the type 2 entry behind it is not loaded.
    e.Type = {1, 4, 0, 2};
    e.From = {1, 3, 5, 7};
    e.To = {2, 4, 6, 8};
    WarnItemList list;
    int last = 0;
    EXPECT_TRUE(list.Load(e, t, &last));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(list.Lines()[1], "Trop.Storm Watch P3 to.. P4");
    e.Type[0] = 0;
    EXPECT_TRUE(list.Load(e, t, &last));
    EXPECT_EQ(list.Count(), 0);
    // An empty load sets last to 1; it neither keeps the 4 of the previous call nor becomes 0.
    EXPECT_EQ(last, 1);
    e.Type = {1, 7};
    // Type 7 makes Load return false, yet the valid item read before it stays in the list.
    EXPECT_FALSE(list.Load(e, t));
    EXPECT_EQ(list.Count(), 1);

    // Deleting the first of three keeps the others in order.
    WarnItemList three;
    e.Type = {1, 2, 3};
    ASSERT_TRUE(three.Load(e, t));
    three.Delete(0);
    three.Delete(7);  // no such line
    const WarnEntries left = three.Entries();
    EXPECT_EQ(left.Type[0], 2);
    EXPECT_EQ(left.Type[1], 3);
    EXPECT_EQ(left.Type[2], 0);
    // At most ten items are added.
    WarnItemList full;
    // The pairs P1-P2, P3-P4 up to P19-P20 share no point, so none can be refused for overlap. P25
    // to P26 is clear of them too, which leaves the limit of ten as the reason for its refusal.
    for (int i = 0; i < 10; ++i)
        ASSERT_FALSE(
            full.Add(1, LineOf(2 * i + 1), t.WarnSegNames[2 * i + 1], LineOf(2 * i + 2), t.WarnSegNames[2 * i + 2], t));
    EXPECT_TRUE(full.Add(1, LineOf(25), t.WarnSegNames[25], LineOf(26), t.WarnSegNames[26], t));
    EXPECT_EQ(full.Count(), 10);
    EXPECT_TRUE(full.Add(1, -1, {}, LineOf(26), t.WarnSegNames[26], t));  // no From point selected
    // Delete all keeps exactly one line per held item: none.
    full.Clear();
    EXPECT_EQ(full.Count(), 0);
    EXPECT_TRUE(full.Lines().isEmpty());
}

TEST(WarningEntry, AreaListsStartNearTheStormsPositionInADay)
{
    const ReferenceTables t = Breakpoints();
    const WarnAreaLists l = AreaSegmentLists(t, 0, 20.0f + 12, 80.0f);  // nearest P12, line 18
    ASSERT_EQ(l.Names.size(), 30);
    EXPECT_EQ(l.Names.front().trimmed(), "P30");
    EXPECT_EQ(l.TopLine, 18 - 2);
    EXPECT_EQ(AreaSegmentLists(t, 0, 90.0f, 80.0f).TopLine, 0);
    // Ordinals count from 1 within their area, so Q3 is (1, 3) although it is the 33rd breakpoint
    // overall. The reverse lookup takes the unpadded name and is case-sensitive.
    EXPECT_EQ(WarnPointName(t, 1, 3), "Q3");
    EXPECT_EQ(WarnOrdinalOfName(t, QStringLiteral("Q3")), std::make_pair(1, 3));
    EXPECT_FALSE(WarnOrdinalOfName(t, QStringLiteral("q3")));
}

TEST(ProbEntry, TheHighestUpperRowIsCurrentAndTheBoxShowsTwoDigits)
{
    std::array<int16_t, kProbSiteCount + 1> p{};
    // With no probability above zero, the first row is current.
    EXPECT_EQ(BestProbRow(p), 1);
    p[ProbSiteOfRow(2)] = 30;
    EXPECT_EQ(BestProbRow(p), 2);
    EXPECT_EQ(ProbTopRow(2), 1);
    p[ProbSiteOfRow(20)] = 45;
    p[ProbSiteOfRow(30)] = 45;
    // Rows 20 and 30 tie at 45 and the upper one wins.
    EXPECT_EQ(BestProbRow(p), 20);
    // Four rows are kept above the current one, 20 - 4 = 16, but the top row never drops below 1,
    // as row 2 showed.
    EXPECT_EQ(ProbTopRow(20), 16);
    EXPECT_EQ(ProbBoxText(QStringLiteral("7")), "_7");
    EXPECT_EQ(ProbBoxText(QStringLiteral("")), "__");
    // Only the last two digits fit the box, so 101 appears as 01.
    EXPECT_EQ(ProbBoxText(QStringLiteral("101")), "01");
    EXPECT_EQ(ProbCellFromBox(QStringLiteral("_7")), "7");
    EXPECT_EQ(ProbCellFromBox(QStringLiteral("07")), "7");
    EXPECT_EQ(ProbCellFromBox(QStringLiteral("__")), "0");
}

// Records each callback by name in call order, so one joined string checks both which hooks ran
// and their sequence. The hooks change no state, so changed flags come from the stepping functions
// themselves.
struct Host : AdvisoryStepHost {
    QStringList calls;
    void Beep() override { calls << "beep"; }
    void StopAnimation() override { calls << "stop"; }
    void LeaveAlternateTrack() override { calls << "leave"; }
    void UpdateMenuChecks() override { calls << "menus"; }
    void DoStandardPlot() override { calls << "plot"; }
    void ResetEvacCategories() override { calls << "evac"; }
    void StormOrAdvisoryChanged() override { calls << "changed"; }
};

TEST(AdvisoryStepping, StepsStayWithinTheFileAndAlwaysRedraw)
{
    struct Case {
        AdvyStep step;
        int from, count;
        bool alt;
        int to;
        const char* calls;
    };
    // Hitting either end beeps but still reports the change, whereas Latest on the last advisory
    // is silent. An empty file stops after the beep, since there is nothing to redraw.
    const Case cases[] = {
        // The categories are reset inside the one change function, before
        // its redraw; a separate reset after the redraw came too late.
        {AdvyStep::Later, 5, 12, false, 6, "stop,changed"},
        {AdvyStep::Later, 12, 12, false, 12, "stop,beep,changed"},
        {AdvyStep::Earlier, 1, 12, false, 1, "stop,beep,changed"},
        {AdvyStep::Latest, 12, 12, false, 12, "stop,changed"},
        {AdvyStep::Latest, 3, 12, false, 12, "stop,changed"},
        {AdvyStep::Later, 5, 12, true, 6, "stop,leave,menus,changed"},
        {AdvyStep::Later, 0, 0, false, 0, "stop,beep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(static_cast<int>(c.step)).arg(c.from).toStdString());
        // Flags use -1 for on and 0 for off. The locals are handed over by reference, so their
        // values after the call show what the step wrote.
        int16_t ellipse = -1, alt = c.alt ? -1 : 0, barOn = -1, barDirty = 0, computed = 7;
        Host host;
        int active = c.from;
        StepAdvisory(c.step, active, c.count, {ellipse, alt, barOn, barDirty, computed}, host);
        EXPECT_EQ(active, c.to);
        EXPECT_EQ(host.calls.join(','), QLatin1String(c.calls));
        EXPECT_EQ(ellipse, 0);
        EXPECT_EQ(alt, 0);
        if (c.count > 0) {
            EXPECT_EQ(barDirty, -1);
        }
        // The computed value is reset only when an alternate track was left; an ordinary step
        // keeps the 7.
        EXPECT_EQ(computed, c.alt ? 0 : 7);
    }
}

TEST(AdvisoryStepping, TheChooserListsTheAdvisoriesNewestFirst)
{
    std::vector<AdvyRec> recs(kMaxAdvys + 1);
    for (int i = 1; i <= 12; ++i) {
        recs[i].StormName = QStringLiteral("HELEN       ");
        recs[i].AdvyNumber = static_cast<int16_t>(i);
        recs[i].AdvyKind = 1;
        recs[i].AdvyMonth = 8;
        recs[i].AdvyYear = 2004;
        recs[i].AdvyDay = static_cast<int16_t>(14 + i / 4);
        recs[i].AdvyHour = static_cast<int16_t>(3 + 6 * (i % 4));
    }
    recs[2].AdvyDay = 15;
    recs[2].AdvyHour = 21;
    const QStringList lines = AdvyChooserLines(recs, 12);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[10], "HELEN       #02  08/15/2004  21 Z");
    EXPECT_TRUE(lines[0].startsWith("HELEN       #12"));
    EXPECT_EQ(ChosenAdvy(12, 2), 10);
    EXPECT_EQ(ChosenAdvy(12, -1), 0);
    EXPECT_EQ(ChosenAdvy(12, 12), 0);
    EXPECT_EQ(AdvyChooserCaption(QStringLiteral("HELEN       ")), "Select HELEN Advisory");

    int16_t ellipse = -1, alt = -1, barOn = 0, barDirty = 0, computed = 4;
    Host host;
    BeforeAdvisoryChooser({ellipse, alt, barOn, barDirty, computed}, host);
    EXPECT_EQ(host.calls.join(','), "stop,leave,plot,menus");
    EXPECT_EQ(ellipse, -1);  // the chooser's redraw still shows the ellipse
    // The ellipse is switched off only after the chooser, and the evacuation categories are reset
    // here directly, whereas a step leaves that to the change hook.
    AfterAdvisoryChooser({ellipse, alt, barOn, barDirty, computed}, host);
    EXPECT_EQ(ellipse, 0);
    EXPECT_EQ(host.calls.back(), "evac");
}

}  // namespace
