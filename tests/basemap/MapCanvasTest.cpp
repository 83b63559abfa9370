// The map canvas: device calls, pen and fill state, regions, text and the
// kept picture, checked pixel by pixel on an offscreen image.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include "basemap/MapCanvas.h"
#include "basemap/WindingRows.h"
#include "support/TestSupport.h"

namespace {

// Text needs the font system of a GUI application (offscreen platform).
class CanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QGuiApplication::instance() == nullptr) {
            static int argc = 1;
            static char arg0[] = "test_basemap_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication* app = new QGuiApplication(argc, argv);
            (void)app;
        }
    }
    void TearDown() override
    {
        if (HasFailure())
            canvas.Image().save(
                QDir(testsupport::TestOutputDir())
                    .filePath(QString::fromStdString(
                        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png")));
    }
    QRgb At(int x, int y) const { return canvas.Image().pixel(x, y) & 0xFFFFFF; }

    MapCanvas canvas{QSize(100, 80)};
};

constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;

TEST_F(CanvasTest, RectangleExcludesRightAndBottomEdges)
{
    canvas.SetBackColor(mapcolor::White);
    canvas.Clear();
    canvas.SetFillStyle(MapCanvas::FillSolid);
    canvas.SetFillColor(mapcolor::Red);
    canvas.SetForeColor(mapcolor::Black);
    ASSERT_TRUE(canvas.Rectangle(10, 10, 20, 15));
    EXPECT_EQ(At(10, 10), kBlack);  // border
    EXPECT_EQ(At(19, 14), kBlack);  // last border pixel
    EXPECT_EQ(At(20, 14), kWhite);  // right edge excluded
    EXPECT_EQ(At(19, 15), kWhite);  // bottom edge excluded
    EXPECT_EQ(At(15, 12), kRed);    // inside by the fill
    // Corners in the other order make the same single-pixel rectangle.
    ASSERT_TRUE(canvas.Rectangle(40, 41, 41, 40));
    EXPECT_EQ(At(40, 40), kBlack);
    EXPECT_EQ(At(41, 40), kWhite);
    EXPECT_EQ(At(40, 41), kWhite);
}

TEST_F(CanvasTest, InvertModeRestoresOnSecondDraw)
{
    canvas.SetBackColor(LegacyRGB(200, 200, 255, true));
    canvas.Clear();
    canvas.SetScale({10, 0, 0, -10});  // 10 px per degree: x 0..10 is lon 0..-10
    const QRgb before = At(50, 48);
    canvas.SetDrawMode(MapCanvas::ModeInvert);
    canvas.Line(0, 6, -10, 2);
    EXPECT_NE(At(50, 48), before);
    canvas.Line(0, 6, -10, 2);
    canvas.SetDrawMode(MapCanvas::ModeCopyPen);
    const QImage img = canvas.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xC8C8FFu) << x << "," << y;
}

TEST_F(CanvasTest, PolyPolygonWindingUnionsAndHoles)
{
    canvas.SetBackColor(mapcolor::White);
    canvas.Clear();
    canvas.SetForeColor(mapcolor::Black);
    canvas.SelectSolidBrush(mapcolor::Blue);
    canvas.SetPolyFillMode(MapCanvas::FillWinding);
    // Two overlapping squares drawn the same way round, and a hole drawn the
    // other way inside a third.
    const QPoint pts[] = {{5, 5},  {25, 5}, {25, 25}, {5, 25},  {15, 15}, {35, 15}, {35, 35}, {15, 35},
                          {50, 5}, {90, 5}, {90, 45}, {50, 45}, {60, 15}, {60, 35}, {80, 35}, {80, 15}};
    const int counts[] = {4, 4, 4, 4};
    ASSERT_TRUE(canvas.PolyPolygon(pts, 16, counts, 4));
    EXPECT_EQ(At(20, 20), kBlue);  // the overlap stays filled
    EXPECT_EQ(At(30, 30), kBlue);
    EXPECT_EQ(At(55, 10), kBlue);
    EXPECT_EQ(At(70, 25), kWhite);  // the hole
    EXPECT_EQ(At(5, 5), kBlack);    // outlined by the pen
    // Counts that do not fit the points draw nothing.
    const int bad[] = {4, 40};
    EXPECT_FALSE(canvas.PolyPolygon(pts, 16, bad, 2));
    const int negative[] = {-1};
    EXPECT_FALSE(canvas.PolyPolygon(pts, 16, negative, 1));
}

// The hatch set from a polygon's rows is the pattern brush's aliased fill,
// pixel for pixel, with what a second polygon fills left as it was: on a
// plain canvas, hatching a concave shape that runs off the canvas, less a
// shape filled over it, then filling that shape, paints what the canvas's
// own hatched fill and solid fill paint. On a smooth canvas the hatch is
// the same away from the outlines. A fill that is not that hatch, a clip,
// a draw mode or a borrowed device leaves it to Polygon.
TEST_F(CanvasTest, HatchFromRowsIsThePatternFillLessWhatIsFilledOver)
{
    const QPoint shape[] = {{-20, 5}, {90, -10}, {70, 40}, {95, 75}, {10, 70}, {40, 40}};
    const QPoint over[] = {{30, 20}, {75, 25}, {55, 60}};
    // Hatches shape (6 points) less over (3 points), then fills over.
    const auto paintShapes = [](MapCanvas& c, bool byRows, const QPoint* hatched, const QPoint* filled) {
        c.SetBackColor(mapcolor::White);
        c.Clear();
        c.SetForeColor(mapcolor::Blue);
        c.SetFillStyle(MapCanvas::FillUpwardDiagonal);
        c.SetFillColor(mapcolor::Red);
        if (byRows)
            EXPECT_TRUE(c.HatchPolygon(hatched, 6, filled, 3));
        else
            EXPECT_TRUE(c.Polygon(hatched, 6));
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(mapcolor::Yellow);
        EXPECT_TRUE(byRows ? c.PolyPolygon(filled, 3, std::array<int, 1>{3}.data(), 1) : c.Polygon(filled, 3));
    };
    const auto paint = [&](MapCanvas& c, bool byRows) { paintShapes(c, byRows, shape, over); };
    paint(canvas, true);
    MapCanvas reference(canvas.Size());
    paint(reference, false);
    EXPECT_TRUE(canvas.Image() == reference.Image());

    // A screen's hatch is set in pieces of rows at once: the same, scaled
    // up to a canvas several pieces high, with gaps that cross the pieces.
    {
        QPoint bigShape[6], bigOver[3];
        for (int i = 0; i < 6; ++i)
            bigShape[i] = shape[i] * 9 + QPoint(i % 2, i % 3);
        for (int i = 0; i < 3; ++i)
            bigOver[i] = over[i] * 9 + QPoint(1, 2);
        MapCanvas big(QSize(900, 720)), bigReference(QSize(900, 720));
        paintShapes(big, true, bigShape, bigOver);
        paintShapes(bigReference, false, bigShape, bigOver);
        EXPECT_TRUE(big.Image() == bigReference.Image());
    }

    MapCanvas smooth(canvas.Size());
    smooth.SetAntialiasing(true);
    paint(smooth, true);
    const MapRegion inside = canvas.MakePolygonRegion(shape, 6);
    const MapRegion covered = canvas.MakePolygonRegion(over, 3);
    int hatched = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            const QPoint p(x, y);
            if (!inside.Contains(p) || covered.Contains(p))
                continue;
            // Away from the outlines both canvases show the hatch alike.
            bool nearOutline = false;
            for (int dy = -2; dy <= 2 && !nearOutline; ++dy)
                for (int dx = -2; dx <= 2 && !nearOutline; ++dx)
                    nearOutline = inside.Contains(x + dx, y + dy) != inside.Contains(p) ||
                                  covered.Contains(x + dx, y + dy) != covered.Contains(p);
            if (nearOutline)
                continue;
            ASSERT_EQ(smooth.Image().pixel(p), canvas.Image().pixel(p)) << x << "," << y;
            hatched += (canvas.Image().pixel(p) & 0xFFFFFF) == kRed;
        }
    EXPECT_GT(hatched, 100);

    const auto refused = [&](MapCanvas& c) {
        const QImage before = c.Image().copy();
        EXPECT_FALSE(c.HatchPolygon(shape, 6, nullptr, 0));
        if (c.OwnsImage()) {
            EXPECT_TRUE(c.Image() == before);
        }
    };
    canvas.SetFillStyle(MapCanvas::FillDownwardDiagonal);
    refused(canvas);
    canvas.SetFillStyle(MapCanvas::FillUpwardDiagonal);
    EXPECT_FALSE(canvas.HatchPolygon(shape, 2, nullptr, 0));
    canvas.SetDrawMode(MapCanvas::ModeInvert);
    refused(canvas);
    canvas.SetDrawMode(MapCanvas::ModeCopyPen);
    canvas.SetClipPixels(QRegion(0, 0, 50, 50));
    refused(canvas);
    canvas.SetClipRegion(nullptr);
    QImage borrowed(100, 80, QImage::Format_RGB32);
    MapCanvas onDevice(borrowed);
    onDevice.SetFillStyle(MapCanvas::FillUpwardDiagonal);
    refused(onDevice);
}

TEST_F(CanvasTest, RegionPointTestsFollowThePixelsFilled)
{
    const QPoint tri[] = {{10, 10}, {60, 10}, {10, 60}};
    const MapRegion r = canvas.MakePolygonRegion(tri, 3);
    EXPECT_TRUE(r.Contains(12, 12));
    EXPECT_TRUE(r.Contains(30, 20));
    EXPECT_FALSE(r.Contains(50, 50));
    EXPECT_FALSE(r.Contains(5, 5));
    EXPECT_FALSE(r.Contains(-500, 5));
    canvas.SetBackColor(mapcolor::White);
    canvas.Clear();
    canvas.FillRegion(r, mapcolor::Red);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(r.Contains(x, y), At(x, y) == kRed) << x << "," << y;
}

TEST_F(CanvasTest, RowTestsAgreeWithTheFilledPixels)
{
    // A self-crossing star, a square drawn the other way inside a second
    // square (a hole) and a polygon far off the canvas.
    const QPoint pts[] = {{50, 5},  {62, 70}, {5, 28},  {95, 28}, {38, 70}, {10, 40},     {40, 40},     {40, 75},
                          {10, 75}, {20, 50}, {20, 65}, {30, 65}, {30, 50}, {-900, -900}, {-800, -900}, {-800, -800}};
    const int counts[] = {5, 4, 4, 3};
    std::vector<int> rows;
    for (int y = 0; y < 80; ++y)
        rows.push_back(y);
    const WindingRows wr(rows, pts, 16, counts, 4);
    const MapRegion region = canvas.MakePolyPolygonRegion(pts, 16, counts, 4);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(wr.Contains(x, y), region.Contains(x, y)) << x << "," << y;
    EXPECT_TRUE(wr.Contains(50, 40));   // the star's centre: winding 2
    EXPECT_FALSE(wr.Contains(25, 57));  // the hole
    EXPECT_FALSE(wr.Contains(50, 90));  // a row not prepared
}

// With the polygons' boxes, a polygon beside the tested columns or rows is
// passed over; one that reaches into them from beside still counts.
TEST_F(CanvasTest, RowTestsWithBoxesAgreeWithinTheirColumns)
{
    // The star, the square with its hole, a wide band that reaches in from
    // far left, and a polygon wholly right of the canvas.
    const QPoint pts[] = {{50, 5},  {62, 70}, {5, 28},   {95, 28},  {38, 70},  {10, 40},  {40, 40},
                          {40, 75}, {10, 75}, {20, 50},  {20, 65},  {30, 65},  {30, 50},  {-500, 2},
                          {70, 2},  {70, 8},  {-500, 8}, {300, 10}, {400, 10}, {400, 60}, {300, 60}};
    const int counts[] = {5, 4, 4, 4, 4};
    std::vector<QRect> boxes;
    int at = 0;
    for (int n : counts) {
        QPolygon poly(QList<QPoint>(pts + at, pts + at + n));
        boxes.push_back(poly.boundingRect());
        at += n;
    }
    std::vector<int> rows;
    for (int y = 0; y < 80; ++y)
        rows.push_back(y);
    const MapRegion region = canvas.MakePolyPolygonRegion(pts, 21, counts, 5);
    const std::pair<int, int> columns[] = {{0, 99}, {0, 30}, {45, 55}, {60, 99}, {71, 71}, {10, 10}};
    for (const auto& [first, last] : columns) {
        SCOPED_TRACE(testing::Message() << first << ".." << last);
        const WindingRows wr(rows, pts, 21, counts, 5, boxes.data(), first, last);
        for (int y = 0; y < 80; ++y)
            for (int x = first; x <= last; ++x)
                ASSERT_EQ(wr.Contains(x, y), region.Contains(x, y)) << x << "," << y;
    }
}

TEST_F(CanvasTest, RegionsCombineAndClip)
{
    struct Case {
        MapRegion::Combine op;
        bool inA, inBoth, inB;
    };
    const Case cases[] = {{MapRegion::Combine::And, false, true, false},
                          {MapRegion::Combine::Or, true, true, true},
                          {MapRegion::Combine::Diff, true, false, false},
                          {MapRegion::Combine::Xor, true, false, true},
                          {MapRegion::Combine::Copy, false, true, true}};
    for (const Case& c : cases) {
        MapRegion r = canvas.MakeRectRegion(10, 10, 40, 40);
        r.CombineWith(canvas.MakeRectRegion(30, 30, 60, 60), c.op);
        EXPECT_EQ(r.Contains(15, 15), c.inA);
        EXPECT_EQ(r.Contains(35, 35), c.inBoth);
        EXPECT_EQ(r.Contains(55, 55), c.inB);
    }
    // Drawing limited to a region, then the limit removed.
    canvas.SetBackColor(mapcolor::White);
    canvas.Clear();
    const MapRegion clip = canvas.MakeRectRegion(0, 0, 50, 80);
    canvas.SetClipRegion(&clip);
    canvas.FillRegion(canvas.MakeRectRegion(0, 0, 100, 80), mapcolor::Blue);
    EXPECT_EQ(At(49, 10), kBlue);
    EXPECT_EQ(At(50, 10), kWhite);
    canvas.SetClipRegion(nullptr);
    canvas.FillRegion(canvas.MakeRectRegion(0, 0, 100, 80), mapcolor::Red);
    EXPECT_EQ(At(90, 10), kRed);
}

TEST_F(CanvasTest, KeptPictureShowsAfterClearUntilDropped)
{
    canvas.SetBackColor(mapcolor::White);
    canvas.Clear();
    canvas.SetFillStyle(MapCanvas::FillSolid);
    canvas.SetFillColor(mapcolor::Red);
    canvas.SetForeColor(mapcolor::Red);
    canvas.Rectangle(0, 0, 10, 10);
    canvas.KeepPicture();
    canvas.SetFillColor(mapcolor::Blue);
    canvas.SetForeColor(mapcolor::Blue);
    canvas.Rectangle(20, 20, 30, 30);
    canvas.Clear();
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(25, 25), kWhite);
    canvas.DropPicture();
    canvas.Clear();
    EXPECT_EQ(At(5, 5), kWhite);
}

// Canvases of screen size keep, restore and drop pictures as small ones do,
// across a resize, and a picture taken of one stays whole after the canvas
// has gone.
TEST_F(CanvasTest, ScreenSizedPicturesKeepRestoreAndOutliveTheCanvas)
{
    for (const QSize size : {QSize(1920, 1080), QSize(725, 725), QSize(724, 724), QSize(1023, 513)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QImage taken;
        {
            auto canvas = std::make_unique<MapCanvas>(size);
            ASSERT_EQ(canvas->Image().size(), size);
            const auto at = [&canvas](int x, int y) { return canvas->Image().pixel(x, y) & 0xFFFFFF; };
            EXPECT_EQ(at(size.width() - 1, size.height() - 1), kWhite);
            canvas->SetBackColor(mapcolor::White);
            canvas->SetFillStyle(MapCanvas::FillSolid);
            canvas->SetFillColor(mapcolor::Red);
            canvas->SetForeColor(mapcolor::Red);
            canvas->Rectangle(0, 0, 10, 10);
            canvas->KeepPicture();
            canvas->SetFillColor(mapcolor::Blue);
            canvas->SetForeColor(mapcolor::Blue);
            canvas->Rectangle(size.width() - 20, size.height() - 20, size.width() - 10, size.height() - 10);
            EXPECT_EQ(at(size.width() - 15, size.height() - 15), kBlue);
            canvas->Clear();
            EXPECT_EQ(at(5, 5), kRed);
            EXPECT_EQ(at(size.width() - 15, size.height() - 15), kWhite);
            canvas->Rectangle(size.width() - 20, size.height() - 20, size.width() - 10, size.height() - 10);
            taken = canvas->Image();
            canvas->DropPicture();
            canvas->Clear();
            EXPECT_EQ(at(5, 5), kWhite);
            // The copy taken before the clear still shows what it showed.
            EXPECT_EQ(taken.pixel(5, 5) & 0xFFFFFF, kRed);
            EXPECT_EQ(taken.pixel(size.width() - 15, size.height() - 15) & 0xFFFFFF, kBlue);
            canvas->Resize(QSize(size.height(), size.width()));
            ASSERT_EQ(canvas->Image().size(), QSize(size.height(), size.width()));
            canvas->KeepPicture();
            canvas->Clear();
            EXPECT_EQ(at(size.height() - 1, size.width() - 1), kWhite);
        }
        EXPECT_EQ(taken.pixel(5, 5) & 0xFFFFFF, kRed);
        EXPECT_EQ(taken.pixel(size.width() - 15, size.height() - 15) & 0xFFFFFF, kBlue);
    }
}

// A kept picture goes into the memory of the one kept before, of one
// dropped, or of one made ready beforehand: whichever way, what shows after
// Clear is the picture kept last, at the canvas's size, and its key is new.
TEST_F(CanvasTest, KeptPicturesInReusedMemoryShowTheLastOneKept)
{
    enum Step { Prepare, KeepRed, KeepBlue, Drop, ResizeTall };
    const struct {
        const char* name;
        std::vector<Step> steps;
        QRgb atRed, atBlue;  // after the steps and a Clear
    } cases[] = {
        {"kept over kept", {KeepRed, KeepBlue}, kRed, kBlue},
        {"made ready, then kept twice", {Prepare, KeepRed, KeepBlue}, kRed, kBlue},
        {"kept after a drop", {KeepRed, Drop, KeepBlue}, kWhite, kBlue},
        {"made ready, dropped, kept", {Prepare, Drop, KeepRed}, kRed, kWhite},
        {"made ready for another size", {Prepare, ResizeTall, KeepRed}, kRed, kWhite},
        {"kept, resized, kept", {KeepRed, ResizeTall, KeepBlue}, kWhite, kBlue},
        {"dropped last", {Prepare, KeepRed, KeepBlue, Drop}, kWhite, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapCanvas screen(QSize(1280, 720));
        screen.SetBackColor(mapcolor::White);
        screen.SetFillStyle(MapCanvas::FillSolid);
        std::vector<qint64> keys;
        for (Step step : c.steps) {
            switch (step) {
                case Prepare:
                    screen.PrepareKeptPicture();
                    break;
                case KeepRed:
                case KeepBlue: {
                    const uint32_t color = step == KeepRed ? mapcolor::Red : mapcolor::Blue;
                    // Over the picture kept before, if any.
                    screen.Clear();
                    screen.SetFillColor(color);
                    screen.SetForeColor(color);
                    screen.Rectangle(step == KeepRed ? 0 : 100, 0, step == KeepRed ? 10 : 110, 10);
                    screen.KeepPicture();
                    keys.push_back(screen.PictureKey());
                    // Drawn after the keep: gone at the next Clear.
                    screen.SetFillColor(mapcolor::Black);
                    screen.SetForeColor(mapcolor::Black);
                    screen.Rectangle(200, 0, 210, 10);
                    break;
                }
                case Drop:
                    screen.DropPicture();
                    break;
                case ResizeTall:
                    screen.Resize(QSize(720, 1280));
                    break;
            }
        }
        screen.Clear();
        const auto at = [&screen](int x, int y) { return screen.Image().pixel(x, y) & 0xFFFFFF; };
        EXPECT_EQ(at(5, 5), c.atRed);
        EXPECT_EQ(at(105, 5), c.atBlue);
        EXPECT_EQ(at(205, 5), kWhite);
        EXPECT_EQ(at(screen.Width() - 1, screen.Height() - 1), kWhite);
        for (size_t i = 1; i < keys.size(); ++i)
            EXPECT_NE(keys[i], keys[i - 1]);
        for (qint64 k : keys)
            EXPECT_NE(k, 0);
    }
}

// A canvas takes the white image made ready for its size, and the memory of
// its first kept picture too; images made ready for another size are not
// taken. Each canvas draws on an image of its own whichever way it got it.
TEST_F(CanvasTest, CanvasImagesMadeReadyAheadAreTakenOnlyAtTheirSize)
{
    const struct {
        const char* name;
        std::vector<QSize> prepared;
        int canvases;  // of 320 x 200, drawn in turn
    } cases[] = {
        {"nothing made ready", {}, 1},
        {"made ready at its size", {QSize(320, 200)}, 1},
        {"two canvases after one", {QSize(320, 200)}, 3},
        {"made ready at other sizes", {QSize(200, 320), QSize(321, 200)}, 2},
        {"the same size asked twice", {QSize(320, 200), QSize(320, 200)}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (QSize size : c.prepared)
            MapCanvas::PrepareCanvasImage(size);
        std::vector<std::unique_ptr<MapCanvas>> made;
        for (int i = 0; i < c.canvases; ++i) {
            auto screen = std::make_unique<MapCanvas>(QSize(320, 200));
            ASSERT_EQ(screen->Image().size(), QSize(320, 200));
            ASSERT_EQ(screen->Image().format(), QImage::Format_RGB32);
            for (int y = 0; y < 200; y += 7)
                for (int x = 0; x < 320; x += 7)
                    ASSERT_EQ(screen->Image().pixel(x, y) & 0xFFFFFF, kWhite) << x << "," << y;
            screen->PrepareKeptPicture();
            screen->SetFillStyle(MapCanvas::FillSolid);
            screen->SetFillColor(mapcolor::Red);
            screen->SetForeColor(mapcolor::Red);
            screen->Rectangle(10 * i, 0, 10 * i + 10, 10);
            screen->KeepPicture();
            screen->SetFillColor(mapcolor::Blue);
            screen->SetForeColor(mapcolor::Blue);
            screen->Rectangle(200, 100, 210, 110);
            made.push_back(std::move(screen));
        }
        for (int i = 0; i < c.canvases; ++i) {
            MapCanvas& screen = *made[static_cast<size_t>(i)];
            EXPECT_EQ(screen.Image().pixel(205, 105) & 0xFFFFFF, kBlue);
            screen.Clear();
            for (int j = 0; j < c.canvases; ++j)
                EXPECT_EQ(screen.Image().pixel(10 * j + 5, 5) & 0xFFFFFF, i == j ? kRed : kWhite) << i << " " << j;
            EXPECT_EQ(screen.Image().pixel(205, 105) & 0xFFFFFF, kWhite);
        }
    }
}

// Right after a keep the canvas shows the kept picture: the clear that
// knows it leaves the pixels and the current position as a full Clear does.
TEST_F(CanvasTest, ClearRightAfterKeepMatchesAFullClear)
{
    MapCanvas quick(QSize(300, 200)), full(QSize(300, 200));
    for (MapCanvas* c : {&quick, &full}) {
        c->SetScale({30, 90, 20, 75});
        c->SetBackColor(mapcolor::White);
        c->Clear();
        c->SetForeColor(mapcolor::Red);
        c->Line(88, 28, 77, 22);
        c->SetCurrentPos(80, 25);
        c->KeepPicture();
    }
    quick.ClearShowingKeptPicture();
    full.Clear();
    EXPECT_TRUE(quick.Image() == full.Image());
    EXPECT_EQ(quick.CurrentX(), full.CurrentX());
    EXPECT_EQ(quick.CurrentY(), full.CurrentY());
    EXPECT_EQ(quick.CurrentX(), 90);
    EXPECT_EQ(quick.CurrentY(), 30);
}

TEST_F(CanvasTest, TextSizesInMapUnitsAreNegativeAlongReversedAxes)
{
    canvas.SetScale({10, 0, 0, -10});
    canvas.SetFontName(QStringLiteral("Times New Roman"));
    canvas.SetFontSize(8.25);
    const QSizeF px = canvas.TextSizePixels(QStringLiteral("Miami"));
    EXPECT_GT(px.width(), 10);
    EXPECT_NEAR(canvas.TextWidth(QStringLiteral("Miami")), -px.width() / 10.0, 1e-6);
    EXPECT_LT(canvas.TextHeight(QStringLiteral("Miami")), 0);
    EXPECT_NEAR(canvas.TextHeight(QStringLiteral("a\rb")), 2 * canvas.TextHeight(QStringLiteral("a")), 1e-9);
    EXPECT_EQ(canvas.Font().family(), QStringLiteral("Liberation Serif"));

    canvas.SetBackColor(mapcolor::White);
    canvas.Clear();
    canvas.SetForeColor(mapcolor::Black);
    canvas.SetCurrentPos(-2, 8);  // pixel (20, 20)
    canvas.Print(QStringLiteral("MMM"));
    bool inked = false;
    for (int y = 20; y < 32 && !inked; ++y)
        for (int x = 20; x < 40 && !inked; ++x)
            inked = qGray(canvas.Image().pixel(x, y)) < 128;
    EXPECT_TRUE(inked);
    for (int y = 0; y < 19; ++y)
        EXPECT_EQ(At(25, y), kWhite) << "text drawn above its top-left corner";
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 0);  // back to the left edge of the scale
    EXPECT_LT(canvas.CurrentY(), 8);
}

// A text printed again in a type it was printed in before (its width then
// kept) comes out as on a fresh canvas, and so does where the next text
// goes: one line and several, in each type, the type changed in between,
// on the canvas's image and after a resize.
TEST_F(CanvasTest, TextPrintedAgainComesOutAsOnAFreshCanvas)
{
    struct Type {
        const char* name;
        double size;
        bool bold;
    };
    const Type types[] = {{"Times New Roman", 8.25, false}, {"Arial", 10, true}, {"Courier New", 14, false}};
    const QString texts[] = {QStringLiteral("Miami"), QStringLiteral("o Key West"), QStringLiteral("Gulf\r\nof Mexico"),
                             QStringLiteral(""), QStringLiteral("Tampa\nBay")};
    const auto printAll = [&](MapCanvas& c) {
        c.SetScale({10, 0, 0, -20});
        c.SetBackColor(mapcolor::White);
        c.Clear();
        c.SetForeColor(mapcolor::Black);
        double y = 9.5;
        std::vector<double> positions;
        for (const Type& t : types)
            for (const QString& text : texts) {
                c.SetFontName(QLatin1String(t.name));
                c.SetFontSize(t.size);
                c.SetFontBold(t.bold);
                c.SetCurrentPos(-1, y);
                // The text, then a mark where it ends: the mark moves with
                // the width the text was measured.
                c.Print(text, false);
                positions.push_back(c.CurrentX());
                positions.push_back(c.CurrentY());
                c.Print(QStringLiteral("|"));
                y -= 1.1;
            }
        return positions;
    };
    MapCanvas fresh(QSize(200, 160));
    const std::vector<double> freshAt = printAll(fresh);
    MapCanvas again(QSize(200, 160));
    printAll(again);
    EXPECT_EQ(printAll(again), freshAt);
    EXPECT_TRUE(again.Image() == fresh.Image());
    // After a resize and back: the same again.
    again.Resize(QSize(300, 200));
    printAll(again);
    again.Resize(QSize(200, 160));
    EXPECT_EQ(printAll(again), freshAt);
    EXPECT_TRUE(again.Image() == fresh.Image());
}

TEST_F(CanvasTest, CircleRadiusInDegreesOfLongitudeIsRoundInPixels)
{
    canvas.SetScale({20, 10, 0, -10});  // x: 5 px per degree, y: 4 px per degree
    canvas.SetBackColor(mapcolor::White);
    canvas.Clear();
    canvas.SetFillStyle(MapCanvas::FillSolid);
    canvas.SetFillColor(mapcolor::White);
    canvas.Circle(0, 10, 2, mapcolor::Black);  // centre (50, 40), radius 10 px
    EXPECT_EQ(At(50, 40), kWhite);
    EXPECT_EQ(At(60, 40), kBlack);
    EXPECT_EQ(At(50, 30), kBlack);
    EXPECT_EQ(At(50, 50), kBlack);
    EXPECT_EQ(At(50, 27), kWhite);
}

TEST_F(CanvasTest, PieFilledArcOutlinedAndPointColourRead)
{
    canvas.SetScale({20, 10, 0, -10});  // 5 px per degree across
    canvas.SetBackColor(mapcolor::White);
    canvas.Clear();
    canvas.SetFillStyle(MapCanvas::FillSolid);
    canvas.SetFillColor(mapcolor::Red);
    // The quarter from east to north, filled.
    canvas.CircleArc(0, 10, 4, mapcolor::Black, -0.0001, -M_PI / 2);
    EXPECT_EQ(At(58, 32), kRed);    // north-east of the centre (50, 40)
    EXPECT_EQ(At(42, 48), kWhite);  // south-west stays
    EXPECT_EQ(canvas.PointColor(-1.6, 11.6), mapcolor::Red);
    EXPECT_EQ(canvas.PointColor(500, 500), canvas.BackColor());
}

}  // namespace

// A large region of many overlapping polygons: its point tests, in any
// order, give the pixels a fill paints on a canvas the size of the test
// area, every one of them, ties on the outline included. The cases stretch
// the shapes into steep and shallow edges and let the region run past the
// test area on every side; the last ones are three times as large.
TEST(MapRegionMask, PointTestsOverALargeRegionFollowThePixelsFilled)
{
    if (QGuiApplication::instance() == nullptr) {
        static int argc = 1;
        static char arg0[] = "test_basemap_render";
        static char* argv[] = {arg0, nullptr};
        static QGuiApplication app(argc, argv);
    }
    struct Case {
        const char* name;
        double xScale;  // the shapes stretched sideways
        QRect area;     // the test area; empty: the region's box
        double yScale = 1;
    };
    const Case cases[] = {
        {"900 x 700, tested over its box", 1, {}},
        {"stretched to 5400 pixels wide", 6, {}},
        {"tested on a canvas it runs past", 1, QRect(150, 60, 601, 523)},
        {"wide, on a canvas it runs past", 6, QRect(-37, 13, 4999, 661)},
        {"three times as large", 3, {}, 3},
        {"three times as large, on an area it runs past", 3, QRect(301, -250, 2444, 2001), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 7-pointed star and a ring of 36 overlapping discs.
        std::vector<QPoint> pts;
        std::vector<int> counts;
        auto at = [&](double x, double y) {
            pts.emplace_back(static_cast<int>(std::lround(450 * c.xScale + (x - 450) * c.xScale)),
                             static_cast<int>(std::lround(350 * c.yScale + (y - 350) * c.yScale)));
        };
        for (int k = 0; k < 14; ++k) {
            const double a = k * M_PI / 7, r = k % 2 == 0 ? 340 : 120;
            at(450 + r * std::cos(a), 350 + r * std::sin(a));
        }
        counts.push_back(14);
        for (int d = 0; d < 36; ++d) {
            const double ca = d * M_PI / 18;
            for (int k = 0; k < 36; ++k) {
                const double a = k * M_PI / 18;
                at(450 + 300 * std::cos(ca) + 45 * std::cos(a), 350 + 300 * std::sin(ca) + 45 * std::sin(a));
            }
            counts.push_back(36);
        }
        const MapRegion r = MapRegion::FromPolyPolygon(pts.data(), static_cast<int>(pts.size()), counts.data(),
                                                       static_cast<int>(counts.size()));
        MapRegion covered = r;
        const QRect area = c.area.isEmpty() ? r.BoundingRect() : c.area;
        covered.SetTestArea(area);
        // Over its box the region is compared a little beyond it too.
        const QRect compared = c.area.isEmpty() ? area.adjusted(-20, -20, 20, 20) : area;
        QImage filled(compared.size(), QImage::Format_RGB32);
        filled.fill(Qt::white);
        {
            QPainter p(&filled);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.translate(-compared.left(), -compared.top());
            p.fillPath(r.Path(), Qt::red);
        }
        // Bottom-up and right to left, every pixel as the fill paints it.
        for (int y = compared.bottom(); y >= compared.top(); --y)
            for (int x = compared.right(); x >= compared.left(); --x) {
                const bool painted = (filled.pixel(x - compared.left(), y - compared.top()) & 0xFFFFFF) == 0xFF0000;
                ASSERT_EQ(covered.Contains(x, y), painted) << x << "," << y;
            }
    }
}

// Polygons that do not all run the same way round fill as one outline under
// the winding rule (one drawn the other way inside another cuts a hole, and
// two the other way round overlapping fill), and the even-odd rule counts
// crossings; a region combined with another has corners between pixels. The
// point tests give what the fill paints at every pixel of the box.
TEST(MapRegionMask, HolesEvenOddAndCombinedRegionsFollowThePixelsFilled)
{
    if (QGuiApplication::instance() == nullptr) {
        static int argc = 1;
        static char arg0[] = "test_basemap_render";
        static char* argv[] = {arg0, nullptr};
        static QGuiApplication app(argc, argv);
    }
    // Discs of 37 corners round (cx, cy), clockwise when turn is -1; a
    // sliver of a triangle and a long shallow one lie across them.
    const auto disc = [](std::vector<QPoint>& pts, double cx, double cy, double r, int turn) {
        for (int k = 0; k < 37; ++k) {
            const double a = turn * k * 2 * M_PI / 37;
            pts.emplace_back(static_cast<int>(std::lround(cx + r * std::cos(a))),
                             static_cast<int>(std::lround(cy + r * std::sin(a))));
        }
    };
    struct Case {
        const char* name;
        Qt::FillRule rule;
        bool combined;  // the region cut by a rectangle
    };
    const Case cases[] = {{"winding", Qt::WindingFill, false},
                          {"even-odd", Qt::OddEvenFill, false},
                          {"winding, cut by a rectangle", Qt::WindingFill, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QPoint> pts;
        std::vector<int> counts;
        disc(pts, 400, 300, 280, 1);
        disc(pts, 430, 280, 120, -1);  // a hole
        disc(pts, 700, 520, 200, -1);  // overlapping the first the other way round
        disc(pts, 600, 600, 150, -1);
        counts = {37, 37, 37, 37};
        for (const QPoint& p : {QPoint(-40, 10), QPoint(900, 13), QPoint(-40, 12)})
            pts.push_back(p);
        for (const QPoint& p : {QPoint(300, -60), QPoint(303, 700), QPoint(299, 700)})
            pts.push_back(p);
        counts.push_back(3);
        counts.push_back(3);
        MapRegion r = MapRegion::FromPolyPolygon(pts.data(), static_cast<int>(pts.size()), counts.data(),
                                                 static_cast<int>(counts.size()), c.rule);
        if (c.combined)
            r.CombineWith(MapRegion::FromRect(150, 100, 651, 577), MapRegion::Combine::Diff);
        const QRect box = r.BoundingRect().adjusted(-3, -3, 3, 3);
        r.SetTestArea(box);
        QImage filled(box.size(), QImage::Format_RGB32);
        filled.fill(Qt::white);
        {
            QPainter p(&filled);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.translate(-box.left(), -box.top());
            p.fillPath(r.Path(), Qt::red);
        }
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const bool painted = (filled.pixel(x - box.left(), y - box.top()) & 0xFFFFFF) == 0xFF0000;
                ASSERT_EQ(r.Contains(x, y), painted) << x << "," << y;
            }
    }
}

// The canvas's own image is cleared, restored from its kept picture and
// given its all-border rectangles (the grid's marks) straight in memory, by
// several threads for a whole screen; a canvas on a borrowed image paints
// the same through the painter. Both must come out the same, pixel for
// pixel: marks of every shape across the edges and off the canvas, in
// several colours, a clear to the background and one to the kept picture.
TEST_F(CanvasTest, MemoryFastPathsPaintAsThePainter)
{
    const QSize size(1920, 1080);
    QImage borrowed(size, QImage::Format_RGB32);
    borrowed.fill(Qt::white);
    MapCanvas own(size);
    MapCanvas painted(borrowed);
    const auto drawMarks = [](MapCanvas& c, uint32_t color, int shift) {
        c.SetForeColor(color);
        c.SetFillColor(mapcolor::Blue);
        c.SetFillStyle(MapCanvas::FillSolid);
        for (int x = -7 + shift; x < 1935; x += 37)
            for (int y = -9 + shift; y < 1095; y += 29) {
                const int q = (x + y) % 5;
                c.Rectangle(x, y - q + 1, x + 1, y + q);  // upright bar, 2q - 1 tall
                c.Rectangle(x - q + 1, y + 1, x + q, y);  // flat bar, corners the other way
                c.Rectangle(x + 3, y + 3, x + 5, y + 6);  // 2 wide: all border too
            }
        // A box with an inside by the fill, which the painter draws.
        c.Rectangle(100, 100, 140, 130);
    };
    for (MapCanvas* c : {&own, &painted}) {
        c->SetBackColor(mapcolor::DefaultWater);
        c->Clear();
        drawMarks(*c, mapcolor::Black, 0);
    }
    ASSERT_TRUE(own.Image() == borrowed) << "marks over the background";
    EXPECT_EQ(own.Image().pixel(1919, 1079), borrowed.pixel(1919, 1079));
    // Kept, drawn over, then cleared back to the kept picture.
    own.KeepPicture();
    QImage kept = borrowed.copy();
    for (MapCanvas* c : {&own, &painted})
        drawMarks(*c, mapcolor::Red, 11);
    EXPECT_TRUE(own.Image() == borrowed) << "red marks";
    own.Clear();
    EXPECT_TRUE(own.Image() == kept) << "cleared to the kept picture";
    // And a clear to the background colour once the picture is dropped.
    own.DropPicture();
    own.SetBackColor(mapcolor::DefaultLand);
    own.Clear();
    painted.SetBackColor(mapcolor::DefaultLand);
    painted.Clear();
    EXPECT_TRUE(own.Image() == borrowed) << "cleared to the background";
}

// A wide smooth line is laid straight on the canvas's own image: it covers
// what the painter's stroke covers, to within the smoothing of its edge, at
// every slant and length, with its round ends, where it leaves the canvas
// too; a crisp canvas and a borrowed device get the painter's own.
TEST_F(CanvasTest, WideSmoothLinesCoverWhatThePaintersStrokeCovers)
{
    const QSize size(400, 300);
    struct Case {
        const char* name;
        QPoint a, b;
    };
    const Case cases[] = {
        {"a dot", {50, 50}, {50, 50}},
        {"flat", {20, 40}, {380, 40}},
        {"upright", {30, 10}, {30, 290}},
        {"aslant", {10, 290}, {390, 160}},
        {"steep", {200, 5}, {240, 295}},
        {"diagonal back", {380, 20}, {20, 280}},
        {"short", {100, 200}, {104, 197}},
        {"off the canvas", {-500, -120}, {300, 250}},
        {"far off", {-5000000, 150}, {5000000, 160}},
    };
    for (const int width : {2, 3}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << k.name << ", width " << width);
            QImage borrowed(size, QImage::Format_RGB32);
            borrowed.fill(QColor(200, 200, 255));
            MapCanvas own(size);
            MapCanvas painted(borrowed);
            for (MapCanvas* c : {&own, &painted}) {
                c->SetAntialiasing(true);
                c->SetBackColor(mapcolor::DefaultWater);
                c->Clear();
                c->SetScale({300, 400, 0, 0});  // a degree a pixel: x = 400 - lon, y = 300 - lat
                c->SetDrawWidth(width);
                c->Line(400 - k.a.x(), 300 - k.a.y(), 400 - k.b.x(), 300 - k.b.y(), mapcolor::Black);
            }
            const QImage& mine = own.Image();
            long long inkMine = 0, inkPainter = 0;
            int worst = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const int m = qBlue(mine.pixel(x, y)), p = qBlue(borrowed.pixel(x, y));
                    inkMine += 255 - m;
                    inkPainter += 255 - p;
                    worst = std::max(worst, std::abs(m - p));
                }
            // As much ink to within 2% and a pixel's worth (none from a
            // point to itself, as the painter draws none).
            EXPECT_NEAR(static_cast<double>(inkMine), static_cast<double>(inkPainter), 0.02 * inkPainter + 255);
            EXPECT_LE(worst, 40);
            // Crisp, the canvas leaves it to the painter.
            MapCanvas crisp(size);
            QImage crispBorrowed(size, QImage::Format_RGB32);
            MapCanvas crispPainted(crispBorrowed);
            for (MapCanvas* c : {&crisp, &crispPainted}) {
                c->SetBackColor(mapcolor::DefaultWater);
                c->Clear();
                c->SetScale({300, 400, 0, 0});
                c->SetDrawWidth(width);
                c->Line(400 - k.a.x(), 300 - k.a.y(), 400 - k.b.x(), 300 - k.b.y(), mapcolor::Black);
            }
            EXPECT_TRUE(crisp.Image() == crispBorrowed);
        }
    }
}

// The crisp fill set row by row on the kept threads, under the smooth
// outline, is PolyPolygon's drawing of the polygon pixel for pixel: a
// union of overlapping circles (as the cone is traced), one that leaves the
// canvas, a thin sliver and one turning the other way round.
TEST_F(CanvasTest, CrispFillFromRowsIsThePolygonDrawnWhole)
{
    const QSize size(900, 720);
    std::vector<std::vector<QPoint>> shapes;
    std::vector<QPoint> circles;
    for (int c = 0; c < 5; ++c)
        for (int i = 0; i < 90; ++i) {
            const double a = 2 * M_PI * i / 90;
            const double r = 60 + 25 * c;
            circles.emplace_back(200 + 90 * c + static_cast<int>(std::lround(r * std::cos(a))),
                                 150 + 100 * c + static_cast<int>(std::lround(r * std::sin(a))));
        }
    shapes.push_back(circles);
    shapes.push_back({{-300, 100}, {600, -50}, {880, 700}, {100, 1000}});
    shapes.push_back({{10, 10}, {890, 12}, {889, 14}});
    shapes.push_back({{100, 600}, {100, 400}, {700, 400}, {700, 600}});
    for (size_t k = 0; k < shapes.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "shape " << k);
        const std::vector<QPoint>& pts = shapes[k];
        MapCanvas rows(size), whole(size);
        for (MapCanvas* c : {&rows, &whole}) {
            c->SetAntialiasing(true);
            c->SetBackColor(mapcolor::DefaultLand);
            c->Clear();
            c->SetForeColor(mapcolor::Black);
            c->SetFillColor(mapcolor::White);
            c->SetFillStyle(MapCanvas::FillSolid);
            c->SetPolyFillMode(MapCanvas::FillWinding);
        }
        const int n = static_cast<int>(pts.size());
        ASSERT_TRUE(rows.FillPolygonCrisp(pts.data(), n));
        ASSERT_TRUE(whole.PolyPolygon(pts.data(), n, &n, 1));
        EXPECT_TRUE(rows.Image() == whole.Image());
    }
    // A crisp canvas leaves it to PolyPolygon.
    MapCanvas crisp(size);
    crisp.SetFillStyle(MapCanvas::FillSolid);
    const int n = static_cast<int>(circles.size());
    EXPECT_FALSE(crisp.FillPolygonCrisp(circles.data(), n));
}

// A wide smooth polyline (the state lines at a close zoom) is laid from the
// coverage of its one stroke: as much ink as the painter's stroke to within
// the smoothing of its edge, sharp turns and a line leaving the canvas
// among them, and the same pixels drawn in bands as drawn whole.
TEST_F(CanvasTest, WideSmoothPolylinesCoverWhatThePaintersStrokeCovers)
{
    const QSize size(1200, 900);
    std::vector<QPoint> pts;
    std::vector<int> counts;
    // A zigzag with sharp turns, a long slant, a line off the canvas.
    for (int k = 0; k < 12; ++k)
        pts.emplace_back(40 + 60 * k, k % 2 == 0 ? 80 : 260);
    counts.push_back(12);
    for (int k = 0; k < 9; ++k)
        pts.emplace_back(30 + 140 * k, 880 - 45 * k - (k * k) % 7);
    counts.push_back(9);
    pts.insert(pts.end(), {{-400, 500}, {300, 430}, {600, 700}, {1500, 650}});
    counts.push_back(4);
    const int lines = static_cast<int>(counts.size());
    const auto draw = [&](MapCanvas& c) { c.PolyPolyline(pts.data(), counts.data(), lines); };
    // Two pixels wide only: wider, the painter's joins at sharp turns cover
    // more than the strokes of the two segments.
    for (const int width : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        QImage borrowed(size, QImage::Format_RGB32);
        MapCanvas painted(borrowed), whole(size), banded(size);
        whole.SetBandsAllowed(false);
        for (MapCanvas* c : {&painted, &whole, &banded}) {
            c->SetAntialiasing(true);
            c->SetBackColor(mapcolor::DefaultWater);
            c->Clear();
            c->SetForeColor(mapcolor::Black);
            c->SetDrawWidth(width);
        }
        draw(painted);
        whole.DrawInBands(draw);
        banded.DrawInBands(draw);
        EXPECT_TRUE(banded.Image() == whole.Image()) << "in bands";
        long long inkMine = 0, inkPainter = 0;
        int worst = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const int m = qBlue(whole.Image().pixel(x, y)), p = qBlue(borrowed.pixel(x, y));
                inkMine += 255 - m;
                inkPainter += 255 - p;
                worst = std::max(worst, std::abs(m - p));
            }
        if (width == 3) {
            EXPECT_TRUE(whole.Image() == borrowed) << "wider lines are the painter's";
            continue;
        }
        EXPECT_NEAR(static_cast<double>(inkMine), static_cast<double>(inkPainter), 0.02 * inkPainter);
        EXPECT_LE(worst, 64);
    }
}
