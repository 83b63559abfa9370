// Range-mark settings and ring geometry, digit masks, and the measuring
// state of the map's mouse handling.

#include <gtest/gtest.h>

#include "basemap/MapGeometry.h"
#include "basemap/NumberMask.h"
#include "basemap/RangeMarks.h"

namespace {

// Feeds tables of inputs to the functions behind the range-mark window and the measuring tool and
// compares the results. Text masks turn numbers into box texts, ApplyRangeMarkForm turns box texts
// into settings, and the geometry functions work on plain degrees. Longitudes are positive to the
// west throughout, so a value above 180 lies east and its text carries an E. ApplyRangeMarkForm
// changes its settings and switch arguments in place and returns a message only when it refuses
// the input.
TEST(NumberMask, DigitsOnlyWhereSignificant)
{
    struct Case {
        double value;
        const char* mask;
        const char* text;
    };
    // A # prints a digit only where it is significant but the point stays, so 80 gives "80." and
    // 0.5 gives ".5"; a 0 in the mask forces its digit, so 3 gives "3.0". Zero under a
    // whole-number mask is empty text. The tie 3.25 goes up to 3.3, unlike the half-to-even
    // rounding of the interval.
    const Case cases[] = {{80, "###.##", "80."},
                          {80.5, "###.##", "80.5"},
                          {80.456, "###.##", "80.46"},
                          {0.5, "###.##", ".5"},
                          {0, "#####", ""},
                          {1234, "#####", "1234"},
                          {25.25, "##.##", "25.25"},
                          {-15.5, "##.##", "-15.5"},
                          {3.25, "###.0", "3.3"},
                          {3, "###.0", "3.0"},
                          {0, "##", ""},
                          {170, "###.##", "170."}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumberMask(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.text))
            << c.value << " " << c.mask;
    EXPECT_EQ(FormatLonMask(80.5), QStringLiteral("80.5W"));
    EXPECT_EQ(FormatLonMask(190), QStringLiteral("170.E"));
    // 180 itself still counts as west; the letter turns to E only above it.
    EXPECT_EQ(FormatLonMask(180), QStringLiteral("180.W"));
}

TEST(RangeMarkForm, IntervalHeldToRangeAndCentreParsed)
{
    struct Case {
        const char* mileage;
        const char* lat;
        const char* lon;
        int16_t step;
        float centreLat;
        float centreLon;
    };
    // The interval is held to 25..1000, and text that is empty or no number gives 25. Ties round
    // to even: 62.5 gives 62 and 63.5 gives 64. The limit has to come before narrowing to 16 bits,
    // since 99999 would wrap to -31073 and end as 25 instead of 1000. An E in either case turns
    // 170 into 360 - 170 = 190, while a bare 200 is kept as it is.
    const Case cases[] = {
        {"5", "25", "80.5W", 25, 25, 80.5f},    {"5000", "25", "170E", 1000, 25, 190},
        {"99999", "25", "170e", 1000, 25, 190}, {"", "", "", 25, 10, 75},  // empty centre boxes keep the centre
        {"abc", " 27.5", "81W", 25, 27.5f, 81}, {"62.5", "30", "80", 62, 30, 80},
        {"63.5", "-15", "200", 64, -15, 200},
    };
    for (const Case& c : cases) {
        Config3Settings s;
        // No row types 10 or 75, so finding them afterwards proves that empty boxes left the
        // centre alone.
        s.RangeCenterLat = 10;
        s.RangeCenterLon = 75;
        int16_t on = 0;
        RangeMarkFormValues v;
        v.Statute = true;
        v.Mileage = QString::fromLatin1(c.mileage);
        v.Lat = QString::fromLatin1(c.lat);
        v.Lon = QString::fromLatin1(c.lon);
        EXPECT_FALSE(ApplyRangeMarkForm(v, s, on).has_value()) << c.mileage;
        EXPECT_EQ(s.RangeMarkStep, c.step) << c.mileage;
        EXPECT_FLOAT_EQ(s.RangeCenterLat, c.centreLat) << c.lat;
        EXPECT_FLOAT_EQ(s.RangeCenterLon, c.centreLon) << c.lon;
        EXPECT_EQ(s.RangeMileType, 1);
        // The switch holds true as -1, not 1.
        EXPECT_EQ(on, -1);
    }
}

TEST(RangeMarkForm, NonNumericCentreRefusedWithMessage)
{
    // Each row has one bad box: a word, a letter before the number, a latitude past 90, an east
    // longitude past 180 and a longitude past 360. 190E matters because 360 - 190 = 170 would
    // otherwise pass as a plausible west longitude.
    const std::pair<const char*, const char*> cases[] = {
        {"north", "80W"}, {"25", "W80"}, {"95", "80"}, {"25", "190E"}, {"25", "400"}};
    for (const auto& [lat, lon] : cases) {
        Config3Settings s;
        s.RangeCenterLat = 10;
        s.RangeCenterLon = 75;
        s.RangeMarkStep = 50;
        int16_t on = 0;
        RangeMarkFormValues v;
        v.Mileage = QStringLiteral("100");
        v.Lat = QString::fromLatin1(lat);
        v.Lon = QString::fromLatin1(lon);
        const auto message = ApplyRangeMarkForm(v, s, on);
        ASSERT_TRUE(message.has_value()) << lat << " " << lon;
        EXPECT_FALSE(message->isEmpty());
        // A refusal must store nothing, not even the boxes that were good: the interval of 100 is
        // valid in each row, and so is the latitude 25 in several. Both centre values therefore
        // have to be checked before the first one is written.
        EXPECT_FLOAT_EQ(s.RangeCenterLat, 10);
        EXPECT_FLOAT_EQ(s.RangeCenterLon, 75);
        EXPECT_EQ(s.RangeMarkStep, 50);
        EXPECT_EQ(on, 0);
    }
}

TEST(RangeMarkForm, OpensWithStoredValues)
{
    Config3Settings s;
    s.RangeMileType = 1;
    s.RangeMarkStep = 100;
    s.RangeCenterLat = 25.5f;
    s.RangeCenterLon = 190;
    const RangeMarkFormValues v = RangeMarkFormFromSettings(s);
    EXPECT_TRUE(v.Statute);
    EXPECT_EQ(v.Mileage, QStringLiteral(" 100"));
    EXPECT_EQ(v.Lat, QStringLiteral(" 25.5"));
    EXPECT_EQ(v.Lon, QStringLiteral("170.E"));
    // Any type other than 1 tested here, 0 as well as 2, opens as not statute.
    s.RangeMileType = 0;
    EXPECT_FALSE(RangeMarkFormFromSettings(s).Statute);
    RangeMarkFormValues at;
    RangeMarkFormAtClick(at, 27.25f, 80.5f);
    EXPECT_EQ(at.Lat, QStringLiteral(" 27.25"));
    EXPECT_EQ(at.Lon, QStringLiteral(" 80.5W"));
}

TEST(RangeMarks, RingStretchAndLabelSpacing)
{
    // The factor is a rounded value for a latitude band, not the cosine itself, which is about
    // 0.866 at 30 degrees.
    const float a = CosLatBandFactor(30);  // 0.92
    EXPECT_FLOAT_EQ(a, 0.92f);
    // The stretch runs in a straight line from 1 to 1 / 0.92, about 1.087, over nine steps, so d
    // is about 0.0097. It falls back over the next nine and repeats, which puts steps 4 and 14
    // both four steps from a value of 1, at about 1.039.
    const double d = (1 / 0.92 - 1) / 9;
    EXPECT_DOUBLE_EQ(RangeRingStretch(a, 0), 1);
    EXPECT_DOUBLE_EQ(RangeRingStretch(a, 18), 1);
    EXPECT_DOUBLE_EQ(RangeRingStretch(a, 36), 1);
    EXPECT_NEAR(RangeRingStretch(a, 9), 1 / 0.92, 1e-6);
    EXPECT_NEAR(RangeRingStretch(a, 27), 1 / 0.92, 1e-6);
    EXPECT_NEAR(RangeRingStretch(a, 4), 1 + 4 * d, 1e-6);
    EXPECT_NEAR(RangeRingStretch(a, 14), 1 + 4 * d, 1e-6);
    // 10 degrees wide with 25-mile rings: 24 intervals, every 2nd labelled.
    EXPECT_EQ(RangeLabelEvery(10, 25), 2);
    // At 60 miles to a degree, these three cases have 6, 40 and 192 intervals.
    EXPECT_EQ(RangeLabelEvery(10, 100), 1);
    EXPECT_EQ(RangeLabelEvery(40, 60), 4);
    EXPECT_EQ(RangeLabelEvery(80, 25), 8);
}

TEST(MapGeometry, DistanceAndBearing)
{
    // One degree of latitude is 60 nautical miles, 69 statute.
    MapDistance d = FlatDistance(80, 25, 80, 26);
    EXPECT_EQ(d.Nm, 60);
    EXPECT_EQ(d.Mi, 69);
    // One degree of longitude at 25 N shrinks by 0.95.
    d = FlatDistance(80, 25, 81, 25);
    EXPECT_EQ(d.Nm, 57);
    struct Case {
        float lat2, lon2;
        int bearing;
        const char* compass;
    };
    // Because longitude grows westward, going from 80 to 79 is east. Due north is reported as 360,
    // never as 0 in these cases.
    const Case cases[] = {{26, 80.0f, 360, "N"}, {24, 80, 180, "S"}, {25, 79, 90, "E"}, {25, 81, 270, "W"}};
    for (const Case& c : cases) {
        const MapBearing b = FlatBearing(25, 80, c.lat2, c.lon2);
        EXPECT_EQ(b.Degrees, c.bearing);
        EXPECT_EQ(b.Compass, QString::fromLatin1(c.compass));
    }
    // Two equal points have no direction, and 999 lies outside the compass to mark that.
    EXPECT_EQ(FlatBearing(25, 80, 25, 80).Degrees, 999);
    EXPECT_EQ(CompassName(45), QStringLiteral("NE"));
    // 350 is nearest to north across the 360 wrap.
    EXPECT_EQ(CompassName(350), QStringLiteral("N"));
}

}  // namespace
