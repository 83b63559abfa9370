// The GIS writers: shapefile record, index and table layout, ring closing and
// orientation, MapInfo and generate lines, coordinate text, whole files (an
// unfinished export writes nothing) and the failure message.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "output/GisExporter.h"
#include "output/OutputState.h"

namespace {

// 36 sector points of a circle around (lat, lon), counter-clockwise on the
// map when ccw (azimuth decreasing), as the wind contours are passed.
std::vector<GeoPoint> Contour(float lat, float lon, float r, bool ccw = false)
{
    // The ring is left open: 36 distinct points in steps of 10 degrees, starting 10 degrees off
    // north and ending at north itself. Both directions visit the same places but start on
    // opposite sides of north, so ring[0] differs between them.
    std::vector<GeoPoint> pts;
    for (int s = 1; s <= 36; ++s) {
        const double az = (ccw ? -1 : 1) * s * 10.0 * M_PI / 180.0;
        // azimuth clockwise from north; longitude west-positive, so east is minus
        pts.push_back({static_cast<float>(lat + r * std::cos(az)), static_cast<float>(lon - r * std::sin(az))});
    }
    return pts;
}

// Each point lies 0.5 degree north and 0.7 degree west of the one before, starting at 23 N, 75 W,
// so no two points are the same.
std::vector<GeoPoint> Track(int n)
{
    std::vector<GeoPoint> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({23.0f + 0.5f * i, 75.0f + 0.7f * i});
    return pts;
}

// The date text has 17 characters and is padded to 22, so the tests can see which writers keep the
// trailing blanks. Winds count up from 100.
std::vector<GisPointAttributes> Attrs(int n)
{
    std::vector<GisPointAttributes> a;
    for (int i = 0; i < n; ++i)
        a.push_back({QStringLiteral("8/28/2005 4:00 PM").leftJustified(22), 100 + i});
    return a;
}

// A shapefile mixes byte orders: file code, lengths, record numbers and index entries are
// big-endian, the rest little-endian. The cast through uchar stops a byte of 0x80 or more from
// being sign-extended over the higher bytes.
int32_t BE(const QByteArray& b, int at)
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uchar>(b[at])) << 24) |
                                (static_cast<uint32_t>(static_cast<uchar>(b[at + 1])) << 16) |
                                (static_cast<uint32_t>(static_cast<uchar>(b[at + 2])) << 8) |
                                static_cast<uint32_t>(static_cast<uchar>(b[at + 3])));
}
// Copies the bytes in host order, so the result is right on a little-endian machine. memcpy is
// used because the offsets need not be aligned for the type.
int32_t LE(const QByteArray& b, int at)
{
    int32_t v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}
double Dbl(const QByteArray& b, int at)
{
    double v = 0;
    std::memcpy(&v, b.constData() + at, 8);
    return v;
}

// Each test gets a new folder, state and exporter, so no files or pending request carry over. The
// member order matters: gis is built from out and reporter, which must be declared before it.
class Gis : public ::testing::Test {
protected:
    // A file that cannot be read gives an empty array. Assert the size before indexing, so that a
    // missing file fails the test instead of reading out of bounds.
    QByteArray Read(const QString& name) { return ReadFileBytes(dir.filePath(name)).value_or(QByteArray()); }
    QStringList Lines(const QString& name) { return ReadLegacyTextLines(dir.filePath(name)).value_or(QStringList()); }
    void Start(int kind, const char* file) { gis.Begin(kind, dir.filePath(QString::fromLatin1(file))); }
    // Three nested contours, the widest first. The last argument marks the final layer, and the
    // files are written when it is true.
    void WindRanges()
    {
        gis.WritePolygonLayer(Contour(28, 88, 3), "39", false);
        gis.WritePolygonLayer(Contour(28, 88, 2), "58", false);
        gis.WritePolygonLayer(Contour(28, 88, 1), "74", true);
    }
    QTemporaryDir dir;
    OutputState out;
    RecordingReporter reporter;
    GisExporter gis{out, reporter};
};

}  // namespace

TEST(GisCoordinates, TwoDecimalsWithoutALeadingZero)
{
    struct Case {
        double v;
        const char* text;
    };
    // Rounding comes before the sign is chosen: -0.001 becomes .00 with no minus. A zero before
    // the point is dropped, so -0.25 gives -.25.
    const Case cases[] = {{0.5, ".50"}, {-0.25, "-.25"}, {-80.5, "-80.50"},    {140, "140.00"},    {25.456, "25.46"},
                          {0, ".00"},   {-0.001, ".00"}, {-179.99, "-179.99"}, {1234.5, "1234.50"}};
    for (const Case& c : cases)
        EXPECT_EQ(GisCoordText(c.v), QString::fromLatin1(c.text)) << c.v;
    struct Lon {
        float lon;
        const char* x;
    };
    // GisX turns west-positive longitude into east-positive and wraps at the date line: 220
    // becomes -220, then 140; 180.01 becomes -180.01, then 179.99.
    for (const Lon& l : {Lon{80.5f, "-80.50"}, Lon{220.0f, "140.00"}, Lon{179.99f, "-179.99"}, Lon{180.01f, "179.99"}})
        EXPECT_EQ(GisCoordText(GisX(l.lon)), QString::fromLatin1(l.x)) << l.lon;
}

TEST(GisRings, CounterClockwiseRingsAreReversedAndEveryRingClosed)
{
    // The return value tells the direction the ring had on entry. The call also changes its
    // argument, adding the first point again at the end, hence 37 points, while a clockwise ring
    // keeps its order.
    std::vector<GeoPoint> cw = Contour(28, 88, 2, false);
    std::vector<GeoPoint> ccw = Contour(28, 88, 2, true);
    const std::vector<GeoPoint> cw0 = cw;
    EXPECT_TRUE(CloseRingIsClockwise(cw));
    EXPECT_FALSE(CloseRingIsClockwise(ccw));
    ASSERT_EQ(cw.size(), 37u);
    EXPECT_EQ(cw.back(), cw.front());
    EXPECT_EQ(cw[5], cw0[5]);
    std::vector<GeoPoint> flat = {{20, 80}, {20, 81}, {20, 82}};
    EXPECT_FALSE(CloseRingIsClockwise(flat));  // no area: counted counter-clockwise
}

TEST_F(Gis, WindRangesAsShapefile)
{
    Start(4, "windhr0.shp");
    EXPECT_EQ(gis.PendingKind(), GisExportKind::WindRanges);
    WindRanges();
    EXPECT_EQ(out.GISExportKind, 0);
    EXPECT_TRUE(out.GISExportPath.isEmpty());
    EXPECT_EQ(gis.PendingKind(), GisExportKind::None);
    const QByteArray shp = Read("windhr0.shp"), shx = Read("windhr0.shx"), dbf = Read("windhr0.dbf");
    // A closed ring has 37 points of 16 bytes, 592 in all. With 48 bytes of type, box, counts and
    // part index the content is 640, and the record header adds 8. So 100 + 3 * 648 = 2044 bytes,
    // stored in the header as 1022 two-byte words.
    ASSERT_EQ(shp.size(), 2044);
    EXPECT_EQ(BE(shp, 0), 9994);
    EXPECT_EQ(BE(shp, 24), 1022);
    EXPECT_EQ(LE(shp, 28), 1000);
    EXPECT_EQ(LE(shp, 32), 5);
    // Byte offsets of the records, 648 apart. Record numbers start at 1 and the content length of
    // 640 bytes is stored as 320 words.
    const int offsets[] = {100, 748, 1396};
    for (int i = 0; i < 3; ++i) {
        const int R = offsets[i];
        EXPECT_EQ(BE(shp, R), i + 1);
        EXPECT_EQ(BE(shp, R + 4), 320);
        EXPECT_EQ(LE(shp, R + 8), 5);
        EXPECT_EQ(LE(shp, R + 44), 1);
        EXPECT_EQ(LE(shp, R + 48), 37);
        EXPECT_EQ(LE(shp, R + 52), 0);
        // closed: the last point repeats the first
        EXPECT_EQ(Dbl(shp, R + 56), Dbl(shp, R + 56 + 16 * 36));
        EXPECT_EQ(Dbl(shp, R + 64), Dbl(shp, R + 64 + 16 * 36));
    }
    // the layer box: the 34-kt contour, x east-positive and rounded to hundredths
    EXPECT_DOUBLE_EQ(Dbl(shp, 36), -91.0);
    // The contours share one centre, so the widest, with radius 3, sets the whole box: latitude 28
    // - 3 to 28 + 3, x from -88 - 3 to -88 + 3.
    EXPECT_DOUBLE_EQ(Dbl(shp, 44), 25.0);
    EXPECT_DOUBLE_EQ(Dbl(shp, 52), -85.0);
    EXPECT_DOUBLE_EQ(Dbl(shp, 60), 31.0);
    ASSERT_EQ(shx.size(), 124);
    EXPECT_EQ(BE(shx, 24), 62);
    // Index offsets are in words too: 100, 748 and 1396 bytes become 50, 374 and 698. They must
    // agree with the record positions checked above.
    const int entries[3][2] = {{50, 320}, {374, 320}, {698, 320}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(BE(shx, 100 + 8 * i), entries[i][0]);
        EXPECT_EQ(BE(shx, 104 + 8 * i), entries[i][1]);
    }
    // The header takes 32 bytes, one field descriptor 32 and the terminator 1, so records start at
    // 65. Each is a deletion flag plus 11 digits, 12 bytes, and the end mark brings the total to
    // 65 + 36 + 1 = 102.
    ASSERT_EQ(dbf.size(), 102);
    EXPECT_EQ(dbf[0], 3);
    EXPECT_EQ(LE(dbf, 4), 3);
    EXPECT_EQ(dbf[8], 65);
    EXPECT_EQ(dbf[10], 12);
    EXPECT_EQ(dbf[29], 0x57);
    EXPECT_EQ(dbf.mid(32, 3), QByteArray("ID\0", 3));
    EXPECT_EQ(dbf[43], 'N');
    EXPECT_EQ(dbf[48], 11);
    EXPECT_EQ(dbf[64], 13);
    EXPECT_EQ(dbf.mid(65, 12), QByteArray("          39"));
    EXPECT_EQ(dbf.mid(77, 12), QByteArray("          58"));
    EXPECT_EQ(dbf.mid(89, 12), QByteArray("          74"));
    EXPECT_EQ(dbf[101], 26);
}

TEST_F(Gis, ShapefileRingOrientation)
{
    for (bool ccw : {false, true}) {
        Start(4, "ring.shp");
        const std::vector<GeoPoint> ring = Contour(28, 88, 2, ccw);
        gis.WritePolygonLayer(ring, "39", true);
        const QByteArray shp = Read("ring.shp");
        ASSERT_EQ(shp.size(), 100 + 648);
        // Point i of the first record: 100 bytes of file header, then 56 to the first x, with y 8
        // bytes later. The expected values also go through the two-decimal text, because the file
        // holds rounded coordinates.
        auto x = [&](int i) { return Dbl(shp, 100 + 56 + 16 * i); };
        auto y = [&](int i) { return Dbl(shp, 100 + 64 + 16 * i); };
        const auto X = [](const GeoPoint& p) { return GisCoordText(GisX(p.Lon)).toDouble(); };
        const auto Y = [](const GeoPoint& p) { return GisCoordText(p.Lat).toDouble(); };
        EXPECT_EQ(x(0), X(ring[0]));
        EXPECT_EQ(x(36), X(ring[0]));
        // the second point is the caller's second (clockwise) or its last (reversed)
        const GeoPoint& second = ccw ? ring[35] : ring[1];
        EXPECT_EQ(x(1), X(second)) << ccw;
        EXPECT_EQ(y(1), Y(second)) << ccw;
    }
}

// One request covers two layers, written to separate files with _p and _l added to the base name.
// The points must come first here, since the line layer ends the request.
TEST_F(Gis, PastTrackPointsAndLineAsShapefile)
{
    Start(2, "katrina.shp");
    EXPECT_EQ(gis.PendingKind(), GisExportKind::PastTrack);
    gis.WritePointLayer(Track(20), Attrs(20), true);
    EXPECT_EQ(gis.PendingKind(), GisExportKind::PastTrack);  // points end, the request stays for the line
    gis.WriteLineLayer(Track(7), "0", true);
    EXPECT_EQ(gis.PendingKind(), GisExportKind::None);
    EXPECT_FALSE(QFile::exists(dir.filePath("katrina.shp")));
    const QByteArray shp = Read("katrina_p.shp"), shx = Read("katrina_p.shx"), dbf = Read("katrina_p.dbf");
    // A point record is 8 bytes of header plus 20 of content (type, x, y), so 100 + 20 * 28 = 660
    // bytes, and the content length is 10 words.
    ASSERT_EQ(shp.size(), 660);
    EXPECT_EQ(BE(shp, 24), 330);
    EXPECT_EQ(LE(shp, 32), 1);
    EXPECT_EQ(BE(shp, 100 + 28 * 19), 20);
    EXPECT_EQ(BE(shp, 104), 10);
    EXPECT_DOUBLE_EQ(Dbl(shp, 112), -75.0);
    EXPECT_DOUBLE_EQ(Dbl(shp, 120), 23.0);
    ASSERT_EQ(shx.size(), 260);
    EXPECT_EQ(BE(shx, 24), 130);
    EXPECT_EQ(BE(shx, 108), (100 + 28) / 2);
    // Two fields make the header 32 + 64 + 1 = 97 bytes. A record is the flag, 21 for the date and
    // 4 for the wind, 26 in all, so 97 + 20 * 26 + 1 = 618.
    ASSERT_EQ(dbf.size(), 618);
    EXPECT_EQ(LE(dbf, 4), 20);
    EXPECT_EQ(dbf[8], 97);
    EXPECT_EQ(dbf[10], 26);
    EXPECT_EQ(dbf.mid(32, 5), QByteArray("Date\0", 5));
    EXPECT_EQ(dbf[43], 'C');
    EXPECT_EQ(dbf[48], 21);
    EXPECT_EQ(dbf.mid(64, 8), QByteArray("MPHWind\0", 8));
    EXPECT_EQ(dbf[80], 4);
    EXPECT_EQ(dbf[96], 13);
    // The first blank is the deletion flag. The date loses its trailing padding and is set to the
    // right of its 21 columns, which leaves four more blanks in front.
    EXPECT_EQ(dbf.mid(97, 26), QByteArray("     8/28/2005 4:00 PM 100"));
    EXPECT_EQ(dbf[617], 26);
    const QByteArray line = Read("katrina_l.shp");
    ASSERT_EQ(line.size(), 100 + 168);  // a polyline of 7 points: 80 words, 168 bytes
    EXPECT_EQ(BE(line, 104), 80);
    EXPECT_EQ(LE(line, 148), 7);
    EXPECT_EQ(LE(line, 32), 3);
}

TEST_F(Gis, AnUnfinishedExportWritesNothingAndKeepsTheOldFiles)
{
    Start(4, "keep.shp");
    WindRanges();
    const QByteArray before = Read("keep.shp");
    ASSERT_EQ(before.size(), 2044);
    // This request gets one layer that is not marked as last, so the files on disk must stay byte
    // for byte as they were.
    Start(4, "keep.shp");
    gis.WritePolygonLayer(Contour(28, 88, 3), "39", false);
    EXPECT_EQ(Read("keep.shp"), before);
    // A new export starts afresh even though the last one never ended.
    Start(4, "keep.shp");
    gis.WritePolygonLayer(Contour(28, 88, 3), "39", true);
    EXPECT_EQ(Read("keep.shp").size(), 100 + 648);
    // Record number 1 and room for a single record show that the layer left over from the
    // abandoned export was dropped, not added to.
    EXPECT_EQ(BE(Read("keep.shp"), 100), 1);
}

// A shapefile's three files and a MapInfo pair are one layer: when the last
// file of the set cannot be written (here a folder of its name is in the
// way), the message names it and the files before it keep the old export,
// so no new shapes sit beside the old index and attributes.
TEST_F(Gis, ASetThatCannotBeWrittenWholeKeepsEveryOldFile)
{
    struct Case {
        const char* main;
        const char* last;
    };
    for (const Case& c : {Case{"set.shp", "set.dbf"}, Case{"set.mif", "set.mid"}}) {
        SCOPED_TRACE(c.main);
        Start(4, c.main);
        WindRanges();
        ASSERT_TRUE(reporter.messages.isEmpty());
        const QString lastPath = dir.filePath(c.last);
        const QByteArray oldMain = Read(c.main);
        // The MapInfo pair has no index file, so the empty array skips that check below.
        const QByteArray oldIndex = QString(c.main).endsWith(".shp") ? Read("set.shx") : QByteArray();
        ASSERT_FALSE(oldMain.isEmpty());
        ASSERT_TRUE(QFile::remove(lastPath));
        // A folder under the name of the last file makes that one write fail while the main file
        // could still be replaced.
        ASSERT_TRUE(QDir().mkdir(lastPath));
        // A smaller layer than before: a replaced main file would differ.
        Start(4, c.main);
        gis.WritePolygonLayer(Contour(28, 88, 3), "39", true);
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_TRUE(reporter.messages[0].contains(lastPath + " - a folder of that name is in the way"))
            << reporter.messages[0].toStdString();
        EXPECT_EQ(Read(c.main), oldMain);
        if (!oldIndex.isEmpty())
            EXPECT_EQ(Read("set.shx"), oldIndex);
        // No file with this marker in its name may be left after the failure. QDir::Hidden makes
        // hidden files count as well.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter("~marovane-"), QStringList());
        // Both passes use the same folder and reporter, so the obstacle and the message are
        // cleared before the next pass expects none.
        ASSERT_TRUE(QDir().rmdir(lastPath));
        reporter.messages.clear();
    }
}

TEST_F(Gis, WindRangesAsMapInfoAndGenerate)
{
    Start(4, "windhr6.mif");
    WindRanges();
    const QStringList mif = Lines("windhr6.mif");
    // Seven header lines, then 38 for each region: the Region line, the point count and 36 points.
    // Unlike in the shapefile, the ring stays open.
    ASSERT_EQ(mif.size(), 7 + 3 * 38);
    EXPECT_EQ(mif.mid(0, 7),
              (QStringList{"version 700", "Charset \"WindowsLatin1\"", "Delimiter \",\"",
                           "CoordSys Earth Projection 1, 0", "Columns 1", "  Id Decimal(11, 0)", "Data"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mif[7 + 38 * i], "Region 1");
        EXPECT_EQ(mif[8 + 38 * i], "  36");
    }
    EXPECT_EQ(mif[9], GisCoordText(GisX(Contour(28, 88, 3)[0].Lon)) + " " + GisCoordText(Contour(28, 88, 3)[0].Lat));
    EXPECT_EQ(Lines("windhr6.mid"), (QStringList{"39", "58", "74"}));
    EXPECT_TRUE(ReadFileBytes(dir.filePath("windhr6.mid"))->endsWith("74\r\n"));

    Start(4, "windhr6.gen");
    WindRanges();
    const QStringList gen = Lines("windhr6.gen");
    // Each contour takes 38 lines: its label, 36 points and END. One more END closes the file, so
    // 3 * 38 + 1 = 115 lines, with the last contour's END at 113 and the file's at 114.
    ASSERT_EQ(gen.size(), 3 * 38 + 1);
    EXPECT_EQ(gen[0], "39 AUTO");
    EXPECT_EQ(gen[37], "END");
    EXPECT_EQ(gen[38], "58 AUTO");
    EXPECT_EQ(gen[76], "74 AUTO");
    EXPECT_EQ(gen[113], "END");
    EXPECT_EQ(gen[114], "END");
    EXPECT_NE(gen[1], gen[36]);  // the ring is not closed
    EXPECT_FALSE(gen[1].contains(' '));

    // A second export to the same files replaces them.
    Start(4, "windhr6.gen");
    gis.WritePolygonLayer(Contour(28, 88, 3), "39", true);
    EXPECT_EQ(Lines("windhr6.gen").size(), 38 + 1);
}

// Four layers feed two files. Points and lines collect separately, and the first pair, not marked
// as last, must still be there when the second pair completes the export.
TEST_F(Gis, PastPlusForecastTrackAsMapInfoAndGenerate)
{
    for (const char* file : {"storm.mif", "storm.gen"}) {
        Start(3, file);
        gis.WritePointLayer(Track(5), Attrs(5), false);
        gis.WriteLineLayer(Track(5), "0", false);
        gis.WritePointLayer(Track(3), Attrs(3), true);
        gis.WriteLineLayer(Track(3), "120", true);
        EXPECT_EQ(gis.PendingKind(), GisExportKind::None);
    }
    const QStringList p = Lines("storm_p.mif");
    // With two columns the header has 8 lines, followed by 5 + 3 points. A single Data line shows
    // that the second point layer did not write the header again.
    ASSERT_EQ(p.size(), 8 + 8);
    EXPECT_EQ(p[4], "Columns 2");
    EXPECT_EQ(p[5], "  MphWind Decimal(11, 0)");
    EXPECT_EQ(p[6], "  Date char(16)");
    EXPECT_EQ(p[7], "Data");
    EXPECT_EQ(p[8], "Point -75.00 23.00");
    EXPECT_EQ(p.count("Data"), 1);
    const QStringList pm = Lines("storm_p.mid");
    ASSERT_EQ(pm.size(), 8);
    EXPECT_EQ(pm[0], "100,8/28/2005 4:00 PM     ");  // the whole 22-character date text
    const QStringList l = Lines("storm_l.mif");
    EXPECT_EQ(l.count("Pline 5"), 1);
    EXPECT_EQ(l.count("Pline 3"), 1);
    EXPECT_EQ(Lines("storm_l.mid"), (QStringList{"0", "120"}));
    const QStringList pg = Lines("storm_p.gen");
    // Points need no END of their own: 8 point lines and one END for the file.
    ASSERT_EQ(pg.size(), 9);
    EXPECT_EQ(pg[0], "100, -75.00,23.00");
    EXPECT_EQ(pg.count("END"), 1);
    EXPECT_EQ(pg.last(), "END");
    const QStringList lg = Lines("storm_l.gen");
    EXPECT_EQ(lg[0], "0");
    // Each of the two lines has its own END and the file adds one more.
    EXPECT_EQ(lg.count("END"), 3);
}

TEST_F(Gis, NoPathOrUnknownEndingWritesNothing)
{
    // An empty path leaves no request pending, even with a valid kind.
    gis.Begin(4, QString());
    EXPECT_EQ(gis.PendingKind(), GisExportKind::None);
    Start(4, "odd.txt");
    // The ending is not recognised, so no file appears, yet the last layer still clears the
    // request. Otherwise it would stay pending for a later caller.
    WindRanges();
    EXPECT_FALSE(QFile::exists(dir.filePath("odd.txt")));
    EXPECT_EQ(out.GISExportKind, 0);
    Start(6, "error.shp");
    EXPECT_EQ(gis.PendingKind(), GisExportKind::ErrorCone);
    // Fault: the wind decay envelope was refused, so its export never happened.
    Start(7, "envelope.shp");
    EXPECT_EQ(gis.PendingKind(), GisExportKind::WindEnvelope);
    Start(8, "rainday1.shp");
    EXPECT_EQ(gis.PendingKind(), GisExportKind::RainDay);
    Start(9, "flood.shp");
    EXPECT_EQ(gis.PendingKind(), GisExportKind::FloodOutlook);
    // Kind 10 has no export, and starting it also removes the request of kind 9 that was still
    // pending.
    Start(10, "other.shp");
    EXPECT_EQ(gis.PendingKind(), GisExportKind::None);
}

TEST_F(Gis, AFailedWriteIsToldAndEndsTheExport)
{
    // The folder does not exist, so the write must fail. Three layers give one message, because
    // the write is tried once, at the last layer.
    const QString path = dir.filePath("missing/windhr0.shp");
    gis.Begin(4, path);
    WindRanges();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], "The WriteGISToFile routine could not write file " + path +
                                        " - No such file or directory"
                                        "\r...if on a network, the user may not have been given rights to write\r"
                                        "files in the program's directory...see your local network administrator");
    EXPECT_EQ(gis.PendingKind(), GisExportKind::None);
    gis.Begin(2, dir.filePath("missing/t.gen"));
    // The points and the line are separate files, each with its own message. The failed points do
    // not end the request, so the line is still tried. Messages are not cleared in between, which
    // makes three in total.
    gis.WritePointLayer(Track(3), Attrs(3), true);
    gis.WriteLineLayer(Track(3), "0", true);
    ASSERT_EQ(reporter.messages.size(), 3);
    EXPECT_TRUE(reporter.messages[1].startsWith("The WriteGISPointsToFile routine could not write file "));
    EXPECT_TRUE(reporter.messages[2].startsWith("The WriteGISToLinesFile routine could not write file "));
}
