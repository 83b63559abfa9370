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
#include "entry/ui/MergeForm.h"
#include "entry/ui/NewStormForm.h"
#include "entry/ui/ProbabilitiesForm.h"
#include "entry/ui/WarnForm.h"
#include "support/WhenShown.h"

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
    testsupport::WhenShown<T>(std::move(fn), 300);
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

namespace {

TEST(NewStormForm, BasinChoiceAndOkCreateTheFileInThatBasinsFolder)
{
    REQUIRE_CORPUS();
    App();
    entrytest::KatrinaFolder k;
    QList<int> chosen;
    NewStormForm::Hooks h;
    h.ApplyBasin = [&k] { SetBasinParameters(k.core.Basin, k.core.ActiveBasin, k.core.AppDir); };
    h.BasinChosen = [&chosen](int basin) { chosen << basin; };
    h.Now = [] { return QDateTime(QDate(2005, 8, 15), QTime(21, 30)); };
    NewStormForm f(nullptr, k.core, k.reporter, h);
    f.show();
    EXPECT_EQ(chosen, QList<int>{1});
    EXPECT_EQ(f.NewStormName()->currentText(), "( Name )");
    EXPECT_EQ(f.NewStormYear()->currentText(), " 2005");
    EXPECT_FALSE(f.WPacList()->isVisible());
    f.BasinOption(3)->click();
    EXPECT_EQ(k.core.ActiveBasin, 4);
    EXPECT_TRUE(f.WPacList()->isVisible());
    EXPECT_EQ(f.WPacList()->item(7)->text(), " 7W");
    f.ClickOK();  // "(Choose One)" still selected
    EXPECT_EQ(k.reporter.messages.back(), "No West Pac Storm Number was selected...");
    EXPECT_EQ(f.result(), 0);

    f.BasinOption(0)->click();
    f.NewStormName()->setCurrentIndex(5);  // FIVE
    f.AdvyNumText()->setText(QStringLiteral("1"));
    f.ClickOK();
    EXPECT_EQ(f.result(), QDialog::Accepted) << k.reporter.messages.join('|').toStdString();
    EXPECT_EQ(f.CreatedFileName(), "Z05_2005.STM");
    EXPECT_TRUE(QFileInfo::exists(f.CreatedPath()));
    ASSERT_EQ(k.reporter.questions.size(), 2);
    EXPECT_TRUE(k.reporter.questions[1].startsWith("Creating file Z05_2005.STM for Depression 'FIVE' "));
    EXPECT_EQ(k.core.AdvyCount, 1);
    EXPECT_EQ(k.core.EditAdvys[1].StormName, "FIVE        ");
}

TEST(MergeForm, OpensOnTheFolderAndMergesOnYes)
{
    REQUIRE_CORPUS();
    App();
    entrytest::KatrinaFolder k;
    MergeForm f(nullptr, k.core.Basin.BasinDataDir, k.core.ActiveStormFile, k.reporter);
    EXPECT_EQ(f.TDCombo()->currentText(), "Z12_2005.STM");
    EXPECT_EQ(f.TropDepressionLabel()->text(), "Trop.Depression #12 -2005");
    EXPECT_EQ(f.NamedCombo()->currentText(), "K_2005.STM");
    EXPECT_EQ(f.NamedStormLabel()->text(), "Storm K for 2005");
    const QByteArray before = testsupport::ReadAll(k.Path(QStringLiteral("K_2005.STM")));
    k.reporter.SetAnswer(false);
    f.ClickOK();
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(testsupport::ReadAll(k.Path(QStringLiteral("K_2005.STM"))) == before);
    k.reporter.SetAnswer(true);
    f.ClickOK();
    EXPECT_EQ(k.reporter.questions.back(), "Merge Depression File Z12_2005.STM with K_2005.STM ?");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    CoreState merged;
    ASSERT_TRUE(LoadStormFile(merged, k.Path(QStringLiteral("K_2005.STM")), k.reporter).Loaded);
    EXPECT_EQ(merged.AdvyCount, 31);
}

}  // namespace
