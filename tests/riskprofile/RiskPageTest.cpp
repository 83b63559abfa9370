// The group page drawn offscreen: frame, level boxes in their colours, the
// indicator symbols under the lit box, "N/A" rows without boxes, the FL hot
// spot; and the dispatch under the done flags, the page stop and keywords
// compared trimmed and upper-cased.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "riskprofile/RiskCanvas.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskFixtures.h"
#include "riskprofile/RiskProfilePage.h"
#include "support/TestSupport.h"

using namespace riskfix;

namespace {

int gRuns[8];

RiskCriterion* Current(RiskContext& ctx)
{
    return ctx.rp.ModeCriteria().Find(ctx.rp.RPCurrentGroup, ctx.rp.RPCurrentCriterion);
}

template <int Level, int Slot>
void SetLevel(RiskContext& ctx)
{
    ++gRuns[Slot];
    if (RiskCriterion* c = Current(ctx)) {
        c->ResultLevel = Level;
        c->ResultText = Level == 0 ? QStringLiteral("N/A") : QStringLiteral(" answer %1").arg(gRuns[Slot]);
    }
    if (Slot != 5)
        DoneFlag(ctx, static_cast<RiskDoneFlagId>(Slot)) = -1;
}

const RiskKeywordEntry kStub[] = {
    {"SETRED", &SetLevel<1, 1>, 1}, {"SETYELLOW", &SetLevel<2, 2>, 2}, {"SETGREEN", &SetLevel<3, 3>, 3},
    {"SETNA", &SetLevel<0, 4>, 4},  {"ALWAYS", &SetLevel<3, 5>, 0},    {"STATECLOSETOONEWAYSETUP", &SetLevel<3, 6>, 6},
};

const RiskKeywordEntry* StubLookup(const QString& key)
{
    for (const RiskKeywordEntry& e : kStub)
        if (key == QLatin1String(e.keyword))
            return &e;
    return nullptr;
}

RiskCriterion Crit(const char* keyword, int16_t symbol1 = 0, int16_t symbol2 = 0)
{
    RiskCriterion c;
    c.Question = QStringLiteral("Question of ") + QLatin1String(keyword) + QStringLiteral("?");
    c.Keyword = QLatin1String(keyword);
    c.LevelCount = 3;
    c.Levels[1] = {QStringLiteral("Red = high"), QString(), symbol1};
    c.Levels[2] = {QStringLiteral("Yellow = medium"), QString(), symbol2};
    c.Levels[3] = {QStringLiteral("Green = low"), QString(), 0};
    return c;
}

RiskGroup Group(const char* name, std::vector<RiskCriterion> criteria)
{
    RiskGroup g;
    g.Name = QLatin1String(name);
    g.CriterionCount = static_cast<int16_t>(criteria.size());
    g.Criteria.resize(1);
    for (auto& c : criteria)
        g.Criteria.push_back(c);
    return g;
}

class RiskPage : public testing::Test {
protected:
    void SetUp() override
    {
        // Text needs the font database of a GUI application (offscreen).
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_riskprofile_page";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
        std::fill(std::begin(gRuns), std::end(gRuns), 0);
        w.rp.RPStateCode = "FL";
        w.rp.RPStateName = "Florida";
        w.rp.RPMode = "Local";
        w.rp.RPLocationName = "Lee";
        auto& t = w.rp.RPLocalCriteria;
        t.GroupCount = 4;
        t.Groups.resize(5);
        t.Groups[1] = Group("Risk Area Definition", {Crit("SETRED", 2), Crit("  setyellow ", 0, 2), Crit("SETGREEN"),
                                                     Crit("SETNA"), Crit("NOTAKEYWORD"), Crit("SET RED")});
        t.Groups[2] = Group("Empty", {});
        t.Groups[3] =
            Group("Stop", {Crit("SETGREEN"), Crit("STATECLOSETOONEWAYSETUP"), Crit("SETRED"), Crit("SETRED")});
        t.Groups[4] = Group("Other", {Crit("ALWAYS"), Crit("ALWAYS"), Crit("SETRED"), Crit("SETYELLOW", 1, 1)});
        w.core.AdvyCount = 1;
        w.core.ActiveAdvy = 1;
        w.core.AdvyRecs[1].StormName = "CHARLEY";
        w.core.AdvyRecs[1].AdvyNumber = 17;
        w.core.AdvyRecs[1].AdvyKind = 4;
        w.core.Time.HourlyLocalTime[0] = QDateTime(QDate(2004, 8, 13), QTime(11, 0), Qt::UTC);
        w.core.Time.HourlyTZLabel[0] = "EDT";
    }
    // Draws group g into a fresh page image of the window's size.
    QImage Draw(int g)
    {
        QImage img(539, 375, QImage::Format_RGB32);
        img.fill(Qt::darkGray);
        QPainter p(&img);
        RiskCanvas canvas(p, QRectF(0, 0, img.width(), img.height()));
        w.rp.RPCurrentGroup = static_cast<int16_t>(g);
        RiskContext ctx = w.Context(&StubLookup);
        DoRiskProfile(ctx, canvas, 0);
        p.end();
        return img;
    }
    QColor At(const QImage& img, float x, float y) const
    {
        return img.pixelColor(static_cast<int>(x * img.width() / 100.0f), static_cast<int>(y * img.height() / 100.0f));
    }
    void Save(const QImage& img, const char* name) const
    {
        img.save(QDir(testsupport::TestOutputDir()).filePath(QLatin1String(name)));
    }
    RiskWorld w;
};

TEST_F(RiskPage, RowsShowTheLevelBoxesAndSymbols)
{
    const QImage img = Draw(1);
    bool ok = true;
    const auto& L = w.rp.RPPage;
    // Row 1: red box lit; the critical symbol (yellow) under it.
    const float y1 = L.RPTableTop + 0.7f * L.RPTenPixY;
    ok &= At(img, 91.5f, y1) == QColor(255, 0, 0);
    ok &= At(img, 94.5f, y1) == QColor(Qt::white);
    ok &= At(img, 97.5f, y1) == QColor(Qt::white);
    // 10 pixels below the apex, 5 pixels right of the "!": inside the triangle.
    const float triangle = L.RPTableTop + 1.5f * L.RPTenPixY + 2 * L.RPPixY + 10 * L.RPPixY;
    ok &= At(img, 91.5f + 5 * L.RPPixX, triangle) == QColor(255, 255, 0);
    // The page is white where nothing is drawn, the frame black.
    ok &= At(img, 60.0f, 3.0f) == QColor(Qt::white);
    ok &= At(img, 50.0f, 60.0f) == QColor(Qt::black);
    EXPECT_TRUE(ok);
    if (!ok)
        Save(img, "riskpage_rows.png");
}

TEST_F(RiskPage, EveryLevelLightsItsOwnBoxAndNAndUnknownKeywordsNone)
{
    const QImage img = Draw(1);
    // Walk down the box column of each level and find its colour.
    auto hasColour = [&](float x, const QColor& c) {
        for (int y = 0; y < img.height(); ++y)
            if (img.pixelColor(static_cast<int>(x * img.width() / 100.0f), y) == c)
                return true;
        return false;
    };
    bool ok = hasColour(94.5f, QColor(255, 255, 0)) && hasColour(97.5f, QColor(0, 255, 0));
    // "N/A" draws no boxes at all; an unknown keyword draws empty ones.
    const auto& L = w.rp.RPPage;
    const float rowHeight = 3 * L.RPTenPixY + 5 * L.RPPixY;
    auto rowY = [&](int row) { return L.RPTableTop + (row - 1) * rowHeight + 0.7f * L.RPTenPixY; };
    ok &= At(img, 93.0f, rowY(3)) == QColor(Qt::black);  // the outline between R and Y
    ok &= At(img, 93.0f, rowY(4)) == QColor(Qt::white);
    ok &= At(img, 93.0f, rowY(5)) == QColor(Qt::black);
    ok &= At(img, 91.5f, rowY(5)) == QColor(Qt::white);
    EXPECT_TRUE(ok);
    EXPECT_EQ(w.rp.RPLocalCriteria.Find(1, 4)->ResultText, "N/A");
    EXPECT_EQ(w.rp.RPLocalCriteria.Find(1, 5)->ResultLevel, 0);
    // A blank inside a keyword keeps it out of the table; blanks around it and
    // lower case do not.
    EXPECT_EQ(w.rp.RPLocalCriteria.Find(1, 6)->ResultLevel, 0);
    EXPECT_EQ(w.rp.RPLocalCriteria.Find(1, 2)->ResultLevel, 2);
    if (!ok)
        Save(img, "riskpage_levels.png");
}

TEST_F(RiskPage, RowsStackByTheirLineCount)
{
    Draw(1);
    const auto& L = w.rp.RPPage;
    // Six rows, each at least two lines tall (the number sits on line 2) and
    // the three-level rows three lines tall, 5 pixels apart.
    EXPECT_NEAR(L.RPRowOffset, 5 * (3 * L.RPTenPixY + 5 * L.RPPixY), 0.01f);
}

TEST_F(RiskPage, DoneCriteriaAreDrawnFromTheirStoredAnswers)
{
    Draw(1);
    Draw(4);
    Draw(1);
    EXPECT_EQ(gRuns[1], 1);  // SETRED: group 1 twice and group 4 once, run once
    EXPECT_EQ(gRuns[2], 1);
    EXPECT_EQ(w.rp.RPLocalCriteria.Find(1, 1)->ResultText, " answer 1");
    // A second row of a keyword whose procedure already ran keeps its empty answer.
    EXPECT_TRUE(w.rp.RPLocalCriteria.Find(4, 3)->ResultText.isEmpty());
    // Without a done flag a procedure runs for every row, every time.
    EXPECT_EQ(gRuns[5], 2);
}

TEST_F(RiskPage, OneWaySetupEndsThePage)
{
    Draw(3);
    EXPECT_EQ(w.rp.RPPageStop, -1);
    EXPECT_EQ(gRuns[6], 1);
    EXPECT_EQ(gRuns[1], 0);  // criteria 3 and 4 are neither answered nor drawn
    w.rp.window.RPDoneFlags.fill(0);
    Draw(3);  // the stop holds when the procedure has already run too
    EXPECT_EQ(gRuns[1], 0);
}

TEST_F(RiskPage, FloridaCountyPageFourCarriesTheOptionsHotSpot)
{
    const QImage img = Draw(4);
    const RiskHotSpot& h = w.rp.RPHotSpots[4];
    EXPECT_EQ(h.Kind, 2);
    EXPECT_NEAR(h.Right - h.Left, 10.0f, 1e-4);
    EXPECT_NEAR(h.Bottom - h.Top, 5.0f, 1e-4);
    for (int s = 1; s <= 10; ++s)
        if (s != 4) {
            EXPECT_EQ(w.rp.RPHotSpots[static_cast<size_t>(s)].Kind, 0) << s;
        }
    // The label box in the information colour stands above the row's boxes.
    const QColor label = At(img, 98.5f, h.Top + 2 * w.rp.RPPage.RPPixY);
    EXPECT_EQ(label, QColor(255, 255, 225));
    // Row 4 is level 2 with the concern symbol: the white disc under the yellow box.
    if (label != QColor(255, 255, 225))
        Save(img, "riskpage_hotspot.png");

    // Another state gets no hot spots, and a new page clears the old ones.
    w.rp.RPStateCode = "LA";
    Draw(4);
    EXPECT_EQ(w.rp.RPHotSpots[4].Kind, 0);
}

// A definition of another state than FL or VA carries the labels on the rows
// of the criteria whose views they open, wherever the rows stand; FL keeps
// its labels where they always were.
TEST_F(RiskPage, OtherStatesCarryTheLabelsOnTheCriteriaTheyOpen)
{
    struct Case {
        const char* state;
        const char* mode;
        int group;
        int row;
        const char* keyword;
        int kind;  // of the row's slot; 0 none
    };
    const Case cases[] = {
        {"LA", "Local", 4, 2, "STATESPECIALEVENTSHOLIDAYSFL", 2},
        {"LA", "State", 4, 1, " statespecialeventsholidaysfl ", 2},
        {"LA", "Local", 1, 3, "STATESPECIALEVENTSHOLIDAYSFL", 0},  // its dialog opens on page 4 only
        {"LA", "State", 3, 2, "STATEDTPHOURSTODECISION", 1},
        {"LA", "State", 1, 1, "STATECPAHOURSTODECISION", 1},
        {"LA", "Local", 1, 1, "STATECPAHOURSTODECISION", 0},  // the list belongs to the state profile
        {"LA", "Local", 1, 2, "COUNTYMAXMEOWFORCE", 3},
        {"GA", "State", 4, 3, "STATEMEOWINLANDEXTENTOF64KT", 3},
        {"FL", "Local", 4, 2, "STATESPECIALEVENTSHOLIDAYSFL", 0},
    };
    const RiskCriteriaTable designed = w.rp.RPLocalCriteria;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.mode + " " + c.keyword);
        w.rp.RPStateCode = QLatin1String(c.state);
        w.rp.RPMode = QLatin1String(c.mode);
        RiskCriteriaTable& t = c.mode == std::string("State") ? w.rp.RPStateCriteria : w.rp.RPLocalCriteria;
        w.rp.RPLocalCriteria = designed;
        t = designed;
        t.Groups[static_cast<size_t>(c.group)].Criteria[static_cast<size_t>(c.row)].Keyword = QLatin1String(c.keyword);
        w.rp.window.RPDoneFlags.fill(0);
        const QImage img = Draw(c.group);
        const RiskHotSpot& h = w.rp.RPHotSpots[static_cast<size_t>(c.row)];
        EXPECT_EQ(h.Kind, c.kind);
        for (int s = 1; s <= 10; ++s)
            if (s != c.row && !(c.state == std::string("FL") && s == 4)) {
                EXPECT_EQ(w.rp.RPHotSpots[static_cast<size_t>(s)].Kind, 0) << s;
            }
        if (c.kind != 0) {
            EXPECT_NEAR(h.Right - h.Left, 10.0f, 1e-4);
            EXPECT_EQ(At(img, 98.5f, h.Top + 2 * w.rp.RPPage.RPPixY), QColor(255, 255, 225)) << "the label box";
        }
    }
    w.rp.RPStateCode = "FL";
    w.rp.RPMode = "Local";
    w.rp.RPLocalCriteria = designed;
}

TEST_F(RiskPage, TitleAndAdvisoryLine)
{
    Draw(2);
    EXPECT_EQ(w.rp.RPAdvyDateTimeText, "FRI 08/13/04 11 EDT");
    EXPECT_EQ(w.rp.RPAdvyIssueTimeText, "FRI 08/13/04 11 EDT");
    // A group past the profile's groups: the frame, then the message.
    Draw(5);
    ASSERT_EQ(w.reporter.messages.size(), 1);
    EXPECT_EQ(w.reporter.messages[0], "error in risk profile routine DoRiskProfile");
}

TEST_F(RiskPage, SymbolsAreDrawnAroundTheirPoint)
{
    QImage img(539, 375, QImage::Format_RGB32);
    img.fill(Qt::darkGray);
    QPainter p(&img);
    RiskCanvas canvas(p, QRectF(0, 0, img.width(), img.height()));
    DrawCriticalSymbol(canvas, 20, 20);
    DrawConcernSymbol(canvas, 60, 20);
    p.end();
    const float px = 100.0f / 539, py = 100.0f / 375;
    bool ok = At(img, 20 + 5 * px, 20 + 8 * py) == QColor(255, 255, 0);  // inside the triangle
    ok &= At(img, 20 - 6 * px, 20 - 2 * py) == QColor(Qt::darkGray);     // beside the apex
    ok &= At(img, 60 + 5 * px, 20 + 9 * py) == QColor(Qt::white);        // inside the disc
    ok &= At(img, 60 + 12 * px, 20 + 6 * py) == QColor(Qt::darkGray);    // outside it
    EXPECT_TRUE(ok);
    if (!ok)
        Save(img, "riskpage_symbols.png");
}

}  // namespace
