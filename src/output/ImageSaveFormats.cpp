/*
 * Turns a picture into the bytes of a chosen image format and hands them to WriteFileWhole. The
 * table kOffered drives the dialog side: the filter text, the index list and the mapping between
 * filter position and format index all walk it in the same order. ImageSaveFormatOf supplies the
 * extension and depth that ImageSavePath and SaveImageInFormat work from. PCX, BMP, TIFF and EPS
 * are built byte by byte here, while PNG and JPEG go through QImageWriter. The complete file is
 * assembled in memory first, so an encoding failure is reported before the path is written.
 */
#include "output/ImageSaveFormats.h"

#include <algorithm>
#include <iterator>

#include <QBuffer>
#include <QImageWriter>
#include <QStringList>

#include "core/LegacyText.h"

namespace {

// Index is the format index, not the place in the table: the two part after entry 3, where index 5
// stands at position 4.
struct OfferedFormat {
    int Index;
    const char* Filter;  // description|pattern
};

// WordPerfect graphics (4) and LEAD CMP (7) have no writer here: they are
// not offered rather than failing every time they are chosen.
constexpr OfferedFormat kOffered[] = {
    {1, "PCX format (Compressed)|*.pcx"},
    {2, "BMP Windows Bitmap (Compressed)|*.bmp"},
    {3, "BMP Windows Bitmap (uncompressed)|*.bmp"},
    {5, "PNG Portable NetGraphics(very compressed)|*.png"},
    {6, "TIF Format (compressed)|*.tif"},
    {8, "EPS Encapsulated Postscript (greyscale)|*.eps"},
    {9, "JPEG format|*.jpg"},
    {10, "ALL files(*.*)|*.*"},
};

}  // namespace

QString ImageSaveFilter()
{
    // Each Filter already holds one '|' between description and pattern, so joining with '|' gives
    // one flat list of alternating pairs.
    QStringList parts;
    for (const OfferedFormat& f : kOffered)
        parts << QString::fromLatin1(f.Filter);
    return parts.join(QLatin1Char('|'));
}

std::vector<int> OfferedImageFormats()
{
    std::vector<int> out;
    for (const OfferedFormat& f : kOffered)
        out.push_back(f.Index);
    return out;
}

int ImageFilterPosition(int formatIndex)
{
    // Index 9 is the seventh entry (p = 6), so it gives position 7; index 4 has no entry and falls
    // through to 1.
    for (size_t p = 0; p < std::size(kOffered); ++p)
        if (kOffered[p].Index == formatIndex)
            return static_cast<int>(p) + 1;
    return 1;
}

int ImageFormatAtFilterPosition(int position)
{
    // The range is tested before the subtraction and the cast, since position 0 would otherwise
    // become a huge size_t. Position 4 reads kOffered[3] and gives format 5.
    if (position < 1 || position > static_cast<int>(std::size(kOffered)))
        return 1;
    return kOffered[static_cast<size_t>(position - 1)].Index;
}

ImageSaveFormat ImageSaveFormatOf(int index)
{
    // Formats 4 and 7 keep their entries although the dialogs don't offer them, so such an index
    // gets its own extension and SaveImageInFormat refuses it instead of writing PCX under that
    // name.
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
        // The caller's index is kept in the result while everything else is PCX: index 10 gives
        // {10, "pcx", 1, 8, 1}.
        default:
            return {index, QStringLiteral("pcx"), 1, 8, 1};
    }
}

QString ImageSavePath(const QString& chosen, int index)
{
    QString name = chosen;
    while (!name.isEmpty() && name.back() == ' ')
        name.chop(1);
    // With no separator both searches give -1, so the dot search starts at 0. For
    // "a.b/storm.v2.txt" and index 5 the slash is at 3 and the dot at 9, which gives
    // "a.b/storm.png".
    const int slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    const int dot = name.indexOf('.', slash + 1);
    const QString ext = ImageSaveFormatOf(index).Extension;
    if (dot < 0)
        return name + '.' + ext;
    return name.left(dot + 1) + ext;
}

QByteArray EncodePcx8(const QImage& picture)
{
    // Nearest-colour mapping is asked for instead of dithering, so flat areas keep a single
    // palette index and pack into long runs.
    QImage img = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    // A null picture is encoded as one pixel of index 0: the sizes are raised to 1 here, and the
    // reads below give 0 wherever there is no line.
    const int w = std::max(1, img.width());
    const int h = std::max(1, img.height());
    // A width of 5 gives 6 bytes; the extra one is written as index 0 because it lies past
    // img.width().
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
    // The header holds the last column and row, counted from 0, so a picture 640 wide stores 639.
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
        // Runs end with the line and hold at most 63 bytes, the largest count that fits in the low
        // six bits of the count byte.
        while (x < bytesPerLine) {
            const uchar v = line && x < img.width() ? line[x] : 0;
            int run = 1;
            while (x + run < bytesPerLine && run < 63) {
                const uchar n = line && x + run < img.width() ? line[x + run] : 0;
                if (n != v)
                    break;
                ++run;
            }
            // A byte with both top bits set would be read as a count, so even a single one needs a
            // count before it: one C5 becomes C1 C5, one 20 stays 20, and five 07 become C5 07.
            if (run > 1 || (v & 0xC0) == 0xC0)
                out.append(static_cast<char>(0xC0 | run));
            out.append(static_cast<char>(v));
            x += run;
        }
    }
    // Readers find the palette by stepping back 769 bytes from the end of the file to this marker,
    // so nothing may be appended after the 256 colours.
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

namespace {

// Low byte first, as the BMP headers and the "II" kind of TIFF need; Put32 keeps the same order.
void Put16(QByteArray& b, int v)
{
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>((v >> 8) & 0xff));
}
void Put32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

// One row in PackBits runs: a repeat of 2..128 bytes as (257 - n, byte), a
// literal of 1..128 bytes as (n - 1, bytes).
void PackBitsRow(QByteArray& out, const uchar* row, int n)
{
    // The row 7 7 7 9 4 4 packs to FE 07, 00 09, FF 04. A literal stops just before two equal
    // bytes, so that the next pass can take them as a repeat. Runs never cross rows because the
    // caller packs one row at a time.
    int i = 0;
    while (i < n) {
        int run = 1;
        while (i + run < n && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 2) {
            out.append(static_cast<char>(257 - run));
            out.append(static_cast<char>(row[i]));
            i += run;
            continue;
        }
        int lit = 1;
        while (i + lit < n && lit < 128 && !(i + lit + 1 < n && row[i + lit] == row[i + lit + 1]))
            ++lit;
        out.append(static_cast<char>(lit - 1));
        out.append(reinterpret_cast<const char*>(row + i), lit);
        i += lit;
    }
}

}  // namespace

QByteArray EncodeTiff8(const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const int w = img.width(), h = img.height();
    QByteArray strip;
    for (int y = 0; y < h; ++y)
        PackBitsRow(strip, img.constScanLine(y), w);
    // An even strip keeps the colour map, the resolution and the directory on even offsets, since
    // the parts between them have even lengths too.
    if (strip.size() % 2)
        strip.append('\0');
    // The length is given because the signature ends in a zero byte, which a plain C string would
    // lose.
    QByteArray out("II*\0", 4);
    Put32(out, 0);  // IFD offset, set below
    const uint32_t stripAt = static_cast<uint32_t>(out.size());
    out.append(strip);
    const uint32_t mapAt = static_cast<uint32_t>(out.size());
    const QList<QRgb> table = img.colorTable();
    // The map is stored by channel: 256 reds, then the greens, then the blues. Multiplying by 257
    // spreads 8 bits over 16, so 255 becomes 65535; entries past the colour table are black.
    for (int channel = 0; channel < 3; ++channel)
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
            const int v = channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
            Put16(out, v * 257);
        }
    const uint32_t resAt = static_cast<uint32_t>(out.size());
    // The fraction 96/1, which both resolution entries point to.
    Put32(out, 96);
    Put32(out, 1);
    const uint32_t ifdAt = static_cast<uint32_t>(out.size());
    struct Entry {
        int tag, type;
        uint32_t count, value;
    };
    // TIFF wants the entries in ascending tag order, so a new one belongs at its sorted place.
    // Type 3 is a 16-bit value, 4 a 32-bit value and 5 a fraction held elsewhere in the file.
    const Entry entries[] = {{256, 4, 1, static_cast<uint32_t>(w)},
                             {257, 4, 1, static_cast<uint32_t>(h)},
                             {258, 3, 1, 8},
                             {259, 3, 1, 32773},  // PackBits
                             {262, 3, 1, 3},      // palette colour
                             {273, 4, 1, stripAt},
                             {277, 3, 1, 1},
                             {278, 4, 1, static_cast<uint32_t>(h)},
                             {279, 4, 1, static_cast<uint32_t>(strip.size())},
                             {282, 5, 1, resAt},
                             {283, 5, 1, resAt},
                             {296, 3, 1, 2},
                             {320, 3, 768, mapAt}};
    Put16(out, static_cast<int>(std::size(entries)));
    for (const Entry& e : entries) {
        Put16(out, e.tag);
        Put16(out, e.type);
        Put32(out, e.count);
        // A single 16-bit value fills the first half of the four-byte field. The colour map is
        // type 3 as well, but its 768 values don't fit there, so it takes the other branch and
        // stores an offset.
        if (e.type == 3 && e.count == 1) {
            Put16(out, static_cast<int>(e.value));
            Put16(out, 0);
        } else {
            Put32(out, e.value);
        }
    }
    Put32(out, 0);
    // The directory comes last, so its position is known only now and is patched over the zero
    // written after the signature.
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<char>((ifdAt >> (8 * i)) & 0xff);
    return out;
}

namespace {

// The file and information headers and the 256-entry palette of an 8-bit
// bitmap whose pixel data (dataBytes long) follows them.
QByteArray Bmp8Head(const QImage& img, uint32_t compression, uint32_t dataBytes)
{
    // Pixel data starts at 14 + 40 + 1024 = 1078. That offset is fixed, so the loop below writes
    // all 256 entries, black where the colour table is shorter.
    const uint32_t paletteBytes = 256 * 4;
    const uint32_t offset = 14 + 40 + paletteBytes;
    QByteArray out("BM");
    Put32(out, offset + dataBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(img.width()));
    // A positive height means the rows are stored bottom-up, which is the order both callers write
    // them in.
    Put32(out, static_cast<uint32_t>(img.height()));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, compression);
    Put32(out, dataBytes);
    Put32(out, 3780);  // 96 dots per inch
    Put32(out, 3780);
    Put32(out, 256);
    Put32(out, 0);
    const QList<QRgb> table = img.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
    return out;
}

}  // namespace

QByteArray EncodeBmpRle8(const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const int w = img.width(), h = img.height();
    QByteArray data;
    // Rows bottom-up, each as runs of one palette index, then end of line;
    // end of bitmap after the last.
    for (int y = h - 1; y >= 0; --y) {
        const uchar* row = img.constScanLine(y);
        int x = 0;
        // A count is 1 to 255, so 300 equal pixels become FF v, 2D v. Zero never occurs as a
        // count; it introduces the end-of-line and end-of-bitmap codes.
        while (x < w) {
            int run = 1;
            while (x + run < w && run < 255 && row[x + run] == row[x])
                ++run;
            data.append(static_cast<char>(run));
            data.append(static_cast<char>(row[x]));
            x += run;
        }
        data.append('\0');
        data.append(y == 0 ? '\1' : '\0');
    }
    // The header records the size of the packed data, so the rows have to be packed first.
    QByteArray out = Bmp8Head(img, 1, static_cast<uint32_t>(data.size()));  // run-length encoded, 8 bits
    out.append(data);
    return out;
}

QByteArray EncodeBmp8(const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const int w = img.width(), h = img.height();
    // A width of 5 gives a stride of 8 and three padding bytes; a width of 8 needs none.
    const int stride = (w + 3) / 4 * 4;
    QByteArray data;
    data.reserve(static_cast<qsizetype>(stride) * h);
    // Rows bottom-up, each padded with zero bytes to a multiple of four.
    for (int y = h - 1; y >= 0; --y) {
        data.append(reinterpret_cast<const char*>(img.constScanLine(y)), w);
        data.append(stride - w, '\0');
    }
    QByteArray out = Bmp8Head(img, 0, static_cast<uint32_t>(data.size()));
    out.append(data);
    return out;
}

QByteArray EncodeGreyEps(const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_Grayscale8);
    const int w = img.width(), h = img.height();
    QByteArray out;
    out += "%!PS-Adobe-3.0 EPSF-3.0\n";
    out += QStringLiteral("%%BoundingBox: 0 0 %1 %2\n").arg(w).arg(h).toLatin1();
    out += "%%EndComments\n";
    // The string holds w bytes, exactly one row at 8 bits per pixel, and scaling by w and h makes
    // each pixel one point, matching the bounding box.
    out += QStringLiteral("/line %1 string def\ngsave\n%1 %2 scale\n").arg(w).arg(h).toLatin1();
    // The negative height in the matrix flips the picture, because the rows are sent top first
    // while PostScript counts upwards. Each arg call fills every place of its number.
    out += QStringLiteral("%1 %2 8 [%1 0 0 -%2 0 %2] {currentfile line readhexstring pop} image\n")
               .arg(w)
               .arg(h)
               .toLatin1();
    for (int y = 0; y < h; ++y) {
        // Only w bytes are taken, which leaves out the padding Qt may keep at the end of a scan
        // line.
        const QByteArray row(reinterpret_cast<const char*>(img.constScanLine(y)), w);
        const QByteArray hex = row.toHex();
        // Each text line carries up to 36 pixels, so a row of 100 pixels gives 72, 72 and 56
        // digits. readhexstring skips the line breaks.
        for (int i = 0; i < hex.size(); i += 72)
            out += hex.mid(i, 72) + '\n';
    }
    out += "grestore\nshowpage\n%%EOF\n";
    return out;
}

bool SaveImageInFormat(const QImage& picture, const QString& path, int index, QString* error)
{
    const ImageSaveFormat f = ImageSaveFormatOf(index);
    QByteArray bytes;
    if (picture.isNull()) {
        if (error)
            *error = QStringLiteral("no picture");
        return false;
    }
    // Testing the extension sends index 1, index 10 and every index outside the list to PCX. The
    // two BMP kinds share an extension and are told apart by index.
    if (f.Extension == QLatin1String("pcx")) {
        bytes = EncodePcx8(picture);
    } else if (index == 2) {
        bytes = EncodeBmpRle8(picture);
    } else if (index == 3) {
        bytes = EncodeBmp8(picture);
    } else if (f.Extension == QLatin1String("tif")) {
        bytes = EncodeTiff8(picture);
    } else if (f.Extension == QLatin1String("eps")) {
        bytes = EncodeGreyEps(picture);
    } else if (f.Extension == QLatin1String("png") || f.Extension == QLatin1String("jpg")) {
        // The depth in the format entry decides: PNG (8) is reduced to a palette, JPEG (24) keeps
        // full colour.
        QImage img = f.BitsPerPixel == 8 ? picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
                                         : picture.convertToFormat(QImage::Format_RGB888);
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        // The format is named explicitly because a buffer has no file name to derive it from.
        QImageWriter w(&buf, f.Extension == QLatin1String("jpg") ? QByteArray("jpeg") : f.Extension.toLatin1());
        if (f.Extension == QLatin1String("jpg"))
            w.setQuality(90);
        if (!w.write(img)) {
            if (error)
                *error = w.errorString();
            return false;
        }
    } else {
        // Formats 4 and 7 end here, before anything is written.
        if (error)
            *error = QStringLiteral("format not available");
        return false;
    }
    return WriteFileWhole(path, bytes, error);
}
