#include "plot/TextBoxes.h"

#include <algorithm>
#include <cmath>

QRect TextBoxRect(const MapTransform& t, float lon, float lat, double textWidthDeg, int dx, int dy)
{
    const int x0 = RoundPixel(t.X(lon) + dx);
    const int y0 = RoundPixel(t.Y(lat) + dy);
    const int x1 = RoundPixel(textWidthDeg * t.PixPerDegX() + x0);
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y0 + 13 - 1));
}

void DoTextBox(MapCanvas& canvas, float lon, float lat, const QString& text, uint32_t textColor, uint32_t boxColor,
               int dx, int dy)
{
    const MapTransform& t = canvas.Transform();
    // The box is measured in the size the text is printed in, and runs on to
    // where the text really ends: a box shifted left by dx must not leave
    // the text's last characters (the inch sign of a rain amount) over the
    // map. The width comes out negative along the reversed x axis.
    canvas.SetFontSize(7);
    const double width = std::abs(canvas.TextWidth(text));
    QRect box = TextBoxRect(t, lon, lat, -width, dx, dy);
    const int textEnd = static_cast<int>(std::ceil(t.X(lon) + width * std::abs(t.PixPerDegX())));
    if (box.right() < textEnd)
        box.setRight(textEnd);
    canvas.SetForeColor(textColor);
    canvas.SetFillStyle(MapCanvas::FillSolid);
    canvas.SetFillColor(boxColor);
    if (!canvas.Rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1))
        return;
    canvas.SetCurrentPos(lon, lat);
    canvas.SetFontSize(7);
    canvas.Print(text);
    canvas.SetFontSize(8);
}

QRect AnnotateBandRect(const MapTransform& t, int lineCount, int edge)
{
    // A band never reaches beyond what a 16-bit line count can ask for.
    const int lines = std::clamp(lineCount, 0, 2184);
    const int left = t.RoundX(t.Extent().LeftLon);
    const int right = t.RoundX(t.Extent().RightLon);
    if (edge == 1) {
        const int top = t.RoundY(t.Extent().TopLat);
        return QRect(QPoint(left, top), QPoint(right - 1, top + 15 * lines - 1));
    }
    if (edge == 2) {
        const int bottom = t.RoundY(t.Extent().BottomLat);
        return QRect(QPoint(left, bottom - 15 * lines), QPoint(right - 1, bottom - 1));
    }
    return {};
}

void DrawAnnotateBox(MapCanvas& canvas, int lineCount, int edge)
{
    canvas.SetFillStyle(MapCanvas::FillSolid);
    canvas.SetFillColor(0xFFFFFF);
    const QRect r = AnnotateBandRect(canvas.Transform(), lineCount, edge);
    if (r.isEmpty())
        return;
    canvas.SelectSolidBrush(0xFFFFFF);
    canvas.Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    canvas.SelectCanvasBrush();
}

double BandLineLat(const MapTransform& t, int lineCount, int edge, int line)
{
    const MapExtent& e = t.Extent();
    const double step = std::abs(15.0 * t.DegPerPixY());
    const double top = edge == 2 ? e.BottomLat + lineCount * step : e.TopLat;
    return top - (line - 1) * step;
}
