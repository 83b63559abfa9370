// Merging one advisory line into a storm file.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "decoding/StormFileMerge.h"
#include "support/TestSupport.h"

namespace {
// An advisory line of kind k and number n, with a marker so that a replaced
// line can be told from the old one.
QByteArray Line(int kind, int number, char marker = 'a')
{
    // All positions start as spaces, which stand for the value 0, since a value is stored as the
    // character 32 above it. The length of 253 leaves room for the blocks Put writes at 111 and
    // 174.
    QByteArray l(253, ' ');
    // The kind and the number together identify an advisory: Line(1, 2) begins with the characters
    // 33 and 34, '!' and '"'. The same number under kind 3 is another advisory.
    l[0] = static_cast<char>(kind + 32);
    l[1] = static_cast<char>(number + 32);
    // The marker is at position 3, clear of the blocks from 111 and 174, so it still shows which
    // line the rest of a merged result came from.
    l[2] = marker;
    return l;
}

// l with bytes put from position `from` (1-based) on.
QByteArray Put(QByteArray l, int from, const QByteArray& bytes)
{
    // As many bytes are taken out as are put in, so later positions do not shift and the line
    // keeps its length. l is a copy, so calls can be nested without changing the caller's line.
    l.replace(from - 1, bytes.size(), bytes);
    return l;
}

// Strike probabilities (positions 111-173): 5 % and 10 % at sites 1 and 2;
// "not received" is 101 at site 1. Watch/warning entries (174-217): a
// hurricane warning from breakpoint 17 to 24.
const QByteArray kProbs = QByteArray("%*");
// The sum is 133, above the range of a signed char, hence the cast; the stored byte is the same
// either way. Only site 1 is set, the other sites stay blank.
const QByteArray kNoProbs = QByteArray(1, static_cast<char>(101 + 32));
// '!' is 33, '1' is 49 and '8' is 56; less 32 they give type 1, from 17, to 24.
const QByteArray kWarning = QByteArray("!18");

// The whole expected file: the name line as given, then the advisory lines, with CR LF after the
// last one too. The tests compare bytes, so a missing line end or a leftover blank line fails
// them.
QByteArray File(const QByteArray& name, const QList<QByteArray>& lines)
{
    QByteArray f = name + "\r\n";
    for (const QByteArray& l : lines)
        f += l + "\r\n";
    return f;
}
}  // namespace

struct MergeCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* label;
    QList<QByteArray> before;  // empty: no file
    QByteArray line;
    QList<QByteArray> after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MergeCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.label;
}

class StormFileMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(StormFileMerge, PutsTheLineInItsPlace)
{
    const MergeCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/K_2005.STM");
    // With no lines before, the file is not written at all, so the merge has to create it along
    // with its padded name line.
    if (!c.before.isEmpty())
        testsupport::WriteAll(path, File("KATRINA     ", c.before));
    QString error;
    ASSERT_TRUE(MergeDecodedLine(path, QStringLiteral("KATRINA"), c.line, NameLineRule::Keep, &error))
        << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), File("KATRINA     ", c.after));
}

// A line of spaces only, as distinct from the zero-length line that the same case also stores.
const QByteArray kBlank = QByteArray("   ");
// A given block replaces the stored one whole, not site by site: "'" sets site 1 to 7 and leaves
// site 2 blank, and the stored 10 at site 2 must not survive. A block that is blank, or holds 101
// at site 1, lets the stored one stay, while the marker 'b' shows that the rest comes from the new
// line.
INSTANTIATE_TEST_SUITE_P(Cases, StormFileMerge,
                         ::testing::Values(MergeCase{"NewFile", {}, Line(1, 1), {Line(1, 1)}},
                                           MergeCase{"Between",
                                                     {Line(1, 1), Line(1, 2), Line(1, 4)},
                                                     Line(1, 3),
                                                     {Line(1, 1), Line(1, 2), Line(1, 3), Line(1, 4)}},
                                           MergeCase{"Replaces",
                                                     {Line(1, 1), Line(1, 2), Line(1, 3)},
                                                     Line(1, 2, 'b'),
                                                     {Line(1, 1), Line(1, 2, 'b'), Line(1, 3)}},
                                           // Intermediate advisories never match a full one.
                                           MergeCase{"AfterIntermediate",
                                                     {Line(1, 1), Line(1, 2), Line(3, 2), Line(1, 3)},
                                                     Line(1, 5),
                                                     {Line(1, 1), Line(1, 2), Line(3, 2), Line(1, 3), Line(1, 5)}},
                                           MergeCase{"BlankLinesLeftOut",
                                                     {Line(1, 1), kBlank, QByteArray(), Line(1, 2), kBlank},
                                                     Line(1, 3),
                                                     {Line(1, 1), Line(1, 2), Line(1, 3)}},
                                           MergeCase{"DuplicateDropped",
                                                     {Line(1, 3), Line(1, 4), Line(1, 4, 'c'), Line(1, 5)},
                                                     Line(1, 4, 'b'),
                                                     {Line(1, 3), Line(1, 4, 'b'), Line(1, 5)}},
                                           // A decoded text never carries the watches and warnings and
                                           // not always the probabilities: the stored ones stay.
                                           MergeCase{"KeepsStoredWarningsAndProbabilities",
                                                     {Put(Put(Line(1, 2), 111, kProbs), 174, kWarning)},
                                                     Put(Line(1, 2, 'b'), 111, kNoProbs),
                                                     {Put(Put(Line(1, 2, 'b'), 111, kProbs), 174, kWarning)}},
                                           MergeCase{"NewWarningsAndProbabilitiesReplaceTheStored",
                                                     {Put(Put(Line(1, 2), 111, kProbs), 174, kWarning)},
                                                     Put(Put(Line(1, 2, 'b'), 111, "'"), 174, "#99"),
                                                     {Put(Put(Line(1, 2, 'b'), 111, "'"), 174, "#99")}},
                                           MergeCase{"NoneStoredNoneGiven",
                                                     {Put(Line(1, 2), 111, kNoProbs)},
                                                     Put(Line(1, 2, 'b'), 111, kNoProbs),
                                                     {Put(Line(1, 2, 'b'), 111, kNoProbs)}},
                                           // Another advisory's values are never taken.
                                           MergeCase{"OnlyTheSameAdvisory",
                                                     {Put(Put(Line(1, 2), 111, kProbs), 174, kWarning)},
                                                     Put(Line(1, 3), 111, kNoProbs),
                                                     {Put(Put(Line(1, 2), 111, kProbs), 174, kWarning),
                                                      Put(Line(1, 3), 111, kNoProbs)}}),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.label); });

// TWENTY-THREE-E has 14 characters and loses its last two. The line end in the comparison proves
// that nothing follows the twelfth.
TEST(StormFileMergeNames, NewFileNameIsCutOrPaddedToTwelve)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/T_2005.STM");
    ASSERT_TRUE(MergeDecodedLine(path, QStringLiteral("TWENTY-THREE-E"), Line(1, 1), NameLineRule::Keep));
    EXPECT_TRUE(testsupport::ReadAll(path).startsWith("TWENTY-THREE\r\n"));
    EXPECT_EQ(StormNameLine(QStringLiteral("ANA")), QByteArray("ANA         "));
}

TEST(StormFileMergeNames, KeepsOrReplacesTheNameLine)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/T05_2005.stm");
    // This name line is neither padded nor twelve characters long. Keep must leave its bytes
    // alone, while StormNameOfFile reads from it just the name, without the quotes and what
    // follows the comma.
    testsupport::WriteAll(path, File("\"OLDNAME\",x", {Line(1, 11), Line(1, 13)}));
    ASSERT_TRUE(MergeDecodedLine(path, QStringLiteral("FIVE"), Line(1, 12), NameLineRule::Keep));
    EXPECT_EQ(testsupport::ReadAll(path), File("\"OLDNAME\",x", {Line(1, 11), Line(1, 12), Line(1, 13)}));
    EXPECT_EQ(StormNameOfFile(path).value_or(QString()), QStringLiteral("OLDNAME"));
    ASSERT_TRUE(MergeDecodedLine(path, QStringLiteral("FIVE"), Line(1, 12), NameLineRule::Replace));
    EXPECT_EQ(testsupport::ReadAll(path), File("FIVE        ", {Line(1, 11), Line(1, 12), Line(1, 13)}));
}

TEST(StormFileMergeFailures, LeaveTheFileAsItWas)
{
    QTemporaryDir dir;
    // 150 advisories already: one more is refused.
    QList<QByteArray> full;
    // n from 1 to 75 gives kind 1 with numbers 1 to 75, and n from 76 to 150 gives kind 3 with the
    // same numbers: 76 becomes number 1, 150 becomes 75. No advisory occurs twice, so all 150
    // count.
    for (int n = 1; n <= 150; ++n)
        full.append(Line(n <= 75 ? 1 : 3, (n - 1) % 75 + 1));
    const QString path = dir.path() + QStringLiteral("/K_2005.STM");
    testsupport::WriteAll(path, File("KATRINA     ", full));
    const QByteArray before = testsupport::ReadAll(path);
    QString error;
    // Number 76 of kind 1 matches no stored line, so it would be the 151st. Number 75 further down
    // matches one and leaves the count at 150.
    EXPECT_FALSE(MergeDecodedLine(path, QStringLiteral("KATRINA"), Line(1, 76), NameLineRule::Keep, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testsupport::ReadAll(path), before);
    // Replacing one of them is fine.
    EXPECT_TRUE(MergeDecodedLine(path, QStringLiteral("KATRINA"), Line(1, 75, 'z'), NameLineRule::Keep));

    // An empty file has no name line.
    const QString empty = dir.path() + QStringLiteral("/E_2005.STM");
    // The file exists but holds no bytes. Unlike a missing file, which the merge creates, it is
    // refused and stays empty.
    testsupport::WriteAll(empty, QByteArray());
    EXPECT_FALSE(MergeDecodedLine(empty, QStringLiteral("EMILY"), Line(1, 1), NameLineRule::Keep));
    EXPECT_EQ(testsupport::ReadAll(empty), QByteArray());

    // A folder that does not exist.
    EXPECT_FALSE(MergeDecodedLine(dir.path() + QStringLiteral("/nofolder/A_2005.STM"), QStringLiteral("ALPHA"),
                                  Line(1, 1), NameLineRule::Keep));
}
