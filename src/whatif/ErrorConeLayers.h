#pragma once
// The average-error displays of the storm map (display mode 6, and the cone
// over the multi-track display): the 3-day cone in white outlined in black,
// optionally over its hatched 34-kt wind fringe; the grey outline of the 4-5
// day part in five-day mode; or, in ellipse mode, the error circle of one
// forecast hour. Each then has the base-map lines and the single-track plot
// laid over it and writes its caption band at the top of the map. A pending
// GIS export of the cone receives the outlines ("120", "0", "72").
//
// The layers read and write the what-if state they were made with; the
// display switches are the main window's (ErrorPlusWinds, ErrorEllipseMode,
// EllipseHour, ErrorConeMode).

#include <QByteArray>
#include <QString>

#include <array>

#include "plot/PlotLayerRegistry.h"
#include "whatif/RegionOutline.h"
#include "whatif/WhatIfState.h"

// The GIS export kind of the cone and ellipse.
inline constexpr GisExportKind kGisErrorCone = GisExportKind::ErrorCone;

// PlotAvgError (hours 0..72), after the LEFT and RIGHT points are brought up
// to date for the alternate-track commands.
class AvgErrorLayer : public PlotLayer {
public:
    explicit AvgErrorLayer(WhatIfState& w) : w_(w) {}
    void Draw(PlotContext& ctx) override;
    // Starts the walks round the fringe and the cone that the drawing will
    // not find kept.
    void Prepare(PlotContext& ctx) override;

private:
    WhatIfState& w_;
    std::array<OutlineAhead, 2> ahead_;  // the fringe's walk, the cone's
    // What the circles of each walk were last made from (see Prepare).
    std::array<QByteArray, 2> circlesFrom_;
};

// PlotAvgErrorExtended (hours 72..120).
class AvgErrorExtendedLayer : public PlotLayer {
public:
    explicit AvgErrorExtendedLayer(WhatIfState& w) : w_(w) {}
    void Draw(PlotContext& ctx) override;
    // Starts the walk round the 4-5 day circles when it is not kept.
    void Prepare(PlotContext& ctx) override;

private:
    WhatIfState& w_;
    OutlineCache outline_;
    OutlineAhead ahead_;
    QByteArray circlesFrom_;  // what the walk's circles were last made from
};

// The cone of one overlay storm in the multi-track cone display.
class OverlayErrorConeLayer : public OverlayConeLayer {
public:
    explicit OverlayErrorConeLayer(WhatIfState& w) : w_(w) {}
    bool DrawCone(PlotContext& ctx, int slot) override;

private:
    WhatIfState& w_;
    std::array<OutlineCache, kOverlaySlots + 1> outlines_;  // by slot
};

// The first caption line of the cone or ellipse display, without the storm
// name and number. ellipseHour is the hour the caption names.
QString ConeCaptionText(bool ellipse, bool plusWinds, bool fiveDay, int ellipseHour, const QString& dateTimeText);
// The same for the grey 4-5 day ellipse (hour 73..120).
QString ExtendedEllipseCaptionText(int hour, const QString& dateTimeText);
// The fringe's second caption line.
QString FringeCaptionText();

// The 3-day cone of w's circle array (73 circles and the first-leg
// quadrilateral, winding) as a region of canvas c.
MapRegion ConeCircleRegion(const WhatIfState& w, const MapCanvas& c);
// Traces the outline of region from (lat, lon) into w.OutlineLatLons and
// w.OutlinePixels; false, with both emptied, when the start is outside.
bool TraceConeOutline(WhatIfState& w, const MapRegion& region, float lat, float lon, const MapTransform& t);

// Fills the cone and envelope slots and the overlay cone. w must outlive
// the registry.
void InstallWhatIfLayers(PlotLayerRegistry& registry, WhatIfState& w);
