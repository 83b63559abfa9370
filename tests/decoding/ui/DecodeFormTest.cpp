// The decoder window: its Browse and View buttons, and Decode closing the
// window only when a forecast/advisory was written.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "UiFixtures.h"
#include "core/Reporter.h"
#include "decoding/ui/DecodeForm.h"
#include "support/TestSupport.h"
#include "support/UrlRecorder.h"

namespace {

class DecodeWindow : public ::testing::Test {
protected:
    void SetUp() override { uifix::EnsureApplication(); }
    void TearDown() override { uifix::Pump(); }

    // Builds the window with hooks that record each request and answer from nextChoice and
    // startWorks, so no dialog opens and no program runs. The window is shown at once because the
    // tests judge by isVisible() whether it closed.
    std::unique_ptr<DecodeForm> Make(const QString& editor = QStringLiteral("/usr/bin/editor"))
    {
        DecodeFormHooks h;
        h.ChooseFile = [this](QWidget*, const QString& title, const QString& folder, const QString& filter) {
            titles.append(title);
            folders.append(folder);
            filters.append(filter);
            return nextChoice;
        };
        h.StartProgram = [this](const QString& program, const QStringList& args, const QString& dir) {
            started.append({program, args, dir});
            return startWorks;
        };
        auto f = std::make_unique<DecodeForm>(app.Path(), editor, rep, h);
        f->show();
        return f;
    }

    // One request to start a program, with its arguments kept apart as a list, so that a test can
    // see where one argument ends and the next begins.
    struct Start {
        QString program;
        QStringList args;
        QString dir;
    };
    testsupport::TempAppDir app{false};
    RecordingReporter rep{true};
    QStringList titles, folders, filters;
    // What the replaced file dialog returns; empty means cancelled.
    QString nextChoice;
    QList<Start> started;
    // What the replaced StartProgram reports back: false plays an editor that could not be
    // started.
    bool startWorks = true;
};

using Box = DecodeForm::Box;

TEST_F(DecodeWindow, BrowseFillsItsBoxUnlessCancelled)
{
    struct Case {
        const char* button;
        Box box;
        const char* title;
    };
    const Case cases[] = {{"BrowseFABtn", Box::ForecastAdvisory, "Open Forecast/Advisory file"},
                          {"BrowseProbBtn", Box::Probabilities, "Strike Probabilities file"},
                          {"BrowseJTWCBtn", Box::JtwcWarning, "Open JTWC Warning Msg file"}};
    auto f = Make();
    for (const Case& c : cases) {
        titles.clear();
        // No such file is created. Browse puts the chosen name into the box without checking that
        // it exists.
        nextChoice = app.File(QStringLiteral("text/chosen.txt"));
        f->ButtonNamed(QLatin1String(c.button))->click();
        // Stops the test if the dialog was not asked exactly once; the calls to last() below need
        // lists that are not empty.
        ASSERT_EQ(titles, QStringList{QLatin1String(c.title)}) << c.button;
        EXPECT_EQ(folders.last(), app.File(QStringLiteral("text")));
        EXPECT_EQ(filters.last(), QStringLiteral("All Files (*)"));
        EXPECT_EQ(f->BoxEdit(c.box)->text(), nextChoice) << c.button;
        // The second click is cancelled and must leave the name from the first one in the box.
        nextChoice.clear();
        f->ButtonNamed(QLatin1String(c.button))->click();
        EXPECT_EQ(f->BoxEdit(c.box)->text(), app.File(QStringLiteral("text/chosen.txt"))) << c.button;
    }
}

TEST_F(DecodeWindow, ViewStartsTheEditorOnTheBoxTextWithoutAShell)
{
    struct Case {
        const char* button;
        Box box;
        const char* text;
        QStringList args;
    };
    // The box text is trimmed and passed as a single argument, so blanks and semicolons in it stay
    // part of the name. A leading hyphen gets "./" in front, or the editor would take the name for
    // an option; this still finds the file because the editor starts in the text folder. A blank
    // box starts the editor with no argument.
    const Case cases[] = {
        {"ViewFABtn", Box::ForecastAdvisory, "  adv26.txt  ", {QStringLiteral("adv26.txt")}},
        {"ViewProbBtn", Box::Probabilities, "probs; rm -rf x", {QStringLiteral("probs; rm -rf x")}},
        {"ViewJTWCBtn", Box::JtwcWarning, "-option.txt", {QStringLiteral("./-option.txt")}},
        {"ViewFABtn", Box::ForecastAdvisory, "   ", {}},
    };
    auto f = Make();
    for (const Case& c : cases) {
        started.clear();
        f->BoxEdit(c.box)->setText(QLatin1String(c.text));
        f->ButtonNamed(QLatin1String(c.button))->click();
        ASSERT_EQ(started.size(), 1) << c.button;
        EXPECT_EQ(started[0].program, QStringLiteral("/usr/bin/editor"));
        EXPECT_EQ(started[0].args, c.args) << c.text;
        EXPECT_EQ(started[0].dir, app.File(QStringLiteral("text")));
    }
    EXPECT_TRUE(rep.messages.isEmpty());
}

TEST_F(DecodeWindow, EditorThatCannotStartIsReported)
{
    struct Case {
        const char* editor;
        bool works;
        int starts;
    };
    // Both editors are tried once and fail, also the one with a Windows path: the message comes
    // from the failed start, and it quotes the path just as it was set.
    const Case cases[] = {{"\\windows\\notepad.exe", false, 1}, {"/no/such/editor", false, 1}};
    for (const Case& c : cases) {
        rep.messages.clear();
        started.clear();
        startWorks = c.works;
        auto f = Make(QLatin1String(c.editor));
        f->ButtonNamed(QStringLiteral("ViewFABtn"))->click();
        EXPECT_EQ(started.size(), c.starts) << c.editor;
        EXPECT_EQ(rep.messages, QStringList{QStringLiteral("The text editor specified at \r") +
                                            QLatin1String(c.editor) + QStringLiteral(" was not found")})
            << c.editor;
        EXPECT_TRUE(f->isVisible());
    }
}

// Without an editor of its own (an empty box in Setup stores "none") the
// desktop opens the file with its default application; nothing is started.
TEST_F(DecodeWindow, WithoutAnEditorTheDesktopOpensTheFile)
{
    // Stands in for the desktop by taking over file URLs, so that nothing is really opened and the
    // requested URLs can be compared.
    testsupport::UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    // The setting is compared after trimming and without regard to letter case, so "  NONE "
    // counts as no editor just like the empty string.
    for (const char* editor : {"", "none", "  NONE "}) {
        desktop.urls.clear();
        started.clear();
        auto f = Make(QLatin1String(editor));
        f->BoxEdit(Box::ForecastAdvisory)->setText(QStringLiteral("al122005.fstadv.026.txt"));
        f->ButtonNamed(QStringLiteral("ViewFABtn"))->click();
        EXPECT_TRUE(started.isEmpty()) << editor;
        // The box holds a bare name, and the URL must carry the full path. It is completed with
        // the text folder, the same folder an editor would be started in.
        EXPECT_EQ(desktop.urls,
                  QList<QUrl>{QUrl::fromLocalFile(app.File(QStringLiteral("text/al122005.fstadv.026.txt")))})
            << editor;
    }
    // URL handlers are registered for the whole process, so this one is taken off before the
    // recorder goes out of scope and before other tests run.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_TRUE(rep.messages.isEmpty()) << rep.messages.join('|').toStdString();
}

// The one outcome that closes the window by itself: the dialog ends as accepted, and
// WrittenAdvisory() tells the caller which storm file was written and for which basin.
TEST_F(DecodeWindow, WrittenForecastAdvisoryClosesTheWindow)
{
    REQUIRE_CORPUS();
    auto f = Make();
    f->BoxEdit(Box::ForecastAdvisory)->setText(uifix::KatrinaAdvisory(26));
    f->ButtonNamed(QStringLiteral("DecodeBtn"))->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    ASSERT_TRUE(f->WrittenAdvisory().Ok()) << rep.messages.join('|').toStdString();
    EXPECT_EQ(f->WrittenAdvisory().StormFile, app.File(QStringLiteral("data/K_2005.STM")));
    EXPECT_EQ(f->WrittenAdvisory().Basin, 1);
}

TEST_F(DecodeWindow, WindowStaysOpenWithItsBoxesWhenNothingIsLoaded)
{
    REQUIRE_CORPUS();
    const QString jtwc = app.File(QStringLiteral("text/wp0505.txt"));
    testsupport::WriteAll(jtwc, uifix::JtwcWarningText());
    struct Case {
        const char* what;
        QString fa, prob, jtwc;
        bool answer;
        bool decoderCalled;
    };
    // The decoder does run in two of these cases. A declined question leaves nothing written, and
    // a written JTWC warning is not reported through WrittenAdvisory(), so both keep the window
    // open. A forecast/advisory name that cannot be found stops the run even though the JTWC box
    // names a good file.
    const Case cases[] = {
        {"user declines", uifix::KatrinaAdvisory(26), QStringLiteral("missing.txt"), {}, false, true},
        {"missing forecast/advisory", app.File(QStringLiteral("text/none.txt")), {}, jtwc, true, false},
        {"JTWC warning written", {}, {}, QStringLiteral(" ") + jtwc, true, true},
        {"nothing named", {}, {}, {}, true, false},
    };
    for (const Case& c : cases) {
        rep.SetAnswer(c.answer);
        auto f = Make();
        f->BoxEdit(Box::ForecastAdvisory)->setText(c.fa);
        f->BoxEdit(Box::Probabilities)->setText(c.prob);
        f->BoxEdit(Box::JtwcWarning)->setText(c.jtwc);
        f->ButtonNamed(QStringLiteral("DecodeBtn"))->click();
        EXPECT_TRUE(f->isVisible()) << c.what;
        EXPECT_EQ(f->LastRun().DecoderCalled, c.decoderCalled) << c.what;
        EXPECT_FALSE(f->WrittenAdvisory().Ok()) << c.what;
        // The boxes must keep their text to the letter. The JTWC case starts with a blank, which
        // is ignored when the file is looked up but not removed from the box.
        EXPECT_EQ(f->BoxEdit(Box::ForecastAdvisory)->text(), c.fa) << c.what;
        EXPECT_EQ(f->BoxEdit(Box::Probabilities)->text(), c.prob) << c.what;
        EXPECT_EQ(f->BoxEdit(Box::JtwcWarning)->text(), c.jtwc) << c.what;
    }
    // Looks at the disk after all four cases, above all the declined one, whose advisory would
    // have produced this storm file.
    EXPECT_FALSE(QFile::exists(app.File(QStringLiteral("data/K_2005.STM"))));
}

TEST_F(DecodeWindow, CancelChangesNothing)
{
    // An old scratch copy is planted because decoding begins by clearing such copies. Finding it
    // unchanged shows that Cancel did none of that work.
    testsupport::WriteAll(app.File(QStringLiteral("TempFA.txt")), "old");
    auto f = Make();
    f->BoxEdit(Box::ForecastAdvisory)->setText(uifix::KatrinaAdvisory(26));
    f->ButtonNamed(QStringLiteral("CancelBtn"))->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(testsupport::ReadAll(app.File(QStringLiteral("TempFA.txt"))), QByteArray("old"));
    EXPECT_TRUE(rep.messages.isEmpty());
    EXPECT_TRUE(rep.questions.isEmpty());
}

}  // namespace
