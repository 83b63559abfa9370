// The manual entry window offscreen on the shipped Katrina 2005 file: what
// it opens on, the save that reloads the storm, a refused save, Cancel, the
// box keys, east longitudes of the Central Pacific, a new advisory number, a
// new storm file and the removal of an advisory.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../EntryFixture.h"
#include "core/StormFile.h"
#include "entry/EntryState.h"
#include "entry/NewStormFile.h"
#include "entry/ui/EntryBox.h"
#include "entry/ui/ManualEntryForm.h"

namespace {

// Drives a real ManualEntryForm through its widgets and click methods, then checks the core state,
// the entry state, the recorded messages and the files on disk. A widget needs a QApplication, so
// App makes one on first use and Window calls it before building a form. Window also supplies the
// form's hooks: a load goes through LoadStormFile and its path is noted, while a redraw is only
// counted. Questions are answered by the reporter with the value a test sets, so no dialog waits
// for a user.
QApplication& App()
{
    // QApplication keeps references to argc and argv, so they are static and live as long as it
    // does.
    static int argc = 1;
    static char name[] = "test_entry_ui";
    static char* argv[] = {name, nullptr};
    // Made once and not deleted, so it outlives the forms of all the tests.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The form works on k.core and entry directly, and its hooks capture this. The form is therefore
// declared last, so that it is destroyed first, and a Window must not be copied or moved.
struct Window {
    entrytest::KatrinaFolder k;
    // Belongs to the Window and not to the form, so a second Open sees what the first opening left
    // in it.
    EntryState entry;
    QStringList loads;
    int redraws = 0;
    // Holds the argument of the latest redraw only; it means nothing while redraws is 0.
    bool recomputed = false;
    std::unique_ptr<ManualEntryForm> form;

    // Takes an advisory number, not an index. ActiveAdvy must be set before Open, because the form
    // shows the active advisory as soon as it is built.
    explicit Window(int advisory = 26)
    {
        App();
        k.core.ActiveAdvy = k.IndexOf(advisory);
        Open();
    }
    // May be called again to act out a later opening: the form is replaced, while the core state,
    // entry state, loads and redraw count carry on.
    void Open()
    {
        ManualEntryForm::Hooks h;
        // Loads into the same core the form works on and returns whether that succeeded, so a save
        // or a Cancel really changes the storm in memory.
        h.LoadStorm = [this](const QString& path) {
            loads << path;
            return LoadStormFile(k.core, path, k.reporter).Loaded;
        };
        h.Redraw = [this](bool recompute) {
            ++redraws;
            recomputed = recompute;
        };
        // A fixed clock keeps the results independent of the day the test runs.
        h.Now = [] { return QDateTime(QDate(2005, 8, 15), QTime(10, 0)); };
        form = std::make_unique<ManualEntryForm>(nullptr, k.core, entry, QStringLiteral("NHC"), k.reporter, h);
        // With no parent widget, the unique_ptr is the form's only owner.
        form->show();
    }
    QString BoxText(BoxFamily f, int i) const { return form->Box({f, i})->text(); }
};

TEST(ManualEntryForm, OpensOnTheShownStormFileAndAdvisory)
{
    REQUIRE_CORPUS();
    Window w;
    ManualEntryForm& f = *w.form;
    EXPECT_EQ(f.windowTitle(), "Marovane2000 - Manual Data Entry    Use NHC Forecast Data");
    EXPECT_EQ(f.FilenameCombo()->currentText(), "K_2005.STM");
    // Numbers in the lists carry a leading blank, so a search by text needs it too, while text set
    // by a test may leave it out.
    EXPECT_EQ(f.AdvyNumberCombo()->currentText(), " 26");
    EXPECT_EQ(f.StormNameLabel()->text(), "KATRINA     ");
    // Plain text shows a storm name as it stands, even if it holds characters that would read as
    // markup.
    EXPECT_EQ(f.StormNameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(f.AdvyYearCombo()->currentText(), " 2005");
    EXPECT_EQ(f.AdvyMonthCombo()->currentText(), "AUG");
    EXPECT_EQ(f.AdvyDateCombo()->currentText(), " 29");
    EXPECT_TRUE(f.AdvyTimeCombo()->currentText().startsWith(" 0900 Z  .. ("));
    EXPECT_EQ(f.RowLabel(0)->text(), "Initial");
    EXPECT_EQ(f.RowLabel(1)->text(), "29/18Z");
    const AdvyRec& r = w.k.core.EditAdvys[w.k.IndexOf(26)];
    EXPECT_EQ(w.k.core.ActiveAdvy, w.k.IndexOf(26));
    // Compares the whole set of boxes with what the record gives, so a box filled from the wrong
    // field shows up here.
    EXPECT_EQ(f.BoxTexts(), BoxTextsOfRecord(r));
    for (int k = 0; k < 8; ++k)
        EXPECT_FALSE(f.EastWestBtn(k)->isEnabled());
    // A child of a hidden window is never visible, so this check has a meaning only because Open
    // shows the form.
    EXPECT_FALSE(f.WestPacLabel()->isVisible());
    EXPECT_FALSE(f.RestoreBoxesBtn()->isEnabled());
    EXPECT_TRUE(w.k.reporter.messages.isEmpty()) << w.k.reporter.messages.join('|').toStdString();
}

TEST(ManualEntryForm, SaveWritesReloadsAndRedrawsTheLatestAdvisory)
{
    REQUIRE_CORPUS();
    Window w;
    w.form->Box({BoxFamily::Press, 0})->setText(QStringLiteral("903"));
    w.form->ClickSave();
    EXPECT_EQ(w.form->result(), QDialog::Accepted) << w.k.reporter.messages.join('|').toStdString();
    // Stops the test before loads[0] is read from an empty list.
    ASSERT_EQ(w.loads.size(), 1);
    EXPECT_EQ(w.loads[0], w.k.Path(QStringLiteral("K_2005.STM")));
    EXPECT_EQ(w.redraws, 1);
    EXPECT_TRUE(w.recomputed);
    // The save was made on advisory 26, yet the latest one is active afterwards. Records count
    // from 1, so AdvyCount is the index of the last.
    EXPECT_EQ(w.k.core.ActiveAdvy, w.k.core.AdvyCount);
    // AdvyRecs was filled again by the reload, so 903 has been through the file and back.
    EXPECT_EQ(w.k.core.AdvyRecs[w.k.IndexOf(26)].Pressure, 903);
    EXPECT_EQ(w.entry.ManualEntryDirty, 0);
}

TEST(ManualEntryForm, ARefusedSaveKeepsTheWindowOpenAndTheFile)
{
    REQUIRE_CORPUS();
    Window w;
    const QByteArray before = testsupport::ReadAll(w.k.Path(QStringLiteral("K_2005.STM")));
    // 20 kt is below 34 while the row still has 34-kt ranges, a contradiction that the save must
    // refuse.
    w.form->Box({BoxFamily::MaxWind, 0})->setText(QStringLiteral("20"));
    w.form->ClickSave();
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_TRUE(w.loads.isEmpty());
    ASSERT_FALSE(w.k.reporter.messages.isEmpty());
    EXPECT_EQ(w.k.reporter.messages.back(),
              " Your Max Wind in Row  1 is less than 34Kt...but you have some 34Kt Wind Ranges!");
    // The bytes are compared inside EXPECT_TRUE, so a mismatch fails without printing the whole
    // file.
    EXPECT_TRUE(testsupport::ReadAll(w.k.Path(QStringLiteral("K_2005.STM"))) == before);
}

TEST(ManualEntryForm, CancelAsksOnlyAfterAChangeAndGoesBackToTheStartingStorm)
{
    REQUIRE_CORPUS();
    Window w;
    const int start = w.k.core.ActiveAdvy;
    // The flag uses -1 for changed and 0 for unchanged. Setting it directly tests Cancel without
    // any typing.
    w.entry.ManualEntryDirty = -1;
    w.k.reporter.SetAnswer(false);
    w.form->ClickCancel();
    ASSERT_EQ(w.k.reporter.questions.size(), 1);
    EXPECT_EQ(w.k.reporter.questions[0], "One or more data fields have been changed. Do you want to exit anyway? ");
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_TRUE(w.loads.isEmpty());

    w.entry.ManualEntryDirty = 0;
    w.form->ClickCancel();
    // Still the one question from before: with the flag at 0, Cancel asks nothing.
    EXPECT_EQ(w.k.reporter.questions.size(), 1);
    EXPECT_FALSE(w.form->isVisible());
    // Cancel reloads the starting storm even when no other file was chosen.
    ASSERT_EQ(w.loads.size(), 1);
    EXPECT_EQ(w.k.core.ActiveAdvy, start);
    EXPECT_EQ(w.redraws, 1);
}

TEST(ManualEntryForm, ChoosingAnAdvisoryNumberShowsItAndClearsTheChangeFlag)
{
    REQUIRE_CORPUS();
    Window w;
    ManualEntryForm& f = *w.form;
    // Setting the edit text acts like typing the number, and each call moves the form to the
    // matching advisory at once.
    f.AdvyNumberCombo()->setEditText(QStringLiteral("12"));
    EXPECT_EQ(w.k.core.ActiveAdvy, w.k.IndexOf(12));
    // The form fills its own boxes when it shows an advisory, and that must not count as a change
    // by the user.
    EXPECT_EQ(w.entry.ManualEntryDirty, 0);
    EXPECT_FALSE(f.EnteringNewAdvisory());
    // A new number shows the advisory it will follow; its hemisphere and
    // entries stay with it.
    f.AdvyNumberCombo()->setEditText(QStringLiteral("26A"));
    EXPECT_EQ(w.k.core.ActiveAdvy, w.k.IndexOf(26));
    EXPECT_TRUE(f.EnteringNewAdvisory());
    // Unlike the form's own filling, a text set from outside on a box raises the change flag.
    f.Box({BoxFamily::Lat, 0})->setText(QStringLiteral("26"));
    EXPECT_EQ(w.entry.ManualEntryDirty, -1);
}

TEST(ManualEntryForm, MonthChoiceKeepsTheDayInsideTheMonth)
{
    REQUIRE_CORPUS();
    Window w(31);  // 30 August
    ManualEntryForm& f = *w.form;
    // ChooseDay takes a list position, so the day is looked up by its text first.
    f.ChooseDay(f.AdvyDateCombo()->findText(QStringLiteral(" 31")));
    EXPECT_EQ(f.AdvyDateCombo()->currentText(), " 31");
    // The month list runs backwards from December at 0, so month m sits at 12 - m and June at 6.
    f.ChooseMonth(12 - 6);
    EXPECT_EQ(f.AdvyMonthCombo()->currentText(), "JUN");
    // June has 30 days: the list is cut to 30 entries and the chosen 31 falls back to 30 instead
    // of pointing past the end.
    EXPECT_EQ(f.AdvyDateCombo()->count(), 30);
    EXPECT_EQ(f.AdvyDateCombo()->currentText(), " 30");
    EXPECT_EQ(w.entry.ManualEntryDirty, -1);
}

TEST(ManualEntryForm, ArrowKeysAndTheFirstDigitTyped)
{
    REQUIRE_CORPUS();
    Window w;
    ManualEntryForm& f = *w.form;
    QApplication::setActiveWindow(&f);
    // Focus moves only inside the active window, so the checks on focusWidget would fail before
    // this wait is over.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EntryBox* last64 = f.Box({BoxFamily::Range64, 23});
    last64->setFocus();
    // Down from the last 64-kt box wraps round to the first latitude box, but Up from there stays
    // put: the wrap goes one way only.
    QTest::keyClick(last64, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.Box({BoxFamily::Lat, 0}));
    QTest::keyClick(f.Box({BoxFamily::Lat, 0}), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.Box({BoxFamily::Lat, 0}));
    f.Box({BoxFamily::Range34, 0})->setFocus();
    // The keys cross from one box family to the next: Up from the first 34-kt range leads to the
    // last wind box.
    QTest::keyClick(f.Box({BoxFamily::Range34, 0}), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.Box({BoxFamily::MaxWind, 5}));

    EntryBox* wind = f.Box({BoxFamily::MaxWind, 5});
    const QString old = wind->text();
    // The Focused look is the state in which the first digit replaces the old value; that digit
    // turns it to Typing.
    ASSERT_EQ(wind->CurrentLook(), EntryBox::Look::Focused);
    QTest::keyClick(wind, Qt::Key_7);
    EXPECT_EQ(wind->text(), "7");
    EXPECT_EQ(wind->CurrentLook(), EntryBox::Look::Typing);
    EntryBox* press = f.Box({BoxFamily::Press, 0});
    press->setFocus();
    const QString p = press->text();
    // End puts the cursor behind the last character, so Backspace takes off exactly one and the
    // rest of the pressure must remain.
    QTest::keyClick(press, Qt::Key_End);
    QTest::keyClick(press, Qt::Key_Backspace);
    EXPECT_EQ(press->text(), p.left(p.size() - 1));  // only a digit replaces
    (void)old;
}

TEST(ManualEntryForm, CentralPacificEastLongitudesGoBackUnchanged)
{
    REQUIRE_CORPUS();
    App();
    entrytest::KatrinaFolder k;
    // Katrina's file moved to the Central Pacific: its last advisory's
    // position at 185 W (175 E).
    k.core.AdvyRecs[k.core.AdvyCount].Points[0].Lon = 185.0f;
    // Keeps the two record tables alike before the file is written.
    k.core.EditAdvys = k.core.AdvyRecs;
    k.core.ActiveBasin = 3;
    // Must come before BasinDataDir is used, because the folder follows from the basin.
    SetBasinParameters(k.core.Basin, 3, k.core.AppDir);
    // Creates the folder, without which the file could not be written.
    QDir().mkpath(k.core.Basin.BasinDataDir);
    const QString path = k.core.Basin.BasinDataDir + "C_2005.STM";
    ASSERT_TRUE(WriteStormFile(k.core, path, k.reporter));
    ASSERT_TRUE(LoadStormFile(k.core, path, k.reporter).Loaded);
    EntryState entry;
    // The hooks stay unset, and the save below must still be accepted.
    ManualEntryForm::Hooks h;
    ManualEntryForm f(nullptr, k.core, entry, QStringLiteral("CPHC"), k.reporter, h);
    // Longitudes are stored as degrees west beyond 180, so 185 is shown as 360 - 185 = 175 with
    // the button on E. Row 1 was not moved and stays W.
    EXPECT_EQ(f.Box({BoxFamily::Lon, 0})->text(), "175");
    EXPECT_EQ(f.EastWestBtn(0)->text(), "E");
    EXPECT_TRUE(f.EastWestBtn(0)->isEnabled());
    EXPECT_EQ(f.EastWestBtn(1)->text(), "W");
    f.ClickSave();
    EXPECT_EQ(f.result(), QDialog::Accepted) << k.reporter.messages.join('|').toStdString();
    // Saving turns 175 E back into 360 - 175 = 185. A lost hemisphere would leave 175 here.
    EXPECT_FLOAT_EQ(k.core.AdvyRecs[k.core.AdvyCount].Points[0].Lon, 185.0f);
}

// Creates A_2005.STM as the new-storm window does on OK and hands it to the
// entry window; its path, or nullopt when it could not be made.
std::optional<QString> CreateNewStormAlpha(Window& w)
{
    NewStormChoice c;
    c.NameText = QStringLiteral("alpha");
    c.AdvyNumberText = QStringLiteral("1");
    const NewStormPlan plan = *PlanNewStorm(c, w.k.reporter);
    // Filled by CreateNewStormFile and passed on to the form together with the path.
    QByteArray bytes;
    const std::optional<QString> path = CreateNewStormFile(
        w.k.core, plan, NewStormFirstRecord(c, plan, QDateTime(QDate(2005, 8, 15), QTime(10, 0)), -4), w.k.reporter,
        &bytes);
    // The form is told only of a file that was really made.
    if (path)
        w.form->NewStormCreated(plan.FileName, *path, bytes);
    return path;
}

TEST(ManualEntryForm, ANewStormFileShutsTheNumberListAndGoesIfItsSaveFails)
{
    REQUIRE_CORPUS();
    Window w;
    const std::optional<QString> path = CreateNewStormAlpha(w);
    ASSERT_TRUE(path);
    EXPECT_EQ(w.form->FilenameCombo()->currentText(), "A_2005.STM");
    EXPECT_FALSE(w.form->AdvyNumberCombo()->isEnabled());
    EXPECT_EQ(w.BoxText(BoxFamily::Lat, 0), "");
    // The path is kept in the entry state, which outlives the form; the later opening in the next
    // test must therefore start with it empty.
    EXPECT_EQ(w.entry.PendingNewStormFile, *path);
    // Saved with its positions missing: refused, and the new file is gone.
    w.form->ClickSave();
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_FALSE(QFileInfo::exists(*path));
    // The form stays on the new storm's name although its file is gone.
    EXPECT_EQ(w.form->FilenameCombo()->currentText(), "A_2005.STM");
}

// Cancel right after a new storm file was made leaves the file on the disk:
// it is the user's file from then on, and no save of a later opening of the
// window removes it.
TEST(ManualEntryForm, ANewStormFileLeftByCancelOutlivesTheSavesOfALaterOpening)
{
    REQUIRE_CORPUS();
    Window w;
    const std::optional<QString> path = CreateNewStormAlpha(w);
    ASSERT_TRUE(path);
    w.form->ClickCancel();
    ASSERT_FALSE(w.form->isVisible());
    ASSERT_TRUE(QFileInfo::exists(*path));

    // Same entry state, new form: a path still pending from the first opening would put the user's
    // file at risk in the next save.
    w.Open();
    EXPECT_TRUE(w.entry.PendingNewStormFile.isEmpty());
    w.form->Box({BoxFamily::Press, 0})->setText(QStringLiteral("903"));
    w.form->ClickSave();
    EXPECT_EQ(w.form->result(), QDialog::Accepted) << w.k.reporter.messages.join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(*path));
    // The value is in Katrina's advisory 26, so Cancel had gone back from the new storm to the
    // starting one.
    EXPECT_EQ(w.k.core.AdvyRecs[w.k.IndexOf(26)].Pressure, 903);
}

// The window's own loads of an advisory (opening, a number chosen, another
// file chosen) are no changes: Cancel, Esc and the close box leave without
// the question; a key typed into a box afterwards brings it.
TEST(ManualEntryForm, LeavingWithNothingTypedAsksNothing)
{
    REQUIRE_CORPUS();
    enum Way { CancelBtn, Esc, CloseBox };
    enum Before { Opened, NumberChosen, FileChosen };
    // Three ways out, three states before and typed or not give 18 runs, each with a fresh Window
    // so that no flag or question carries over.
    for (const Way way : {CancelBtn, Esc, CloseBox})
        for (const Before before : {Opened, NumberChosen, FileChosen})
            for (const bool typed : {false, true}) {
                SCOPED_TRACE(testing::Message() << "way " << way << " before " << before << " typed " << typed);
                Window w;
                if (before == NumberChosen)
                    w.form->AdvyNumberCombo()->setEditText(QStringLiteral("12"));
                if (before == FileChosen)
                    w.form->SelectFile(QStringLiteral("Z12_2005.STM"));
                if (typed)  // the last digit of a full box rubbed out
                    QTest::keyClick(w.form->Box({BoxFamily::MaxWind, 1}), Qt::Key_Backspace);
                // The answer is No, so a window with something typed stays open, and one that
                // closes must have done so without asking.
                w.k.reporter.SetAnswer(false);
                if (way == CancelBtn)
                    w.form->ClickCancel();
                else if (way == Esc)
                    QTest::keyClick(w.form.get(), Qt::Key_Escape);
                else
                    w.form->close();
                EXPECT_EQ(w.k.reporter.questions.size(), typed ? 1 : 0);
                EXPECT_EQ(w.form->isVisible(), typed);
            }
}

// Esc and the close box act as Cancel: after another file was chosen in the
// list, the main window is back on the storm and advisory it showed, redrawn.
TEST(ManualEntryForm, EscAndTheCloseBoxGoBackToTheStartingStormLikeCancel)
{
    REQUIRE_CORPUS();
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Esc");
        Window w;
        const int start = w.k.core.ActiveAdvy;
        const QString katrina = w.k.Path(QStringLiteral("K_2005.STM"));
        w.form->SelectFile(QStringLiteral("Z12_2005.STM"));
        ASSERT_EQ(w.loads.size(), 1);
        // Record 1 is the first advisory. The name is padded with blanks, hence the trimming.
        ASSERT_EQ(w.k.core.AdvyRecs[1].StormName.trimmed(), "TWELVE");
        auto leave = [&] {
            if (closeBox)
                w.form->close();
            else
                QTest::keyClick(w.form.get(), Qt::Key_Escape);
        };
        // A change typed after the file choice: the question of Cancel
        // comes, and No keeps the window open on the chosen file.
        QTest::keyClick(w.form->Box({BoxFamily::Press, 0}), Qt::Key_Backspace);
        w.k.reporter.SetAnswer(false);
        leave();
        ASSERT_EQ(w.k.reporter.questions.size(), 1);
        EXPECT_EQ(w.k.reporter.questions[0], "One or more data fields have been changed. Do you want to exit anyway? ");
        EXPECT_TRUE(w.form->isVisible());
        EXPECT_EQ(w.loads.size(), 1);
        // Choosing a file loads it but leaves the main window undrawn; the redraw comes when the
        // form is left.
        EXPECT_EQ(w.redraws, 0);

        // The refused exit left the change in place, so this time the answer Yes has to let the
        // form go.
        w.k.reporter.SetAnswer(true);
        leave();
        EXPECT_FALSE(w.form->isVisible());
        EXPECT_EQ(w.form->result(), QDialog::Rejected);
        ASSERT_EQ(w.loads.size(), 2);
        // Canonical paths compare the file itself, however each path is spelled. A missing file
        // gives an empty path.
        EXPECT_EQ(QFileInfo(w.loads.back()).canonicalFilePath(), QFileInfo(katrina).canonicalFilePath());
        EXPECT_EQ(QFileInfo(w.k.core.ActiveStormFile).canonicalFilePath(), QFileInfo(katrina).canonicalFilePath());
        EXPECT_EQ(w.k.core.ActiveAdvy, start);
        EXPECT_EQ(w.redraws, 1);
    }
}

TEST(ManualEntryForm, DeleteAdvisoryRewritesTheFileAndShowsItsLatestAdvisory)
{
    REQUIRE_CORPUS();
    Window w;
    const int count = w.k.core.AdvyCount;
    // No answer is set here, so the deletion rests on the reporter saying yes by default.
    w.form->ClickDeleteAdvy();
    ASSERT_FALSE(w.k.reporter.questions.isEmpty());
    EXPECT_EQ(w.k.reporter.questions[0], "REMOVE Advisory #  26 from the file K_2005.STM Are you sure ?");
    EXPECT_EQ(w.k.core.AdvyCount, count - 1);
    // Records start at 1, so 0 means the number was not found.
    EXPECT_EQ(w.k.IndexOf(26), 0);
    EXPECT_EQ(w.form->AdvyNumberCombo()->currentText(), " 31");
    // A second, empty core reads the file again, which proves that the advisory left the disk and
    // not just the memory.
    CoreState again;
    ASSERT_TRUE(LoadStormFile(again, w.k.Path(QStringLiteral("K_2005.STM")), w.k.reporter).Loaded);
    EXPECT_EQ(again.AdvyCount, count - 1);
}

TEST(ManualEntryForm, DeleteFileRemovesItAndLoadsTheNextListedFile)
{
    REQUIRE_CORPUS();
    Window w;
    w.form->ClickDeleteFile();
    ASSERT_EQ(w.k.reporter.questions.size(), 1);
    EXPECT_EQ(w.k.reporter.questions[0], "DELETE the entire fileK_2005.STM ( KATRINA      ) Are you sure ?");
    EXPECT_FALSE(QFileInfo::exists(w.k.Path(QStringLiteral("K_2005.STM"))));
    // Of the two files listed, the one left is loaded in place of the deleted one.
    EXPECT_EQ(w.form->FilenameCombo()->count(), 1);
    EXPECT_EQ(w.form->FilenameCombo()->currentText(), "Z12_2005.STM");
    EXPECT_EQ(w.form->StormNameLabel()->text().trimmed(), "TWELVE");
}

}  // namespace
