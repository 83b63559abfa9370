// The forecast/advisory decoder from text to storm file: the questions it
// asks, the files it writes, what it refuses, and the storm files of the
// corpus as the program loads them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "decoding/AdvisoryDecoder.h"
#include "decoding/ForecastAdvisoryReader.h"
#include "decoding/StormLineEncoder.h"
#include "support/TestSupport.h"

namespace {

// The file names hold the advisory number padded to three digits (al122005.fstadv.026.txt), so
// sorting by name gives the order of issue, which the tests that build up a storm file one
// advisory after another depend on. A folder that does not exist gives an empty list, not an
// error.
QStringList StormTexts(const QString& storm)
{
    const QString dir = testsupport::CorpusFile(QStringLiteral("advisories/") + storm);
    QStringList files;
    for (const QString& f : QDir(dir).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        files.append(dir + '/' + f);
    return files;
}

// The number is padded with zeros to three digits: 26 asks for al122005.fstadv.026.txt.
QString Katrina(int advisory)
{
    return testsupport::CorpusFile(
        QStringLiteral("advisories/katrina-2005/al122005.fstadv.%1.txt").arg(advisory, 3, 10, QChar('0')));
}

// Left out, prob names no probabilities file, and the question put to the user then says WITHOUT
// Probabilities. Whatever the decoder asks or tells ends up in rep, where the tests read it back.
DecodeResult Decode(const QString& appDir, const QString& fa, Reporter& rep, QString prob = {})
{
    return DecodeNHCAdvisory(appDir, fa, prob, rep);
}

// Reads the bytes on disk afresh, so a test sees what was really written and not what the decoder
// meant to write. The year comes from the caller, who knows it from the file's name.
StormFileParse Load(const QString& path, int year)
{
    return ParseStormFile(testsupport::ReadAll(path), year);
}

}  // namespace

// The plain path: one question before the write, one message after it, then each kind of value
// read back from the file. The expected numbers are those of Katrina's advisory 26, so a slip in a
// column or a scale shows up as one wrong field.
TEST(AdvisoryDecoder, AsksThenWritesTheStormFile)
{
    REQUIRE_CORPUS();
    testsupport::TempAppDir app;
    // The argument is the answer the reporter gives to every question: true is yes, false is no.
    RecordingReporter rep(true);
    const DecodeResult r = Decode(app.Path(), Katrina(26), rep);
    ASSERT_TRUE(r.Ok()) << rep.messages.join('|').toStdString();
    const QString path = app.Path() + QStringLiteral("/data/K_2005.STM");
    EXPECT_EQ(r.StormFile, path);
    EXPECT_EQ(r.Basin, 1);
    ASSERT_EQ(rep.questions.size(), 1);
    EXPECT_EQ(
        rep.questions[0],
        QStringLiteral("Decoded as ATLANTIC Basin storm file...if basin NOT correct then DON'T CONTINUE!!\rFile ") +
            path +
            QStringLiteral(" for KATRINA Advisory # 26\r will be written to disk.WITHOUT "
                           "Probabilities.......Continue? "));
    EXPECT_EQ(rep.messages, QStringList{QStringLiteral(" File written...decoding finished.")});

    const StormFileParse f = Load(path, 2005);
    ASSERT_TRUE(f.Ok);
    ASSERT_EQ(f.Count, 1);
    // The name is held padded with blanks to 12 characters, and the load keeps the padding; code
    // that compares names has to trim them first.
    EXPECT_EQ(f.StormName, QStringLiteral("KATRINA     "));
    // Records count from 1, so the first advisory is Recs[1] and the last is Recs[Count].
    const AdvyRec& a = f.Recs[1];
    EXPECT_EQ(a.AdvyKind, 1);
    EXPECT_EQ(a.AdvyNumber, 26);
    EXPECT_EQ(a.StormType, 3);
    EXPECT_EQ(a.AdvyMonth, 8);
    EXPECT_EQ(a.AdvyDay, 29);
    EXPECT_EQ(a.AdvyHour, 9);
    EXPECT_EQ(a.Pressure, 915);
    EXPECT_EQ(a.MoveDir, 360);
    EXPECT_EQ(a.MoveSpeed, 13);
    // 101 lies above any percentage and marks an advisory stored without strike probabilities;
    // with a matching probabilities file this entry is 0 instead.
    EXPECT_EQ(a.Probs[1], 101);
    EXPECT_NEAR(a.Points[0].Lat, 28.8f, 1e-4);
    EXPECT_NEAR(a.Points[0].Lon, 89.6f, 1e-4);
    EXPECT_EQ(a.Points[0].MaxWind, 130);
    // The four radii start with the northeast quadrant: the text's "50 KT.......110NE" is the 110
    // at the front of R50.
    EXPECT_EQ(a.Points[0].R64, (std::array<int16_t, 4>{90, 90, 50, 80}));
    EXPECT_EQ(a.Points[0].R50, (std::array<int16_t, 4>{110, 100, 75, 100}));
    EXPECT_EQ(a.Points[0].R34, (std::array<int16_t, 4>{200, 200, 150, 180}));
    // +36 h: 34-kt radii 60/60/0/25 as given; 50-kt radii none.
    EXPECT_NEAR(a.Points[3].Lat, 36.7f, 1e-4);
    EXPECT_EQ(a.Points[3].R34, (std::array<int16_t, 4>{60, 60, 0, 25}));
    // +120 h DISSIPATED: the +96 h position, no wind.
    EXPECT_NEAR(a.Points[7].Lat, 51.0f, 1e-4);
    EXPECT_NEAR(a.Points[7].Lon, 68.0f, 1e-4);
    EXPECT_EQ(a.Points[7].MaxWind, 0);
}

// A refusal by the user is Cancelled and not Failed, and it brings no message, since the user
// already knows. The storm file must not exist afterwards, not even empty.
TEST(AdvisoryDecoder, NoMeansNothingWritten)
{
    REQUIRE_CORPUS();
    testsupport::TempAppDir app;
    RecordingReporter rep(false);
    const DecodeResult r = Decode(app.Path(), Katrina(26), rep);
    EXPECT_EQ(r.Status, DecodeStatus::Cancelled);
    EXPECT_TRUE(rep.messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(app.Path() + QStringLiteral("/data/K_2005.STM")));
}

// Kyle and Katrina of one year share the file name K_2005.STM, as it is made from the first letter
// and the year. The name line inside the file therefore decides whose file it is, and the refusal
// has to come before the question, so that a yes cannot destroy the other storm.
TEST(AdvisoryDecoder, NeverOverwritesAnotherStorm)
{
    REQUIRE_CORPUS();
    testsupport::TempAppDir app;
    const QString path = app.Path() + QStringLiteral("/data/K_2005.STM");
    // A storm file in small: the name padded to 12 characters and a line end, then one line of 253
    // characters for an advisory.
    QByteArray kyle = "KYLE        \r\n" + QByteArray(253, '!') + "\r\n";
    testsupport::WriteAll(path, kyle);
    RecordingReporter rep(true);
    const DecodeResult r = Decode(app.Path(), Katrina(26), rep);
    EXPECT_EQ(r.Status, DecodeStatus::Failed);
    EXPECT_TRUE(rep.questions.isEmpty());
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_EQ(rep.messages[0],
              QStringLiteral("The file ") + path +
                  QStringLiteral(" holds the storm KYLE, not KATRINA - advisory # 26 was NOT written."));
    EXPECT_EQ(testsupport::ReadAll(path), kyle);
}

// On a file system that tells upper from lower case, data and DATA are different folders. Advisory
// 25 makes the file, folder and file are renamed, and advisory 26 must then find them.
TEST(AdvisoryDecoder, FindsTheStormFileInAnyLetterCase)
{
    REQUIRE_CORPUS();
    testsupport::TempAppDir app;
    RecordingReporter rep(true);
    ASSERT_TRUE(Decode(app.Path(), Katrina(25), rep).Ok());
    QDir().rename(app.Path() + QStringLiteral("/data"), app.Path() + QStringLiteral("/DATA"));
    // The folder was renamed in the step before, so both paths here already go through DATA.
    QFile::rename(app.Path() + QStringLiteral("/DATA/K_2005.STM"), app.Path() + QStringLiteral("/DATA/k_2005.stm"));
    const DecodeResult r = Decode(app.Path(), Katrina(26), rep);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.StormFile, app.Path() + QStringLiteral("/DATA/k_2005.stm"));
    // Two advisories prove that 26 was added to the file found; a new file started beside it would
    // hold one.
    EXPECT_EQ(Load(r.StormFile, 2005).Count, 2);
}

TEST(AdvisoryDecoder, ProbabilitiesOfAnotherAdvisory)
{
    REQUIRE_CORPUS();
    QTemporaryDir dir;
    const QString probPath = dir.path() + QStringLiteral("/prob.txt");
    // The city fills 30 columns and its percentage follows at once, so 45 starts in column 30
    // counted from 0. The heading says 25 while the advisory decoded below is 26.
    testsupport::WriteAll(probPath, "HURRICANE KATRINA PROBABILITIES NUMBER  25\r\n" +
                                        QString::fromLatin1("NEW ORLEANS LA").leftJustified(30).toLatin1() + "45\r\n");
    // Both answers to the mismatch are tried, each in a new program folder, so that nothing
    // written in one round can be found in the other.
    for (bool answer : {false, true}) {
        testsupport::TempAppDir app;
        RecordingReporter rep(answer);
        const DecodeResult r = Decode(app.Path(), Katrina(26), rep, probPath);
        // At least one, because a yes leads on to the second question, whether to write the file,
        // while a no ends the decoding here.
        ASSERT_GE(rep.questions.size(), 1);
        EXPECT_EQ(rep.questions[0],
                  QStringLiteral("Advisory is # 26 and Probabilities are for Advisory # 25....Continue "
                                 "without the official probabilities..?"));
        const QString path = app.Path() + QStringLiteral("/data/K_2005.STM");
        if (!answer) {
            EXPECT_EQ(r.Status, DecodeStatus::Cancelled);
            EXPECT_FALSE(QFileInfo::exists(path));
            continue;
        }
        ASSERT_TRUE(r.Ok());
        ASSERT_EQ(rep.questions.size(), 2);
        EXPECT_FALSE(rep.questions[1].contains(QLatin1String("WITHOUT Probabilities")));
        // The name line takes 12 characters and a line end of 2, so the first advisory's 253
        // characters start at offset 14.
        const QByteArray line = testsupport::ReadAll(path).mid(14, 253);
        // Numbers are stored as a character 32 higher, so the mark 101 for no probabilities is 101
        // + 32 = 133. The cast is needed because 133 does not fit a signed char and would compare
        // as a negative number.
        EXPECT_EQ(static_cast<unsigned char>(line[110]), 133);
        // The 45 of the other advisory must not have slipped in: the 63 columns after the mark
        // stay blank.
        EXPECT_EQ(line.mid(111, 63), QByteArray(63, ' '));
    }
}

TEST(AdvisoryDecoder, MatchingProbabilitiesAreStored)
{
    REQUIRE_CORPUS();
    QTemporaryDir dir;
    const QString probPath = dir.path() + QStringLiteral("/prob.txt");
    testsupport::WriteAll(probPath, "HURRICANE KATRINA PROBABILITIES NUMBER  26\r\n" +
                                        QString::fromLatin1("NEW ORLEANS LA").leftJustified(30).toLatin1() + "45\r\n");
    testsupport::TempAppDir app;
    RecordingReporter rep(true);
    const DecodeResult r = Decode(app.Path(), Katrina(26), rep, probPath);
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(rep.questions.size(), 1);
    const StormFileParse f = Load(r.StormFile, 2005);
    ASSERT_TRUE(f.Ok);
    // New Orleans has place 8 in the list of probabilities, so its 45 arrives there.
    EXPECT_EQ(f.Recs[1].Probs[8], 45);
    EXPECT_EQ(f.Recs[1].Probs[1], 0);
}

// Neither number typed into the text is the one refused. Completing the radii makes the 34-kt
// radius out of the 50-kt one, 2 * 600 = 1200, so the range has to be checked after the completion
// and not on the text as read.
TEST(AdvisoryDecoder, ValueTooLargeForTheFileIsRefused)
{
    REQUIRE_CORPUS();
    QTemporaryDir dir;
    QByteArray text = testsupport::ReadAll(Katrina(26));
    // A 34-kt radius below the 50-kt one becomes twice that: 1200 nm.
    text.replace("50 KT.......110NE", "50 KT.......600NE");
    text.replace("34 KT.......200NE", "34 KT.......500NE");
    const QString fa = dir.path() + QStringLiteral("/fa.txt");
    testsupport::WriteAll(fa, text);
    testsupport::TempAppDir app;
    RecordingReporter rep(true);
    const DecodeResult r = Decode(app.Path(), fa, rep);
    EXPECT_EQ(r.Status, DecodeStatus::Failed);
    // The message names the storm file and the value, and comes before any question.
    EXPECT_EQ(rep.messages, QStringList{QStringLiteral("There was an error in decoding the file ") + app.Path() +
                                        QStringLiteral("/data/K_2005.STM\rthe 34-kt radius 1200 cannot be stored")});
    EXPECT_TRUE(rep.questions.isEmpty());
    // Not even the folder is made, so the check runs before anything on disk is touched.
    EXPECT_FALSE(QFileInfo::exists(app.Path() + QStringLiteral("/data")));
}

// Texts damaged in one field, decoded over the file of advisory 25: an
// impossible or southern position, a year outside the records, or a value
// the storm line cannot hold is refused with its reason, before any
// question, and the storm file stays as advisory 25 left it.
TEST(AdvisoryDecoder, ImpossibleValuesAreRefusedAndTheFileKept)
{
    REQUIRE_CORPUS();
    struct Case {
        const char* from;
        const char* to;
        const char* message;  // the end of the one message shown
    };
    const QString tag = QStringLiteral("Error while decoding ...check file(s) for errors in text....Error type is ");
    // Each entry damages one field and names how the message must end. The last one passes the
    // reading and fails only when the line is built: the number is stored 32 higher, and 224 + 32
    // = 256 is one more than a byte holds, while 223 would just fit.
    const Case cases[] = {
        {"LOCATED NEAR 28.8N  89.6W", "LOCATED NEAR 95.0N  89.6W", "InitLat"},
        {"LOCATED NEAR 28.8N  89.6W", "LOCATED NEAR 25.9S  89.6W", "InitLat"},
        {"LOCATED NEAR 28.8N  89.6W", "LOCATED NEAR -28.8N  89.6W", "InitLat"},
        {"VALID 29/1800Z 30.6N", "VALID 29/1800Z 30.6S", "FcstLat 1"},
        {"VALID 30/0600Z 33.6N", "VALID 30/0600Z 93.6N", "FcstLat 2"},
        {"AUG 29 2005", "AUG 29 1850", "AdvyYear"},
        {"AUG 29 2005", "AUG 29 2101", "AdvyYear"},
        {"NUMBER  26", "NUMBER 224", "/data/K_2005.STM\rthe advisory number 224 cannot be stored"},
    };
    // Every case starts from a new folder with advisory 25 already stored, so there is a file that
    // a wrong write could spoil.
    for (const Case& c : cases) {
        testsupport::TempAppDir app;
        RecordingReporter yes(true);
        ASSERT_TRUE(Decode(app.Path(), Katrina(25), yes).Ok());
        const QString path = app.Path() + QStringLiteral("/data/K_2005.STM");
        const QByteArray before = testsupport::ReadAll(path);

        QByteArray text = testsupport::ReadAll(Katrina(26));
        // A replacement that finds nothing changes nothing, and the case would then decode a sound
        // text. This stops it if the corpus text is ever worded differently.
        ASSERT_TRUE(text.contains(c.from)) << c.from;
        text.replace(c.from, c.to);
        QTemporaryDir dir;
        const QString fa = dir.path() + QStringLiteral("/fa.txt");
        testsupport::WriteAll(fa, text);
        RecordingReporter rep(true);
        const DecodeResult r = Decode(app.Path(), fa, rep);
        EXPECT_EQ(r.Status, DecodeStatus::Failed) << c.to;
        ASSERT_EQ(rep.messages.size(), 1) << c.to;
        const QString m = rep.messages[0];
        EXPECT_TRUE(m.endsWith(QLatin1String(c.message))) << c.to << ": " << m.toStdString();
        // Errors found while reading have one fixed text in front of the field's name and are
        // compared whole. The message about a value that cannot be stored begins with "There was
        // an error" and holds the path of a temporary folder, so only its end is compared.
        if (!m.startsWith(QLatin1String("There was an error"))) {
            EXPECT_EQ(m, tag + QLatin1String(c.message)) << c.to;
        }
        EXPECT_TRUE(rep.questions.isEmpty()) << c.to;
        EXPECT_EQ(testsupport::ReadAll(path), before) << c.to;
    }
}

// One storm of the corpus and the files its advisories must end up in. A storm that began as a
// depression has two: Z12_2005.STM under the name TWELVE and K_2005.STM under KATRINA, with the
// numbering running on from one to the other.
struct StormSetCase {
    const char* storm;
    int year;
    // storm file -> (name, advisory numbers in file order)
    std::vector<std::pair<const char*, std::pair<const char*, std::vector<int>>>> files;
};

// Both ends are included: Range(1, 3) is 1, 2, 3, and Range(1, 1) is a single advisory.
std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

// The test library finds this by its name and parameter type; without it, a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const StormSetCase& c, std::ostream* os)
{
    *os << c.storm;
}

class StormSet : public ::testing::TestWithParam<StormSetCase> {};

// Every advisory of a storm, decoded in issue order, ends up in the storm's
// file (or its depression's file) in advisory order, and the program loads it.
TEST_P(StormSet, DecodesIntoTheStormFiles)
{
    REQUIRE_CORPUS();
    const StormSetCase& c = GetParam();
    testsupport::TempAppDir app;
    RecordingReporter rep(true);
    // All the texts go into the same folder, so each advisory meets the file its forerunners left,
    // and the change from the depression's file to the named storm's happens on the way as it does
    // in use.
    for (const QString& f : StormTexts(QString::fromLatin1(c.storm))) {
        const DecodeResult r = Decode(app.Path(), f, rep);
        ASSERT_TRUE(r.Ok()) << f.toStdString() << ": " << rep.messages.join('|').toStdString();
        EXPECT_EQ(r.Basin, 1);
    }
    QStringList expectedFiles;
    for (const auto& [file, content] : c.files) {
        expectedFiles.append(QString::fromLatin1(file));
        const StormFileParse p = Load(app.Path() + QStringLiteral("/data/") + file, c.year);
        ASSERT_TRUE(p.Ok) << file;
        EXPECT_EQ(p.StormName.trimmed(), QString::fromLatin1(content.first));
        std::vector<int> numbers;
        for (int i = 1; i <= p.Count; ++i) {
            numbers.push_back(p.Recs[i].AdvyNumber);
            EXPECT_EQ(p.Recs[i].AdvyKind, 1);
            EXPECT_GE(p.Recs[i].StormType, 1);
            EXPECT_LE(p.Recs[i].StormType, 3);
        }
        // Comparing the whole list catches a missing advisory, one stored twice and one out of
        // order in a single check.
        EXPECT_EQ(numbers, content.second) << file;
    }
    // The case lists the depression's file first, but the folder is read by name, where K_2005.STM
    // comes before Z12_2005.STM. The full comparison also fails on a stray file.
    expectedFiles.sort();
    EXPECT_EQ(QDir(app.Path() + QStringLiteral("/data")).entryList(QDir::Files, QDir::Name), expectedFiles);

    // Every record as the program loads it holds what the text said, kept
    // to the file's steps (radii of 5 nm after completion, tens of degrees).
    for (const QString& f : StormTexts(QString::fromLatin1(c.storm))) {
        SCOPED_TRACE(f.toStdString());
        QString prob;
        // The reader alone is run again on the same text, without writing, to get the values that
        // the stored record is measured against.
        std::optional<DecodedAdvisory> d = ReadForecastAdvisory(f, prob, rep);
        ASSERT_TRUE(d);
        // The stored line holds completed radii, so the values read must be completed in place as
        // well before they can be compared.
        CompleteRadii(d->R64, d->R50, d->R34);
        const QString file = app.Path() + QStringLiteral("/data/") + AdvisoryStormFileName(*d);
        const StormFileParse p = Load(file, c.year);
        ASSERT_TRUE(p.Ok);
        // Points into p, so it may be used only while p lives; null after the search means that
        // the advisory never reached the file.
        const AdvyRec* rec = nullptr;
        for (int i = 1; i <= p.Count; ++i)
            if (p.Recs[i].AdvyNumber == d->AdvyNumber())
                rec = &p.Recs[i];
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->StormType, AdvisoryStormType(*d));
        EXPECT_EQ(rec->AdvyMonth, d->Month);
        EXPECT_EQ(rec->AdvyDay, d->Day);
        EXPECT_EQ(rec->AdvyHour, d->Hour);
        EXPECT_EQ(rec->Pressure, d->Pressure);
        // Whole-number division drops the last digit: a direction of 295 is stored as 290.
        EXPECT_EQ(rec->MoveDir, d->MoveDir / 10 * 10);
        EXPECT_EQ(rec->MoveSpeed, d->MoveSpeed);
        EXPECT_EQ(rec->Probs[1], 101);
        for (int pt = 0; pt < kAdvyPointCount; ++pt) {
            const AdvyPointRec& q = rec->Points[pt];
            EXPECT_EQ(q.MaxWind, d->Wind[pt]) << pt;
            // The texts give positions in tenths of a degree, so 0.006 forgives the rounding of
            // storage but not a wrong digit.
            EXPECT_NEAR(q.Lat, d->Lat[pt], 0.006) << pt;
            EXPECT_NEAR(q.Lon, d->Lon[pt], 0.006) << pt;
            // The loader fills radii that +48 h and +72 h leave out.
            const bool loaderFills = pt == 4 || pt == 5;
            // True only if all four quadrants are zero. One quadrant given is enough for the
            // text's radii to count, and the comparison then goes ahead even at +48 h and +72 h.
            auto none = [](const std::array<int, 4>& r) { return r[0] + r[1] + r[2] + r[3] == 0; };
            for (int k = 0; k < 4; ++k) {
                if (!(loaderFills && none(d->R64[pt]))) {
                    // Rounded down to a multiple of 5, so a completed radius of 37 is expected
                    // back as 35.
                    EXPECT_EQ(q.R64[k], d->R64[pt][k] / 5 * 5) << pt;
                }
                if (!(loaderFills && none(d->R50[pt]))) {
                    EXPECT_EQ(q.R50[k], d->R50[pt][k] / 5 * 5) << pt;
                }
                if (!(loaderFills && none(d->R34[pt]))) {
                    EXPECT_EQ(q.R34[k], d->R34[pt][k] / 5 * 5) << pt;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, StormSet,
    ::testing::Values(
        StormSetCase{"katrina-2005",
                     2005,
                     {{"Z12_2005.STM", {"TWELVE", Range(1, 3)}}, {"K_2005.STM", {"KATRINA", Range(4, 31)}}}},
        StormSetCase{"isabel-2003", 2003, {{"I_2003.STM", {"ISABEL", Range(1, 54)}}}},
        StormSetCase{
            "gustav-2008", 2008, {{"Z07_2008.STM", {"SEVEN", Range(1, 1)}}, {"G_2008.STM", {"GUSTAV", Range(2, 35)}}}},
        // Harvey begins as a potential tropical cyclone, weakens to its
        // remnants and regenerates.
        StormSetCase{
            "harvey-2017", 2017, {{"Z09_2017.STM", {"NINE", Range(1, 1)}}, {"H_2017.STM", {"HARVEY", Range(2, 43)}}}},
        StormSetCase{
            "dorian-2019", 2019, {{"Z05_2019.STM", {"FIVE", Range(1, 1)}}, {"D_2019.STM", {"DORIAN", Range(2, 64)}}}},
        StormSetCase{"laura-2020",
                     2020,
                     {{"Z13_2020.STM", {"THIRTEEN", Range(1, 6)}}, {"L_2020.STM", {"LAURA", Range(7, 33)}}}}),
    [](const ::testing::TestParamInfo<StormSetCase>& info) {
        // A test's name may not contain a hyphen, so "katrina-2005" is cut to "katrina". Two cases
        // of one storm name in different years would clash.
        return QString::fromLatin1(info.param.storm).section('-', 0, 0).toStdString();
    });

// Only the position of the centre is changed, to 15.0N 110.0W; the storm's id and the forecast
// positions stay Atlantic. The centre alone thus decides the basin, and with it the folder
// dataepac in place of data.
TEST(AdvisoryDecoder, EasternPacificPositionGoesToItsFolder)
{
    REQUIRE_CORPUS();
    QTemporaryDir dir;
    QByteArray text = testsupport::ReadAll(Katrina(26));
    text.replace("HURRICANE CENTER LOCATED NEAR 28.8N  89.6W", "HURRICANE CENTER LOCATED NEAR 15.0N 110.0W");
    const QString fa = dir.path() + QStringLiteral("/fa.txt");
    testsupport::WriteAll(fa, text);
    testsupport::TempAppDir app;
    RecordingReporter rep(true);
    const DecodeResult r = Decode(app.Path(), fa, rep);
    ASSERT_TRUE(r.Ok()) << rep.messages.join('|').toStdString();
    EXPECT_EQ(r.Basin, 2);
    EXPECT_EQ(r.StormFile, app.Path() + QStringLiteral("/dataepac/K_2005.STM"));
    ASSERT_EQ(rep.questions.size(), 1);
    EXPECT_TRUE(rep.questions[0].startsWith(QStringLiteral("Decoded as EASTERN PACIFIC Basin storm file")));
}

// Five MiB of one letter. No storm can be known at this point, so the message names the text
// itself and not a storm file.
TEST(AdvisoryDecoder, FileTooLargeForATextIsRefused)
{
    QTemporaryDir dir;
    const QString fa = dir.path() + QStringLiteral("/big.txt");
    testsupport::WriteAll(fa, QByteArray(5 * 1024 * 1024, 'A'));
    testsupport::TempAppDir app;
    RecordingReporter rep(true);
    const DecodeResult r = Decode(app.Path(), fa, rep);
    EXPECT_EQ(r.Status, DecodeStatus::Failed);
    EXPECT_EQ(rep.messages, QStringList{QStringLiteral("There was an error in decoding the file ") + fa});
}

// A storm file that cannot take a 151st advisory refuses it before the user
// is asked to have it written.
TEST(AdvisoryDecoder, FullStormFileIsReportedAndKept)
{
    REQUIRE_CORPUS();
    testsupport::TempAppDir app;
    const QString path = app.Path() + QStringLiteral("/data/K_2005.STM");
    QByteArray full = "KATRINA     \r\n";
    for (int n = 1; n <= 150; ++n) {
        QByteArray l(253, ' ');
        // Kind and number are both written 32 higher: '!' is 33, kind 1, and '#' is 35, kind 3.
        // Kind and number together tell advisories apart, so 1..100 and 1..50 make 150 different
        // ones.
        l[0] = n <= 100 ? '!' : '#';  // full advisories 1..100, intermediate A 1..50
        l[1] = static_cast<char>((n <= 100 ? n : n - 100) + 32);
        full += l + "\r\n";
    }
    testsupport::WriteAll(path, full);
    RecordingReporter rep(true);
    QByteArray text = testsupport::ReadAll(Katrina(26));
    // 126 is not among the numbers stored, so it needs a line of its own. A number already in the
    // file would take the place of its old line and fit even in a full file.
    text.replace("FORECAST/ADVISORY NUMBER  26", "FORECAST/ADVISORY NUMBER 126");
    QTemporaryDir dir;
    testsupport::WriteAll(dir.path() + QStringLiteral("/fa.txt"), text);
    const DecodeResult r = Decode(app.Path(), dir.path() + QStringLiteral("/fa.txt"), rep);
    EXPECT_EQ(r.Status, DecodeStatus::Failed);
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].startsWith(QStringLiteral("There was an error in decoding the file ") + path + '\r'));
    EXPECT_TRUE(rep.messages[0].endsWith(QStringLiteral("more than 150 advisories"))) << rep.messages[0].toStdString();
    EXPECT_TRUE(rep.questions.isEmpty()) << rep.questions.join('|').toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), full);
}

// Katrina's forecast/advisory #23 decoded again from the shipped text into
// the shipped storm file: the text carries no watches and warnings (the
// shipped file has those of the text put in afterwards) and no strike
// probabilities, so the stored hurricane warning stays; the file comes out
// as it was, byte for byte.
TEST(AdvisoryDecoder, RedecodedAdvisoryKeepsTheStoredWarnings)
{
    testsupport::TempAppDir app(true);
    const QString path = app.File(QStringLiteral("data/K_2005.STM"));
    const QByteArray before = testsupport::ReadAll(path);
    const StormFileParse old = ParseStormFile(before, 2005);
    ASSERT_TRUE(old.Ok);
    int at = 0;
    // Number and kind are both checked, as an intermediate advisory can carry the number 23 too.
    for (int i = 1; i <= old.Count; ++i)
        if (old.Recs[i].AdvyNumber == 23 && old.Recs[i].AdvyKind == 1)
            at = i;
    // Records start at 1, so 0 still means not found.
    ASSERT_GT(at, 0);
    // The premise of the test: without a stored warning there would be nothing to keep, and the
    // checks below would pass without proving anything.
    ASSERT_EQ(old.Recs[at].WarnType[0], 1) << "the shipped #23 holds a hurricane warning";

    RecordingReporter rep(true);
    const DecodeResult r = Decode(app.Path(), app.File(QStringLiteral("text/KAT023.mar")), rep);
    ASSERT_TRUE(r.Ok()) << rep.messages.join('|').toStdString();
    EXPECT_EQ(r.StormFile, path);

    const StormFileParse now = Load(path, 2005);
    ASSERT_TRUE(now.Ok);
    ASSERT_EQ(now.Count, old.Count);
    // The fields are compared before the bytes so that a failure tells which part of the record
    // was lost.
    EXPECT_EQ(now.Recs[at].WarnType, old.Recs[at].WarnType);
    EXPECT_EQ(now.Recs[at].WarnFrom, old.Recs[at].WarnFrom);
    EXPECT_EQ(now.Recs[at].WarnTo, old.Recs[at].WarnTo);
    EXPECT_EQ(now.Recs[at].WarnArea, old.Recs[at].WarnArea);
    EXPECT_EQ(now.Recs[at].Probs, old.Recs[at].Probs);
    EXPECT_EQ(testsupport::ReadAll(path), before);
}

// ------------------------------------------------ a storm across 1 January

namespace {

// Katrina 24 and 25 (2100 UTC 28 and 0300 UTC 29 August 2005) moved to the
// turn of the year: 28 August becomes 31 December 2005, 29 August the 1st of
// January 2006, and every later day of the texts follows. The office line
// keeps its id AL122005 unless withoutId.
QString AcrossNewYear(const QString& dir, int advisory, bool withoutId = false)
{
    QString text = QString::fromLatin1(testsupport::ReadAll(Katrina(advisory)));
    // The heading writes the date in words, which the pattern for days below does not match, so it
    // is changed separately. Each call changes only the heading of its own advisory; the other
    // replacement finds nothing.
    text.replace(QStringLiteral("2100Z SUN AUG 28 2005"), QStringLiteral("2100Z SAT DEC 31 2005"));
    text.replace(QStringLiteral("0300Z MON AUG 29 2005"), QStringLiteral("0300Z SUN JAN 01 2006"));
    // Matches a day and a time such as 30/0600Z. The Z and the four digits after the slash keep it
    // off other pairs of numbers in the text.
    static const QRegularExpression day(QStringLiteral("\\b([0-3][0-9])/([0-2][0-9][0-5][0-9]Z)"));
    // The new text is put together from the pieces between the matches. Replacing day by day in
    // the text itself would move some days twice: 28 becomes 31, and a later step would turn that
    // 31 into 3.
    QString shifted;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = day.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int d = m.captured(1).toInt();
        // 28 -> 31 December; 29, 30, 31 August and 1..3 September -> 1..6 January.
        const int to = d == 28 ? 31 : (d >= 29 ? d - 28 : d + 3);
        shifted +=
            text.mid(at, m.capturedStart() - at) + QStringLiteral("%1/").arg(to, 2, 10, QChar('0')) + m.captured(2);
        at = m.capturedEnd();
    }
    // What follows the last match; with no match at all, this is the whole text.
    shifted += text.mid(at);
    if (withoutId)
        shifted.replace(QStringLiteral("MIAMI FL   AL122005"), QStringLiteral("MIAMI FL"));
    const QString path = dir + QStringLiteral("/katrina-%1.txt").arg(advisory);
    testsupport::WriteAll(path, shifted.toLatin1());
    return path;
}

}  // namespace

// Fault: the January text of a December storm went to a file of the next
// year (K_2006.STM), whose first advisory had no track before it. A text
// whose storm id names the year of a file holding that storm goes on in that
// file; the load gives its January lines the next year.
TEST(AdvisoryDecoder, JanuaryTextOfADecemberStormGoesOnInItsFile)
{
    REQUIRE_CORPUS();
    struct Case {
        const char* name;
        bool decodeDecember;  // the 31 December advisory first
        const char* heldBy;   // name line of a K_2005.STM made beforehand, or null
        bool withoutId;       // the January text's office line has no storm id
        const char* goesTo;   // the file the January advisory is written to
        int advisoriesThere;  // advisories in that file afterwards
    };
    // The January text stays in the 2005 file only if that file exists, holds the same storm and
    // the text has an id to lead there. Each of the other three cases takes away one of these, and
    // the advisory goes to K_2006.STM.
    const Case cases[] = {
        {"the season's file", true, nullptr, false, "data/K_2005.STM", 2},
        {"a season's file of another storm", false, "KYLE", false, "data/K_2006.STM", 1},
        {"no season's file", false, nullptr, false, "data/K_2006.STM", 1},
        {"no storm id", true, nullptr, true, "data/K_2006.STM", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempAppDir app;
        QTemporaryDir texts;
        RecordingReporter rep(true);
        const QString season = app.File(QStringLiteral("data/K_2005.STM"));
        // A name line without any advisory is enough to make the file Kyle's.
        if (c.heldBy) {
            ASSERT_TRUE(QDir(app.Path()).mkpath(QStringLiteral("data")));
            testsupport::WriteAll(season, QByteArray(c.heldBy) + "\r\n");
        }
        if (c.decodeDecember)
            ASSERT_TRUE(Decode(app.Path(), AcrossNewYear(texts.path(), 24), rep).Ok())
                << rep.messages.join('|').toStdString();
        const DecodeResult r = Decode(app.Path(), AcrossNewYear(texts.path(), 25, c.withoutId), rep);
        ASSERT_TRUE(r.Ok()) << rep.messages.join('|').toStdString();
        EXPECT_EQ(r.StormFile, app.File(QLatin1String(c.goesTo)));
        // The December decoding asked a question too, so the last one is January's; the user must
        // be shown the file that is really written.
        EXPECT_TRUE(rep.questions.constLast().contains(app.File(QLatin1String(c.goesTo))))
            << rep.questions.constLast().toStdString();

        // Loaded the way the program does it and not with Load, because the year given to each
        // record is what is tested here.
        CoreState core;
        core.AppDir = app.Path();
        ASSERT_TRUE(LoadStormFile(core, app.File(QLatin1String(c.goesTo)), rep).Loaded)
            << rep.messages.join('|').toStdString();
        ASSERT_EQ(core.AdvyCount, c.advisoriesThere);
        // Advisories count from 1 here too, so the index AdvyCount is the last one, the January
        // text in every case.
        const AdvyRec& january = core.AdvyRecs[static_cast<size_t>(core.AdvyCount)];
        EXPECT_EQ(january.AdvyNumber, 25);
        EXPECT_EQ(january.AdvyYear, 2006);
        EXPECT_EQ(january.AdvyMonth, 1);
        EXPECT_EQ(january.AdvyDay, 1);
        // With both advisories in one file, the year must change between them: 2005 for 31
        // December, 2006 for 1 January, and no second file for the new year.
        if (c.advisoriesThere == 2) {
            EXPECT_EQ(core.AdvyRecs[1].AdvyYear, 2005);
            EXPECT_EQ(core.AdvyRecs[1].AdvyMonth, 12);
            EXPECT_FALSE(QFileInfo::exists(app.File(QStringLiteral("data/K_2006.STM"))));
        }
        if (c.heldBy)
            EXPECT_EQ(testsupport::ReadAll(season), QByteArray(c.heldBy) + "\r\n");
    }
}
