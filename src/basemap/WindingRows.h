#pragma once
// Point-in-polygon tests along a few pixel rows, for many polygons at once
// under the winding rule: the grid marks test every whole-degree
// intersection against the whole land outline, and rasterising the outline
// for that would cost as much as filling it. The answer follows the pixel
// rule of the fills: pixel (x, y) is inside when its centre (x + 0.5,
// y + 0.5) has a non-zero winding number.

#include <vector>

#include <QPoint>

class WindingRows {
public:
    // rows: the pixel rows that will be tested (any order, duplicates
    // allowed). points/counts: polygons as the poly-polygon call takes them;
    // counts that do not fit the points leave every test false.
    WindingRows(const std::vector<int>& rows, const QPoint* points, int pointCount, const int* counts, int polyCount);
    // False for a row that was not prepared.
    bool Contains(int x, int y) const;

private:
    struct Row {
        int y = 0;
        std::vector<std::pair<double, int>> crossings;  // x of the crossing, +1 / -1; sorted by x
        std::vector<int> prefix;                        // winding left of crossing i (exclusive)
    };
    std::vector<Row> rows_;  // sorted by y, unique
};
