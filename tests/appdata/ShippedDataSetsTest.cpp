// The data sets the program folder ships for its tools, each read through the
// program's own reader without a message, and checked against the public
// data it was made from.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "basemap/CountyConfig.h"
#include "basemap/MapState.h"
#include "basemap/MapTransform.h"
#include "core/CoreState.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "decoding/ForecastAdvisoryReader.h"
#include "decoding/LatestFileFinder.h"
#include "decoding/TextProducts.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/EvacState.h"
#include "hydro/FloodByCounty.h"
#include "hydro/FloodOutlook.h"
#include "hydro/HydroState.h"
#include "hydro/NOAATideData.h"
#include "hydro/QPFFile.h"
#include "hydro/RainByCounty.h"
#include "hydro/RiverGageConfig.h"
#include "hydro/RiverGageLayer.h"
#include "hydro/RiverStageFile.h"
#include "hydro/RiverState.h"
#include "hydro/RiversLakes.h"
#include "hydro/TideConfig.h"
#include "hydro/TidePrediction.h"
#include "hydro/TideState.h"
#include "riskprofile/RiskProfileLoader.h"
#include "riskprofile/RiskProfileState.h"
#include "shelters/ShelterFile.h"
#include "shelters/SheltersState.h"
#include "support/TestSupport.h"
#include "traffic/ETISTables.h"
#include "traffic/ETISTrafficFile.h"
#include "traffic/TrafficState.h"
#include "whatif/EnvelopeClasses.h"
#include "whatif/WindEnvelopeData.h"
#include "whatif/WindEnvelopeFile.h"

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
    for (const StormWarnings s :
         {StormWarnings{"K_2005.STM", 20}, StormWarnings{"I_2003.STM", 8}, StormWarnings{"G_2008.STM", 25},
          StormWarnings{"H_2017.STM", 15}, StormWarnings{"D_2019.STM", 40}, StormWarnings{"L_2020.STM", 20},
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
        "1 MORGAN CITY LA - ALABAMA/FLORIDA BORDER",
        "1 LAKE PONTCHARTRAIN - LAKE PONTCHARTRAIN",
        "3 ALABAMA/FLORIDA BORDER - DESTIN FL",
        "2 ALABAMA/FLORIDA BORDER - DESTIN FL",
        "3 INTRACOASTAL CITY LA - MORGAN CITY LA",
        "2 INTRACOASTAL CITY LA - MORGAN CITY LA",
        "3 DESTIN FL - INDIAN PASS FL",
        "3 CAMERON LA - INTRACOASTAL CITY LA",
    };
    EXPECT_EQ(items, expected);
    // The last advisory, inland over Tennessee: every warning discontinued.
    ASSERT_NE(a31, nullptr);
    EXPECT_EQ(a31->WarnType[0], 0);
}

// ------------------------------------------------------------ text folders

TEST(ShippedTextFolder, EveryForecastAdvisoryReadsAndTheViewerFindsTheStorms)
{
    const QDir text(AppFile(QStringLiteral("text")));
    const QStringList files = text.entryList({QStringLiteral("*.mar")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 250);
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        RecordingReporter reporter;
        QString prob;
        const auto a = ReadForecastAdvisory(text.filePath(f), prob, reporter);
        ASSERT_TRUE(a.has_value()) << Messages(reporter).toStdString();
        EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
        // The name is the storm's first three letters and the advisory number.
        EXPECT_EQ(f.left(3), a->StormName.trimmed().left(3).toUpper());
        EXPECT_EQ(f.mid(3, 3).toInt(), a->AdvyNumber());
    }
    // Katrina's landfall text as issued, CR LF line ends and all.
    const QByteArray kat26 = testsupport::ReadAll(text.filePath(QStringLiteral("KAT026.mar")));
    EXPECT_TRUE(kat26.contains("HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26\r\n"));
    if (!testsupport::CorpusDir().isEmpty()) {
        EXPECT_TRUE(kat26 == testsupport::ReadAll(testsupport::CorpusFile(
                                 QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt"))));
    }
    RecordingReporter reporter;
    EXPECT_FALSE(
        FindLatestFile(text.path(), QStringLiteral("KAT*.mar"), 0, QDateTime::currentDateTime(), reporter).isEmpty());
    EXPECT_TRUE(reporter.messages.isEmpty());
}

// ---------------------------------------------------------- text products

// The lines of a text file, CR LF line ends removed.
QStringList TextLines(const QString& path)
{
    QStringList lines = QString::fromLatin1(testsupport::ReadAll(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Lines of one bulletin of a product file: from the line that starts with
// head to the next "NNNN".
QStringList Bulletin(const QStringList& lines, const QString& head)
{
    const qsizetype from = lines.indexOf(head);
    if (from < 0)
        return {};
    const qsizetype to = lines.indexOf(QStringLiteral("NNNN"), from);
    return lines.mid(from, to < 0 ? -1 : to - from + 1);
}

TEST(ShippedTemplates, KatrinaProductsFollowTheBulletinLayouts)
{
    testsupport::TempAppDir app(true);
    CoreState core;
    core.AppDir = app.Path();
    RecordingReporter reporter;
    ASSERT_TRUE(LoadReferenceTables(app.Path(), core.Tables, reporter));
    ASSERT_TRUE(LoadStormFile(core, app.File(QStringLiteral("data/K_2005.STM")), reporter).Loaded);
    core.Time.TZStdOffset = -6;  // Central, daylight time in August
    core.Time.TZDstOffset = -5;
    core.Time.HourlyTZLabel[1] = QStringLiteral("CDT");
    ASSERT_TRUE(WriteAllTextProducts(core, reporter)) << Messages(reporter).toStdString();
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    // Left for a person to read beside the official texts.
    for (const char* product : {"FcstAdvy.txt", "PubAdvy.txt", "Probs.txt", "Discuss.txt"}) {
        const QString kept = testsupport::TestOutputDir() + QStringLiteral("/katrina-") + QLatin1String(product);
        QFile::remove(kept);
        QFile::copy(app.File(QLatin1String(product)), kept);
    }

    // Advisory 26 written from FcstTemp.txt: the lines whose layout the
    // bulletin format fixes are those of al122005.fstadv.026 as issued;
    // watches and warnings stand one a line by breakpoint.
    const QStringList fa = Bulletin(TextLines(app.File(QStringLiteral("FcstAdvy.txt"))),
                                    QStringLiteral("HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26"));
    ASSERT_FALSE(fa.isEmpty());
    for (const char* line :
         {"0900Z MON AUG 29 2005", "HURRICANE WARNING IN EFFECT FROM MORGAN CITY LA TO ALABAMA/FLORIDA BORDER",
          "HURRICANE WARNING IN EFFECT FROM LAKE PONTCHARTRAIN TO LAKE PONTCHARTRAIN",
          "TROPICAL STORM WARNING IN EFFECT FROM DESTIN FL TO INDIAN PASS FL",
          "HURRICANE CENTER LOCATED NEAR 28.8N  89.6W AT 29/0900Z", "ESTIMATED MINIMUM CENTRAL PRESSURE  915 MB",
          "64 KT....... 90NE  90SE  50SW  80NW.", "50 KT.......110NE 100SE  75SW 100NW.",
          "34 KT.......200NE 200SE 150SW 180NW.", "WINDS AND SEAS VARY GREATLY IN EACH QUADRANT.  RADII IN NAUTICAL",
          "REPEAT...CENTER LOCATED NEAR 28.8N  89.6W AT 29/0900Z", "FORECAST VALID 29/1800Z 30.6N  89.6W",
          "FORECAST VALID 30/0600Z 33.6N  89.0W", "FORECAST VALID 01/0600Z 45.5N  76.5W",
          "OUTLOOK VALID 02/0600Z 51.0N  68.0W", "NEXT ADVISORY AT 29/1500Z",
          "REQUEST FOR 3 HOURLY SHIP REPORTS WITHIN 300 MILES OF 28.8N  89.6W"})
        EXPECT_TRUE(fa.contains(QLatin1String(line))) << line;
    for (const char* start : {"MAX SUSTAINED WINDS 130 KT WITH GUSTS TO ", "MAX WIND 110 KT...GUSTS "}) {
        const bool found = std::any_of(fa.begin(), fa.end(), [&](const QString& l) { return l.startsWith(start); });
        EXPECT_TRUE(found) << start;
    }

    // The public advisory in local time; the discussion's forecast table.
    const QStringList pub = Bulletin(TextLines(app.File(QStringLiteral("PubAdvy.txt"))),
                                     QStringLiteral("HURRICANE KATRINA ADVISORY NUMBER 26"));
    ASSERT_FALSE(pub.isEmpty());
    EXPECT_TRUE(pub.contains(QStringLiteral("4 AM CDT MON AUG 29 2005")));
    EXPECT_TRUE(pub.join(' ').contains(QStringLiteral("A HURRICANE WARNING IS IN EFFECT FROM MORGAN CITY LA TO")));
    const QStringList disc = Bulletin(TextLines(app.File(QStringLiteral("Discuss.txt"))),
                                      QStringLiteral("HURRICANE KATRINA DISCUSSION NUMBER  26"));
    ASSERT_FALSE(disc.isEmpty());
    EXPECT_TRUE(disc.contains(QStringLiteral("INITIAL      29/0900Z 28.8N  89.6W   130 KT")));
    EXPECT_TRUE(disc.contains(QStringLiteral(" 12HR VT     29/1800Z 30.6N  89.6W   110 KT")));
    EXPECT_TRUE(disc.contains(QStringLiteral(" 72HR VT     01/0600Z 45.5N  76.5W    25 KT")));
}

// ---------------------------------------------------------------- shelters

TEST(ShippedShelters, SampleParishFilesLoadAndSayTheyAreSamples)
{
    struct Parish {
        const char* file;
        const char* code;
        const char* name;
        int shelters;
    };
    for (const Parish p : {Parish{"LA071.SHL", "LA071", "Orleans", 3}, Parish{"LA051.SHL", "LA051", "Jefferson", 2}}) {
        SCOPED_TRACE(p.file);
        SheltersState state;
        RecordingReporter reporter;
        EXPECT_FALSE(LoadShelterFile(state, testsupport::SourceAppDir(), QLatin1String(p.file), reporter));
        EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
        ASSERT_EQ(state.ShelterCount, p.shelters);
        EXPECT_EQ(state.Shelters[1].CountyCode.trimmed(), QLatin1String(p.code));
        EXPECT_EQ(state.Shelters[1].CountyName.trimmed(), QLatin1String(p.name));
        EXPECT_TRUE(state.Sample) << "read as a sample set";
        for (int k = 1; k <= state.ShelterCount; ++k) {
            EXPECT_TRUE(state.Shelters[k].FacilityName.startsWith(QLatin1String("SAMPLE "))) << k;
            EXPECT_TRUE(state.Shelters[k].Hazards.startsWith(QLatin1String("SAMPLE DATA"))) << k;
            const QString open = state.Shelters[k].OpenStatus.trimmed().toUpper();
            EXPECT_TRUE(open == QLatin1String("YES") || open == QLatin1String("NO")) << k;
        }
    }
}

// ------------------------------------------------------------ risk profile

TEST(ShippedRiskProfile, SampleLouisianaDefinitionLoadsOverTheSampleParishes)
{
    CoreState core;
    core.AppDir = testsupport::SourceAppDir();
    MapState map;
    EvacState evac;
    RecordingReporter reporter;
    int16_t alert = 0;
    GetCountyConfig(map, core.AppDir, core.Settings, alert, reporter);
    GetEvacData(evac, core.AppDir, map.Counties, map.States, reporter);
    reporter.messages.clear();
    RiskProfileState rp;
    ASSERT_TRUE(LoadRiskProfile(core, map, evac, rp, reporter));
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    EXPECT_EQ(rp.RPStateCode, QStringLiteral("LA"));
    EXPECT_TRUE(rp.RPStateName.contains(QLatin1String("SAMPLE DATA")));
    ASSERT_EQ(rp.RPLocalCriteria.GroupCount, 4);
    // One group for each page the window offers: four for a parish, five
    // for the state.
    ASSERT_EQ(rp.RPStateCriteria.GroupCount, 5);
    for (const RiskCriteriaTable* t : {&rp.RPLocalCriteria, &rp.RPStateCriteria})
        for (int g = 1; g <= t->GroupCount; ++g)
            EXPECT_TRUE(t->Groups[g].Name.startsWith(QLatin1String("SAMPLE "))) << t->Groups[g].Name.toStdString();
    // The county list is the parishes of the sample clearance tables, each
    // found in the county table and among the evacuation locations.
    ASSERT_EQ(rp.RPStateCountyCount, 4);
    for (int j = 1; j <= rp.RPStateCountyCount; ++j) {
        SCOPED_TRACE(rp.RPStateCountyNames[j].toStdString());
        EXPECT_TRUE(rp.RPStateCountyHasCounty[j]);
        EXPECT_TRUE(rp.RPStateCountyHasEvacLoc[j]);
    }
    // Orleans Parish's coast lies between the mouths of the Mississippi and
    // the Pearl in the breakpoint order of warnloc2.dat.
    ASSERT_GE(rp.RPCoastExtents.size(), 2u);
    EXPECT_EQ(rp.RPCoastExtents[1].Name, QStringLiteral("ORLEANS"));
    EXPECT_FLOAT_EQ(rp.RPCoastExtents[1].FromBreakpoint, 20.5f);
    EXPECT_FLOAT_EQ(rp.RPCoastExtents[1].ToBreakpoint, 21.5f);
}

// ------------------------------------------------------- rain and flooding

// Index in the county table of a county by code ("MS047"), -1 when absent.
int CountyIndex(const MapState& map, const char* code)
{
    for (size_t i = 0; i < map.Counties.size(); ++i)
        if (map.Counties[i].CountyCode == QLatin1String(code))
            return static_cast<int>(i);
    return -1;
}

TEST(ShippedRain, SampleForecastAndOutlookLoadAndReachTheLandfallCounties)
{
    CoreState core;
    core.AppDir = testsupport::SourceAppDir();
    MapState map;
    RecordingReporter reporter;
    int16_t alert = 0;
    GetCountyConfig(map, core.AppDir, core.Settings, alert, reporter);
    ASSERT_FALSE(map.Counties.empty());
    reporter.messages.clear();
    const MapTransform t = MapTransform::FromExtent(MapExtent{38, 96, 24, 76}, QSize(1000, 700));

    // Three days along the track of advisory 26: two inches and more on the
    // Mississippi coast on day 1, none left there by day 3.
    HydroState hydro;
    int16_t qpfLoaded = 0;
    ASSERT_TRUE(LoadQPFFile(LatestQPFPath(core.AppDir), hydro, qpfLoaded, core, map.Counties, reporter));
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    EXPECT_EQ(qpfLoaded, -1);
    EXPECT_EQ(hydro.QPF.DayCount, 3);
    EXPECT_TRUE(hydro.QPF.ValidTexts[1].contains(QLatin1String("SAMPLE DATA")));
    EXPECT_EQ(hydro.QPF.IssueDate, QStringLiteral("2005-08-29"));
    IsInQPFPolygon(hydro.QPF, t, map.Counties);
    const int harrison = CountyIndex(map, "MS047");
    ASSERT_GE(harrison, 0);
    EXPECT_GE(map.Counties[harrison].RainAmounts[1], 200);
    EXPECT_EQ(map.Counties[harrison].RainAmounts[3], 0);

    // Flooding imminent on the lower Pearl (Washington Parish), likely on
    // the Pascagoula (George County), none at the Florida Keys.
    RiverState river;
    int16_t rfoLoaded = 0;
    ASSERT_TRUE(
        LoadRFOFile(LatestRFOPath(core.AppDir), river, rfoLoaded, static_cast<int>(map.Counties.size()), reporter));
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    EXPECT_EQ(river.Outlook.PolyCount(), 3);
    for (const QString& label : river.Outlook.Labels)
        EXPECT_TRUE(label.startsWith(QLatin1String("SAMPLE"))) << label.toStdString();
    // The issue text is the time and the SAMPLE mark: the list's caption and
    // the map's title say "Issued" once, their own word.
    EXPECT_TRUE(river.Outlook.IssuedText.contains(QLatin1String("SAMPLE DATA")));
    EXPECT_EQ(FloodListCaption(river.Outlook).count(QLatin1String("Issued")), 1)
        << FloodListCaption(river.Outlook).toStdString();
    EXPECT_FALSE(FloodOutlookTitle(river.Outlook).contains(QLatin1String("Issued")));
    AssignFloodOutlookToCounties(river, t, map.Counties);
    const int washington = CountyIndex(map, "LA117"), george = CountyIndex(map, "MS039"),
              monroe = CountyIndex(map, "FL087");
    ASSERT_GE(washington, 0);
    ASSERT_GE(george, 0);
    ASSERT_GE(monroe, 0);
    EXPECT_EQ(river.CountyFloods[washington].FloodCategory, 3);
    EXPECT_EQ(river.CountyFloods[george].FloodCategory, 2);
    EXPECT_EQ(river.CountyFloods[monroe].FloodCategory, 0);
}

// ------------------------------------------------------------- river gages

TEST(ShippedRiverGages, SampleGagesAndTheirStagesLoad)
{
    const QString appDir = testsupport::SourceAppDir();
    RiverState river;
    int16_t configLoaded = 0;
    RecordingReporter reporter;
    GetRiverGageConfig(appDir, QDate(2005, 8, 29), river, configLoaded, reporter);
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    EXPECT_EQ(configLoaded, -1);
    ASSERT_EQ(river.RiverGageCount, 6);
    QStringList labels;  // what the zoomed-in map writes beside each gage
    for (int j = 1; j <= river.RiverGageCount; ++j) {
        const RiverGageRec& g = river.RiverGages[j];
        SCOPED_TRACE(g.NWSId.toStdString());
        EXPECT_TRUE(g.NWSId.startsWith(QLatin1String("SMP")));
        EXPECT_FALSE(labels.contains(RiverGageLabel(g))) << "two gages labelled " << RiverGageLabel(g).toStdString();
        labels << RiverGageLabel(g);
        EXPECT_TRUE(g.LocationName.startsWith(QLatin1String("SAMPLE ")));
        // On the rivers of the landfall, south-east Louisiana and Mississippi.
        EXPECT_GT(g.GageLat, 30.0f);
        EXPECT_LT(g.GageLat, 31.5f);
        EXPECT_GT(g.GageLon, 88.5f);
        EXPECT_LT(g.GageLon, 90.5f);
        EXPECT_GT(g.FloodStage, 0.0f);
    }

    ASSERT_TRUE(ReadRiverStageFile(RiverStagePath(appDir), river, reporter));
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    // The Pearl at Bogalusa: rising, its forecast crest above the major stage.
    const RiverGageRec& bogalusa = river.RiverGages[1];
    EXPECT_EQ(bogalusa.HasData, -1);
    EXPECT_EQ(bogalusa.DataTime, QStringLiteral("08/29/12"));
    EXPECT_FLOAT_EQ(bogalusa.ObservedStages[0], 14.2f);
    EXPECT_EQ(bogalusa.StageTrend, 1);
    EXPECT_EQ(bogalusa.PeakCategory, 5);
    // The Wolf River stays below flood stage.
    EXPECT_EQ(river.RiverGages[6].PeakCategory, 2);
}

// ------------------------------------------------------------ special maps

// The maps folder: the county route maps (two sheets per county, named as the
// raster viewer lists them, each county in the county table) and one map
// image per river gage, named as the gage browser looks for it. Every image
// loads and carries the red SAMPLE DATA band across its bottom.
TEST(ShippedSpecialMaps, CountyMapsAndGageMapsLoadAndSayTheyAreSamples)
{
    const QString appDir = testsupport::SourceAppDir();
    const auto table = ReadCtyEdges(AppFile(QStringLiteral("ctyedges.dat")));
    ASSERT_TRUE(table);
    RiverState river;
    int16_t configLoaded = 0;
    RecordingReporter reporter;
    GetRiverGageConfig(appDir, QDate(2005, 8, 29), river, configLoaded, reporter);
    QStringList gageImages;
    for (int j = 1; j <= river.RiverGageCount; ++j)
        gageImages.append(river.RiverGages[j].NWSId.trimmed() + QStringLiteral(".jpg"));

    const QStringList files = QDir(AppFile(QStringLiteral("maps"))).entryList(QDir::Files, QDir::Name);
    int countyMaps = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        if (gageImages.contains(name)) {
            gageImages.removeAll(name);
        } else {
            ASSERT_EQ(name.size(), 12);
            EXPECT_TRUE(name.endsWith(QLatin1String(".PNG")));
            EXPECT_EQ(name[5], QLatin1Char('T'));
            const QString sheet = name.mid(6, 2);
            EXPECT_TRUE(sheet == QLatin1String("01") || sheet == QLatin1String("02"));
            EXPECT_TRUE(files.contains(name.left(6) + (sheet == QLatin1String("01") ? "02" : "01") + ".PNG"))
                << "both sheets";
            const bool known = std::any_of(table->Counties.begin(), table->Counties.end(),
                                           [&](const CountyRec& c) { return c.CountyCode == name.left(5); });
            EXPECT_TRUE(known);
            ++countyMaps;
        }
        QImage image;
        ASSERT_TRUE(image.load(AppFile(QStringLiteral("maps/") + name)));
        const QColor band = image.pixelColor(4, image.height() - 4);
        EXPECT_GT(band.red(), 170);
        EXPECT_LT(band.green(), 40);
    }
    EXPECT_EQ(countyMaps, 18);
    EXPECT_TRUE(gageImages.isEmpty()) << "gages without a map image: " << gageImages.join(' ').toStdString();
}

#ifdef MAROVANE_MAPMAKER
// The map maker writes the same files, byte for byte, on every run, and
// the names it writes are those the folder ships.
TEST(ShippedSpecialMaps, TheMapMakerWritesTheSameBytesEachRun)
{
    testsupport::TempAppDir first;
    testsupport::TempAppDir second;
    for (const testsupport::TempAppDir* out : {&first, &second}) {
        QProcess maker;
        maker.start(QStringLiteral(MAROVANE_MAPMAKER), {testsupport::SourceAppDir(), out->Path()});
        ASSERT_TRUE(maker.waitForFinished(300000));
        ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
    }
    const QStringList made = QDir(first.Path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(made, QDir(AppFile(QStringLiteral("maps"))).entryList(QDir::Files, QDir::Name));
    EXPECT_EQ(made, QDir(second.Path()).entryList(QDir::Files, QDir::Name));
    for (const QString& name : made)
        EXPECT_EQ(testsupport::ReadAll(first.File(name)), testsupport::ReadAll(second.File(name)))
            << name.toStdString();
}
#endif

TEST(ShippedRiversAndLakes, LoadAndHoldTheRiversOfTheLandfall)
{
    RiversAndLakes shapes;
    RecordingReporter reporter;
    LoadRiversAndLakes(testsupport::SourceAppDir(), -1, shapes, reporter);
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    ASSERT_EQ(shapes.RiversLakesLoaded, -1);
    EXPECT_GT(shapes.RiverLinePointCounts.size(), 300u);
    EXPECT_GT(shapes.LakePolyPointCounts.size(), 100u);
    // The Mississippi passes New Orleans; the Pearl, Bogalusa.
    const auto near = [&](double lat, double lon) {
        for (const ShapePoint& p : shapes.RiverPoints)
            if (std::abs(p.Lat - lat) < 0.1 && std::abs(p.Lon - lon) < 0.1)
                return true;
        return false;
    };
    EXPECT_TRUE(near(29.95, 90.07));
    EXPECT_TRUE(near(30.79, 89.85));
}

// ------------------------------------------------------------------- tides

TEST(ShippedTides, NOAAStationsOfTheLandfallStatesLoadAndPredictTheirTides)
{
    const QString appDir = testsupport::SourceAppDir();
    TideState tides;
    RecordingReporter reporter;
    GetTidalConfig(tides, appDir, reporter);
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    ASSERT_EQ(tides.TideStationCount, 9);
    ASSERT_EQ(tides.TideLocCount, 9);
    // Every location is a parish or county of the sample clearance tables,
    // its flood level marked as a sample.
    for (int j = 1; j <= tides.TideLocCount; ++j) {
        SCOPED_TRACE(tides.TideLocs[j].Location.toStdString());
        EXPECT_TRUE(tides.TideLocs[j].Location.contains(QLatin1String("(SAMPLE flood level)")));
        EXPECT_GT(tides.TideLocs[j].FloodLevel, 0.0f);
    }

    // Grand Isle through Katrina's landfall day (advisory 26, 29 Aug 09 UTC):
    // the mixed, mainly diurnal Gulf tide, about a foot from low to high.
    int grandIsle = 0;
    for (int j = 1; j <= tides.TideLocCount; ++j)
        if (tides.TideLocs[j].Location.startsWith(QLatin1String("Grand Isle")))
            grandIsle = tides.TideLocs[j].Station;
    ASSERT_GT(grandIsle, 0);
    ASSERT_TRUE(ComputeTides(tides, grandIsle, 0, QDateTime(QDate(2005, 8, 29), QTime(9, 0), Qt::UTC), reporter));
    const auto [lo, hi] = std::minmax_element(tides.HourlyTide.begin(), tides.HourlyTide.begin() + 25);
    EXPECT_GT(*hi - *lo, 0.5f);
    EXPECT_LT(*hi - *lo, 2.5f);

    // The same stations as NOAA tide gages, with their constants.
    const auto gages = ReadNOAATideGageFile(appDir + QStringLiteral("/noaatide.cfg"), false);
    ASSERT_TRUE(gages.has_value());
    ASSERT_EQ(gages->Count, 9);
    EXPECT_EQ(gages->Gages[1].GageId, QStringLiteral("8761927"));
    EXPECT_NEAR(gages->Gages[1].GageLat, 30.027f, 0.001f);
    EXPECT_NEAR(gages->Gages[1].GageLon, 90.113f, 0.001f);
    // M2, the first constituent, at 28.984 degrees an hour.
    EXPECT_NEAR(gages->Gages[1].Constants.Speed[1], 28.9841042f, 1e-5f);

    // The names fit their 50-character fields whole, as the tide browser's
    // graph and messages and the tide window show them: once cut at 50
    // they read "Lake Pontchartrain, Louisi" and "Bay St. Louis, Mississipp".
    struct Station {
        const char* id;
        const char* gage;     // noaatide.cfg
        const char* station;  // the state tide file
    };
    const Station stations[] = {
        {"8761927", "New Canal USCG station, Lake Pontchartrain", "New Canal USCG station (8761927)"},
        {"8761724", "Grand Isle, Mississippi River Delta, Louisiana (2)",
         "Grand Isle, Mississippi River Delta (8761724)"},
        {"8760721", "Pilottown, Louisiana", "Pilottown, Louisiana (8760721)"},
        {"8761305", "Shell Beach, Lake Borgne, Louisiana", "Shell Beach, Lake Borgne, Louisiana (8761305)"},
        {"8747437", "Bay Waveland Yacht Club, Bay St. Louis", "Bay Waveland Yacht Club, Bay St. Louis (8747437)"},
        {"8745557", "Gulfport, Gulfport Harbor, Mississippi", "Gulfport, Gulfport Harbor, Mississippi (8745557)"},
        {"8741533", "Pascagoula NOAA Lab, Pascagoula River, Mississippi",
         "Pascagoula NOAA Lab, Pascagoula River (8741533)"},
        {"8735180", "Dauphin Island, Mobile Bay, Alabama", "Dauphin Island, Mobile Bay, Alabama (8735180)"},
        {"8730667", "Alabama Point, Perdido Pass, Alabama", "Alabama Point, Perdido Pass, Alabama (8730667)"},
    };
    for (size_t i = 0; i < std::size(stations); ++i) {
        const int g = static_cast<int>(i) + 1;
        EXPECT_EQ(gages->Gages[g].GageId.toStdString(), stations[i].id);
        EXPECT_EQ(gages->Gages[g].GageName.trimmed().toStdString(), stations[i].gage);
        QStringList names;
        for (int s = 1; s <= tides.TideStationCount; ++s)
            names << tides.TideStations[s].Name.trimmed();
        EXPECT_TRUE(names.contains(QLatin1String(stations[i].station))) << names.join('|').toStdString();
    }
}

// ------------------------------------------------------------------- ETIS

TEST(ShippedETIS, SampleNetworkAndForecastLoadForTheKatrinaEvacuation)
{
    CoreState core;
    core.AppDir = testsupport::SourceAppDir();
    core.Settings.Config2.TimeZoneCode = 3;
    TrafficState traffic;
    RecordingReporter reporter;
    ASSERT_TRUE(LoadETISTables(traffic, core.AppDir, reporter));
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    EXPECT_EQ(traffic.ETISTablesLoaded, -1);
    ASSERT_EQ(traffic.ETISRoadSegCount(), 21);
    QStringList routes;
    for (const ETISRoadSegRec& seg : traffic.ETISRoadSegs) {
        EXPECT_TRUE(seg.RoadName.contains(QLatin1String("(SAMPLE)"))) << seg.RoadName.toStdString();
        const QString route = seg.RoadName.section(QLatin1Char(' '), 0, 1);
        if (!routes.contains(route))
            routes << route;
    }
    EXPECT_EQ(routes, (QStringList{"I 10", "I 12", "I 55", "I 59", "I 65"}));

    // Read on the day before landfall: no stale note, the network's size
    // is the one the forecast was made for.
    ASSERT_TRUE(LoadETISTrafficFile(traffic, core, reporter, QDateTime(QDate(2005, 8, 28), QTime(12, 0), Qt::UTC)));
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    EXPECT_EQ(traffic.ETISTrafficLoaded, -1);
    EXPECT_EQ(traffic.ETISCaptionDate, QStringLiteral("8/28/2005"));
    EXPECT_EQ(traffic.ETISCaptionTime, QStringLiteral(" 10AM CDT"));
    EXPECT_EQ(traffic.ETISSegTrafficCount, 21);
    ASSERT_EQ(traffic.ETISEvacCounties.size(), 9u);
    EXPECT_EQ(traffic.ETISEvacCounties[0].County.trimmed(), QStringLiteral("Orleans"));
    // I-10 out of New Orleans extreme, the Slidell twin span closed.
    EXPECT_GE(traffic.ETISRoadSegs[0].Congestion, 17);
    int closed = 0;
    for (const ETISRoadSegRec& seg : traffic.ETISRoadSegs)
        closed += seg.Closed == -1;
    EXPECT_EQ(closed, 1);
}

// -------------------------------------------------------------- envelopes

TEST(ShippedEnvelopes, DecayModelEnvelopesLoadAndReachInlandFromTheCoast)
{
    CoreState core;
    core.AppDir = testsupport::SourceAppDir();
    WindEnvelopeData data;
    RecordingReporter reporter;
    LoadMEOWFiles(data, core.AppDir, reporter);
    EXPECT_TRUE(reporter.messages.isEmpty()) << Messages(reporter).toStdString();
    // The classes the envelope selection names: 4 winds at 4 speeds on the
    // Gulf and Southeast approaches, 4 winds at 5 speeds on the Northeast.
    ASSERT_EQ(data.MEOWCount, 52);
    EXPECT_EQ(data.MEOWIds[1], QStringLiteral("GULF06508"));
    EXPECT_EQ(data.MEOWIds[16], QStringLiteral("GULF12522"));
    EXPECT_EQ(data.MEOWIds[17], QStringLiteral("SEUS06508"));
    EXPECT_EQ(data.MEOWIds[33], QStringLiteral("NEUS06510"));
    EXPECT_EQ(data.MEOWIds[52], QStringLiteral("NEUS11050"));

    // A category 3 at 17 kt on the Gulf coast: hurricane-force winds reach
    // Orleans Parish; tropical-storm-force winds reach Jackson, Mississippi,
    // 130 nm inland; nothing reaches Maine.
    MapState map;
    int16_t alert = 0;
    GetCountyConfig(map, core.AppDir, core.Settings, alert, reporter);
    data.MEOWBasin = kMEOWGulf;
    data.MEOWMaxWind = 105;
    data.MEOWFwdSpeed = 17;
    const MapTransform t = MapTransform::FromExtent(MapExtent{38, 100, 24, 76}, QSize(1200, 700));
    const std::vector<int16_t> classes = ComputeMEOWEffects(data, map.Counties, t);
    ASSERT_EQ(classes.size(), map.Counties.size());
    const int orleans = CountyIndex(map, "LA071"), hinds = CountyIndex(map, "MS049"),
              cumberland = CountyIndex(map, "ME005");
    ASSERT_GE(orleans, 0);
    ASSERT_GE(hinds, 0);
    ASSERT_GE(cumberland, 0);
    EXPECT_GE(classes[orleans], 3);
    EXPECT_GE(classes[hinds], 1);
    EXPECT_EQ(classes[cumberland], 0);
}

}  // namespace
