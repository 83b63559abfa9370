/*
 * Turns a picture file into a QImage, choosing the decoder by the file's first bytes and not by
 * its extension. LoadRasterImage sends a first byte of 10 to DecodePcx8 and "%!PS" to
 * DecodeGreyEps; the rest goes to Qt's reader. Both decoders work on the whole file in memory and
 * give up with nullopt at the first thing that does not agree, so a partly filled image is never
 * returned. They share one limit on the sides, kMaxPcxSide.
 */
#include "output/RasterImage.h"

#include <cctype>
#include <cstring>

#include <QFile>
#include <QImageReader>

namespace {

// Reads a 16-bit number, low byte first: bytes 0x80 0x02 give 128 + 2 * 256 = 640. The casts keep
// bytes above 127 from turning negative. The index is not checked here, so the caller must have
// checked the size.
int Get16(const QByteArray& b, int at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

constexpr int kPcxHeader = 128;
constexpr int kPcxPalette = 769;  // marker 12 and 256 RGB triples
// Larger pictures than this are not special maps but damage.
constexpr int kMaxPcxSide = 32768;

}  // namespace

QString RasterOpenFilter()
{
    return QStringLiteral(
        "All Formats|*.*|JPEG format|*.jpg|PNG Format|*.png|BMP Format|*.bmp|PCX format|*.pcx|TIF Format|*.tif|EPS "
        "(greyscale, as saved here)|*.eps");
}

std::optional<QImage> DecodePcx8(const QByteArray& b)
{
    // The size test comes first, because the fixed header offsets read here and below, up to byte
    // 67, rely on it.
    if (b.size() < kPcxHeader + kPcxPalette || static_cast<unsigned char>(b[0]) != 10 || b[2] != 1 || b[3] != 8 ||
        b[65] != 1)
        return std::nullopt;
    // The header holds the first and last column and row, both inclusive: columns 0 to 639 give
    // 640. A last one below the first gives a value under 1, refused below.
    const int w = Get16(b, 8) - Get16(b, 4) + 1;
    const int h = Get16(b, 10) - Get16(b, 6) + 1;
    const int bytesPerLine = Get16(b, 66);
    // A stored line may be longer than the picture is wide (padding), but not shorter, since w
    // bytes are later copied out of each decoded line.
    if (w < 1 || h < 1 || w > kMaxPcxSide || h > kMaxPcxSide || bytesPerLine < w)
        return std::nullopt;
    // The palette is located from the end of the file. Its start also bounds the pixel data, so
    // decoding can never read colours as pixels.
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
            // A byte with both top bits set is a count in its low six bits, and the next byte is
            // the value: 0xC5 0x07 gives five pixels of 7. A pixel value of 0xC0 or more therefore
            // has to be stored as a run, if only of one. A count of 0 adds nothing, but the loop
            // still ends because pos moves on.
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
        // Only w bytes are taken, which drops the padding. Each row goes through scanLine because
        // QImage aligns its rows to four bytes.
        memcpy(img.scanLine(y), line.constData(), static_cast<size_t>(w));
    }
    return img;
}

std::optional<QImage> DecodeGreyEps(const QByteArray& b)
{
    if (!b.startsWith("%!PS-Adobe-3.0 EPSF-3.0\n"))
        return std::nullopt;
    // The image operator's line names the size; the samples follow it.
    static const QByteArray kProcedure = " 8 [";
    static const QByteArray kTail = "{currentfile line readhexstring pop} image\n";
    const qsizetype tail = b.indexOf(kTail);
    if (tail < 0)
        return std::nullopt;
    // Steps back to the start of the line holding the operator, such as "640 480 8 [640 0 0 -480 0
    // 480] " before kTail.
    const qsizetype lineStart = b.lastIndexOf('\n', tail) + 1;
    const QByteArray line = b.mid(lineStart, tail - lineStart);
    const qsizetype proc = line.indexOf(kProcedure);
    if (proc < 0)
        return std::nullopt;
    const QList<QByteArray> size = line.left(proc).split(' ');
    if (size.size() != 2)
        return std::nullopt;
    bool okW = false, okH = false;
    const int w = size[0].toInt(&okW), h = size[1].toInt(&okH);
    if (!okW || !okH || w < 1 || h < 1 || w > kMaxPcxSide || h > kMaxPcxSide)
        return std::nullopt;
    // The matrix must repeat the size exactly; for 640 by 480 it is " 8 [640 0 0 -480 0 480] ".
    // Any other scaling or orientation is refused.
    if (line.mid(proc) != QStringLiteral(" 8 [%1 0 0 -%2 0 %2] ").arg(w).arg(h).toLatin1())
        return std::nullopt;
    const qsizetype dataAt = tail + kTail.size();
    const qsizetype end = b.indexOf("grestore", dataAt);
    if (end < 0)
        return std::nullopt;
    QByteArray hex = b.mid(dataAt, end - dataAt);
    hex.replace('\n', QByteArray());
    // 64 bits are needed: at the largest size, 32768 by 32768, twice the sample count is 2^31, one
    // more than an int holds.
    const qint64 samples = static_cast<qint64>(w) * h;
    if (hex.size() != 2 * samples)
        return std::nullopt;
    // fromHex skips characters that are not hex digits, which would shift the samples and leave
    // too few for the copy below, so they are refused first.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    const QByteArray grey = QByteArray::fromHex(hex);
    QImage img(w, h, QImage::Format_Grayscale8);
    if (img.isNull())
        return std::nullopt;
    for (int y = 0; y < h; ++y)
        memcpy(img.scanLine(y), grey.constData() + static_cast<qsizetype>(y) * w, static_cast<size_t>(w));
    return img;
}

std::optional<QImage> LoadRasterImage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // peek leaves the read position at the start, so whichever reader is chosen gets the whole
    // file.
    const QByteArray head = f.peek(4);
    if (head.size() >= 1 && static_cast<unsigned char>(head[0]) == 10) {
        // PCX has no Qt reader; 10 is its signature byte.
        const QByteArray all = f.readAll();
        if (std::optional<QImage> pcx = DecodePcx8(all))
            return pcx;
        return std::nullopt;
    }
    if (f.peek(4) == QByteArray("%!PS")) {
        // Qt reads no PostScript; the pictures this program wrote are read here.
        return DecodeGreyEps(f.readAll());
    }
    QImageReader reader(&f);
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull())
        return std::nullopt;
    return img;
}
