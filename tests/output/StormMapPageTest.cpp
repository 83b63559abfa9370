// The map page: where the picture lands on portrait and landscape pages and
// which lines follow it by display mode, briefing display and alternate track.

#include <gtest/gtest.h>

#include <iterator>

#include <QImage>

#include "core/Settings.h"
#include "output/DisplayPicturePage.h"
#include "output/GreyPrintPicture.h"
#include "output/StormMapPage.h"

namespace {

StormMapPageInputs Inputs(int mode)
{
    StormMapPageInputs in;
    in.DisplayMode = mode;
    in.AdvyIssueTimeText = QStringLiteral("8/28/2005 10:00 PM CDT");
    in.MapAspect = 0.7;
    return in;
}

const PrintOp& PictureOf(const ReportPrinter& p)
{
    for (const PrintOp& op : p.Pages()[0].ops)
        if (op.kind == PrintOp::Picture)
            return op;
    static PrintOp none;
    ADD_FAILURE() << "no picture";
    return none;
}

}  // namespace

// The picture is as large as the page holds it with its lines under it:
// across the printable width, or centred and as high as the page leaves it;
// a portrait page keeps a gap of a twentieth of the picture above it.
TEST(StormMapPage, PictureFillsThePageAboveItsLines)
{
    // The lead line and a blank at 10 pt, three notes and a blank at 12 pt
    // bold, the error line at 10 pt.
    const double notes = 3 * ArialLineHeightTwips(10) + 4 * ArialLineHeightTwips(12);
    struct Case {
        double w, h, aspect;
        double picW, picH, top;
    };
    const double tallH = (14400 - notes) / 1.05;
    const Case cases[] = {
        {10800, 14400, 0.7, 10800, 7560, 7560 / 20.0},                 // portrait, room to spare
        {14400, 10800, 0.47, 14400, 14400 * 0.47, 0},                  // a wide map on a landscape page
        {14400, 10800, 0.7, (10800 - notes) / 0.7, 10800 - notes, 0},  // landscape, height-bound
        {10800, 14400, 1.5, tallH / 1.5, tallH, tallH / 20.0},         // a tall map on portrait
        {10000, 10000, 0.5, 10000, 5000, 250},
    };
    for (const Case& c : cases) {
        ReportPrinter p(c.w, c.h);
        StormMapPageInputs in = Inputs(1);
        in.MapAspect = c.aspect;
        LayOutStormMapPage(p, in);
        const PrintOp& pic = PictureOf(p);
        EXPECT_NEAR(pic.X2, c.picW, 1e-6) << c.w << "x" << c.h << " " << c.aspect;
        EXPECT_NEAR(pic.Y2, c.picH, 1e-6);
        EXPECT_NEAR(pic.X, (c.w - c.picW) / 2, 1e-6);
        EXPECT_NEAR(pic.Y, c.top, 1e-6);
        EXPECT_NEAR(pic.Y2 / pic.X2, c.aspect, 1e-9);
        // the lead line right under the picture, the last line on the page
        const QStringList t = p.PageTexts(0);
        ASSERT_FALSE(t.isEmpty());
        EXPECT_EQ(t[0], "Any active forecast track shown (dots) is based on Advisory issued 8/28/2005 10:00 PM CDT");
        EXPECT_DOUBLE_EQ(p.Pages()[0].ops[1].Y, c.top + c.picH);
        EXPECT_LE(p.CurrentY, c.h + 1e-6);
    }
}

TEST(StormMapPage, LinesByModeBriefingAndAlternateTrack)
{
    struct Case {
        int mode;
        int16_t briefing, alt, kind;
        std::vector<QString> lines;
    };
    const QString lead = "Any active forecast track shown (dots) is based on Advisory issued 8/28/2005 10:00 PM CDT";
    const QString std1 = "The projected track(s), shown in dots, are the official Hurricane Center Advisory";
    const QString err4 =
        "(Average forecast error = at 12hours..47 miles    24hrs..88 mi.    36hrs..127 mi.    "
        "48hrs..166 mi.    72hrs..249 mi.)";
    const Case cases[] = {
        {1, 0, 0, 0, {lead, "", std1, MapNoteLines(1)[1], MapNoteLines(1)[2], "", err4}},
        {3,
         0,
         0,
         0,
         {lead, "", "The projected Wind Swaths shown here, are the official Hurricane Center Advisory",
          MapNoteLines(1)[1], MapNoteLines(1)[2], "", err4}},
        {6,
         0,
         0,
         0,
         {lead, "", std1, MapNoteLines(6)[1], MapNoteLines(6)[2],
          "60 percent that the storm will track within the swath during the forecast period."}},
        {8, 0, 0, 0, {"  ", "", "", "", "", ""}},
        {9, 0, 0, 0, {"  ", "", "", "", "", ""}},
        {6, -1, 0, 0, {}},  // briefing: the picture only
        {6, -1, -1, 2, {"This is an ALTERNATE TRACK using Average Error RIGHT (NOT official forecast!!)", ""}},
        {1,
         0,
         -1,
         3,
         {"This is an ALTERNATE TRACK using DIRECT HIT on FL Dade                 (NOT official forecast!!)", ""}},
        {1, 0, -1, 0, {lead, ""}},  // an unknown kind keeps the lead line
    };
    for (const Case& c : cases) {
        ReportPrinter p(10800, 14400);
        StormMapPageInputs in = Inputs(c.mode);
        in.BriefingMode = c.briefing;
        in.AltTrackActive = c.alt;
        in.AltTrackKind = c.kind;
        in.AltTrackPlace = QStringLiteral("FL ") + QStringLiteral("Dade").leftJustified(20);
        LayOutStormMapPage(p, in);
        const QStringList t = p.PageTexts(0);
        ASSERT_EQ(t.size(), static_cast<qsizetype>(c.lines.size())) << c.mode << " " << c.briefing << " " << c.alt;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(t[static_cast<qsizetype>(i)], c.lines[i]) << c.mode << " line " << i;
    }
}

TEST(StormMapPage, FontsOfTheNoteLinesAndTheColourMode)
{
    ReportPrinter p(10800, 14400);
    StormMapPageInputs in = Inputs(1);
    in.PrintInColor = -1;
    LayOutStormMapPage(p, in);
    EXPECT_EQ(p.ColorMode, -1);
    std::vector<PrintFont> fonts;
    for (const PrintOp& op : p.Pages()[0].ops)
        if (op.kind == PrintOp::Text)
            fonts.push_back(op.font);
    ASSERT_EQ(fonts.size(), 7u);
    EXPECT_EQ(fonts[2], (PrintFont{12, true}));
    EXPECT_EQ(fonts[4], (PrintFont{12, true}));
    EXPECT_EQ(fonts[6], (PrintFont{10, false}));

    ReportPrinter q(10800, 14400);
    in = Inputs(7);
    LayOutStormMapPage(q, in);
    EXPECT_EQ(q.ColorMode, 0);
    EXPECT_EQ(q.Pages()[0].ops.back().font, (PrintFont{12, true}));  // line 4 of mode 7 is bold 12 pt
}

TEST(DisplayPicturePage, StretchedToFourByThree)
{
    struct Case {
        double w, h, top;
    };
    for (const Case& c : {Case{10800, 14400, 10800 * 0.75 / 20}, Case{14400, 10800, 0}}) {
        ReportPrinter p(c.w, c.h);
        LayOutDisplayPicturePage(p, 0);
        const PrintOp& pic = PictureOf(p);
        EXPECT_DOUBLE_EQ(pic.Y, c.top);
        EXPECT_DOUBLE_EQ(pic.X2, c.w);
        EXPECT_DOUBLE_EQ(pic.Y2, c.w * 0.75);
        EXPECT_EQ(p.ColorMode, 0);
    }
}

namespace {

// One pixel of each kind through the greyscale page's conversion.
TEST(GreyPrintPicture, EachClassItsGreyAndTheRestItsBrightness)
{
    GreyPrintColours c;
    c.HurricaneWarning = LegacyRGB(100, 0, 100, true);
    c.HurricaneWatch = LegacyRGB(180, 0, 180, true);
    c.TSWarning = LegacyRGB(0, 0, 150, true);
    c.TSWatch = LegacyRGB(0, 100, 100, true);
    c.Wind34 = LegacyRGB(120, 120, 255, true);
    c.Wind50 = LegacyRGB(255, 255, 0, true);
    c.Wind64 = LegacyRGB(255, 0, 0, true);
    const struct {
        const char* what;
        QRgb in;
        int grey;
    } rows[] = {
        {"hurricane warning", qRgb(100, 0, 100), kGreyPrintLevels[0]},
        {"hurricane watch", qRgb(180, 0, 180), kGreyPrintLevels[1]},
        {"tropical storm warning", qRgb(0, 0, 150), kGreyPrintLevels[2]},
        {"tropical storm watch", qRgb(0, 100, 100), kGreyPrintLevels[3]},
        {"34-kt ring", qRgb(120, 120, 255), kGreyPrintLevels[4]},
        {"50-kt ring", qRgb(255, 255, 0), kGreyPrintLevels[5]},
        {"64-kt ring", qRgb(255, 0, 0), kGreyPrintLevels[6]},
        {"the edge of a smooth watch stripe", qRgb(170, 10, 172), kGreyPrintLevels[1]},
        {"black lines and text", qRgb(0, 0, 0), 0},
        {"white paper", qRgb(255, 255, 255), 255},
        {"land", qRgb(180, 255, 180), qGray(180, 255, 180)},
    };
    QImage img(static_cast<int>(std::size(rows)), 1, QImage::Format_RGB32);
    for (int i = 0; i < img.width(); ++i)
        img.setPixel(i, 0, rows[i].in);
    const QImage grey = GreyPrintPicture(img, c);
    for (int i = 0; i < img.width(); ++i) {
        EXPECT_EQ(grey.pixel(i, 0), qRgb(rows[i].grey, rows[i].grey, rows[i].grey)) << rows[i].what;
    }

    // The B+W page draws its rings black: black stays black.
    c.Wind34 = c.Wind50 = c.Wind64 = LegacyRGB(0, 0, 0, true);
    QImage line(1, 1, QImage::Format_RGB32);
    line.setPixel(0, 0, qRgb(0, 0, 0));
    EXPECT_EQ(GreyPrintPicture(line, c).pixel(0, 0), qRgb(0, 0, 0));
}

}  // namespace
