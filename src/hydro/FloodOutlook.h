#pragma once
// The national river flood outlook: the outlook file (latest.rfo in the rain
// folder, or an older *.rfo the user picks) and its map layer
// (DrawRiverFloodOutlook): polygon outlines coloured by the threat, a label
// with the time frame at each polygon, and a white band along the bottom
// edge with the issue text and the legend.
//
// The file is a list of items: a header line (ignored), the issue text, the
// polygon count n (0: no flooding expected), the total point count, then per
// polygon its point count m, the category code (0 possible, 1 likely, 2
// imminent or occurring), the label and m points as longitude (either sign
// for west) and latitude.

#include <optional>

#include <QByteArray>
#include <QString>

#include "core/Reporter.h"
#include "hydro/RiverState.h"
#include "plot/PlotLayerRegistry.h"

// Legend text (" Possible", " Likely", " Imminent or Occurring") and colour
// of a category; categories above 3 look like 3, below 1 like 1.
QString FloodCategoryLegend(int category);
uint32_t FloodCategoryColor(int category);
// Outline width: 2 pixels; 4 for categories 2 and 3 while the map spans
// less than 15 degrees of longitude (closeZoom).
int FloodOutlineWidth(int category, bool closeZoom);

// nullopt for a damaged file: an item missing or not a number, a negative
// count, or more points than the total point count.
std::optional<FloodOutlook> ParseFloodOutlook(const QByteArray& bytes);

// <appDir>/rain/latest.rfo, its folder and name found without regard to letter case.
QString LatestRFOPath(const QString& appDir);
// A path counts as a latest file when it contains LATEST in any case.
bool IsLatestRFOPath(const QString& path);

// LoadRFOFile's reading step for the file at path. A file with polygons
// replaces the outlook and sets rfoLoaded to -1; a file without polygons
// keeps no polygons, sets NoFlooding and leaves rfoLoaded as it was; a file
// that cannot be read or is damaged shows "unable to load file <path> ..."
// and keeps the outlook loaded before (rfoLoaded unchanged). In every case
// each county's outlook result is cleared (countyCount entries), to be
// found again by the county test. Returns whether the file was read.
bool LoadRFOFile(const QString& path, RiverState& river, int16_t& rfoLoaded, int countyCount, Reporter& reporter);
QString RFOLoadFailedText(const QString& path);

// The issue text as captions show it: a sample's own "SAMPLE DATA - " lead
// removed, as its captions lead with SAMPLE DATA already.
QString FloodIssuedText(const FloodOutlook& o);
// The title of the band: "NWS River Flood Outlook " + the issue text, with
// "   NO FLOODING EXPECTED" after it for an outlook without polygons; led by
// "SAMPLE DATA - " for a sample outlook.
QString FloodOutlookTitle(const FloodOutlook& o);

class FloodOutlookLayer : public PlotLayer {
public:
    // river must outlive the layer.
    explicit FloodOutlookLayer(const RiverState& river) : river_(river) {}
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;

private:
    // A pending GIS export of the outlook: one polygon per area in file
    // order, identified by its category "1".."3"; an outlook without areas
    // ends the export with a message.
    void ExportAreas(PlotContext& ctx) const;
    const RiverState& river_;
};
