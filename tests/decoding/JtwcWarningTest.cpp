// The western-Pacific decoder on invented JTWC warnings (the corpus holds
// none) laid out as the warnings are issued.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "core/Reporter.h"
#include "decoding/AdvisoryDecoder.h"
#include "decoding/JtwcWarningReader.h"
#include "support/TestSupport.h"

namespace {

// One forecast block: hours, position text, wind, radius lines.
struct Fcst {
    int hours;
    QString position;  // "13.9N 142.3E"
    int wind;
    QStringList radii;  // lines under the wind line
};

// The defaults form one complete warning that reads without error. A test changes a field or two
// and leaves the rest valid, so a failure points at the changed field.
struct Warning {
    // Supplies the month and year, here day 30 at 21:51Z in August 2005. The remarks line gives
    // only a day and an hour.
    QString dateLine = QStringLiteral("REF/A/MSG/JOINT TYPHOON WRNCEN PEARL HARBOR HI/302151ZAUG2005//");
    QString headline = QStringLiteral("1. TROPICAL STORM 05W (FIVE) WARNING NR 012");
    QString area = QStringLiteral("   01 ACTIVE TROPICAL CYCLONE IN NORTHWESTPAC");
    QString movement = QStringLiteral("     MOVEMENT PAST SIX HOURS - 300 DEGREES AT 11 KTS");
    int wind = 45;
    // The first line names the wind speed. The three below carry only a distance and a quadrant
    // and belong to the speed above them, so their order matters.
    QStringList radii{QStringLiteral("   RADIUS OF 034 KT WINDS - 070 NM NORTHEAST QUADRANT"),
                      QStringLiteral("                            060 NM SOUTHEAST QUADRANT"),
                      QStringLiteral("                            050 NM SOUTHWEST QUADRANT"),
                      QStringLiteral("                            065 NM NORTHWEST QUADRANT")};
    // Entry i of this list lands in slot i + 1 of the decoded arrays, because slot 0 is the
    // current position. The +72 h entry therefore fills slot 5, and slots 6 and 7 stand for +96
    // and +120 h.
    QList<Fcst> forecasts{
        {12,
         QStringLiteral("13.9N 142.3E"),
         50,
         {QStringLiteral("   RADIUS OF 050 KT WINDS - 020 NM"), QStringLiteral("   RADIUS OF 034 KT WINDS - 080 NM")}},
        {24, QStringLiteral("14.6N 141.0E"), 55, {QStringLiteral("   RADIUS OF 034 KT WINDS - 090 NM")}},
        {36, QStringLiteral("15.4N 139.6E"), 60, {}},
        {48, QStringLiteral("16.3N 138.1E"), 65, {}},
        {72, QStringLiteral("18.0N 135.0E"), 75, {}},
    };
    QString remarksHead = QStringLiteral("REMARKS:");
    QString remarks = QStringLiteral("010300Z POSITION NEAR 13.4N 143.3E.");

    // Lays the fields out between fixed lines and ends each line with CR LF, the last one
    // included. The SUBJ line is fixed text: a changed headline leaves "05W (FIVE)" there, so a
    // case expecting 21W also shows that the numbered headline is the source.
    QByteArray Text() const
    {
        QStringList l;
        l << QStringLiteral("WTPN31 PGTW 010300")
          << QStringLiteral("MSGID/GENADMIN/JOINT TYPHOON WRNCEN PEARL HARBOR HI//")
          << QStringLiteral("SUBJ/TROPICAL STORM 05W (FIVE) WARNING NR 012//") << dateLine << QStringLiteral("RMKS/")
          << headline << area << QStringLiteral("   MAX SUSTAINED WINDS BASED ON ONE-MINUTE AVERAGE")
          << QStringLiteral("    ---") << QStringLiteral("   WARNING POSITION:")
          << QStringLiteral("   010000Z --- NEAR 13.3N 143.6E") << movement
          << QStringLiteral("     POSITION ACCURATE TO WITHIN 030 NM")
          << QStringLiteral("   PRESENT WIND DISTRIBUTION:")
          << QStringLiteral("   MAX SUSTAINED WINDS - %1 KT, GUSTS %2 KT")
                 .arg(wind, 3, 10, QChar('0'))
                 .arg(wind + 15, 3, 10, QChar('0'))
          << radii << QStringLiteral("    ---") << QStringLiteral("   FORECASTS:");
        for (const Fcst& f : forecasts) {
            l << QStringLiteral("   %1 HRS, VALID AT:").arg(f.hours);
            // The valid time is the same in each block whatever its hours, so only the HRS line
            // tells one block from another.
            l << QStringLiteral("   011200Z --- ") + f.position;
            // Winds are padded with zeros to three digits: 50 kt is written as 050 with gusts of
            // 065, while 100 stays 100.
            l << QStringLiteral("   MAX SUSTAINED WINDS - %1 KT, GUSTS %2 KT")
                     .arg(f.wind, 3, 10, QChar('0'))
                     .arg(f.wind + 15, 3, 10, QChar('0'));
            l << f.radii;
            // The dash line closes the block. The tests on long dashes and unclosed sections
            // depend on it standing directly after the radius lines.
            l << QStringLiteral("    ---");
        }
        // The closing text holds more times (011500Z, 020300Z) and another "05W". They must not be
        // taken for the warning's own time or hemisphere, even when the remarks line is empty.
        l << remarksHead << remarks
          << QStringLiteral("TROPICAL STORM 05W (FIVE), LOCATED APPROXIMATELY 120 NM EAST OF GUAM, HAS TRACKED")
          << QStringLiteral("WEST-NORTHWESTWARD AT 11 KNOTS. NEXT WARNINGS AT 011500Z AND 020300Z. //")
          << QStringLiteral("NNNN");
        return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    }
};

// GoogleTest builds a new fixture for each test, so folders and recorded messages do not carry
// over between tests. Within one test they do: repeated calls overwrite the same warning file and
// add to the same message list.
class JtwcFixture : public ::testing::Test {
protected:
    // Covers the reading step alone, with no storm file involved. The result is empty on failure,
    // so callers assert it before using it; shown receives the message that was reported.
    std::optional<DecodedWarning> Read(const Warning& w, QString* shown = nullptr)
    {
        const QString path = dir_.path() + QStringLiteral("/warning.txt");
        testsupport::WriteAll(path, w.Text());
        return ReadJTWCWarning(path, rep_, shown);
    }
    // Runs the whole path, from the warning text to the storm file below the temporary application
    // folder.
    DecodeResult Decode(const Warning& w)
    {
        const QString path = dir_.path() + QStringLiteral("/warning.txt");
        testsupport::WriteAll(path, w.Text());
        return DecodeJTWCWarning(app_.Path(), path, rep_);
    }
    // Start of an error that names the warning file. Errors met while storing name the storm file
    // instead, so they do not match this head.
    QString ErrorHead() const
    {
        return QStringLiteral("Error while decoding ") + dir_.path() + "/warning.txt..Error is ";
    }

    QTemporaryDir dir_;
    testsupport::TempAppDir app_;
    RecordingReporter rep_;
};

// Decodes one stored number. Positions count from 1 and each byte holds its value plus 32. The
// cast matters where char is signed: longitude 130 is stored as byte 162, which would otherwise be
// read as a negative number. The position must lie within the line.
int At(const QByteArray& line, int position)
{
    return static_cast<unsigned char>(line[position - 1]) - 32;
}

}  // namespace

TEST_F(JtwcFixture, ReadsEveryFieldOfAWarning)
{
    const auto w = Read(Warning{});
    ASSERT_TRUE(w) << rep_.messages.join('|').toStdString();
    EXPECT_EQ(w->StormNumberText, QStringLiteral("05"));
    EXPECT_EQ(w->StormName, QStringLiteral("FIVE"));
    // Leading zeros go, but at least two digits stay: 012 gives 12, while 007 and 7 both give 07.
    EXPECT_EQ(w->WarnNumberText, QStringLiteral("12"));
    EXPECT_EQ(w->TypeWord, QStringLiteral("Trop.Storm"));
    // The remarks day 1 follows the reference date of 30 August.
    EXPECT_EQ(w->Year, 2005);
    EXPECT_EQ(w->Month, 9);
    EXPECT_EQ(w->Day, 1);
    EXPECT_EQ(w->Hour, 3);
    EXPECT_EQ(w->MoveDir, 300);
    EXPECT_EQ(w->MoveSpeed, 11);
    // The current position is the one in the remarks for 0300Z, 13.4N 143.3E, and not the WARNING
    // POSITION of 0000Z, 13.3N 143.6E.
    EXPECT_FLOAT_EQ(w->Lat[0], 13.4f);
    EXPECT_FLOAT_EQ(w->Lon[0], 143.3f);
    EXPECT_EQ(w->Wind[0], 45);
    // The quadrants are stored in the order northeast, southeast, southwest, northwest.
    EXPECT_EQ(w->R34[0], (std::array<int, 4>{70, 60, 50, 65}));
    EXPECT_FLOAT_EQ(w->Lat[1], 13.9f);
    EXPECT_FLOAT_EQ(w->Lon[1], 142.3f);
    EXPECT_EQ(w->Wind[1], 50);
    // A radius line without quadrants gives all four; a block ends before
    // the next RADIUS line.
    EXPECT_EQ(w->R50[1], (std::array<int, 4>{20, 20, 20, 20}));
    EXPECT_EQ(w->R34[1], (std::array<int, 4>{80, 80, 80, 80}));
    // The forecast stops at 72 h: +96 and +120 h repeat its position.
    EXPECT_FLOAT_EQ(w->Lat[5], 18.0f);
    EXPECT_FLOAT_EQ(w->Lat[6], 18.0f);
    EXPECT_FLOAT_EQ(w->Lon[7], 135.0f);
    // Only the position is carried forward. The wind stays 0, which tells a filled slot from one
    // that was forecast.
    EXPECT_EQ(w->Wind[7], 0);
}

// One headline and the four texts expected from it. The name is the word in parentheses or,
// without parentheses, the number with its letter, such as 21W.
struct HeadlineCase {
    const char* headline;
    const char* number;
    const char* name;
    const char* warning;
    const char* type;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter. Without it a failure
// would print the raw bytes of the pointers.
void PrintTo(const HeadlineCase& c, std::ostream* os)
{
    *os << c.headline;
}

class JtwcHeadline : public JtwcFixture, public ::testing::WithParamInterface<HeadlineCase> {};

TEST_P(JtwcHeadline, GivesNumberNameWarningAndType)
{
    const HeadlineCase& c = GetParam();
    Warning in;
    in.headline = QString::fromLatin1(c.headline);
    const auto w = Read(in);
    ASSERT_TRUE(w) << rep_.messages.join('|').toStdString();
    EXPECT_EQ(w->StormNumberText, QString::fromLatin1(c.number));
    EXPECT_EQ(w->StormName, QString::fromLatin1(c.name));
    EXPECT_EQ(w->WarnNumberText, QString::fromLatin1(c.warning));
    EXPECT_EQ(w->TypeWord, QString::fromLatin1(c.type));
}

// SUPER TYPHOON gives the same type word as TYPHOON. Test names may hold only letters, digits and
// underscores, so they are built from the index and not from the headline.
INSTANTIATE_TEST_SUITE_P(
    Cases, JtwcHeadline,
    ::testing::Values(HeadlineCase{"1. TROPICAL STORM 05W (FIVE) WARNING NR 012", "05", "FIVE", "12", "Trop.Storm"},
                      HeadlineCase{"1. SUPER TYPHOON 21W WARNING NR 7", "21", "21W", "07", "Typhoon"},
                      HeadlineCase{"1. TYPHOON 21W (LEKIMA) WARNING NR 123", "21", "LEKIMA", "123", "Typhoon"},
                      HeadlineCase{"1. TROPICAL DEPRESSION 02W (TWO) WARNING NR 007", "02", "TWO", "07", "Depression"},
                      // A line holding CORRECTED is read like any other.
                      HeadlineCase{"1. TROPICAL STORM 05W (FIVE) WARNING NR 012 CORRECTED", "05", "FIVE", "12",
                                   "Trop.Storm"}),
    [](const ::testing::TestParamInfo<HeadlineCase>& info) { return "Headline" + std::to_string(info.index); });

struct JtwcFailCase {
    const char* label;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(Warning&);
    // The null pointer and the empty string mean different outcomes here, so one cannot stand in
    // for the other.
    const char* tag;  // after the error head; nullptr for the area message, "" for a silent end
};

void PrintTo(const JtwcFailCase& c, std::ostream* os)
{
    *os << c.label;
}

class JtwcFailure : public JtwcFixture, public ::testing::WithParamInterface<JtwcFailCase> {};

// Checks one of three endings: the fixed message for another area, no message at all, or one error
// whose text begins with the tag. In each ending the result must be empty.
TEST_P(JtwcFailure, EndsWithItsMessage)
{
    const JtwcFailCase& c = GetParam();
    Warning in;
    c.change(in);
    QString shown;
    EXPECT_FALSE(Read(in, &shown));
    // The null test has to come first. QString::fromLatin1 turns a null pointer into an empty
    // string, which the next branch would take for a silent end.
    if (!c.tag) {
        EXPECT_EQ(rep_.messages, QStringList{QStringLiteral(" JTWC file not for NorthwestPacific -no decode")});
    } else if (QString::fromLatin1(c.tag).isEmpty()) {
        EXPECT_TRUE(rep_.messages.isEmpty());
    } else {
        // Stops the test before messages[0] is used on an empty list.
        ASSERT_EQ(rep_.messages.size(), 1);
        EXPECT_TRUE(rep_.messages[0].startsWith(ErrorHead() + QString::fromLatin1(c.tag)))
            << rep_.messages[0].toStdString();
    }
    // value(0) gives an empty string when nothing was reported, so the silent case also requires
    // the shown text to be empty.
    EXPECT_EQ(shown, rep_.messages.value(0));
}

// Unindented, REMARKS: ends at character 8; with three blanks before it, it ends at character 11
// and is missed, which leaves the month unresolved. Without the +12 h block slot 1 has no
// position, and this is an error, although later gaps are filled. EmptyRemarks ends with "no time"
// although the lines below hold times, so the time must come from the line that follows REMARKS:.
// WindWithoutKt puts a second wind line, without its unit, into the first block.
INSTANTIATE_TEST_SUITE_P(
    Cases, JtwcFailure,
    ::testing::Values(
        JtwcFailCase{"OtherArea",
                     [](Warning& w) { w.area = QStringLiteral("   01 ACTIVE TROPICAL CYCLONE IN SOUTHPAC"); }, nullptr},
        JtwcFailCase{"EmptyName",
                     [](Warning& w) { w.headline = QStringLiteral("1. TROPICAL DEPRESSION 02W () WARNING NR 001"); },
                     "StormName"},
        JtwcFailCase{"NoHeadline", [](Warning& w) { w.headline = QStringLiteral("TROPICAL STORM 05W WARNING"); }, ""},
        // Only the first nine characters are searched for REMARKS:.
        JtwcFailCase{"IndentedRemarks", [](Warning& w) { w.remarksHead = QStringLiteral("   REMARKS:"); }, "AdvyMonth"},
        // Month and year come from the warning, never from the clock.
        JtwcFailCase{"NoDate", [](Warning& w) { w.dateLine = QStringLiteral("REF/A/MSG/NONE//"); }, "AdvyMonth"},
        JtwcFailCase{"NoTwelveHours", [](Warning& w) { w.forecasts.removeFirst(); }, "FcstLat 1"},
        JtwcFailCase{"RemarksWithoutLatitude",
                     [](Warning& w) { w.remarks = QStringLiteral("010300Z POSITION NEAR 13.4 143.3E."); },
                     "no latitude"},
        JtwcFailCase{"RemarksWithoutHemisphere",
                     [](Warning& w) { w.remarks = QStringLiteral("010300Z POSITION NEAR 13.4N 143.3."); },
                     "no longitude"},
        JtwcFailCase{"EmptyRemarks", [](Warning& w) { w.remarks = QString(); }, "no time"},
        JtwcFailCase{"WindWithoutKt",
                     [](Warning& w) { w.forecasts[0].radii.prepend(QStringLiteral("   MAX SUSTAINED WINDS - 050")); },
                     "no KT"}),
    [](const ::testing::TestParamInfo<JtwcFailCase>& info) { return std::string(info.param.label); });

// Reads three movement lines in turn. Both numbers must be found by the words around them, since
// their widths differ and blanks may follow KTS.
TEST_F(JtwcFixture, MovementSpeedWhateverFollows)
{
    Warning in;
    in.movement = QStringLiteral("     MOVEMENT PAST SIX HOURS - 305 DEGREES AT 11 KTS  ");
    auto w = Read(in);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->MoveDir, 305);
    EXPECT_EQ(w->MoveSpeed, 11);
    // Fault: the direction came from a fixed window ("- 75" read as -75).
    in.movement = QStringLiteral("     MOVEMENT PAST SIX HOURS - 75 DEGREES AT 9 KTS");
    w = Read(in);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->MoveDir, 75);
    EXPECT_EQ(w->MoveSpeed, 9);
    // A line without degrees or knots is valid: direction and speed are 0 and the warning is still
    // read.
    in.movement = QStringLiteral("     MOVEMENT PAST SIX HOURS - QUASI-STATIONARY");
    w = Read(in);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->MoveDir, 0);
    EXPECT_EQ(w->MoveSpeed, 0);
}

// Longitudes are kept as degrees east from 0 to 360, so the letter decides whether the number is
// used as it stands or taken from 360.
TEST_F(JtwcFixture, HemisphereIsTheLetterAfterTheLongitude)
{
    Warning in;
    // "05W" further on the line must not make the longitude west.
    in.remarks = QStringLiteral("010300Z POSITION NEAR 13.4N 143.3E. TROPICAL STORM 05W");
    auto w = Read(in);
    ASSERT_TRUE(w);
    EXPECT_FLOAT_EQ(w->Lon[0], 143.3f);
    in.remarks = QStringLiteral("010300Z POSITION NEAR 21.0N 150.0W.");
    w = Read(in);
    ASSERT_TRUE(w);
    // 360 - 150 = 210.
    EXPECT_FLOAT_EQ(w->Lon[0], 210.0f);
    // With one digit fewer in both numbers, the position cannot be read from fixed columns.
    in.forecasts[0].position = QStringLiteral("5.3N 98.5E");
    w = Read(in);
    ASSERT_TRUE(w);
    EXPECT_FLOAT_EQ(w->Lat[1], 5.3f);
    EXPECT_FLOAT_EQ(w->Lon[1], 98.5f);
}

// A closing line of six dashes must work like one of three: the +12 h block ends there and the +24
// h block below it is still found.
TEST_F(JtwcFixture, LongDashLineOnlyClosesItsSection)
{
    Warning in;
    QByteArray text = in.Text();
    // The pattern includes the next heading, so only the dashes that close the +12 h block are
    // lengthened. It must match the blanks and CR LF that Text() writes.
    text.replace("    ---\r\n   24 HRS", "    ------\r\n   24 HRS");
    // replace() leaves the text as it was when nothing matches, and the test would then pass
    // without a long dash line.
    ASSERT_TRUE(text.contains("------"));
    // Written here and not through Read(), which would build the text again from the Warning and
    // lose the edit.
    const QString path = dir_.path() + QStringLiteral("/warning.txt");
    testsupport::WriteAll(path, text);
    const auto w = ReadJTWCWarning(path, rep_);
    ASSERT_TRUE(w) << rep_.messages.join('|').toStdString();
    EXPECT_FLOAT_EQ(w->Lat[1], 13.9f);
    EXPECT_FLOAT_EQ(w->Lat[2], 14.6f);
}

// Twenty more lines push the closing dashes far below the +48 h heading. Such a block is dropped
// whole, even though its wind line of 65 kt stands near the top.
TEST_F(JtwcFixture, UnclosedSectionIsNotRead)
{
    Warning in;
    for (int i = 0; i < 20; ++i)
        in.forecasts[3].radii.append(QStringLiteral("   REMARK LINE"));
    const auto w = Read(in);
    ASSERT_TRUE(w);
    // Slot 4 then looks like a missing forecast, with wind 0 and the position of the slot before
    // it. The +72 h block after it is read as usual.
    EXPECT_EQ(w->Wind[4], 0);
    EXPECT_FLOAT_EQ(w->Lat[4], 15.4f);  // the +36 h position
    EXPECT_FLOAT_EQ(w->Lat[5], 18.0f);
}

// Uses the other date form, with blanks between the parts and a two-digit year: 05 means 2005. Day
// 31 against a date of 1 September belongs to the month before, so the result is 31 August, the
// reverse of the step forward from 30 August to 1 September.
TEST_F(JtwcFixture, DateGroupInTheSameMonth)
{
    Warning in;
    in.dateLine = QStringLiteral("R 010300Z SEP 05");
    in.remarks = QStringLiteral("312100Z POSITION NEAR 13.4N 143.3E.");
    const auto w = Read(in);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Month, 8);
    EXPECT_EQ(w->Year, 2005);
    EXPECT_EQ(w->Day, 31);
    EXPECT_EQ(w->Hour, 21);
}

// Checks the stored bytes of one new storm file. The +12 h block has a 100-kt radius but no 64-kt
// one, the +24 h block has 50-kt and 34-kt radii, and the +36 h block has none, so each makes the
// decoder derive radii in a different way.
TEST_F(JtwcFixture, StoresTheLineInTheWesternPacificFolder)
{
    Warning in;
    in.forecasts[0].radii = {QStringLiteral("   RADIUS OF 100 KT WINDS - 020 NM NORTHEAST QUADRANT"),
                             QStringLiteral("   RADIUS OF 050 KT WINDS - 060 NM NORTHEAST QUADRANT"),
                             QStringLiteral("                            025 NM SOUTHEAST QUADRANT"),
                             QStringLiteral("                            000 NM SOUTHWEST QUADRANT"),
                             QStringLiteral("                            000 NM NORTHWEST QUADRANT")};
    in.forecasts[0].wind = 100;
    in.forecasts[1].wind = 70;
    in.forecasts[1].radii = {QStringLiteral("   RADIUS OF 050 KT WINDS - 040 NM NORTHEAST QUADRANT"),
                             QStringLiteral("                            040 NM SOUTHEAST QUADRANT"),
                             QStringLiteral("                            012 NM SOUTHWEST QUADRANT"),
                             QStringLiteral("                            008 NM NORTHWEST QUADRANT"),
                             QStringLiteral("   RADIUS OF 034 KT WINDS - 120 NM")};
    in.forecasts[2].wind = 56;  // no radii: 34 and 50 kt from +24 h scaled by 56/70
    in.remarks = QStringLiteral("010300Z POSITION NEAR 21.0N 130.0E.");
    const DecodeResult r = Decode(in);
    ASSERT_TRUE(r.Ok()) << rep_.messages.join('|').toStdString();
    // The file name is built from the storm number and the year.
    const QString path = app_.Path() + QStringLiteral("/datawpac/T05_2005.stm");
    EXPECT_EQ(r.StormFile, path);
    EXPECT_EQ(r.Basin, 4);
    EXPECT_TRUE(rep_.questions.isEmpty());
    EXPECT_EQ(rep_.messages, QStringList{QStringLiteral(" Datafile ") + path + " for FIVE Advisory # 12 created "});

    const QByteArray bytes = testsupport::ReadAll(path);
    ASSERT_TRUE(bytes.startsWith("FIVE        \r\n"));
    // The name is padded to 12 characters and followed by CR LF, so the first line starts at byte
    // 14. It is 253 bytes long with its own CR LF after it, 269 bytes in all. mid() shortens its
    // result on a short file, and the size check then stops the test before a byte is indexed.
    const QByteArray line = bytes.mid(14, 253);
    ASSERT_EQ(bytes.size(), 14 + 253 + 2);
    EXPECT_EQ(At(line, 1), 1);
    EXPECT_EQ(At(line, 2), 12);
    // The type number: 5 for a tropical storm, 6 for a typhoon and 4 for a depression.
    EXPECT_EQ(At(line, 3), 5);
    EXPECT_EQ((std::array<int, 3>{At(line, 4), At(line, 5), At(line, 6)}), (std::array<int, 3>{9, 1, 3}));
    // mid() and the brackets count from 0, while At() counts from 1. These two bytes are positions
    // 7 and 8, and line[110] is position 111.
    EXPECT_EQ(line.mid(6, 2), QByteArray("* "));
    EXPECT_EQ(static_cast<unsigned char>(line[110]), 133);
    EXPECT_EQ(line.mid(111, 217 - 111), QByteArray(217 - 111, ' '));
    // Degrees and tenths are stored in separate bytes, so 21.0N 130.0E gives 21, 0, 130, 0.
    EXPECT_EQ((std::array<int, 4>{At(line, 10), At(line, 11), At(line, 12), At(line, 13)}),
              (std::array<int, 4>{21, 0, 130, 0}));
    // The direction is stored in tens of degrees: 300 becomes 30. The speed after it is stored in
    // knots.
    EXPECT_EQ(At(line, 252), 30);
    EXPECT_EQ(At(line, 253), 11);
    // +12 h (group at 26): 64-kt NE = the 100-kt 20 nm + 10, inside the
    // 50-kt 60 nm.
    EXPECT_EQ(At(line, 26 + 5) * 5, 30);
    // Groups are 17 bytes apart (26, 43, 60). Within a group the 64-kt radii start at offset 5,
    // the 50-kt radii at 9 and the 34-kt radii at 13, four quadrants each.
    EXPECT_EQ(At(line, 26 + 9) * 5, 60);
    // +24 h (group at 43), 70 kt without 64-kt radii, 50-kt 40/40/12/8:
    // 64-kt 10/10/10/3, stored in 5-nm steps.
    EXPECT_EQ((std::array<int, 4>{At(line, 48), At(line, 49), At(line, 50), At(line, 51)}),
              (std::array<int, 4>{2, 2, 2, 0}));
    // +36 h (group at 60), 56 kt after 70 kt: 34-kt 120 * 0.8 = 96 -> 95.
    EXPECT_EQ(At(line, 60 + 13) * 5, 95);
    // Steps of 5 nm round down: 32 / 5 gives 6, which reads back as 30.
    EXPECT_EQ(At(line, 60 + 9) * 5, 30);  // 50-kt NE 40 * 0.8 = 32 -> 30
}

// The second decode finds the file left by the first, which already holds advisory 12. The first
// line after the name must then show the new type.
TEST_F(JtwcFixture, TypeFollowsTheHeadlineWord)
{
    Warning in;
    in.headline = QStringLiteral("1. TYPHOON 05W (FIVE) WARNING NR 012");
    ASSERT_TRUE(Decode(in).Ok());
    const QString path = app_.Path() + QStringLiteral("/datawpac/T05_2005.stm");
    EXPECT_EQ(At(testsupport::ReadAll(path).mid(14), 3), 6);
    in.headline = QStringLiteral("1. TROPICAL DEPRESSION 05W (FIVE) WARNING NR 012");
    ASSERT_TRUE(Decode(in).Ok());
    EXPECT_EQ(At(testsupport::ReadAll(path).mid(14), 3), 4);
}

// Puts advisory 12 into a file that holds 11 and 13. The lines must end up in number order, and
// the name line must be replaced although the old one is shorter than the padded form.
TEST_F(JtwcFixture, MergesBetweenNeighboursAndRenamesTheFile)
{
    QDir().mkpath(app_.Path() + QStringLiteral("/datawpac"));
    const QString path = app_.Path() + QStringLiteral("/datawpac/T05_2005.stm");
    QByteArray l11(253, ' '), l13(253, ' ');
    // The character '!' is 33, so position 1 holds 1, as in a line written by the decoder.
    // Position 2 holds the advisory number plus 32; the rest stays blank.
    l11[0] = l13[0] = '!';
    l11[1] = static_cast<char>(11 + 32);
    l13[1] = static_cast<char>(13 + 32);
    testsupport::WriteAll(path, "OLDNAME\r\n" + l11 + "\r\n" + l13 + "\r\n");
    ASSERT_TRUE(Decode(Warning{}).Ok()) << rep_.messages.join('|').toStdString();
    const QList<QByteArray> lines = testsupport::ReadAll(path).split('\n');
    // The name and three lines each end in a line feed, so the split gives four parts and an empty
    // fifth. Each full part keeps its carriage return.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QByteArray("FIVE        \r"));
    EXPECT_EQ(lines[1].left(2), l11.left(2));
    EXPECT_EQ(At(lines[2], 2), 12);
    EXPECT_EQ(lines[3].left(2), l13.left(2));
}

// 130.0W is a valid position and reads as 360 - 130 = 230, but 230 + 32 = 262 does not fit in one
// byte. The refusal therefore comes at the storing step, and the message names the storm file.
TEST_F(JtwcFixture, LongitudeBeyondTheStorageRangeIsRefused)
{
    Warning in;
    in.remarks = QStringLiteral("010300Z POSITION NEAR 21.0N 130.0W.");
    const DecodeResult r = Decode(in);
    EXPECT_EQ(r.Status, DecodeStatus::Failed);
    ASSERT_EQ(rep_.messages.size(), 1);
    EXPECT_EQ(rep_.messages[0],
              QStringLiteral("Error while decoding ") + app_.Path() +
                  QStringLiteral("/datawpac/T05_2005.stm..Error is the longitude 230 cannot be stored"));
    EXPECT_FALSE(QFileInfo::exists(app_.Path() + QStringLiteral("/datawpac/T05_2005.stm")));
}

// Warnings damaged in one field: an impossible or southern position, a
// warning number below 1 ("NR -12" used to be stored as advisory 0) or a
// year outside the records is refused with its reason and nothing written.
TEST_F(JtwcFixture, ImpossibleValuesAreRefusedAndNothingWritten)
{
    struct Case {
        const char* why;
        void (*damage)(Warning&);
        const char* reason;
    };
    // In the third row the N of NORTH further on must not make 25.9S a northern latitude. The two
    // year rows change only the date line, since that is where the year comes from.
    const Case cases[] = {
        {"centre beyond 90 N", [](Warning& w) { w.remarks = QStringLiteral("010300Z POSITION NEAR 95.0N 143.3E."); },
         "InitLat"},
        {"southern centre", [](Warning& w) { w.remarks = QStringLiteral("010300Z POSITION NEAR 25.9S 143.3E."); },
         "a southern latitude"},
        {"southern centre, a later N",
         [](Warning& w) { w.remarks = QStringLiteral("010300Z POSITION NEAR 25.9S 143.3E, 120 NM NORTH OF X."); },
         "a southern latitude"},
        {"forecast beyond 90 N", [](Warning& w) { w.forecasts[0].position = QStringLiteral("93.9N 142.3E"); },
         "FcstLat 1"},
        {"southern forecast", [](Warning& w) { w.forecasts[1].position = QStringLiteral("14.6S 141.0E"); },
         "a southern latitude"},
        {"negative warning number",
         [](Warning& w) { w.headline = QStringLiteral("1. TROPICAL STORM 05W (FIVE) WARNING NR -12"); }, "AdvyNumber"},
        {"warning number 0",
         [](Warning& w) { w.headline = QStringLiteral("1. TROPICAL STORM 05W (FIVE) WARNING NR 000"); }, "AdvyNumber"},
        {"year before the records",
         [](Warning& w) {
             w.dateLine = QStringLiteral("REF/A/MSG/JOINT TYPHOON WRNCEN PEARL HARBOR HI/302151ZAUG1850//");
         },
         "AdvyYear"},
        {"year far ahead",
         [](Warning& w) {
             w.dateLine = QStringLiteral("REF/A/MSG/JOINT TYPHOON WRNCEN PEARL HARBOR HI/302151ZAUG2101//");
         },
         "AdvyYear"},
    };
    for (const Case& c : cases) {
        // The cases share one reporter, so old messages must go before the count of one is
        // checked.
        rep_.messages.clear();
        Warning in;
        c.damage(in);
        const DecodeResult r = Decode(in);
        EXPECT_EQ(r.Status, DecodeStatus::Failed) << c.why;
        ASSERT_EQ(rep_.messages.size(), 1) << c.why;
        // The error names the warning file, which shows that the value was refused before storing
        // began.
        EXPECT_TRUE(rep_.messages[0].startsWith(ErrorHead())) << c.why << ": " << rep_.messages[0].toStdString();
        EXPECT_TRUE(rep_.messages[0].contains(QLatin1String(c.reason)))
            << c.why << ": " << rep_.messages[0].toStdString();
        // Looks for the folder and not just the file. The cases share the application folder, so
        // one that created it would also make the later ones fail.
        EXPECT_FALSE(QFileInfo::exists(app_.Path() + QStringLiteral("/datawpac"))) << c.why;
    }
}

// A file that cannot be opened is an error with two messages, one from loading and one from
// decoding. An empty file is no error: nothing is reported and the status is NotDecoded, not
// Failed.
TEST_F(JtwcFixture, MissingOrEmptyText)
{
    EXPECT_FALSE(ReadJTWCWarning(QStringLiteral("/nonexistent/w.txt"), rep_));
    EXPECT_EQ(
        rep_.messages,
        QStringList({QStringLiteral("The file /nonexistent/w.txt cannot be found or loaded."),
                     QStringLiteral("Error while decoding /nonexistent/w.txt..Error is the file cannot be read")}));
    rep_.messages.clear();
    const QString empty = dir_.path() + QStringLiteral("/empty.txt");
    testsupport::WriteAll(empty, QByteArray());
    // Starts with text in it, so the check below proves that the reader clears it even when it
    // reports nothing.
    QString shown = QStringLiteral("x");
    EXPECT_FALSE(ReadJTWCWarning(empty, rep_, &shown));
    EXPECT_TRUE(rep_.messages.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
    const DecodeResult r = DecodeJTWCWarning(app_.Path(), empty, rep_);
    EXPECT_EQ(r.Status, DecodeStatus::NotDecoded);
}
