#pragma once
// Window layouts given in twips were drawn for an 8-point dialog font of
// 13-pixel lines whose letters average 5.75 pixels at 96 dpi. The desktop's
// font is usually wider and taller, so a layout taken at 15 twips a pixel
// cuts its captions off. These helpers turn twips into pixels grown by how
// much larger the application's font really is (never shrunk), the same
// factor both ways so that a window keeps its drawn proportions.

#include <algorithm>
#include <cmath>
#include <mutex>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>

namespace formtwips {

// How much larger than the drawn-for font the application's font is: 1 or
// more. Measured once for each application font and screen resolution: the
// layouts ask for it at every length they place.
inline double FontScale()
{
    static std::mutex guard;
    static QString measuredFont;  // its key (a font kept to the end would outlive the font cache)
    static qreal measuredDpi = 0;
    static double scale = 0;
    const QFont font = QGuiApplication::font();
    const QString key = font.key();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 0;
    const std::lock_guard<std::mutex> lock(guard);
    if (scale > 0 && dpi == measuredDpi && key == measuredFont)
        return scale;
    const QFontMetricsF fm(font);
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    constexpr double kDrawnLetterWidth = 5.75;  // pixels, average over the 52 letters
    constexpr double kDrawnLineHeight = 13.0;   // pixels
    const double wide = fm.horizontalAdvance(letters) / letters.size() / kDrawnLetterWidth;
    const double tall = fm.height() / kDrawnLineHeight;
    scale = std::max({1.0, wide, tall});
    measuredFont = key;
    measuredDpi = dpi;
    return scale;
}

// A panel that keeps its twip layout as drawn (the main window's tool
// column, whose size the map's placement depends on) shows type of the drawn
// size instead: font shrunk by FontScale.
inline QFont DrawnFont(const QFont& font)
{
    QFont f = font;
    const double s = FontScale();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() / s);
    else if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() / s))));
    return f;
}

// twips: a length or coordinate of a twip layout (1440 a logical inch).
inline int Px(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0 * FontScale()));
}

// pixels: a length on the screen; the twips of the layout that give it.
inline int ToTwips(int pixels)
{
    return static_cast<int>(std::lround(pixels * 15.0 / FontScale()));
}

inline QRect Rect(int left, int top, int width, int height)
{
    const double s = FontScale() / 15.0;
    // Both edges are scaled, so neighbours that touched still touch.
    const int l = static_cast<int>(std::lround(left * s));
    const int t = static_cast<int>(std::lround(top * s));
    const int r = static_cast<int>(std::lround((left + width) * s));
    const int b = static_cast<int>(std::lround((top + height) * s));
    return QRect(l, t, r - l, b - t);
}

}  // namespace formtwips
