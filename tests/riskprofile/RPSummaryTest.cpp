// The summary over the displayed advisory and up to eleven before it, on
// Katrina 2005 with the small Louisiana definition: the rows and their
// advisories, the advisory put back, the redraw from the store without any
// criterion running, the cells' colours, and the column layout.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RiskWindowFixtures.h"
#include "riskprofile/RPSummary.h"
#include "riskprofile/RiskCanvas.h"
#include "riskprofile/RiskKeywordTable.h"
#include "riskprofile/RiskProfileLoader.h"
#include "riskprofile/RiskStateCriteria.h"

namespace {

// The summary draws text: fonts need the GUI application object.
void EnsureGuiApp()
{
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static. The object is created on the first call and is not deleted, so its destructor does
    // not run at exit.
    static int argc = 1;
    static char name[] = "test_riskprofile_summary";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// Counts keyword lookups, which shows whether a summary evaluated criteria or drew its store. It
// is shared by all tests in the file, so a test sets it to 0 just before the run it measures.
int g_lookups = 0;
const RiskKeywordEntry* CountingLookup(const QString& keyword)
{
    ++g_lookups;
    return FindRiskKeyword(keyword);
}

// Fixture holding a freshly loaded storm and profile for each test. Choose and SetAdvisory prepare
// the state, and Run draws one summary into an image through the counting lookup. A test then
// compares the image, the store in world.rp.window and the lookup count.
class Summary : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a world
        // that failed to load.
        ASSERT_TRUE(world.ok) << world.reporter.messages.join('\n').toStdString();
        ASSERT_TRUE(LoadRiskProfile(world.core, world.map, world.evac, world.rp, world.reporter));
        Choose(QStringLiteral("Local"), QStringLiteral("Orleans"));
    }
    void Choose(const QString& mode, const QString& name)
    {
        world.rp.RPMode = mode;
        world.rp.RPLocationName = name;
        // Zero marks the store as out of date, so the next Run evaluates the criteria.
        world.rp.window.RPSummaryValid = 0;
    }
    void SetAdvisory(int index)
    {
        // The hourly values belong to one advisory and must be recomputed after the index changes.
        // RPSummaryValid is left alone here; a test that needs a forced evaluation clears it
        // itself.
        world.core.ActiveAdvy = index;
        ASSERT_TRUE(world.Recompute());
    }
    QImage Run()
    {
        QImage img(640, 470, QImage::Format_RGB32);
        // Gray is none of the cell colours and not the white of the frame, so a spot left
        // unpainted fails a pixel check.
        img.fill(Qt::gray);
        QPainter p(&img);
        RiskCanvas canvas(p, QRectF(0, 0, img.width(), img.height()));
        RiskContext ctx = world.Context();
        ctx.lookup = &CountingLookup;
        RPSummaryHooks hooks;
        // The summary steps through older advisories, and this hook brings the hourly track into
        // line with whichever one is active.
        hooks.RecomputeHours = [this] { world.Recompute(); };
        DoRiskProfileSummary(ctx, canvas, hooks);
        return img;
    }
    void Save(const QImage& img, const char* name)
    {
        img.save(testsupport::TestOutputDir() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
    rpwin::KatrinaWorld world;
};

TEST_F(Summary, RowsRunFromTheDisplayedAdvisoryDownwards)
{
    ASSERT_GE(world.core.AdvyCount, 28);
    struct Row {
        int active;
        int rows;
    };
    // The row count is the smaller of the advisory number and 12: advisory 5 gives rows 5 down to
    // 1, and advisory 20 gives rows 20 down to 9.
    for (const Row r : {Row{1, 1}, Row{5, 5}, Row{12, 12}, Row{20, 12}, Row{28, 12}}) {
        SetAdvisory(r.active);
        // Read before the run, because the summary recomputes the track for other advisories and
        // has to end with this one again.
        const float lat0 = world.track.HourlyLat[0];
        world.rp.window.RPSummaryValid = 0;
        Run();
        const RPSummaryStore& s = world.rp.window.Summary;
        EXPECT_EQ(s.RowCount, r.rows) << r.active;
        for (int k = 1; k <= r.rows; ++k)
            EXPECT_EQ(s.RowAdvy[k], r.active - k + 1) << r.active << " row " << k;
        EXPECT_EQ(world.core.ActiveAdvy, r.active);
        EXPECT_FLOAT_EQ(world.track.HourlyLat[0], lat0) << "the displayed advisory's track is back";
        EXPECT_EQ(world.rp.window.RPSummaryValid, -1);
        // No done flag may stay set from the last row evaluated.
        for (size_t f = 0; f < world.rp.window.RPDoneFlags.size(); ++f)
            EXPECT_EQ(world.rp.window.RPDoneFlags[f], 0) << f;
    }
    EXPECT_TRUE(world.reporter.messages.isEmpty()) << world.reporter.messages.join('\n').toStdString();
}

TEST_F(Summary, ASecondSummaryRedrawsTheStoreWithoutRunningACriterion)
{
    SetAdvisory(20);
    g_lookups = 0;
    const QImage first = Run();
    EXPECT_GT(g_lookups, 0);
    // Kept from the first run to compare after the second: the lookup count alone would not show a
    // store that had been changed without a lookup.
    const auto levels = world.rp.window.Summary.LocalLevels;
    const auto texts = world.rp.window.Summary.LocalTexts;
    g_lookups = 0;
    const QImage second = Run();
    EXPECT_EQ(g_lookups, 0);
    EXPECT_EQ(world.rp.window.Summary.LocalLevels, levels);
    EXPECT_EQ(world.rp.window.Summary.LocalTexts, texts);
    // The images are written only when they differ, so both can be looked at side by side.
    if (first != second) {
        Save(first, "summary-first");
        Save(second, "summary-second");
        ADD_FAILURE() << "the redraw differs from the evaluation";
    }
}

TEST_F(Summary, CellsTakeTheirLevelsColour)
{
    SetAdvisory(20);
    const QImage img = Run();
    const RPSummaryStore& s = world.rp.window.Summary;
    const RiskCriteriaTable& t = world.rp.RPLocalCriteria;
    int checked = 0;
    // The running criterion number goes on across groups while c starts again at 1 in each. With
    // six criteria in group 1, the first of group 2 has j = 7. Levels are stored by j, cell edges
    // by group and c.
    int j = 0;
    for (int g = 1; g <= t.GroupCount; ++g) {
        for (int c = 1; c < static_cast<int>(t.Groups[g].Criteria.size()); ++c) {
            ++j;
            for (int k = 1; k <= s.RowCount; ++k) {
                const int level = s.LocalLevels[k][j];
                // The sample point lies 15% in from the left edge and 30% down from the top, away
                // from the borders and the middle of the cell. Store positions are percentages of
                // the image: x = 50 is pixel 320 of 640.
                const float x = s.LocalCellLeft[g][c] + 0.15f * (s.LocalCellRight[g][c] - s.LocalCellLeft[g][c]);
                const float y = s.RowTop[k] + 0.3f * (s.RowBottom[k] - s.RowTop[k]);
                const QRgb px =
                    img.pixel(static_cast<int>(x * img.width() / 100), static_cast<int>(y * img.height() / 100));
                // A level other than 1, 2 or 3 is expected to leave the cell white.
                const QRgb want = level == 1   ? qRgb(255, 0, 0)
                                  : level == 2 ? qRgb(255, 255, 0)
                                  : level == 3 ? qRgb(0, 255, 0)
                                               : qRgb(255, 255, 255);
                if (px != want) {
                    Save(img, "summary-cells");
                    FAIL() << "row " << k << " criterion " << j << " level " << level;
                }
                ++checked;
            }
        }
    }
    // Guards against a pass with no cell looked at, as would happen with an empty table or no
    // rows.
    EXPECT_GT(checked, 0);
    // Below the last row the frame stays white.
    const float y = (s.RowBottom[s.RowCount] + 99.0f) / 2;
    if (s.RowCount < 12) {
        EXPECT_EQ(img.pixel(320, static_cast<int>(y * img.height() / 100)), qRgb(255, 255, 255));
    }
}

TEST_F(Summary, AProfileOfMoreThanFiveGroupsFailsOnceAndPutsTheAdvisoryBack)
{
    SetAdvisory(20);
    // A reference, so the profile the summary reads is itself changed. Groups are numbered from 1,
    // so six groups need seven elements; the resize keeps index 6 in range and leaves the group
    // count as the reason for the failure.
    RiskCriteriaTable& t = world.rp.RPLocalCriteria;
    t.GroupCount = 6;
    t.Groups.resize(7);
    Run();
    // Comparing the whole list also proves that the message appears once and not once per row.
    EXPECT_EQ(world.reporter.messages,
              QStringList{QStringLiteral("error in risk profile routine DoRiskProfileSummary")});
    EXPECT_EQ(world.core.ActiveAdvy, 20);
    // The store counts as valid even after the failure.
    EXPECT_EQ(world.rp.window.RPSummaryValid, -1);
}

TEST_F(Summary, TheSpecialEventOverrideShowsInEveryRow)
{
    SetAdvisory(20);
    Choose(QStringLiteral("State"), world.rp.RPStateName);
    // The special-event criterion is criterion 1 of state page 4: running number 3 + 2 + 2 + 1.
    const int j = 8;
    // Ties j to the loaded profile: if the criterion were moved, the test would stop here instead
    // of checking some other column.
    ASSERT_EQ(world.rp.RPStateCriteria.Find(4, 1)->Keyword, QStringLiteral("STATESPECIALEVENTSHOLIDAYSFL"));
    world.rp.window.RPSpecialEventForce = 1;
    // Set here as a caller would set it and put back by hand after the run.
    world.rp.window.RPSummaryRunning = -1;
    const QImage img = Run();
    world.rp.window.RPSummaryRunning = 0;
    const RPSummaryStore& s = world.rp.window.Summary;
    ASSERT_EQ(s.RowCount, 12);
    for (int k = 1; k <= s.RowCount; ++k) {
        EXPECT_EQ(s.StateLevels[k][j], 1) << "row " << k;
        EXPECT_TRUE(s.StateTexts[k][j].isEmpty() || !s.StateTexts[k][j].contains(QStringLiteral("GREEN")))
            << s.StateTexts[k][j].toStdString();
    }
    // The centre less 0.4 of the width is a point 10% in from the left edge: a cell from 20 to 30
    // is sampled at 21.
    const float x =
        (s.StateCellLeft[4][1] + s.StateCellRight[4][1]) / 2 - 0.4f * (s.StateCellRight[4][1] - s.StateCellLeft[4][1]);
    const float y = s.RowTop[12] + 0.3f * (s.RowBottom[12] - s.RowTop[12]);
    EXPECT_EQ(img.pixel(static_cast<int>(x * img.width() / 100), static_cast<int>(y * img.height() / 100)),
              qRgb(255, 0, 0));
    EXPECT_TRUE(world.reporter.messages.isEmpty()) << world.reporter.messages.join('\n').toStdString();
}

// The main window may change the storm or the advisory while the summary is
// shown, without telling the risk-profile window: a store made for another
// storm, advisory, location, override or evacuation options must be
// evaluated again.
TEST_F(Summary, AStoreMadeForAnythingElseIsEvaluatedAgain)
{
    // One change made behind the summary's back, with the name shown if its case fails.
    struct Change {
        const char* what;
        std::function<void(rpwin::KatrinaWorld&)> apply;
    };
    // The changes pile up, since the world is not rebuilt between cases. Each case still stands
    // alone, because a new store is made just before its change and differs from the later state
    // by that change only. The storm file case alters the name and leaves the storm data as it
    // was.
    const Change changes[] = {
        {"another advisory",
         [](rpwin::KatrinaWorld& w) {
             w.core.ActiveAdvy = 21;
             w.Recompute();
         }},
        {"another storm file", [](rpwin::KatrinaWorld& w) { w.core.ActiveStormFile += QStringLiteral("X"); }},
        {"another location", [](rpwin::KatrinaWorld& w) { w.rp.RPLocationName = QStringLiteral("Jefferson"); }},
        {"another override", [](rpwin::KatrinaWorld& w) { w.rp.window.RPSpecialEventForce = 2; }},
        // The evacuation options the clearance answers read.
        {"a category forced",
         [](rpwin::KatrinaWorld& w) {
             w.evac.EvacLocs[0].CategoryForced = -1;
             w.evac.EvacLocs[0].CategoryChosen = 4;
         }},
        {"another occupancy", [](rpwin::KatrinaWorld& w) { w.evac.EvacLocs[0].Occupancy = 4; }},
        {"another response", [](rpwin::KatrinaWorld& w) { w.evac.EvacLocs[0].Response = 1; }},
        {"the safety buffer", [](rpwin::KatrinaWorld& w) { w.evac.UseSafetyBuffer = -1; }},
    };
    for (const Change& c : changes) {
        // Puts back the advisory, location and override that earlier cases may have changed, then
        // makes a valid store to start from.
        SetAdvisory(20);
        Choose(QStringLiteral("Local"), QStringLiteral("Orleans"));
        world.rp.window.RPSpecialEventForce = 0;
        Run();
        ASSERT_EQ(world.rp.window.RPSummaryValid, -1);
        c.apply(world);  // RPSummaryValid left as it was
        g_lookups = 0;
        Run();
        EXPECT_GT(g_lookups, 0) << c.what << ": the old store was drawn";
        EXPECT_EQ(world.rp.window.Summary.RowAdvy[1], world.core.ActiveAdvy) << c.what;
        // Nothing changed since: the new store is redrawn as it stands.
        g_lookups = 0;
        Run();
        EXPECT_EQ(g_lookups, 0) << c.what;
    }
}

// However the summary is asked for (the Summary button, or a redraw after
// Advy+, a location change or Recalculate), the rows of older advisories do
// not refill the county decision-time list of the displayed advisory.
TEST_F(Summary, TheDecisionListKeepsTheDisplayedAdvisorysRows)
{
    // Advisory 26 as the fixture displays it: the New Orleans parishes in the cone.
    ASSERT_EQ(world.core.Active().AdvyNumber, 26);
    Choose(QStringLiteral("State"), world.rp.RPStateName);
    world.rp.RPAdjustedCat = 3;
    world.rp.RPCurrentGroup = 1;
    world.rp.RPCurrentCriterion = 1;  // STATEDTPHOURSTODECISION
    ASSERT_EQ(world.rp.RPStateCriteria.Find(1, 1)->Keyword, QStringLiteral("STATEDTPHOURSTODECISION"));
    RiskContext ctx = world.Context();
    // Fills the decision-time list for the displayed advisory before any summary runs.
    StateDTPHoursToDecision(ctx);
    const RiskWindowState& w = world.rp.window;
    const int count = w.RPDecTimeCount;
    ASSERT_GE(count, 1);
    // The list is numbered from 1, so the copy starts at begin() + 1 and rows[r - 1] matches entry
    // r. It has to be a copy, as w refers to the live state that the summary could overwrite.
    const std::vector<RPDecTimeRec> rows(w.RPDecTimes.begin() + 1, w.RPDecTimes.begin() + 1 + count);

    // Both flag values a caller may leave are tried, each with the store marked out of date so
    // that the older advisories really are evaluated.
    for (int16_t running : {int16_t(0), int16_t(-1)}) {
        world.rp.window.RPSummaryRunning = running;
        world.rp.window.RPSummaryValid = 0;
        Run();
        EXPECT_EQ(w.RPSummaryRunning, running) << "the caller's flag is put back";
        // Fatal, because the loop below reads count entries.
        ASSERT_EQ(w.RPDecTimeCount, count) << "running " << running;
        for (int r = 1; r <= count; ++r) {
            EXPECT_EQ(w.RPDecTimes[r].LocationName, rows[r - 1].LocationName) << "row " << r;
            EXPECT_EQ(w.RPDecTimes[r].DTPDecision, rows[r - 1].DTPDecision) << "row " << r;
            EXPECT_EQ(w.RPDecTimes[r].DTPWinds, rows[r - 1].DTPWinds) << "row " << r;
        }
    }
}

TEST(SummaryColumns, WidthsOfTheCriterionAndTotalColumns)
{
    // Builds a table with the given number of criteria per group. Element 0 of the groups and of
    // each criteria list is an unused place, as numbering starts at 1: {6, 6, 6, 6} gives five
    // group elements, seven criteria elements in each real group, and a total of 24.
    auto table = [](std::initializer_list<int> counts) {
        RiskCriteriaTable t;
        t.Groups.resize(1);
        for (int n : counts) {
            RiskGroup g;
            g.Criteria.resize(static_cast<size_t>(n) + 1);
            g.CriterionCount = static_cast<int16_t>(n);
            t.Groups.push_back(g);
            t.TotalCriteria = static_cast<int16_t>(t.TotalCriteria + n);
        }
        t.GroupCount = static_cast<int16_t>(counts.size());
        return t;
    };
    // A county profile of 24 criteria in four groups: 3 units each, totals from 79.
    const RPSummaryColumns local = SummaryColumns(table({6, 6, 6, 6}), false);
    EXPECT_FLOAT_EQ(local.W, 3.0f);
    EXPECT_FLOAT_EQ(local.X[7], 79.0f);
    EXPECT_FLOAT_EQ(local.X[12], 99.0f);
    // The last criterion ends where the totals begin: 76 + 3 = 79.
    EXPECT_FLOAT_EQ(SummaryCellLeft(local, 24, 4, false), 76.0f);
    // A state profile of 30 criteria whose fifth group has 3: the One Way
    // columns take 91.8..99 and the totals 71.8..91.8.
    const RPSummaryColumns state = SummaryColumns(table({9, 9, 6, 3, 3}), true);
    // Three One Way columns take 3 * 2.4 = 7.2 units, so they start at 99 - 7.2 = 91.8, and the 20
    // units of totals before them start at 71.8.
    EXPECT_FLOAT_EQ(state.W, 2.4f);
    EXPECT_NEAR(state.X[7], 71.8f, 1e-4);
    EXPECT_NEAR(state.X[12], 91.8f, 1e-4);
    // The first four groups hold 9 + 9 + 6 + 3 = 27 criteria, so number 28 opens the fifth group
    // and jumps past the totals, while number 27 ends against them at 69.4 + 2.4 = 71.8.
    EXPECT_NEAR(SummaryCellLeft(state, 28, 5, true), 91.8f, 1e-4);
    EXPECT_NEAR(SummaryCellLeft(state, 30, 5, true) + state.W, 99.0f, 1e-4);
    EXPECT_NEAR(SummaryCellLeft(state, 27, 4, true), 69.4f, 1e-4);
}

}  // namespace
