#include "output/ImageSaveFormats.h"

#include <algorithm>

#include <QBuffer>
#include <QImageWriter>

#include "core/LegacyText.h"

QString ImageSaveFilter()
{
    return QStringLiteral(
        "PCX format (Compressed)|*.pcx|BMP Windows Bitmap (Compressed)|*.bmp|BMP Windows Bitmap "
        "(uncompressed)|*.bmp|WPG Wordperfect Graphic (compressed)|*.wpg|PNG Portable NetGraphics(very "
        "compressed)|*.png|TIF Format (compressed)|*.tif|CMP Lead Format|*.cmp|EPS Encapsulated Postscript "
        "(greyscale)|*.eps|JPEG format|*.jpg|ALL files(*.*)|*.*");
}

ImageSaveFormat ImageSaveFormatOf(int index)
{
    switch (index) {
        case 2:
            return {2, QStringLiteral("bmp"), 84, 8, 1};
        case 3:
            return {3, QStringLiteral("bmp"), 6, 8, 1};
        case 4:
            return {4, QStringLiteral("wpg"), 54, 8, 1};
        case 5:
            return {5, QStringLiteral("png"), 75, 8, 1};
        case 6:
            return {6, QStringLiteral("tif"), 87, 8, 1};
        case 7:
            return {7, QStringLiteral("cmp"), 5, 24, 2};
        case 8:
            return {8, QStringLiteral("eps"), 16, 8, 1};
        case 9:
            return {9, QStringLiteral("jpg"), 10, 24, 2};
        case 1:
            return {1, QStringLiteral("pcx"), 1, 8, 1};
        default:
            return {index, QStringLiteral("pcx"), 1, 8, 1};
    }
}

QString ImageSavePath(const QString& chosen, int index)
{
    QString name = chosen;
    while (!name.isEmpty() && name.back() == ' ')
        name.chop(1);
    const int slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    const int dot = name.indexOf('.', slash + 1);
    const QString ext = ImageSaveFormatOf(index).Extension;
    if (dot < 0)
        return name + '.' + ext;
    return name.left(dot + 1) + ext;
}

QByteArray EncodePcx8(const QImage& picture)
{
    QImage img = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const int w = std::max(1, img.width());
    const int h = std::max(1, img.height());
    const int bytesPerLine = (w + 1) / 2 * 2;  // even
    QByteArray out(128, '\0');
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version 3.0 with palette
    out[2] = 1;   // run-length encoding
    out[3] = 8;   // bits per pixel per plane
    auto put16 = [&out](int at, int v) {
        out[at] = static_cast<char>(v & 0xff);
        out[at + 1] = static_cast<char>((v >> 8) & 0xff);
    };
    put16(4, 0);
    put16(6, 0);
    put16(8, w - 1);
    put16(10, h - 1);
    put16(12, 96);
    put16(14, 96);
    out[65] = 1;  // planes
    put16(66, bytesPerLine);
    put16(68, 1);  // colour palette
    for (int y = 0; y < h; ++y) {
        const uchar* line = img.isNull() ? nullptr : img.constScanLine(y);
        int x = 0;
        while (x < bytesPerLine) {
            const uchar v = line && x < img.width() ? line[x] : 0;
            int run = 1;
            while (x + run < bytesPerLine && run < 63) {
                const uchar n = line && x + run < img.width() ? line[x + run] : 0;
                if (n != v)
                    break;
                ++run;
            }
            if (run > 1 || (v & 0xC0) == 0xC0)
                out.append(static_cast<char>(0xC0 | run));
            out.append(static_cast<char>(v));
            x += run;
        }
    }
    out.append(static_cast<char>(12));
    const QList<QRgb> table = img.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    return out;
}

bool SaveImageInFormat(const QImage& picture, const QString& path, int index, QString* error)
{
    const ImageSaveFormat f = ImageSaveFormatOf(index);
    QByteArray bytes;
    if (f.Extension == QLatin1String("pcx")) {
        bytes = EncodePcx8(picture);
    } else if (f.Extension == QLatin1String("bmp") || f.Extension == QLatin1String("png") ||
               f.Extension == QLatin1String("jpg")) {
        QImage img = f.BitsPerPixel == 8 ? picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
                                         : picture.convertToFormat(QImage::Format_RGB888);
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        QImageWriter w(&buf, f.Extension == QLatin1String("jpg") ? QByteArray("jpeg") : f.Extension.toLatin1());
        if (f.Extension == QLatin1String("jpg"))
            w.setQuality(90);
        if (!w.write(img)) {
            if (error)
                *error = w.errorString();
            return false;
        }
    } else {
        if (error)
            *error = QStringLiteral("format not available");
        return false;
    }
    return WriteFileWhole(path, bytes, error);
}
