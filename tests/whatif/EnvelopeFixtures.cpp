/*
 * Builds the text of envelope files in memory: Box makes the contours, the fixture functions group
 * them, and EnvelopeFileText serialises the groups.
 */
#include "EnvelopeFixtures.h"

namespace whatiftest {

std::vector<std::pair<double, double>> Box(double lat0, double lon0, double lat1, double lon1)
{
    // Corners run round the perimeter, so the edges never cross; the first corner is not repeated
    // at the end.
    return {{lat0, lon0}, {lat1, lon0}, {lat1, lon1}, {lat0, lon1}};
}

QByteArray EnvelopeFileText(const std::vector<EnvelopeGroup>& groups, int total)
{
    int n = 0;
    for (const EnvelopeGroup& g : groups)
        n += static_cast<int>(g.points.size());
    // A total of 0 or more is written even if it disagrees with the points; no groups gives just
    // "0".
    QByteArray out = QByteArray::number(total >= 0 ? total : n) + "\r\n";
    for (const EnvelopeGroup& g : groups) {
        out += QByteArray::number(g.wind) + "," + QByteArray::number(g.speed) + "," + QByteArray::number(g.contour) +
               "," + QByteArray::number(static_cast<int>(g.points.size())) + "\r\n";
        for (const auto& [lat, lon] : g.points)
            out += " " + QByteArray::number(lat, 'f', 3) + ", " + QByteArray::number(lon, 'f', 3) + "\r\n";
    }
    return out;
}

std::vector<EnvelopeGroup> GulfFixture()
{
    // The 65 kt group splits the 125 kt ones, so an envelope's contours are not contiguous.
    return {{125, 12, 1, Box(29, 86, 34, 92)},
            {125, 12, 2, Box(29, 87.9, 33, 91.5)},
            {65, 8, 1, Box(29, 85, 31, 87)},
            {125, 12, 3, Box(29, 88.3, 31.7, 91)},
            {125, 12, 4, Box(29.8, 88.6, 31, 89.5)}};
}

std::vector<EnvelopeGroup> ManyEnvelopes(int count, int firstWind)
{
    std::vector<EnvelopeGroup> g;
    // Winds differ by 1 kt, so no two groups share an envelope: count 3 from 65 gives 65, 66, 67.
    for (int i = 0; i < count; ++i)
        g.push_back({firstWind + i, 10, 1, Box(30, 80, 31, 81)});
    return g;
}

}  // namespace whatiftest
