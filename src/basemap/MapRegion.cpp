#include "basemap/MapRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QImage>
#include <QPainter>
#include <QPolygonF>

// A crossing of an edge with a row: the pixel where the edge meets the row
// and the edge's direction.
struct MapRegion::RowCrossing {
    int x;
    int dir;
};

// For polygons with whole-pixel corners, their edges by band of rows and the
// painted runs of each row tested so far. Otherwise one bit a pixel, row by
// row, each row a whole number of 64-bit words; or, for a box too large for
// that, the outline's edges by band of rows and the crossings of each row
// tested so far.
struct MapRegion::Mask {
    QRect rect;  // pixels covered by the bits (or answered by rows)
    QRect box;   // the region's bounding box
    int wordsPerRow = 0;
    std::vector<uint64_t> bits;

    bool byRows = false;
    bool evenOdd = false;
    struct Edge {
        double x0, y0, x1, y1;  // y0 < y1
        int dir;                // +1 downward in the path, -1 upward
    };
    std::vector<Edge> edges;
    // Edges meeting each band of kRowBand rows from rect.top(): those of
    // band b are bandEdges[bandStart[b] .. bandStart[b + 1]).
    std::vector<int> bandStart;
    std::vector<int> bandEdges;
    // The crossings of each row tested so far (by row from rect.top()), in
    // the order the edges come: row r's are crossX / crossDir[rowStart[r] ..
    // rowStart[r] + rowCount[r]); rowStart -1 while the row is not made.
    std::vector<int> rowStart;
    std::vector<int> rowCount;
    std::vector<double> crossX;
    std::vector<int> crossDir;

    // Whole-pixel polygons: each row's painted runs, worked out the way the
    // canvas's aliased fill finds them, so no mask is ever painted.
    bool exact = false;
    bool unionOfPolygons = false;  // pixels any one polygon fills (all run the same way round)
    struct FixedEdge {
        int64_t x0;     // x + 0.5 at the edge's upper end, 16.16 fixed point
        int64_t slope;  // x step a row, 16.16 fixed point
        int top;        // first row met
        int rows;       // rows met
        int dir;        // +1 downward in the path, -1 upward
        int polygon;
    };
    std::vector<FixedEdge> fixedEdges;
    // Row r's runs are runs[2 * k], runs[2 * k + 1] (first pixel, one past
    // the last) for k in [rowStart[r], rowStart[r] + rowCount[r]).
    std::vector<int> runs;
    std::vector<RowCrossing> crossings;  // room for a row's crossings
};

namespace {

// The fill is painted a band of rows at a time into a 32-bit scratch image
// kept from call to call and then packed into the bits. A 32-bit opaque fill
// is a plain run of stores for every span, where an 8-bit image sends each
// batch of spans through the painter's worker threads; and a fresh 32-bit
// image of the whole box would fault in a page every 1024 pixels. Every band
// is exactly as wide as the mask: the painter moves an edge that leaves the
// image sideways onto the image's border, so a narrower band would change
// the pixels near its sides, whereas cutting the rows off above and below
// leaves each remaining row's pixels as they are.
constexpr int kBandPixels = 1 << 20;  // scratch size (4 MB)
constexpr int kMaxBandRows = 256;
// Boxes above this many pixels are answered row by row.
constexpr long long kMaxMaskPixels = 4LL << 20;
constexpr int kRowBand = 32;
// Edges of whole-pixel polygons by band of this many rows.
constexpr int kExactRowBand = 16;

std::vector<uint32_t>& Scratch()
{
    thread_local std::vector<uint32_t> scratch;
    return scratch;
}

// Packs one row of the band (filled pixels white, the rest black) into bits,
// the pixel at x in bit x % 64 of word x / 64.
void PackRow(const uint32_t* px, int w, uint64_t* out)
{
    int x0 = 0;
#if defined(__SSE2__)
    // The lowest blue bit, moved up to the sign, gives four pixels a step.
    for (; x0 + 64 <= w; x0 += 64) {
        uint64_t word = 0;
        for (int k = 0; k < 64; k += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x0 + k));
            word |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(v, 31)))) << k;
        }
        out[x0 / 64] = word;
    }
#endif
    for (; x0 < w; x0 += 64) {
        const int n = std::min(64, w - x0);
        uint64_t word = 0;
        for (int k = 0; k < n; ++k)
            word |= static_cast<uint64_t>(px[x0 + k] & 1u) << k;
        out[x0 / 64] = word;
    }
}

// The runs of pixels, [first, past last), where the winding of the
// crossings is nonzero, or odd under the even-odd rule.
template <class Crossing>
void AppendRuns(Crossing* c, int n, bool evenOdd, std::vector<int>& runs)
{
    if (n > 16) {
        std::sort(c, c + n, [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    } else {
        for (int i = 1; i < n; ++i) {
            const Crossing v = c[i];
            int j = i - 1;
            for (; j >= 0 && c[j].x > v.x; --j)
                c[j + 1] = c[j];
            c[j + 1] = v;
        }
    }
    int winding = 0;
    for (int i = 0; i < n;) {
        const int x = c[i].x;
        for (; i < n && c[i].x == x; ++i)
            winding += c[i].dir;
        const bool in = evenOdd ? (winding & 1) != 0 : winding != 0;
        if (!in || i == n)
            continue;
        runs.push_back(x);
        runs.push_back(c[i].x);
    }
}

// The edges meeting each band: bandEdges[bandStart[b] .. bandStart[b + 1])
// are the indices of the edges whose first..last band (spans) includes b.
void IndexEdgesByBand(const std::vector<std::pair<int, int>>& spans, int bands, std::vector<int>& bandStart,
                      std::vector<int>& bandEdges)
{
    bandStart.assign(static_cast<size_t>(bands) + 1, 0);
    for (const auto& [b0, b1] : spans)
        for (int band = b0; band <= b1; ++band)
            ++bandStart[static_cast<size_t>(band) + 1];
    for (int band = 0; band < bands; ++band)
        bandStart[static_cast<size_t>(band) + 1] += bandStart[static_cast<size_t>(band)];
    bandEdges.resize(static_cast<size_t>(bandStart.back()));
    std::vector<int> fill(bandStart.begin(), bandStart.end() - 1);
    for (size_t i = 0; i < spans.size(); ++i)
        for (int band = spans[i].first; band <= spans[i].second; ++band)
            bandEdges[static_cast<size_t>(fill[static_cast<size_t>(band)]++)] = static_cast<int>(i);
}

}  // namespace

MapRegion::MapRegion()
{
    path_.setFillRule(Qt::WindingFill);
}

MapRegion::~MapRegion() = default;

MapRegion::MapRegion(const MapRegion& other) : path_(other.path_), testArea_(other.testArea_) {}

MapRegion& MapRegion::operator=(const MapRegion& other)
{
    if (this != &other) {
        path_ = other.path_;
        testArea_ = other.testArea_;
        mask_.reset();
    }
    return *this;
}

MapRegion::MapRegion(MapRegion&&) noexcept = default;
MapRegion& MapRegion::operator=(MapRegion&&) noexcept = default;

MapRegion MapRegion::FromPolygon(const QPoint* points, int count, Qt::FillRule rule)
{
    MapRegion r;
    r.path_.setFillRule(rule);
    if (points == nullptr || count < 3)
        return r;
    r.path_.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        r.path_.lineTo(points[i]);
    r.path_.closeSubpath();
    return r;
}

MapRegion MapRegion::FromPolyPolygon(const QPoint* points, int pointCount, const int* counts, int polyCount,
                                     Qt::FillRule rule)
{
    MapRegion r;
    r.path_.setFillRule(rule);
    if (points == nullptr || counts == nullptr || polyCount <= 0 || pointCount <= 0)
        return r;
    long long total = 0;
    for (int i = 0; i < polyCount; ++i) {
        if (counts[i] < 0)
            return r;
        total += counts[i];
    }
    if (total > pointCount)
        return r;
    int at = 0;
    for (int i = 0; i < polyCount; ++i) {
        const int n = counts[i];
        if (n >= 3) {
            r.path_.moveTo(points[at]);
            for (int k = 1; k < n; ++k)
                r.path_.lineTo(points[at + k]);
            r.path_.closeSubpath();
        }
        at += n;
    }
    return r;
}

MapRegion MapRegion::FromRect(int left, int top, int right, int bottom)
{
    MapRegion r;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (right > left && bottom > top)
        r.path_.addRect(QRectF(left, top, right - left, bottom - top));
    return r;
}

bool MapRegion::IsEmpty() const
{
    return path_.isEmpty() || BoundingRect().isEmpty();
}

QRect MapRegion::BoundingRect() const
{
    const QRectF b = path_.boundingRect();
    if (b.isEmpty())
        return {};
    return b.toAlignedRect();
}

void MapRegion::BuildMask() const
{
    mask_ = std::make_unique<Mask>();
    QRect rect = BoundingRect();
    mask_->box = rect;
    // Regions of the map never need more than a few canvas widths; a mask of
    // that bound keeps a degenerate outline from asking for gigabytes.
    constexpr int kMaxSide = 8000;
    rect = rect.intersected(testArea_.isEmpty() ? QRect(-kMaxSide / 2, -kMaxSide / 2, kMaxSide, kMaxSide) : testArea_);
    if (rect.isEmpty())
        return;
    if (BuildRows(rect))
        return;
    const int w = rect.width();
    const int h = rect.height();
    if (static_cast<long long>(w) * h > kMaxMaskPixels) {
        Mask& m = *mask_;
        m.rect = rect;
        m.byRows = true;
        m.evenOdd = path_.fillRule() == Qt::OddEvenFill;
        const int bands = (h + kRowBand - 1) / kRowBand;
        // The edges with the rows they cross, then counted into their bands.
        std::vector<std::pair<int, int>> spans;  // first and last band of each edge
        for (const QPolygonF& poly : path_.toSubpathPolygons()) {
            const int n = static_cast<int>(poly.size());
            for (int i = 0; i < n; ++i) {
                const QPointF& a = poly[i];
                const QPointF& b = poly[(i + 1) % n];
                if (a.y() == b.y())
                    continue;
                const Mask::Edge e = a.y() < b.y() ? Mask::Edge{a.x(), a.y(), b.x(), b.y(), 1}
                                                   : Mask::Edge{b.x(), b.y(), a.x(), a.y(), -1};
                // Rows whose centre line y + 0.5 lies in [y0, y1).
                const int first = std::max(static_cast<int>(std::ceil(e.y0 - 0.5)), rect.top());
                const int last = std::min(static_cast<int>(std::ceil(e.y1 - 0.5)) - 1, rect.bottom());
                if (first > last)
                    continue;
                m.edges.push_back(e);
                spans.emplace_back((first - rect.top()) / kRowBand, (last - rect.top()) / kRowBand);
            }
        }
        IndexEdgesByBand(spans, bands, m.bandStart, m.bandEdges);
        m.rowStart.assign(static_cast<size_t>(h), -1);
        m.rowCount.assign(static_cast<size_t>(h), 0);
        return;
    }
    const int wordsPerRow = (w + 63) / 64;
    const int bandRows = std::clamp(kBandPixels / w, 1, kMaxBandRows);
    std::vector<uint32_t>& scratch = Scratch();
    try {
        mask_->bits.assign(static_cast<size_t>(wordsPerRow) * static_cast<size_t>(h), 0);
        if (scratch.size() < static_cast<size_t>(w) * static_cast<size_t>(bandRows))
            scratch.resize(static_cast<size_t>(w) * static_cast<size_t>(bandRows));
    } catch (const std::bad_alloc&) {
        mask_->bits.clear();
        return;
    }
    QImage band(reinterpret_cast<uchar*>(scratch.data()), w, bandRows, static_cast<qsizetype>(w) * 4,
                QImage::Format_RGB32);
    if (band.isNull()) {
        mask_->bits.clear();
        return;
    }
    mask_->rect = rect;
    mask_->wordsPerRow = wordsPerRow;
    // Polygons that all run the same way round fill, under the winding rule,
    // the union of their own fills: filled one by one they give the same
    // pixels at a lower cost than the whole outline (a cone's circles
    // overlap many times over).
    QList<QPolygonF> polygons;
    if (path_.fillRule() == Qt::WindingFill) {
        polygons = path_.toSubpathPolygons();
        int sign = 0;
        for (const QPolygonF& poly : polygons) {
            double twiceArea = 0;
            for (qsizetype i = 0; i < poly.size(); ++i) {
                const QPointF& a = poly[i];
                const QPointF& b = poly[(i + 1) % poly.size()];
                twiceArea += a.x() * b.y() - b.x() * a.y();
            }
            const int s = twiceArea > 0 ? 1 : twiceArea < 0 ? -1 : 0;
            if (s == 0 || (sign != 0 && s != sign)) {
                polygons.clear();
                break;
            }
            sign = s;
        }
    }
    for (int top = 0; top < h; top += bandRows) {
        band.fill(0);
        {
            QPainter p(&band);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.translate(-rect.left(), -(rect.top() + top));
            if (polygons.empty()) {
                p.fillPath(path_, QColor(255, 255, 255));
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255));
                for (const QPolygonF& poly : polygons)
                    p.drawPolygon(poly, Qt::WindingFill);
            }
        }
        const int rows = std::min(bandRows, h - top);
        for (int r = 0; r < rows; ++r)
            PackRow(scratch.data() + static_cast<size_t>(r) * static_cast<size_t>(w), w,
                    mask_->bits.data() + static_cast<size_t>(top + r) * static_cast<size_t>(wordsPerRow));
    }
}

bool MapRegion::BuildRows(const QRect& rect) const
{
    // Whole-pixel outlines only (those of polygons and rectangles): the
    // corners of combined regions fall between pixels and are filled by the
    // mask. Coordinates are held to where the fixed-point steps cannot
    // overflow, and the rows to what a few canvases need.
    constexpr double kMaxCoord = 1 << 22;
    constexpr int kMaxRows = 1 << 17;
    if (rect.height() > kMaxRows)
        return false;
    const int elements = path_.elementCount();
    std::vector<std::vector<QPoint>> polygons;
    for (int i = 0; i < elements; ++i) {
        const QPainterPath::Element e = path_.elementAt(i);
        if (e.type != QPainterPath::MoveToElement && e.type != QPainterPath::LineToElement)
            return false;
        if (!(std::abs(e.x) <= kMaxCoord && std::abs(e.y) <= kMaxCoord) || e.x != std::floor(e.x) ||
            e.y != std::floor(e.y))
            return false;
        if (e.type == QPainterPath::MoveToElement || polygons.empty())
            polygons.emplace_back();
        polygons.back().emplace_back(static_cast<int>(e.x), static_cast<int>(e.y));
    }
    Mask& m = *mask_;
    m.rect = rect;
    m.exact = true;
    m.evenOdd = path_.fillRule() == Qt::OddEvenFill;
    // As the mask fills them: polygons that all run the same way round one
    // by one (their union), others as one outline under the path's rule.
    if (!m.evenOdd) {
        int sign = 0;
        m.unionOfPolygons = true;
        for (const std::vector<QPoint>& poly : polygons) {
            long long twiceArea = 0;
            for (size_t i = 0; i < poly.size(); ++i) {
                const QPoint& a = poly[i];
                const QPoint& b = poly[(i + 1) % poly.size()];
                twiceArea += static_cast<long long>(a.x()) * b.y() - static_cast<long long>(b.x()) * a.y();
            }
            const int s = twiceArea > 0 ? 1 : twiceArea < 0 ? -1 : 0;
            if (s == 0 || (sign != 0 && s != sign)) {
                m.unionOfPolygons = false;
                break;
            }
            sign = s;
        }
    }
    const int bands = (rect.height() + kExactRowBand - 1) / kExactRowBand;
    std::vector<std::pair<int, int>> spans;  // first and last band of each edge
    for (size_t p = 0; p < polygons.size(); ++p) {
        const std::vector<QPoint>& poly = polygons[p];
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            QPoint a = poly[i];
            QPoint b = poly[(i + 1) % n];
            int dir = 1;
            if (a.y() > b.y()) {
                std::swap(a, b);
                dir = -1;
            }
            // Rows a.y .. b.y - 1: those whose centre line lies in [a.y, b.y).
            const int first = std::max(a.y(), rect.top());
            const int last = std::min(b.y() - 1, rect.bottom());
            if (first > last)
                continue;
            Mask::FixedEdge e{};
            e.x0 = static_cast<int64_t>(a.x()) * 65536 + 32768;
            e.slope =
                static_cast<int64_t>(static_cast<double>(b.x() - a.x()) / static_cast<double>(b.y() - a.y()) * 65536.0);
            e.top = a.y();
            e.rows = b.y() - a.y();
            e.dir = dir;
            e.polygon = static_cast<int>(p);
            m.fixedEdges.push_back(e);
            spans.emplace_back((first - rect.top()) / kExactRowBand, (last - rect.top()) / kExactRowBand);
        }
    }
    IndexEdgesByBand(spans, bands, m.bandStart, m.bandEdges);
    int most = 0;
    for (int band = 0; band < bands; ++band)
        most = std::max(most, m.bandStart[static_cast<size_t>(band) + 1] - m.bandStart[static_cast<size_t>(band)]);
    m.crossings.resize(static_cast<size_t>(most));
    m.rowStart.assign(static_cast<size_t>(rect.height()), -1);
    m.rowCount.assign(static_cast<size_t>(rect.height()), 0);
    return true;
}

void MapRegion::WorkOutRow(const Mask& m, int y, RowCrossing* crossings, std::vector<int>& out)
{
    const size_t index = static_cast<size_t>(y - m.rect.top());
    int count = 0;
    const size_t band = index / kExactRowBand;
    const int* edge = m.bandEdges.data() + m.bandStart[band];
    const int* end = m.bandEdges.data() + m.bandStart[band + 1];
    // The band's edges come polygon by polygon; the union's runs are
    // those of each polygon, which may overlap.
    int polygon = -1;
    const auto flush = [&m, crossings, &count, &out]() {
        if (count == 2) {
            const int a = std::min(crossings[0].x, crossings[1].x);
            const int b = std::max(crossings[0].x, crossings[1].x);
            if (a < b) {
                out.push_back(a);
                out.push_back(b);
            }
        } else if (count > 0) {
            AppendRuns(crossings, count, m.evenOdd, out);
        }
        count = 0;
    };
    for (; edge != end; ++edge) {
        const Mask::FixedEdge& e = m.fixedEdges[static_cast<size_t>(*edge)];
        const int r = y - e.top;
        if (static_cast<unsigned>(r) >= static_cast<unsigned>(e.rows))
            continue;
        if (m.unionOfPolygons && e.polygon != polygon) {
            flush();
            polygon = e.polygon;
        }
        // The pixel where the edge meets the row: the canvas's aliased
        // fill steps each edge down its rows in 16.16 fixed point from x
        // + 0.5 at its upper end (the product floored, an arithmetic
        // shift) and takes the whole part. Worked out from the row
        // directly, this is the value the stepping reaches.
        const int64_t fx = e.x0 + ((e.slope * (static_cast<int64_t>(r) * 65536 + 32768)) >> 16);
        crossings[count++] = RowCrossing{static_cast<int>(fx >> 16), e.dir};
    }
    flush();
}

const int* MapRegion::ExactRow(int y, int& rowCount) const
{
    Mask& m = *mask_;
    const size_t index = static_cast<size_t>(y - m.rect.top());
    if (m.rowStart[index] < 0) {
        const int start = static_cast<int>(m.runs.size() / 2);
        WorkOutRow(m, y, m.crossings.data(), m.runs);
        m.rowStart[index] = start;
        m.rowCount[index] = static_cast<int>(m.runs.size() / 2) - start;
    }
    rowCount = m.rowCount[index];
    return m.runs.data() + 2 * static_cast<size_t>(m.rowStart[index]);
}

bool MapRegion::ExactRowContains(int x, int y) const
{
    int count = 0;
    const int* run = ExactRow(y, count);
    for (int k = 0; k < count; ++k, run += 2)
        if (x >= run[0] && x < run[1])
            return true;
    return false;
}

bool MapRegion::RowRuns(int y, std::vector<std::pair<int, int>>& runs) const
{
    if (!path_.isEmpty() && !mask_)
        BuildMask();
    return RunsOfRow(y, runs, true);
}

bool MapRegion::RowRunsOnAnyThread(int y, std::vector<std::pair<int, int>>& runs) const
{
    if (!path_.isEmpty() && !mask_) {
        runs.clear();
        return false;
    }
    return RunsOfRow(y, runs, false);
}

bool MapRegion::RunsOfRow(int y, std::vector<std::pair<int, int>>& runs, bool keep) const
{
    runs.clear();
    if (path_.isEmpty())
        return true;
    const Mask& m = *mask_;
    // Off the test area altogether: nothing painted there.
    if (m.rect.isEmpty())
        return true;
    if (!m.exact)
        return false;
    if (y < m.rect.top() || y > m.rect.bottom())
        return true;
    if (keep) {
        int count = 0;
        const int* run = ExactRow(y, count);
        MergeRuns(m, run, count, runs);
        return true;
    }
    thread_local std::vector<RowCrossing> crossings;
    thread_local std::vector<int> row;
    if (crossings.size() < m.crossings.size())
        crossings.resize(m.crossings.size());
    row.clear();
    WorkOutRow(m, y, crossings.data(), row);
    MergeRuns(m, row.data(), static_cast<int>(row.size() / 2), runs);
    return true;
}

void MapRegion::MergeRuns(const Mask& m, const int* run, int count, std::vector<std::pair<int, int>>& runs)
{
    const int left = m.rect.left(), right = m.rect.right() + 1;
    for (int k = 0; k < count; ++k, run += 2) {
        const int a = std::max(run[0], left), b = std::min(run[1], right);
        if (a < b)
            runs.emplace_back(a, b);
    }
    // The runs of a union's polygons come polygon by polygon and overlap.
    std::sort(runs.begin(), runs.end());
    size_t kept = 0;
    for (size_t k = 1; k < runs.size(); ++k) {
        if (runs[k].first <= runs[kept].second)
            runs[kept].second = std::max(runs[kept].second, runs[k].second);
        else
            runs[++kept] = runs[k];
    }
    if (!runs.empty())
        runs.resize(kept + 1);
}

bool MapRegion::Contains(int x, int y) const
{
    if (!mask_) {
        if (path_.isEmpty())
            return false;
        BuildMask();
    }
    const QRect& r = mask_->rect;
    if (x < r.left() || x > r.right() || y < r.top() || y > r.bottom()) {
        const QRect& box = mask_->box;
        if (x < box.left() || x > box.right() || y < box.top() || y > box.bottom() || path_.isEmpty())
            return false;
        return path_.contains(QPointF(x + 0.5, y + 0.5));
    }
    if (mask_->exact)
        return ExactRowContains(x, y);
    if (mask_->byRows)
        return RowContains(x, y);
    const int col = x - mask_->rect.left();
    const uint64_t word =
        mask_->bits[static_cast<size_t>(y - mask_->rect.top()) * static_cast<size_t>(mask_->wordsPerRow) +
                    static_cast<size_t>(col / 64)];
    return ((word >> (col % 64)) & 1u) != 0;
}

bool MapRegion::RowContains(int x, int y) const
{
    Mask& m = *mask_;
    const size_t index = static_cast<size_t>(y - m.rect.top());
    if (m.rowStart[index] < 0) {
        m.rowStart[index] = static_cast<int>(m.crossX.size());
        const double yc = y + 0.5;
        const size_t band = index / kRowBand;
        for (int k = m.bandStart[band]; k < m.bandStart[band + 1]; ++k) {
            const Mask::Edge& edge = m.edges[static_cast<size_t>(m.bandEdges[static_cast<size_t>(k)])];
            if (yc < edge.y0 || yc >= edge.y1)
                continue;
            m.crossX.push_back(edge.x0 + (yc - edge.y0) * (edge.x1 - edge.x0) / (edge.y1 - edge.y0));
            m.crossDir.push_back(m.evenOdd ? 1 : edge.dir);
        }
        m.rowCount[index] = static_cast<int>(m.crossX.size()) - m.rowStart[index];
    }
    // The winding of the crossings left of the pixel centre or on it: a
    // fill paints a pixel whose centre lies on the edge where it enters.
    // A row has a few hundred crossings at most and is tested a few times
    // where the walk passes: summed as they come, not sorted.
    const double xc = x + 0.5;
    const double* cx = m.crossX.data() + m.rowStart[index];
    const int* dir = m.crossDir.data() + m.rowStart[index];
    const int n = m.rowCount[index];
    int w = 0;
    for (int i = 0; i < n; ++i)
        w += cx[i] <= xc ? dir[i] : 0;
    return m.evenOdd ? (w % 2) != 0 : w != 0;
}

QRegion MapRegion::NotWhollyCovered(const QRect& area) const
{
    if (area.isEmpty())
        return {};
    MapRegion rows = *this;
    rows.SetTestArea(area);
    rows.mask_ = std::make_unique<Mask>();
    if (IsEmpty() || !rows.BuildRows(area))
        return QRegion(area);
    const Mask& m = *rows.mask_;
    // A pixel is covered whole when its centre is inside and no edge
    // crosses its square: an edge that does spans the row from its top to
    // its bottom (the corners are whole pixels), so the columns it passes
    // within the row, and one either side, are left out.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> inside;   // this row's covered runs
    std::vector<std::pair<int, int>> crossed;  // columns edges pass
    std::vector<std::pair<int, int>> last;
    std::vector<std::pair<int, int>> centre;
    std::vector<std::pair<int, int>> outside;
    size_t lastFirst = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        crossed.clear();
        const size_t index = static_cast<size_t>(y - m.rect.top());
        const size_t band = index / kExactRowBand;
        for (int k = m.bandStart[band]; k < m.bandStart[band + 1]; ++k) {
            const Mask::FixedEdge& e = m.fixedEdges[static_cast<size_t>(m.bandEdges[static_cast<size_t>(k)])];
            if (y < e.top || y >= e.top + e.rows)
                continue;
            // x at the row's top and bottom lines, from x + 0.5 at the top.
            const double x0 = (static_cast<double>(e.x0) - 32768.0) / 65536.0;
            const double slope = static_cast<double>(e.slope) / 65536.0;
            const double a = x0 + slope * (y - e.top);
            const double b = a + slope;
            crossed.emplace_back(static_cast<int>(std::floor(std::min(a, b))) - 1,
                                 static_cast<int>(std::ceil(std::max(a, b))) + 1);
        }
        std::sort(crossed.begin(), crossed.end());
        // The centre runs less the crossed columns.
        inside.clear();
        rows.ExactRowContains(area.left(), y);
        const int* run = m.runs.data() + 2 * static_cast<size_t>(m.rowStart[index]);
        centre.clear();
        for (int k = 0; k < m.rowCount[index]; ++k, run += 2)
            centre.emplace_back(std::max(run[0], area.left()), std::min(run[1], area.right() + 1));
        std::sort(centre.begin(), centre.end());
        for (const auto& [c0, c1] : centre) {
            int from = c0;
            for (const auto& [x0, x1] : crossed) {
                if (x1 <= from || x0 >= c1)
                    continue;
                if (x0 > from)
                    inside.emplace_back(from, x0);
                from = std::max(from, x1);
            }
            if (from < c1)
                inside.emplace_back(from, c1);
        }
        // The row's other pixels, merged with the row above when alike.
        std::sort(inside.begin(), inside.end());
        outside.clear();
        int from = area.left();
        for (const auto& [x0, x1] : inside) {
            if (x0 > from)
                outside.emplace_back(from, x0);
            from = std::max(from, x1);
        }
        if (from <= area.right())
            outside.emplace_back(from, area.right() + 1);
        if (y > area.top() && outside == last) {
            for (size_t i = lastFirst; i < rects.size(); ++i)
                rects[i].setBottom(y);
            continue;
        }
        lastFirst = rects.size();
        for (const auto& [x0, x1] : outside)
            rects.emplace_back(x0, y, x1 - x0, 1);
        last.swap(outside);
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

void MapRegion::CombineWith(const MapRegion& other, Combine op)
{
    switch (op) {
        case Combine::Copy:
            path_ = other.path_;
            break;
        case Combine::And:
            path_ = path_.intersected(other.path_);
            break;
        case Combine::Or:
            path_ = path_.united(other.path_);
            break;
        case Combine::Diff:
            path_ = path_.subtracted(other.path_);
            break;
        case Combine::Xor: {
            const QPainterPath a = path_.subtracted(other.path_);
            const QPainterPath b = other.path_.subtracted(path_);
            path_ = a.united(b);
            break;
        }
    }
    path_.setFillRule(Qt::WindingFill);
    mask_.reset();
}

void MapRegion::SetTestArea(const QRect& area)
{
    testArea_ = area;
    mask_.reset();
}
