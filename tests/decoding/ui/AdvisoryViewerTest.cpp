// The advisory text viewer on a program folder whose text folders hold copies
// of real Katrina 2005 advisories with chosen time stamps: what it opens on,
// what its buttons show, what it refuses, its layout and its printing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "UiFixtures.h"
#include "core/Reporter.h"
#include "decoding/ui/AdvisoryViewerForm.h"
#include "support/TestSupport.h"

namespace {

// Every time stamp in these tests is set against this fixed instant, which the hooks also hand to
// the form as its clock, so which file counts as newest does not depend on the day the tests run.
const QDateTime kNow(QDate(2005, 8, 29), QTime(12, 0));

int Px(int twips)
{
    // Fifteen twips make one pixel, and adding 7 before the division rounds to the nearest one:
    // 2425 twips are 161.67 pixels and give 2432 / 15 = 162, while 9550 twips are 636.67 and give
    // 637.
    return (twips + 7) / 15;
}

// What the viewer's text must equal for a file with these bytes: each byte becomes one Latin-1
// character and CR LF becomes a single LF. A lone CR is left as it is here, so the helper suits
// files whose lines end in CR LF.
QString Shown(const QByteArray& bytes)
{
    QString s = QString::fromLatin1(bytes);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

class Viewer : public ::testing::Test {
protected:
    // Qt widgets can only be built once an application object exists, so this has to come before
    // any form is made.
    void SetUp() override { uifix::EnsureApplication(); }
    void TearDown() override { uifix::Pump(); }

    // A text of the corpus into a text folder of the program folder, hours from kNow.
    QByteArray Put(const QString& relative, int advisory, double hours)
    {
        QByteArray bytes = testsupport::ReadAll(uifix::KatrinaAdvisory(advisory));
        // A corpus text that reads as empty is replaced by two fixed lines, so the viewer tests
        // still have something to show. Callers compare with the returned bytes, not with the
        // corpus, and so hold in both cases.
        if (bytes.isEmpty())
            bytes = QByteArrayLiteral("ZCZC MIATCMAT2\r\nHURRICANE KATRINA ADVISORY\r\n");
        // Negative hours lie before kNow: -2 stamps the file 10:00 on 29 August, and -50 stamps it
        // 10:00 on 27 August.
        uifix::WriteStamped(app.File(relative), bytes, kNow.addSecs(static_cast<qint64>(hours * 3600)));
        return bytes;
    }
    void PutBytes(const QString& relative, const QByteArray& bytes, const QDateTime& stamp)
    {
        uifix::WriteStamped(app.File(relative), bytes, stamp);
    }
    // The default name is padded with blanks to twelve characters, so the tests that use it also
    // check that the viewer trims it before building patterns and messages.
    ViewerStorm Storm(const QString& name = QStringLiteral("KATRINA     "), int basin = 1, int year = 2005) const
    {
        return ViewerStorm{app.Path(), basin, name, year};
    }
    // Replaces the clock, the docked position, the open and close notices and the file dialog.
    // ChoosePrinter stays unset, which leaves the form with its own print dialog. The lambdas
    // write into the fixture, so a form made with them must be gone before the fixture is.
    AdvisoryViewerHooks Hooks()
    {
        AdvisoryViewerHooks h;
        h.Now = [] { return kNow; };
        h.DockedTopLeft = [] { return QPoint(123, 45); };
        h.ViewerOpen = [this](bool open) { opened.append(open); };
        h.ChooseFile = [this](QWidget*, const QString& title, const QString& folder, const QString& filter) {
            dialogs.append({title, folder, filter});
            return nextChoice;
        };
        return h;
    }
    std::unique_ptr<AdvisoryViewerForm> Make(ViewerStart start = ViewerStart::StormText, ViewerStorm storm = {})
    {
        // An empty program folder marks the default argument, which is then replaced by Katrina in
        // this fixture's folder. A storm passed without its AppDir would be replaced in the same
        // way.
        if (storm.AppDir.isEmpty())
            storm = Storm();
        return std::make_unique<AdvisoryViewerForm>(storm, rep, Hooks(), start);
    }

    // One request for a file as the form made it, kept so that a test can check the title,
    // starting folder and filter without a real dialog.
    struct Dialog {
        QString title, folder, filter;
    };
    testsupport::TempAppDir app{false};
    RecordingReporter rep;
    // The notices in the order they came: true when the viewer opens, false when it closes.
    QList<bool> opened;
    QList<Dialog> dialogs;
    // The answer the replaced file dialog gives next; an empty string stands for a cancelled
    // dialog.
    QString nextChoice;
};

// A trimmed name of three or more letters gives its first three, but a two-letter name gives only
// its first: "AB" becomes A*.pub while "OLA" stays OLA*.pub or .mar by basin. An empty name
// matches every file of the kind. Basins 1 to 3 look for .pub and basins 4 and 5 for .mar.
TEST_F(Viewer, StormPatternFromTheTrimmedName)
{
    struct Case {
        const char* name;
        int basin;
        const char* pattern;
    };
    const Case cases[] = {{"KATRINA     ", 1, "KAT*.pub"}, {"AB          ", 2, "A*.pub"},   {"", 1, "*.pub"},
                          {"  LI  ", 3, "L*.pub"},         {"SONGDA      ", 4, "SON*.mar"}, {"OLA", 5, "OLA*.mar"}};
    for (const Case& c : cases)
        EXPECT_EQ(ViewerStormPattern(QLatin1String(c.name), c.basin), QLatin1String(c.pattern)) << c.name;
}

// The search first wants the newest file that matches the storm's pattern and carries the storm's
// year. Failing that it reports so and falls back to the latest other text in the folder. Fill
// tells whether the found file is to be shown or only named.
TEST_F(Viewer, StartFileByStormYearAndKind)
{
    // The carriage return is part of the expected text, and the storm's name appears without its
    // padding blanks.
    const QString noPub = QStringLiteral(
        "No public advisories were found on your system for the storm displayed \r(KATRINA) - the latest text "
        "downloaded will be displayed");
    struct File {
        const char* path;
        QDateTime stamp;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        ViewerStorm storm;
        const char* found;  // relative to the program folder; "" for none
        bool fill;
        bool message;
    };
    const ViewerStorm katrina{QString(), 1, QStringLiteral("KATRINA     "), 2005};
    // Several cases plant a tempting wrong file. The outlook is newer than both advisories, yet
    // the storm's own advisory wins. The 2006 advisory has a later stamp than other.mar but loses
    // even in the fallback. IOK.mar is newer than IOK.pub, but basin 3 wants public advisories.
    const Case cases[] = {
        {"newest public advisory of the storm",
         {{"text/KAT26.pub", kNow.addSecs(-7200)},
          {"text/KAT25.pub", kNow.addSecs(-8 * 3600)},
          {"text/outlook.txt", kNow}},
         katrina,
         "text/KAT26.pub",
         true,
         false},
        {"another year's public advisory is not the storm's",
         {{"text/KAT26.pub", QDateTime(QDate(2006, 8, 29), QTime(11, 0))}, {"text/other.mar", kNow.addSecs(-3600)}},
         katrina,
         "text/other.mar",
         true,
         true},
        {"fallback to a file the viewer does not show",
         {{"text/latest.dat", kNow.addSecs(-3600)}, {"text/older.txt", kNow.addSecs(-9 * 3600)}},
         katrina,
         "text/latest.dat",
         false,
         true},
        {"archives are never chosen",
         {{"text/fresh.zip", kNow}, {"text/old.txt", kNow.addSecs(-48 * 3600)}},
         katrina,
         "text/old.txt",
         true,
         true},
        {"west Pacific warning texts in their own folder",
         {{"textwpac/SON0512.mar", kNow.addSecs(-3600)}, {"text/SON0512.mar", kNow}},
         ViewerStorm{QString(), 4, QStringLiteral("SONGDA      "), 2005},
         "textwpac/SON0512.mar",
         true,
         false},
        {"central Pacific public advisories",
         {{"textcpac/IOK.pub", kNow.addSecs(-3600)}, {"textcpac/IOK.mar", kNow}},
         ViewerStorm{QString(), 3, QStringLiteral("IOKE        "), 2005},
         "textcpac/IOK.pub",
         true,
         false},
    };
    for (const Case& c : cases) {
        // Each case gets a folder of its own; files left from an earlier case could otherwise be
        // newer than the ones under test and win the search.
        testsupport::TempAppDir dir;
        for (const File& f : c.files)
            uifix::WriteStamped(dir.File(QLatin1String(f.path)), "text\r\n", f.stamp);
        ViewerStorm storm = c.storm;
        // The table is built before the case's folder exists, so the storm's program folder can
        // only be filled in here.
        storm.AppDir = dir.Path();
        RecordingReporter r;
        const ViewerStartFile start = FindViewerStartFile(storm, kNow, r);
        const QString want = *c.found ? dir.File(QLatin1String(c.found)) : QString();
        EXPECT_EQ(start.Path, want) << c.what;
        EXPECT_EQ(start.Fill, c.fill) << c.what;
        EXPECT_EQ(!r.messages.isEmpty(), c.message) << c.what;
        // The exact wording is compared only for Katrina, because the expected text has her name
        // in it.
        if (c.message && storm.StormName.startsWith(QLatin1String("KATRINA"))) {
            EXPECT_EQ(r.messages, QStringList{noPub}) << c.what;
        }
    }
}

// Fault: the message promised the latest text downloaded and named no
// folder, and the viewer opened on no file.
TEST_F(Viewer, MissingTextFolderIsNothingFoundNotAnErrorAndNamed)
{
    // Nothing has been put into the program folder, so there is no text folder to search. The
    // result is an empty path and one message, whose ending names the folder in place of the
    // promise to show the latest text.
    const ViewerStartFile start = FindViewerStartFile(Storm(), kNow, rep);
    EXPECT_TRUE(start.Path.isEmpty());
    EXPECT_EQ(rep.messages, QStringList{QStringLiteral("No public advisories were found on your system for the storm "
                                                       "displayed \r(KATRINA) - Directory ") +
                                        app.File(QStringLiteral("text")) + QStringLiteral(" cannot be found")});
}

TEST_F(Viewer, OpensDockedOnTheNewestPublicAdvisory)
{
    Put(QStringLiteral("text/KAT25.pub"), 25, -8);
    const QByteArray newest = Put(QStringLiteral("text/KAT26.pub"), 26, -2);
    auto v = Make();
    EXPECT_TRUE(rep.messages.isEmpty()) << rep.messages.join('|').toStdString();
    EXPECT_EQ(v->windowTitle(),
              QStringLiteral("Advisory Text Viewer - File ") + app.File(QStringLiteral("text/KAT26.pub")));
    EXPECT_EQ(v->Text(), Shown(newest));
    EXPECT_EQ(v->pos(), QPoint(123, 45));
    // 9550 twips come to 637 pixels.
    EXPECT_EQ(v->width(), Px(9670 - 120));
    EXPECT_TRUE(v->BasinOption(0)->isChecked());
    EXPECT_EQ(v->DialogFolder(), app.File(QStringLiteral("text")));
    EXPECT_EQ(opened, QList<bool>{true});
    v->close();
    // Closing a second time must not send a second false; the listener hears of each opening and
    // closing once.
    v->close();
    EXPECT_EQ(opened, (QList<bool>{true, false}));
}

TEST_F(Viewer, EscapeClosesAsCloseDoes)
{
    auto v = Make(ViewerStart::Empty);
    v->show();
    // QDialog turns the Escape key into reject(), which does not pass through the exit button, so
    // the closing notice has to be sent on this way out too.
    v->reject();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(opened, (QList<bool>{true, false}));
}

// A file that would match is put in place on purpose: with ViewerStart::Empty it must be neither
// loaded nor named in the title, and no message about a search may appear.
TEST_F(Viewer, StartingEmptySearchesNothing)
{
    Put(QStringLiteral("text/KAT26.pub"), 26, -2);
    auto v = Make(ViewerStart::Empty);
    EXPECT_TRUE(rep.messages.isEmpty());
    EXPECT_TRUE(v->Text().isEmpty());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Advisory Text Viewer - File "));
    v->HideTextButtons();
    // The form is never shown here, and children of an unshown window all count as not visible.
    // isHidden() still tells the ones hidden explicitly from the rest, which is why the Print
    // button can be checked as not hidden below.
    for (const char* b : {"ForecastBtn", "PublicBtn", "OutlookBtn", "QPFDiscussBtn"})
        EXPECT_TRUE(v->ButtonNamed(QLatin1String(b))->isHidden()) << b;
    EXPECT_TRUE(v->BasinFrame()->isHidden());
    EXPECT_FALSE(v->ButtonNamed(QStringLiteral("PrintBtn"))->isHidden());
}

// Each button goes through three answers on one form: cancelled, a file that cannot be read, and a
// readable file. Only the last may change the text and the title, and only the second may report
// anything.
TEST_F(Viewer, OpenButtonsShowTheChosenFileOrKeepWhatIsShown)
{
    const QByteArray first = Put(QStringLiteral("text/KAT26.pub"), 26, -2);
    const QByteArray other = Put(QStringLiteral("elsewhere/al122005.fstadv.020.mar"), 20, -50);
    struct Case {
        const char* button;
        const char* title;
        const char* firstFilter;
    };
    const Case cases[] = {{"ForecastBtn", "Open Forecast/Advisory file", "Forecast/Advisory (*.mar"},
                          {"PublicBtn", "Open Public Advisory file", "Public Advisory (*.pub"}};
    for (const Case& c : cases) {
        auto v = Make();
        const QString firstCaption = v->windowTitle();
        v->BasinOption(3)->click();  // West Pacific: where the dialog starts, not what is shown
        EXPECT_EQ(v->Text(), Shown(first)) << c.button;
        // Cleared after the form has opened, so that the counts below cover the button's clicks
        // alone.
        dialogs.clear();
        rep.messages.clear();

        nextChoice.clear();  // cancelled
        v->ButtonNamed(QLatin1String(c.button))->click();
        ASSERT_EQ(dialogs.size(), 1) << c.button;
        EXPECT_EQ(dialogs[0].title, QLatin1String(c.title));
        EXPECT_EQ(dialogs[0].folder, app.File(QStringLiteral("textwpac")));
        EXPECT_TRUE(dialogs[0].filter.startsWith(QLatin1String(c.firstFilter))) << dialogs[0].filter.toStdString();
        EXPECT_EQ(v->Text(), Shown(first)) << c.button;
        EXPECT_EQ(v->windowTitle(), firstCaption) << c.button;

        nextChoice = app.File(QStringLiteral("elsewhere/gone.mar"));  // unreadable
        v->ButtonNamed(QLatin1String(c.button))->click();
        EXPECT_EQ(rep.messages, QStringList{QStringLiteral("error in loading file ") + nextChoice}) << c.button;
        EXPECT_EQ(v->Text(), Shown(first)) << c.button;
        EXPECT_EQ(v->windowTitle(), firstCaption) << c.button;

        // The same .mar file is offered to both buttons. The Public button shows it as well, so
        // the filter guides the dialog but does not limit what is loaded.
        nextChoice = app.File(QStringLiteral("elsewhere/al122005.fstadv.020.mar"));
        v->ButtonNamed(QLatin1String(c.button))->click();
        EXPECT_EQ(v->Text(), Shown(other)) << c.button;
        EXPECT_EQ(v->windowTitle(), AdvisoryViewerForm::FileCaption(nextChoice)) << c.button;
    }
}

// Each button is pressed twice: while its file is missing, which gives one message and keeps the
// text and title, and after the file has been written, which shows it without a further message.
TEST_F(Viewer, OutlookAndRainfallDiscussionFromTheirFixedFolders)
{
    const QByteArray first = Put(QStringLiteral("text/KAT26.pub"), 26, -2);
    struct Case {
        const char* button;
        const char* file;
        const char* messageStart;
    };
    const Case cases[] = {
        {"OutlookBtn", "text/outlook.txt", "The tropical weather outlook file (outlook.txt) was not found\r"},
        {"QPFDiscussBtn", "rain/qpfdisc.txt", "The HPC Rainfall discussion file qpfdisc.txt was not found\r"}};
    for (const Case& c : cases) {
        rep.messages.clear();
        auto v = Make(ViewerStart::StormText, Storm(QStringLiteral("KATRINA"), 1, 2005));
        const QString caption = v->windowTitle();
        v->BasinOption(4)->click();  // the outlook is the Atlantic one whatever the option
        v->ButtonNamed(QLatin1String(c.button))->click();
        ASSERT_EQ(rep.messages.size(), 1) << c.button;
        EXPECT_TRUE(rep.messages[0].startsWith(QLatin1String(c.messageStart))) << c.button;
        EXPECT_EQ(v->Text(), Shown(first)) << c.button;
        EXPECT_EQ(v->windowTitle(), caption) << c.button;

        // The file is three days older than kNow and older than the advisory on show; these
        // buttons go by the fixed name and not by age.
        PutBytes(QLatin1String(c.file), "TROPICAL WEATHER OUTLOOK\r\nLINE 2\r\n", kNow.addSecs(-3 * 86400));
        v->ButtonNamed(QLatin1String(c.button))->click();
        EXPECT_EQ(v->Text(), QStringLiteral("TROPICAL WEATHER OUTLOOK\nLINE 2\n")) << c.button;
        EXPECT_EQ(v->windowTitle(), AdvisoryViewerForm::FileCaption(app.File(QLatin1String(c.file)))) << c.button;
        EXPECT_EQ(rep.messages.size(), 1) << c.button;
    }
}

TEST_F(Viewer, ControlsFollowTheHeightDownToTheirLimit)
{
    auto v = Make(ViewerStart::Empty);
    // Qt holds back resize events while a widget is hidden, so the window must be shown for the
    // controls to move at once.
    v->show();
    QPushButton* forecast = v->ButtonNamed(QStringLiteral("ForecastBtn"));
    QPushButton* print = v->ButtonNamed(QStringLiteral("PrintBtn"));
    // Client heights in pixels; the window's own height adds its 405-twip frame.
    v->resize(v->width(), 200);
    // 200 pixels are 3000 twips, and the 405-twip frame makes 3405. The controls hang from that
    // height: the text area is 2055 twips or 137 pixels high, the upper buttons sit at 2115 or
    // 141, the basin frame at 162 and the lower buttons at 174.
    EXPECT_EQ(v->OuterHeightTwips(), 3405);
    EXPECT_EQ(v->TextArea()->geometry(), QRect(0, 0, v->width(), Px(3405 - 1350)));
    EXPECT_EQ(forecast->y(), Px(3405 - 1290));
    EXPECT_EQ(v->ButtonNamed(QStringLiteral("QPFDiscussBtn"))->y(), Px(3405 - 1290));
    EXPECT_EQ(v->BasinFrame()->y(), Px(3405 - 980));
    EXPECT_EQ(print->y(), Px(3405 - 800));
    EXPECT_EQ(v->ButtonNamed(QStringLiteral("ExitBtn"))->y(), Px(3405 - 800));
    EXPECT_EQ(forecast->x(), Px(150));

    // Below 1410 twips only the text area's left, top and width follow.
    const QRect textBefore = v->TextArea()->geometry();
    // 60 pixels give 900 + 405 = 1305 twips, under the limit. The text area takes the width that
    // is 30 pixels smaller but keeps its old height, and the buttons stay where the 3405-twip
    // layout put them.
    v->resize(v->width() - 30, 60);
    EXPECT_LT(v->OuterHeightTwips(), 1410);
    EXPECT_EQ(v->TextArea()->geometry(), QRect(0, 0, v->width(), textBefore.height()));
    EXPECT_EQ(forecast->y(), Px(3405 - 1290));
    EXPECT_EQ(print->y(), Px(3405 - 800));

    v->SetOuterHeightTwips(6000);
    // Setting the outer height takes the frame off again: 5595 twips are exactly 373 pixels.
    EXPECT_EQ(v->height(), Px(6000 - 405));
}

TEST_F(Viewer, PrintsTheTextAndNothingWhenThePrintIsCancelled)
{
    Put(QStringLiteral("text/KAT26.pub"), 26, -2);
    QTemporaryDir out;
    const QString pdf = out.path() + QStringLiteral("/viewer.pdf");
    AdvisoryViewerHooks h = Hooks();
    bool answer = false;
    int asked = 0;
    // The printer is pointed at the PDF file whichever answer follows. A missing file after the
    // first click therefore shows that the answer stopped the printing, and not an unset file
    // name.
    h.ChoosePrinter = [&](QPrinter& printer, QWidget*) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return answer;
    };
    AdvisoryViewerForm v(Storm(), rep, h, ViewerStart::StormText);
    v.ButtonNamed(QStringLiteral("PrintBtn"))->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    answer = true;
    v.ButtonNamed(QStringLiteral("PrintBtn"))->click();
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(QFile::exists(pdf));
    const QByteArray bytes = testsupport::ReadAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(rep.messages.isEmpty());
}

// The viewer's own print dialog (the system's) offers a PDF file among the
// printers: with no printer installed its list was empty.
TEST_F(Viewer, SystemPrintDialogOffersAPdfFile)
{
    Put(QStringLiteral("text/KAT26.pub"), 26, -2);
    // Hooks() sets no ChoosePrinter, so the click below brings up the real dialog.
    AdvisoryViewerForm v(Storm(), rep, Hooks(), ViewerStart::StormText);
    bool offered = false;
    QStringList destinations;
    // The timer has to be started before the click, since the click does not return while the
    // modal dialog is open. The dialog's own event loop then runs the lambda.
    QTimer::singleShot(50, [&] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        offered = d->testOption(QAbstractPrintDialog::PrintToFile);
        // QPrintDialog gives no access to its list of printers, so the entries of all its combo
        // boxes are gathered and searched for a PDF entry.
        for (const QComboBox* box : d->findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                destinations << box->itemText(i);
        // Ends the dialog's event loop, without which the click would not return.
        d->reject();
    });
    v.ButtonNamed(QStringLiteral("PrintBtn"))->click();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(destinations.join('|').contains(QStringLiteral("PDF"))) << destinations.join('|').toStdString();
}

TEST_F(Viewer, TextTooLargeOrMissingIsNotRead)
{
    QTemporaryDir dir;
    const QString big = dir.path() + QStringLiteral("/big.txt");
    // One byte over the limit, the smallest size that must be refused.
    testsupport::WriteAll(big, QByteArray(kMaxViewerTextBytes + 1, 'x'));
    EXPECT_FALSE(ReadViewerText(big).has_value());
    EXPECT_FALSE(ReadViewerText(dir.path() + QStringLiteral("/none.txt")).has_value());
    // A folder exists but is no text, and must give no value, just as a missing file does.
    EXPECT_FALSE(ReadViewerText(dir.path()).has_value());
    const QString mixed = dir.path() + QStringLiteral("/mixed.txt");
    // All three line ends, CR LF, LF and a lone CR, become one LF, and the byte E9 becomes the
    // Latin-1 letter é. Text() can therefore be compared without regard to how a file ends its
    // lines.
    testsupport::WriteAll(mixed, QByteArray("A\r\nB\nC\rD\xe9"));
    EXPECT_EQ(ReadViewerText(mixed).value_or(QString()), QStringLiteral("A\nB\nC\nD\u00e9"));
}

}  // namespace
