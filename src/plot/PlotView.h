#pragma once
// Where the storm layers find what they read and write: the records and
// settings of the program core, the hourly arrays of the track computations,
// the extent and cache flags of the base map, storm plotting's own state, and
// the display values the main window keeps (display mode, hour, animation,
// the option flags of the storm, what-if and evacuation displays). Built by
// reference for the life of a plotter; the only place that knows where each
// value lives.

#include <cstdint>

#include "basemap/BaseMapPainter.h"
#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "mainwindow/MainWindowState.h"
#include "plot/LabelSettings.h"
#include "plot/PlotState.h"
#include "track/TrackState.h"

struct ProgramState;

// Extended-forecast grey (beyond 72 h, leader lines, the less specific briefing format).
inline constexpr uint32_t kExtendedFcstColor = 0x2000000 + 120 + 120 * 256 + 120 * 65536;

struct PlotView {
    PlotView(CoreState& c, TrackState& t, MapState& m, MainWindowState& w, PlotState& p)
        : core(c),
          track(t),
          map(m),
          window(w),
          plot(p),
          DisplayMode(w.DisplayMode),
          DisplayHour(w.DisplayHour),
          LastMoveMode(w.LastMoveMode),
          AnimateRunning(w.AnimateRunning),
          StatsGraphOn(w.Flags.StatsGraphOn),
          BriefingMode(w.Flags.BriefingMode),
          BriefingLessSpecific(w.Flags.BriefingLessSpecific),
          HideActualTrackAhead(w.Flags.ActualTrackAheadHidden),
          StormPlotsHidden(w.Flags.StormPlotsHidden),
          FiveDayMode(c.FiveDayMode),
          TZStdOffset(c.Time.TZStdOffset),
          TZDstOffset(c.Time.TZDstOffset),
          ErrorConeMode(w.Flags.ErrorConeMode),
          ErrorEllipseMode(w.Flags.ErrorEllipseMode),
          EllipseHour(w.Flags.EllipseHour),
          AltTrackActive(w.Flags.AltTrackActive),
          AltTrackKind(w.Flags.AltTrackKind),
          Wind34Color(c.Settings.Colors.SlotColor[Wind34Slot]),
          Wind50Color(c.Settings.Colors.SlotColor[Wind50Slot]),
          Wind64Color(c.Settings.Colors.SlotColor[Wind64Slot]),
          AlertEnabled(w.Flags.AlertEnabled),
          DecisionArcsOn(w.Flags.DecisionArcsOn),
          DecisionArcsDrawn(w.Flags.DecisionArcsDrawn)
    {
    }
    explicit PlotView(ProgramState& state);

    CoreState& core;
    TrackState& track;
    MapState& map;  // extent, base-map cache flag, nested-redraw flag, county table
    MainWindowState& window;
    PlotState& plot;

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
