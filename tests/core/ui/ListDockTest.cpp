// Where a window placed over the map goes with the window manager's frame
// around it: the frame, not the client, stands at the area's corner and
// stays inside the area, whatever the caption and borders take.

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/ui/ListDock.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_core_ui_dock";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace

TEST(DockedClientRect, TheFrameStandsAtTheCornerInsideTheArea)
{
    const QRect area(100, 145, 800, 500);
    struct Case {
        QMargins frame;  // left, caption, right, bottom
        int width, height;
        QRect client;
    };
    const Case cases[] = {
        // no frames (offscreen): the client is the frame
        {QMargins(), 645, 300, QRect(100, 145, 645, 300)},
        // a caption of 24 and borders of 4: the client below and right of them
        {QMargins(4, 24, 4, 4), 645, 300, QRect(104, 169, 645, 300)},
        // asked for more than the area holds: cut so that the frame fits
        {QMargins(4, 24, 4, 4), 2000, 2000, QRect(104, 169, 792, 472)},
        {QMargins(1, 30, 1, 1), 0, 0, QRect(101, 175, 1, 1)},
    };
    for (const Case& c : cases) {
        const QRect client = DockedClientRect(area, c.frame, c.width, c.height);
        EXPECT_EQ(client, c.client) << c.frame.top();
        const QRect frame = client.marginsAdded(c.frame);
        EXPECT_EQ(frame.topLeft(), area.topLeft());
        EXPECT_TRUE(area.contains(frame)) << c.frame.top();
    }
}

// Before a window is framed, the window it belongs to tells its frame; the
// window placed then stands with its frame at the area's corner, its client
// cut so that the frame stays in the area.
TEST(FrameMargins, AnUnframedWindowIsFramedLikeItsOwner)
{
    App();
    QWidget main;
    main.resize(900, 700);
    main.show();
    QApplication::processEvents();
    const QRect outer = main.frameGeometry();
    const QRect inner = main.geometry();
    const QMargins mainFrame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
    QWidget list(&main, Qt::Tool);
    EXPECT_EQ(FrameMarginsOf(&list), mainFrame);
    const QRect area(50, 80, 600, 400);
    const int height = PlaceInDockArea(&list, area, 300, 1000);
    EXPECT_EQ(height, 400 - mainFrame.top() - mainFrame.bottom());
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.frameGeometry().topLeft(), area.topLeft());
    EXPECT_EQ(list.size(), QSize(300, height));
    EXPECT_TRUE(area.contains(list.frameGeometry()));
    // Shown, then placed again: the frame at the new corner.
    PlaceFrameAt(&list, QPoint(60, 90));
    EXPECT_EQ(list.frameGeometry().topLeft(), QPoint(60, 90));
    EXPECT_EQ(FrameRectOf(&list), list.frameGeometry());
}
