// The Rain/River commands through the main window with Katrina 2005
// advisory 26 from the shipped program folder and a small forecast as the
// rain folder's latest file: the rain tool button loads it and day 1 appears
// on the map; the day items toggle; the rain list fills with the counties
// under the contours; an older file is chosen and a missing latest file is
// reported; the day shown is exported to GIS files.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include "QPFFixtures.h"
#include "basemap/CountyConfig.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "core/ui/ResultGrid.h"
#include "hydro/QPFFile.h"
#include "hydro/ui/HydroCommands.h"
#include "hydro/ui/QPFEffectsForm.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "mainwindow/ui/ToolButton.h"
#include "output/ui/GISFileForm.h"
#include "output/ui/OutputCommands.h"
#include "output/ui/ReportPrinting.h"
#include "state/ProgramState.h"
#include "support/GisFiles.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"

using namespace qpftest;

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

// Day 1 over Georgia (0.50 with 1.00 inside), day 2 over Tennessee.
QStringList Forecast(double day1Lat = 33.0, double day1Lon = 84.0)
{
    QStringList l = Header();
    l << DayLine(1) << Square(QStringLiteral("0.50"), day1Lat, day1Lon, 1.0)
      << Square(QStringLiteral("1.00"), day1Lat, day1Lon, 0.4);
    l << DayLine(2) << Square(QStringLiteral("0.25"), 36.0, 87.0, 0.5);
    return l;
}

class RainMenu : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        QDir(app.Path()).mkpath(QStringLiteral("rain"));
        testsupport::WriteAll(app.File(QStringLiteral("rain/latest.qpf")), Bytes(Forecast()));
        ASSERT_TRUE(program.Start(
            testsupport::ProgramStart::Katrina26().Sized({1000, 700}).Showing(MapExtent{38, 96, 24, 76})));
        ASSERT_FALSE(state.map.Counties.empty());
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        Pump();
        reporter.messages.clear();
    }
    void TearDown() override { program.End(); }
    void Trigger(const char* name)
    {
        QAction* a = form->Action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
        Pump();
    }
    QImage MapImage() const { return form->Map()->grab().toImage(); }
    int GreenAround(double lat, double lon) const
    {
        const QImage img = MapImage();
        const QPoint p = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(lat, lon);
        int n = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy) {
                const QRgb c = img.valid(p + QPoint(dx, dy)) ? img.pixel(p + QPoint(dx, dy)) : 0;
                n += qRed(c) == 0 && qBlue(c) == 0 && qGreen(c) >= 200;
            }
        return n;
    }
};

TEST_F(RainMenu, RainButtonLoadsTheLatestFileAndShowsDayOne)
{
    ToolButton* rain = form->Button("HPCRainBtn");
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->isEnabled());
    EXPECT_EQ(GreenAround(33.0, 84.0), 0) << "no rain before the button";
    emit rain->MouseDown(Qt::LeftButton);
    Pump();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(state.hydro.QPFLoaded, -1);
    EXPECT_EQ(state.hydro.QPFIsOld, 0);
    EXPECT_EQ(state.hydro.RainDayShown, 1);
    EXPECT_EQ(state.hydro.QPF.DayCount, 2);
    const QImage img = MapImage();
    img.save(QDir(testsupport::TestOutputDir()).filePath("hydro_wiring_day1.png"));
    EXPECT_GT(GreenAround(33.0, 84.0), 30);
    EXPECT_EQ(GreenAround(36.0, 87.0), 0) << "day 2 stays off";
}

// A forecast of another season (a winter file kept beside a summer storm)
// has its own daylight rule: loading it gives the forecast its own zone
// labels and leaves the storm's hourly labels (hours 0..3 among them) as
// they were.
TEST_F(RainMenu, ForecastOfAnotherSeasonLeavesTheStormsZoneLabels)
{
    QStringList winter = Forecast();
    winter[1] = QStringLiteral("DTG 2005-01-10 12Z");
    testsupport::WriteAll(app.File(QStringLiteral("rain/latest.qpf")), Bytes(winter));
    const std::array<QString, 121> before = state.core.Time.HourlyTZLabel;
    ASSERT_EQ(before[0], QStringLiteral("EDT"));
    ASSERT_EQ(before[3], QStringLiteral("EDT"));
    emit form->Button("HPCRainBtn")->MouseDown(Qt::LeftButton);
    Pump();
    ASSERT_EQ(state.hydro.QPFLoaded, -1);
    EXPECT_EQ(state.core.Time.HourlyTZLabel, before);
    EXPECT_EQ(state.hydro.QPF.DayEndLabels[0], QStringLiteral("EST"));
    EXPECT_EQ(state.hydro.QPF.DayEndTimes[1], QDateTime(QDate(2005, 1, 11), QTime(7, 0), Qt::UTC));
}

TEST_F(RainMenu, MenuOrderAndDayShortcuts)
{
    QAction* rain = form->Action(QStringLiteral("mainmenu_Rain"));
    ASSERT_NE(rain, nullptr);
    ASSERT_NE(rain->menu(), nullptr);
    QStringList items;
    for (const QAction* a : rain->menu()->actions()) {
        if (a->objectName() == QLatin1String("mainmenuFlood(0)"))
            break;
        items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    }
    EXPECT_EQ(items,
              (QStringList{"mainmenu_Rain_DisplayHPCDay1", "mainmenu_Rain_DisplayHPCDay2",
                           "mainmenu_Rain_DisplayHPCDay3", "-", "mainmenu_Rain_AffectedLocal", "mainmenu_Rain_Affected",
                           "mainmenu_Rain_LoadHPCFcst", "mainmenu_Rain_ReloadLatest"}));
    for (int day = 1; day <= 3; ++day)
        EXPECT_EQ(form->Action(QStringLiteral("mainmenu_Rain_DisplayHPCDay%1").arg(day))->shortcut(),
                  QKeySequence(QStringLiteral("Ctrl+F%1").arg(day)));
}

// Without a forecast file every way of showing the rain gives one message
// naming the file with its folder, and leaves the button, the check marks
// and the map as they were.
TEST_F(RainMenu, MissingForecastLeavesTheRainDisplayOff)
{
    const QString file = app.File(QStringLiteral("rain/latest.qpf"));
    ASSERT_TRUE(QFile::remove(file));
    ToolButton* rain = form->Button("HPCRainBtn");
    ASSERT_NE(rain, nullptr);
    state.mainwindow.DisplayMode = 3;
    const char* const items[] = {"HPCRainBtn", "mainmenu_DisplayMode_HPC", "mainmenu_Rain_DisplayHPCDay2"};
    for (const char* item : items) {
        reporter.messages.clear();
        if (QString(item) == "HPCRainBtn")
            emit rain->MouseDown(Qt::LeftButton);
        else
            Trigger(item);
        Pump();
        ASSERT_EQ(reporter.messages.size(), 1) << item << reporter.messages.join("\n").toStdString();
        EXPECT_TRUE(reporter.messages[0].contains(QDir::toNativeSeparators(file))) << item;
        EXPECT_EQ(state.hydro.QPFLoaded, 0) << item;
        EXPECT_EQ(state.hydro.RainDayShown, 0) << item;
        EXPECT_EQ(state.mainwindow.DisplayMode, 3) << item;
        EXPECT_FALSE(rain->isChecked()) << item;
        EXPECT_FALSE(state.mainwindow.Menu.Checked(QStringLiteral("HPCRainBtn"))) << item;
        EXPECT_FALSE(state.mainwindow.Menu.Checked(QStringLiteral("mainmenu_DisplayMode_HPC"))) << item;
        EXPECT_FALSE(state.mainwindow.Menu.Checked(QStringLiteral("mainmenu_Rain_DisplayHPCDay2"))) << item;
        EXPECT_FALSE(form->Action(QStringLiteral("mainmenu_DisplayMode_HPC"))->isChecked()) << item;
    }
    // The right button (the next day) leaves it off too.
    reporter.messages.clear();
    emit rain->MouseDown(Qt::RightButton);
    EXPECT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(state.hydro.RainDayShown, 0);
    EXPECT_FALSE(rain->isChecked());
}

TEST_F(RainMenu, DayItemsToggle)
{
    const struct {
        const char* item;
        int16_t shown;
    } steps[] = {{"mainmenu_Rain_DisplayHPCDay2", 2},
                 {"mainmenu_Rain_DisplayHPCDay2", 0},
                 {"mainmenu_Rain_DisplayHPCDay3", 3},
                 {"mainmenu_Rain_DisplayHPCDay1", 1}};
    for (const auto& s : steps) {
        Trigger(s.item);
        EXPECT_EQ(state.hydro.RainDayShown, s.shown) << s.item;
        EXPECT_EQ(state.mainwindow.DisplayMode, 1) << s.item;
    }
    EXPECT_EQ(state.hydro.QPFLoaded, -1);
    EXPECT_GT(GreenAround(33.0, 84.0), 30);
}

TEST_F(RainMenu, RainListShowsTheCountiesUnderTheContours)
{
    Trigger("mainmenu_Rain_Affected");
    QPFEffectsForm* list = form->Module<HydroCommands>()->RainList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(state.mainwindow.PrintRequest, 11);
    EXPECT_EQ(state.hydro.LocalOnlyRain, 0);
    list->RunPendingCompute();
    ASSERT_GT(list->ListedCount(), 0);
    EXPECT_EQ(state.hydro.GridRowCount, list->ListedCount());
    // Print / Print to File reaches the open rain list (in a build with printing).
    ASSERT_NE(form->Module<OutputCommands>(), nullptr);
    if (PrintHooks* print = form->Module<OutputCommands>()->Hooks()) {
        EXPECT_TRUE(print->OpenListGrid().has_value());
    }
    // Every listed county is a Georgia or neighbouring county, and one under
    // the 1.00 square (Upson, GA293 lies near 32.9 N 84.3 W) gets that class.
    bool upson = false;
    for (int r = 1; r < list->Grid()->RowCount(); ++r) {
        const QString loc = list->Grid()->TextMatrix(r, 0);
        EXPECT_TRUE(loc.startsWith("GA") || loc.startsWith("AL") || loc.startsWith("SC") || loc.startsWith("TN") ||
                    loc.startsWith("NC") || loc.startsWith("KY"))
            << loc.toStdString();
        if (loc.startsWith("GA Upson")) {
            upson = true;
            EXPECT_EQ(list->Grid()->TextMatrix(r, 1), QStringLiteral("1.00 to 1.50 Inches "));
        }
    }
    EXPECT_TRUE(upson);
    EXPECT_TRUE(list->windowTitle().startsWith("NOAA H.P.C. Rainfall Forecast in inches issued   08/28/2005"));
    // Another list closes this one and gives back the print request.
    form->UnloadModelessForms();
    Pump();
    EXPECT_EQ(form->Module<HydroCommands>()->RainList(), nullptr);
    EXPECT_EQ(state.mainwindow.PrintRequest, 0);
}

TEST_F(RainMenu, OlderFileAndMissingLatest)
{
    const QString old = app.File(QStringLiteral("rain/2005082700.qpf"));
    testsupport::WriteAll(old, Bytes(Forecast(31.0, 86.0)));
    QString askedIn;
    form->Module<HydroCommands>()->SetFileChooser([&](const QString& folder) {
        askedIn = folder;
        return old;
    });
    Trigger("mainmenu_Rain_LoadHPCFcst");
    EXPECT_EQ(QDir(askedIn), QDir(app.File("rain")));
    EXPECT_EQ(state.hydro.QPFIsOld, -1);
    EXPECT_EQ(state.hydro.AskQPFFile, -1);
    EXPECT_EQ(state.hydro.RainDayShown, 1);
    EXPECT_GT(GreenAround(31.0, 86.0), 30);
    EXPECT_TRUE(form->Action("mainmenu_Rain_ReloadLatest")->isEnabled());

    // A cancelled dialog keeps what is loaded and says nothing.
    form->Module<HydroCommands>()->SetFileChooser([](const QString&) { return QString(); });
    Trigger("mainmenu_Rain_LoadHPCFcst");
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_EQ(state.hydro.QPFIsOld, -1);
    EXPECT_GT(GreenAround(31.0, 86.0), 30);

    // Reload LATEST with no latest file: the message, and the older forecast
    // is no longer drawn under the LATEST captions; the next day command
    // tries the latest file again.
    QFile::remove(app.File(QStringLiteral("rain/latest.qpf")));
    Trigger("mainmenu_Rain_ReloadLatest");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith("unable to load file "));
    EXPECT_TRUE(reporter.messages[0].endsWith("...have you downloaded the latest qpf file?"));
    EXPECT_EQ(state.hydro.QPFIsOld, 0);
    EXPECT_EQ(state.hydro.QPFLoaded, 0);
    EXPECT_EQ(GreenAround(31.0, 86.0), 0);
    Trigger("mainmenu_Rain_DisplayHPCDay2");
    EXPECT_EQ(reporter.messages.size(), 2);
}

// "Load OLD" with a file that is not a forecast: the message, and the
// latest forecast stays drawn under its LATEST captions.
TEST_F(RainMenu, AnOldFileThatFailsLeavesTheLatestAndItsCaptions)
{
    Trigger("mainmenu_Rain_DisplayHPCDay1");
    ASSERT_EQ(state.hydro.QPFLoaded, -1);
    ASSERT_GT(GreenAround(33.0, 84.0), 30);
    const QString bad = app.File(QStringLiteral("rain/2005082700.qpf"));
    testsupport::WriteAll(bad, QByteArray("not a forecast\r\n"));
    form->Module<HydroCommands>()->SetFileChooser([&](const QString&) { return bad; });
    reporter.messages.clear();
    Trigger("mainmenu_Rain_LoadHPCFcst");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QPFLoadFailedText(bad));
    EXPECT_EQ(state.hydro.QPFIsOld, 0);
    EXPECT_EQ(form->Action("mainmenu_Rain_DisplayHPCDay1")->text(), "HPC LATEST Day 1 Rain Forecast");
    EXPECT_FALSE(form->Action("mainmenu_Rain_ReloadLatest")->isEnabled());
    EXPECT_GT(GreenAround(33.0, 84.0), 30);
}

// File, Export to GIS offers the rainfall day shown; its contours become
// polygons with their amounts in hundredths of an inch, which GDAL reads.
TEST_F(RainMenu, DayShownExportedToGisFiles)
{
    Trigger("mainmenu_Rain_DisplayHPCDay1");
    ASSERT_EQ(state.hydro.RainDayShown, 1);
    OutputCommands* out = form->Module<OutputCommands>();
    ASSERT_NE(out, nullptr);
    if (!out->Hooks())
        GTEST_SKIP() << "no GIS export in this build";
    int filter = 1;
    out->Hooks()->ChooseSaveFile = [&](const SaveFileRequest& r) {
        EXPECT_EQ(r.FileName, QStringLiteral("rainday%1").arg(state.hydro.RainDayShown));
        return SaveFileChoice{app.File(r.FileName), filter};
    };
    auto exportDay = [&] {
        const QString entry = QStringLiteral("HPC rainfall forecast - Day %1 (polygons)").arg(state.hydro.RainDayShown);
        bool offered = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<GISFileForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            for (int i = 0; i < dlg->GISFieldList->count(); ++i)
                if (dlg->GISFieldList->item(i)->text() == entry) {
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
    };
    exportDay();
    EXPECT_TRUE(state.output.GISExportPath.isEmpty()) << "the export completed";
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    const QByteArray dbf = testsupport::ReadAll(app.File("rainday1.dbf"));
    ASSERT_EQ(dbf.size(), 65 + 2 * 12 + 1) << "two day-1 contours, nothing of day 2";
    EXPECT_EQ(dbf.mid(65, 12), QByteArray("          50"));
    EXPECT_EQ(dbf.mid(77, 12), QByteArray("         100"));

    filter = 2;
    exportDay();
    const QByteArray mid = testsupport::ReadAll(app.File("rainday1.mid"));
    EXPECT_EQ(mid, QByteArray("50\r\n100\r\n"));

    // A day the forecast has no contours for ends the export with a word
    // rather than leaving it pending for good.
    Trigger("mainmenu_Rain_DisplayHPCDay3");
    exportDay();
    EXPECT_TRUE(state.output.GISExportPath.isEmpty());
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0],
              "No rainfall could be exported: the HPC rainfall forecast has no contours for day 3.");
    EXPECT_FALSE(QFile::exists(app.File("rainday3.mif")));

    REQUIRE_OGRINFO();
    const std::optional<QString> info = testsupport::OgrInfo(app.File("rainday1.shp"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains("Geometry: Polygon")) << info->toStdString();
    EXPECT_TRUE(info->contains("Feature Count: 2")) << info->toStdString();
    EXPECT_TRUE(info->contains("ID (Integer") || info->contains("ID (Real")) << info->toStdString();
    EXPECT_TRUE(info->contains(") = 100")) << info->toStdString();
    EXPECT_TRUE(info->contains(") = 50")) << info->toStdString();
    // The 0.50 square around 33 N 84 W, one degree each way.
    EXPECT_TRUE(info->contains("-85 32") || info->contains("-85.0 32.0")) << info->toStdString();
    EXPECT_FALSE(info->contains("ERROR")) << info->toStdString();
}

}  // namespace
