/*
 * Turns pairs of positions into distances, bearings and sectors, and an azimuth with a range back
 * into a position. The functions keep no state; those that need a longitude factor get it from
 * CosLatFactorFor or from the caller. Because longitude grows to the west, a positive longitude
 * difference means west, which decides the signs and the 90/270 offsets below.
 */
#include "track/TrackGeometry.h"

#include <cmath>

#include "core/NumberText.h"
#include "track/TrackErrorContext.h"

namespace {
// The program's own degree/radian factors; kept so that bearings and edge
// points come out exactly as users have always seen them.
constexpr double kDegToRad = 0.0174533;
constexpr double kRadToDeg = 180.0 / 3.1416;
}  // namespace

double CosLatFactorFor(double lat)
{
    const double a = std::fabs(lat);
    if (a <= 15.0)
        return 0.99;
    if (a <= 20.0)
        return 0.975;
    if (a <= 25.0)
        return 0.95;
    if (a <= 30.0)
        return 0.92;
    if (a <= 35.0)
        return 0.88;
    if (a <= 40.0)
        return 0.83;
    if (a <= 45.0)
        return 0.77;
    return 0.69;
}

double FlatDistanceDeg(double lat1, double lon1, double lat2, double lon2, double factor)
{
    const double a = std::fabs(lat1 - lat2);
    double b = std::fabs(lon1 - lon2) * factor;
    if (b == 0.0)
        b = 0.0001;
    return std::hypot(a, b);
}

DistanceNmMi ComputeDistance(double lon1, double lat1, double lon2, double lat2)
{
    const double meanLat = (lat1 + lat2) / 2.0;
    const double deg = FlatDistanceDeg(lat1, lon1, lat2, lon2, CosLatFactorFor(meanLat));
    DistanceNmMi r;
    r.Nm = RoundToInt16(deg * 60.0);
    // Miles are made from the rounded Nm, so the two figures agree with each other: 100.4 nm gives
    // 100 and 115, not 116.
    r.Mi = RoundToInt16(r.Nm * 1.1508);
    return r;
}

QString CompassTextForBearing(int b)
{
    // The tests run in ascending order and each relies on the ones before it; north comes first
    // because its range spans 360.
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

BearingResult ComputeBearing(double lat1, double lon1, double lat2, double lon2)
{
    const double factor = CosLatFactorFor((lat1 + lat2) / 2.0);
    // The latitude difference is scaled (by 0.92 / factor), not the longitude
    // difference: in the 25..30 band the scale is exactly 1.
    const double a = (lat2 - lat1) * 0.92 / factor;
    double d = lon2 - lon1;
    BearingResult r;
    if (a == 0.0 && d == 0.0)
        return r;  // 999, no compass text
    if (d == 0.0)
        d = 0.0001;  // due north or south counts as very slightly west
    // atan covers only half the circle, so the side of point 2 picks the centre of the range: 90
    // for east, 270 for west. At 27 N, one degree north and one degree east gives atan(1 / -1) =
    // -45, and -45 + 90 = 45, "NE".
    const double e = d < 0.0 ? 90.0 : 270.0;
    const double angle = std::atan(a / d) * kRadToDeg;
    r.Degrees = RoundToInt16(angle + e);
    r.Compass = CompassTextForBearing(r.Degrees);
    return r;
}

std::array<double, kSectors> SectorStretchTable(double factor)
{
    std::array<double, kSectors> t{};
    // Nine equal steps lead from 1 to 1 / factor. With 0.92 a step is about 0.00966, so entry 9 is
    // about 1.087; the loop mirrors each value into the four quadrants.
    const double d = (1.0 / factor - 1.0) / 9.0;
    t[0] = t[18] = t[36] = 1.0;
    for (int j = 1; j <= 9; ++j) {
        const double v = 1.0 + static_cast<double>(j) * d;
        t[j] = t[36 - j] = t[18 - j] = t[18 + j] = v;
    }
    return t;
}

bool ComputeAzRanLatLon(int azimuth, double rangeDeg, double lat1, double lon1, double& lat2, double& lon2,
                        const TrackErrorContext* ctx)
{
    // Rounding half to even sets the accepted range: -5 gives -0.5 and so 0, 365 gives 36.5 and so
    // 36, but 366 gives 37 and is refused. Only the stretch uses this sector; the sine and cosine
    // take the exact azimuth.
    const int64_t k = RoundHalfEven(azimuth / 10.0);
    if (k < 0 || k > 36) {
        if (ctx != nullptr)
            ctx->Report(kErrSubscriptRange, QStringLiteral("Subscript out of range"),
                        QStringLiteral("was generated in ComputeAzRanLatLon routine"));
        return false;
    }
    const auto stretch = SectorStretchTable(CosLatFactorFor(lat1));
    const double rad = static_cast<double>(azimuth) * kDegToRad;
    // Subtracted because a move to the east lowers a west-positive longitude.
    lon2 = lon1 - stretch[static_cast<size_t>(k)] * rangeDeg * std::sin(rad);
    lat2 = lat1 + rangeDeg * std::cos(rad);
    return true;
}

int16_t KtToRoundedMph(int kt)
{
    const float mph = static_cast<float>(kt) * 1.1508f;
    const float base = std::floor(mph / 10.0f) * 10.0f;
    float best = base;
    // 50 kt is 57.54 mph: base 50, then 55 is 2.54 away and 60 is 2.46 away, so 60 wins. The
    // strict comparison leaves a tie with the lower value.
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

int SectorFromCentre(double centreLat, double centreLon, double pointLat, double pointLon)
{
    const double dLat = pointLat - centreLat;
    double dLon = pointLon - centreLon;
    if (dLon == 0.0)
        dLon = 0.1;
    double a = std::atan(dLat / dLon) * kRadToDeg;
    // This angle points from the place back to the centre, and the 18 sectors added next turn it
    // round. A point due west gives 90, so 9 + 18 = 27; one due east gives 270, so 27 + 18 = 45,
    // which wraps to 9.
    a += dLon >= 0.0 ? 90.0 : 270.0;
    int s = static_cast<int>(RoundHalfEven(a / 10.0)) + 18;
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
    // Blanks of the same width keep columns of labels aligned.
    if (sector < 0 || sector > 36)
        return QStringLiteral("   ");
    return QString::fromLatin1(kLabels[static_cast<size_t>(sector)]);
}
