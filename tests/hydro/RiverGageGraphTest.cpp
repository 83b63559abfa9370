// The river gage graph: the stage range and automatic step, the scale
// buttons, the row label form, and the graph drawn offscreen (observed and
// forecast dots, the flood line, the age warnings, a new gage resetting the
// chosen scale); the impacts and crests views.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include "hydro/RiverGageGraph.h"
#include "support/TestSupport.h"

namespace {

// Builds a gage with the given stages, newest first from index 0. HasData is set because these
// stages stand for a record that was read; the stages not listed keep their defaults, and there is
// no forecast until a test adds one.
RiverGageRec Observed(std::initializer_list<float> stages)
{
    RiverGageRec g;
    g.NWSId = QStringLiteral("HOUT2");
    g.LocationName = QStringLiteral("Buffalo Bayou at Houston").leftJustified(35);
    g.HasData = -1;
    size_t k = 0;
    for (float s : stages)
        g.ObservedStages[k++] = s;
    return g;
}

TEST(RiverGraphRange, AutomaticStepAndBottom)
{
    RiverGageRec none;
    RiverGageRec tenToEleven = Observed({11.0f, 10.5f, 10.0f});
    // 5.005 feet is just over 5 and already takes the 4-foot step, the same as the 9 feet of the
    // no-data range, whereas 3.5 feet takes 2 in the drawing test below.
    RiverGageRec band = Observed({15.005f, 10.0f});
    RiverGageRec negative = Observed({-5.0f, 0.0f, -2.0f});
    negative.CategoryStages[1] = 3.0f;
    RiverGageRec zeroForecast = Observed({4.0f, 5.0f});
    struct Case {
        const char* name;
        const RiverGageRec* g;
        float step;
        int index;
        float bottom;
    };
    const Case cases[] = {
        {"no data: 1..10 feet", &none, 4.0f, 6, -4.0f},
        {"10 to 11 feet", &tenToEleven, 0.4f, 2, 9.2f},
        {"a range of 5.005 feet", &band, 4.0f, 6, 3.0f},
        {"stages at or below 0 with category stage 1", &negative, 18.0f, 11, -44.0f},
        {"a forecast of zeros counts as none", &zeroForecast, 0.4f, 2, 3.2f},
    };
    for (const Case& c : cases) {
        // The bottom is the middle of the range less half a step, rounded to a whole foot, less
        // two more steps. For 10 to 11 feet: 10.5 - 0.2 rounds to 10, and 10 - 0.8 = 9.2.
        const RiverGraphRange r = ComputeRiverGraphRange(*c.g);
        EXPECT_FLOAT_EQ(r.AutoStep, c.step) << c.name;
        EXPECT_EQ(r.AutoIndex, c.index) << c.name;
        EXPECT_FLOAT_EQ(r.Bottom, c.bottom) << c.name;
    }
    EXPECT_TRUE(RiverGageNoForecast(zeroForecast));
    // Row labels of the no-data graph: top 16, four rows down by 4 feet.
    const float top = -4.0f + 5 * 4.0f;
    // From the top at 16 the rows fall by 4 to 12, 8, 4 and 0. A value below 1 is written without
    // its leading zero, so 0 reads ".0".
    const char* rows[] = {"12.0", "8.0", "4.0", ".0"};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(GraphStageText(top - i * 4.0f), QLatin1String(rows[i - 1]));
    EXPECT_EQ(GraphStageText(0.4), QStringLiteral(".4"));
    EXPECT_EQ(GraphStageText(-4), QStringLiteral("-4.0"));
    EXPECT_EQ(GraphStageText(109.6), QStringLiteral("109.6"));
}

TEST(RiverScaleButtons, UpAndDownAroundTheAutomaticStep)
{
    // Eleven presses bring a default scale to index 11, the end of the step table, where the step
    // is 9 feet.
    RiverGraphScale s;
    for (int i = 0; i < 11; ++i)
        RiverScaleUp(s);
    EXPECT_EQ(s.ScaleStepIndex, 11);
    EXPECT_FLOAT_EQ(s.ScaleStep, 9.0f);
    RiverScaleUp(s);
    EXPECT_EQ(s.ScaleStepIndex, 11) << "held at the top";

    // Automatic step 0.4 (index 2, whose table value is 0.5).
    RiverGraphScale a{0.4f, 2, 0.4f, 1};
    RiverScaleUp(a);
    EXPECT_FLOAT_EQ(a.ScaleStep, 1.0f);
    // Going down returns to index 2 but takes the table's 0.5, not the automatic 0.4 it started
    // from. This is allowed because 0.5 is not below 0.4; the entry before it would be, so the
    // next press returns false and changes nothing.
    EXPECT_TRUE(RiverScaleDown(a));
    EXPECT_FLOAT_EQ(a.ScaleStep, 0.5f);
    EXPECT_FALSE(RiverScaleDown(a)) << "below the automatic step: refused";
    EXPECT_FLOAT_EQ(a.ScaleStep, 0.5f);
    EXPECT_EQ(a.ScaleStepIndex, 2);

    RiverGraphScale big{12.0f, 11, 12.0f, 1};
    RiverScaleUp(big);
    EXPECT_FLOAT_EQ(big.ScaleStep, 9.0f) << "the top of the table is smaller than a 12-foot automatic step";
}

// Draws into an image in memory and inspects its pixels. Each Draw starts a new white image, but
// scale lives on between calls, as the test of the chosen scale requires.
class RiverGraph : public testing::Test {
protected:
    void SetUp() override
    {
        // Drawing text needs a QGuiApplication, and a process may have just one. It is static,
        // like argc and argv, because Qt keeps referring to those arguments for as long as the
        // application exists.
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_hydro_rivers_graph";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }
    void Draw(const RiverGageRec& g, int slot, std::optional<int> age, const char* png)
    {
        image = QImage(RiverPictureSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        RiverGraphInputs in;
        in.Gage = &g;
        in.Slot = slot;
        in.AgeHours = age;
        DrawRiverGraph(p, in, scale);
        // Painting has to end before the image is saved and its pixels are read.
        p.end();
        image.save(QDir(testsupport::TestOutputDir()).filePath(QLatin1String(png)));
    }
    // Red text is antialiased: count pixels that are clearly red.
    int Reddish(double u0, double v0, double u1, double v1) const
    {
        const double u = image.width() / 100.0, v = image.height() / 100.0;
        int n = 0;
        for (int x = int(u0 * u); x <= int(u1 * u); ++x)
            for (int y = int(v0 * v); y <= int(v1 * v); ++y) {
                // The box edges are inclusive, so a box reaching 100 would touch the column or row
                // just past the image.
                if (!image.valid(x, y))
                    continue;
                const QRgb c = image.pixel(x, y);
                n += qRed(c) > 180 && qGreen(c) < 120 && qBlue(c) < 120;
            }
        return n;
    }
    // Pixels of a colour in a box given in hundredths of the picture.
    int Count(double u0, double v0, double u1, double v1, QRgb c) const
    {
        // One hundredth of the picture's width and height, the units in which the graph's frame is
        // described in these tests.
        const double u = image.width() / 100.0, v = image.height() / 100.0;
        int n = 0;
        for (int x = int(u0 * u); x <= int(u1 * u); ++x)
            for (int y = int(v0 * v); y <= int(v1 * v); ++y)
                n += image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
        return n;
    }
    QImage image;
    RiverGraphScale scale;
};

TEST_F(RiverGraph, DotsLinesAndWarnings)
{
    RiverGageRec g = Observed({18.0f, 17.8f, 17.5f});
    g.FloodStage = 20.0f;
    // Forecast stages are six hours apart: index 2 is looked for 12 hours after the data time, at
    // hour 48.
    g.ForecastStages[1] = 19.0f;
    g.ForecastStages[2] = 21.0f;
    Draw(g, 1, 0, "river_graph.png");
    const double u = image.width() / 100.0, v = image.height() / 100.0;
    // Range 17.5..21 (3.5 ft): automatic step 2 feet; bottom CInt(19.25 - 1) - 4 = 14, top 24.
    EXPECT_FLOAT_EQ(scale.ScaleStep, 2.0f);
    // Stage 14 lies at 78 hundredths of the height and stage 24 at 16, so 10 feet span 62. Flood
    // stage 20 is therefore at 78 - 6 * 6.2 = 40.8.
    auto yOf = [&](double s) { return 78 * v - (s - 14.0) * (62 * v / 10.0); };
    // The frame is 85 hundredths wide for 156 hours: 36 before the data time and 120 after it.
    const double hour = 85 * u / 156;
    // The newest observation sits on the data-time line (hour 36).
    const QPoint latest(int(7 * u + 36 * hour), int(yOf(18.0)));
    EXPECT_EQ(image.pixel(latest) & 0xFFFFFF, 0x0000FFu) << "blue observed dot";
    const QPoint fcst(int(7 * u + 48 * hour), int(yOf(21.0)));
    EXPECT_EQ(image.pixel(fcst) & 0xFFFFFF, 0x00FF00u) << "green forecast dot 12 hours on";
    int black = 0;
    // Samples the flood line's row at every fifth pixel, so dots or text crossing the line in a
    // few places do not fail the check.
    for (int x = int(20 * u); x < int(80 * u); x += 5)
        black += (image.pixel(x, int(std::lround(yOf(20.0)))) & 0xFFFFFF) == 0;
    EXPECT_GT(black, 8) << "flood stage line";
    EXPECT_EQ(Reddish(30, 30, 70, 40), 0) << "fresh data: no warning";

    Draw(g, 1, 80, "river_graph_outdated.png");
    EXPECT_GT(Reddish(34, 32, 70, 42), 20) << "DATA IS OUTDATED";
    Draw(g, 1, 40, "river_graph_caution.png");
    EXPECT_GT(Reddish(8, 70, 45, 78), 20) << "CAUTION text";
    // At 40 hours the caution replaces the outdated warning; the two are not shown together.
    EXPECT_EQ(Reddish(34, 32, 70, 42), 0);
}

TEST_F(RiverGraph, ChosenScaleKeptForTheGageAndResetForAnother)
{
    RiverGageRec g = Observed({10.0f, 10.5f, 11.0f});
    Draw(g, 3, 0, "river_graph_scale.png");
    EXPECT_EQ(scale.ScaleStepIndex, 2);
    RiverScaleUp(scale);
    Draw(g, 3, 0, "river_graph_scale.png");
    EXPECT_FLOAT_EQ(scale.ScaleStep, 1.0f) << "same gage: the chosen step stays";
    // The same record under another slot number. The reset follows the slot, not the gage's
    // contents, so the chosen step of 1.0 gives way to the automatic 0.4.
    Draw(g, 4, 0, "river_graph_scale.png");
    EXPECT_FLOAT_EQ(scale.ScaleStep, 0.4f) << "another gage: automatic again";
}

TEST_F(RiverGraph, NoDataDrawsTheFrame)
{
    // A default record has no data, and the missing age stands for a data time that is not known.
    RiverGageRec g;
    g.NWSId = QStringLiteral("NODT2");
    Draw(g, 1, std::nullopt, "river_graph_nodata.png");
    EXPECT_EQ(Count(7, 16, 92, 78, qRgb(0, 0, 255)), 0) << "no dots";
    EXPECT_GT(Count(55, 71, 90, 76, qRgb(128, 128, 128)), 10) << "NO RIVER GAGE DATA";
}

TEST_F(RiverGraph, ImpactsAndCrestsSkipBlankLines)
{
    RiverGageRec g = Observed({});
    // Lines of blanks, not empty strings, as the padded texts of a configuration would be. The
    // views must recognise these as blank too.
    for (QString& s : g.Impacts)
        s = QString(90, ' ');
    for (QString& s : g.Crests)
        s = QString(40, ' ');
    for (QString& s : g.LowWaters)
        s = QString(40, ' ');
    image = QImage(RiverPictureSize(), QImage::Format_RGB32);
    // Counts picture rows holding at least one dark pixel. The result grows with the number of
    // text lines and not with their length.
    auto rowsWithInk = [this] {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
            rows += ink;
        }
        return rows;
    };
    {
        // The inner block destroys the painter before rowsWithInk reads the image.
        QPainter p(&image);
        DrawRiverImpacts(p, g);
    }
    const int titleOnly = rowsWithInk();
    EXPECT_GT(titleOnly, 5);
    // Entries 1 and 3 are filled with a blank one between them, so the view has to pass over a gap
    // and not stop at it.
    g.Crests[1] = QStringLiteral("32.5 ft on 06/09/2001").leftJustified(40);
    g.Crests[3] = QStringLiteral("28.1 ft on 10/18/1994").leftJustified(40);
    {
        QPainter p(&image);
        DrawRiverCrests(p, g);
    }
    image.save(QDir(testsupport::TestOutputDir()).filePath(QStringLiteral("river_crests.png")));
    const int withCrests = rowsWithInk();
    EXPECT_GT(withCrests, titleOnly + 8) << "two crest lines";
}

}  // namespace
