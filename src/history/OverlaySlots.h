#pragma once
// The eight overlay slots (PlotState::Overlays, slot 1 the newest) and the
// storm loads of the overlay commands.
//
// A slot is a snapshot of one advisory of one storm: name, advisory number,
// year, the past positions up to that advisory with their local-time labels
// and winds, the labels of its forecast points and its hourly forecast track
// with winds. Slot states: 0 stored, not drawn; 1 drawn as an overlay in the
// multi-track display; 2 the loaded storm or displayed advisory (drawn as the
// main track, never as an overlay).

#include <QString>

#include "core/StormFile.h"

class OverlayHost;
class Reporter;
struct ProgramState;

// Pushes the displayed advisory (core.ActiveAdvy) of the loaded storm into
// slot 1 when history.OverlaySaveNeeded is -1: slots 1..7 move to 2..8 with
// their paths (slot 8's storm is dropped), the hourly times, track, winds
// and past-position labels are recomputed for that advisory, slot 1 gets
// them with state 2 and OverlayPaths[1] := OverlayFilePath, which is
// cleared. Any other OverlaySaveNeeded changes nothing (OverlayFilePath
// kept). Draws nothing; the caller redraws. The hourly arrays then describe
// the pushed advisory, so the next standard redraw recomputes.
//
// With no storm loaded, or when a computation fails (it reports itself),
// slot 1 still takes the push so that slot i stays in step with entry i of
// the recent-storm list, but holds no track and state 0. Returns true when a
// track was stored.
bool SaveCurrentAsOverlay(ProgramState& ps, Reporter& reporter);

// Pushes an empty slot (state 0, path "") the same way: the place of a
// recent-storm entry that names no file.
void PushEmptyOverlay(ProgramState& ps);

// Copies slot from into slot to (1..8) with its path; every field moves.
void CopyOverlaySlot(ProgramState& ps, int from, int to);

// Data folder of basin 1..5 under appDir (any other basin: the Atlantic's)
// followed by the 12-character file name of a recent-storm entry, resolved
// case-insensitively. Empty when the stored name is blank or not a plain
// file name (it must stay inside its folder).
QString OverlayEntryPath(const QString& appDir, int basin, const QString& fileName);

// The storm loads of the overlay commands: LoadStormFile with the panel's
// ticks and switches, applying what the load asks of the display and of the
// overlay list: DisplayMode 1 and AdvyOverlaysStale -1 (UpdateMenuChecks
// first), the bar-graph flag, the slot states, OverlaySaveNeeded and the
// panel's list. flags.ListBoxSelected, OverlayListStorms, OverlayLoadIndex
// and ReloadingOverlays are filled from the state here. True when loaded.
bool LoadStormForOverlays(ProgramState& ps, OverlayHost& host, Reporter& reporter, const QString& path,
                          StormLoadFlags flags = {});

// Fills flags from the state as LoadStormForOverlays does, for loaders that
// call LoadStormFile themselves (the storm-file dialog's host).
void PrepareOverlayLoadFlags(const ProgramState& ps, StormLoadFlags& flags);
// Applies a load's outcome to the display, slots and panel list as
// LoadStormForOverlays does.
void ApplyOverlayLoadOutcome(ProgramState& ps, OverlayHost& host, const StormLoadOutcome& out);

// Rebuilds slots 1..8 from recent-storm entries 8 down to 1 by loading each
// entry's storm file and pushing it, so that slot i holds the storm of entry
// i and entry 1's storm is the loaded storm at the end. A file that is
// missing (reported here, by name) or does not read (reported by the
// loader) gets an empty slot, as does an entry that names no file; the
// storm loaded before is never stored in its place.
void ReloadSavedOverlays(ProgramState& ps, OverlayHost& host, Reporter& reporter);
