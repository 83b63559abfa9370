// The text products: formatters, template expansion and line writing, each
// product's choice of advisories, special lines and failures, and the
// forecast/advisory of Katrina 2005 advisory 26 against the official text.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/AdvyRec.h"
#include "core/CoreState.h"
#include "core/LegacyText.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "decoding/AdvisoryDecoder.h"
#include "decoding/TextProductFormat.h"
#include "decoding/TextProductTemplate.h"
#include "decoding/TextProducts.h"
#include "support/TestSupport.h"

namespace {

// A full advisory at 25.0N 80.0W, 0300 UTC 15 September 2005.
AdvyRec Advisory(int number, int kind = 1)
{
    AdvyRec r;
    r.StormName = QStringLiteral("TESTNAME    ");
    r.AdvyKind = static_cast<int16_t>(kind);
    r.AdvyNumber = static_cast<int16_t>(number);
    r.StormType = 3;
    r.AdvyYear = 2005;
    r.AdvyMonth = 9;
    r.AdvyDay = 15;
    r.AdvyHour = 3;
    r.Pressure = 950;
    r.MoveDir = 99;
    r.Points[0] = AdvyPointRec{100, 25.0f, 80.0f, {}, {}, {}};
    r.Points[1] = AdvyPointRec{100, 26.0f, 81.0f, {}, {}, {}};
    r.Probs[1] = 101;
    return r;
}

// A program folder with one template and the storm's records.
struct Fixture {
    testsupport::TempAppDir app;
    CoreState core;
    RecordingReporter rep;

    Fixture()
    {
        core.AppDir = app.Path();
        core.Time.TZStdOffset = -5;
        core.Time.TZDstOffset = -4;
        core.Time.HourlyTZLabel[1] = QStringLiteral("EDT");
    }
    void Template(const QString& name, const QStringList& lines)
    {
        ASSERT_TRUE(WriteLegacyTextLines(app.File(name), lines));
    }
    void Add(const AdvyRec& r) { core.AdvyRecs[static_cast<size_t>(++core.AdvyCount)] = r; }
    QStringList Output(const QString& name) const
    {
        const QByteArray bytes = testsupport::ReadAll(app.File(name));
        QStringList lines;
        for (const QByteArray& l : SplitLines(bytes))
            lines.append(DecodeWindows1252(l));
        return lines;
    }
    // The lines of the first advisory: after the three opening lines, up to
    // the six closing ones.
    QStringList FirstAdvisory(const QString& name) const
    {
        QStringList lines = Output(name).mid(3);
        return lines.mid(0, lines.size() - 6);
    }
};

const QStringList kOpening{QStringLiteral("  "), QStringLiteral("  "), QStringLiteral("  ")};

// Breakpoints: area 1 has A1, A2, A3; area 2 has B1.
ReferenceTables Breakpoints()
{
    ReferenceTables t;
    auto add = [&](const char* name, int area) {
        WarnPointRec w;
        w.Name = QString::fromLatin1(name).leftJustified(kWarnPointNameWidth);
        w.Area = static_cast<int16_t>(area);
        t.WarnPoints.push_back(w);
    };
    add("  CAPE ONE", 1);
    add("BAY BEE", 2);
    add("PORT TWO", 1);
    add("THIRD POINT", 1);
    return t;
}

void AddWarning(AdvyRec& r, int entry, int type, int from, int to, int area = 1)
{
    r.WarnType[static_cast<size_t>(entry)] = static_cast<int16_t>(type);
    r.WarnFrom[static_cast<size_t>(entry)] = static_cast<int16_t>(from);
    r.WarnTo[static_cast<size_t>(entry)] = static_cast<int16_t>(to);
    r.WarnArea[static_cast<size_t>(entry)] = static_cast<int16_t>(area);
}

}  // namespace

// ---------------------------------------------------------------- formatters

TEST(TextProductFormat, FieldsOfTheBulletins)
{
    struct Case {
        QString got, want;
    };
    const Case cases[] = {
        {NumberField(100, 3), "100"},
        {NumberField(123, 2), "23"},
        {NumberField(5, 2), " 5"},
        {NumberField(0, 3), "  0"},
        {ZTimeText(0), "0000"},
        {ZTimeText(21), "2100"},
        // Fault: the sign of a southern latitude was dropped and an east
        // longitude printed as its west-positive value (216.7 for 143.3 E).
        {LatText(25.3), "25.3N"},
        {LatText(5.3), " 5.3N"},
        {LatText(0.4), "  .4N"},
        {LatText(-12.5), "12.5S"},
        {LatText(-0.04), "  .0N"},
        {LatText(28.35f), "28.4N"},
        {LonText(100.04), "100.0W"},
        {LonText(80), " 80.0W"},
        {LonText(100.5), "100.5W"},
        {LonText(180), "180.0W"},
        {LonText(216.7f), "143.3E"},
        {LonText(359.5), "   .5E"},
        {LonText(-20.5), " 20.5E"},
        {LonText(0), "   .0W"},
        {LocalTimePhrase(0), "12 AM"},
        {LocalTimePhrase(9), "9 AM"},
        {LocalTimePhrase(12), "12 PM"},
        {LocalTimePhrase(17), "5 PM"},
        {MonthWord(1), "JAN"},
        {MonthWord(12), "DEC"},
        {DayOfWeekWord(QDate(2005, 8, 29)), "MON"},
        {DayOfWeekWord(QDate(2005, 8, 28)), "SUN"},
        // Fault: single-digit days were written " 1" where the bulletins have "01".
        {DayOfMonthText(QDate(2005, 9, 1)), "01"},
        {DayOfMonthText(QDate(2005, 8, 29)), "29"},
        {CompassWordLong("NNE", "   "), "NORTH-NORTHEAST"},
        {CompassWordLong("", "   "), "   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(TextProductFormat, GustsAndFives)
{
    const std::pair<int, int> gusts[] = {{0, 5},     {100, 120}, {102, 120}, {104, 125},
                                         {110, 130}, {156, 185}, {157, 190}, {200, 190}};
    for (auto [wind, gust] : gusts)
        EXPECT_EQ(GustKt(wind), gust) << wind;
    // Fault: values above 200 were cut to 200 (175 kt is 324 km/h).
    const std::pair<double, int> fives[] = {{115.08, 115}, {187, 185}, {187.5, 185}, {188, 190},
                                            {-3, 0},       {250, 250}, {324.1, 325}, {342.6, 345}};
    for (auto [v, r] : fives)
        EXPECT_EQ(RoundToFive(v), r) << v;
}

TEST(TextProductFormat, MovementSpeedOverNineOrSixHours)
{
    AdvyRec r = Advisory(2);
    EXPECT_EQ(MovementSpeedKt(r), 9);  // 1.379 degrees in 9 hours
    r.AdvyKind = 3;
    EXPECT_EQ(MovementSpeedKt(r), 14);  // the same in 6 hours
}

// ---------------------------------------------------------- template lines

TEST(TextProductTemplate, CodesExpandLeftToRight)
{
    const TextProductCodeTable table = [](const QString& code) -> std::optional<QString> {
        if (code == QLatin1String("[17]"))
            return QStringLiteral("100");
        if (code == QLatin1String("[05]"))
            return QStringLiteral("[17]x");
        if (code == QLatin1String("[66]"))
            return QStringLiteral("[66]");
        return std::nullopt;
    };
    struct Case {
        const char* line;
        const char* want;
        const char* governing;
    };
    const Case cases[] = {
        {"[99] FIRST", " FIRST", "[99]"},  // first code of a run: nothing
        {"WINDS [17] KT", "WINDS 100 KT", "[17]"},
        {"A [17] B [99] C", "A 100 B 100 C", "[99]"},  // unknown: the last value
        {"END [1", "END 100", "[1"},                   // short code at the end of the line
        {"[05]", "100x", "[17]"},                      // a code a value brings in
        {"NO CODES", "NO CODES", "[17]"},              // keeps the governing code
    };
    TextProductRun run;
    for (const Case& c : cases) {
        QString line = QString::fromLatin1(c.line);
        ASSERT_TRUE(ExpandTemplateLine(line, table, run)) << c.line;
        EXPECT_EQ(line, QString::fromLatin1(c.want)) << c.line;
        EXPECT_EQ(run.GoverningCode, QString::fromLatin1(c.governing)) << c.line;
    }
    // A value that brings its own code back would never end.
    QString loop = QStringLiteral("[66]");
    EXPECT_FALSE(ExpandTemplateLine(loop, table, run));
}

// A template written with the letters of the northern and western
// hemispheres after its position codes shows the position's own letters.
TEST(TextProductTemplate, PositionCodesBringTheirHemisphereLetters)
{
    struct Case {
        const char* line;
        double lat, lon;
        const char* want;
    };
    const Case cases[] = {
        {"NEAR [12]N [13]W AT", 25.0, 80.0, "NEAR 25.0N  80.0W AT"},
        {"NEAR [12]N [13]W AT", -12.5, 216.7, "NEAR 12.5S 143.3E AT"},
        {"NEAR [12] [13] AT", -12.5, 216.7, "NEAR 12.5S 143.3E AT"},
        {"NEAR [12]n[13]w", 25.0, 80.0, "NEAR 25.0N 80.0W"},
        {"[14]N", 25.0, 80.0, "XN"},  // other codes keep the letter after them
        // Fault: the public advisory and the probabilities wrote the letter
        // and the template's word ("24.7N NORTH"), a southern position
        // "12.5S NORTH". The word follows the position's own hemisphere.
        {"LATITUDE [12] NORTH...LONGITUDE [13] WEST.", 24.7, 76.7, "LATITUDE 24.7 NORTH...LONGITUDE 76.7 WEST."},
        {"LATITUDE [12] NORTH...LONGITUDE [13] WEST.", -12.5, 216.7, "LATITUDE 12.5 SOUTH...LONGITUDE 143.3 EAST."},
        {"LATITUDE [12] north...LONGITUDE [13] West", 5.3, 100.5, "LATITUDE 5.3 NORTH...LONGITUDE 100.5 WEST"},
        {"[12]SOUTH [13]EAST", 25.0, 80.0, "25.0 NORTH 80.0 WEST"},
        // The letter standing apart keeps the field's columns.
        {"POSITION...[12] N...[13] W.", 24.7, 76.7, "POSITION...24.7 N... 76.7 W."},
        {"POSITION...[12] N...[13] W.", -12.5, 216.7, "POSITION...12.5 S...143.3 E."},
        {"[12] S [13] E", 25.0, 80.0, "25.0 N  80.0 W"},
        // Words that only begin like a hemisphere are text of their own.
        {"[12] NORTHERN [13] WESTWARD", 25.0, 80.0, "25.0N NORTHERN  80.0W WESTWARD"},
        {"[12] NW [13]Wx", 25.0, 80.0, "25.0N NW  80.0WWx"},
    };
    for (const Case& c : cases) {
        TextProductRun run;
        const TextProductCodeTable table = [&](const QString& code) -> std::optional<QString> {
            if (code == QLatin1String("[12]"))
                return LatCodeValue(c.lat, run);
            if (code == QLatin1String("[13]"))
                return LonCodeValue(c.lon, run);
            if (code == QLatin1String("[14]"))
                return QStringLiteral("X");
            return std::nullopt;
        };
        QString line = QString::fromLatin1(c.line);
        ASSERT_TRUE(ExpandTemplateLine(line, table, run)) << c.line;
        EXPECT_EQ(line, QString::fromLatin1(c.want)) << c.line;
    }
}

// Fault: an advisory's eleventh watch/warning entry of one kind was refused
// (ten phrases at most), failing the whole product.
TEST(TextProductTemplate, ElevenPhrasesOfOneKind)
{
    const ReferenceTables tables = Breakpoints();
    AdvyRec r = Advisory(1);
    for (int e = 0; e < kWarnEntryCount; ++e)
        AddWarning(r, e, 1, 1, 2);
    TextProductRun run;
    const std::optional<QStringList> p = WatchWarningPhrases(r, 1, tables, run);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->size(), 11);
    EXPECT_EQ(p->last(), "FROM CAPE ONE TO PORT TWO");
}

TEST(TextProductTemplate, SplitAndWrappedLines)
{
    QStringList out;
    WriteSplitLine(QStringLiteral("a|b|"), out);
    EXPECT_EQ(out, (QStringList{"A", "B", ""}));

    out.clear();
    WriteSplitLine(QStringLiteral("   "), out);
    EXPECT_EQ(out, QStringList{"   "});

    // Blanks at positions 60 and 75 of an 80-character line.
    QString line = QString(80, 'x');
    line[59] = ' ';
    line[74] = ' ';
    out.clear();
    WriteWrappedLine(line, true, out);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], line.left(74).toUpper());
    EXPECT_EQ(out[1], QStringLiteral("XXXXX"));

    QString noBreak = QString(90, 'y');
    noBreak[20] = ' ';
    out.clear();
    WriteWrappedLine(noBreak, true, out);
    EXPECT_EQ(out, QStringList{noBreak.toUpper()});

    out.clear();
    WriteWrappedLine(QStringLiteral("   "), true, out);
    WriteWrappedLine(QStringLiteral("   "), false, out);
    WriteWrappedLine(QString(), false, out);
    EXPECT_EQ(out, (QStringList{"", "   "}));
}

TEST(TextProductTemplate, TooManyLinesOrNoFile)
{
    testsupport::TempAppDir app;
    QStringList lines;
    for (int k = 0; k < 60; ++k)
        lines.append(QStringLiteral("LINE"));
    ASSERT_TRUE(WriteLegacyTextLines(app.File("t.txt"), lines));
    EXPECT_TRUE(ReadProductTemplate(app.File("t.txt"), 60));
    lines.append(QStringLiteral("LINE"));
    ASSERT_TRUE(WriteLegacyTextLines(app.File("t.txt"), lines));
    EXPECT_FALSE(ReadProductTemplate(app.File("t.txt"), 60));
    EXPECT_FALSE(ReadProductTemplate(app.File("none.txt"), 60));
}

// ----------------------------------------------------------- product runs

struct FailureCase {
    const char* templ;
    const char* output;
    bool (*write)(CoreState&, Reporter&);
    int maxLines;
    const char* nameCode;  // the code of the storm name
};

class ProductFailure : public ::testing::TestWithParam<FailureCase> {};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.templ;
}

// A template over its line limit names the template and leaves the earlier
// output as it was; a missing one likewise.
TEST_P(ProductFailure, TemplateErrorsNameTheTemplate)
{
    const FailureCase& c = GetParam();
    Fixture f;
    f.Add(Advisory(1));
    testsupport::WriteAll(f.app.File(c.output), "EARLIER\r\n");
    EXPECT_FALSE(c.write(f.core, f.rep));
    ASSERT_EQ(f.rep.messages.size(), 1);
    EXPECT_EQ(f.rep.messages[0],
              QStringLiteral("The file ") + f.app.File(c.templ) + QStringLiteral(" could not be loaded or had errors"));

    f.Template(c.templ, QStringList(c.maxLines + 1, QString::fromLatin1(c.nameCode)));
    EXPECT_FALSE(c.write(f.core, f.rep));
    ASSERT_EQ(f.rep.messages.size(), 2);
    EXPECT_EQ(f.rep.messages[1], f.rep.messages[0]);
    EXPECT_EQ(f.Output(c.output), QStringList{"EARLIER"});

    f.Template(c.templ, QStringList(c.maxLines, QString::fromLatin1(c.nameCode)));
    f.core.AdvyRecs[1].Probs[1] = 50;
    EXPECT_TRUE(c.write(f.core, f.rep)) << f.rep.messages.join('|').toStdString();
    EXPECT_EQ(f.Output(c.output).value(3), QStringLiteral("TESTNAME"));
}

// A date that does not exist stops the run and names the output.
TEST_P(ProductFailure, ImpossibleDateNamesTheOutput)
{
    const FailureCase& c = GetParam();
    Fixture f;
    f.Template(c.templ, {QString::fromLatin1(c.nameCode)});
    AdvyRec r = Advisory(1);
    r.Probs[1] = 50;
    f.Add(r);
    r.AdvyDay = 31;  // 31 September
    f.Add(r);
    EXPECT_FALSE(c.write(f.core, f.rep));
    ASSERT_EQ(f.rep.messages.size(), 1);
    EXPECT_EQ(f.rep.messages[0], QStringLiteral("The file ") + f.app.File(c.output) +
                                     QStringLiteral(" could not be loaded or had errors"));
    // What came before the error is kept.
    EXPECT_EQ(f.Output(c.output).value(3), QStringLiteral("TESTNAME"));
}

INSTANTIATE_TEST_SUITE_P(Products, ProductFailure,
                         ::testing::Values(FailureCase{"FcstTemp.txt", "FcstAdvy.txt", WriteFcstAdvyText, 100, "[87]"},
                                           FailureCase{"ProbTemp.txt", "Probs.txt", WriteProbsText, 60, "[02]"},
                                           FailureCase{"PubTemp.txt", "PubAdvy.txt", WritePubAdvyText, 100, "[02]"},
                                           FailureCase{"DiscTemp.txt", "Discuss.txt", WriteDiscussText, 100, "[02]"}));

// ------------------------------------------------------- forecast/advisory

TEST(FcstAdvyText, OnlyFullAdvisoriesAreWritten)
{
    Fixture f;
    f.Template("FcstTemp.txt", {QStringLiteral("NUMBER [00]")});
    f.Add(Advisory(5, 3));
    f.Add(Advisory(5, 4));
    ASSERT_TRUE(WriteFcstAdvyText(f.core, f.rep));
    EXPECT_EQ(f.Output("FcstAdvy.txt"), kOpening);

    f.Add(Advisory(5));
    f.Add(Advisory(12));
    ASSERT_TRUE(WriteFcstAdvyText(f.core, f.rep));
    QStringList want = kOpening;
    want << "NUMBER  5"
         << " "
         << " "
         << " "
         << " "
         << " "
         << " ";
    want << "NUMBER 12"
         << " "
         << " "
         << " "
         << " "
         << " "
         << " ";
    EXPECT_EQ(f.Output("FcstAdvy.txt"), want);
    EXPECT_EQ(f.core.Time.StormYearText, QStringLiteral("2005"));
}

TEST(FcstAdvyText, WatchAndWarningLines)
{
    Fixture f;
    f.core.Tables = Breakpoints();
    f.Template("FcstTemp.txt", {"HEAD[00]", "[06]", "[07]", "[08]", "[09]", "TAIL[00]"});
    AdvyRec r = Advisory(1);
    AddWarning(r, 0, 1, 1, 2);
    AddWarning(r, 1, 1, 3, 1, 2);  // area 2 has no third breakpoint: the last name found stands in
    f.Add(r);
    f.Add(Advisory(2));  // no watches or warnings
    ASSERT_TRUE(WriteFcstAdvyText(f.core, f.rep));
    QStringList want = kOpening;
    want << "HEAD 1"
         << "HURRICANE WARNING IN EFFECT FROM CAPE ONE TO PORT TWO"
         << "HURRICANE WARNING IN EFFECT FROM PORT TWO TO BAY BEE"
         << "  "
         << "TAIL 1"
         << " "
         << " "
         << " "
         << " "
         << " "
         << " ";
    want << "HEAD 2"
         << "TAIL 2"
         << " "
         << " "
         << " "
         << " "
         << " "
         << " ";
    EXPECT_EQ(f.Output("FcstAdvy.txt"), want);
}

TEST(FcstAdvyText, RadiiFollowTheirThresholdWind)
{
    Fixture f;
    f.Template("FcstTemp.txt", {"[19]", "[18] [19]", "[20]", "[21]", "[22]", "[72] [74] [75] [76] [77]"});
    AdvyRec r = Advisory(1);
    r.Points[0].MaxWind = 60;
    r.Points[0].R50 = {25, 25, 15, 20};
    r.Points[0].R34 = {100, 90, 15, 20};
    r.Points[5] = AdvyPointRec{45, 30.5f, 85.25f, {}, {}, {}};
    f.Add(r);
    ASSERT_TRUE(WriteFcstAdvyText(f.core, f.rep));
    // A radii code before any threshold-setting code compares against 0.
    const QStringList want{" 70 NONE", "50 KT....... 25NE  25SE  15SW  20NW.", "34 KT.......100NE  90SE  15SW  20NW.",
                           "100NE  90SE  15SW  20NW.",
                           // +96 h left at 0 repeats +72 h (19/0000 UTC).
                           "19 30.5N  85.3W  45  55"};
    EXPECT_EQ(f.FirstAdvisory("FcstAdvy.txt"), want);
}

// The movement an advisory stated comes first (the first advisory has no
// earlier position to take one from); without one it is computed from the
// positions.
TEST(FcstAdvyText, MovementFromThePreviousAdvisory)
{
    Fixture f;
    f.Template("FcstTemp.txt", {"[13]/[14]/[15]/[25]/[26]"});
    AdvyRec first = Advisory(1);
    first.MoveDir = 360;
    first.MoveSpeed = 7;
    f.Add(first);
    AdvyRec second = Advisory(2);
    second.Points[0].Lat = 26.0f;  // due north of the first
    f.Add(second);
    AdvyRec third = second;
    third.AdvyNumber = 3;  // did not move
    f.Add(third);
    ASSERT_TRUE(WriteFcstAdvyText(f.core, f.rep));
    const QStringList out = f.Output("FcstAdvy.txt");
    EXPECT_EQ(out.value(3), QStringLiteral("NORTH/360/ 7/25.0N/ 80.0W"));
    EXPECT_EQ(out.value(10), QStringLiteral("NORTH/360/ 6/25.5N/ 80.0W"));
    EXPECT_EQ(out.value(17), QStringLiteral("NORTH/999/ 6/26.0N/ 80.0W"));
}

// Where the storm file keeps the stated movement it is used for every
// advisory; 99 (an advisory entered by hand) leaves it to the positions,
// for the first advisory along its own +12 h forecast, and with no +12 h
// point there is no speed to give: blanks in both products, not "0 KM/HR".
TEST(TextProducts, StatedMovementBeforePositions)
{
    struct Case {
        int moveDir, moveSpeed;
        bool twelveHourPoint;
        const char* fcst;  // [13]/[14]/[15]
        const char* pub;   // [14]/[15]/[16]
    };
    const Case cases[] = {
        // Stated 310 degrees at 7 kt, though the +12 h point lies north-west.
        {310, 7, true, "NORTHWEST/310/ 7", "NORTHWEST/ 8/13"},
        // A speed without a direction (an exercise storm's line): the
        // direction from the positions, the speed as stored.
        {0, 12, true, "NORTHWEST/315/12", "NORTHWEST/14/22"},
        // Stationary: a speed of 0; the direction from the positions.
        {0, 0, true, "NORTHWEST/315/ 0", "NORTHWEST/ 0/ 0"},
        // Nothing stored: from the now-point to the +12 h point, 9 kt.
        {99, 99, true, "NORTHWEST/315/ 9", "NORTHWEST/10/17"},
        {99, 99, false, "   /999/ ", "/ / "},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Template("FcstTemp.txt", {"[13]/[14]/[15]"});
        f.Template("PubTemp.txt", {"[14]/[15]/[16]"});
        AdvyRec r = Advisory(1);
        r.MoveDir = static_cast<int16_t>(c.moveDir);
        r.MoveSpeed = static_cast<int16_t>(c.moveSpeed);
        if (!c.twelveHourPoint)
            r.Points[1] = AdvyPointRec{};
        f.Add(r);
        ASSERT_TRUE(WriteFcstAdvyText(f.core, f.rep)) << f.rep.messages.join('|').toStdString();
        ASSERT_TRUE(WritePubAdvyText(f.core, f.rep)) << f.rep.messages.join('|').toStdString();
        EXPECT_EQ(f.Output("FcstAdvy.txt").value(3), QLatin1String(c.fcst)) << c.moveDir << " " << c.moveSpeed;
        // The public advisory's lines are written left-trimmed.
        EXPECT_EQ(f.Output("PubAdvy.txt").value(3), QLatin1String(c.pub)) << c.moveDir << " " << c.moveSpeed;
    }
}

// Katrina advisory 26 as the decoder stores it, written through a template
// laid out like the centre's bulletin: the lines whose values the product
// fixes read as in the official text.
TEST(FcstAdvyText, KatrinaAdvisory26AsIssued)
{
    REQUIRE_CORPUS();
    Fixture f;
    for (int n : {24, 25, 26}) {
        QString prob;
        const DecodeResult d = DecodeNHCAdvisory(
            f.app.Path(),
            testsupport::CorpusFile(
                QStringLiteral("advisories/katrina-2005/al122005.fstadv.%1.txt").arg(n, 3, 10, QChar('0'))),
            prob, f.rep);
        ASSERT_TRUE(d.Ok()) << f.rep.messages.join('|').toStdString();
    }
    const StormFileParse p = ParseStormFile(testsupport::ReadAll(f.app.File("data/K_2005.STM")), 2005);
    ASSERT_TRUE(p.Ok);
    ASSERT_EQ(p.Count, 3);
    f.core.AdvyRecs = p.Recs;
    f.core.AdvyCount = p.Count;
    f.core.AdvyRecs.resize(kMaxAdvys + 1);

    QStringList templ{"[86] [87] FORECAST/ADVISORY NUMBER  [00]",
                      "[01]Z [02] [03] [04] [05]",
                      "[10] CENTER LOCATED NEAR [11]N [12]W AT [04]/[01]Z",
                      "ESTIMATED MINIMUM CENTRAL PRESSURE [16] MB",
                      "MAX SUSTAINED WINDS [17] KT",
                      "GUSTS [18]",
                      "[19]",
                      "[20]",
                      "[21]",
                      "REPEAT...CENTER LOCATED NEAR [11]N [12]W AT [04]/[01]Z",
                      "AT [23]/[24]Z CENTER WAS LOCATED NEAR"};
    for (int first : {27, 36, 45, 54, 63}) {
        auto c = [&](int k) { return QStringLiteral("[%1]").arg(first + k, 2, 10, QChar('0')); };
        templ << "FORECAST VALID " + c(0) + "/" + c(1) + "Z " + c(2) + "N " + c(3) + "W"
              << "MAX WIND " + c(4) + " KT"
              << "GUSTS " + c(5) << c(6) << c(7) << c(8);
    }
    templ << "OUTLOOK VALID [72]/[73]Z [74]N [75]W"
          << "MAX WIND [76] KT"
          << "NEXT ADVISORY AT [84]/[85]Z";
    f.Template("FcstTemp.txt", templ);
    ASSERT_TRUE(WriteFcstAdvyText(f.core, f.rep)) << f.rep.messages.join('|').toStdString();

    // The forecast points of the official text label their radii "64 KT...".
    auto shortLabels = [](QStringList lines) {
        for (QString& l : lines)
            l.replace(QStringLiteral("KT......."), QStringLiteral("KT..."));
        return lines;
    };
    const QStringList ours = shortLabels(f.Output("FcstAdvy.txt"));
    QStringList official;
    for (const QByteArray& l : SplitLines(testsupport::ReadAll(
             testsupport::CorpusFile(QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt")))))
        official.append(QString::fromLatin1(l));
    official = shortLabels(official);

    // Advisory 26 is the third written; its lines follow those of 24 and 25.
    const qsizetype start = ours.indexOf(QStringLiteral("HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26"));
    ASSERT_GE(start, 0) << ours.join('\n').toStdString();
    const QStringList mine = ours.mid(start);
    const char* fixed[] = {
        "HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26",
        "0900Z MON AUG 29 2005",
        "HURRICANE CENTER LOCATED NEAR 28.8N  89.6W AT 29/0900Z",
        "ESTIMATED MINIMUM CENTRAL PRESSURE  915 MB",
        "MAX SUSTAINED WINDS 130 KT",
        "64 KT... 90NE  90SE  50SW  80NW.",
        "50 KT...110NE 100SE  75SW 100NW.",
        "34 KT...200NE 200SE 150SW 180NW.",
        "REPEAT...CENTER LOCATED NEAR 28.8N  89.6W AT 29/0900Z",
        "AT 29/0600Z CENTER WAS LOCATED NEAR",
        "FORECAST VALID 29/1800Z 30.6N  89.6W",
        "MAX WIND 110 KT",
        "64 KT... 90NE  90SE  50SW  50NW.",
        "50 KT...110NE 100SE  70SW  70NW.",
        "34 KT...180NE 200SE 150SW 130NW.",
        "FORECAST VALID 30/0600Z 33.6N  89.0W",
        "MAX WIND  60 KT",
        "50 KT... 40NE  40SE  30SW  30NW.",
        "34 KT...110NE 140SE  75SW 100NW.",
        "FORECAST VALID 30/1800Z 36.7N  87.2W",
        "MAX WIND  35 KT",
        "34 KT... 60NE  60SE   0SW  25NW.",
        "FORECAST VALID 31/0600Z 39.8N  84.1W",
        "MAX WIND  30 KT",
        "NEXT ADVISORY AT 29/1500Z",
    };
    // The 1st and 2nd of September as the centre writes them: "01", "02".
    const QStringList later{"FORECAST VALID 01/0600Z 45.5N  76.5W", "MAX WIND  25 KT",
                            "OUTLOOK VALID 02/0600Z 51.0N  68.0W", "MAX WIND  25 KT"};
    for (const QString& l : later)
        EXPECT_TRUE(std::any_of(official.begin(), official.end(), [&](const QString& o) { return o.startsWith(l); }))
            << l.toStdString();
    const qsizetype laterAt = mine.indexOf(later[0]);
    ASSERT_GE(laterAt, 0);
    EXPECT_EQ(mine.mid(laterAt, 2), later.mid(0, 2));
    EXPECT_EQ(mine.mid(mine.indexOf(later[2]), 2), later.mid(2, 2));
    qsizetype at = 0;
    for (const char* line : fixed) {
        const QString l = QString::fromLatin1(line);
        const bool inOfficial =
            std::any_of(official.begin(), official.end(), [&](const QString& o) { return o.startsWith(l); });
        EXPECT_TRUE(inOfficial) << line;
        const qsizetype found = mine.indexOf(l, at);
        EXPECT_GE(found, at) << line << "\n" << mine.join('\n').toStdString();
        if (found >= 0)
            at = found + 1;
    }
}

// ------------------------------------------------------ strike probabilities

TEST(ProbsText, SitesAboveOnePercentTwoToALine)
{
    Fixture f;
    for (int s = 1; s <= kProbSiteCount; ++s)
        f.core.Tables.ProbSites[static_cast<size_t>(s)].Name =
            QStringLiteral("SITE %1").arg(s).leftJustified(kProbSiteNameWidth, ' ');
    f.Template("ProbTemp.txt", {"[01] [02] [03]", "[04] [05] [06] [07] [08] [09]", "[13] [05] [14] [15] [16] [17]",
                                "[18]", "[18] [02]|X"});
    AdvyRec none = Advisory(1);  // 101 at site 1: no probabilities
    none.Probs[2] = 30;
    f.Add(none);
    AdvyRec low = Advisory(2);
    low.Probs[1] = 1;
    low.Probs[63] = 1;
    f.Add(low);
    AdvyRec inter = Advisory(3, 3);
    inter.Probs[1] = 40;
    f.Add(inter);
    AdvyRec r = Advisory(4);
    r.AdvyHour = 21;  // 5 PM EDT, 69 hours on 2 PM three days later
    r.Probs[1] = 5;
    r.Probs[2] = 45;
    r.Probs[10] = 12;
    f.Add(r);
    ASSERT_TRUE(WriteProbsText(f.core, f.rep)) << f.rep.messages.join('|').toStdString();
    struct {
        QString arg(int n) const { return QStringLiteral("SITE %1").arg(n).leftJustified(19, ' '); }
    } site;
    const QStringList want{"HURRICANE TESTNAME  4", "5 PM EDT THU SEP 15 2005", "2 PM EDT SUN SEP 18 2005",
                           site.arg(1) + "X  X  X  X  5   " + site.arg(2) + "X  X  X  X 45",
                           site.arg(10) + "X  X  X  X 12   ",
                           // Governed by [02]: not split.
                           (site.arg(1) + "X  X  X  X  5   " + site.arg(2) + "X  X  X  X 45|" + site.arg(10) +
                            "X  X  X  X 12    TESTNAME|X")};
    EXPECT_EQ(f.FirstAdvisory("Probs.txt"), want);
    EXPECT_EQ(f.Output("Probs.txt").size(), 3 + 6 + 6);

    // Four sites: the last "|" leaves an empty line.
    f.core.AdvyRecs[4].Probs[11] = 99;
    f.Template("ProbTemp.txt", {"[18]"});
    ASSERT_TRUE(WriteProbsText(f.core, f.rep));
    EXPECT_EQ(f.FirstAdvisory("Probs.txt"),
              (QStringList{site.arg(1) + "X  X  X  X  5   " + site.arg(2) + "X  X  X  X 45",
                           site.arg(10) + "X  X  X  X 12   " + site.arg(11) + "X  X  X  X 99", ""}));
}

// ---------------------------------------------------------- public advisory

TEST(PubAdvyText, ValuesOfTheCodes)
{
    Fixture f;
    f.core.Tables = Breakpoints();
    f.Template("PubTemp.txt", {"[01] [02] [03]", "[17] [18] [19]", "[20]", "[21]", "[22] [23]", "[24]", "[04] [05]"});
    AdvyRec r = Advisory(5);
    r.Points[0].R64 = {50, 0, 10, 20};
    f.Add(r);
    AdvyRec a = Advisory(5, 3);
    a.AdvyHour = 6;
    a.Pressure = 1020;
    a.Points[0].MaxWind = 60;
    a.Points[1].MaxWind = 65;
    f.Add(a);
    ASSERT_TRUE(WritePubAdvyText(f.core, f.rep)) << f.rep.messages.join('|').toStdString();
    const QStringList out = f.Output("PubAdvy.txt");
    // 0300 UTC 15 September is 11 PM EDT the 14th.
    QStringList want = kOpening;
    want << "HURRICANE TESTNAME ADVISORY NUMBER  5"
         << "115 185 NO CHANGE IN STRENGTH"
         // 50 nm are 57.5 statute miles and 92.6 km: the bulletins give
         // extents to the nearest 5 of both.
         << "HURRICANE FORCE WINDS EXTEND OUTWARD UP TO 60 MILES... 95 KM FROM THE CENTER."
         << "  "
         << "950 28.06"
         << "THE NEXT ADVISORY WILL BE ISSUED BY THE NATIONAL HURRICANE CENTER AT 5"
         << "AM EDT"
         << "11 PM EDT"
         << " "
         << " "
         << " "
         << " "
         << " "
         << " ";
    want << "HURRICANE TESTNAME INTERMEDIATE ADVISORY NUMBER  5A"
         << "70 110 SOME STRENGTHENING"
         << "1020 30.12"
         << "THE NEXT ADVISORY WILL BE ISSUED BY THE NATIONAL HURRICANE CENTER AT 5"
         << "AM EDT"
         << "2 AM EDT"
         << " "
         << " "
         << " "
         << " "
         << " "
         << " ";
    EXPECT_EQ(out, want);
}

// Fault: km and km/h came from x1.65 and x1.625, and then from the rounded
// mph (up to 5 km/h high); a movement of 100 km/h or more lost its first
// digit ("63 MPH...01 KM/HR") and winds above 200 km/h were cut to 200
// (Michael 2018: 120 kt, "140 MPH...220 KM/HR"). Both units come from the
// knots: movement whole, winds to the nearest 5; miles of a radius are
// statute miles (nm x 1.1508), its km nm x 1.852.
TEST(PubAdvyText, MilesAndKilometres)
{
    struct Case {
        int windKt;
        float northDeg;  // move of the +12 h point, 9 hours at 60 nm a degree
        const char* speed;
        const char* wind;
    };
    const Case cases[] = {
        {50, 6.45f, "49 MPH...80 KM/HR", "60 MPH... 95 KM/HR"},   // 43 kt: 49.5 mph, 79.6 km/h
        {120, 1.05f, "8 MPH...13 KM/HR", "140 MPH...220 KM/HR"},  // 7 kt
        {60, 8.25f, "63 MPH...102 KM/HR", "70 MPH...110 KM/HR"},  // 55 kt; 60 kt is 111.1 km/h
        {175, 0.6f, "5 MPH... 7 KM/HR", "200 MPH...325 KM/HR"},   // 4 kt
        {185, 13.5f, "104 MPH...167 KM/HR", "215 MPH...345 KM/HR"},
    };
    // Lines are written left-trimmed.
    Fixture f;
    f.Template("PubTemp.txt", {"[15] MPH...[16] KM/HR", "[17] MPH...[18] KM/HR", "[21]"});
    f.Add(Advisory(1));
    for (const Case& c : cases) {
        AdvyRec r = Advisory(2);
        r.Points[0].MaxWind = static_cast<int16_t>(c.windKt);
        r.Points[1].Lat = 25.0f + c.northDeg;
        r.Points[1].Lon = 80.0f;
        f.Add(r);
    }
    f.core.AdvyRecs[2].Points[0].R34 = {120, 90, 60, 80};
    ASSERT_TRUE(WritePubAdvyText(f.core, f.rep)) << f.rep.messages.join('|').toStdString();
    const QStringList out = f.Output("PubAdvy.txt");
    qsizetype at = 0;
    for (const Case& c : cases) {
        const qsizetype speed = out.indexOf(QLatin1String(c.speed), at);
        ASSERT_GE(speed, at) << c.speed << "\n" << out.join('|').toStdString();
        EXPECT_EQ(out.value(speed + 1), QLatin1String(c.wind)) << c.windKt;
        at = speed + 1;
    }
    // 120 nm are 138 miles and 222 km, given to the nearest 5.
    const qsizetype radius = out.indexOf("TROPICAL STORM FORCE WINDS EXTEND OUTWARD UP TO 140 MILES... 220 KM FROM");
    ASSERT_GE(radius, 0) << out.join('|').toStdString();
    EXPECT_EQ(out.value(radius + 1), "THE CENTER.");
}

TEST(PubAdvyText, WatchWarningParagraphs)
{
    Fixture f;
    f.core.Tables = Breakpoints();
    f.Template("PubTemp.txt", {"[29]", "[25]", "[24]", "[32]"});
    AdvyRec r = Advisory(1);
    AddWarning(r, 0, 1, 1, 2);
    AddWarning(r, 1, 4, 2, 3);
    f.Add(r);
    f.Add(Advisory(2));  // no watches or warnings
    ASSERT_TRUE(WritePubAdvyText(f.core, f.rep)) << f.rep.messages.join('|').toStdString();
    auto wrapped = [](const QString& text) {
        QStringList lines;
        WriteWrappedLine(text, true, lines);
        return lines;
    };
    QStringList want = kOpening;
    want << wrapped(
                "STORM SURGE FLOODING OF ___ TO ___ FEET ABOVE NORMAL TIDE LEVELS...ALONG WITH EXTREMELY LARGE "
                "AND DANGEROUS BATTERING WAVES...IS EXPECTED NEAR AND TO THE NORTHEAST OF WHERE THE CENTER "
                "CROSSES THE COAST.")
         << "  "
         << "A HURRICANE WARNING IS IN EFFECT FROM CAPE ONE TO PORT TWO.   A TROPICAL"
         << "STORM WATCH IS IN EFFECT FROM PORT TWO TO THIRD POINT.   "
         << "  "
         << wrapped(
                "AN INTERMEDIATE ADVISORY WILL BE ISSUED BY THE NATIONAL HURRICANE CENTER AT 2 AM EDT FOLLOWED "
                "BY THE NEXT COMPLETE ADVISORY AT 5 AM EDT")
         << wrapped("THE CENTER OF TESTNAME IS LIKELY TO MAKE LANDFALL ON THE __________COAST ON __________.") << " "
         << " "
         << " "
         << " "
         << " "
         << " ";
    // The second advisory: the warning count of the first stands until [29]
    // asks again, which it does first; then no paragraph, no separator.
    want << wrapped("THE NEXT ADVISORY WILL BE ISSUED BY THE NATIONAL HURRICANE CENTER AT 5 AM EDT") << " "
         << " "
         << " "
         << " "
         << " "
         << " ";
    EXPECT_EQ(f.Output("PubAdvy.txt"), want);
}

// --------------------------------------------------------------- discussion

TEST(DiscussText, ValidTimesAndPoints)
{
    Fixture f;
    f.Template("DiscTemp.txt", {"[01] [02] [03] [04] [05] [06] [07] [08] [09]",
                                "[10] [14] [18] [22] [26] [30] [34] [38]", "[11] [12] [13] [35] [36] [37]", " ", ""});
    f.Add(Advisory(7));
    f.Add(Advisory(7, 3));
    AdvyRec june = Advisory(123);
    june.AdvyMonth = 6;
    june.AdvyDay = 30;
    june.AdvyHour = 21;
    june.StormType = 7;  // a type without its own word repeats the last one
    june.Points[0].Lon = 216.7f;
    f.Add(june);
    ASSERT_TRUE(WriteDiscussText(f.core, f.rep)) << f.rep.messages.join('|').toStdString();
    QStringList want = kOpening;
    want << "HURRICANE TESTNAME  7 11 PM EDT WED SEP 14 2005"
         << "15/0300 15/1200 16/0000 16/1200 17/0000 18/0000 19/0000 20/0000"
         << "25.0N  80.0W 100   .0N    .0W   0"
         << " "
         << " "
         << " "
         << " "
         << " "
         << " "
         << " ";
    want << "HURRICANE TESTNAME 23 5 PM EDT THU JUN 30 2005"
         << "30/2100 01/0600 01/1800 02/0600 02/1800 03/1800 04/1800 05/1800"
         << "25.0N 143.3E 100   .0N    .0W   0"
         << " "
         << " "
         << " "
         << " "
         << " "
         << " "
         << " ";
    EXPECT_EQ(f.Output("Discuss.txt"), want);
}

// ------------------------------------------ positions of the shipped templates

// Fault: the shipped public advisory and probabilities templates name the
// hemisphere after a position that already carried its letter ("LATITUDE
// 24.7N NORTH", "24.7N N"), and a southern storm read "12.5S NORTH". Every
// product's position lines from the shipped templates, north-west and
// south-east.
TEST(ShippedTemplates, PositionLinesOfEveryProduct)
{
    struct Case {
        float lat, lon;
        const char* fcst;
        const char* pub;
        const char* pubRepeat;
        const char* probs;
        const char* disc;
    };
    const Case cases[] = {
        {24.7f, 76.7f, "CENTER LOCATED NEAR 24.7N  76.7W AT 15/0300Z",
         "WAS LOCATED NEAR LATITUDE 24.7 NORTH...LONGITUDE 76.7 WEST.", "POSITION...24.7 N... 76.7 W.",
         "WAS LOCATED NEAR LATITUDE 24.7 NORTH...|LONGITUDE 76.7 WEST", "INITIAL      15/0300Z 24.7N  76.7W   100 KT"},
        {-12.5f, 216.7f, "CENTER LOCATED NEAR 12.5S 143.3E AT 15/0300Z",
         "WAS LOCATED NEAR LATITUDE 12.5 SOUTH...LONGITUDE 143.3 EAST.", "POSITION...12.5 S...143.3 E.",
         "WAS LOCATED NEAR LATITUDE 12.5 SOUTH...|LONGITUDE 143.3 EAST", "INITIAL      15/0300Z 12.5S 143.3E   100 KT"},
    };
    for (const Case& c : cases) {
        testsupport::TempAppDir app(true);
        CoreState core;
        RecordingReporter rep;
        core.AppDir = app.Path();
        core.Time.TZStdOffset = -5;
        core.Time.TZDstOffset = -4;
        core.Time.HourlyTZLabel[1] = QStringLiteral("EDT");
        ASSERT_TRUE(LoadReferenceTables(app.Path(), core.Tables, rep)) << rep.messages.join('|').toStdString();
        AdvyRec r = Advisory(26);
        r.Points[0].Lat = c.lat;
        r.Points[0].Lon = c.lon;
        r.Points[1].Lat = c.lat + 1.0f;
        r.Points[1].Lon = c.lon;
        r.Probs[1] = 20;
        core.AdvyRecs[static_cast<size_t>(++core.AdvyCount)] = r;
        ASSERT_TRUE(WriteAllTextProducts(core, rep)) << rep.messages.join('|').toStdString();
        auto text = [&](const char* name) {
            QStringList lines;
            for (const QByteArray& l : SplitLines(testsupport::ReadAll(app.File(QString::fromLatin1(name)))))
                lines.append(DecodeWindows1252(l));
            return lines;
        };
        // The public advisory is wrapped at column 70; its sentences are
        // read across its lines.
        const QString pub = text("PubAdvy.txt").join(' ');
        const QString probs = text("Probs.txt").join('|');
        const QStringList fcst = text("FcstAdvy.txt");
        const QStringList disc = text("Discuss.txt");
        const QString all = fcst.join('\n') + "\n" + pub + "\n" + probs + "\n" + disc.join('\n');
        EXPECT_TRUE(std::any_of(fcst.begin(), fcst.end(), [&](const QString& l) { return l.endsWith(c.fcst); }))
            << c.fcst << "\n"
            << all.toStdString();
        EXPECT_TRUE(pub.contains(QLatin1String(c.pub))) << c.pub << "\n" << pub.toStdString();
        EXPECT_TRUE(pub.contains(QLatin1String(c.pubRepeat))) << c.pubRepeat << "\n" << pub.toStdString();
        EXPECT_TRUE(probs.contains(QLatin1String(c.probs))) << c.probs << "\n" << probs.toStdString();
        EXPECT_TRUE(disc.contains(QLatin1String(c.disc))) << c.disc << "\n" << disc.join('\n').toStdString();
        // No position is followed by a second name of its hemisphere.
        for (const char* twice : {"N NORTH", "S NORTH", "W WEST", "E WEST", "N N.", "W W.", "S N.", "E W."})
            EXPECT_FALSE(all.contains(QLatin1String(twice))) << twice << "\n" << all.toStdString();
    }
}

// ---------------------------------- bulletins of the shipped storm files

namespace {

// One advisory of a shipped storm file and the movement its forecast/advisory
// text states, with the speed as the centre's public advisory gives it.
struct StatedMovement {
    const char* stormFile;  // in the shipped program folder
    int advisory;
    const char* text;    // corpus forecast/advisory
    const char* stated;  // its movement, as it stands in the text
    int kt, mph, kmh;
};

void PrintTo(const StatedMovement& m, std::ostream* os)
{
    *os << m.stormFile << " #" << m.advisory;
}

// The lines of a product file.
QStringList ProductLines(const QString& path)
{
    QStringList lines;
    for (const QByteArray& l : SplitLines(testsupport::ReadAll(path)))
        lines.append(DecodeWindows1252(l));
    return lines;
}

// The n-th line (from 0) that contains what.
QString NthLineWith(const QStringList& lines, const QString& what, int n)
{
    for (const QString& l : lines)
        if (l.contains(what) && n-- == 0)
            return l;
    return {};
}

// The public advisory and forecast/advisory of a shipped storm file, written
// with the shipped templates and breakpoints in a folder of their own.
struct ShippedBulletins {
    testsupport::TempAppDir app;
    CoreState core;
    RecordingReporter rep;
    QStringList pub, fcst;

    explicit ShippedBulletins(const QString& stormFile)
    {
        for (const char* name : {"PubTemp.txt", "FcstTemp.txt", "problocs.dat", "warnloc2.dat"})
            QFile::copy(testsupport::SourceAppDir() + '/' + name, app.File(QString::fromLatin1(name)));
        QDir(app.Path()).mkpath(QStringLiteral("data"));
        QFile::copy(testsupport::SourceAppDir() + '/' + stormFile, app.File(stormFile));
        core.AppDir = app.Path();
        core.Time.TZStdOffset = -5;
        core.Time.TZDstOffset = -4;
        core.Time.HourlyTZLabel[1] = QStringLiteral("EDT");
    }
    ::testing::AssertionResult Write(const QString& stormFile)
    {
        if (!LoadReferenceTables(app.Path(), core.Tables, rep) ||
            !LoadStormFile(core, app.File(stormFile), rep).Loaded || !WritePubAdvyText(core, rep) ||
            !WriteFcstAdvyText(core, rep))
            return ::testing::AssertionFailure() << rep.messages.join('|').toStdString();
        pub = ProductLines(app.File("PubAdvy.txt"));
        fcst = ProductLines(app.File("FcstAdvy.txt"));
        return ::testing::AssertionSuccess();
    }
};

class ShippedStormBulletins : public ::testing::TestWithParam<StatedMovement> {};

}  // namespace

// Fault: the first advisory of every storm file read "NEAR   MPH... 0 KM/HR"
// and "AT    KT", and every other speed came from the now and +12 h
// positions (Katrina 1: 7 kt stated, 8 mph and 13 km/h in the bulletin).
// The speed the forecast/advisory stated is on the storm-file line and is
// what both bulletins give.
TEST_P(ShippedStormBulletins, SpeedIsTheOneTheForecastAdvisoryStated)
{
    REQUIRE_CORPUS();
    const StatedMovement& c = GetParam();
    const QString stated = QString::fromLatin1(c.stated);
    ASSERT_TRUE(
        QString::fromLatin1(testsupport::ReadAll(testsupport::CorpusFile(QStringLiteral("advisories/") + c.text)))
            .contains(stated))
        << c.text << " does not state " << c.stated;

    const QString file = QString::fromLatin1(c.stormFile);
    ShippedBulletins b(file);
    ASSERT_TRUE(b.Write(file));
    const CoreState& core = b.core;
    // Every advisory of the shipped files is a full one: record k writes the
    // k-th movement line of either product.
    int record = -1;
    for (int i = 1; i <= core.AdvyCount; ++i)
        if (core.AdvyRecs[static_cast<size_t>(i)].AdvyNumber == c.advisory)
            record = i - 1;
    ASSERT_GE(record, 0) << c.stormFile << " has no advisory " << c.advisory;

    const QString pub = NthLineWith(b.pub, QStringLiteral(" IS MOVING TOWARD "), record);
    static const QRegularExpression speeds(QStringLiteral("NEAR +(\\d+) MPH\\.\\.\\. *(\\d+) KM/HR\\.$"));
    const QRegularExpressionMatch m = speeds.match(pub);
    ASSERT_TRUE(m.hasMatch()) << pub.toStdString();
    EXPECT_EQ(m.captured(1).toInt(), c.mph) << pub.toStdString();
    EXPECT_EQ(m.captured(2).toInt(), c.kmh) << pub.toStdString();

    const QString fcst = NthLineWith(b.fcst, QStringLiteral("PRESENT MOVEMENT TOWARD "), record);
    EXPECT_TRUE(fcst.endsWith(QStringLiteral(" DEGREES AT %1 KT").arg(c.kt, 3)))
        << fcst.toStdString() << " (" << c.kt << " kt stated)";
}

INSTANTIATE_TEST_SUITE_P(
    RealAdvisories, ShippedStormBulletins,
    ::testing::Values(
        // The first advisory of a storm file, then later ones.
        StatedMovement{"data/Z12_2005.STM", 1, "katrina-2005/al122005.fstadv.001.txt", "310 DEGREES AT   7 KT", 7, 8,
                       13},
        StatedMovement{"data/Z12_2005.STM", 3, "katrina-2005/al122005.fstadv.003.txt", "310 DEGREES AT   6 KT", 6, 7,
                       11},
        StatedMovement{"data/K_2005.STM", 4, "katrina-2005/al122005.fstadv.004.txt", "330 DEGREES AT   7 KT", 7, 8, 13},
        StatedMovement{"data/K_2005.STM", 26, "katrina-2005/al122005.fstadv.026.txt", "360 DEGREES AT  13 KT", 13, 15,
                       24},
        StatedMovement{"data/I_2003.STM", 1, "isabel-2003/al132003.fstadv.001.txt", "270 DEGREES AT  11 KT", 11, 13,
                       20},
        StatedMovement{"data/G_2008.STM", 2, "gustav-2008/al072008.fstadv.002.txt", "310 DEGREES AT  12 KT", 12, 14,
                       22},
        StatedMovement{"data/H_2017.STM", 13, "harvey-2017/al092017.fstadv.013.txt", "320 DEGREES AT   2 KT", 2, 2, 4},
        StatedMovement{"data/Z05_2019.STM", 1, "dorian-2019/al052019.fstadv.001.txt", "280 DEGREES AT  10 KT", 10, 12,
                       19},
        StatedMovement{"data/D_2019.STM", 40, "dorian-2019/al052019.fstadv.040.txt", "PRESENT MOVEMENT STATIONARY", 0,
                       0, 0},
        StatedMovement{"data/D_2019.STM", 57, "dorian-2019/al052019.fstadv.057.txt", " 40 DEGREES AT  25 KT", 25, 29,
                       46},
        StatedMovement{"data/Z13_2020.STM", 1, "laura-2020/al132020.fstadv.001.txt", "295 DEGREES AT  17 KT", 17, 20,
                       31},
        StatedMovement{"data/L_2020.STM", 13, "laura-2020/al132020.fstadv.013.txt", "285 DEGREES AT  14 KT", 14, 16,
                       26}));

// Katrina as the centre's public advisories gave it: the extents of the
// radii to the nearest 5 miles and 5 km (26: 90 nm hurricane-force and
// 200 nm tropical-storm-force winds) and the pressure in inches always with
// two decimals (14: 965 mb, 28.50 inches).
TEST(PubAdvyText, KatrinaExtentsAndPressure)
{
    struct Case {
        int advisory;
        std::vector<const char*> want;
    };
    const Case cases[] = {
        {26,
         {"HURRICANE FORCE WINDS EXTEND OUTWARD UP TO 105 MILES... 165 KM FROM THE CENTER.",
          "TROPICAL STORM FORCE WINDS EXTEND OUTWARD UP TO 230 MILES... 370 KM FROM THE CENTER.",
          "915 MB...27.02 INCHES."}},
        {14, {"965 MB...28.50 INCHES."}},
    };
    ShippedBulletins b(QStringLiteral("data/K_2005.STM"));
    ASSERT_TRUE(b.Write(QStringLiteral("data/K_2005.STM")));
    // Sentences are read across the wrapped lines.
    const QString pub = b.pub.join(' ');
    for (const Case& c : cases) {
        const qsizetype at = pub.indexOf(QStringLiteral(" ADVISORY NUMBER %1 ").arg(c.advisory));
        ASSERT_GE(at, 0) << c.advisory;
        const qsizetype end = pub.indexOf(QStringLiteral(" ADVISORY NUMBER %1 ").arg(c.advisory + 1), at);
        const QString text = pub.mid(at, end < 0 ? -1 : end - at);
        for (const char* want : c.want)
            EXPECT_TRUE(text.contains(QLatin1String(want))) << want << "\n" << text.toStdString();
    }
}
