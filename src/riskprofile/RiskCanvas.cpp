/*
 * Converts page units of 0 to 100 into device pixels and passes text, lines, rectangles and
 * circles on to the painter. SetFont and SetFill only store state that later Text, TextWidth, Rect
 * and Circle calls read, so they must come first. The drawing calls leave their pen and font set
 * on the painter.
 */
#include "riskprofile/RiskCanvas.h"

#include <QFontMetricsF>
#include <QPen>

namespace {
// The window's canvas is measured at screen resolution: font point sizes
// become pixels at 96 dots per inch.
constexpr double kScreenDpi = 96.0;
}  // namespace

RiskCanvas::RiskCanvas(QPainter& painter, const QRectF& page) : painter_(painter), page_(page)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

float RiskCanvas::PixX() const
{
    return static_cast<float>(100.0 / page_.width());
}
float RiskCanvas::PixY() const
{
    return static_cast<float>(100.0 / page_.height());
}

QPointF RiskCanvas::ToDevice(float x, float y) const
{
    return {page_.left() + x * page_.width() / 100.0, page_.top() + y * page_.height() / 100.0};
}

void RiskCanvas::SetFont(double pointSize, bool bold)
{
    pointSize_ = pointSize;
    bold_ = bold;
}

QFont RiskCanvas::MakeFont() const
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setStyleHint(QFont::Times);
    // Adding 0.5 before truncation rounds to the nearest pixel: 8 points give 10.67, so 11. The
    // floor of 1 is there because Qt rejects a pixel size of zero.
    f.setPixelSize(std::max(1, static_cast<int>(pointSize_ * kScreenDpi / 72.0 + 0.5)));
    f.setBold(bold_);
    return f;
}

float RiskCanvas::TextWidth(const QString& text) const
{
    const QFontMetricsF fm(MakeFont());
    return static_cast<float>(fm.horizontalAdvance(text) * 100.0 / page_.width());
}

void RiskCanvas::Text(float x, float y, const QString& text, const QColor& color)
{
    const QFont f = MakeFont();
    const QFontMetricsF fm(f);
    painter_.setFont(f);
    painter_.setPen(color);
    const QPointF p = ToDevice(x, y);
    // drawText places the baseline, so the ascent is added to make y the top of the text.
    painter_.drawText(QPointF(p.x(), p.y() + fm.ascent()), text);
}

void RiskCanvas::SetFill(const QColor& color, bool solid)
{
    fill_ = color;
    solid_ = solid;
}

void RiskCanvas::Line(float x1, float y1, float x2, float y2, const QColor& color)
{
    painter_.setPen(QPen(color, 1));
    painter_.drawLine(ToDevice(x1, y1), ToDevice(x2, y2));
}

void RiskCanvas::Rect(float x1, float y1, float x2, float y2, const QColor& outline)
{
    const QRectF r = QRectF(ToDevice(x1, y1), ToDevice(x2, y2)).normalized();
    // The fill goes first so that the outline stays visible on top of it.
    if (solid_)
        painter_.fillRect(r, fill_);
    painter_.setPen(QPen(outline, 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(r);
}

void RiskCanvas::FillRect(float x1, float y1, float x2, float y2, const QColor& fill)
{
    painter_.fillRect(QRectF(ToDevice(x1, y1), ToDevice(x2, y2)).normalized(), fill);
}

void RiskCanvas::Circle(float x, float y, float r, const QColor& outline)
{
    const QPointF c = ToDevice(x, y);
    // The radius is scaled by the page width in both directions, which keeps the circle round on a
    // page that is not square.
    const double rp = r * page_.width() / 100.0;
    painter_.setPen(QPen(outline, 1));
    painter_.setBrush(solid_ ? QBrush(fill_) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(c, rp, rp);
    painter_.setBrush(Qt::NoBrush);
}
