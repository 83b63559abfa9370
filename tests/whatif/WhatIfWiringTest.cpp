// The What-IFs menu through the main window with Katrina 2005 advisory 26
// from the shipped program folder: the cone item switches to the cone
// display and the cone appears on the map, the affected list shows the Gulf
// counties, the ellipse starts at hour 9, and the alternate tracks are
// applied and restored.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include "EnvelopeFixtures.h"
#include "basemap/CountyConfig.h"
#include "basemap/MapColor.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "core/ui/ResultGrid.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "output/ui/GISFileForm.h"
#include "output/ui/OutputCommands.h"
#include "output/ui/ReportPrinting.h"
#include "state/ProgramState.h"
#include "support/GisFiles.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"
#include "track/ui/SelectCountyForm.h"
#include "whatif/WindEnvelopeFile.h"
#include "whatif/ui/ErrorSwathForm.h"
#include "whatif/ui/MEOWEffectsForm.h"
#include "whatif/ui/MEOWSelectForm.h"
#include "whatif/ui/WhatIfCommands.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

class WhatIfMenu : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.Start(
            testsupport::ProgramStart::Katrina26().Sized({1000, 700}).Showing(MapExtent{36, 96, 24, 80})));
        ASSERT_FALSE(state.map.Counties.empty());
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
    QPoint At(float lat, float lon) const
    {
        return MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(lat, lon);
    }
    static int WhiteAround(const QImage& img, QPoint p)
    {
        int n = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                n += img.valid(p + QPoint(dx, dy)) && (img.pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == 0xFFFFFF;
        return n;
    }
};

TEST_F(WhatIfMenu, ConeItemShowsTheConeOnTheMap)
{
    const QPoint eastOf24 = At(state.track.HourlyLat[24], state.track.HourlyLon[24] - 1.0f);
    EXPECT_LT(WhiteAround(MapImage(), eastOf24), 10) << "no cone before the command";
    Trigger("mainmenu_WhatIfs_Error");
    EXPECT_EQ(state.mainwindow.DisplayMode, 6);
    EXPECT_EQ(state.whatif.ErrorPlusWinds, 0);
    const QImage img = MapImage();
    img.save(QDir(testsupport::TestOutputDir()).filePath("whatif_menu_cone.png"));
    EXPECT_GT(WhiteAround(img, eastOf24), 30);
    EXPECT_TRUE(form->Action("mainmenu_WhatIfs_Error")->isChecked());
    // With the fringe the list's caption follows.
    Trigger("mainmenu_WhatIfs_ErrorPlusFringe");
    EXPECT_EQ(state.whatif.ErrorPlusWinds, -1);
    EXPECT_EQ(form->Action("mainmenu_WhatIfs_AffectedCone")->text(),
              QStringLiteral("Affected List - Average Error Cone + Winds"));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
}

TEST_F(WhatIfMenu, AffectedListShowsTheGulfCounties)
{
    state.whatif.LocalOnlyCone = -1;  // an earlier list's choice
    Trigger("mainmenu_WhatIfs_AffectedCone");
    ErrorSwathForm* list = form->Module<WhatIfCommands>()->ConeList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(state.mainwindow.PrintRequest, 6);
    EXPECT_EQ(state.mainwindow.DisplayMode, 6);
    EXPECT_EQ(state.whatif.LocalOnlyCone, 0);
    list->RunPendingCompute();
    // Docked like the other result lists, inside the map area: at the
    // docking place or, where it would cover the storm there, clear of it.
    const QRect opened = list->frameGeometry();
    EXPECT_GE(opened.left(),
              form->frameGeometry().left() + ResultGrid::TwipsToPixels(state.mainwindow.ListWindowLeft) - 1);
    EXPECT_FALSE(opened.intersects(form->KeptInView()));
    if (!QRect(form->DockedListPosition(), opened.size()).intersects(form->KeptInView()))
        EXPECT_EQ(opened.topLeft(), form->DockedListPosition());
    const ResultGrid& g = *list->Grid();
    ASSERT_GT(g.RowCount(), 5);
    QStringList names;
    for (int r = 1; r < g.RowCount(); ++r)
        names << g.TextMatrix(r, 0).simplified();
    ASSERT_FALSE(names.isEmpty());
    for (const char* county : {"LA Orleans", "MS Harrison", "MS Hinds"})
        EXPECT_TRUE(names.contains(QLatin1String(county))) << county;
    EXPECT_FALSE(names.contains(QStringLiteral("TX Harris")));
    EXPECT_FALSE(names.contains(QStringLiteral("FL Miami-Dade")));
    EXPECT_TRUE(list->windowTitle().startsWith(QStringLiteral("Forecast Error Swath - KATRINA # 26 - ")))
        << list->windowTitle().toStdString();
    EXPECT_TRUE(list->windowTitle().endsWith(QStringLiteral("Sort: Earliest    Scan: All")));
    // Earliest first: the hours never go back down the list.
    int last = -1;
    for (int r = 1; r < g.RowCount(); ++r) {
        const int c = g.RecordIndex(r);
        ASSERT_GE(c, 0);
        const int h = state.map.Counties[c].CPAHour == 0 ? 1000 : state.map.Counties[c].CPAHour;
        EXPECT_GE(h, last) << r;
        last = h;
    }
    // Closing the windows resets the print code.
    form->UnloadModelessForms();
    Pump();
    EXPECT_EQ(form->Module<WhatIfCommands>()->ConeList(), nullptr);
    EXPECT_EQ(state.mainwindow.PrintRequest, 0);
}

TEST_F(WhatIfMenu, EllipseStartsAtHourNineAndKeepsTheHourAfterwards)
{
    Trigger("mainmenu_WhatIfs_Ellipse");
    EXPECT_EQ(state.whatif.ErrorEllipseMode, -1);
    EXPECT_EQ(state.mainwindow.DisplayHour, 9);
    EXPECT_EQ(state.whatif.EllipseHour, 9);
    state.mainwindow.DisplayHour = 15;
    state.whatif.EllipseHour = 15;
    Trigger("mainmenu_WhatIfs_EllipsePlusFringe");
    EXPECT_EQ(state.mainwindow.DisplayHour, 15);
    EXPECT_EQ(state.whatif.ErrorPlusWinds, -1);
    EXPECT_TRUE(form->Action("mainmenu_WhatIfs_EllipsePlusFringe")->isChecked());
}

TEST_F(WhatIfMenu, LeftThenRightThenRestoreBringsBackTheOfficialTrack)
{
    const int advy = state.core.ActiveAdvy;
    const AdvyRec official = state.core.AdvyRecs[advy];
    Trigger("mainmenu_WhatIfs_TrackLeft");
    EXPECT_EQ(state.whatif.AltTrackActive, -1);
    EXPECT_EQ(state.whatif.AltTrackKind, 1);
    EXPECT_EQ(state.core.AdvyRecs[advy].StormName.trimmed(), QStringLiteral("ErrorLeft"));
    const float leftLon = state.core.AdvyRecs[advy].Points[2].Lon;
    EXPECT_GT(leftLon, official.Points[2].Lon) << "LEFT of a northward track lies west";
    EXPECT_FALSE(form->Action("mainmenu_WhatIfs_Error")->isEnabled());
    EXPECT_TRUE(form->Action("mainmenu_WhatIfs_RestoreOriginal")->isEnabled());
    Trigger("mainmenu_WhatIfs_TrackRight");
    EXPECT_EQ(state.whatif.AltTrackKind, 2);
    EXPECT_EQ(state.core.AdvyRecs[advy].StormName.trimmed(), QStringLiteral("ErrorRight"));
    EXPECT_LT(state.core.AdvyRecs[advy].Points[2].Lon, official.Points[2].Lon);
    // The hourly track follows the altered advisory.
    EXPECT_NEAR(state.track.HourlyLon[state.track.FcstPointHours[3]], state.core.AdvyRecs[advy].Points[2].Lon, 0.01);
    EXPECT_EQ(reporter.messages.size(), 2);
    EXPECT_TRUE(reporter.messages.value(0).startsWith(
        QStringLiteral("You have chosen an alternate track for this storm/advisory.")));
    Trigger("mainmenu_WhatIfs_RestoreOriginal");
    EXPECT_EQ(state.whatif.AltTrackActive, 0);
    EXPECT_EQ(state.core.AdvyRecs[advy], official);
    EXPECT_NEAR(state.track.HourlyLon[state.track.FcstPointHours[3]], official.Points[2].Lon, 0.01);
    EXPECT_TRUE(form->Action("mainmenu_WhatIfs_Error")->isEnabled());
}

TEST_F(WhatIfMenu, MainWindowRestoreLeavesTheAlternateTrack)
{
    const int advy = state.core.ActiveAdvy;
    const AdvyRec official = state.core.AdvyRecs[advy];
    Trigger("mainmenu_WhatIfs_TrackRight");
    ASSERT_NE(state.core.AdvyRecs[advy], official);
    form->RestoreOriginalTrack();
    EXPECT_EQ(state.core.AdvyRecs[advy], official);
}

TEST_F(WhatIfMenu, ConeOverTheMultiTrackDisplayKeepsIt)
{
    // One overlay storm, six degrees east of the displayed one.
    OverlayRec& o = state.plot.Overlays[1];
    o.State = 1;
    o.StormName = QStringLiteral("OTHER       ");
    for (int h = 0; h <= 120; ++h) {
        o.HourlyLat[h] = state.track.HourlyLat[h];
        o.HourlyLon[h] = state.track.HourlyLon[h] - 6.0f;
    }
    state.plot.OverlayPlotCount = 1;
    state.mainwindow.DisplayMode = 2;
    Trigger("mainmenu_WhatIfs_Error");
    EXPECT_EQ(state.mainwindow.DisplayMode, 2);
    EXPECT_EQ(state.whatif.ErrorConeMode, -1) << "asked again for the redraw";
    const QImage img = MapImage();
    EXPECT_GT(WhiteAround(img, At(state.track.HourlyLat[24], state.track.HourlyLon[24] - 1.0f)), 30);
    EXPECT_GT(WhiteAround(img, At(o.HourlyLat[24], o.HourlyLon[24] - 1.0f)), 30);
    EXPECT_EQ(state.mainwindow.DisplayMode, 2);
}

// Answers the county picker the direct hit opens: the county whose entry
// starts with the name in the named state, or Cancel.
void AnswerCountyPicker(const QString& stateName, const QString& county)
{
    QTimer::singleShot(0, [stateName, county] {
        auto* picker = qobject_cast<SelectCountyForm*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        if (county.isEmpty()) {
            picker->ClickCancel();
            return;
        }
        for (int i = 0; i < picker->StateList()->count(); ++i)
            if (picker->StateList()->item(i)->text().startsWith(stateName))
                picker->StateList()->setCurrentRow(i);
        picker->FillCounties();
        for (int i = 0; i < picker->CountyList()->count(); ++i)
            if (picker->CountyList()->item(i)->text().trimmed().startsWith(county))
                picker->CountyList()->setCurrentRow(i);
        picker->ClickOk();
    });
}

TEST_F(WhatIfMenu, DirectHitAimsAtTheChosenCountyAndCancelChangesNothing)
{
    const int advy = state.core.ActiveAdvy;
    const AdvyRec official = state.core.AdvyRecs[advy];
    AnswerCountyPicker({}, {});
    Trigger("mainmenu_WhatIfs_DirectHit");
    EXPECT_EQ(state.whatif.AltTrackActive, 0);
    EXPECT_EQ(state.core.AdvyRecs[advy], official);
    EXPECT_TRUE(reporter.messages.isEmpty());

    AnswerCountyPicker(QStringLiteral("Texas"), QStringLiteral("Galveston"));
    Trigger("mainmenu_WhatIfs_DirectHit");
    ASSERT_GE(state.track.SelectedCountyIdx, 0);
    const CountyRec& c = state.map.Counties[state.track.SelectedCountyIdx];
    EXPECT_EQ(c.CountyName.trimmed(), QStringLiteral("Galveston"));
    EXPECT_EQ(state.whatif.AltTrackActive, -1);
    EXPECT_EQ(state.whatif.AltTrackKind, 3);
    EXPECT_EQ(state.core.AdvyRecs[advy].StormName.trimmed(), QStringLiteral("DirectHit"));
    // Galveston lies west of the storm: the track heads west.
    EXPECT_GT(state.core.AdvyRecs[advy].Points[1].Lon, official.Points[0].Lon);
    EXPECT_GT(state.core.AdvyRecs[advy].Points[2].Lon, state.core.AdvyRecs[advy].Points[1].Lon);
    EXPECT_EQ(reporter.messages.size(), 1);
    Trigger("mainmenu_WhatIfs_RestoreOriginal");
    EXPECT_EQ(state.core.AdvyRecs[advy], official);
}

// The envelope files of a program folder, loaded as start-up loads them.
void LoadFixtureEnvelopes(ProgramState& state, WhatIfCommands& wiring, const testsupport::TempAppDir& app)
{
    testsupport::WriteAll(app.File("gulf.mew"), whatiftest::EnvelopeFileText(whatiftest::GulfFixture()));
    testsupport::WriteAll(app.File("se.mew"), whatiftest::EnvelopeFileText({}));
    testsupport::WriteAll(app.File("ne.mew"), whatiftest::EnvelopeFileText({}));
    wiring.LoadEnvelopes();
    ASSERT_EQ(state.whatif.Envelopes.MEOWCount, 2);
}

// Answers the envelope dialog when it shows: OK on the row given (-1: the
// preselected row) or Cancel.
void AnswerEnvelopeDialog(bool ok, int row = -1)
{
    QTimer::singleShot(0, [ok, row] {
        auto* d = qobject_cast<MEOWSelectForm*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        if (!ok) {
            d->ClickCancel();
            return;
        }
        if (row >= 0)
            d->List()->setCurrentRow(row);
        d->ClickOk();
    });
}

TEST_F(WhatIfMenu, EnvelopeItemDrawsTheChosenEnvelopeAndCancelKeepsTheDisplay)
{
    LoadFixtureEnvelopes(state, *form->Module<WhatIfCommands>(), app);
    // This main window has no geography loaded, so the classes have no
    // land to show on; the envelope display's legend band shows the mode.
    const QRgb rgb80 = ToQColor(state.core.Settings.Colors.SlotColor[MEOW80Slot]).rgb() & 0xFFFFFF;
    auto count80 = [&](const QImage& img) {
        int n = 0;
        for (int y = 0; y < 40 && y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == rgb80;
        return n;
    };
    EXPECT_LT(count80(MapImage()), 20) << "no envelope legend before the command";
    // Katrina at 26 wants the Gulf envelope of 125 kt at 17 kt, which the
    // fixture does not hold: its nearest, 125 kt at 12 kt, is taken.
    AnswerEnvelopeDialog(true);
    Trigger("mainmenu_WhatIfs_MEOWs");
    EXPECT_EQ(state.mainwindow.DisplayMode, 4);
    EXPECT_EQ(state.whatif.Envelopes.MEOWBasin, kMEOWGulf);
    EXPECT_EQ(state.whatif.Envelopes.MEOWMaxWind, 125);
    EXPECT_EQ(state.whatif.Envelopes.MEOWFwdSpeed, 12);
    const QImage img = MapImage();
    img.save(QDir(testsupport::TestOutputDir()).filePath("whatif_menu_envelope.png"));
    EXPECT_GT(count80(img), 40);
    EXPECT_TRUE(form->Action("mainmenu_WhatIfs_MEOWs")->isChecked());

    // The combined display, cancelled: the envelope display stays.
    AnswerEnvelopeDialog(false);
    Trigger("mainmenu_WhatIfs_Combined");
    EXPECT_EQ(state.mainwindow.DisplayMode, 4);
    EXPECT_EQ(state.whatif.Envelopes.MEOWMaxWind, 125);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
}

// The shipped envelopes, computed from the inland decay model over the
// shipped coastline: the Gulf envelope of 125 kt at 17 kt, preselected for
// Katrina at 26, lists the parishes and counties of the landfall.
TEST_F(WhatIfMenu, ShippedEnvelopesListTheLandfallCounties)
{
    form->Module<WhatIfCommands>()->LoadEnvelopes();
    ASSERT_EQ(state.whatif.Envelopes.MEOWCount, 52);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    AnswerEnvelopeDialog(true);
    Trigger("mainmenu_WhatIfs_AffectedMEOWs");
    EXPECT_EQ(state.whatif.Envelopes.MEOWBasin, kMEOWGulf);
    EXPECT_EQ(state.whatif.Envelopes.MEOWMaxWind, 125);
    EXPECT_EQ(state.whatif.Envelopes.MEOWFwdSpeed, 17);
    MEOWEffectsForm* list = form->Module<WhatIfCommands>()->EnvelopeList();
    ASSERT_NE(list, nullptr);
    list->RunPendingCompute();
    EXPECT_GT(list->ListedCount(), 20);
    EXPECT_TRUE(list->windowTitle().startsWith("MEOW Gulf Approach - Max Wind ")) << list->windowTitle().toStdString();
    bool orleans = false;
    for (int r = 1; r <= list->ListedCount(); ++r)
        orleans = orleans || list->Grid()->TextMatrix(r, 0).startsWith(QLatin1String("LA Orleans"));
    EXPECT_TRUE(orleans);
}

TEST_F(WhatIfMenu, EnvelopeListOpensDockedWithTheReachedCounties)
{
    LoadFixtureEnvelopes(state, *form->Module<WhatIfCommands>(), app);
    AnswerEnvelopeDialog(true, 0);
    Trigger("mainmenu_WhatIfs_AffectedMEOWs");
    MEOWEffectsForm* list = form->Module<WhatIfCommands>()->EnvelopeList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(state.mainwindow.PrintRequest, 3);
    list->RunPendingCompute();
    EXPECT_GT(list->ListedCount(), 5);
    EXPECT_EQ(state.whatif.MEOWAffectedCount, list->ListedCount());
    EXPECT_TRUE(list->windowTitle().startsWith("MEOW Gulf Approach - Max Wind 125kt (144mph)"))
        << list->windowTitle().toStdString();
    // Weakest class first after the first computation.
    ResultGrid* g = list->Grid();
    EXPECT_TRUE(g->TextMatrix(1, 1).startsWith(">=035")) << g->TextMatrix(1, 1).toStdString();
    EXPECT_EQ(g->CellBack(1, 0), QColor(0, 255, 255));
    list->SortRows(MEOWEffectsForm::SortBy::Strongest);
    EXPECT_TRUE(g->TextMatrix(1, 1).startsWith(">=080")) << g->TextMatrix(1, 1).toStdString();
    EXPECT_EQ(g->CellFore(1, 1), QColor(255, 255, 255));
    EXPECT_EQ(g->CellBack(1, 1), QColor(255, 0, 0));
    // A storm-file load clears the choice: the next Update lists nobody.
    state.whatif.Envelopes.MEOWBasin = 0;
    list->ClickUpdate();
    EXPECT_EQ(list->ListedCount(), 0);
    EXPECT_EQ(g->TextMatrix(1, 0), "NONE Affected");
    list->close();
    Pump();
    EXPECT_EQ(state.mainwindow.PrintRequest, 0);
}

TEST_F(WhatIfMenu, CombinedListShowsConeCountiesReachedByTheEnvelope)
{
    LoadFixtureEnvelopes(state, *form->Module<WhatIfCommands>(), app);
    AnswerEnvelopeDialog(true, 0);
    Trigger("mainmenu_WhatIfs_AffectedCombined");
    ErrorSwathForm* list = form->Module<WhatIfCommands>()->ConeList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(state.mainwindow.DisplayMode, 7);
    EXPECT_EQ(state.mainwindow.PrintRequest, 7);
    list->RunPendingCompute();
    ASSERT_GT(list->ListedCount(), 0);
    EXPECT_TRUE(list->windowTitle().startsWith("KATRINA # 26  AVG ERROR -AND- GULF MEOW"))
        << list->windowTitle().toStdString();
    EXPECT_TRUE(list->windowTitle().endsWith(" Loc."));
    ResultGrid* g = list->Grid();
    for (int r = 1; r <= list->ListedCount(); ++r)
        EXPECT_TRUE(g->TextMatrix(r, 4).startsWith(">")) << g->TextMatrix(r, 4).toStdString();
}

// Fault: File, Export to GIS never offered the envelope shown, and an
// export of it was refused. The shipped Gulf envelope of 125 kt at 17 kt
// (Katrina's at 26) becomes one polygon per class drawn, named by its mph
// label, which GDAL reads back.
TEST_F(WhatIfMenu, EnvelopeShownIsExportedToGisFiles)
{
    form->Module<WhatIfCommands>()->LoadEnvelopes();
    AnswerEnvelopeDialog(true);
    Trigger("mainmenu_WhatIfs_MEOWs");
    ASSERT_EQ(state.mainwindow.DisplayMode, 4);
    ASSERT_EQ(state.whatif.Envelopes.MEOWMaxWind, 125);
    ASSERT_EQ(state.whatif.Envelopes.MEOWFwdSpeed, 17);
    // The classes of the envelope that hold points, weakest first.
    const WindEnvelopeData& d = state.whatif.Envelopes;
    std::vector<QByteArray> labels;
    std::vector<size_t> sizes;
    const char* const kLabels[] = {"39", "58", "74", "92", "109", "127"};
    for (int contour = 1; contour <= 6; ++contour) {
        const std::vector<MEOWPointRec> pts =
            EnvelopeContour(*d.RegionPoints(kMEOWGulf), d.MEOWMaxWind, d.MEOWFwdSpeed, contour);
        if (pts.empty())
            continue;
        labels.push_back(kLabels[contour - 1]);
        sizes.push_back(pts.size());
    }
    ASSERT_GE(labels.size(), 3u);

    OutputCommands* out = form->Module<OutputCommands>();
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out->Hooks(), nullptr);
    int filter = 1;
    out->Hooks()->ChooseSaveFile = [&](const SaveFileRequest& r) {
        EXPECT_EQ(r.FileName, QStringLiteral("mew14420"));  // 144 mph, 20 mph
        return SaveFileChoice{app.File(r.FileName), filter};
    };
    const QString entry = QStringLiteral("Gulf MEOW - 144 mph max wind, 20 mph fwd speed (polygons)");
    auto exportEnvelope = [&] {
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
        EXPECT_TRUE(offered) << entry.toStdString();
    };
    exportEnvelope();
    EXPECT_TRUE(state.output.GISExportPath.isEmpty()) << "the export completed";
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    const QByteArray dbf = testsupport::ReadAll(app.File("mew14420.dbf"));
    ASSERT_EQ(dbf.size(), 65 + 12 * static_cast<int>(labels.size()) + 1);
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(dbf.mid(65 + 12 * static_cast<int>(i), 12).trimmed(), labels[i]);

    filter = 2;
    exportEnvelope();
    QByteArray mid;
    for (const QByteArray& l : labels)
        mid += l + "\r\n";
    EXPECT_EQ(testsupport::ReadAll(app.File("mew14420.mid")), mid);
    const QByteArray mif = testsupport::ReadAll(app.File("mew14420.mif"));
    EXPECT_TRUE(mif.contains(QByteArray("Region 1\r\n  ") + QByteArray::number(qulonglong(sizes[0])) + "\r\n"));

    // The combined cone and envelope display offers it too; the export
    // draws the envelope display once to write it.
    AnswerEnvelopeDialog(true);
    Trigger("mainmenu_WhatIfs_Combined");
    ASSERT_EQ(state.mainwindow.DisplayMode, 7);
    filter = 3;
    exportEnvelope();
    EXPECT_EQ(state.mainwindow.DisplayMode, 7) << "the display shown stays";
    EXPECT_TRUE(state.output.GISExportPath.isEmpty()) << "the export completed";
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    const QByteArray gen = testsupport::ReadAll(app.File("mew14420.gen"));
    for (const QByteArray& l : labels)
        EXPECT_TRUE(gen.contains(l + " AUTO\r\n")) << l.toStdString();

    REQUIRE_OGRINFO();
    const std::optional<QString> info = testsupport::OgrInfo(app.File("mew14420.shp"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains("Geometry: Polygon")) << info->toStdString();
    EXPECT_TRUE(info->contains(QStringLiteral("Feature Count: %1").arg(labels.size()))) << info->toStdString();
    for (const QByteArray& l : labels)
        EXPECT_TRUE(info->contains(") = " + QString::fromLatin1(l))) << l.toStdString();
    EXPECT_FALSE(info->contains("ERROR")) << info->toStdString();
}

// The envelope files of the program folder are read on the first use of
// the envelopes after start-up, once: the shipped ones, or others put in their
// place. A folder without any says nothing about envelopes.
TEST(WhatIfStartup, EnvelopesLoadOnFirstUseWhenInstalledAndAreNoErrorWhenAbsent)
{
    App();
    enum class Files { Shipped, Other, None };
    for (const Files files : {Files::Shipped, Files::Other, Files::None}) {
        SCOPED_TRACE(files == Files::Shipped ? "shipped envelope files"
                     : files == Files::Other ? "other envelope files installed"
                                             : "no envelope files");
        testsupport::StartedProgram program;
        const testsupport::TempAppDir& app = program.Folder();
        if (files != Files::Shipped)
            for (const char* f : {"gulf.mew", "se.mew", "ne.mew"})
                QFile::remove(app.File(QLatin1String(f)));
        if (files == Files::Other)
            testsupport::WriteAll(app.File(QStringLiteral("gulf.mew")),
                                  whatiftest::EnvelopeFileText(whatiftest::GulfFixture()));
        ASSERT_TRUE(program.Start());
        ProgramState& ps = program.State();
        RecordingReporter& said = program.Said();
        AppSession& session = program.Session();
        ASSERT_NE(session.Form(), nullptr);
        QAction* display = session.Form()->Action(QStringLiteral("mainmenu_WhatIfs_MEOWs"));
        ASSERT_NE(display, nullptr);
        AnswerEnvelopeDialog(false);
        display->trigger();
        const int expected = files == Files::Shipped ? 52 : files == Files::Other ? 2 : 0;
        EXPECT_EQ(ps.whatif.Envelopes.MEOWCount, expected);
        int envelopeMessages = 0;
        for (const QString& m : said.messages)
            envelopeMessages += m.contains(QStringLiteral(".mew"), Qt::CaseInsensitive) ? 1 : 0;
        // The folder with only the Gulf file names the two regions missing.
        EXPECT_EQ(envelopeMessages, files == Files::Other ? 2 : 0) << said.messages.join('\n').toStdString();
        // Read once: a later use neither reads again nor reports again.
        for (const char* f : {"gulf.mew", "se.mew", "ne.mew"})
            QFile::remove(app.File(QLatin1String(f)));
        const qsizetype before = said.messages.size();
        AnswerEnvelopeDialog(false);
        display->trigger();
        EXPECT_EQ(ps.whatif.Envelopes.MEOWCount, expected);
        EXPECT_EQ(said.messages.size(), before) << said.messages.join('\n').toStdString();
    }
}

// Fault: the envelope dialog opened on the Gulf's weakest envelope (65 kt,
// 8 kt) for every strong or moving storm, and on a Gulf envelope for storms
// off the Southeast: the shipped files held other classes than the dialog
// names. Each storm, as the program shows it after start-up, opens the
// dialog on the envelope of its approach, its highest forecast wind and its
// mean forward speed over 36 hours, and OK takes that one.
struct PreselectedEnvelopeCase {
    const char* stormFile;
    int advisory;
    int basin, wind, speed;
};

void PrintTo(const PreselectedEnvelopeCase& c, std::ostream* os)
{
    *os << c.stormFile << " #" << c.advisory;
}

class ShippedStormEnvelope : public ::testing::TestWithParam<PreselectedEnvelopeCase> {};

TEST_P(ShippedStormEnvelope, DialogOpensOnTheStormsOwnEnvelope)
{
    const PreselectedEnvelopeCase& c = GetParam();
    App();
    testsupport::StartedProgram program;
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().Opening(QLatin1String(c.stormFile)).AtAdvisory(c.advisory)));
    ProgramState& ps = program.State();
    const QString wantedTitle = MEOWCatalogueTitle(c.basin, c.wind, c.speed);
    QString shown;
    bool selected = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<MEOWSelectForm*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        if (QListWidgetItem* item = d->List()->currentItem()) {
            shown = item->text();
            selected = item->isSelected();
        }
        d->ClickOk();
    });
    QAction* display = program.Form().Action(QStringLiteral("mainmenu_WhatIfs_MEOWs"));
    ASSERT_NE(display, nullptr);
    display->trigger();
    Pump();
    EXPECT_EQ(ps.whatif.Envelopes.MEOWCount, 52);
    EXPECT_EQ(shown, wantedTitle) << "NHCMaxWind " << ps.track.NHCMaxWind << " kt, MeanSpeed36 " << ps.track.MeanSpeed36
                                  << " kt at " << ps.track.HourlyLat[0] << "N " << ps.track.HourlyLon[0] << "W";
    EXPECT_TRUE(selected);
    EXPECT_EQ(ps.whatif.Envelopes.MEOWBasin, c.basin);
    EXPECT_EQ(ps.whatif.Envelopes.MEOWMaxWind, c.wind);
    EXPECT_EQ(ps.whatif.Envelopes.MEOWFwdSpeed, c.speed);
    EXPECT_EQ(ps.mainwindow.DisplayMode, 4);
}

INSTANTIATE_TEST_SUITE_P(Storms, ShippedStormEnvelope,
                         ::testing::Values(
                             // 25.5 N 80.7 W, over the Everglades: the Southeast approach; 85 kt
                             // forecast for 29/0000Z; about 5 kt westward.
                             PreselectedEnvelopeCase{"data/K_2005.STM", 10, kMEOWSoutheast, 85, 8},
                             // 25.1 N 86.8 W; 130 kt forecast; about 10 kt to the north-west.
                             PreselectedEnvelopeCase{"data/K_2005.STM", 20, kMEOWGulf, 125, 12},
                             // 28.8 N 89.6 W, 130 kt, then 15 kt and faster inland.
                             PreselectedEnvelopeCase{"data/K_2005.STM", 26, kMEOWGulf, 125, 17},
                             // 26.1 N 70.2 W, 105 kt, about 8 kt to the north-west.
                             PreselectedEnvelopeCase{"data/I_2003.STM", 40, kMEOWSoutheast, 105, 8},
                             // 25.9 N 95.4 W, 105 kt forecast, slowing to a stall at the coast.
                             PreselectedEnvelopeCase{"data/H_2017.STM", 20, kMEOWGulf, 105, 8}),
                         [](const ::testing::TestParamInfo<PreselectedEnvelopeCase>& info) {
                             return QString::fromLatin1(info.param.stormFile).mid(5, 1).toStdString() +
                                    std::to_string(info.param.advisory);
                         });

}  // namespace
