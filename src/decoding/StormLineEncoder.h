#pragma once
// Encoding of one decoded advisory as a storm-file advisory line, and the
// completion of wind radii that both decoders apply before encoding.
//
// A line has 253 positions; each holds the byte value + 32, so 0 is a blank
// and a value must lie in 0..223. Layout: 1 kind, 2 advisory number, 3 storm
// type, 4-6 month, day, UTC hour, 7-8 pressure pair, 9-110 point groups of
// points 0..5, 111-173 strike probabilities of sites 1..63, 174-217
// watch/warning entries, 218-251 point groups of points 6 and 7, 252
// direction / 10, 253 speed.

#include <array>
#include <optional>

#include <QByteArray>
#include <QString>

#include "core/AdvyRec.h"

using RadiusTable = std::array<std::array<int, 4>, kAdvyPointCount>;  // [point][NE, SE, SW, NW], nm

// The values of one line as the decoders hand them over. Positions in the
// storm file's own convention: latitudes as magnitudes, longitudes degrees
// west for storm types 1-3 and degrees east for types 4-9, both on 0..360.
struct DecodedLineValues {
    int Kind = 1;  // 1 full advisory
    int AdvyNumber = 0;
    int StormType = 0;  // 1..9
    int Month = 0, Day = 0, Hour = 0;
    int Pressure = 0;  // mb; 0 = not given (written as two blanks)
    std::array<int, kAdvyPointCount> Wind{};
    std::array<float, kAdvyPointCount> Lat{};
    std::array<float, kAdvyPointCount> Lon{};
    RadiusTable R64{}, R50{}, R34{};
    bool HasProbs = false;                        // false: 101 at position 111, 0 at 112..173
    std::array<int, kProbSiteCount + 1> Probs{};  // [1..63]
    int MoveDir = 0;                              // degrees, written as tens (remainder dropped)
    int MoveSpeed = 0;                            // knots
};

// radius x factor rounded (halves to even), held within +-1,000,000 so that
// no later doubling leaves the int range; the encoder refuses what is too large.
int ScaledRadius(int radius, float factor);

// Fills missing radii from the proportions seen elsewhere in the same
// advisory: for points 0..7 and quadrants NE..NW in order, a quadrant's
// 34/50 and 50/64 ratios are learnt where both radii exist and fill a missing
// 50-kt radius from a 64-kt one and a missing 34-kt radius from a 50-kt one
// at that or any later point; then a 34-kt radius below the 50-kt radius
// becomes twice the 50-kt radius, and a 50-kt radius below the 64-kt one
// twice the 64-kt radius (in that order, the first not revisited).
void CompleteRadii(RadiusTable& r64, RadiusTable& r50, RadiusTable& r34);

// The 253-byte line; nullopt when a value does not fit 0..223 (a radius of
// 1120 nm or more, a longitude beyond 223 degrees, a wind above 223 kt, ...).
// *what names the first value that did not fit, with that value as the
// advisory gives it ("advisory number 224", "34-kt radius 1200").
std::optional<QByteArray> EncodeDecodedLine(const DecodedLineValues& v, QString* what = nullptr);

// The pair of positions 7 and 8 for a pressure: 8 and p-800 for 800..899,
// 9 and p-900 for 900..999, 10 and p-1000 from 1000 mb. A pressure below
// 800 mb (0 when the text gives none) is written as hundreds and remainder,
// so that it reads back unchanged (0 as two blanks).
std::array<int, 2> PressurePair(int pressure);
