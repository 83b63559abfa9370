// Local-time labels of river and tide gage series.

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "hydro/GageTimeLabels.h"

namespace {

struct LabelCase {
    const char* name;
    GageStampKind kind;
    const char* stamp;
    int zone;
    int userOffset;
    const char* userLabel;
    int currentYear;
    bool forecast;  // which series
    int k;
    const char* expected;
};

class GageLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GageLabelTest, LabelOfSeriesElement)
{
    const LabelCase& c = GetParam();
    TimeBase time;
    GageTimeLabels labels;
    RecordingReporter rep;
    ASSERT_TRUE(GetGageTimes(QString::fromLatin1(c.stamp), c.kind, c.zone, c.userOffset,
                             QString::fromLatin1(c.userLabel), c.currentYear, time, labels, rep));
    EXPECT_TRUE(rep.messages.isEmpty());
    const std::vector<QString>& series = c.forecast ? labels.FcstHourLabels : labels.ObsHourLabels;
    ASSERT_LT(c.k, static_cast<int>(series.size()));
    EXPECT_EQ(series[c.k].toStdString(), c.expected);
}

const LabelCase kCases[] = {
    // Eastern summer: 14 UTC is 10 EDT; the observed series runs backwards.
    {"RiverObsNow", GageStampKind::River, "08/29 14", 2, 0, "", 2005, false, 0, "082910 E"},
    {"RiverObsBack15", GageStampKind::River, "08/29 14", 2, 0, "", 2005, false, 15, "082819 E"},
    {"RiverObsLast", GageStampKind::River, "08/29 14", 2, 0, "", 2005, false, 36, "082722 E"},
    {"RiverFcstForward", GageStampKind::River, "08/29 14", 2, 0, "", 2005, true, 120, "090310 E"},
    // Placeholder stamp of a gage without data ("/" where the blank was).
    {"RiverPlaceholder", GageStampKind::River, "08/29/12", 2, 0, "", 2005, true, 0, "082908 E"},
    // Late December data read on 1 January are dated in the current year:
    // December 31 of 2006 is standard time.
    {"RiverCurrentYear", GageStampKind::River, "12/31 23", 3, 0, "", 2006, false, 0, "123117 C"},
    // End of daylight time 2005: 30 October 06 UTC. 05 UTC is 01 EDT, 06 UTC is 01 EST.
    {"FallBeforeChange", GageStampKind::NOAATide, "10/30/2005 00", 2, 0, "", 0, true, 5, "103001 E"},
    {"FallAtChange", GageStampKind::NOAATide, "10/30/2005 00", 2, 0, "", 0, true, 6, "103001 E"},
    {"FallAfterChange", GageStampKind::NOAATide, "10/30/2005 00", 2, 0, "", 0, true, 7, "103002 E"},
    // Start of daylight time 2008: 9 March 06 UTC; 00 EST is followed by 02 EDT.
    {"SpringBefore", GageStampKind::NOAATide, "03/09/2008 00", 2, 0, "", 0, false, 5, "030900 E"},
    {"SpringAfter", GageStampKind::NOAATide, "03/09/2008 00", 2, 0, "", 0, false, 6, "030902 E"},
    // The tide series: both run forward, the forecast to 168 hours.
    {"TideObsForward", GageStampKind::NOAATide, "08/28/2005 20", 3, 0, "", 0, false, 48, "083015 C"},
    {"TideFcstEnd", GageStampKind::NOAATide, "08/28/2005 20", 3, 0, "", 0, true, 168, "090415 C"},
    // Year end rolls the date over.
    {"TideYearRoll", GageStampKind::NOAATide, "12/31/2005 23", 6, 0, "", 0, true, 11, "010100 H"},
    // Zone letters: Bermuda is A; the Pacific islands take their own
    // labels' letters (SST, MHT, ChST), not the Pacific coast's P.
    {"Bermuda", GageStampKind::NOAATide, "08/29/2005 14", 7, 0, "", 0, true, 0, "082911 A"},
    {"Atlantic", GageStampKind::NOAATide, "08/29/2005 14", 1, 0, "", 0, true, 0, "082910 A"},
    {"Midway", GageStampKind::NOAATide, "08/29/2005 14", 8, 0, "", 0, true, 0, "082903 S"},
    {"Marshall", GageStampKind::NOAATide, "08/29/2005 14", 9, 0, "", 0, true, 0, "083002 M"},
    {"Guam", GageStampKind::NOAATide, "08/29/2005 14", 10, 0, "", 0, true, 0, "083000 C"},
    // The custom zone labels with the first character of its label.
    {"CustomUtc", GageStampKind::NOAATide, "08/29/2005 14", 11, 0, "GMT", 0, true, 0, "082914 G"},
    // An unknown zone code keeps the offsets (0 here) and gives no letter.
    {"UnknownZone", GageStampKind::NOAATide, "08/29/2005 14", 0, 0, "", 0, true, 0, "082914 "},
};

INSTANTIATE_TEST_SUITE_P(Stamps, GageLabelTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GageTimeLabels, SeriesSizesAndOffsets)
{
    struct Size {
        GageStampKind kind;
        const char* stamp;
        size_t obs, fcst;
    };
    for (const Size& s :
         {Size{GageStampKind::River, "08/29 14", 37, 121}, Size{GageStampKind::NOAATide, "08/29/2005 14", 49, 169}}) {
        TimeBase time;
        GageTimeLabels labels;
        RecordingReporter rep;
        ASSERT_TRUE(GetGageTimes(QString::fromLatin1(s.stamp), s.kind, 3, 0, {}, 2005, time, labels, rep));
        EXPECT_EQ(labels.ObsHourLabels.size(), s.obs);
        EXPECT_EQ(labels.FcstHourLabels.size(), s.fcst);
        EXPECT_EQ(time.TZStdOffset, -6);
        EXPECT_EQ(time.TZDstOffset, -5);
    }
}

TEST(GageTimeLabels, BadStampReportsAndKeepsLabels)
{
    const char* const kBad[] = {"02/30/2005 10", "13/01/2005 10", "", "ab/cd/efgh 10", "00/00/0000 00"};
    for (const char* stamp : kBad) {
        SCOPED_TRACE(stamp);
        TimeBase time;
        GageTimeLabels labels = MakeGageTimeLabels(GageStampKind::NOAATide);
        labels.ObsHourLabels[0] = QStringLiteral("kept");
        RecordingReporter rep;
        EXPECT_FALSE(
            GetGageTimes(QString::fromLatin1(stamp), GageStampKind::NOAATide, 2, 0, {}, 2005, time, labels, rep));
        ASSERT_EQ(rep.messages.size(), 1);
        EXPECT_TRUE(rep.messages[0].startsWith(QStringLiteral("Error # ")));
        EXPECT_TRUE(rep.messages[0].endsWith(QStringLiteral("\nwas generated in GetGageTimes")));
        EXPECT_EQ(labels.ObsHourLabels[0], QStringLiteral("kept"));
    }
    // 29 February of a river stamp does not exist in a common current year.
    TimeBase time;
    GageTimeLabels labels;
    RecordingReporter rep;
    EXPECT_FALSE(GetGageTimes(QStringLiteral("02/29 10"), GageStampKind::River, 2, 0, {}, 2005, time, labels, rep));
    EXPECT_TRUE(GetGageTimes(QStringLiteral("02/29 10"), GageStampKind::River, 2, 0, {}, 2008, time, labels, rep));
}

}  // namespace
