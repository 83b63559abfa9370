/*
 * Answers whether pixel centres on a few chosen rows lie inside a set of polygons. The constructor
 * does the heavy work once: it finds where each edge crosses the centre line of each prepared row,
 * sorts the crossings by x and stores running winding sums. Contains then needs only two binary
 * searches, one for the row and one for the crossing. The polygon data is not kept after
 * construction.
 */
#include "basemap/WindingRows.h"

#include <algorithm>

#include "basemap/VectorState.h"

WindingRows::WindingRows(const std::vector<int>& rows, const QPoint* points, int pointCount, const int* counts,
                         int polyCount, const QRect* boxes, int columnFirst, int columnLast)
{
    // The crossings are worked out in doubles, at every redraw of the grid.
    ClearUpperVectorState();
    std::vector<int> ys = rows;
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    rows_.resize(ys.size());
    for (size_t i = 0; i < ys.size(); ++i) {
        rows_[i].y = ys[i];
        // With no crossings the single 0 makes Contains return false, which also covers the early
        // returns below.
        rows_[i].prefix = {0};
    }
    if (points == nullptr || counts == nullptr || polyCount <= 0 || ys.empty())
        return;
    long long total = 0;
    for (int i = 0; i < polyCount; ++i) {
        if (counts[i] < 0)
            return;
        total += counts[i];
    }
    // Points left over after the last polygon are allowed; too few would mean reading past the
    // array.
    if (total > pointCount)
        return;

    // For every pixel row from the first to the last prepared one, the index
    // of the first prepared row at or below it.
    const int first = ys.front(), last = ys.back();
    // Lets each edge find its first row without a search: rows 10 and 13 give index 0 for y = 10
    // and index 1 for 11 to 13.
    std::vector<int> next(static_cast<size_t>(last - first + 1));
    for (int y = first, r = 0; y <= last; ++y) {
        while (ys[static_cast<size_t>(r)] < y)
            ++r;
        next[static_cast<size_t>(y - first)] = r;
    }
    int at = 0;
    for (int p = 0; p < polyCount; ++p) {
        const int n = counts[p];
        if (boxes != nullptr) {
            const QRect& b = boxes[p];
            if (b.right() < columnFirst || b.left() > columnLast || b.bottom() < first || b.top() > last) {
                // A skipped polygon must still advance the offset, or every later one would read
                // the wrong points.
                at += n;
                continue;
            }
        }
        for (int k = 0; k < n && n >= 3; ++k) {
            const QPoint a = points[at + k];
            const QPoint b = points[k + 1 == n ? at : at + k + 1];
            // A horizontal edge crosses no centre line and would make the slope divide by zero.
            if (a.y() == b.y())
                continue;
            // Rows whose centre line y + 0.5 lies in [lo, hi): y in [lo, hi - 1].
            const int lo = std::max(std::min(a.y(), b.y()), first);
            const int hi = std::min(std::max(a.y(), b.y()) - 1, last);
            if (lo > hi)
                continue;
            const double slope = (b.x() - a.x()) / double(b.y() - a.y());
            const int dir = b.y() > a.y() ? 1 : -1;
            for (size_t r = static_cast<size_t>(next[static_cast<size_t>(lo - first)]); r < ys.size() && ys[r] <= hi;
                 ++r) {
                const double yc = ys[r] + 0.5;
                rows_[r].crossings.push_back({a.x() + (yc - a.y()) * slope, dir});
            }
        }
        at += n;
    }
    for (Row& r : rows_) {
        std::sort(r.crossings.begin(), r.crossings.end());
        r.prefix.resize(r.crossings.size() + 1);
        int w = 0;
        for (size_t i = 0; i < r.crossings.size(); ++i) {
            // Each entry is stored before its crossing is added, so directions +1, -1 give the
            // sums 0, 1, 0.
            r.prefix[i] = w;
            w += r.crossings[i].second;
        }
        r.prefix[r.crossings.size()] = w;
    }
}

bool WindingRows::Contains(int x, int y) const
{
    auto it = std::lower_bound(rows_.begin(), rows_.end(), y, [](const Row& r, int v) { return r.y < v; });
    if (it == rows_.end() || it->y != y)
        return false;
    const double xc = x + 0.5;
    // Winding of the crossings left of the pixel centre.
    const auto c = std::lower_bound(it->crossings.begin(), it->crossings.end(), std::make_pair(xc, -2));
    return it->prefix[size_t(c - it->crossings.begin())] != 0;
}
