/*
 * Keeps a bin of stored tracks in the first OverlayCount overlay slots and redraws the map when a
 * command changes it. Each command first settles the slots and the count, then calls
 * MarkBinForDrawing, which derives the slot states from them, and last asks the host to redraw.
 * Additions go through PushIntoBin, which stores the displayed advisory; removals close the gaps
 * by copying slots down together with their paths.
 */
#include "history/OverlayBin.h"

#include <exception>

#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "history/OverlayHost.h"
#include "history/OverlaySlots.h"
#include "state/ProgramState.h"

namespace {

// Pads to at least two digits, 7 giving "07"; longer numbers are not cut.
QString TwoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The limited count keeps loops over the bin within slots 1..8, whatever the stored count says.
int BinCount(const ProgramState& ps)
{
    return std::clamp<int>(ps.history.OverlayCount, 0, kHistorySlotCount);
}

}  // namespace

QString OverlaySelectItemText(const AdvyRec& advy)
{
    return FixedWidth(advy.StormName, 12) + QLatin1Char('#') + TwoDigits(advy.AdvyNumber) + QStringLiteral("  ") +
           TwoDigits(advy.AdvyMonth) + QLatin1Char('/') + TwoDigits(advy.AdvyDay) + QLatin1Char('/') +
           QString::number(advy.AdvyYear).rightJustified(4, QLatin1Char('0')) + QStringLiteral("  ") +
           TwoDigits(advy.AdvyHour) + QStringLiteral(" Z");
}

OverlayBin::OverlayBin(ProgramState& ps, OverlayHost& host, Reporter& reporter)
    : ps_(ps), host_(host), reporter_(reporter)
{
}

bool OverlayBin::PushIntoBin()
{
    HistoryState& h = ps_.history;
    const int16_t saveNeeded = h.OverlaySaveNeeded;
    // A push stores only while this flag is -1. It is raised for this one call and then put back,
    // so that a pending or refused save elsewhere keeps its meaning.
    h.OverlaySaveNeeded = -1;
    const bool stored = SaveCurrentAsOverlay(ps_, reporter_);
    h.OverlaySaveNeeded = saveNeeded;
    // A push into a full bin leaves the count at 8.
    h.OverlayCount = static_cast<int16_t>(std::min(BinCount(ps_) + 1, kHistorySlotCount));
    // The slots no longer line up with the recent-storm list.
    h.OverlayListStale = -1;
    return stored;
}

// Needs the final OverlayCount, so it runs after all slot changes. A slot inside the bin without a
// valid advisory index gets state 0 and is not counted as drawn.
void OverlayBin::MarkBinForDrawing()
{
    const int count = BinCount(ps_);
    int drawn = 0;
    for (int i = 1; i <= kHistorySlotCount; ++i) {
        OverlayRec& slot = ps_.plot.Overlays[static_cast<size_t>(i)];
        const bool draw = i <= count && slot.AdvyIndex >= 1;
        slot.State = draw ? 1 : 0;
        drawn += draw ? 1 : 0;
    }
    ps_.plot.OverlayPlotCount = static_cast<int16_t>(drawn);
    ps_.history.OverlayListStale = -1;
}

void OverlayBin::AddCurrentTrack()
{
    host_.StopAnimation();
    if (ps_.mainwindow.DisplayMode != 2) {
        ps_.mainwindow.DisplayMode = 2;
        host_.UpdateMenuChecks();
    }
    PushIntoBin();
    MarkBinForDrawing();
    host_.PlotStormOnMap();
}

std::vector<QString> OverlayBin::SelectListItems() const
{
    std::vector<QString> items;
    const CoreState& core = ps_.core;
    // DisplaySelected walks the advisories in this same descending order, so the two must change
    // together.
    for (int i = core.AdvyCount; i >= 1; --i)
        items.push_back(OverlaySelectItemText(core.AdvyRecs[static_cast<size_t>(i)]));
    return items;
}

void OverlayBin::DisplaySelected(const std::vector<bool>& selected)
{
    CoreState& core = ps_.core;
    const int displayed = core.ActiveAdvy;
    // Starting from zero makes the chosen advisories replace the old bin instead of adding to it.
    ps_.history.OverlayCount = 0;
    int n = 0;
    for (int i = core.AdvyCount; i >= 1; --i) {
        // With 12 advisories, advisory 12 is position 0 and advisory 10 is position 2. Positions
        // past the end of the vector count as not chosen.
        const size_t p = static_cast<size_t>(core.AdvyCount - i);
        if (p >= selected.size() || !selected[p])
            continue;
        if (ps_.mainwindow.DisplayMode != 2) {
            ps_.mainwindow.DisplayMode = 2;
            host_.UpdateMenuChecks();
        }
        // The push stores whichever advisory is displayed, so ActiveAdvy is moved to each chosen
        // one in turn and restored after the loop, before the redraw.
        core.ActiveAdvy = i;
        ++n;
        PushIntoBin();
        if (n == 7)
            break;
    }
    ps_.history.OverlayCount = static_cast<int16_t>(n);
    core.ActiveAdvy = displayed;
    MarkBinForDrawing();
    host_.DoStandardPlot();
}

std::vector<QString> OverlayBin::DeleteListItems() const
{
    std::vector<QString> items;
    // Item i - 1 stands for slot i, the mapping ClearSelected relies on.
    for (int i = 1; i <= BinCount(ps_); ++i) {
        const OverlayRec& slot = ps_.plot.Overlays[static_cast<size_t>(i)];
        items.push_back(FixedWidth(slot.StormName, 12) + QLatin1Char('#') + SignedNumText(slot.AdvyNumber) +
                        QStringLiteral("  ") + FixedWidth(slot.FcstLabels[1], 13));
    }
    return items;
}

void OverlayBin::ClearSelected(const std::vector<bool>& selected)
{
    const int count = BinCount(ps_);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (static_cast<size_t>(i) < selected.size() && selected[static_cast<size_t>(i)])
            continue;
        ++kept;
        // The target is never above the source, so no slot is overwritten before it is read.
        // Clearing the second of three copies slot 1 onto itself and slot 3 into slot 2.
        CopyOverlaySlot(ps_, i + 1, kept);
    }
    ps_.history.OverlayCount = static_cast<int16_t>(kept);
    if (kept == 0)
        ps_.mainwindow.DisplayMode = 1;
    MarkBinForDrawing();
    host_.UpdateMenuChecks();
    host_.PlotStormOnMap();
}

void OverlayBin::ClearAll()
{
    HistoryState& h = ps_.history;
    // With the count at zero, MarkBinForDrawing gives every slot state 0, so the slot records
    // themselves need no clearing.
    h.OverlayCount = 0;
    for (int i = 1; i <= kHistorySlotCount - 1; ++i)
        h.OverlayPaths[static_cast<size_t>(i)].clear();
    ps_.mainwindow.DisplayMode = 1;
    MarkBinForDrawing();
    host_.UpdateMenuChecks();
    host_.PlotStormOnMap();
}

// Exchanges the loaded storm with the first bin storm that has a path. With C loaded and A and B
// in the bin, A becomes the loaded storm and the bin holds B and C.
void OverlayBin::SwitchActiveStorm(bool keepOverlays)
{
    host_.StopAnimation();
    HistoryState& h = ps_.history;
    CoreState& core = ps_.core;
    try {
        // The first use after a storm load switches as every later one does.
        ps_.history.OverlaySetupDone = -1;
        // Only tracks with a storm file can be switched to.
        const int n = BinCount(ps_);
        int kept = 0;
        // Slots without a path are dropped from the bin for good, and the others close up in
        // order.
        for (int i = 1; i <= n; ++i) {
            if (h.OverlayPaths[static_cast<size_t>(i)].isEmpty())
                continue;
            ++kept;
            CopyOverlaySlot(ps_, i, kept);
        }
        h.OverlayCount = static_cast<int16_t>(kept);
        if (kept == 0) {
            reporter_.Message(
                QStringLiteral("No storms in Overlay list..you may add one or more\r"
                               "with the Load Storm File panel with Overlay Plot selected"));
            return;
        }
        const QString current = core.ActiveStormFile;
        // Taken before the shift below, which overwrites slot 1 and its path.
        const QString next = h.OverlayPaths[1];
        for (int i = 1; i < kept; ++i)
            CopyOverlaySlot(ps_, i + 1, i);
        h.OverlayCount = static_cast<int16_t>(kept - 1);
        if (!current.isEmpty()) {
            // The storm loaded so far goes back into the bin at its latest
            // advisory, with its path.
            LoadStormForOverlays(ps_, host_, reporter_, current);
            host_.DoStandardPlot();
            // The path must be set before the push, which records it with the slot and then clears
            // it; otherwise this storm could not be switched back to.
            h.OverlayFilePath = current;
            PushIntoBin();
        }
        if (LoadStormForOverlays(ps_, host_, reporter_, next)) {
            const int basin = BasinOfStormPath(next);
            // The basin is changed only after a successful load, and its map is applied only when
            // it differs from the current one.
            if (basin != core.ActiveBasin) {
                core.ActiveBasin = basin;
                host_.ApplyBasin();
            }
        }
        if (keepOverlays)
            ps_.mainwindow.DisplayMode = 2;
        MarkBinForDrawing();
        host_.UpdateMenuChecks();
        host_.DoStandardPlot();
    } catch (const std::exception&) {
        reporter_.Message(QStringLiteral("Error in Storm Overlay Button routine"));
    }
}
