// Utilities "Risk Profile..." through the main window on Katrina 2005
// advisory 26 from the shipped program folder with a definition in its
// evacdata folder: the item opens the window once (a second command raises
// the same window), the window evaluates the advisory the main window shows,
// and closing it writes defrsk.dat and gives the main window its advisory.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "RiskWindowFixtures.h"
#include "core/NumberText.h"
#include "core/ui/ResultGrid.h"
#include "evacuation/ui/EvacOptionDialogs.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/ui/RPCountyDecForm.h"
#include "riskprofile/ui/RiskProfileCommands.h"
#include "riskprofile/ui/RiskProfileForm.h"
#include "riskprofile/ui/SplEventForm.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/YearCrossingStorm.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

class RiskProfileMenu : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        QDir(app.Path()).mkpath(QStringLiteral("evacdata"));
        // The shipped sample definition makes way for the test's own (the first
        // *.rsk of the folder is the one read).
        ASSERT_TRUE(program.Without({QStringLiteral("evacdata/*.rsk")}));
        testsupport::WriteAll(app.File(QStringLiteral("evacdata/test.rsk")), rpwin::Definition());
        // Start-up finds the definition in evacdata.
        ASSERT_TRUE(program.Start(
            testsupport::ProgramStart::Katrina26().Sized({1000, 700}).Showing(MapExtent{38, 96, 24, 76})));
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        Pump();
        reporter.messages.clear();
    }
    void TearDown() override { program.End(); }
    void Trigger()
    {
        QAction* a = form->Action(QStringLiteral("mainmenu_Utilities_RiskProfile"));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        Pump();
    }
};

TEST_F(RiskProfileMenu, OpensOneModelessWindowAndClosingHandsTheAdvisoryBack)
{
    Trigger();
    RiskProfileCommands* wiring = form->Module<RiskProfileCommands>();
    ASSERT_NE(wiring, nullptr);
    QPointer<RiskProfileForm> window = wiring->Window();
    ASSERT_NE(window, nullptr) << reporter.messages.join('\n').toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_EQ(state.riskprofile.RPStateCode, QStringLiteral("LA"));
    Trigger();
    EXPECT_EQ(wiring->Window(), window.data()) << "the same window is raised";

    // Step back one advisory in the window, then close it.
    const int shown = state.core.ActiveAdvy;
    window->StepAdvisory(false, Qt::LeftButton);
    EXPECT_EQ(state.core.ActiveAdvy, shown - 1);
    window->CountyList->setCurrentIndex(1);
    window->ChooseLocation(1);
    window->close();
    Pump();
    EXPECT_TRUE(window.isNull()) << "the window is gone after closing";
    EXPECT_EQ(wiring->Window(), nullptr);
    EXPECT_EQ(state.core.ActiveAdvy, shown - 1) << "the main window keeps the window's advisory";
    EXPECT_EQ(testsupport::ReadAll(app.File(QStringLiteral("defrsk.dat"))), QByteArray(" 1\r\n 0\r\n"));
}

TEST_F(RiskProfileMenu, WithoutADefinitionNoWindowOpens)
{
    QFile::remove(app.File(QStringLiteral("evacdata/test.rsk")));
    Trigger();
    EXPECT_EQ(form->Module<RiskProfileCommands>()->Window(), nullptr);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].endsWith(QStringLiteral("*.rsk not found")));
}

// Leaving the program with the window open saves its location and override
// as closing the window does.
TEST(RiskProfileAtExit, EndingTheProgramWithTheWindowOpenWritesItsChoices)
{
    App();
    testsupport::StartedProgram program;
    const testsupport::TempAppDir& app = program.Folder();
    QDir(app.Path()).mkpath(QStringLiteral("evacdata"));
    // The shipped sample definition makes way for the test's own (the first
    // *.rsk of the folder is the one read).
    ASSERT_TRUE(program.Without({QStringLiteral("evacdata/*.rsk")}));
    testsupport::WriteAll(app.File(QStringLiteral("evacdata/test.rsk")), rpwin::Definition());
    QFile::remove(app.File(QStringLiteral("defrsk.dat")));
    RecordingReporter& said = program.Said();
    ASSERT_TRUE(program.Start());
    AppSession& session = program.Session();
    ASSERT_NE(session.Form(), nullptr);
    QAction* a = session.Form()->Action(QStringLiteral("mainmenu_Utilities_RiskProfile"));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    Pump();
    RiskProfileForm* window = session.Form()->Module<RiskProfileCommands>()->Window();
    ASSERT_NE(window, nullptr) << said.messages.join('\n').toStdString();
    window->CountyList->setCurrentIndex(1);
    window->ChooseLocation(1);
    ASSERT_TRUE(session.EndProgram());
    Pump();
    EXPECT_EQ(session.Form()->Module<RiskProfileCommands>()->Window(), nullptr);
    EXPECT_EQ(testsupport::ReadAll(app.File(QStringLiteral("defrsk.dat"))), QByteArray(" 1\r\n 0\r\n"));
}

// The shipped program folder as a new user starts it: its SAMPLE Louisiana
// definition makes the item available, and the window evaluates Katrina's
// landfall advisory for Orleans Parish from the storm file's own warnings.
TEST(RiskProfileShipped, SampleDefinitionOpensOnKatrinasLandfallAdvisory)
{
    App();
    testsupport::StartedProgram program;
    const testsupport::TempAppDir& app = program.Folder();
    QFile::remove(app.File(QStringLiteral("defrsk.dat")));
    ProgramState& ps = program.State();
    RecordingReporter& said = program.Said();
    ASSERT_TRUE(program.Start());
    AppSession& session = program.Session();
    ASSERT_NE(session.Form(), nullptr);
    int k26 = 0;
    for (int i = 1; i <= ps.core.AdvyCount; ++i)
        if (ps.core.AdvyRecs[i].AdvyNumber == 26 && ps.core.AdvyRecs[i].AdvyKind == 1)
            k26 = i;
    ASSERT_GT(k26, 0) << "the first start opens on Katrina";
    ps.core.ActiveAdvy = k26;
    session.Form()->DoStandardPlot();
    Pump();
    said.messages.clear();
    QAction* a = session.Form()->Action(QStringLiteral("mainmenu_Utilities_RiskProfile"));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    Pump();
    RiskProfileForm* window = session.Form()->Module<RiskProfileCommands>()->Window();
    ASSERT_NE(window, nullptr) << said.messages.join('\n').toStdString();
    EXPECT_TRUE(said.messages.isEmpty()) << said.messages.join('\n').toStdString();
    EXPECT_EQ(ps.riskprofile.RPStateName, QStringLiteral("Louisiana SAMPLE DATA"));
    // Its envelope criteria have the shipped wind decay envelopes, whether or
    // not any envelope display was used before.
    EXPECT_EQ(ps.whatif.Envelopes.MEOWCount, 52);
    const int orleans = window->CountyList->findText(QStringLiteral("LA Orleans"), Qt::MatchStartsWith);
    ASSERT_GT(orleans, 0);
    window->CountyList->setCurrentIndex(orleans);
    window->ChooseLocation(orleans);
    window->ClickGroup(1);
    Pump();
    const RiskCriterion* warn = ps.riskprofile.RPLocalCriteria.Find(1, 1);
    ASSERT_NE(warn, nullptr);
    EXPECT_EQ(warn->ResultText, QStringLiteral(" Hur Wrng"));
    EXPECT_EQ(warn->ResultLevel, 1);
    window->close();
    Pump();
}

// Fault: the windows dated every advisory in the year of advisory 1. A storm
// file that crosses the year, loaded in the started program as the storm-file
// dialog loads it: the main window's title and the risk profile's page give
// the advisory of 1 January 2006 15 UTC its own date, and that of 03 UTC
// New Year's Eve of 2005, not dates of 2005 and 2004.
TEST(StormYearInTheWindows, AStormIntoTheNewYearIsDatedInItsOwnYear)
{
    App();
    testsupport::StartedProgram program;
    const testsupport::TempAppDir& app = program.Folder();
    QFile::remove(app.File(QStringLiteral("defrsk.dat")));
    const QString crossing = testsupport::WriteYearCrossingStorm(app.File(QStringLiteral("data/K_2005.STM")),
                                                                 app.File(QStringLiteral("data")));
    ASSERT_FALSE(crossing.isEmpty());
    ProgramState& ps = program.State();
    RecordingReporter& said = program.Said();
    ASSERT_TRUE(program.Start(testsupport::ProgramStart().KeepingStartupStorm()));
    AppSession& session = program.Session();
    ASSERT_NE(session.Form(), nullptr);
    ps.core.Settings.Config2.TimeZoneCode = 2;  // Eastern
    ASSERT_TRUE(session.Form()->LoadStorm(crossing)) << said.messages.join('\n').toStdString();
    said.messages.clear();
    struct Case {
        int number;
        const char* title;  // the main window's advisory date line
        const char* page;   // the risk profile page's "Date/Time:"
    };
    for (const Case& c :
         {Case{24, "Sat 12/31/05 22E", "SAT 12/31/05 22 EST"}, Case{26, "Sun 01/01/06 10E", "SUN 01/01/06 10 EST"}}) {
        SCOPED_TRACE(c.number);
        ps.core.ActiveAdvy = testsupport::FullAdvisoryIndex(ps.core, c.number);
        ASSERT_GT(ps.core.ActiveAdvy, 0);
        session.Form()->DoStandardPlot();
        Pump();
        QStringList title;
        for (int i = 1; i <= 7; ++i)
            if (QLabel* l = session.Form()->AdvisoryTxt(i))
                title << l->text();
        EXPECT_TRUE(title.join('|').contains(QLatin1String(c.title))) << title.join('|').toStdString();

        QAction* a = session.Form()->Action(QStringLiteral("mainmenu_Utilities_RiskProfile"));
        ASSERT_NE(a, nullptr);
        a->trigger();
        Pump();
        RiskProfileForm* window = session.Form()->Module<RiskProfileCommands>()->Window();
        ASSERT_NE(window, nullptr) << said.messages.join('\n').toStdString();
        window->ClickGroup(1);
        Pump();
        EXPECT_EQ(ps.riskprofile.RPAdvyDateTimeText.toStdString(), c.page);
        window->close();
        Pump();
    }
    EXPECT_TRUE(said.messages.isEmpty()) << said.messages.join('\n').toStdString();
}

// Fault: the shipped SAMPLE definition had two state groups while the window
// offers the state five pages: pages 3 to 5 each showed "error in risk
// profile routine DoRiskProfile". Every page the window offers, for the
// state and for a parish, now has its group and answers every criterion.
TEST(RiskProfileShipped, SampleDefinitionFillsEveryPageTheWindowOffers)
{
    App();
    testsupport::StartedProgram program;
    const testsupport::TempAppDir& app = program.Folder();
    QFile::remove(app.File(QStringLiteral("defrsk.dat")));
    ProgramState& ps = program.State();
    RecordingReporter& said = program.Said();
    ASSERT_TRUE(program.Start());
    AppSession& session = program.Session();
    ASSERT_NE(session.Form(), nullptr);
    for (int i = 1; i <= ps.core.AdvyCount; ++i)
        if (ps.core.AdvyRecs[i].AdvyNumber == 26 && ps.core.AdvyRecs[i].AdvyKind == 1)
            ps.core.ActiveAdvy = i;
    session.Form()->DoStandardPlot();
    Pump();
    said.messages.clear();
    QAction* a = session.Form()->Action(QStringLiteral("mainmenu_Utilities_RiskProfile"));
    ASSERT_NE(a, nullptr);
    a->trigger();
    Pump();
    RiskProfileForm* window = session.Form()->Module<RiskProfileCommands>()->Window();
    ASSERT_NE(window, nullptr) << said.messages.join('\n').toStdString();
    const int orleans = window->CountyList->findText(QStringLiteral("LA Orleans"), Qt::MatchStartsWith);
    ASSERT_GT(orleans, 0);
    struct Location {
        int entry;
        const RiskCriteriaTable* table;
        int pages;
    };
    for (const Location& where :
         {Location{0, &ps.riskprofile.RPStateCriteria, 5}, Location{orleans, &ps.riskprofile.RPLocalCriteria, 4}}) {
        SCOPED_TRACE(window->CountyList->itemText(where.entry).toStdString());
        window->CountyList->setCurrentIndex(where.entry);
        window->ChooseLocation(where.entry);
        ASSERT_EQ(where.table->GroupCount, where.pages);
        for (int g = 1; g <= 5; ++g)
            EXPECT_EQ(window->GroupBtn[g]->isEnabled(), g <= where.pages) << "page " << g;
        for (int g = 1; g <= where.pages; ++g) {
            window->ClickGroup(g);
            Pump();
            EXPECT_EQ(ps.riskprofile.RPCurrentGroup, g);
            EXPECT_TRUE(said.messages.isEmpty()) << "page " << g << ": " << said.messages.join('\n').toStdString();
            said.messages.clear();
            const RiskGroup& group = where.table->Groups[static_cast<size_t>(g)];
            EXPECT_TRUE(group.Name.startsWith(QLatin1String("SAMPLE "))) << group.Name.toStdString();
            for (int c = 1; c <= group.CriterionCount; ++c)
                EXPECT_FALSE(where.table->Find(g, c)->ResultText.trimmed().isEmpty())
                    << "page " << g << " criterion " << c << " " << where.table->Find(g, c)->Keyword.toStdString();
        }
        // The summary over the recent advisories holds every page too.
        window->ClickSummary();
        Pump();
        EXPECT_TRUE(window->ShowingSummary());
        EXPECT_TRUE(said.messages.isEmpty()) << "summary: " << said.messages.join('\n').toStdString();
        said.messages.clear();
    }
    window->close();
    Pump();
}

// The shipped program folder started on Katrina 2005 advisory 26 with the
// risk profile window opened from the Utilities menu on its SAMPLE Louisiana
// definition.
class ShippedRiskWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        QFile::remove(program.Folder().File(QStringLiteral("defrsk.dat")));
        ASSERT_TRUE(program.Start(testsupport::ProgramStart::Katrina26()));
        Pump();
        said.messages.clear();
        QAction* a = program.Form().Action(QStringLiteral("mainmenu_Utilities_RiskProfile"));
        ASSERT_NE(a, nullptr);
        a->trigger();
        Pump();
        window = program.Form().Module<RiskProfileCommands>()->Window();
        ASSERT_NE(window, nullptr) << said.messages.join('\n').toStdString();
        ASSERT_EQ(ps.riskprofile.RPStateName, QStringLiteral("Louisiana SAMPLE DATA"));
    }
    void TearDown() override
    {
        if (RiskProfileForm* w =
                program.FormOrNull() ? program.Form().Module<RiskProfileCommands>()->Window() : nullptr)
            w->close();
        Pump();
    }
    // Chooses the list entry "LA <parish>" as the user does.
    void Choose(const char* parish)
    {
        const int entry = window->CountyList->findText(QStringLiteral("LA ") + QLatin1String(parish));
        ASSERT_GT(entry, 0) << parish;
        window->CountyList->setCurrentIndex(entry);
        window->ChooseLocation(entry);
        Pump();
    }
    // The criteria of the county profile by keyword, as the pages left them.
    const RiskCriterion* Local(const char* keyword)
    {
        return FindCriterionByKeyword(ps.riskprofile.RPLocalCriteria, keyword);
    }
    // The running number of the county criterion in the summary's columns.
    int SummaryColumn(const char* keyword)
    {
        const RiskCriteriaTable& t = ps.riskprofile.RPLocalCriteria;
        for (int g = 1, j = 0; g <= t.GroupCount; ++g)
            for (int c = 1; c <= t.Groups[static_cast<size_t>(g)].CriterionCount; ++c) {
                ++j;
                if (KeywordIs(*t.Find(g, c), keyword))
                    return j;
            }
        return 0;
    }
    void ShowEveryCountyPage()
    {
        for (int g = 1; g <= ps.riskprofile.RPLocalCriteria.GroupCount; ++g) {
            window->ClickGroup(g);
            Pump();
        }
    }

    testsupport::StartedProgram program;
    ProgramState& ps = program.State();
    RecordingReporter& said = program.Said();
    RiskProfileForm* window = nullptr;
};

// Fault: the definition lists four parishes, the window offers all 64. For
// the others the county criteria returned early and left the answers of the
// parish shown before: Winn after Orleans read Orleans's peak wind, 34-kt
// winds in 0 hours and "PAST DECISION TIME", all red, and the summary
// stored them; its clearance read "0 hrs for Cat 0 (Cat adjusted by user)"
// with nothing adjusted. Now those criteria have no level and say that the
// parish is not in the profile's county list, on the pages and in the summary.
TEST_F(ShippedRiskWindow, AParishOutsideTheCountyListKeepsNoAnswerOfTheParishBefore)
{
    struct Row {
        const char* keyword;
        const char* winn;  // Winn's answer
    };
    const Row rows[] = {
        {"COUNTYINERRORCONEHOURS", kRiskNotInCountyListText},
        {"COUNTYCPAMAXWINDMPH", kRiskNotInCountyListText},
        {"COUNTYCPATROPSTORMWINDHOURS", kRiskNotInCountyListText},
        {"COUNTYCPAHOURSTODECISION", kRiskNotInCountyListText},
        {"COUNTYDTPHOURSTODECISION", kRiskNotInCountyListText},
        {"COUNTYCPARELATIVEMOVEMENT", kRiskNotInCountyListText},
        {"STORMFWDSPEEDCHANGE", kRiskNotInCountyListText},
        {"COUNTYMAXMEOWFORCE", kRiskNotInCountyListText},
        {"COUNTYGETCLEARANCETIME", " No clearance times for this county"},
    };
    Choose("Orleans");
    ShowEveryCountyPage();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keyword);
        const RiskCriterion* c = Local(r.keyword);
        ASSERT_NE(c, nullptr) << "the shipped definition rates it";
        EXPECT_GE(c->ResultLevel, 1) << "Orleans is rated: " << c->ResultText.toStdString();
        EXPECT_NE(c->ResultText.toStdString(), r.winn);
    }
    EXPECT_TRUE(Local("COUNTYGETCLEARANCETIME")->ResultText.contains(QLatin1String("hrs for Cat")));
    EXPECT_FALSE(Local("COUNTYGETCLEARANCETIME")->ResultText.contains(QLatin1String("adjusted by user")));

    Choose("Winn");
    ShowEveryCountyPage();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keyword);
        EXPECT_EQ(Local(r.keyword)->ResultText.toStdString(), r.winn);
        EXPECT_EQ(Local(r.keyword)->ResultLevel, 0) << "no level, no colour";
    }
    // The summary stores the same for every advisory of Winn.
    window->ClickSummary();
    Pump();
    const RPSummaryStore& s = ps.riskprofile.window.Summary;
    ASSERT_GE(s.RowCount, 2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keyword);
        const auto j = static_cast<size_t>(SummaryColumn(r.keyword));
        ASSERT_GT(j, 0u);
        for (int k = 1; k <= s.RowCount; ++k) {
            EXPECT_EQ(s.LocalTexts.at(static_cast<size_t>(k)).at(j).toStdString(), r.winn) << "row " << k;
            EXPECT_EQ(s.LocalLevels.at(static_cast<size_t>(k)).at(j), 0) << "row " << k;
        }
    }
    EXPECT_TRUE(said.messages.isEmpty()) << said.messages.join('\n').toStdString();
}

// Fault: with the risk window open, Orleans moved to category 4 in the main
// window's Evacuation Option Settings left the summary at the clearance of
// the forecast category until Recalculate. The main window's options, and a
// new advisory (whose categories the main window resets), recompute what the
// window shows at once.
TEST_F(ShippedRiskWindow, TheMainWindowsEvacOptionsRecomputeTheOpenWindow)
{
    Choose("Orleans");
    window->ClickSummary();
    Pump();
    const auto j = static_cast<size_t>(SummaryColumn("COUNTYGETCLEARANCETIME"));
    ASSERT_GT(j, 0u);
    auto shown = [&] { return ps.riskprofile.window.Summary.LocalTexts.at(1).at(j); };
    const QString before = shown();
    ASSERT_TRUE(before.contains(QLatin1String("hrs for Cat"))) << before.toStdString();
    ASSERT_FALSE(before.contains(QLatin1String("for Cat 4"))) << before.toStdString();

    // Timing "Evacuation Option Settings....": category 4 for Orleans's
    // locations, Apply to Selected, OK.
    int applied = 0;
    QTimer probe;
    int ticks = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<EvacOptionsForm*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++ticks > 500)
                if (QWidget* m = QApplication::activeModalWidget())
                    m->close();
            return;
        }
        probe.stop();
        QTableWidget* grid = dialog->EvacOptionsGrid;
        dialog->SSCatOption[3]->setChecked(true);
        for (int r = 0; r < grid->rowCount(); ++r) {
            QTableWidgetItem* name = grid->item(r, 0);
            if (!name || !name->text().contains(QLatin1String("Orleans"), Qt::CaseInsensitive))
                continue;
            grid->setCurrentCell(r, 0);
            dialog->ApplyToSelected();
            ++applied;
        }
        dialog->OKBtn->click();
    });
    probe.start(10);
    said.SetAnswer(true);  // a category below the forecast's is what the user wants
    program.Form().Action(QStringLiteral("mainmenu_Timing_EvacSettings"))->trigger();
    Pump();
    ASSERT_GT(applied, 0) << "the options list Orleans";
    ASSERT_EQ(program.Form().Module<RiskProfileCommands>()->Window(), window) << "the risk window stays open";
    EXPECT_TRUE(window->ShowingSummary());
    EXPECT_TRUE(shown().contains(QLatin1String("for Cat 4"))) << shown().toStdString();
    // What Recalculate gives, without it.
    const QString after = shown();
    window->ClickRecalc();
    EXPECT_EQ(shown().toStdString(), after.toStdString());

    // The main window goes to advisory 25: the categories are its forecast
    // maximum again and the summary is that advisory's.
    const int k25 = testsupport::FullAdvisoryIndex(ps.core, 25);
    ASSERT_GT(k25, 0);
    ps.core.ActiveAdvy = k25;
    program.Form().DoStandardPlot();
    Pump();
    EXPECT_EQ(ps.riskprofile.window.Summary.RowAdvy[1], k25);
    EXPECT_TRUE(shown().contains(QStringLiteral("for Cat") + SignedNumText(ps.track.NHCMaxCategory)))
        << shown().toStdString() << " forecast category " << ps.track.NHCMaxCategory;
}

// Fault: the SAMPLE definition had no row carrying the "Options..",
// "List..." or "MEOW.." label, so on a fresh install the special-event
// override, the county decision-time list and the envelope display of the
// page never opened. Each label now stands on its page and opens its view.
TEST_F(ShippedRiskWindow, EveryHotSpotOfTheSampleOpensItsView)
{
    struct Spot {
        const char* location;  // nullptr: the state entry
        int page;
        const char* keyword;
        int kind;
    };
    const Spot spots[] = {
        {"Orleans", 4, "STATESPECIALEVENTSHOLIDAYSFL", 2}, {"Orleans", 4, "COUNTYMAXMEOWFORCE", 3},
        {nullptr, 4, "STATESPECIALEVENTSHOLIDAYSFL", 2},   {nullptr, 3, "STATEDTPHOURSTODECISION", 1},
        {nullptr, 3, "STATECPAHOURSTODECISION", 1},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(std::string(spot.location ? spot.location : "state") + " " + spot.keyword);
        if (spot.location) {
            Choose(spot.location);
        } else {
            window->CountyList->setCurrentIndex(0);
            window->ChooseLocation(0);
        }
        window->ClickGroup(spot.page);
        Pump();
        const RiskCriteriaTable& t = spot.location ? ps.riskprofile.RPLocalCriteria : ps.riskprofile.RPStateCriteria;
        int row = 0;
        for (int c = 1; c <= t.Groups[static_cast<size_t>(spot.page)].CriterionCount; ++c)
            if (KeywordIs(*t.Find(spot.page, c), spot.keyword))
                row = c;
        ASSERT_GT(row, 0) << "the sample has the row on its page";
        const RiskHotSpot h = ps.riskprofile.RPHotSpots[static_cast<size_t>(row)];
        ASSERT_EQ(h.Kind, spot.kind);
        const float x = (h.Left + h.Right) / 2;
        const float y = (h.Top + h.Bottom) / 2;

        // The view the label opens, seen while it is open.
        QString seen;
        QTimer probe;
        int ticks = 0;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* options = qobject_cast<SplEventForm*>(modal)) {
                probe.stop();
                seen = options->windowTitle();
                options->Check[1]->click();  // force RED
                options->OKBtn->click();
            } else if (auto* list = qobject_cast<RPCountyDecForm*>(modal)) {
                probe.stop();
                list->RunPendingLoad();
                seen = list->windowTitle();
                for (int r = 0; r < list->RPDecTimeGrid->rowCount(); ++r)
                    if (QTableWidgetItem* it = list->RPDecTimeGrid->item(r, 0))
                        seen += QLatin1Char('|') + it->text().trimmed();
                list->ExitBtn->click();
            } else if (modal && ++ticks > 300) {
                modal->close();
            }
        });
        probe.start(10);
        ps.mainwindow.DisplayMode = 1;
        window->PressPage(x, y);
        Pump();
        probe.stop();
        switch (spot.kind) {
            case 2: {
                EXPECT_EQ(seen, QStringLiteral("Special Event Option"));
                EXPECT_EQ(ps.riskprofile.window.RPSpecialEventForce, 1);
                // The page is answered afresh with the override.
                const RiskCriterion* c = t.Find(spot.page, row);
                EXPECT_EQ(c->ResultLevel, 1);
                EXPECT_TRUE(c->ResultText.endsWith(QLatin1String("(Indicator forced RED by user)")))
                    << c->ResultText.toStdString();
                ps.riskprofile.window.RPSpecialEventForce = 0;
                break;
            }
            case 1:
                EXPECT_TRUE(seen.startsWith(QLatin1String("Risk Profile for LA -  Tropical Cyclone: KATRINA")))
                    << seen.toStdString();
                EXPECT_TRUE(seen.contains(QLatin1String("|Orleans (E)"))) << seen.toStdString();
                break;
            case 3:
                EXPECT_TRUE(seen.isEmpty()) << "no dialog: " << seen.toStdString();
                EXPECT_EQ(ps.mainwindow.DisplayMode, 4) << "the main map shows the wind decay envelope";
                EXPECT_EQ(ps.whatif.Envelopes.MEOWBasin, 3) << "the Gulf envelope";
                break;
        }
        // A press beside the label opens nothing.
        seen.clear();
        probe.start(10);
        ps.mainwindow.DisplayMode = 1;
        window->PressPage(h.Left - 1, y);
        Pump();
        probe.stop();
        EXPECT_TRUE(seen.isEmpty()) << seen.toStdString();
        EXPECT_EQ(ps.mainwindow.DisplayMode, 1);
    }
    EXPECT_TRUE(said.messages.isEmpty()) << said.messages.join('\n').toStdString();
}

}  // namespace
