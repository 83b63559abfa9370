// The image formats of the save dialogs (extension rule, the formats written
// and read back) and the printer chosen by a remembered name.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

#include "core/LegacyText.h"
#include "output/ImageSaveFormats.h"
#include "output/PrintJobPainter.h"
#include "output/PrinterChoice.h"
#include "output/RasterImage.h"

TEST(ImageSavePath, TheChosenFormatDecidesTheExtension)
{
    struct Case {
        const char* chosen;
        int index;
        const char* path;
    };
    // A typed extension never wins over the format index: "storm.bmp" with index 9 is saved as
    // "storm.jpg". Index 0, which stands for no format in the list, falls back to PCX.
    const Case cases[] = {
        {"/maps/storm", 6, "/maps/storm.tif"},
        {"/maps/storm.bmp", 9, "/maps/storm.jpg"},
        {"/maps.v2/storm", 5, "/maps.v2/storm.png"},  // a folder with a dot stays whole
        {"/maps/storm.old.bmp", 1, "/maps/storm.pcx"},
        {"/maps/storm   ", 10, "/maps/storm.pcx"},  // ALL files writes PCX
        {"C:\\maps\\storm", 3, "C:\\maps\\storm.bmp"},
        {"/maps/storm", 0, "/maps/storm.pcx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageSavePath(QString::fromLatin1(c.chosen), c.index), QString::fromLatin1(c.path)) << c.chosen;
}

TEST(ImageSaveFormats, DepthAndQualityByIndex)
{
    struct Case {
        int index;
        const char* ext;
        int code, bits, quality;
    };
    // Indexes 7 and 9 are the two with 24 bits and quality 2; the others are reduced to 8 bits.
    // Index 10 repeats the values of index 1.
    const Case cases[] = {{1, "pcx", 1, 8, 1},   {2, "bmp", 84, 8, 1}, {3, "bmp", 6, 8, 1},  {4, "wpg", 54, 8, 1},
                          {5, "png", 75, 8, 1},  {6, "tif", 87, 8, 1}, {7, "cmp", 5, 24, 2}, {8, "eps", 16, 8, 1},
                          {9, "jpg", 10, 24, 2}, {10, "pcx", 1, 8, 1}};
    for (const Case& c : cases) {
        const ImageSaveFormat f = ImageSaveFormatOf(c.index);
        EXPECT_EQ(f.Extension, QString::fromLatin1(c.ext)) << c.index;
        EXPECT_EQ(f.FormatCode, c.code) << c.index;
        EXPECT_EQ(f.BitsPerPixel, c.bits) << c.index;
        EXPECT_EQ(f.Quality, c.quality) << c.index;
    }
    // The filter alternates description and pattern, so 16 parts are 8 entries: the ten indexes
    // less 4 and 7, which have no writer.
    EXPECT_EQ(ImageSaveFilter().split('|').size(), 16);
}

// Every format a save-image dialog offers is written and reads back as the
// picture through the program's own reader (Qt's plugins, TIFF included,
// the PCX decoder and the reader of its own grey EPS), as the raster viewer
// opens it.
TEST(ImageSaveFormats, EveryOfferedFormatWritesAndReadsBack)
{
    // The left half is black and the right half white. The samples at x = 5 and x = 35 lie far
    // from the border at x = 20, so JPEG blur around the edge cannot reach them.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 30; ++y)
            img.setPixel(x, y, qRgb(0, 0, 0));
    QTemporaryDir dir;
    const QString filter = ImageSaveFilter();
    EXPECT_FALSE(filter.contains(QStringLiteral("WPG"))) << "no WordPerfect writer";
    EXPECT_FALSE(filter.contains(QStringLiteral("CMP"))) << "no LEAD writer";
    const std::vector<int> offered = OfferedImageFormats();
    ASSERT_EQ(static_cast<int>(offered.size()) * 2, filter.split('|').size());
    for (size_t p = 0; p < offered.size(); ++p) {
        const int index = offered[p];
        // Positions in the filter count from 1 and are not the format index: with 8 entries, index
        // 10 can never sit at position 10. The two functions must undo each other, or the dialog's
        // answer would save in another format than the one shown.
        EXPECT_EQ(ImageFilterPosition(index), static_cast<int>(p) + 1);
        EXPECT_EQ(ImageFormatAtFilterPosition(static_cast<int>(p) + 1), index);
        // The index is part of the base name because 1 and 10 both produce a .pcx file, and the
        // second would otherwise overwrite the first.
        const QString path = ImageSavePath(dir.filePath(QStringLiteral("map%1").arg(index)), index);
        QString error;
        ASSERT_TRUE(SaveImageInFormat(img, path, index, &error)) << index << " " << error.toStdString();
        if (index == 8) {
            const QByteArray eps = *ReadFileBytes(path);
            // The samples start right after the "image" operator, whose six characters include the
            // line break, and run up to "grestore". Line breaks among the hex digits are removed
            // before decoding, leaving one byte per pixel, 1200 in all.
            const int start = static_cast<int>(eps.indexOf("image\n")) + 6;
            QByteArray hex = eps.mid(start, eps.indexOf("grestore") - start);
            hex.replace('\n', "");
            const QByteArray grey = QByteArray::fromHex(hex);
            ASSERT_EQ(grey.size(), 40 * 30) << "EPS";
            EXPECT_LT(static_cast<uchar>(grey[5]), 60) << "EPS left half black";
            EXPECT_GT(static_cast<uchar>(grey[35]), 200) << "EPS right half white";
        }
        const std::optional<QImage> back = LoadRasterImage(path);
        ASSERT_TRUE(back.has_value()) << index << " " << path.toStdString();
        EXPECT_EQ(back->size(), img.size()) << index;
        // Grey limits are used instead of exact values because the same check serves the lossy
        // JPEG.
        EXPECT_LT(qGray(back->pixel(5, 5)), 60) << index;
        EXPECT_GT(qGray(back->pixel(35, 5)), 200) << index;
    }
    // The two formats without a writer map to the first offered entry.
    EXPECT_EQ(ImageFilterPosition(4), 1);
    EXPECT_EQ(ImageFilterPosition(7), 1);
    // A position outside the list, below or above, gives format 1 and not an invalid index.
    EXPECT_EQ(ImageFormatAtFilterPosition(0), 1);
    EXPECT_EQ(ImageFormatAtFilterPosition(99), 1);
}

TEST(ImageSaveFormats, WrittenFilesReadBack)
{
    // Yellow and blue expose swapped colour channels: with red and blue exchanged, the left half
    // would be cyan and fail the check on red.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 255));
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 30; ++y)
            img.setPixel(x, y, qRgb(255, 255, 0));
    QTemporaryDir dir;
    struct Case {
        int index;
        const char* format;
        int depth;
    };
    for (const Case& c : {Case{2, "bmp", 8}, Case{3, "bmp", 8}, Case{5, "png", 8}, Case{9, "jpg", 24}}) {
        const QString path = dir.filePath(QStringLiteral("map%1.%2").arg(c.index).arg(c.format));
        ASSERT_TRUE(SaveImageInFormat(img, path, c.index)) << c.index;
        // Qt reads the file here, not the program's own loader, so a mistake shared by writer and
        // loader cannot hide.
        QImage back(path);
        ASSERT_FALSE(back.isNull()) << c.index;
        EXPECT_EQ(back.size(), img.size());
        const QColor left = back.pixelColor(5, 5), right = back.pixelColor(35, 5);
        EXPECT_GT(left.red(), 200) << c.index;
        EXPECT_LT(left.blue(), 60) << c.index;
        EXPECT_GT(right.blue(), 200) << c.index;
        // The limit is "at most 8" because a reader may hold a picture of few colours in a
        // shallower format. What matters is that the file carries a palette and not full colour.
        if (c.depth == 8) {
            EXPECT_LE(back.depth(), 8) << c.index;
        }
    }
    // PCX: the header's size, encoding and depth, the palette at the end.
    const QString pcx = dir.filePath("map.pcx");
    ASSERT_TRUE(SaveImageInFormat(img, pcx, 1));
    const QByteArray b = *ReadFileBytes(pcx);
    // A PCX file has a 128-byte header and ends with a marker byte and 256 colours of three bytes,
    // 769 in all. Being longer than both together proves there is pixel data between them and
    // keeps the fixed offsets below inside the file.
    ASSERT_GT(b.size(), 128 + 769);
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], 8);
    // The header stores the last column and row, low byte first, not the size: 40 by 30 pixels
    // give 39 and 29. The casts keep bytes above 127 from counting as negative.
    EXPECT_EQ(static_cast<uchar>(b[8]) + 256 * static_cast<uchar>(b[9]), 39);
    EXPECT_EQ(static_cast<uchar>(b[10]) + 256 * static_cast<uchar>(b[11]), 29);
    // The value 12 marks the palette and must stand exactly 769 bytes before the end, since
    // readers look for it there.
    EXPECT_EQ(b[b.size() - 769], 12);
    // Formats without a writer fail instead of writing a misnamed file.
    for (int index : {4, 7}) {
        const QString path = dir.filePath(QStringLiteral("x%1").arg(index));
        EXPECT_FALSE(SaveImageInFormat(img, path, index)) << index;
        // A refused format must leave nothing behind, not even an empty file.
        EXPECT_FALSE(QFile::exists(path)) << index;
    }
}

TEST(PrinterChoice, OnlyAnExactNameSelectsAPrinter)
{
    // Two names differ only in case, and the capitalised one comes first. A search that ignored
    // case would return 0 for "office_laser", where the exact match is at 2.
    const QStringList installed = {"Office_Laser", "EOC-Color", "office_laser"};
    struct Case {
        const char* current;
        const char* name;
        int index;
        bool switchNeeded;
    };
    const Case cases[] = {
        {"", "EOC-Color", 1, true},
        {"EOC-Color", "EOC-Color", 1, false},  // already the current printer: not
                                               // re-selected
        {"", "OFFICE_LASER", -1, false},       // matches only when case is ignored
        {"", "office_laser", 2, true},
        {"EOC-Color", "", -1, false},
        {"", "Gone", -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrinterIndexByName(installed, c.name), c.index) << c.name;
        // A switch is needed only when the name is installed and is not already current. An empty
        // or vanished name leaves the current printer alone.
        EXPECT_EQ(PrinterSwitchNeeded(c.current, installed, c.name), c.switchNeeded) << c.name;
    }
}

namespace {
// Reads two bytes, low byte first: 0x2C 0x01 is 44 + 256 = 300. Each byte goes through uchar
// because a plain char may be signed and would spread its sign bit over the result. The caller
// must keep at + 1 inside the data.
uint32_t U16(const QByteArray& b, int at)
{
    return static_cast<uchar>(b[at]) | static_cast<uint32_t>(static_cast<uchar>(b[at + 1])) << 8;
}
uint32_t U32(const QByteArray& b, int at)
{
    // The shift binds tighter than the "or", so only the second half is moved up by 16 bits.
    return U16(b, at) | U16(b, at + 2) << 16;
}
}  // namespace

TEST(ImageSaveFormats, TiffStripUnpacksToThePicture)
{
    // Rows of one colour make repeat packets and the mixed row 2 makes literal ones, so both
    // branches of the unpacking below are used.
    QImage img(37, 5, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 255));
    for (int x = 0; x < 37; ++x)
        img.setPixel(x, 2, x % 3 ? qRgb(255, 255, 0) : qRgb(255, 0, 0));  // literal runs
    const QByteArray b = EncodeTiff8(img);
    // The length is given because the signature ends in a zero byte, which would otherwise end the
    // string after three characters.
    ASSERT_EQ(b.left(4), QByteArray("II*\0", 4));
    const int ifd = static_cast<int>(U32(b, 4));
    const int n = static_cast<int>(U16(b, ifd));
    std::map<int, uint32_t> tags;
    for (int i = 0; i < n; ++i) {
        // The directory is a two-byte count followed by 12-byte entries: tag, type, number of
        // values, and a value or offset.
        const int e = ifd + 2 + 12 * i;
        const int type = static_cast<int>(U16(b, e + 2));
        // A single 16-bit value (type 3) sits in the first two bytes of the value field. Anything
        // else is taken as 32 bits, which for the colour map is an offset to its 768 numbers.
        tags[static_cast<int>(U16(b, e))] = type == 3 && U32(b, e + 4) == 1 ? U16(b, e + 8) : U32(b, e + 8);
    }
    EXPECT_EQ(tags[256], 37u);
    EXPECT_EQ(tags[257], 5u);
    EXPECT_EQ(tags[258], 8u);
    // Compression 32773 is PackBits, which the loop below undoes, and the 3 under tag 262 says
    // that pixels are palette indexes. The lookup at the end relies on both.
    EXPECT_EQ(tags[259], 32773u);
    EXPECT_EQ(tags[262], 3u);
    // Unpack the strip and look the pixels up in the colour map.
    QByteArray pixels;
    int at = static_cast<int>(tags[273]);
    const int end = at + static_cast<int>(tags[279]);
    while (at < end && pixels.size() < 37 * 5) {
        // The control byte is signed. From 0 up, c + 1 bytes follow as they are; below 0, the next
        // byte repeats 1 - c times, so -36 fills a whole row of 37; -128 does nothing.
        const int c = static_cast<signed char>(b[at++]);
        if (c >= 0) {
            pixels += b.mid(at, c + 1);
            at += c + 1;
        } else if (c != -128) {
            pixels += QByteArray(1 - c, b[at++]);
        }
    }
    // TIFF rows of 8-bit pixels have no padding, so the strip must unpack to exactly 185 bytes. A
    // run past the end or a short strip shows here, before the pixels are indexed.
    ASSERT_EQ(pixels.size(), 37 * 5);
    const int map = static_cast<int>(tags[320]);
    // The map holds 256 reds, then all greens, then all blues, as 16-bit numbers, so each block
    // starts 512 bytes after the last. Dividing by 257 brings 65535 back to 255.
    auto colour = [&](int x, int y) {
        const int i = static_cast<uchar>(pixels[y * 37 + x]);
        return qRgb(static_cast<int>(U16(b, map + 2 * i) / 257), static_cast<int>(U16(b, map + 512 + 2 * i) / 257),
                    static_cast<int>(U16(b, map + 1024 + 2 * i) / 257));
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x)
            EXPECT_EQ(colour(x, y), img.pixel(x, y)) << x << "," << y;
}

TEST(ImageSaveFormats, EpsIsGreyHexOfTheWholePicture)
{
    QImage img(50, 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(0, 0, qRgb(0, 0, 0));
    const QByteArray eps = EncodeGreyEps(img);
    EXPECT_TRUE(eps.startsWith("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 50 4\n"));
    EXPECT_TRUE(eps.endsWith("%%EOF\n"));
    const int start = static_cast<int>(eps.indexOf("image\n")) + 6;
    const int stop = static_cast<int>(eps.indexOf("grestore"));
    QByteArray hex = eps.mid(start, stop - start);
    hex.replace('\n', "");
    // Each pixel takes two hex digits, so 50 by 4 pixels need 400 once the line breaks are gone.
    ASSERT_EQ(hex.size(), 50 * 4 * 2);
    // The only black pixel is at the top left. Finding it first, followed by white, shows that
    // samples run from the top row and from the left.
    EXPECT_TRUE(hex.startsWith("00ff"));
}

// "BMP Windows Bitmap (uncompressed)" is 8 bits a pixel with no
// compression, also for a picture of a few colours (which Qt's own writer
// would store in 4 bits), and reads back pixel for pixel.
TEST(ImageSaveFormats, UncompressedBitmapIsEightBitsWhateverTheColours)
{
    QImage img(37, 5, QImage::Format_RGB32);  // an odd width: rows are padded
    img.fill(qRgb(255, 255, 255));
    for (int x = 0; x < 37; ++x)
        img.setPixel(x, 2, x % 3 == 0 ? qRgb(0, 0, 0) : x % 3 == 1 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.bmp"));
    ASSERT_TRUE(SaveImageInFormat(img, path, 3));
    const QByteArray b = *ReadFileBytes(path);
    // The file header has 14 bytes and the info header 40, so this also covers each fixed offset
    // read below.
    ASSERT_GT(b.size(), 54);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(U16(b, 28), 8u) << "bits per pixel";
    EXPECT_EQ(U32(b, 30), 0u) << "no compression";
    EXPECT_EQ(U32(b, 2), static_cast<uint32_t>(b.size()));
    // Rows are filled up to a multiple of four bytes, so 37 pixels take 40 and five rows take 200.
    // The pixel data must be exactly that long, with nothing after it.
    EXPECT_EQ(static_cast<uint32_t>(b.size()) - U32(b, 10), 40u * 5u) << "rows of 40 bytes";
    QImage back;
    ASSERT_TRUE(back.loadFromData(b, "BMP"));
    ASSERT_EQ(back.size(), img.size());
    for (int x = 0; x < 37; ++x)
        for (int y : {0, 2, 4})
            EXPECT_EQ(back.pixel(x, y), img.pixel(x, y)) << x << "," << y;
}

// The raster viewer's Open list offers only what it opens: every entry but
// "All Formats" is a kind this program writes, and a file written in it
// opens again. A PostScript file of another program is refused, not shown
// wrong.
TEST(RasterOpen, EveryOfferedKindOpens)
{
    QImage img(24, 16, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 16; ++y)
            img.setPixel(x, y, qRgb(0, 0, 0));
    QTemporaryDir dir;
    const QStringList parts = RasterOpenFilter().split('|');
    ASSERT_EQ(parts.size() % 2, 0);
    EXPECT_EQ(parts[1], QStringLiteral("*.*"));
    for (const char* absent : {"cmp", "wpg"})
        EXPECT_FALSE(parts.contains(QStringLiteral("*.") + QLatin1String(absent))) << absent;
    // Patterns stand at the odd positions. Position 1 is the "*.*" entry, which names no kind of
    // its own, so the loop begins at 3.
    for (int i = 3; i < parts.size(); i += 2) {
        const QString ext = parts[i].mid(2);
        SCOPED_TRACE(ext.toStdString());
        int index = 0;
        // Takes the first offered format that writes this extension, leaving index at 0 if there
        // is none. Index 10 is passed over because it is the "ALL files" choice and writes the
        // same PCX as index 1. BMP has two indexes, of which one is enough.
        for (int f : OfferedImageFormats())
            if (index == 0 && f != 10 && ImageSaveFormatOf(f).Extension == ext)
                index = f;
        ASSERT_NE(index, 0) << "an offered kind the program does not write";
        const QString path = dir.filePath(QStringLiteral("open.") + ext);
        ASSERT_TRUE(SaveImageInFormat(img, path, index));
        const std::optional<QImage> back = LoadRasterImage(path);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->size(), img.size());
        EXPECT_LT(qGray(back->pixel(3, 3)), 60);
        EXPECT_GT(qGray(back->pixel(20, 3)), 200);
    }
    // The header is a proper EPS one, but the body draws a line and holds no grey samples, so the
    // loader cannot accept a file on its first lines alone.
    const QString foreign = dir.filePath(QStringLiteral("drawing.eps"));
    WriteFileWhole(foreign,
                   "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nnewpath 0 0 moveto 10 10 lineto "
                   "stroke\nshowpage\n%%EOF\n");
    EXPECT_FALSE(LoadRasterImage(foreign).has_value());
    // Our own picture cut short in its samples.
    QByteArray cut = EncodeGreyEps(img);
    // The removal starts four characters into the samples and takes out four. The header still
    // promises 24 by 16 pixels, so the decoder has to notice that the data no longer fills them.
    cut.remove(cut.indexOf("image\n") + 10, 4);
    EXPECT_FALSE(DecodeGreyEps(cut).has_value());
}

TEST(ImageSaveFormats, CompressedBitmapIsRunLengthEncoded)
{
    // A run in this encoding holds at most 255 pixels, so a white row of 300 needs more than one,
    // for instance 255 and 45. Row 39 changes colour at every pixel and offers no runs at all.
    QImage img(300, 40, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    for (int x = 0; x < 300; ++x)
        img.setPixel(x, 39, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 0, 0));
    const QByteArray b = EncodeBmpRle8(img);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(b, 30), 1u);  // BI_RLE8
    EXPECT_EQ(U16(b, 28), 8u);
    EXPECT_LT(b.size(), 300 * 40);  // smaller than the plain pixels
    QImage back;
    ASSERT_TRUE(back.loadFromData(b, "BMP"));
    ASSERT_EQ(back.size(), img.size());
    for (int x : {0, 1, 2, 150, 299})
        EXPECT_EQ(back.pixel(x, 39), img.pixel(x, 39)) << x;
    // Row 39 is striped and row 0 is white, so a picture stored upside down would fail. Bitmaps
    // usually keep their bottom row first, which makes this easy to get wrong.
    EXPECT_EQ(back.pixel(100, 0), img.pixel(100, 0));
}

// A printer that fails some steps before it works: Retry tries the failed
// step again (never skips it), Cancel drops the rest of the job.
TEST(PrintJobSteps, RetryTriesTheFailedStepAgain)
{
    struct Case {
        const char* what;
        int beginFailures;
        int newPageFailures;        // failures of the start of page 2
        std::vector<bool> answers;  // Retry (true) / Cancel (false), in order
        bool ok;
        std::vector<int> painted;
        bool aborted;
        // End is expected whenever the device was opened, even after Cancel has aborted the job.
        // If it never opened, neither Abort nor End may be called.
        bool ended;
    };
    const Case cases[] = {
        {"no failure", 0, 0, {}, true, {0, 1, 2}, false, true},
        {"page start fails once, Retry", 0, 1, {true}, true, {0, 1, 2}, false, true},
        {"page start fails twice, Retry twice", 0, 2, {true, true}, true, {0, 1, 2}, false, true},
        {"page start fails, Cancel", 0, 1, {false}, false, {0}, true, true},
        {"device opens at the second try", 1, 0, {true}, true, {0, 1, 2}, false, true},
        {"device does not open, Cancel", 1, 0, {false}, false, {}, false, false},
    };
    for (const Case& c : cases) {
        int begins = 0, pageStarts = 0, asked = 0;
        std::vector<int> painted;
        bool aborted = false, ended = false;
        PrintJobSteps steps;
        // Counting before comparing makes exactly beginFailures calls fail: with 1, the first call
        // tests 1 > 1 and fails, and the second tests 2 > 1 and works.
        steps.Begin = [&] { return ++begins > c.beginFailures; };
        int started = 0;
        // One painted page means that page 2 is about to start. With two failures, calls 1 and 2
        // return false and call 3 succeeds; skipping the step instead would leave started too low.
        steps.NewPage = [&] {
            ++pageStarts;
            // Only the start of page 2 (index 1) fails, newPageFailures times.
            const bool fine = !(painted.size() == 1 && pageStarts <= c.newPageFailures);
            started += fine ? 1 : 0;
            return fine;
        };
        steps.PaintPage = [&](int i) { painted.push_back(i); };
        steps.Abort = [&] { aborted = true; };
        steps.End = [&] {
            ended = true;
            return true;
        };
        const bool ok = RunPrintJobSteps(3, steps, [&](const QString& text) {
            EXPECT_EQ(text, PrinterErrorText());
            // Once the listed answers are used up the reply is Cancel, so an unexpected extra
            // question ends the job instead of retrying forever.
            return asked < static_cast<int>(c.answers.size()) ? c.answers[static_cast<size_t>(asked++)] : false;
        });
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(painted, c.painted) << c.what;
        // Every listed answer must have been asked for, which ties the number of questions to the
        // number of failures.
        EXPECT_EQ(asked, static_cast<int>(c.answers.size())) << c.what;
        EXPECT_EQ(aborted, c.aborted) << c.what;
        EXPECT_EQ(ended, c.ended) << c.what;
        if (c.ok) {
            // Three pages need two page starts because the first page is painted without one.
            // Failed tries are not counted.
            EXPECT_EQ(started, 2) << c.what << ": each page after the first on a page of its own";
        }
    }
}
