#include "track/TrackGeometry.h"

#include <cmath>

#include "core/NumberText.h"
#include "track/TrackErrorContext.h"

namespace {
// The program's own degree/radian factors; kept so that bearings and edge
// points come out exactly as users have always seen them.
constexpr float kDegToRad = 0.0174533f;
constexpr float kRadToDeg = 180.0f / 3.1416f;
}  // namespace

float CosLatFactorFor(float lat)
{
    const float a = std::fabs(lat);
    if (a <= 15.0f)
        return 0.99f;
    if (a <= 20.0f)
        return 0.975f;
    if (a <= 25.0f)
        return 0.95f;
    if (a <= 30.0f)
        return 0.92f;
    if (a <= 35.0f)
        return 0.88f;
    if (a <= 40.0f)
        return 0.83f;
    if (a <= 45.0f)
        return 0.77f;
    return 0.69f;
}

float FlatDistanceDeg(float lat1, float lon1, float lat2, float lon2, float factor)
{
    const float a = std::fabs(lat1 - lat2);
    float b = std::fabs(lon1 - lon2) * factor;
    if (b == 0.0f)
        b = 0.0001f;
    const float angle = std::atan(a / b);
    const float c = std::cos(angle);
    return b / c;
}

DistanceNmMi ComputeDistance(float lon1, float lat1, float lon2, float lat2)
{
    const float meanLat = (lat1 + lat2) / 2.0f;
    const float deg = FlatDistanceDeg(lat1, lon1, lat2, lon2, CosLatFactorFor(meanLat));
    DistanceNmMi r;
    r.Nm = RoundToInt16(static_cast<double>(deg) * 60.0);
    r.Mi = RoundToInt16(r.Nm * 1.1508);
    return r;
}

QString CompassTextForBearing(int b)
{
    if (b <= 10 || b >= 350)
        return QStringLiteral("N");
    if (b <= 30)
        return QStringLiteral("NNE");
    if (b <= 60)
        return QStringLiteral("NE");
    if (b <= 80)
        return QStringLiteral("ENE");
    if (b <= 100)
        return QStringLiteral("E");
    if (b <= 120)
        return QStringLiteral("ESE");
    if (b <= 150)
        return QStringLiteral("SE");
    if (b <= 170)
        return QStringLiteral("SSE");
    if (b <= 190)
        return QStringLiteral("S");
    if (b <= 210)
        return QStringLiteral("SSW");
    if (b <= 240)
        return QStringLiteral("SW");
    if (b <= 260)
        return QStringLiteral("WSW");
    if (b <= 280)
        return QStringLiteral("W");
    if (b <= 300)
        return QStringLiteral("WNW");
    if (b <= 330)
        return QStringLiteral("NW");
    return QStringLiteral("NNW");
}

BearingResult ComputeBearing(float lat1, float lon1, float lat2, float lon2)
{
    const float factor = CosLatFactorFor((lat1 + lat2) / 2.0f);
    // The latitude difference is scaled (by 0.92 / factor), not the longitude
    // difference: in the 25..30 band the scale is exactly 1.
    const float a = (lat2 - lat1) * 0.92f / factor;
    float d = lon2 - lon1;
    BearingResult r;
    if (a == 0.0f && d == 0.0f)
        return r;  // 999, no compass text
    if (d == 0.0f)
        d = 0.0001f;  // due north or south counts as very slightly west
    const float e = d < 0.0f ? 90.0f : 270.0f;
    const float angle = std::atan(a / d) * kRadToDeg;
    r.Degrees = RoundToInt16(static_cast<double>(angle) + e);
    r.Compass = CompassTextForBearing(r.Degrees);
    return r;
}

std::array<float, kSectors> SectorStretchTable(float factor)
{
    std::array<float, kSectors> t{};
    const float d = (1.0f / factor - 1.0f) / 9.0f;
    t[0] = t[18] = t[36] = 1.0f;
    for (int j = 1; j <= 9; ++j) {
        const float v = 1.0f + static_cast<float>(j) * d;
        t[j] = t[36 - j] = t[18 - j] = t[18 + j] = v;
    }
    return t;
}

bool ComputeAzRanLatLon(int azimuth, float rangeDeg, float lat1, float lon1, float& lat2, float& lon2,
                        const TrackErrorContext* ctx)
{
    const int64_t k = RoundHalfEven(azimuth / 10.0);
    if (k < 0 || k > 36) {
        if (ctx != nullptr)
            ctx->Report(kErrSubscriptRange, QStringLiteral("Subscript out of range"),
                        QStringLiteral("was generated in ComputeAzRanLatLon routine"));
        return false;
    }
    const auto stretch = SectorStretchTable(CosLatFactorFor(lat1));
    const float rad = static_cast<float>(azimuth) * kDegToRad;
    lon2 = lon1 - stretch[static_cast<size_t>(k)] * rangeDeg * std::sin(rad);
    lat2 = lat1 + rangeDeg * std::cos(rad);
    return true;
}

int16_t KtToRoundedMph(int kt)
{
    const float mph = static_cast<float>(kt) * 1.1508f;
    const float base = std::floor(mph / 10.0f) * 10.0f;
    float best = base;
    for (float cand : {base + 5.0f, base + 10.0f}) {
        if (std::fabs(cand - mph) < std::fabs(best - mph))
            best = cand;
    }
    return static_cast<int16_t>(best);
}

int16_t KtToMph(int kt)
{
    return RoundToInt16(kt * 1.1508);
}

int SectorFromCentre(float centreLat, float centreLon, float pointLat, float pointLon)
{
    const float dLat = pointLat - centreLat;
    float dLon = pointLon - centreLon;
    if (dLon == 0.0f)
        dLon = 0.1f;
    float a = std::atan(dLat / dLon) * kRadToDeg;
    a += dLon >= 0.0f ? 90.0f : 270.0f;
    int s = static_cast<int>(RoundHalfEven(a / 10.0f)) + 18;
    if (s > 36)
        s -= 36;
    return s;
}

QString CompassLabel(int sector)
{
    static const std::array<const char*, kSectors> kLabels{
        "  N", "  N", "NNE", "NNE", " NE", " NE", "ENE", "ENE", "  E", "  E", "  E", "ESE", "ESE",
        " SE", " SE", "SSE", "SSE", "  S", "  S", "  S", "SSW", "SSW", " SW", " SW", "WSW", "WSW",
        "  W", "  W", "  W", "WNW", "WNW", " NW", " NW", "NNW", "NNW", "  N", "  N"};
    if (sector < 0 || sector > 36)
        return QStringLiteral("   ");
    return QString::fromLatin1(kLabels[static_cast<size_t>(sector)]);
}
