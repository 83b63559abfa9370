/*
 * Measures between two points on a flat grid: distance and bearing both weigh longitude against
 * latitude with the band factor at the mean latitude, then take one arctangent. FlatBearing names
 * its already rounded degrees through CompassName.
 */
#include "basemap/MapGeometry.h"

#include <cmath>

#include "core/NumberText.h"

float CosLatBandFactor(float lat)
{
    if (lat <= 15)
        return 0.99f;
    if (lat <= 20)
        return 0.975f;
    if (lat <= 25)
        return 0.95f;
    if (lat <= 30)
        return 0.92f;
    if (lat <= 35)
        return 0.88f;
    if (lat <= 40)
        return 0.83f;
    if (lat <= 45)
        return 0.77f;
    return 0.69f;
}

MapDistance FlatDistance(float lon1, float lat1, float lon2, float lat2)
{
    const float f = CosLatBandFactor((lat1 + lat2) / 2.0f);
    double dlon = std::fabs(static_cast<double>(lon1) - lon2) * f;
    // Keeps the division below defined on a shared meridian; one degree of latitude still gives 60
    // nm.
    if (dlon == 0)
        dlon = 0.0001;
    const double dlat = std::fabs(static_cast<double>(lat1) - lat2);
    const double c = std::cos(std::atan(dlat / dlon));
    MapDistance d;
    if (c == 0)
        return d;
    d.Nm = RoundToInt16(dlon / c * 60.0);
    d.Mi = RoundToInt16(d.Nm * 1.1508);
    return d;
}

QString CompassName(int bearing)
{
    static const char* const kNames[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                           "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    int b = bearing % 360;
    if (b < 0)
        b += 360;
    // Adding half a sector centres each name on its direction: 350 gives 361.25 / 22.5, index 16,
    // wrapped to N.
    const int idx = static_cast<int>(std::floor((b + 11.25) / 22.5)) % 16;
    return QString::fromLatin1(kNames[idx]);
}

MapBearing FlatBearing(float lat1, float lon1, float lat2, float lon2)
{
    MapBearing out;
    const double dlat = static_cast<double>(lat2) - lat1;
    double c = static_cast<double>(lon2) - lon1;
    if (dlat == 0 && c == 0)
        return out;
    const float f = CosLatBandFactor((lat1 + lat2) / 2.0f);
    const double a = dlat * 0.92 / f;
    if (c == 0)
        c = 0.0001;
    // The arctangent spans half a circle, so the sign of c picks the side: a = c, north-west,
    // gives 45 + 270 = 315.
    const double deg = std::atan(a / c) * 180.0 / 3.1416 + (c >= 0 ? 270.0 : 90.0);
    out.Degrees = RoundToInt16(deg);  // 1..360: due north reads 360
    out.Compass = CompassName(out.Degrees);
    return out;
}
