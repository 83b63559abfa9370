// A canvas shown on a painter lands as drawImage would put it there,
// whether it is copied straight into the painter's image or drawn by it:
// on images of several formats, moved, clipped by the paint's region, and
// on a real window's backing store, where a paint of part of the window
// leaves the rest and a widget above the map as they were.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include "basemap/MapCanvas.h"

namespace {

void EnsureApp()
{
    if (QApplication::instance() == nullptr) {
        static int argc = 1;
        static char arg0[] = "test_basemap_ui";
        static char* argv[] = {arg0, nullptr};
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
}

// A canvas whose every pixel differs from its neighbours.
std::unique_ptr<MapCanvas> Patterned(QSize size, uint32_t seed)
{
    auto c = std::make_unique<MapCanvas>(size);
    QImage& image = const_cast<QImage&>(c->Image());
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = 0xff000000u | ((static_cast<uint32_t>(x) * 2654435761u + static_cast<uint32_t>(y) * 40503u + seed) &
                                    0xffffffu);
    }
    return c;
}

QImage Backdrop(QSize size, QImage::Format format)
{
    QImage image(size, format);
    image.fill(QColor(12, 200, 99));
    return image;
}

struct Case {
    const char* name;
    QSize canvas;
    QImage::Format target;
    QTransform move;
    QRegion systemClip;  // empty: none
    bool painterClip;
};

// The painter's own drawImage and PaintOnto give the same image.
void ExpectSameAsDrawImage(const Case& c)
{
    SCOPED_TRACE(c.name);
    auto canvas = Patterned(c.canvas, 7);
    const QSize target(1300, 900);
    QImage expected = Backdrop(target, c.target);
    QImage got = Backdrop(target, c.target);
    for (QImage* image : {&expected, &got}) {
        if (!c.systemClip.isEmpty())
            image->paintEngine()->setSystemClip(c.systemClip);
        QPainter p(image);
        p.setTransform(c.move);
        if (c.painterClip)
            p.setClipRect(QRect(40, 40, 300, 200));
        if (image == &expected)
            p.drawImage(0, 0, canvas->Image());
        else
            canvas->PaintOnto(p);
    }
    ASSERT_EQ(got.format(), expected.format());
    int differing = 0;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            differing += got.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(CanvasOnWindow, PaintOntoEqualsDrawImage)
{
    EnsureApp();
    const QSize big(1200, 800), small(90, 50);
    const Case cases[] = {
        {"whole, RGB32", big, QImage::Format_RGB32, QTransform(), {}, false},
        {"whole, premultiplied ARGB", big, QImage::Format_ARGB32_Premultiplied, QTransform(), {}, false},
        {"moved by whole pixels", big, QImage::Format_RGB32, QTransform::fromTranslate(37, 61), {}, false},
        {"moved up and left, cut", big, QImage::Format_RGB32, QTransform::fromTranslate(-13, -29), {}, false},
        {"moved past the right and bottom edges", big, QImage::Format_ARGB32_Premultiplied,
         QTransform::fromTranslate(400, 300), {}, false},
        {"a paint of two parts", big, QImage::Format_RGB32, QTransform::fromTranslate(20, 10),
         QRegion(QRect(25, 15, 500, 300)) + QRegion(QRect(700, 400, 333, 222)), false},
        {"a paint of a sliver", big, QImage::Format_RGB32, QTransform(), QRegion(QRect(0, 799, 1200, 1)), false},
        {"a paint beside the canvas", big, QImage::Format_RGB32, QTransform(), QRegion(QRect(1250, 0, 40, 40)), false},
        {"small, whole", small, QImage::Format_RGB32, QTransform::fromTranslate(5, 5), {}, false},
        // Drawn by the painter.
        {"moved by half a pixel", big, QImage::Format_RGB32, QTransform::fromTranslate(0.5, 3), {}, false},
        {"scaled", small, QImage::Format_RGB32, QTransform::fromScale(2, 3), {}, false},
        {"the painter's own clip", big, QImage::Format_RGB32, QTransform(), {}, true},
        {"a format of another layout", big, QImage::Format_RGB888, QTransform(), {}, false},
        {"non-premultiplied ARGB", small, QImage::Format_ARGB32, QTransform(), {}, false},
    };
    for (const Case& c : cases)
        ExpectSameAsDrawImage(c);
}

// A view that shows its canvas, the fast way or the painter's.
class CanvasView : public QWidget {
public:
    CanvasView(bool straight, QWidget* parent) : QWidget(parent), straight_(straight) {}
    std::unique_ptr<MapCanvas> canvas;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (straight_)
            canvas->PaintOnto(p);
        else
            p.drawImage(0, 0, canvas->Image());
    }

private:
    bool straight_;
};

struct Window {
    explicit Window(bool straight)
    {
        top.resize(1300, 900);
        view = new CanvasView(straight, &top);
        view->setGeometry(70, 40, 1200, 820);
        view->canvas = Patterned(view->size(), 1);
        // A widget of the same window over part of the map.
        above = new QWidget(&top);
        above->setAutoFillBackground(true);
        QPalette pal = above->palette();
        pal.setColor(QPalette::Window, QColor(250, 0, 250));
        above->setPalette(pal);
        above->setGeometry(600, 300, 200, 150);
        above->raise();
        top.show();
        QApplication::processEvents();
        top.repaint();
    }
    QImage Stored() const
    {
        QPaintDevice* device = top.backingStore()->paintDevice();
        return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device)->copy() : QImage();
    }
    QWidget top;
    CanvasView* view = nullptr;
    QWidget* above = nullptr;
};

TEST(CanvasOnWindow, AWindowsBackingStoreGetsWhatThePainterWouldPutThere)
{
    EnsureApp();
    Window straight(true), painted(false);
    QImage a = straight.Stored(), b = painted.Stored();
    if (a.isNull() || b.isNull())
        GTEST_SKIP() << "this platform's backing store is not an image";
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, b);
    // The widget above the map is still there.
    EXPECT_EQ(a.pixelColor(650, 350), QColor(250, 0, 250));

    // A new map, shown only in part: the rest of the window keeps the old one.
    for (Window* w : {&straight, &painted}) {
        w->view->canvas = Patterned(w->view->size(), 99);
        w->view->repaint(QRect(500, 200, 400, 300));
    }
    a = straight.Stored();
    b = painted.Stored();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.pixelColor(650, 350), QColor(250, 0, 250));
    const auto old = Patterned(straight.view->size(), 1);
    const auto now = Patterned(straight.view->size(), 99);
    EXPECT_EQ(a.pixel(70 + 10, 40 + 10), old->Image().pixel(10, 10));      // outside the part
    EXPECT_EQ(a.pixel(70 + 520, 40 + 220), now->Image().pixel(520, 220));  // inside it
}

}  // namespace
