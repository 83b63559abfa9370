// Saving a typed advisory: Katrina's advisories saved back unchanged give
// the file byte for byte, every check stops with its message and leaves the
// file as it was, radii are completed, new advisories go into their place,
// and a removal takes the advisory out of the working copy.

#include <functional>

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "core/NumberText.h"
#include "entry/EntryState.h"

namespace {

using entrytest::InputsOf;
using entrytest::KatrinaFolder;

// Hands SaveManualAdvy and DeleteManualAdvy the texts an entry window would hold and judges them
// by the working copy (EditAdvys and AdvyCount), the storm file on disk, and the recorded messages
// and questions. InputsOf makes the texts from a record, a test changes a few of them, and the
// save either goes through or is refused. EntryState carries the strike probabilities and warnings
// into the save and its outcome back out. A refused save must leave both the records and the file
// as they were, so copies are taken before it.
QByteArray Bytes(const QString& path)
{
    return testsupport::ReadAll(path);
}

TEST(ManualAdvySave, EveryKatrinaAdvisorySavedUnchangedReadsBackAsLoaded)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    const QString path = k.Path(QStringLiteral("K_2005.STM"));
    // The loader completes the radii the advisories leave out at +48 and +72 h,
    // so the first save writes those; from then on the file stays byte for byte.
    const std::vector<AdvyRec> loaded = k.core.AdvyRecs;
    const int count = k.core.AdvyCount;
    // The file as the save before left it, the reference for the next one.
    QByteArray previous;
    for (int i = 1; i <= count; ++i) {
        SCOPED_TRACE(i);
        EntryState entry;
        const AdvyRec& r = k.core.EditAdvys[i];
        // The probabilities and warnings are not among the typed inputs: the save takes them from
        // the entry state. Without this copy and the warnings below, the record would not be saved
        // unchanged.
        for (int s = 1; s <= kProbSiteCount; ++s)
            entry.StrikeProbs[s] = r.Probs[s];
        entry.EnteredWarnings = WarnEntriesOf(r);
        ManualEntryInputs in = InputsOf(k.core, i, QStringLiteral("K_2005.STM"));
        // Made with true, the reporter answers Yes to each question; made with false, it answers
        // No.
        RecordingReporter rep(true);
        ASSERT_TRUE(SaveManualAdvy(k.core, entry, in, rep)) << rep.messages.join('|').toStdString();
        // -1 marks a finished save; a refused one leaves 0.
        EXPECT_EQ(entry.ManualSaveDone, -1);
        EXPECT_EQ(entry.SavedStormFilePath, path);
        // Only the overwrite question: no movement, radius or time question on real data.
        ASSERT_EQ(rep.questions.size(), 1) << rep.questions.join('|').toStdString();
        EXPECT_EQ(rep.questions[0], "K_2005.STM exists on disk...do you want to overwrite it?");
        // The first save may rewrite the completed radii, so the comparison starts with the
        // second. On a difference the file is kept in the output folder, because the temporary one
        // is the test's own, and the test ends at the first advisory that caused it.
        if (i > 1 && Bytes(path) != previous) {
            testsupport::WriteAll(testsupport::TestOutputDir() + "/entry-resaved-K_2005.STM", Bytes(path));
            ADD_FAILURE() << "advisory " << i << " saved unchanged changed the file";
            return;
        }
        previous = Bytes(path);
    }
    CoreState again;
    RecordingReporter rep;
    ASSERT_TRUE(LoadStormFile(again, path, rep).Loaded);
    ASSERT_EQ(again.AdvyCount, count);
    for (int i = 1; i <= count; ++i) {
        SCOPED_TRACE(i);
        // Copies, because the radii are evened out below before the whole records are compared.
        AdvyRec a = again.AdvyRecs[i];
        AdvyRec b = loaded[i];
        // Radii the loader completed at +48 and +72 h are held in the file in
        // units of 5 nm: they read back within 5 nm.
        for (int p : {4, 5})
            for (int q = 0; q < 4; ++q) {
                // A whole radius held as a neighbouring multiple of 5 is off by 4 at most: 61 kept
                // as 65 gives 4, 62 kept as 60 gives 2.
                EXPECT_NEAR(a.Points[p].R50[q], b.Points[p].R50[q], 4);
                EXPECT_NEAR(a.Points[p].R64[q], b.Points[p].R64[q], 4);
                // Taking over the loaded values leaves the == below to compare everything else
                // exactly.
                a.Points[p].R50[q] = b.Points[p].R50[q];
                a.Points[p].R64[q] = b.Points[p].R64[q];
            }
        EXPECT_TRUE(a == b);
    }
}

// A variation of Katrina advisory 26 and what the save says of it.
struct BadInput {
    const char* name;
    // Changes the texts of advisory 26 in place, after InputsOf has filled them. The rest stays
    // valid, so the save gets as far as the check the case is meant for.
    std::function<void(ManualEntryInputs&)> change;
    const char* message;   // the notice that stops the save, empty for a No to a question
    const char* question;  // a question answered No, empty for none
};

TEST(ManualAdvySave, ChecksStopWithTheirMessageAndTheFileStaysAsItWas)
{
    REQUIRE_CORPUS();
    // Rows in the messages count from 1 while the boxes count from 0, so index 2 is reported as
    // Row 3. A case fills either the message or the question. The wind limit is tried from both
    // sides, with 33 kt and with 35 kt.
    const BadInput cases[] = {
        {"missing +96 h position from 2003 on", [](ManualEntryInputs& in) { in.Boxes.Lat[6] = ""; },
         "There are some missing storm positions...you must fill out remaining positions even if not available to "
         "you (just fill in same as last available)",
         ""},
        {"a position on longitude 0 counts as missing", [](ManualEntryInputs& in) { in.Boxes.Lon[3] = "0"; },
         "There are some missing storm positions...you must fill out remaining positions even if not available to "
         "you (just fill in same as last available)",
         ""},
        {"fast movement answered No",
         [](ManualEntryInputs& in) {
             // With the same latitude in both rows, only the 4.5 degrees of longitude count as
             // movement.
             in.Boxes.Lat[1] = in.Boxes.Lat[0];
             in.Boxes.Lon[1] = QString::number(in.Boxes.Lon[0].toDouble() + 4.5);
         },
         "", " Movement Greater than 30 Kts /Row  2 ..is data right?"},
        {"wind below 34 kt with 34-kt radii", [](ManualEntryInputs& in) { in.Boxes.MaxWind[2] = "33"; },
         " Your Max Wind in Row  3 is less than 34Kt...but you have some 34Kt Wind Ranges!", ""},
        {"wind above 34 kt without 34-kt radii",
         [](ManualEntryInputs& in) {
             // All three radii go to 0 in each quadrant. A 50-kt radius left without its 34-kt one
             // would bring in the filling of missing radii or the check of their order instead.
             for (int q = 0; q < 4; ++q) {
                 in.Boxes.R34[RadiusBox(q, 5)] = "0";
                 in.Boxes.R50[RadiusBox(q, 5)] = "0";
                 in.Boxes.R64[RadiusBox(q, 5)] = "0";
             }
             in.Boxes.MaxWind[5] = "35";
         },
         " Your Max Wind in Row  6 is more than 34Kt...but you dont have 34Kt Wind Ranges!", ""},
        {"50-kt radius larger than the 34-kt one", [](ManualEntryInputs& in) { in.Boxes.R50[RadiusBox(1, 1)] = "990"; },
         "In Row  2 RANGES for 34kt winds must be larger than RANGES for 50kt (in the same quadrant)...also 50kt "
         "ranges must be larger than 64kt ranges!",
         ""},
        {"a new advisory dated before the one before it",
         [](ManualEntryInputs& in) {
             // No advisory 40 exists, so it is treated as new. On the 24th it falls before even
             // advisory 4, the first of the file, and that is the one the message names.
             in.NumberText = "40";
             in.DayText = " 24";
         },
         "Advisory  40 has an earlier date/time than  4", ""},
        {"a new advisory at the time of another", [](ManualEntryInputs& in) { in.NumberText = "26A"; },
         "The date/time group for advisory  26A is the same as  26", ""},
        {"existing advisory with an edited time answered No", [](ManualEntryInputs& in) { in.DayText = " 30"; }, "",
         " The time of existing Advisory # 26 has been edited...is this new time correct?"},
        {"overwrite answered No", [](ManualEntryInputs& in) { in.Boxes.Press = "901"; }, "",
         "K_2005.STM exists on disk...do you want to overwrite it?"},
        {"no storm file chosen in the list", [](ManualEntryInputs& in) { in.FileNameText = ""; },
         "No storm file is chosen in the Disk Filename list...choose the file the advisory belongs to and save again",
         ""},
        {"a file name leaving the folder", [](ManualEntryInputs& in) { in.FileNameText = "../K_2005.STM"; },
         "No storm file is chosen in the Disk Filename list...choose the file the advisory belongs to and save again",
         ""},
        {"a pressure the storm file cannot hold", [](ManualEntryInputs& in) { in.Boxes.Press = "2500"; },
         "The advisory could not be saved: pressure (1500) cannot be stored...correct the value and save again", ""},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so that a save that went through by mistake could not
        // affect the next case.
        KatrinaFolder k;
        const QString path = k.Path(QStringLiteral("K_2005.STM"));
        const QByteArray before = Bytes(path);
        const std::vector<AdvyRec> recs = k.core.EditAdvys;
        const int count = k.core.AdvyCount;
        const int i26 = k.IndexOf(26);
        ManualEntryInputs in = InputsOf(k.core, i26, QStringLiteral("K_2005.STM"));
        c.change(in);
        EntryState entry;
        // A pending file other than the one being saved; the refused save must not forget it.
        entry.PendingNewStormFile = QStringLiteral("/elsewhere/X_2005.STM");
        // Every question is answered Yes except the one the case names.
        struct Answering : RecordingReporter {
            // The question to refuse. It is empty in the cases that expect a message, and then
            // each question gets a Yes.
            QString no;
            bool AskYesNo(const QString& text, const QString& title) override
            {
                // Called only to record the question; its own answer is not used.
                RecordingReporter::AskYesNo(text, title);
                return text != no;
            }
        } rep;
        rep.no = QLatin1String(c.question);
        EXPECT_FALSE(SaveManualAdvy(k.core, entry, in, rep));
        // The stopping message is looked for at the end of the list, since others may come before
        // it. A No to a question stops the save without any message, so there the list has to be
        // empty.
        if (*c.message) {
            ASSERT_FALSE(rep.messages.isEmpty());
            EXPECT_EQ(rep.messages.back().toStdString(), c.message);
        } else {
            EXPECT_TRUE(rep.messages.isEmpty()) << rep.messages.join('|').toStdString();
            EXPECT_TRUE(rep.questions.contains(QLatin1String(c.question))) << rep.questions.join('|').toStdString();
        }
        EXPECT_EQ(entry.ManualSaveDone, 0);
        EXPECT_EQ(entry.PendingNewStormFile, "/elsewhere/X_2005.STM");
        EXPECT_EQ(k.core.AdvyCount, count);
        // Compares all the records, not just number 26, so a record added or moved would show as
        // well.
        EXPECT_TRUE(k.core.EditAdvys == recs);
        EXPECT_TRUE(Bytes(path) == before);
    }
}

TEST(ManualAdvySave, AFailedWriteLeavesTheWorkingCopyForAnotherTry)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    // A folder where the storm file should be: it exists, and cannot be written.
    QDir().mkpath(k.Path(QStringLiteral("X_2005.STM")));
    // Taken before the save, to show afterwards that the new advisory did not stay in.
    const std::vector<AdvyRec> recs = k.core.EditAdvys;
    const int count = k.core.AdvyCount;
    ManualEntryInputs in = InputsOf(k.core, k.IndexOf(26), QStringLiteral("X_2005.STM"));
    // 26A does not exist yet, so this save would add a record. It also needs a time of its own, or
    // the check for equal times would stop it before the write is reached.
    in.NumberText = "26A";
    in.TimeText = " 1000 Z  .. (06EDT)";
    EntryState entry;
    RecordingReporter rep(true);
    EXPECT_FALSE(SaveManualAdvy(k.core, entry, in, rep));
    ASSERT_FALSE(rep.messages.isEmpty());
    EXPECT_TRUE(rep.messages.back().contains("could not be written to")) << rep.messages.back().toStdString();
    EXPECT_EQ(entry.ManualSaveDone, 0);
    // If 26A stayed in the working copy after the failed write, the next try would find it as an
    // existing advisory.
    EXPECT_EQ(k.core.AdvyCount, count);
    EXPECT_TRUE(k.core.EditAdvys == recs);
}

TEST(ManualAdvySave, NoNewAdvisoryBeyondTheFilesLimit)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    const int i26 = k.IndexOf(26);
    // Fills the free records up to the limit with copies of the last one. The file begins with
    // advisory 4 at index 1, so index i carries number i + 3: index 29, the first free one,
    // becomes advisory 32.
    for (int i = k.core.AdvyCount + 1; i <= kMaxAdvys; ++i) {
        k.core.EditAdvys[i] = k.core.EditAdvys[k.core.AdvyCount];
        k.core.EditAdvys[i].AdvyNumber = static_cast<int16_t>(i + 3);
    }
    // Set only after the loop, which uses the old count both for its start and for the record it
    // copies.
    k.core.AdvyCount = kMaxAdvys;
    const std::vector<AdvyRec> recs = k.core.EditAdvys;
    ManualEntryInputs in = InputsOf(k.core, i26, QStringLiteral("K_2005.STM"));
    // An edit of an existing advisory would need no room; 26A would be record 151.
    in.NumberText = "26A";
    EntryState entry;
    RecordingReporter rep(true);
    EXPECT_FALSE(SaveManualAdvy(k.core, entry, in, rep));
    ASSERT_FALSE(rep.messages.isEmpty());
    EXPECT_EQ(rep.messages.back(),
              "The storm file already holds 150 advisories...no more advisories can be added to it");
    EXPECT_TRUE(k.core.EditAdvys == recs);
    EXPECT_EQ(k.core.AdvyCount, kMaxAdvys);
}

TEST(ManualAdvySave, YearBefore2003NeedsPositionsToPlus72HoursOnly)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    ManualEntryInputs in = InputsOf(k.core, 1, QStringLiteral("K_2005.STM"));
    in.YearText = " 2002";
    // Rows 6 and 7 are the positions after +72 h, for +96 and +120 h.
    for (int r = 6; r < 8; ++r)
        in.Boxes.Lat[r] = in.Boxes.Lon[r] = in.Boxes.MaxWind[r] = "";
    EntryState entry;
    RecordingReporter rep(true);
    EXPECT_TRUE(SaveManualAdvy(k.core, entry, in, rep)) << rep.messages.join('|').toStdString();
    // The same blank rows with only the year changed, so the refusal can come from nothing else.
    in.YearText = " 2003";
    RecordingReporter rep2(true);
    EXPECT_FALSE(SaveManualAdvy(k.core, entry, in, rep2));
}

TEST(ManualAdvySave, MissingRadiiAreFilledFromTheLastRatioOfTheirQuadrant)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    const int i = k.IndexOf(26);
    ManualEntryInputs in = InputsOf(k.core, i, QStringLiteral("K_2005.STM"));
    // Row 1 NE: 34 kt 100, 50 kt 40 (ratio 2.5); row 2 NE: 50 kt 25, no 34 kt.
    in.Boxes.R34[RadiusBox(0, 0)] = "100";
    in.Boxes.R50[RadiusBox(0, 0)] = "40";
    in.Boxes.R64[RadiusBox(0, 0)] = "20";
    in.Boxes.R34[RadiusBox(0, 1)] = "";
    in.Boxes.R50[RadiusBox(0, 1)] = "25";
    in.Boxes.R64[RadiusBox(0, 1)] = "10";
    EntryState entry;
    RecordingReporter rep(true);
    ASSERT_TRUE(SaveManualAdvy(k.core, entry, in, rep)) << rep.messages.join('|').toStdString();
    // 25 times the ratio 2.5 of the row above is 62.5, and a half goes to the even number. The
    // save writes the result back into the inputs, which is why they are passed as a variable that
    // can change.
    EXPECT_EQ(in.Boxes.R34[RadiusBox(0, 1)], "62");  // 62.5 to the even 62
    // The offer to fill in the radii comes first; the question about overwriting the file is still
    // to follow.
    ASSERT_GE(rep.questions.size(), 2);
    EXPECT_TRUE(rep.questions[0].startsWith("If some wind ranges (such as 34Kt) were not available"));
    // The filled radius must reach the saved record too, not only the boxes.
    EXPECT_EQ(k.core.EditAdvys[i].Points[1].R34[0], 62);

    // A 50-kt radius without a 34-kt one and no earlier ratio: nothing filled, order broken.
    KatrinaFolder k2;
    ManualEntryInputs in2 = InputsOf(k2.core, 1, QStringLiteral("K_2005.STM"));
    // Clears this quadrant in all six rows, so that no row can supply a ratio.
    for (int r = 0; r < 6; ++r)
        in2.Boxes.R34[RadiusBox(0, r)] = in2.Boxes.R50[RadiusBox(0, r)] = in2.Boxes.R64[RadiusBox(0, r)] = "0";
    in2.Boxes.R50[RadiusBox(0, 1)] = "25";
    // At 60 kt the row is not stopped for having radii below 34 kt, so the save gets to the order
    // check.
    in2.Boxes.MaxWind[1] = "60";
    RecordingReporter rep2(true);
    EXPECT_FALSE(SaveManualAdvy(k2.core, entry, in2, rep2));
    // Left at 0, the 34-kt radius is smaller than the 25 of the 50-kt one, which is the broken
    // order reported below.
    EXPECT_EQ(in2.Boxes.R34[RadiusBox(0, 1)], "0");
    ASSERT_FALSE(rep2.messages.isEmpty());
    EXPECT_TRUE(rep2.messages.back().startsWith("In Row  2 RANGES")) << rep2.messages.back().toStdString();
}

TEST(ManualAdvySave, ANewAdvisoryGoesIntoItsPlaceByNumberAndKind)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    const int count = k.core.AdvyCount;
    const int i26 = k.IndexOf(26);
    ManualEntryInputs in = InputsOf(k.core, i26, QStringLiteral("K_2005.STM"));
    // The small letter is accepted: 26a becomes number 26 of kind 3, while a plain number is kind
    // 1.
    in.NumberText = "26a";
    in.TimeText =
        QStringLiteral(" %100 Z  .. (00EDT)").arg(k.core.EditAdvys[i26].AdvyHour + 1, 2, 10, QLatin1Char('0'));
    in.Boxes.Press = "905";
    EntryState entry;
    // Set in the entry state alone, to show that the new record takes its probabilities and
    // warnings from there.
    entry.StrikeProbs[5] = 44;
    entry.EnteredWarnings.Type[0] = 1;
    entry.EnteredWarnings.From[0] = 3;
    entry.EnteredWarnings.To[0] = 7;
    RecordingReporter rep(true);
    ASSERT_TRUE(SaveManualAdvy(k.core, entry, in, rep)) << rep.messages.join('|').toStdString();
    EXPECT_EQ(k.core.AdvyCount, count + 1);
    // The new record follows the plain 26 directly and pushes 27 one place on, to i26 + 2.
    const AdvyRec& a = k.core.EditAdvys[i26 + 1];
    EXPECT_EQ(a.AdvyNumber, 26);
    EXPECT_EQ(a.AdvyKind, 3);
    EXPECT_EQ(a.Pressure, 905);
    EXPECT_EQ(a.Probs[5], 44);
    EXPECT_EQ(a.WarnType[0], 1);
    EXPECT_EQ(a.WarnTo[0], 7);
    EXPECT_EQ(a.StormName, k.core.EditAdvys[i26].StormName);
    EXPECT_EQ(a.MoveDir, 99);  // motion not given
    EXPECT_EQ(k.core.EditAdvys[i26 + 2].AdvyNumber, 27);
    // The file read back holds the new advisory in its place.
    CoreState again;
    again.AppDir = k.core.AppDir;
    RecordingReporter r2;
    // Reads the path the save itself reported, so that path is checked together with the contents.
    ASSERT_TRUE(LoadStormFile(again, entry.SavedStormFilePath, r2).Loaded);
    EXPECT_EQ(again.AdvyCount, count + 1);
    EXPECT_EQ(again.AdvyRecs[i26 + 1].AdvyKind, 3);
    EXPECT_EQ(again.AdvyRecs[i26 + 1].Pressure, 905);
}

TEST(ManualAdvySave, AdvisoryNumberZeroIsRefused)
{
    REQUIRE_CORPUS();
    // A lone letter has no digits and counts as number 0, just like an empty text.
    for (const char* text : {"", "0", "A"}) {
        SCOPED_TRACE(text);
        KatrinaFolder k;
        const QByteArray before = Bytes(k.Path(QStringLiteral("K_2005.STM")));
        const int count = k.core.AdvyCount;
        ManualEntryInputs in = InputsOf(k.core, 1, QStringLiteral("K_2005.STM"));
        in.NumberText = QLatin1String(text);
        // The 20th lies before advisory 4. A number 0 would thus fit in front of the file by its
        // date, and only the check of the number can refuse it.
        in.TimeText = " 0000 Z  .. (20EDT)";
        in.DayText = " 20";
        EntryState entry;
        RecordingReporter rep(true);
        EXPECT_FALSE(SaveManualAdvy(k.core, entry, in, rep));
        ASSERT_EQ(rep.messages.size(), 1);
        EXPECT_EQ(rep.messages[0], "You haven't entered an Advisory Number!");
        // The number is checked before any question is asked.
        EXPECT_TRUE(rep.questions.isEmpty());
        EXPECT_EQ(entry.ManualSaveDone, 0);
        EXPECT_EQ(k.core.AdvyCount, count);
        // Still advisory 4, so nothing was put in front of it.
        EXPECT_EQ(k.core.EditAdvys[1].AdvyNumber, 4);
        EXPECT_TRUE(Bytes(k.Path(QStringLiteral("K_2005.STM"))) == before);
    }
}

// A storm whose last advisory is dated 31 December: the next one, dated
// 1 January of the next year, follows it; a January date of the old year is
// earlier than every advisory of the storm.
TEST(ManualAdvySave, DateOrderGoesOnTheFullDateAcrossNewYear)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    const int last = k.core.AdvyCount;
    // A reference, so the new date goes straight into the working copy. The inputs are made from
    // this record further down and have to come after the change.
    AdvyRec& end = k.core.EditAdvys[last];
    end.AdvyMonth = 12;
    end.AdvyDay = 31;
    end.AdvyHour = 21;
    // Read before the save, which adds a record to the list that end refers to.
    const int next = end.AdvyNumber + 1;
    ManualEntryInputs in = InputsOf(k.core, last, QStringLiteral("K_2005.STM"));
    in.NumberText = QString::number(next);
    in.YearText = " 2006";
    // By month and day alone, 1 January would come before 31 December and the save would be
    // refused; the year 2006 puts it last.
    in.MonthText = "JAN";
    in.DayText = " 1";
    in.TimeText = " 0300 Z  .. (22EST)";
    EntryState entry;
    RecordingReporter rep(true);
    ASSERT_TRUE(SaveManualAdvy(k.core, entry, in, rep)) << rep.messages.join('|').toStdString();
    EXPECT_EQ(k.core.AdvyCount, last + 1);
    EXPECT_EQ(k.core.EditAdvys[last + 1].AdvyNumber, next);
    EXPECT_EQ(k.core.EditAdvys[last + 1].AdvyYear, 2006);
    CoreState again;
    RecordingReporter r2;
    ASSERT_TRUE(LoadStormFile(again, entry.SavedStormFilePath, r2).Loaded);
    EXPECT_EQ(again.AdvyCount, last + 1);
    EXPECT_EQ(again.AdvyRecs[last + 1].AdvyMonth, 1);

    // The month is still January from the save above. With the year back at 2005 the date lies
    // before the storm's first advisory, so the message names number 4.
    in.NumberText = QString::number(next + 1);
    in.YearText = " 2005";
    in.DayText = " 2";
    RecordingReporter old(true);
    EXPECT_FALSE(SaveManualAdvy(k.core, entry, in, old));
    ASSERT_FALSE(old.messages.isEmpty());
    // SignedNumText puts a blank in front of the number, which together with the one after
    // "Advisory" gives the two blanks of the message.
    EXPECT_EQ(old.messages.back(), QStringLiteral("Advisory ") + SignedNumText(next + 1) +
                                       QStringLiteral(" has an earlier date/time than  4"));
    EXPECT_EQ(k.core.AdvyCount, last + 1);
}

TEST(ManualAdvySave, ADisabledNumberListSavesIntoTheFirstRecord)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    const int count = k.core.AdvyCount;
    ManualEntryInputs in = InputsOf(k.core, 1, QStringLiteral("K_2005.STM"));
    // Advisory 77 does not exist. With the list enabled it would be added as a new one; with the
    // list disabled the number is ignored and record 1 is overwritten.
    in.NumberText = "77";
    in.NumberListEnabled = false;
    in.Boxes.Press = "999";
    EntryState entry;
    RecordingReporter rep(true);
    ASSERT_TRUE(SaveManualAdvy(k.core, entry, in, rep));
    EXPECT_TRUE(rep.messages.isEmpty());
    // The count has to stay the same, as proof that no record 77 was added.
    EXPECT_EQ(k.core.AdvyCount, count);
    EXPECT_EQ(k.core.EditAdvys[1].Pressure, 999);
}

TEST(ManualAdvySave, SavingThePendingNewFileForgetsIt)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    ManualEntryInputs in = InputsOf(k.core, 3, QStringLiteral("K_2005.STM"));
    EntryState entry;
    // The pending file is the very file being saved. Once it has been saved it is no longer an
    // unsaved new file, so the entry state must drop it.
    entry.PendingNewStormFile = k.Path(QStringLiteral("K_2005.STM"));
    RecordingReporter rep(true);
    ASSERT_TRUE(SaveManualAdvy(k.core, entry, in, rep));
    EXPECT_TRUE(entry.PendingNewStormFile.isEmpty());
}

TEST(ManualAdvySave, RemovalAsksAndTakesTheAdvisoryOut)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    const int count = k.core.AdvyCount;
    RecordingReporter no(false);
    EXPECT_FALSE(DeleteManualAdvy(k.core, QStringLiteral(" 26"), QStringLiteral("K_2005.STM"), no));
    ASSERT_EQ(no.questions.size(), 1);
    // The number is shown as it stands in the list, with its leading blank, hence the two blanks
    // after the sign.
    EXPECT_EQ(no.questions[0], "REMOVE Advisory #  26 from the file K_2005.STM Are you sure ?");
    EXPECT_EQ(k.core.AdvyCount, count);

    RecordingReporter yes(true);
    EXPECT_TRUE(DeleteManualAdvy(k.core, QStringLiteral(" 26"), QStringLiteral("K_2005.STM"), yes));
    EXPECT_EQ(k.core.AdvyCount, count - 1);
    // IndexOf gives 0 for an advisory it does not find, which cannot be mistaken for a record
    // because those start at 1.
    EXPECT_EQ(k.IndexOf(26), 0);
    EXPECT_NE(k.IndexOf(27), 0);

    RecordingReporter notThere(true);
    // No 26B is in the working copy, so the removal ends with a notice and never gets to its
    // question, even though this reporter would answer Yes.
    EXPECT_FALSE(DeleteManualAdvy(k.core, QStringLiteral("26B"), QStringLiteral("K_2005.STM"), notThere));
    ASSERT_EQ(notThere.messages.size(), 1);
    EXPECT_EQ(notThere.messages[0], "Advisory # 26 is not a permanent part of the file K_2005.STM until it is saved. ");
    EXPECT_TRUE(notThere.questions.isEmpty());
}

}  // namespace
