// Storm files: decoding of advisory lines, loading into the advisory
// records, writing the working copy back, and the overlay list a load keeps.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "KatrinaFixture.h"
#include "core/CoreState.h"
#include "core/NumberText.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "support/TestSupport.h"

namespace {

// An advisory line of `length` positions, blanks except the values given
// (1-based position, value).
QByteArray Line(std::initializer_list<std::pair<int, int>> values, int length = kStormLinePositions)
{
    // A position holds its value as a byte of value + 32, so value 0 is the blank itself and a
    // position left out reads the same as one given as 0. The top value is 223 (byte 255).
    QByteArray l(length, ' ');
    // Negative values are accepted here on purpose of the damage cases: -23 becomes byte 9, a tab.
    // The caller must keep positions between 1 and `length`, since position p is written at index
    // p - 1.
    for (auto [pos, v] : values)
        l[pos - 1] = static_cast<char>(v + 32);
    return l;
}

// Ends the name line and the advisory lines alike with CR LF, the last one included. The name goes
// in exactly as given, without padding to the 12-character field, so a test can feed the reader
// short or odd names.
QByteArray File(const QByteArray& nameLine, const QList<QByteArray>& lines)
{
    QByteArray b = nameLine + "\r\n";
    for (const QByteArray& l : lines)
        b += l + "\r\n";
    return b;
}

// A temporary application folder with its `data` subfolder already made, which is the Atlantic
// folder (basin 1) in the overlay test. Tests that need another basin's folder create it
// themselves before writing into it.
struct StormDir {
    testsupport::TempAppDir app;
    StormDir() { QDir(app.Path()).mkpath(QStringLiteral("data")); }
    // Returns the full path, ready for LoadStormFile. The name matters as much as the bytes,
    // because the loader takes the storm's year from it and refuses a name without one.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString p = app.File(QStringLiteral("data/") + name);
        testsupport::WriteAll(p, bytes);
        return p;
    }
};

// Fills the working copy (EditAdvys) and leaves the loaded records (AdvyRecs) at their defaults. A
// test that writes and then loads into the same CoreState therefore compares values that really
// came from the file. Records count from 1.
CoreState KatrinaWorkingCopy()
{
    CoreState core;
    core.EditAdvys = katrina::Advisories();
    core.AdvyCount = katrina::kCount;
    core.ActiveBasin = 1;
    return core;
}

}  // namespace

TEST(StormFileDecode, LineEdgeCases)
{
    // "!" alone: kind 1, motion not given, everything else zero.
    AdvyRec bang = DecodeAdvyLine("!", "X", 2005);
    EXPECT_EQ(bang.AdvyKind, 1);
    EXPECT_EQ(bang.MoveDir, 99);
    EXPECT_EQ(bang.MoveSpeed, 99);
    EXPECT_EQ(bang.AdvyNumber, 0);
    // The line has no position for a year; it comes from the third argument.
    EXPECT_EQ(bang.AdvyYear, 2005);
    EXPECT_TRUE(bang.Points[0].IsAbsent());

    // Pressure is split over two positions, hundreds in 7 and the rest in 8: 9 x 100 + 72 = 972.
    // Two blanks give 0, which stands for a pressure not given.
    EXPECT_EQ(DecodeAdvyLine(Line({{1, 1}, {7, 9}, {8, 72}}), "X", 2005).Pressure, 972);
    EXPECT_EQ(DecodeAdvyLine(Line({{1, 1}}), "X", 2005).Pressure, 0);
    // A line that ends before position 252 has no motion; one that ends at
    // 252 has a direction but no speed.
    AdvyRec shortLine = DecodeAdvyLine(Line({{1, 1}}, 251), "X", 2005);
    EXPECT_EQ(shortLine.MoveDir, 99);
    EXPECT_EQ(shortLine.MoveSpeed, 99);
    shortLine = DecodeAdvyLine(Line({{1, 1}, {252, 27}}, 252), "X", 2005);
    // Direction is stored in tens of degrees, so 27 comes back as 270.
    EXPECT_EQ(shortLine.MoveDir, 270);
    EXPECT_EQ(shortLine.MoveSpeed, 99);
    AdvyRec full = DecodeAdvyLine(Line({{1, 1}, {252, 27}, {253, 12}, {14, 24}, {111, 101}, {173, 1}}), "X", 2005);
    EXPECT_EQ(full.MoveDir, 270);
    EXPECT_EQ(full.MoveSpeed, 12);
    EXPECT_EQ(full.Points[0].R64[0], 120);  // stored 24 x 5 nm
    // Probabilities start at position 111 with Probs[1], so index = position - 110: position 173
    // is Probs[63]. The value 101 shows that the decoder does not cap them at 100.
    EXPECT_EQ(full.Probs[1], 101);
    EXPECT_EQ(full.Probs[63], 1);
    // A byte below the blank reads as a negative value.
    QByteArray tab = Line({{1, 1}});
    // Index 1 is position 2, the advisory number. DecodeAdvyLine itself lets the control byte
    // through as -23; refusing it is the job of the file-level check, which the reader test below
    // covers.
    tab[1] = '\t';
    EXPECT_EQ(DecodeAdvyLine(tab, "X", 2005).AdvyNumber, 9 - 32);
}

// Degrees and hundredths sit in separate positions: 15 and 50 give 15.5, 140 and 25 give 140.25.
// For type 5 the longitude is stored east and turned to west, 360 - 140.25 = 219.75; type 8 does
// the same and also negates the latitude, whose sign the file does not carry.
TEST(StormFileDecode, LatitudeAndLongitudeByStormType)
{
    struct Case {
        int type;
        float lat, lon;
    };
    for (const Case& c : {Case{1, 15.5f, 140.25f}, Case{5, 15.5f, 219.75f}, Case{8, -15.5f, 219.75f}}) {
        const AdvyRec r =
            DecodeAdvyLine(Line({{1, 1}, {3, c.type}, {9, 40}, {10, 15}, {11, 50}, {12, 140}, {13, 25}}), "X", 2005);
        EXPECT_FLOAT_EQ(r.Points[0].Lat, c.lat) << c.type;
        EXPECT_FLOAT_EQ(r.Points[0].Lon, c.lon) << c.type;
        // Points the line does not give stay all zero, even east-stored.
        EXPECT_TRUE(r.Points[7].IsAbsent()) << c.type;
    }
}

// Points[3] is +36 h, Points[4] +48 h and Points[5] +72 h. The radii of a later point are worked
// out from the point before it and the ratio of the two winds, and the latitude and longitude play
// no part in the expected values.
TEST(StormFileDecode, CompletesRadiiAtFortyEightAndSeventyTwoHours)
{
    AdvyRec r;
    // The last three arguments are the 64-, 50- and 34-kt radii in that order, one value per
    // quadrant. The 64-kt radii are left empty here, and the +48 h ones still come out filled
    // because they derive from the 50-kt radii.
    r.Points[3] = katrina::Pt(60, 30, 80, {}, {60, 40, 0, 30}, {120, 100, 60, 80});
    r.Points[4] = katrina::Pt(80, 32, 80);
    ASSERT_TRUE(CompleteForecastRadii(r));
    // The wind ratio is 80 / 60, so 60 becomes 80, 40 becomes 53 (from 53.3), 30 becomes 40, and a
    // zero quadrant stays zero.
    EXPECT_EQ(r.Points[4].R50, (std::array<int16_t, 4>{80, 53, 0, 40}));
    // The 34-kt radii grow by the same number of miles as the 50-kt ones instead of by the ratio:
    // 120 + (80 - 60) = 140, 100 + (53 - 40) = 113, 60 + 0 = 60 and 80 + (40 - 30) = 90.
    EXPECT_EQ(r.Points[4].R34, (std::array<int16_t, 4>{140, 113, 60, 90}));
    // Half of the new 50-kt radius: 80 gives 40, 53 gives 26.5, 40 gives 20.
    EXPECT_EQ(r.Points[4].R64, (std::array<int16_t, 4>{40, 26, 0, 20}));  // 26.5 to even

    AdvyRec s;
    s.Points[3] = katrina::Pt(50, 30, 80, {}, {}, {100, 100, 50, 50});
    s.Points[4] = katrina::Pt(40, 32, 80);
    ASSERT_TRUE(CompleteForecastRadii(s));
    // With no 50-kt radii at +36 h there is no difference to add, and the 34-kt radii follow the
    // wind ratio instead: 40 / 50 = 0.8, so 100 becomes 80 and 50 becomes 40.
    EXPECT_EQ(s.Points[4].R34, (std::array<int16_t, 4>{80, 80, 40, 40}));
    EXPECT_EQ(s.Points[4].R50, (std::array<int16_t, 4>{}));
    EXPECT_EQ(s.Points[4].R64, (std::array<int16_t, 4>{}));
    // +72 h is completed from the completed +48 h.
    s.Points[5] = katrina::Pt(40, 34, 80);
    ASSERT_TRUE(CompleteForecastRadii(s));
    // Both winds are 40 kt, so the ratio is 1 and the +48 h radii carry over unchanged.
    EXPECT_EQ(s.Points[5].R34, (std::array<int16_t, 4>{80, 80, 40, 40}));
}

// The function returns an optional, so a match with a number also proves that a year was found.
// The year is the four digits before the extension.
TEST(StormFileYear, FromTheFileNameOnly)
{
    EXPECT_EQ(StormYearFromPath("/x/data/A_2004.STM"), 2004);
    // Blanks around the path are ignored, and a longer name before the underscore is no obstacle.
    EXPECT_EQ(StormYearFromPath(" /x/data/z07_2004.stm "), 2004);
    // Backslash paths are split here too, whatever platform the test runs on.
    EXPECT_EQ(StormYearFromPath("C:\\MAR\\DATA\\X_1999.stm"), 1999);
    EXPECT_FALSE(StormYearFromPath("/x/data.2005/katrina"));  // the dot of a folder is no extension
    EXPECT_FALSE(StormYearFromPath("/x/data/KATRINA.STM"));
    // Two digits are not taken as a year, so no century is guessed.
    EXPECT_FALSE(StormYearFromPath("/x/data/A_05.STM"));
}

TEST(StormFileFixture, KatrinaValuesAreThoseOfTheAdvisoryTexts)
{
    QString corpus = testsupport::CorpusDir();
    // The directory set at build time is the fallback when the helper finds none. If that is not
    // there either, the test is skipped, so a run without the corpus proves nothing about the
    // fixture.
    if (corpus.isEmpty())
        corpus = QStringLiteral(CORE_TEST_CORPUS_DIR);
    if (!QFileInfo::exists(corpus))
        GTEST_SKIP() << "advisory corpus not available";
    const std::vector<AdvyRec> advys = katrina::Advisories();
    for (int i = 1; i <= katrina::kCount; ++i) {
        const AdvyRec& a = advys[i];
        // The advisory number is padded with zeros to three digits in the file name, so number 26
        // looks for `026`.
        const QString text = QString::fromLatin1(testsupport::ReadAll(
            corpus +
            QStringLiteral("/advisories/katrina-2005/al122005.fstadv.%1.txt").arg(a.AdvyNumber, 3, 10, QChar('0'))));
        ASSERT_FALSE(text.isEmpty()) << a.AdvyNumber;
        // The text has to match to the character: one decimal for the position, and the whole hour
        // as four digits, so hour 3 reads `0300Z`. The fixture's longitudes are west, which is why
        // the W is fixed.
        const QString centre = QStringLiteral("CENTER LOCATED NEAR %1N  %2W AT %3/%4Z")
                                   .arg(a.Points[0].Lat, 0, 'f', 1)
                                   .arg(a.Points[0].Lon, 0, 'f', 1)
                                   .arg(a.AdvyDay)
                                   .arg(a.AdvyHour * 100, 4, 10, QChar('0'));
        EXPECT_TRUE(text.contains(centre)) << centre.toStdString();
        // The width of 4 pads with blanks on the left, so a three-digit pressure has an extra
        // blank before it, as in the advisory's column layout. The next check pads direction and
        // speed to three places for the same reason.
        EXPECT_TRUE(text.contains(QStringLiteral("PRESSURE %1 MB").arg(a.Pressure, 4))) << a.AdvyNumber;
        EXPECT_TRUE(text.contains(QStringLiteral("OR %1 DEGREES AT %2 KT").arg(a.MoveDir, 3).arg(a.MoveSpeed, 3)))
            << a.AdvyNumber;
    }
}

TEST(StormFileLoad, RoundTripsKatrinaAdvisories)
{
    StormDir dir;
    // The file name has to end in 2005: the loader puts that year into the records, and the
    // comparison below includes it.
    const QString path = dir.app.File("data/K_2005.STM");
    RecordingReporter rep;
    CoreState core = KatrinaWorkingCopy();
    ASSERT_TRUE(WriteStormFile(core, path, rep));
    // A successful write reports nothing, so a message here would mean trouble even though the
    // call returned true.
    ASSERT_TRUE(rep.messages.isEmpty()) << rep.messages.join('\n').toStdString();
    // The name line holds the 12-character field.
    EXPECT_TRUE(testsupport::ReadAll(path).startsWith("KATRINA     \r\n"));

    const StormLoadOutcome out = LoadStormFile(core, path, rep);
    ASSERT_TRUE(out.Loaded) << rep.messages.join('\n').toStdString();
    EXPECT_EQ(core.AdvyCount, 3);
    EXPECT_EQ(core.ActiveAdvy, 3);
    EXPECT_EQ(core.FourDayMode, 0);  // no +120 h point in the latest advisory
    std::vector<AdvyRec> expected = katrina::Advisories();
    // Directions lose their last digit in the file (275 would be written as 27 and read as 270),
    // so these two records are expected back at whole tens.
    expected[1].MoveDir = 310;
    expected[2].MoveDir = 330;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(core.AdvyRecs[i], expected[i]) << "advisory " << i;
    // Advisories fill the records from 1 on, and the load leaves slot 0 at its default.
    EXPECT_EQ(core.AdvyRecs[0], AdvyRec{});
    EXPECT_EQ(core.ActiveStormFile, path);
}

TEST(StormFileLoad, NameLineOnlyAndBlankLines)
{
    StormDir dir;
    RecordingReporter rep;
    CoreState core;
    // A value a load with advisories could change to 0, set beforehand so that the check below can
    // tell "not touched" from "reset".
    core.FourDayMode = -1;
    const StormLoadOutcome out = LoadStormFile(core, dir.Write("A_2004.STM", File("  \"ALEX\",x", {"   ", ""})), rep);
    ASSERT_TRUE(out.Loaded);
    EXPECT_EQ(core.AdvyCount, 0);
    EXPECT_EQ(core.ActiveAdvy, 0);
    EXPECT_EQ(core.FourDayMode, -1);  // no advisory: left as it was

    // Blank lines between advisories neither count nor shift the line number.
    const QByteArray good = Line({{1, 1}, {2, 5}, {3, 2}, {4, 8}, {5, 1}});
    // +36 h wind 1 kt with a 1115-nm 50-kt radius, +48 h 223 kt: the ratio
    // makes the completed radius leave the 16-bit range.
    const QByteArray overflow = Line({{1, 1}, {60, 1}, {69, 223}, {77, 223}});
    const QString path = dir.Write("B_2004.STM", File("BONNIE", {good, "", good, "  ", overflow, good}));
    // The bad advisory comes after two good ones, so comparing with this copy proves that records
    // decoded before the failure are not left behind in the CoreState.
    const std::vector<AdvyRec> before = core.AdvyRecs;
    EXPECT_FALSE(LoadStormFile(core, path, rep).Loaded);
    ASSERT_EQ(rep.messages.size(), 1);
    // The overflow line is the fifth after the name line, but two of those are blank, so it is
    // reported as 3. The radius would be 1115 x 223 / 1 = 248645, far above 32767.
    EXPECT_EQ(rep.messages[0],
              "The file " + path + " could not be loaded or found \nThe bad data was on line # 3 of the file");
    EXPECT_EQ(core.AdvyCount, 0);  // a failed load changes nothing
    EXPECT_EQ(core.AdvyRecs, before);
}

TEST(StormFileLoad, HundredFiftyLinesLoadAndTheHundredFirstFailsWithNothingChanged)
{
    StormDir dir;
    RecordingReporter rep;
    CoreState core;
    QList<QByteArray> lines;
    for (int i = 1; i <= kMaxAdvys; ++i)
        lines << Line({{1, 1}, {2, i}, {3, 1}, {4, 9}, {5, 1}});
    // Fills the CoreState to its limit of kMaxAdvys. This load also serves as the earlier state
    // that the refused file below must leave in place.
    ASSERT_TRUE(LoadStormFile(core, dir.Write("C_2005.STM", File("CINDY", lines)), rep).Loaded);
    EXPECT_EQ(core.AdvyCount, 150);
    EXPECT_EQ(core.AdvyRecs[150].AdvyNumber, 150);
    const QString first = core.ActiveStormFile;

    // One line more than the limit, 151 in total. It is a valid line in itself, so the count alone
    // causes the refusal.
    lines << lines.first();
    const QString path = dir.Write("D_2005.STM", File("DENNIS", lines));
    EXPECT_FALSE(LoadStormFile(core, path, rep).Loaded);
    EXPECT_EQ(rep.messages.last(),
              "The file " + path + " could not be loaded or found \nThe bad data was on line # 0 of the file");
    EXPECT_EQ(core.AdvyCount, 150);
    EXPECT_EQ(core.ActiveStormFile, first);
    // The records still belong to the first storm, with its name padded to the 12-character field.
    EXPECT_EQ(core.AdvyRecs[1].StormName, "CINDY       ");
}

TEST(StormFileLoad, RefusedFiles)
{
    StormDir dir;
    // `create` separates a file that is missing from one that exists but is empty; `ending` is
    // compared with the end of the message, since the start is common to the cases.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool create;
        const char* ending;
    };
    // A renamed copy without the year is not a bad line 0: the message says
    // what the name lacks.
    const Case cases[] = {
        {"E_2005.STM", {}, false, "line # 0 of the file"},  // missing
        {"F_2005.STM", {}, true, "line # 0 of the file"},   // empty
        {"katrina.stm", File("KATRINA", {Line({{1, 1}})}), true,
         "The name of a storm file must end in the storm's year, for example K_2005.STM"},
    };
    for (const Case& c : cases) {
        RecordingReporter rep;
        CoreState core;
        // A marker that no load would produce, so a refused file that still changed the active
        // path would show.
        core.ActiveStormFile = "kept";
        const QString path = c.create ? dir.Write(c.name, c.bytes) : dir.app.File(QStringLiteral("data/") + c.name);
        EXPECT_FALSE(LoadStormFile(core, path, rep).Loaded) << c.name;
        ASSERT_EQ(rep.messages.size(), 1) << c.name;
        EXPECT_TRUE(rep.messages[0].startsWith("The file " + path)) << c.name;
        EXPECT_TRUE(rep.messages[0].endsWith(QLatin1String(c.ending))) << rep.messages[0].toStdString();
        EXPECT_EQ(core.ActiveStormFile, "kept");
    }
}

// The check of a fetched storm file and the loader read through one reader:
// each form below is fed to both, and they agree on it. What a real storm
// file can hold is read; damage (an error page, binary bytes, a month 13, a
// day 45) is refused by both, the check naming the line and the loader
// saying the same line, with the file left as it was on disk.
TEST(StormFileReader, LoaderAndFetchCheckAgreeOnEveryForm)
{
    // A line of full length, 253 positions, with kind 1, number 26, month 8, day 28 and hour 21.
    // Cases that append to it therefore start at position 254.
    const QByteArray good = Line({{1, 1}, {2, 26}, {4, 8}, {5, 28}, {6, 21}});
    // Builds a line that is valid except perhaps for its month, day and hour, in positions 4 to 6,
    // so that the date check is what decides.
    auto dated = [](int month, int day, int hour) { return Line({{1, 1}, {2, 3}, {4, month}, {5, day}, {6, hour}}); };
    QList<QByteArray> tooMany;
    for (int i = 1; i <= kMaxAdvys + 1; ++i)
        tooMany << Line({{1, 1}, {2, i}, {4, 9}, {5, 1}});
    // The first bytes of a PNG picture: a name line, then binary.
    static const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
    // The length is passed because the data has zero bytes inside, where a plain C string would
    // end. Subtracting 1 drops the zero that the compiler adds at the end of the literal.
    const QByteArray picture(png, sizeof png - 1);
    const QByteArray errorPage = "<html>\r\n<body>550 Not found</body>\r\n</html>\r\n";
    // +36 h wind 1 kt with a 1115-nm 50-kt radius, +48 h 223 kt: the
    // completed radius leaves the 16-bit range.
    const QByteArray overflow = Line({{1, 1}, {60, 1}, {69, 223}, {77, 223}});
    // The two defaults let a case name just what it tests. badLine counts advisory lines from 1
    // without blank ones, and 0 means that the fault lies in the file as a whole or its name line.
    // For accepted files it is not compared.
    struct Case {
        const char* why;
        QByteArray bytes;
        const char* fault;  // part of the reason; nullptr: the file is read
        int badLine = 0;    // the line the loader names
        int year = 2005;
    };
    const Case cases[] = {
        {"one full advisory", File("KATRINA", {good}), nullptr},
        {"intermediate advisory", File("KATRINA", {Line({{1, 3}, {2, 26}, {4, 8}, {5, 28}, {6, 21}})}), nullptr},
        {"a short (older) line", File("KATRINA", {good.left(120)}), nullptr},
        {"name line only: a storm before its first advisory", File("KATRINA", {}), nullptr},
        {"name line and blank lines", File("KATRINA", {"", "   "}), nullptr},
        {"name line without a line end", "KATRINA", nullptr},
        // The loader reads 0 (a blank, or a position the line lacks) as not
        // given: every line read that way is a storm file's.
        {"advisory number not given", File("KATRINA", {Line({{1, 1}, {2, 0}, {4, 8}, {5, 28}})}), nullptr},
        {"day not given", File("KATRINA", {Line({{1, 1}, {2, 3}, {4, 8}, {5, 0}})}), nullptr},
        {"a line of its kind alone", File("KATRINA", {"!"}), nullptr},
        {"blanks after position 253", File("KATRINA", {good + "     "}), nullptr},
        {"a DOS end-of-file mark", File("KATRINA", {good}) + "\x1a", nullptr},
        {"29 February of a leap year", File("KATRINA", {dated(2, 29, 0)}), nullptr, 0, 2004},
        {"the last day and hour of December", File("KATRINA", {dated(12, 31, 23)}), nullptr},
        {"empty", {}, "no name line"},
        {"more than 150 advisories", File("CINDY", tooMany), "more than 150", 0},
        {"a name line with a control character", File("KAT\x01RINA", {good}), "name line", 0},
        {"an error page", errorPage, "advisory line 1: kind", 1},
        {"a picture", picture, "control character", 1},
        {"month 13", File("KATRINA", {dated(13, 28, 0)}), "month 13", 1},
        {"day 32", File("KATRINA", {dated(8, 32, 0)}), "day 32", 1},
        {"day 45 without a month", File("KATRINA", {dated(0, 45, 0)}), "day 45", 1},
        {"31 September", File("KATRINA", {dated(9, 31, 0)}), "day 31 of month 9", 1},
        {"29 February of a common year", File("KATRINA", {dated(2, 29, 0)}), "day 29 of month 2", 1},
        {"hour 24", File("KATRINA", {good, dated(8, 29, 24)}), "advisory line 2: hour 24", 2},
        {"blank lines do not shift the line named", File("KATRINA", {good, "", "  ", good, dated(8, 29, 24)}),
         "advisory line 3: hour 24", 3},
        {"kind 0", File("KATRINA", {Line({{2, 3}, {4, 8}, {5, 28}})}), "kind 0", 1},
        {"two advisories run together", File("KATRINA", {good + good}), "longer than 253", 1},
        {"a line too long", File("KATRINA", {good + "xx"}), "longer than 253", 1},
        {"a control character", File("KATRINA", {Line({{1, 1}, {2, 3}, {4, 8}, {5, 28}, {9, -20}})}),
         "control character at position 9", 1},
        {"a tab", File("KATRINA", {good, Line({{1, 1}, {2, -23}})}), "control character at position 2", 2},
        {"a completed radius out of range", File("KATRINA", {good, overflow}), "advisory line 2", 2},
    };
    StormDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The check and the parser get the same bytes and year, and the loader gets them through a
        // real file further down. Whichever of them is changed, the three have to stay in step.
        const std::optional<QString> fault = StormFileFault(c.bytes, c.year);
        const StormFileParse parse = ParseStormFile(c.bytes, c.year);
        if (!c.fault) {
            EXPECT_FALSE(fault.has_value()) << fault.value_or(QString()).toStdString();
        } else {
            ASSERT_TRUE(fault.has_value());
            EXPECT_TRUE(fault->contains(QLatin1String(c.fault))) << fault->toStdString();
            EXPECT_EQ(parse.BadLine, c.badLine);
        }

        // The year is put into the file name because the loader takes it from there. Without that,
        // 29 February would be judged by 2004 in the check and by another year in the loader.
        const QString path = dir.Write(QStringLiteral("T_%1.STM").arg(c.year), c.bytes);
        RecordingReporter rep;
        CoreState core;
        core.ActiveStormFile = "kept";
        const bool loaded = LoadStormFile(core, path, rep).Loaded;
        // This comparison is the heart of the test. A check that passes a file the loader refuses,
        // or the reverse, fails here even if the expected fault text was found.
        EXPECT_EQ(loaded, !fault.has_value()) << "the loader and the check disagree";
        if (loaded) {
            EXPECT_TRUE(rep.messages.isEmpty());
            EXPECT_EQ(core.AdvyCount, parse.Count);
            continue;
        }
        ASSERT_EQ(rep.messages.size(), 1);
        // SignedNumText puts a blank before a number that is not negative, so the message reads
        // `line # 3`, and there is no blank in the text before it.
        EXPECT_EQ(rep.messages[0], "The file " + path + " could not be loaded or found \nThe bad data was on line #" +
                                       SignedNumText(c.badLine) + " of the file");
        EXPECT_EQ(core.ActiveStormFile, "kept");
        EXPECT_EQ(testsupport::ReadAll(path), c.bytes) << "the refused file stays on disk as it was";
    }
    // Every shipped storm file passes.
    for (const char* folder : {"data", "dataepac", "datacpac", "datawpac", "dataspac"}) {
        const QDir d(testsupport::SourceAppDir() + '/' + QLatin1String(folder));
        for (const QString& f : d.entryList({"*.stm", "*.STM"}, QDir::Files)) {
            // A name without a year falls back to 2000, a leap year, so that 29 February is not
            // refused merely because the year is unknown.
            const std::optional<QString> fault =
                StormFileFault(testsupport::ReadAll(d.filePath(f)), StormYearFromPath(f).value_or(2000));
            EXPECT_FALSE(fault.has_value()) << f.toStdString() << ": " << fault.value_or(QString()).toStdString();
        }
    }
}

TEST(StormFileLoad, FourFiveDayStateFollowsTheLatestAdvisory)
{
    StormDir dir;
    // Positions 218 and 235 hold the winds of the two longest-range points, Points[6] and
    // Points[7]; latitude degrees follow one position later and longitude degrees three positions
    // later.
    const QByteArray longRange = Line({{1, 1}, {218, 50}, {219, 20}, {221, 60}, {235, 40}, {236, 22}, {238, 55}});
    const QByteArray shortRange = Line({{1, 1}});
    RecordingReporter rep;
    CoreState core;
    ASSERT_TRUE(LoadStormFile(core, dir.Write("G_2005.STM", File("GERT", {shortRange, longRange})), rep).Loaded);
    EXPECT_EQ(core.FourDayMode, -1);
    EXPECT_EQ(core.FiveDayMode, -1);
    // The same two lines in reverse order. A long-range point in an earlier advisory does not
    // count, and the modes left at -1 by the first load must go back to 0.
    ASSERT_TRUE(LoadStormFile(core, dir.Write("H_2005.STM", File("HARVEY", {longRange, shortRange})), rep).Loaded);
    EXPECT_EQ(core.FourDayMode, 0);
    EXPECT_EQ(core.FiveDayMode, 0);
}

TEST(StormFileWrite, StormTypesOfThePacificBasins)
{
    struct Case {
        int basin, wind, type;
    };
    // In basin 4 the wind picks type 4 below 34 kt, 5 from 34 to 63 kt and 6 from 64 kt; basin 5
    // uses 7, 8 and 9 with the same limits. The pairs 63 and 64 sit on the boundary. Basin 1 keeps
    // the record's own type, here 2, at both winds.
    const Case cases[] = {{4, 30, 4}, {4, 34, 5}, {4, 63, 5}, {4, 64, 6}, {5, 30, 7},
                          {5, 34, 8}, {5, 63, 8}, {5, 64, 9}, {1, 30, 2}, {1, 64, 2}};
    for (const Case& c : cases) {
        AdvyRec a;
        a.StormType = 2;
        a.Points[0] = katrina::Pt(c.wind, 15, 140);
        a.EastFlags[0] = -1;
        EXPECT_EQ(PrepareForWrite(a, c.basin).StormType, c.type) << c.basin << " " << c.wind;
    }
}

TEST(StormFileWrite, EncodedPositions)
{
    AdvyRec a;
    a.AdvyKind = 1;
    a.StormType = 3;
    a.MoveDir = 275;
    a.MoveSpeed = 10;
    a.Pressure = 1005;
    // Values picked to show the loss in the file: 25.999 has a fraction that rounds up to a full
    // degree, and 78 nm is not a multiple of 5.
    a.Points[0] = katrina::Pt(100, 25.999f, 80.0f, {78, 0, 0, 0});
    QByteArray line = *EncodeAdvyLine(a);
    // Captures `line` by reference, so it reads whichever line was encoded last. The cast to
    // unsigned char is needed for values above 95, whose bytes exceed 127 and would come out
    // negative with a signed char.
    auto at = [&](int pos) { return static_cast<unsigned char>(line[pos - 1]) - 32; };
    EXPECT_EQ(at(7), 10);
    EXPECT_EQ(at(8), 5);
    EXPECT_EQ(at(10), 25);
    EXPECT_EQ(at(11), 100);  // the fraction rounds to 100
    EXPECT_EQ(at(14), 15);   // 78 nm in units of 5
    // 275 / 10 is cut to 27, not rounded to 28, so the direction comes back as 270.
    EXPECT_EQ(at(252), 27);
    AdvyRec back = DecodeAdvyLine(line, "X", 2005);
    // Degrees stay at 25 and the hundredths at 100, and the decoder's sum 25 + 100 / 100 gives 26.
    // No carry into the degrees is needed when writing.
    EXPECT_FLOAT_EQ(back.Points[0].Lat, 26.0f);
    EXPECT_EQ(back.Points[0].R64[0], 75);
    EXPECT_EQ(back.MoveDir, 270);

    a.Pressure = 999;
    line = *EncodeAdvyLine(a);
    // The highest pressure below 1000 splits into 9 and 99, next to 10 and 5 for 1005 above.
    EXPECT_EQ(at(7), 9);
    EXPECT_EQ(at(8), 99);
    a.Pressure = 0;  // not given: two blanks, back as 0
    EXPECT_EQ(DecodeAdvyLine(*EncodeAdvyLine(a), "X", 2005).Pressure, 0);

    // South Pacific latitude -15.5 is written without its sign.
    AdvyRec s;
    s.StormType = 8;
    // The reader restores the sign from type 8, so a record of that type has to be written with
    // the plain 15 and 50.
    s.Points[0] = katrina::Pt(40, -15.5f, 140.0f);
    line = *EncodeAdvyLine(s);
    EXPECT_EQ(at(10), 15);
    EXPECT_EQ(at(11), 50);

    // Motion not given survives a save instead of coming back as 90 degrees.
    a.MoveDir = 99;
    a.MoveSpeed = 99;
    back = DecodeAdvyLine(*EncodeAdvyLine(a), "X", 2005);
    // 99 marks a motion not given. Treated as an ordinary direction it would be cut to 9 tens, so
    // the writer has to handle it separately.
    EXPECT_EQ(back.MoveDir, 99);
    EXPECT_EQ(back.MoveSpeed, 99);
}

TEST(StormFileWrite, LongitudeConventionsByBasin)
{
    struct Case {
        int basin;
        float lon;
        int16_t eastFlag;
        float written;
    };
    // Basins 4 and 5 write east longitudes: 175 W becomes 360 - 175 = 185, while 140 already
    // flagged east stays 140. The others write west longitudes, so in basin 3 a longitude flagged
    // east, 175, becomes 185 and an unflagged 170 stays. An east flag of -1 means that the value
    // is held as east.
    const Case cases[] = {{3, 175, -1, 185}, {3, 170, 0, 170}, {4, 175, 0, 185}, {4, 140, -1, 140},
                          {5, 170, 0, 190},  {1, 80, 0, 80},   {2, 120, 0, 120}};
    for (const Case& c : cases) {
        AdvyRec a;
        a.Points[0] = katrina::Pt(40, 15, c.lon);
        a.EastFlags[0] = c.eastFlag;
        EXPECT_FLOAT_EQ(PrepareForWrite(a, c.basin).Points[0].Lon, c.written) << c.basin << " " << c.lon;
    }
}

TEST(StormFileWrite, EastLongitudesRoundTripAndASecondSaveWritesTheSame)
{
    StormDir dir;
    CoreState core;
    // The active basin decides how longitudes and storm types are written, so it has to be set
    // before saving.
    core.ActiveBasin = 4;
    core.AdvyCount = 1;
    AdvyRec& a = core.EditAdvys[1];
    a.StormName = "NABI";
    a.AdvyKind = 1;
    a.AdvyNumber = 12;
    a.AdvyMonth = 9;
    a.AdvyDay = 1;
    a.Pressure = 930;
    a.MoveDir = 300;
    a.MoveSpeed = 10;
    a.Points[0] = katrina::Pt(120, 20.5f, 140.25f, {40, 40, 30, 30});
    a.EastFlags[0] = -1;                            // 140.25 E as the user sees it
    a.Points[1] = katrina::Pt(125, 21.5f, 221.0f);  // held west: 139 E
    const QString path = dir.app.File("datawpac/T12_2005.STM");
    // The test folder starts with `data` alone, and the West Pacific one must exist before the
    // file can be written into it.
    QDir(dir.app.Path()).mkpath("datawpac");
    RecordingReporter rep;
    ASSERT_TRUE(WriteStormFile(core, path, rep));
    const QByteArray first = testsupport::ReadAll(path);
    // Were the conversion done in the working copy, the second point would go from 221 to 139 on
    // the first save and be turned back to 221 on the second, and the two files would differ.
    ASSERT_TRUE(WriteStormFile(core, path, rep));  // the working copy was not converted in place
    EXPECT_EQ(testsupport::ReadAll(path), first);
    EXPECT_TRUE(rep.messages.isEmpty());

    ASSERT_TRUE(LoadStormFile(core, path, rep).Loaded);
    const AdvyRec& r = core.AdvyRecs[1];
    // No type was set in the record; 120 kt in basin 4 gives type 6. The reader needs that type to
    // know that the longitudes in the file are east.
    EXPECT_EQ(r.StormType, 6);
    // After loading, longitudes are held west again: 360 - 140.25 = 219.75.
    EXPECT_FLOAT_EQ(r.Points[0].Lon, 219.75f);
    EXPECT_FLOAT_EQ(r.Points[1].Lon, 221.0f);
    EXPECT_TRUE(r.Points[2].IsAbsent());  // absent points are written as zeros
    EXPECT_EQ(r.AdvyYear, 2005);
}

TEST(StormFileWrite, HundredFiftyAdvisoriesRoundTrip)
{
    StormDir dir;
    CoreState core;
    const std::vector<AdvyRec> k = katrina::Advisories();
    for (int i = 1; i <= kMaxAdvys; ++i) {
        // Cycles through the fixture's three advisories, since (i - 1) % 3 + 1 runs 1, 2, 3, 1 and
        // so on.
        core.EditAdvys[i] = k[1 + (i - 1) % katrina::kCount];
        // A number of its own for each record lets the comparison catch lines that are swapped or
        // repeated.
        core.EditAdvys[i].AdvyNumber = static_cast<int16_t>(i);
        // Whole tens from 0 to 350, so the directions come back exactly and the records can be
        // compared without adjusting them.
        core.EditAdvys[i].MoveDir = static_cast<int16_t>(10 * (i % 36));
    }
    core.AdvyCount = kMaxAdvys;
    const QString path = dir.app.File("data/K_2005.STM");
    RecordingReporter rep;
    ASSERT_TRUE(WriteStormFile(core, path, rep));
    const std::vector<AdvyRec> written = core.EditAdvys;
    // Cleared so that the count checked below has to come from the load and not from the write.
    core.AdvyCount = 0;
    ASSERT_TRUE(LoadStormFile(core, path, rep).Loaded);
    ASSERT_EQ(core.AdvyCount, kMaxAdvys);
    EXPECT_EQ(core.ActiveAdvy, kMaxAdvys);
    for (int i = 1; i <= kMaxAdvys; ++i)
        ASSERT_EQ(core.AdvyRecs[i], written[i]) << "advisory " << i;
}

TEST(StormFileWrite, WorkingCopyShowsPacificLongitudesEast)
{
    CoreState core;
    core.AdvyCount = 1;
    core.AdvyRecs[1].Points[0] = katrina::Pt(50, 15, 219.75f);  // 140.25 E
    core.AdvyRecs[1].Points[1] = katrina::Pt(50, 16, 175.0f);   // 175 W
    for (int basin : {1, 2, 3, 4, 5}) {
        // The loaded records stay as they are, which lets the loop start from the same west
        // longitudes for each basin.
        CopyToWorkingCopy(core, basin);
        const AdvyRec& e = core.EditAdvys[1];
        const bool pacific = basin >= 3;
        // From basin 3 on, a longitude above 180 is shown east, 360 - 219.75 = 140.25, with its
        // flag set to -1. The point at 175 is below 180 and stays west in the five basins.
        EXPECT_FLOAT_EQ(e.Points[0].Lon, pacific ? 140.25f : 219.75f) << basin;
        EXPECT_EQ(e.EastFlags[0], pacific ? -1 : 0) << basin;
        EXPECT_FLOAT_EQ(e.Points[1].Lon, 175.0f) << basin;
        EXPECT_EQ(e.EastFlags[1], 0) << basin;
        // A point that is not given must stay all zero; a longitude of 0 turned into 360 would
        // make it look like a real one.
        EXPECT_TRUE(e.Points[2].IsAbsent()) << basin;
        // Written back and read, the record is the one loaded.
        const AdvyRec back = DecodeAdvyLine(*EncodeAdvyLine(PrepareForWrite(e, basin)), e.StormName, 0);
        EXPECT_FLOAT_EQ(back.Points[0].Lon, 219.75f) << basin;
        EXPECT_FLOAT_EQ(back.Points[1].Lon, 175.0f) << basin;
    }
}

TEST(StormFileWrite, NameLineAloneAndRefusedValues)
{
    StormDir dir;
    RecordingReporter rep;
    CoreState core;
    // With no advisories to write, the name line still takes its storm name from record 1.
    core.EditAdvys[1].StormName = "ZETA";
    core.AdvyCount = 0;
    const QString path = dir.app.File("data/Z_2005.STM");
    ASSERT_TRUE(WriteStormFile(core, path, rep));
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("ZETA        \r\n"));

    struct Case {
        const char* what;
        void (*spoil)(AdvyRec&);
    };
    // A position holds 0 to 223. A radius of 1200 nm is 240 units of 5, a wind or number of 224 is
    // one too many, and -1 would fall below the blank. The later cases would fit into a byte and
    // are refused by their meaning.
    const Case cases[] = {
        {"radius 1200 nm", [](AdvyRec& r) { r.Points[0].R34[2] = 1200; }},
        {"wind 224 kt", [](AdvyRec& r) { r.Points[1].MaxWind = 224; }},
        {"pressure 1224 mb", [](AdvyRec& r) { r.Pressure = 1224; }},
        {"pressure 500 mb", [](AdvyRec& r) { r.Pressure = 500; }},
        {"advisory 224", [](AdvyRec& r) { r.AdvyNumber = 224; }},
        {"negative probability", [](AdvyRec& r) { r.Probs[5] = -1; }},
        // Values a line can hold but the reader refuses as damage: written,
        // the storm would no longer load.
        {"month 13", [](AdvyRec& r) { r.AdvyMonth = 13; }},
        {"day 45", [](AdvyRec& r) { r.AdvyDay = 45; }},
        {"31 September", [](AdvyRec& r) { r.AdvyMonth = 9, r.AdvyDay = 31; }},
        {"hour 24", [](AdvyRec& r) { r.AdvyHour = 24; }},
        {"kind 0", [](AdvyRec& r) { r.AdvyKind = 0; }},
    };
    for (const Case& c : cases) {
        core.AdvyCount = 1;
        // Starts again from a good record, so that the refusal can be traced to the one value
        // spoiled in this case.
        core.EditAdvys[1] = katrina::Advisories()[1];
        c.spoil(core.EditAdvys[1]);
        rep.messages.clear();
        EXPECT_FALSE(WriteStormFile(core, path, rep)) << c.what;
        ASSERT_EQ(rep.messages.size(), 1) << c.what;
        // The message says which value the file cannot hold.
        const QString& m = rep.messages[0];
        EXPECT_TRUE(m.startsWith("The file " + path + " could not be written to - ")) << m.toStdString();
        // A line break directly after the opening words would mean that the reason is empty; one
        // further on shows that some text stands between them.
        EXPECT_GT(m.indexOf('\n'), ("The file " + path + " could not be written to - ").size()) << m.toStdString();
        EXPECT_TRUE(
            m.endsWith("\nIf on a network...the user may be restricted in writing to "
                       "files...check with your local net administrator."))
            << m.toStdString();
        EXPECT_EQ(testsupport::ReadAll(path), QByteArray("ZETA        \r\n")) << c.what;  // old file kept
    }
}

TEST(StormFileWrite, ExerciseSpeedsReplaceTheMotionSpeed)
{
    CoreState core = KatrinaWorkingCopy();
    // Indexed like the advisories, from 1, so the leading 0 is a filler and advisory 2 takes speed
    // 6.
    const std::vector<int16_t> speeds{0, 5, 6, 7};
    const auto bytes = BuildStormFileBytes(core.EditAdvys, 3, 1, {&speeds});
    ASSERT_TRUE(bytes);
    const QList<QByteArray> lines = bytes->split('\n');
    // lines[0] is the name line, so lines[2] is advisory 2, and index 252 is position 253, the
    // motion speed. Splitting at the line feed leaves the carriage return at the end, behind that
    // position.
    EXPECT_EQ(static_cast<unsigned char>(lines[2][252]) - 32, 6);
}

TEST(StormLoadOverlayList, CurrentEntryInsertAndBasins)
{
    StormDir dir;
    QDir(dir.app.Path()).mkpath("dataepac");
    RecordingReporter rep;
    CoreState core;
    // The basin of a storm file is told from its folder below the application folder, so this has
    // to be set before loading.
    core.AppDir = dir.app.Path();
    const QByteArray bytes = File("KATRINA", {Line({{1, 1}, {2, 26}, {3, 3}, {4, 8}, {5, 29}})});
    const QString atl = dir.Write("K_2005.STM", bytes);
    StormLoadFlags flags;
    flags.ListBoxSelected = std::vector<bool>(8, false);
    flags.OverlayListStorms = true;

    StormLoadOutcome out = LoadStormFile(core, atl, rep, flags);
    ASSERT_TRUE(out.Loaded);
    // A reference into the settings, so the checks after each later load see the list as that load
    // left it.
    auto& list = core.Settings.Overlays.OverlayList;
    EXPECT_TRUE(out.OverlaySaveNeeded);
    // Title and file name are kept as fixed fields, padded with blanks to 20 and 12 characters.
    EXPECT_EQ(list[1].Title, "Katrina 2005        ");
    EXPECT_EQ(list[1].FileName, "K_2005.STM  ");
    EXPECT_EQ(list[1].Basin, 1);
    // State 2 marks the entry of the storm now loaded.
    EXPECT_EQ(list[1].State, 2);
    EXPECT_EQ(out.ListBox.CurrentItem, 1);
    EXPECT_EQ(core.Settings.Overlays.OverlayListBackup, list);

    // The same file again: nothing inserted, the entry is the current storm.
    out = LoadStormFile(core, atl, rep, flags);
    // Nothing was added to the list, so there is nothing new to save.
    EXPECT_FALSE(out.OverlaySaveNeeded);
    EXPECT_EQ(list[2].FileName.trimmed(), QString());
    EXPECT_EQ(list[1].State, 2);
    EXPECT_EQ(out.SlotState[1], 2);

    // The same name in another basin's folder is another storm.
    const QString epac = dir.app.File("dataepac/K_2005.STM");
    testsupport::WriteAll(epac, bytes);
    out = LoadStormFile(core, epac, rep, flags);
    EXPECT_TRUE(out.OverlaySaveNeeded);
    // A new entry goes in at the top and pushes the others down: the storm from `dataepac` is now
    // first and the Atlantic one second, although name and contents are the same.
    EXPECT_EQ(list[1].Basin, 2);
    EXPECT_EQ(list[2].Basin, 1);

    // Outside every data folder: the basin of the previous first entry stays.
    QDir(dir.app.Path()).mkpath("elsewhere");
    const QString other = dir.app.File("elsewhere/L_2005.STM");
    testsupport::WriteAll(other, bytes);
    LoadStormFile(core, other, rep, flags);
    EXPECT_EQ(list[1].FileName, "L_2005.STM  ");
    EXPECT_EQ(list[1].Basin, 2);

    // A yearly-plot load leaves the list and the loaded file alone.
    StormLoadFlags yearly;
    yearly.YearlyPlotLoading = true;
    const QString before = core.ActiveStormFile;
    out = LoadStormFile(core, dir.Write("Y_2005.STM", bytes), rep, yearly);
    EXPECT_TRUE(out.Loaded);
    EXPECT_FALSE(out.OverlayListUpdated);
    EXPECT_EQ(core.ActiveStormFile, before);

    // Without the list box's selection the entries' own flags stand for it:
    // the file already listed is found, nothing is inserted.
    StormLoadFlags noBox;
    out = LoadStormFile(core, atl, rep, noBox);
    EXPECT_FALSE(out.OverlaySaveNeeded);
    EXPECT_EQ(list[1].FileName, "L_2005.STM  ");
    // Slot 2 holds the file of the same name from basin 2, so the match has to go by basin as well
    // as by name. The entry found is marked where it stands and does not move to the top.
    EXPECT_EQ(list[3].FileName, "K_2005.STM  ");
    EXPECT_EQ(list[3].State, 2);
    EXPECT_EQ(list[4].FileName.trimmed(), QString());

    // A recent-file load inserts nothing.
    flags.RecentFileLoading = true;
    const QString m = dir.Write("M_2005.STM", bytes);
    LoadStormFile(core, m, rep, flags);
    EXPECT_EQ(list[1].FileName, "L_2005.STM  ");
    // Covers the loads of this test together: none of them, the one from outside the data folders
    // included, reported anything.
    EXPECT_TRUE(rep.messages.isEmpty());
}

TEST(StormFileShipped, EveryBundledStormFileLoadsAndRoundTrips)
{
    QString appDir = testsupport::SourceAppDir();
    if (appDir.isEmpty())
        appDir = QStringLiteral(CORE_TEST_APPDIR_SRC);
    const QStringList folders{"data", "dataepac", "datacpac", "datawpac", "dataspac"};
    int files = 0;
    // The folders are listed in basin order, so basin b uses folders[b - 1].
    for (int b = 1; b <= 5; ++b) {
        const QDir dir(appDir + '/' + folders[b - 1]);
        for (const QString& name : dir.entryList({"*.stm", "*.STM"}, QDir::Files)) {
            ++files;
            RecordingReporter rep;
            CoreState core;
            core.AppDir = appDir;
            core.ActiveBasin = b;
            const QString path = dir.filePath(name);
            ASSERT_TRUE(LoadStormFile(core, path, rep).Loaded) << name.toStdString();
            EXPECT_GT(core.AdvyCount, 0) << name.toStdString();
            EXPECT_EQ(core.AdvyRecs[1].AdvyYear, StormYearFromPath(name).value_or(0));
            // A copy, because the second load below overwrites AdvyRecs.
            const std::vector<AdvyRec> loaded = core.AdvyRecs;
            // Takes the route of a real edit: loaded records to the working copy, with Pacific
            // longitudes turned east, then back to the file's form on saving.
            CopyToWorkingCopy(core, b);
            testsupport::TempAppDir out;
            // Keeps the original file name, since the second load reads the year from it again.
            const QString copy = out.File(name);
            ASSERT_TRUE(WriteStormFile(core, copy, rep)) << name.toStdString();
            ASSERT_TRUE(LoadStormFile(core, copy, rep).Loaded) << name.toStdString();
            for (int i = 1; i <= core.AdvyCount; ++i) {
                AdvyRec expected = loaded[i];
                // West and South Pacific types are derived from the wind when
                // written; radii completed on loading come back in steps of 5 nm.
                if (b >= 4)
                    expected.StormType = core.AdvyRecs[i].StormType;
                for (AdvyPointRec& p : expected.Points)
                    for (auto* radii : {&p.R64, &p.R50, &p.R34})
                        for (int16_t& r : *radii)
                            r = static_cast<int16_t>(r / 5 * 5);
                EXPECT_EQ(core.AdvyRecs[i], expected) << name.toStdString() << " advisory " << i;
            }
        }
    }
    // Without this, a run that finds no files would count as passed although it checked nothing.
    if (files == 0)
        GTEST_SKIP() << "no bundled storm files";
}

// Zeta 2005 lived from 30 December 2005 to 7 January 2006. Three advisories
// from its best track, 31 Dec 18Z, 1 Jan 00Z and 1 Jan 06Z, written by the
// program's own writer into Z_2005.STM and read back by the loader: each
// advisory carries its own year, so the storm's times run on six hours apart
// instead of jumping back almost a year.
TEST(StormFileLoad, StormCrossingNewYearTakesTheNextYearInJanuary)
{
    struct Fix {
        int month, day, hour;
        float lat, lon;
        int wind, pressure;
    };
    // Best-track fixes at 6-hourly steps: 31/18Z, 01/00Z, 01/06Z, 01/12Z, 01/18Z, 02/00Z, 02/06Z.
    const Fix track[] = {{12, 31, 18, 25.7f, 38.1f, 45, 1000}, {1, 1, 0, 25.6f, 38.3f, 50, 997},
                         {1, 1, 6, 25.4f, 38.4f, 50, 997},     {1, 1, 12, 25.2f, 38.5f, 50, 997},
                         {1, 1, 18, 25.0f, 38.6f, 55, 994},    {1, 2, 0, 24.6f, 38.9f, 55, 994},
                         {1, 2, 6, 24.3f, 39.7f, 50, 997}};
    CoreState core;
    core.ActiveBasin = 1;
    core.AdvyCount = 3;
    // One more than the limit, because slot 0 is not used and the advisories take 1 to kMaxAdvys.
    core.EditAdvys.assign(kMaxAdvys + 1, AdvyRec{});
    for (int i = 1; i <= 3; ++i) {
        const Fix& now = track[i - 1];
        AdvyRec& a = core.EditAdvys[i];
        a.StormName = QStringLiteral("ZETA        ");
        a.AdvyKind = 1;
        a.AdvyNumber = static_cast<int16_t>(22 + i);
        a.StormType = 2;
        a.AdvyMonth = static_cast<int16_t>(now.month);
        a.AdvyDay = static_cast<int16_t>(now.day);
        a.AdvyHour = static_cast<int16_t>(now.hour);
        a.Pressure = static_cast<int16_t>(now.pressure);
        a.MoveDir = 250;
        a.MoveSpeed = 3;
        a.Points[0] = katrina::Pt(now.wind, now.lat, now.lon);
        // +12 h from the best track, two fixes on.
        const Fix& later = track[i + 1];
        a.Points[1] = katrina::Pt(later.wind, later.lat, later.lon);
    }
    StormDir dir;
    RecordingReporter rep;
    const QString path = dir.app.File(QStringLiteral("data/Z_2005.STM"));
    ASSERT_TRUE(WriteStormFile(core, path, rep)) << rep.messages.join('|').toStdString();

    // A second CoreState, so that years or records of the writing side cannot stand in for what
    // the file gave.
    CoreState loaded;
    ASSERT_TRUE(LoadStormFile(loaded, path, rep).Loaded) << rep.messages.join('|').toStdString();
    ASSERT_EQ(loaded.AdvyCount, 3);
    EXPECT_EQ(loaded.AdvyRecs[1].AdvyYear, 2005);
    // The file name gives 2005 and the lines hold no year, so the step from month 12 to month 1 is
    // what moves the year on. Advisory 3, again in January, stays in 2006 and does not advance a
    // second time.
    EXPECT_EQ(loaded.AdvyRecs[2].AdvyYear, 2006);
    EXPECT_EQ(loaded.AdvyRecs[3].AdvyYear, 2006);
    auto utc = [&](int i) {
        const AdvyRec& a = loaded.AdvyRecs[i];
        return MakeUtcHour(a.AdvyYear, a.AdvyMonth, a.AdvyDay, a.AdvyHour);
    };
    // Six hours is 21600 seconds. The difference is signed, so a January left in 2005 would show
    // as a large negative number.
    EXPECT_EQ(utc(1).secsTo(utc(2)), 6 * 3600);
    EXPECT_EQ(utc(2).secsTo(utc(3)), 6 * 3600);
}

// An alternate track is a what-if of the display; it never reaches the file.
TEST(StormFileWrite, RecordsHoldingAnAlternateTrackAreRefused)
{
    CoreState core = KatrinaWorkingCopy();
    StormDir dir;
    // A bare name line, unlike what a save of three advisories would produce, so a file that was
    // overwritten would be noticed.
    const QString path = dir.Write(QStringLiteral("K_2005.STM"), QByteArray("KATRINA     \r\n"));
    // One marked record among three, and the last one, is enough to refuse the whole file.
    core.EditAdvys[3].AltTrack = true;
    QString fault;
    // The builder reports through an empty result and the text in `fault`, without a reporter;
    // WriteStormFile turns a refusal into the message checked below.
    EXPECT_FALSE(BuildStormFileBytes(core.EditAdvys, core.AdvyCount, 1, {}, &fault));
    EXPECT_TRUE(fault.contains(QStringLiteral("alternate track"))) << fault.toStdString();
    RecordingReporter rep;
    EXPECT_FALSE(WriteStormFile(core, path, rep));
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].contains(QStringLiteral("What-IF alternate track"))) << rep.messages[0].toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("KATRINA     \r\n")) << "the file on disk is left as it was";
    core.EditAdvys[3].AltTrack = false;
    // With the mark removed, the same records are written, which shows that the mark alone caused
    // the refusal.
    EXPECT_TRUE(WriteStormFile(core, path, rep));
}
