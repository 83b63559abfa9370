// The shelter report dialog offscreen: the period it starts on from the
// clock, the format chosen by the last option clicked, sender texts that
// write through even when the dialog is cancelled, and Print on a PDF
// printer.

#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "mainwindow/ui/TextFitCheck.h"
#include "shelters/ui/ShelterPrintForm.h"
#include "support/TestSupport.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_shelter_print_form";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

SheltersState ThreeShelters()
{
    SheltersState s;
    s.Shelters.resize(4);
    for (int i = 1; i <= 3; ++i)
        StoreField(s.Shelters[static_cast<size_t>(i)], &ShelterRec::FacilityName, QStringLiteral("SHELTER %1").arg(i));
    s.ShelterCount = 3;
    s.PrintShelterIndex = 2;
    return s;
}

TEST(ShelterPrintForm, StartsOnThePeriodOfTheClock)
{
    App();
    const SheltersState s = ThreeShelters();
    ShelterPrintSettings texts;
    RecordingReporter r;
    const std::pair<int, int> cases[] = {{3, 3}, {4, 0}, {21, 2}, {22, 3}, {12, 1}};
    for (const auto& [hour, period] : cases) {
        ShelterPrintForm::Hooks h;
        h.Hour = [hour = hour] { return hour; };
        ShelterPrintForm form(nullptr, s, texts, nullptr, r, std::move(h));
        EXPECT_EQ(form.ShelterReportPeriod(), period) << "hour " << hour;
        EXPECT_TRUE(form.PeriodOption(period)->isChecked());
        EXPECT_TRUE(form.SROption(0)->isChecked());
        EXPECT_EQ(form.ReportFormat(), 0);
    }
}

TEST(ShelterPrintForm, TheLastFormatClickedCountsAndTextsStayAfterCancel)
{
    App();
    const SheltersState s = ThreeShelters();
    ShelterPrintSettings texts;
    texts.ShelterWatchName = QStringLiteral("Katrina");
    RecordingReporter r;
    ShelterPrintForm form(nullptr, s, texts, nullptr, r, {});
    EXPECT_EQ(form.Text(QStringLiteral("WatchNameText"))->text(), QStringLiteral("Katrina"));
    form.SROption(1)->click();
    form.SROption(2)->click();
    EXPECT_EQ(form.ReportFormat(), 1);
    form.SROption(0)->click();
    ShelterReportJob job = form.Job();
    EXPECT_EQ(job.Format, 0);
    EXPECT_EQ(job.AllShelters, 0) << "only the shelter on screen";
    EXPECT_EQ(job.PrintIndex, 2);
    form.PeriodOption(2)->click();
    EXPECT_EQ(form.Job().Header.Period, 2);
    form.Text(QStringLiteral("CompletedByText"))->setText(QStringLiteral("EOC Desk 3"));
    form.Text(QStringLiteral("RadioText"))->setText(QStringLiteral("155.475"));
    form.CancelCmd()->click();
    EXPECT_EQ(texts.ShelterCompletedBy, QStringLiteral("EOC Desk 3"));
    EXPECT_EQ(texts.ShelterRadio, QStringLiteral("155.475"));
}

// Fault: the controls stood at their designed places and sizes, so the
// option "Individual Shelter Reports    All Shelters - 1 to a page" read
// "Individual Shelter Reports    A". The dialog sizes from its contents.
TEST(ShelterPrintForm, NoTextIsCutOff)
{
    App();
    const SheltersState s = ThreeShelters();
    ShelterPrintSettings texts;
    texts.ShelterWatchName = QStringLiteral("Katrina");
    RecordingReporter r;
    ShelterPrintForm form(nullptr, s, texts, nullptr, r, {});
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.SROption(1)->text(), QStringLiteral("Individual Shelter Reports    All Shelters - 1 to a page"));
    const QStringList clipped = textfit::ClippedTexts(&form);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(form.SROption(i)->width(), form.SROption(i)->sizeHint().width())
            << form.SROption(i)->text().toStdString();
    textfit::SaveScreenshot(&form, QStringLiteral("shelter-print-form"));
}

TEST(ShelterPrintForm, PrintPrintsOnTheProgramsPrinter)
{
    App();
    const SheltersState s = ThreeShelters();
    ShelterPrintSettings texts;
    RecordingReporter r;
    testsupport::TempAppDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.File(QStringLiteral("shelters.pdf")));
    ShelterPrintForm form(nullptr, s, texts, &printer, r, {});
    form.SROption(1)->click();
    EXPECT_EQ(form.PrintShelters(), 3);
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_GT(testsupport::ReadAll(dir.File(QStringLiteral("shelters.pdf"))).size(), 1000);

    ShelterPrintForm none(nullptr, s, texts, nullptr, r, {});
    EXPECT_EQ(none.PrintShelters(), 0);
    EXPECT_EQ(r.messages.size(), 1) << "no printer is said, not ignored";
}

// With no printer installed the program's printer has nowhere to go: Print
// says so and how to choose a PDF file, and leaves the printer untouched, so
// that Printer Setup can still give it a file and the next Print prints.
TEST(ShelterPrintForm, PrintWithNoPrinterInstalledSaysSoAndPrintsOnceAFileIsChosen)
{
    App();
    const SheltersState s = ThreeShelters();
    ShelterPrintSettings texts;
    RecordingReporter r;
    testsupport::TempAppDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    ShelterPrintForm form(nullptr, s, texts, &printer, r, {});
    form.SROption(1)->click();
    EXPECT_EQ(form.PrintShelters(), 0);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0], QStringLiteral("No printer is installed.\r"
                                            "Choose a PDF file in \"Printer Setup..\" to print into a file."));
    const QString pdf = dir.File(QStringLiteral("shelters.pdf"));
    printer.setOutputFileName(pdf);
    EXPECT_EQ(printer.outputFileName(), pdf);
    EXPECT_EQ(form.PrintShelters(), 3);
    EXPECT_EQ(r.messages.size(), 1);
    EXPECT_GT(testsupport::ReadAll(pdf).size(), 1000);
}

}  // namespace
