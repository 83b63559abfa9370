#pragma once
// The GIS export writers. While an export is pending (OutputState's
// GISExportKind and GISExportPath) the storm layers hand each ring, line
// and point list of the chosen field to one of three writers: polygons to
// the main file, points to base + "_p", lines to base + "_l". The format is
// the main path's ending: ".shp" (ESRI shapefile: .shp, .shx, .dbf),
// ".mif" (MapInfo MIF/MID) or ".gen" (ARC generate).
//
// A writer gathers its parts in memory and writes its files whole (aside,
// then renamed) with the part marked last, so an export that never
// completes leaves the files of an earlier export untouched, and a failed
// export never leaves half a file.

#include <array>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "plot/GisExportWriter.h"
#include "track/TrackState.h"

class Reporter;
struct OutputState;

// A coordinate as the export files carry it: rounded to hundredths, no
// leading zero before the point (".50", "-.25", "-80.50").
QString GisCoordText(double value);
// x (east-positive longitude) of a west-positive 0..360 longitude, and y.
double GisX(float lonWest);
// Closes the ring (appends its first point) and tells whether it runs
// clockwise on a north-up map; a ring of no area counts as counter-clockwise.
bool CloseRingIsClockwise(std::vector<GeoPoint>& ring);

class GisExporter : public GisExportWriter {
public:
    // out and reporter are borrowed and must outlive the exporter.
    GisExporter(OutputState& out, Reporter& reporter);

    // A new export of kind (1..9) to path; every writer starts afresh, also
    // after an export that never reached its last part.
    void Begin(int kind, const QString& path);

    // GisExportWriter: kinds 1..5 are drawn by the storm layers, 6 by the
    // cone layers, 7 by the wind decay envelope layer, 8 and 9 by the
    // rainfall and flood outlook layers.
    GisExportKind PendingKind() const override;
    void WritePolygonLayer(const std::vector<GeoPoint>& points, const QString& layerName, bool last) override;
    void WritePointLayer(const std::vector<GeoPoint>& points, const std::vector<GisPointAttributes>& attrs,
                         bool last) override;
    void WriteLineLayer(const std::vector<GeoPoint>& points, const QString& lineId, bool last) override;
    void CancelPending() override;

    // Parts written in the running export by each writer (0 polygon, 1 point, 2 line).
    int PartCount(int writer) const { return writers_[static_cast<size_t>(writer)].PartCount; }

private:
    enum class Format { None, Shape, MapInfo, Generate };
    enum Kind { Polygon = 0, Point = 1, Line = 2 };
    struct Writer {
        int PartCount = 0;
        Format Fmt = Format::None;
        QString MainPath;  // the writer's .shp/.mif/.gen
        // shapefile
        int32_t NextRecordPos = 100;
        int32_t NextRecordNumber = 1;
        int32_t MainFileWords = 0;
        std::array<double, 4> LayerBox{};  // smallest Lon, largest Lon, largest Lat, smallest Lat
        QByteArray Shp, Shx, Dbf;
        // MapInfo and generate
        QStringList Mif, Mid, Gen;
    };

    // The common steps of a part: true when the part is to be written.
    bool StartPart(Kind k);
    void EndPart(Kind k, bool last);
    void Finish(Kind k);
    void ShapeRecord(Writer& w, int shapeType, const std::vector<GeoPoint>& pts);
    void WidenBox(Writer& w, const std::vector<GeoPoint>& pts);

    OutputState& out_;
    Reporter& reporter_;
    std::array<Writer, 3> writers_;
};
