// Help topic paths, the manual launch and the about texts.

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "core/LegacyText.h"
#include "core/ManualLaunch.h"
#include "mainwindow/HelpTopics.h"
#include "support/TestSupport.h"

namespace {

// A topic page of the shipped help folder, decoded.
QString TopicText(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    return bytes ? DecodeWindows1252(*bytes) : QString();
}

// The words of a page outside its tags.
int WordCount(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<head>.*</head>"), QRegularExpression::DotMatchesEverythingOption));
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    return static_cast<int>(html.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}

QStringList Links(const QString& html)
{
    QStringList out;
    const QRegularExpression re(QStringLiteral("href=\"([^\"]*)\""));
    for (auto it = re.globalMatch(html); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// Every context id the program sets has a topic a person can work from: a
// title, real text (not a line or two), and the way back to the contents.
TEST(Help, EveryContextIdHasATopicWithRealContent)
{
    const QString appDir = testsupport::SourceAppDir();
    for (int id : HelpContextIds()) {
        const QString html = TopicText(HelpTopicPath(appDir, id));
        ASSERT_FALSE(html.isEmpty()) << id;
        EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<h2>[^<]{4,}</h2>")))) << id;
        EXPECT_GE(WordCount(html), 80) << id << " has only a few sentences";
        EXPECT_TRUE(Links(html).contains(QStringLiteral("contents.htm"))) << id;
    }
}

// Every link of every page goes to a page of the help folder, and every page
// can be reached from the contents (the manual is set in that order).
TEST(Help, LinksResolveAndEveryPageIsInTheContents)
{
    const QDir help(testsupport::SourceAppDir() + QStringLiteral("/help"));
    const QStringList pages = help.entryList({QStringLiteral("*.htm")}, QDir::Files);
    ASSERT_GT(pages.size(), HelpContextIds().size());
    for (const QString& page : pages) {
        for (const QString& href : Links(TopicText(help.filePath(page)))) {
            if (href.contains(':'))
                continue;  // out of the help
            EXPECT_TRUE(pages.contains(href.section('#', 0, 0))) << page.toStdString() << " -> " << href.toStdString();
        }
    }
    const QStringList listed = Links(TopicText(HelpContentsPath(help.absolutePath() + QStringLiteral("/.."))));
    for (const QString& page : pages)
        if (page != QLatin1String("contents.htm")) {
            EXPECT_TRUE(listed.contains(page)) << page.toStdString() << " is not in the contents";
        }
}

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
