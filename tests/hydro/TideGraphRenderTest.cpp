// The tide window's flooding graph and the tide browser's graph drawn
// offscreen; pixels checked where the curves, the cutoff and the marks fall.
// Images go to the test output folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "NOAATideFixtures.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "hydro/NOAATideGraph.h"
#include "hydro/TideFloodGraph.h"
#include "support/TestSupport.h"
#include "track/TrackState.h"

namespace {

void EnsureApp()
{
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "test_hydro_tides_render";
        static char* argv[] = {arg0, nullptr};
        static QGuiApplication app(argc, argv);
    }
}

bool IsColor(const QImage& img, int x, int y, QRgb rgb)
{
    return img.valid(x, y) && (img.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
}

// Pixels of text drawn in red, its smoothed edges included.
int Reddish(const QImage& img, QRect r)
{
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QRgb p = img.valid(x, y) ? img.pixel(x, y) : 0;
            n += qRed(p) > 200 && qGreen(p) < 120 && qBlue(p) < 120;
        }
    return n;
}

int CountIn(const QImage& img, QRect r, QRgb rgb)
{
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            n += IsColor(img, x, y, rgb);
    return n;
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// ---------------------------------------------------------------- flooding

class FloodGraph : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        for (int h = 0; h < 121; ++h) {
            local[h] = QDateTime(QDate(2005, 8, 28), QTime(10, 0), Qt::UTC).addSecs(3600LL * h);
            labels[h] = QStringLiteral("CDT");
        }
        in.State = "LA";
        in.County = "Orleans";
        in.Location = "I-10 Twin Span";
        in.FloodLevel = 2.0f;
        in.Anomaly = 1.0f;
        in.AnomalyChange = 0.3f;
        // A semidiurnal tide of 1 ft about 0.
        for (int h = 0; h <= 72; ++h)
            in.HourlyTide[h] = static_cast<float>(std::cos(h * 2 * M_PI / 12.42));
        in.StormName = "KATRINA   ";
        in.AdvyNumber = 26;
        in.LocalTimes = &local;
        in.TZLabels = &labels;
    }
    QImage Draw(const char* png)
    {
        QImage img(kTideGraphWidth, kTideGraphHeight, QImage::Format_RGB32);
        QPainter p(&img);
        header = PlotTidalGraph(p, img.size(), in);
        p.end();
        img.save(QDir(testsupport::TestOutputDir()).filePath(QLatin1String(png)));
        return img;
    }
    // Pixel column of hour h and row of a 0..100 height.
    int X(double h) const
    {
        return static_cast<int>(std::lround((8 + h * 84.0 / in.SpanHours) * kTideGraphWidth / 100));
    }
    int Y(double y) const { return static_cast<int>(std::lround(kTideGraphHeight - y * kTideGraphHeight / 100)); }

    std::array<QDateTime, 121> local;
    std::array<QString, 121> labels;
    TideGraphInput in;
    QString header;
};

TEST_F(FloodGraph, CurveStopsAtTheCutoff)
{
    struct Case {
        const char* png;
        int span, arrive;
        bool cutoffDrawn;
    };
    const Case cases[] = {
        {"tide_flood_36_30.png", 36, 30, true},
        // The arrival lies beyond a 24-hour span: the curve runs to its end, no cutoff.
        {"tide_flood_24_30.png", 24, 30, false},
        // No 34-kt winds in the forecast.
        {"tide_flood_72_73.png", 72, 73, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        in.SpanHours = c.span;
        in.Arrive34Hour = c.arrive;
        const QImage img = Draw(c.png);
        // The red cutoff line down the plot at the arrival hour.
        const int redInPlot =
            c.arrive <= c.span ? CountIn(img, QRect(X(c.arrive) - 1, Y(70), 3, Y(25) - Y(70)), kRed) : 0;
        if (c.cutoffDrawn) {
            EXPECT_GT(redInPlot, 50);
        }
        const int redAnywhereInPlot = CountIn(img, QRect(X(0), Y(80), X(c.span) - X(0), Y(23) - Y(80)), kRed);
        if (!c.cutoffDrawn) {
            EXPECT_EQ(redAnywhereInPlot, 0);
        }
        // Blue hatching between the curve and the roadbed where the tide
        // plus anomaly stands above 2 ft (the crest near hour 25 reaches
        // 2.3 ft); none where it stays below (the trough near hour 18.6).
        const TideGraphScale sc = ComputeTideGraphScale(in);
        const int yRoad = Y(sc.Y(in.FloodLevel));
        const int last = std::min(c.span, c.arrive);
        if (last >= 25) {
            const int yCurve = Y(sc.Y(TidePlusAnomaly(in, 25)));
            EXPECT_GT(CountIn(img, QRect(X(24.5) - 1, yCurve + 3, X(25) - X(24.5) + 3, yRoad - yCurve - 4), kBlue), 0);
        }
        const int yTrough = Y(sc.Y(TidePlusAnomaly(in, 19)));
        EXPECT_EQ(CountIn(img, QRect(X(18.5), yRoad + 2, 1, yTrough - yRoad - 8), kBlue), 0);
        // No blue curve after the cutoff.
        if (last < c.span) {
            EXPECT_EQ(CountIn(img, QRect(X(last) + 3, Y(84), X(c.span) - X(last) - 6, Y(23) - Y(84)), kBlue), 0);
        }
    }
    EXPECT_EQ(header, "KATRINA - Advisory # 26  SUN 08/28/05 10 CDT");
}

// The cutoff's key in the legend: its red symbol stands clear of its own
// text, in the picture as drawn and in one a larger desktop font makes
// wider (the legend's offsets are pixels, its columns shares of the width).
TEST_F(FloodGraph, CutoffKeyStandsClearOfItsText)
{
    in.SpanHours = 36;
    in.Arrive34Hour = 30;
    for (double scale : {1.0, 1.3}) {
        SCOPED_TRACE(scale);
        QImage img(static_cast<int>(std::lround(kTideGraphWidth * scale)),
                   static_cast<int>(std::lround(kTideGraphHeight * scale)), QImage::Format_RGB32);
        QPainter p(&img);
        PlotTidalGraph(p, img.size(), in);
        p.end();
        img.save(QDir(testsupport::TestOutputDir()).filePath(QStringLiteral("tide_flood_legend_%1.png").arg(scale)));
        auto red = [&](int x, int y) {
            const QRgb c = img.pixel(x, y);
            return qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) < 100;
        };
        // The legend lies more than 45 pixels below the plot box (22 up).
        const int top = static_cast<int>(img.height() * 0.78) + 45;
        int ry = -1, best = 0;
        for (int y = top; y < img.height(); ++y) {
            int n = 0;
            for (int x = 0; x < img.width(); ++x)
                n += red(x, y);
            if (n > best) {
                best = n;
                ry = y;
            }
        }
        ASSERT_GT(best, 30) << "the symbol's stroke";
        int rx0 = img.width(), rx1 = 0;
        for (int x = 0; x < img.width(); ++x)
            if (red(x, ry)) {
                rx0 = std::min(rx0, x);
                rx1 = std::max(rx1, x);
            }
        // Just above the stroke stand the upper halves of the legend's second
        // row of text: none of it where the symbol is.
        int ink = 0;
        for (int y = ry - 6; y < ry; ++y)
            for (int x = rx0 - 1; x <= rx1 + 2; ++x)
                ink += !red(x, y) && qGray(img.pixel(x, y)) < 128;
        EXPECT_EQ(ink, 0) << "text under the symbol from x " << rx0 << " to " << rx1;
    }
}

TEST_F(FloodGraph, ArrivalAtHourZeroDrawsOnlyTheStart)
{
    in.SpanHours = 24;
    in.Arrive34Hour = 0;
    const QImage img = Draw("tide_flood_arrival0.png");
    EXPECT_GT(CountIn(img, QRect(X(0) - 1, Y(70), 3, Y(25) - Y(70)), kRed), 50);
    EXPECT_EQ(CountIn(img, QRect(X(1), Y(84), X(24) - X(1), Y(23) - Y(84)), kBlue), 0);
}

// A county without an evacuation location has no known 34-kt arrival: the
// curve runs over the whole span with no cutoff at hour 0, and the graph
// says so. A lookup that matched no tide location draws no curve at all.
TEST_F(FloodGraph, NoArrivalAndNoTideLocationAreSaid)
{
    in.SpanHours = 24;
    in.Arrive34Hour = 0;
    in.HasArrival = false;
    QImage img = Draw("tide_flood_no_arrival.png");
    EXPECT_EQ(CountIn(img, QRect(X(0) - 1, Y(80), X(24) - X(0) + 2, Y(23) - Y(80)), kRed), 0) << "no cutoff";
    EXPECT_GT(CountIn(img, QRect(X(12), Y(84), X(24) - X(12), Y(23) - Y(84)), kBlue), 20) << "the curve runs on";
    EXPECT_GT(CountIn(img, QRect(X(0), Y(86), X(24) - X(0), Y(80) - Y(86)), kRed), 10) << "no arrival";

    in.HasArrival = true;
    in.Arrive34Hour = 12;
    in.HasTideLocation = false;
    img = Draw("tide_flood_no_location.png");
    EXPECT_EQ(CountIn(img, QRect(X(0), Y(84), X(24) - X(0), Y(23) - Y(84)), kBlue), 0) << "no curve";
    EXPECT_GT(CountIn(img, QRect(X(0), Y(84), X(24) - X(0), Y(23) - Y(84)), kRed), 30) << "no tide location";
    EXPECT_EQ(header, "KATRINA - Advisory # 26  SUN 08/28/05 10 CDT");
}

TEST_F(FloodGraph, ScaleAndTexts)
{
    TideGraphInput low;
    for (int h = 0; h <= 72; ++h)
        low.HourlyTide[h] = -3.0f;
    low.FloodLevel = -5.0f;
    // All values negative: the top is still 1 ft; the flood level does not widen the bottom.
    TideGraphScale s = ComputeTideGraphScale(low);
    EXPECT_FLOAT_EQ(s.Hi, 1);
    EXPECT_FLOAT_EQ(s.Lo, -4);
    EXPECT_FLOAT_EQ(s.S, 5);
    EXPECT_FLOAT_EQ(s.B, -4);
    // The roadbed enters the top; the change enters over the whole 72 hours
    // (0.3 ft a day: 0.9 ft at hour 72).
    low.FloodLevel = 6.0f;
    low.AnomalyChange = 0.3f;
    s = ComputeTideGraphScale(low);
    EXPECT_FLOAT_EQ(s.Hi, 7);
    EXPECT_NEAR(TidePlusAnomaly(low, 72), -2.1, 1e-5);
    // B rounds halves to even.
    low.AnomalyChange = 0;
    for (int h = 0; h <= 72; ++h)
        low.HourlyTide[h] = -1.5f;
    EXPECT_FLOAT_EQ(ComputeTideGraphScale(low).B, -2);

    EXPECT_EQ(TideAnomalySettingText(0.5f, 0.3f), "Tidal Anomaly Setting = .5 Feet  / 24 Hr Change 0.3 Ft/24hrs");
    EXPECT_EQ(TideAnomalySettingText(-1.0f, 0), "Tidal Anomaly Setting =-1 Feet  / 24 Hr Change 0. Ft/24hrs");
}

// ---------------------------------------------------------------- browser

class BrowserGraph : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        tides.Epochs.FirstYear = 2005;
        tides.Epochs.YearCount = 1;
        tides.Epochs.Values.assign(38 * 2, 0.0f);
        NOAATideGageRec g;
        g.GageId = "8761724";
        g.GageState = "LA";
        g.GageName = QStringLiteral("Grand Isle, LA").leftJustified(50);
        g.GageLat = 29.26f;
        g.GageLon = 89.96f;
        g.Constants.Amplitude[1] = 1.0f;
        g.Constants.Speed[1] = 15.0f;
        tides.NOAATideGages.push_back(g);
        tides.NOAATideGageCount = 1;
        NOAATideDataRec d;
        d.GageId = "8761724";
        d.SeriesStart = "08/27/2005 15";
        for (int h = 0; h < 49; ++h) {
            d.ObsLevel[h] = 1.5f + 0.01f * h;
            d.PredLevel[h] = 1.0f + 0.01f * h;
        }
        tides.NOAATideData.push_back(d);
        tides.SelNOAAGage = 1;
        time.TZDstOffset = -5;
    }
    QImage Draw(const char* png, QDateTime now, bool* ok = nullptr)
    {
        QImage img(kNOAAPictureWidth, kNOAAPictureHeight, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        NOAATideGraphInputs in{tides, {}, track, false, time, 3, 0, {}, now, advisoryKey, &markKey};
        const bool drawn = DoNOAATideGraph(p, img.size(), in, st, texts, rep);
        if (ok)
            *ok = drawn;
        p.end();
        img.save(QDir(testsupport::TestOutputDir()).filePath(QLatin1String(png)));
        return img;
    }
    int X(int hour) const
    {
        return static_cast<int>(std::lround((7 + (hour + 1) * st.HourWidth) * kNOAAPictureWidth / 100.0));
    }
    int Yp(double hundredths) const { return static_cast<int>(std::lround(hundredths * kNOAAPictureHeight / 100.0)); }
    // Some hours after the last observation (08/29/2005 15 UTC), on the UTC clock.
    QDateTime UtcAfterLast(int hours) const
    {
        return QDateTime(QDate(2005, 8, 29), QTime(15, 0), Qt::UTC).addSecs(3600LL * hours);
    }

    TideState tides;
    TrackState track;
    TimeBase time;
    NOAATideBrowserState st;
    NOAATideValueTexts texts;
    RecordingReporter rep;
    QString advisoryKey;
    QString markKey;
};

TEST_F(BrowserGraph, LatestObservationCursorAndValues)
{
    // The last three observations missing: the latest is hour 45.
    for (int h = 46; h <= 48; ++h)
        tides.NOAATideData[1].ObsLevel[h] = kNOAAMissing;
    bool ok = false;
    const QImage img = Draw("tide_browser.png", UtcAfterLast(0), &ok);
    ASSERT_TRUE(ok) << rep.messages.join("\n").toStdString();
    EXPECT_TRUE(rep.messages.isEmpty());
    EXPECT_EQ(st.LatestObs, 45);
    EXPECT_EQ(st.TimeCursor, 45);
    EXPECT_EQ(texts.Obs, "  1.95");
    EXPECT_EQ(texts.Predicted, "  1.45");
    EXPECT_EQ(texts.Residual, "  .5");
    // 15 UTC + 45 h = 12 UTC of 29 August, 07 CDT.
    EXPECT_EQ(texts.Time, "08/29  07 C");
    // The cursor line stands at the latest observation.
    EXPECT_GT(CountIn(img, QRect(X(45) - 1, Yp(30), 3, Yp(30)), qRgb(128, 128, 128)), 20);
    // Observed circles are blue.
    EXPECT_GT(CountIn(img, QRect(X(10) - 8, Yp(16), 16, Yp(62)), kBlue), 5);
    // No closest approach without a track.
    EXPECT_EQ(tides.CPAOffset, 169);

    // A cursor in the extended part: observed and residual not available.
    st.TimeCursor = 50;
    const QImage moved = Draw("tide_browser_cursor50.png", UtcAfterLast(0));
    // With the cursor moved away the green ticks of the latest observation show.
    EXPECT_GT(CountIn(moved, QRect(X(45) - 1, Yp(73), 3, Yp(5)), qRgb(0, 255, 0)), 3);
    EXPECT_EQ(st.TimeCursor, 50) << "the same gage keeps its cursor";
    EXPECT_EQ(texts.Obs, " N/A");
    EXPECT_EQ(texts.Residual, " N/A");
    EXPECT_EQ(texts.Time, st.Labels.FcstHourLabels[50].left(2) + "/" + st.Labels.FcstHourLabels[50].mid(2, 2) + "  " +
                              st.Labels.FcstHourLabels[50].right(4));
    EXPECT_FALSE(texts.Predicted.contains("N/A"));
    // Past the frame the cursor is clamped to its last hour.
    st.TimeCursor = 500;
    Draw("tide_browser_cursor_end.png", UtcAfterLast(0));
    EXPECT_EQ(st.TimeCursor, 77);
}

TEST_F(BrowserGraph, DataAgeWarnings)
{
    struct Case {
        const char* png;
        int hoursOld;
        QRect where;  // hundredths
        bool red;
    };
    const Case cases[] = {{"tide_browser_age30.png", 30, QRect(9, 20, 40, 6), false},
                          {"tide_browser_age40.png", 40, QRect(9, 20, 40, 6), true},
                          {"tide_browser_age80.png", 80, QRect(35, 20, 30, 6), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        const QImage img = Draw(c.png, UtcAfterLast(c.hoursOld));
        const QRect px(c.where.x() * kNOAAPictureWidth / 100, Yp(c.where.y()),
                       c.where.width() * kNOAAPictureWidth / 100, Yp(c.where.height()));
        EXPECT_EQ(Reddish(img, px) > 10, c.red);
    }

    // The same instant on a computer whose clock runs in Japan's zone, nine
    // hours from UTC and fourteen from the display zone: still 30 hours old,
    // no warning.
    const QDateTime tokyo = UtcAfterLast(30).toOffsetFromUtc(9 * 3600);
    const QImage img = Draw("tide_browser_age30_tokyo.png", tokyo);
    EXPECT_LE(Reddish(img, QRect(9 * kNOAAPictureWidth / 100, Yp(20), 40 * kNOAAPictureWidth / 100, Yp(6))), 10);
}

// The mark belongs to the advisory it was computed for: another advisory
// (or storm) computes it again, here to "none" as no track is loaded, while
// the same advisory keeps it and the chosen hour stays where it was.
TEST_F(BrowserGraph, ClosestApproachFollowsTheAdvisory)
{
    tides.LastGraphGage = 1;
    tides.CPAOffset = 60;
    markKey = advisoryKey = QStringLiteral("K_2005.STM|26");
    st.TimeCursor = 20;
    Draw("tide_browser_cpa_same.png", UtcAfterLast(0));
    EXPECT_EQ(tides.CPAOffset, 60);
    advisoryKey = QStringLiteral("K_2005.STM|27");
    Draw("tide_browser_cpa_next.png", UtcAfterLast(0));
    EXPECT_EQ(tides.CPAOffset, 169);
    EXPECT_EQ(markKey, advisoryKey);
    EXPECT_EQ(st.TimeCursor, 20);
}

TEST_F(BrowserGraph, ClosestApproachMarkInsideTheFrame)
{
    struct Case {
        int cpa, step;
        bool marked;
    };
    const Case cases[] = {{40, 6, false}, {60, 6, true}, {100, 6, false}, {100, 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cpa << " h, step " << c.step);
        tides.LastGraphGage = 1;  // the same gage: the mark is kept
        tides.CPAOffset = c.cpa;
        st.TimeFrameStep = c.step;
        const QImage img = Draw("tide_browser_cpa.png", UtcAfterLast(0));
        const int red = c.cpa < 13 * c.step ? CountIn(img, QRect(X(c.cpa) - 1, Yp(17), 3, Yp(7)), kRed) : 0;
        EXPECT_EQ(red > 3, c.marked);
    }
}

TEST_F(BrowserGraph, GageWithoutDataDrawsNothing)
{
    NOAATideGageRec other;
    other.GageName = QStringLiteral("Bay Waveland Yacht Club, MS").leftJustified(50);
    tides.NOAATideGages.push_back(other);
    tides.NOAATideData.push_back(NOAATideDataRec{});
    tides.NOAATideGageCount = 2;
    tides.LastGraphGage = 1;
    tides.SelNOAAGage = 2;
    bool ok = true;
    const QImage img = Draw("tide_browser_nodata.png", UtcAfterLast(0), &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_EQ(rep.messages[0], " No Current NOAA Data found for gage \n" + other.GageName);
    EXPECT_EQ(tides.SelNOAAGage, 1);
    EXPECT_EQ(CountIn(img, img.rect(), qRgb(255, 255, 255)), img.width() * img.height());

    // No predicted level in hours 1..48: the datum shift is undefined.
    tides.SelNOAAGage = 1;
    tides.NOAATideData[1].PredLevel.fill(kNOAAMissing);
    rep.messages.clear();
    Draw("tide_browser_nopred.png", UtcAfterLast(0), &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].endsWith("\nwas generated in DoNOAATideGraph"));
}

// A gage without data opened on first (no gage drawn before) sends the pick
// back to no gage at all: the next drawing (the window used to draw twice)
// draws nothing and says nothing, no "Subscript out of range".
TEST_F(BrowserGraph, NoGagePickedDrawsNothingSilently)
{
    tides.NOAATideData[1] = NOAATideDataRec{};
    tides.LastGraphGage = 0;
    bool ok = true;
    Draw("tide_browser_first_nodata.png", UtcAfterLast(0), &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].startsWith(" No Current NOAA Data found for gage "));
    EXPECT_EQ(tides.SelNOAAGage, 0);
    for (int pick : {0, 2, -1}) {
        SCOPED_TRACE(pick);
        tides.SelNOAAGage = static_cast<int16_t>(pick);
        rep.messages.clear();
        const QImage img = Draw("tide_browser_nogage.png", UtcAfterLast(0), &ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(rep.messages.isEmpty()) << rep.messages.join("\n").toStdString();
        EXPECT_EQ(CountIn(img, img.rect(), qRgb(255, 255, 255)), img.width() * img.height());
    }
}

// Stand-in levels say SAMPLE DATA on the picture (in red at the right of the
// title line); real data say nothing there.
TEST_F(BrowserGraph, SampleDataAreSaidOnTheGraph)
{
    const QRect titleRight(kNOAAPictureWidth * 55 / 100, 0, kNOAAPictureWidth * 37 / 100, Yp(9));
    for (bool sample : {false, true}) {
        SCOPED_TRACE(sample);
        tides.NOAATideData[1].Sample = sample;
        bool ok = false;
        const QImage img = Draw(sample ? "tide_browser_sample.png" : "tide_browser_real.png", UtcAfterLast(0), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(Reddish(img, titleRight) > 30, sample);
    }
    // A long gage name: the note stands after it rather than over it, and
    // ends before the MSL caption.
    tides.NOAATideGages[1].GageName = QStringLiteral("New Canal USCG station, Lake Pontchartrain, Louisi");
    const QImage img = Draw("tide_browser_sample_long.png", UtcAfterLast(0));
    int firstRed = img.width(), lastRed = 0, lastDark = 0;
    const int msl = img.width() * 93 / 100;
    for (int x = 0; x < msl; ++x)
        for (int y = 0; y < Yp(9); ++y) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 120) {
                firstRed = std::min(firstRed, x);
                lastRed = x;
            } else if (qGray(p) < 100 && qRed(p) < 100) {
                lastDark = x;
            }
        }
    EXPECT_GT(Reddish(img, QRect(0, 0, img.width(), Yp(9))), 30);
    EXPECT_LT(lastDark, firstRed) << "the title's ink ends before the note's";
    EXPECT_LT(lastRed, msl - 2) << "the note ends before the MSL caption";
}

// The legend's closest-approach arrow stands after its text "... (if within
// Time Frame)", not over its last letters.
TEST_F(BrowserGraph, LegendArrowFollowsItsText)
{
    const QImage img = Draw("tide_browser_legend.png", UtcAfterLast(0));
    int firstRed = img.width(), lastDark = 0;
    for (int x = img.width() / 2; x < img.width(); ++x)
        for (int y = Yp(88); y < Yp(97) && y < img.height(); ++y) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 120 && qBlue(p) < 120)
                firstRed = std::min(firstRed, x);
            else if (qGray(p) < 128)
                lastDark = std::max(lastDark, x);
        }
    ASSERT_LT(firstRed, img.width()) << "no arrow";
    EXPECT_LT(lastDark, firstRed - 1);
}

TEST(BrowserScale, LadderAndPatterns)
{
    struct Rung {
        float r, step;
    };
    for (const Rung& c : {Rung{0, 0.2f}, Rung{1.0f, 0.2f}, Rung{1.2f, 0.3f}, Rung{5.0f, 1.0f}, Rung{6.5f, 1.4f},
                          Rung{10.0f, 2}, Rung{12, 3}, Rung{45, 9}})
        EXPECT_FLOAT_EQ(NOAAScaleLadder(c.r), c.step) << c.r;

    struct Pat {
        double v;
        int decimals;
        bool forced;
        const char* text;
    };
    for (const Pat& p :
         {Pat{1.48, 1, false, "1.5"}, Pat{0.3, 1, false, ".3"}, Pat{-0.34, 1, false, "-.3"}, Pat{2.0, 1, false, "2."},
          Pat{2.0, 1, true, "2.0"}, Pat{0, 1, true, ".0"}, Pat{-99.99, 2, false, "-99.99"}, Pat{0.5, 2, false, ".5"}})
        EXPECT_EQ(NOAAHashPattern(p.v, p.decimals, p.forced), p.text) << p.v;
}

}  // namespace
