#include "output/RasterImage.h"

#include <QFile>
#include <QImageReader>

namespace {

int Get16(const QByteArray& b, int at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

constexpr int kPcxHeader = 128;
constexpr int kPcxPalette = 769;  // marker 12 and 256 RGB triples
// Larger pictures than this are not special maps but damage.
constexpr int kMaxPcxSide = 32768;

}  // namespace

std::optional<QImage> DecodePcx8(const QByteArray& b)
{
    if (b.size() < kPcxHeader + kPcxPalette || static_cast<unsigned char>(b[0]) != 10 || b[2] != 1 || b[3] != 8 ||
        b[65] != 1)
        return std::nullopt;
    const int w = Get16(b, 8) - Get16(b, 4) + 1;
    const int h = Get16(b, 10) - Get16(b, 6) + 1;
    const int bytesPerLine = Get16(b, 66);
    if (w < 1 || h < 1 || w > kMaxPcxSide || h > kMaxPcxSide || bytesPerLine < w)
        return std::nullopt;
    const int paletteAt = static_cast<int>(b.size()) - kPcxPalette;
    if (b[paletteAt] != 12)
        return std::nullopt;
    QImage img(w, h, QImage::Format_Indexed8);
    if (img.isNull())
        return std::nullopt;
    QList<QRgb> colors(256);
    for (int i = 0; i < 256; ++i) {
        const int at = paletteAt + 1 + 3 * i;
        colors[i] = qRgb(static_cast<unsigned char>(b[at]), static_cast<unsigned char>(b[at + 1]),
                         static_cast<unsigned char>(b[at + 2]));
    }
    img.setColorTable(colors);
    int pos = kPcxHeader;
    QByteArray line(bytesPerLine, 0);
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < bytesPerLine) {
            if (pos >= paletteAt)
                return std::nullopt;  // cut short
            const auto c = static_cast<unsigned char>(b[pos++]);
            int run = 1;
            unsigned char value = c;
            if ((c & 0xC0) == 0xC0) {
                run = c & 0x3F;
                if (pos >= paletteAt)
                    return std::nullopt;
                value = static_cast<unsigned char>(b[pos++]);
            }
            if (x + run > bytesPerLine)
                return std::nullopt;  // a run past the line's end
            for (int i = 0; i < run; ++i)
                line[x++] = static_cast<char>(value);
        }
        memcpy(img.scanLine(y), line.constData(), static_cast<size_t>(w));
    }
    return img;
}

std::optional<QImage> LoadRasterImage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = f.peek(4);
    if (head.size() >= 1 && static_cast<unsigned char>(head[0]) == 10) {
        // PCX has no Qt reader; 10 is its signature byte.
        const QByteArray all = f.readAll();
        if (std::optional<QImage> pcx = DecodePcx8(all))
            return pcx;
        return std::nullopt;
    }
    QImageReader reader(&f);
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull())
        return std::nullopt;
    return img;
}
