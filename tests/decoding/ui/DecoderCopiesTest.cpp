// The decoder window's work without the window: the line-end mending of the
// scratch copies, which copies a Decode removes and writes, and which decoder
// it hands them to.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "UiFixtures.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "decoding/ui/DecoderCopies.h"
#include "support/TestSupport.h"

namespace {

// One source text and the exact bytes its scratch copy must hold.
struct MendCase {
    const char* what;
    QByteArray source;
    QByteArray copy;
};

class MendLineEndsTest : public ::testing::TestWithParam<MendCase> {};

TEST_P(MendLineEndsTest, CopiesAsTheDecodersNeed)
{
    EXPECT_EQ(MendLineEnds(GetParam().source), GetParam().copy) << GetParam().what;
}

// Only an LF without a CR in front of it is changed. In LF CR LF the first LF gains a CR and the
// second already has one, giving two CR LF pairs. The last case passes its lengths, 3 and 4,
// because a QByteArray made from a plain string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, MendLineEndsTest,
    ::testing::Values(MendCase{"CR LF kept", QByteArray("AB\r\nCD\r\n"), QByteArray("AB\r\nCD\r\n")},
                      MendCase{"bare LF gains a CR", QByteArray("AB\nCD\n"), QByteArray("AB\r\nCD\r\n")},
                      MendCase{"lone CR stays", QByteArray("AB\rCD"), QByteArray("AB\rCD")},
                      MendCase{"LF CR LF", QByteArray("\n\r\n"), QByteArray("\r\n\r\n")},
                      MendCase{"LF first", QByteArray("\nX"), QByteArray("\r\nX")},
                      MendCase{"empty", QByteArray(), QByteArray()},
                      MendCase{"NUL and high bytes kept", QByteArray("\0\xe9\n", 3), QByteArray("\0\xe9\r\n", 4)}));

class DecoderRunTest : public ::testing::Test {
protected:
    // The scratch copies lie directly in the program folder; this gives the full path of one by
    // its name.
    QString Copy(const char* name) const { return app.Path() + '/' + QLatin1String(name); }
    void Plant(const char* name, const QByteArray& bytes) const { testsupport::WriteAll(Copy(name), bytes); }
    // Writes a text to be named in a box. It goes into a folder apart from the program folder, so
    // clearing the old scratch copies cannot touch it.
    QString Source(const QString& name, const QByteArray& bytes) const
    {
        const QString path = src.path() + '/' + name;
        testsupport::WriteAll(path, bytes);
        return path;
    }

    testsupport::TempAppDir app;
    QTemporaryDir src;
    RecordingReporter rep{true};
};

TEST_F(DecoderRunTest, ForecastAdvisoryWithBareLineFeedsIsDecodedIntoItsStormFile)
{
    REQUIRE_CORPUS();
    const QByteArray text = testsupport::ReadAll(uifix::KatrinaAdvisory(26));
    ASSERT_FALSE(text.isEmpty());
    // The corpus text is stripped of its CRs first, so getting the original bytes back in the
    // scratch copy proves the mending from start to finish.
    const QString fa = Source(QStringLiteral("katrina26.txt"), uifix::WithBareLineFeeds(text));
    // The three boxes are given in the order forecast/advisory, probabilities, JTWC warning. The
    // blanks around the name must be trimmed before the file is looked up.
    const DecoderRun run = RunDecoder(app.Path(), {QStringLiteral("  ") + fa + QStringLiteral(" "), {}, {}}, rep);
    EXPECT_EQ(run.Branch, DecoderBranch::ForecastAdvisory);
    ASSERT_TRUE(run.DecoderCalled);
    ASSERT_TRUE(run.Result.Ok()) << rep.messages.join('|').toStdString();
    // The copy the decoder read has the forecast centre's own line ends again.
    EXPECT_EQ(testsupport::ReadAll(Copy(kTempFAName)), text);
    EXPECT_FALSE(QFile::exists(Copy(kTempProbName)));
    EXPECT_EQ(run.Result.StormFile, app.Path() + QStringLiteral("/data/K_2005.STM"));
    const StormFileParse f = ParseStormFile(testsupport::ReadAll(run.Result.StormFile), 2005);
    ASSERT_TRUE(f.Ok);
    ASSERT_EQ(f.Count, 1);
    // Records are counted from 1, so the only record of the file is Recs[1].
    EXPECT_EQ(f.Recs[1].AdvyNumber, 26);
    EXPECT_EQ(rep.messages, QStringList{QStringLiteral(" File written...decoding finished.")});
}

TEST_F(DecoderRunTest, JtwcWarningIsDecodedIntoTheWestPacificFolder)
{
    const QString w = Source(QStringLiteral("wp0505.txt"), uifix::WithBareLineFeeds(uifix::JtwcWarningText()));
    Plant(kTempJTWCName, QByteArray(20000, 'x'));  // a longer old copy leaves nothing behind
    const DecoderRun run = RunDecoder(app.Path(), {{}, {}, w}, rep);
    EXPECT_EQ(run.Branch, DecoderBranch::JtwcWarning);
    ASSERT_TRUE(run.DecoderCalled);
    ASSERT_TRUE(run.Result.Ok()) << rep.messages.join('|').toStdString();
    // Equality of all bytes shows both that the line ends were mended and that the end of the
    // longer old copy is gone.
    EXPECT_EQ(testsupport::ReadAll(Copy(kTempJTWCName)), uifix::JtwcWarningText());
    EXPECT_TRUE(QFileInfo(run.Result.StormFile).isFile());
    EXPECT_EQ(QFileInfo(run.Result.StormFile).dir().dirName(), QStringLiteral("datawpac"));
}

// Every way a Decode stops before a decoder runs, and what it costs the old copies.
struct StopCase {
    const char* what;
    const char* fa;    // "" empty box; "missing" a name that does not exist
    const char* jtwc;  // likewise
    QString message;   // with NAME standing for the box's text
};

TEST_F(DecoderRunTest, StopsWithAMessageAndRemovesTheOldCopies)
{
    // With all boxes empty the run falls through to the JTWC branch, whose message then has two
    // blanks where the name would stand. A filled forecast/advisory box decides the branch even
    // when its file is missing, so the good JTWC text in the third case is not tried.
    const StopCase cases[] = {
        {"all boxes empty", "", "", QStringLiteral("The JTWC file  cannot be found or loaded.")},
        {"forecast/advisory missing", "missing", "", QStringLiteral("The file NAME cannot be found or loaded.")},
        {"forecast/advisory missing, JTWC ignored", "missing", "jtwc",
         QStringLiteral("The file NAME cannot be found or loaded.")},
        {"JTWC missing", "", "missing", QStringLiteral("The JTWC file NAME cannot be found or loaded.")},
    };
    const QString jtwc = Source(QStringLiteral("wp.txt"), uifix::JtwcWarningText());
    for (const StopCase& c : cases) {
        // Planted anew for each case, because the case before has removed two of the three.
        Plant(kTempFAName, "old fa");
        Plant(kTempProbName, "old prob");
        Plant(kTempJTWCName, "old jtwc");
        rep.messages.clear();
        auto box = [&](const char* v) {
            const QString s = QLatin1String(v);
            if (s == QLatin1String("missing"))
                return src.path() + QStringLiteral("/nothing-here.txt");
            if (s == QLatin1String("jtwc"))
                return jtwc;
            return s;
        };
        const DecoderBoxes boxes{box(c.fa), {}, box(c.jtwc)};
        // Follows the same precedence as the run: the message names the forecast/advisory box if
        // it has text, and otherwise the JTWC box.
        const QString named = boxes.ForecastAdvisory.isEmpty() ? boxes.JtwcWarning : boxes.ForecastAdvisory;
        const DecoderRun run = RunDecoder(app.Path(), boxes, rep);
        EXPECT_FALSE(run.DecoderCalled) << c.what;
        EXPECT_EQ(rep.messages, QStringList{QString(c.message).replace(QStringLiteral("NAME"), named)}) << c.what;
        // The forecast/advisory and probability copies go even when the run stops, so no text from
        // an earlier decode is left behind to be taken for this one's.
        EXPECT_FALSE(QFile::exists(Copy(kTempFAName))) << c.what;
        EXPECT_FALSE(QFile::exists(Copy(kTempProbName))) << c.what;
        // The JTWC copy is only replaced when a JTWC decode goes ahead.
        EXPECT_EQ(testsupport::ReadAll(Copy(kTempJTWCName)), QByteArray("old jtwc")) << c.what;
        EXPECT_TRUE(rep.questions.isEmpty()) << c.what;
    }
}

// A missing probability text does not stop the run or give a message of its own. The old copy is
// removed all the same, so the decoder cannot pick up stale probabilities, and its question to the
// user says that they are left out.
TEST_F(DecoderRunTest, ProbabilityTextNamedButMissingIsLeftOutSilently)
{
    REQUIRE_CORPUS();
    Plant(kTempProbName, "old prob");
    const DecoderRun run =
        RunDecoder(app.Path(), {uifix::KatrinaAdvisory(26), src.path() + QStringLiteral("/no-probs.txt"), {}}, rep);
    ASSERT_TRUE(run.DecoderCalled);
    EXPECT_TRUE(run.ProbabilityCopy.isEmpty());
    EXPECT_FALSE(QFile::exists(Copy(kTempProbName)));
    ASSERT_EQ(rep.questions.size(), 1);
    EXPECT_TRUE(rep.questions[0].contains(QStringLiteral("WITHOUT Probabilities")));
}

TEST_F(DecoderRunTest, ProbabilityTextIsCopiedBesideTheForecastAdvisory)
{
    REQUIRE_CORPUS();
    const QString prob = Source(QStringLiteral("probs.txt"), QByteArray("NO PROBABILITIES HERE\n"));
    const DecoderRun run = RunDecoder(app.Path(), {uifix::KatrinaAdvisory(26), prob, {}}, rep);
    ASSERT_TRUE(run.DecoderCalled);
    EXPECT_EQ(run.ProbabilityCopy, Copy(kTempProbName));
    // The probability text gets the same line-end mending as the advisory, here one added CR. It
    // is copied without a look at whether it holds any probabilities.
    EXPECT_EQ(testsupport::ReadAll(Copy(kTempProbName)), QByteArray("NO PROBABILITIES HERE\r\n"));
}

TEST_F(DecoderRunTest, ForecastAdvisoryBranchLeavesTheJtwcCopyAlone)
{
    REQUIRE_CORPUS();
    Plant(kTempJTWCName, "old jtwc");
    const QString jtwc = Source(QStringLiteral("wp.txt"), uifix::JtwcWarningText());
    rep.SetAnswer(false);  // the user declines: nothing is written
    const DecoderRun run = RunDecoder(app.Path(), {uifix::KatrinaAdvisory(26), {}, jtwc}, rep);
    EXPECT_EQ(run.Branch, DecoderBranch::ForecastAdvisory);
    ASSERT_TRUE(run.DecoderCalled);
    // DecoderCalled tells only that a decoder ran. What came of it is in Result, which here says
    // the user stopped it.
    EXPECT_EQ(run.Result.Status, DecodeStatus::Cancelled);
    EXPECT_EQ(testsupport::ReadAll(Copy(kTempJTWCName)), QByteArray("old jtwc"));
    EXPECT_FALSE(QFile::exists(app.Path() + QStringLiteral("/data/K_2005.STM")));
    // The folder may be there or not, but if it is there it must be empty; the JTWC text named in
    // the third box was not decoded.
    EXPECT_FALSE(QDir(app.Path() + QStringLiteral("/datawpac")).exists() &&
                 !QDir(app.Path() + QStringLiteral("/datawpac")).isEmpty());
}

TEST_F(DecoderRunTest, BoxNamingAScratchCopyStillDecodes)
{
    // Decode removes the old copies first; the text a box names is read before that.
    REQUIRE_CORPUS();
    Plant(kTempFAName, testsupport::ReadAll(uifix::KatrinaAdvisory(26)));
    // The bare name is looked up in the program folder and so means the scratch copy itself. Were
    // the old copies removed before the box's text is read, there would be nothing left to decode.
    const DecoderRun run = RunDecoder(app.Path(), {QLatin1String(kTempFAName), {}, {}}, rep);
    ASSERT_TRUE(run.DecoderCalled) << rep.messages.join('|').toStdString();
    EXPECT_TRUE(run.Result.Ok()) << rep.messages.join('|').toStdString();
}

TEST_F(DecoderRunTest, TextTooLargeForAnAdvisoryIsRefusedBeforeItIsRead)
{
    // One byte over the limit. The refusal still costs the old copy, as the other early stops do.
    const QString big = Source(QStringLiteral("big.txt"), QByteArray(kMaxDecoderSourceBytes + 1, 'A'));
    Plant(kTempFAName, "old fa");
    const DecoderRun run = RunDecoder(app.Path(), {big, {}, {}}, rep);
    EXPECT_FALSE(run.DecoderCalled);
    EXPECT_FALSE(QFile::exists(Copy(kTempFAName)));
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].contains(QStringLiteral("too large"))) << rep.messages[0].toStdString();
}

TEST_F(DecoderRunTest, UnwritableProgramFolderStopsBeforeDecoding)
{
    REQUIRE_CORPUS();
    // The program folder itself does not exist, so the source can be read but its scratch copy
    // cannot be written. The run must end with that one message, before the decoder asks anything.
    const QString missingApp = app.Path() + QStringLiteral("/no/such/folder");
    const DecoderRun run = RunDecoder(missingApp, {uifix::KatrinaAdvisory(26), {}, {}}, rep);
    EXPECT_FALSE(run.DecoderCalled);
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].contains(QStringLiteral("could not be written"))) << rep.messages[0].toStdString();
    EXPECT_TRUE(rep.questions.isEmpty());
}

TEST(DecoderBoxPath, RelativeNamesLieInTheProgramFolderAndLetterCaseIsMatched)
{
    testsupport::TempAppDir app;
    QDir(app.Path()).mkpath(QStringLiteral("Text"));
    testsupport::WriteAll(app.Path() + QStringLiteral("/Text/Adv.TXT"), "x");
    // The result carries the spelling found on disk, for the folder as well as the file, so that
    // it can be opened where file names are case-sensitive.
    EXPECT_EQ(DecoderBoxPath(app.Path(), QStringLiteral("  text/adv.txt ")),
              app.Path() + QStringLiteral("/Text/Adv.TXT"));
    // A blank box gives an empty path and not the program folder, which lets callers tell an
    // unused box from a named file.
    EXPECT_EQ(DecoderBoxPath(app.Path(), QStringLiteral("   ")), QString());
}

}  // namespace
