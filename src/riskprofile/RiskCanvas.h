#pragma once
// The risk-profile drawing surface: a painter over a page rectangle in device
// pixels, addressed in page units 0..100 across and 0..100 down (origin top
// left). Texts are placed by their top-left corner in the page font (Liberation
// Serif, the Times New Roman of the window) at point sizes taken at 96 dots
// per inch, so a page drawn into a QImage looks as it does on screen.
//
// The page and the summary matrix draw through this class, and so do the
// indicator symbols; print and image export hand in another painter.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

class RiskCanvas {
public:
    // painter must be active and outlive the canvas; page is in the painter's
    // device pixels and must not be empty.
    RiskCanvas(QPainter& painter, const QRectF& page);

    QPainter& Painter() { return painter_; }
    const QRectF& Page() const { return page_; }

    // One device pixel in page units (positive).
    float PixX() const;
    float PixY() const;
    // Page units to device pixels.
    QPointF ToDevice(float x, float y) const;

    // Font used by Text and TextWidth: point size, bold on or off.
    void SetFont(double pointSize, bool bold);
    double FontSize() const { return pointSize_; }
    bool FontBold() const { return bold_; }
    // Width of text in the current font, in page units across.
    float TextWidth(const QString& text) const;
    // Prints text in the current font with its top-left corner at (x, y).
    void Text(float x, float y, const QString& text, const QColor& color = Qt::black);

    // Fill colour and style of the rectangles and circles (the canvas's
    // FillColor and FillStyle: solid or transparent).
    void SetFill(const QColor& color, bool solid);
    void Line(float x1, float y1, float x2, float y2, const QColor& color = Qt::black);
    // A rectangle outline in color, filled with the fill colour when the fill is solid.
    void Rect(float x1, float y1, float x2, float y2, const QColor& outline = Qt::black);
    // A rectangle filled with fill, no outline.
    void FillRect(float x1, float y1, float x2, float y2, const QColor& fill);
    // A circle centred at (x, y) with a radius of r page units across.
    void Circle(float x, float y, float r, const QColor& outline = Qt::black);

private:
    QFont MakeFont() const;

    QPainter& painter_;
    QRectF page_;
    double pointSize_ = 8.0;
    bool bold_ = false;
    QColor fill_ = Qt::white;
    bool solid_ = false;
};
