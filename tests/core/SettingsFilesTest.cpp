// Settings files: every file missing, damaged and round-tripped, the
// layouts that other programs of the field rely on, and what survives a
// damaged file.

#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QFileInfo>

#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "support/TestSupport.h"

namespace {

using ReadFn = SettingsFileStatus (*)(const QString&, ProgramSettings&, Reporter&);
using WriteFn = bool (*)(const QString&, const ProgramSettings&, QString*);

// One row of the table that drives the missing, round-trip and damaged tests. A settings file gets
// those three checks only by having a row in Cases(); ftpcfg3.dat has none and is read only in
// FtpKeyLines.
struct FileCase {
    const char* name;
    SettingsFile file;
    ReadFn read;
    WriteFn write;
    // Gives the file's values something other than the defaults.
    std::function<void(ProgramSettings&)> change;
    // Compares the file's group of two settings.
    std::function<bool(const ProgramSettings&, const ProgramSettings&)> same;
    // Bytes that make the file damaged.
    QByteArray damaged;
};

// Builds the comparison for one group from a pointer to its member in ProgramSettings. The other
// groups are ignored, so a row passes or fails on its own file alone.
template <class M>
std::function<bool(const ProgramSettings&, const ProgramSettings&)> Same(M member)
{
    // The member pointer is captured by value because the returned function outlives this call.
    return [member](const ProgramSettings& a, const ProgramSettings& b) { return a.*member == b.*member; };
}

// The damaged samples differ in kind: lines with too few fields, a count larger than the entries
// that follow, a word where a number or truth value belongs, or an index out of range. Each must
// be refused by its reader, or the damaged-file test fails for that row.
std::vector<FileCase> Cases()
{
    return {
        {"config2.dat", SettingsFile::Config2, ReadConfig2, WriteConfig2,
         [](ProgramSettings& s) {
             auto& c = s.Config2;
             c.InitialMapOption = 4;
             // Code 11 is needed for the round trip: the reader takes the user's offset and label
             // only with this zone. With code 2 the offset of -3 below would come back as 0.
             c.TimeZoneCode = 11;
             c.AtlExtent = {50.5f, 99.25f, 5, 21};
             c.ExitExtent = {31, 91, 27, 86};
             // The names are given at full field width, 19 and 12 characters, because the writer
             // pads them and they are read back padded. A shorter name here would not compare
             // equal after the round trip.
             c.RecentFiles[1] = {"K_2005.STM         ", 26, "KATRINA     ", 1};
             c.RecentFiles[2] = {"T12_2005.STM       ", 3, "NABI        ", 4};
             c.EMailAddress = "em@county.gov";
             c.TextEditorPath = "/usr/bin/gedit";
             c.InundationGISPath = "NONE";
             c.ActiveBasin = 4;
             c.PacExtent = {45, 170, 0, 85};
             c.UserTZOffset = -3;
             c.UserTZLabel = "BRT";
         },
         Same(&ProgramSettings::Config2), "1,2\r\n55,100,0\r\n"},
        {"config3.dat", SettingsFile::Config3, ReadConfig3, WriteConfig3,
         [](ProgramSettings& s) {
             auto& c = s.Config3;
             c.WPacExtent = {40, 250, 0, 170};
             c.LabelEvery = 2;
             c.LabelMaxWind = -1;
             c.LabelDate = 0;
             c.RangeCenterLat = 29.95f;
             c.RangeCenterLon = 90.07f;
             c.RangeMarkStep = 50;
             c.RangeMileType = 2;
             c.AcrobatReaderPath = "/usr/bin/evince";
             c.LabelInKnots = -1;
             // Negative latitudes and a longitude above 180 must survive the round trip as they
             // are, without being wrapped or losing their sign.
             c.SPacExtent = {-5, 220, -50, 150};
         },
         Same(&ProgramSettings::Config3), "55,255,0,175\r\n0\r\n"},  // labels every 0 hours
        {"timeline.dat", SettingsFile::Timeline, ReadTimeline, WriteTimeline,
         [](ProgramSettings& s) {
             // The comma inside the first landmark checks that quoted text is not split into two
             // fields.
             s.Timeline.Items = {{"Landfall, Plaquemines", -12, "Close I-10 contraflow"},
                                 {"34 kt", 0, "Shelters open"}};
         },
         Same(&ProgramSettings::Timeline), "3\r\n\"a\"\r\n1\r\n\"b\"\r\n"},
        {"dnldprof.dat", SettingsFile::DownloadProfile, ReadDownloadProfile, WriteDownloadProfile,
         [](ProgramSettings& s) {
             s.DownloadProfile.AtlanticPub = 0;
             s.DownloadProfile.WestPacFA = -1;
             s.DownloadProfile.Spare19 = -1;
         },
         Same(&ProgramSettings::DownloadProfile), "#TRUE#\r\n#FALSE#\r\nmaybe\r\n"},
        {"windtag2.dat", SettingsFile::WindTags, ReadWindTags, WriteWindTags,
         [](ProgramSettings& s) {
             s.WindTags.Tags = {{29.95f, 90.07f}, {30.4f, 88.9f}};
         },
         Same(&ProgramSettings::WindTags), "2\r\n29.95,90.07\r\n"},
        {"selcnty2.dat", SettingsFile::CountySelection, ReadCountySelection, WriteCountySelection,
         [](ProgramSettings& s) {
             s.CountySelection = {{3, 17, 250}, 2, 1, 4, 12, 3, -1};
         },
         Same(&ProgramSettings::CountySelection), "2\r\n3\r\n"},
        {"ftpcfg2.dat", SettingsFile::Ftp2, ReadFtpConfig2, WriteFtpConfig2,
         [](ProgramSettings& s) {
             s.Ftp.MainSiteHost = "ftp.example.gov";
             s.Ftp.FirewallIP = "10.0.0.1";
             s.Ftp.BehindFirewall = -1;
             s.Ftp.RemoteAtlDataDir = "/pub/atl/data";
             s.Ftp.RemoteCPacTextDir = "/pub/cpac/text";
         },
         Same(&ProgramSettings::Ftp), "Host: x\r\n"},
        {"ftpcfg4.dat", SettingsFile::Ftp4, ReadFtpConfig4, WriteFtpConfig4,
         [](ProgramSettings& s) {
             s.FtpFirewall.FirewallLogon = "user@proxy";
             s.FtpFirewall.DisablePASV = -1;
         },
         Same(&ProgramSettings::FtpFirewall), "user\r\nyes\r\n"},
        {"defdirs2.dat", SettingsFile::DefaultDirs, ReadDefaultDirs, WriteDefaultDirs,
         [](ProgramSettings& s) {
             s.DefaultDirs.ImageDir = "/home/em/maps";
             s.DefaultDirs.ImageFormatIndex = 3;
             s.DefaultDirs.GISLastDir = "/home/em/gis";
         },
         Same(&ProgramSettings::DefaultDirs), "/x\r\n11\r\n/y\r\n"},
        {"colcfg2.dat", SettingsFile::Colors, ReadColors, WriteColors,
         [](ProgramSettings& s) {
             // The table holds the reds of all eleven slots, then the greens, then the blues. Slot
             // k therefore uses k, k + 11 and k + 22; index 32 is 10 + 22, the blue of slot 10.
             s.Colors.ColorTable[0] = 10;   // land red
             s.Colors.ColorTable[11] = 20;  // land green
             s.Colors.ColorTable[32] = 7;   // 110-kt blue
             // The slot colours are derived from the table and are rebuilt on reading. They must
             // be brought up to date here, or the settings read back would differ from the ones
             // written.
             for (int k = 0; k < kColorSlotCount; ++k)
                 s.Colors.SlotColor[k] = ColorOfSlot(s.Colors, k);
         },
         Same(&ProgramSettings::Colors), "180999180\r\n"},
        {"shelprnt.dat", SettingsFile::ShelterPrint, ReadShelterPrint, WriteShelterPrint,
         [](ProgramSettings& s) {
             s.ShelterPrint.ShelterWatchName = "Parish EOC";
             s.ShelterPrint.ShelterPhone = "504-555-0100";
             s.ShelterPrint.ShelterRadio = "Ch 7";
         },
         Same(&ProgramSettings::ShelterPrint), "only\r\ntwo\r\n"},
        {"ovlylist.dat", SettingsFile::OverlayList, ReadOverlayList, WriteOverlayList,
         [](ProgramSettings& s) {
             // Every entry gets a file name, since a blank one would send the reader to the backup
             // file. Names are padded to 12 and titles to 20 characters to match what is read
             // back.
             for (int j = 1; j <= kOverlayListCount; ++j) {
                 OverlayListRec& e = s.Overlays.OverlayListBackup[j];
                 e.FileName = FixedWidth(QStringLiteral("%1_2005.STM").arg(QChar('A' + j)), 12);
                 e.Basin = 1;
                 e.State = j == 1 ? 2 : 0;
                 e.Title = FixedWidth(QStringLiteral("Storm%1 2005").arg(j), 20);
                 e.Selected = j == 2 ? -1 : 0;
             }
             // A complete list fills both arrays when it is read, so both must hold the same
             // entries before the comparison.
             s.Overlays.OverlayList = s.Overlays.OverlayListBackup;
         },
         Same(&ProgramSettings::Overlays), "\"A_2005.STM  \"\r\nseven\r\n"},
    };
}

QString PathOf(const testsupport::TempAppDir& dir, const FileCase& c)
{
    return dir.File(QString::fromLatin1(c.name));
}

}  // namespace

// A missing file is no failure: the reader says so once, leaves the defaults in place, and the
// next write creates the file. This differs from a damaged file, which a write with untouched
// values leaves alone.
TEST(SettingsFiles, MissingFilesAreReportedAndKeepTheDefaults)
{
    for (const FileCase& c : Cases()) {
        // Each row has a folder of its own, so a file written for one row cannot be found by
        // another.
        testsupport::TempAppDir dir;
        RecordingReporter rep;
        ProgramSettings s;
        EXPECT_EQ(c.read(dir.Path(), s, rep), SettingsFileStatus::Missing) << c.name;
        ASSERT_EQ(rep.messages.size(), 1) << c.name;
        // The county selection has its own wording, which does not announce that a file will be
        // created, although the write below creates it all the same.
        const QString tail = c.file == SettingsFile::CountySelection ? " could not be found or loaded"
                                                                     : " could not be loaded- one will be created";
        EXPECT_EQ(rep.messages[0], "The file " + PathOf(dir, c) + tail) << c.name;
        EXPECT_TRUE(c.same(s, ProgramSettings{})) << c.name;
        // A missing file is created at exit.
        ASSERT_TRUE(c.write(dir.Path(), s, nullptr)) << c.name;
        EXPECT_TRUE(QFileInfo::exists(PathOf(dir, c))) << c.name;
    }
}

// Writes changed values, checks the line ends of the raw bytes, then reads them into fresh
// settings and compares the group.
TEST(SettingsFiles, RoundTripEveryFile)
{
    for (const FileCase& c : Cases()) {
        testsupport::TempAppDir dir;
        RecordingReporter rep;
        ProgramSettings written;
        c.change(written);
        // Guards the table itself: if a change left the defaults in place, the comparison at the
        // end would pass even if the reader stored nothing.
        ASSERT_FALSE(c.same(written, ProgramSettings{})) << c.name << ": the change changed nothing";
        ASSERT_TRUE(c.write(dir.Path(), written, nullptr)) << c.name;
        const QByteArray bytes = testsupport::ReadAll(PathOf(dir, c));
        EXPECT_TRUE(bytes.endsWith("\r\n")) << c.name;
        // With all CR LF pairs taken out, any LF still left had no CR before it.
        EXPECT_FALSE(QByteArray(bytes).replace("\r\n", "").contains('\n')) << c.name << ": bare LF";

        // Reading into a new object makes sure that equal values can only have come from the file.
        ProgramSettings read;
        EXPECT_EQ(c.read(dir.Path(), read, rep), SettingsFileStatus::Loaded) << c.name;
        EXPECT_TRUE(rep.messages.isEmpty()) << c.name << ": " << rep.messages.join('|').toStdString();
        EXPECT_TRUE(c.same(read, written)) << c.name;
    }
}

// Covers the whole life of a damaged file: it is reported once, none of its values get through, an
// exit without changes leaves it byte for byte, and a real change overwrites it.
TEST(SettingsFiles, ADamagedFileChangesNothingAndSurvivesTheExit)
{
    for (const FileCase& c : Cases()) {
        testsupport::TempAppDir dir;
        RecordingReporter rep;
        testsupport::WriteAll(PathOf(dir, c), c.damaged);
        ProgramSettings s;
        EXPECT_EQ(c.read(dir.Path(), s, rep), SettingsFileStatus::Damaged) << c.name;
        EXPECT_EQ(rep.messages.size(), 1) << c.name;
        // Several samples start with valid values, such as the 1,2 of config2.dat. A reader that
        // stored values as it went would leave some of them behind, so the group may be replaced
        // only after the whole file has been accepted.
        EXPECT_TRUE(c.same(s, ProgramSettings{})) << c.name;
        // Exit with the values untouched: the user's file stays for repair.
        ASSERT_TRUE(c.write(dir.Path(), s, nullptr)) << c.name;
        EXPECT_EQ(testsupport::ReadAll(PathOf(dir, c)), c.damaged) << c.name;
        // Once the user sets something, the exit writes it.
        c.change(s);
        ASSERT_TRUE(c.write(dir.Path(), s, nullptr)) << c.name;
        EXPECT_NE(testsupport::ReadAll(PathOf(dir, c)), c.damaged) << c.name;
    }
}

// Pins the exact bytes of config2.dat, because other programs depend on them, then changes single
// lines of that text to check the reader.
TEST(SettingsFiles, Config2LayoutAndZoneLines)
{
    testsupport::TempAppDir dir;
    ProgramSettings s;
    // The names are left short on purpose, so that the expected bytes show the writer padding
    // them. The file also puts both names before the two numbers, whereas the record has the
    // advisory number between them.
    s.Config2.RecentFiles[1] = {"K_2005.STM", 26, "KATRINA", 1};
    s.Config2.EMailAddress = "em@county.gov";
    ASSERT_TRUE(WriteConfig2(dir.Path(), s, nullptr));
    // Sixteen lines: map option and zone, three extents, five recent files, three texts, the
    // basin, the Pacific extent, and the user's offset and label. Unused recent files are written
    // as blanks of full width, so the line count never varies.
    const QByteArray expected =
        "1,2\r\n55,100,0,20\r\n35,85,15,65\r\n50,70,40,50\r\n"
        "\"K_2005.STM         \",\"KATRINA     \",26,1\r\n"
        "\"                   \",\"            \",0,0\r\n"
        "\"                   \",\"            \",0,0\r\n"
        "\"                   \",\"            \",0,0\r\n"
        "\"                   \",\"            \",0,0\r\n"
        "\"em@county.gov\"\r\n\"\"\r\n\"\"\r\n1\r\n55,160,0,80\r\n0\r\n\"   \"\r\n";
    EXPECT_EQ(testsupport::ReadAll(dir.File("config2.dat")), expected);

    // Zone 2: lines 15 and 16 are not read, whatever they hold.
    QByteArray custom = expected;
    // The label line is part of the pattern because other lines end in 0 as well; only the last
    // two lines match as a pair.
    custom.replace("0\r\n\"   \"\r\n", "-3\r\n\"BRT\"\r\n");
    testsupport::WriteAll(dir.File("config2.dat"), custom);
    RecordingReporter rep;
    ProgramSettings read;
    ASSERT_EQ(ReadConfig2(dir.Path(), read, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(read.Config2.UserTZOffset, 0);
    EXPECT_EQ(read.Config2.UserTZLabel, "   ");
    // Only the zone code changes, from 2 to 11, and the same last two lines now count.
    custom.replace("1,2\r\n", "1,11\r\n");
    testsupport::WriteAll(dir.File("config2.dat"), custom);
    ASSERT_EQ(ReadConfig2(dir.Path(), read, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(read.Config2.UserTZOffset, -3);
    EXPECT_EQ(read.Config2.UserTZLabel, "BRT");

    // Names longer than their fields are cut when read.
    testsupport::WriteAll(dir.File("config2.dat"),
                          QByteArray(expected).replace("\"K_2005.STM         \",\"KATRINA     \"",
                                                       "\"K_2005.STM_and_more_text\",\"KATRINA_IS_LONG\""));
    ASSERT_EQ(ReadConfig2(dir.Path(), read, rep), SettingsFileStatus::Loaded);
    // The file name keeps 19 characters, ten for K_2005.STM and nine for _and_more; the storm name
    // keeps 12.
    EXPECT_EQ(read.Config2.RecentFiles[1].FileName, "K_2005.STM_and_more");
    EXPECT_EQ(read.Config2.RecentFiles[1].StormName, "KATRINA_IS_L");

    // Cut after line 4: the whole file counts as damaged, the defaults stay.
    testsupport::WriteAll(dir.File("config2.dat"), "3,5\r\n1,2,3,4\r\n1,2,3,4\r\n1,2,3,4\r\n");
    // Fresh settings are needed, since the ones used above already hold values from earlier reads.
    // The first line, 3,5, is valid, so it would show here if lines were stored before the end was
    // reached.
    ProgramSettings cut;
    EXPECT_EQ(ReadConfig2(dir.Path(), cut, rep), SettingsFileStatus::Damaged);
    EXPECT_EQ(cut.Config2, Config2Settings{});
    EXPECT_TRUE(rep.messages.last().endsWith("config2.dat could not be loaded- one will be created"));
}

// A damaged file must also survive an exit at which the program itself has stored values. If those
// counted as changes, each exit would overwrite the file the user may want to repair.
TEST(SettingsFiles, Config2DamagedSurvivesTheExitStateShutDownStores)
{
    testsupport::TempAppDir dir;
    const QByteArray damaged = "1,2\r\n55,100\r\n";
    testsupport::WriteAll(dir.File("config2.dat"), damaged);
    RecordingReporter rep;
    ProgramSettings s;
    ASSERT_EQ(ReadConfig2(dir.Path(), s, rep), SettingsFileStatus::Damaged);
    // What shut-down stores by itself does not count as a change.
    s.Config2.ExitExtent = {31, 91, 27, 86};
    s.Config2.ActiveBasin = 0;
    s.Config2.RecentFiles[1].Advy = 3;
    // The exit extent, the active basin and the recent files now differ from the defaults, yet the
    // write succeeds without touching the file. A field that shut-down sets by itself must stay
    // out of the test for changes.
    ASSERT_TRUE(WriteConfig2(dir.Path(), s, nullptr));
    EXPECT_EQ(testsupport::ReadAll(dir.File("config2.dat")), damaged);

    testsupport::WriteAll(dir.File("ftpcfg2.dat"), "Host:\r\n");
    ASSERT_EQ(ReadFtpConfig2(dir.Path(), s, rep), SettingsFileStatus::Damaged);
    s.Ftp.MainSiteHost = "ftp.example.gov";  // the built-in host shut-down fills in
    // The built-in host alone is no change. The ftpcfg2.dat row in Cases() sets the same host
    // together with firewall and folder values, and there the file is written.
    ASSERT_TRUE(WriteFtpConfig2(dir.Path(), s, nullptr));
    EXPECT_EQ(testsupport::ReadAll(dir.File("ftpcfg2.dat")), "Host:\r\n");
}

// A count above the limit is not damage: the first 100 tags are kept and the rest dropped without
// a failure.
TEST(SettingsFiles, WindTagsAboveAHundred)
{
    testsupport::TempAppDir dir;
    QByteArray b = "150\r\n";
    for (int i = 0; i < 150; ++i)
        b += QByteArray::number(20 + i * 0.1) + "," + QByteArray::number(80 + i * 0.1) + "\r\n";
    testsupport::WriteAll(dir.File("windtag2.dat"), b);
    RecordingReporter rep;
    ProgramSettings s;
    ASSERT_EQ(ReadWindTags(dir.Path(), s, rep), SettingsFileStatus::Loaded);
    ASSERT_EQ(s.WindTags.Tags.size(), 100u);
    // The last tag kept is number 99 counted from 0, with latitude 20 + 99 * 0.1 = 29.9.
    EXPECT_FLOAT_EQ(s.WindTags.Tags[99].Lat, 29.9f);
}

TEST(SettingsFiles, ColourDigits)
{
    testsupport::TempAppDir dir;
    RecordingReporter rep;
    // Eleven slots of nine digits, three each for red, green and blue, make 99 digits. The file
    // goes slot by slot, while ColorTable goes component by component.
    const QString defaults =
        "180255180200200255120120255255255000255000000160160255255255000255200200255160160"
        "255120120255060060";
    // Replaces only the nine digits of slot 0 with zeros and keeps the other ninety.
    testsupport::WriteAll(dir.File("colcfg2.dat"), ("000000000" + defaults.mid(9)).toLatin1() + "\r\n");
    ProgramSettings s;
    ASSERT_EQ(ReadColors(dir.Path(), s, rep), SettingsFileStatus::Loaded);
    // With all components 0, only the palette flag is left in the colour.
    EXPECT_EQ(s.Colors.SlotColor[LandSlot], kPaletteFlag);                    // black land
    EXPECT_EQ(s.Colors.SlotColor[Wind50Slot], LegacyRGB(255, 255, 0, true));  // rebuilt with the flag
    // 50 digits reach into slot 5; the components it does not reach are 0.
    testsupport::WriteAll(dir.File("colcfg2.dat"), defaults.left(50).toLatin1() + "\r\n");
    // The settings are reused on purpose: slot 5 had a blue of 255 from the read above, so the 0
    // checked below shows that components without digits are cleared and do not keep old values.
    ASSERT_EQ(ReadColors(dir.Path(), s, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(s.Colors.ColorTable[5], 160);      // slot 5 red: digits 46-48
    EXPECT_EQ(s.Colors.ColorTable[5 + 11], 16);  // green: "16" of the digits 49-50
    EXPECT_EQ(s.Colors.ColorTable[5 + 22], 0);
    // This slot lies beyond the 50 digits, so it turns black and does not fall back to its default
    // colour.
    EXPECT_EQ(s.Colors.SlotColor[MEOW110Slot], kPaletteFlag);
    // The default table writes the default digits.
    ProgramSettings d;
    ASSERT_TRUE(WriteColors(dir.Path(), d, nullptr));
    EXPECT_EQ(testsupport::ReadAll(dir.File("colcfg2.dat")), defaults.toLatin1() + "\r\n");
}

// Three FTP files with two line forms: ftpcfg2.dat and ftpcfg3.dat take the value after the colon,
// ftpcfg4.dat takes whole lines.
TEST(SettingsFiles, FtpKeyLines)
{
    testsupport::TempAppDir dir;
    // Keys may be missing, values may be empty, and yes is accepted in small letters. Eleven lines
    // are needed: four for the connection and seven for the folders.
    testsupport::WriteAll(dir.File("ftpcfg2.dat"),
                          "Host: ftp.example.gov\r\nFirewall Address: \r\nUse Firewall: yes\r\n"
                          "Password: x\r\n /pub/atl \r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
    RecordingReporter rep;
    ProgramSettings s;
    ASSERT_EQ(ReadFtpConfig2(dir.Path(), s, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(s.Ftp.BehindFirewall, -1);
    EXPECT_EQ(s.Ftp.RemoteAtlDataDir, "/pub/atl");  // no ':' : the whole trimmed line
    EXPECT_EQ(s.Ftp.RemoteCPacTextDir, "g");
    // The password line is written from the e-mail address of the Config2 group; the x that was
    // read is not written back.
    s.Config2.EMailAddress = "em@county.gov";
    ASSERT_TRUE(WriteFtpConfig2(dir.Path(), s, nullptr));
    // Writing normalises the file: yes becomes YES, and the folder line that had no key gets one.
    EXPECT_TRUE(testsupport::ReadAll(dir.File("ftpcfg2.dat"))
                    .startsWith("Host: ftp.example.gov\r\nFirewall Address: \r\nUse Firewall: YES\r\n"
                                "Password: em@county.gov\r\nRemote Data Dir: /pub/atl\r\n"));

    QByteArray alt;
    for (int i = 1; i <= 18; ++i)
        alt += "Key " + QByteArray::number(i) + ": value" + QByteArray::number(i) + "\r\n";
    testsupport::WriteAll(dir.File("ftpcfg3.dat"), alt);
    ASSERT_EQ(ReadFtpConfig3(dir.Path(), s, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(s.FtpAlt.AltSiteHost, "value3");
    EXPECT_EQ(s.FtpAlt.AltRemoteSPacTextDir, "value18");

    // The blanks around 1 are trimmed, and 1 is stored as -1, the value for true in these
    // settings.
    testsupport::WriteAll(dir.File("ftpcfg4.dat"), "logon: with colon\r\n 1 \r\n");
    ASSERT_EQ(ReadFtpConfig4(dir.Path(), s, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(s.FtpFirewall.FirewallLogon, "logon: with colon");  // a whole line, not a key line
    EXPECT_EQ(s.FtpFirewall.DisablePASV, -1);
    EXPECT_TRUE(rep.messages.isEmpty());
}

// Blank folder lines still count as lines, so the file loads and the folders are filled in below
// the program's own folder. An image format of 0 becomes 1, whereas the 11 in the damaged sample
// of this file makes it fail.
TEST(SettingsFiles, DefaultFoldersFilledOnlyWhenReadWhole)
{
    testsupport::TempAppDir dir;
    RecordingReporter rep;
    testsupport::WriteAll(dir.File("defdirs2.dat"), "  \r\n 0 \r\n\r\n");
    ProgramSettings s;
    ASSERT_EQ(ReadDefaultDirs(dir.Path(), s, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(s.DefaultDirs.ImageDir, dir.Path() + "/images");
    EXPECT_EQ(s.DefaultDirs.GISLastDir, dir.Path() + "/GIS");
    EXPECT_EQ(s.DefaultDirs.ImageFormatIndex, 1);
}

// The reader accepts county indices of any size, since it is not told how large the table is. They
// are filtered afterwards against the size given by the caller.
TEST(SettingsFiles, LocalCountiesOutsideTheTableAreSkipped)
{
    testsupport::TempAppDir dir;
    RecordingReporter rep;
    // The first 3 is the count, followed by the indices 4, 9000 and -2, then five numbers and the
    // evacuation flag. A bad index must not shift the lines after it.
    testsupport::WriteAll(dir.File("selcnty2.dat"), "3\r\n4\r\n9000\r\n-2\r\n1\r\n2\r\n3\r\n4\r\n5\r\n-1\r\n");
    ProgramSettings s;
    ASSERT_EQ(ReadCountySelection(dir.Path(), s, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(s.CountySelection.AlertEvacLoc, -1);
    // With 500 counties, 9000 is too large and -2 is negative, so only 4 is left.
    const std::vector<int> valid = ValidLocalCountyIndices(s.CountySelection, 500);
    EXPECT_EQ(valid, (std::vector<int>{4}));
    s.CountySelection.LocalCountyIdx = valid;  // shut-down lists the flagged counties
    ASSERT_TRUE(WriteCountySelection(dir.Path(), s, nullptr));
    // The count is taken from the list as it now stands, so it falls from 3 to 1.
    EXPECT_EQ(testsupport::ReadAll(dir.File("selcnty2.dat")), "1\r\n4\r\n1\r\n2\r\n3\r\n4\r\n5\r\n-1\r\n");
}

// A blank file name in the main list makes the reader turn to ovlylist.bak. The three parts cover
// a full backup, a backup with blanks of its own, and no backup at all.
TEST(SettingsFiles, OverlayListFallsBackToTheBackupFile)
{
    testsupport::TempAppDir dir;
    RecordingReporter rep;
    // Makes a file of eight entries, five lines each, with file names only in the first ones. The
    // tag goes into names and titles, so the checks can tell which of the two files an entry came
    // from.
    auto entries = [](int filled, const char* tag) {
        QByteArray b;
        for (int j = 1; j <= 8; ++j) {
            const QByteArray name = j <= filled ? QByteArray(tag) + QByteArray::number(j) + "_2005.STM" : "";
            b += "\"" + name.leftJustified(12, ' ') + "\"\r\n1\r\n0\r\n\"" + QByteArray("Title ") + tag +
                 QByteArray::number(j) + "\"\r\n#FALSE#\r\n";
        }
        return b;
    };
    testsupport::WriteAll(dir.File("ovlylist.dat"), entries(2, "D"));
    testsupport::WriteAll(dir.File("ovlylist.bak"), entries(8, "B"));
    ProgramSettings s;
    ASSERT_EQ(ReadOverlayList(dir.Path(), s, rep), SettingsFileStatus::Loaded);
    // The backup replaces the whole list and does not merely fill the gaps: slot 1 holds B1
    // although the main file had a valid D1.
    EXPECT_EQ(s.Overlays.OverlayList[1].FileName, "B1_2005.STM ");
    EXPECT_EQ(s.Overlays.OverlayList[8].FileName, "B8_2005.STM ");
    EXPECT_EQ(s.Overlays.OverlayListBackup, s.Overlays.OverlayList);
    EXPECT_TRUE(rep.messages.isEmpty());

    // A blank entry in the backup too: the list ends there, the backup stays empty.
    testsupport::WriteAll(dir.File("ovlylist.bak"), entries(5, "B"));
    ProgramSettings t;
    ASSERT_EQ(ReadOverlayList(dir.Path(), t, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(t.Overlays.OverlayList[5].FileName, "B5_2005.STM ");
    EXPECT_EQ(t.Overlays.OverlayList[6].FileName, QString(12, ' '));
    // Only a list without blank entries is kept as the backup, so an incomplete one never takes
    // the place of a good one.
    EXPECT_EQ(t.Overlays.OverlayListBackup, OverlayListSettings{}.OverlayListBackup);

    // No backup file: reported, and the entries before the blank one stay.
    QFile::remove(dir.File("ovlylist.bak"));
    ProgramSettings u;
    ASSERT_EQ(ReadOverlayList(dir.Path(), u, rep), SettingsFileStatus::Loaded);
    // The status is still Loaded, because the main file itself could be read; only the message
    // tells that the backup was missing.
    EXPECT_EQ(rep.messages.last(),
              "The file " + dir.File("ovlylist.bak") + " could not be loaded- one will be created");
    EXPECT_EQ(u.Overlays.OverlayList[2].FileName, "D2_2005.STM ");
    EXPECT_EQ(u.Overlays.OverlayList[3].FileName, QString(12, ' '));
}

// Covers the tide anomaly file, which holds two numbers for each location, one to a line, and the
// small file with the state of its window.
TEST(SettingsFiles, TideAnomaliesAndTheirWindowState)
{
    testsupport::TempAppDir dir;
    const QString path = dir.File(TideAnomalyFileName("FL"));
    EXPECT_TRUE(path.endsWith("/FLtidean.cfg"));
    ASSERT_TRUE(WriteTideAnomalyFile(path, {{0.5f, -0.1f}, {1.25f, 0}}));
    // Numbers are written without a zero before the point, so 0.5 becomes .5 and -0.1 becomes -.1,
    // while a plain 0 keeps its digit.
    EXPECT_EQ(testsupport::ReadAll(path), ".5\r\n-.1\r\n1.25\r\n0\r\n");
    const auto back = ReadTideAnomalyFile(path, 2);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ((*back)[1].first, 1.25f);
    // Three locations need six numbers and the file has four, so nothing is returned, not even the
    // two complete pairs.
    EXPECT_FALSE(ReadTideAnomalyFile(path, 3));  // fewer pairs than locations
    ASSERT_TRUE(WriteAnomDefs(dir.File("anomdefs.cfg"), {2, 0, 7}));
    EXPECT_EQ(ReadAnomDefs(dir.File("anomdefs.cfg")), (std::array<int16_t, 3>{2, 0, 7}));
}

// These replacements are one-way: a double quote becomes a single one and a line break becomes a
// blank, so the text read back is not the text that was set. The comma needs no change because the
// field is quoted.
TEST(SettingsFiles, TextsThatWouldBreakTheirLineAreWrittenSafely)
{
    testsupport::TempAppDir dir;
    ProgramSettings s;
    s.Config2.TextEditorPath = "/opt/\"quoted\" editor";
    s.Timeline.Items = {{"two\nlines", 3, "a, b"}};
    ASSERT_TRUE(WriteConfig2(dir.Path(), s, nullptr));
    ASSERT_TRUE(WriteTimeline(dir.Path(), s, nullptr));
    RecordingReporter rep;
    ProgramSettings read;
    ASSERT_EQ(ReadConfig2(dir.Path(), read, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(read.Config2.TextEditorPath, "/opt/'quoted' editor");
    ASSERT_EQ(ReadTimeline(dir.Path(), read, rep), SettingsFileStatus::Loaded);
    EXPECT_EQ(read.Timeline.Items[0].Landmark, "two lines");
    EXPECT_EQ(read.Timeline.Items[0].Action, "a, b");
}
