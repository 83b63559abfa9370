// Distance, bearing, azimuth/range and knots-to-mph conversions.

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "track/TrackErrorContext.h"
#include "track/TrackGeometry.h"

namespace {

// Checks the track geometry functions against small tables of hand-worked values, with 60 nm to a
// degree and longitude counted positive to the west. The longitude factor comes first because the
// later figures rest on it: distances shrink by it, and the azimuth/range offsets stretch by its
// inverse. Bearings are then checked as degrees and compass text, and sectors as tens of degrees.
// Failed calls must leave their output arguments alone, so those tests preload them with marker
// values.
struct FactorCase {
    float lat;
    float factor;
};

TEST(TrackGeometry, LongitudeFactorBands)
{
    // Upper limits belong to the lower band; southern latitudes take the band
    // of their absolute latitude.
    const FactorCase cases[] = {{0, 0.99f},  {15, 0.99f},   {15.5f, 0.975f}, {20, 0.975f}, {20.1f, 0.95f}, {25, 0.95f},
                                {30, 0.92f}, {35, 0.88f},   {40, 0.83f},     {45, 0.77f},  {45.5f, 0.69f}, {75, 0.69f},
                                {-5, 0.99f}, {-20, 0.975f}, {-30, 0.92f},    {-35, 0.88f}, {-45.5f, 0.69f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CosLatFactorFor(c.lat), c.factor) << "lat " << c.lat;
}

TEST(TrackGeometry, SouthernEastWestDistanceIsNotStretched)
{
    // 30 S: 1 degree of longitude is 0.92 x 60 = 55 nm, as at 30 N.
    EXPECT_EQ(ComputeDistance(180, -30, 181, -30).Nm, ComputeDistance(80, 30, 81, 30).Nm);
    EXPECT_EQ(ComputeDistance(180, -30, 181, -30).Nm, 55);
}

struct DistanceCase {
    float lat1, lon1, lat2, lon2;
    int nm, mi, bearing;
    const char* compass;
};

TEST(TrackGeometry, DistanceAndBearing)
{
    // Nm is 60 times the degrees, with longitude first scaled by the factor: one degree at 25 N
    // gives 0.95 x 60 = 57 nm, or 66 miles. Going from longitude 80 to 81 is a move west, hence
    // 270.
    const DistanceCase cases[] = {
        {25, 80, 26, 80, 60, 69, 360, "N"},  // due north: 360, not 0
        {25, 80, 25, 81, 57, 66, 270, "W"},  // factor 0.95 at 25
        {15, 80, 15, 81, 59, 68, 270, "W"},  // factor 0.99
        {25, 80, 25, 79, 57, 66, 90, "E"},  {26, 80, 25, 80, 60, 69, 180, "S"},
    };
    for (const auto& c : cases) {
        // ComputeDistance takes longitude before latitude, while ComputeBearing below takes
        // latitude first. Swapped arguments would still compile, since all of them are plain
        // numbers.
        const auto d = ComputeDistance(c.lon1, c.lat1, c.lon2, c.lat2);
        EXPECT_EQ(d.Nm, c.nm) << c.lat2 << " " << c.lon2;
        EXPECT_EQ(d.Mi, c.mi) << c.lat2 << " " << c.lon2;
        const auto b = ComputeBearing(c.lat1, c.lon1, c.lat2, c.lon2);
        EXPECT_EQ(b.Degrees, c.bearing) << c.lat2 << " " << c.lon2;
        EXPECT_EQ(b.Compass, QString::fromLatin1(c.compass));
    }
}

TEST(TrackGeometry, EqualPointsHaveNoBearingAndZeroDistance)
{
    const auto d = ComputeDistance(80, 25, 80, 25);
    EXPECT_EQ(d.Nm, 0);
    EXPECT_EQ(d.Mi, 0);
    const auto b = ComputeBearing(25, 80, 25, 80);
    // Equal points have no direction, so the result is the kNoBearing marker with empty text, not
    // a value that could pass for north.
    EXPECT_EQ(b.Degrees, kNoBearing);
    EXPECT_TRUE(b.Compass.isEmpty());
}

TEST(TrackGeometry, CompassTextRanges)
{
    // The pairs sit on the range limits, and each upper limit belongs to the lower range: 10 is
    // still N, 11 is NNE. The ranges differ in width: NNE covers 11 to 30, NE 31 to 60.
    const std::pair<int, const char*> cases[] = {{0, "N"},    {10, "N"},    {11, "NNE"}, {30, "NNE"},  {31, "NE"},
                                                 {60, "NE"},  {61, "ENE"},  {100, "E"},  {150, "SE"},  {190, "S"},
                                                 {240, "SW"}, {300, "WNW"}, {330, "NW"}, {331, "NNW"}, {349, "NNW"},
                                                 {350, "N"},  {360, "N"}};
    for (const auto& [bearing, text] : cases)
        EXPECT_EQ(CompassTextForBearing(bearing), QString::fromLatin1(text)) << bearing;
}

TEST(TrackGeometry, CompassLabelsOfSectors)
{
    // Labels are padded on the left to three characters, so the blanks are part of the expected
    // text. A sector is ten degrees: 34 is 340 and gives NNW, 35 is 350 and gives N.
    const std::pair<int, const char*> cases[] = {{0, "  N"},  {1, "  N"},  {2, "NNE"},  {4, " NE"},  {9, "  E"},
                                                 {10, "  E"}, {13, " SE"}, {18, "  S"}, {19, "  S"}, {27, "  W"},
                                                 {34, "NNW"}, {35, "  N"}, {36, "  N"}};
    for (const auto& [sector, text] : cases)
        EXPECT_EQ(CompassLabel(sector), QString::fromLatin1(text)) << sector;
}

TEST(TrackGeometry, AzimuthRange)
{
    double lat2 = 0, lon2 = 0;
    ASSERT_TRUE(ComputeAzRanLatLon(90, 1.0f, 25.0f, 80.0f, lat2, lon2));
    EXPECT_NEAR(lat2, 25.0f, 1e-4);
    // The range is in degrees of latitude. Due east at 25 N it becomes 1 / 0.95 = 1.0526 degrees
    // of longitude, and 80 - 1.0526 = 78.947.
    EXPECT_NEAR(lon2, 78.947f, 1e-3);

    ASSERT_TRUE(ComputeAzRanLatLon(0, 0.0f, 25.0f, 80.0f, lat2, lon2));
    EXPECT_FLOAT_EQ(lat2, 25.0f);
    EXPECT_FLOAT_EQ(lon2, 80.0f);

    ASSERT_TRUE(ComputeAzRanLatLon(360, 1.0f, 25.0f, 80.0f, lat2, lon2));  // stretch entry 36 is 1
    EXPECT_NEAR(lat2, 26.0f, 1e-4);
    EXPECT_NEAR(lon2, 80.0f, 1e-4);
}

TEST(TrackGeometry, AzimuthOutsideRangeIsReportedAndWritesNothing)
{
    RecordingReporter rep;
    const TrackErrorContext ctx{&rep, "KATRINA     ", 26};
    for (int az : {-6, 366, 1000}) {
        double lat2 = -1, lon2 = -1;
        EXPECT_FALSE(ComputeAzRanLatLon(az, 1.0f, 25.0f, 80.0f, lat2, lon2, &ctx));
        EXPECT_EQ(lat2, -1);
        EXPECT_EQ(lon2, -1);
    }
    ASSERT_EQ(rep.messages.size(), 3);
    EXPECT_TRUE(rep.messages[0].contains("was generated in ComputeAzRanLatLon routine"));
    EXPECT_TRUE(rep.messages[0].contains("..active storm/advisory was KATRINA # 26"));
}

TEST(TrackGeometry, StretchTable)
{
    // The stretch grows in equal steps from 1 at north to 1 / 0.92 = 1.08696 at sector 9, about
    // 0.00966 a sector. The other three quadrants mirror the first, so sectors 0, 18 and 36 are 1.
    const auto t = SectorStretchTable(0.92f);
    const float expected[] = {1.0f,     1.00966f, 1.01932f, 1.02899f, 1.03865f,
                              1.04831f, 1.05797f, 1.06763f, 1.07729f, 1.08696f};
    for (int k = 0; k <= 9; ++k) {
        EXPECT_NEAR(t[k], expected[k], 1e-5) << k;
        EXPECT_FLOAT_EQ(t[18 - k], t[k]);
        EXPECT_FLOAT_EQ(t[18 + k], t[k]);
        EXPECT_FLOAT_EQ(t[36 - k], t[k]);
    }
}

TEST(TrackGeometry, KnotsToRoundedMph)
{
    // The mph value itself is rounded to the nearest five: 34 kt is about 39.1 mph and gives 40,
    // 64 kt is about 73.6 and gives 75.
    const std::pair<int, int> cases[] = {{34, 40}, {50, 60}, {64, 75}, {65, 75}, {100, 115}, {0, 0}};
    for (const auto& [kt, mph] : cases)
        EXPECT_EQ(KtToRoundedMph(kt), mph) << kt;
}

TEST(TrackGeometry, SectorOfPointFromCentre)
{
    struct C {
        float dLat, dLon;
        int sector;
    };
    // dLon is west-positive: a negative dLon lies east of the centre. A point on
    // the centre's meridian is taken 0.1 degree west of it, so one degree north
    // falls in sector 35; the degree/radian factor of pi = 3.1416 puts exact
    // diagonals just past the half (NE 4.50002 -> 5).
    const C cases[] = {{10, 0, 36}, {1, 0, 35}, {-10, 0, 18}, {-1, 0, 19}, {0, -1, 9},
                       {0, 1, 27},  {1, -1, 5}, {-1, 1, 23},  {1, -2, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(SectorFromCentre(25, 80, 25 + c.dLat, 80 + c.dLon), c.sector) << c.dLat << "," << c.dLon;
}

}  // namespace
