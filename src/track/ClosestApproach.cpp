#include "track/ClosestApproach.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "core/Reporter.h"
#include "track/TrackGeometry.h"

namespace {

void ClosestFor(const TrackState& ts, const std::array<double, kTrackHours>& factors, CountyRec& c, int lastHour)
{
    // A quick pass finds the region of the minimum first; only points whose
    // larger component lies within 10% of it are worked out in full.
    double nearest = 1e30;
    for (int h = 0; h <= lastHour; ++h) {
        const double factor = factors[h];
        for (int p = 0; p < 5; ++p) {
            const double a = static_cast<double>(ts.HourlyLat[h]) - c.RefLat[p];
            const double b = (static_cast<double>(ts.HourlyLon[h]) - c.RefLon[p]) * factor;
            nearest = std::min(nearest, std::sqrt(a * a + b * b));
        }
    }
    const double candidateLimit = nearest * 1.1 + 0.001;

    double minimum = 10000.0;
    int bestHour = -1;
    int bestPoint = 0;
    for (int h = 0; h <= lastHour; ++h) {
        // The factor of the storm's latitude at this hour, for all five points.
        const double factor = factors[h];
        for (int p = 0; p < 5; ++p) {
            const double a = std::fabs(static_cast<double>(ts.HourlyLat[h]) - c.RefLat[p]);
            const double b = std::fabs(static_cast<double>(ts.HourlyLon[h]) - c.RefLon[p]) * factor;
            if (std::max(a, b) > candidateLimit)
                continue;
            const double d = FlatDistanceDeg(ts.HourlyLat[h], ts.HourlyLon[h], c.RefLat[p], c.RefLon[p], factor);
            if (d < minimum) {
                minimum = d;
                bestHour = h;
                bestPoint = p;
            }
        }
    }
    if (bestHour < 0)
        return;
    // The fields of the overall minimum (earliest hour, lowest point on ties).
    c.ClosestApchNm = RoundToInt16(minimum * 60.0);
    c.ClosestApchHour = static_cast<int16_t>(bestHour);
    const BearingResult br =
        ComputeBearing(c.RefLat[bestPoint], c.RefLon[bestPoint], ts.HourlyLat[bestHour], ts.HourlyLon[bestHour]);
    c.ClosestApchDir = ClosestApchDirText(br.Degrees, br.Compass);
}

}  // namespace

QString ClosestApchDirText(int bearing, const QString& compass)
{
    const QString deg = QString::number(bearing).rightJustified(3, QLatin1Char(' '), true);
    const QString point =
        bearing == kNoBearing ? QStringLiteral("   ") : compass.trimmed().rightJustified(3, QLatin1Char(' '), true);
    return deg + point;
}

bool ComputeClosestApch(const TrackState& ts, std::span<CountyRec> counties, int countyIndex, bool fiveDayMode,
                        Reporter* reporter)
{
    const bool validIndex =
        countyIndex == -1 || (countyIndex >= 0 && static_cast<size_t>(countyIndex) < counties.size());
    if (!validIndex || !ts.HasTrack) {
        if (reporter != nullptr)
            reporter->Message(
                QStringLiteral("Error in ComputeClosestApch routine..Error is ") +
                    (validIndex ? QStringLiteral("no forecast track") : QStringLiteral("Subscript out of range")),
                MsgIcon::None);
        return false;
    }
    // Hours after the end of a short forecast repeat its last position, so
    // the earliest-hour rule keeps the approach within the track.
    const int lastHour = fiveDayMode ? 120 : 72;
    std::array<double, kTrackHours> factors{};
    for (int h = 0; h <= lastHour; ++h)
        factors[h] = CosLatFactorFor(ts.HourlyLat[h]);
    if (countyIndex == -1) {
        for (CountyRec& c : counties)
            ClosestFor(ts, factors, c, lastHour);
    } else {
        ClosestFor(ts, factors, counties[static_cast<size_t>(countyIndex)], lastHour);
    }
    return true;
}
