// The risk profile window offscreen on Katrina 2005 advisory 26 with the
// small Louisiana definition: opening on the saved location, the agency of
// a Virginia profile, the pages a county reaches, the advisory steps, the
// summary, the evacuation options round trip and what closing leaves; the
// special-event dialog and the county decision-time list.

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "RiskWindowFixtures.h"
#include "core/ui/ResultGrid.h"
#include "riskprofile/ui/RPCountyDecForm.h"
#include "riskprofile/ui/RiskProfileForm.h"
#include "riskprofile/ui/SplEventForm.h"

namespace {

// All tests share one QApplication, made on the first call, because widgets need it and a process
// may hold only one. It is created with new and not deleted, so it outlives every form.
QApplication& App()
{
    // QApplication keeps references to argc and argv for its whole life, so they are static; plain
    // locals would be gone after the first return.
    static int argc = 1;
    static char name[] = "test_riskprofile_form";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The form reaches the rest of the program through hooks, and this fixture stands in for that
// program: each hook counts its calls or records what it was given. GoogleTest builds a new
// fixture for each test, so the counters start at 0 every time.
class RiskWindow : public ::testing::Test {
protected:
    void SetUp() override { App(); }

    // The hooks keep references to the world and to the fixture, so the world must outlive the
    // form. The tests declare the world before the form, which destroys the form first.
    std::unique_ptr<RiskProfileForm> Open(rpwin::KatrinaWorld& w)
    {
        RiskProfileForm::Hooks h;
        // Only recomputations the form asks for are counted. A test that calls w.Recompute()
        // itself, to prepare the tables, leaves the counter alone.
        h.RecomputeHours = [this, &w] {
            ++recomputes;
            w.Recompute();
        };
        h.DoStandardPlot = [this] { ++standardPlots; };
        // The category is recorded during the call because the form puts the forecast's value back
        // into the same field afterwards; a look after ClickOptions would miss it.
        h.ShowEvacOptions = [this, &w](const QString& caption) {
            optionsCaption = caption;
            optionsCategory = w.track.NHCMaxCategory;
            // Calling an empty std::function throws, and most tests leave optionsDone unset, so it
            // is checked first.
            if (optionsDone)
                optionsDone();
        };
        h.Beep = [this] { ++beeps; };
        // The clock stands still at 12:00 UTC on 28 August 2005, so nothing that depends on the
        // present time changes with the day the tests run.
        h.ClockNow = [] { return QDateTime(QDate(2005, 8, 28), QTime(12, 0), Qt::UTC); };
        auto form = std::make_unique<RiskProfileForm>(nullptr, w.Context(), std::move(h));
        form->show();
        // Queued events, such as those that show and paint the window, are handled here, so the
        // tests look at a window that is already up.
        QApplication::processEvents();
        return form;
    }
    // findText gives -1 for a missing text, and entry 0 is the state profile, so a county that was
    // found has an index of at least 1.
    int Entry(RiskProfileForm& f, const QString& text) { return f.CountyList->findText(text); }
    // Looks at every fourth pixel in both directions, which is enough for a drawn page but can
    // miss a mark lying between the samples. An image without pixels counts as blank.
    static bool IsBlank(const QImage& img)
    {
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4)
                if (img.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    int recomputes = 0;
    int standardPlots = 0;
    int beeps = 0;
    QString optionsCaption;
    int optionsCategory = 0;
    // What the user does in the options dialog, if anything.
    std::function<void()> optionsDone;
};

TEST_F(RiskWindow, OpensOnTheFirstEntryWithPageOneDrawn)
{
    rpwin::KatrinaWorld w;
    ASSERT_TRUE(w.ok);
    auto f = Open(w);
    ASSERT_TRUE(f->IsLoaded()) << w.reporter.messages.join('\n').toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Risk Profile"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Pelaran"));
    EXPECT_EQ(f->CountyList->itemText(0), QStringLiteral(" LA State Profile"));
    EXPECT_GE(Entry(*f, QStringLiteral("LA Orleans")), 1);
    EXPECT_EQ(f->CountyList->currentIndex(), 0);
    EXPECT_EQ(w.rp.RPMode, QStringLiteral("State"));
    EXPECT_EQ(w.rp.RPCurrentGroup, 1);
    EXPECT_TRUE(f->GroupBtn[5]->isEnabled());
    EXPECT_FALSE(IsBlank(f->Graphic()));
    EXPECT_EQ(recomputes, 0) << "the window starts from the main window's tables";
}

// The same label reads Pelaran in the Louisiana world, so its text has to follow the state of the
// definition.
TEST_F(RiskWindow, AVirginiaProfileShowsItsAgency)
{
    rpwin::KatrinaWorld w(rpwin::Definition("VA", "Virginia"));
    ASSERT_TRUE(w.ok);
    auto f = Open(w);
    ASSERT_TRUE(f->IsLoaded());
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Brisolde"));
}

// Fault: the window enabled four county buttons and five state ones
// whatever the definition held, and a page the definition lacks only drew
// "error in risk profile routine DoRiskProfile". The definition here has
// two county pages and five state pages.
TEST_F(RiskWindow, OnlyThePagesTheDefinitionHasAreOffered)
{
    rpwin::KatrinaWorld w;
    ASSERT_TRUE(w.ok);
    auto f = Open(w);
    for (int g = 1; g <= 5; ++g)
        EXPECT_TRUE(f->GroupBtn[g]->isEnabled()) << "state page " << g;
    // Page 5 is chosen first so that the change to a county, which has two pages, must bring the
    // current page down from 5 to 2.
    f->ClickGroup(5);
    EXPECT_EQ(w.rp.RPCurrentGroup, 5);
    const int orleans = Entry(*f, QStringLiteral("LA Orleans"));
    // Setting the index from code does not emit the combo box's activated signal, as a user's
    // choice would, so the test calls ChooseLocation itself right after it.
    f->CountyList->setCurrentIndex(orleans);
    f->ChooseLocation(orleans);
    EXPECT_EQ(w.rp.RPMode, QStringLiteral("Local"));
    EXPECT_EQ(w.rp.RPLocationName, QStringLiteral("Orleans"));
    EXPECT_EQ(w.rp.RPCurrentGroup, 2) << "the county's last page";
    for (int g = 1; g <= 5; ++g)
        EXPECT_EQ(f->GroupBtn[g]->isEnabled(), g <= 2) << "county page " << g;
    // A page the definition lacks is not drawn, even when asked for.
    f->ClickGroup(3);
    EXPECT_EQ(w.rp.RPCurrentGroup, 2);
    EXPECT_TRUE(w.reporter.messages.isEmpty()) << w.reporter.messages.join('\n').toStdString();
    f->CountyList->setCurrentIndex(0);
    f->ChooseLocation(0);
    for (int g = 1; g <= 5; ++g)
        EXPECT_TRUE(f->GroupBtn[g]->isEnabled()) << "state page " << g;
    EXPECT_EQ(w.rp.RPCurrentGroup, 2) << "the page stays where it was";
    EXPECT_TRUE(w.reporter.messages.isEmpty()) << w.reporter.messages.join('\n').toStdString();
}

TEST_F(RiskWindow, AdvisoryStepsBeepAtTheEndsAndRecomputeOtherwise)
{
    rpwin::KatrinaWorld w(rpwin::Definition(), 1);
    ASSERT_TRUE(w.ok);
    w.core.ActiveAdvy = 1;
    // The hourly tables belong to one advisory, so they are rebuilt whenever a test sets
    // ActiveAdvy by hand.
    ASSERT_TRUE(w.Recompute());
    auto f = Open(w);
    // A step back from the first advisory has nowhere to go: it beeps, the index stays 1 and
    // nothing is recomputed.
    f->StepAdvisory(false, Qt::LeftButton);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(w.core.ActiveAdvy, 1);
    EXPECT_EQ(recomputes, 0);

    w.core.ActiveAdvy = 4;
    ASSERT_TRUE(w.Recompute());
    // The right button moves three advisories at once, here from 4 to 7, with a single
    // recomputation at the end.
    f->StepAdvisory(true, Qt::RightButton);
    EXPECT_EQ(w.core.ActiveAdvy, 7);
    EXPECT_EQ(recomputes, 1);
    // A second world is built directly on that advisory for comparison. It takes the advisory's
    // number, not its index in AdvyRecs. Equal first latitudes show that the index was moved
    // before the hook rebuilt the tables; in the other order they would still be those of advisory
    // 4.
    rpwin::KatrinaWorld fresh(rpwin::Definition(), w.core.AdvyRecs[7].AdvyNumber);
    EXPECT_FLOAT_EQ(w.track.HourlyLat[0], fresh.track.HourlyLat[0]) << "the tables are those of advisory 7";

    w.core.ActiveAdvy = w.core.AdvyCount;
    f->StepAdvisory(true, Qt::LeftButton);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(w.core.ActiveAdvy, w.core.AdvyCount);
    // A right step from the second-to-last stops at the last and still recomputes.
    w.core.ActiveAdvy = w.core.AdvyCount - 1;
    // Three steps from the second-to-last would end two past the last, so the index is held at
    // AdvyCount. The step is cut short, hence the beep, but the advisory did change, hence the
    // recomputation.
    f->StepAdvisory(true, Qt::RightButton);
    EXPECT_EQ(w.core.ActiveAdvy, w.core.AdvyCount);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(recomputes, 2);
}

TEST_F(RiskWindow, SummaryIsShownUntilAPageIsChosen)
{
    rpwin::KatrinaWorld w;
    ASSERT_TRUE(w.ok);
    auto f = Open(w);
    const int active = w.core.ActiveAdvy;
    f->ClickSummary();
    EXPECT_TRUE(f->ShowingSummary());
    // These flags use -1 for set and 0 for clear. After the click the summary must be valid, no
    // longer running, and the active advisory the one from before.
    EXPECT_EQ(w.rp.window.RPSummaryValid, -1);
    EXPECT_EQ(w.rp.window.RPSummaryRunning, 0);
    EXPECT_EQ(w.core.ActiveAdvy, active);
    EXPECT_EQ(w.rp.window.Summary.RowCount, 12);
    f->ClickGroup(2);
    EXPECT_FALSE(f->ShowingSummary());
    EXPECT_EQ(w.rp.window.RPSummaryValid, -1) << "a page keeps the stored summary";
    // Recalculate, unlike a change of page, drops the stored summary.
    f->ClickRecalc();
    EXPECT_EQ(w.rp.window.RPSummaryValid, 0);
}

TEST_F(RiskWindow, EvacOptionsUseTheAdjustedCategoryAndPutTheForecastOneBack)
{
    rpwin::KatrinaWorld w;
    ASSERT_TRUE(w.ok);
    auto f = Open(w);
    const int forecast = w.track.NHCMaxCategory;
    // A force mark left from earlier must not survive: opening the options clears it and gives the
    // location the category handed to the dialog. The hook changes nothing in this test, so the
    // values checked below are the form's own.
    w.evac.EvacLocs[0].CategoryForced = -1;
    f->ClickOptions();
    EXPECT_EQ(optionsCaption, QStringLiteral("Saffir-Simpson Category (defaults to Risk Profile adjusted SSCat)"));
    // The adjusted category is held within 1 to 5 before it is offered: 0 would become 1, and 6
    // would become 5.
    EXPECT_EQ(optionsCategory, std::clamp<int>(w.rp.RPAdjustedCat, 1, 5));
    EXPECT_EQ(w.track.NHCMaxCategory, forecast);
    EXPECT_EQ(w.evac.EvacLocs[0].CategoryForced, 0);
    EXPECT_EQ(w.evac.EvacLocs[0].CategoryChosen, optionsCategory);
}

// Fault: after the evacuation options the summary was redrawn from the
// answers of the categories before them: Orleans forced to category 2 still
// read "81.5 hrs for Cat 5" until Recalculate. The shipped SAMPLE
// definition, which rates the parish's clearance time.
TEST_F(RiskWindow, EvacOptionsMakeTheSummaryAnswerForTheCategoriesChosen)
{
    const QByteArray shipped = testsupport::ReadAll(testsupport::SourceAppDir() + QStringLiteral("/evacdata/la.rsk"));
    ASSERT_FALSE(shipped.isEmpty());
    rpwin::KatrinaWorld w(shipped);
    ASSERT_TRUE(w.ok);
    auto f = Open(w);
    ASSERT_TRUE(f->IsLoaded());
    const int orleans = Entry(*f, QStringLiteral("LA Orleans"));
    ASSERT_GT(orleans, 0);
    f->CountyList->setCurrentIndex(orleans);
    f->ChooseLocation(orleans);

    // The clearance criterion's column in the summary store.
    int column = 0;
    // The store numbers the criteria straight through all groups, starting at 1, so j is not reset
    // for a new group. With six criteria in group 1, the first of group 2 is column 7. Column 0
    // therefore means the keyword was not found.
    for (int g = 1, j = 0; g <= w.rp.RPLocalCriteria.GroupCount; ++g)
        for (int c = 1; c <= w.rp.RPLocalCriteria.Groups[g].CriterionCount; ++c) {
            ++j;
            if (w.rp.RPLocalCriteria.Find(g, c)->Keyword == QLatin1String("COUNTYGETCLEARANCETIME"))
                column = j;
        }
    ASSERT_GT(column, 0);
    // The text is read from the store at each call, so the same lambda serves before and after the
    // options.
    auto shownClearance = [&] { return w.rp.window.Summary.LocalTexts.at(1).at(static_cast<size_t>(column)); };

    f->ClickSummary();
    const QString before = shownClearance();
    EXPECT_TRUE(before.contains(QStringLiteral("for Cat 5"))) << before.toStdString();

    // The user forces category 2 on every Orleans location in the options.
    int forced = 0;
    // This runs inside the ShowEvacOptions hook, at the moment the user would be working in the
    // dialog. The form clears the old force marks before that point; clearing them later would
    // wipe out this choice.
    optionsDone = [&w, &forced] {
        // Location names may carry padding and any case, so they are trimmed and upper-cased
        // before the comparison.
        for (EvacLocRec& loc : w.evac.EvacLocs)
            if (loc.LocState == QLatin1String("LA") && loc.LocName.trimmed().toUpper() == QLatin1String("ORLEANS")) {
                loc.CategoryForced = -1;
                loc.CategoryChosen = 2;
                ++forced;
            }
    };
    f->ClickOptions();
    // Without a matching location the options would change nothing, and the checks below would
    // fail for a misleading reason.
    ASSERT_GT(forced, 0);
    EXPECT_TRUE(f->ShowingSummary());
    f->ClickSummary();
    const QString after = shownClearance();
    EXPECT_TRUE(after.contains(QStringLiteral("for Cat 2"))) << after.toStdString();
    EXPECT_NE(after.toStdString(), before.toStdString());
    // The same answer a recomputation gives.
    f->ClickRecalc();
    EXPECT_EQ(shownClearance().toStdString(), after.toStdString());
    EXPECT_TRUE(w.reporter.messages.isEmpty()) << w.reporter.messages.join('\n').toStdString();
}

TEST_F(RiskWindow, ClosingWritesTheChoiceAndHandsTheAdvisoryBack)
{
    rpwin::KatrinaWorld w;
    ASSERT_TRUE(w.ok);
    {
        // The inner block destroys the first form before the second is opened on the same world.
        auto f = Open(w);
        f->CountyList->setCurrentIndex(2);
        f->ChooseLocation(2);
        w.rp.window.RPSpecialEventForce = 2;
        // Closing must put the category in use back to the forecast's maximum for the other
        // windows, while the force mark set next to it stays.
        w.evac.EvacLocs[0].CategoryInUse = 5;
        w.evac.EvacLocs[0].CategoryForced = -1;
        f->close();
        EXPECT_EQ(standardPlots, 1);
    }
    // Each number follows a blank and ends with CR LF. The first line is the chosen entry, which
    // the loader selects at the next opening.
    EXPECT_EQ(testsupport::ReadAll(w.app.File(QStringLiteral("defrsk.dat"))), QByteArray(" 2\r\n 2\r\n"));
    EXPECT_EQ(w.evac.EvacLocs[0].CategoryInUse, w.track.NHCMaxCategory);
    EXPECT_EQ(w.evac.EvacLocs[0].CategoryForced, -1);
    // The next opening starts on the third entry; the override stays for the run.
    auto again = Open(w);
    EXPECT_EQ(again->CountyList->currentIndex(), 2);
    EXPECT_EQ(w.rp.window.RPSpecialEventForce, 2);
}

TEST_F(RiskWindow, EscClosesLikeExit)
{
    rpwin::KatrinaWorld w;
    ASSERT_TRUE(w.ok);
    auto f = Open(w);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QApplication::sendEvent(f.get(), &esc);
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(standardPlots, 1);
    EXPECT_EQ(testsupport::ReadAll(w.app.File(QStringLiteral("defrsk.dat"))), QByteArray(" 0\r\n 0\r\n"));
}

TEST_F(RiskWindow, NoDefinitionMeansNoWindow)
{
    rpwin::KatrinaWorld w;
    ASSERT_TRUE(w.ok);
    // The file is removed after the world has been set up, so only the form's own loading finds
    // the folder without a definition.
    QFile::remove(w.app.File(QStringLiteral("evacdata/test.rsk")));
    auto f = Open(w);
    EXPECT_FALSE(f->IsLoaded());
    ASSERT_EQ(w.reporter.messages.size(), 1);
    // Only the end of the message is compared, because its beginning names a folder that differs
    // between runs.
    EXPECT_TRUE(w.reporter.messages[0].endsWith(QStringLiteral("*.rsk not found")));
}

TEST(SplEventForm, AtMostOneBoxAndTheChosenForce)
{
    App();
    // The boxes are numbered like the forces they stand for, so force 2 opens with box 2 checked.
    SplEventForm form(nullptr, 2);
    EXPECT_FALSE(form.Check[1]->isChecked());
    EXPECT_TRUE(form.Check[2]->isChecked());
    EXPECT_FALSE(form.Check[3]->isChecked());
    EXPECT_EQ(form.Check[3]->text(), QStringLiteral("Foice Special Event Setting GREEN"));
    form.Check[3]->click();
    EXPECT_FALSE(form.Check[2]->isChecked());
    EXPECT_EQ(form.ChosenForce(), 3);
    // A second click on the checked box clears it, which leaves no box checked and gives force 0.
    form.Check[3]->click();
    EXPECT_EQ(form.ChosenForce(), 0);

    RiskProfileState rp;
    rp.RPCurrentGroup = 3;
    rp.window.RPSpecialEventForce = 1;
    EXPECT_FALSE(ShowSpecialEventOption(nullptr, rp)) << "only page 4 offers it";
    EXPECT_EQ(rp.window.RPSpecialEventForce, 1);
}

TEST(RPCountyDecForm, FillsSortedByDirectHitDecision)
{
    App();
    RiskProfileState rp;
    rp.RPStateCode = QStringLiteral("LA");
    CoreState core;
    core.AdvyCount = 1;
    core.ActiveAdvy = 1;
    core.AdvyRecs[1].StormName = QStringLiteral("KATRINA     ");
    core.AdvyRecs[1].AdvyNumber = 26;
    core.AdvyRecs[1].AdvyKind = 1;
    RPDecTimeRec a;
    a.LocationName = QStringLiteral("Orleans").leftJustified(20);
    a.DTPDecision = QStringLiteral("08/28/05 20C").leftJustified(15);
    // The second county starts as a copy, so the two differ only in name, decision time and fringe
    // flag.
    RPDecTimeRec b = a;
    b.LocationName = QStringLiteral("Jefferson").leftJustified(20);
    b.DTPDecision = QStringLiteral("08/28/05 08C").leftJustified(15);
    b.FringeFlag = -1;
    // Records count from 1. Element 0 is a placeholder, so three elements go with a count of 2.
    rp.window.RPDecTimes = {RPDecTimeRec{}, a, b};
    rp.window.RPDecTimeCount = 2;
    RPCountyDecForm form(nullptr, rp, core, {});
    // The list is filled by a pending load, which the test runs directly instead of waiting for
    // the event loop.
    form.RunPendingLoad();
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Risk Profile for LA -  Tropical Cyclone: KATRINA        Advisory #  26"));
    ResultGrid* g = form.RPDecTimeGrid;
    // Row 0 holds the headings, so two counties make three rows.
    ASSERT_EQ(g->RowCount(), 3);
    EXPECT_TRUE(form.SortOption[1]->isChecked());
    // Orleans was stored first, but its decision at 20C comes after Jefferson's at 08C, so the
    // sort has to swap them.
    EXPECT_EQ(g->TextMatrix(1, 0).trimmed(), QStringLiteral("Jefferson (W)"));
    // Row 1 is Jefferson, whose fringe flag is set; Orleans in row 2 has none and shows the cone
    // colour.
    EXPECT_EQ(g->CellBack(1, 3), kDecListFringeColor);
    EXPECT_EQ(g->CellBack(2, 6), kDecListConeColor);
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("DTP Decision"));
    form.SortOption[0]->click();
    EXPECT_EQ(g->TextMatrix(1, 0).trimmed(), QStringLiteral("Jefferson (W)"));
    EXPECT_EQ(g->TextMatrix(2, 0).trimmed(), QStringLiteral("Orleans (E)"));
}

}  // namespace
