#pragma once
// The five ocean basins, their parameters, and the small shared helpers of
// storm categories and text sorting.
//
// Basin codes: 1 Atlantic, 2 East Pacific, 3 Central Pacific, 4 West Pacific,
// 5 South Pacific. Any other code is treated as the Atlantic wherever a
// parameter has to be chosen.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

inline constexpr int kBasinCount = 5;

// What SetBasinParameters leaves for the rest of the program.
struct BasinParams {
    int PrevBasin = 0;     // basin applied last; 0 before the first call
    QString BasinDataDir;  // storm-file folder of the basin (absolute, ends in '/')
    // Outermost extent of zoom-out and pan, whole degrees (longitudes west-positive).
    int ZoomLimitTopLat = 55;
    int ZoomLimitBottomLat = 0;
    int ZoomLimitLeftLon = 255;
    int ZoomLimitRightLon = 20;
    // Growth of the average track error, degrees per forecast hour.
    float ErrConeFactor = 0.06f;
    // Average forecast-track error, nautical miles, at the hours of kAvgErrHours.
    std::array<int16_t, 10> AvgErr{20, 45, 81, 116, 150, 225, 235, 282, 374, 384};
};

// Hours after the advisory time of the entries of BasinParams::AvgErr.
inline constexpr std::array<int, 10> kAvgErrHours{0, 9, 21, 33, 45, 69, 72, 93, 117, 120};

// Which base map the caller must load after a basin change.
enum class BaseMapChange { None, Standard, SouthPacific };

// Folder name of a basin's storm files inside the program folder ("data",
// "dataepac", "datacpac", "datawpac", "dataspac"); the Atlantic for any other code.
QString BasinDataFolderName(int basin);
// Folder name of a basin's advisory texts ("text", "textepac", ...).
QString BasinTextFolderName(int basin);
// Absolute storm-file folder of a basin, resolved case-insensitively, with a
// trailing '/'.
QString BasinDataDir(const QString& appDir, int basin);

// Outermost extent of zoom-out and pan of a basin, whole degrees (longitudes
// west-positive): 55 N, 0, 255, 20 for basins 1..4 (and any other code); 0,
// 55 S, 255, 90 for basin 5.
struct BasinZoomLimits {
    int TopLat = 55;
    int BottomLat = 0;
    int LeftLon = 255;
    int RightLon = 20;
};
BasinZoomLimits ZoomLimitsOfBasin(int basin);

// Applies activeBasin: zoom limits, data folder, error-cone factor and the
// average-error table, then records it as the basin applied last. The result
// says which base map the caller must load: the South Pacific one when moving
// into basin 5, the standard one when moving out of it, none otherwise (the
// first call with a basin other than 5 loads none; start-up loads its own).
BaseMapChange SetBasinParameters(BasinParams& params, int activeBasin, const QString& appDir);

struct BasinOfPosition {
    int Basin = 1;       // 1..5
    QString BasinName;   // "ATLANTIC", "EASTERN PACIFIC", ...
    QString DataFolder;  // absolute, as BasinDataDir
};
// Basin of a storm from its first position. lat degrees north-positive, lon
// degrees west-positive 0..360.
BasinOfPosition GetBasinFromLatLon(float lat, float lon, const QString& appDir);

// Saffir-Simpson category 0..5 of a wind in knots (mph = kt x 1.1508, halves
// to even): 1 from 64 kt, 2 from 83, 3 from 97, 4 from 114, 5 from 136.
int SaffirSimpsonCategory(int windKt);

// Sorts elements 1..n of strings ascending by character codes (upper case
// before lower case, no locale), with the exchange sort of halving gaps.
// Element 0 and elements past n stay; n is clamped to the vector's size - 1.
void SortStringList(std::vector<QString>& strings, int n);
