// Saving the exercise storm: the X_ file name in the basin folder of the
// first position, the question, the file written whole and read back by the
// storm-file reader with each record's advisory speed, the load as the
// active storm, a second save replacing the first, and the failures.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "ExerciseFixtures.h"
#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/StormFile.h"
#include "exercise/ExerciseSave.h"
#include "exercise/ExerciseTrackEdit.h"
#include "support/TestSupport.h"

using namespace extest;

namespace {

// Checks where an exercise storm is saved and what a save leaves behind. The path tests look only
// at the folder and file name derived from the exercise. The Save tests run SaveExerciseStorm in a
// temporary program folder, with hooks that count loads and plots; the load hook really reads the
// written file into core. Each test then compares the result code, the reporter's questions and
// messages, the file on disk and the storm held in core, so a failed save can be seen to leave the
// earlier state alone.
struct PathCase {
    const char* Lat;
    const char* Lon;
    const char* Folder;
};

class SavePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SavePath, BasinFolderOfTheFirstPosition)
{
    const PathCase& c = GetParam();
    // Both picks share one position, so the folder can come from nowhere else.
    ExerciseState ex = Built(Pick{8, 1, 2005, 0, c.Lat, c.Lon}, Pick{8, 1, 2005, 2, c.Lat, c.Lon});
    const QString path = ExerciseStormPath(ex, QStringLiteral("/prog"));
    EXPECT_EQ(path, QStringLiteral("/prog/%1/X_2005.stm").arg(QString::fromLatin1(c.Folder)));
}

// Longitudes count west past 180, so 200 stands for 160 E, and a negative latitude is south. The
// same longitude 200 therefore gives two folders, depending on the hemisphere.
INSTANTIATE_TEST_SUITE_P(Basins, SavePath,
                         ::testing::Values(PathCase{"25", "80", "data"}, PathCase{"15", "110", "dataepac"},
                                           PathCase{"15", "141", "datacpac"}, PathCase{"15", "180", "datacpac"},
                                           PathCase{"15", "200", "datawpac"}, PathCase{"-15", "200", "dataspac"}));

TEST(SavePath, YearOfTheFirstAdvisoryEvenIntoTheNextYear)
{
    // The exercise ends in 2006, but the name keeps the year of its first pick.
    ExerciseState ex = Built(Pick{12, 31, 2005, 3}, Pick{1, 2, 2006, 0});
    EXPECT_TRUE(ExerciseStormPath(ex, QStringLiteral("/p")).endsWith(QStringLiteral("/X_2005.stm")));
}

// Gives each test a fresh program folder and an empty core, so counts such as loads and AdvyCount
// start at 0 and can show that nothing happened.
class Save : public ::testing::Test {
protected:
    void SetUp() override
    {
        core.AppDir = app.Path();
        core.ActiveBasin = 1;
        core.Time.TZStdOffset = -5;  // Eastern, as the exercises below were picked
        core.Time.TZDstOffset = -4;
        // A save does not succeed without its basin folder, and only the Atlantic one is made
        // here. Tests in other basins create their own, or leave it out to provoke the failure.
        QDir(app.Path()).mkpath(QStringLiteral("data"));
        hooks.LoadStorm = [this](const QString& path) {
            // Counted before reading, so an attempted load shows up even when the file cannot be
            // loaded.
            ++loads;
            return LoadStormFile(core, path, reporter).Loaded;
        };
        hooks.DoStandardPlot = [this] { ++plots; };
    }

    // Ten advisories from 1 August 2005 04 EST, 25 N 80 W to 30 N 88 W.
    ExerciseState Exercise() { return Built(Pick{8, 1, 2005, 0, "25", "80"}, Pick{8, 3, 2005, 1, "30", "88"}); }

    testsupport::TempAppDir app;
    CoreState core;
    RecordingReporter reporter;
    ExerciseSaveHooks hooks;
    int loads = 0;
    int plots = 0;
};

TEST_F(Save, WritesTheStormFileAndLoadsIt)
{
    ExerciseState ex = Exercise();
    // 54 hours in steps of 6 make 9 legs, hence 10 advisories.
    ASSERT_EQ(ex.ExAdvyCount, 10);
    ex.ExWizardStep = 5;
    // In step 5 a pick flips the intermediate flag of the nearest advisory. Picking exactly on
    // advisory 4 leaves no doubt which one that is; longitude goes first.
    UpdateExerciseTrack(ex, ex.ExAdvyLon[4], ex.ExAdvyLat[4]);  // intermediate after advisory 4
    const QString path = app.File(QStringLiteral("data/X_2005.stm"));

    EXPECT_EQ(SaveExerciseStorm(ex, core, QStringLiteral("  zeta "), reporter, hooks), ExerciseSaveResult::Saved);
    // Only the file name question is asked, because this test sets no WriteFcstAdvyText hook.
    ASSERT_EQ(reporter.questions.size(), 1);
    EXPECT_EQ(reporter.questions[0], QStringLiteral("File will be saved as ") + path.toUpper() +
                                         QStringLiteral(" so as not to conflict with possible actual storm filenames.  "
                                                        "Continue??"));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
    // The name typed as "  zeta " is stored without its outer blanks and in capitals.
    EXPECT_EQ(ex.ExStormName, QStringLiteral("ZETA"));
    EXPECT_EQ(ex.ExerciseSaveMode, 0);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(plots, 1);

    const StormFileParse parsed = ParseStormFile(testsupport::ReadAll(path), 2005);
    ASSERT_TRUE(parsed.Ok);
    // Ten advisories and one intermediate.
    ASSERT_EQ(parsed.Count, 11);
    EXPECT_EQ(parsed.StormName.trimmed(), QStringLiteral("ZETA"));
    // The intermediate follows its advisory directly: records 1 to 4 are advisories 1 to 4, record
    // 5 is the intermediate numbered 4, and the later ones shift by one, so advisory 10 is record
    // 11.
    const AdvyRec& inter = parsed.Recs[5];
    EXPECT_EQ(inter.AdvyKind, 3);
    EXPECT_EQ(inter.AdvyNumber, 4);
    // The intermediate carries the speed of its advisory.
    EXPECT_EQ(inter.MoveSpeed, ex.ExAdvySpeed[4]);
    EXPECT_EQ(parsed.Recs[4].MoveSpeed, ex.ExAdvySpeed[4]);
    EXPECT_EQ(parsed.Recs[11].MoveSpeed, ex.ExAdvySpeed[10]);
    EXPECT_EQ(parsed.Recs[1].AdvyHour, 9);
    EXPECT_EQ(parsed.Recs[1].Pressure, 1000);
    EXPECT_EQ(parsed.Recs[4].Points[0].MaxWind, 105);
    // The file holds positions in hundredths of a degree, hence the tolerance.
    EXPECT_NEAR(parsed.Recs[1].Points[0].Lat, 25.0f, 0.01);
    EXPECT_NEAR(parsed.Recs[1].Points[0].Lon, 80.0f, 0.01);
    EXPECT_NEAR(parsed.Recs[11].Points[0].Lat, 30.0f, 0.01);
    EXPECT_NEAR(parsed.Recs[11].Points[0].Lon, 88.0f, 0.01);
    EXPECT_EQ(parsed.Recs[11].AdvyNumber, 10);
    // 9 UTC on 1 August plus 54 hours.
    EXPECT_EQ(parsed.Recs[11].AdvyDay, 3);
    EXPECT_EQ(parsed.Recs[11].AdvyHour, 15);

    // The exercise is now the loaded storm, its latest advisory on display.
    EXPECT_EQ(core.AdvyCount, 11);
    EXPECT_EQ(core.ActiveAdvy, 11);
    // Compared in capitals because the stored path may differ from the one built here in letter
    // case.
    EXPECT_EQ(core.ActiveStormFile.toUpper(), path.toUpper());
    EXPECT_EQ(core.AdvyRecs[1].AdvyYear, 2005);
}

TEST_F(Save, SecondSaveReplacesTheFirst)
{
    ExerciseState ex = Exercise();
    ASSERT_EQ(SaveExerciseStorm(ex, core, QStringLiteral("ONE"), reporter, hooks), ExerciseSaveResult::Saved);
    // Same basin and same year, so the name is X_2005.stm again. It has 4 advisories against 10
    // before, so a record left over from the longer file would show in the count.
    ExerciseState shorter = Built(Pick{8, 5, 2005, 0, "26", "81"}, Pick{8, 5, 2005, 3, "27", "82"});
    ASSERT_EQ(SaveExerciseStorm(shorter, core, QStringLiteral("TWO"), reporter, hooks), ExerciseSaveResult::Saved);
    const StormFileParse parsed =
        ParseStormFile(testsupport::ReadAll(app.File(QStringLiteral("data/X_2005.stm"))), 2005);
    ASSERT_TRUE(parsed.Ok);
    EXPECT_EQ(parsed.StormName.trimmed(), QStringLiteral("TWO"));
    EXPECT_EQ(parsed.Count, 4);
}

TEST_F(Save, NoWritesNothingAndLoadsNothing)
{
    // Must be set before the save, since the question is asked inside it.
    reporter.SetAnswer(false);
    ExerciseState ex = Exercise();
    EXPECT_EQ(SaveExerciseStorm(ex, core, QStringLiteral("ZETA"), reporter, hooks), ExerciseSaveResult::Declined);
    EXPECT_FALSE(QFile::exists(app.File(QStringLiteral("data/X_2005.stm"))));
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(core.AdvyCount, 0);
}

TEST_F(Save, FolderThatCannotBeWrittenKeepsTheLoadedStorm)
{
    // The count 3 and number 7 are markers: if the failed save touched the loaded storm, the
    // checks at the end would find other values.
    core.AdvyCount = 3;  // a storm already loaded
    core.AdvyRecs[1].AdvyNumber = 7;
    // An East Pacific exercise; the program folder has no East Pacific folder.
    ExerciseState ex = Built(Pick{8, 1, 2005, 0, "15", "110"}, Pick{8, 1, 2005, 3, "16", "112"});
    EXPECT_EQ(SaveExerciseStorm(ex, core, QStringLiteral("ZETA"), reporter, hooks), ExerciseSaveResult::Failed);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("The file "))) << reporter.messages[0].toStdString();
    EXPECT_TRUE(reporter.messages[0].contains(QStringLiteral("could not be written to")));
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(core.AdvyCount, 3);
    EXPECT_EQ(core.AdvyRecs[1].AdvyNumber, 7);
    // The save mode is back at 0 after a failure too, as it is after a successful save.
    EXPECT_EQ(ex.ExerciseSaveMode, 0);
}

// The exercise's own basin decides the file's conventions, not the storm
// that happens to be loaded (the Atlantic here): a West Pacific exercise at
// 224 W is written as 136 E with the West Pacific storm types.
TEST_F(Save, AWestPacificExerciseFollowsItsOwnBasin)
{
    ExerciseState ex = Built(Pick{8, 1, 2005, 0, "15", "224"}, Pick{8, 1, 2005, 3, "16", "226"});
    ASSERT_EQ(ex.ExAdvyCount, 4);
    // SetUp makes only the Atlantic folder; without this one the save would fail before any record
    // could be examined.
    QDir(app.Path()).mkpath(QStringLiteral("datawpac"));
    const QString path = app.File(QStringLiteral("datawpac/X_2005.stm"));
    EXPECT_EQ(SaveExerciseStorm(ex, core, QStringLiteral("ZETA"), reporter, hooks), ExerciseSaveResult::Saved)
        << reporter.messages.join('|').toStdString();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
    const StormFileParse parsed = ParseStormFile(testsupport::ReadAll(path), 2005);
    ASSERT_TRUE(parsed.Ok);
    // Held in the file as 136 E: whole degrees and hundredths of 360 - 224.
    const QByteArray line = testsupport::ReadAll(path).split('\n').value(1);
    // A missing second line comes back as an empty array, so this check stops the test before
    // line[11] would read past the end.
    ASSERT_GT(line.size(), 12);
    // The file stores a number as one character raised by 32, so 136 is held as 168. Without the
    // unsigned cast, a signed char would read that as -88.
    EXPECT_EQ(static_cast<unsigned char>(line[11]) - 32, 136) << "longitude of the first position, whole degrees";
    EXPECT_GE(parsed.Recs[1].StormType, 4) << "a West Pacific storm type";
    EXPECT_LE(parsed.Recs[1].StormType, 6);
}

TEST_F(Save, APositionTheStormFileCannotHoldIsSaidSoAndNothingIsReplaced)
{
    // A South Pacific exercise whose last forecast point was moved to 30 W:
    // written as 330, more than one character of the file holds.
    ExerciseState ex = Built(Pick{8, 1, 2005, 0, "-15", "190"}, Pick{8, 1, 2005, 3, "-16", "192"});
    ASSERT_EQ(ex.ExAdvyCount, 4);
    // Changed after the build, so only this forecast point is out of range; the first position,
    // and with it the folder, stays South Pacific. Raised by 32, 330 would need the value 362,
    // while one character ends at 255.
    ex.ExerciseTrack[2][5] = ExPos{-20.0f, 30.0f};
    QDir(app.Path()).mkpath(QStringLiteral("dataspac"));
    const QString path = app.File(QStringLiteral("dataspac/X_2005.stm"));
    // An earlier file with known content, so that the byte comparison below proves the refused
    // save did not touch it.
    testsupport::WriteAll(path, QByteArray("OLD\r\n"));
    EXPECT_EQ(SaveExerciseStorm(ex, core, QStringLiteral("ZETA"), reporter, hooks), ExerciseSaveResult::Failed);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("The exercise storm cannot be stored in a storm file")))
        << reporter.messages[0].toStdString();
    EXPECT_TRUE(reporter.messages[0].contains(QStringLiteral("longitude"))) << reporter.messages[0].toStdString();
    // The message must name the position as the cause and not suggest a trouble with writing to
    // the disk or network.
    EXPECT_FALSE(reporter.messages[0].contains(QStringLiteral("network")));
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("OLD\r\n"));
    EXPECT_EQ(core.AdvyCount, 0);
    EXPECT_EQ(loads, 0);
}

TEST_F(Save, TextProductOfferedWhenTheBuildHasOne)
{
    int written = 0;
    // Setting this hook is what brings the second question; its return value decides which message
    // follows.
    hooks.WriteFcstAdvyText = [&written] {
        ++written;
        return true;
    };
    ExerciseState ex = Exercise();
    ASSERT_EQ(SaveExerciseStorm(ex, core, QStringLiteral("ZETA"), reporter, hooks), ExerciseSaveResult::Saved);
    ASSERT_EQ(reporter.questions.size(), 2);
    EXPECT_EQ(reporter.questions[1], QStringLiteral("Create Forecast/Advisory Text?"));
    EXPECT_EQ(written, 1);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0],
              QStringLiteral("Forecast/Advisory Text created in ") + app.Path() + QStringLiteral("/FcstAdvy.txt"));
}

}  // namespace

namespace {

TEST_F(Save, ATextProductThatFailedIsNotReportedAsCreated)
{
    // The text fails after the storm has been saved, so the result is still Saved and only the
    // message differs.
    hooks.WriteFcstAdvyText = [] { return false; };
    ExerciseState ex = Exercise();
    ASSERT_EQ(SaveExerciseStorm(ex, core, QStringLiteral("ZETA"), reporter, hooks), ExerciseSaveResult::Saved);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_FALSE(reporter.messages[0].contains(QStringLiteral("Text created"))) << reporter.messages[0].toStdString();
    EXPECT_TRUE(reporter.messages[0].contains(QStringLiteral("NOT created")));
    // No intermediate was picked here, so the count equals the 10 advisories.
    EXPECT_EQ(core.AdvyCount, 10) << "the storm itself is saved and loaded";
    EXPECT_TRUE(core.ActiveStormFile.endsWith(QStringLiteral("X_2005.STM"), Qt::CaseInsensitive));
}

}  // namespace
