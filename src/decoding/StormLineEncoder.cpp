#include "decoding/StormLineEncoder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/NumberText.h"

int ScaledRadius(int radius, float factor)
{
    // Far beyond any storable radius (1115 nm), yet small enough that
    // doubling it stays an int: the encoder then refuses it by its value.
    constexpr double kLimit = 1.0e6;
    const double v = static_cast<double>(static_cast<float>(radius) * factor);
    return static_cast<int>(RoundHalfEven(std::clamp(v, -kLimit, kLimit)));
}

void CompleteRadii(RadiusTable& r64, RadiusTable& r50, RadiusTable& r34)
{
    std::array<float, 4> factor34{};  // 34-kt over 50-kt radius, per quadrant
    std::array<float, 4> factor50{};  // 50-kt over 64-kt radius
    for (int p = 0; p < kAdvyPointCount; ++p) {
        for (int q = 0; q < 4; ++q) {
            int& a64 = r64[p][q];
            int& a50 = r50[p][q];
            int& a34 = r34[p][q];
            if (a50 > 0 && a34 > a50)
                factor34[q] = static_cast<float>(a34) / static_cast<float>(a50);
            if (a64 > 0 && a50 > a64)
                factor50[q] = static_cast<float>(a50) / static_cast<float>(a64);
            if (a64 > 0 && a50 == 0 && factor50[q] > 0.0f)
                a50 = ScaledRadius(a64, factor50[q]);
            if (a50 > 0 && a34 == 0 && factor34[q] > 0.0f)
                a34 = ScaledRadius(a50, factor34[q]);
            if (a50 > a34)
                a34 = 2 * a50;
            if (a64 > a50)
                a50 = 2 * a64;
        }
    }
}

std::array<int, 2> PressurePair(int pressure)
{
    if (pressure >= 1000)
        return {10, pressure - 1000};
    if (pressure >= 900)
        return {9, pressure - 900};
    if (pressure >= 800)
        return {8, pressure - 800};
    if (pressure <= 0)
        return {0, 0};
    return {pressure / 100, pressure % 100};
}

namespace {

class LineBuilder {
public:
    LineBuilder() : line_(253, ' ') {}
    // position 1..253
    // shown: the value as the advisory gives it, for the message (a radius
    // in nautical miles rather than in the stored units of 5 nm).
    void Put(int position, int value, const char* what, std::optional<double> shown = std::nullopt)
    {
        if (value < 0 || value > 223) {
            if (bad_.isEmpty())
                bad_ = QString::fromLatin1(what) + QLatin1Char(' ') + ShortNumber(shown.value_or(value));
            return;
        }
        line_[position - 1] = static_cast<char>(static_cast<unsigned char>(value + 32));
    }
    bool ok() const { return bad_.isEmpty(); }
    const QString& bad() const { return bad_; }
    const QByteArray& line() const { return line_; }

private:
    QByteArray line_;
    QString bad_;
};

// Whole degrees (rounded down) and hundredths (rounded, halves to even) of a
// stored position; a fraction that rounds to 100 is written as 100.
std::array<int, 2> DegreesAndHundredths(float value)
{
    const double v = static_cast<double>(value);
    const double whole = std::floor(v);
    const int64_t hundredths = RoundHalfEven((v - whole) * 100.0);
    if (whole > 1.0e6 || whole < -1.0e6)
        return {-1, 0};
    return {static_cast<int>(whole), static_cast<int>(hundredths)};
}

void PutPoint(LineBuilder& b, int g, const DecodedLineValues& v, int p)
{
    b.Put(g, v.Wind[p], "wind");
    // The decoders' storm files hold northern latitudes only: a negative one
    // cannot be stored (its sign would be lost).
    const auto lat = v.Lat[p] < 0.0f ? std::array<int, 2>{-1, 0} : DegreesAndHundredths(v.Lat[p]);
    b.Put(g + 1, lat[0], "latitude", v.Lat[p]);
    b.Put(g + 2, lat[1], "latitude", v.Lat[p]);
    const auto lon = DegreesAndHundredths(v.Lon[p]);
    b.Put(g + 3, lon[0], "longitude", v.Lon[p]);
    b.Put(g + 4, lon[1], "longitude", v.Lon[p]);
    for (int q = 0; q < 4; ++q) {
        // A negative radius is nonsense; dividing would hide it as 0.
        b.Put(g + 5 + q, v.R64[p][q] < 0 ? -1 : v.R64[p][q] / 5, "64-kt radius", v.R64[p][q]);
        b.Put(g + 9 + q, v.R50[p][q] < 0 ? -1 : v.R50[p][q] / 5, "50-kt radius", v.R50[p][q]);
        b.Put(g + 13 + q, v.R34[p][q] < 0 ? -1 : v.R34[p][q] / 5, "34-kt radius", v.R34[p][q]);
    }
}

}  // namespace

std::optional<QByteArray> EncodeDecodedLine(const DecodedLineValues& v, QString* what)
{
    LineBuilder b;
    b.Put(1, v.Kind, "advisory kind");
    b.Put(2, v.AdvyNumber, "advisory number");
    b.Put(3, v.StormType, "storm type");
    b.Put(4, v.Month, "month");
    b.Put(5, v.Day, "day");
    b.Put(6, v.Hour, "hour");
    const auto pair = PressurePair(v.Pressure);
    b.Put(7, pair[0], "pressure", v.Pressure);
    b.Put(8, pair[1], "pressure", v.Pressure);
    for (int p = 0; p < 6; ++p)
        PutPoint(b, 9 + 17 * p, v, p);
    if (v.HasProbs) {
        for (int s = 1; s <= kProbSiteCount; ++s)
            b.Put(110 + s, v.Probs[s], "strike probability");
    } else {
        b.Put(111, 101, "strike probability");
    }
    PutPoint(b, 218, v, 6);
    PutPoint(b, 235, v, 7);
    b.Put(252, v.MoveDir < 0 ? -1 : v.MoveDir / 10, "movement direction", v.MoveDir);
    b.Put(253, v.MoveSpeed, "movement speed");
    if (!b.ok()) {
        if (what)
            *what = b.bad();
        return std::nullopt;
    }
    return b.line();
}
