// The computations behind the watches and warnings, the wind swath, the
// information box, the strike probabilities, the annotations and the wind
// tags, as tables of cases. No drawing: none of these needs an application.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Reporter.h"
#include "core/StormFile.h"
#include "plot/AnnotationsLayer.h"
#include "plot/PlotView.h"
#include "plot/StormInfoBox.h"
#include "plot/StrikeProbLayer.h"
#include "plot/WarningList.h"
#include "plot/WarningStripesLayer.h"
#include "plot/WindSwathLayer.h"
#include "plot/WindTagsLayer.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

// The tests hand small hand-built records, reference tables and program states to the plot
// computations and compare what comes back with literal results. Pure functions are checked by
// tables of rows run through one loop, while functions that change state are checked by a sequence
// of calls whose order matters, since later expectations build on what earlier calls left. A
// PlotView is built once on a ProgramState and follows later changes to it, so a test can alter
// the state and ask again. PrintTo sits in QString's own namespace because GoogleTest finds it by
// argument-dependent lookup; with it a failed comparison shows readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Fills the four parallel warning arrays from slot 0 in list order. There is no bounds check, so
// the list must not hold more than kWarnEntryCount entries; slots after the last entry keep what
// AdvyRec starts with.
AdvyRec WithWarnings(std::initializer_list<WarnEntry> entries)
{
    AdvyRec r;
    int i = 0;
    for (const WarnEntry& e : entries) {
        r.WarnType[i] = e.Type;
        r.WarnFrom[i] = e.From;
        r.WarnTo[i] = e.To;
        r.WarnArea[i] = e.Area;
        ++i;
    }
    return r;
}

// Breakpoints of two areas with coast points: area 0 has a continuous coast
// of points 1..6 for breakpoints 1..3 (first points 1, 3, 5), then a
// stand-alone stretch at 7..12 in three segments of two points (breakpoints
// 4, 5, 6), with a continuous point again at 13; area 1 one breakpoint.
ReferenceTables FixtureTables()
{
    // The tests count breakpoints and coast points from 1, so they rely on both tables already
    // holding an element 0 before anything is added here.
    ReferenceTables t;
    auto addPoint = [&](int16_t kind, int16_t count) {
        CoastPointRec c;
        c.Kind = kind;
        c.PointCount = count;
        c.Lat = 30;
        // The size is read before the push, so each new point lies 0.1 degree east of the one
        // before it; longitudes are positive to the west.
        c.Lon = static_cast<float>(90 - t.CoastPoints.size() * 0.1);
        t.CoastPoints.push_back(c);
    };
    for (int i = 0; i < 6; ++i)
        addPoint(1, 6);
    for (int i = 0; i < 6; ++i)
        addPoint(2, 2);
    addPoint(1, 1);
    auto addBreak = [&](int16_t area, int16_t first) {
        WarnPointRec w;
        w.Area = area;
        w.FirstCoastPt = first;
        w.Lat = 30;
        w.Lon = 90 - first * 0.1f;
        t.WarnPoints.push_back(w);
    };
    addBreak(0, 1);
    addBreak(0, 3);
    // The area 1 breakpoint is put in the middle on purpose. From here on, position in the table
    // and ordinal within area 0 differ: ordinals 1 to 6 sit at indexes 1, 2, 4, 5, 6 and 7.
    addBreak(1, 13);
    addBreak(0, 5);
    addBreak(0, 7);
    addBreak(0, 9);
    addBreak(0, 11);
    return t;
}

}  // namespace

// ---- watches and warnings -------------------------------------------------

TEST(WarnEntries, ListEndsAtTheFirstEntryWithoutAType)
{
    // The entry of type 0 ends the list, so the valid entry of type 3 behind it is ignored and the
    // count is 1.
    AdvyRec r = WithWarnings({{1, 1, 2, 0}, {0, 0, 0, 0}, {3, 4, 5, 0}});
    EXPECT_TRUE(CollectWarnEntries(WithWarnings({{0, 1, 2, 0}, {1, 2, 3, 0}})).empty());
    ASSERT_EQ(CollectWarnEntries(r).size(), 1u);
    // With every slot in use there is no type 0 to stop at, so collecting has to stop at the end
    // of the array.
    for (int i = 0; i < kWarnEntryCount; ++i)
        r.WarnType[i] = 4;
    EXPECT_EQ(CollectWarnEntries(r).size(), 11u);
}

// A breakpoint is named by area and ordinal, and the lookup turns that pair into an index in the
// whole table. An ordinal of 0, one past the area's last breakpoint, or an area without
// breakpoints gives no value.
TEST(WarnEntries, OrdinalsCountWithinTheirArea)
{
    const ReferenceTables t = FixtureTables();
    EXPECT_EQ(FindWarnPoint(t, 0, 1), 1);
    EXPECT_EQ(FindWarnPoint(t, 0, 3), 4);  // the area-1 breakpoint is not counted
    EXPECT_EQ(FindWarnPoint(t, 1, 1), 3);
    EXPECT_FALSE(FindWarnPoint(t, 1, 2).has_value());
    EXPECT_FALSE(FindWarnPoint(t, 0, 0).has_value());
    EXPECT_FALSE(FindWarnPoint(t, 5, 1).has_value());
}

// Only entries that begin or end at the breakpoint compete for its flag. At ordinal 2 the
// hurricane warning from 1 to 3 merely passes through, so the watch that ends there keeps type 4,
// while at ordinal 1 both have an end and type 1 wins. Neither the order of the entries nor the
// direction from or to may change the result.
TEST(WarnEntries, SharedBreakpointShowsTheMostSevereKind)
{
    struct Case {
        const char* what;
        std::vector<WarnEntry> entries;
        int ordinal, ownType, expected;
    } cases[] = {
        {"TS watch P..Q with HU warning P..R: P", {{4, 1, 2, 0}, {1, 1, 3, 0}}, 1, 4, 1},
        {"TS watch P..Q with HU warning P..R: Q", {{4, 1, 2, 0}, {1, 1, 3, 0}}, 2, 4, 4},
        {"types 1, 3, 4 at one point, drawn for the third", {{1, 5, 1, 0}, {3, 5, 2, 0}, {4, 3, 5, 0}}, 5, 4, 1},
        {"the same, listed the other way round", {{4, 3, 5, 0}, {3, 5, 2, 0}, {1, 5, 1, 0}}, 5, 4, 1},
        {"another area does not count", {{4, 1, 2, 0}, {1, 1, 3, 1}}, 1, 4, 4},
        {"a kind less severe does not lower it", {{2, 1, 2, 0}, {4, 1, 3, 0}}, 1, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlagTypeAt(c.entries, 0, c.ordinal, c.ownType), c.expected) << c.what;
}

TEST(WarnGeometry, FlagSizesByMapSpan)
{
    // The size follows the map span in three ranges: span / 15 below 15 degrees (6 gives 0.4), a
    // constant 1 from 15 to 40, and span / 40 above that (80 gives 2). The other measures are
    // fixed shares of the size, so a flag keeps its shape; at span 80 the poles are 2 and 1.333
    // long.
    struct Case {
        double span, size;
    } cases[] = {{10, 10.0 / 15}, {15, 1}, {30, 1}, {40, 1}, {80, 2}, {6, 0.4}};
    for (const Case& c : cases) {
        const FlagGeometry g = FlagGeometryFor(c.span);
        EXPECT_NEAR(g.Size, c.size, 1e-9) << c.span;
        EXPECT_NEAR(g.Side, c.size / 3, 1e-9);
        EXPECT_NEAR(g.Side - g.Inset, c.size / 9, 1e-9) << "centre square a / 3";
        EXPECT_NEAR(g.Gap, c.size / 15, 1e-9);
        EXPECT_NEAR(g.PoleHu, c.size, 1e-9);
        EXPECT_NEAR(g.PoleTs, c.size * 2 / 3, 1e-9);
    }
}

TEST(WarnGeometry, StripeWidthsStayTheSameAtEveryZoom)
{
    // Hurricane kinds wider, so that a tropical-storm warning over a
    // hurricane watch leaves the watch showing on both sides.
    EXPECT_EQ(StripeWidthPixels(1), 6);
    EXPECT_EQ(StripeWidthPixels(2), 6);
    EXPECT_EQ(StripeWidthPixels(3), 4);
    EXPECT_EQ(StripeWidthPixels(4), 4);
}

TEST(WarnStripes, CoastRunsByKind)
{
    const ReferenceTables t = FixtureTables();
    using V = std::vector<int>;
    // c1 and c2 are coast point indexes, and each number in the result is the point where a line
    // starts. On continuous coast a line joins a point to the next, so 1 to 5 gives four lines and
    // the end point starts none. A run from 3 stops after 5, because a line from 6 would join the
    // stand-alone point 7. Stand-alone segments advance by their own point count of 2 and include
    // the last one: 7, 9, 11.
    struct Case {
        const char* what;
        int c1, c2;
        V lines;
    } cases[] = {
        {"continuous run", 1, 5, V{1, 2, 3, 4}},
        {"to before from along the coast", 5, 1, V{1, 2, 3, 4}},
        {"same breakpoint on continuous coast", 3, 3, V{}},
        {"continuous run stops at a stand-alone point", 3, 11, V{3, 4, 5}},
        {"stand-alone segments drawn whole", 7, 11, V{7, 9, 11}},
        {"same breakpoint on a stand-alone segment", 9, 9, V{9}},
        {"index past the table", 1, 400, V{}},
        {"element 0 has no kind", 0, 3, V{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WarningStripesLayer::StripeLines(t, c.c1, c.c2), c.lines) << c.what;
}

TEST(WarnStripes, DamagedSegmentCountEndsTheWalk)
{
    ReferenceTables t = FixtureTables();
    // The walk over stand-alone segments advances by PointCount, so a count of 0 would keep it at
    // point 7 for ever. It has to give up there and return no lines.
    t.CoastPoints[7].PointCount = 0;
    EXPECT_TRUE(WarningStripesLayer::StripeLines(t, 7, 11).empty());
}

TEST(WarnColours, OwnColoursWhateverTheEnvelopeColours)
{
    const WarnColors c = WarnKindColors();
    EXPECT_EQ(c.ForType(1), LegacyRGB(100, 0, 100, true));
    EXPECT_EQ(c.ForType(2), LegacyRGB(180, 0, 180, true));
    EXPECT_EQ(c.ForType(3), LegacyRGB(0, 0, 150, true));
    EXPECT_EQ(c.ForType(4), LegacyRGB(0, 100, 100, true));
    // Types 0 and 5 lie just outside the valid range of 1 to 4 and give colour 0.
    EXPECT_EQ(c.ForType(0), 0u);
    EXPECT_EQ(c.ForType(5), 0u);
}

// ---- wind swath -------------------------------------------------------------

TEST(WindSwath, DisclaimerNearTheUnitedStatesOnly)
{
    // Longitude is positive to the west. The rows come in pairs around the edges of the region: at
    // longitude 80, latitude 25 is inside while 22 and 20 are not, and at longitude 70, latitude
    // 40 is inside while 30 is not.
    struct Case {
        float lat, lon;
        bool shown;
    } cases[] = {{25, 80, true},   {20, 80, false},  {30, 70, false}, {40, 70, true},
                 {30, 120, false}, {30, 150, false}, {22, 80, false}, {38, 65, false}};
    for (const Case& c : cases)
        EXPECT_EQ(StormNearUnitedStates(c.lat, c.lon), c.shown) << c.lat << " " << c.lon;
}

TEST(WindSwath, DisclaimerConditions)
{
    ProgramState s;
    PlotView v(s);
    s.mainwindow.ScreenResClass = 3;
    s.mainwindow.DisplayMode = 1;
    EXPECT_TRUE(DisclaimerAllowed(v));
    struct Case {
        const char* what;
        void (*change)(ProgramState&);
    } cases[] = {
        {"800-pixel screen", [](ProgramState& p) { p.mainwindow.ScreenResClass = 2; }},
        {"multi-track display", [](ProgramState& p) { p.mainwindow.DisplayMode = 2; }},
        {"South Pacific", [](ProgramState& p) { p.core.ActiveBasin = 5; }},
        {"disclaimers off", [](ProgramState& p) { p.plot.DisclaimersShown = 0; }},
        {"flood mode", [](ProgramState& p) { p.hydro.FloodMode = -1; }},
        {"rain day shown", [](ProgramState& p) { p.hydro.RainDayShown = 1; }},
        {"traffic plot", [](ProgramState& p) { p.traffic.ETISPlotOn = -1; }},
    };
    for (const Case& c : cases) {
        // A new state for each row keeps one row's change from carrying over into the next, where
        // it could suppress the disclaimer by itself.
        ProgramState p;
        p.mainwindow.ScreenResClass = 3;
        c.change(p);
        EXPECT_FALSE(DisclaimerAllowed(PlotView(p))) << c.what;
    }
    EXPECT_TRUE(DisclaimerLines(1)[0].startsWith("National Hurricane Center Disclaimer:  'Wind Range Contours"));
    EXPECT_TRUE(DisclaimerLines(3)[1].endsWith("indicated by the swath."));
    EXPECT_TRUE(DisclaimerLines(2)[0].isEmpty());
}

TEST(WindSwath, TitlesByTrackKind)
{
    ProgramState s;
    s.core.AdvyCount = 2;
    s.core.ActiveAdvy = 2;
    // The title takes the storm's name from the first advisory but the number from the active one,
    // hence TWELVE with number 26. The names are padded to 12 characters, and the padding does not
    // reach the title.
    s.core.AdvyRecs[1].StormName = "TWELVE      ";
    s.core.AdvyRecs[2].StormName = "KATRINA     ";
    s.core.AdvyRecs[2].AdvyNumber = 26;
    PlotView v(s);
    SwathTitle t = BuildSwathTitle(v);
    EXPECT_EQ(t.Text, "TWELVE # 26     Forecast Wind Swath (to 72 hrs only!)");
    EXPECT_TRUE(t.Legend);
    // An active alternate track replaces the official wording and drops the legend. Kind 1 names
    // the left error track and kind 2 the right one; kind 4 has no title at all.
    s.whatif.AltTrackActive = -1;
    s.whatif.AltTrackKind = 1;
    t = BuildSwathTitle(v);
    EXPECT_EQ(t.Text, "TWELVE # 26   ERROR LEFT Wind Swath - THIS IS NOT AN OFFICIAL FORECAST!!");
    EXPECT_FALSE(t.Legend);
    s.whatif.AltTrackKind = 2;
    EXPECT_TRUE(BuildSwathTitle(v).Text.contains("ERROR RIGHT"));
    s.whatif.AltTrackKind = 4;
    EXPECT_TRUE(BuildSwathTitle(v).Text.isEmpty());
}

TEST(WindSwath, UnionOutlineAroundTheSeed)
{
    // Two overlapping circles and one apart, 36 points each.
    std::vector<QPoint> polys;
    // With a radius of 20 the first two circles overlap, as their centres are only 30 apart, and
    // together they cover x from 80 to 150. The third covers 280 to 320, so x = 200 lies in none
    // of them.
    const QPoint centres[] = {{100, 100}, {130, 100}, {300, 100}};
    for (const QPoint& c : centres)
        for (int k = 0; k < 36; ++k) {
            // The angle falls from 360 to 10 degrees, so with y pointing down each circle starts
            // at its top and runs counter-clockwise: k = 9 gives 270 degrees, the leftmost point.
            const double a = (36 - k) * 10 * M_PI / 180;
            polys.push_back(c + QPoint(static_cast<int>(std::lround(20 * std::sin(a))),
                                       static_cast<int>(std::lround(-20 * std::cos(a)))));
        }
    // All circles lie in one flat list without separators, so the tracing depends on exactly 36
    // points for each polygon.
    const auto joined = TraceUnionOutline(polys, QPoint(100, 100));
    ASSERT_TRUE(joined.has_value());
    double minX = 1e9, maxX = -1e9;
    for (const QPointF& p : *joined)
        minX = std::min(minX, p.x()), maxX = std::max(maxX, p.x());
    // The corners are rounded to whole pixels, so the outline is only held to within 1.5 pixels.
    EXPECT_NEAR(minX, 80, 1.5);
    EXPECT_NEAR(maxX, 150, 1.5);  // the union of the two overlapping circles, not the third
    EXPECT_TRUE(TraceUnionOutline(polys, QPoint(300, 100)).has_value());
    // A seed outside every hourly area: no outline can be right.
    EXPECT_FALSE(TraceUnionOutline(polys, QPoint(200, 100)).has_value());
}

// ---- information box ---------------------------------------------------------

TEST(InfoBox, TypeWordsAndNumberForms)
{
    // The rows lie on both sides of the limits: 34 kt starts a tropical storm and 64 kt a
    // hurricane. Basins 4 and 5 say Typhoon where 1 and 2 say Hurricane.
    struct Case {
        int kt, basin;
        const char* word;
    } words[] = {{33, 1, "Depression"}, {34, 1, "Tropical Storm"}, {63, 1, "Tropical Storm"}, {64, 1, "Hurricane"},
                 {64, 4, "Typhoon"},    {120, 5, "Typhoon"},       {64, 2, "Hurricane"}};
    for (const auto& c : words)
        EXPECT_EQ(StormTypeWord(c.kt, c.basin), c.word) << c.kt << " " << c.basin;
    EXPECT_EQ(NameCase("HELEN       "), "Helen");
    EXPECT_EQ(NameCase("            "), "");
    // A value below 1 prints without a leading zero, and this carries over into the location line.
    EXPECT_EQ(OneDecimalMask(0.5), ".5");
    EXPECT_EQ(OneDecimalMask(25.34), "25.3");
    EXPECT_EQ(CurrentLocationLine(0.5f, 80.0f), "Current Location .5 N  80.0 W");
    // Signs become letters. A negative latitude prints as S without its minus, and a west
    // longitude above 180 is turned round to the east: 360 - 185 = 175 E.
    EXPECT_EQ(CurrentLocationLine(-12.0f, 185.0f), "Current Location 12.0 S  175.0 E");
}

TEST(InfoBox, BriefingLines)
{
    ProgramState s;
    s.core.AdvyCount = 1;
    s.core.ActiveAdvy = 1;
    AdvyRec& a = s.core.AdvyRecs[1];
    a.StormName = "KATRINA     ";
    a.MoveSpeed = 0;
    a.WarnType[0] = 1;
    a.WarnType[1] = 4;
    s.track.HasTrack = true;
    // The storm word and the wind line both come from hour 0 of the track: 130 kt is above the
    // hurricane limit and is about 149.6 mph, shown as 150.
    s.track.HourlyMaxWind[0] = 130;
    s.track.HourlyLat[0] = 28.8f;
    s.track.HourlyLon[0] = 89.6f;
    PlotView v(s);
    InfoBoxLines l = BuildInfoBoxLines(v);
    ASSERT_EQ(l.Header.size(), 3u);
    EXPECT_EQ(l.Header[0], "  Hurricane Katrina  ");
    ASSERT_EQ(l.Detail.size(), 5u);  // three lines, then the two kinds in force (stripes on)
    EXPECT_EQ(l.Detail[0], "  Current Location 28.8 N  89.6 W  ");
    EXPECT_EQ(l.Detail[1], "  Max Sustained Wind 150mph  ");
    EXPECT_EQ(l.Detail[2], "  Current Movement mph  ");  // 0 mph prints no digits
    EXPECT_EQ(l.Detail[3], QString(11, ' ') + "Hurricane Warning  ");
    // Symbols runs parallel to Detail: index 4 is the symbol of the fifth line, the second kind in
    // force.
    EXPECT_EQ(l.Symbols[4], InfoSymbol::TsWatch);

    s.plot.ShowWarnStripes = 0;
    // Without stripes the two lines for the kinds in force go, and briefing mode brings three
    // others: 5 - 2 + 3 = 6.
    s.plot.BriefingMode = -1;
    l = BuildInfoBoxLines(v);
    ASSERT_EQ(l.Detail.size(), 6u);  // flags only: no watch or warning legend
    EXPECT_EQ(l.Symbols[5], InfoSymbol::TrackArea);

    // The technical style takes its text from the six title panel strings, the first two as header
    // and the other four as detail. It takes precedence here although briefing mode is still on.
    s.plot.InfoBoxTechnical = -1;
    s.plot.TitlePanelTexts = {"a", "b", "c", "d", "e", "f"};
    l = BuildInfoBoxLines(v);
    EXPECT_EQ(l.Header, (std::vector<QString>{"  a  ", "  b  "}));
    EXPECT_EQ(l.Detail.size(), 4u);
}

TEST(InfoBox, PlaceKeptOnTheMap)
{
    // The lower limit is the box's own share of the map plus 0.02, the upper limit a fixed 0.97.
    // For a box of 0.96 the lower limit would be 0.98, beyond the upper one, so the order of the
    // two tests decides the result.
    EXPECT_FLOAT_EQ(ClampInfoBoxFraction(0.05f, 0.2), 0.22f);
    EXPECT_FLOAT_EQ(ClampInfoBoxFraction(0.5f, 0.2), 0.5f);
    EXPECT_FLOAT_EQ(ClampInfoBoxFraction(0.99f, 0.2), 0.97f);
    EXPECT_FLOAT_EQ(ClampInfoBoxFraction(0.1f, 0.96), 0.97f);  // the second test wins

    ProgramState s;
    // An extent is given as north, west, south, east. Positions are fractions from the right and
    // bottom edges: longitude 90 gives (90 - 80) / 15 and latitude 30 gives (30 - 25) / 10.
    s.map.Extent = MapExtent{35, 95, 25, 80};
    PlotView v(s);
    InfoBoxBriefingHere(v, 30, 90);
    EXPECT_EQ(s.plot.InfoBoxOn, -1);
    EXPECT_FLOAT_EQ(s.plot.InfoBoxPosX, 10.0f / 15);
    EXPECT_FLOAT_EQ(s.plot.InfoBoxPosY, 0.5f);
    InfoBoxTechnicalHere(v, 26, 85);  // the other style: switches and moves
    EXPECT_EQ(s.plot.InfoBoxTechnical, -1);
    EXPECT_FLOAT_EQ(s.plot.InfoBoxPosY, 0.1f);
    // Switching off ignores the point passed in: latitude 30 would have given 0.5, but the stored
    // position stays at 0.1.
    InfoBoxTechnicalHere(v, 30, 90);  // the same style again: off
    EXPECT_EQ(s.plot.InfoBoxOn, 0);
    EXPECT_EQ(s.plot.InfoBoxTechnical, 0);
    EXPECT_FLOAT_EQ(s.plot.InfoBoxPosY, 0.1f);
    // Moving changes the position only and does not bring a hidden box back.
    MoveInfoBoxHere(v, 34, 81);
    EXPECT_EQ(s.plot.InfoBoxOn, 0);
    EXPECT_FLOAT_EQ(s.plot.InfoBoxPosY, 0.9f);
}

// ---- strike probabilities -------------------------------------------------------

TEST(StrikeProb, LargestPossibleByLeadHour)
{
    // Between the tabulated hours the values fit straight lines with halves rounded to the even
    // number. From 35 at hour 24 to 20 at hour 36 the line gives 32.5, 27.5 and 22.5 at hours 26,
    // 30 and 34, hence 32, 28 and 22. After hour 60 the value is a flat 10.
    const std::pair<int, int> cases[] = {{1, 97},  {6, 80},  {12, 60}, {13, 58}, {18, 48}, {24, 35},
                                         {26, 32}, {30, 28}, {34, 22}, {36, 20}, {42, 16}, {48, 13},
                                         {51, 12}, {57, 12}, {60, 11}, {61, 10}, {72, 10}};
    for (const auto& [h, p] : cases)
        EXPECT_EQ(MaxPossibleProb(h), p) << "lead hour " << h;
}

TEST(StrikeProb, RatiosClassesAndTexts)
{
    // The ratio is the probability as a percentage of the largest possible one, capped at 100: 45
    // of 97 is 46, 15 of 10 is 100. The value 101 marks probabilities that were not received and
    // counts as 0.
    struct Case {
        int prob, possible, ratio;
    } ratios[] = {{10, 10, 100}, {15, 10, 100}, {45, 97, 46}, {101, 97, 0}, {0, 20, 0}, {5, 20, 25}};
    for (const auto& c : ratios)
        EXPECT_EQ(ProbRatio(c.prob, c.possible), c.ratio) << c.prob << "/" << c.possible;
    // The class rescales a ratio against the second argument, so equal values give 100. A second
    // argument of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(ProbClassValue(46, 46), 100);
    EXPECT_EQ(ProbClassValue(25, 50), 50);
    EXPECT_EQ(ProbClassValue(10, 0), 0);
    // The colour changes at 80, 60 and 40, and each limit belongs to the higher class.
    const std::pair<int, uint32_t> colours[] = {
        {100, LegacyRGB(255, 160, 160, true)}, {80, LegacyRGB(255, 160, 160, true)}, {79, 0x00FFFFu}, {60, 0x00FFFFu},
        {59, LegacyRGB(200, 200, 255, true)},  {40, LegacyRGB(200, 200, 255, true)}, {39, 0xFFFFFFu}, {0, 0xFFFFFFu}};
    for (const auto& [c, col] : colours)
        EXPECT_EQ(ProbClassColor(c), col) << c;
    EXPECT_EQ(ProbText(45), "45%");
    EXPECT_EQ(ProbText(0), "-");
    EXPECT_EQ(ProbText(101), "-");
}

// The shipped Katrina and Isabel files carry sample probabilities: the
// caption says so; issued probabilities and none at all do not.
TEST(StrikeProb, CaptionSaysSampleDataForTheShippedSampleStorms)
{
    for (const char* file : {"/data/K_2005.STM", "/data/I_2003.STM"}) {
        CoreState core;
        RecordingReporter rep;
        ASSERT_TRUE(LoadStormFile(core, testsupport::SourceAppDir() + QLatin1String(file), rep).Loaded) << file;
        int withProbs = 0;
        for (int i = 1; i <= core.AdvyCount; ++i) {
            const AdvyRec& a = core.AdvyRecs[static_cast<size_t>(i)];
            // Advisories without probabilities get no sample caption, so they are left out of the
            // check.
            if (a.Probs[1] == 101)
                continue;
            ++withProbs;
            EXPECT_TRUE(StrikeProbCaption(a, core.AdvyRecs[1].StormName)
                            .startsWith(QStringLiteral("SAMPLE DATA - ") + core.AdvyRecs[1].StormName.trimmed() +
                                        QStringLiteral(" # ")))
                << file << " " << a.AdvyNumber;
            // No longer than an issued advisory's caption: the legend after it keeps its place.
            AdvyRec issued = a;
            // The year keeps the copy from matching the sample storm, so it gets the wording for
            // issued data while all else stays equal.
            issued.AdvyYear = 1999;
            EXPECT_LE(StrikeProbCaption(a, core.AdvyRecs[1].StormName).size(),
                      StrikeProbCaption(issued, core.AdvyRecs[1].StormName).size());
        }
        // Without this count a file whose advisories were all skipped would pass with nothing
        // checked.
        EXPECT_GT(withProbs, 20) << file;
    }

    AdvyRec issued;
    issued.StormName = QStringLiteral("KATRINA     ");
    issued.AdvyYear = 2004;  // another storm of the name
    issued.AdvyNumber = 26;
    issued.Probs[8] = 45;
    EXPECT_EQ(StrikeProbCaption(issued, issued.StormName),
              QStringLiteral("KATRINA # 26 Strike Probabilities (Color=Ratio:Actual/Possible)"));
    // Name and year now match the sample storm again, so the missing probabilities alone must keep
    // SAMPLE out of the caption.
    issued.AdvyYear = 2005;
    issued.Probs = {};
    issued.Probs[1] = 101;
    EXPECT_FALSE(StrikeProbCaption(issued, issued.StormName).startsWith(QLatin1String("SAMPLE")))
        << "no probabilities, no sample";
}

// The hourly speeds are added up from hour 1 until the total reaches the distance between the
// point and the hour 0 position. The hour where that happens is the lead hour, held between 1 and
// 72.
TEST(StrikeProb, LeadHourFromDistanceAndSpeed)
{
    TrackState tr;
    tr.HourlyLat[0] = 28.0f;
    tr.HourlyLon[0] = 89.0f;
    for (int h = 1; h <= 72; ++h)
        tr.HourlySpeed[h] = 10.4f;
    // 0.4 degree away: distance 0, lead hour 1.
    EXPECT_EQ(ProbLeadHour(28.4f, 89.0f, tr), 1);
    // 3 degrees north: 180 nm; the total runs 10, 20, ... (each sum rounded) to 180 at hour 18.
    EXPECT_EQ(ProbLeadHour(31.0f, 89.0f, tr), 18);
    // Beyond 72 hours of movement.
    EXPECT_EQ(ProbLeadHour(45.0f, 60.0f, tr), 72);
}

// The notice is remembered for the pair of storm file and advisory: a second request for the same
// pair stays silent, and a change of either one brings it back.
TEST(StrikeProb, NotReceivedNoticeOncePerAdvisory)
{
    ProgramState s;
    s.core.AdvyCount = 2;
    s.core.ActiveAdvy = 1;
    s.core.ActiveStormFile = "/data/K_2005.STM";
    for (int i : {1, 2}) {
        s.core.AdvyRecs[i].StormName = "KATRINA     ";
        s.core.AdvyRecs[i].AdvyNumber = static_cast<int16_t>(25 + i);
        s.core.AdvyRecs[i].Probs[1] = 101;
    }
    s.plot.ProbabilitiesOn = -1;
    PlotView v(s);
    const auto first = ProbabilitiesNotReceivedNotice(v);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->startsWith("The Official Strike Probabilities for KATRINA      # 26\r had not been received"));
    EXPECT_FALSE(ProbabilitiesNotReceivedNotice(v).has_value());
    s.core.ActiveAdvy = 2;
    EXPECT_TRUE(ProbabilitiesNotReceivedNotice(v).has_value());
    s.core.ActiveStormFile = "/data/OTHER.STM";
    EXPECT_TRUE(ProbabilitiesNotReceivedNotice(v).has_value());
    s.core.AdvyRecs[2].Probs[1] = 12;
    // A file name not used before rules out the once-only rule as the reason for silence; here it
    // is the received probability of 12.
    s.core.ActiveStormFile = "/data/THIRD.STM";
    EXPECT_FALSE(ProbabilitiesNotReceivedNotice(v).has_value());
    s.plot.ProbabilitiesOn = 0;
    // The marker for missing probabilities is put back, so that the switched-off display is what
    // keeps the notice away.
    s.core.AdvyRecs[2].Probs[1] = 101;
    EXPECT_FALSE(ProbabilitiesNotReceivedNotice(v).has_value());
}

// ---- annotations --------------------------------------------------------------------

TEST(Annotations, LineSplitting)
{
    // Twelve groups of ten characters put blanks at indexes 9, 19 and so on up to 119. The blank
    // at 49 comes too early for a width of 50, so the line breaks at 59; that blank is dropped,
    // and so is the one at the very end, which leaves two lines of 59 characters.
    QString twelveGroups;
    for (int i = 0; i < 12; ++i)
        twelveGroups += "abcdefghi ";
    const QString cr(QChar(13)), lf(QChar(10)), crlf = cr + lf;
    using L = std::vector<QString>;
    // CR LF counts as one line end and a lone CR or LF as one too. Two in a row give an empty line
    // between A and B, but text that ends with a line end gets no extra line after it.
    struct Case {
        const char* what;
        QString text;
        int width;
        L lines;
    } cases[] = {
        {"wrap past 50 at a blank", twelveGroups, 50, L{twelveGroups.left(59), twelveGroups.mid(60, 59)}},
        {"A, two CR LF, B", "A" + crlf + crlf + "B", 50, L{"A", "", "B"}},
        {"a closing CR LF adds no line", "A" + crlf, 50, L{"A"}},
        {"a lone LF keeps the next character", "AB" + lf + "CD", 50, L{"AB", "CD"}},
        {"a lone CR keeps the next character", "AB" + cr + "CD", 50, L{"AB", "CD"}},
        {"line ends only", crlf + crlf, 50, L{"", ""}},
        {"empty", "", 50, L{}},
        {"a long word is never cut", QString(70, 'x'), 20, L{QString(70, 'x')}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitAnnotationLines(c.text, c.width), c.lines) << c.what;
    // Larger letters get a smaller width and taller lines.
    EXPECT_EQ(AnnotationMetricsFor(8).Width, 50);
    EXPECT_EQ(AnnotationMetricsFor(10).LineHeight, 20);
    EXPECT_EQ(AnnotationMetricsFor(14).Width, 20);
    EXPECT_EQ(AnnotationMetricsFor(12).LineHeight, 25);
}

TEST(Annotations, AddLimitNearestMoveRemove)
{
    AnnotationStore store;
    PlotState flags;
    RecordingReporter r;
    const MapExtent e{35, 95, 25, 80};
    store.AnnotSize = 8;
    // Placement 1 ties the text to the map, so its anchor is stored as latitude and longitude.
    store.AnnotPlacement = 1;
    EXPECT_FALSE(AddAnnotation(store, flags, "   ", 30, 90, e, r));
    EXPECT_EQ(flags.AnnotOn, 0);
    EXPECT_TRUE(store.Items.empty());
    const QString crlf = QString(QChar(13)) + QChar(10);
    EXPECT_TRUE(AddAnnotation(store, flags, crlf, 30, 90, e, r));  // line ends only are not blank
    EXPECT_EQ(flags.AnnotOn, -1);
    // With the one already stored this makes exactly 30, the limit, so no message may have
    // appeared yet.
    for (int i = 1; i < 30; ++i)
        AddAnnotation(store, flags, QString::number(i), 30, static_cast<float>(90 - i * 0.1), e, r);
    ASSERT_EQ(store.Items.size(), 30u);
    EXPECT_TRUE(r.messages.isEmpty());
    // At the limit the new text replaces the last one: the user is told, the count stays at 30 and
    // "29" is gone.
    AddAnnotation(store, flags, "newest", 26, 81, e, r);
    EXPECT_EQ(r.messages, QStringList{"Max custom annotations allowed is  30"});
    EXPECT_EQ(store.Items.size(), 30u);
    EXPECT_EQ(store.Items.back().AnnotationText, "newest");
    EXPECT_EQ(flags.AnnotationCount, 30);

    // Equal distances: the earlier one wins.
    EXPECT_EQ(NearestAnnotation(store, 30, 90.05f, e), 0);
    // The annotation "1" stands at longitude 89.9. Once it is removed the later ones move up, so
    // index 1 now holds "2".
    ASSERT_TRUE(RemoveNearestAnnotation(store, flags, 30, 89.9f, e));
    EXPECT_EQ(store.Items.size(), 29u);
    EXPECT_EQ(store.Items[0].AnnotationText, crlf);
    EXPECT_EQ(store.Items[1].AnnotationText, "2");
    EXPECT_EQ(flags.AnnotationCount, 29);
    ASSERT_TRUE(MoveNearestAnnotation(store, 26.2f, 81.2f, e));
    EXPECT_FLOAT_EQ(store.Items.back().AnchorY, 26.2f);

    ClearAllAnnotations(store, flags);
    EXPECT_EQ(flags.AnnotOn, 0);
    // With no annotations left there is no nearest one, so moving and removing both report false.
    EXPECT_FALSE(MoveNearestAnnotation(store, 30, 90, e));
    EXPECT_FALSE(RemoveNearestAnnotation(store, flags, 30, 90, e));
    ToggleAnnotations(flags);
    EXPECT_EQ(flags.AnnotOn, -1);
}

TEST(Annotations, ScreenPlacedTextKeepsItsFractionButPrintsInsideTheHeldArea)
{
    AnnotationStore store;
    PlotState flags;
    RecordingReporter r;
    const MapExtent e{35, 95, 25, 80};
    // Placement 2 ties the text to the window: the anchor is a fraction from the right and bottom
    // edges, here (81.5 - 80) / 15 = 0.1.
    store.AnnotPlacement = 2;
    store.AnnotSize = 8;
    // 10 % of the width from the right edge, 10 % of the height from the bottom.
    AddAnnotation(store, flags, "here", 26, 81.5f, e, r);
    const AnnotationRec& a = store.Items[0];
    EXPECT_EQ(a.AnchorMode, 2);
    EXPECT_NEAR(a.AnchorX, 0.1, 1e-6);
    const QPointF drawn = AnnotationDrawOrigin(a, e);
    // Only the drawing position is held to at least 0.3 of the width and 0.35 of the height; the
    // stored fraction stays at 0.1, and the anchor point still gives 81.5.
    EXPECT_NEAR(drawn.x(), 80 + 0.3 * 15, 1e-5);
    EXPECT_NEAR(drawn.y(), 25 + 0.35 * 10, 1e-5);
    const QPointF anchor = AnnotationAnchorPoint(a, e);
    EXPECT_NEAR(anchor.x(), 81.5, 1e-5);
    // After a zoom it keeps its place in the window.
    const MapExtent zoomed{32, 92, 27, 82};
    EXPECT_NEAR(AnnotationAnchorPoint(a, zoomed).x(), 83, 1e-5);
    // The new fraction is taken from the extent passed in, the zoomed one: (85 - 82) / 10 = 0.3.
    ASSERT_TRUE(MoveNearestAnnotation(store, 30, 85, zoomed));
    EXPECT_EQ(store.Items[0].AnchorMode, 2);
    EXPECT_NEAR(store.Items[0].AnchorX, 0.3, 1e-6);
}

// ---- wind tags --------------------------------------------------------------------------

TEST(WindTags, SectorsAndRangeFromTheStorm)
{
    TrackState tr;
    tr.HourlyLat[0] = 28.0f;
    tr.HourlyLon[0] = 89.0f;
    // A negative dLon lies east. Sectors are 10 degrees wide and run clockwise, with 9 east, 27
    // west and 36 north. Close to the storm the result can be one sector off: due north reads 36
    // at 2 degrees but 35 at 1 degree.
    struct Case {
        const char* what;
        float dLat, dLon;
        int sector;
    } cases[] = {{"due east", 0, -2, 9},
                 {"due west", 0, 2, 27},
                 {"2 degrees due north", 2, 0, 36},
                 {"1 degree due north", 1, 0, 35},
                 {"1 degree due south", -1, 0, 19},
                 {"at the centre", 0, 0, 27}};
    for (const Case& c : cases) {
        const WindTagReading r = ReadWindTag(tr, 28.0f + c.dLat, 89.0f + c.dLon, 0);
        EXPECT_EQ(r.Sector, c.sector) << c.what;
    }
    // At the centre the range is a tiny positive number instead of zero.
    EXPECT_NEAR(ReadWindTag(tr, 28, 89, 0).RangeDeg, 0.0001, 1e-6);
    // No 34-kt radius anywhere: no wind, and the north tag's wind comes from sector 7.
    const WindTagReading north = ReadWindTag(tr, 30, 89, 0);
    EXPECT_EQ(north.WindKt, 0);
    // Sector 7 is seven sectors on from 36, counted round the circle.
    EXPECT_EQ(north.Direction, 7);
    EXPECT_EQ(WindArrowOffsets(north.Direction)[1], QPoint(-15, 4));  // points west-south-west
}

TEST(WindTags, SpeedsAndWhenTheyShow)
{
    // Speeds show from 34 in knots and from 40 in mph. The test looks at the converted, rounded
    // value, so 34 kt shows in knots but not in mph, where it becomes 39.
    struct Case {
        int kt;
        bool knots;
        int speed;
        bool shown;
    } cases[] = {{34, true, 34, true},  {33, true, 33, false}, {34, false, 39, false},
                 {35, false, 40, true}, {0, false, 0, false},  {100, false, 115, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(WindTagSpeed(c.kt, c.knots), c.speed) << c.kt;
        EXPECT_EQ(WindTagSpeedShown(WindTagSpeed(c.kt, c.knots), c.knots), c.shown) << c.kt;
    }
}

TEST(WindTags, ArrowRows)
{
    // The tail lies on the side the wind comes from, with y pointing down: 36 has it at the top, 9
    // at the right. Directions 0 and 1 give the same row as 36.
    struct Case {
        int dir;
        QPoint tail, barb2;
    } cases[] = {{36, {0, -15}, {-2, 10}}, {0, {0, -15}, {-2, 10}},  {1, {0, -15}, {-2, 10}},
                 {9, {15, 0}, {-12, -3}},  {18, {0, 15}, {3, -10}},  {27, {-15, 0}, {10, -3}},
                 {25, {-15, 4}, {10, -6}}, {34, {-4, -15}, {0, 12}}, {13, {12, 12}, {-12, -8}}};
    for (const Case& c : cases) {
        const auto a = WindArrowOffsets(c.dir);
        EXPECT_EQ(a[0], c.tail) << c.dir;
        EXPECT_EQ(a[4], c.barb2) << c.dir;
        // The head stands at both index 1 and index 3, so one continuous line can run from the
        // tail to the head, out to the first barb, back to the head and out to the second.
        EXPECT_EQ(a[1], a[3]) << "head twice";
    }
    // The two barbs are not mirror images: for direction 27 they are (11, 3) and (10, -3).
    EXPECT_EQ(WindArrowOffsets(27)[2], QPoint(11, 3));
}

TEST(WindTags, PlaceAndDelete)
{
    WindTagSettings tags;
    PlotState flags;
    EXPECT_FALSE(DeleteNearestWindTag(tags, flags, 30, 90));
    // One more than the limit of 100: the last tag placed takes the place of the one before it, so
    // the list ends with longitude 89.
    for (int i = 0; i < 101; ++i)
        PlaceWindTag(tags, flags, 30, static_cast<float>(90 - i * 0.01));
    EXPECT_EQ(tags.Tags.size(), 100u);
    EXPECT_FLOAT_EQ(tags.Tags.back().Lon, 90 - 100 * 0.01f);
    EXPECT_EQ(flags.WindTagsOn, -1);
    EXPECT_EQ(flags.WindTagCount, 100);
    ASSERT_TRUE(DeleteNearestWindTag(tags, flags, 30, 89.5f));
    EXPECT_EQ(tags.Tags.size(), 99u);
    EXPECT_EQ(flags.WindTagCount, 99);
    // Two at the same distance: the one placed first goes, the others keep their order.
    WindTagSettings two;
    // Latitudes 31 and 29 are both 1 degree from the point used for deleting, so only the order of
    // placing can decide between them.
    PlaceWindTag(two, flags, 31, 90);
    PlaceWindTag(two, flags, 29, 90);
    PlaceWindTag(two, flags, 35, 90);
    ASSERT_TRUE(DeleteNearestWindTag(two, flags, 30, 90));
    ASSERT_EQ(two.Tags.size(), 2u);
    EXPECT_FLOAT_EQ(two.Tags[0].Lat, 29.0f);
    EXPECT_FLOAT_EQ(two.Tags[1].Lat, 35.0f);
    // Deleting all tags while they are hidden must leave them hidden.
    flags.WindTagsOn = 0;
    DeleteAllWindTags(tags, flags);
    EXPECT_TRUE(tags.Tags.empty());
    EXPECT_EQ(flags.WindTagsOn, 0);
}
