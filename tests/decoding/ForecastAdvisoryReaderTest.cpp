// The forecast/advisory reader on the real texts of six storms (2003-2020)
// and on small variations of them.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "decoding/ForecastAdvisoryReader.h"
#include "support/TestSupport.h"

namespace {

QStringList CorpusAdvisories()
{
    QStringList files;
    const QString root = testsupport::CorpusFile(QStringLiteral("advisories"));
    for (const QString& storm : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& f : QDir(root + '/' + storm).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
            files.append(root + '/' + storm + '/' + f);
    return files;
}

QString Text(const QString& path)
{
    return DecodeWindows1252(testsupport::ReadAll(path));
}

std::optional<DecodedAdvisory> Read(const QString& path, RecordingReporter& rep)
{
    QString prob;
    return ReadForecastAdvisory(path, prob, rep);
}

// A copy of a corpus text with one line replaced, in a temporary folder.
class EditedText {
public:
    EditedText(const QString& corpusRelative, const QString& from, const QString& to)
    {
        QByteArray bytes = testsupport::ReadAll(testsupport::CorpusFile(corpusRelative));
        if (!from.isEmpty()) {
            EXPECT_TRUE(bytes.contains(from.toLatin1())) << from.toStdString();
            bytes.replace(from.toLatin1(), to.toLatin1());
        }
        path_ = dir_.path() + QStringLiteral("/advisory.txt");
        testsupport::WriteAll(path_, bytes);
    }
    const QString& Path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace

// Every text decodes, and the values agree with what a plain pattern search
// of the same text finds.
TEST(ForecastAdvisoryCorpus, EveryTextDecodesAndAgreesWithTheText)
{
    REQUIRE_CORPUS();
    const QStringList files = CorpusAdvisories();
    ASSERT_EQ(files.size(), 260);
    const QRegularExpression center(QStringLiteral("CENTER LOCATED NEAR +([0-9.]+)N +([0-9.]+)W AT"));
    const QRegularExpression pressure(QStringLiteral("CENTRAL PRESSURE +([0-9]+) MB"));
    const QRegularExpression wind(QStringLiteral("MAX SUSTAINED WINDS +([0-9]+) KT"));
    const QRegularExpression move(QStringLiteral("OR +([0-9]+) DEGREES AT +([0-9]+) KT"));
    const QRegularExpression issue(
        QStringLiteral("\\n([0-2][0-9])[0-5][0-9](?:Z| UTC) [A-Z]{3} ([A-Z]{3}) ([0-3][0-9]) ([0-9]{4})\\r?\\n"));
    const QRegularExpression number(QStringLiteral("ADVISORY NUMBER +([0-9]+)"));
    const QRegularExpression valid(QStringLiteral("VALID [0-9/]+Z +([0-9.]+)N +([0-9.]+)W"));
    const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        RecordingReporter rep;
        const std::optional<DecodedAdvisory> a = Read(f, rep);
        ASSERT_TRUE(a.has_value()) << rep.messages.join('|').toStdString();
        EXPECT_TRUE(rep.messages.isEmpty());
        const QString t = Text(f);

        const auto c = center.match(t);
        ASSERT_TRUE(c.hasMatch());
        EXPECT_FLOAT_EQ(a->Lat[0], c.captured(1).toFloat());
        EXPECT_FLOAT_EQ(a->Lon[0], c.captured(2).toFloat());
        EXPECT_EQ(a->Pressure, pressure.match(t).captured(1).toInt());
        EXPECT_EQ(a->Wind[0], wind.match(t).captured(1).toInt());
        const auto m = move.match(t);
        EXPECT_EQ(a->MoveDir, m.hasMatch() ? m.captured(1).toInt() : 0);
        EXPECT_EQ(a->MoveSpeed, m.hasMatch() ? m.captured(2).toInt() : 0);
        const auto d = issue.match(t);
        ASSERT_TRUE(d.hasMatch());
        EXPECT_EQ(a->Hour, d.captured(1).toInt());
        EXPECT_EQ(a->Month, months.indexOf(d.captured(2)) + 1);
        EXPECT_EQ(a->Day, d.captured(3).toInt());
        EXPECT_EQ(a->YearText, d.captured(4));
        EXPECT_EQ(a->AdvyNumber(), number.match(t).captured(1).toInt());
        EXPECT_FALSE(a->ProbsFound);

        // The first forecast position is the first VALID line's.
        const auto v = valid.match(t);
        if (v.hasMatch()) {
            EXPECT_FLOAT_EQ(a->Lat[1], v.captured(1).toFloat());
            EXPECT_FLOAT_EQ(a->Lon[1], v.captured(2).toFloat());
        }
        for (int p = 1; p < kAdvyPointCount; ++p) {
            EXPECT_NE(a->Lat[p], 0.0f) << p;
            EXPECT_NE(a->Lon[p], 0.0f) << p;
        }
    }
}

struct AdvisoryCase {
    const char* file;
    const char* name;
    const char* numberText;
    AdvisoryHeadline headline;
    int hour, month, day;
    const char* year;
    int pressure, dir, speed;
    float lat0, lon0;
    int wind0;
    std::array<int, 4> r64now, r50now, r34now;
    int point;  // a forecast point to check
    float lat, lon;
    int wind;
    std::array<int, 4> r34;
};

class ForecastAdvisorySample : public ::testing::TestWithParam<AdvisoryCase> {};

TEST_P(ForecastAdvisorySample, ReadsTheFieldsOfTheText)
{
    REQUIRE_CORPUS();
    const AdvisoryCase& c = GetParam();
    RecordingReporter rep;
    const auto a = Read(testsupport::CorpusFile(QString::fromLatin1(c.file)), rep);
    ASSERT_TRUE(a) << rep.messages.join('|').toStdString();
    EXPECT_EQ(a->StormName, QString::fromLatin1(c.name));
    EXPECT_EQ(a->AdvyNumberText, QString::fromLatin1(c.numberText));
    EXPECT_EQ(a->Headline, c.headline);
    EXPECT_EQ(a->Hour, c.hour);
    EXPECT_EQ(a->Month, c.month);
    EXPECT_EQ(a->Day, c.day);
    EXPECT_EQ(a->YearText, QString::fromLatin1(c.year));
    EXPECT_EQ(a->Pressure, c.pressure);
    EXPECT_EQ(a->MoveDir, c.dir);
    EXPECT_EQ(a->MoveSpeed, c.speed);
    EXPECT_FLOAT_EQ(a->Lat[0], c.lat0);
    EXPECT_FLOAT_EQ(a->Lon[0], c.lon0);
    EXPECT_EQ(a->Wind[0], c.wind0);
    EXPECT_EQ(a->R64[0], c.r64now);
    EXPECT_EQ(a->R50[0], c.r50now);
    EXPECT_EQ(a->R34[0], c.r34now);
    EXPECT_FLOAT_EQ(a->Lat[c.point], c.lat);
    EXPECT_FLOAT_EQ(a->Lon[c.point], c.lon);
    EXPECT_EQ(a->Wind[c.point], c.wind);
    EXPECT_EQ(a->R34[c.point], c.r34);
}

using H = AdvisoryHeadline;
// Values as printed in each text.
INSTANTIATE_TEST_SUITE_P(
    Corpus, ForecastAdvisorySample,
    ::testing::Values(
        // Katrina 26: the old issue line "0900Z MON AUG 29 2005"; +48 h point.
        AdvisoryCase{"advisories/katrina-2005/al122005.fstadv.026.txt",
                     "KATRINA",
                     "26",
                     H::Hurricane,
                     9,
                     8,
                     29,
                     "2005",
                     915,
                     360,
                     13,
                     28.8f,
                     89.6f,
                     130,
                     {90, 90, 50, 80},
                     {110, 100, 75, 100},
                     {200, 200, 150, 180},
                     3,
                     36.7f,
                     87.2f,
                     35,
                     {60, 60, 0, 25}},
        // Katrina 1: a depression named by its number.
        AdvisoryCase{"advisories/katrina-2005/al122005.fstadv.001.txt",
                     "TWELVE",
                     "01",
                     H::Depression,
                     21,
                     8,
                     23,
                     "2005",
                     1007,
                     310,
                     7,
                     23.2f,
                     75.5f,
                     30,
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     5,
                     26.3f,
                     81.0f,
                     50,
                     {70, 60, 60, 60}},
        // Laura 20: eight VALID lines; the +60 h point is left out, +72 h is
        // the sixth VALID line and +120 h the eighth.
        AdvisoryCase{"advisories/laura-2020/al132020.fstadv.020.txt",
                     "LAURA",
                     "20",
                     H::TropicalStorm,
                     21,
                     8,
                     24,
                     "2020",
                     1001,
                     290,
                     17,
                     21.7f,
                     82.2f,
                     50,
                     {0, 0, 0, 0},
                     {60, 60, 0, 0},
                     {150, 140, 0, 0},
                     5,
                     32.5f,
                     93.0f,
                     45,
                     {60, 80, 30, 50}},
        AdvisoryCase{"advisories/laura-2020/al132020.fstadv.020.txt",
                     "LAURA",
                     "20",
                     H::TropicalStorm,
                     21,
                     8,
                     24,
                     "2020",
                     1001,
                     290,
                     17,
                     21.7f,
                     82.2f,
                     50,
                     {0, 0, 0, 0},
                     {60, 60, 0, 0},
                     {150, 140, 0, 0},
                     7,
                     36.5f,
                     80.5f,
                     25,
                     {0, 0, 0, 0}},
        // Laura 29: a corrected advisory, the number text keeps its suffix.
        AdvisoryCase{"advisories/laura-2020/al132020.fstadv.029.txt",
                     "LAURA",
                     "29...CORRECTED",
                     H::Hurricane,
                     3,
                     8,
                     27,
                     "2020",
                     939,
                     340,
                     13,
                     29.0f,
                     93.2f,
                     130,
                     {50, 50, 30, 40},
                     {90, 90, 50, 60},
                     {180, 150, 80, 100},
                     1,
                     31.0f,
                     93.7f,
                     95,
                     {150, 150, 70, 70}},
        // Harvey 11: remnants; the only forecast says DISSIPATED, so every
        // point repeats the current position.
        AdvisoryCase{"advisories/harvey-2017/al092017.fstadv.011.txt",
                     "HARVEY",
                     "11",
                     H::Remnants,
                     3,
                     8,
                     20,
                     "2017",
                     1007,
                     275,
                     19,
                     14.3f,
                     71.8f,
                     30,
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     7,
                     14.3f,
                     71.8f,
                     0,
                     {0, 0, 0, 0}},
        // Harvey 1: a potential tropical cyclone.
        AdvisoryCase{"advisories/harvey-2017/al092017.fstadv.001.txt",
                     "NINE",
                     "01",
                     H::PotentialCyclone,
                     15,
                     8,
                     17,
                     "2017",
                     1008,
                     270,
                     15,
                     13.1f,
                     54.1f,
                     30,
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     1,
                     13.1f,
                     56.4f,
                     30,
                     {0, 0, 0, 0}},
        // Dorian 64: post-tropical; forecasts stop at +36 h.
        AdvisoryCase{"advisories/dorian-2019/al052019.fstadv.064.txt",
                     "DORIAN",
                     "64",
                     H::PostTropical,
                     3,
                     9,
                     9,
                     "2019",
                     980,
                     60,
                     21,
                     52.1f,
                     53.4f,
                     50,
                     {0, 0, 0, 0},
                     {0, 90, 60, 0},
                     {360, 330, 180, 120},
                     7,
                     56.6f,
                     31.6f,
                     0,
                     {0, 0, 0, 0}},
        // Gustav 14: a special advisory at 1130 UTC; its outlook crosses
        // from August into September (31/0600Z, 01/0600Z).
        AdvisoryCase{"advisories/gustav-2008/al072008.fstadv.014.txt",
                     "GUSTAV",
                     "14",
                     H::TropicalStorm,
                     11,
                     8,
                     28,
                     "2008",
                     988,
                     245,
                     5,
                     17.8f,
                     75.6f,
                     60,
                     {0, 0, 0, 0},
                     {15, 0, 0, 0},
                     {45, 30, 30, 30},
                     1,
                     17.5f,
                     76.1f,
                     65,
                     {60, 60, 45, 60}},
        AdvisoryCase{"advisories/gustav-2008/al072008.fstadv.014.txt",
                     "GUSTAV",
                     "14",
                     H::TropicalStorm,
                     11,
                     8,
                     28,
                     "2008",
                     988,
                     245,
                     5,
                     17.8f,
                     75.6f,
                     60,
                     {0, 0, 0, 0},
                     {15, 0, 0, 0},
                     {45, 30, 30, 30},
                     6,
                     26.0f,
                     89.0f,
                     100,
                     {0, 0, 0, 0}},
        // Isabel 1: a special advisory, "1300Z SAT SEP 06 2003".
        AdvisoryCase{"advisories/isabel-2003/al132003.fstadv.001.txt",
                     "ISABEL",
                     "01",
                     H::TropicalStorm,
                     13,
                     9,
                     6,
                     "2003",
                     1005,
                     270,
                     11,
                     14.0f,
                     34.0f,
                     35,
                     {0, 0, 0, 0},
                     {0, 0, 0, 0},
                     {75, 75, 25, 75},
                     1,
                     14.0f,
                     35.0f,
                     40,
                     {75, 75, 25, 75}}),
    [](const ::testing::TestParamInfo<AdvisoryCase>& info) {
        // "katrina_026_point3"
        const QString f = QString::fromLatin1(info.param.file);
        const QString storm = f.section('/', 1, 1).section('-', 0, 0);
        const QString number = f.section('.', -2, -2);
        return (storm + '_' + number + QStringLiteral("_point") + QString::number(info.param.point)).toStdString();
    });
