#pragma once
// The pending GIS export as the storm layers see it. The printing and export
// subsystem implements it (ESRI shapefile, MapInfo MIF/MID, ARC generate);
// the layer that a request names writes its features the next time it draws,
// and the feature marked last finishes the files and ends the request.

#include <vector>

#include <QString>

#include "track/TrackState.h"

enum class GisExportKind {
    None = 0,
    ForecastTrack = 1,
    PastTrack = 2,
    BothTracks = 3,
    WindRanges = 4,
    WindSwath = 5,
    ErrorCone = 6,     // the average-error cone or ellipse shown
    WindEnvelope = 7,  // the wind decay envelope shown: one polygon per class, id = its mph label
    RainDay = 8,       // the rainfall forecast day shown: one polygon per contour, id = hundredths of an inch
    FloodOutlook = 9,  // the river flood outlook: one polygon per area, id = category 1..3
};

struct GisPointAttributes {
    QString DateLabel;  // 22 characters
    int WindMph = 0;    // statute miles per hour
};

class GisExportWriter {
public:
    virtual ~GisExportWriter() = default;
    // The pending request; None when no export is pending.
    virtual GisExportKind PendingKind() const = 0;
    // One polygon layer (degrees, longitude west-positive). last finishes the
    // output and ends the request.
    virtual void WritePolygonLayer(const std::vector<GeoPoint>& points, const QString& layerName, bool last) = 0;
    // A point layer with one attribute row per point (file name with "_p"); last
    // finishes the point file but leaves the request pending.
    virtual void WritePointLayer(const std::vector<GeoPoint>& points, const std::vector<GisPointAttributes>& attrs,
                                 bool last) = 0;
    // One line (file name with "_l") with its identifier; last finishes the
    // output and ends the request.
    virtual void WriteLineLayer(const std::vector<GeoPoint>& points, const QString& lineId, bool last) = 0;
    // Ends the pending request without output (a layer found nothing it
    // could write); the caller tells the user why.
    virtual void CancelPending() {}
};
