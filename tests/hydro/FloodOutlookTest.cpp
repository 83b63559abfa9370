// The river flood outlook file, the outlook per county and the flood list
// rows; rivers.dat and lakes.dat with their batches and damaged copies.

#include <gtest/gtest.h>

#include <QDir>

#include "RiverFixtures.h"
#include "core/Reporter.h"
#include "hydro/FloodByCounty.h"
#include "hydro/FloodOutlook.h"
#include "hydro/RiversLakes.h"

using namespace rivertest;
using testsupport::TempAppDir;

namespace {

// code is the category as the file writes it, one below the category the parser stores. lat and
// lon are the centre, with lon positive for west, and half is half the side in degrees.
struct Poly {
    int code;
    const char* label;
    double lat, lon, half;  // a square; lon written west-negative
};

// Writes a header, the quoted issue text, the polygon count, the total point count, then each
// polygon's record and its four corners, longitude first. For {0, "Days 1-3", 30, 90, 0.5} that is
// 4,0,"Days 1-3" followed by -89.5,29.5 then -90.5,29.5 then 90.5,30.5 then -89.5,30.5.
QString OutlookText(const std::vector<Poly>& polys, const char* issue = "08/28/2005 1400 UTC")
{
    QStringList l{QStringLiteral("NWS River Flood Outlook"), QStringLiteral("\"%1\"").arg(QLatin1String(issue)),
                  QString::number(polys.size()), QString::number(polys.size() * 4)};
    for (const Poly& p : polys) {
        l << QStringLiteral("4,%1,\"%2\"").arg(p.code).arg(QLatin1String(p.label));
        l << QStringLiteral("%1,%2").arg(-(p.lon - p.half)).arg(p.lat - p.half)
          << QStringLiteral("%1,%2").arg(-(p.lon + p.half)).arg(p.lat - p.half)
          << QStringLiteral("%1,%2").arg(p.lon + p.half).arg(p.lat + p.half)  // either sign means west
          << QStringLiteral("%1,%2").arg(-(p.lon - p.half)).arg(p.lat + p.half);
    }
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TEST(FloodOutlookFile, PolygonsCategoriesAndPoints)
{
    const auto o =
        ParseFloodOutlook(OutlookText({{0, "Days 1-3", 30, 90, 0.5}, {2, "Ongoing", 31, 92, 0.5}}).toLatin1());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->IssuedText, QStringLiteral("08/28/2005 1400 UTC"));
    EXPECT_EQ(o->NoFlooding, 0);
    ASSERT_EQ(o->PolyCount(), 2);
    // The stored category is the file's code plus one, 0 to 1 and 2 to 3, which leaves 0 free to
    // mean no flooding.
    EXPECT_EQ(o->Categories[0], 1);
    EXPECT_EQ(o->Categories[1], 3);
    EXPECT_EQ(o->Labels[1], QStringLiteral("Ongoing"));
    // Starts holds zero-based point indexes. The first square uses points 0 to 3, so the second
    // begins at 4.
    EXPECT_EQ(o->Starts[1], 4);
    // West written negative and positive give the same longitude.
    EXPECT_FLOAT_EQ(o->Points[0].Lon, 89.5f);
    EXPECT_FLOAT_EQ(o->Points[2].Lon, 90.5f);
    EXPECT_FLOAT_EQ(o->Points[2].Lat, 30.5f);
    EXPECT_EQ(FloodOutlookTitle(*o), QStringLiteral("NWS River Flood Outlook 08/28/2005 1400 UTC"));
}

TEST(FloodOutlookFile, NoFloodingAndDamagedFiles)
{
    // With a polygon count of 0 the file may end there, without the line for the total number of
    // points. Flags such as NoFlooding use -1 for true.
    const auto none = ParseFloodOutlook(QByteArray("header\r\n\"08/28/2005\"\r\n0\r\n"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->NoFlooding, -1);
    EXPECT_EQ(FloodOutlookTitle(*none), QStringLiteral("NWS River Flood Outlook 08/28/2005   NO FLOODING EXPECTED"));

    // Most cases below damage this one valid text in a single place, so a rejection can be traced
    // to that change.
    const QString good = OutlookText({{1, "Days 1-3", 30, 90, 0.5}});
    struct Case {
        const char* name;
        QString text;
    };
    // The search for a line holding just 4 finds the total and not the polygon record, which goes
    // on after its 4. The cut of 12 characters is exactly the last line, -89.5,30.5 with its line
    // end, leaving three points where four are promised.
    const Case cases[] = {
        {"empty", QString()},
        {"points beyond the total", QString(good).replace(QStringLiteral("\r\n4\r\n"), QStringLiteral("\r\n3\r\n"))},
        {"cut in the points", good.left(good.size() - 12)},
        {"a point that is not a number", QString(good).replace(QStringLiteral("-89.5,29.5"), QStringLiteral("x,29.5"))},
        {"negative polygon count",
         QString(good).replace(QStringLiteral("\r\n1\r\n4\r\n"), QStringLiteral("\r\n-1\r\n4\r\n"))},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseFloodOutlook(c.text.toLatin1())) << c.name;
}

TEST(FloodOutlookFile, LoadKeepsTheOutlookOnFailureAndClearsCounties)
{
    TempAppDir app;
    // The rain folder must exist before the outlook file can be written into it.
    QDir(app.Path()).mkpath(QStringLiteral("rain"));
    const QString path = app.File(QStringLiteral("rain/latest.rfo"));
    testsupport::WriteAll(path, OutlookText({{1, "Days 1-3", 30, 90, 0.5}}).toLatin1());
    RiverState r;
    int16_t loaded = 0;
    RecordingReporter rep;
    // The 3 is the number of counties. A successful load sizes CountyFloods to it.
    ASSERT_TRUE(LoadRFOFile(path, r, loaded, 3, rep));
    EXPECT_EQ(loaded, -1);
    ASSERT_EQ(r.CountyFloods.size(), 3u);
    // Set by hand so that the reset after the failed load can be seen.
    r.CountyFloods[1].FloodCategory = 2;

    // Promises two polygons and eight points but ends after the first point, so the failure comes
    // when part of the data has already been read.
    testsupport::WriteAll(path, QByteArray("header\r\n\"x\"\r\n2\r\n8\r\n4,1,\"a\"\r\n1,2\r\n"));
    // Cleared first, because the -1 from the good load would otherwise hide whether the failed one
    // touches it.
    loaded = 0;
    EXPECT_FALSE(LoadRFOFile(path, r, loaded, 3, rep));
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].startsWith(QStringLiteral("unable to load file ") + path));
    EXPECT_EQ(loaded, 0) << "a failed read sets nothing";
    EXPECT_EQ(r.Outlook.PolyCount(), 1) << "the outlook read before stays whole";
    EXPECT_EQ(r.CountyFloods[1].FloodCategory, 0) << "county results go back to none";

    testsupport::WriteAll(path, QByteArray("header\r\n\"08/29\"\r\n0\r\n"));
    // An outlook without polygons is a success and replaces the earlier one, unlike the damaged
    // file above, which left it in place.
    EXPECT_TRUE(LoadRFOFile(path, r, loaded, 3, rep));
    EXPECT_EQ(loaded, 0) << "no polygons: read again at the next switch-on";
    EXPECT_EQ(r.Outlook.NoFlooding, -1);
    EXPECT_EQ(r.Outlook.PolyCount(), 0);
    // Only the file name decides, and upper or lower case makes no difference.
    EXPECT_TRUE(IsLatestRFOPath(QStringLiteral("/x/rain/Latest.RFO")));
    EXPECT_FALSE(IsLatestRFOPath(QStringLiteral("/x/rain/0828.rfo")));
}

// Three counties: one inside a Likely and a Possible polygon, one inside two
// Likely polygons, one outside; the map is 10 x 10 degrees on 1000 pixels.
// The shipped outlook is an illustration: the map title and the list title
// lead with SAMPLE DATA (its own lead not said twice); an issued outlook
// keeps the official titles.
TEST(FloodOutlookFile, SampleOutlookSaysSampleDataInTitleAndListCaption)
{
    RiverState r;
    int16_t loaded = 0;
    RecordingReporter rep;
    // Reads the outlook in the source tree's program folder, so this check depends on the text of
    // that file.
    ASSERT_TRUE(LoadRFOFile(LatestRFOPath(testsupport::SourceAppDir()), r, loaded, 3, rep));
    EXPECT_TRUE(r.Outlook.Sample);
    EXPECT_EQ(FloodOutlookTitle(r.Outlook),
              QStringLiteral("SAMPLE DATA - NWS River Flood Outlook 08/29/2005 1200 UTC"));
    EXPECT_EQ(FloodListCaption(r.Outlook), QStringLiteral("SAMPLE DATA - NWS River Flood Outlook (Composite from River "
                                                          "Forecast Centers) Issued 08/29/2005 1200 UTC"));

    // A sample mark in either the header line or the issue text is enough, and the shorter word
    // SAMPLE will do in the issue text.
    const struct {
        const char* name;
        QByteArray text;
        bool sample;
    } cases[] = {
        {"issued", "NATIONAL RIVER FLOOD OUTLOOK\r\n\"08/28/2005\"\r\n0\r\n", false},
        {"header marks it", "SAMPLE DATA - OUTLOOK LAYOUT\r\n\"08/28/2005\"\r\n0\r\n", true},
        {"issue text marks it", "NATIONAL RIVER FLOOD OUTLOOK\r\n\"SAMPLE 08/28/2005\"\r\n0\r\n", true},
    };
    for (const auto& c : cases) {
        const auto o = ParseFloodOutlook(c.text);
        ASSERT_TRUE(o) << c.name;
        EXPECT_EQ(o->Sample, c.sample) << c.name;
        // Comparing with c.sample tests both directions: marked files must carry the lead and the
        // issued one must not.
        EXPECT_EQ(FloodOutlookTitle(*o).startsWith(QLatin1String("SAMPLE DATA - NWS River Flood Outlook ")), c.sample)
            << c.name;
        EXPECT_EQ(FloodListCaption(*o).startsWith(QLatin1String("SAMPLE DATA - ")), c.sample) << c.name;
    }
}

TEST(FloodByCounty, HighestCategoryAndFirstLabel)
{
    std::vector<CountyRec> counties(3);
    std::vector<StateRec> states(2);
    // The counties below use state index 1, so element 0 is left blank.
    states[1].PostalCode = QStringLiteral("LA");
    const float refs[3][2] = {{30.0f, 90.0f}, {32.0f, 92.0f}, {28.0f, 86.0f}};
    for (size_t k = 0; k < 3; ++k) {
        counties[k].StateIdx = 1;
        counties[k].CountyName = QStringLiteral("County %1").arg(k).leftJustified(20);
        // Gives a county the same position for all its reference points, so each county is wholly
        // inside or outside a square.
        counties[k].RefLat.fill(refs[k][0]);
        counties[k].RefLon.fill(refs[k][1]);
    }
    // County 1 must still get its category below, which shows that not every reference point has
    // to be inside.
    counties[1].RefLat[4] = 0;  // one stray reference point outside every polygon
    // The local county is the one at 28 N 86 W, on the map but outside the squares, so the list
    // limited to local counties must come out empty.
    counties[2].IsLocal = -1;
    for (bool likelyFirst : {true, false}) {
        RiverState r;
        // County 0 lies in the first two squares, of categories 1 and 2, and county 1 in the last
        // two, both of category 2. One pair tests the highest category, the other the tie.
        std::vector<Poly> polys{{0, "Possible lbl", 30, 90, 0.5},
                                {1, "Likely label long", 30, 90, 0.4},
                                {1, "Second", 32, 92, 0.5},
                                {1, "Third", 32, 92, 0.6}};
        // Run in both orders, so the higher category has to win whether it comes first or second.
        if (likelyFirst)
            std::swap(polys[0], polys[1]);
        r.Outlook = *ParseFloodOutlook(OutlookText(polys).toLatin1());
        // Ten degrees on 1000 pixels is 100 pixels a degree, so even the smallest square reaches
        // 40 pixels from its centre and rounding cannot move a county out of it.
        const MapTransform t = MapTransform::FromExtent(MapExtent{35, 95, 25, 85}, QSize(1000, 1000));
        AssignFloodOutlookToCounties(r, t, counties);
        AssignFloodOutlookToCounties(r, t, counties);  // twice gives the same
        ASSERT_EQ(r.CountyFloods.size(), 3u);
        EXPECT_EQ(r.CountyFloods[0].FloodCategory, 2) << likelyFirst;
        EXPECT_EQ(r.CountyFloods[0].FloodLabel, QStringLiteral("Likely label")) << "cut to 12 characters";
        EXPECT_EQ(r.CountyFloods[1].FloodCategory, 2);
        // Labels have a fixed width of 12: "Likely label long" loses its last word, while "Second"
        // gains six blanks.
        EXPECT_EQ(r.CountyFloods[1].FloodLabel, QStringLiteral("Second      ")) << "first of equal categories";
        EXPECT_EQ(r.CountyFloods[2].FloodCategory, 0);

        const auto rows = FloodListRows(r, counties, states, false, QColor(200, 200, 200));
        // Counties of category 0 get no row, so two of the three remain.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].Cells[0], QStringLiteral("LA ") + QStringLiteral("County 0").leftJustified(20));
        EXPECT_EQ(rows[0].Cells[1], QStringLiteral("Significant Flooding Likely"));
        EXPECT_EQ(rows[0].Back, QColor(0, 255, 255));
        EXPECT_TRUE(FloodListRows(r, counties, states, true, QColor()).empty()) << "the local county is unaffected";
    }
    // Category 3 does not occur among the counties above, so its text is checked directly.
    EXPECT_EQ(FloodThreatText(3), QStringLiteral("Significant Flooding Imminent or Occurring"));
}

// ---- rivers and lakes ----

QByteArray Shapes(int count, const std::vector<int>& pointsPerShape)
{
    // The count is written as given, even if it disagrees with the shapes, which lets callers make
    // damaged files. The total always matches the points written. Shapes(2, {3, 2}) gives 2, then
    // 5, then five points, with a flag of 1 on the first and fourth to start a shape.
    QStringList l{QString::number(count)};
    int n = 0;
    for (int p : pointsPerShape)
        n += p;
    l << QString::number(n);
    for (int p : pointsPerShape)
        for (int i = 0; i < p; ++i)
            l << QStringLiteral("30.%1,90.%2,%3").arg(i).arg(i).arg(i == 0 ? 1 : 0);
    return CrLf(l);
}

TEST(RiversLakes, BatchesOfFifteenHundredPolylines)
{
    struct Case {
        int lines;
        int batches;  // -1: the load fails
        int lastCount;
    };
    // A batch takes 1500 polylines, so 1501 leaves one for a second batch. Six full batches hold
    // 9000 and one more line is refused. No lines at all is a success with no batches.
    const Case cases[] = {{1500, 1, 1500}, {1501, 2, 1}, {9000, 6, 1500}, {9001, -1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        ShapeFile f;
        f.ShapePointCounts.assign(static_cast<size_t>(c.lines), 2);
        const auto b = MakeRiverBatches(f);
        if (c.batches < 0) {
            EXPECT_FALSE(b) << c.lines;
            continue;
        }
        ASSERT_TRUE(b) << c.lines;
        ASSERT_EQ(static_cast<int>(b->size()), c.batches) << c.lines;
        if (c.batches > 0) {
            EXPECT_EQ(b->back().LineCount, c.lastCount) << c.lines;
            EXPECT_EQ(b->back().FirstLine, (c.batches - 1) * 1500) << c.lines;
            EXPECT_EQ(b->back().FirstPoint, (c.batches - 1) * 3000) << c.lines;
        }
    }
    // A batch that would start above point 32767.
    ShapeFile wide;
    // The second batch would start at 1500 x 22 = 33000, past the limit. With 21 points a line it
    // would be 31500 and fit.
    wide.ShapePointCounts.assign(1501, 22);
    EXPECT_FALSE(MakeRiverBatches(wide));
}

TEST(RiversLakes, ShapeFilesAndDamagedCopies)
{
    const auto f = ParseShapeFile(Shapes(2, {3, 2}));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ShapePointCounts, (std::vector<int>{3, 2}));
    // Index 1 is the second point of the first shape, written as 30.1.
    EXPECT_FLOAT_EQ(f->Points[1].Lat, 30.1f);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // In the case without a start flag on the first point, the shape count and the total are both
    // right, so the misplaced flag alone must cause the rejection.
    const Case cases[] = {
        {"more shapes than the count", Shapes(1, {3, 2})},
        {"fewer shapes than the count", Shapes(3, {3, 2})},
        {"fewer points than N", Shapes(2, {3, 2}).replace("\r\n5\r\n", "\r\n6\r\n")},
        {"more than 32767 points", QByteArray("1\r\n40000\r\n30,90,1\r\n")},
        {"no start flag on the first point", QByteArray("1\r\n2\r\n30,90,0\r\n30,91,1\r\n")},
        {"a coordinate that is not a number", QByteArray("1\r\n1\r\n30,abc,1\r\n")},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseShapeFile(c.bytes)) << c.name;
}

// Each of the two files that cannot be read is named, whichever fails.
// Fault: without lakes.dat the rivers were never tried, and a missing
// rivers.dat went unnamed.
TEST(RiversLakes, EachUnreadableFileIsNamed)
{
    struct Case {
        const char* what;
        const char* lakes;  // file contents; nullptr for no file
        const char* rivers;
        QStringList named;
    };
    // The cases keep pointers into this array's data, so it has to outlive them and stay
    // unchanged.
    const QByteArray good = Shapes(1, {3});
    const Case cases[] = {
        {"both missing", nullptr, nullptr, {"lakes.dat", "rivers.dat"}},
        {"rivers missing", good.constData(), nullptr, {"rivers.dat"}},
        {"lakes damaged, rivers missing", "1\r\nabc\r\n", nullptr, {"lakes.dat", "rivers.dat"}},
        {"rivers damaged", good.constData(), "1\r\n2\r\n30,90,0\r\n30,91,1\r\n", {"rivers.dat"}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file from an earlier one can be found.
        TempAppDir app;
        if (c.lakes)
            testsupport::WriteAll(app.File(QStringLiteral("lakes.dat")), QByteArray(c.lakes));
        if (c.rivers)
            testsupport::WriteAll(app.File(QStringLiteral("rivers.dat")), QByteArray(c.rivers));
        RiversAndLakes s;
        RecordingReporter rep;
        LoadRiversAndLakes(app.Path(), -1, s, rep);
        // The lists are compared as a whole, so the order counts too: lakes.dat is reported before
        // rivers.dat.
        QStringList want;
        for (const QString& name : c.named)
            want << QStringLiteral("The file ") + app.File(name) + QStringLiteral(" could not be loaded or had errors");
        EXPECT_EQ(rep.messages, want) << c.what;
        EXPECT_EQ(s.RiversLakesLoaded, 0) << c.what;
        // Nothing is kept from a half-successful load: even with a good lakes.dat, a failure in
        // rivers.dat leaves both sets empty.
        EXPECT_TRUE(s.LakePoints.empty() && s.RiverPoints.empty()) << c.what;
    }
}

TEST(RiversLakes, LoadOnceAndOnlyWithAGageConfiguration)
{
    TempAppDir app;
    testsupport::WriteAll(app.File(QStringLiteral("rivers.dat")), Shapes(1, {3}));
    RiversAndLakes s;
    RecordingReporter rep;
    // The second argument is the gage configuration flag, and 0 means none. lakes.dat is missing
    // at this point, so the silence shows that the files were not even tried.
    LoadRiversAndLakes(app.Path(), 0, s, rep);
    EXPECT_EQ(s.RiversLakesLoaded, 0);
    EXPECT_TRUE(rep.messages.isEmpty()) << "without gages nothing is loaded or said";

    LoadRiversAndLakes(app.Path(), -1, s, rep);
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].contains(QLatin1String("lakes.dat could not be loaded or had errors")))
        << rep.messages[0].toStdString();
    EXPECT_EQ(s.RiversLakesLoaded, 0) << "tried again at the next switch-on";

    testsupport::WriteAll(app.File(QStringLiteral("lakes.dat")), Shapes(1, {4}));
    LoadRiversAndLakes(app.Path(), -1, s, rep);
    EXPECT_EQ(s.RiversLakesLoaded, -1);
    // One pixel entry is made for each river point, three here.
    EXPECT_EQ(s.RiverPixels.size(), 3u);
    EXPECT_EQ(s.LakePolyPointCounts, (std::vector<int>{4}));
    // With the file gone, another read would add a second message. The count staying at 1 proves
    // that no read took place.
    QFile::remove(app.File(QStringLiteral("lakes.dat")));
    LoadRiversAndLakes(app.Path(), -1, s, rep);
    EXPECT_EQ(rep.messages.size(), 1) << "loaded once: not read again";
}

}  // namespace
