#pragma once
// Custom text annotations: short texts the user places on the map, anchored
// at a latitude and longitude (they move with the map) or at a place in the
// map window (they keep it whatever the extent). At most 30; they last until
// the program ends. Texts are printed as plain text, never as markup.
// Switch: AnnotOn (-1 on); the store is PlotState::Annotations.

#include <vector>

#include <QString>

#include "basemap/MapExtent.h"
#include "plot/AnnotationRec.h"
#include "plot/PlotLayer.h"

class Reporter;
struct PlotState;

// Line width W (characters) and line height L (pixels) of a font size:
// 8 -> 50, 15; 10 -> 30, 20; 14 or any other -> 20, 25.
struct AnnotationMetrics {
    int Width = 50;
    int LineHeight = 15;
};
AnnotationMetrics AnnotationMetricsFor(int textSize);

// The printed lines of a text: a line breaks at the first blank past W
// characters (the blank is dropped; a word is never cut) and at every line
// end. CR LF counts as one line end; a lone CR or LF is one line end too and
// the character after it is kept. A text ending with a line end prints no
// empty last line; an empty text prints nothing.
std::vector<QString> SplitAnnotationLines(const QString& text, int width);

// Map point (x = longitude west-positive, y = latitude) of line 1 of an
// annotation on the extent: the anchor itself, or for a screen-placed one
// the stored fractions held to 0.3..0.97 across and 0.35..0.97 up.
QPointF AnnotationDrawOrigin(const AnnotationRec& a, const MapExtent& extent);
// The point the nearest search measures to: the anchor, or for a
// screen-placed one its stored fractions (not held) on the extent.
QPointF AnnotationAnchorPoint(const AnnotationRec& a, const MapExtent& extent);

// Adds the dialog's text at the clicked point with the dialog settings of
// the store. A text of blanks only adds nothing and hides the annotations
// (returns false). A 31st annotation replaces the 30th after the message
// "Max custom annotations allowed is  30". Keeps flags.AnnotationCount.
bool AddAnnotation(AnnotationStore& store, PlotState& flags, const QString& text, float pickLat, float pickLon,
                   const MapExtent& extent, Reporter& reporter);
// Index (0-based) of the annotation nearest to the point by |dlat| + |dlon|
// (the earlier one of equal distances); -1 when there is none.
int NearestAnnotation(const AnnotationStore& store, float pickLat, float pickLon, const MapExtent& extent);
// "Move Nearest Text Here": false (nothing to redraw) without annotations.
bool MoveNearestAnnotation(AnnotationStore& store, float pickLat, float pickLon, const MapExtent& extent);
// "Clear Nearest Custom Text": false without annotations. AnnotOn stays.
bool RemoveNearestAnnotation(AnnotationStore& store, PlotState& flags, float pickLat, float pickLon,
                             const MapExtent& extent);
// "Clear All Custom Text": empties the store and hides.
void ClearAllAnnotations(AnnotationStore& store, PlotState& flags);
// "Toggle Custom Text".
void ToggleAnnotations(PlotState& flags);

class AnnotationsLayer : public PlotLayer {
public:
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;
};
