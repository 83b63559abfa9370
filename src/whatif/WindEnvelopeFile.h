#pragma once
// Reading the wind decay envelope files gulf.mew, se.mew and ne.mew.
//
// Layout: a stream of items separated by commas or line ends (blanks around
// items ignored, so the line layout is free):
//   N                                   point total of the file (0..32767)
//   then groups until N points are read:
//     maxWind, fwdSpeed, contour, m     16-bit integers (kt, kt, 1..6, m >= 0)
//     m x (lat, lon)                    degrees; lon positive west
// Reading stops after the N-th point, in the middle of a group if need be;
// the rest of the file is ignored. A group with m = 0 adds no points.

#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "whatif/WindEnvelopeData.h"

class Reporter;

// One region file as read.
struct WindEnvelopeRegion {
    std::vector<MEOWPointRec> Points;  // N points in file order
    int16_t MaxContour = 0;            // largest group point count m
    // (maxWind, fwdSpeed) of each contour-1 group, in file order: the
    // catalogue entries of the file.
    std::vector<std::pair<int16_t, int16_t>> Envelopes;
};

// Parses one envelope file. Nothing on a damaged file: an item that is not
// a number, an integer outside 16 bits, a negative total or group size, a
// contour outside 1..6, a coordinate off the globe, a combination of wind,
// speed and contour given by two groups, or the end of the file before N
// points were read.
std::optional<WindEnvelopeRegion> ParseWindEnvelopeFile(const QByteArray& bytes);

// Catalogue identifier: region prefix ("GULF", "SEUS", "NEUS"), the wind in
// 3 digits and the speed in 2 (GULF06508, SEUS12522).
QString MEOWCatalogueId(int basin, int maxWind, int fwdSpeed);
// Catalogue title (not padded), e.g. "Gulf Coast Approach -     Max Wind  65kt ( 75mph)     Forward Spd  8kt ( 9mph)".
// The Gulf titles keep fixed number columns; the other two do not.
QString MEOWCatalogueTitle(int basin, int maxWind, int fwdSpeed);

// Reads the three files from appDir (Gulf, Southeast, Northeast) into data,
// replacing its arrays and catalogue (the selection is left alone). A
// failure of one file (missing or damaged, or a 61st catalogue entry) shows
// "The file <path> could not be loaded or had errors" for it and leaves its
// region empty; the other files load all the same, their catalogue entries
// numbered on from those before.
void LoadMEOWFiles(WindEnvelopeData& data, const QString& appDir, Reporter& reporter);
