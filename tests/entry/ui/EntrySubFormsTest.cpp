// The watch/warning and probability windows offscreen on Katrina 2005
// advisory 26 and the real breakpoint and site tables, and how the entry
// window hands their OK on for an advisory in the file and for a new one.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../EntryFixture.h"
#include "entry/EntryState.h"
#include "entry/WarningEntry.h"
#include "entry/ui/ManualEntryForm.h"
#include "entry/ui/ProbabilitiesForm.h"
#include "entry/ui/WarnForm.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_entry_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs fn on the first visible top-level window of type T once the modal
// loop of the call that follows shows it.
template <typename T>
void WhenShown(std::function<void(T&)> fn)
{
    auto* probe = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(probe, &QTimer::timeout, [probe, ticks, fn] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                probe->stop();
                probe->deleteLater();
                fn(*t);
                return;
            }
        if (++*ticks > 300) {
            probe->stop();
            probe->deleteLater();
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    probe->start(10);
}

TEST(WarnForm, OpensOnTheRecordsItemsAndAddsARefusedOrAcceptedStretch)
{
    REQUIRE_CORPUS();
    App();
    entrytest::KatrinaFolder k;
    // Katrina's hurricane warning of advisory 26 as two items of US breakpoints.
    AdvyRec& r = k.core.EditAdvys[k.IndexOf(26)];
    ASSERT_GT(WarnPointName(k.core.Tables, 0, 40), QString());
    r.WarnType[0] = 1;
    r.WarnFrom[0] = 30;
    r.WarnTo[0] = 40;
    r.WarnType[1] = 3;
    r.WarnFrom[1] = 20;
    r.WarnTo[1] = 30;
    WarnForm::Setup s;
    s.Caption = QStringLiteral("Watches and Warnings For KATRINA      #26");
    s.Shown = WarnEntriesOf(r);
    s.Lat24 = r.Points[2].Lat;
    s.Lon24 = r.Points[2].Lon;
    WarnForm f(nullptr, k.core.Tables, s, k.reporter);
    int held = 0;
    while (held < 11 && r.WarnType[held] >= 1)
        ++held;
    EXPECT_EQ(f.WatchWarnList()->count(), held);
    EXPECT_TRUE(f.AreaOption(0)->isChecked());
    EXPECT_GT(f.FromList()->count(), 10);
    EXPECT_EQ(f.FromList()->count(), f.ToList()->count());

    // Delete all, then a stretch of two neighbouring US breakpoints.
    f.ClickClear();
    EXPECT_EQ(f.WatchWarnList()->count(), 0);
    f.ChooseType(2);
    f.FromList()->setCurrentRow(5);
    f.ToList()->setCurrentRow(8);
    f.ClickAdd();
    ASSERT_EQ(f.WatchWarnList()->count(), 1) << k.reporter.messages.join('|').toStdString();
    EXPECT_TRUE(f.WatchWarnList()->item(0)->text().startsWith("Trop.Storm WARNING "));
    const WarnEntries e = f.Entries();
    EXPECT_EQ(e.Type[0], 3);
    EXPECT_GT(e.To[0], e.From[0]);  // held in table order
    EXPECT_EQ(e.Area[0], 0);
    // A stretch reaching into it from outside is refused.
    f.FromList()->setCurrentRow(6);
    f.ToList()->setCurrentRow(12);
    f.ClickAdd();
    EXPECT_EQ(f.WatchWarnList()->count(), 1);
    ASSERT_FALSE(k.reporter.messages.isEmpty());
    EXPECT_TRUE(k.reporter.messages.back().endsWith(" is within a previously defined area "));
    // Restore brings back the items the window opened with.
    f.ClickRestore();
    EXPECT_EQ(f.WatchWarnList()->count(), held);
    EXPECT_EQ(f.Entries(), WarnEntriesOf(r));
}

TEST(ProbabilitiesForm, TheBoxWritesTheCurrentRowAndOkGivesEverySite)
{
    REQUIRE_CORPUS();
    App();
    entrytest::KatrinaFolder k;
    std::array<int16_t, kProbSiteCount + 1> p{};
    p[40] = 45;  // row 24
    p[10] = 12;
    p[1] = 101;  // "not received" mark, kept unless typed over
    ProbabilitiesForm f(nullptr, k.core.Tables, p);
    f.show();
    // The 101 of site 1 is the highest value: its row (63) is current and
    // the box shows its last two digits.
    EXPECT_EQ(f.ProbsGrid()->currentRow(), 63 - 1);
    EXPECT_EQ(f.NewProbBox()->displayText(), "01");
    f.ChooseRow(24);
    EXPECT_EQ(f.LocationLabel()->text(), k.core.Tables.ProbSites[40].Name + "  =");
    EXPECT_EQ(f.NewProbBox()->displayText(), "45");
    f.NewProbBox()->setFocus();
    f.NewProbBox()->selectAll();
    QTest::keyClick(f.NewProbBox(), Qt::Key_Delete);
    QTest::keyClick(f.NewProbBox(), Qt::Key_Home);
    QTest::keyClicks(f.NewProbBox(), QStringLiteral("7"));
    EXPECT_EQ(f.ProbsGrid()->item(23, 1)->text(), "7");
    const auto v = f.Values();
    EXPECT_EQ(v[40], 7);
    EXPECT_EQ(v[10], 12);
    EXPECT_EQ(v[1], 101);
}

TEST(ManualEntryForm, EntriesConfirmedForANewAdvisoryLeaveTheOneItFollows)
{
    REQUIRE_CORPUS();
    App();
    entrytest::KatrinaFolder k;
    k.core.ActiveAdvy = k.IndexOf(26);
    EntryState entry;
    ManualEntryForm f(nullptr, k.core, entry, QStringLiteral("NHC"), k.reporter, {});
    f.AdvyNumberCombo()->setEditText(QStringLiteral("26A"));
    ASSERT_TRUE(f.EnteringNewAdvisory());
    const WarnEntries before = WarnEntriesOf(k.core.EditAdvys[k.IndexOf(26)]);
    WhenShown<WarnForm>([](WarnForm& w) {
        w.ClickClear();
        w.ClickOK();
    });
    f.ClickWarnings();
    EXPECT_EQ(entry.WarningsEdited, -1);
    EXPECT_EQ(entry.EnteredWarnings, WarnEntries{});
    EXPECT_EQ(WarnEntriesOf(k.core.EditAdvys[k.IndexOf(26)]), before);
    // Opened again and cancelled: what was confirmed still counts.
    WhenShown<WarnForm>([](WarnForm& w) {
        EXPECT_EQ(w.WatchWarnList()->count(), 0);
        w.reject();
    });
    f.ClickWarnings();
    EXPECT_EQ(entry.WarningsEdited, -1);

    // For advisory 26 itself OK writes into its record as well.
    f.AdvyNumberCombo()->setEditText(QStringLiteral("26"));
    EXPECT_EQ(entry.WarningsEdited, 0);
    WhenShown<ProbabilitiesForm>([](ProbabilitiesForm& p) { p.accept(); });
    f.ClickProbabilities();
    EXPECT_EQ(entry.ProbsEdited, -1);
    for (int s = 1; s <= kProbSiteCount; ++s)
        EXPECT_EQ(entry.StrikeProbs[s], k.core.EditAdvys[k.IndexOf(26)].Probs[s]);
}

}  // namespace
