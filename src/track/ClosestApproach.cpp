#include "track/ClosestApproach.h"

#include "core/NumberText.h"
#include "core/Reporter.h"
#include "track/TrackGeometry.h"

namespace {

void ClosestFor(const TrackState& ts, CountyRec& c, int lastHour)
{
    float minimum = 10000.0f;
    for (int h = 0; h <= lastHour; ++h) {
        // The factor of the storm's latitude at this hour, for all five points.
        const float factor = CosLatFactorFor(ts.HourlyLat[h]);
        for (int p = 0; p < 5; ++p) {
            const float d = FlatDistanceDeg(ts.HourlyLat[h], ts.HourlyLon[h], c.RefLat[p], c.RefLon[p], factor);
            if (d < minimum) {
                minimum = d;
                c.ClosestApchNm = RoundToInt16(static_cast<double>(d) * 60.0);
                c.ClosestApchHour = static_cast<int16_t>(h);
                const BearingResult b = ComputeBearing(c.RefLat[p], c.RefLon[p], ts.HourlyLat[h], ts.HourlyLon[h]);
                c.ClosestApchDir = ClosestApchDirText(b.Degrees, b.Compass);
            }
        }
    }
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
    if (countyIndex == -1) {
        for (CountyRec& c : counties)
            ClosestFor(ts, c, lastHour);
    } else {
        ClosestFor(ts, counties[static_cast<size_t>(countyIndex)], lastHour);
    }
    return true;
}
