// The decision-list print options: which lines and where, the requests they
// leave for the grid report, and the text file's name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include "output/OutputState.h"
#include "riskprofile/ui/RPDecPrintForm.h"

namespace {

// Fixture that runs the form against recording hooks instead of a real report and file dialog. The
// forms hold on to out and the two request variables and are built as locals in each test, so
// these members outlive them.
class DecPrint : public testing::Test {
protected:
    void SetUp() override
    {
        // Qt allows one application object per process, and it keeps referring to argc and argv;
        // the statics keep all three alive across tests.
        if (!QApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_riskprofile_decprint";
            static char* argv[] = {arg0, nullptr};
            static QApplication app(argc, argv);
        }
        // The options are copied during the call, so a test sees what the report would read even
        // if the form changes them afterwards.
        hooks.PrintGridReport = [this] {
            ++reports;
            scopeAtReport = out.PrintScope;
            toPrinterAtReport = out.PrintToPrinter;
        };
        // An empty chosenFile stands for a dialog left without a choice.
        hooks.ChooseSaveFile = [this](const QString& title, const QString& folder, const QString&) {
            askedTitle = title;
            askedFolder = folder;
            return chosenFile;
        };
    }
    OutputState out;
    int16_t printRequest = 0;
    int16_t dialogResult = 0;
    RPDecPrintHooks hooks;
    int reports = 0;
    int16_t scopeAtReport = 0;
    int16_t toPrinterAtReport = 0;
    QString chosenFile;
    QString askedTitle, askedFolder;
};

TEST_F(DecPrint, OneSelectedRowPrintsTheWholeList)
{
    RPDecPrintForm form(out, printRequest, dialogResult, "/app", 1, hooks);
    EXPECT_FALSE(form.LinesOption[0]->isEnabled());
    EXPECT_TRUE(form.LinesOption[1]->isChecked());
    // The form sets this while it is being built, before OK is clicked.
    EXPECT_EQ(dialogResult, 2);
    form.ClickOk();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(scopeAtReport, 2);
    EXPECT_EQ(toPrinterAtReport, -1);
    EXPECT_EQ(printRequest, 12);
    EXPECT_EQ(out.PrintInColor, 0);
}

TEST_F(DecPrint, SelectedRowsAreChosenUnlessAllLinesIsPicked)
{
    {
        RPDecPrintForm form(out, printRequest, dialogResult, "/app", 5, hooks);
        EXPECT_TRUE(form.LinesOption[0]->isChecked());
        EXPECT_EQ(out.PrintScope, 1);
        form.ClickOk();
        EXPECT_EQ(scopeAtReport, 1);
    }
    {
        RPDecPrintForm form(out, printRequest, dialogResult, "/app", 5, hooks);
        // The click must reach PrintScope at once, since the next check comes before OK.
        form.LinesOption[1]->click();
        EXPECT_EQ(out.PrintScope, 2);
        form.ClickOk();
        EXPECT_EQ(scopeAtReport, 2);
    }
}

TEST_F(DecPrint, FileGetsTheTextExtension)
{
    // A dot in a folder name must not count as an extension: cutting "/app/my.lists/list" at its
    // last dot would give "/app/my.txt".
    struct Case {
        const char* chosen;
        const char* path;
    } cases[] = {
        {"/app/text/list.old", "/app/text/list.txt"},
        {"/app/text/list", "/app/text/list.txt"},
        {"/app/my.lists/list.old", "/app/my.lists/list.txt"},
        {"/app/my.lists/list", "/app/my.lists/list.txt"},
    };
    for (const Case& c : cases) {
        chosenFile = QLatin1String(c.chosen);
        RPDecPrintForm form(out, printRequest, dialogResult, "/app", 1, hooks);
        form.PrintToOption[1]->setChecked(true);
        form.ClickOk();
        EXPECT_EQ(out.PrintFilePath, QLatin1String(c.path)) << c.chosen;
        EXPECT_EQ(toPrinterAtReport, 0);
    }
    EXPECT_EQ(askedTitle, "Save List As");
    EXPECT_EQ(askedFolder, "/app/text");
}

TEST_F(DecPrint, LeavingTheSaveDialogPrintsNothing)
{
    // A path from an earlier print is put in first, so that overwriting or clearing it would show.
    out.PrintFilePath = "/earlier/export.txt";
    chosenFile.clear();
    RPDecPrintForm form(out, printRequest, dialogResult, "/app", 1, hooks);
    form.PrintToOption[1]->setChecked(true);
    form.ClickOk();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(out.PrintFilePath, "/earlier/export.txt");
    EXPECT_EQ(form.result(), 0);
}

}  // namespace
