#pragma once
// Hand-made wind decay envelope files: groups of square contours written
// in the envelope file layout, and a program folder holding them.

#include <vector>

#include <QByteArray>
#include <QString>

namespace whatiftest {

struct EnvelopeGroup {
    int wind = 0, speed = 0, contour = 1;
    std::vector<std::pair<double, double>> points;  // (lat, lon west-positive)
};

// A square polygon (4 corners) from lat0..lat1 and lon0..lon1.
std::vector<std::pair<double, double>> Box(double lat0, double lon0, double lat1, double lon1);

// The file text: the point total (the sum of the groups' points unless
// total >= 0), then each group, one value or pair per line, CR LF.
QByteArray EnvelopeFileText(const std::vector<EnvelopeGroup>& groups, int total = -1);

// The Gulf fixture: envelope 125 kt / 12 kt with nested boxes over the
// northern Gulf coast, contours 1..4 (1: 29..34 N, 86..92 W; 2: 29..33 N,
// 87.9..91.5 W; 3: 29..31.7 N, 88.3..91 W; 4: 29.8..31 N, 88.6..89.5 W),
// and envelope 65 kt / 8 kt with contour 1 only (29..31 N, 85..87 W).
std::vector<EnvelopeGroup> GulfFixture();

// One contour-1 group per envelope, count envelopes of winds 65, 66, ...
std::vector<EnvelopeGroup> ManyEnvelopes(int count, int firstWind = 65);

}  // namespace whatiftest
