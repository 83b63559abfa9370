// The shelter list printed through the main window's print dialog: the
// list's Print button opens "Print Options" on the shelter list, the text
// file holds the list's caption and every shelter row, and the printed page
// carries the list's legend where other lists name their advisory. And the
// Utilities item "Raster Graphics Viewer..." opening the viewer on a special
// map of the program folder with the normal pointer, and on the special maps
// the program folder ships.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include "basemap/CountyConfig.h"
#include "core/Basin.h"
#include "core/LegacyText.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "core/ui/ResultGrid.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "output/ui/OutputCommands.h"
#include "output/ui/PrintSelectForm.h"
#include "output/ui/RasterViewForm.h"
#include "output/ui/ReportPrinting.h"
#include "shelters/ShelterFile.h"
#include "shelters/ui/ShelterListForm.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

// The program folder, state, reporter and main form come from ProgramParts. SetUp starts the
// program, fills in two shelters and replaces what would need a user or a device: the save dialog
// gets a fixed answer and the printer writes a PDF. The tests then drive the real list and the
// real print dialog.
class ShelterListPrint : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        // A failed ASSERT in SetUp makes the test body be skipped, while TearDown still runs.
        ASSERT_TRUE(program.Start(testsupport::ProgramStart().Sized({1000, 700})));

        state.shelters.Shelters = NewShelterArray(2);
        state.shelters.ShelterCount = 2;
        const char* rows[2][5] = {{"North High", "12 Main St", "Yes", "100", "250"},
                                  {"South Gym", "1 Bay Rd", "No", "0", "400"}};
        for (int i = 0; i < 2; ++i) {
            // Shelter records are counted from 1: row 0 goes to slot 1 and row 1 to slot 2, so
            // slot 0 is left unfilled.
            ShelterRec& rec = state.shelters.Shelters[static_cast<size_t>(i + 1)];
            StoreField(rec, &ShelterRec::FacilityName, rows[i][0]);
            StoreField(rec, &ShelterRec::StreetAddress, rows[i][1]);
            StoreField(rec, &ShelterRec::OpenStatus, rows[i][2]);
            StoreField(rec, &ShelterRec::Population, rows[i][3]);
            StoreField(rec, &ShelterRec::Capacity, rows[i][4]);
        }
        StoreField(state.shelters.Shelters[1], &ShelterRec::CountyCode, "FL057");
        StoreField(state.shelters.Shelters[1], &ShelterRec::CountyName, "Hillsborough");

        form->UpdateMenuChecks();
        // A plain pointer obtained from the main form; the fixture does not own it.
        out = form->Module<OutputCommands>();
        ASSERT_NE(out, nullptr);
        ASSERT_NE(out->Hooks(), nullptr);
        textPath = app.File(QStringLiteral("shelters.txt"));
        // textPath is read when the dialog would open, so the tests find the saved text under the
        // same path.
        out->Hooks()->ChooseSaveFile = [this](const SaveFileRequest&) { return SaveFileChoice{textPath, 1}; };
        out->Printer()->setOutputFormat(QPrinter::PdfFormat);
        out->Printer()->setOutputFileName(app.File(QStringLiteral("shelters.pdf")));
    }
    void TearDown() override
    {
        // The list has the main form as its parent. Destroying the form first would delete the
        // list as a Qt child, and the unique_ptr would then delete it a second time.
        list.reset();
        form.reset();
        Pump();
    }

    // The shelter list as the shelter editor opens it over the main window.
    void OpenList()
    {
        ShelterListForm::Hooks h;
        // These two hooks are the list's link to the main window: one notes in the program state
        // which list wants printing, the other opens the print dialog that reads the request.
        h.SetPrintRequest = [this](int code) { state.mainwindow.PrintRequest = static_cast<int16_t>(code); };
        OutputCommands* o = out;
        h.ShowPrintDialog = [o] { o->OpenPrintDialog(); };
        list = std::make_unique<ShelterListForm>(form.get(), state.shelters, reporter, std::move(h));
        list->show();
        // Runs the work the list still has pending at once, so the rows don't depend on how soon
        // the event loop gets to it.
        list->RunPendingCompute();
        Pump();
    }

    // Presses the list's Print button and answers the modal dialog.
    bool PrintThroughDialog(bool toFile)
    {
        bool seen = false;
        // The click below does not return while the print dialog is open, so the dialog has to be
        // answered from inside its own event loop. This timer looks for it every 10 ms and must be
        // started before the click.
        QTimer probe;
        int ticks = 0;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            PrintSelectForm* dlg = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<PrintSelectForm*>(w); d && d->isVisible())
                    dlg = d;
            // If no print dialog has turned up after 500 ticks, about 5 seconds, whatever modal
            // window is open gets closed. The click can then return and the test fails instead of
            // hanging.
            if (!dlg) {
                if (++ticks > 500)
                    if (QWidget* m = QApplication::activeModalWidget())
                        m->close();
                return;
            }
            // Stopped before ClickOk, because printing may run events and a further tick would
            // answer the dialog twice.
            probe.stop();
            seen = true;
            // Read before the dialog is answered: the first choice must be both available and
            // already selected for the list to count as offered.
            listOffered = dlg->PrintWhatBtn[0]->isEnabled() && dlg->PrintWhatBtn[0]->isChecked();
            dlg->PrintExtentBtn[1]->setChecked(true);
            // Option 1 prints to a text file, option 0 to the printer.
            dlg->PrintToOption[toFile ? 1 : 0]->setChecked(true);
            dlg->ClickOk();
        });
        probe.start(10);
        list->PrintButton()->click();
        Pump();
        return seen;
    }

    std::unique_ptr<ShelterListForm> list;
    OutputCommands* out = nullptr;
    QString textPath;
    bool listOffered = false;
};

TEST_F(ShelterListPrint, PrintButtonSavesTheListAsText)
{
    OpenList();
    // Opening the list is enough to set the request code; the Print button has not been pressed
    // yet.
    ASSERT_EQ(state.mainwindow.PrintRequest, ShelterListForm::kPrintCode);
    ASSERT_TRUE(PrintThroughDialog(true));
    EXPECT_TRUE(listOffered);
    const std::optional<QStringList> lines = ReadLegacyTextLines(textPath);
    ASSERT_TRUE(lines.has_value()) << textPath.toStdString();
    ASSERT_GE(lines->size(), 6);
    EXPECT_EQ((*lines)[0], list->windowTitle());
    EXPECT_TRUE((*lines)[1].startsWith(QStringLiteral("Based on Advisory issued ")));
    const QString all = lines->join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("North High")));
    EXPECT_TRUE(all.contains(QStringLiteral("South Gym")));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
}

TEST_F(ShelterListPrint, PrintedPageCarriesTheLegend)
{
    OpenList();
    ASSERT_FALSE(list->Legend()->text().isEmpty());
    // The hooks are called directly first, because the legend cannot easily be read back out of a
    // PDF. The print run that follows is checked just by its file having content.
    PrintHooks& hooks = *out->Hooks();
    const std::optional<ReportGrid> grid = hooks.OpenListGrid();
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->Title, list->windowTitle());
    ReportContext ctx = ReportContextOf(state);
    // CompleteContext must be set before it is called; the context built from the state then gets
    // the legend of the open list.
    ASSERT_TRUE(hooks.CompleteContext);
    hooks.CompleteContext(ctx);
    EXPECT_EQ(ctx.LegendCaption, list->Legend()->text());

    ASSERT_TRUE(PrintThroughDialog(false));
    EXPECT_GT(QFileInfo(app.File(QStringLiteral("shelters.pdf"))).size(), 0);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
}

// The shipped parish file is a sample set: the printed list's title, the
// list's caption, says SAMPLE DATA first.
TEST_F(ShelterListPrint, ThePrintedSampleListSaysSampleData)
{
    // A return of false is the good outcome here, as the checks that follow rely on the loaded
    // data. The file replaces the two shelters from SetUp and has to be read before the list
    // opens, since the caption is made from it.
    ASSERT_FALSE(LoadShelterFile(state.shelters, app.Path(), QStringLiteral("LA071.SHL"), reporter));
    ASSERT_TRUE(state.shelters.Sample);
    OpenList();
    ASSERT_TRUE(PrintThroughDialog(true));
    const std::optional<QStringList> lines = ReadLegacyTextLines(textPath);
    ASSERT_TRUE(lines.has_value()) << textPath.toStdString();
    ASSERT_GE(lines->size(), 6);
    EXPECT_TRUE((*lines)[0].startsWith(QStringLiteral("SAMPLE DATA - Shelters for LA ORLEANS ")))
        << (*lines)[0].toStdString();
    EXPECT_TRUE(lines->join('\n').contains(QStringLiteral("SAMPLE Shelter 1")));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
}

// Closing hides the list, but the fixture still owns the object. The request code is set again by
// hand to show that the code alone is not enough: a list that is no longer open gives no grid.
TEST_F(ShelterListPrint, ClosedListIsNotPrinted)
{
    OpenList();
    list->close();
    Pump();
    state.mainwindow.PrintRequest = ShelterListForm::kPrintCode;
    EXPECT_FALSE(out->Hooks()->OpenListGrid().has_value());
}

TEST_F(ShelterListPrint, UtilitiesItemOpensTheRasterViewer)
{
    // Only this map in the folder: the shipped ones go.
    QDir(app.File(QStringLiteral("maps"))).removeRecursively();
    QDir(app.Path()).mkpath(QStringLiteral("maps"));
    // A colour unlikely to come from anywhere else shows that the picture on screen is this file.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    ASSERT_TRUE(img.save(app.File(QStringLiteral("maps/LA071S01.PNG")), "PNG"));
    QAction* item = form->Action(QStringLiteral("mainmenu_Utilities_RasterGraphics"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());

    bool seen = false;
    QString caption;
    QColor shown;
    // Starts as true so that the check for the normal pointer fails if the probe never gets to
    // read it.
    bool waitPointer = true;
    QTimer probe;
    int ticks = 0;
    // trigger() does not return until the viewer is closed, so this probe works as in
    // PrintThroughDialog: it finds the viewer from a timer, copies what the test needs into locals
    // and closes it. The checks come after, when the viewer may no longer be used.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        RasterViewForm* viewer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<RasterViewForm*>(w); v && v->isVisible())
                viewer = v;
        if (!viewer) {
            if (++ticks > 500)
                if (QWidget* m = QApplication::activeModalWidget())
                    m->close();
            return;
        }
        probe.stop();
        seen = true;
        caption = viewer->windowTitle();
        shown = viewer->Image().isNull() ? QColor() : viewer->Image().pixelColor(0, 0);
        // No override cursor means that the wait pointer was taken back by the time the viewer
        // shows.
        waitPointer = QApplication::overrideCursor() != nullptr;
        viewer->close();
    });
    probe.start(10);
    item->trigger();
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Marovane Raster Graphics Viewer - "))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(QStringLiteral("LA071S01.PNG"))) << caption.toStdString();
    EXPECT_EQ(shown, QColor(Qt::magenta));
    EXPECT_FALSE(waitPointer);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
}

// The shipped folder's special maps: the county route maps of the landfall,
// two sheets each, listed by state and county; the viewer opens on the first,
// steps to its second sheet, and each image carries its SAMPLE DATA band.
TEST_F(ShelterListPrint, UtilitiesItemListsTheShippedSpecialMaps)
{
    // The county table, as start-up reads it: the list names each map's county.
    int16_t alert = 0;
    GetCountyConfig(state.map, state.core.AppDir, state.core.Settings, alert, reporter);
    // With an empty county table the entries could not name their counties, and the failures below
    // would be misleading.
    ASSERT_GT(state.map.CountyCount(), 0);
    QAction* item = form->Action(QStringLiteral("mainmenu_Utilities_RasterGraphics"));
    ASSERT_NE(item, nullptr);
    QStringList entries;
    QString firstCaption, nextCaption;
    QImage first, second;
    bool nextEnabled = false;
    QTimer probe;
    int ticks = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        RasterViewForm* viewer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<RasterViewForm*>(w); v && v->isVisible())
                viewer = v;
        if (!viewer) {
            if (++ticks > 500)
                if (QWidget* m = QApplication::activeModalWidget())
                    m->close();
            return;
        }
        probe.stop();
        for (int i = 0; i < viewer->MapsCombo()->count(); ++i)
            entries.append(viewer->MapsCombo()->itemText(i));
        firstCaption = viewer->windowTitle();
        // A copy of its own, so that stepping to the next sheet and closing the viewer leave it
        // untouched.
        first = viewer->Image().copy();
        nextEnabled = viewer->NextBtn()->isEnabled();
        viewer->Next();
        nextCaption = viewer->windowTitle();
        second = viewer->Image().copy();
        viewer->close();
    });
    probe.start(10);
    item->trigger();
    Pump();
    // Nine counties with two sheets each make 18 entries.
    ASSERT_EQ(entries.size(), 18) << entries.join('\n').toStdString();
    // The county name is padded to 20 characters: "Orleans" has 7 letters and is followed by 13
    // blanks, then by the blank that starts the map kind.
    EXPECT_TRUE(entries.contains(QStringLiteral("LA071T01.PNG - LA ") + QStringLiteral("Orleans").leftJustified(20) +
                                 QStringLiteral(" Transp. Routes")))
        << entries.join('\n').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("MS047T02.PNG - MS ") + QStringLiteral("Harrison").leftJustified(20) +
                                 QStringLiteral(" Transp. Routes")));
    for (const QString& e : entries)
        EXPECT_TRUE(e.contains(QLatin1String(" - "))) << "every map names a county of the table: " << e.toStdString();
    // A map name is 12 characters long, as in LA071T01.PNG. Its first 6, LA071T, name the series,
    // so adding "02.PNG" gives the second sheet whichever county comes first.
    const QString firstFile = entries[0].left(12);
    EXPECT_TRUE(firstCaption.endsWith(firstFile)) << firstCaption.toStdString();
    EXPECT_TRUE(nextEnabled) << "two sheets";
    EXPECT_TRUE(nextCaption.endsWith(firstFile.left(6) + QStringLiteral("02.PNG"))) << nextCaption.toStdString();
    for (const QImage* img : {&first, &second}) {
        ASSERT_FALSE(img->isNull());
        EXPECT_EQ(img->size(), QSize(960, 720));
        // The red SAMPLE DATA band across the bottom.
        EXPECT_EQ(img->pixelColor(4, img->height() - 4), QColor(200, 0, 0));
        // Land and water of the base map under the title.
        QSet<QRgb> colours;
        // Samples every seventh pixel from row 80 to row 675, which leaves out the title and the
        // band. More than four colours tell a drawn map from a blank sheet.
        for (int y = 80; y < img->height() - 40; y += 7)
            for (int x = 0; x < img->width(); x += 7)
                colours.insert(img->pixel(x, y));
        EXPECT_GT(colours.size(), 4);
    }
    // Compares the pixels, so Next must have changed the picture and not just the caption.
    EXPECT_NE(first, second);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
}

}  // namespace
