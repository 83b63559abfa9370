// Alt+A in the manual entry window of the main window, on Katrina 2005 from
// the shipped program folder: after its question the four text products of
// the loaded storm are written from the templates of the program folder.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/Basin.h"
#include "core/LegacyText.h"
#include "core/OverlayListUpdate.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "entry/ui/ManualEntryForm.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "support/WhenShown.h"
#include "track/TrackRecompute.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

using testsupport::WhenShown;

using Main = testsupport::KatrinaRecord26Program;

}  // namespace

TEST(TextProductsWiring, AltAWritesTheFourProducts)
{
    Main m;
    const struct {
        const char* templ;
        const char* line;
    } templates[] = {{"FcstTemp.txt", "[86] [87] FORECAST/ADVISORY NUMBER [00]"},
                     {"ProbTemp.txt", "[02] [03] [18]"},
                     {"PubTemp.txt", "[01] [02] [03]"},
                     {"DiscTemp.txt", "[01] [02] DISCUSSION NUMBER [03]"}};
    for (const auto& t : templates)
        ASSERT_TRUE(WriteLegacyTextLines(m.app.File(t.templ), {QString::fromLatin1(t.line)}));
    bool shown = false;
    WhenShown<ManualEntryForm>([&](ManualEntryForm& f) {
        shown = true;
        // The button sits outside the visible area; its access key is its only way in.
        auto* button = f.findChild<QPushButton*>(QStringLiteral("FcstAdvy"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("&A"));
        button->click();
        m.state.entry.ManualEntryDirty = 0;
        f.ClickCancel();
    });
    m.form->Action(QStringLiteral("mainmenuFile_ManualEntry"))->trigger();
    ASSERT_TRUE(shown);
    ASSERT_GE(m.reporter.questions.size(), 1);
    EXPECT_EQ(m.reporter.questions[0], QStringLiteral("?"));
    // The products tell nothing on success; the window then shows one blank.
    EXPECT_EQ(m.reporter.messages, QStringList{QStringLiteral(" ")});
    auto lines = [&](const char* name) {
        QStringList out;
        for (const QByteArray& l : SplitLines(testsupport::ReadAll(m.app.File(name))))
            out.append(DecodeWindows1252(l));
        return out;
    };
    EXPECT_TRUE(lines("FcstAdvy.txt").contains(QStringLiteral("HURRICANE KATRINA FORECAST/ADVISORY NUMBER 26")));
    EXPECT_TRUE(lines("PubAdvy.txt").contains(QStringLiteral("HURRICANE KATRINA ADVISORY NUMBER 26")));
    EXPECT_TRUE(lines("Discuss.txt").contains(QStringLiteral("HURRICANE KATRINA DISCUSSION NUMBER 26")));
    // The shipped storm file's strike probabilities are samples, and the
    // product says so before its bulletin.
    const QStringList probs = lines("Probs.txt");
    const qsizetype head =
        probs.indexOf(QStringLiteral("SAMPLE DATA - ILLUSTRATIVE STRIKE PROBABILITIES FROM AVERAGE "
                                     "TRACK ERRORS, NOT AN ISSUED PRODUCT"));
    ASSERT_GE(head, 0) << probs.join('\n').toStdString();
    EXPECT_TRUE(probs.mid(head).join('\n').contains(QLatin1String("KATRINA 26"))) << probs.join('\n').toStdString();
    EXPECT_TRUE(probs.join('\n').contains(QLatin1String("NEW ORLEANS LA"))) << probs.join('\n').toStdString();
}

// The shipped templates as they are: Alt+A writes Katrina's bulletins in the
// forecast centre's layouts.
TEST(TextProductsWiring, ShippedTemplatesGiveKatrinasBulletins)
{
    Main m;
    bool shown = false;
    WhenShown<ManualEntryForm>([&](ManualEntryForm& f) {
        shown = true;
        auto* button = f.findChild<QPushButton*>(QStringLiteral("FcstAdvy"));
        ASSERT_NE(button, nullptr);
        button->click();
        m.state.entry.ManualEntryDirty = 0;
        f.ClickCancel();
    });
    m.form->Action(QStringLiteral("mainmenuFile_ManualEntry"))->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(m.reporter.messages, QStringList{QStringLiteral(" ")}) << "no template is missing";
    auto lines = [&](const char* name) {
        QStringList out;
        for (const QByteArray& l : SplitLines(testsupport::ReadAll(m.app.File(name))))
            out.append(DecodeWindows1252(l));
        return out;
    };
    const QStringList fa = lines("FcstAdvy.txt");
    for (const char* line :
         {"HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26", "0900Z MON AUG 29 2005",
          "HURRICANE CENTER LOCATED NEAR 28.8N  89.6W AT 29/0900Z", "64 KT....... 90NE  90SE  50SW  80NW.",
          "NEXT ADVISORY AT 29/1500Z", "HURRICANE WARNING IN EFFECT FROM MORGAN CITY LA TO ALABAMA/FLORIDA BORDER",
          "TROPICAL STORM WARNING IN EFFECT FROM DESTIN FL TO INDIAN PASS FL", "FORECAST VALID 01/0600Z 45.5N  76.5W"})
        EXPECT_TRUE(fa.contains(QLatin1String(line))) << line << "\n" << fa.join('\n').toStdString();
    EXPECT_TRUE(lines("PubAdvy.txt").contains(QStringLiteral("HURRICANE KATRINA ADVISORY NUMBER 26")));
    EXPECT_TRUE(lines("Discuss.txt").contains(QStringLiteral("HURRICANE KATRINA DISCUSSION NUMBER  26")));
}

// The program as a user starts it on the shipped folder (Katrina 2005 at its
// latest advisory), then the manual entry window's Alt+A: advisory 26 keeps
// its warnings, named by their breakpoints.
TEST(TextProductsWiring, AfterStartUpAltAWritesKatrina26WithItsWarnings)
{
    App();
    testsupport::StartedProgram program;
    const testsupport::TempAppDir& app = program.Folder();
    ProgramState& ps = program.State();
    RecordingReporter& said = program.Said();
    ASSERT_TRUE(program.Start());
    AppSession& session = program.Session();
    ASSERT_NE(session.Form(), nullptr);
    said.messages.clear();
    bool shown = false;
    WhenShown<ManualEntryForm>([&](ManualEntryForm& f) {
        shown = true;
        auto* button = f.findChild<QPushButton*>(QStringLiteral("FcstAdvy"));
        ASSERT_NE(button, nullptr);
        button->click();
        ps.entry.ManualEntryDirty = 0;
        f.ClickCancel();
    });
    session.Form()->Action(QStringLiteral("mainmenuFile_ManualEntry"))->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(said.messages, QStringList{QStringLiteral(" ")});
    QStringList fa;
    for (const QByteArray& l : SplitLines(testsupport::ReadAll(app.File("FcstAdvy.txt"))))
        fa.append(DecodeWindows1252(l));
    const qsizetype at = fa.indexOf(QStringLiteral("HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26"));
    ASSERT_GE(at, 0) << fa.join('\n').toStdString();
    const QStringList k26 = fa.mid(at, 20);
    EXPECT_TRUE(
        k26.contains(QStringLiteral("HURRICANE WARNING IN EFFECT FROM MORGAN CITY LA TO ALABAMA/FLORIDA BORDER")))
        << k26.join('\n').toStdString();
}
