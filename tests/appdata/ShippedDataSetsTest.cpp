// The data sets the program folder ships for its tools, each read through the
// program's own reader without a message, and checked against the public
// data it was made from.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "core/CoreState.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "support/TestSupport.h"

namespace {

QString AppFile(const QString& name)
{
    return testsupport::SourceAppDir() + QLatin1Char('/') + name;
}

QString Messages(const RecordingReporter& r)
{
    return r.messages.join(QLatin1Char('\n'));
}

// ------------------------------------------------------ watches and warnings

// Name of breakpoint ordinal n of an area (trailing blanks removed); empty
// when the area has no such breakpoint.
QString BreakpointName(const ReferenceTables& t, int area, int ordinal)
{
    int n = 0;
    for (int k = 1; k <= t.WarnPointCount(); ++k)
        if (t.WarnPoints[k].Area == area && ++n == ordinal)
            return t.WarnPoints[k].Name.trimmed();
    return {};
}

struct StormWarnings {
    const char* file;
    int advisoriesWithWarnings;  // at least
};

TEST(ShippedStormFiles, WatchesAndWarningsNameBreakpointsOfTheirArea)
{
    ReferenceTables tables;
    RecordingReporter tablesReporter;
    ASSERT_TRUE(LoadReferenceTables(testsupport::SourceAppDir(), tables, tablesReporter));

    // Every storm had watches or warnings for most of its advisories; the
    // depression files only for some.
    for (const StormWarnings s : {StormWarnings{"K_2005.STM", 20}, StormWarnings{"I_2003.STM", 8},
                                  StormWarnings{"G_2008.STM", 25}, StormWarnings{"H_2017.STM", 15},
                                  StormWarnings{"D_2019.STM", 40}, StormWarnings{"L_2020.STM", 20},
                                  StormWarnings{"Z12_2005.STM", 1}, StormWarnings{"Z13_2020.STM", 3}}) {
        SCOPED_TRACE(s.file);
        CoreState core;
        RecordingReporter reporter;
        ASSERT_TRUE(LoadStormFile(core, AppFile(QStringLiteral("data/") + s.file), reporter).Loaded);
        EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
        int withWarnings = 0;
        for (int i = 1; i <= core.AdvyCount; ++i) {
            const AdvyRec& r = core.AdvyRecs[i];
            SCOPED_TRACE(r.AdvyNumber);
            int items = 0;
            while (items < kWarnEntryCount && r.WarnType[items] >= 1)
                ++items;
            // As the watch/warning window stores them: ten at most, a
            // zero type after the last one.
            EXPECT_LE(items, 10);
            for (int j = 0; j < items; ++j) {
                EXPECT_LE(r.WarnType[j], 4);
                ASSERT_GE(r.WarnArea[j], 0);
                ASSERT_LT(r.WarnArea[j], kWarnAreaCount);
                EXPECT_FALSE(BreakpointName(tables, r.WarnArea[j], r.WarnFrom[j]).isEmpty());
                EXPECT_FALSE(BreakpointName(tables, r.WarnArea[j], r.WarnTo[j]).isEmpty());
                EXPECT_LE(r.WarnFrom[j], r.WarnTo[j]) << "from the breakpoint earlier in the table";
            }
            withWarnings += items > 0;
        }
        EXPECT_GE(withWarnings, s.advisoriesWithWarnings);
    }
}

TEST(ShippedStormFiles, KatrinaLandfallWarningsAreThoseOfItsText)
{
    ReferenceTables tables;
    RecordingReporter tablesReporter;
    ASSERT_TRUE(LoadReferenceTables(testsupport::SourceAppDir(), tables, tablesReporter));
    CoreState core;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadStormFile(core, AppFile(QStringLiteral("data/K_2005.STM")), reporter).Loaded);
    const AdvyRec* a26 = nullptr;
    const AdvyRec* a31 = nullptr;
    for (int i = 1; i <= core.AdvyCount; ++i) {
        if (core.AdvyRecs[i].AdvyNumber == 26)
            a26 = &core.AdvyRecs[i];
        if (core.AdvyRecs[i].AdvyNumber == 31)
            a31 = &core.AdvyRecs[i];
    }
    ASSERT_NE(a26, nullptr);
    // al122005.fstadv.026: a hurricane warning from Morgan City to the
    // Alabama/Florida border including Lake Pontchartrain; a tropical-storm
    // warning and a hurricane watch on to Destin and west to Intracoastal
    // City; a tropical-storm warning on to Indian Pass and to Cameron.
    QStringList items;
    for (int j = 0; j < kWarnEntryCount && a26->WarnType[j] >= 1; ++j)
        items << QStringLiteral("%1 %2 - %3")
                     .arg(a26->WarnType[j])
                     .arg(BreakpointName(tables, a26->WarnArea[j], a26->WarnFrom[j]),
                          BreakpointName(tables, a26->WarnArea[j], a26->WarnTo[j]));
    const QStringList expected = {
        "1 MORGAN CITY LA - ALABAMA/FLORIDA BORDER",   "1 LAKE PONTCHARTRAIN - LAKE PONTCHARTRAIN",
        "3 ALABAMA/FLORIDA BORDER - DESTIN FL",        "2 ALABAMA/FLORIDA BORDER - DESTIN FL",
        "3 INTRACOASTAL CITY LA - MORGAN CITY LA",     "2 INTRACOASTAL CITY LA - MORGAN CITY LA",
        "3 DESTIN FL - INDIAN PASS FL",                "3 CAMERON LA - INTRACOASTAL CITY LA",
    };
    EXPECT_EQ(items, expected);
    // The last advisory, inland over Tennessee: every warning discontinued.
    ASSERT_NE(a31, nullptr);
    EXPECT_EQ(a31->WarnType[0], 0);
}

}  // namespace
