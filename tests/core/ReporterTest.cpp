#include <gtest/gtest.h>

#include "core/Reporter.h"

namespace {

// What a reporter was told, in one list and in order: a message as "say:",
// a question as "ask:".
class Transcript : public Reporter {
public:
    void Message(const QString& text, MsgIcon icon, const QString& title) override
    {
        lines << QStringLiteral("say:%1|%2|%3").arg(text).arg(static_cast<int>(icon)).arg(title);
    }
    bool AskYesNo(const QString& text, const QString&) override
    {
        lines << QStringLiteral("ask:") + text;
        return true;
    }
    void Beep() override { lines << QStringLiteral("beep"); }
    QStringList lines;
};

TEST(HoldingReporter, KeepsMessagesWhileHeldAndSaysThemInOrderWhenReleased)
{
    Transcript to;
    HoldingReporter r(to);
    r.Message(QStringLiteral("before"), MsgIcon::None, {});
    EXPECT_EQ(to.lines, QStringList{QStringLiteral("say:before|0|")});

    r.Hold();
    EXPECT_TRUE(r.Holding());
    r.Message(QStringLiteral("one"), MsgIcon::Exclamation, QStringLiteral("Title"));
    r.Beep();  // a sound is not kept
    r.Message(QStringLiteral("two"), MsgIcon::Critical, {});
    EXPECT_EQ(to.lines.size(), 2);
    EXPECT_EQ(to.lines.last(), QStringLiteral("beep"));

    // A question is asked at once, after what was kept before it.
    EXPECT_TRUE(r.AskYesNo(QStringLiteral("sure?"), {}));
    r.Message(QStringLiteral("three"), MsgIcon::Information, {});
    EXPECT_EQ(to.lines.size(), 5);
    r.Release();
    EXPECT_FALSE(r.Holding());
    EXPECT_EQ(to.lines, (QStringList{QStringLiteral("say:before|0|"), QStringLiteral("beep"),
                                     QStringLiteral("say:one|2|Title"), QStringLiteral("say:two|3|"),
                                     QStringLiteral("ask:sure?"), QStringLiteral("say:three|1|")}));

    // Released, it keeps nothing more, and a second release says nothing again.
    r.Release();
    r.Message(QStringLiteral("after"), MsgIcon::None, {});
    EXPECT_EQ(to.lines.size(), 7);
    EXPECT_EQ(to.lines.last(), QStringLiteral("say:after|0|"));
}

}  // namespace
