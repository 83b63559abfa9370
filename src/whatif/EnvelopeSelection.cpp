/*
 * Picks the envelope for a storm by way of nine-character identifiers: four for the approach,
 * three for the wind and two for the speed. The storm's figures are first turned into a wanted
 * identifier, which is then looked up in the catalogue, exactly or by nearest match, and the entry
 * found is finally written into the envelope data as region, wind and speed. Entries count from 1,
 * which leaves 0 free to mean that nothing was found.
 */
#include "whatif/EnvelopeSelection.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "core/NumberText.h"

QString PreselectMEOWId(double lat0, double lon0, int maxWindKt, int meanSpeedKt)
{
    const int w = maxWindKt, s = meanSpeedKt;
    // Latitude decides first, so longitude has no say from 34 north on. Further south, a storm at
    // 30 north, 85 west with 101 kt and 11 kt gives GULF, 105 and 12.
    if (lat0 >= 34) {
        const char* wind = w >= 105 ? "110" : w >= 90 ? "095" : w >= 75 ? "080" : "065";
        const char* speed = s >= 48 ? "50" : s >= 38 ? "40" : s >= 28 ? "30" : s >= 18 ? "20" : "10";
        return QStringLiteral("NEUS") + QLatin1String(wind) + QLatin1String(speed);
    }
    const QString region = lon0 >= 81 && lat0 < 32 ? QStringLiteral("GULF") : QStringLiteral("SEUS");
    const char* wind = w >= 120 ? "125" : w >= 100 ? "105" : w >= 80 ? "085" : "065";
    const char* speed = s >= 20 ? "22" : s >= 15 ? "17" : s >= 10 ? "12" : "08";
    return region + QLatin1String(wind) + QLatin1String(speed);
}

int FindMEOWEntry(const WindEnvelopeData& data, const QString& id)
{
    // The stored count is capped at the catalogue size so that it cannot lead the loop past the
    // identifiers.
    const int count = std::min<int>(data.MEOWCount, kMEOWCatalogueSize);
    for (int k = 1; k <= count; ++k)
        if (data.MEOWIds[static_cast<size_t>(k)] == id)
            return k;
    return 0;
}

namespace {

// The number of identifier characters from..from+n-1 (at most 3 digits).
int IdNumber(const QString& id, int from, int n)
{
    return static_cast<int>(std::clamp(LegacyVal(id.mid(from, n)), 0.0, 999.0));
}

}  // namespace

int NearestMEOWEntry(const WindEnvelopeData& data, const QString& wantedId)
{
    if (const int exact = FindMEOWEntry(data, wantedId))
        return exact;
    const QString region = wantedId.left(4);
    const int wind = IdNumber(wantedId, 4, 3);
    const int speed = IdNumber(wantedId, 7, 2);
    const int count = std::min<int>(data.MEOWCount, kMEOWCatalogueSize);
    int best = 0;
    // Ordered by wind distance, stronger first, speed distance, faster first.
    std::tuple<int, int, int, int> bestKey;
    for (int k = 1; k <= count; ++k) {
        const QString& id = data.MEOWIds[static_cast<size_t>(k)];
        if (id.left(4) != region)
            continue;
        const int w = IdNumber(id, 4, 3);
        const int s = IdNumber(id, 7, 2);
        // Wind and speed are negated so that the smaller key belongs to the larger value: for a
        // wanted 105, entries of 095 and 115 are both 10 away, and -115 sorts before -95.
        const std::tuple<int, int, int, int> key{std::abs(w - wind), -w, std::abs(s - speed), -s};
        // The first candidate must be taken unconditionally, because the initial all-zero key
        // would beat any entry with a wind distance. The strict comparison keeps the earlier of
        // two equal entries.
        if (best == 0 || key < bestKey) {
            best = k;
            bestKey = key;
        }
    }
    return best;
}

void ApplyMEOWEntry(WindEnvelopeData& data, int entry)
{
    const QString id = entry >= 1 && entry <= std::min<int>(data.MEOWCount, kMEOWCatalogueSize)
                           ? data.MEOWIds[static_cast<size_t>(entry)]
                           : QString();
    // Wind and speed are set before the prefix is tested, so an identifier with an unknown prefix
    // changes both and leaves the region as it was.
    data.MEOWMaxWind = static_cast<int16_t>(LegacyVal(id.mid(4, 3)));
    data.MEOWFwdSpeed = static_cast<int16_t>(LegacyVal(id.mid(7, 2)));
    const QString prefix = id.left(4);
    if (prefix == QLatin1String("GULF"))
        data.MEOWBasin = kMEOWGulf;
    else if (prefix == QLatin1String("SEUS"))
        data.MEOWBasin = kMEOWSoutheast;
    else if (prefix == QLatin1String("NEUS"))
        data.MEOWBasin = kMEOWNortheast;
}
