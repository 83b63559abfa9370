/*
 * Runs a list panel that shows either saved storms or the advisories of the loaded storm, and
 * turns ticks and clicks into overlay slots and a redraw. The two button handlers switch the lists
 * and then call ExecuteOverlay or LoadAdvyOverlays, and a click in the advisory list passes
 * through ExecuteOverlay to CheckNewAdvySelections. Both lists share OverlayList and the plot's
 * Overlays, so the storm entries wait in OverlayListBackup while advisories use them. List
 * positions count from 0 and entries from 1, so storm position i belongs to entry i + 1.
 * OverlayListFilling is -1 while code changes the list, which makes ExecuteOverlay return at once.
 */
#include "history/OverlayPanel.h"

#include <algorithm>

#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "history/OverlayHost.h"
#include "history/OverlaySlots.h"
#include "state/ProgramState.h"

namespace {

// Pads to at least two digits and never cuts: 7 gives "07", 123 stays "123".
QString TwoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The remembered advisories and the working entries move down by one to
// make room at entry 1.
template <typename Array>
void ShiftEntriesDown(Array& a)
{
    // Runs from the highest entry down so that no entry is overwritten before it is copied. Entry
    // 1 keeps its old value, so the caller must fill it afterwards.
    for (int e = kHistorySlotCount; e >= 2; --e)
        a[static_cast<size_t>(e)] = a[static_cast<size_t>(e - 1)];
}

// State 1 for a slot that holds a track; an empty slot is never drawn.
int16_t Drawable(const OverlayRec& slot)
{
    return slot.AdvyIndex >= 1 ? 1 : 0;
}

}  // namespace

QString AdvyOverlayItemText(const AdvyRec& advy, const Config2Settings& config)
{
    QString kind = QStringLiteral(" ");
    if (advy.AdvyKind == 3)
        kind = QStringLiteral("A");
    else if (advy.AdvyKind == 4)
        kind = QStringLiteral("B");
    else if (advy.AdvyKind == 5)
        kind = QStringLiteral("C");
    // The kind always takes one character, a blank for kinds other than 3, 4 and 5, so the date
    // starts in the same column for two-digit advisory numbers.
    QString text = QLatin1Char('#') + TwoDigits(advy.AdvyNumber) + kind + QLatin1Char(' ');
    const QDateTime utc = MakeUtcHour(advy.AdvyYear, advy.AdvyMonth, advy.AdvyDay, advy.AdvyHour);
    const std::optional<TimeZoneInfo> zone = TimeZoneRow(config.TimeZoneCode, config.UserTZOffset, config.UserTZLabel);
    // Without a zone row there is no local time either, so an unknown zone code ends in the same
    // dashed text as a bad date.
    const std::optional<LocalTime> local = zone ? ToLocalTime(utc, *zone) : std::nullopt;
    if (!local) {
        // A blank line of a damaged file has no date: the item still stands
        // in its place so that the list positions keep their advisories.
        return text + QStringLiteral("--/-- --");
    }
    const QDateTime& t = local->Time;
    const QString label = local->Label.trimmed();
    return text + TwoDigits(t.date().month()) + QLatin1Char('/') + TwoDigits(t.date().day()) + QLatin1Char(' ') +
           TwoDigits(t.time().hour()) + label.left(1);
}

OverlayPanel::OverlayPanel(ProgramState& ps, OverlayHost& host, Reporter& reporter)
    : ps_(ps), host_(host), reporter_(reporter)
{
}

// Any position outside the list counts as not ticked. Callers rely on this when they walk all
// eight entries over a shorter list or pass -1 for "no item".
bool OverlayPanel::Ticked(int position) const
{
    const auto& items = ps_.history.ListBox.Items;
    return position >= 0 && position < static_cast<int>(items.size()) && items[static_cast<size_t>(position)].Ticked;
}

// The remembered advisory numbers mean something only for the storm they were chosen in, so they
// lapse when a load sets the flag or when the active file is another one.
bool OverlayPanel::AdvySelectionsStale() const
{
    const HistoryState& h = ps_.history;
    return h.AdvyOverlaysStale == -1 ||
           PathCompareKey(h.AdvySelectionsStormFile) != PathCompareKey(ps_.core.ActiveStormFile);
}

void OverlayPanel::ResetForPanelCommand()
{
    MainWindowState& mw = ps_.mainwindow;
    mw.DisplayHour = 0;
    ps_.whatif.ErrorEllipseMode = 0;
    host_.StopAnimation();
    ps_.plot.StormPlotsHidden = 0;
}

void OverlayPanel::ShowStormTitles()
{
    OverlayListBoxModel& box = ps_.history.ListBox;
    const auto& list = ps_.core.Settings.Overlays.OverlayList;
    box.Items.clear();
    // The ticks are copied from Selected, so right after this call ExecuteOverlay finds no tick
    // that differs from its entry.
    for (int e = 1; e <= kHistorySlotCount; ++e)
        box.Items.push_back({list[static_cast<size_t>(e)].Title, list[static_cast<size_t>(e)].Selected == -1});
    box.CurrentItem = -1;
    host_.ShowListBox();
}

void OverlayPanel::ClickStormBtnEvent()
{
    MainWindowState& mw = ps_.mainwindow;
    HistoryState& h = ps_.history;
    // The bold button as the panel showed it before this command.
    const bool stormListOn = mw.DisplayMode == 2 && ps_.history.OverlayListStorms == -1;
    ResetForPanelCommand();
    ps_.history.OverlayListStorms = -1;
    const bool switchOn = !stormListOn;

    OverlayListSettings& ov = ps_.core.Settings.Overlays;
    int remembered = 0;
    for (int e = 1; e <= kHistorySlotCount; ++e) {
        if (switchOn) {
            // Has to come before ReloadSavedOverlays, which reads its file names from OverlayList;
            // until now the entries may describe advisories.
            ov.OverlayList[static_cast<size_t>(e)] = ov.OverlayListBackup[static_cast<size_t>(e)];
            // State 2 marks the storm that was loaded when the list was put aside. Its entry
            // becomes the current item below, so ExecuteOverlay treats it as clicked.
            if (ov.OverlayListBackup[static_cast<size_t>(e)].State == 2)
                remembered = e;
        } else {
            ov.OverlayListBackup[static_cast<size_t>(e)] = ov.OverlayList[static_cast<size_t>(e)];
        }
    }
    host_.ScrollListToTop();
    ps_.plot.OverlayPlotCount = 0;

    if (!switchOn) {
        h.ListBox.CurrentItem = -1;
        host_.ShowListBox();
        mw.DisplayMode = 1;
        host_.UpdateMenuChecks();
        host_.DoStandardPlot();
        return;
    }
    // Stale means that the slots may hold advisories instead of storms, so every entry is loaded
    // again; otherwise the slots still match and the titles are enough.
    if (h.OverlayListStale == -1) {
        ReloadSavedOverlays(ps_, host_, reporter_);
        h.OverlayListStale = 0;
    } else {
        ShowStormTitles();
    }
    // Set only after the reload, because LoadStormForOverlays puts DisplayMode back to 1 for each
    // file.
    mw.DisplayMode = 2;
    host_.UpdateMenuChecks();
    if (remembered >= 1) {
        h.ListBox.CurrentItem = remembered - 1;
        host_.ShowListBox();
    }
    ExecuteOverlay();
}

void OverlayPanel::ExecuteOverlay()
{
    HistoryState& h = ps_.history;
    if (h.OverlayListFilling == -1)
        return;
    CoreState& core = ps_.core;
    MainWindowState& mw = ps_.mainwindow;
    // Kept in a local because a storm load can refill the list box and change CurrentItem halfway
    // through the loop below.
    const int current = h.ListBox.CurrentItem;
    lastClicked_ = current;
    if (ps_.history.OverlayListStorms == 0) {
        // Turns the displayed advisory into a list position: with 12 advisories and number 9
        // displayed, 12 - 9 = 3.
        CheckNewAdvySelections(core.AdvyCount - core.ActiveAdvy);
        return;
    }

    auto& list = core.Settings.Overlays.OverlayList;
    auto& overlays = ps_.plot.Overlays;
    const int shown = std::min<int>(kHistorySlotCount, static_cast<int>(h.ListBox.Items.size()));
    // A click that only changes the loaded storm's own tick loads nothing.
    bool loadedTickChanged = false;
    for (int i = 0; i < shown; ++i) {
        const OverlayListRec& entry = list[static_cast<size_t>(i + 1)];
        // Selected still holds the tick from the previous pass, so a difference shows what the
        // user has just changed. This is why Selected must not be updated before this check.
        if (Ticked(i) != (entry.Selected == -1) && entry.State == 2)
            loadedTickChanged = true;
    }

    bool loaded = false;
    for (int i = 0; i < kHistorySlotCount; ++i) {
        const int e = i + 1;
        OverlayListRec& entry = list[static_cast<size_t>(e)];
        OverlayRec& slot = overlays[static_cast<size_t>(e)];
        const QString path = OverlayEntryPath(core.AppDir, entry.Basin, entry.FileName);
        if (path.isEmpty()) {
            // An entry that names no file has nothing to load or draw.
            if (entry.State != 2) {
                entry.State = 0;
                slot.State = 0;
                entry.Selected = Ticked(i) ? -1 : 0;
            }
            continue;
        }
        if (i == current && !loadedTickChanged) {
            // The same fallback to basin 1 as in OverlayEntryPath, so that the basin recorded is
            // the one whose folder was read.
            const int basin = entry.Basin >= 1 && entry.Basin <= 5 ? entry.Basin : 1;
            // PrepareOverlayLoadFlags passes this index to the loader. It goes back to 0 right
            // after the call so that a later load from elsewhere is not tied to this entry.
            h.OverlayLoadIndex = static_cast<int16_t>(e);
            const bool ok = LoadStormForOverlays(ps_, host_, reporter_, path);
            h.OverlayLoadIndex = 0;
            if (ok) {
                // The basin, the recent file and the entry follow the storm
                // only once it is loaded: a file that failed leaves the storm
                // shown before described as it was.
                if (core.ActiveBasin != basin) {
                    core.ActiveBasin = basin;
                    host_.ApplyBasin();
                }
                RecentFileRec& recent = core.Settings.Config2.RecentFiles[1];
                recent.FileName = FixedWidth(entry.FileName.trimmed(), 19);
                recent.Basin = static_cast<int16_t>(basin);
                recent.StormName = FixedWidth(core.AdvyRecs[1].StormName, 12);
                recent.Advy = static_cast<int16_t>(core.AdvyCount);
                entry.State = 2;
                slot.State = 2;
                loaded = true;
                continue;
            }
        }
        // Also reached after a failed load. The loaded storm is the main track, so its tick
        // changes neither state and is only recorded in Selected further down.
        if (entry.State == 2)
            continue;
        if (Ticked(i)) {
            entry.State = 1;
            // The entry takes state 1 even when its slot has no track; the slot then stays at 0
            // and nothing is drawn for it.
            slot.State = Drawable(slot);
            entry.Selected = -1;
        } else {
            entry.State = 0;
            slot.State = 0;
            entry.Selected = 0;
        }
    }

    int taking = 0;
    // The current item counts once whether ticked or not: ticks at 0 and 2 with item 4 current
    // give 3, with item 2 current they give 2.
    for (int i = 0; i < kHistorySlotCount; ++i)
        if (Ticked(i) || i == current)
            ++taking;
    ps_.plot.OverlayPlotCount = static_cast<int16_t>(taking);
    // Also undoes the DisplayMode 1 left by a storm load. With no tick and no current item the
    // panel goes off.
    mw.DisplayMode = taking > 0 ? 2 : 1;
    ps_.plot.StormPlotsHidden = 0;
    host_.UpdateMenuChecks();
    host_.DoStandardPlot();
    if (mw.DisplayMode == 2)
        host_.FocusList();
    // Covers the entries skipped above, such as the loaded storm, and sets the values that the
    // next click is compared with.
    for (int i = 0; i < shown; ++i)
        list[static_cast<size_t>(i + 1)].Selected = Ticked(i) ? -1 : 0;
    if (loaded) {
        // The new storm's forecast maximum replaces any category chosen for
        // the storm shown before.
        const int16_t category = ps_.track.NHCMaxCategory;
        for (EvacLocRec& loc : ps_.evac.EvacLocs) {
            loc.CategoryInUse = category;
            loc.CategoryChosen = category;
        }
    }
}

void OverlayPanel::ClickOverlayAdvyBtnEvent()
{
    MainWindowState& mw = ps_.mainwindow;
    HistoryState& h = ps_.history;
    OverlayListSettings& ov = ps_.core.Settings.Overlays;
    const bool stormListOn = mw.DisplayMode == 2 && ps_.history.OverlayListStorms == -1;
    ResetForPanelCommand();
    ps_.history.OverlayListStorms = 0;
    // The slots are about to be filled with advisories, so the next switch to the storm list has
    // to rebuild them from the files.
    h.OverlayListStale = -1;

    // Must run while OverlayList still describes storms, since LoadAdvyOverlays clears and reuses
    // it. Calling it with the advisory list on would overwrite the saved storms.
    auto backupList = [&] {
        for (int e = 1; e <= kHistorySlotCount; ++e)
            ov.OverlayListBackup[static_cast<size_t>(e)] = ov.OverlayList[static_cast<size_t>(e)];
    };
    if (mw.DisplayMode != 2) {
        mw.DisplayMode = 2;
        host_.UpdateMenuChecks();
        backupList();
    } else if (!stormListOn) {
        // The advisory list is on: switch it off at the latest advisory.
        mw.DisplayMode = 1;
        ps_.history.OverlayListStorms = -1;
        ps_.core.ActiveAdvy = ps_.core.AdvyCount;
        // Gives the storm entries back; the slots still hold advisories, which the stale flag set
        // above takes care of.
        for (int e = 1; e <= kHistorySlotCount; ++e)
            ov.OverlayList[static_cast<size_t>(e)] = ov.OverlayListBackup[static_cast<size_t>(e)];
        h.ListBox.CurrentItem = -1;
        host_.ShowListBox();
        host_.UpdateMenuChecks();
        host_.DoStandardPlot();
        return;
    } else {
        backupList();
        host_.UpdateMenuChecks();
    }
    // The items must exist first, because LoadAdvyOverlays sets ticks on them.
    FillAdvisoryList();
    LoadAdvyOverlays();
}

void OverlayPanel::FillAdvisoryList()
{
    HistoryState& h = ps_.history;
    const CoreState& core = ps_.core;
    h.OverlayListFilling = -1;
    h.ListBox = OverlayListBoxModel{};
    // Newest first, so position p holds advisory AdvyCount - p: of 12 advisories, position 0 is
    // number 12 and position 11 is number 1. With no advisories the list stays empty.
    for (int i = core.AdvyCount; i >= 1; --i)
        h.ListBox.Items.push_back({AdvyOverlayItemText(core.AdvyRecs[static_cast<size_t>(i)], core.Settings.Config2)});
    host_.ShowListBox();
    h.OverlayListFilling = 0;
}

void OverlayPanel::LoadAdvyOverlays()
{
    HistoryState& h = ps_.history;
    CoreState& core = ps_.core;
    auto& list = core.Settings.Overlays.OverlayList;
    auto& overlays = ps_.plot.Overlays;
    h.OverlayCount = 0;
    for (int e = 1; e <= kHistorySlotCount; ++e) {
        list[static_cast<size_t>(e)].State = 0;
        list[static_cast<size_t>(e)].Selected = 0;
        overlays[static_cast<size_t>(e)].State = 0;
    }
    // Old choices are dropped and each slot becomes an undrawn copy of slot 1, so nothing is
    // ticked and the displayed advisory stays as it is.
    if (AdvySelectionsStale()) {
        overlays[1].State = 2;
        h.AdvyOverlaySelections.fill(kNoAdvySelection);
        for (int i = 2; i <= kHistorySlotCount; ++i) {
            CopyOverlaySlot(ps_, 1, i);
            list[static_cast<size_t>(i)] = list[1];
            overlays[static_cast<size_t>(i)].State = 0;
        }
        h.AdvyOverlaysStale = 0;
        h.AdvySelectionsStormFile = core.ActiveStormFile;
    }

    auto remembered = [&](int advy) {
        for (int e = 1; e <= kHistorySlotCount; ++e)
            if (h.AdvyOverlaySelections[static_cast<size_t>(e)] == advy)
                return true;
        return false;
    };
    // How many list positions will be reached: the last of them is displayed.
    int toReach = 0;
    // Counts advisories that exist, not remembered entries, so a number above AdvyCount cannot
    // keep the loop below from recognising its last push.
    for (int p = 0; p < core.AdvyCount; ++p)
        toReach += remembered(core.AdvyCount - p) ? 1 : 0;

    ps_.plot.OverlayPlotCount = 0;
    h.OverlayListFilling = -1;
    // Walks from newest to oldest and pushes each find into entry 1. With 10 advisories and 10, 7
    // and 4 remembered, entries 1 to 3 end as 4, 7 and 10, and advisory 4 becomes the displayed
    // one.
    for (int p = 0; p < core.AdvyCount; ++p) {
        if (!remembered(core.AdvyCount - p))
            continue;
        if (p < static_cast<int>(h.ListBox.Items.size()))
            h.ListBox.Items[static_cast<size_t>(p)].Ticked = true;
        ++ps_.plot.OverlayPlotCount;
        // SaveCurrentAsOverlay moves the slots down by one itself, so the entries have to move too
        // or entry e would no longer describe slot e.
        ShiftEntriesDown(list);
        core.ActiveAdvy = core.AdvyCount - p;
        list[1].State = 1;
        list[1].Selected = -1;
        // SaveCurrentAsOverlay stores nothing unless this is -1, and it stores whatever ActiveAdvy
        // names, so both are set before the call.
        h.OverlaySaveNeeded = -1;
        SaveCurrentAsOverlay(ps_, reporter_);
        // A successful save leaves state 2; this lowers it to 1 for an overlay, or to 0 when no
        // track was stored.
        overlays[1].State = Drawable(overlays[1]);
        if (ps_.plot.OverlayPlotCount == toReach) {
            overlays[1].State = 2;
            list[1].State = 2;
        }
        h.OverlaySaveNeeded = 0;
    }
    host_.ShowListBox();
    h.OverlayListFilling = 0;
    host_.UpdateMenuChecks();
    host_.DoStandardPlot();
    host_.FocusList();
}

void OverlayPanel::CheckNewAdvySelections(int position)
{
    HistoryState& h = ps_.history;
    CoreState& core = ps_.core;
    auto& list = core.Settings.Overlays.OverlayList;
    auto& overlays = ps_.plot.Overlays;

    int taking = 0;
    // Counts before anything is changed, so a refusal leaves slots and selections intact. Eight
    // ticks that include the displayed advisory pass; eight ticks besides it make nine and are
    // refused.
    for (int i = 0; i < core.AdvyCount; ++i) {
        if (Ticked(i) || i == position)
            ++taking;
        if (taking > kHistorySlotCount) {
            reporter_.Message(QStringLiteral("Too many overlays! Un-select one or more before selecting a new one..."));
            // The tick just set is taken away, so that the list shows what
            // the map still draws: the overlays as they were.
            if (lastClicked_ >= 0 && lastClicked_ != position && Ticked(lastClicked_)) {
                h.OverlayListFilling = -1;
                h.ListBox.Items[static_cast<size_t>(lastClicked_)].Ticked = false;
                host_.ShowListBox();
                h.OverlayListFilling = 0;
            }
            return;
        }
    }

    ps_.plot.OverlayPlotCount = 0;
    for (int e = 1; e <= kHistorySlotCount; ++e) {
        h.AdvyOverlaySelections[static_cast<size_t>(e)] = kNoAdvySelection;
        list[static_cast<size_t>(e)].State = 0;
        list[static_cast<size_t>(e)].Selected = 0;
        overlays[static_cast<size_t>(e)].State = 0;
    }
    // Moves the remembered numbers, the entries and, through SaveCurrentAsOverlay, the slots down
    // together, so index e means the same advisory in all three. It also makes the pushed advisory
    // the active one.
    auto push = [&](int i) {
        ShiftEntriesDown(h.AdvyOverlaySelections);
        ShiftEntriesDown(list);
        h.AdvyOverlaySelections[1] = static_cast<int16_t>(core.AdvyCount - i);
        core.ActiveAdvy = core.AdvyCount - i;
        list[1].State = 1;
        h.OverlaySaveNeeded = -1;
        SaveCurrentAsOverlay(ps_, reporter_);
    };
    for (int i = 0; i < core.AdvyCount; ++i) {
        // The displayed advisory is left out here even when ticked, or it would take two slots.
        if (i == position || !Ticked(i))
            continue;
        ++ps_.plot.OverlayPlotCount;
        push(i);
        list[1].Selected = -1;
        overlays[1].State = Drawable(overlays[1]);
        h.OverlaySaveNeeded = 0;
    }
    // The displayed advisory goes in last, so that the hourly arrays hold it
    // when the map is drawn.
    if (position >= 0 && position < core.AdvyCount) {
        // Being last, this push also leaves ActiveAdvy on the displayed advisory. With 10
        // advisories, position 2 displayed and 0 and 5 ticked, the pushes are 10, 5 and 8, so slot
        // 1 holds 8. It is remembered even when unticked, so LoadAdvyOverlays will tick it next
        // time.
        push(position);
        list[1].Selected = Ticked(position) ? -1 : 0;
        // State 0 keeps this slot from being drawn as an overlay over the main track of the same
        // advisory.
        overlays[1].State = 0;
        list[1].State = 0;
        h.OverlaySaveNeeded = 0;
        ++ps_.plot.OverlayPlotCount;
    }
    // Ties the new selections to this storm file, so reopening the advisory list restores them
    // until another load makes them stale.
    h.AdvyOverlaysStale = 0;
    h.AdvySelectionsStormFile = core.ActiveStormFile;
    host_.UpdateMenuChecks();
    host_.DoStandardPlot();
}
