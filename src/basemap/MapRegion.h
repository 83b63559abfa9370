#pragma once
// A device region in canvas pixels, made of polygons under a fill rule
// (winding by default, as every map layer uses). It answers point-in-region
// tests, combines with other regions, and the canvas can fill, frame or clip
// to it.
//
// Point tests follow the pixel rule of the fills: a pixel is inside when the
// canvas's aliased fill of the region would paint it (pixel centres inside
// the outline, ties settled as the fill settles them). A region of polygons
// with whole-pixel corners answers row by row, each row tested worked out
// once from its edges in the fill's own fixed-point steps; the walk round a
// cone tests only the rows along its edge, however far past the canvas the
// cone reaches. Other regions (those combined with another, whose corners
// fall between pixels) are rasterised once, lazily, into a mask over their
// bounding box, or crossed row by row when the box is too large for a mask.
// A region without any area answers false.

#include <memory>
#include <utility>
#include <vector>

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>

class MapRegion {
public:
    enum class Combine { And, Or, Xor, Diff, Copy };

    MapRegion();
    ~MapRegion();
    MapRegion(const MapRegion& other);
    MapRegion& operator=(const MapRegion& other);
    MapRegion(MapRegion&&) noexcept;
    MapRegion& operator=(MapRegion&&) noexcept;

    // One polygon of count points (pixels); fewer than 3 points make an empty region.
    static MapRegion FromPolygon(const QPoint* points, int count, Qt::FillRule rule = Qt::WindingFill);
    // Several polygons in one array: counts[i] points each, polyCount entries.
    // Under the winding rule overlapping polygons of the same orientation make
    // their union. Returns an empty region when the counts do not fit the
    // point array (a negative count or a sum above pointCount).
    static MapRegion FromPolyPolygon(const QPoint* points, int pointCount, const int* counts, int polyCount,
                                     Qt::FillRule rule = Qt::WindingFill);
    // Pixels left..right-1, top..bottom-1 (the right and bottom edges excluded).
    static MapRegion FromRect(int left, int top, int right, int bottom);

    bool IsEmpty() const;
    QRect BoundingRect() const;
    // Is the pixel (x, y) inside?
    bool Contains(int x, int y) const;
    // The area where point tests are answered from the mask (usually the
    // canvas); tests outside it fall back to an exact but slower outline test.
    // The canvas sets it on the regions it makes.
    void SetTestArea(const QRect& area);
    bool Contains(const QPoint& p) const { return Contains(p.x(), p.y()); }

    // The pixels of area that the region does not cover whole (whose square
    // an edge crosses or that lie outside), as rectangles: a fill of the
    // region in an opaque colour leaves nothing of what lay under the other
    // pixels, smooth or not. For a region that is not made of whole-pixel
    // polygons, all of area.
    QRegion NotWhollyCovered(const QRect& area) const;

    // The pixels of row y that the canvas's aliased fill of the region
    // paints within the test area (see SetTestArea), as runs [first, past
    // last) in order and apart, into runs. False, with runs empty, for a
    // region that is not made of whole-pixel polygons, whose rows are not
    // worked out (the caller paints it through the canvas instead).
    bool RowRuns(int y, std::vector<std::pair<int, int>>& runs) const;
    // The same, safe to ask on several threads at once of a region whose
    // rows a call of RowRuns has already worked out (false otherwise): the
    // row is worked out afresh, not kept.
    bool RowRunsOnAnyThread(int y, std::vector<std::pair<int, int>>& runs) const;

    // This region := this (op) other.
    void CombineWith(const MapRegion& other, Combine op);

    const QPainterPath& Path() const { return path_; }

private:
    void BuildMask() const;
    bool BuildRows(const QRect& rect) const;
    bool RowContains(int x, int y) const;
    bool ExactRowContains(int x, int y) const;
    const int* ExactRow(int y, int& count) const;
    // RowRuns of a region whose mask is built; keep: the row is kept (one
    // thread only), else worked out afresh.
    bool RunsOfRow(int y, std::vector<std::pair<int, int>>& runs, bool keep) const;
    struct Mask;
    struct RowCrossing;
    static void WorkOutRow(const Mask& m, int y, RowCrossing* crossings, std::vector<int>& out);
    static void MergeRuns(const Mask& m, const int* run, int count, std::vector<std::pair<int, int>>& runs);

    QPainterPath path_;
    QRect testArea_;
    mutable std::unique_ptr<Mask> mask_;
};
