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
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_textproducts_wiring";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

template <typename T>
void WhenShown(std::function<void(T&)> fn)
{
    auto* probe = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(probe, &QTimer::timeout, [probe, ticks, fn] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                probe->stop();
                probe->deleteLater();
                fn(*t);
                return;
            }
        if (++*ticks > 500) {
            probe->stop();
            probe->deleteLater();
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    probe->start(10);
}

struct Main {
    testsupport::TempAppDir app{true};
    ProgramState state;
    RecordingReporter reporter{true};
    std::unique_ptr<MainForm> form;
    int k26 = 0;

    Main()
    {
        App();
        state.core.AppDir = app.Path();
        // The breakpoint table, as start-up reads it.
        EXPECT_TRUE(LoadReferenceTables(app.Path(), state.core.Tables, reporter));
        const QString path = app.File(QStringLiteral("data/K_2005.STM"));
        state.core.ActiveBasin = BasinOfStormPath(path);
        SetBasinParameters(state.core.Basin, state.core.ActiveBasin, state.core.AppDir);
        EXPECT_TRUE(LoadStormFile(state.core, path, reporter).Loaded);
        for (int i = 1; i <= state.core.AdvyCount; ++i)
            if (state.core.AdvyRecs[i].AdvyNumber == 26)
                k26 = i;
        state.core.ActiveAdvy = k26;
        EXPECT_TRUE(ComputeFcstHours(state.core, reporter));
        EXPECT_TRUE(RecomputeTrack(state.track, state.core, reporter));
        form = std::make_unique<MainForm>(state, reporter);
        form->resize(1000, 700);
        form->show();
        form->UpdateMenuChecks();
    }
};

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
    testsupport::TempAppDir app{true};
    ProgramState ps;
    ps.core.AppDir = app.Path();
    RecordingReporter said{true};
    AppSession session(ps, said);
    session.RunStartupSequence(1280);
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
