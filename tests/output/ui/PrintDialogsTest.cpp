// The print selection dialog's choices by what is open, its cancel path, the
// files it saves (list text, map image), the copies and the black-and-white
// map; the display-picture dialog; and printed pages landing on PDF files.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "output/GisExporter.h"
#include "output/ImageSaveFormats.h"
#include "output/PrintJobPainter.h"
#include "output/ui/GISFileForm.h"
#include "output/ui/PrintRiskProfForm.h"
#include "output/ui/PrintSelectForm.h"
#include "output/ui/ReportPrinting.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

// The first call builds the application on the heap and later calls return that same object.
// Nothing deletes it, so it outlives the fixtures and no widget teardown runs at program exit.
QApplication& App()
{
    // QApplication keeps a reference to argc and the argv pointer for its whole life, so these
    // must be static. As locals they would dangle once the function returned.
    static int argc = 1;
    static char name[] = "test_output_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

ReportGrid Grid(int rows, int row, int rowSel)
{
    ReportGrid g;
    g.Title = QStringLiteral("KATRINA Advisory 26 Wind Timing");
    g.Cells.push_back({"County", "TS Winds", "Hurr Winds"});
    for (int r = 1; r <= rows; ++r)
        g.Cells.push_back({QStringLiteral("County %1").arg(r), QStringLiteral("%1 hrs").arg(r), "--"});
    g.ColWidth = {2500, 1200, 1200};
    g.Width = 5000;
    g.Row = row;
    g.RowSel = rowSel;
    return g;
}

// Pages in a PDF file written by Qt: the page tree's count.
int PdfPageCount(const QString& path)
{
    const QByteArray b = testsupport::ReadAll(path);
    const QRegularExpression re(QStringLiteral("/Count (\\d+)"));
    // Latin-1 maps each byte to one character, so the binary parts of the file cannot upset the
    // search. The first match is taken.
    const auto m = re.match(QString::fromLatin1(b));
    // 0 means no page count was found, which makes a comparison with an expected page number fail.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The fixture puts lambdas in place of the windows a print would open. They capture this and read
// the members when called, so a test can change grid, listOpen, answer or setupAnswer between two
// clicks of one dialog and the next call sees it. What the code under test asked for is gathered
// in pictures, redrawLand, retries and requests.
class PrintDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        ps.core.AppDir = dir.path();
        ps.mainwindow.AdvyIssueTimeText = QStringLiteral("8/28/2005 10:00 PM CDT");
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The destination "Printer" therefore writes out.pdf in the temporary folder, and tests
        // look there for what was printed. The file name also matters for another reason: a PDF
        // printer without one counts as no printer installed.
        printer.setOutputFileName(dir.filePath("out.pdf"));
        // Two different states give no list: no print code at all, or a code that no window
        // answers. The second is made with listOpen = false while PrintRequest is not 0.
        hooks.OpenListGrid = [this]() -> std::optional<ReportGrid> {
            if (ps.mainwindow.PrintRequest == 0 || !listOpen)
                return std::nullopt;
            return grid;
        };
        // The count tells how often the map was drawn for a job. Pure blue is used because its red
        // and blue parts differ widely, so a picture turned grey, where they are equal, can be
        // told from one left in colour.
        hooks.MapPicture = [this] {
            ++pictures;
            QImage img(400, 300, QImage::Format_RGB32);
            img.fill(QColor(0, 0, 255));
            return img;
        };
        // Keeps the land colour in force at the moment of each redraw, so a test can check the
        // order of swapping colours, drawing and putting them back, not just the final state.
        hooks.RedrawMap = [this] { redrawLand.push_back(ps.core.Settings.Colors.SlotColor[LandSlot]); };
        // Answers No, so a failed printer job ends instead of looping. Tests that expect no
        // printer prompt check that retries stays empty.
        hooks.AskRetry = [this](const QString& t) {
            retries.append(t);
            return false;
        };
        // The request is recorded before the answer is given, so a cancelled save still shows what
        // was asked. An answer with an empty path is a cancel.
        hooks.ChooseSaveFile = [this](const SaveFileRequest& r) {
            requests.push_back(r);
            return answer;
        };
        hooks.PrinterSetup = [this](QPrinter&) { return setupAnswer; };
    }

    // Members are built in the order they are declared, and before SetUp runs. QPrinter needs an
    // application to exist, so the App() call in SetUp alone would come too late for the printer
    // below.
    QApplication& app = App();  // before the printer
    // Declared ahead of the printer and so destroyed after it: the folder and its files are
    // removed when the printer no longer exists.
    QTemporaryDir dir;
    ProgramState ps;
    RecordingReporter reporter;
    QPrinter printer{QPrinter::HighResolution};
    PrintHooks hooks;
    // Rows 2 to 4 are selected by default, so a dialog opened over this list starts on the
    // selection (scope 1) unless the test sets another grid.
    ReportGrid grid = Grid(5, 2, 4);
    bool listOpen = true;  // whether a window answers PrintRequest
    int pictures = 0;
    std::vector<uint32_t> redrawLand;
    QStringList retries;
    std::vector<SaveFileRequest> requests;
    SaveFileChoice answer;
    bool setupAnswer = true;
};

}  // namespace

// The dialog's state is read straight after construction, without a click. A print code opens it
// on the list, no code on the map. With two or more lines selected the scope is 1, with one line
// it is 2, and the map is 3. For {1, 4, 2} the ends differ, so the selection is offered although
// it was dragged upwards.
TEST_F(PrintDialogs, OpeningOffersWhatIsOpen)
{
    struct Case {
        int code;
        int row, rowSel;
        int mode;
        bool listEnabled, listChecked, selectedEnabled, selectedChecked, entireEnabled;
        bool colorEnabled, bwShown;
        const char* firstColour;
        // PrintScope as the constructor leaves it: 1 the selected lines, 2 the entire list, 3 the
        // map.
        int scope;
    };
    const Case cases[] = {
        {1, 2, 4, 1, true, true, true, true, true, false, false, "Monochrome", 1},
        {1, 4, 2, 1, true, true, true, true, true, false, false, "Monochrome", 1},     // dragged up
        {1, 3, 3, 1, true, true, false, false, true, false, false, "Monochrome", 2},   // one line
        {12, 2, 4, 1, true, true, false, false, true, false, false, "Monochrome", 2},  // codes 12..20 count 1
        {0, 0, 0, 1, false, false, false, false, false, true, true, "Greyscale", 3},
        {0, 0, 0, 2, false, false, false, false, false, true, true, "Greyscale", 3},
        {0, 0, 0, 6, false, false, false, false, false, true, true, "Greyscale", 3},
        {0, 0, 0, 3, false, false, false, false, false, true, false, "Greyscale", 3},
        {0, 0, 0, 8, false, false, false, false, false, true, false, "Greyscale", 3},
    };
    for (const Case& c : cases) {
        ps.mainwindow.PrintRequest = static_cast<int16_t>(c.code);
        ps.mainwindow.DisplayMode = static_cast<int16_t>(c.mode);
        grid = Grid(5, c.row, c.rowSel);
        // A value the constructor must overwrite: finding 0 afterwards shows that the dialog set
        // greyscale or monochrome itself and did not just leave the last choice.
        ps.output.PrintInColor = -1;
        PrintSelectForm f(ps, printer, reporter, hooks);
        const std::string at = std::to_string(c.code) + " mode " + std::to_string(c.mode);
        EXPECT_EQ(f.PrintWhatBtn[0]->isEnabled(), c.listEnabled) << at;
        EXPECT_EQ(f.PrintWhatBtn[0]->isChecked(), c.listChecked) << at;
        EXPECT_EQ(f.PrintWhatBtn[1]->isChecked(), !c.listChecked) << at;
        EXPECT_EQ(f.PrintExtentBtn[0]->isEnabled(), c.selectedEnabled) << at;
        EXPECT_EQ(f.PrintExtentBtn[0]->isChecked(), c.selectedChecked) << at;
        EXPECT_EQ(f.PrintExtentBtn[1]->isEnabled(), c.entireEnabled) << at;
        EXPECT_EQ(f.ColorOption[1]->isEnabled(), c.colorEnabled) << at;
        EXPECT_TRUE(f.ColorOption[0]->isChecked()) << at;
        EXPECT_EQ(f.ColorOption[0]->text(), QString::fromLatin1(c.firstColour)) << at;
        // The dialog is not shown here, so isVisible() would be false for its children whatever
        // their state. isHidden() tells whether the button itself was hidden.
        EXPECT_EQ(!f.BWOption->isHidden(), c.bwShown) << at;
        EXPECT_TRUE(f.PrintToOption[0]->isChecked()) << at;
        EXPECT_EQ(ps.output.PrintScope, c.scope) << at;
        EXPECT_EQ(ps.output.PrintInColor, 0) << at;
    }
}

// Switching between list and map must redo the extent, colour and scope choices in both
// directions. The default grid has rows 2 to 4 selected, so returning to the list gives scope 1
// again, not the entire list.
TEST_F(PrintDialogs, FromListToMapAndBackPrintsTheList)
{
    ps.mainwindow.PrintRequest = 1;
    PrintSelectForm f(ps, printer, reporter, hooks);
    f.PrintWhatBtn[1]->click();
    EXPECT_EQ(ps.output.PrintScope, 3);
    EXPECT_FALSE(f.PrintExtentBtn[0]->isEnabled());
    EXPECT_TRUE(f.ColorOption[1]->isEnabled());
    EXPECT_EQ(f.ColorOption[0]->text(), "Greyscale");
    EXPECT_TRUE(f.BWOption->isHidden());  // a list is open: no B+W, also for the map
    f.PrintWhatBtn[0]->click();
    EXPECT_TRUE(f.PrintExtentBtn[0]->isEnabled());
    EXPECT_TRUE(f.PrintExtentBtn[1]->isEnabled());
    EXPECT_EQ(ps.output.PrintScope, 1);
    f.PrintExtentBtn[1]->click();
    EXPECT_EQ(ps.output.PrintScope, 2);
    // "File ..." selects "Color" even while it is disabled.
    f.PrintToOption[1]->click();
    EXPECT_TRUE(f.ColorOption[1]->isChecked());
}

// The default printer name changes twice: the constructor sets it to the map printer and Cancel
// sets it to the startup printer. The two names differ so that each step can be seen by itself.
TEST_F(PrintDialogs, CancelPrintsAndWritesNothing)
{
    ps.mainwindow.PrintRequest = 1;
    ps.output.StartupPrinterName = QStringLiteral("no-such-startup-printer");
    ps.output.MapPrinterName = QStringLiteral("no-such-map-printer");
    PrintSelectForm f(ps, printer, reporter, hooks);
    EXPECT_EQ(ps.output.DefaultPrinterName, "no-such-map-printer");
    f.CancelBtn->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // This name shows that Cancel did its work, since Rejected is 0, the value result() also has
    // before a dialog is closed.
    EXPECT_EQ(ps.output.DefaultPrinterName, "no-such-startup-printer");
    EXPECT_FALSE(QFile::exists(dir.filePath("out.pdf")));
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(reporter.messages.isEmpty());
}

TEST_F(PrintDialogs, PrinterSetupCancelReturnsToTheMapPrinter)
{
    ps.mainwindow.PrintRequest = 0;
    ps.output.MapPrinterName = QStringLiteral("map-printer");
    PrintSelectForm f(ps, printer, reporter, hooks);
    // Stands for a default printer changed while setup was up. Accepting setup must leave the name
    // alone; cancelling it must bring back MapPrinterName.
    ps.output.DefaultPrinterName = QStringLiteral("changed");
    setupAnswer = true;
    f.ClickPrinterSetup();
    EXPECT_EQ(ps.output.DefaultPrinterName, "changed");
    setupAnswer = false;
    f.ClickPrinterSetup();
    EXPECT_EQ(ps.output.DefaultPrinterName, "map-printer");
    EXPECT_FALSE(f.isVisible());  // the dialog stays open (it was never closed)
    // A dialog that has not been closed has the result 0.
    EXPECT_EQ(f.result(), 0);
}

// The chosen name is corrected before the list is written: blanks in front are dropped, another
// extension is replaced by .txt and a missing one is added. So katrina.dat becomes katrina.txt and
// plain becomes plain.txt. An empty name cancels and leaves PrintFilePath as it was.
TEST_F(PrintDialogs, SavingTheListAsText)
{
    struct Case {
        const char* chosen;  // "" cancels
        const char* written;
    };
    const Case cases[] = {{"katrina.dat", "katrina.txt"}, {"  plain", "plain"}, {"", nullptr}};
    for (const Case& c : cases) {
        ps.mainwindow.PrintRequest = 1;
        ps.output.PrintFilePath = QStringLiteral("kept");
        requests.clear();
        PrintSelectForm f(ps, printer, reporter, hooks);
        f.PrintToOption[1]->click();
        answer = {*c.chosen ? dir.filePath(QString::fromLatin1(c.chosen).trimmed()) : QString(), 1};
        // The blanks have to stand before the whole path. Put between folder and name they would
        // be part of the file name, and the trimming would not be tested.
        if (*c.chosen == ' ')
            answer.Path = QStringLiteral("  ") + dir.filePath("plain");
        f.ClickOk();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Title, "Save List As");
        EXPECT_EQ(requests[0].Folder, dir.path() + "/text");
        EXPECT_EQ(requests[0].Filter, "(*.txt)|*.txt|All Files (*.*)|*.*");
        if (!c.written) {
            EXPECT_EQ(ps.output.PrintFilePath, "kept");
            continue;
        }
        const QString path =
            dir.filePath(QString::fromLatin1(c.written) + (QString(c.written).endsWith(".txt") ? "" : ".txt"));
        EXPECT_EQ(ps.output.PrintFilePath, path);
        const auto lines = ReadLegacyTextLines(path);
        ASSERT_TRUE(lines) << path.toStdString();
        EXPECT_EQ((*lines)[0], "KATRINA Advisory 26 Wind Timing");
        // the selection 2..4 of the grid: three rows with the count
        EXPECT_TRUE((*lines)[1].endsWith("( 3 of the total items were selected for printout)"));
        EXPECT_TRUE((*lines)[5].startsWith("County 2"));
        EXPECT_TRUE((*lines)[7].startsWith("County 4"));
    }
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
}

// The name a save dialog returns is put right for what is saved; when that
// names another file that exists, the dialog never asked about it, so the
// program asks, and No leaves that file as it was.
TEST_F(PrintDialogs, ARenamedSaveAsksBeforeItReplacesAnotherFile)
{
    struct Case {
        const char* what;
        int option;    // Print to: 1 a file (list or map), 2 a PDF file
        int request;   // 1 the list, 0 the map
        int position;  // of the filter the user picks
        const char* chosen;
        const char* replaced;
    };
    const Case cases[] = {
        {"list as text", 1, 1, 1, "katrina.dat", "katrina.txt"},
        {"map as JPEG", 1, 0, 7, "storm.bmp", "storm.jpg"},
        {"list as PDF", 2, 1, 1, "briefing", "briefing.pdf"},
    };
    // Each case runs with both answers. The old file is written anew before each run, so an answer
    // of Yes in one run cannot decide the outcome of the next.
    for (const bool yes : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (yes ? ", Yes" : ", No"));
            // A reporter of its own that gives the same answer to each question and records the
            // text, which keeps the questions of one run apart from those of another.
            RecordingReporter asker(yes);
            const QString old = dir.filePath(c.replaced);
            testsupport::WriteAll(old, "the user's own file\r\n");
            ps.mainwindow.PrintRequest = static_cast<int16_t>(c.request);
            PrintSelectForm f(ps, printer, asker, hooks);
            f.PrintToOption[c.option]->click();
            answer = {dir.filePath(c.chosen), c.position};
            f.ClickOk();
            ASSERT_EQ(asker.questions.size(), 1);
            EXPECT_EQ(asker.questions[0],
                      QDir::toNativeSeparators(old) + " already exists.\rDo you want to replace it?");
            // Both outcomes in one comparison: after No the contents must still be equal, after
            // Yes they must differ.
            EXPECT_EQ(testsupport::ReadAll(old) == "the user's own file\r\n", !yes);
            QFile::remove(old);
        }
    }
    // The very file the dialog returned: the dialog has asked already.
    RecordingReporter asker(false);
    // The reporter here would answer No. If the question were asked after all, the file would keep
    // its old contents and the last check would fail as well as the one on the questions.
    testsupport::WriteAll(dir.filePath("same.txt"), "old\r\n");
    ps.mainwindow.PrintRequest = 1;
    PrintSelectForm f(ps, printer, asker, hooks);
    f.PrintToOption[1]->click();
    answer = {dir.filePath("same.txt"), 1};
    f.ClickOk();
    EXPECT_TRUE(asker.questions.isEmpty());
    EXPECT_NE(testsupport::ReadAll(dir.filePath("same.txt")), "old\r\n");
}

TEST_F(PrintDialogs, SavingTheMapAsAnImage)
{
    struct Case {
        const char* chosen;
        // Counted from 1 within the filter offered, while the index below is the number kept in
        // the settings. They agree at 3 and then part: position 4 is index 5, position 7 is index
        // 9 and position 8 is index 10.
        int position;         // of the filter the user picks
        int index;            // format index kept in the settings
        const char* written;  // nullptr: nothing written
        bool error;
    };
    // The filter holds only the formats that are written (no WordPerfect or
    // LEAD entry): PCX, BMP, BMP, PNG, TIFF, EPS, JPEG, ALL files.
    const Case cases[] = {
        {"storm.bmp", 4, 5, "storm.png", false},
        {"storm", 7, 9, "storm.jpg", false},
        {"storm", 8, 10, "storm.pcx", false},
        {"storm", 5, 6, "storm.tif", false},
        {"", 3, 3, nullptr, false},  // cancelled: the index is still kept
    };
    // Carries the index from one pass to the next, because each new dialog must offer the format
    // used last. As a cancelled dialog also stores its index, the value is updated whether or not
    // a file was written.
    int previous = ps.core.Settings.DefaultDirs.ImageFormatIndex;
    for (const Case& c : cases) {
        ps.mainwindow.PrintRequest = 0;
        // Set anew for each pass, so the folder can be seen to change when a file is written and
        // to stay when the dialog is cancelled.
        ps.core.Settings.DefaultDirs.ImageDir = QStringLiteral("/nowhere");
        reporter.messages.clear();
        requests.clear();
        PrintSelectForm f(ps, printer, reporter, hooks);
        f.PrintToOption[1]->click();
        answer = {*c.chosen ? dir.filePath(QString::fromLatin1(c.chosen)) : QString(), c.position};
        f.ClickOk();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Title, "Save Storm Map As");
        EXPECT_FALSE(requests[0].Filter.contains("WPG"));
        EXPECT_FALSE(requests[0].Filter.contains("CMP"));
        EXPECT_EQ(requests[0].FilterIndex, ImageFilterPosition(previous)) << "the format used last is offered";
        EXPECT_EQ(ps.core.Settings.DefaultDirs.ImageFormatIndex, c.index);
        previous = c.index;
        EXPECT_EQ(ps.output.PrintToPrinter, 0);
        // -1 is colour: clicking "File ..." selects the colour option, although the dialog opened
        // on greyscale.
        EXPECT_EQ(ps.output.PrintInColor, -1);
        if (c.written) {
            EXPECT_TRUE(QFile::exists(dir.filePath(c.written))) << c.written;
            EXPECT_EQ(ps.core.Settings.DefaultDirs.ImageDir, dir.path());
        } else {
            EXPECT_EQ(ps.core.Settings.DefaultDirs.ImageDir, *c.chosen ? dir.path() : QStringLiteral("/nowhere"));
        }
        EXPECT_EQ(reporter.messages.size(), c.error ? 1 : 0) << c.chosen << " " << c.index;
        if (c.error) {
            EXPECT_TRUE(reporter.messages[0].startsWith("There was an error writing file "));
        }
    }
}

// Fault: a list whose window did not answer its print code (the envelope's
// affected list) was offered, and OK printed nothing and said nothing, to
// the printer, a PDF file or a text file alike. The dialog says so before
// asking for a file and stays open for the map; the report printer says so
// to any other caller.
TEST_F(PrintDialogs, AListThatCannotBeFoundIsSaidAndNothingIsWritten)
{
    listOpen = false;
    answer = SaveFileChoice{dir.filePath("list"), 1};
    for (int destination : {0, 1, 2}) {  // printer (its PDF file), "File ...", "PDF File ..."
        SCOPED_TRACE(destination);
        reporter.messages.clear();
        requests.clear();
        // A code other than 0 makes the dialog offer the list, while listOpen = false makes the
        // hook return none. The missing list therefore comes to light at OK and not when the
        // dialog opens.
        ps.mainwindow.PrintRequest = 3;
        PrintSelectForm f(ps, printer, reporter, hooks);
        ASSERT_TRUE(f.PrintWhatBtn[0]->isChecked());
        f.PrintToOption[destination]->click();
        f.ClickOk();
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_EQ(reporter.messages[0], NoListToPrintText());
        EXPECT_TRUE(requests.empty()) << "no file name asked for";
        EXPECT_NE(f.result(), QDialog::Accepted);
        // The map is still there to print.
        f.PrintWhatBtn[1]->click();
        f.PrintToOption[0]->click();
        f.ClickOk();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        // Still the one message from the list: printing the map afterwards from the same dialog
        // adds none.
        EXPECT_EQ(reporter.messages.size(), 1);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("list.txt")));
    EXPECT_FALSE(QFile::exists(dir.filePath("list.pdf")));

    reporter.messages.clear();
    // The report printer called without the dialog, for the entire list into a text file. It must
    // make the same check itself, return false and leave no empty file behind.
    ps.output.PrintScope = 2;
    ps.output.PrintToPrinter = 0;
    ps.output.PrintFilePath = dir.filePath("direct.txt");
    EXPECT_FALSE(PrintGridReport(ps, hooks, printer, reporter));
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], NoListToPrintText());
    EXPECT_FALSE(QFile::exists(ps.output.PrintFilePath));
}

// With two copies the whole job runs twice, so the map picture is fetched twice. Both jobs write
// to out.pdf, which ends up holding the single page of one job rather than two pages. The
// printer's copy count must read 2 again when the dialog is done.
TEST_F(PrintDialogs, EachCopyIsItsOwnJob)
{
    ps.mainwindow.PrintRequest = 0;
    printer.setCopyCount(2);
    PrintSelectForm f(ps, printer, reporter, hooks);
    f.ClickOk();
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_EQ(PdfPageCount(dir.filePath("out.pdf")), 1);
    EXPECT_TRUE(retries.isEmpty());
}

TEST_F(PrintDialogs, BlackAndWhiteMapPrintsWithSwappedColoursAndPutsThemBack)
{
    ps.mainwindow.PrintRequest = 0;
    ps.mainwindow.DisplayMode = 1;
    const auto before = ps.core.Settings.Colors.SlotColor;
    PrintSelectForm f(ps, printer, reporter, hooks);
    ASSERT_FALSE(f.BWOption->isHidden());
    f.BWOption->click();
    f.ClickOk();
    // Two redraws are expected: one with the swapped colours before the picture is taken, one
    // after the colours are put back. Without the second the screen would keep the printing
    // colours although the settings are right again.
    ASSERT_EQ(redrawLand.size(), 2u);
    EXPECT_EQ(redrawLand[0], LegacyRGB(255, 255, 255, true));  // printed white
    EXPECT_EQ(redrawLand[1], before[LandSlot]);                // the screen gets the user's colours
    EXPECT_EQ(ps.core.Settings.Colors.SlotColor, before);
    EXPECT_EQ(ps.output.PrintInColor, 0);
    EXPECT_EQ(pictures, 1);
}

TEST_F(PrintDialogs, ListPrintedToPdfHasItsPagesAndHeader)
{
    struct Case {
        int rows;
        int pages;
    };
    // 5 rows must fit on one page. The 2 beside 120 rows means two or more, since the exact number
    // depends on the printer's page size.
    for (const Case& c : {Case{5, 1}, Case{120, 2}}) {
        ps.mainwindow.PrintRequest = 1;
        // Both ends of the selection are the same line, so the dialog opens on the entire list. A
        // wider selection would print just those rows and the long list would not reach a second
        // page.
        grid = Grid(c.rows, 1, 1);
        const QString pdf = dir.filePath(QStringLiteral("list%1.pdf").arg(c.rows));
        printer.setOutputFileName(pdf);
        PrintSelectForm f(ps, printer, reporter, hooks);
        f.ClickOk();
        // The same layout on the printer's page: as many pages as the PDF has.
        ReportPrinter job(DeviceScaleWidthTwips(printer), DeviceScaleHeightTwips(printer));
        ReportContext ctx = ReportContextOf(ps);
        ASSERT_TRUE(LayOutGridReport(job, grid, ctx));
        EXPECT_EQ(PdfPageCount(pdf), static_cast<int>(job.Pages().size())) << c.rows;
        if (c.pages == 1) {
            EXPECT_EQ(job.Pages().size(), 1u);
        } else {
            EXPECT_GE(job.Pages().size(), 2u);
        }
        EXPECT_EQ(job.PageTexts(0)[0], "KATRINA Advisory 26 Wind Timing");
        EXPECT_EQ(job.PageTexts(0)[1], "Based on Advisory issued 8/28/2005 10:00 PM CDT");
        // A letter page of 8.5 by 11 inches at 100 pixels to the inch, matching the resolution
        // given to PaintPrintedPage below.
        QImage page(850, 1100, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&page);
            PaintPrintedPage(p, job.Pages()[0], 100, 100, QImage(), 0);
        }
        // Counts dark pixels in the top left strip, 4 by 0.18 inches at this resolution, where the
        // title line is printed. A minimum count is used and not an exact picture, because the
        // shapes of the letters depend on the fonts installed.
        int dark = 0;
        for (int x = 0; x < 400; ++x)
            for (int y = 0; y < 18; ++y)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        if (dark == 0)
            page.save(testsupport::TestOutputDir() + "/list_page.png");
        EXPECT_GT(dark, 50);
    }
    EXPECT_TRUE(retries.isEmpty());
}

TEST_F(PrintDialogs, MapPageOnPdfAndInGrey)
{
    ps.mainwindow.PrintRequest = 0;
    ps.mainwindow.DisplayMode = 1;
    PrintSelectForm f(ps, printer, reporter, hooks);
    f.ClickOk();
    EXPECT_EQ(PdfPageCount(dir.filePath("out.pdf")), 1);
    // The map went into the file as a grey picture.
    const QByteArray file = testsupport::ReadAll(dir.filePath("out.pdf"));
    EXPECT_TRUE(file.contains("/ColorSpace /DeviceGray"));
    EXPECT_FALSE(file.contains("/ColorSpace /DeviceRGB"));
    // The page painted into an image: the blue map comes out grey, under it the lead line.
    ReportPrinter job(8 * 1440, 10.5 * 1440);
    QImage map(400, 300, QImage::Format_RGB32);
    map.fill(QColor(0, 0, 255));
    LayOutStormMapPage(job, MapPageInputsOf(ps, map));
    // 8 by 10.5 inches at 100 pixels to the inch, the same size the job above was given in twips
    // (1440 to the inch), so positions on the page and in the image correspond.
    QImage page(800, 1050, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        PaintPrintedPage(p, job.Pages()[0], 100, 100, map, job.ColorMode);
    }
    const QColor mid = page.pixelColor(400, 320);
    // On the unconverted map red is 0 and blue 255 at this point, so equal parts show that the
    // painter made it grey. The limit below tells the picture from white paper; for comparison,
    // qGray gives pure blue 5 * 255 / 32 = 39.
    EXPECT_EQ(mid.red(), mid.blue());
    EXPECT_LT(mid.red(), 100);
    EXPECT_EQ(page.pixelColor(400, 5), QColor(Qt::white));  // the portrait gap above the picture
    EXPECT_TRUE(job.PageTexts(0)[0].startsWith("Any active forecast track shown (dots) is based on Advisory issued"));
}

TEST_F(PrintDialogs, DisplayPictureDialog)
{
    int graphs = 0;
    auto picture = [&graphs] {
        ++graphs;
        QImage img(300, 100, QImage::Format_RGB32);  // a wide river-gage graph
        img.fill(Qt::red);
        return img;
    };
    {
        PrintRiskProfForm f(ps, printer, reporter, picture, hooks);
        EXPECT_TRUE(f.ColorOption[0]->isChecked());
        EXPECT_EQ(f.ColorOption[0]->text(), "Greyscale");
        EXPECT_TRUE(f.PrintToOption[0]->isChecked());
        printer.setCopyCount(3);  // not used: one page per OK
        f.ClickOk();
        EXPECT_EQ(graphs, 1);
        EXPECT_EQ(PdfPageCount(dir.filePath("out.pdf")), 1);
        printer.setCopyCount(1);
    }
    {
        PrintRiskProfForm f(ps, printer, reporter, picture, hooks);
        f.PrintToOption[1]->click();
        EXPECT_TRUE(f.ColorOption[1]->isChecked());
        // Filter 3 is a bitmap, so the extension .x is replaced and the file is gage.bmp. It is
        // saved with 8 bits a pixel and in the picture's own size, 300 by 100, not as a laid-out
        // page.
        answer = {dir.filePath("gage.x"), 3};
        f.ClickOk();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests.back().Title, "Save Display As");
        EXPECT_EQ(ps.output.PrintInColor, -1);
        QImage back(dir.filePath("gage.bmp"));
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.depth(), 8);
        EXPECT_EQ(back.size(), QSize(300, 100));
    }
}

// With no printer (a PDF printer without a file), the graph dialog opens on
// "PDF File ...", says no printer is installed for "Printer", and writes the
// graph's page into the chosen PDF.
TEST_F(PrintDialogs, DisplayPictureDialogWithoutAPrinterWritesAPdf)
{
    // Taking the file name away turns the fixture's PDF printer into the state that stands for no
    // printer installed.
    printer.setOutputFileName(QString());
    auto picture = [] {
        QImage img(300, 100, QImage::Format_RGB32);
        img.fill(Qt::red);
        return img;
    };
    PrintRiskProfForm f(ps, printer, reporter, picture, hooks);
    EXPECT_TRUE(f.PrintToOption[2]->isChecked());
    f.PrintToOption[0]->click();
    f.ClickOk();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], NoPrinterText());
    EXPECT_TRUE(retries.isEmpty());
    EXPECT_TRUE(requests.empty());

    f.PrintToOption[2]->click();
    answer = {dir.filePath("gage"), 1};
    f.ClickOk();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().Title, "Save As PDF");
    EXPECT_EQ(PdfPageCount(dir.filePath("gage.pdf")), 1);
    EXPECT_TRUE(retries.isEmpty());
    // The one message is still that from the "Printer" attempt, so writing the PDF from the same
    // dialog reported nothing.
    EXPECT_EQ(reporter.messages.size(), 1);
}

// "Printer Setup..." shows the system's print dialog with a PDF file among
// the printers (its list used to be empty on a machine with no printer).
TEST_F(PrintDialogs, PrinterSetupDialogOffersAPdfFile)
{
    QPrinter fresh(QPrinter::HighResolution);
    bool offered = false;
    QStringList destinations;
    // The setup dialog runs its own event loop and blocks the test until it is closed, so the
    // timer must be started first; it fires inside that loop. The texts are copied out there
    // because the dialog is the active modal widget just while it is up, and reject() then ends
    // the loop and gives false.
    QTimer::singleShot(50, [&] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        offered = d->testOption(QAbstractPrintDialog::PrintToFile);
        for (const QComboBox* box : d->findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                destinations << box->itemText(i);
        d->reject();
    });
    EXPECT_FALSE(PrinterSetupWithDialog(nullptr, fresh));
    EXPECT_TRUE(offered);
    EXPECT_TRUE(destinations.join('|').contains(QStringLiteral("PDF"))) << destinations.join('|').toStdString();
}

// PDF names: the extension is added unless it is there in any letter case.
TEST(PdfSavePath, AddsTheExtensionOnce)
{
    EXPECT_EQ(PdfSavePath("/tmp/storm"), "/tmp/storm.pdf");
    EXPECT_EQ(PdfSavePath("/tmp/storm.PDF"), "/tmp/storm.PDF");
    // Unlike the text file's name, an extension that is not .pdf is kept and .pdf is put after it,
    // so the dots in k.26.txt lose nothing. Blanks in front are dropped.
    EXPECT_EQ(PdfSavePath("  /tmp/k.26.txt"), "/tmp/k.26.txt.pdf");
    // An empty path stays empty, so a cancelled save dialog is not turned into a file called
    // ".pdf".
    EXPECT_EQ(PdfSavePath(""), "");
}

namespace {
GisFieldInputs KatrinaFields()
{
    GisFieldInputs in;
    in.StormName = QStringLiteral("KATRINA");
    in.DisplayMode = 1;
    in.MaxWindAtHour = 100;
    return in;
}
}  // namespace

// The four dialogs share one exporter and one program state, so their order matters: the second
// leaves an export pending, and the third shows that Cancel clears it.
TEST_F(PrintDialogs, GisDialogChoicesAndCancel)
{
    GisExporter gis(ps.output, reporter);
    int latest = 0;
    GISFileForm::Hooks h;
    // A copy of the fixture's hook, which still points to the fixture, so setting answer later
    // also works for this dialog.
    h.ChooseSaveFile = hooks.ChooseSaveFile;
    h.ShowLatestAdvisory = [&latest] { ++latest; };
    ps.core.Settings.DefaultDirs.GISLastDir = QStringLiteral("/gis-last");
    {
        GISFileForm f(ps, gis, reporter, KatrinaFields(), h);
        EXPECT_EQ(f.windowTitle(), "Export to GIS File ...");
        EXPECT_EQ(f.GISFieldList->count(), 4);
        EXPECT_FALSE(f.ContinueButton->isEnabled());
        f.GISFieldList->setCurrentRow(1);
        EXPECT_TRUE(f.ContinueButton->isEnabled());
        // The save dialog cancelled: the latest advisory was shown, no export is pending.
        answer = {};
        f.ClickContinue();
        // The latest advisory is shown before the file name is asked for, so this has happened
        // even though the save was cancelled.
        EXPECT_EQ(latest, 1);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].FileName, "KATRINA");
        EXPECT_EQ(requests[0].Folder, "/gis-last");
        EXPECT_TRUE(ps.output.GISExportPath.isEmpty());
        EXPECT_EQ(gis.PendingKind(), GisExportKind::None);
        EXPECT_EQ(ps.core.Settings.DefaultDirs.GISLastDir, "/gis-last");
    }
    {
        GISFileForm f(ps, gis, reporter, KatrinaFields(), h);
        f.GISFieldList->setCurrentRow(3);
        // Filter 2 writes .mif, and the name is cut at its first dot: hr.x.y becomes hr.mif, not
        // hr.x.mif. The export then stays pending with its path set.
        answer = {dir.filePath("hr.x.y"), 2};
        f.ClickContinue();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(ps.output.GISExportPath, dir.filePath("hr.mif"));
        EXPECT_EQ(gis.PendingKind(), GisExportKind::WindRanges);
        EXPECT_EQ(ps.core.Settings.DefaultDirs.GISLastDir, dir.path());
    }
    {
        // Cancel drops the pending export.
        GISFileForm f(ps, gis, reporter, KatrinaFields(), h);
        f.CancelButton->click();
        EXPECT_EQ(ps.output.GISExportKind, 0);
        EXPECT_TRUE(ps.output.GISExportPath.isEmpty());
    }
    {
        // No entry chosen: the message, the dialog stays.
        GISFileForm f(ps, gis, reporter, KatrinaFields(), h);
        // Called directly because Continue is disabled while no entry is chosen, and click() on a
        // disabled button does nothing.
        f.ClickContinue();
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_EQ(reporter.messages[0], "No field chosen for export.  Please try again.");
        EXPECT_EQ(f.result(), 0);
    }
}

TEST_F(PrintDialogs, ShelterAndDecisionListsTakeTheirWindowsCaptions)
{
    struct Case {
        int code;
        const char* subtitle;
        const char* lastFileLine;
    };
    const Case cases[] = {
        {9, "Dade County: 12 shelters", "72hrs..249 mi."},
        {12, "Based on Advisory issued 8/28/2005 10:00 PM CDT", "accuracy of Hurricane Center Advisory"},
    };
    // Stands in for the windows that know these captions. Code 9 prints the legend caption as its
    // second line; code 12 keeps the advisory line there and names the sort order near the end of
    // the text file.
    hooks.CompleteContext = [](ReportContext& c) {
        c.LegendCaption = QStringLiteral("Dade County: 12 shelters");
        c.SortCaption = QStringLiteral("DTP Winds");
    };
    for (const Case& c : cases) {
        ps.mainwindow.PrintRequest = static_cast<int16_t>(c.code);
        ps.output.PrintScope = 2;
        ps.output.PrintToPrinter = 0;
        ps.output.PrintFilePath = dir.filePath(QStringLiteral("list%1.txt").arg(c.code));
        PrintGridReport(ps, hooks, printer, reporter);
        const auto lines = ReadLegacyTextLines(ps.output.PrintFilePath);
        ASSERT_TRUE(lines) << c.code;
        EXPECT_TRUE(lines->last().endsWith(c.lastFileLine)) << c.code;
        if (c.code == 12) {
            EXPECT_TRUE((*lines)[lines->size() - 3].endsWith("SORT is by DTP Winds"));
        }
        ReportPrinter job(8 * 1440, 10 * 1440);
        ReportContext ctx = ReportContextOf(ps);
        // The layout is called here without PrintGridReport, so the test has to complete the
        // context itself; otherwise the shelter list would lack its caption.
        hooks.CompleteContext(ctx);
        ASSERT_TRUE(LayOutGridReport(job, grid, ctx));
        EXPECT_EQ(job.PageTexts(0)[1], QString::fromLatin1(c.subtitle)) << c.code;
    }
}

// A PDF file chosen in Print Setup is a file like any other: one in a folder
// that is not there is told as a file that could not be written (no
// printer's Retry or Cancel), and nothing is made.
TEST_F(PrintDialogs, APdfFileThePrinterCannotMakeIsToldAsAFile)
{
    ps.mainwindow.PrintRequest = 1;
    // The folders do not exist, so opening the file fails. Since a file is the target, the message
    // names it with the system's reason and AskRetry must not be called.
    const QString pdf = dir.filePath("no/such/folder/out.pdf");
    printer.setOutputFileName(pdf);
    PrintSelectForm f(ps, printer, reporter, hooks);
    f.ClickOk();
    EXPECT_TRUE(retries.isEmpty());
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], "There was an error writing file " + pdf + " - No such file or directory");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(f.result(), QDialog::Accepted);  // the dialog goes on and closes
}

// Scope 3 with PrintToPrinter 0 is the map saved as an image, which the report printer leaves
// alone: it does not even fetch the picture. Scopes 0 and 4 lie outside 1 to 3 and print nothing,
// even with a list open and the printer chosen. None of these cases gives a message.
TEST_F(PrintDialogs, TheMapToAFileIsNotTheReportPrintersJob)
{
    ps.output.PrintScope = 3;
    ps.output.PrintToPrinter = 0;
    PrintGridReport(ps, hooks, printer, reporter);
    EXPECT_EQ(pictures, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("out.pdf")));
    for (int scope : {0, 4}) {
        ps.mainwindow.PrintRequest = 1;
        ps.output.PrintScope = static_cast<int16_t>(scope);
        ps.output.PrintToPrinter = -1;
        PrintGridReport(ps, hooks, printer, reporter);
        EXPECT_FALSE(QFile::exists(dir.filePath("out.pdf"))) << scope;
    }
    EXPECT_TRUE(reporter.messages.isEmpty());
}
