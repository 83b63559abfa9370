// The printing command of the main window with Katrina 2005 advisory 26 from
// the shipped program folder: File "Print / Print to File..." opens the
// print selection dialog over the open wind timing list, prints the list and
// the map to PDF files and saves the list as text.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include "basemap/CountyConfig.h"
#include "basemap/MapColor.h"
#include "core/Basin.h"
#include "core/LegacyText.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "core/ui/ResultGrid.h"
#include "evacuation/ui/AlertForm.h"
#include "evacuation/ui/EvacCommands.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacOptionDialogs.h"
#include "evacuation/ui/EvacSingleLocForm.h"
#include "evacuation/ui/EvacTimingForm.h"
#include "evacuation/ui/EvacWindows.h"
#include "evacuation/ui/FacEvacTimingForm.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "output/PrintJobPainter.h"
#include "output/ReportPrinter.h"
#include "output/StormMapPage.h"
#include "output/ui/GISFileForm.h"
#include "output/ui/OutputCommands.h"
#include "output/ui/PrintRiskProfForm.h"
#include "output/ui/PrintSelectForm.h"
#include "output/ui/ReportPrinting.h"
#include "plot/WarningList.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "support/WhenShown.h"
#include "track/TrackRecompute.h"
#include "track/ui/DockedResultForm.h"
#include "track/ui/TrackCommands.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

// Runs the event loop until done, three seconds at most (a list that
// computes on a timer).
void WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

int PdfPageCount(const QString& path)
{
    const QRegularExpression re(QStringLiteral("/Count (\\d+)"));
    const auto m = re.match(QString::fromLatin1(testsupport::ReadAll(path)));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class PrintWiring : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(program.Start(testsupport::ProgramStart::Katrina26().Sized({1000, 700})));
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        ASSERT_NE(form->Module<OutputCommands>()->Printer(), nullptr);
        // Never a real printer in a test.
        state.output.StartupPrinterName.clear();
        state.output.MapPrinterName.clear();
        printer().setOutputFormat(QPrinter::PdfFormat);
    }
    void TearDown() override { program.End(); }
    QPrinter& printer() { return *form->Module<OutputCommands>()->Printer(); }
    // Runs File, Print with `choose` acting on the dialog once it is up.
    void RunPrintCommand(const std::function<void(PrintSelectForm&)>& choose)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<PrintSelectForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            ran = true;
            choose(*dlg);
            if (dlg->isVisible())
                dlg->reject();
        });
        form->Action("mainmenuFile_Print")->trigger();
        EXPECT_TRUE(ran);
    }

    int fileFilter = 1;
};

}  // namespace

TEST_F(PrintWiring, MenuItemIsBuiltWithItsShortcut)
{
    QAction* a = form->Action("mainmenuFile_Print");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(a->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
}

TEST_F(PrintWiring, WindTimingListOfKatrinaPrintedAndSaved)
{
    form->Action("mainmenu_Timing_Wind")->trigger();
    Pump();
    DockedResultForm* list = form->Module<TrackCommands>()->OpenWindow();
    ASSERT_NE(list, nullptr);
    list->RunPendingCompute();
    ASSERT_EQ(state.mainwindow.PrintRequest, 1);
    const int rows = list->Grid()->RowCount() - 1;
    ASSERT_GT(rows, 1);
    ASSERT_TRUE(list->windowTitle().contains("KATRINA", Qt::CaseInsensitive)) << list->windowTitle().toStdString();
    ASSERT_FALSE(state.mainwindow.AdvyIssueTimeText.isEmpty());

    const QString pdf = app.File("wind_timing.pdf");
    printer().setOutputFileName(pdf);
    RunPrintCommand([](PrintSelectForm& dlg) {
        EXPECT_TRUE(dlg.PrintWhatBtn[0]->isChecked());
        EXPECT_TRUE(dlg.PrintExtentBtn[1]->isChecked());  // one line selected: the entire list
        dlg.ClickOk();
    });
    EXPECT_GT(PdfPageCount(pdf), 0);
    // What those pages hold: the list's caption and the advisory line on top.
    const std::optional<ReportGrid> grid = form->Module<OutputCommands>()->Hooks()->OpenListGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Rows(), rows + 1);
    EXPECT_EQ(grid->Title, list->windowTitle());
    ReportPrinter job(DeviceScaleWidthTwips(printer()), DeviceScaleHeightTwips(printer()));
    ASSERT_TRUE(LayOutGridReport(job, *grid, ReportContextOf(state)));
    EXPECT_EQ(PdfPageCount(pdf), static_cast<int>(job.Pages().size()));
    EXPECT_EQ(job.PageTexts(0)[0], list->windowTitle());
    EXPECT_EQ(job.PageTexts(0)[1], "Based on Advisory issued " + state.mainwindow.AdvyIssueTimeText);

    // The same list saved as text, the counties in the window's order.
    const QString txt = app.File("katrina26");
    form->Module<OutputCommands>()->Hooks()->ChooseSaveFile = [&](const SaveFileRequest&) {
        return SaveFileChoice{txt, 1};
    };
    RunPrintCommand([](PrintSelectForm& dlg) {
        dlg.PrintToOption[1]->click();
        dlg.ClickOk();
    });
    const auto lines = ReadLegacyTextLines(txt + ".txt");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 5 + rows + 1 + 4);
    EXPECT_EQ((*lines)[0], list->windowTitle());
    EXPECT_TRUE((*lines)[5].startsWith(list->Grid()->TextMatrix(1, 0).trimmed().left(20)));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
}

TEST_F(PrintWiring, MapPrintedWithoutAListOpen)
{
    ASSERT_EQ(state.mainwindow.PrintRequest, 0);
    const QString pdf = app.File("map.pdf");
    printer().setOutputFileName(pdf);
    RunPrintCommand([](PrintSelectForm& dlg) {
        EXPECT_TRUE(dlg.PrintWhatBtn[1]->isChecked());
        EXPECT_FALSE(dlg.BWOption->isHidden());
        dlg.ColorOption[1]->click();
        dlg.ClickOk();
    });
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(state.output.PrintInColor, -1);
    // The picture printed is the map as drawn: the storm plot over the base map.
    const QImage picture = form->Module<OutputCommands>()->Hooks()->MapPicture();
    EXPECT_EQ(picture.size(), form->Map()->size());
    const QImage screen = form->Map()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int same = 0, all = 0;
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7, ++all)
            same += picture.pixel(x, y) == screen.pixel(x, y) ? 1 : 0;
    if (same < all * 0.95) {
        picture.save(testsupport::TestOutputDir() + "/printed_map.png");
        screen.save(testsupport::TestOutputDir() + "/screen_map.png");
    }
    EXPECT_GT(same, all * 0.95);
}

namespace {

// The text a PDF reader finds in a file (pdftotext of poppler-utils); the
// reader's complaint when it cannot read it.
QString PdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForStarted(10000))
        return QStringLiteral("<pdftotext (poppler-utils) could not be started>");
    p.waitForFinished(30000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError()) + '>';
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pictures pdfimages lists in a file (one "page num type width height"
// line each).
QStringList PdfImages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!p.waitForStarted(10000) || !p.waitForFinished(30000))
        return {};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return lines.mid(2);  // two lines of column titles
}

// A PDF page as pdftotext -bbox reads it back: the page box (points) and
// every word with its box.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfPage {
    QSizeF size;
    std::vector<PdfWord> words;
};
std::vector<PdfPage> PdfWords(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForStarted(10000) || !p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<PdfPage> pages;
    const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.empty()) {
            const QPointF tl(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF br(m.captured(5).toDouble(), m.captured(6).toDouble());
            pages.back().words.push_back({m.captured(7), QRectF(tl, br)});
        }
    }
    return pages;
}

// The printed size (points) of each picture pdfimages lists: its pixels over
// its resolution.
std::vector<QSizeF> PdfImageSizes(const QString& path)
{
    std::vector<QSizeF> sizes;
    for (const QString& line : PdfImages(path)) {
        const QStringList f = line.simplified().split(' ');
        if (f.size() >= 14 && f[2] == QLatin1String("image"))
            sizes.emplace_back(f[3].toDouble() / f[12].toDouble() * 72.0, f[4].toDouble() / f[13].toDouble() * 72.0);
    }
    return sizes;
}

}  // namespace

// With no printer installed (the printer object is then a PDF printer without
// a file), "Printer" used to fail with the off-line/paper-out prompt. Now it
// says no printer is installed and keeps the dialog open, the dialog opens on
// "PDF File ...", and that destination writes the list and the map into PDF
// files a PDF reader opens.
TEST_F(PrintWiring, WithoutAPrinterTheListAndTheMapGoIntoPdfFiles)
{
    ASSERT_FALSE(PrinterReady(printer()));
    int prompts = 0;
    form->Module<OutputCommands>()->Hooks()->AskRetry = [&](const QString&) {
        ++prompts;
        return false;
    };
    QStringList asked;
    QString answer;
    form->Module<OutputCommands>()->Hooks()->ChooseSaveFile = [&](const SaveFileRequest& r) {
        asked << r.Title + '|' + r.Filter;
        return SaveFileChoice{answer, 1};
    };

    form->Action("mainmenu_Timing_Wind")->trigger();
    Pump();
    DockedResultForm* list = form->Module<TrackCommands>()->OpenWindow();
    ASSERT_NE(list, nullptr);
    list->RunPendingCompute();
    ASSERT_EQ(state.mainwindow.PrintRequest, 1);
    ASSERT_GT(list->Grid()->RowCount(), 2);
    const QString firstCounty = list->Grid()->TextMatrix(1, 0).trimmed();
    const QString lastCounty = list->Grid()->TextMatrix(list->Grid()->RowCount() - 1, 0).trimmed();
    ASSERT_FALSE(firstCounty.isEmpty());

    RunPrintCommand([&](PrintSelectForm& dlg) {
        EXPECT_TRUE(dlg.PrintToOption[2]->isChecked()) << "no printer: the dialog opens on the PDF file";
        EXPECT_EQ(dlg.PrintToOption[2]->text(), QStringLiteral("PDF File ..."));
        dlg.PrintToOption[0]->click();
        dlg.ClickOk();
        EXPECT_TRUE(dlg.isVisible()) << "the dialog stays for another destination";
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_EQ(reporter.messages[0], NoPrinterText());
        EXPECT_TRUE(asked.isEmpty());
        dlg.grab().save(testsupport::TestOutputDir() + QStringLiteral("/print_options_no_printer.png"));

        answer = app.File("katrina wind timing");  // no extension: ".pdf" is added
        dlg.PrintToOption[2]->click();
        dlg.ClickOk();
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(prompts, 0) << "the printer prompt is never shown for a PDF file";
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Save As PDF|PDF document (*.pdf)|*.pdf")))
        << asked[0].toStdString();
    const QString listPdf = app.File("katrina wind timing.pdf");
    ASSERT_TRUE(QFile::exists(listPdf));
    const QString listText = PdfText(listPdf);
    EXPECT_TRUE(listText.contains(QStringLiteral("KATRINA"), Qt::CaseInsensitive)) << listText.left(400).toStdString();
    EXPECT_TRUE(listText.contains(QStringLiteral("Based on Advisory issued"))) << listText.left(400).toStdString();
    EXPECT_TRUE(listText.contains(firstCounty)) << firstCounty.toStdString();
    EXPECT_TRUE(listText.contains(lastCounty)) << lastCounty.toStdString();
    // Every column is on the page, the last one ("Peak Wind") too, inside
    // the right margin.
    const std::vector<PdfPage> listPages = PdfWords(listPdf);
    ASSERT_FALSE(listPages.empty());
    const double rightEdge = listPages[0].size.width() - printer().pageLayout().margins(QPageLayout::Point).right() + 1;
    bool peak = false;
    for (const PdfPage& page : listPages)
        for (const PdfWord& w : page.words) {
            peak = peak || w.text == QLatin1String("Peak");
            EXPECT_LE(w.box.right(), rightEdge) << "\"" << w.text.toStdString() << "\" runs past the right margin";
        }
    EXPECT_TRUE(peak) << "the last column's title is not on the page";
    // No file of the job is left beside it.
    EXPECT_EQ(QDir(app.Path()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("katrina wind timing.pdf")});

    // The map, with no list open, into a file named with its extension.
    form->UnloadModelessForms();
    Pump();
    ASSERT_EQ(state.mainwindow.PrintRequest, 0);
    answer = app.File("katrina map.PDF");
    RunPrintCommand([](PrintSelectForm& dlg) {
        EXPECT_TRUE(dlg.PrintWhatBtn[1]->isChecked());
        EXPECT_TRUE(dlg.PrintToOption[2]->isChecked());
        dlg.ColorOption[1]->click();
        dlg.ClickOk();
    });
    const QString mapPdf = app.File("katrina map.PDF");
    ASSERT_TRUE(QFile::exists(mapPdf));
    const QString mapText = PdfText(mapPdf);
    EXPECT_TRUE(mapText.contains(QStringLiteral("official Hurricane Center Advisory"))) << mapText.toStdString();
    EXPECT_TRUE(mapText.simplified().contains(state.mainwindow.AdvyIssueTimeText.simplified()))
        << mapText.toStdString();
    // The map itself is the page's picture.
    EXPECT_EQ(PdfImages(mapPdf).size(), 1) << PdfImages(mapPdf).join('\n').toStdString();
    // A map wider than high fills a landscape page across its printable
    // width, its lines under it on the same page.
    const std::vector<PdfPage> mapPages = PdfWords(mapPdf);
    ASSERT_EQ(mapPages.size(), 1u);
    const QSizeF page = mapPages[0].size;
    ASSERT_GT(form->Map()->width(), form->Map()->height());
    EXPECT_GT(page.width(), page.height()) << "the map is printed on a portrait page";
    const QMarginsF margins = printer().pageLayout().margins(QPageLayout::Point);
    const std::vector<QSizeF> pictures = PdfImageSizes(mapPdf);
    ASSERT_EQ(pictures.size(), 1u);
    const double printable =
        (page.width() - margins.left() - margins.right()) * (page.height() - margins.top() - margins.bottom());
    EXPECT_GT(pictures[0].width() * pictures[0].height(), 0.6 * printable)
        << pictures[0].width() << "x" << pictures[0].height() << " pt of a " << page.width() << "x" << page.height()
        << " pt page";
    for (const PdfWord& w : mapPages[0].words)
        EXPECT_LE(w.box.bottom(), page.height() - margins.bottom() + 1) << w.text.toStdString();
    EXPECT_EQ(reporter.messages.size(), 1) << reporter.messages.join('\n').toStdString();
}

// The lists with the longest captions and the narrowest column titles,
// printed to PDF files and read back: every caption whole on the page
// ("(Times=MM/DD/TT)", "(OLD)"), every word inside the right margin, no
// word printed over another, every column title's words readable as words.
TEST_F(PrintWiring, LongCaptionsAndNarrowColumnTitlesPrintWholeAndApart)
{
    EvacWindows* evac = form->Module<EvacCommands>()->Windows();
    ASSERT_NE(evac, nullptr);
    ASSERT_FALSE(state.core.AdvyRecs[state.core.ActiveAdvy].AdvyNumber ==
                 state.core.AdvyRecs[state.core.AdvyCount].AdvyNumber)
        << "advisory 26 is not the storm's latest";
    struct Case {
        const char* item;
        const char* captionEnd;
        std::function<QWidget*()> open;  // runs the item, returns the filled list
    };
    const Case cases[] = {
        {"mainmenu_Timing_Wind", "(Times=MM/DD/TT)",
         [&]() -> QWidget* {
             form->Action("mainmenu_Timing_Wind")->trigger();
             Pump();
             DockedResultForm* list = form->Module<TrackCommands>()->OpenWindow();
             if (list)
                 list->RunPendingCompute();
             return list;
         }},
        {"mainmenu_Timing_EvacAll", "(Times=MM/DD/TT)",
         [&]() -> QWidget* {
             form->Action("mainmenu_Timing_EvacAll")->trigger();
             EvacTimingForm* list = evac->TimingList();
             WaitFor([&] { return list && !list->DeferredTimer()->isActive() && list->Grid()->rowCount() > 1; });
             return list;
         }},
        {"mainmenu_Timing_EvacSingleLoc", "(OLD)",
         [&]() -> QWidget* {
             testsupport::WhenShown<EvacSelectForm>([](EvacSelectForm& f) { f.OKBtn->click(); });
             form->Action("mainmenu_Timing_EvacSingleLoc")->trigger();
             EvacSingleLocForm* list = evac->SingleLocation();
             WaitFor([&] { return list && !list->DeferredTimer()->isActive() && list->Grid()->rowCount() > 1; });
             return list;
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        form->UnloadModelessForms();
        Pump();
        QWidget* list = c.open();
        ASSERT_NE(list, nullptr);
        const QString caption = list->windowTitle();
        ASSERT_TRUE(caption.endsWith(QLatin1String(c.captionEnd))) << caption.toStdString();
        const std::optional<ReportGrid> grid = form->Module<OutputCommands>()->Hooks()->OpenListGrid();
        ASSERT_TRUE(grid);
        ASSERT_EQ(grid->Title, caption);

        const QString pdf = app.File(QStringLiteral("list%1.pdf").arg(++n));
        printer().setOutputFileName(pdf);
        RunPrintCommand([](PrintSelectForm& dlg) { dlg.ClickOk(); });
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.simplified().contains(caption.simplified())) << text.left(600).toStdString();

        const std::vector<PdfPage> pages = PdfWords(pdf);
        ASSERT_FALSE(pages.empty());
        const double rightEdge = pages[0].size.width() - printer().pageLayout().margins(QPageLayout::Point).right() + 1;
        QStringList words;
        for (const PdfPage& page : pages) {
            for (size_t i = 0; i < page.words.size(); ++i) {
                const PdfWord& w = page.words[i];
                words << w.text;
                EXPECT_LE(w.box.right(), rightEdge) << "\"" << w.text.toStdString() << "\" runs past the right margin";
                for (size_t j = i + 1; j < page.words.size(); ++j) {
                    const QRectF both =
                        w.box.adjusted(0.3, 0.3, -0.3, -0.3) & page.words[j].box.adjusted(0.3, 0.3, -0.3, -0.3);
                    EXPECT_TRUE(both.isEmpty()) << "\"" << w.text.toStdString() << "\" printed over \""
                                                << page.words[j].text.toStdString() << "\"";
                }
            }
        }
        // A column title's words are words of the page, whole or broken
        // before a bracket ("34kt" over "(39mph)").
        for (const QString& title : grid->Cells[0])
            for (const QString& word : title.split(' ', Qt::SkipEmptyParts)) {
                bool found = words.contains(word);
                if (!found && word.indexOf('(') > 0)
                    found = words.contains(word.left(word.indexOf('('))) && words.contains(word.mid(word.indexOf('(')));
                EXPECT_TRUE(found) << "column title \"" << title.toStdString() << "\" not readable";
            }
    }
}

// A PDF that cannot be written (its folder is gone) is said so by name and
// leaves nothing behind; a PDF written over an old one replaces it whole.
TEST_F(PrintWiring, PdfFileInAMissingFolderIsReportedAndAnOldOneReplaced)
{
    QString answer = app.File("no such folder/map.pdf");
    form->Module<OutputCommands>()->Hooks()->ChooseSaveFile = [&](const SaveFileRequest&) {
        return SaveFileChoice{answer, 1};
    };
    RunPrintCommand([](PrintSelectForm& dlg) {
        dlg.PrintToOption[2]->click();
        dlg.ClickOk();
    });
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], QStringLiteral("There was an error writing file ") + answer +
                                        QStringLiteral(" - No such file or directory"));
    EXPECT_FALSE(QFile::exists(answer));

    reporter.messages.clear();
    answer = app.File("map.pdf");
    testsupport::WriteAll(answer, "old contents");
    RunPrintCommand([](PrintSelectForm& dlg) {
        dlg.PrintToOption[2]->click();
        dlg.ClickOk();
    });
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_TRUE(testsupport::ReadAll(answer).startsWith("%PDF"));
    EXPECT_TRUE(PdfText(answer).contains(QStringLiteral("official Hurricane Center Advisory")));
}

namespace {

// A PDF page as a reader's screen shows it: pdftoppm (poppler-utils) at dpi,
// in greys; a null image when it could not be read.
QImage PdfPageImage(const QString& pdf, int dpi, const QString& outBase)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, outBase});
    if (!p.waitForStarted() || !p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(outBase + QStringLiteral(".png"));
}

}  // namespace

// The default print is greyscale: on the printed page the hurricane and
// tropical storm watches, the two warnings and the 34-, 50- and 64-kt rings
// each have a grey of their own, apart from one another and from the land
// and water (by brightness alone both watches printed in one grey, both
// warnings near-black, and the 34- and 64-kt rings in one grey). Each
// class's grey is read off the PDF where the map shows that class: its coast
// stripes and rings, its legend swatches.
TEST_F(PrintWiring, GreyscaleMapPrintsEachWatchWarningAndRingInAGreyOfItsOwn)
{
    // The northern Gulf coast, with advisory 26's stripes and rings.
    state.map.Extent = MapExtent{33, 94, 25, 82};
    form->SetMapBoundaries(0);
    form->DoStandardPlot();
    Pump();
    const QString pdf = app.File("grey_map.pdf");
    printer().setOutputFileName(pdf);
    RunPrintCommand([](PrintSelectForm& dlg) {
        EXPECT_TRUE(dlg.ColorOption[0]->isChecked()) << "greyscale is the default";
        dlg.ClickOk();
    });
    ASSERT_EQ(PdfPageCount(pdf), 1);
    ASSERT_EQ(state.output.PrintInColor, 0);
    constexpr int kDpi = 150;
    const QImage page = PdfPageImage(pdf, kDpi, app.File("grey_map_page"));
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) read the PDF";
    page.save(testsupport::TestOutputDir() + QStringLiteral("/greyscale_map_page.png"));

    // Where the map picture lies on the page, as the page was laid out.
    const QImage picture = form->Module<OutputCommands>()->Hooks()->MapPicture();
    printer().setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    ReportPrinter job(DeviceScaleWidthTwips(printer()), DeviceScaleHeightTwips(printer()));
    LayOutStormMapPage(job, MapPageInputsOf(state, picture));
    const QPointF margin = printer().pageLayout().paintRect(QPageLayout::Inch).topLeft() * kDpi;
    QRectF placed;
    for (const PrintOp& op : job.Pages().at(0).ops)
        if (op.kind == PrintOp::Picture)
            placed = QRectF(margin + QPointF(op.X, op.Y) * kDpi / 1440.0, QSizeF(op.X2, op.Y2) * kDpi / 1440.0);
    ASSERT_FALSE(placed.isEmpty());
    ASSERT_LE(placed.right(), page.width() + 1);

    // The page's grey under picture pixels of a colour, where the pixel and
    // both of its neighbours across (or along) are that colour: the middle of
    // a stripe, a ring or a swatch. The median over them; -1 when none.
    const auto greyOf = [&](uint32_t legacy) {
        const QRgb c = ToQColor(legacy).rgb() & 0xFFFFFF;
        auto is = [&](int x, int y) { return picture.valid(x, y) && (picture.pixel(x, y) & 0xFFFFFF) == c; };
        std::vector<int> greys;
        for (int y = 1; y + 1 < picture.height(); ++y)
            for (int x = 1; x + 1 < picture.width(); ++x)
                if (is(x, y) && ((is(x - 1, y) && is(x + 1, y)) || (is(x, y - 1) && is(x, y + 1)))) {
                    const QPoint at((placed.topLeft() + QPointF((x + 0.5) * placed.width() / picture.width(),
                                                                (y + 0.5) * placed.height() / picture.height()))
                                        .toPoint());
                    if (page.valid(at))
                        greys.push_back(qGray(page.pixel(at)));
                }
        if (greys.size() < 20)
            return -1;
        std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
        return greys[greys.size() / 2];
    };
    const WarnColors warn = WarnKindColors();
    const auto& colourSlots = state.core.Settings.Colors.SlotColor;
    const struct {
        const char* name;
        uint32_t colour;
    } classes[] = {{"Hurricane Warning", warn.HurricaneWarning},
                   {"Hurricane Watch", warn.HurricaneWatch},
                   {"Trop.Storm Warning", warn.TSWarning},
                   {"Trop.Storm Watch", warn.TSWatch},
                   {">34Kt ring", colourSlots[Wind34Slot]},
                   {">50Kt ring", colourSlots[Wind50Slot]},
                   {">64kt ring", colourSlots[Wind64Slot]},
                   {"land", colourSlots[LandSlot]},
                   {"water", colourSlots[WaterSlot]}};
    std::vector<int> grey;
    for (const auto& k : classes) {
        grey.push_back(greyOf(k.colour));
        EXPECT_GE(grey.back(), 0) << k.name << " is on the printed map";
    }
    // Within each group every class apart from the others (a grey step a
    // reader tells at a glance), and every mark apart from land and water.
    const std::vector<std::vector<int>> groups = {{0, 1, 2, 3, 7, 8}, {4, 5, 6, 7, 8}};
    for (const auto& g : groups)
        for (size_t i = 0; i < g.size(); ++i)
            for (size_t j = i + 1; j < g.size(); ++j) {
                if (g[i] >= 7 && g[j] >= 7)
                    continue;  // land and water are the map's own business
                EXPECT_GE(std::abs(grey[g[i]] - grey[g[j]]), 25)
                    << classes[g[i]].name << " " << grey[g[i]] << " and " << classes[g[j]].name << " " << grey[g[j]];
            }
}

TEST_F(PrintWiring, BlackAndWhiteMapGivesTheScreenItsColoursBack)
{
    const auto before = state.core.Settings.Colors.SlotColor;
    std::vector<QImage> printed;
    PrintHooks* hooks = form->Module<OutputCommands>()->Hooks();
    auto picture = hooks->MapPicture;
    hooks->MapPicture = [&] {
        printed.push_back(picture());
        return printed.back();
    };
    printer().setOutputFileName(app.File("bw.pdf"));
    RunPrintCommand([](PrintSelectForm& dlg) {
        dlg.BWOption->click();
        dlg.ClickOk();
    });
    ASSERT_EQ(printed.size(), 1u);
    // Land and water white: the printed map is mostly white, the screen's is not.
    auto whiteShare = [](const QImage& img) {
        int white = 0, all = 0;
        for (int y = 0; y < img.height(); y += 5)
            for (int x = 0; x < img.width(); x += 5, ++all)
                white += img.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        return static_cast<double>(white) / std::max(1, all);
    };
    EXPECT_GT(whiteShare(printed[0]), 0.6);
    EXPECT_LT(whiteShare(picture()), 0.3);
    EXPECT_EQ(state.core.Settings.Colors.SlotColor, before);
}

namespace {

// Runs File, Export with `choose` acting on the dialog once it is up.
void RunGisCommand(MainForm& form, const std::function<void(GISFileForm&)>& choose)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<GISFileForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        ran = true;
        choose(*dlg);
        if (dlg->isVisible())
            dlg->reject();
    });
    form.Action("mainmenuFile_GISExport")->trigger();
    EXPECT_TRUE(ran);
}

void Pick(GISFileForm& dlg, const QString& key)
{
    for (int i = 0; i < dlg.GISFieldList->count(); ++i)
        if (dlg.GISFieldList->item(i)->text().contains(key)) {
            dlg.GISFieldList->setCurrentRow(i);
            dlg.ClickContinue();
            return;
        }
    ADD_FAILURE() << "no entry " << key.toStdString();
}

}  // namespace

TEST_F(PrintWiring, KatrinaFieldsExportedFromTheMap)
{
    ASSERT_TRUE(form->Action("mainmenuFile_GISExport")->isEnabled());
    ASSERT_GT(state.track.HourlyMaxWind[0], 63);  // all three wind ranges at hour 0
    form->Module<OutputCommands>()->Hooks()->ChooseSaveFile = [&](const SaveFileRequest& r) {
        EXPECT_EQ(r.Title, "Export Field(s) to GIS format..");
        return SaveFileChoice{app.File(r.FileName), fileFilter};
    };
    fileFilter = 1;
    RunGisCommand(*form, [](GISFileForm& dlg) {
        EXPECT_EQ(dlg.GISFieldList->count(), 4);  // three track fields and the wind ranges
        Pick(dlg, "Wind ranges from hr 0");
    });
    EXPECT_TRUE(state.output.GISExportPath.isEmpty());
    const QByteArray shp = testsupport::ReadAll(app.File("windhr0.shp"));
    ASSERT_GT(shp.size(), 100);
    EXPECT_EQ(static_cast<uchar>(shp[3]), 0x0a);  // 9994
    EXPECT_EQ(static_cast<uchar>(shp[32]), 5);    // polygons
    const QByteArray dbf = testsupport::ReadAll(app.File("windhr0.dbf"));
    ASSERT_GE(dbf.size(), 65 + 36 + 1);
    EXPECT_EQ(dbf[4], 3);
    EXPECT_EQ(dbf.mid(65, 12), QByteArray("          39"));
    EXPECT_EQ(dbf.mid(89, 12), QByteArray("          74"));

    fileFilter = 2;
    const int advisories = state.core.AdvyCount;
    RunGisCommand(*form, [](GISFileForm& dlg) { Pick(dlg, "Past storm track plus"); });
    EXPECT_EQ(state.core.ActiveAdvy, advisories);  // the latest advisory is shown first
    const QString storm = state.core.Settings.Config2.RecentFiles[1].StormName.trimmed();
    const auto points = ReadLegacyTextLines(app.File(storm + "_p.mif"));
    ASSERT_TRUE(points) << storm.toStdString();
    EXPECT_GE(points->filter(QRegularExpression("^Point ")).size(), advisories);
    const auto lines = ReadLegacyTextLines(app.File(storm + "_l.mid"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{"0", "120"}));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
}

TEST_F(PrintWiring, GraphWindowsPrintTheirPictureOnOnePage)
{
    const QString pdf = app.File("graph.pdf");
    printer().setOutputFileName(pdf);
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<PrintRiskProfForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        ran = true;
        dlg->ClickOk();
    });
    form->Module<OutputCommands>()->OpenDisplayPictureDialog(3, [] {
        QImage img(600, 200, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        return img;
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(state.output.GraphToPrint, 3);
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

// The yearly plot offers the storm-track fields but draws no storm track:
// the export is written at once all the same, and the display stays.
TEST_F(PrintWiring, AStormTrackExportedFromTheYearlyPlot)
{
    form->Module<OutputCommands>()->Hooks()->ChooseSaveFile = [&](const SaveFileRequest& r) {
        return SaveFileChoice{app.File("yearly_" + r.FileName), 3};
    };
    state.mainwindow.DisplayMode = 8;
    RunGisCommand(*form, [](GISFileForm& dlg) { Pick(dlg, "Forecasted storm track"); });
    Pump();
    const QString storm = state.core.Settings.Config2.RecentFiles[1].StormName.trimmed();
    const QString lines = app.File("yearly_" + storm + "_l.gen");
    ASSERT_TRUE(QFile::exists(lines)) << "no export may wait for another display";
    EXPECT_TRUE(state.output.GISExportPath.isEmpty());
    EXPECT_EQ(state.output.GISExportKind, 0);
    EXPECT_EQ(state.mainwindow.DisplayMode, 8);
    const auto gen = ReadLegacyTextLines(lines);
    ASSERT_TRUE(gen);
    EXPECT_EQ(gen->first(), "120");
    EXPECT_EQ(gen->last(), "END");
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
}

// A field no drawing of the map takes up (the storm plots hidden since the
// dialog offered it) is dropped with a message, not left pending.
TEST_F(PrintWiring, AnExportNothingDrawsIsSaidSoAndDropped)
{
    form->Module<OutputCommands>()->Hooks()->ChooseSaveFile = [&](const SaveFileRequest& r) {
        // The storm plots go away while the save dialog is up.
        state.plot.StormPlotsHidden = -1;
        return SaveFileChoice{app.File("hidden_" + r.FileName), 3};
    };
    RunGisCommand(*form, [](GISFileForm& dlg) { Pick(dlg, "Forecasted storm track"); });
    Pump();
    state.plot.StormPlotsHidden = 0;
    EXPECT_TRUE(state.output.GISExportPath.isEmpty());
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith("Nothing of the chosen field is drawn"))
        << reporter.messages[0].toStdString();
    // Nothing written later by a display that draws the track.
    form->PlotStormOnMap();
    form->Map()->repaint();
    Pump();
    const QString storm = state.core.Settings.Config2.RecentFiles[1].StormName.trimmed();
    EXPECT_FALSE(QFile::exists(app.File("hidden_" + storm + "_l.gen")));
}

#ifdef MAROVANE_TEST_WHATIF
TEST_F(PrintWiring, ErrorConeExportedFromTheConeDisplay)
{
    form->Action("mainmenu_WhatIfs_Error")->trigger();
    Pump();
    ASSERT_EQ(state.mainwindow.DisplayMode, 6);
    form->Module<OutputCommands>()->Hooks()->ChooseSaveFile = [&](const SaveFileRequest& r) {
        EXPECT_EQ(r.FileName, "error");
        return SaveFileChoice{app.File(r.FileName), 3};
    };
    RunGisCommand(*form, [](GISFileForm& dlg) {
        ASSERT_EQ(dlg.GISFieldList->count(), 4);
        EXPECT_TRUE(
            dlg.GISFieldList->item(3)->text().endsWith(" - Average error swath from current advisory (polygon)"));
        Pick(dlg, "error swath");
    });
    Pump();
    const auto gen = ReadLegacyTextLines(app.File("error.gen"));
    ASSERT_TRUE(gen);
    EXPECT_TRUE(gen->contains("72 AUTO"));
    EXPECT_EQ(gen->last(), "END");
    EXPECT_TRUE(state.output.GISExportPath.isEmpty());
}
#endif

#ifdef MAROVANE_TEST_WHATIF
TEST_F(PrintWiring, ConeListSavedAsText)
{
    form->Action("mainmenu_WhatIfs_AffectedCone")->trigger();
    Pump();
    ASSERT_TRUE(state.mainwindow.PrintRequest == 6 || state.mainwindow.PrintRequest == 7);
    const std::optional<ReportGrid> grid = form->Module<OutputCommands>()->Hooks()->OpenListGrid();
    ASSERT_TRUE(grid);
    const QString txt = app.File("cone");
    form->Module<OutputCommands>()->Hooks()->ChooseSaveFile = [&](const SaveFileRequest&) {
        return SaveFileChoice{txt, 1};
    };
    RunPrintCommand([](PrintSelectForm& dlg) {
        EXPECT_TRUE(dlg.PrintWhatBtn[0]->isChecked());
        dlg.PrintToOption[1]->click();
        dlg.ClickOk();
    });
    const auto lines = ReadLegacyTextLines(txt + ".txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ((*lines)[0], grid->Title);
    EXPECT_EQ(lines->size(), 5 + grid->Rows() - 1 + 1 + 4);
}
#endif

#ifdef MAROVANE_TEST_WHATIF
// Fault: the wind-decay envelope's affected list (What-IFs, "Affected
// List-Decay Model MEOWs...") was offered as "Affected Areas List", and
// Print or Print to File wrote nothing and said nothing. It prints as the
// other lists do: its caption, the advisory line and its counties, on a PDF
// file and as text.
TEST_F(PrintWiring, EnvelopeListPrintedToPdfAndSavedAsText)
{
    // The envelope dialog's OK on the envelope it opens on (Katrina's).
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("OK"))
                b->click();
    });
    form->Action("mainmenu_WhatIfs_AffectedMEOWs")->trigger();
    Pump();
    ASSERT_EQ(state.mainwindow.PrintRequest, 3);
    DockedResultForm* list = nullptr;
    for (DockedResultForm* w : form->findChildren<DockedResultForm*>())
        if (w->isVisible())
            list = w;
    ASSERT_NE(list, nullptr);
    list->RunPendingCompute();
    ASSERT_TRUE(list->windowTitle().startsWith(QStringLiteral("MEOW Gulf Approach")))
        << list->windowTitle().toStdString();
    const int rows = list->Grid()->RowCount() - 1;
    ASSERT_GT(rows, 5);
    const QString firstCounty = list->Grid()->TextMatrix(1, 0).trimmed();
    const QString lastCounty = list->Grid()->TextMatrix(rows, 0).trimmed();
    const QString lastClass = list->Grid()->TextMatrix(rows, 1).trimmed();

    QString answer = app.File("katrina envelope");
    form->Module<OutputCommands>()->Hooks()->ChooseSaveFile = [&](const SaveFileRequest&) {
        return SaveFileChoice{answer, 1};
    };
    RunPrintCommand([](PrintSelectForm& dlg) {
        EXPECT_TRUE(dlg.PrintWhatBtn[0]->isChecked());
        dlg.PrintToOption[2]->click();
        dlg.ClickOk();
    });
    const QString pdf = answer + QStringLiteral(".pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << reporter.messages.join('\n').toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("MEOW Gulf Approach"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Based on Advisory issued"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(firstCounty)) << firstCounty.toStdString();
    EXPECT_TRUE(text.contains(lastCounty)) << lastCounty.toStdString();

    RunPrintCommand([](PrintSelectForm& dlg) {
        dlg.PrintToOption[1]->click();
        dlg.ClickOk();
    });
    const auto lines = ReadLegacyTextLines(answer + QStringLiteral(".txt"));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 5 + rows + 1 + 4);
    EXPECT_EQ((*lines)[0], list->windowTitle());
    EXPECT_TRUE((*lines)[5].startsWith(firstCounty.left(20))) << (*lines)[5].toStdString();
    EXPECT_TRUE((*lines)[4 + rows].startsWith(lastCounty.left(20))) << (*lines)[4 + rows].toStdString();
    EXPECT_TRUE((*lines)[4 + rows].contains(lastClass.left(30))) << (*lines)[4 + rows].toStdString();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
}
#endif

// A list print whose list is gone (its window closed under the print code)
// says so and writes nothing; the map still prints from the same dialog.
TEST_F(PrintWiring, AListPrintThatFindsNoListSaysSo)
{
    state.mainwindow.PrintRequest = 4;  // the evacuation timing list, not open
    const QString pdf = app.File("no list.pdf");
    form->Module<OutputCommands>()->Hooks()->ChooseSaveFile = [&](const SaveFileRequest&) {
        return SaveFileChoice{pdf, 1};
    };
    RunPrintCommand([&](PrintSelectForm& dlg) {
        ASSERT_TRUE(dlg.PrintWhatBtn[0]->isChecked());
        dlg.PrintToOption[2]->click();
        dlg.ClickOk();
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(reporter.messages.size(), 1);
        EXPECT_EQ(reporter.messages[0], NoListToPrintText());
        EXPECT_FALSE(QFile::exists(pdf));
        dlg.PrintWhatBtn[1]->click();
        dlg.ClickOk();
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(reporter.messages.size(), 1);
}
