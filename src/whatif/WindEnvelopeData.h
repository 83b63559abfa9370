#pragma once
// The wind decay envelopes (MEOWs, maximum envelopes of winds) as read once
// at start-up from gulf.mew, se.mew and ne.mew of the program folder, the
// catalogue the selection dialog lists, and the envelope chosen now.
//
// An envelope is the set of groups of one file sharing a maximum wind and a
// forward speed; each group is one closed polygon (last vertex joins the
// first) of one contour class:
//   contour 1..6 = winds above 34, 50, 64, 80, 95, 110 kt (39..127 mph).
// Higher classes lie inside lower ones.
//
// Units: latitudes degrees north; longitudes degrees west-positive (the
// map's convention); winds and speeds knots. Region codes (MEOWBasin):
// 3 Gulf, 2 Southeast, 1 Northeast, 0 = no envelope chosen.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

// One point of a region's point array, with the attributes of its group.
struct MEOWPointRec {
    float Lat = 0;         // degrees north
    float Lon = 0;         // degrees, positive west
    int16_t MaxWind = 0;   // knots
    int16_t FwdSpeed = 0;  // knots
    int16_t Contour = 0;   // 1..6
};

inline constexpr int kMEOWCatalogueSize = 60;  // entries 1..60; entry 0 stays blank
inline constexpr int kMEOWIdLength = 9;        // "GULF12510"
inline constexpr int kMEOWTitleLength = 90;
inline constexpr int kMEOWClasses = 6;

// Region codes of MEOWBasin.
inline constexpr int16_t kMEOWNone = 0;
inline constexpr int16_t kMEOWNortheast = 1;
inline constexpr int16_t kMEOWSoutheast = 2;
inline constexpr int16_t kMEOWGulf = 3;

struct WindEnvelopeData {
    // --- point arrays, indexed 0..count-1 in file order ---
    std::vector<MEOWPointRec> MEOWGulfPoints;
    std::vector<MEOWPointRec> MEOWSEPoints;
    std::vector<MEOWPointRec> MEOWNEPoints;
    int16_t MEOWGulfCount = 0;  // point totals (= the array sizes)
    int16_t MEOWSECount = 0;
    int16_t MEOWNECount = 0;
    // Largest point count of any group of the file (0 before loading).
    int16_t MEOWGulfMaxContour = 0;
    int16_t MEOWSEMaxContour = 0;
    int16_t MEOWNEMaxContour = 0;

    // --- catalogue: entries 1..MEOWCount, in the order the contour-1 groups
    // occur (gulf.mew, then se.mew, then ne.mew) ---
    std::array<QString, kMEOWCatalogueSize + 1> MEOWIds{};     // 9 characters
    std::array<QString, kMEOWCatalogueSize + 1> MEOWTitles{};  // 90 characters, left-aligned, blank-padded
    int16_t MEOWCount = 0;                                     // 0..60

    // --- the selected envelope (selection dialog, risk profile; a storm-file
    // load clears MEOWBasin to 0) ---
    int16_t MEOWBasin = kMEOWNone;  // 0..3
    int16_t MEOWMaxWind = 0;        // knots
    int16_t MEOWFwdSpeed = 0;       // knots

    // The point array of a region code (1..3); null for any other code.
    const std::vector<MEOWPointRec>* RegionPoints(int basin) const
    {
        return basin == kMEOWGulf        ? &MEOWGulfPoints
               : basin == kMEOWSoutheast ? &MEOWSEPoints
               : basin == kMEOWNortheast ? &MEOWNEPoints
                                         : nullptr;
    }
    // The largest group size of a region code (0 for any other code).
    int RegionMaxContour(int basin) const
    {
        return basin == kMEOWGulf        ? MEOWGulfMaxContour
               : basin == kMEOWSoutheast ? MEOWSEMaxContour
               : basin == kMEOWNortheast ? MEOWNEMaxContour
                                         : 0;
    }
};

// The points of one contour of an envelope, in file order: every point of
// the region whose maximum wind, forward speed and contour match.
std::vector<MEOWPointRec> EnvelopeContour(const std::vector<MEOWPointRec>& points, int maxWind, int fwdSpeed,
                                          int contour);
