// Reference tables: strike-probability sites and the watch/warning
// breakpoints with their coast segments.

#include <gtest/gtest.h>

#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "support/TestSupport.h"

namespace {

QByteArray ProbLocs(int count)
{
    QByteArray b;
    for (int k = 1; k <= count; ++k)
        b += QByteArray::number(20 + k * 0.25) + "," + QByteArray::number(60 + k * 0.5) + ",\"SITE " +
             QByteArray::number(k) + "\"\r\n";
    return b;
}

// Breakpoints: two share a name; one has no segment. Segments: one matched
// regardless of case and trailing blanks, one with a leading blank that
// matches nothing, and two of the same name.
const QByteArray kWarnLoc =
    "5\r\n"
    "29.7,91.2,\"MORGAN CITY\"\r\n"
    "30.3,87.5,\"ALABAMA/FLORIDA BORDER\"\r\n"
    "30.4,86.5,\"DESTIN\"\r\n"
    "29.7,91.3,\"MORGAN CITY\"\r\n"
    "26.1,77.5,\"GRAND BAHAMA\"\r\n"
    "8\r\n"
    "\"morgan city   \",0,1,2\r\n29.7,91.2\r\n29.6,91.0\r\n"
    "\" DESTIN\",0,2,1\r\n30.4,86.5\r\n"
    "\"Grand Bahama\",1,2,2\r\n26.1,77.5\r\n26.2,77.0\r\n"
    "\"GRAND BAHAMA\",1,3,3\r\n26.7,78.9\r\n26.6,78.6\r\n26.5,78.3\r\n";

}  // namespace

TEST(ReferenceTables, ProbabilitySites)
{
    testsupport::TempAppDir dir;
    testsupport::WriteAll(dir.File("problocs.dat"), ProbLocs(63) + "99,99,\"EXTRA\"\r\n");
    testsupport::WriteAll(dir.File("warnloc2.dat"), kWarnLoc);
    RecordingReporter rep;
    ReferenceTables t;
    ASSERT_TRUE(LoadReferenceTables(dir.Path(), t, rep));
    EXPECT_TRUE(rep.messages.isEmpty());
    EXPECT_EQ(t.ProbSites[0], ProbSiteRec{});
    EXPECT_EQ(t.ProbSites[1].Name, "SITE 1              ");
    EXPECT_FLOAT_EQ(t.ProbSites[63].Lat, 35.75f);
    EXPECT_FLOAT_EQ(t.ProbSites[63].Lon, 91.5f);
    EXPECT_EQ(t.WarnPointCount(), 5);
}

TEST(ReferenceTables, ShortProbabilityFileStopsBeforeTheBreakpoints)
{
    testsupport::TempAppDir dir;
    testsupport::WriteAll(dir.File("problocs.dat"), ProbLocs(62));
    testsupport::WriteAll(dir.File("warnloc2.dat"), kWarnLoc);
    RecordingReporter rep;
    ReferenceTables t;
    EXPECT_FALSE(LoadReferenceTables(dir.Path(), t, rep));
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_EQ(rep.messages[0], "The file " + dir.File("problocs.dat") + " could not be found or loaded");
    EXPECT_EQ(t, ReferenceTables{});  // nothing half-read, and no breakpoints
}

TEST(ReferenceTables, SegmentsAttachToTheirBreakpoints)
{
    testsupport::TempAppDir dir;
    testsupport::WriteAll(dir.File("warnloc2.dat"), kWarnLoc);
    RecordingReporter rep;
    ReferenceTables t;
    ASSERT_TRUE(LoadWarnPoints(dir.File("warnloc2.dat"), t, rep));
    ASSERT_EQ(t.WarnPointCount(), 5);
    ASSERT_EQ(t.CoastPoints.size(), 9u);
    const WarnPointRec& morgan = t.WarnPoints[1];
    EXPECT_EQ(morgan.Name, QString("MORGAN CITY").leftJustified(25));
    EXPECT_EQ(morgan.FirstCoastPt, 1);
    EXPECT_EQ(morgan.LastCoastPt, 2);
    // The second breakpoint of the same name gets nothing.
    EXPECT_EQ(t.WarnPoints[4].FirstCoastPt, 0);
    // A leading blank must agree: " DESTIN" is not "DESTIN".
    EXPECT_EQ(t.WarnPoints[3].FirstCoastPt, 0);
    EXPECT_EQ(t.WarnPoints[3].Area, 0);
    // Without a segment: no coast points, area 0 (the US coast).
    EXPECT_EQ(t.WarnPoints[2].LastCoastPt, 0);
    // Two segments of one name: the later one stands.
    const WarnPointRec& bahama = t.WarnPoints[5];
    EXPECT_EQ(bahama.FirstCoastPt, 6);
    EXPECT_EQ(bahama.LastCoastPt, 8);
    EXPECT_EQ(bahama.Area, 1);
    EXPECT_EQ(t.CoastPoints[7].Kind, 3);
    EXPECT_EQ(t.CoastPoints[7].PointCount, 3);
    EXPECT_FLOAT_EQ(t.CoastPoints[8].Lon, 78.3f);
    EXPECT_EQ(t.WarnSegNames[2], QString(" DESTIN").leftJustified(25));
    EXPECT_EQ(t.WarnSegAreas[3], 1);
    EXPECT_EQ(WarnAreaCaption(2), "Mexico + Central   and S. America.");
    EXPECT_EQ(WarnAreaCaption(6), QString());
}

TEST(ReferenceTables, DamagedBreakpointFilesChangeNothing)
{
    const QByteArray cases[] = {
        QByteArray(kWarnLoc).left(kWarnLoc.indexOf("26.6,78.6")),        // ends inside a segment
        QByteArray(kWarnLoc).replace("8\r\n\"morgan", "5\r\n\"morgan"),  // more points than announced
        QByteArray(kWarnLoc).replace("5\r\n29.7,91.2", "3\r\n29.7,91.2").replace("\"MORGAN CITY\"\r\n29.7,91.3,", ""),
        QByteArray(kWarnLoc).replace("\"Grand Bahama\",1,", "\"Grand Bahama\",7,"),  // no area 7
        QByteArray(kWarnLoc).replace("5\r\n29.7,91.2", "-1\r\n29.7,91.2"),
        QByteArray("5\r\n29.7,91.2,\"MORGAN CITY\"\r\n"),
    };
    for (const QByteArray& bytes : cases) {
        testsupport::TempAppDir dir;
        testsupport::WriteAll(dir.File("warnloc2.dat"), bytes);
        RecordingReporter rep;
        ReferenceTables t;
        t.ProbSites[1].Name = "KEPT";
        const ReferenceTables before = t;
        EXPECT_FALSE(LoadWarnPoints(dir.File("warnloc2.dat"), t, rep)) << bytes.toStdString();
        EXPECT_EQ(rep.messages.size(), 1);
        EXPECT_EQ(t, before);
    }
    testsupport::TempAppDir empty;
    RecordingReporter rep;
    ReferenceTables t;
    EXPECT_FALSE(LoadWarnPoints(empty.File("warnloc2.dat"), t, rep));  // missing
    EXPECT_EQ(rep.messages.size(), 1);
}
