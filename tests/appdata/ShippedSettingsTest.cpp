// The settings files a fresh install opens on: every tool they drive shows
// something useful around the bundled Gulf storms.

#include <gtest/gtest.h>

#include <QStringList>

#include "core/Reporter.h"
#include "core/Settings.h"
#include "core/SettingsFiles.h"
#include "support/TestSupport.h"

namespace {

TEST(ShippedSettings, RangeMarksCentreOnTheGulfCoastWithARingStep)
{
    ProgramSettings s;
    RecordingReporter quiet;
    ReadConfig3(testsupport::SourceAppDir(), s, quiet);
    EXPECT_TRUE(quiet.messages.isEmpty()) << quiet.messages.join('\n').toStdString();
    const Config3Settings& c = s.Config3;
    // A centre at 0N 0W with no step draws rings 25 miles apart out to
    // 10,000 miles: the whole map hatched.
    EXPECT_GE(c.RangeCenterLat, 25.0f);
    EXPECT_LE(c.RangeCenterLat, 31.0f);
    EXPECT_GE(c.RangeCenterLon, 80.0f);  // west-positive
    EXPECT_LE(c.RangeCenterLon, 98.0f);
    EXPECT_GE(c.RangeMarkStep, 50);
    EXPECT_LE(c.RangeMarkStep, 1000);
    EXPECT_TRUE(c.RangeMileType == 1 || c.RangeMileType == 2);
}

TEST(ShippedSettings, TimelineHasSampleItemsOnLandmarksTheTimingListsKnow)
{
    ProgramSettings s;
    RecordingReporter quiet;
    ReadTimeline(testsupport::SourceAppDir(), s, quiet);
    EXPECT_TRUE(quiet.messages.isEmpty()) << quiet.messages.join('\n').toStdString();
    ASSERT_FALSE(s.Timeline.Items.empty()) << "an empty timeline leaves the Timeline buttons disabled";
    for (const TimelineItemRec& item : s.Timeline.Items) {
        EXPECT_TRUE(item.Action.startsWith(QStringLiteral("SAMPLE DATA"))) << item.Action.toStdString();
        // Stored as the setup window stores a landmark: its caption's first
        // 14 characters, which the timing lists recognise by these words.
        EXPECT_EQ(item.Landmark.size(), 14) << item.Landmark.toStdString();
        const QString l = item.Landmark;
        const bool known = l.contains(QStringLiteral("34kt")) || l.contains(QStringLiteral("50kt")) ||
                           l.contains(QStringLiteral("64kt")) || l.contains(QStringLiteral("Eye")) ||
                           l.trimmed().startsWith(QStringLiteral("Evac"));
        EXPECT_TRUE(known) << l.toStdString();
        EXPECT_GE(item.Offset, -72);
        EXPECT_LE(item.Offset, 72);
    }
}

}  // namespace
