// Route shields and county marks drawn on a grey canvas: the widths of the
// Interstate shield by the number's length (Turnpike and Expressway wider and
// white), the US-route shield, the state-route box, exact route types, the
// browse panel picture cleared before each shield, and the county arrow's
// category.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "basemap/CountyConfig.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapColor.h"
#include "basemap/MapState.h"
#include "core/Reporter.h"
#include "support/TestSupport.h"
#include "traffic/RoadLogos.h"

namespace {

void EnsureGui()
{
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "test_traffic_logos";
        static char* argv[] = {arg0, nullptr};
        static QGuiApplication app(argc, argv);
    }
}

constexpr uint32_t kGrey = 0x808080;

// 100 pixels a degree both ways; 30.48 N 90.48 W nudges to pixel (50, 50).
struct Canvas {
    Canvas()
    {
        c.SetBackColor(kGrey);
        c.SetScale(MapExtent{31, 91, 30, 89});
        c.Clear();
    }
    int Left(int y, QRgb rgb) const
    {
        for (int x = 0; x < c.Width(); ++x)
            if ((c.Image().pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF))
                return x;
        return -1;
    }
    int Right(int y, QRgb rgb) const
    {
        for (int x = c.Width() - 1; x >= 0; --x)
            if ((c.Image().pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF))
                return x;
        return -1;
    }
    int Count(QRgb rgb) const
    {
        int n = 0;
        for (int x = 0; x < c.Width(); ++x)
            for (int y = 0; y < c.Height(); ++y)
                n += (c.Image().pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }
    MapCanvas c{QSize(200, 100)};
};

TEST(RoadShields, WidthsAndColoursByRouteTypeAndNumber)
{
    EnsureGui();
    const QRgb black = qRgb(0, 0, 0), blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    const struct {
        const char* type;
        const char* number;
        int row;          // a row where the outline spans the whole mark (from the anchor's row)
        int left, right;  // outline extremes in pixels from the nudged position
        bool blueBody;
    } cases[] = {
        {"I", "5", 1, -5, -5 + 14, true},   // 15 wide
        {"I", "10", 1, -3, -3 + 18, true},  // 19 wide
        {"I", "95", 1, -3, -3 + 18, true},       {"I", "295", 1, -2, -2 + 22, true},
        {"I", "Tpk", 1, -3, -3 + 26, false},                                       // 27 wide, white
        {"I", "123456", 0, 0, 14, true},                                           // no offsets for six characters
        {"US", "1", 3 + 6, -5, -5 + 14, false},                                    // widest row of the US shield
        {"US", "90", 3 + 6, -3, -3 + 18, false}, {"SR", "12", 13, -3, 14, false},  // the box's bottom edge
        {"Box", "7", 13, -3, 7, false},
    };
    for (const auto& k : cases) {
        Canvas cv;
        DrawRoadLogos(cv.c, nullptr, QLatin1String(k.type), QLatin1String(k.number), 30.48f, 90.48f);
        const int y = 50 + k.row;
        EXPECT_EQ(cv.Left(y, black), 50 + k.left) << k.type << " " << k.number;
        EXPECT_EQ(cv.Right(y, black), 50 + k.right) << k.type << " " << k.number;
        EXPECT_EQ(cv.Count(blue) > 20, k.blueBody) << k.type << " " << k.number;
        if (QLatin1String(k.type) == QLatin1String("I"))
            EXPECT_EQ(cv.Count(red) > 10, k.blueBody) << "crown " << k.number;
        else
            EXPECT_GT(cv.Count(white), 20) << k.type << " " << k.number;
    }
}

TEST(RoadShields, OnlyTheKnownTypesDraw)
{
    EnsureGui();
    for (const char* type : {"i", "us", "Tpk", "Xwy", "", "CR"}) {
        Canvas cv;
        DrawRoadLogos(cv.c, nullptr, QLatin1String(type), QStringLiteral("10"), 30.48f, 90.48f);
        EXPECT_EQ(cv.Count(qRgb(128, 128, 128)), 200 * 100) << "type '" << type << "'";
    }
    // 999 in only one of the two is a map position, far off this canvas.
    Canvas cv;
    Canvas panel;
    SetLogoPictureScale(panel.c);
    DrawRoadLogos(cv.c, &panel.c, QStringLiteral("I"), QStringLiteral("10"), 999.0f, 30.0f);
    EXPECT_EQ(panel.Count(qRgb(0, 0, 255)), 0);
}

TEST(RoadShields, BrowsePictureIsClearedBeforeEachShield)
{
    EnsureGui();
    MapCanvas map{QSize(10, 10)};
    MapCanvas picture{QSize(49, 22)};
    picture.SetBackColor(kGrey);
    SetLogoPictureScale(picture);
    DrawRoadLogos(map, &picture, QStringLiteral("I"), QStringLiteral("10"), kETISBrowsePosition, kETISBrowsePosition);
    int blue = 0;
    for (int x = 0; x < 49; ++x)
        for (int y = 0; y < 22; ++y)
            blue += (picture.Image().pixel(x, y) & 0xFFFFFF) == 0x0000FF;
    EXPECT_GT(blue, 20) << "the shield at the picture's left edge";
    EXPECT_EQ(picture.Image().pixel(0, 3 + 1 + 6) & 0xFFFFFF, 0u) << "outline at x 0, below the anchor row";
    DrawRoadLogos(map, &picture, QStringLiteral("CR"), QStringLiteral("10"), kETISBrowsePosition, kETISBrowsePosition);
    for (int x = 0; x < 49; ++x)
        for (int y = 0; y < 22; ++y)
            ASSERT_EQ(picture.Image().pixel(x, y) & 0xFFFFFF, kGrey) << "cleared, nothing drawn";
}

// On the shipped county table, names that are part of other names find
// their own county, not the first county that contains them.
TEST(EvacLogos, WholeCountyNamesOnTheShippedTable)
{
    MapState map;
    ProgramSettings settings;
    int16_t alert = 0;
    RecordingReporter reporter;
    GetCountyConfig(map, testsupport::SourceAppDir(), settings, alert, reporter);
    ASSERT_FALSE(map.Counties.empty());
    const struct {
        const char* state;
        const char* county;
        const char* code;  // nullptr: no county
    } cases[] = {
        {"TX", "Hill", "TX217"}, {"TX", "Smith", "TX423"},      {"MS", "Smith", "MS129"},
        {"TX", "Ward", "TX475"}, {"TX", "Deaf Smith", "TX117"}, {"tx", " hemphill ", "TX211"},
        {"TX", "Mith", nullptr}, {"TX", "", nullptr},           {"LA", "Hill", nullptr},
    };
    for (const auto& c : cases) {
        const CountyRec* hit = FindEvacCounty(map.Counties, QLatin1String(c.state), QLatin1String(c.county));
        if (!c.code) {
            EXPECT_EQ(hit, nullptr) << c.state << " " << c.county;
            continue;
        }
        ASSERT_NE(hit, nullptr) << c.state << " " << c.county;
        EXPECT_EQ(hit->CountyCode, QLatin1String(c.code)) << c.state << " " << c.county;
    }
}

TEST(EvacLogos, ArrowWithCategoryOnDetailedMapsBoxOnWideOnes)
{
    EnsureGui();
    CountyRec orleans;
    orleans.CountyCode = QStringLiteral("LA071");
    orleans.CountyName = QStringLiteral("Orleans").leftJustified(20);
    orleans.RefLat.fill(30.48f);
    orleans.RefLon.fill(90.48f);
    CountyRec other = orleans;
    other.CountyCode = QStringLiteral("MS047");
    other.CountyName = QStringLiteral("Harrison").leftJustified(20);
    const std::vector<CountyRec> counties = {other, orleans};
    const QRgb yellow = qRgb(255, 255, 0);
    const struct {
        const char* state;
        const char* county;
        bool marked;
    } lookups[] = {
        {"LA", "orleans", true},                                               // names compare without case
        {"la", "Orleans", true}, {"LA", "Jefferson", false}, {"", "", false},  // empty texts name no county
        {"LA", "", false},       {"", "Orleans", false},
    };
    for (const auto& l : lookups) {
        Canvas cv;
        DrawEvacLogo(cv.c, counties, QLatin1String(l.state), QLatin1String(l.county), 3);
        EXPECT_EQ(cv.Count(yellow) > 50, l.marked) << l.state << " " << l.county;
    }
    // The arrow: shaft 11 wide from 4 left of the mark, its tip 5 pixels above it.
    Canvas cv;
    DrawEvacLogo(cv.c, counties, "LA", "Orleans", 3);
    EXPECT_EQ(cv.Left(50 + 5 + 11, qRgb(255, 255, 0)), 50 - 4 + 1);
    EXPECT_GT(cv.Count(qRgb(0, 0, 0)), 40) << "outline and the category";

    MapCanvas wide{QSize(800, 400)};  // 40 pixels a degree
    wide.SetBackColor(kGrey);
    wide.SetScale(MapExtent{36, 100, 26, 80});  // 20 degrees wide
    wide.Clear();
    DrawEvacLogo(wide, counties, "LA", "Orleans", 3);
    int yellowPixels = 0;
    for (int x = 0; x < 800; ++x)
        for (int y = 0; y < 400; ++y)
            yellowPixels += (wide.Image().pixel(x, y) & 0xFFFFFF) == (yellow & 0xFFFFFF);
    EXPECT_GT(yellowPixels, 0);
    EXPECT_LT(yellowPixels, 6 * 8) << "a box 0.16 by 0.2 degree, no arrow";
}

}  // namespace
