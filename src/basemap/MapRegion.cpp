#include "basemap/MapRegion.h"

#include <QImage>
#include <QPainter>

struct MapRegion::Mask {
    QRect rect;  // pixels covered by the image
    QImage image;
};

MapRegion::MapRegion()
{
    path_.setFillRule(Qt::WindingFill);
}

MapRegion::~MapRegion() = default;

MapRegion::MapRegion(const MapRegion& other) : path_(other.path_), testArea_(other.testArea_) {}

MapRegion& MapRegion::operator=(const MapRegion& other)
{
    if (this != &other) {
        path_ = other.path_;
        testArea_ = other.testArea_;
        mask_.reset();
    }
    return *this;
}

MapRegion::MapRegion(MapRegion&&) noexcept = default;
MapRegion& MapRegion::operator=(MapRegion&&) noexcept = default;

MapRegion MapRegion::FromPolygon(const QPoint* points, int count, Qt::FillRule rule)
{
    MapRegion r;
    r.path_.setFillRule(rule);
    if (points == nullptr || count < 3)
        return r;
    r.path_.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        r.path_.lineTo(points[i]);
    r.path_.closeSubpath();
    return r;
}

MapRegion MapRegion::FromPolyPolygon(const QPoint* points, int pointCount, const int* counts, int polyCount,
                                     Qt::FillRule rule)
{
    MapRegion r;
    r.path_.setFillRule(rule);
    if (points == nullptr || counts == nullptr || polyCount <= 0 || pointCount <= 0)
        return r;
    long long total = 0;
    for (int i = 0; i < polyCount; ++i) {
        if (counts[i] < 0)
            return r;
        total += counts[i];
    }
    if (total > pointCount)
        return r;
    int at = 0;
    for (int i = 0; i < polyCount; ++i) {
        const int n = counts[i];
        if (n >= 3) {
            r.path_.moveTo(points[at]);
            for (int k = 1; k < n; ++k)
                r.path_.lineTo(points[at + k]);
            r.path_.closeSubpath();
        }
        at += n;
    }
    return r;
}

MapRegion MapRegion::FromRect(int left, int top, int right, int bottom)
{
    MapRegion r;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (right > left && bottom > top)
        r.path_.addRect(QRectF(left, top, right - left, bottom - top));
    return r;
}

bool MapRegion::IsEmpty() const
{
    return path_.isEmpty() || BoundingRect().isEmpty();
}

QRect MapRegion::BoundingRect() const
{
    const QRectF b = path_.boundingRect();
    if (b.isEmpty())
        return {};
    return b.toAlignedRect();
}

void MapRegion::BuildMask() const
{
    mask_ = std::make_unique<Mask>();
    QRect rect = BoundingRect();
    // Regions of the map never need more than a few canvas widths; a mask of
    // that bound keeps a degenerate outline from asking for gigabytes.
    constexpr int kMaxSide = 8000;
    rect = rect.intersected(testArea_.isEmpty() ? QRect(-kMaxSide / 2, -kMaxSide / 2, kMaxSide, kMaxSide) : testArea_);
    if (rect.isEmpty())
        return;
    mask_->rect = rect;
    mask_->image = QImage(rect.size(), QImage::Format_Grayscale8);
    if (mask_->image.isNull()) {
        mask_->rect = QRect();
        return;
    }
    mask_->image.fill(0);
    QPainter p(&mask_->image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(-rect.left(), -rect.top());
    p.fillPath(path_, QColor(255, 255, 255));
}

bool MapRegion::Contains(int x, int y) const
{
    if (path_.isEmpty())
        return false;
    if (!mask_)
        BuildMask();
    if (!mask_->rect.contains(x, y)) {
        if (!BoundingRect().contains(x, y))
            return false;
        return path_.contains(QPointF(x + 0.5, y + 0.5));
    }
    return mask_->image.constScanLine(y - mask_->rect.top())[x - mask_->rect.left()] != 0;
}

void MapRegion::CombineWith(const MapRegion& other, Combine op)
{
    switch (op) {
        case Combine::Copy:
            path_ = other.path_;
            break;
        case Combine::And:
            path_ = path_.intersected(other.path_);
            break;
        case Combine::Or:
            path_ = path_.united(other.path_);
            break;
        case Combine::Diff:
            path_ = path_.subtracted(other.path_);
            break;
        case Combine::Xor: {
            const QPainterPath a = path_.subtracted(other.path_);
            const QPainterPath b = other.path_.subtracted(path_);
            path_ = a.united(b);
            break;
        }
    }
    path_.setFillRule(Qt::WindingFill);
    mask_.reset();
}

void MapRegion::SetTestArea(const QRect& area)
{
    testArea_ = area;
    mask_.reset();
}
