#pragma once
// Flat-earth geometry of the track and wind computations.
//
// Positions: latitude degrees north-positive (south negative); longitude
// degrees WEST-positive on 0..360, never wrapped (differences are plain
// differences). The earth is flat within one computation: a longitude
// difference is shortened by a factor chosen by latitude band
// (CosLatFactorFor), distances follow Pythagoras on the shortened
// differences, in degrees of latitude (1 degree = 60 nm).
//
// The factor is returned, never kept in a shared variable: every caller gets
// the factor of its own latitude.
//
// Everything here works in double precision. Stored positions are single
// precision, but the sums and angles made from them are not: for a point
// almost due north or south of the storm centre a single-precision angle sits
// next to 90 degrees, where it loses several percent of a wind radius and
// moves county wind hours by hours.

#include <array>
#include <cstdint>

#include <QString>

#include "track/TrackState.h"

struct TrackErrorContext;

// Longitude factor of a latitude (degrees). Bands of the absolute latitude,
// upper limits inclusive: 0..15 0.99, ..20 0.975, ..25 0.95, ..30 0.92,
// ..35 0.88, ..40 0.83, ..45 0.77, above 0.69. Southern latitudes use the band
// of their absolute value (30 S = 0.92): a single 0.99 for the whole southern
// hemisphere would make South Pacific east-west distances up to 40% too long.
double CosLatFactorFor(double lat);

// Flat-earth distance in degrees of latitude with a given longitude factor:
// A = |lat1 - lat2|, B = |lon1 - lon2| x factor (0 taken as 0.0001), result
// the hypotenuse of A and B (what B / cos(atan(A / B)) stands for, without
// the loss of that form near 90 degrees). Never 0: two equal points are
// 0.0001 degree apart.
double FlatDistanceDeg(double lat1, double lon1, double lat2, double lon2, double factor);

struct DistanceNmMi {
    int16_t Nm = 0;  // nautical miles, rounded half to even
    int16_t Mi = 0;  // statute miles = Nm x 1.1508, rounded
};
// Distance between two points; note the order: longitude before latitude.
// The factor is that of the mean latitude.
DistanceNmMi ComputeDistance(double lon1, double lat1, double lon2, double lat2);

struct BearingResult {
    int16_t Degrees = kNoBearing;  // 1..360 clockwise from north (north is 360); 999 = same point
    QString Compass;               // 16-point text ("N", "NNE", ...), empty with 999
};
// Bearing of point 2 seen from point 1; note the order: latitude first.
// The northward component is scaled by 0.92 / factor of the mean latitude.
BearingResult ComputeBearing(double lat1, double lon1, double lat2, double lon2);
// The 16-point compass text of a bearing 0..360 (uneven ranges: N 350..10,
// NNE 11..30, NE 31..60, ..., NNW 331..349).
QString CompassTextForBearing(int bearing);

// Longitude stretch per sector 0..36 for a longitude factor F: 1 towards
// north and south (0, 18, 36), 1 / F towards east and west (9, 27), linear in
// the sector in between.
std::array<double, kSectors> SectorStretchTable(double factor);

// Position at an azimuth (degrees clockwise from north, -5..365) and a range
// (degrees of latitude) from a start point. The east-west move is stretched by
// the sector's entry of the start latitude's stretch table. An azimuth outside
// -5..365 is reported through ctx (when given) and leaves lat2/lon2 unchanged;
// returns false then.
bool ComputeAzRanLatLon(int azimuth, double rangeDeg, double lat1, double lon1, double& lat2, double& lon2,
                        const TrackErrorContext* ctx = nullptr);

// Knots to statute mph, rounded to the nearest multiple of 5 (a tie goes to the
// lower): 34 -> 40, 50 -> 60, 64 -> 75.
int16_t KtToRoundedMph(int kt);

// Knots to statute mph rounded to the nearest integer (half to even).
int16_t KtToMph(int kt);

// Sector 1..36 of a point seen from a centre, from the unshortened differences
// (a longitude difference of exactly 0 is taken as 0.1): 36 north, 9 east,
// 18 south, 27 west.
int SectorFromCentre(double centreLat, double centreLon, double pointLat, double pointLon);

// Three-character right-aligned compass label of a sector 0..36 ("  N",
// "NNE", ...); blank for a sector outside 0..36.
QString CompassLabel(int sector);
