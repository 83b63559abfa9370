// The raster image viewer offscreen over a program folder whose "maps"
// folder holds PNG pictures written here under special-map names: the list,
// sheets stepped with Next and Previous, a sheet missing from the series, a
// damaged file, no maps at all, the map shown last at the next opening, the
// zoom, Open, Save As in two formats and printing to a PDF file.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include "basemap/CountyRec.h"
#include "core/Reporter.h"
#include "output/RasterImage.h"
#include "output/ui/RasterViewForm.h"
#include "support/TestSupport.h"

namespace {

// Widgets can't exist without a QApplication, and a process may hold just one, so it is built on
// the first call and shared by the tests here. argc and argv are static because Qt keeps referring
// to them for as long as the application object lives.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_output_raster";
    static char* argv[] = {name, nullptr};
    // Held by pointer and not deleted, so no application destructor runs among the static
    // destructors at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// One solid colour lets a test tell which file is on show from a single pixel. PNG is lossless and
// RGB32 carries no alpha, so the colour reads back exactly.
QImage Picture(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// The view state belongs to the fixture and not to the viewer, so it survives Open() being called
// twice in one test; that is how the tests check what one opening passes on to the next. The
// viewer is declared last and would therefore be destroyed before the objects it was built from.
class RasterView : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        QDir(app.Path()).mkpath(QStringLiteral("maps"));
        QDir(app.Path()).mkpath(QStringLiteral("images"));
        // The single county matches the FL086 prefix of the map names written below. Its name is
        // padded with blanks to 20 characters, and the list text expected later shows that
        // padding.
        counties.resize(1);
        counties[0].CountyCode = QStringLiteral("FL086");
        counties[0].CountyName = QStringLiteral("Miami-Dade          ");
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(app.File(QStringLiteral("viewer.pdf")));
        // The answer is read when the dialog would open, so a test can change openAnswer after the
        // viewer exists. Left unset, it stands for a cancelled dialog.
        hooks.ChooseOpenFile = [this](const QString& title, const QString& folder, const QString&) {
            openTitles << title;
            openFolders << folder;
            return openAnswer;
        };
        // The request is recorded before the answer goes back, which lets a test check the title,
        // filter and index the viewer offered.
        hooks.ChooseSaveFile = [this](const SaveFileRequest& r) {
            saveRequests.push_back(r);
            return saveAnswer;
        };
    }
    void TearDown() override
    {
        // After a failed check the picture still on show is kept for inspection. The file name is
        // fixed, so a later failing test writes over it.
        if (HasFailure() && viewer && !viewer->Image().isNull())
            viewer->Image().save(QDir(testsupport::TestOutputDir()).filePath(QStringLiteral("raster-view.png")));
        // The viewer was constructed with *printer, so it goes first.
        viewer.reset();
        printer.reset();
    }

    QString Map(const char* name) const { return app.File(QStringLiteral("maps/") + QString::fromLatin1(name)); }
    // The data is PNG whatever extension the name has: FL086S01.GIF holds PNG bytes, and the
    // viewer has to go by content. A failed ASSERT here leaves this helper but not the test that
    // called it.
    void Write(const char* name, QColor c, int w = 40, int h = 30)
    {
        ASSERT_TRUE(Picture(w, h, c).save(Map(name), "PNG")) << name;
    }
    void Open()
    {
        // Without this reset, make_unique would build the new viewer while the old one was still
        // alive, and both would work on the same view state.
        viewer.reset();
        viewer = std::make_unique<RasterViewForm>(view, app.Path(), counties, *printer, reporter, hooks);
        viewer->show();
        QApplication::processEvents();
    }
    // With no picture this gives an invalid QColor, which equals none of the colours the tests
    // expect, and a null image is not asked for a pixel.
    QColor Shown() const { return viewer->Image().isNull() ? QColor() : viewer->Image().pixelColor(0, 0); }
    QString Caption(const QString& path) const
    {
        return QStringLiteral("Marovane Raster Graphics Viewer - ") + QDir::toNativeSeparators(path);
    }

    testsupport::TempAppDir app;
    std::vector<CountyRec> counties;
    std::unique_ptr<QPrinter> printer;
    RasterViewState view;
    RecordingReporter reporter;
    RasterViewHooks hooks;
    QStringList openTitles;
    QStringList openFolders;
    QString openAnswer;
    std::vector<SaveFileRequest> saveRequests;
    SaveFileChoice saveAnswer;
    std::unique_ptr<RasterViewForm> viewer;
};

// README.TXT holds a readable picture too, but its name is not a special-map name, so the list has
// three entries. They come sorted by name and not in the order written: E01, S01, S02.
TEST_F(RasterView, SheetsSteppedWithNextAndPrevious)
{
    Write("FL086S01.GIF", Qt::red);
    Write("FL086S02.GIF", Qt::green);
    Write("FL086E01.GIF", Qt::blue);
    Write("README.TXT", Qt::black);
    Open();
    QComboBox* list = viewer->MapsCombo();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("FL086E01.GIF - FL Miami-Dade           Evacuation Zones"));
    EXPECT_EQ(view.SpecialMapCount, 3);
    // The first entry is shown; it has one sheet.
    EXPECT_EQ(Shown(), QColor(Qt::blue));
    EXPECT_EQ(viewer->windowTitle(), Caption(Map("FL086E01.GIF")));
    EXPECT_FALSE(viewer->NextBtn()->isEnabled());
    EXPECT_FALSE(viewer->PreviousBtn()->isEnabled());
    EXPECT_TRUE(viewer->ZoomItem(0)->isChecked());

    // Entry 1 is sheet S01 of a series of two. Next goes to S02 and takes the list along to index
    // 2; Next again wraps to S01, and Previous from there wraps back to S02.
    viewer->PickEntry(1);
    EXPECT_EQ(Shown(), QColor(Qt::red));
    EXPECT_EQ(view.MapSheetCount, 2);
    EXPECT_TRUE(viewer->NextBtn()->isEnabled());
    viewer->NextBtn()->click();
    EXPECT_EQ(Shown(), QColor(Qt::green));
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(view.CurrentMapFile, QStringLiteral("FL086S02.GIF"));
    viewer->NextBtn()->click();
    EXPECT_EQ(Shown(), QColor(Qt::red));
    viewer->PreviousBtn()->click();
    EXPECT_EQ(Shown(), QColor(Qt::green));
    EXPECT_EQ(view.LastMapFile, QStringLiteral("FL086S02.GIF"));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();

    // The next opening returns to sheet 02, the list on the county's first entry.
    Open();
    EXPECT_EQ(Shown(), QColor(Qt::green));
    EXPECT_EQ(viewer->MapsCombo()->currentIndex(), 0);
}

// The sheet count is the number of files, 3, and not the highest number, 4. Stepping goes by sheet
// number, so Next from 02 tries 03 and does not skip to 04. When that load fails, the caption and
// picture of sheet 02 stay.
TEST_F(RasterView, SheetMissingFromTheSeriesIsReported)
{
    Write("FL086S01.GIF", Qt::red);
    Write("FL086S02.GIF", Qt::green);
    Write("FL086S04.GIF", Qt::blue);
    Open();
    EXPECT_EQ(view.MapSheetCount, 3);
    viewer->NextBtn()->click();
    ASSERT_EQ(Shown(), QColor(Qt::green));
    const QString caption = viewer->windowTitle();
    viewer->NextBtn()->click();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("Could not load ") + QDir::toNativeSeparators(Map("FL086S03.GIF")));
    EXPECT_EQ(viewer->windowTitle(), caption);
    EXPECT_EQ(Shown(), QColor(Qt::green));
}

TEST_F(RasterView, DamagedMapIsReportedAndTheViewerStaysOpen)
{
    // The bytes start like a PNG signature but no valid data follows, so the file is found and
    // listed but cannot be decoded.
    testsupport::WriteAll(Map("FL086S01.PNG"), QByteArray("\x89PNG\r\n\x1a\n garbage", 17));
    Write("FL086S02.PNG", Qt::green);
    Open();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("Could not load ") + QDir::toNativeSeparators(Map("FL086S01.PNG")));
    EXPECT_TRUE(viewer->Image().isNull());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->ZoomItem(0)->isChecked());
    // The sheet position is set even though sheet 01 gave no picture, so Next still reaches sheet
    // 02.
    viewer->NextBtn()->click();
    EXPECT_EQ(Shown(), QColor(Qt::green));
}

TEST_F(RasterView, NoSpecialMapsGivesNone)
{
    Write("README.TXT", Qt::red);
    Open();
    ASSERT_EQ(viewer->MapsCombo()->count(), 1);
    EXPECT_EQ(viewer->MapsCombo()->itemText(0), QStringLiteral("NONE"));
    EXPECT_FALSE(viewer->NextBtn()->isEnabled());
    EXPECT_FALSE(viewer->PreviousBtn()->isEnabled());
    EXPECT_TRUE(viewer->ZoomItem(0)->isChecked());
    EXPECT_TRUE(reporter.messages.isEmpty());
    // Picking the NONE entry tries no load: there is no message and no picture.
    viewer->PickEntry(0);
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_TRUE(viewer->Image().isNull());

    // A missing maps folder gives the same result as a folder without special maps.
    QDir(app.File(QStringLiteral("maps"))).removeRecursively();
    Open();
    EXPECT_EQ(viewer->MapsCombo()->itemText(0), QStringLiteral("NONE"));
}

// The name of the sheet shown last outlives the viewer in the view state. With its file gone, the
// next opening still tries that sheet, reports it once and leaves the list on its first entry.
TEST_F(RasterView, RemovedMapShownLastIsReportedAtTheNextOpening)
{
    Write("FL086S01.GIF", Qt::red);
    Write("FL086S02.GIF", Qt::green);
    Open();
    viewer->NextBtn()->click();
    ASSERT_EQ(view.LastMapFile, QStringLiteral("FL086S02.GIF"));
    viewer.reset();
    ASSERT_TRUE(QFile::remove(Map("FL086S02.GIF")));
    Open();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("Could not load ") + QDir::toNativeSeparators(Map("FL086S02.GIF")));
    EXPECT_EQ(viewer->MapsCombo()->currentIndex(), 0);
}

// The factor applies to the image's own size and not to the size on screen. After 200 percent,
// choosing 125 gives 80 x 1.25 = 100 by 40 x 1.25 = 50. The zoom items exclude one another, so one
// check mark moves.
TEST_F(RasterView, ZoomShowsTheChosenFactorOfTheImage)
{
    Write("FL086S01.GIF", Qt::red, 80, 40);
    Open();
    EXPECT_EQ(viewer->ImageView()->size(), QSize(80, 40));
    viewer->ZoomItem(3)->trigger();
    EXPECT_EQ(viewer->ZoomFactor(), 200);
    viewer->ZoomItem(1)->trigger();
    EXPECT_EQ(viewer->ZoomFactor(), 125);
    EXPECT_EQ(viewer->ImageView()->size(), QSize(100, 50));
    EXPECT_TRUE(viewer->ZoomItem(1)->isChecked());
    EXPECT_FALSE(viewer->ZoomItem(3)->isChecked());
    EXPECT_FALSE(viewer->ZoomItem(0)->isChecked());
}

TEST_F(RasterView, OpenLoadsAnotherFileAndHidesTheList)
{
    Write("FL086S01.GIF", Qt::red);
    const QString other = app.File(QStringLiteral("images/photo.png"));
    ASSERT_TRUE(Picture(10, 10, Qt::yellow).save(other, "PNG"));
    Open();
    // Cancelled: nothing changes.
    viewer->OpenFile();
    EXPECT_EQ(Shown(), QColor(Qt::red));
    // isVisibleTo asks whether the button would show within the viewer, whatever the state of the
    // window itself.
    EXPECT_FALSE(viewer->SpecialMapsBtn()->isVisibleTo(viewer.get()));
    ASSERT_EQ(openTitles.size(), 1);
    EXPECT_EQ(openTitles[0], QStringLiteral("Open a Graphic File"));
    EXPECT_EQ(openFolders[0], app.File(QStringLiteral("images")));

    openAnswer = other;
    viewer->OpenFile();
    EXPECT_EQ(Shown(), QColor(Qt::yellow));
    EXPECT_EQ(viewer->windowTitle(), Caption(other));
    EXPECT_FALSE(viewer->MapsCombo()->isVisibleTo(viewer.get()));
    EXPECT_TRUE(viewer->SpecialMapsBtn()->isVisibleTo(viewer.get()));
    // The button brings the list back without loading a map, so the opened photo stays on show.
    viewer->SpecialMapsBtn()->click();
    EXPECT_TRUE(viewer->MapsCombo()->isVisibleTo(viewer.get()));
    EXPECT_FALSE(viewer->SpecialMapsBtn()->isVisibleTo(viewer.get()));
    EXPECT_EQ(Shown(), QColor(Qt::yellow));

    // A file that fails to load leaves the earlier picture in place. The message is the one for
    // Open, without the path that a failed map sheet reports.
    openAnswer = app.File(QStringLiteral("images/broken.png"));
    testsupport::WriteAll(openAnswer, QByteArray("broken"));
    viewer->OpenFile();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("Unable to load the file"));
    EXPECT_EQ(Shown(), QColor(Qt::yellow));
}

TEST_F(RasterView, SaveAsWritesTheChosenFormat)
{
    Write("FL086S01.GIF", Qt::red, 30, 20);
    Open();
    // The viewer's list: PCX, BMP, BMP, PNG, TIFF, EPS, JPEG (no WPG or CMP).
    saveAnswer = SaveFileChoice{app.File(QStringLiteral("images/copy.bmp")), 7};
    // The chosen index decides the format, not the typed extension: index 7 is JPEG, so copy.bmp
    // is written as copy.jpg.
    viewer->SaveAs();
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].Title, QStringLiteral("Save Image As"));
    EXPECT_EQ(saveRequests[0].FilterIndex, 1);
    EXPECT_FALSE(saveRequests[0].Filter.contains(QStringLiteral("ALL files")));
    EXPECT_FALSE(saveRequests[0].Filter.contains(QStringLiteral("WPG")));
    EXPECT_FALSE(saveRequests[0].Filter.contains(QStringLiteral("CMP")));
    // Seven entries of a description and a pattern, joined by bars, split into 14 pieces.
    EXPECT_EQ(saveRequests[0].Filter.split('|').size(), 14);
    QImageReader jpeg(app.File(QStringLiteral("images/copy.jpg")));
    EXPECT_EQ(jpeg.format(), QByteArray("jpeg"));
    EXPECT_EQ(jpeg.size(), QSize(30, 20));

    // The index chosen last is offered again; the first entry writes 8-bit PCX.
    saveAnswer = SaveFileChoice{app.File(QStringLiteral("images/copy")), 1};
    // A name typed without an extension gets the one of the chosen entry, here copy.pcx.
    viewer->SaveAs();
    EXPECT_EQ(saveRequests[1].FilterIndex, 7);
    const std::optional<QImage> pcx = LoadRasterImage(app.File(QStringLiteral("images/copy.pcx")));
    ASSERT_TRUE(pcx.has_value());
    EXPECT_EQ(pcx->format(), QImage::Format_Indexed8);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();

    // The folder "nowhere" does not exist, so the write fails and the message ends with the
    // system's reason.
    saveAnswer = SaveFileChoice{app.File(QStringLiteral("nowhere/copy.png")), 4};
    viewer->SaveAs();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("There was an error writing file ") +
                                        app.File(QStringLiteral("nowhere/copy.png")) +
                                        QStringLiteral(" - No such file or directory"));
}

// Without a picture, Print beeps once and leaves no PDF behind. The viewer is then opened again so
// that it finds the map written in between.
TEST_F(RasterView, PrintsTheImageAcrossThePage)
{
    Open();  // nothing to print yet
    viewer->Print();
    EXPECT_FALSE(QFileInfo::exists(app.File(QStringLiteral("viewer.pdf"))));
    EXPECT_EQ(reporter.beeps, 1);

    Write("FL086S01.GIF", Qt::red, 60, 30);
    Open();
    viewer->Print();
    EXPECT_GT(QFileInfo(app.File(QStringLiteral("viewer.pdf"))).size(), 0);
    EXPECT_TRUE(reporter.messages.isEmpty());
}

}  // namespace
