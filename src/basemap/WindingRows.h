#pragma once
// Point-in-polygon tests along a few pixel rows, for many polygons at once
// under the winding rule: the grid marks test every whole-degree
// intersection against the whole land outline, and rasterising the outline
// for that would cost as much as filling it. The answer follows the pixel
// rule of the fills: pixel (x, y) is inside when its centre (x + 0.5,
// y + 0.5) has a non-zero winding number.

#include <vector>

#include <QPoint>
#include <QRect>

class WindingRows {
public:
    // rows: the pixel rows that will be tested (any order, duplicates
    // allowed). points/counts: polygons as the poly-polygon call takes them;
    // counts that do not fit the points leave every test false.
    // boxes (optional, one per polygon): each polygon's bounding box in
    // pixels; with them, Contains is only asked for x in columnFirst ..
    // columnLast, and a polygon whose box lies wholly beside that range or
    // the rows is passed over: a closed outline crosses a row as often
    // upward as downward, so it adds nothing to the winding of a point
    // beyond its box.
    WindingRows(const std::vector<int>& rows, const QPoint* points, int pointCount, const int* counts, int polyCount,
                const QRect* boxes = nullptr, int columnFirst = 0, int columnLast = -1);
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
