/*
 * Finds which band between the 64, 50 and 34 kt radii of one hour and sector holds the point, and
 * interpolates the speed linearly inside it. The input is checked before the arrays are indexed,
 * so a failed call leaves both outputs as they were. The direction needs just the sector and the
 * hemisphere.
 */
#include "track/WindAtPoint.h"

#include <cmath>

#include "core/NumberText.h"
#include "track/TrackErrorContext.h"

bool WindHereFromAZRAN(const TrackState& ts, double sector, double rangeDeg, int hour, int16_t& wind,
                       int16_t& direction, const TrackErrorContext* ctx)
{
    // A NaN or infinite sector becomes -1, so the range test rejects it before it can index an
    // array.
    const int64_t k = std::isfinite(sector) ? RoundHalfEven(sector) : -1;
    if (hour < 0 || hour >= kTrackHours || k < 0 || k > 36 || !std::isfinite(rangeDeg)) {
        if (ctx != nullptr)
            ctx->Report(kErrSubscriptRange, QStringLiteral("Subscript out of range"),
                        QStringLiteral("was generated in WindHereFromAZRAN routine"));
        return false;
    }
    // A range below 0 cannot come from a distance; it counts as the centre.
    const double d = std::max(0.0, rangeDeg * 60.0);
    const double r64 = ts.Radius64Kt[hour][k];
    const double r50 = ts.Radius50Kt[hour][k];
    const double r34 = ts.Radius34Kt[hour][k];
    const double v = ts.HourlyMaxWind[hour];
    auto put = [&wind](double value) { wind = static_cast<int16_t>(std::floor(value)); };

    // With v = 100, r64 = 30 and r50 = 50, a d of 15 gives 100 - 0.5 x 36 = 82 and a d of 40 gives
    // 64 - 0.5 x 14 = 57. An outer band is reached only past the inner radius, so two equal radii
    // cause no division by zero.
    if (r64 > 0) {
        if (d <= r64)
            put(v - d / r64 * (v - 64));
        else if (d >= r64 - 1 && d <= r50)
            put(64 - (d - r64) / (r50 - r64) * 14);
        else if (d >= r50 - 1 && d <= r34)
            put(50 - (d - r50) / (r34 - r50) * 16);
        else if (d > r34)
            wind = 33;
    } else if (r50 > 0) {
        if (d <= r50)
            put(v - d / r50 * (v - 50));
        else if (d >= r50 - 1 && d <= r34)
            put(50 - (d - r50) / (r34 - r50) * 16);
        else if (d > r34)
            wind = 33;
    } else if (r34 > 0) {
        if (d <= r34)
            put(v - d / r34 * (v - 34));
        else
            wind = 33;
    }

    // Sector 35 in the north gives 42, which wraps to 6.
    const double q = sector + (ts.HourlyLat[0] >= 0.0f ? 7.0 : 29.0);
    int dir = static_cast<int>(RoundHalfEven(q));
    if (dir > 36)
        dir -= 36;
    direction = static_cast<int16_t>(dir);
    return true;
}
