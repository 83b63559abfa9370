/*
 * Collects storm geometry in memory as polygon, line and point layers and writes them as
 * shapefiles, MapInfo pairs or Generate text, chosen by the path's extension. Begin sets the path;
 * the three Write methods then add parts, each going through StartPart, which opens the layer on
 * its first part, and EndPart, which on the last part has Finish write the files. The pending kind
 * and path live in the shared OutputState. Points must be finished before the last polygon or line
 * part, because that part ends the whole export.
 */
#include "output/GisExporter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QDate>

#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/WholeFileWrite.h"
#include "output/OutputState.h"

// Two decimals without a leading zero: 0.25 gives ".25" and -0.5 gives "-.50". A tiny negative
// such as -0.001 would read "-.00", so it loses its sign.
QString GisCoordText(double value)
{
    QString t = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    if (t == QLatin1String("-.00"))
        t = QStringLiteral(".00");
    return t;
}

// Longitudes come in positive west and go out positive east: 75 gives -75, while 190 wraps to -170
// and gives 170.
double GisX(float lonWest)
{
    const double l = lonWest > 180.0f ? static_cast<double>(lonWest) - 360.0 : static_cast<double>(lonWest);
    return -l;
}

// Appends the first point to the caller's ring, so it grows by one; an empty ring stays empty and
// gives false. The sum is the area under the edges, and as Lon grows westward a negative sum means
// clockwise. The unit square (Lat, Lon) 0,1 - 1,1 - 1,0 - 0,0 sums to -1 and gives true.
bool CloseRingIsClockwise(std::vector<GeoPoint>& ring)
{
    if (ring.empty())
        return false;
    ring.push_back(ring.front());
    float a = 0.0f;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        a += (ring[i + 1].Lat + ring[i].Lat) * (ring[i + 1].Lon - ring[i].Lon) / 2.0f;
    return a < 0.0f;
}

namespace {

// Both coordinates as the files store them: the value of the two-decimal text.
double StoredX(const GeoPoint& p)
{
    return GisCoordText(GisX(p.Lon)).toDouble();
}
double StoredY(const GeoPoint& p)
{
    return GisCoordText(p.Lat).toDouble();
}

// Like the other Put helpers, it grows the buffer with zero bytes to reach the offset, so records
// can be stored before the header in front of them is filled in.
void PutBE32(QByteArray& b, int at, int32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4, '\0');
    const uint32_t u = static_cast<uint32_t>(v);
    b[at] = static_cast<char>((u >> 24) & 0xff);
    b[at + 1] = static_cast<char>((u >> 16) & 0xff);
    b[at + 2] = static_cast<char>((u >> 8) & 0xff);
    b[at + 3] = static_cast<char>(u & 0xff);
}
void PutLE32(QByteArray& b, int at, int32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4, '\0');
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((u >> (8 * i)) & 0xff);
}
void PutLE16(QByteArray& b, int at, int v)
{
    if (b.size() < at + 2)
        b.resize(at + 2, '\0');
    b[at] = static_cast<char>(v & 0xff);
    b[at + 1] = static_cast<char>((v >> 8) & 0xff);
}
// Copies the bits to an integer and shifts them out low byte first, so the file's byte order does
// not depend on the machine.
void PutDouble(QByteArray& b, int at, double v)
{
    if (b.size() < at + 8)
        b.resize(at + 8, '\0');
    uint64_t u = 0;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + i] = static_cast<char>((u >> (8 * i)) & 0xff);
}
void PutBytes(QByteArray& b, int at, const QByteArray& bytes)
{
    if (b.size() < at + bytes.size())
        b.resize(at + bytes.size(), '\0');
    std::memcpy(b.data() + at, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The order is smallest Lon, largest Lon, largest Lat, smallest Lat. The list must not be empty,
// since the first point seeds the box.
std::array<double, 4> BoxOf(const std::vector<GeoPoint>& pts)
{
    std::array<double, 4> box{pts[0].Lon, pts[0].Lon, pts[0].Lat, pts[0].Lat};
    for (const GeoPoint& p : pts) {
        box[0] = std::min<double>(box[0], p.Lon);
        box[1] = std::max<double>(box[1], p.Lon);
        box[2] = std::max<double>(box[2], p.Lat);
        box[3] = std::min<double>(box[3], p.Lat);
    }
    return box;
}

// Xmin, Ymin, Xmax, Ymax of a stored box (Xmin is the x of the largest Lon).
void PutBox(QByteArray& b, int at, const std::array<double, 4>& box)
{
    // The box goes through the same rounding as the points, so its edges agree with the stored
    // coordinates.
    PutDouble(b, at, GisCoordText(GisX(static_cast<float>(box[1]))).toDouble());
    PutDouble(b, at + 8, GisCoordText(box[3]).toDouble());
    PutDouble(b, at + 16, GisCoordText(GisX(static_cast<float>(box[0]))).toDouble());
    PutDouble(b, at + 24, GisCoordText(box[2]).toDouble());
}

QString Coord(const GeoPoint& p, const char* sep)
{
    return GisCoordText(GisX(p.Lon)) + QLatin1String(sep) + GisCoordText(p.Lat);
}

// Kind 0 keeps the path, kind 1 turns storm.shp into storm_p.shp and other kinds give storm_l.shp,
// so layers of one export do not overwrite one another. The path must end in a dot and three
// letters.
QString MainPathOf(const QString& exportPath, int kind)
{
    if (kind == 0)
        return exportPath;
    const QString base = exportPath.left(exportPath.size() - 4);
    return base + (kind == 1 ? QStringLiteral("_p") : QStringLiteral("_l")) + exportPath.right(4);
}

QString Sibling(const QString& mainPath, const char* ext)
{
    return mainPath.left(mainPath.size() - 4) + QLatin1String(ext);
}

// Indexed by layer kind and shown in the message of a failed write.
const char* const kWriterNames[3] = {"WriteGISToFile", "WriteGISPointsToFile", "WriteGISToLinesFile"};

}  // namespace

GisExporter::GisExporter(OutputState& out, Reporter& reporter) : out_(out), reporter_(reporter) {}

// Discards parts still buffered from an earlier export; no file is touched until a layer's last
// part.
void GisExporter::Begin(int kind, const QString& path)
{
    writers_ = {};
    out_.GISExportKind = static_cast<int16_t>(kind);
    out_.GISExportPath = path;
}

// The number is checked against 1 to 9 before the cast; without a path no export is pending.
GisExportKind GisExporter::PendingKind() const
{
    if (out_.GISExportPath.isEmpty() || out_.GISExportKind < 1 || out_.GISExportKind > 9)
        return GisExportKind::None;
    return static_cast<GisExportKind>(out_.GISExportKind);
}

// Nothing needs deleting on disk, because buffered parts reach files only in Finish.
void GisExporter::CancelPending()
{
    writers_ = {};
    out_.GISExportKind = 0;
    out_.GISExportPath.clear();
}

// Returns false when there is no path or the extension is not known. The callers then add nothing
// but still call EndPart, so the layer's state is reset as usual.
bool GisExporter::StartPart(Kind k)
{
    Writer& w = writers_[k];
    ++w.PartCount;
    if (w.PartCount == 1) {
        // The reset also clears the part count, which is why it is set to 1 again.
        w = Writer{};
        w.PartCount = 1;
        w.MainPath = MainPathOf(out_.GISExportPath, k);
        const QString end = w.MainPath.right(4);
        // The comparison is case-sensitive: ".SHP" matches none of the formats.
        w.Fmt = end == QLatin1String(".shp")   ? Format::Shape
                : end == QLatin1String(".mif") ? Format::MapInfo
                : end == QLatin1String(".gen") ? Format::Generate
                                               : Format::None;
        if (w.Fmt == Format::MapInfo) {
            w.Mif << QStringLiteral("version 700") << QStringLiteral("Charset \"WindowsLatin1\"")
                  << QStringLiteral("Delimiter \",\"") << QStringLiteral("CoordSys Earth Projection 1, 0");
            if (k == Point)
                w.Mif << QStringLiteral("Columns 2") << QStringLiteral("  MphWind Decimal(11, 0)")
                      << QStringLiteral("  Date char(16)") << QStringLiteral("Data");
            else
                w.Mif << QStringLiteral("Columns 1") << QStringLiteral("  Id Decimal(11, 0)") << QStringLiteral("Data");
        }
    }
    return !out_.GISExportPath.isEmpty() && w.Fmt != Format::None;
}

// Must run before the part's records are added: record number 1 still pending means the layer is
// empty, and its box is replaced rather than widened.
void GisExporter::WidenBox(Writer& w, const std::vector<GeoPoint>& pts)
{
    const std::array<double, 4> b = BoxOf(pts);
    if (w.NextRecordNumber == 1) {
        w.LayerBox = b;
        return;
    }
    w.LayerBox[0] = std::min(w.LayerBox[0], b[0]);
    w.LayerBox[1] = std::max(w.LayerBox[1], b[1]);
    w.LayerBox[2] = std::max(w.LayerBox[2], b[2]);
    w.LayerBox[3] = std::min(w.LayerBox[3], b[3]);
}

// Appends one single-part polygon or line to the .shp buffer and its entry to the .shx buffer,
// then moves the record position, record number and file length on together. They must stay in
// step, as the next record and the final headers are computed from them.
void GisExporter::ShapeRecord(Writer& w, int shapeType, const std::vector<GeoPoint>& pts)
{
    const int n = static_cast<int>(pts.size());
    const int R = w.NextRecordPos;
    // Length in 16-bit words without the 8-byte record header: 48 fixed bytes make 24 words and
    // each point's two doubles make 8. Five points give 64 words, so the next record starts 136
    // bytes on.
    const int words = 24 + 8 * n;
    for (int i = 0; i < n; ++i) {
        PutDouble(w.Shp, R + 56 + 16 * i, StoredX(pts[static_cast<size_t>(i)]));
        PutDouble(w.Shp, R + 56 + 16 * i + 8, StoredY(pts[static_cast<size_t>(i)]));
    }
    PutBE32(w.Shp, R, w.NextRecordNumber);
    PutBE32(w.Shp, R + 4, words);
    PutLE32(w.Shp, R + 8, shapeType);
    PutBox(w.Shp, R + 12, BoxOf(pts));
    PutLE32(w.Shp, R + 44, 1);
    PutLE32(w.Shp, R + 48, n);
    PutLE32(w.Shp, R + 52, 0);
    // Index entries are 8 bytes each after a 100-byte header. Offsets count words, so a record at
    // byte 100 is entered as 50.
    const int idx = 100 + 8 * (w.NextRecordNumber - 1);
    PutBE32(w.Shx, idx, R / 2);
    PutBE32(w.Shx, idx + 4, words);
    w.NextRecordPos = R + 8 + 2 * words;
    ++w.NextRecordNumber;
    w.MainFileWords += words + 4;
}

// An empty point list adds no record, yet with last set it still closes the layer and ends the
// export.
void GisExporter::WritePolygonLayer(const std::vector<GeoPoint>& points, const QString& layerName, bool last)
{
    if (StartPart(Polygon) && !points.empty()) {
        Writer& w = writers_[Polygon];
        if (w.Fmt == Format::Shape) {
            // Closing and reversing work on a copy, so the caller's points stay as they are.
            std::vector<GeoPoint> ring = points;
            // Shapefile outer rings run clockwise. Only the inner points are reversed; the first
            // and last are the same point and keep the ring closed.
            if (!CloseRingIsClockwise(ring))
                std::reverse(ring.begin() + 1, ring.end() - 1);
            WidenBox(w, ring);
            // Taken before ShapeRecord, which raises the record number. Records are 12 bytes after
            // a 65-byte header, so the second starts at 77; shorter IDs are padded on the left,
            // leaving the deletion flag blank.
            const int table = 65 + 12 * (w.NextRecordNumber - 1);
            ShapeRecord(w, 5, ring);
            PutBytes(w.Dbf, table, EncodeWindows1252(layerName.trimmed().rightJustified(12, ' ', true)));
        } else if (w.Fmt == Format::MapInfo) {
            w.Mif << QStringLiteral("Region 1") << QStringLiteral("  %1").arg(points.size());
            for (const GeoPoint& p : points)
                w.Mif << Coord(p, " ");
            w.Mid << layerName;
        } else {
            w.Gen << layerName + QStringLiteral(" AUTO");
            for (const GeoPoint& p : points)
                w.Gen << Coord(p, ",");
            w.Gen << QStringLiteral("END");
        }
    }
    EndPart(Polygon, last);
}

// Works as the polygon layer does, except that the points are neither closed nor reordered, so a
// line keeps its direction.
void GisExporter::WriteLineLayer(const std::vector<GeoPoint>& points, const QString& lineId, bool last)
{
    if (StartPart(Line) && !points.empty()) {
        Writer& w = writers_[Line];
        if (w.Fmt == Format::Shape) {
            WidenBox(w, points);
            const int table = 65 + 12 * (w.NextRecordNumber - 1);
            ShapeRecord(w, 3, points);
            PutBytes(w.Dbf, table, EncodeWindows1252(lineId.trimmed().rightJustified(12, ' ', true)));
        } else if (w.Fmt == Format::MapInfo) {
            w.Mif << QStringLiteral("Pline %1").arg(points.size());
            for (const GeoPoint& p : points)
                w.Mif << Coord(p, " ");
            w.Mid << lineId;
        } else {
            w.Gen << lineId;
            for (const GeoPoint& p : points)
                w.Gen << Coord(p, ",");
            w.Gen << QStringLiteral("END");
        }
    }
    EndPart(Line, last);
}

// Unlike polygons and lines, every point becomes a record of its own, with wind and date taken
// from the attribute at the same index.
void GisExporter::WritePointLayer(const std::vector<GeoPoint>& points, const std::vector<GisPointAttributes>& attrs,
                                  bool last)
{
    if (StartPart(Point) && !points.empty()) {
        Writer& w = writers_[Point];
        // Points beyond the end of the attribute list get default attributes.
        auto attr = [&attrs](size_t i) { return i < attrs.size() ? attrs[i] : GisPointAttributes{}; };
        if (w.Fmt == Format::Shape) {
            WidenBox(w, points);
            for (size_t i = 0; i < points.size(); ++i) {
                const int R = w.NextRecordPos;
                PutBE32(w.Shp, R, w.NextRecordNumber);
                // The content is 10 words: a 4-byte type and two doubles. With the 8-byte record
                // header that makes 28 bytes, the step to the next record and the 14 words counted
                // per point below.
                PutBE32(w.Shp, R + 4, 10);
                PutLE32(w.Shp, R + 8, 1);
                PutDouble(w.Shp, R + 12, StoredX(points[i]));
                PutDouble(w.Shp, R + 20, StoredY(points[i]));
                const int idx = 100 + 8 * (w.NextRecordNumber - 1);
                PutBE32(w.Shx, idx, R / 2);
                PutBE32(w.Shx, idx + 4, 10);
                const GisPointAttributes a = attr(i);
                // The 26 bytes are a deletion flag, 21 for the date and 4 for the wind. A label of
                // up to 21 characters leaves the flag blank.
                const QString rec = a.DateLabel.trimmed().rightJustified(22, ' ', true) +
                                    QString::number(a.WindMph).rightJustified(4, ' ', true);
                PutBytes(w.Dbf, 97 + 26 * (w.NextRecordNumber - 1), EncodeWindows1252(rec));
                w.NextRecordPos = R + 28;
                ++w.NextRecordNumber;
            }
            w.MainFileWords += 14 * static_cast<int32_t>(points.size());
        } else if (w.Fmt == Format::MapInfo) {
            for (size_t i = 0; i < points.size(); ++i) {
                w.Mif << QStringLiteral("Point ") + Coord(points[i], " ");
                const GisPointAttributes a = attr(i);
                // Rows pair with the Point lines by position, so both must be added in the same
                // order.
                w.Mid << QString::number(a.WindMph) + ',' + a.DateLabel.leftJustified(22, ' ', true);
            }
        } else {
            for (size_t i = 0; i < points.size(); ++i)
                w.Gen << QString::number(attr(i).WindMph) + QStringLiteral(", ") + Coord(points[i], ",");
        }
    }
    EndPart(Point, last);
}

// Until the last part the buffers are simply kept. After it the writer is reset even when the
// write failed, so another try needs a new Begin and the parts again.
void GisExporter::EndPart(Kind k, bool last)
{
    if (!last)
        return;
    Writer& w = writers_[k];
    if (!out_.GISExportPath.isEmpty() && w.Fmt != Format::None)
        Finish(k);
    w = Writer{};
    // A finished point layer leaves the path in place for the polygons or lines that follow.
    // Finishing one of those clears the path and drops the other layers' buffered parts.
    if (k != Point) {
        out_.GISExportKind = 0;
        out_.GISExportPath.clear();
        writers_ = {};
    }
}

// Completes the headers, which need the final record count, lengths and box, and writes the
// layer's files. A failure is reported to the user but not returned to the caller.
void GisExporter::Finish(Kind k)
{
    Writer& w = writers_[k];
    bool ok = true;
    QString failedPath = w.MainPath;
    QString why;
    auto writeLines = [&](const QString& path, const QStringList& lines) {
        failedPath = path;
        return WriteLegacyTextLines(path, lines, &why);
    };
    if (w.Fmt == Format::Shape) {
        const int shapeType = k == Polygon ? 5 : k == Point ? 1 : 3;
        const int records = w.NextRecordNumber - 1;
        // The .shp and .shx share this header apart from the length, counted in words including
        // the header's own 50. Three records make the index 62 words, or 124 bytes.
        auto header = [&](QByteArray& b, int32_t lengthWords) {
            PutBE32(b, 0, 9994);
            PutBE32(b, 24, lengthWords);
            PutLE32(b, 28, 1000);
            PutLE32(b, 32, shapeType);
            PutBox(b, 36, w.LayerBox);
            if (b.size() < 100)
                b.resize(100, '\0');
        };
        // A layer without records gets a box of zeros.
        if (records == 0)
            w.LayerBox = {};
        header(w.Shp, w.MainFileWords + 50);
        header(w.Shx, 50 + 4 * records);
        QByteArray& d = w.Dbf;
        // A 32-byte start, 32 bytes per field and one closing byte: two fields give 97, one gives
        // 65.
        const int headerLen = k == Point ? 97 : 65;
        const int recordLen = k == Point ? 26 : 12;
        if (d.size() < headerLen)
            d.resize(headerLen, '\0');
        const QDate today = QDate::currentDate();
        d[0] = 3;
        // The year is stored as an offset from 1900, so 2024 becomes 124.
        d[1] = static_cast<char>(today.year() - 1900);
        d[2] = static_cast<char>(today.month());
        d[3] = static_cast<char>(today.day());
        PutLE32(d, 4, records);
        PutLE16(d, 8, headerLen);
        PutLE16(d, 10, recordLen);
        d[29] = 0x57;
        // Fills a field descriptor: the name padded with zeros to 11 bytes, the type at 11, the
        // length at 16 and the decimals at 17.
        auto field = [&d](int at, const char* name, char type, int len) {
            QByteArray n(name);
            n.resize(11, '\0');
            PutBytes(d, at, n);
            d[at + 11] = type;
            d[at + 16] = static_cast<char>(len);
            d[at + 17] = 0;
        };
        if (k == Point) {
            field(32, "Date", 'C', 21);
            field(64, "MPHWind", 'N', 4);
            d[96] = 13;
        } else {
            field(32, "ID", 'N', 11);
            d[64] = 13;
        }
        // Fixes the table at its exact length first, so the end-of-file byte lands right after the
        // last record.
        d.resize(headerLen + recordLen * records);
        d.append(static_cast<char>(26));
        // The three files are one layer: a set half replaced would pair new
        // shapes with the old index and attributes.
        ok = WriteFileSetWhole(
            {{w.MainPath, w.Shp}, {Sibling(w.MainPath, ".shx"), w.Shx}, {Sibling(w.MainPath, ".dbf"), w.Dbf}},
            &failedPath, &why);
    } else if (w.Fmt == Format::MapInfo) {
        // The attribute rows have no key to the shapes beyond their order, so both files are
        // written as one set.
        ok = WriteFileSetWhole(
            {{w.MainPath, LegacyTextLinesBytes(w.Mif)}, {Sibling(w.MainPath, ".mid"), LegacyTextLinesBytes(w.Mid)}},
            &failedPath, &why);
    } else if (w.Fmt == Format::Generate) {
        QStringList gen = w.Gen;
        // This END closes the file, in addition to the END after each polygon or line.
        gen << QStringLiteral("END");
        ok = writeLines(w.MainPath, gen);
    }
    if (!ok)
        reporter_.Message(QStringLiteral("The ") + QLatin1String(kWriterNames[k]) +
                              QStringLiteral(" routine could not write file ") + failedPath + QStringLiteral(" - ") +
                              why +
                              QStringLiteral("\r...if on a network, the user may not have been given rights to "
                                             "write\rfiles in the program's directory...see your local network "
                                             "administrator"),
                          MsgIcon::Exclamation);
}
