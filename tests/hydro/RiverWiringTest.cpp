// The flood outlook and river gage commands through the main window on
// Katrina 2005 advisory 26 from a copy of the shipped program folder with a
// small gage configuration, stage file, rivers, lakes and outlook: the gage
// display switched on from the Rain/River menu (the data check splash once
// an hour, stages read, rivers and lakes drawn), a right click opening the
// gage browser and the result-window close shutting it; the outlook drawn,
// the flood list filled with the parishes under it, and the outlook
// exported to GIS files.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "RiverFixtures.h"
#include "basemap/CountyConfig.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "core/ui/ResultGrid.h"
#include "download/ui/DownloadCommands.h"
#include "hydro/FloodByCounty.h"
#include "hydro/FloodOutlook.h"
#include "hydro/ui/FloodEffectsForm.h"
#include "hydro/ui/GageViewerForm.h"
#include "hydro/ui/HydroCommands.h"
#include "hydro/ui/RiverGageForm.h"
#include "hydro/ui/RiverGageSplash.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "output/ui/GISFileForm.h"
#include "output/ui/OutputCommands.h"
#include "state/ProgramState.h"
#include "support/GisFiles.h"
#include "support/SilentFtpTransfer.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"

using namespace rivertest;

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

QString DataTimeNow()
{
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    return utc.toString(QStringLiteral("MM/dd/")) + utc.toString(QStringLiteral("HH"));
}

// A square outlook polygon around a centre, written with west-negative longitudes.
QStringList Outlook(int code, double lat, double lon, double half)
{
    return {QStringLiteral("NWS River Flood Outlook"),
            QStringLiteral("\"08/28/2005 1400 UTC\""),
            QStringLiteral("1"),
            QStringLiteral("4"),
            QStringLiteral("4,%1,\"Days 1-3\"").arg(code),
            QStringLiteral("%1,%2").arg(-(lon - half)).arg(lat - half),
            QStringLiteral("%1,%2").arg(-(lon + half)).arg(lat - half),
            QStringLiteral("%1,%2").arg(-(lon + half)).arg(lat + half),
            QStringLiteral("%1,%2").arg(-(lon - half)).arg(lat + half)};
}

class RiverMenu : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        QDir(app.Path()).mkpath(QStringLiteral("rain"));
        // The shipped sample gages make way for the test's own two.
        ASSERT_TRUE(program.Without({QStringLiteral("*.rvr")}));
        WriteConfig(app, QStringLiteral("la.rvr"),
                    ConfigFile(2, {GageBlock("NORL1", 30.5, 90.5), GageBlock("BTRL1", 30.45, 91.19)}));
        StageRec rec{QStringLiteral("NORL1"), DataTimeNow()};
        rec.observed = {24, 24, 24, 24, 24, 24, 23};
        rec.forecast = {0, 26};
        WriteStages(app, {rec});
        // A river across northern Louisiana and a lake over land.
        testsupport::WriteAll(app.File(QStringLiteral("rivers.dat")),
                              CrLf({"1", "3", "32.5,93.0,1", "32.5,92.5,0", "32.5,92.0,0"}));
        testsupport::WriteAll(app.File(QStringLiteral("lakes.dat")),
                              CrLf({"1", "4", "31.5,92.0,1", "31.5,91.5,0", "32.0,91.5,0", "32.0,92.0,0"}));
        testsupport::WriteAll(app.File(QStringLiteral("rain/latest.rfo")), CrLf(Outlook(1, 30.0, 90.0, 0.3)));
        // The colours of the drawn rivers, lakes and gages are checked on the
        // plain water colour: the base map's land stays out of the picture.
        ASSERT_TRUE(program.Without({QStringLiteral("land.dat")}));

        ASSERT_TRUE(program.Start(
            testsupport::ProgramStart::Katrina26().Sized({1000, 700}).Showing(MapExtent{38, 96, 24, 76})));
        ASSERT_FALSE(state.map.Counties.empty());
        form->Module<HydroCommands>()->SetGageSplashRunner([this] {
            ++splashes;
            // The check completes: the time of the check is stamped.
            state.hydro.rivers.LastGageCheckTime = QDateTime::currentDateTime();
        });
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        Pump();
        reporter.messages.clear();
    }
    void TearDown() override { program.End(); }
    void Trigger(const char* name)
    {
        form->UpdateMenuChecks();
        QAction* a = form->Action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        ASSERT_TRUE(a->isVisible()) << name;
        a->trigger();
        Pump();
    }
    QRgb PixelAt(double lat, double lon) const
    {
        const QImage img = form->Map()->grab().toImage();
        const QPoint p = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(lat, lon);
        return img.pixel(p) & 0xFFFFFF;
    }

    int splashes = 0;
};

TEST_F(RiverMenu, GageDisplayReadsStagesOnceAnHourAndDrawsRiversAndLakes)
{
    EXPECT_EQ(state.hydro.RiverGageConfigLoaded, -1) << "read when the window was built";
    ASSERT_EQ(state.hydro.rivers.RiverGageCount, 2);

    Trigger("mainmenuFlood(6)");
    form->Map()->grab().save(QDir(testsupport::TestOutputDir()).filePath(QStringLiteral("river_wiring_gages.png")));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_EQ(state.hydro.FloodMode, -1);
    EXPECT_EQ(splashes, 1);
    const RiverGageRec& g = state.hydro.rivers.RiverGages[1];
    EXPECT_EQ(g.HasData, -1);
    EXPECT_EQ(g.PeakCategory, 4) << "forecast 26 ft above the moderate stage 25";
    EXPECT_EQ(g.StageTrend, 1);
    EXPECT_EQ(state.hydro.rivers.Shapes.RiversLakesLoaded, -1);
    // The screen draws smooth lines: a one-pixel line shows in its colour
    // blended with what lies under it where it falls between pixels.
    const QColor river = QColor::fromRgb(PixelAt(32.5, 92.5));
    EXPECT_TRUE(river.blue() > 200 && river.blue() > river.red() + 100 && river.blue() > river.green() + 100)
        << "blue river";
    EXPECT_LT(qGray(PixelAt(32.0, 91.75)), 128) << "the lake's outline";
    EXPECT_EQ(PixelAt(30.5, 90.5), qRgb(255, 60, 60) & 0xFFFFFF) << "the gage in its moderate-flood colour";

    Trigger("mainmenuFlood(6)");
    EXPECT_EQ(state.hydro.FloodMode, 0);
    Trigger("mainmenuFlood(6)");
    EXPECT_EQ(state.hydro.FloodMode, -1);
    EXPECT_EQ(splashes, 1) << "within the hour the file is read again without a check";
}

TEST_F(RiverMenu, RightClickOpensTheBrowserAndResultWindowsCloseIt)
{
    Trigger("mainmenuFlood(6)");
    MainForm::RightPickHooks& picks = form->PickHooks();
    ASSERT_TRUE(picks.GetRiverGageClicked);
    EXPECT_FALSE(picks.GetRiverGageClicked(92.0f, 30.0f)) << "no gage there";
    ASSERT_TRUE(picks.GetRiverGageClicked(90.46f, 30.53f));
    EXPECT_EQ(state.hydro.rivers.SelRiverGage, 1);
    EXPECT_FALSE(picks.RiverGageFormVisible());
    picks.ShowRiverGageGraph();
    Pump();
    RiverGageForm* b = form->Module<HydroCommands>()->GageBrowser();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(picks.RiverGageFormVisible());
    EXPECT_EQ(b->CurrentView(), RiverGageForm::GraphView);
    EXPECT_FALSE(b->MapButton()->isVisible()) << "no map image for the gage";
    b->ClickImpacts();
    ASSERT_TRUE(picks.GetRiverGageClicked(91.19f, 30.45f));
    picks.RiverGageFormRefresh();
    EXPECT_EQ(b->CurrentView(), RiverGageForm::ImpactsView) << "a new gage keeps the view";
    form->UnloadModelessForms();
    Pump();
    EXPECT_EQ(form->Module<HydroCommands>()->GageBrowser(), nullptr);
}

TEST_F(RiverMenu, OutlookDrawnAndParishesListed)
{
    Trigger("mainmenuFlood(1)");
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_EQ(state.hydro.FloodOutlookShown, -1);
    EXPECT_EQ(state.hydro.RFOLoaded, -1);
    EXPECT_EQ(state.hydro.RFOFileIsOld, 0);
    ASSERT_EQ(state.hydro.rivers.Outlook.PolyCount(), 1);
    EXPECT_FLOAT_EQ(state.hydro.rivers.Outlook.Points[0].Lon, 89.7f) << "west written negative";
    // The blue outline of a Likely area along the polygon's south edge.
    int blue = 0;
    for (double lon = 89.8; lon < 90.2; lon += 0.05)
        blue += PixelAt(29.7, lon) == (qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_GT(blue, 3);

    // The flood list over the same outlook.
    const MapTransform t = MapTransform::FromExtent(state.map.Extent, form->Map()->size());
    FloodEffectsSource src;
    src.Compute = [&](bool) { AssignFloodOutlookToCounties(state.hydro.rivers, t, state.map.Counties); };
    src.Rows = [&] {
        return FloodListRows(state.hydro.rivers, state.map.Counties, state.map.States, false, QColor(200, 200, 200));
    };
    src.NoFlooding = [&] { return state.hydro.rivers.Outlook.NoFlooding == -1; };
    src.Caption = [&] { return FloodListCaption(state.hydro.rivers.Outlook); };
    FloodEffectsForm list(nullptr, 1825, src);
    list.RunPendingCompute();
    ASSERT_GT(list.ListedCount(), 0);
    EXPECT_EQ(
        list.windowTitle(),
        QStringLiteral("NWS River Flood Outlook (Composite from River Forecast Centers) Issued 08/28/2005 1400 UTC"));
    ResultGrid& g = *list.Grid();
    bool orleans = false;
    for (int r = 1; r <= list.ListedCount(); ++r) {
        EXPECT_EQ(g.TextMatrix(r, 1), QStringLiteral("Significant Flooding Likely"));
        EXPECT_EQ(g.TextMatrix(r, 2), QStringLiteral("Days 1-3    "));
        orleans = orleans || g.TextMatrix(r, 0).startsWith(QLatin1String("LA Orleans"));
    }
    EXPECT_TRUE(orleans);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Locations (%1)").arg(list.ListedCount()));
}

// File, Export to GIS offers the outlook shown; its areas become polygons
// with their categories, which GDAL reads.
TEST_F(RiverMenu, OutlookExportedToGisFiles)
{
    // A Likely area over New Orleans and an Imminent one over Baton Rouge.
    QStringList rfo = Outlook(1, 30.0, 90.0, 0.3);
    rfo[2] = QStringLiteral("2");
    rfo[3] = QStringLiteral("8");
    const QStringList second = Outlook(2, 30.5, 91.2, 0.2);
    rfo << second.mid(4);
    testsupport::WriteAll(app.File(QStringLiteral("rain/latest.rfo")), CrLf(rfo));
    Trigger("mainmenuFlood(1)");
    ASSERT_EQ(state.hydro.rivers.Outlook.PolyCount(), 2);
    OutputCommands* out = form->Module<OutputCommands>();
    ASSERT_NE(out, nullptr);
    if (!out->Hooks())
        GTEST_SKIP() << "no GIS export in this build";
    out->Hooks()->ChooseSaveFile = [&](const SaveFileRequest& r) {
        EXPECT_EQ(r.FileName, "flood");
        return SaveFileChoice{app.File(r.FileName), 1};
    };
    bool offered = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<GISFileForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        for (int i = 0; i < dlg->GISFieldList->count(); ++i)
            if (dlg->GISFieldList->item(i)->text() == "NWS river flood outlook (polygons)") {
                offered = true;
                dlg->GISFieldList->setCurrentRow(i);
                dlg->ClickContinue();
            }
        if (dlg->isVisible())
            dlg->reject();
    });
    form->Action("mainmenuFile_GISExport")->trigger();
    Pump();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(state.output.GISExportPath.isEmpty()) << "the export completed";
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    const QByteArray dbf = testsupport::ReadAll(app.File("flood.dbf"));
    ASSERT_EQ(dbf.size(), 65 + 2 * 12 + 1);
    EXPECT_EQ(dbf.mid(65, 12), QByteArray("           2"));
    EXPECT_EQ(dbf.mid(77, 12), QByteArray("           3"));

    REQUIRE_OGRINFO();
    const std::optional<QString> info = testsupport::OgrInfo(app.File("flood.shp"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains("Geometry: Polygon")) << info->toStdString();
    EXPECT_TRUE(info->contains("Feature Count: 2")) << info->toStdString();
    EXPECT_TRUE(info->contains("ID (Integer") || info->contains("ID (Real")) << info->toStdString();
    EXPECT_TRUE(info->contains("-90.3 29.7")) << info->toStdString();
    EXPECT_TRUE(info->contains(") = 2")) << info->toStdString();
    EXPECT_TRUE(info->contains(") = 3")) << info->toStdString();
    EXPECT_FALSE(info->contains("ERROR")) << info->toStdString();
}

// A missing outlook is said once and leaves the outlook off, as it was.
TEST_F(RiverMenu, MissingOutlookIsReportedAndLeavesTheOutlookOff)
{
    QFile::remove(app.File(QStringLiteral("rain/latest.rfo")));
    Trigger("mainmenuFlood(1)");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QLatin1String("unable to load file ")))
        << reporter.messages[0].toStdString();
    EXPECT_EQ(state.hydro.RFOLoaded, 0) << "the next switch-on tries again";
    EXPECT_EQ(state.hydro.FloodOutlookShown, 0);
    EXPECT_FALSE(state.mainwindow.Menu.Checked(QStringLiteral("mainmenuFlood(1)")));
}

TEST_F(RiverMenu, SplashAfterAFailedCheckShowsItsInstructionsAndTheFileIsRead)
{
    form->Module<HydroCommands>()->SetGageSplashRunner({});
    // A check that could not reach the site: it ends without stamping its time.
    bool checked = false;
    form->Module<HydroCommands>()->SetGageDataCheck(
        [&] {
            checked = true;
            EXPECT_EQ(state.hydro.rivers.GageDataRequest, -1) << "only the stage file is asked for";
            state.hydro.rivers.GageCheckBusy = 0;
        },
        {});
    QString shown;
    bool found = false;
    // Once the notice has polled the ended check, the user closes it.
    QTimer::singleShot(900, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<RiverGageSplash*>(w); s && s->isVisible()) {
                found = true;
                shown = s->Label()->text();
                s->ClickClose();
            }
    });
    Trigger("mainmenuFlood(6)");
    EXPECT_TRUE(checked);
    EXPECT_TRUE(found);
    EXPECT_EQ(shown, RiverGageReadyText());
    EXPECT_EQ(state.hydro.rivers.RiverGages[1].HasData, -1) << "the stage file on disk is read";
    EXPECT_FALSE(state.hydro.rivers.LastGageCheckTime.isValid()) << "no check completed";
    EXPECT_EQ(state.hydro.rivers.GageDataRequest, 0);
}

// The shipped program folder as it is: its sample gages on the rivers of
// the landfall are read at start-up, switched on from the Rain/River menu and
// drawn, and the browser graphs the Pearl at Bogalusa.
TEST(RiverGagesShipped, SampleGagesOnKatrinasRiversDrawAndOpenTheirGraph)
{
    App();
    testsupport::StartedProgram program;
    ProgramState& state = program.State();
    RecordingReporter& reporter = program.Said();
    ASSERT_TRUE(
        program.Start(testsupport::ProgramStart::Katrina26().Sized({1000, 700}).Showing(MapExtent{32, 92, 29, 87})));
    testsupport::ProgramWindow form{program};
    int splashes = 0;
    form->Module<HydroCommands>()->SetGageSplashRunner([&] {
        ++splashes;
        state.hydro.rivers.LastGageCheckTime = QDateTime::currentDateTime();
    });
    form->UpdateMenuChecks();
    form->DoStandardPlot();
    Pump();
    reporter.messages.clear();
    EXPECT_EQ(state.hydro.RiverGageConfigLoaded, -1);
    ASSERT_EQ(state.hydro.rivers.RiverGageCount, 6);
    const QImage before = form->Map()->grab().toImage();

    form->UpdateMenuChecks();
    QAction* gages = form->Action(QStringLiteral("mainmenuFlood(6)"));
    ASSERT_NE(gages, nullptr);
    ASSERT_TRUE(gages->isEnabled());
    gages->trigger();
    Pump();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_EQ(state.hydro.FloodMode, -1);
    EXPECT_EQ(splashes, 1);
    const RiverGageRec& bogalusa = state.hydro.rivers.RiverGages[1];
    EXPECT_EQ(bogalusa.NWSId, QStringLiteral("SMP1P"));
    EXPECT_EQ(bogalusa.HasData, -1);
    EXPECT_EQ(bogalusa.PeakCategory, 5);
    const QImage after = form->Map()->grab().toImage();
    after.save(QDir(testsupport::TestOutputDir()).filePath(QStringLiteral("river_shipped_gages.png")));
    const QPoint at = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(30.79, 89.82);
    int changed = 0;
    for (int dx = -6; dx <= 6; ++dx)
        for (int dy = -6; dy <= 6; ++dy)
            changed += before.pixel(at + QPoint(dx, dy)) != after.pixel(at + QPoint(dx, dy));
    EXPECT_GT(changed, 10) << "the Bogalusa gage's symbol";
    // The shipped rivers under the gages, in blue.
    EXPECT_EQ(state.hydro.rivers.Shapes.RiversLakesLoaded, -1);
    int blue = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            blue += qBlue(after.pixel(x, y)) > 200 && qBlue(after.pixel(x, y)) > qRed(after.pixel(x, y)) + 100 &&
                    qBlue(after.pixel(x, y)) > qGreen(after.pixel(x, y)) + 100;  // smooth lines blend
    EXPECT_GT(blue, 500) << "the rivers of the landfall";

    MainForm::RightPickHooks& picks = form->PickHooks();
    ASSERT_TRUE(picks.GetRiverGageClicked(89.82f, 30.79f));
    EXPECT_EQ(state.hydro.rivers.SelRiverGage, 1);
    picks.ShowRiverGageGraph();
    Pump();
    RiverGageForm* b = form->Module<HydroCommands>()->GageBrowser();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->CurrentView(), RiverGageForm::GraphView);
    EXPECT_EQ(b->Scale().LastGraphGage, 1) << "the graph of the Bogalusa gage";
    EXPECT_GT(b->Scale().AutoScaleStep, 0.0f);
    EXPECT_FALSE(b->Picture().isNull());

    // The gage's shipped map image: the Map button opens it in the gage viewer.
    ASSERT_TRUE(b->MapButton()->isVisible());
    EXPECT_TRUE(b->GageImageFile().endsWith(QStringLiteral("maps/SMP1P.jpg"))) << b->GageImageFile().toStdString();
    QImage shownMap;
    QString viewerCaption;
    QTimer probe;
    int ticks = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<GageViewerForm*>(w); v && v->isVisible()) {
                probe.stop();
                shownMap = v->Image().copy();
                viewerCaption = v->windowTitle();
                v->close();
                return;
            }
        if (++ticks > 500) {
            probe.stop();
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    probe.start(10);
    b->MapButton()->click();
    Pump();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    ASSERT_FALSE(shownMap.isNull());
    EXPECT_EQ(shownMap.size(), QSize(720, 540));
    // The SAMPLE DATA band across the bottom (red, within the JPEG's tolerance).
    const QColor band = shownMap.pixelColor(4, shownMap.height() - 4);
    EXPECT_GT(band.red(), 170);
    EXPECT_LT(band.green(), 40);
    EXPECT_LT(band.blue(), 40);
    // The gage's yellow mark, near the middle of the map.
    int yellow = 0;
    for (int y = shownMap.height() / 3; y < shownMap.height() * 2 / 3; ++y)
        for (int x = shownMap.width() / 3; x < shownMap.width() * 2 / 3; ++x) {
            const QColor px = shownMap.pixelColor(x, y);
            yellow += px.red() > 200 && px.green() > 180 && px.blue() < 90;
        }
    EXPECT_GT(yellow, 20) << "the gage mark";

    form->UnloadModelessForms();
    Pump();
    form.reset();
    Pump();
}

// The gage display's online check against a site that never answers: the
// notice stays live while the check waits off the window's thread, its Close
// ends the check at once without a message, no check time is stamped, and
// the stage file already on disk is read.
TEST_F(RiverMenu, SplashCloseEndsACheckOfASilentSite)
{
    form->Module<HydroCommands>()->SetGageSplashRunner({});
    form->Module<DownloadCommands>()->SetTransferFactory([] { return std::make_unique<SilentFtpTransfer>(); });
    QString shown;
    bool found = false;
    QTimer::singleShot(800, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<RiverGageSplash*>(w); s && s->isVisible()) {
                found = true;
                shown = s->Label()->text();
                s->ClickClose();
            }
    });
    QElapsedTimer clock;
    clock.start();
    Trigger("mainmenuFlood(6)");
    EXPECT_TRUE(found);
    EXPECT_EQ(shown, RiverGageCheckingText()) << "still checking when closed";
    EXPECT_LT(clock.elapsed(), 6000) << "Close did not wait for the silent site";
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_FALSE(state.hydro.rivers.LastGageCheckTime.isValid());
    EXPECT_EQ(state.hydro.rivers.RiverGages[1].HasData, -1) << "the stage file on disk is read";
    EXPECT_EQ(state.hydro.FloodMode, -1);
}

}  // namespace
