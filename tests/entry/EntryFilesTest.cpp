// New storm files and the merge of a depression's file into its named
// storm's file, on the shipped Katrina 2005 files.

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "core/LegacyText.h"
#include "entry/EntryState.h"
#include "entry/NewStormFile.h"
#include "entry/StormFileMerging.h"

namespace {

using entrytest::KatrinaFolder;

// Follows a storm file from the user's choice to the disk, then merges two such files.
// PlanNewStorm turns a choice into a plan or a single message, NewStormFirstRecord dates the first
// advisory, and CreateNewStormFile writes it and hands back the bytes. RemoveUnsavedNewStormFile
// later needs those bytes to tell whether the file was touched. The merge tests work in temporary
// folders and compare whole files, because a refusal has to leave the named file unchanged on
// disk.
NewStormChoice Choice(int basin, const char* name, int nameEntry, int pacific, const char* number)
{
    NewStormChoice c;
    c.Basin = basin;
    c.NameText = QLatin1String(name);
    c.NameEntry = nameEntry;
    c.PacificEntry = pacific;
    c.Year = 2005;
    c.AdvyNumberText = QLatin1String(number);
    return c;
}

TEST(NewStormFile, TheChoiceGivesTheFileNameOrTheWindowsMessage)
{
    struct Case {
        const char* what;
        NewStormChoice choice;
        const char* file;     // empty when refused
        const char* message;  // the refusal
        // Compared only when a file name is expected; it is empty for the storms that go by a
        // Pacific number.
        const char* kindWord;
    };
    // The file name comes from one of three sources: the first letter of the name in upper case
    // (alpha gives A), the number of the depression entry (5 gives Z05), or the Pacific number in
    // two digits (7 gives T07). In basins 4 and 5 the name BETTY or CORA does not reach the file
    // name, and a Pacific number of 0 means none was chosen.
    const Case cases[] = {
        {"named storm typed in small letters", Choice(1, "alpha", 0, 0, "1"), "A_2005.STM", "", "Storm"},
        {"depression five", Choice(1, "FIVE", 5, 0, "1"), "Z05_2005.STM", "", "Depression"},
        {"West Pacific storm 7", Choice(4, "BETTY", 0, 7, "3"), "T07_2005.STM", "", ""},
        {"South Pacific storm 12", Choice(5, "CORA", 0, 12, "3"), "T12_2005.STM", "", ""},
        {"West Pacific without a number", Choice(4, "BETTY", 0, 0, "3"), "", "No West Pac Storm Number was selected...",
         ""},
        {"South Pacific without a number", Choice(5, "CORA", 0, 0, "3"), "",
         "No South Pac Storm Number was selected...", ""},
        {"no name", Choice(1, "", 0, 0, "1"), "", "No Storm Name was selected or filled in...", ""},
        {"advisory number 0", Choice(1, "alpha", 0, 0, "0"), "", "Please enter Advisory Number you are starting with..",
         ""},
        {"advisory number not a number", Choice(2, "alpha", 0, 0, "x"), "",
         "Please enter Advisory Number you are starting with..", ""},
        {"a name that cannot begin a file name", Choice(1, "../evil", 0, 0, "1"), "",
         "The Storm Name must begin with a letter...", ""},
        {"the untouched name entry", Choice(1, "( Name )", 0, 0, "1"), "", "The Storm Name must begin with a letter...",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new reporter for each case, so that the count of one message below belongs to this
        // case alone.
        RecordingReporter rep;
        const std::optional<NewStormPlan> plan = PlanNewStorm(c.choice, rep);
        if (*c.file) {
            ASSERT_TRUE(plan) << rep.messages.join('|').toStdString();
            EXPECT_EQ(plan->FileName, QLatin1String(c.file));
            EXPECT_EQ(plan->KindWord, QLatin1String(c.kindWord));
            EXPECT_TRUE(rep.messages.isEmpty());
        } else {
            EXPECT_FALSE(plan);
            // Has to stop the test on failure, since the next line reads the first message.
            ASSERT_EQ(rep.messages.size(), 1);
            EXPECT_EQ(rep.messages[0], QLatin1String(c.message));
        }
    }
    EXPECT_EQ(DepressionNumberWord(21), "TWENTY-ONE");
    EXPECT_EQ(DepressionNumberWord(42), "FORTY-TWO");
    EXPECT_EQ(NewStormNameEntries().size(), 43);
}

TEST(NewStormFile, QuestionsNameTheBasinAndTheFile)
{
    const NewStormChoice c = Choice(1, "alpha", 0, 0, "1");
    RecordingReporter rep;
    // The plan is dereferenced unchecked, which holds only for a choice that PlanNewStorm accepts.
    const NewStormPlan plan = *PlanNewStorm(c, rep);
    EXPECT_EQ(NewStormBasinQuestion(c, plan),
              "After entering advisory # 1 you must Save before entering any more advisories...\rPlease confirm "
              "that storm is in ATLANTIC");
    // The question quotes the name as it was typed, while the file name uses the capital letter.
    EXPECT_EQ(NewStormFileQuestion(c, plan),
              "Creating file A_2005.STM for Storm 'alpha'  ..be sure to Save after "
              "entering data to write the file to disk!  Continue?");
    const NewStormChoice w = Choice(4, "BETTY", 0, 7, "1");
    const NewStormPlan wp = *PlanNewStorm(w, rep);
    // The kind word is empty for a Pacific number, which leaves two blanks between "for" and the
    // name.
    EXPECT_TRUE(NewStormFileQuestion(w, wp).startsWith("Creating file T07_2005.STM for  'BETTY' "));
}

TEST(NewStormFile, TheFirstAdvisoryIsDatedByTheClockInUtc)
{
    struct Case {
        int hour, minute;
        int utcHour, utcDay;
    };
    // Eastern daylight time: four hours behind UTC.
    const Case cases[] = {{21, 30, 1, 16}, {20, 10, 0, 16}, {10, 0, 14, 15}};
    // The blanks around the name are part of the test: the record holds it trimmed, in capitals
    // and padded to 12 characters, five letters and seven blanks.
    const NewStormChoice c = Choice(1, " alpha ", 0, 0, "3");
    RecordingReporter rep;
    const NewStormPlan plan = *PlanNewStorm(c, rep);
    // With an offset of -4, 21:30 becomes 25:30, that is hour 1 of the 16th. 20:10 becomes hour 0
    // of the 16th, and 10:00 stays on the 15th as hour 14. The minutes are dropped, not rounded:
    // 21:30 does not give hour 2.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hour);
        const AdvyRec r =
            NewStormFirstRecord(c, plan, QDateTime(QDate(2005, 8, 15), QTime(k.hour, k.minute), Qt::LocalTime), -4);
        EXPECT_EQ(r.AdvyHour, k.utcHour);
        EXPECT_EQ(r.AdvyDay, k.utcDay);
        EXPECT_EQ(r.AdvyMonth, 8);
        EXPECT_EQ(r.StormName, "ALPHA       ");
        EXPECT_EQ(r.AdvyNumber, 3);
        EXPECT_EQ(r.AdvyKind, 1);
        EXPECT_EQ(r.StormType, 0);
    }
    // Guam, ten hours ahead: the hour and date of the day before.
    const AdvyRec g = NewStormFirstRecord(c, plan, QDateTime(QDate(2005, 8, 15), QTime(5, 0), Qt::LocalTime), 10);
    // 5 - 10 is -5, which is 19 hours on the 14th.
    EXPECT_EQ(g.AdvyHour, 19);
    EXPECT_EQ(g.AdvyDay, 14);
    // The plan still belongs to the basin 1 storm, so the type 4 must come from the choice. The
    // present time will do here because no date is checked.
    EXPECT_EQ(NewStormFirstRecord(Choice(4, "BETTY", 0, 7, "1"), plan, QDateTime::currentDateTime(), 10).StormType, 4);
}

TEST(NewStormFile, CreatedFileHoldsTheOneAdvisoryAndIsRemovedOnlyWhileUntouched)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    const NewStormChoice c = Choice(1, "alpha", 0, 0, "1");
    RecordingReporter rep;
    const NewStormPlan plan = *PlanNewStorm(c, rep);
    const AdvyRec first = NewStormFirstRecord(c, plan, QDateTime(QDate(2005, 8, 15), QTime(10, 0)), -4);
    QByteArray bytes;
    // The bytes come back through the last argument; a caller with no use for them passes null, as
    // the second creation below does.
    const std::optional<QString> path = CreateNewStormFile(k.core, plan, first, rep, &bytes);
    ASSERT_TRUE(path) << rep.messages.join('|').toStdString();
    // Creating the file also makes it the loaded storm, with its single advisory active. Records
    // are counted from 1.
    EXPECT_EQ(k.core.AdvyCount, 1);
    EXPECT_EQ(k.core.ActiveAdvy, 1);
    // A separate state, so that the checks see what the file holds and not what is still in
    // memory.
    CoreState again;
    ASSERT_TRUE(LoadStormFile(again, *path, rep).Loaded);
    EXPECT_EQ(again.AdvyCount, 1);
    EXPECT_EQ(again.AdvyRecs[1].StormName.trimmed(), "ALPHA");

    // A second creation of the same name is refused and changes nothing.
    const std::vector<AdvyRec> recs = k.core.EditAdvys;
    EXPECT_FALSE(CreateNewStormFile(k.core, plan, first, rep, nullptr));
    EXPECT_EQ(rep.messages.back(), "The storm file A_2005.STM already exists on disk");
    EXPECT_TRUE(k.core.EditAdvys == recs);

    // The path and the bytes belong together: removal needs the path to find the file and the
    // bytes to see that nobody has changed it.
    EntryState entry;
    entry.PendingNewStormFile = *path;
    entry.PendingNewStormBytes = bytes;
    // Written into since (by the decoder, say): it stays.
    testsupport::WriteAll(*path, bytes + bytes.mid(bytes.indexOf('\n') + 1));
    EXPECT_FALSE(RemoveUnsavedNewStormFile(entry));
    EXPECT_TRUE(QFileInfo::exists(*path));
    // With the first bytes back on disk the file counts as untouched again, so this time it is
    // removed.
    testsupport::WriteAll(*path, bytes);
    EXPECT_TRUE(RemoveUnsavedNewStormFile(entry));
    EXPECT_FALSE(QFileInfo::exists(*path));
}

TEST(StormFileMerging, TheDepressionsEarlierAdvisoriesGoInFrontOfTheNamedStorms)
{
    REQUIRE_CORPUS();
    KatrinaFolder k;
    const QString dir = k.core.Basin.BasinDataDir;
    EXPECT_EQ(DepressionFileEntries(dir), QStringList{"Z12_2005.STM"});
    EXPECT_EQ(NamedFileEntries(dir), QStringList{"K_2005.STM"});
    EXPECT_EQ(DepressionFileLabel(QStringLiteral("Z12_2005.STM")), "Trop.Depression #12 -2005");
    EXPECT_EQ(NamedFileLabel(QStringLiteral("K_2005.STM")), "Storm K for 2005");
    // Both files are read before the merge, which overwrites the named one.
    const QByteArray dep = testsupport::ReadAll(dir + "Z12_2005.STM");
    const QByteArray named = testsupport::ReadAll(dir + "K_2005.STM");

    RecordingReporter rep;
    // The blanks around the depression's file name are accepted.
    ASSERT_TRUE(MergeStormFiles(dir, QStringLiteral(" Z12_2005.STM "), QStringLiteral("K_2005.STM"), rep))
        << rep.messages.join('|').toStdString();
    // Name line of the named file, depression advisories 1..3, then Katrina's 4..31.
    const QList<QByteArray> d = SplitLines(dep);
    const QList<QByteArray> n = SplitLines(named);
    // The depression's own name line, d[0], is left out, so both loops start at 1. SplitLines
    // gives lines without their ends, so each CR LF is put back.
    QByteArray expected = n[0] + "\r\n";
    for (int i = 1; i < d.size(); ++i)
        expected += d[i] + "\r\n";
    for (int i = 1; i < n.size(); ++i)
        expected += n[i] + "\r\n";
    EXPECT_TRUE(testsupport::ReadAll(dir + "K_2005.STM") == expected);
    EXPECT_TRUE(testsupport::ReadAll(dir + "Z12_2005.STM") == dep);
    CoreState merged;
    ASSERT_TRUE(LoadStormFile(merged, dir + "K_2005.STM", rep).Loaded);
    // Three advisories from the depression and 28 from Katrina. With none missing, index and
    // advisory number agree, and index 4 is the seam between the two files.
    EXPECT_EQ(merged.AdvyCount, 31);
    EXPECT_EQ(merged.AdvyRecs[1].AdvyNumber, 1);
    EXPECT_EQ(merged.AdvyRecs[4].AdvyNumber, 4);

    // Merged again: every depression advisory is now at or above the first, the file stays.
    const QByteArray once = testsupport::ReadAll(dir + "K_2005.STM");
    ASSERT_TRUE(MergeStormFiles(dir, QStringLiteral("Z12_2005.STM"), QStringLiteral("K_2005.STM"), rep));
    EXPECT_TRUE(testsupport::ReadAll(dir + "K_2005.STM") == once);
}

TEST(StormFileMerging, FailuresLeaveTheNamedFileAsItWas)
{
    REQUIRE_CORPUS();
    struct Case {
        const char* what;
        const char* depression;
        QByteArray depressionBytes;  // written over the depression file when not empty
        const char* named;
        const char* message;
    };
    QByteArray many = "TWELVE      \r\n";
    for (int i = 0; i < 151; ++i)
        many += QByteArray("!") + char(33) + QByteArray(200, '!') + "\r\n";
    // 140 advisories fit in a file of their own, but with Katrina's 28 they make 168. The refusal
    // therefore comes from the sum and not from the loading.
    QByteArray tooMuchTogether = "TWELVE      \r\n";
    for (int i = 0; i < 140; ++i)
        tooMuchTogether += QByteArray("!") + char(32 + 1) + QByteArray(200, '!') + "\r\n";
    // The messages are matched as parts of the reported text. The name with "../data/" leads to a
    // file that exists, so it is refused for its form. "No Files..." is the entry NamedFileEntries
    // gives for an empty folder, and it can reach the merge as if it were a file name.
    const Case cases[] = {
        {"missing depression file",
         "Z05_2005.STM",
         {},
         "K_2005.STM",
         "could not be loaded or found \nThe bad data was on line #0"},
        {"depression file of 151 advisories", "Z12_2005.STM", many, "K_2005.STM",
         "could not be loaded or found \nThe bad data was on line #151"},
        {"a depression line without a number", "Z12_2005.STM", QByteArray("TWELVE\r\n!\r\n"), "K_2005.STM",
         "The bad data was on line #1"},
        {"more than 150 advisories together", "Z12_2005.STM", tooMuchTogether, "K_2005.STM",
         "would hold more than 150 advisories...nothing was merged"},
        {"a name outside the folder", "../data/Z12_2005.STM", {}, "K_2005.STM", "could not be loaded or found"},
        {"named box holding no file", "Z12_2005.STM", {}, "No Files...", "could not be loaded or found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own folder because some of them overwrite the depression file.
        KatrinaFolder k;
        const QString dir = k.core.Basin.BasinDataDir;
        if (!c.depressionBytes.isEmpty())
            testsupport::WriteAll(dir + c.depression, c.depressionBytes);
        const QByteArray named = testsupport::ReadAll(dir + "K_2005.STM");
        RecordingReporter rep;
        EXPECT_FALSE(MergeStormFiles(dir, QLatin1String(c.depression), QLatin1String(c.named), rep));
        ASSERT_EQ(rep.messages.size(), 1);
        EXPECT_TRUE(rep.messages[0].contains(QLatin1String(c.message))) << rep.messages[0].toStdString();
        EXPECT_TRUE(testsupport::ReadAll(dir + "K_2005.STM") == named);
    }
    testsupport::TempAppDir empty;
    // The list functions are given the folder with its closing slash, the form BasinDataDir has.
    EXPECT_EQ(DepressionFileEntries(empty.Path() + '/'), QStringList{"No T.D. Files..."});
    EXPECT_EQ(NamedFileEntries(empty.Path() + '/'), QStringList{"No Files..."});
    testsupport::WriteAll(empty.File("Z01_2005.STM"), "ONE\r\n");
    // The "No Files..." entry stands for a folder without storm files. Once a depression file is
    // there the named list is simply empty, so a caller has to handle both results.
    EXPECT_TRUE(NamedFileEntries(empty.Path() + '/').isEmpty());
}

}  // namespace
