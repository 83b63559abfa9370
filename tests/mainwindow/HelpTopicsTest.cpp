// Help topic paths, the manual launch and the about texts.

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "mainwindow/HelpTopics.h"
#include "support/TestSupport.h"

namespace {

TEST(Help, EveryContextIdHasATopicPage)
{
    const QString appDir = testsupport::SourceAppDir();
    ASSERT_FALSE(appDir.isEmpty());
    for (int id : HelpContextIds())
        EXPECT_TRUE(QFileInfo::exists(HelpTopicPath(appDir, id))) << id;
    EXPECT_TRUE(QFileInfo::exists(HelpContentsPath(appDir)));
}

TEST(Help, TrailingSeparatorGivesNoSecondOne)
{
    EXPECT_EQ(HelpTopicPath("/nowhere/app/", 10), HelpTopicPath("/nowhere/app", 10));
    EXPECT_FALSE(HelpTopicPath("/nowhere/app/", 10).contains("//"));
}

TEST(Manual, ViewerNotSetLeavesTheManualToTheDesktop)
{
    for (const char* path : {"", "none", "  NONE "}) {
        ManualLaunch plan = PlanManualLaunch(path, "/opt/marovane");
        EXPECT_FALSE(plan.Start) << path;
        EXPECT_TRUE(plan.Program.isEmpty()) << path;
        EXPECT_EQ(plan.Manual, "/opt/marovane/manual.pdf") << path;
    }
}

TEST(Manual, ViewerTrimmedAndManualAbsolute)
{
    ManualLaunch plan = PlanManualLaunch("  /usr/bin/evince  ", "/opt/my apps/marovane");
    ASSERT_TRUE(plan.Start);
    EXPECT_EQ(plan.Program, "/usr/bin/evince");
    ASSERT_EQ(plan.Arguments.size(), 1);
    EXPECT_EQ(plan.Arguments[0], "/opt/my apps/marovane/manual.pdf");
    EXPECT_EQ(ViewerNotFoundMessage("x"), "The PDF viewer specified at \rx was not found");
}

TEST(About, VersionText)
{
    EXPECT_EQ(AboutVersionText(4, 0, 3), "2005 Season Version  ( 4.0.3 )");
}

}  // namespace
