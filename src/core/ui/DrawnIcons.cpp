/*
 * Paints button pictures in code at 16 and at 32 pixels and gathers both sizes into one QIcon.
 * DrawnToolIcon goes through DrawAt, which picks the routine for the kind, while
 * DrawnExtensionIcon prepares its own pixmaps and calls DrawChevrons. The painting routines rely
 * on their caller having scaled the painter to the 16-unit grid.
 */
#include "core/ui/DrawnIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

// Every picture is drawn on a 16 x 16 grid, scaled to the pixmap.
constexpr double kGrid = 16.0;

// The upright base lies at baseX, so the side it is on decides the direction: tip 1.5 with base 8
// points left, tip 14.5 with base 8 points right.
void DrawTriangle(QPainter& p, QPointF tip, double baseX, double halfHeight)
{
    const QPolygonF t{tip, QPointF(baseX, tip.y() - halfHeight), QPointF(baseX, tip.y() + halfHeight)};
    p.drawPolygon(t);
}

void DrawMedia(QPainter& p, QStyle::StandardPixmap kind)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1c, 0x1c, 0x1c));
    switch (kind) {
        case QStyle::SP_MediaSeekBackward:
            DrawTriangle(p, QPointF(1.5, 8), 8, 4.5);
            DrawTriangle(p, QPointF(7.5, 8), 14, 4.5);
            break;
        case QStyle::SP_MediaSeekForward:
            // The backward pair mirrored about x = 8: tip 1.5 becomes 14.5, and base 14 becomes 2.
            DrawTriangle(p, QPointF(14.5, 8), 8, 4.5);
            DrawTriangle(p, QPointF(8.5, 8), 2, 4.5);
            break;
        default:  // play
            DrawTriangle(p, QPointF(13, 8), 4, 5.5);
            break;
    }
}

void DrawFolder(QPainter& p)
{
    // The back with its tab, then the open front leaning over it.
    QPainterPath back;
    back.addPolygon(QPolygonF{{1, 2.5}, {6, 2.5}, {7.5, 4}, {14, 4}, {14, 14.5}, {1, 14.5}});
    back.closeSubpath();
    QLinearGradient backFill(0, 2.5, 0, 14.5);
    backFill.setColorAt(0, QColor(0xf5, 0xd9, 0xa8));
    backFill.setColorAt(1, QColor(0xd8, 0xa8, 0x5c));
    p.setPen(QPen(QColor(0x9c, 0x6a, 0x24), 0.8));
    p.setBrush(backFill);
    p.drawPath(back);
    // Painted second to cover the back's lower part; it keeps the outline pen set for the back.
    QPainterPath front;
    front.addPolygon(QPolygonF{{3.5, 6.5}, {15.5, 6.5}, {14, 14.5}, {1, 14.5}});
    front.closeSubpath();
    QLinearGradient frontFill(0, 6.5, 0, 14.5);
    frontFill.setColorAt(0, QColor(0xf0, 0xc0, 0x70));
    frontFill.setColorAt(1, QColor(0xc8, 0x8a, 0x34));
    p.setBrush(frontFill);
    p.drawPath(front);
}

void DrawArrow(QPainter& p, bool right)
{
    QLinearGradient disc(0, 1, 0, 15);
    disc.setColorAt(0, QColor(0x7c, 0xc4, 0x4c));
    disc.setColorAt(1, QColor(0x2c, 0x78, 0x14));
    p.setPen(QPen(QColor(0x23, 0x5c, 0x10), 0.8));
    p.setBrush(disc);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // A white arrow across the disc, pointing left or right.
    const double dir = right ? 1.0 : -1.0;
    // Offsets are from the disc's centre, and dir mirrors x only: at(4.5, 8) is (12.5, 8) pointing
    // right and (3.5, 8) pointing left.
    const auto at = [dir](double x, double y) { return QPointF(8 + dir * x, y); };
    const QPolygonF arrow{at(4.5, 8), at(0.5, 4), at(0.5, 6.5), at(-4, 6.5), at(-4, 9.5), at(0.5, 9.5), at(0.5, 12)};
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
}

// Two chevrons side by side, pointing right; turned for the other ways.
void DrawChevrons(QPainter& p, Qt::ArrowType points)
{
    // The turn must be about the grid's centre, not its corner, or the chevrons would leave the
    // pixmap. Pointing down, the tip at (12.5, 8) lands at (8, 12.5).
    p.translate(kGrid / 2, kGrid / 2);
    switch (points) {
        case Qt::LeftArrow:
            p.rotate(180);
            break;
        case Qt::DownArrow:
            p.rotate(90);
            break;
        case Qt::UpArrow:
            p.rotate(-90);
            break;
        default:
            break;
    }
    p.translate(-kGrid / 2, -kGrid / 2);
    QPen pen(QColor(0x1c, 0x1c, 0x1c), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (double x : {3.5, 8.5}) {
        const QPointF chevron[3] = {QPointF(x, 4), QPointF(x + 4, 8), QPointF(x, 12)};
        p.drawPolyline(chevron, 3);
    }
}

QPixmap DrawAt(QStyle::StandardPixmap kind, int pixels)
{
    QPixmap pm(pixels, pixels);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At 32 pixels a grid unit covers 2 pixels, and pen widths grow with it.
    p.scale(pixels / kGrid, pixels / kGrid);
    switch (kind) {
        case QStyle::SP_DialogOpenButton:
            DrawFolder(p);
            break;
        case QStyle::SP_ArrowLeft:
        case QStyle::SP_ArrowRight:
            DrawArrow(p, kind == QStyle::SP_ArrowRight);
            break;
        default:
            DrawMedia(p, kind);
            break;
    }
    return pm;
}

}  // namespace

QIcon DrawnToolIcon(QStyle::StandardPixmap kind, const QStyle& style)
{
    // Kinds not listed here never reach DrawAt, whose fallback ends in the play triangle. A newly
    // drawn kind therefore needs an entry here and a case there.
    switch (kind) {
        case QStyle::SP_MediaSeekBackward:
        case QStyle::SP_MediaSeekForward:
        case QStyle::SP_MediaPlay:
        case QStyle::SP_DialogOpenButton:
        case QStyle::SP_ArrowLeft:
        case QStyle::SP_ArrowRight:
            break;
        default:
            return style.standardIcon(kind);
    }
    QIcon icon;
    for (int pixels : {16, 32})
        icon.addPixmap(DrawAt(kind, pixels));
    return icon;
}

QIcon DrawnExtensionIcon(Qt::ArrowType points)
{
    QIcon icon;
    for (int pixels : {16, 32}) {
        QPixmap pm(pixels, pixels);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(pixels / kGrid, pixels / kGrid);
        DrawChevrons(p, points);
        // Painting ends before the icon takes the pixmap; p would otherwise stay active on it
        // until the loop body closes.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}
