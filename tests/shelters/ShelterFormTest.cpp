// The shelter editor: which files it lists and loads, stepping, adding and
// deleting shelters, the field boxes with their totals and the population
// rules, the statistics, the save paths with their questions, the Status
// List run from the modal editor, and the SAMPLE DATA captions of a sample
// set.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "basemap/CountyConfig.h"
#include "basemap/MapState.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "shelters/ShelterFile.h"
#include "shelters/ShelterTestPrint.h"
#include "shelters/ui/ShelterForm.h"
#include "shelters/ui/ShelterListForm.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ReadAll;
using testsupport::WriteAll;
using R = ShelterRec;

// The application object is built on the first call and never deleted, so one instance serves
// every test in the process. Qt allows only one at a time, and it must exist before any widget is
// made.
QApplication& App()
{
    // QApplication keeps references to argc and argv for its whole life, so these have to be
    // static. As locals they would dangle once App() returned.
    static int argc = 1;
    static char name[] = "test_shelters_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The real county table of the shipped program folder.
const MapState& Counties()
{
    // The lambda runs once, on the first call, so the table is read a single time for all tests.
    // The settings and alert it also yields are dropped, and the local reporter keeps messages
    // from that read out of the reporter the tests inspect.
    static MapState map = [] {
        MapState m;
        ProgramSettings settings;
        int16_t alert = 0;
        RecordingReporter r;
        GetCountyConfig(m, testsupport::SourceAppDir(), settings, alert, r);
        return m;
    }();
    return map;
}

// Turns a county code into the position that the PickCounty hook hands to the form.
int CountyIndex(const char* code)
{
    const auto& c = Counties().Counties;
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].CountyCode == QLatin1String(code))
            return static_cast<int>(i);
    // An unknown code gives -1, the same value the fixture uses for a cancelled picker. A test
    // that needs a real pick should therefore check for at least 0, or a missing county would look
    // like a cancel.
    return -1;
}

// Builds the bytes of a county file: two header lines, then the shelter texts exactly as given.
// Each shelter text must end with its own line break, or the next one would run on from its last
// line. An empty list gives a file with a header and no shelters.
QByteArray ShelterFile(const char* code, const char* county, std::initializer_list<const char*> shelters)
{
    QByteArray b = QByteArray("State/County FIPS: ") + code + "\r\nCounty: " + county + "\r\n";
    for (const char* s : shelters)
        b += s;
    return b;
}

// Open, with 100 people for 250 places. The registrations total equals the previous total, as no
// new ones are given.
const char* kNorth =
    "Facility Name: North High\r\nCapacity: 250\r\nOpen: Yes\r\nPopulation: 100\r\n"
    "Registers Prev Tot: 50\r\nRegisters Total: 50\r\n";
// Closed and with nobody in it, so the open count and the population totals differ from North
// High's only through what a test does to it.
const char* kSouth = "Facility Name: South Gym\r\nCapacity: 100\r\nOpen: No\r\nPopulation: 0\r\n";
// Has no Population line at all, so that field is left as the loader sets it.
const char* kEast = "Facility Name: East Church\r\nCapacity: 0\r\nOpen: No\r\n";

// Holds everything an editor needs to outlive it: the state, the reporter and the temporary
// folder. The hooks capture the fixture itself, so a form must be destroyed before the fixture is;
// the tests keep theirs in local variables. Since the state belongs to the fixture, it also
// carries over from one editor to the next within a test.
class ShelterFormFixture : public ::testing::Test {
protected:
    // A fatal failure here stops the test body from running, so the tests can rely on a filled
    // county table and an existing shelters folder.
    void SetUp() override
    {
        App();
        ASSERT_FALSE(Counties().Counties.empty());
        ASSERT_TRUE(QDir(app.Path()).mkpath("shelters"));
    }
    void WriteShelters(const QString& name, const QByteArray& bytes) { WriteAll(app.File("shelters/" + name), bytes); }
    // Reads the file back from disk, so a check on these lines proves what was written and not
    // just what the state holds.
    QList<QByteArray> SavedLines(const QString& name) const
    {
        return SplitLines(ReadAll(app.File("shelters/" + name)));
    }

    // The editor made, not yet shown; showList, when set, stands for the
    // shelter list.
    std::unique_ptr<ShelterForm> Make()
    {
        ShelterForm::Hooks h;
        h.PickCounty = [this] { return pick; };
        h.DisableMainMenus = [this] { menusOn = false; };
        h.EnableMainMenus = [this] { menusOn = true; };
        h.ShowShelterList = [this](ShelterForm& f) {
            listShown = true;
            // Visibility has to be sampled inside the hook, because the editor is on screen again
            // by the time ClickList returns.
            editorHiddenDuringList = !f.isVisible();
            if (showList)
                showList(f);
        };
        return std::make_unique<ShelterForm>(nullptr, state, app.Path(), Counties().Counties, reporter, h);
    }
    // Uses show() and not exec(), so the call returns at once and the test body can drive the form
    // directly.
    std::unique_ptr<ShelterForm> Open()
    {
        auto f = Make();
        f->show();
        return f;
    }
    // A shipped sample parish file in the test's shelters folder.
    void CopyShipped(const QString& name)
    {
        // A failed copy ends only this helper and not the calling test, which goes on with the
        // file absent.
        ASSERT_TRUE(QFile::copy(testsupport::SourceAppDir() + "/shelters/" + name, app.File("shelters/" + name)));
    }
    // Replaces a box's text the way a user would: select all, delete, then one key at a time. The
    // form therefore passes through the empty text and every prefix; typing 400 goes through 4 and
    // 40 first, and whatever the form recalculates may run at each step.
    void Type(ShelterForm& f, QString R::*field, const QString& text)
    {
        QLineEdit* box = f.Box(field);
        box->selectAll();
        box->del();
        QTest::keyClicks(box, text);
    }
    QString Stat(ShelterForm& f, ShelterStatLabel which) { return f.StatLabel(which)->text(); }
    // Shelters count from 1, matching CurrentShelter. Record 0 is the spare that takes lines found
    // before the first shelter.
    const ShelterRec& Rec(int k) const { return state.Shelters[static_cast<size_t>(k)]; }

    testsupport::TempAppDir app;
    SheltersState state;
    RecordingReporter reporter;
    // Stands for a cancelled picker until a test sets a county index.
    int pick = -1;
    bool menusOn = true;
    bool listShown = false;
    bool editorHiddenDuringList = false;
    // Left empty, the list hook only notes that it was called and returns at once, as if the list
    // had been closed immediately.
    std::function<void(ShelterForm&)> showList;
};

TEST_F(ShelterFormFixture, WithoutFilesTheListShowsNoneAndAddingACountyCreatesItsFile)
{
    auto f = Open();
    EXPECT_FALSE(menusOn);
    ASSERT_EQ(f->CountyFileCombo()->count(), 1);
    EXPECT_EQ(f->CountyFileCombo()->itemText(0), "NONE");
    EXPECT_EQ(f->windowTitle(), "Shelters ");
    EXPECT_FALSE(f->AddShelterButton()->isEnabled());

    pick = CountyIndex("FL086");
    ASSERT_GE(pick, 0);
    f->ClickAddCounty();
    ASSERT_EQ(f->CountyFileCombo()->count(), 2);
    // The county name is padded to 20 characters: the 10 of Miami-Dade and 10 blanks.
    EXPECT_EQ(f->CountyFileCombo()->itemText(0), "FL086.SHL - FL Miami-Dade          ");
    EXPECT_EQ(f->CountyFileCombo()->itemText(1), "NONE");
    EXPECT_EQ(f->CountyFileCombo()->currentIndex(), 0);
    EXPECT_EQ(state.CurrentFile, "FL086.SHL");
    EXPECT_EQ(state.LastFile, "FL086.SHL");
    EXPECT_EQ(f->windowTitle(), " Shelters for FL MIAMI-DADE          ");
    EXPECT_EQ(f->Frame1()->title(), " Shelter  1 of  1");
    const QList<QByteArray> lines = SavedLines("FL086.SHL");
    // Two header lines and 29 lines for the one empty shelter a new county starts with. The file
    // is already on disk here, before Ok or Cancel is clicked.
    ASSERT_EQ(lines.size(), 2 + 29);
    EXPECT_EQ(lines[0], "State/County FIPS: FL086");
    EXPECT_EQ(lines[1], "County: Miami-Dade");
    // A blank field is written at its full width, so an empty name still takes 30 blanks after its
    // label.
    EXPECT_EQ(lines[2], QByteArray("Facility Name: ") + QByteArray(30, ' '));
    EXPECT_FALSE(state.DataChanged);
    f->ClickCancel();
    EXPECT_TRUE(menusOn);
    // Creating the file left no pending change, so Cancel had nothing to ask about.
    EXPECT_TRUE(reporter.questions.isEmpty());
}

// The first editor is destroyed at the end of the inner block. The second one can only know the
// last choice from the fixture's state, which outlives both.
TEST_F(ShelterFormFixture, ReopeningReturnsToTheFileChosenLast)
{
    WriteShelters("FL057.SHL", ShelterFile("FL057", "Hillsborough", {kSouth}));
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    {
        auto f = Open();
        EXPECT_EQ(state.CurrentFile, "FL057.SHL");  // the first entry
        f->CountyFileCombo()->setCurrentIndex(1);
        // Setting the index from code does not emit the combo's activated() signal as a user's
        // choice would, so the test calls ChooseCountyFile itself.
        f->ChooseCountyFile(1);
        EXPECT_EQ(state.CurrentFile, "FL086.SHL");
        f->ClickOk();
    }
    auto f = Open();
    EXPECT_EQ(f->CountyFileCombo()->currentIndex(), 1);
    EXPECT_EQ(state.CurrentFile, "FL086.SHL");
    EXPECT_EQ(f->Box(&R::FacilityName)->text(), FitField("North High", 30));
    EXPECT_EQ(state.ShelterCount, 2);
}

// Covers names with a small or mixed-case extension, which are listed, and another extension,
// which is not. The captions are in upper case and sorted, with no county name after them because
// no county has these codes.
TEST_F(ShelterFormFixture, FilesOfNoCountyAreListedUnderTheirUpperCasedNames)
{
    WriteShelters("zz999.shl", ShelterFile("ZZ999", "Nowhere", {kSouth}));
    WriteShelters("QQ001.Shl", ShelterFile("QQ001", "Elsewhere", {kSouth}));
    WriteShelters("notes.txt", "x");
    auto f = Open();
    ASSERT_EQ(f->CountyFileCombo()->count(), 2);
    EXPECT_EQ(f->CountyFileCombo()->itemText(0), "QQ001.SHL");
    EXPECT_EQ(f->CountyFileCombo()->itemText(1), "ZZ999.SHL");
    // The real name on disk is what is loaded.
    EXPECT_EQ(state.CurrentFile, "QQ001.Shl");
    EXPECT_EQ(state.ShelterCount, 1);
    EXPECT_TRUE(reporter.messages.isEmpty());
}

TEST_F(ShelterFormFixture, ChoosingAnotherFileAfterAnEditAsksFirst)
{
    WriteShelters("FL057.SHL", ShelterFile("FL057", "Hillsborough", {kSouth}));
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    auto f = Open();
    Type(*f, &R::FacilityName, "Renamed");
    ASSERT_TRUE(state.DataChanged);

    reporter.SetAnswer(false);
    // The combo already shows the new entry when the question comes up. After No it must be set
    // back to entry 0, or it would name a file other than the one being edited.
    f->CountyFileCombo()->setCurrentIndex(1);
    f->ChooseCountyFile(1);
    ASSERT_EQ(reporter.questions.size(), 1);
    EXPECT_EQ(reporter.questions[0], "Some data has changed...load this file anyway?");
    EXPECT_EQ(f->CountyFileCombo()->currentIndex(), 0);
    EXPECT_EQ(state.CurrentFile, "FL057.SHL");
    EXPECT_EQ(Rec(1).FacilityName, FitField("Renamed", 30));
    EXPECT_TRUE(state.DataChanged);

    // With Yes the same choice loads the other file over the edited records and clears the changed
    // flag, without saving first.
    reporter.SetAnswer(true);
    f->CountyFileCombo()->setCurrentIndex(1);
    f->ChooseCountyFile(1);
    EXPECT_EQ(state.CurrentFile, "FL086.SHL");
    EXPECT_EQ(Rec(1).FacilityName, FitField("North High", 30));
    EXPECT_FALSE(state.DataChanged);
    // The dropped edit never reached the disk.
    EXPECT_FALSE(ReadAll(app.File("shelters/FL057.SHL")).contains("Renamed"));
}

TEST_F(ShelterFormFixture, ADamagedFileIsReportedAndTheShownFileStaysCurrent)
{
    WriteShelters("FL057.SHL", ShelterFile("FL057", "Hillsborough", {kSouth}));
    QByteArray tooMany;
    // The loop runs to kMaxShelters inclusive, which makes one shelter more than the limit and so
    // a file the loader refuses.
    for (int i = 0; i <= kMaxShelters; ++i)
        tooMany += "Facility Name: x\r\n";
    WriteShelters("FL086.SHL", tooMany);
    auto f = Open();
    f->CountyFileCombo()->setCurrentIndex(1);
    f->ChooseCountyFile(1);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].endsWith(" could not be found or loaded"));
    // The current file must stay the one whose records are shown. If the name had moved on to
    // FL086 despite the failed load, the Ok below would write Hillsborough's shelters over that
    // file.
    EXPECT_EQ(state.CurrentFile, "FL057.SHL");
    EXPECT_EQ(f->CountyFileCombo()->currentIndex(), 0);
    Type(*f, &R::Capacity, "77");
    f->ClickOk();
    // The edit went to the file it belongs to; the damaged one is untouched.
    EXPECT_TRUE(ReadAll(app.File("shelters/FL057.SHL")).contains("Capacity: 77    "));
    EXPECT_EQ(ReadAll(app.File("shelters/FL086.SHL")), tooMany);
}

// One deletion: the file's size and the shelter shown beforehand, and the position, count and
// caption expected afterwards.
struct DeleteCase {
    const char* name;
    int count;      // shelters in the file
    int shown;      // shelter shown when deleting
    int nowShown;   // CurrentShelter after
    int nowCount;   // ShelterCount after
    QString frame;  // Frame1 caption after
};

class ShelterDelete : public ShelterFormFixture, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ShelterDelete, Case)
{
    const DeleteCase& c = GetParam();
    // A case takes the first count entries, so neighbours always differ in name and a shift by one
    // place shows up.
    const char* all[] = {kNorth, kSouth, kEast, kSouth, kEast};
    QByteArray file = ShelterFile("FL086", "Miami-Dade", {});
    for (int i = 0; i < c.count; ++i)
        file += all[i];
    WriteShelters("FL086.SHL", file);
    auto f = Open();
    for (int i = 1; i < c.shown; ++i)
        f->ClickNext();
    ASSERT_EQ(state.CurrentShelter, c.shown);
    // Copied before the deletion, since the records move afterwards. The last shelter has no
    // follower, so an empty record stands in and the comparison below is skipped.
    const ShelterRec following = c.shown < c.count ? Rec(c.shown + 1) : ShelterRec();
    f->ClickDeleteShelter();
    ASSERT_EQ(reporter.questions.size(), 1);
    EXPECT_EQ(reporter.questions[0], "Are you sure you want to delete Shelter  " + QString::number(c.shown) + " ?");
    EXPECT_EQ(state.CurrentShelter, c.nowShown);
    EXPECT_EQ(state.ShelterCount, c.nowCount);
    EXPECT_EQ(f->Frame1()->title(), c.frame);
    EXPECT_EQ(f->windowTitle(), " Shelters for FL MIAMI-DADE          ");
    // Whichever shelter went, record 1 must still hold the county code, even when it was record 1
    // itself that was deleted.
    EXPECT_EQ(TrimBlanks(Rec(1).CountyCode), "FL086");
    if (c.shown < c.count) {
        // The follower has moved down into the deleted shelter's place: after deleting 1 of 3,
        // record 1 holds what record 2 held.
        EXPECT_EQ(Rec(c.shown).FacilityName, following.FacilityName);
    }
    EXPECT_TRUE(state.DataChanged);
}

// Deleting the first of three stays on number 1, now the old second. Deleting the last of five
// steps back to 4. Deleting the only one leaves an empty shelter in its place, so the count stays
// at 1 and does not fall to 0.
INSTANTIATE_TEST_SUITE_P(Shelters, ShelterDelete,
                         ::testing::Values(DeleteCase{"FirstOfThree", 3, 1, 1, 2, " Shelter  1 of  2"},
                                           DeleteCase{"LastOfFive", 5, 5, 4, 4, " Shelter  4 of  4"},
                                           DeleteCase{"OnlyShelter", 1, 1, 1, 1, " Shelter  1 of  1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShelterFormFixture, DeletingTheOnlyShelterSavesTheCountyAndOneEmptyShelter)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth}));
    auto f = Open();
    f->ClickDeleteShelter();
    f->ClickOk();
    const QList<QByteArray> lines = SavedLines("FL086.SHL");
    // The same 31 lines as a newly made county file, so the county survives the loss of its last
    // real shelter.
    ASSERT_EQ(lines.size(), 2 + 29);
    EXPECT_EQ(lines[0], "State/County FIPS: FL086");
    EXPECT_EQ(lines[2], QByteArray("Facility Name: ") + QByteArray(30, ' '));
}

// Lines before the file's first shelter fill the spare record; a deletion
// must not bring them back as the values of a shelter.
TEST_F(ShelterFormFixture, DeletingLeavesAnEmptyRecordRatherThanTheSpare)
{
    WriteShelters("FL086.SHL",
                  "Capacity: 999\r\nHazards: stray line\r\n" + ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    auto f = Open();
    // Confirms that the stray lines did reach the spare record; without that the checks below
    // would prove nothing.
    ASSERT_EQ(TrimBlanks(Rec(0).Capacity), "999");
    f->ClickDeleteShelter();  // shelter 1 of 2
    // Two shelters became one, so place 2 is vacant and must equal a newly constructed record,
    // neither the old South Gym nor a copy of the spare.
    EXPECT_EQ(Rec(2), ShelterRec());
    // The added shelter takes the vacated place 2, so anything left behind there would appear in
    // its boxes.
    f->ClickAddShelter();
    EXPECT_EQ(f->Box(&R::Capacity)->text(), "");
    EXPECT_EQ(f->Box(&R::Hazards)->text(), "");
    f->ClickDeleteShelter();  // the added one, the last
    f->ClickDeleteShelter();  // the only one left
    EXPECT_EQ(f->Box(&R::Capacity)->text(), "");
    f->ClickOk();
    EXPECT_FALSE(ReadAll(app.File("shelters/FL086.SHL")).contains("999"));
}

TEST_F(ShelterFormFixture, NoToTheDeleteQuestionKeepsEverything)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    auto f = Open();
    reporter.SetAnswer(false);
    f->ClickDeleteShelter();
    EXPECT_EQ(state.ShelterCount, 2);
    EXPECT_FALSE(state.DataChanged);
}

TEST_F(ShelterFormFixture, SteppingAndAddingEnableTheRightButtons)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    auto f = Open();
    EXPECT_FALSE(f->PreviousButton()->isEnabled());
    EXPECT_TRUE(f->NextButton()->isEnabled());
    f->ClickNext();
    EXPECT_EQ(f->Box(&R::FacilityName)->text(), FitField("South Gym", 30));
    EXPECT_TRUE(f->PreviousButton()->isEnabled());
    EXPECT_FALSE(f->NextButton()->isEnabled());
    EXPECT_TRUE(f->ClosedOption()->isChecked());
    f->ClickPrevious();
    EXPECT_TRUE(f->OpenOption()->isChecked());
    // Adding from shelter 1 of 2 appends at the end and moves there, so the new shelter is 3 of 3
    // and there is nothing to step on to.
    f->ClickAddShelter();
    EXPECT_EQ(state.ShelterCount, 3);
    EXPECT_EQ(state.CurrentShelter, 3);
    EXPECT_EQ(f->Frame1()->title(), " Shelter  3 of  3");
    EXPECT_EQ(f->Box(&R::FacilityName)->text(), "");
    EXPECT_FALSE(f->NextButton()->isEnabled());
    EXPECT_TRUE(state.DataChanged);
}

TEST_F(ShelterFormFixture, AddingBeyondTheRoomGrowsTheArray)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth}));
    auto f = Open();
    ASSERT_EQ(state.Shelters.size(), 302u);
    // Adds five more shelters than the spare room allows for, so the array has to be enlarged
    // while the editor is open.
    for (int i = 0; i < kShelterRoom + 5; ++i)
        f->ClickAddShelter();
    EXPECT_EQ(state.ShelterCount, 1 + kShelterRoom + 5);
    // The size must stay above the count, because the spare takes index 0 and the last shelter
    // therefore sits at index ShelterCount.
    EXPECT_GT(static_cast<int>(state.Shelters.size()), state.ShelterCount);
    // Typing into the last shelter shows that the boxes still write to the right record after the
    // array has grown.
    Type(*f, &R::FacilityName, "Overflow Hall");
    EXPECT_EQ(Rec(state.ShelterCount).FacilityName, FitField("Overflow Hall", 30));
}

TEST_F(ShelterFormFixture, PopulationBoxCutsOpensAndCounts)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    auto f = Open();
    f->ClickNext();  // South Gym, closed
    // A population of 0 does not open a closed shelter; only a number above it does, as the 12
    // below shows.
    Type(*f, &R::Population, "0");
    EXPECT_TRUE(f->ClosedOption()->isChecked());
    EXPECT_EQ(TrimBlanks(Rec(2).OpenStatus), "No");
    Type(*f, &R::Population, "12");
    EXPECT_TRUE(f->OpenOption()->isChecked());
    EXPECT_EQ(Rec(2).OpenStatus, "Yes  ");
    // The label follows the typing at once: North High was open already, and South Gym has just
    // been opened by its population.
    EXPECT_EQ(Stat(*f, ShelterStatLabel::HowManyOpen), "2 of the  2 Shelters are Open...");
    Type(*f, &R::Population, "123456");
    // The sixth digit is cut from the box. The record's field is six wide, so the five digits are
    // stored with one blank after them.
    EXPECT_EQ(f->PopulationBox()->text(), "12345");
    EXPECT_EQ(Rec(2).Population, "12345 ");
    EXPECT_TRUE(state.DataChanged);
}

// Closing a shelter clears only what the box shows. The record keeps its 100 people, so the total
// over all shelters stays 100, while the total over open ones falls to 0 because South Gym is
// closed too.
TEST_F(ShelterFormFixture, ClosedEmptiesTheBoxButTheRecordStillCounts)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    auto f = Open();
    f->ClosedOption()->click();
    EXPECT_EQ(f->PopulationBox()->text(), "");
    EXPECT_EQ(TrimBlanks(Rec(1).OpenStatus), "No");
    EXPECT_EQ(TrimBlanks(Rec(1).Population), "100");
    EXPECT_EQ(Stat(*f, ShelterStatLabel::PopulationAll), "100");
    EXPECT_EQ(Stat(*f, ShelterStatLabel::PopulationOpen), "0");
    EXPECT_TRUE(state.DataChanged);  // the shelter's state is an edit of its own
    f->OpenOption()->click();
    EXPECT_EQ(Rec(1).OpenStatus, "Yes  ");
}

TEST_F(ShelterFormFixture, MarkingAShelterOpenOrClosedAloneIsSavedByOk)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    {
        auto f = Open();
        f->ClickNext();
        f->OpenOption()->click();
        f->ClickOk();
    }
    EXPECT_TRUE(ReadAll(app.File("shelters/FL086.SHL")).contains("Facility Name: South Gym"));
    // A separate state is filled from the disk, so the check does not depend on what the editor
    // left in memory. LoadShelterFile returns false when the file was loaded.
    SheltersState reread;
    ASSERT_FALSE(LoadShelterFile(reread, app.Path(), "FL086.SHL", reporter));
    EXPECT_TRUE(IsShelterOpen(reread.Shelters[2]));
    {
        auto f = Open();
        f->ClosedOption()->click();
        f->ClickCancel();  // asks, and the answer (Yes) saves
    }
    ASSERT_FALSE(LoadShelterFile(reread, app.Path(), "FL086.SHL", reporter));
    EXPECT_FALSE(IsShelterOpen(reread.Shelters[1]));
}

// A save that fails (here the shelters folder has gone) reports it and keeps
// the window open with the edits, whichever way the window was to close.
TEST_F(ShelterFormFixture, FailedSaveKeepsTheWindowAndTheEdits)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth}));
    auto f = Open();
    Type(*f, &R::ContactName, "Pat Lee");
    QDir dir(app.Path());
    // Moving the folder away makes the file's path invalid, so the save cannot open it. Moving it
    // back later lets the very same edits be saved.
    ASSERT_TRUE(dir.rename("shelters", "shelters-away"));
    f->ClickOk();
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].endsWith(" could not be saved to disk - No such file or directory"))
        << reporter.messages[0].toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(state.DataChanged);
    // The menus stay off because the window is still open; turning them on belongs to closing it.
    EXPECT_FALSE(menusOn);
    reporter.SetAnswer(true);
    // Cancel asks once, the answer is Yes, and the save it starts fails as well. That gives the
    // second message and leaves the window up.
    f->ClickCancel();
    EXPECT_EQ(reporter.questions.size(), 1);
    EXPECT_EQ(reporter.messages.size(), 2);
    EXPECT_TRUE(f->isVisible());
    pick = CountyIndex("FL057");
    f->ClickAddCounty();  // the pending edits cannot be saved: nothing is replaced
    EXPECT_EQ(reporter.messages.size(), 3);
    EXPECT_EQ(state.CurrentFile, "FL086.SHL");
    EXPECT_EQ(TrimBlanks(Rec(1).ContactName), "Pat Lee");
    // With the folder back, Ok succeeds using the edits still in memory, which proves that none of
    // the three failed attempts dropped them.
    ASSERT_TRUE(dir.rename("shelters-away", "shelters"));
    f->ClickOk();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(menusOn);
    EXPECT_TRUE(ReadAll(app.File("shelters/FL086.SHL")).contains("Contact Name: Pat Lee"));
}

// Typing into the part box should change the total box; both are given as pointers to record
// fields.
struct TotalCase {
    const char* name;
    QString R::*part;
    QString typed;
    QString R::*total;
    QString shown;  // the total's box afterwards
};

class ShelterTotals : public ShelterFormFixture, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(ShelterTotals, Case)
{
    // The staff parts add up to the given total: 5 + 3 + 90 = 98. School staff and the new
    // registrations and meals are left out, and count as 0 in the sums below.
    const TotalCase& c = GetParam();
    WriteShelters("FL086.SHL",
                  ShelterFile("FL086", "Miami-Dade",
                              {"Facility Name: A\r\nRegisters Prev Tot: 50\r\nMeals Prev Tot: 99990\r\n"
                               "ARC Staff: 5\r\nSoc Svcs Staff: 3\r\nVolunteer Staff: 90\r\nTotal Staff: 98\r\n"}));
    auto f = Open();
    Type(*f, c.part, c.typed);
    EXPECT_EQ(f->Box(c.total)->text(), c.shown);
    // The record holds the same text as the box, padded with blanks to the width of the field.
    EXPECT_EQ(Rec(1).*c.total, FitField(c.shown, FieldWidth(c.total)));
}

// A sum keeps a leading blank while it fits: 50 + 10 gives " 60", and 99990 + 5 gives " 99995",
// which fills six places. 99990 + 10 is already six digits, so the blank goes; likewise staff 98 +
// 2 = 100 in three places. A total typed by hand is not recalculated from its parts, so 7 stays 7.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ShelterTotals,
    ::testing::Values(TotalCase{"NewRegistrations", &R::NewRegisters, "10", &R::RegistersTotal, " 60"},
                      TotalCase{"PreviousRegistrations", &R::RegistersPrevTotal, "7", &R::RegistersTotal, " 7"},
                      TotalCase{"Meals", &R::MealsThisPeriod, "5", &R::MealsTotal, " 99995"},
                      // One digit more than the field holds with its blank.
                      TotalCase{"MealsDropTheBlank", &R::MealsThisPeriod, "10", &R::MealsTotal, "100000"},
                      TotalCase{"Staff", &R::SchoolStaff, "1", &R::TotalStaff, " 99"},
                      TotalCase{"StaffDropTheBlank", &R::SchoolStaff, "2", &R::TotalStaff, "100"},
                      TotalCase{"TotalTypedIsKept", &R::TotalStaff, "7", &R::TotalStaff, "7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShelterFormFixture, TotalTooLargeForItsFieldIsRefused)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade",
                                           {"Facility Name: A\r\nVolunteer Staff: 999\r\nTotal Staff: 999\r\n"}));
    auto f = Open();
    // 999 + 1 = 1000 needs four places in a three-place field. The sum is refused with a message,
    // and both the box and the record keep the old total, not a cut-off one.
    Type(*f, &R::ArcStaff, "1");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], "The number entered is incorrect");
    EXPECT_EQ(Rec(1).TotalStaff, "999");
    EXPECT_EQ(f->Box(&R::TotalStaff)->text(), "999");
}

struct PercentCase {
    const char* name;
    const char* population;
    const char* capacity;
    QString percent;
};

class ShelterPercentShown : public ShelterFormFixture, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(ShelterPercentShown, Case)
{
    const PercentCase& c = GetParam();
    // The joined text is a temporary, and constData() points into it. It lives until the end of
    // this whole statement, by which time ShelterFile has copied the characters.
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade",
                                           {(QByteArray("Facility Name: A\r\nOpen: Yes\r\nPopulation: ") +
                                             c.population + "\r\nCapacity: " + c.capacity + "\r\n")
                                                .constData()}));
    auto f = Open();
    EXPECT_EQ(Stat(*f, ShelterStatLabel::PercentThis), c.percent);
    EXPECT_TRUE(reporter.messages.isEmpty());
}

// A zero or blank capacity gives n/a with no division and no error message. A shelter over its
// capacity is not capped at 100: 150 people for 100 places show as 150 %.
INSTANTIATE_TEST_SUITE_P(Shelter, ShelterPercentShown,
                         ::testing::Values(PercentCase{"ZeroCapacity", "10", "0", "n/a"},
                                           PercentCase{"BlankCapacity", "10", " ", "n/a"},
                                           PercentCase{"OverFull", "150", "100", "150 %"},
                                           PercentCase{"Half", "50", "100", "50 %"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShelterFormFixture, PercentBeyondTheRangeIsReportedAndLaterLabelsKeepTheirText)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth}));
    auto f = Open();
    EXPECT_EQ(Stat(*f, ShelterStatLabel::HowManyOpen), "1 of the  1 Shelters are Open...");
    // North High's 100 people for 1 place make 10000 %, which is still within range, so no message
    // comes from this step.
    Type(*f, &R::Capacity, "1");
    // The keys give 4, 40 and 400 people for 1 place, so 400 %, 4000 % and 40000 %. Only the last
    // is out of range, hence exactly one message. The population total is updated before the
    // percent fails and so does reach 400.
    Type(*f, &R::Population, "400");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], "The number entered is incorrect");
    EXPECT_EQ(Stat(*f, ShelterStatLabel::PopulationAll), "400");
    // Typed a key at a time: the last percent that could be shown stays.
    EXPECT_EQ(Stat(*f, ShelterStatLabel::PercentThis), "4000 %");
}

TEST_F(ShelterFormFixture, OkSavesWithoutAskingAndCancelAsks)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth}));
    {
        auto f = Open();
        Type(*f, &R::ContactName, "Pat Lee");
        f->ClickOk();
        EXPECT_TRUE(reporter.questions.isEmpty());
        EXPECT_TRUE(ReadAll(app.File("shelters/FL086.SHL")).contains("Contact Name: Pat Lee"));
        EXPECT_TRUE(menusOn);
    }
    // No runs first and must leave the name out of the file; Yes then writes its own name. Each
    // pass opens a new editor, and both answers close it and turn the menus on again.
    for (bool yes : {false, true}) {
        reporter.questions.clear();
        reporter.SetAnswer(yes);
        auto f = Open();
        const QString name = yes ? "Kept Name" : "Lost Name";
        Type(*f, &R::ContactName, name);
        f->ClickCancel();
        ASSERT_EQ(reporter.questions.size(), 1);
        EXPECT_EQ(reporter.questions[0], "Some data has changed..do you wish to save?");
        EXPECT_EQ(ReadAll(app.File("shelters/FL086.SHL")).contains(name.toLatin1()), yes) << name.toStdString();
        EXPECT_TRUE(menusOn);
    }
}

TEST_F(ShelterFormFixture, TypingIntoAFileWithoutSheltersMakesTheShelterPartOfIt)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {}));
    auto f = Open();
    // The file has a header only, yet the boxes accept typing. The first edit must make the count
    // 1, or Ok would write the header and lose the shelter.
    EXPECT_EQ(state.ShelterCount, 0);
    Type(*f, &R::FacilityName, "First Hall");
    f->ClickOk();
    EXPECT_TRUE(ReadAll(app.File("shelters/FL086.SHL")).contains("Facility Name: First Hall"));
}

TEST_F(ShelterFormFixture, ListHidesTheEditorWhileItIsOpen)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    auto f = Open();
    f->ClickNext();
    f->ClickList();
    EXPECT_TRUE(listShown);
    EXPECT_TRUE(editorHiddenDuringList);
    EXPECT_TRUE(f->isVisible());
    // Hiding and showing the editor must not reload the file or go back to shelter 1.
    EXPECT_EQ(state.CurrentShelter, 2);
    EXPECT_EQ(f->Box(&R::FacilityName)->text(), FitField("South Gym", 30));
}

// Fault: the Status List hid the modal editor, and hiding a modal dialog
// ends its exec(): when the list closed the editor was gone, its unsaved
// edits with it, without the save question (and the main menus stayed off).
TEST_F(ShelterFormFixture, StatusListReturnsToTheModalEditorWithItsEdits)
{
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    auto f = Make();
    // Whatever stays open past its time is closed, so that a failure ends.
    QTimer watchdog;
    // The timer repeats, so if the list and the editor are both stuck, one is closed on each
    // timeout until the nested exec() calls have all returned.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    watchdog.start(10000);

    QString listTitle;
    bool listWasModalOverHiddenEditor = false;
    // Filled in while the editor is still running and checked after it has closed. Seen stays
    // false if the editor never came back, which separates that failure from wrong values.
    struct {
        bool Seen = false, Visible = false, Modal = false, Changed = false;
        int Shelter = 0;
        QString Name, Contact;
    } afterList;
    showList = [&](ShelterForm& editor) {
        // The list as the editor's Status List shows it: modal, closed by
        // the user with its Close button.
        ShelterListForm list(nullptr, state, reporter, {});
        // Queued before exec() because that call blocks; the timer fires once the list's own event
        // loop is running. Using the list as context drops the call should the list be destroyed
        // first.
        QTimer::singleShot(0, &list, [&] {
            listTitle = list.windowTitle();
            listWasModalOverHiddenEditor = QApplication::activeModalWidget() == &list && !editor.isVisible();
            list.CloseButton()->click();
        });
        list.exec();
        // What the user sees once the list has closed, and then Cancel.
        QTimer::singleShot(0, &editor, [&] {
            afterList.Seen = true;
            afterList.Visible = editor.isVisible();
            afterList.Modal = QApplication::activeModalWidget() == &editor;
            afterList.Shelter = state.CurrentShelter;
            afterList.Name = editor.Box(&R::FacilityName)->text();
            afterList.Contact = editor.Box(&R::ContactName)->text();
            afterList.Changed = state.DataChanged;
            reporter.SetAnswer(true);
            editor.CancelButton()->click();
        });
    };
    QTimer::singleShot(0, f.get(), [&] {
        f->NextButton()->click();
        Type(*f, &R::ContactName, "Pat Lee");
        // This click does not return until the list has been closed, as the hook runs the list's
        // exec() inside it.
        f->ListButton()->click();
    });
    // Must return only after the Cancel queued in the hook. If hiding the editor ended this loop,
    // the call would return early with the edits unsaved.
    f->exec();

    EXPECT_TRUE(listShown);
    EXPECT_TRUE(listWasModalOverHiddenEditor);
    EXPECT_TRUE(listTitle.startsWith(" Shelters for FL MIAMI-DADE")) << listTitle.toStdString();
    ASSERT_TRUE(afterList.Seen) << "the editor did not come back after the list";
    EXPECT_TRUE(afterList.Visible);
    EXPECT_TRUE(afterList.Modal);
    EXPECT_EQ(afterList.Shelter, 2);
    EXPECT_EQ(afterList.Name, FitField("South Gym", 30));
    EXPECT_EQ(afterList.Contact, "Pat Lee") << "the box as it was typed";
    EXPECT_TRUE(afterList.Changed);
    // Cancel asked the usual question, and Yes saved the edit.
    ASSERT_EQ(reporter.questions.size(), 1);
    EXPECT_EQ(reporter.questions[0], "Some data has changed..do you wish to save?");
    EXPECT_TRUE(ReadAll(app.File("shelters/FL086.SHL")).contains(QByteArray("Contact Name: Pat Lee")));
    EXPECT_TRUE(menusOn);
    EXPECT_FALSE(f->isVisible());
}

// The shipped parish files are a sample set: the editor's caption and the
// Status List's say SAMPLE DATA first; a county file of real shelters made
// afterwards does not.
TEST_F(ShelterFormFixture, SampleFilesSaySampleDataInTheCaptions)
{
    CopyShipped("LA051.SHL");
    CopyShipped("LA071.SHL");
    QStringList listTitles;
    showList = [&](ShelterForm&) {
        ShelterListForm list(nullptr, state, reporter, {});
        // The caption is set when the list is constructed, so it can be read without showing the
        // list.
        listTitles << list.windowTitle();
    };
    auto f = Open();
    // LA051 sorts before LA071, so it is the file opened first.
    ASSERT_EQ(state.CurrentFile, "LA051.SHL");
    EXPECT_EQ(f->windowTitle(), "SAMPLE DATA - Shelters for LA " + FitField("JEFFERSON", 20));
    f->ClickList();
    f->CountyFileCombo()->setCurrentIndex(1);
    f->ChooseCountyFile(1);
    ASSERT_EQ(state.CurrentFile, "LA071.SHL");
    EXPECT_EQ(f->windowTitle(), "SAMPLE DATA - Shelters for LA " + FitField("ORLEANS", 20));
    f->ClickList();
    pick = CountyIndex("FL086");
    ASSERT_GE(pick, 0);
    f->ClickAddCounty();
    EXPECT_EQ(f->windowTitle(), " Shelters for FL " + FitField("MIAMI-DADE", 20));
    f->ClickList();
    // One caption for each ClickList, in order: the two sample parishes, then the new county. The
    // last check shows that the sample mark is dropped when the file changes and does not stick to
    // the session.
    ASSERT_EQ(listTitles.size(), 3);
    EXPECT_TRUE(listTitles[0].startsWith("SAMPLE DATA - Shelters for LA JEFFERSON ")) << listTitles[0].toStdString();
    EXPECT_TRUE(listTitles[1].startsWith("SAMPLE DATA - Shelters for LA ORLEANS ")) << listTitles[1].toStdString();
    EXPECT_TRUE(listTitles[2].startsWith(" Shelters for FL MIAMI-DADE ")) << listTitles[2].toStdString();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
}

// Fault: the boxes were given their blank-padded fields and left with the
// cursor after the padding, so a box narrower than its text showed its end
// ("ative, not a real shelter", " generator", "cess").
TEST_F(ShelterFormFixture, BoxesShowTheStartOfTheirText)
{
    CopyShipped("LA051.SHL");
    // A second copy of the file, loaded apart from the editor, to compare the records with at the
    // end.
    SheltersState read;
    ASSERT_FALSE(LoadShelterFile(read, app.Path(), "LA051.SHL", reporter));
    auto f = Open();
    ASSERT_EQ(state.ShelterCount, read.ShelterCount);
    ASSERT_GE(state.ShelterCount, 2);
    for (int k = 1; k <= 2; ++k) {
        if (k > 1)
            f->ClickNext();
        // Rendering the form also settles its layout, so the box widths and cursor rectangles
        // measured below are the real ones.
        f->grab();  // painted, as the user sees it
        for (QString R::*field : {&R::Hazards, &R::FacilitiesAvailable, &R::SpecialNeeds, &R::FacilityName}) {
            QLineEdit* box = f->Box(field);
            const QString name = box->text().trimmed();
            EXPECT_EQ(box->text(), DisplayText(Rec(k).*field)) << "the box holds the whole field";
            EXPECT_EQ(box->cursorPosition(), 0) << name.toStdString();
            // The cursor, and with it the view, at the left edge of the box.
            EXPECT_LT(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 10) << name.toStdString();
        }
        // The shipped hazards text is wider than its box: the case at issue.
        QLineEdit* hazards = f->Box(&R::Hazards);
        // If the text fitted its box, the view could not scroll and the cursor checks would pass
        // whatever the form did.
        EXPECT_GT(hazards->fontMetrics().horizontalAdvance(hazards->text().trimmed()), hazards->width());
        for (QLineEdit* box : f->findChildren<QLineEdit*>())
            EXPECT_EQ(box->cursorPosition(), 0) << box->text().toStdString();
    }
    // Filling the boxes, moving their cursors and stepping to the next shelter must not count as
    // edits, or Cancel would ask to save a file nobody changed.
    EXPECT_FALSE(state.DataChanged);
    for (int k = 1; k <= state.ShelterCount; ++k)
        EXPECT_EQ(Rec(k), read.Shelters[static_cast<size_t>(k)]) << "shelter " << k << " unchanged";
}

TEST_F(ShelterFormFixture, AddingAnExistingCountyFileLoadsIt)
{
    WriteShelters("FL057.SHL", ShelterFile("FL057", "Hillsborough", {kSouth}));
    WriteShelters("FL086.SHL", ShelterFile("FL086", "Miami-Dade", {kNorth, kSouth}));
    auto f = Open();
    Type(*f, &R::Capacity, "321");  // saved without asking before the picker
    pick = CountyIndex("FL086");
    // The pending edit is written to FL057 first, and then the existing FL086 file is loaded, not
    // replaced by an empty one: both its shelters are there, and the combo still has two entries.
    f->ClickAddCounty();
    EXPECT_TRUE(reporter.questions.isEmpty());
    EXPECT_TRUE(ReadAll(app.File("shelters/FL057.SHL")).contains("Capacity: 321"));
    EXPECT_EQ(state.CurrentFile, "FL086.SHL");
    EXPECT_EQ(state.ShelterCount, 2);
    EXPECT_EQ(f->CountyFileCombo()->currentIndex(), 1);
    EXPECT_EQ(f->CountyFileCombo()->count(), 2);
    pick = -1;  // the picker cancelled: nothing changes
    f->ClickAddCounty();
    EXPECT_EQ(state.CurrentFile, "FL086.SHL");
}

}  // namespace
