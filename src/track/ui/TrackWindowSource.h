#pragma once
// What the track result windows read and run, handed in by the main window.
// Every member is read when the window computes (at its first load and at
// each Update), so a window always lists the advisory displayed then. The
// objects the functions reach belong to the program state and must outlive
// the windows (the main window closes them before it goes).

#include <functional>
#include <span>
#include <vector>

#include <QString>

#include "basemap/CountyRec.h"
#include "core/AdvyRec.h"
#include "track/HourlyTimeView.h"
#include "track/TrackGridRows.h"
#include "track/TrackState.h"

struct TrackWindowSource {
    std::function<const TrackState&()> Track;
    std::function<std::span<const CountyRec>()> Counties;
    std::function<std::span<const StateRec>()> States;  // [i] = state number i, entry 0 unused
    std::function<HourlyTimeView()> Times;
    std::function<QString()> StormName;  // of the storm file's first advisory, as stored
    std::function<int()> AdvyNumber;     // of the displayed advisory

    // The computations, each returning false after it reported its failure.
    std::function<bool(bool localOnly)> ComputeEffects;  // county wind timing
    std::function<bool()> ComputeClosestApch;            // every county
    // Single-place timing for the picked point (atPick; lat degrees north, lon
    // degrees west-positive 0..360) or for the county countyIdx.
    std::function<bool(bool atPick, float lat, float lon, int countyIdx)> ComputeSingleLoc;
    std::function<bool()> ComputeLocationSpeed;
    // The location and speed rows after ComputeLocationSpeed.
    std::function<std::vector<GridRow>()> LocationSpeedRows;
    // The user's evacuation timeline items (may be empty).
    std::function<std::vector<TimelineRowItem>()> Timeline;

    // The shared switches of the track state that other windows read too
    // (the evacuation single-place list shares the timeline switch). Without
    // them a window keeps its choice to itself.
    std::function<void(bool localOnly)> SetClosestApchLocalOnly;  // ClosestApchLocalOnly -1 / 0
    std::function<void(bool on)> SetTimelineOn;                   // TimelineOn -1 / 0
};
