// The pure parts of the storm layers: label texts, captions, mark sizes,
// symbol geometry, wind-radii outlines, label placement plans and bands.

#include <gtest/gtest.h>

#include <QDateTime>

#include "basemap/MapTransform.h"
#include "plot/CaptionText.h"
#include "plot/ForecastTrackLayer.h"
#include "plot/LabelPlan.h"
#include "plot/LabelSetup.h"
#include "plot/OverlayTracksLayer.h"
#include "plot/PastTrackLayer.h"
#include "plot/PlotView.h"
#include "plot/StormPlotter.h"
#include "plot/StormSymbolGeometry.h"
#include "plot/TextBoxes.h"
#include "plot/TrackLabelLayer.h"
#include "plot/TrackLabelText.h"
#include "plot/TrackMarks.h"
#include "plot/WindRadiiContour.h"
#include "state/ProgramState.h"

namespace {

// Builds a whole-hour date-time tagged UTC, even where a test means local clock time. With the
// same tag on every expected value, the comparisons don't depend on the time zone of the machine
// running them. An hour outside 0 to 23 would give an invalid time.
QDateTime Local(int y, int mo, int d, int h)
{
    return QDateTime(QDate(y, mo, d), QTime(h, 0), Qt::UTC);
}

// Switches on the eight text pieces with -1, the one value that shows a piece, and sets knots to 0
// so that winds come out in mph. The remaining settings keep their defaults.
LabelSettings AllOn()
{
    LabelSettings s;
    s.LabelAdvyNum = s.LabelDate = s.LabelTime = s.LabelDayOfWeek = s.LabelMaxWind = s.LabelCategory = s.LabelPressure =
        s.LabelFwdSpeed = -1;
    s.LabelInKnots = 0;
    return s;
}

}  // namespace

// Each piece is checked with its own blanks, because whole labels are these pieces joined with
// nothing between them. Speeds convert from knots and round: 65 kt is about 74.8 mph and shows as
// 75. A value that rounds to 0 leaves only its unit, so 0.3 kt gives "Movg mph".
TEST(TrackLabelText, PiecesAsTheLabelsShowThem)
{
    // The pieces are computed while the table is being built, so the loop below only compares. The
    // first field names the row in a failure message.
    struct Case {
        const char* what;
        QString got;
        const char* want;
    } cases[] = {
        {"advisory 7A", LabelAdvyNumPiece(7, 3), "#07A "},
        {"advisory 7B", LabelAdvyNumPiece(7, 4), "#07B "},
        {"advisory 26", LabelAdvyNumPiece(26, 1), "#26 "},
        {"three digits shown whole", LabelAdvyNumPiece(105, 1), "#105 "},
        {"date", LabelDatePiece(Local(2004, 9, 14, 17)), "09/14/04 "},
        {"midnight", LabelTimePiece(0), "Mid "},
        {"noon", LabelTimePiece(12), "noon "},
        {"morning", LabelTimePiece(5), " 5 AM "},
        {"one PM", LabelTimePiece(13), " 1 PM "},
        {"eleven PM", LabelTimePiece(23), " 11 PM "},
        {"weekday", LabelDayOfWeekPiece(Local(2004, 9, 14, 17)), " Tue "},
        {"65 kt in mph", LabelWindPiece(65, false), "75mph "},
        {"100 kt in mph", LabelWindPiece(100, false), "115mph "},
        {"65 kt in knots", LabelWindPiece(65, true), "65kts "},
        {"0 kt", LabelWindPiece(0, true), "kts "},
        {"0 kt in mph", LabelWindPiece(0, false), "mph "},
        {"category 1", LabelCategoryPiece(65), "(1) "},
        {"category 0", LabelCategoryPiece(33), "(0) "},
        {"pressure", LabelPressurePiece(950), " 950mb"},
        {"speed", LabelSpeedPiece(8), "Movg 9mph"},
        {"speed rounding to 0", LabelSpeedPiece(0.3), "Movg mph"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromLatin1(c.want)) << c.what;
}

// Fixes the order of the joined pieces: number, date, time, weekday, wind, category, pressure,
// speed. The double blanks in the expected texts are real: the date ends with a blank and the time
// starts with one.
TEST(TrackLabelText, WholeLabels)
{
    AdvyRec r;
    r.AdvyNumber = 7;
    r.AdvyKind = 3;
    r.Pressure = 950;
    r.MoveSpeed = 8;
    // The wind of the position label comes from the record's first point: 100 kt gives both
    // "115mph" and "(3)".
    r.Points[0].MaxWind = 100;
    const QDateTime t = Local(2004, 9, 14, 17);
    EXPECT_EQ(AdvyPositionLabelText(r, t, AllOn()), "#07A 09/14/04  5 PM  Tue 115mph (3)  950mbMovg 9mph");

    // An advisory without movement leaves the speed out; a forecast label never does.
    r.MoveSpeed = 99;
    EXPECT_EQ(AdvyPositionLabelText(r, t, AllOn()), "#07A 09/14/04  5 PM  Tue 115mph (3)  950mb");
    // Here 99 is taken as a real speed, 99 kt being about 113.9 mph and so "114mph". The forecast
    // label also has neither number nor pressure, although every flag is on.
    EXPECT_EQ(ForecastLabelText(t, 100, 99, AllOn()), "09/14/04  5 PM  Tue 115mph (3) Movg 114mph");

    // Defaults: number, date, time.
    LabelSettings d;
    EXPECT_EQ(AdvyPositionLabelText(r, t, d), "#07A 09/14/04  5 PM ");
    // A flag must be exactly -1 to show its piece.
    d.LabelDate = 1;
    // The two blanks left after the number are its own trailing one and the leading one of " 5 PM
    // "; the missing date takes its own blank with it.
    EXPECT_EQ(AdvyPositionLabelText(r, t, d), "#07A  5 PM ");
}

// A year in the record wins. With a year of 0, a month earlier than the first advisory's means the
// next year: month 1 against 12 gives 2006, while month 12 against 12 stays in 2005.
TEST(TrackLabelText, YearComesFromTheAdvisoryRecord)
{
    AdvyRec first;
    first.AdvyYear = 2005;
    first.AdvyMonth = 12;
    AdvyRec jan;
    jan.AdvyYear = 2006;
    jan.AdvyMonth = 1;
    EXPECT_EQ(AdvisoryYear(jan, first), 2006);
    // A record without its year rolls over from the first advisory's.
    jan.AdvyYear = 0;
    EXPECT_EQ(AdvisoryYear(jan, first), 2006);
    AdvyRec dec = first;
    dec.AdvyYear = 0;
    EXPECT_EQ(AdvisoryYear(dec, first), 2005);
}

// The rows straddle each changeover, which falls between 05 and 06 UTC on the day in both spring
// and autumn. The pair on 20 March shows the change of rule: the same date is standard time in
// 2006 and daylight time in 2007.
TEST(TrackLabelText, LocalTimeFollowsTheUsRuleOfItsYear)
{
    struct Case {
        int y, mo, d, h;
        bool daylight;
    } cases[] = {
        {2005, 8, 29, 9, true},   {2005, 4, 3, 5, false},   {2005, 4, 3, 6, true},   {2005, 10, 30, 5, true},
        {2005, 10, 30, 6, false}, {2008, 3, 9, 6, true},    {2008, 3, 9, 5, false},  {2008, 11, 2, 6, false},
        {2008, 11, 2, 5, true},   {2006, 3, 20, 12, false}, {2007, 3, 20, 12, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUsDaylightUtc(Local(c.y, c.mo, c.d, c.h)), c.daylight)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h;

    AdvyRec r;
    r.AdvyMonth = 12;
    r.AdvyDay = 31;
    r.AdvyHour = 21;
    // 21 UTC + 6 h = 03 UTC on 1 January, EST 22:00 on 31 December.
    EXPECT_EQ(LabelLocalTime(r, 2005, 6, -5, -4), Local(2005, 12, 31, 22));
    // 21 UTC plus 12 h is 09 UTC on 1 January, less 5 h is 04:00. The year passed in is the
    // advisory's own, and the date arithmetic carries it into 2006.
    EXPECT_EQ(LabelLocalTime(r, 2005, 12, -5, -4), Local(2006, 1, 1, 4));
    r.AdvyDay = 32;
    // An impossible day must give an invalid time, not roll over into the next month.
    EXPECT_FALSE(LabelLocalTime(r, 2005, 0, -5, -4).isValid());
}

// The azimuth is the bearing plus 90, kept within 1 to 360, so due north is 360 and never 0: 270
// gives 360, and 271 gives 361, which wraps to 1. Bearing 999 is a case of its own with the result
// 360; plain wrapping would have made it 9.
TEST(LabelPlan, AzimuthIsRightOfTheMotion)
{
    struct Case {
        int bearing, azimuth;
    } cases[] = {{270, 360}, {360, 90}, {90, 180}, {180, 270}, {999, 360}, {300, 30}, {271, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(LabelAzimuth(c.bearing), c.azimuth) << c.bearing;
}

// The last argument counts six-hour steps, so 4 means a label every 24 hours. For the first call
// the hours tried are 0, 21, 45, 69, 93 and 117, which the helper turns into nominal times.
TEST(LabelPlan, ForecastLabelHoursByInterval)
{
    // Offset 0: synoptic hours j = 3, 9, 15, ...; nominal = j + 3.
    auto nominal = [](const std::vector<int>& hours) {
        // Hour 0 stays 0, because it is the starting position and not a synoptic hour three short
        // of its nominal time.
        std::vector<int> n;
        for (int j : hours)
            n.push_back(j == 0 ? 0 : j + 3);
        return n;
    };
    EXPECT_EQ(nominal(ForecastLabelTryHours(120, 117, 0, 4)), (std::vector<int>{0, 24, 48, 72, 96, 120}));
    EXPECT_EQ(nominal(ForecastLabelTryHours(72, 72, 0, 6)), (std::vector<int>{0, 36, 72}));
    // Twelve steps are 72 hours; the next label would fall at 144, past the 120-hour limit.
    EXPECT_EQ(nominal(ForecastLabelTryHours(120, 117, 0, 12)), (std::vector<int>{0, 72}));
    EXPECT_EQ(ForecastLabelTryHours(120, 120, 0, 1).size(), 21u);  // hour 0 and 20 six-hourly times
    // The walk stops at the track's last hour.
    EXPECT_EQ(nominal(ForecastLabelTryHours(120, 50, 0, 4)), (std::vector<int>{0, 24, 48}));
    // A damaged interval of 0 is read as 1 rather than dividing by zero.
    EXPECT_EQ(ForecastLabelTryHours(72, 72, 0, 0), ForecastLabelTryHours(72, 72, 0, 1));
    // The interval is held within 1 to 12 steps, that is 6 to 72 hours.
    EXPECT_EQ(LabelSettings::ClampLabelEvery(0), 1);
    EXPECT_EQ(LabelSettings::ClampLabelEvery(99), 12);
}

// Each result is fed back in, so entry i holds slot i + 1 until slot 12, where the count stays.
// Later labels therefore share slot 12 instead of running past it.
TEST(LabelPlan, SlotsTwelveAndLaterShareTheLast)
{
    int slot = 0;
    std::vector<int> seen;
    for (int i = 0; i < 14; ++i)
        seen.push_back(slot = NextForecastSlot(slot));
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen[10], 11);
    EXPECT_EQ(seen[11], 12);
    EXPECT_EQ(seen[13], 12);
}

TEST(LabelPlan, PastAdvisoriesEveryNthFullAdvisory)
{
    // Advisories are numbered from 1, so 21 records are needed for 20 advisories and record 0
    // stays unused.
    std::vector<AdvyRec> advys(21);
    for (int i = 1; i <= 20; ++i)
        advys[i].AdvyKind = 1;
    // Displayed 17: labels at 13, 9, 5, 1, then the latest.
    EXPECT_EQ(PastTrackLabelAdvisories(advys, 17, 20, 4), (std::vector<int>{13, 9, 5, 1, 20}));
    // Intermediate advisories are skipped and not counted.
    advys[15].AdvyKind = 3;
    // Counting back four full advisories from 17 passes 16, 14 and 13 and lands on 12, since 15 no
    // longer counts. The next are 8 and 4, and the latest, 20, is still added at the end.
    EXPECT_EQ(PastTrackLabelAdvisories(advys, 17, 20, 4), (std::vector<int>{12, 8, 4, 20}));
    // A single advisory draws nothing from the past-track step.
    EXPECT_TRUE(PastTrackLabelAdvisories(advys, 1, 1, 4).empty());
}

// The search returns the slot it moved, or -1 when there are no forecast labels. A moved slot is
// marked with -1 and keeps the new place beside its original one.
TEST(LabelPlan, MoveNearestLabel)
{
    LabelSlots s;
    EXPECT_EQ(MoveNearestLabel(s, 25, 80), -1);  // no forecast labels: nothing moves
    EXPECT_EQ(s.LabelNudges[0].Moved, 0);
    // A count of 2 makes three slots eligible, 0 to 2: slot 0 comes on top of the counted forecast
    // labels. The last move below, to slot 2, depends on this.
    s.LabelNudgeCount = 2;
    s.LabelNudges[0] = {25, 80, 0, 0, 0};
    s.LabelNudges[1] = {27, 80, 0, 0, 0};
    s.LabelNudges[2] = {30, 85, 0, 0, 0};
    // Equal distance to slots 0 and 1: the lower slot moves.
    EXPECT_EQ(MoveNearestLabel(s, 26, 80), 0);
    EXPECT_EQ(s.LabelNudges[0].Moved, -1);
    EXPECT_FLOAT_EQ(s.LabelNudges[0].MovedLat, 26);
    EXPECT_EQ(MoveNearestLabel(s, 29.5f, 84), 2);
    // Clearing has to reset the records as well as the count, or old moved places would reappear
    // once slots are counted again.
    s.Clear();
    EXPECT_EQ(s.LabelNudges[0], LabelNudgeRec{});
    EXPECT_EQ(s.LabelNudgeCount, 0);
}

// One set of inputs is changed step by step, so each caption also depends on what earlier steps
// left set. The storm name comes padded with blanks, which the caption drops before the advisory
// number.
TEST(CaptionText, SingleTrackCaptions)
{
    CaptionInputs in;
    in.StormName = "KATRINA     ";
    in.AdvyNumber = 26;
    SingleTrackCaption c = BuildSingleTrackCaption(in);
    EXPECT_EQ(c.Text, "KATRINA #26 NHC Past(solid) and Forecast(dots) Track");
    EXPECT_TRUE(c.WindLegend);
    EXPECT_FALSE(c.NoRangesNote);
    // An older advisory with the actual track after it drawn: the dashed
    // track is named beside the forecast's dots.
    in.ActualTrackAhead = true;
    EXPECT_EQ(BuildSingleTrackCaption(in).Text,
              "KATRINA #26 NHC Past(solid), Forecast(dots), Actual Ahead(dashes) Track");
    in.ActualTrackAhead = false;

    in.FiveDayMode = true;
    // Hour 73 is the first past 72: in five-day mode the wind legend then gives way to the note
    // that there are no ranges.
    in.DisplayHour = 73;
    c = BuildSingleTrackCaption(in);
    EXPECT_FALSE(c.WindLegend);
    EXPECT_TRUE(c.NoRangesNote);

    // Five-day mode and hour 73 are still set here, so the missing note shows that an alternate
    // track takes precedence over them. Kind 2 names the error side, and kind 3 names the state
    // and county.
    in.AltTrackActive = -1;
    in.AltTrackKind = 2;
    c = BuildSingleTrackCaption(in);
    EXPECT_EQ(c.Text, "KATRINA #26 Alternate Track- using Average Error RIGHT - THIS IS NOT AN OFFICIAL FORECAST!!");
    EXPECT_FALSE(c.WindLegend);
    EXPECT_FALSE(c.NoRangesNote);
    in.AltTrackKind = 3;
    in.DirectHitState = "LA";
    in.DirectHitCounty = "ORLEANS";
    EXPECT_EQ(
        BuildSingleTrackCaption(in).Text,
        "KATRINA #26 Alternate Track- Direct Hit on LA ORLEANS                THIS IS NOT AN OFFICIAL FORECAST!!");

    struct {
        int basin;
        const char* agency;
    } agencies[] = {{1, "NHC"}, {2, "NHC"}, {3, "CPHC"}, {4, "JTWC"}, {5, "JTWC"}, {0, "NHC"}};
    // Basin 0, which matches no listed agency, falls back to NHC.
    for (const auto& a : agencies)
        EXPECT_EQ(ForecastAgencyFor(a.basin), QString::fromLatin1(a.agency)) << a.basin;
}

// Marks grow as the map zooms in. Both limits belong to the middle size: spans of 15 and 35
// degrees give 3 and 4, while 14.9 and 35.1 already fall into the neighbouring sizes.
TEST(TrackMarks, SymbolSizesBySpan)
{
    struct Case {
        double span;
        int s, point;
    } cases[] = {{35.1, 2, 3}, {35, 3, 4}, {15, 3, 4}, {14.9, 4, 6}, {80, 2, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(TrackSymbolHalfSize(c.span), c.s) << c.span;
        EXPECT_EQ(ForecastPointHalfSize(c.span), c.point) << c.span;
    }
}

// With offset 0, an hour's nominal time is the hour plus 3. Hour 3 is thus the 6 h time and gets a
// middle-sized square, hour 9 is the 12 h point and gets the largest, and hour 93 is the 96 h
// point. Past 72 hours in five-day mode, hourly squares such as hour 74 are left out.
TEST(TrackMarks, StandardTrackSquares)
{
    struct Case {
        const char* what;
        int hour, offset;
        double span;
        bool fiveDay;
        TrackMarkStyle want;
    } cases[] = {
        {"hour 0 full basin", 0, 0, 80, false, {true, 2, 1, false, false}},
        {"hourly square", 1, 0, 80, false, {true, 1, 1, false, false}},
        {"synoptic hour", 3, 0, 80, false, {true, 2, 1, false, false}},
        {"+12 h point", 9, 0, 80, false, {true, 3, 2, false, false}},
        {"zoomed in below 10 degrees", 1, 0, 9, false, {true, 2, 1, true, false}},
        {"offset 5: hours before it are small", 4, 5, 80, false, {true, 1, 2, false, false}},
        {"offset 5 zoomed in", 2, 5, 9, false, {true, 1, 1, true, false}},
        {"five-day beyond 72 synoptic", 93, 0, 80, true, {true, 3, 2, false, true}},
        {"five-day beyond 72 hourly", 74, 0, 80, true, {false, 1, 1, false, true}},
        {"three-day mode beyond 72", 93, 0, 80, false, {true, 3, 2, false, false}},
    };
    for (const Case& c : cases) {
        const TrackMarkStyle m = StandardTrackMark(c.hour, c.offset, c.span, c.fiveDay);
        EXPECT_EQ(m.Draw, c.want.Draw) << c.what;
        // A mark that isn't drawn has no meaningful size or pen, so the remaining values of its
        // row are not compared.
        if (!m.Draw)
            continue;
        EXPECT_EQ(m.HalfSize, c.want.HalfSize) << c.what;
        EXPECT_EQ(m.LineWidth, c.want.LineWidth) << c.what;
        EXPECT_EQ(m.BlackFill, c.want.BlackFill) << c.what;
        EXPECT_EQ(m.GreyPen, c.want.GreyPen) << c.what;
    }
}

// Shapes are corner offsets in pixels from the mark's centre, with y growing downwards, so shape 1
// is a triangle pointing down. Legend names are cut or padded to six characters, and the text ends
// in exactly one blank whether or not the date came with one.
TEST(TrackMarks, OverlayShapes)
{
    EXPECT_EQ(OverlayShapeOffsets(1, 3), (std::vector<QPoint>{{-3, -3}, {0, 3}, {3, -3}}));
    EXPECT_EQ(OverlayShapeOffsets(5, 2).size(), 4u);
    EXPECT_EQ(OverlayShapeOffsets(8, 4), (std::vector<QPoint>{{-4, -4}, {-4, 4}, {4, 4}, {4, -4}}));
    EXPECT_EQ(OverlayLegendText("KATRINA     ", 26, "08/29/05 04C "), "KATRIN 26  08/29/05 04C ");
    // A three-digit advisory number is shown whole.
    EXPECT_EQ(OverlayLegendText("AL          ", 105, "08/29/05 04C"), "AL     105  08/29/05 04C ");
    EXPECT_EQ(OverlayLegendText("AL          ", 5, "08/29/05 04C"), "AL     05  08/29/05 04C ");
}

// A hurricane's radius is wind / 155 * 0.5, so 64 kt gives about 0.206 and 155 kt gives 0.5. Discs
// use a fixed 0.13 instead, where the formula would give 0.110 at 34 kt. Below 34 kt there is an
// open circle, whose inner radius isn't checked.
TEST(StormSymbol, GeometryByWind)
{
    struct Case {
        int wind;
        StormSymbolShape::Kind kind;
        float radius;
    } cases[] = {{33, StormSymbolShape::Kind::OpenCircle, 0.6f},
                 {34, StormSymbolShape::Kind::Disc, 0.13f},
                 {40, StormSymbolShape::Kind::Disc, 0.13f},
                 {64, StormSymbolShape::Kind::Hurricane, 64 / 155.0f * 0.5f},
                 {155, StormSymbolShape::Kind::Hurricane, 0.5f}};
    for (const Case& c : cases) {
        const StormSymbolShape s = StormSymbolGeometry(25, 80, c.wind, 0, 1, 0);
        EXPECT_EQ(s.kind, c.kind) << c.wind;
        EXPECT_NEAR(s.Radius, c.radius, 1e-5) << c.wind;
        if (c.wind >= 34) {
            EXPECT_NEAR(s.InnerRadius, c.radius / 4, 1e-6);
        }
    }
    // Even hours: tangents at the disc's bottom, top, right and left; odd
    // hours turned by 45 degrees, ending 1.4 r out on the axes.
    const StormSymbolShape even = StormSymbolGeometry(25, 80, 100, 0, 2, 0);
    const float r = 100 / 155.0f * 0.5f;
    // The fifth argument, 2, stretches latitudes only. With r about 0.323 the arm starts at 25 -
    // 0.645 = 24.355, while longitudes move by plain r. Longitudes count westwards, so adding r
    // goes to the left.
    EXPECT_FLOAT_EQ(even.Arms[0][0].Lat, 25 - r * 2);
    EXPECT_FLOAT_EQ(even.Arms[0][1].Lon, 80 + r);
    const StormSymbolShape odd = StormSymbolGeometry(25, 80, 100, 1, 2, 0);
    EXPECT_FLOAT_EQ(odd.Arms[0][1].Lon, 80 + 1.4f * r);
    EXPECT_FLOAT_EQ(odd.Arms[1][1].Lat, 25 + 1.4f * r * 2);
    EXPECT_NE(even.Arms, odd.Arms);
}

TEST(WindRadiiContour, PointsRunNorthWestSouthEastAndClose)
{
    TrackState tr;
    // Each edge point carries its sector number as its latitude, so the order of the outline can
    // be read straight from the result. Sectors count from 1 to 36.
    for (int s = 1; s <= 36; ++s)
        tr.WindEdge34[5][s] = {static_cast<float>(s), 0};
    const auto pts = WindContourPoints(tr.WindEdge34, 5);
    EXPECT_EQ(pts[0].Lat, 36);
    EXPECT_EQ(pts[1].Lat, 35);
    EXPECT_EQ(pts[35].Lat, 1);
    // The outline runs from sector 36 down to 1, and its 37th point repeats the first to close the
    // ring.
    EXPECT_EQ(pts[36], pts[0]);
    // An hour past the last one held gives default points instead of reading beyond the table.
    EXPECT_EQ(WindContourPoints(tr.WindEdge34, 121)[0], GeoPoint{});
    EXPECT_EQ(WindContourLineWidth(30), 1);
    EXPECT_EQ(WindContourLineWidth(29.9), 2);
}

// The names are the thresholds of 34, 50 and 64 kt in mph. The "39" layer is written even for a
// 20-kt wind, and exactly 64 kt already brings "74". The swath export differs on both: it is
// cancelled for a weak storm and stops at "58" when the peak is 64 kt.
TEST(WindRadiiContour, ExportLayersByWind)
{
    struct Case {
        int wind;
        std::vector<QString> names;
    } cases[] = {{20, {"39"}}, {45, {"39"}}, {49, {"39"}}, {55, {"39", "58"}}, {64, {"39", "58", "74"}}};
    for (const Case& c : cases) {
        TrackState tr;
        tr.HourlyMaxWind[0] = static_cast<int16_t>(c.wind);
        const auto layers = WindRangeExportLayers(tr, 0);
        std::vector<QString> names;
        for (const auto& l : layers) {
            names.push_back(l.Name);
            // An exported ring has 36 points, without the repeated closing point of the drawn
            // outline.
            EXPECT_EQ(l.Points.size(), 36u);
            // This compares addresses, so the loop variable has to be a reference; a copy would
            // never be the last element.
            EXPECT_EQ(l.Last, &l == &layers.back());
        }
        EXPECT_EQ(names, c.names) << c.wind;
    }
}

// A band is 15 pixels high per line. Position 1 hangs from the top edge and position 2 stands on
// the bottom one, so two lines start at 550 - 30 = 520. No lines, or another position, gives an
// empty rectangle.
TEST(TextBoxes, BandsAndBoxes)
{
    // 800 x 550 pixels over 100..20 W, 55..0 N: 10 pixels per degree.
    const MapTransform t = MapTransform::FromExtent(MapExtent{55, 100, 0, 20}, QSize(800, 550));
    EXPECT_EQ(AnnotateBandRect(t, 1, 1), QRect(0, 0, 800, 15));
    EXPECT_EQ(AnnotateBandRect(t, 3, 1), QRect(0, 0, 800, 45));
    EXPECT_EQ(AnnotateBandRect(t, 2, 2), QRect(0, 520, 800, 30));
    EXPECT_TRUE(AnnotateBandRect(t, 0, 1).isEmpty());
    EXPECT_TRUE(AnnotateBandRect(t, 1, 3).isEmpty());
    EXPECT_TRUE(AnnotateBandRect(t, 1, 0).isEmpty());
    EXPECT_FALSE(AnnotateBandRect(t, 40000, 1).isEmpty());  // no overflow, held in range
    EXPECT_NEAR(BandLineLat(t, 1, 2, 1), 1.5, 1e-6);        // a bottom band's line 1
    // The box shifts; 13 pixels high whatever the text.
    EXPECT_EQ(TextBoxRect(t, 80, 25, -3.0, -2, 0), QRect(198, 300, 30, 13));
}

// The only entry sits in slot 10 with the slots before it empty, so the check must not stop at the
// first empty slot.
TEST(StormPlotter, WarningsButtonFollowsAnyEntry)
{
    AdvyRec r;
    EXPECT_FALSE(AdvisoryHasWarnings(r));
    r.WarnType[10] = 4;
    EXPECT_TRUE(AdvisoryHasWarnings(r));
}

// The whole label is padded on the left to 16 characters, not the date alone: "1/2/2005 3 PM" has
// 13 and so gets three blanks.
TEST(ForecastTrack, GisDateLabels)
{
    EXPECT_EQ(GisDateLabel(Local(2005, 8, 29, 10)), " 8/29/2005 10 AM");
    EXPECT_EQ(GisDateLabel(Local(2005, 12, 29, 0)), "12/29/2005 12 AM");  // midnight keeps its hour
    EXPECT_EQ(GisDateLabel(Local(2005, 1, 2, 15)), "   1/2/2005 3 PM");
}

// The view works on the program state itself, so changes made to the state after the view is built
// show in the next reading. The label settings have two homes: maximum wind belongs to the saved
// settings, labels on and forward speed to the plot state, and bold is written to both.
TEST(PlotView, LabelSettingsLiveWithTheirOwners)
{
    ProgramState s;
    PlotView v(s);
    s.core.Settings.Config3.LabelEvery = 0;  // a damaged file
    // The interval is corrected as it is read, so a stored 0 never reaches the code that draws
    // labels.
    EXPECT_EQ(v.Labels().LabelEvery, 1);
    LabelSettings l = v.Labels();
    l.LabelsOn = -1;
    l.LabelMaxWind = -1;
    l.LabelBold = -1;
    l.LabelFwdSpeed = -1;
    v.StoreLabels(l);
    EXPECT_EQ(s.plot.LabelsOn, -1);
    EXPECT_EQ(s.core.Settings.Config3.LabelMaxWind, -1);
    EXPECT_EQ(s.core.Settings.Config3.LabelBold, -1);
    EXPECT_EQ(s.plot.LabelBold, -1);
    EXPECT_EQ(s.plot.LabelFwdSpeed, -1);

    // Saved settings as read at start-up are what the labels show; the
    // briefing display forces its four on without changing what is saved.
    s.core.Settings.Config3.LabelTime = 0;
    s.core.Settings.Config3.LabelDayOfWeek = 0;
    EXPECT_EQ(v.Labels().LabelTime, 0);
    s.plot.BriefingMode = -1;
    EXPECT_EQ(v.Labels().LabelTime, -1);
    EXPECT_EQ(v.Labels().LabelDayOfWeek, -1);
    EXPECT_EQ(s.core.Settings.Config3.LabelTime, 0);
}

TEST(LabelSetup, OkStoresChoicesAndClearsSlotsOnlyWhenTheIntervalChanged)
{
    LabelSettings open;  // defaults: every 24 h, number, date, time, forecast points
    LabelSetupChoices c = LabelSetupFromSettings(open, false);
    // Option 2 is the 24-hour interval, stored as 4 six-hour steps; option 1 below is 12 hours,
    // stored as 2.
    EXPECT_EQ(c.IntervalOption, 2);
    EXPECT_TRUE(c.Items[0] && c.Items[1] && c.Items[2]);
    EXPECT_FALSE(c.Items[3] || c.Items[6] || c.Items[7]);
    EXPECT_TRUE(c.FcstPoints);
    EXPECT_FALSE(c.Knots);
    EXPECT_TRUE(c.FcstPointsEnabled);

    // OK without changes: nothing moves.
    LabelSetupResult r = ApplyLabelSetup(open, c);
    EXPECT_FALSE(r.ClearSlots);
    EXPECT_EQ(r.Settings.LabelEvery, 4);
    EXPECT_EQ(r.Settings.LabelAdvyNum, -1);

    // 24 to 12 hours: moved labels return.
    c.IntervalOption = 1;
    c.Items[3] = true;
    c.Knots = true;
    r = ApplyLabelSetup(open, c);
    // Slots are cleared because the interval went from 4 to 2 steps. Moved places belong to slots
    // counted at the old interval and would end up on labels of other hours.
    EXPECT_TRUE(r.ClearSlots);
    EXPECT_EQ(r.Settings.LabelEvery, 2);
    EXPECT_EQ(r.Settings.LabelMaxWind, -1);
    EXPECT_EQ(r.Settings.LabelInKnots, -1);

    // A value none of the options holds: no option shown, kept on OK.
    open.LabelEvery = 3;
    c = LabelSetupFromSettings(open, true);
    // No option stands for 3 steps (18 hours), so none is selected. Applying -1 keeps the stored
    // value, which then counts as unchanged and leaves moved labels alone.
    EXPECT_EQ(c.IntervalOption, -1);
    EXPECT_FALSE(c.FcstPointsEnabled);
    r = ApplyLabelSetup(open, c);
    EXPECT_EQ(r.Settings.LabelEvery, 3);
    EXPECT_FALSE(r.ClearSlots);
}

TEST(LabelSetup, PopupCommands)
{
    ProgramState s;
    PlotView v(s);
    s.plot.LabelsOn = 0;
    // The result tells whether the call had to switch the labels on, so the same call straight
    // afterwards returns false.
    EXPECT_TRUE(LabelsOnAfterPopupSetup(v));  // after OK or Cancel alike
    EXPECT_EQ(s.plot.LabelsOn, -1);
    EXPECT_FALSE(LabelsOnAfterPopupSetup(v));
    ToggleTrackLabels(v);
    EXPECT_EQ(s.plot.LabelsOn, 0);
    s.plot.LabelsOn = 1;  // anything but -1 toggles on
    ToggleTrackLabels(v);
    EXPECT_EQ(s.plot.LabelsOn, -1);
    EXPECT_FALSE(MoveNearestLabelHere(v, 25, 80));  // no slots in use
}

// The three colours go with winds from 34, 50 and 64 kt, each limit belonging to the stronger
// class: 49 kt still takes the first and 50 kt the second. Below 34 kt there is no fill, and the
// colour is then not looked at.
TEST(PastTrack, IntensityFillByWind)
{
    struct Case {
        int wind;
        bool filled;
        uint32_t color;
    } cases[] = {{33, false, 0}, {34, true, 1}, {49, true, 1}, {50, true, 2},
                 {63, true, 2},  {64, true, 3}, {150, true, 3}};
    for (const Case& c : cases) {
        uint32_t fill = 0;
        EXPECT_EQ(IntensityFill(c.wind, 1, 2, 3, fill), c.filled) << c.wind;
        if (c.filled) {
            EXPECT_EQ(fill, c.color) << c.wind;
        }
    }
}
