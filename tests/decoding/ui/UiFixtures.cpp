/*
 * Supplies decoder input and event handling to user interface tests. The text functions keep no
 * state and can be called in any order, whereas EnsureApplication must come before any widget is
 * made. A test typically writes its files, triggers a command and then calls Pump, so that queued
 * work and deletions are done before it checks the result. WriteStamped matters where the newest
 * file is to be picked, as its stamp does not depend on when the test runs.
 */
#include "UiFixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "support/TestSupport.h"

namespace uifix {

// Gives a path, not the contents. The number is padded to three digits, so 26 names
// al122005.fstadv.026.txt.
QString KatrinaAdvisory(int n)
{
    return testsupport::CorpusFile(
        QStringLiteral("advisories/katrina-2005/al122005.fstadv.%1.txt").arg(n, 3, 10, QChar('0')));
}

QByteArray JtwcWarningText()
{
    const QStringList l{
        QStringLiteral("WTPN31 PGTW 010300"),
        QStringLiteral("MSGID/GENADMIN/JOINT TYPHOON WRNCEN PEARL HARBOR HI//"),
        QStringLiteral("SUBJ/TROPICAL STORM 05W (FIVE) WARNING NR 012//"),
        QStringLiteral("REF/A/MSG/JOINT TYPHOON WRNCEN PEARL HARBOR HI/302151ZAUG2005//"),
        QStringLiteral("RMKS/"),
        QStringLiteral("1. TROPICAL STORM 05W (FIVE) WARNING NR 012"),
        QStringLiteral("   01 ACTIVE TROPICAL CYCLONE IN NORTHWESTPAC"),
        QStringLiteral("   MAX SUSTAINED WINDS BASED ON ONE-MINUTE AVERAGE"),
        QStringLiteral("    ---"),
        QStringLiteral("   WARNING POSITION:"),
        QStringLiteral("   010000Z --- NEAR 13.3N 143.6E"),
        QStringLiteral("     MOVEMENT PAST SIX HOURS - 300 DEGREES AT 11 KTS"),
        QStringLiteral("     POSITION ACCURATE TO WITHIN 030 NM"),
        QStringLiteral("   PRESENT WIND DISTRIBUTION:"),
        QStringLiteral("   MAX SUSTAINED WINDS - 045 KT, GUSTS 060 KT"),
        QStringLiteral("   RADIUS OF 034 KT WINDS - 070 NM NORTHEAST QUADRANT"),
        QStringLiteral("                            060 NM SOUTHEAST QUADRANT"),
        QStringLiteral("                            050 NM SOUTHWEST QUADRANT"),
        QStringLiteral("                            065 NM NORTHWEST QUADRANT"),
        QStringLiteral("    ---"),
        QStringLiteral("   FORECASTS:"),
        QStringLiteral("   12 HRS, VALID AT:"),
        QStringLiteral("   011200Z --- 13.9N 142.3E"),
        QStringLiteral("   MAX SUSTAINED WINDS - 050 KT, GUSTS 065 KT"),
        QStringLiteral("   RADIUS OF 034 KT WINDS - 080 NM"),
        QStringLiteral("    ---"),
        QStringLiteral("   24 HRS, VALID AT:"),
        QStringLiteral("   020000Z --- 14.6N 141.0E"),
        QStringLiteral("   MAX SUSTAINED WINDS - 055 KT, GUSTS 070 KT"),
        QStringLiteral("   RADIUS OF 034 KT WINDS - 090 NM"),
        QStringLiteral("    ---"),
        QStringLiteral("   36 HRS, VALID AT:"),
        QStringLiteral("   021200Z --- 15.4N 139.6E"),
        QStringLiteral("   MAX SUSTAINED WINDS - 060 KT, GUSTS 075 KT"),
        QStringLiteral("    ---"),
        QStringLiteral("   48 HRS, VALID AT:"),
        QStringLiteral("   030000Z --- 16.3N 138.1E"),
        QStringLiteral("   MAX SUSTAINED WINDS - 065 KT, GUSTS 080 KT"),
        QStringLiteral("    ---"),
        QStringLiteral("   72 HRS, VALID AT:"),
        QStringLiteral("   040000Z --- 18.0N 135.0E"),
        QStringLiteral("   MAX SUSTAINED WINDS - 075 KT, GUSTS 090 KT"),
        QStringLiteral("    ---"),
        QStringLiteral("REMARKS:"),
        QStringLiteral("010300Z POSITION NEAR 13.4N 143.3E."),
        QStringLiteral("TROPICAL STORM 05W (FIVE), LOCATED APPROXIMATELY 120 NM EAST OF GUAM, HAS TRACKED"),
        QStringLiteral("WEST-NORTHWESTWARD AT 11 KNOTS. NEXT WARNINGS AT 011500Z AND 020300Z. //"),
        QStringLiteral("NNNN"),
    };
    // join puts CR LF between lines only, so the last line gets its own here.
    return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QByteArray WithBareLineFeeds(const QByteArray& text)
{
    // Works on a copy, since replace changes the array in place. A CR without an LF stays as it
    // is.
    QByteArray out = text;
    out.replace("\r\n", "\n");
    return out;
}

void EnsureApplication()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static and not locals.
    static int argc = 1;
    static char name[] = "test_decoding_ui";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

void Pump()
{
    // Handling one event may post another, so several passes are made.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // Objects given to deleteLater outside a running event loop are not freed by processEvents, so
    // their events are sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WriteStamped(const QString& path, const QByteArray& bytes, const QDateTime& stamp)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.close();
    // The file is closed first so that no later flush changes the time, and reopened with
    // ReadWrite because WriteOnly would empty it.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
}

}  // namespace uifix
