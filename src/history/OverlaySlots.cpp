#include "history/OverlaySlots.h"

#include <algorithm>
#include <exception>
#include <span>

#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/ModuleError.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "history/OverlayHost.h"
#include "state/ProgramState.h"
#include "track/StormSpeed.h"
#include "track/TrackErrorContext.h"
#include "track/TrackRecompute.h"

namespace {

// Moves slots 1..7 down to 2..8 with their paths; slot 8's storm is dropped.
void ShiftSlotsDown(ProgramState& ps)
{
    for (int n = kHistorySlotCount - 1; n >= 1; --n)
        CopyOverlaySlot(ps, n, n + 1);
}

// The track arrays now hold the pushed advisory: the next standard redraw
// must compute the displayed one again, whatever its key says.
void ForgetComputedAdvisory(ProgramState& ps)
{
    ps.plot.ComputedAdvy = 0;
}

bool ComputeSlotArrays(ProgramState& ps, Reporter& reporter)
{
    CoreState& core = ps.core;
    if (!ComputeFcstHours(core, reporter))
        return false;
    if (!RecomputeTrack(ps.track, core, reporter))
        return false;
    const TrackErrorContext ctx = MakeTrackErrorContext(reporter, core.Active());
    return ComputePastPositHours(ps.track, std::span<const AdvyRec>(core.AdvyRecs), core.AdvyCount,
                                 core.Time.TZStdOffset, core.Time.TZDstOffset, UsDaylightRule(), QLocale::system(),
                                 &ctx);
}

}  // namespace

void CopyOverlaySlot(ProgramState& ps, int from, int to)
{
    if (from < 1 || from > kHistorySlotCount || to < 1 || to > kHistorySlotCount || from == to)
        return;
    ps.plot.Overlays[static_cast<size_t>(to)] = ps.plot.Overlays[static_cast<size_t>(from)];
    ps.history.OverlayPaths[static_cast<size_t>(to)] = ps.history.OverlayPaths[static_cast<size_t>(from)];
}

void PushEmptyOverlay(ProgramState& ps)
{
    ShiftSlotsDown(ps);
    ps.plot.Overlays[1] = OverlayRec{};
    ps.history.OverlayPaths[1].clear();
}

namespace {

bool StoreDisplayedAdvisory(ProgramState& ps, Reporter& reporter)
{
    HistoryState& h = ps.history;
    if (h.OverlaySaveNeeded != -1)
        return false;
    CoreState& core = ps.core;
    ShiftSlotsDown(ps);
    h.OverlayPaths[1] = h.OverlayFilePath;
    h.OverlayFilePath.clear();

    OverlayRec& slot = ps.plot.Overlays[1];
    slot = OverlayRec{};
    const bool hasAdvisory = core.AdvyCount >= 1 && core.ActiveAdvy >= 1 && core.ActiveAdvy <= core.AdvyCount &&
                             core.ActiveAdvy <= kMaxAdvys;
    if (!hasAdvisory)
        return false;  // nothing loaded yet: an empty slot keeps the places in step
    const AdvyRec& active = core.Active();
    slot.StormName = active.StormName;
    slot.AdvyNumber = active.AdvyNumber;
    slot.Year = active.AdvyYear;
    ForgetComputedAdvisory(ps);
    // A slot half written from arrays of another advisory would draw a
    // wrong track: on a failed computation it keeps no track at all.
    if (!ComputeSlotArrays(ps, reporter))
        return false;

    const TrackState& t = ps.track;
    slot.AdvyIndex = static_cast<int16_t>(core.ActiveAdvy);
    slot.State = 2;
    for (int i = 1; i <= core.ActiveAdvy; ++i) {
        const AdvyPointRec& now = core.AdvyRecs[static_cast<size_t>(i)].Points[0];
        if (static_cast<size_t>(i) < t.PastPosLabels.size())
            slot.PastLabels[static_cast<size_t>(i)] = t.PastPosLabels[static_cast<size_t>(i)].left(13);
        slot.PastLat[static_cast<size_t>(i)] = now.Lat;
        slot.PastLon[static_cast<size_t>(i)] = now.Lon;
        slot.PastWind[static_cast<size_t>(i)] = now.MaxWind;
    }
    for (int j = 1; j <= 8; ++j)
        slot.FcstLabels[static_cast<size_t>(j)] = t.FcstTimeLabels[static_cast<size_t>(j)];
    for (int k = 0; k < kTrackHours && k <= 120; ++k) {
        slot.HourlyWind[static_cast<size_t>(k)] = t.HourlyMaxWind[static_cast<size_t>(k)];
        slot.HourlyLat[static_cast<size_t>(k)] = t.HourlyLat[static_cast<size_t>(k)];
        slot.HourlyLon[static_cast<size_t>(k)] = t.HourlyLon[static_cast<size_t>(k)];
    }
    return true;
}

}  // namespace

bool SaveCurrentAsOverlay(ProgramState& ps, Reporter& reporter)
{
    try {
        return StoreDisplayedAdvisory(ps, reporter);
    } catch (const std::exception& e) {
        const AdvyRec& a = ps.core.Active();
        ReportModuleError(reporter, 5, QString::fromLocal8Bit(e.what()),
                          QStringLiteral("was generated in SaveCurrentAsOverlay routine"), a.StormName, a.AdvyNumber);
        // No half-written track is ever drawn.
        ps.plot.Overlays[1].State = 0;
        ps.plot.Overlays[1].AdvyIndex = 0;
        return false;
    }
}

QString OverlayEntryPath(const QString& appDir, int basin, const QString& fileName)
{
    const QString name = fileName.trimmed();
    if (name.isEmpty() || !IsPlainFileName(name))
        return {};
    const int b = basin >= 1 && basin <= kBasinCount ? basin : 1;
    return ResolveExistingPathCaseInsensitive(BasinDataDir(appDir, b) + name);
}

void PrepareOverlayLoadFlags(const ProgramState& ps, StormLoadFlags& flags)
{
    const HistoryState& h = ps.history;
    // A list never shown yet stands for all eight entries with their ticks;
    // only the rebuild empties it on purpose, so that its first load fills it.
    if (!h.ListBox.Items.empty() || h.ReloadingOverlays == -1) {
        std::vector<bool> ticks;
        ticks.reserve(h.ListBox.Items.size());
        for (const OverlayListItem& item : h.ListBox.Items)
            ticks.push_back(item.Ticked);
        flags.ListBoxSelected = std::move(ticks);
    }
    flags.OverlayListStorms = ps.history.OverlayListStorms == -1;
    flags.OverlayLoadIndex = h.OverlayLoadIndex;
    flags.ReloadingOverlays = h.ReloadingOverlays == -1;
    flags.BarGraphOn = ps.evac.BarGraphOn == -1;
}

void ApplyOverlayLoadOutcome(ProgramState& ps, OverlayHost& host, const StormLoadOutcome& out)
{
    HistoryState& h = ps.history;
    if (out.BarGraphDirty)
        ps.evac.BarGraphDirty = -1;
    if (!out.Loaded)
        return;
    h.AdvyOverlaysStale = -1;
    // The records under the same file name may differ from those computed.
    ForgetComputedAdvisory(ps);
    if (!out.OverlayListUpdated)
        return;
    h.OverlaySaveNeeded = out.OverlaySaveNeeded ? -1 : 0;
    for (int j = 1; j <= kHistorySlotCount; ++j)
        if (out.SlotState[static_cast<size_t>(j)]) {
            // A slot without a track (its file was missing) is never drawn.
            OverlayRec& slot = ps.plot.Overlays[static_cast<size_t>(j)];
            slot.State = slot.AdvyIndex >= 1 ? *out.SlotState[static_cast<size_t>(j)] : int16_t(0);
        }
    if (out.RefillListBox) {
        OverlayListBoxModel& box = h.ListBox;
        box.Items.clear();
        for (int j = 0; j < kHistorySlotCount; ++j)
            box.Items.push_back(
                {out.ListBox.Titles[static_cast<size_t>(j)], out.ListBox.Selected[static_cast<size_t>(j)]});
        box.CurrentItem = out.ListBox.CurrentItem - 1;
    }
    // The ticks just set change the states of the shown entries too.
    host.ShowListBox();
}

bool LoadStormForOverlays(ProgramState& ps, OverlayHost& host, Reporter& reporter, const QString& path,
                          StormLoadFlags flags)
{
    ps.mainwindow.DisplayMode = 1;
    host.UpdateMenuChecks();
    PrepareOverlayLoadFlags(ps, flags);
    const int16_t filling = ps.history.OverlayListFilling;
    ps.history.OverlayListFilling = -1;
    const StormLoadOutcome out = LoadStormFile(ps.core, path, reporter, flags);
    ApplyOverlayLoadOutcome(ps, host, out);
    ps.history.OverlayListFilling = filling;
    return out.Loaded;
}

void ReloadSavedOverlays(ProgramState& ps, OverlayHost& host, Reporter& reporter)
{
    HistoryState& h = ps.history;
    h.ListBox = OverlayListBoxModel{};
    host.ShowListBox();
    h.ReloadingOverlays = -1;
    const auto& list = ps.core.Settings.Overlays.OverlayList;
    for (int i = kHistorySlotCount; i >= 1; --i) {
        const OverlayListRec& entry = list[static_cast<size_t>(i)];
        const QString path = OverlayEntryPath(ps.core.AppDir, entry.Basin, entry.FileName);
        if (path.isEmpty()) {
            // An entry that names no file (the list is not full yet) gets an
            // empty slot: nothing to load, nothing to draw when ticked.
            PushEmptyOverlay(ps);
            continue;
        }
        // A storm file that is gone, or no longer reads, leaves its slot
        // empty: the storm loaded before must not be drawn under the
        // entry's title.
        if (!QFileInfo(path).isFile()) {
            reporter.Message(QStringLiteral("The overlay storm file ") + path + QStringLiteral(" could not be found") +
                                 QStringLiteral("\nIts place in the overlay list is left empty."),
                             MsgIcon::Exclamation);
            PushEmptyOverlay(ps);
            continue;
        }
        if (!LoadStormForOverlays(ps, host, reporter, path)) {
            PushEmptyOverlay(ps);  // the loader has said which file and why
            continue;
        }
        h.OverlaySaveNeeded = -1;
        const bool stored = SaveCurrentAsOverlay(ps, reporter);
        h.OverlaySaveNeeded = 0;
        // The entry's state as the load left it (its tick, or 2 for this storm).
        if (stored)
            ps.plot.Overlays[1].State = list[static_cast<size_t>(i)].State;
    }
    h.ReloadingOverlays = 0;
}
