// The advisory-text commands of the main window on a copy of the shipped
// program folder showing Gustav 2008: the Utilities item and TextViewBtn open
// and close the viewer with the buttons pressed meanwhile, and the File item's
// decoder window loads a decoded Katrina advisory or leaves everything as it was.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "UiFixtures.h"
#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/ui/ListDock.h"
#include "core/ui/ResultGrid.h"
#include "decoding/ui/AdvisoryViewerForm.h"
#include "decoding/ui/DecodeForm.h"
#include "decoding/ui/DecodingCommands.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/ui/FloatingToolBars.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "mainwindow/ui/ToolButton.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"

namespace {

// Pixels of a docked result list's grid as it opens.
int DockedListGridHeight()
{
    // The grid is built to be measured and then dropped. Taking the expected height from
    // GridHeightForRows with kDockedOpeningRows keeps a fixed pixel number out of the tests that
    // compare the viewer's text pane with it.
    const ResultGrid grid(1);
    return GridHeightForRows(&grid, kDockedOpeningRows);
}

// Runs act on the decoder window once it is shown modally.
class OnDecoder {
public:
    // Build this before triggering the File item: the timer ticks from the event loop, so the
    // modal window can be driven while the test body is still inside trigger().
    explicit OnDecoder(std::function<void(DecodeForm&)> act) : act_(std::move(act))
    {
        timer_.setInterval(20);
        // The lambda captures this, which holds because timer_ is a member and is destroyed before
        // act_, so no tick can reach a dead function.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The cast gives null both when no modal window is up and when another kind is, so
            // such a tick is passed over and the next one, 20 ms later, looks again.
            auto* d = qobject_cast<DecodeForm*>(QApplication::activeModalWidget());
            if (!d || done_)
                return;
            // Set before act_ runs: a click inside act_ may spin the event loop, and a further
            // tick would otherwise start act_ a second time on the same window.
            done_ = true;
            act_(*d);
        });
        timer_.start();
    }
    // Tests assert this after the trigger, since expectations placed inside act_ would go
    // unnoticed if the window had not appeared.
    bool Ran() const { return done_; }

private:
    std::function<void(DecodeForm&)> act_;
    QTimer timer_;
    bool done_ = false;
};

// The parts used here without a declaration, such as app, program, form, state and reporter, are
// inherited. Each test runs on a fresh fixture object, so what one test loads or writes through it
// does not carry over to the next.
class DecodingWiring : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        uifix::EnsureApplication();
        // The settings are edited before program.Start below, so the program already finds an
        // editor path when it starts.
        ASSERT_TRUE(
            program.EditSettings([](Config2Settings& c) { c.TextEditorPath = QStringLiteral("/usr/bin/editor"); }));
        const QString gustav = app.File(QStringLiteral("data/G_2008.STM"));
        ASSERT_TRUE(QFile::exists(gustav));
        // The decoder writes Katrina's storm file afresh.
        QFile::remove(app.File(QStringLiteral("data/K_2005.STM")));
        // Gustav is opened by a path relative to the program folder. If this assertion fails, the
        // test body is skipped but TearDown still runs, which is why TearDown checks form first.
        ASSERT_TRUE(
            program.Start(testsupport::ProgramStart().Opening(QStringLiteral("data/G_2008.STM")).Sized({1000, 700})));
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        // Whatever starting and plotting reported is dropped, so a test can count messages from
        // zero.
        reporter.messages.clear();
    }
    void TearDown() override
    {
        // The floating bars go while the main window still keeps its button
        // table (their buttons leave it as they are destroyed).
        if (form) {
            // The list holds QPointers, so a bar that has already gone reads as null, and deleting
            // null does nothing.
            for (const QPointer<FloatingToolBar>& tb : form->FloatingBars())
                delete tb.data();
        }
        form.reset();
        // Deferred deletes queued while the window went down are carried out here, while the
        // fixture's other members still exist.
        uifix::Pump();
    }
    DecodingCommands& Wiring() { return *form->Module<DecodingCommands>(); }
    // The press is sent as the MouseDown signal, so the mouse button reaches the command without a
    // real click toggling the button. A missing button fails here but leaves this helper alone;
    // the calling test goes on.
    void Press(const QString& button, Qt::MouseButton b)
    {
        ToolButton* t = form->Button(button);
        ASSERT_NE(t, nullptr) << button.toStdString();
        emit t->MouseDown(b);
        uifix::Pump();
    }
    // True needs both records to agree: the button widget is down and the menu state holds the
    // same name as checked. An unknown button counts as not pressed.
    bool Pressed(const QString& button) const
    {
        ToolButton* t = form->Button(button);
        return t && t->isChecked() && state.mainwindow.Menu.Checked(button);
    }
    // Copies a forecast/advisory of the corpus into the text folder under the given name and
    // returns its path. Advisory 30 with hoursAgo 30 reads al072008.fstadv.030.txt and is stamped
    // 30 December 2008, 06:00; hoursAgo 2 gives 31 December, 10:00.
    QString PutGustavText(const QString& name, int advisory, int hoursAgo)
    {
        const QString src = testsupport::CorpusFile(
            QStringLiteral("advisories/gustav-2008/al072008.fstadv.%1.txt").arg(advisory, 3, 10, QChar('0')));
        QByteArray bytes = testsupport::ReadAll(src);
        // Without the corpus a single heading line is written, so tests that need just a text of
        // this storm can still run.
        if (bytes.isEmpty())
            bytes = QByteArrayLiteral("HURRICANE GUSTAV ADVISORY\r\n");
        const QString path = app.File(QStringLiteral("text/") + name);
        // Inside the storm's year, the later the nearer to the present.
        uifix::WriteStamped(path, bytes, QDateTime(QDate(2008, 12, 31), QTime(12, 0)).addSecs(-hoursAgo * 3600));
        return path;
    }
};

TEST_F(DecodingWiring, CommandsAreBuiltAndEnabled)
{
    for (const char* a : {"mainmenuFile_Decoder", "mainmenu_Utilities_TextEditor"}) {
        ASSERT_NE(form->Action(QLatin1String(a)), nullptr) << a;
        EXPECT_TRUE(form->Action(QLatin1String(a))->isEnabled()) << a;
    }
    ASSERT_NE(form->Button(QStringLiteral("TextViewBtn")), nullptr);
    EXPECT_TRUE(form->Button(QStringLiteral("TextViewBtn"))->isEnabled());
}

TEST_F(DecodingWiring, TextViewButtonTogglesTheViewerOnTheStormsNewestPublicAdvisory)
{
    // Advisory 30 is stamped 28 hours before 31, so the expected caption tells the newest text
    // from an older one of the same storm.
    PutGustavText(QStringLiteral("GUS0730.pub"), 30, 30);
    const QString newest = PutGustavText(QStringLiteral("GUS0731.pub"), 31, 2);
    // The floating copies of the buttons have to exist before the cases below press one of them.
    form->ShowFloatingToolBars();
    uifix::Pump();
    const QString floating = Floating(3, "TextViewBtn");
    struct Case {
        const char* button;
        Qt::MouseButton mouse;
        bool fullHeight;
    };
    const Case cases[] = {{"TextViewBtn", Qt::LeftButton, false},
                          {"TextViewBtn", Qt::RightButton, true},
                          {"FloatingToolBar3.TextViewBtn", Qt::LeftButton, false},
                          {"FloatingToolBar3.TextViewBtn", Qt::MiddleButton, true}};
    for (const Case& c : cases) {
        const QString button = QLatin1String(c.button);
        // Each case opens and closes with the same button, so the next one starts without a
        // viewer. Whichever copy is pressed, both copies must show the same state.
        Press(button, c.mouse);
        AdvisoryViewerForm* v = Wiring().Viewer();
        ASSERT_NE(v, nullptr) << c.button;
        EXPECT_TRUE(v->isVisible()) << c.button;
        EXPECT_EQ(v->windowTitle(), AdvisoryViewerForm::FileCaption(newest)) << c.button;
        EXPECT_FALSE(v->Text().isEmpty());
        EXPECT_TRUE(Pressed(QStringLiteral("TextViewBtn"))) << c.button;
        EXPECT_TRUE(Pressed(floating)) << c.button;
        // Right and middle buttons ask for the full height. At 15 twips to the pixel a map 600
        // pixels high gives 600 * 15 - 40 = 8960 twips, and the tolerance of 15 is one pixel.
        if (c.fullHeight)
            EXPECT_NEAR(v->OuterHeightTwips(), form->Map()->height() * 15 - 40, 15) << c.button;
        else
            EXPECT_EQ(v->TextArea()->height(), DockedListGridHeight()) << c.button;
        // The second press closes the viewer, so v must not be used from here on.
        Press(button, c.mouse);
        EXPECT_EQ(Wiring().Viewer(), nullptr) << c.button;
        EXPECT_FALSE(Pressed(QStringLiteral("TextViewBtn"))) << c.button;
        EXPECT_FALSE(Pressed(floating)) << c.button;
    }
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
}

TEST_F(DecodingWiring, UtilitiesItemShowsTheOpenViewerAndResultWindowsCloseIt)
{
    PutGustavText(QStringLiteral("GUS0731.pub"), 31, 2);
    form->Action(QStringLiteral("mainmenu_Utilities_TextEditor"))->trigger();
    uifix::Pump();
    AdvisoryViewerForm* v = Wiring().Viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->pos(), form->DockedListPosition());
    // The text serves as a marker: a viewer that searched the folder again would overwrite it.
    v->SetText(QStringLiteral("kept"));
    form->Action(QStringLiteral("mainmenu_Utilities_TextEditor"))->trigger();
    uifix::Pump();
    EXPECT_EQ(Wiring().Viewer(), v) << "the open viewer is shown again, not searched afresh";
    EXPECT_EQ(v->Text(), QStringLiteral("kept"));
    form->UnloadModelessForms();
    uifix::Pump();
    EXPECT_EQ(Wiring().Viewer(), nullptr);
    EXPECT_FALSE(Pressed(QStringLiteral("TextViewBtn")));
}

// A fresh installation copies every text at one time (the copies differ by
// parts of a second, in no order of their contents): of those the viewer
// shows a text of the storm on display, its latest advisory, never another
// storm's that was copied a moment later.
TEST_F(DecodingWiring, ShippedTextFolderShowsKatrinasForecastAdvisories)
{
    // Katrina, the storm the shipped program folder first opens on.
    const QString katrina = app.File(QStringLiteral("data/K_2005.STM"));
    // QFile::copy does not overwrite, so this relies on SetUp having removed K_2005.STM.
    ASSERT_TRUE(QFile::copy(testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM"), katrina));
    ASSERT_TRUE(form->LoadStorm(katrina));
    uifix::Pump();
    reporter.messages.clear();
    // Seven hours before ten seconds past midnight is yesterday at 17:00:10, if no clock change
    // lies between. With zero milliseconds, the offsets below stay inside that one second.
    const QDateTime installed = QDateTime(QDate::currentDate(), QTime(0, 0, 10)).addSecs(-7 * 3600);
    QDir text(app.File(QStringLiteral("text")));
    for (const QString& f : text.entryList(QDir::Files)) {
        int later = 0;  // milliseconds
        // Two files of other storms get the later stamps, 400 and 900 ms on, while Katrina's stay
        // at 0. Picking strictly by time would therefore show TWE001.mar and not KAT031.mar.
        if (f == QLatin1String("LAU021.mar"))
            later = 400;
        if (f == QLatin1String("TWE001.mar"))
            later = 900;
        QFile file(text.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << f.toStdString();
        ASSERT_TRUE(file.setFileTime(installed.addMSecs(later), QFileDevice::FileModificationTime));
    }

    form->Action(QStringLiteral("mainmenu_Utilities_TextEditor"))->trigger();
    uifix::Pump();
    AdvisoryViewerForm* v = Wiring().Viewer();
    ASSERT_NE(v, nullptr);
    // The folder holds the storms' forecast/advisories and no public
    // advisory: the viewer says so and shows the latest text it has.
    ASSERT_EQ(reporter.messages.size(), 1) << reporter.messages.join('|').toStdString();
    EXPECT_TRUE(reporter.messages[0].startsWith(
        QStringLiteral("No public advisories were found on your system for the storm displayed \r(KATRINA)")));
    EXPECT_EQ(v->windowTitle(), AdvisoryViewerForm::FileCaption(app.File(QStringLiteral("text/KAT031.mar"))));
    EXPECT_TRUE(v->Text().contains(QLatin1String("TROPICAL DEPRESSION KATRINA FORECAST/ADVISORY NUMBER  31")));
    // The text pane is as tall as a docked list opens: a dozen lines of the
    // advisory show at once.
    EXPECT_EQ(v->TextArea()->height(), DockedListGridHeight());
    // Integer division counts whole lines: a viewport of 200 pixels with 16-pixel lines gives 12.
    EXPECT_GE(v->TextArea()->viewport()->height() / v->TextArea()->fontMetrics().lineSpacing(), kDockedOpeningRows);
}

// The Forecast/Advisory button opens its dialog in the text folder; the
// landfall advisory chosen there is shown as issued.
TEST_F(DecodingWiring, ForecastButtonChoosesFromTheShippedTextFolder)
{
    const QString katrina = app.File(QStringLiteral("data/K_2005.STM"));
    ASSERT_TRUE(QFile::copy(testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM"), katrina));
    ASSERT_TRUE(form->LoadStorm(katrina));
    uifix::Pump();
    QString dialogFolder;
    int asked = 0;
    // The chooser replaces the file dialog, so no second window blocks the test. It notes the
    // folder it was given and returns a fixed path. It holds references to locals, so it must not
    // be called after this test body ends.
    Wiring().SetViewerFileChooser([&](QWidget*, const QString&, const QString& folder, const QString&) {
        ++asked;
        dialogFolder = folder;
        return app.File(QStringLiteral("text/KAT026.mar"));
    });
    form->Action(QStringLiteral("mainmenu_Utilities_TextEditor"))->trigger();
    uifix::Pump();
    AdvisoryViewerForm* v = Wiring().Viewer();
    ASSERT_NE(v, nullptr);
    v->ButtonNamed(QStringLiteral("ForecastBtn"))->click();
    EXPECT_EQ(asked, 1);
    // Compared as QDir objects, so a different spelling of the same folder, such as a trailing
    // slash, does not matter.
    EXPECT_EQ(QDir(dialogFolder), QDir(app.File(QStringLiteral("text"))));
    EXPECT_EQ(v->windowTitle(), AdvisoryViewerForm::FileCaption(app.File(QStringLiteral("text/KAT026.mar"))));
    EXPECT_TRUE(v->Text().contains(QLatin1String("HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26")));
    EXPECT_TRUE(v->Text().contains(QLatin1String("FROM MORGAN CITY LOUISIANA EASTWARD TO THE ALABAMA/FLORIDA")));
    EXPECT_TRUE(v->Text().contains(QLatin1String("HURRICANE CENTER LOCATED NEAR 28.8N  89.6W AT 29/0900Z")));
}

TEST_F(DecodingWiring, DecodedForecastAdvisoryIsWrittenLoadedAndDrawn)
{
    REQUIRE_CORPUS();
    // Set to a value other than the expected one, so that DisplayMode 1 at the end shows that
    // loading changed it.
    state.mainwindow.DisplayMode = 3;
    OnDecoder on([](DecodeForm& d) {
        // The box takes the path of the advisory file, not its text.
        d.BoxEdit(DecodeForm::Box::ForecastAdvisory)->setText(uifix::KatrinaAdvisory(26));
        d.ButtonNamed(QStringLiteral("DecodeBtn"))->click();
    });
    form->Action(QStringLiteral("mainmenuFile_Decoder"))->trigger();
    uifix::Pump();
    ASSERT_TRUE(on.Ran());
    const QString katrina = app.File(QStringLiteral("data/K_2005.STM"));
    // The written file is parsed here independently of the program's state. Records count from 1,
    // so with Count 1 the sole advisory is Recs[1].
    const StormFileParse f = ParseStormFile(testsupport::ReadAll(katrina), 2005);
    ASSERT_TRUE(f.Ok);
    ASSERT_EQ(f.Count, 1);
    EXPECT_EQ(f.Recs[1].AdvyNumber, 26);
    EXPECT_EQ(PathCompareKey(state.core.ActiveStormFile), PathCompareKey(katrina));
    EXPECT_EQ(state.core.AdvyCount, 1);
    EXPECT_EQ(state.core.ActiveAdvy, 1);
    EXPECT_EQ(state.core.ActiveBasin, 1);
    EXPECT_EQ(state.mainwindow.DisplayMode, 1);
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral(" File written...decoding finished.")});
    // Nothing in the lambda closes the window, so its absence shows that it closed itself after
    // the decode.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Fault: after decoding, the map showed the newest advisory of the storm
// file, not the one just decoded. A late advisory (24 after 26) is shown.
TEST_F(DecodingWiring, TheAdvisoryJustDecodedIsShown)
{
    REQUIRE_CORPUS();
    // The order matters: 26 creates the storm file, as SetUp removed the shipped one, and 24 is
    // then added to it. Showing the newest would give 26 in the second round.
    for (const int number : {26, 24}) {
        OnDecoder on([number](DecodeForm& d) {
            d.BoxEdit(DecodeForm::Box::ForecastAdvisory)->setText(uifix::KatrinaAdvisory(number));
            d.ButtonNamed(QStringLiteral("DecodeBtn"))->click();
        });
        form->Action(QStringLiteral("mainmenuFile_Decoder"))->trigger();
        uifix::Pump();
        ASSERT_TRUE(on.Ran()) << number;
        // Guards the next line, which asks for the active advisory and needs one to be active.
        ASSERT_GE(state.core.ActiveAdvy, 1) << number;
        EXPECT_EQ(state.core.Active().AdvyNumber, number);
    }
    ASSERT_EQ(state.core.AdvyCount, 2);
    EXPECT_EQ(state.core.ActiveAdvy, 1);  // 24 goes before 26 in the file
    // The plot has to follow the selection: record 1 is advisory 24, the one decoded last.
    EXPECT_EQ(state.plot.ComputedAdvy, 1);
}

TEST_F(DecodingWiring, CancelAndUndecodableTextsLeaveTheStormOnDisplay)
{
    const QString shownFile = state.core.ActiveStormFile;
    const int shownCount = state.core.AdvyCount;
    const QString jtwc = app.File(QStringLiteral("text/wp0505.txt"));
    testsupport::WriteAll(jtwc, uifix::JtwcWarningText());
    const QString notAnAdvisory = app.File(QStringLiteral("text/notes.txt"));
    testsupport::WriteAll(notAnAdvisory, "NOTHING TO DECODE HERE\r\n");
    struct Case {
        const char* what;
        QString fa, jtwc;
        bool written;  // a storm file appears in datawpac
    };
    // The JTWC row has to stay last. The file it writes remains in datawpac, and a later row
    // expecting none there would fail.
    const Case cases[] = {{"cancel", {}, {}, false},
                          {"text without an advisory", notAnAdvisory, {}, false},
                          {"missing file", app.File(QStringLiteral("text/none.txt")), {}, false},
                          {"JTWC warning: written, not loaded", {}, jtwc, true}};
    for (const Case& c : cases) {
        OnDecoder on([&c](DecodeForm& d) {
            d.BoxEdit(DecodeForm::Box::ForecastAdvisory)->setText(c.fa);
            d.BoxEdit(DecodeForm::Box::JtwcWarning)->setText(c.jtwc);
            // With both boxes empty the row just cancels. In the other rows the window must still
            // be open after the decode attempt, so Cancel is what ends it.
            if (!c.fa.isEmpty() || !c.jtwc.isEmpty()) {
                d.ButtonNamed(QStringLiteral("DecodeBtn"))->click();
                EXPECT_TRUE(d.isVisible()) << c.what;
            }
            d.ButtonNamed(QStringLiteral("CancelBtn"))->click();
        });
        form->Action(QStringLiteral("mainmenuFile_Decoder"))->trigger();
        uifix::Pump();
        ASSERT_TRUE(on.Ran()) << c.what;
        EXPECT_EQ(state.core.ActiveStormFile, shownFile) << c.what;
        EXPECT_EQ(state.core.AdvyCount, shownCount) << c.what;
        // SetUp removed this file, so finding it would mean that the decoder had written one.
        EXPECT_FALSE(QFile::exists(app.File(QStringLiteral("data/K_2005.STM")))) << c.what;
        // QDir name filters ignore case by default, so *.stm also finds a file ending in .STM.
        const bool wpac =
            !QDir(app.File(QStringLiteral("datawpac"))).entryList({QStringLiteral("*.stm")}, QDir::Files).isEmpty();
        EXPECT_EQ(wpac, c.written) << c.what;
    }
}

}  // namespace
