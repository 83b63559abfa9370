/*
 * Turns the map picture grey pixel by pixel, giving seven class colours fixed greys and the rest
 * their brightness.
 */
#include "output/GreyPrintPicture.h"

#include <algorithm>
#include <cstdlib>

#include "basemap/MapColor.h"

QImage GreyPrintPicture(const QImage& picture, const GreyPrintColours& colours)
{
    if (picture.isNull())
        return picture;
    // Same order as kGreyPrintLevels, since one index serves both; it also decides which class
    // wins when two match.
    const uint32_t legacy[7] = {colours.HurricaneWarning, colours.HurricaneWatch, colours.TSWarning, colours.TSWatch,
                                colours.Wind34,           colours.Wind50,         colours.Wind64};
    QRgb rgb[7];
    for (int k = 0; k < 7; ++k)
        rgb[k] = ToQColor(legacy[k]).rgb();
    bool used[7];
    // The mask drops the alpha byte, which would keep black from comparing equal to 0.
    for (int k = 0; k < 7; ++k)
        used[k] = (rgb[k] & 0xFFFFFF) != 0 && (rgb[k] & 0xFFFFFF) != 0xFFFFFF;
    constexpr int kEdgeTolerance = 12;
    // RGB32 stores each pixel as one QRgb, which the scan line cast below relies on.
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            int grey = qGray(p);
            for (int k = 0; k < 7; ++k) {
                if (used[k] && std::abs(qRed(p) - qRed(rgb[k])) <= kEdgeTolerance &&
                    std::abs(qGreen(p) - qGreen(rgb[k])) <= kEdgeTolerance &&
                    std::abs(qBlue(p) - qBlue(rgb[k])) <= kEdgeTolerance) {
                    grey = kGreyPrintLevels[static_cast<size_t>(k)];
                    break;
                }
            }
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return out;
}

// Out-of-range levels are clamped first, so 300 gives white.
uint32_t GreyPrintLegacy(int grey)
{
    const int g = std::clamp(grey, 0, 255);
    return LegacyRGB(g, g, g, true);
}
