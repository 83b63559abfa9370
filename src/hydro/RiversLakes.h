#pragma once
// Rivers and lakes under the river gages: rivers.dat (polylines) and
// lakes.dat (polygons) from the program folder, loaded once when the gage
// display is first switched on, and their two map layers (DrawRivers,
// DrawLakes), drawn while the gage display is on and the map spans 30
// degrees of longitude or less.
//
// Both files are item lists: the shape count S, the point count N (at most
// 32767), then N points of latitude, longitude (degrees west-positive) and a
// start flag (non-zero on the first point of each shape). rivers.dat holds at
// most 9000 polylines, drawn in batches of 1500.

#include <optional>

#include <QByteArray>
#include <QString>

#include "core/Reporter.h"
#include "hydro/RiverState.h"
#include "plot/PlotLayerRegistry.h"

inline constexpr int kRiverBatchLines = 1500;
inline constexpr int kMaxShapePoints = 32767;
inline constexpr int kMaxRiverLines = 9000;

// One file read: the points and the point count of each shape in order.
struct ShapeFile {
    std::vector<ShapePoint> Points;
    std::vector<int> ShapePointCounts;
};
// nullopt for a damaged file: an item that is not a number, fewer points than
// N, more than 32767 points, a first point without a start flag, or a number
// of start flags other than S.
std::optional<ShapeFile> ParseShapeFile(const QByteArray& bytes);
// The batches of at most 1500 polylines; nullopt above 9000 polylines or when
// a batch would start above point 32767.
std::optional<std::vector<RiverBatch>> MakeRiverBatches(const ShapeFile& rivers);

// LoadRiversAndLakes: nothing while configLoaded (RiverGageConfigLoaded) is 0
// or the shapes are loaded. Reads lakes.dat, then rivers.dat; each missing or
// damaged file shows "The file <path> could not be loaded or had errors"
// (both files are tried), and then nothing of either file is kept
// (RiversLakesLoaded stays 0, so the next switch-on tries again).
void LoadRiversAndLakes(const QString& appDir, int16_t configLoaded, RiversAndLakes& shapes, Reporter& reporter);

// DrawRivers: blue polylines, one call per batch.
class RiversLayer : public PlotLayer {
public:
    explicit RiversLayer(RiversAndLakes& shapes) : shapes_(shapes) {}
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;

private:
    RiversAndLakes& shapes_;
};

// DrawLakes: filled with the water colour (outlines only in the swath and
// cone displays and while a display redraws the map over itself); points far
// off the map are held at the map width plus 1000 pixels.
class LakesLayer : public PlotLayer {
public:
    explicit LakesLayer(RiversAndLakes& shapes) : shapes_(shapes) {}
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;

private:
    RiversAndLakes& shapes_;
};

// The rivers and lakes share one layer slot: rivers first, then lakes.
class RiversLakesLayer : public PlotLayer {
public:
    explicit RiversLakesLayer(RiversAndLakes& shapes) : rivers_(shapes), lakes_(shapes) {}
    bool IsOn(const PlotContext& ctx) const override { return rivers_.IsOn(ctx); }
    void Draw(PlotContext& ctx) override
    {
        rivers_.Draw(ctx);
        lakes_.Draw(ctx);
    }

private:
    RiversLayer rivers_;
    LakesLayer lakes_;
};
