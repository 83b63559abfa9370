// The overlay list panel on the shipped storm files: the Storm/Advy
// switch, the storm list's ticks and clicks (another storm becomes the
// displayed one, with the evacuation categories reset), and the advisory
// list with its limit of eight and its remembered choice.

#include <gtest/gtest.h>

#include "OverlayTestSupport.h"
#include "history/OverlayPanel.h"

// Presses the panel's buttons and list items in a test world, then compares the list box, the
// overlay slots, the settings entries and the display state. The panel tests share a fixture that
// lists four storms, loads Katrina and draws her once. A click is played by writing the tick and
// the current item into the list box model and then calling ExecuteOverlay. List positions count
// from 0, but entries, slots and advisories count from 1, so position 2 of the storm list is entry
// 3 and slot 3. A separate table checks the text of advisory items for several dates and time
// zones.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// gtest finds PrintTo by the namespace of its argument, so the QString overload has to sit inside
// Qt's own namespace if Qt was built with one.
QT_END_NAMESPACE

namespace {

class Panel : public ::testing::Test, public OverlayWorld {
protected:
    void SetUp() override
    {
        // The order matters: Katrina, Isabel, Gustav and Harvey become entries 1 to 4, and the
        // tests below expect them in slots 1 to 4.
        SetRecentList({QStringLiteral("K_2005.STM"), QStringLiteral("I_2003.STM"), QStringLiteral("G_2008.STM"),
                       QStringLiteral("H_2017.STM")});
        ASSERT_TRUE(Load(QStringLiteral("K_2005.STM")));
        host.DoStandardPlot();
    }
    OverlayListBoxModel& Box() { return ps.history.ListBox; }
    const OverlayRec& Slot(int i) const { return ps.plot.Overlays[static_cast<size_t>(i)]; }
    OverlayListRec& Entry(int e) { return ps.core.Settings.Overlays.OverlayList[static_cast<size_t>(e)]; }
    // The user clicks item position's check box (or the item itself).
    void Click(int position, std::optional<bool> tick = std::nullopt)
    {
        // Without a tick argument the box keeps the state it had, which is how a click on the
        // item's text differs from one on its check box.
        if (tick)
            Box().Items[static_cast<size_t>(position)].Ticked = *tick;
        Box().CurrentItem = position;
        panel.ExecuteOverlay();
    }
    bool IsAdvisoryList() const
    {
        // Advisory items begin with '#', as in "#07A 09/09 11E", while storm titles do not. An
        // empty list counts as no advisory list.
        return !ps.history.ListBox.Items.empty() && ps.history.ListBox.Items[0].Text.startsWith('#');
    }

    OverlayPanel panel{ps, host, reporter};
};

TEST_F(Panel, StormListFirstOnRebuildsTheSlotsAndShowsTheRecentStorms)
{
    panel.ClickStormBtnEvent();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_EQ(ps.history.OverlayListStale, 0);
    EXPECT_EQ(ps.mainwindow.DisplayMode, 2);
    // The flag is -1 for the storm list and 0 while the advisory list is on.
    EXPECT_EQ(ps.history.OverlayListStorms, -1);
    // The list has eight items although only four storms are named; the remaining entries are
    // blank.
    ASSERT_EQ(Box().Items.size(), 8u);
    EXPECT_TRUE(Box().Items[1].Text.startsWith(QStringLiteral("I storm")));
    const char* names[] = {"KATRINA", "ISABEL", "GUSTAV", "HARVEY"};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Slot(i).StormName.trimmed(), names[i - 1]) << "slot " << i;
    // The storm saved as the loaded one is current and loaded again.
    EXPECT_EQ(Box().CurrentItem, 0);
    EXPECT_TRUE(ps.core.ActiveStormFile.endsWith(QStringLiteral("K_2005.STM")));
    // State 2 marks the displayed storm, 1 a track drawn as an overlay and 0 a slot that is not
    // drawn. The entry and its slot have to agree.
    EXPECT_EQ(Entry(1).State, 2);
    EXPECT_EQ(Slot(1).State, 2);
    EXPECT_EQ(ps.plot.OverlayPlotCount, 1);
}

TEST_F(Panel, TickingAnotherStormDrawsItWithoutLoadingIt)
{
    panel.ClickStormBtnEvent();
    // CurrentItem stays at 0, so ExecuteOverlay sees a new tick but no new choice of storm. Item 1
    // is entry 2 and slot 2, and the plot count goes from 1 to 2.
    Box().Items[1].Ticked = true;  // Isabel's box, while Katrina stays the current item
    panel.ExecuteOverlay();
    EXPECT_TRUE(ps.core.ActiveStormFile.endsWith(QStringLiteral("K_2005.STM")));
    EXPECT_EQ(Slot(2).State, 1);
    EXPECT_EQ(Entry(2).State, 1);
    EXPECT_EQ(Entry(2).Selected, -1);
    EXPECT_EQ(ps.plot.OverlayPlotCount, 2);
    EXPECT_EQ(ps.mainwindow.DisplayMode, 2);
}

TEST_F(Panel, ClickingAnotherStormMakesItTheDisplayedStormAndResetsTheCategories)
{
    ps.evac.EvacLocs.resize(2);
    for (EvacLocRec& loc : ps.evac.EvacLocs) {
        // The two fields start with different values, 5 and 2. Both must equal the same category
        // afterwards, so the test cannot pass if the reset is left out.
        loc.CategoryInUse = 5;
        loc.CategoryChosen = 2;
    }
    panel.ClickStormBtnEvent();
    // An early advisory is made active first, so that ending on the latest one proves the click
    // moved it.
    ps.core.ActiveAdvy = 3;
    // Position 2 is entry 3. Being the current item is enough to load a storm, even when its box
    // is not ticked.
    Click(2, false);  // Gustav's item, clicked without ticking it
    EXPECT_TRUE(ps.core.ActiveStormFile.endsWith(QStringLiteral("G_2008.STM")));
    EXPECT_EQ(ps.core.ActiveAdvy, ps.core.AdvyCount) << "the latest advisory is displayed";
    EXPECT_EQ(ps.core.AdvyRecs[1].StormName.trimmed(), "GUSTAV");
    EXPECT_EQ(Entry(3).State, 2);
    EXPECT_EQ(Slot(3).State, 2);
    // The storm loaded before keeps its tick and is drawn as an overlay now.
    ASSERT_TRUE(Box().Items[0].Ticked);
    EXPECT_EQ(Entry(1).State, 1);
    EXPECT_EQ(Slot(1).State, 1);
    EXPECT_EQ(ps.plot.OverlayPlotCount, 2);
    // The newly loaded storm moves to the front of the recent files, index 1, with its name and
    // displayed advisory.
    const RecentFileRec& recent = ps.core.Settings.Config2.RecentFiles[1];
    EXPECT_EQ(recent.FileName.trimmed(), "G_2008.STM");
    EXPECT_EQ(recent.StormName.trimmed(), "GUSTAV");
    EXPECT_EQ(recent.Advy, ps.core.AdvyCount);
    // The category must be at least 1, or the comparisons below could be met by values that were
    // merely zeroed.
    ASSERT_GE(ps.track.NHCMaxCategory, 1);
    for (const EvacLocRec& loc : ps.evac.EvacLocs) {
        EXPECT_EQ(loc.CategoryInUse, ps.track.NHCMaxCategory);
        EXPECT_EQ(loc.CategoryChosen, ps.track.NHCMaxCategory);
    }
}

TEST_F(Panel, ChangingTheLoadedStormsOwnTickDoesNotReloadIt)
{
    panel.ClickStormBtnEvent();
    ps.core.ActiveAdvy = 5;
    // The tick is inverted rather than set, so it changes whatever state the list gave it. Entry 1
    // keeps State 2 because the loaded storm stays the displayed one, ticked or not.
    Click(0, !Box().Items[0].Ticked);
    EXPECT_EQ(ps.core.ActiveAdvy, 5) << "a reload would display the latest advisory";
    EXPECT_EQ(Entry(1).State, 2);
}

TEST_F(Panel, NothingTickedAndNoCurrentItemEndsTheMultiTrackDisplay)
{
    panel.ClickStormBtnEvent();
    for (OverlayListItem& item : Box().Items)
        item.Ticked = false;
    // Clearing the ticks alone is not enough here: a current item would still choose a storm to
    // display. -1 means no item is current.
    Box().CurrentItem = -1;
    panel.ExecuteOverlay();
    EXPECT_EQ(ps.mainwindow.DisplayMode, 1);
    EXPECT_EQ(ps.plot.OverlayPlotCount, 0);
}

TEST_F(Panel, AMissingStormFileLeavesTheStormShownBeforeDescribedAsItWas)
{
    SetRecentList({QStringLiteral("K_2005.STM"), QStringLiteral("X_1999.STM")});
    panel.ClickStormBtnEvent();
    // Rebuilding the slots on the button press already tries the missing file, so earlier reports
    // are dropped and the single message counted below comes from the click.
    reporter.messages.clear();
    const int basin = ps.core.ActiveBasin;
    Click(1);
    EXPECT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(ps.core.ActiveStormFile.endsWith(QStringLiteral("K_2005.STM")));
    // A failed load must not reach the recent files, the basin or the displayed state; otherwise
    // Katrina's map would be described by another storm's data.
    EXPECT_EQ(ps.core.Settings.Config2.RecentFiles[1].FileName.trimmed(), "K_2005.STM");
    EXPECT_EQ(ps.core.ActiveBasin, basin);
    EXPECT_NE(Entry(2).State, 2);
}

// The panel's buttons pressed in turn: which list is on afterwards.
struct SwitchCase {
    const char* presses;  // 'S' storm, 'A' advisory
    // 1 is the single-storm display, 2 the multi-track display.
    int displayMode;
    // 0 only while the advisory list is on. Switching that list off puts -1 back, although the box
    // still holds the advisories, as case "AA" shows.
    int overlayListStorms;
    bool advisoryList;  // the list shows advisories
};

// Lets gtest name the failing case by its presses instead of dumping the struct's bytes.
void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.presses;
}

class PanelSwitch : public Panel, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PanelSwitch, BoldButtonTellsWhichListIsOn)
{
    const SwitchCase& c = GetParam();
    // Pressing the button of the list that is on ends the multi-track display; pressing the other
    // button changes lists. For "ASS" the first S goes from advisories to storms in mode 2, and
    // the second S ends in mode 1.
    for (const char* p = c.presses; *p; ++p) {
        if (*p == 'S')
            panel.ClickStormBtnEvent();
        else
            panel.ClickOverlayAdvyBtnEvent();
    }
    EXPECT_EQ(ps.mainwindow.DisplayMode, c.displayMode);
    EXPECT_EQ(ps.history.OverlayListStorms, c.overlayListStorms);
    EXPECT_EQ(IsAdvisoryList(), c.advisoryList);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    // Whatever was shown, the saved recent-storm list (written at exit) still
    // names the recent storms.
    const auto& backup = ps.core.Settings.Overlays.OverlayListBackup;
    // Showing advisories reuses the slots, so the storm names must survive in the backup. Entry 4
    // is checked too, to catch a list cut short.
    EXPECT_EQ(backup[1].FileName.trimmed(), "K_2005.STM");
    EXPECT_EQ(backup[2].FileName.trimmed(), "I_2003.STM");
    EXPECT_EQ(backup[4].FileName.trimmed(), "H_2017.STM");
    EXPECT_GT(host.stops, 0);
}

// The press string doubles as the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Presses, PanelSwitch,
                         ::testing::Values(SwitchCase{"S", 2, -1, false}, SwitchCase{"SS", 1, -1, false},
                                           SwitchCase{"A", 2, 0, true}, SwitchCase{"AA", 1, -1, true},
                                           SwitchCase{"SA", 2, 0, true}, SwitchCase{"AS", 2, -1, false},
                                           SwitchCase{"ASA", 2, 0, true}, SwitchCase{"ASS", 1, -1, false}),
                         [](const auto& info) { return std::string(info.param.presses); });

TEST_F(Panel, StormListAfterTheAdvisoryListReloadsTheSavedStorms)
{
    panel.ClickStormBtnEvent();
    panel.ClickOverlayAdvyBtnEvent();
    // -1 says that the slots no longer match the storm list. The next press of the storm button
    // then has to load the storms again, which brings the flag back to 0.
    EXPECT_EQ(ps.history.OverlayListStale, -1);
    // The advisory list filled the slots with Katrina's advisories.
    EXPECT_EQ(Slot(2).StormName.trimmed(), "KATRINA");
    panel.ClickStormBtnEvent();
    EXPECT_EQ(ps.history.OverlayListStale, 0);
    EXPECT_EQ(Slot(2).StormName.trimmed(), "ISABEL");
    EXPECT_EQ(Slot(4).StormName.trimmed(), "HARVEY");
    EXPECT_EQ(Entry(2).FileName.trimmed(), "I_2003.STM");
}

// --- the advisory list ---

TEST_F(Panel, AdvisoryListRightAfterALoadShowsNoTicks)
{
    panel.ClickOverlayAdvyBtnEvent();
    ASSERT_EQ(Box().Items.size(), static_cast<size_t>(ps.core.AdvyCount));
    for (const OverlayListItem& item : Box().Items)
        EXPECT_FALSE(item.Ticked);
    // The newest advisory comes first: with Katrina's 28 advisories, item 0 is record 28 and item
    // p is record 28 - p.
    EXPECT_EQ(Box().Items[0].Text, AdvyOverlayItemText(ps.core.AdvyRecs[28], ps.core.Settings.Config2));
    EXPECT_EQ(ps.plot.OverlayPlotCount, 0);
    EXPECT_EQ(ps.history.OverlayCount, 0);
    EXPECT_EQ(Slot(1).State, 2);
    // The other slots repeat the displayed advisory with State 0, so no track of a former storm is
    // left in them.
    for (int i = 2; i <= 8; ++i) {
        EXPECT_EQ(Slot(i).StormName, Slot(1).StormName);
        EXPECT_EQ(Slot(i).AdvyIndex, Slot(1).AdvyIndex);
        EXPECT_EQ(Slot(i).State, 0);
    }
}

TEST_F(Panel, EightAdvisoriesTakePartAndANinthIsRefused)
{
    panel.ClickOverlayAdvyBtnEvent();
    // Ticks positions 2, 4 and so on to 14, which are advisories 26 down to 14. With the displayed
    // advisory 28 that makes eight, the limit.
    for (int p = 1; p <= 7; ++p)
        Click(p * 2, true);
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_EQ(ps.plot.OverlayPlotCount, 8);
    EXPECT_EQ(ps.core.ActiveAdvy, ps.core.AdvyCount) << "clicks never change the displayed advisory";
    int drawn = 0;
    for (int i = 1; i <= 8; ++i)
        drawn += Slot(i).State == 1 ? 1 : 0;
    EXPECT_EQ(drawn, 7);
    EXPECT_EQ(Slot(1).AdvyIndex, ps.core.AdvyCount) << "the displayed advisory is pushed last";
    EXPECT_EQ(Slot(1).State, 0);
    // Ticking the displayed advisory's own item adds nobody.
    Click(0, true);
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_EQ(ps.plot.OverlayPlotCount, 8);

    // Position 15 would be the ninth advisory. The refusal has to undo the tick as well, or the
    // list would disagree with the tracks drawn.
    Click(15, true);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], "Too many overlays! Un-select one or more before selecting a new one...");
    EXPECT_FALSE(Box().Items[15].Ticked) << "the refused tick is taken away";
    EXPECT_EQ(ps.plot.OverlayPlotCount, 8) << "the overlays stay drawn as they were";
}

TEST_F(Panel, AdvisoryListRemembersItsChoiceForTheSameStorm)
{
    panel.ClickOverlayAdvyBtnEvent();
    // Positions 3 and 5 are advisories 25 and 23. Together with the displayed 28 they are the
    // three remembered, and on return 23 is displayed from slot 1.
    Click(3, true);
    Click(5, true);
    panel.ClickOverlayAdvyBtnEvent();  // off
    EXPECT_EQ(ps.mainwindow.DisplayMode, 1);
    EXPECT_EQ(ps.core.ActiveAdvy, ps.core.AdvyCount);
    panel.ClickOverlayAdvyBtnEvent();  // on again
    for (int p : {0, 3, 5})
        EXPECT_TRUE(Box().Items[static_cast<size_t>(p)].Ticked) << p;
    EXPECT_EQ(ps.core.ActiveAdvy, ps.core.AdvyCount - 5) << "the oldest remembered is displayed";
    EXPECT_EQ(ps.plot.OverlayPlotCount, 3);
    EXPECT_EQ(Slot(1).AdvyIndex, ps.core.AdvyCount - 5);
    EXPECT_EQ(Slot(1).State, 2);
    EXPECT_EQ(Slot(2).State, 1);
    EXPECT_EQ(Slot(3).State, 1);

    // Another storm file: the choice is gone.
    panel.ClickOverlayAdvyBtnEvent();
    // The new storm is loaded while the list is off, so only the change of storm can be what drops
    // the remembered choice.
    ASSERT_TRUE(Load(QStringLiteral("G_2008.STM")));
    panel.ClickOverlayAdvyBtnEvent();
    for (const OverlayListItem& item : Box().Items)
        EXPECT_FALSE(item.Ticked);
    EXPECT_EQ(ps.plot.OverlayPlotCount, 0);
}

TEST_F(Panel, AStormWithOneAdvisoryGivesAOneItemList)
{
    ASSERT_TRUE(Load(QStringLiteral("Z05_2019.STM")));
    panel.ClickOverlayAdvyBtnEvent();
    ASSERT_EQ(Box().Items.size(), 1u);
    EXPECT_EQ(ps.mainwindow.DisplayMode, 2);
    Click(0, true);
    EXPECT_EQ(ps.plot.OverlayPlotCount, 1);
    EXPECT_EQ(ps.core.ActiveAdvy, 1);
}

struct ItemTextCase {
    const char* name;
    // The cases show kind 1 without a letter and kinds 3, 4 and 5 as A, B and C.
    int number, kind, year, month, day, hour, zone;
    const char* userLabel;
    const char* expected;
};

void PrintTo(const ItemTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class AdvyItemText : public ::testing::TestWithParam<ItemTextCase> {};

TEST_P(AdvyItemText, LocalTimeAndKindOfTheAdvisory)
{
    const ItemTextCase& c = GetParam();
    AdvyRec a;
    a.AdvyNumber = static_cast<int16_t>(c.number);
    a.AdvyKind = static_cast<int16_t>(c.kind);
    a.AdvyYear = static_cast<int16_t>(c.year);
    a.AdvyMonth = static_cast<int16_t>(c.month);
    a.AdvyDay = static_cast<int16_t>(c.day);
    a.AdvyHour = static_cast<int16_t>(c.hour);
    Config2Settings cfg;
    cfg.TimeZoneCode = static_cast<int16_t>(c.zone);
    // Offset and label are set in each case but count only for the custom zone: 22 + 3 = 25, hence
    // 01 on the next day, marked with the label's first letter X.
    cfg.UserTZOffset = 3;
    cfg.UserTZLabel = QString::fromLatin1(c.userLabel);
    EXPECT_EQ(AdvyOverlayItemText(a, cfg), QString::fromLatin1(c.expected));
}

// The hours are given in UTC. 15 becomes 11 in eastern daylight time, four hours behind, and 03 on
// 1 December becomes 21 on 30 November in central standard time, six hours behind, so the date has
// to move with the hour. A date with month and day 0 gives dashes.
INSTANTIATE_TEST_SUITE_P(
    Advisories, AdvyItemText,
    ::testing::Values(ItemTextCase{"intermediate_A_in_eastern_daylight", 7, 3, 2004, 9, 9, 15, 2, "", "#07A 09/09 11E"},
                      ItemTextCase{"full_advisory_in_central_standard", 12, 1, 2005, 12, 1, 3, 3, "", "#12  11/30 21C"},
                      ItemTextCase{"intermediate_C", 30, 5, 2005, 8, 29, 12, 2, "", "#30C 08/29 08E"},
                      // 2007 on: daylight time from the second Sunday of March.
                      ItemTextCase{"march_after_the_2007_rule", 1, 1, 2012, 3, 20, 12, 2, "", "#01  03/20 08E"},
                      ItemTextCase{"custom_zone", 101, 4, 2005, 8, 29, 22, 11, "XYZ", "#101B 08/30 01X"},
                      ItemTextCase{"a_blank_date", 3, 1, 2005, 0, 0, 0, 2, "", "#03  --/-- --"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
