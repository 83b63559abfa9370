#pragma once
// What manual advisory entry owns between its windows: the change flag of the
// entry window, the watches, warnings and strike probabilities confirmed for
// the advisory being entered, the new storm file not yet saved and the
// results of the last save.
//
// Flags are -1 true, 0 false. While the entry window is open the core's
// AdvyCount and ActiveAdvy count and index the working copy EditAdvys.

#include <array>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "core/AdvyRec.h"

// The watch/warning entries of one advisory, slots 0..10 (a type below 1 ends them).
struct WarnEntries {
    std::array<int16_t, kWarnEntryCount> Type{};  // 1 HU warning, 2 HU watch, 3 TS warning, 4 TS watch
    std::array<int16_t, kWarnEntryCount> From{};  // breakpoint ordinal within Area, from 1
    std::array<int16_t, kWarnEntryCount> To{};
    std::array<int16_t, kWarnEntryCount> Area{};  // 0..5
    bool operator==(const WarnEntries&) const = default;
};

struct EntryState {
    // -1 once a box or date list changed since the advisory was loaded; read by Cancel only.
    int16_t ManualEntryDirty = 0;
    // Full path of the storm file the new-storm window created in this
    // opening of the entry window and no successful save has written yet;
    // empty otherwise (each opening starts with it empty).
    QString PendingNewStormFile;
    // The bytes that file was created with: it is removed only while it
    // still holds exactly them, so that nothing written into it since is lost.
    QByteArray PendingNewStormBytes;
    // Results of the last save: -1 and the path once the storm file was written.
    int16_t ManualSaveDone = 0;
    QString SavedStormFilePath;
    // Strike probabilities (percent, sites 1..63; entry 0 unused) and the
    // watches and warnings to be stored with the advisory being entered.
    std::array<int16_t, kProbSiteCount + 1> StrikeProbs{};
    WarnEntries EnteredWarnings;
    // -1 once the probability or the watch/warning window was confirmed
    // with OK for the advisory now shown.
    int16_t ProbsEdited = 0;
    int16_t WarningsEdited = 0;
    // ActiveBasin when the entry window opened (restored by its Cancel).
    int16_t EntryStartBasin = 0;
};

// The four watch/warning arrays of a record as one value, and back.
inline WarnEntries WarnEntriesOf(const AdvyRec& rec)
{
    return WarnEntries{rec.WarnType, rec.WarnFrom, rec.WarnTo, rec.WarnArea};
}
inline void PutWarnEntries(AdvyRec& rec, const WarnEntries& w)
{
    rec.WarnType = w.Type;
    rec.WarnFrom = w.From;
    rec.WarnTo = w.To;
    rec.WarnArea = w.Area;
}
