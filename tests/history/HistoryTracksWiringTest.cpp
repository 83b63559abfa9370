// The yearly plot and the historical track scan through the main window:
// the Display Mode items, the scan window opened modeless, the target box
// placed by a right click on New Orleans, a scan of the 1960s for major
// hurricanes and the chosen tracks drawn in the historical display.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "OverlayTestSupport.h"
#include "basemap/CountyConfig.h"
#include "basemap/ui/MapMouseHandler.h"
#include "history/YearlyPlot.h"
#include "history/ui/HistoricalScanForm.h"
#include "history/ui/HistoryCommands.h"
#include "history/ui/SelectYearForm.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "support/StartedProgram.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

class TracksWiring : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        // Hours in Eastern time, as the overlay suites show them.
        ASSERT_TRUE(program.EditSettings([](Config2Settings& c) { c.TimeZoneCode = 2; }));
        ASSERT_TRUE(program.Start(testsupport::ProgramStart().ThreeDay().Sized({1000, 700})));
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        Pump();
    }
    void TearDown() override { program.End(); }
    QString StormPath(const QString& name) const { return app.File(QStringLiteral("data/") + name); }
    void Trigger(const char* name)
    {
        QAction* a = form->Action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
        Pump();
    }
    HistoricalScanForm* ScanWindow() const
    {
        return qobject_cast<HistoricalScanForm*>(form->findChild<HistoricalScanForm*>());
    }

    testsupport::StartedProgram program;
    const testsupport::TempAppDir& app = program.Folder();
    ProgramState& ps = program.State();
    RecordingReporter& reporter = program.Said();
    testsupport::ProgramWindow form{program};
};

// The loaded Katrina's season is the 2005 season of the best tracks (its
// decade file 2000satl.trk), every storm of it; the title panel shows its
// storms and major hurricanes from the first drawing on.
TEST_F(TracksWiring, YearlyPlotModeTogglesTheLoadedStormsSeason)
{
    Trigger("mainmenu_Overlay_YearlyTracks");
    EXPECT_EQ(ps.mainwindow.DisplayMode, 8);
    EXPECT_EQ(ps.history.YearlyPlotYear, 2005);
    EXPECT_EQ(ps.history.YearlyStormCount, 28);
    EXPECT_EQ(ps.core.ActiveStormFile, StormPath(QStringLiteral("K_2005.STM")));
    EXPECT_TRUE(form->Action(QStringLiteral("mainmenu_Overlay_YearlyTracks"))->isChecked());
    EXPECT_EQ(form->AdvisoryTxt(1)->text(), "-- Year  2005 --");
    EXPECT_EQ(form->AdvisoryTxt(2)->text(), " 28 Named Storms");
    EXPECT_EQ(form->AdvisoryTxt(3)->text(), " 7 Major (>=Cat3)");
    Trigger("mainmenu_Overlay_YearlyTracks");
    EXPECT_EQ(ps.mainwindow.DisplayMode, 1);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
}

TEST_F(TracksWiring, ScanAroundNewOrleansAndDisplayTheChosenTracks)
{
    Trigger("mainmenuHistoricalData(1)");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("You need to do Historical Data Setup first..."));
    reporter.messages.clear();

    Trigger("mainmenuHistoricalData(2)");
    HistoricalScanForm* w = ScanWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(ps.history.HistScanFormOpen, -1);
    EXPECT_EQ(ps.mainwindow.DisplayMode, 9);
    EXPECT_FALSE(w->DisplayTrackBtn()->isEnabled());
    EXPECT_TRUE(w->StormCatCheck(1)->isChecked());  // first opening: category 1 only
    EXPECT_EQ(w->ScanWidthList()->currentIndex(), 5);

    // Without a box, a scan by criteria asks for one.
    w->ScanExecuteBtn()->click();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("You need to position your target area")));
    reporter.messages.clear();

    // A right click on New Orleans places a 300 nm (5 degree) box around it.
    ASSERT_TRUE(form->MapMouse()->RightRelease);
    form->MapMouse()->RightRelease(90.07f, 29.95f, QPoint(10, 10));
    Pump();
    EXPECT_EQ(ps.history.ScanBoxPlaced, -1);
    EXPECT_FLOAT_EQ(ps.history.Scan.TopLat, 29.95f + 2.5f);
    EXPECT_FLOAT_EQ(ps.history.Scan.RightLon, 90.07f - 2.5f);

    // 1960-1969, major hurricanes.
    w->ScanYearFromList()->setCurrentIndex(w->ScanYearFromList()->findText(QStringLiteral(" 1960")));
    w->ScanYearToList()->setCurrentIndex(w->ScanYearToList()->findText(QStringLiteral(" 1969")));
    EXPECT_FALSE(w->AllYearsCheck()->isChecked());
    w->StormCatCheck(1)->setChecked(false);
    for (int k = 3; k <= 5; ++k)
        w->StormCatCheck(k)->setChecked(true);
    w->ScanExecuteBtn()->click();
    Pump();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    QStringList lines;
    for (int i = 0; i < w->ResultsList()->count(); ++i) {
        lines << w->ResultsList()->item(i)->text();
        EXPECT_EQ(w->ResultsList()->item(i)->checkState(), Qt::Checked);
    }
    EXPECT_TRUE(lines.contains(QStringLiteral(" 1965 08/27 BETSY (cat  4)"))) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral(" 1969 08/14 CAMILLE (cat  5)")));
    EXPECT_TRUE(w->DisplayTrackBtn()->isEnabled());

    // Untick everything but Camille, then display.
    w->ClearAllCheck()->click();
    for (int i = 0; i < w->ResultsList()->count(); ++i)
        if (w->ResultsList()->item(i)->text().contains(QStringLiteral("CAMILLE")))
            w->ResultsList()->item(i)->setCheckState(Qt::Checked);
    EXPECT_TRUE(w->DisplayTrackBtn()->isEnabled());
    w->DisplayTrackBtn()->click();
    Pump();
    EXPECT_EQ(ScanWindow(), nullptr);  // closed
    EXPECT_EQ(ps.history.HistScanFormOpen, 0);
    EXPECT_EQ(ps.mainwindow.DisplayMode, 9);
    EXPECT_EQ(ps.history.ScanSelectedCount, 1);
    ASSERT_EQ(ps.history.ScanTracks.Index.size(), 1u);
    EXPECT_EQ(ps.history.ScanTracks.Index[0].PointCount, 36);     // 9 day lines
    EXPECT_FLOAT_EQ(ps.history.ScanTracks.Points[3].Lat, 19.4f);  // 08/14 18 UTC
    form->PlotStormOnMap();
    Pump();
    EXPECT_EQ(ps.history.HistScanPlotted, -1);
    // The display switches off and back on from the menu.
    Trigger("mainmenuHistoricalData(1)");
    EXPECT_EQ(ps.mainwindow.DisplayMode, 1);
    Trigger("mainmenuHistoricalData(1)");
    EXPECT_EQ(ps.mainwindow.DisplayMode, 9);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
}

TEST_F(TracksWiring, ClosingTheScanWindowReturnsToTheSingleTrack)
{
    Trigger("mainmenuHistoricalData(2)");
    HistoricalScanForm* w = ScanWindow();
    ASSERT_NE(w, nullptr);
    w->CancelBtn()->click();
    Pump();
    EXPECT_EQ(ps.mainwindow.DisplayMode, 1);
    EXPECT_EQ(ps.history.HistScanDisplayOn, 0);
    EXPECT_EQ(ps.history.HistScanFormOpen, 0);
    // A right click now no longer moves the box.
    const float top = ps.history.Scan.TopLat;
    form->MapMouse()->RightRelease(80.0f, 25.0f, QPoint(10, 10));
    Pump();
    EXPECT_EQ(ps.history.Scan.TopLat, top);
}

// The season chooser: the Atlantic offers its storm-file seasons newest
// first, then every track-file year; the Central Pacific, with no storm
// files here, offers nothing and "&Plot" only beeps.
TEST_F(TracksWiring, SeasonChooserListsTheYearsOfTheBasin)
{
    SelectYearForm dialog(ps.core.AppDir, 1, reporter, form.get());
    EXPECT_TRUE(dialog.BasinOption(0)->isChecked());
    EXPECT_EQ(dialog.YearList()->currentText(), QStringLiteral(" 2020"));
    EXPECT_EQ(dialog.YearList()->itemText(dialog.YearList()->count() - 1), QStringLiteral(" 1851"));
    EXPECT_EQ(dialog.AvblDataLabel()->text(), QStringLiteral("Available data goes back to year  1851"));
    dialog.BasinOption(2)->click();
    EXPECT_EQ(dialog.ChosenBasin(), 3);
    EXPECT_EQ(dialog.YearList()->count(), 0);
    EXPECT_EQ(dialog.AvblDataLabel()->text(), QStringLiteral("Available data goes back to year  1999"));
    dialog.OKBtn()->click();
    EXPECT_EQ(reporter.beeps, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.BasinOption(0)->click();
    dialog.YearList()->setCurrentIndex(dialog.YearList()->findText(QStringLiteral(" 1992")));
    dialog.OKBtn()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenYear(), 1992);
}

// Without some decade files the season chooser and the scan window name the
// missing files when they open and stay usable: the chooser offers the years
// that are there, the scan window's years stop where the files do, and a scan
// of all its years reads no missing file.
TEST_F(TracksWiring, MissingDecadeFilesAreNamedAndTheToolsStayUsable)
{
    QStringList removed;
    for (const char* name : {"data/1850satl.trk", "data/1900satl.trk", "data/1990satl.trk"}) {
        removed << app.File(QLatin1String(name));
        ASSERT_TRUE(QFile::remove(removed.back())) << name;
    }
    const QString expected = MissingTrackFilesMessage(removed);
    {
        SelectYearForm dialog(ps.core.AppDir, 1, reporter, form.get());
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_EQ(reporter.messages[0], expected);
        for (const QString& path : removed)
            EXPECT_TRUE(reporter.messages[0].contains(path));
        EXPECT_EQ(dialog.YearList()->findText(QStringLiteral(" 1995")), -1);
        EXPECT_NE(dialog.YearList()->findText(QStringLiteral(" 2005")), -1);
        dialog.YearList()->setCurrentIndex(dialog.YearList()->findText(QStringLiteral(" 1965")));
        dialog.OKBtn()->click();
        EXPECT_EQ(dialog.ChosenYear(), 1965);
    }
    reporter.messages.clear();

    Trigger("mainmenuHistoricalData(2)");
    HistoricalScanForm* w = ScanWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], expected);
    reporter.messages.clear();
    QComboBox* from = w->ScanYearFromList();
    EXPECT_EQ(from->itemText(from->count() - 1), QStringLiteral(" 2000"));
    EXPECT_TRUE(w->AllYearsCheck()->isChecked());
    w->StormNameText()->setText(QStringLiteral("KATRINA"));
    w->ScanExecuteBtn()->click();
    Pump();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    QStringList lines;
    for (int i = 0; i < w->ResultsList()->count(); ++i)
        lines << w->ResultsList()->item(i)->text();
    EXPECT_TRUE(lines.filter(QStringLiteral(" 2005 ")).size() == 1) << lines.join('|').toStdString();
}

}  // namespace
