#pragma once
// Where the storm layers find what they read and write: the records and
// settings of the program core, the hourly arrays of the track computations,
// the extent and cache flags of the base map, storm plotting's own state, and
// the display values the main window keeps (display mode, hour, animation)
// and the display flags of every subsystem that draws on the map. Built by
// reference for the life of a plotter; the only place that knows where each
// value lives.

#include <cstdint>

#include "basemap/BaseMapPainter.h"
#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "plot/LabelSettings.h"
#include "plot/PlotState.h"
#include "state/ProgramState.h"
#include "track/TrackState.h"

// Extended-forecast grey (beyond 72 h, leader lines, the less specific briefing format).
inline constexpr uint32_t kExtendedFcstColor = 0x2000000 + 120 + 120 * 256 + 120 * 65536;

struct PlotView {
    // Every reference points into state, which must outlive the view.
    explicit PlotView(ProgramState& state);

    CoreState& core;
    TrackState& track;
    MapState& map;  // extent, base-map cache flag, nested-redraw flag, county table
    MainWindowState& window;
    PlotState& plot;
    // The subsystems whose display flags and data the layers read.
    WhatIfState& whatif;
    EvacState& evac;
    HydroState& hydro;
    TrafficState& traffic;
    HistoryState& history;
    ExerciseState& exercise;

    int16_t& DisplayMode;
    int16_t& DisplayHour;
    int16_t& LastMoveMode;  // 5: the last hour step was an animation tick
    bool& AnimateRunning;
    int16_t& StatsGraphOn;
    int16_t& BriefingMode;
    int16_t& BriefingLessSpecific;
    int16_t& HideActualTrackAhead;
    int16_t& StormPlotsHidden;
    int16_t& FiveDayMode;
    int16_t& TZStdOffset;
    int16_t& TZDstOffset;
    int16_t& ErrorConeMode;
    int16_t& ErrorEllipseMode;
    int16_t& EllipseHour;
    int16_t& AltTrackActive;
    int16_t& AltTrackKind;
    uint32_t& Wind34Color;
    uint32_t& Wind50Color;
    uint32_t& Wind64Color;
    int16_t& AlertEnabled;
    int16_t& DecisionArcsOn;
    int16_t& DecisionArcsDrawn;

    // The label switches as one value: the saved ones from config3.dat
    // (forecast points, time, day and bold forced on in the briefing
    // display), labels on from the display flags, the forward speed from
    // storm plotting. LabelEvery is clamped to 1..12 here, so a damaged
    // settings file never reaches a label step as 0.
    LabelSettings Labels() const;
    // Stores the label switches back where each lives (the display flags'
    // copies of the four the briefing display forces are kept in step).
    void StoreLabels(const LabelSettings& labels);
    // The display settings the base map is drawn with.
    BaseMapOptions BaseMapOptionsNow() const;

    // The displayed advisory, or the empty record 0 when none is loaded.
    const AdvyRec& Active() const { return core.Active(); }
    bool HasAdvisory() const
    {
        return core.AdvyCount >= 1 && core.ActiveAdvy >= 1 && core.ActiveAdvy <= core.AdvyCount &&
               core.AdvyCount < static_cast<int>(core.AdvyRecs.size());
    }
    // The hourly arrays belong to the displayed advisory and may be drawn.
    bool HasTrack() const { return HasAdvisory() && track.HasTrack; }
};
