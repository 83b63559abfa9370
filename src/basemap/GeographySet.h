#pragma once
// The geography of the base map as loaded from the geography files: land and
// water polygons, state and county outlines, place names. One set is in
// memory at a time (the standard set or the South Pacific one); a reload
// replaces it whole.

#include <cstdint>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QString>

#include "basemap/MapTransform.h"

// One point of a polygon or outline.
struct MapPointRec {
    float Lat = 0;     // degrees north
    float Lon = 0;     // degrees west-positive, 0..360
    int16_t Int1 = 0;  // land, water, state points: start flag (non-zero begins a polygon);
                       // county-outline points: the county number of the outline
    int16_t Int2 = 0;  // county-outline points: start flag; 0 for the other kinds
};

// One place name at its anchor point.
struct PlaceNameRec {
    int16_t Type = 0;        // name class 1..5 (when and how it is drawn); others never drawn
    int16_t AbbrevFlag = 0;  // type 3 only: non-zero = may be shown small and cut to 5 characters
    QString Name;            // 20 characters, blank-padded
    float Lat = 0;           // degrees north
    float Lon = 0;           // degrees west-positive
};

// Polygons (or polylines) of one file in the layout the poly-polygon and
// poly-polyline calls take: all points in one array, the points of each
// polygon in PolyCounts (which add up to the point count). Pixels has one
// entry per point and is overwritten at every draw.
struct PolySet {
    std::vector<MapPointRec> Points;
    std::vector<int> PolyCounts;
    std::vector<QPoint> Pixels;
    // The bounding box of each polygon's Pixels (one per PolyCounts entry),
    // projected with them, so that drawing can pass over what is off the
    // canvas without reading every point.
    std::vector<QRect> Boxes;
    // The bounding box of each polygon's Points in degrees, made at the
    // first projection held within a bound (the points of a loaded set do
    // not change), so that a polygon wholly beyond the bound is held there
    // without projecting each of its points.
    struct DegreeBox {
        float LatMin, LatMax, LonMin, LonMax;
    };
    std::vector<DegreeBox> DegreeBoxes;
    // What Pixels were last projected with (the map's transform and the
    // clamping bound), so that a second projection for the same map is
    // skipped. A layer that writes Pixels itself sets PixelsBound to -1
    // and PixelsStamp to 0.
    MapTransform PixelsFor;
    int PixelsBound = -1;
    // A number of the projection that made Pixels, never given to another
    // (0: not made by a projection): a layer that keeps a picture drawn from
    // Pixels tells by it that they are still those, without comparing every
    // point at each redraw.
    uint64_t PixelsStamp = 0;

    int PointCount() const { return static_cast<int>(Points.size()); }
    int PolyCount() const { return static_cast<int>(PolyCounts.size()); }
    // Boxes when they belong to Pixels as they stand, else null.
    const QRect* BoxesOrNull() const
    {
        return Boxes.size() == PolyCounts.size() && Pixels.size() == Points.size() ? Boxes.data() : nullptr;
    }
    bool operator==(const PolySet& o) const
    {
        if (Points.size() != o.Points.size() || PolyCounts != o.PolyCounts)
            return false;
        for (size_t i = 0; i < Points.size(); ++i) {
            const MapPointRec &a = Points[i], &b = o.Points[i];
            if (a.Lat != b.Lat || a.Lon != b.Lon || a.Int1 != b.Int1 || a.Int2 != b.Int2)
                return false;
        }
        return true;
    }
};

// The stretches of one 5-degree grid line that lie over the sea.
// For a parallel the ends are longitudes, for a meridian latitudes. An end
// that reaches the open sea at the limit of the basin stands for the map edge
// (OpenLow: the east edge of a parallel or the south edge of a meridian;
// OpenHigh: the west edge or the north edge).
struct GridInterval {
    float Low = 0;
    float High = 0;
    bool OpenLow = false;
    bool OpenHigh = false;
};
struct GridLine {
    int Value = 0;  // latitude of a parallel (negative south) or longitude of a meridian
    std::vector<GridInterval> Intervals;
};
struct GridTables {
    std::vector<GridLine> Parallels;  // in drawing order
    std::vector<GridLine> Meridians;  // in drawing order
};

struct GeographySet {
    PolySet Land;
    PolySet Water;
    PolySet States;                     // polylines
    PolySet CountyLines;                // polylines
    int32_t CountyLineCountyCount = 0;  // header of the county-outline file; not used
    std::vector<PlaceNameRec> PlaceNames;
    bool SouthPacific = false;  // which set this is
    // The water stretches of the 5-degree lines, derived from Land at load.
    GridTables Grid;
};
