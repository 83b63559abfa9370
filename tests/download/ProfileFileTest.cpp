// The download profile as the program folder keeps it (dnldprof.dat): the
// shipped file, a round trip of a changed profile, and damaged copies that
// leave the defaults and stay on disk for repair.

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "support/TestSupport.h"

namespace {

// No profile is written here, so the Loaded status and the values below depend on the copy that
// TempAppDir(true) puts into the folder. The flags are stored as -1 for on and 0 for off, never as
// 1, and both values are checked.
TEST(ProfileFile, TheShippedProfileFetchesAtlanticOutlookAndRain)
{
    testsupport::TempAppDir app(true);
    ProgramSettings s;
    s.DownloadProfile = DownloadProfileRec{};
    s.DownloadProfile.AtlanticData = 0;  // the file, not the defaults, must give the values
    RecordingReporter r;
    EXPECT_EQ(ReadDownloadProfile(app.Path(), s, r), SettingsFileStatus::Loaded);
    const DownloadProfileRec& p = s.DownloadProfile;
    EXPECT_EQ(p.AtlanticData, -1);
    EXPECT_EQ(p.AtlanticFA, -1);
    EXPECT_EQ(p.AtlanticPub, -1);
    EXPECT_EQ(p.Outlook, -1);
    EXPECT_EQ(p.RainFcst, -1);
    EXPECT_EQ(p.EastPacData, 0);
    EXPECT_EQ(p.ETISFile, 0);
    EXPECT_EQ(p.SouthPacFA, 0);
}

TEST(ProfileFile, AChangedProfileComesBackWhole)
{
    testsupport::TempAppDir app(true);
    ProgramSettings s;
    RecordingReporter r;
    ASSERT_EQ(ReadDownloadProfile(app.Path(), s, r), SettingsFileStatus::Loaded);
    // This flag goes from -1 to 0 and ETISFile goes from 0 to -1, so a writer that can turn flags
    // in only one direction fails the comparison.
    s.DownloadProfile.AtlanticPub = 0;
    s.DownloadProfile.WestPacData = -1;
    s.DownloadProfile.ETISFile = -1;
    s.DownloadProfile.Spare19 = -1;
    ASSERT_TRUE(WriteDownloadProfile(app.Path(), s));
    // The second read goes into fresh settings; reading into s again would pass even if the file
    // held none of the changes.
    ProgramSettings back;
    ASSERT_EQ(ReadDownloadProfile(app.Path(), back, r), SettingsFileStatus::Loaded);
    EXPECT_EQ(back.DownloadProfile, s.DownloadProfile);
    // Both reads used this reporter, so an empty list shows that neither of them complained.
    EXPECT_TRUE(r.messages.isEmpty());
}

// Bytes is the whole content of the file, line ends included; Why only labels the failing case.
struct DamagedCase {
    const char* Why;
    QByteArray Bytes;
};

class DamagedProfile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedProfile, KeepsTheDefaultsAndTheUsersFile)
{
    testsupport::TempAppDir app;
    const QString path = app.File(QStringLiteral("dnldprof.dat"));
    testsupport::WriteAll(path, GetParam().Bytes);
    ProgramSettings s;
    RecordingReporter r;
    EXPECT_EQ(ReadDownloadProfile(app.Path(), s, r), SettingsFileStatus::Damaged) << GetParam().Why;
    // A reader that stored flags as it went would leave its 19 true flags, or the 5 false ones,
    // behind in the settings.
    EXPECT_EQ(s.DownloadProfile, DownloadProfileRec{}) << "nothing half-read";
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].contains(QLatin1String("could not be loaded- one will be created")));
    // The write returns true although the bytes on disk stay as they were, so true means that
    // nothing failed, not that a file was written.
    ASSERT_TRUE(WriteDownloadProfile(app.Path(), s));
    EXPECT_EQ(testsupport::ReadAll(path), GetParam().Bytes) << "an unchanged profile leaves the file for repair";
}

// Builds n lines of one flag word, each ended by CR LF. A full profile has 20: 19 lines are one
// short, while 5 + 1 + 14 lines have the right count, so only the odd word can be at fault there.
QByteArray Flags(int n, const char* flag = "#FALSE#")
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += QByteArray(flag) + "\r\n";
    return b;
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedProfile,
                         ::testing::Values(DamagedCase{"one flag short", Flags(19, "#TRUE#")},
                                           DamagedCase{"a word that is no flag", Flags(5) + "#MAYBE#\r\n" + Flags(14)},
                                           DamagedCase{"empty", QByteArray()}));

}  // namespace
