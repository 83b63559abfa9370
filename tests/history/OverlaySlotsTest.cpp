// The overlay slots filled from the shipped storm files: pushes of Katrina
// advisories, the rebuild from the recent-storm list (with missing files and
// blank entries), and the Overlay menu's bin (choosing, clearing, switching).

#include <gtest/gtest.h>

#include <vector>

#include "OverlayTestSupport.h"
#include "history/OverlayBin.h"
#include "history/OverlaySlots.h"

// Pushes advisories into the eight overlay slots and checks what each slot, its path and its State
// hold afterwards. A push puts the displayed advisory in slot 1 and moves the older ones down, and
// much of the rest depends on that order: rebuilding from the recent storms and filling the bin
// both work from the last item to the first. OverlaySaveNeeded decides whether a push stores,
// OverlayFilePath hands it a path, and OverlayCount says how many slots belong to the bin. The bin
// tests fill the slots by pushes, run one menu action and compare slots, paths, count and display
// mode.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

class Slots : public ::testing::Test, public OverlayWorld {
protected:
    // Katrina's 28 advisories are the stock from which the tests push; an index here is the
    // position in AdvyRecs, not the advisory number.
    void SetUp() override { ASSERT_TRUE(Load(QStringLiteral("K_2005.STM"))); }
    const OverlayRec& Slot(int i) const { return ps.plot.Overlays[static_cast<size_t>(i)]; }
};

struct PushCase {
    const char* name;
    std::vector<int> pushes;           // advisory indexes, in order
    // 0 stands for an empty slot, the same value AdvyIndex has there.
    std::array<int, 9> expectedIndex;  // AdvyIndex of slots 1..8 afterwards ([0] unused)
};

// Shows the case name in gtest's messages, where the struct would otherwise appear as raw bytes.
void PrintTo(const PushCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlotPushes : public Slots, public ::testing::WithParamInterface<PushCase> {};

TEST_P(SlotPushes, SlotsHoldTheNewestPushesFirst)
{
    const PushCase& c = GetParam();
    // The first failed push ends the test, because each later slot would be shifted and the
    // comparisons below would mislead.
    for (int index : c.pushes)
        ASSERT_TRUE(Push(index)) << reporter.messages.join('\n').toStdString();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    for (int i = 1; i <= 8; ++i) {
        const OverlayRec& s = Slot(i);
        // Asserted rather than expected, since the index is used below to read AdvyRecs and the
        // past arrays.
        ASSERT_EQ(s.AdvyIndex, c.expectedIndex[static_cast<size_t>(i)]) << "slot " << i;
        if (s.AdvyIndex == 0)
            continue;
        const AdvyRec& a = ps.core.AdvyRecs[static_cast<size_t>(s.AdvyIndex)];
        EXPECT_EQ(s.StormName, a.StormName);
        EXPECT_EQ(s.AdvyNumber, a.AdvyNumber);
        EXPECT_EQ(s.Year, 2005);
        EXPECT_EQ(s.State, 2) << "a push stores the displayed advisory";
        // Past positions 1..index are the advisories' current positions; none after.
        EXPECT_FLOAT_EQ(s.PastLat[static_cast<size_t>(s.AdvyIndex)], a.Points[0].Lat);
        // Past positions run from the storm's first advisory, so element 1 is the same for each
        // Katrina slot, whichever advisory was pushed.
        EXPECT_FLOAT_EQ(s.PastLon[1], ps.core.AdvyRecs[1].Points[0].Lon);
        EXPECT_EQ(s.PastWind[static_cast<size_t>(s.AdvyIndex)], a.Points[0].MaxWind);
        // Element 150 is the last one looked at, so the position after the advisory is read only
        // when the index is below that. A zero there shows that no later advisory leaked into the
        // track.
        if (s.AdvyIndex < 150) {
            EXPECT_EQ(s.PastLat[static_cast<size_t>(s.AdvyIndex + 1)], 0.0f);
        }
        EXPECT_FALSE(s.PastLabels[static_cast<size_t>(s.AdvyIndex)].trimmed().isEmpty());
        EXPECT_LE(s.PastLabels[1].size(), 13);
        // The hourly track starts at the advisory's own position and wind.
        EXPECT_NEAR(s.HourlyLat[0], a.Points[0].Lat, 0.01);
        EXPECT_EQ(s.HourlyWind[0], a.Points[0].MaxWind);
        EXPECT_EQ(s.FcstLabels[1].size(), 13);
    }
}

// In the nine-push case advisory 1 falls out of slot 8 when 9 arrives, leaving 9 down to 2.
// Pushing 20 twice fills two slots: duplicates are not merged.
INSTANTIATE_TEST_SUITE_P(
    Katrina, SlotPushes,
    ::testing::Values(PushCase{"one", {26}, {0, 26, 0, 0, 0, 0, 0, 0, 0}},
                      PushCase{"advisory_one_has_one_past_position", {1}, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
                      PushCase{"nine_keep_the_eight_newest", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 9, 8, 7, 6, 5, 4, 3, 2}},
                      PushCase{"same_advisory_twice", {20, 20}, {0, 20, 20, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Slots, PushWhileNotNeededChangesNothing)
{
    ASSERT_TRUE(Push(10));
    ps.history.OverlayPaths[1] = QStringLiteral("/kept/K_2005.STM");
    ps.history.OverlayFilePath = QStringLiteral("/next/I_2003.STM");
    // Both 0 and 1 mean that no save is needed, so a plain test for non-zero would be wrong. The
    // push that has to store below uses -1.
    for (int16_t notNeeded : {int16_t(0), int16_t(1)}) {
        // Another advisory is made active, so a push that stored by mistake would show as 20 in
        // slot 1 and move 10 to slot 2.
        ps.core.ActiveAdvy = 20;
        ps.history.OverlaySaveNeeded = notNeeded;
        EXPECT_FALSE(SaveCurrentAsOverlay(ps, reporter));
        EXPECT_EQ(Slot(1).AdvyIndex, 10);
        EXPECT_EQ(Slot(2).AdvyIndex, 0);
        // A refused push must leave the waiting path alone too, because the next storing push
        // still needs it.
        EXPECT_EQ(ps.history.OverlayPaths[1], "/kept/K_2005.STM");
        EXPECT_EQ(ps.history.OverlayFilePath, "/next/I_2003.STM");
    }
}

TEST_F(Slots, PathsMoveWithTheirSlots)
{
    ps.history.OverlayFilePath = QStringLiteral("/a/K_2005.STM");
    ASSERT_TRUE(Push(5));
    EXPECT_TRUE(ps.history.OverlayFilePath.isEmpty()) << "a storing push uses the path up";
    // Because the first push emptied OverlayFilePath, advisory 6 gets an empty path and does not
    // inherit the one of advisory 5, which moves to slot 2 with its track.
    ASSERT_TRUE(Push(6));  // no path handed over
    EXPECT_EQ(ps.history.OverlayPaths[1], "");
    EXPECT_EQ(ps.history.OverlayPaths[2], "/a/K_2005.STM");
    EXPECT_EQ(Slot(2).AdvyIndex, 5);
}

TEST_F(Slots, PushRightAfterALoadStoresTheNewStormNotTheOneDrawn)
{
    // Drawing first leaves Katrina's results in the hourly arrays. Isabel is then loaded but not
    // drawn, so the push must compute her track itself instead of copying what is there.
    host.DoStandardPlot();  // Katrina's arrays
    ASSERT_TRUE(Load(QStringLiteral("I_2003.STM")));
    ASSERT_TRUE(Push(ps.core.AdvyCount));
    const AdvyRec& last = ps.core.AdvyRecs[static_cast<size_t>(ps.core.AdvyCount)];
    EXPECT_EQ(Slot(1).StormName.trimmed(), "ISABEL");
    EXPECT_EQ(Slot(1).Year, 2003);
    EXPECT_EQ(Slot(1).HourlyWind[0], last.Points[0].MaxWind);
    EXPECT_NEAR(Slot(1).HourlyLat[0], last.Points[0].Lat, 0.01);
    EXPECT_TRUE(Slot(1).PastLabels[1].contains(QStringLiteral("2003")) ||
                Slot(1).PastLabels[1].contains(QStringLiteral("03")));
    // The hourly arrays now hold the pushed advisory: the next redraw recomputes.
    EXPECT_EQ(ps.plot.ComputedAdvy, 0);
}

TEST_F(Slots, ADamagedAdvisoryLeavesAnEmptySlotInLineNotAStaleTrack)
{
    ASSERT_TRUE(Push(10));
    // Only record 12 is spoiled, so the earlier push of advisory 10 remains good and shows where
    // the older slot goes.
    ps.core.AdvyRecs[12].AdvyMonth = 0;  // no such date: the hourly times cannot be formed
    EXPECT_FALSE(Push(12));
    EXPECT_EQ(reporter.messages.size(), 1) << "the computation reports itself";
    // A failed push still takes its place: slot 1 is empty and advisory 10 is in slot 2. This
    // differs from a push that was not needed, which moves nothing.
    EXPECT_EQ(Slot(1).AdvyIndex, 0);
    EXPECT_EQ(Slot(1).State, 0) << "nothing of another advisory is drawn under its name";
    EXPECT_EQ(Slot(2).AdvyIndex, 10) << "the slots still move down in step";
}

TEST(SlotsWithoutStorm, APushBeforeAnyLoadLeavesAnEmptySlotInLine)
{
    // The world is built here without the fixture, since the fixture would load Katrina. Storm
    // names are padded to 12 characters, which is why other tests trim them.
    OverlayWorld w;
    w.ps.plot.Overlays[1].StormName = QStringLiteral("OLD         ");
    w.ps.plot.Overlays[1].AdvyIndex = 3;
    w.ps.history.OverlaySaveNeeded = -1;
    // The call returns false as nothing was stored, yet the slots have moved, so a caller cannot
    // read false as "unchanged". No message is given either, unlike the damaged advisory above.
    EXPECT_FALSE(SaveCurrentAsOverlay(w.ps, w.reporter));
    EXPECT_EQ(w.ps.plot.Overlays[1].AdvyIndex, 0);
    EXPECT_EQ(w.ps.plot.Overlays[1].State, 0) << "nothing to draw";
    EXPECT_EQ(w.ps.plot.Overlays[2].AdvyIndex, 3) << "the older slot moved down";
    EXPECT_TRUE(w.reporter.messages.isEmpty());
}

// --- rebuilding the slots from the recent-storm list ---

struct ReloadCase {
    const char* name;
    QStringList files;      // entries 1..n
    // Names here are in report order: with X as entry 7 and Y as entry 8, Y comes first.
    QStringList missing;    // files reported, in the order they are tried (entry 8 first)
    QStringList slotNames;  // storm names of slots 1..8 ("" = empty slot)
};

void PrintTo(const ReloadCase& c, std::ostream* os)
{
    *os << c.name;
}

class Reload : public ::testing::TestWithParam<ReloadCase>, public OverlayWorld {};

TEST_P(Reload, SlotIHoldsTheStormOfEntryI)
{
    const ReloadCase& c = GetParam();
    // A storm outside the list is loaded first, so the later check of the active file proves that
    // the rebuild itself ended on entry 1.
    ASSERT_TRUE(Load(QStringLiteral("Z12_2005.STM")));  // the storm loaded before
    // A storm file that is there but does not read: no year in its name.
    testsupport::WriteAll(StormPath(QStringLiteral("BROKEN.STM")), testsupport::ReadAll(StormPath("K_2005.STM")));
    SetRecentList(c.files);
    ReloadSavedOverlays(ps, host, reporter);
    // The count is asserted first because the loop below reads one message for each expected file.
    ASSERT_EQ(reporter.messages.size(), c.missing.size()) << reporter.messages.join('\n').toStdString();
    for (int m = 0; m < c.missing.size(); ++m) {
        const QString& text = reporter.messages[m];
        EXPECT_TRUE(text.contains(QStringLiteral("could not be"))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.missing[m], Qt::CaseInsensitive)) << "names the file: " << text.toStdString();
    }
    for (int i = 1; i <= 8; ++i) {
        const OverlayRec& slot = ps.plot.Overlays[static_cast<size_t>(i)];
        EXPECT_EQ(slot.StormName.trimmed(), c.slotNames[i - 1]) << "slot " << i;
        if (c.slotNames[i - 1].isEmpty()) {
            // Both values matter: AdvyIndex 0 says there is no track, and State 0 keeps the slot
            // from being drawn.
            EXPECT_EQ(slot.AdvyIndex, 0) << "no track in slot " << i;
            EXPECT_EQ(slot.State, 0) << "nothing drawn from slot " << i;
        }
    }
    EXPECT_TRUE(ps.core.ActiveStormFile.endsWith(c.files[0], Qt::CaseInsensitive));
    // The flag must be down again at the end, also after files that failed, or later loads would
    // be taken for part of a rebuild.
    EXPECT_EQ(ps.history.ReloadingOverlays, 0);
    // The list shows the eight titles again; nothing was inserted or moved.
    ASSERT_EQ(ps.history.ListBox.Items.size(), 8u);
    // Loading a storm normally changes the recent list; during the rebuild entry 1 has to keep its
    // file, or the entries would shift while they are being read.
    EXPECT_EQ(ps.core.Settings.Overlays.OverlayList[1].FileName.trimmed(), c.files[0]);
}

// A missing or unreadable file is reported and leaves a gap. A blank entry leaves a gap without a
// message, and so does a name that points out of the storm folder.
INSTANTIATE_TEST_SUITE_P(RecentStorms, Reload,
                         ::testing::Values(ReloadCase{"missing_files_leave_their_slots_empty",
                                                      {"K_2005.STM", "I_2003.STM", "G_2008.STM", "H_2017.STM",
                                                       "D_2019.STM", "L_2020.STM", "X_2001.STM", "Y_2002.STM"},
                                                      {"Y_2002.STM", "X_2001.STM"},
                                                      {"KATRINA", "ISABEL", "GUSTAV", "HARVEY", "DORIAN", "LAURA", "",
                                                       ""}},
                                           ReloadCase{"a_missing_file_between_two_storms",
                                                      {"K_2005.STM", "X_2001.STM", "I_2003.STM"},
                                                      {"X_2001.STM"},
                                                      {"KATRINA", "", "ISABEL", "", "", "", "", ""}},
                                           ReloadCase{"an_unreadable_file_leaves_its_slot_empty",
                                                      {"K_2005.STM", "BROKEN.STM"},
                                                      {"BROKEN.STM"},
                                                      {"KATRINA", "", "", "", "", "", "", ""}},
                                           ReloadCase{"short_list_leaves_empty_slots",
                                                      {"K_2005.STM", "I_2003.STM"},
                                                      {},
                                                      {"KATRINA", "ISABEL", "", "", "", "", "", ""}},
                                           ReloadCase{"a_name_leaving_its_folder_is_not_opened",
                                                      {"K_2005.STM", "../K_2005.STM"},
                                                      {},
                                                      {"KATRINA", "", "", "", "", "", "", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the Overlay menu's bin ---

class Bin : public Slots {
protected:
    OverlayBin bin{ps, host, reporter};
    // Fills the bin with advisory indexes (slot 1 first) and their paths.
    void FillBin(const std::vector<int>& indexes, const QStringList& paths)
    {
        // Runs from the last index to the first so that indexes[0] is pushed last and lands in
        // slot 1: {3, 4, 5} is pushed as 5, 4, 3. The unsigned counter is tested before it is
        // lowered, which ends the loop at 0 and also handles an empty list.
        for (size_t k = indexes.size(); k-- > 0;) {
            Push(indexes[k]);
            // The path is set while its track is in slot 1; later pushes carry it down.
            // QStringList::value gives an empty string past the end, so a short or empty list
            // means tracks without a storm file.
            ps.history.OverlayPaths[1] = paths.value(static_cast<int>(k));
        }
        // The bin's size is kept apart from the slots, so it has to be set by hand after plain
        // pushes.
        ps.history.OverlayCount = static_cast<int16_t>(indexes.size());
        ps.core.ActiveAdvy = ps.core.AdvyCount;
    }
};

TEST_F(Bin, DisplayPushesTheSevenNewestChosenAdvisories)
{
    std::vector<bool> chosen(static_cast<size_t>(ps.core.AdvyCount), false);
    // Position p is advisory 28 - p, so these are 28, 26 and so on down to 12. Seven are kept, 28
    // to 16; positions 14 and 16 are dropped as the oldest.
    for (size_t p : {0u, 2u, 4u, 6u, 8u, 10u, 12u, 14u, 16u})
        chosen[p] = true;  // nine advisories
    const int displayed = ps.core.ActiveAdvy;
    bin.DisplaySelected(chosen);
    EXPECT_EQ(ps.history.OverlayCount, 7);
    EXPECT_EQ(ps.core.ActiveAdvy, displayed) << "the displayed advisory stays";
    EXPECT_EQ(ps.mainwindow.DisplayMode, 2);
    // Slot 1 holds the oldest of the seven, slot 7 the newest chosen.
    EXPECT_EQ(Slot(7).AdvyIndex, ps.core.AdvyCount);
    // The newest is pushed first and so ends deepest, in slot 7, while 28 - 12 = 16 is pushed last
    // into slot 1.
    EXPECT_EQ(Slot(1).AdvyIndex, ps.core.AdvyCount - 12);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(Slot(i).State, 1) << "the bin is drawn, slot " << i;
    EXPECT_EQ(ps.plot.OverlayPlotCount, 7);
    EXPECT_EQ(bin.SelectListItems().size(), static_cast<size_t>(ps.core.AdvyCount));
}

struct ClearCase {
    const char* name;
    std::vector<int> bin;        // advisory indexes in slots 1..n
    // One flag for each bin slot. An empty vector picks ClearAll, which is not the same as a
    // vector of false values, where nothing is removed.
    std::vector<bool> selected;  // chosen in the dialog (empty: "Clear All")
    std::vector<int> kept;       // advisory indexes left in slots 1..m
    int displayMode;
};

void PrintTo(const ClearCase& c, std::ostream* os)
{
    *os << c.name;
}

class BinClear : public Bin, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(BinClear, KeepsTheUnchosenInOrderWithTheirPaths)
{
    const ClearCase& c = GetParam();
    QStringList paths;
    // Each path carries its advisory index, so a path that came apart from its track during the
    // compaction is noticed.
    for (int index : c.bin)
        paths << QStringLiteral("/p/%1").arg(index);
    FillBin(c.bin, paths);
    ps.mainwindow.DisplayMode = 2;
    if (c.selected.empty())
        bin.ClearAll();
    else
        bin.ClearSelected(c.selected);
    ASSERT_EQ(ps.history.OverlayCount, static_cast<int>(c.kept.size()));
    for (size_t k = 0; k < c.kept.size(); ++k) {
        EXPECT_EQ(Slot(static_cast<int>(k) + 1).AdvyIndex, c.kept[k]);
        EXPECT_EQ(ps.history.OverlayPaths[k + 1], QStringLiteral("/p/%1").arg(c.kept[k]));
    }
    EXPECT_EQ(ps.mainwindow.DisplayMode, c.displayMode);
    EXPECT_EQ(ps.plot.OverlayPlotCount, static_cast<int>(c.kept.size()));
    // One action gives one redraw, even when nothing was chosen; filling the bin draws nothing.
    EXPECT_EQ(host.redraws, 1);
}

// In the first case slot 2 is removed, so advisory 5 moves from slot 3 to slot 2 together with its
// path. The display goes back to mode 1 only when no track is left.
INSTANTIATE_TEST_SUITE_P(Katrina, BinClear,
                         ::testing::Values(ClearCase{"middle_one", {3, 4, 5}, {false, true, false}, {3, 5}, 2},
                                           ClearCase{"none_chosen", {3, 4}, {false, false}, {3, 4}, 2},
                                           ClearCase{
                                               "every_one_ends_the_multi_track_display", {3, 4}, {true, true}, {}, 1},
                                           ClearCase{"clear_all", {3, 4, 5}, {}, {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bin, DeleteListNamesEachBinTrack)
{
    EXPECT_TRUE(bin.DeleteListItems().empty());
    FillBin({26}, {});
    const std::vector<QString> items = bin.DeleteListItems();
    ASSERT_EQ(items.size(), 1u);
    const int number = ps.core.AdvyRecs[26].AdvyNumber;
    EXPECT_TRUE(items[0].startsWith(QStringLiteral("KATRINA     # %1  ").arg(number))) << items[0].toStdString();
    // The widths are the padded name (12), '#', the number in 3 places, two blanks and 13
    // characters of text, 31 in all. Fixed widths keep the list's columns aligned.
    EXPECT_EQ(items[0].size(), 12 + 1 + 3 + 2 + 13);
}

// Fault: the first switch after a storm load did nothing but note that it
// had been used; it switches at once.
TEST_F(Bin, SwitchLoadsTheFirstStormWithAPathAtTheFirstUse)
{
    // A bin of three of which only slot 2 has a storm file.
    const QString isabel = StormPath(QStringLiteral("I_2003.STM"));
    // The tracks in slots 1 and 3 have no file that could be loaded, so the switch must pass over
    // slot 1 to find Isabel.
    FillBin({3, 4, 5}, {QString(), isabel, QString()});
    // Remembered now, because the switch replaces ActiveStormFile and the path must later turn up
    // in the bin.
    const QString katrina = ps.core.ActiveStormFile;
    ps.history.OverlaySetupDone = 0;
    bin.SwitchActiveStorm(true);
    EXPECT_EQ(ps.history.OverlaySetupDone, -1);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_TRUE(ps.core.ActiveStormFile.endsWith(QStringLiteral("I_2003.STM")));
    EXPECT_EQ(ps.mainwindow.DisplayMode, 2);
    // The storm shown before is back in the bin, at its latest advisory, with its path.
    EXPECT_EQ(ps.history.OverlayCount, 1);
    EXPECT_EQ(Slot(1).StormName.trimmed(), "KATRINA");
    EXPECT_EQ(Slot(1).AdvyIndex, 28);
    EXPECT_EQ(ps.history.OverlayPaths[1], katrina);
    EXPECT_EQ(Slot(1).State, 1);

    // And back again, without overlays this time.
    const QString isabelLoaded = ps.core.ActiveStormFile;
    // The bin now holds just Katrina, so this switch exchanges the two storms again. With false
    // the storm is still loaded and the bin still kept, but the display goes to mode 1.
    bin.SwitchActiveStorm(false);
    EXPECT_EQ(ps.core.ActiveStormFile, katrina);
    EXPECT_EQ(ps.mainwindow.DisplayMode, 1);
    EXPECT_EQ(Slot(1).StormName.trimmed(), "ISABEL");
    EXPECT_EQ(ps.history.OverlayPaths[1], isabelLoaded);
    EXPECT_EQ(ps.history.OverlayCount, 1);
}

TEST_F(Bin, SwitchWithNoStormFileInTheBinSaysHowToAddOne)
{
    FillBin({3, 4}, {});
    // Set as if a switch had been used before, so the message does not depend on the first use.
    ps.history.OverlaySetupDone = -1;
    const QString before = ps.core.ActiveStormFile;
    bin.SwitchActiveStorm(true);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("No storms in Overlay list..you may add one or more")));
    // Tracks without a path are dropped before a storm is looked for, so both are gone although
    // the switch itself fails.
    EXPECT_EQ(ps.history.OverlayCount, 0) << "only the compaction happened";
    EXPECT_EQ(ps.core.ActiveStormFile, before);
}

TEST_F(Bin, AddCurrentTrackPutsTheDisplayedAdvisoryInTheDrawnBin)
{
    ps.core.ActiveAdvy = 20;
    // A plain push would refuse to store at this value. Adding a track by hand has to work all the
    // same, and the bin must count and draw it.
    ps.history.OverlaySaveNeeded = 0;  // the storm is already in the recent list
    bin.AddCurrentTrack();
    EXPECT_EQ(ps.mainwindow.DisplayMode, 2);
    EXPECT_EQ(ps.history.OverlayCount, 1);
    EXPECT_EQ(Slot(1).AdvyIndex, 20);
    EXPECT_EQ(Slot(1).State, 1);
    EXPECT_EQ(ps.plot.OverlayPlotCount, 1);
    EXPECT_EQ(host.redraws, 1);
}

TEST(OverlaySelectItem, TextOfAnAdvisory)
{
    AdvyRec a;
    a.StormName = QStringLiteral("HELEN       ");
    a.AdvyNumber = 7;
    a.AdvyYear = 2004;
    a.AdvyMonth = 9;
    a.AdvyDay = 9;
    a.AdvyHour = 15;
    // The hour stays in UTC and the year is shown, unlike the panel's advisory list, where 15 UTC
    // on this date reads 11E. The advisory number is padded to two digits.
    EXPECT_EQ(OverlaySelectItemText(a), "HELEN       #07  09/09/2004  15 Z");
}

}  // namespace
