// The storm-file dialog and the setup window under the offscreen platform.

#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/ui/AdvyFileForm.h"
#include "core/ui/SetupForm.h"
#include "support/TestSupport.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_mainwindow_dialogs";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Records what the dialog asks of the main window; loads for real.
struct RecordingHost : StormFileHost {
    explicit RecordingHost(CoreState& core) : core(core) {}
    bool LoadStorm(const QString& path, bool overlayPlot, bool recentFile) override
    {
        loads << QFileInfo(path).fileName() + (overlayPlot ? "+overlay" : "") + (recentFile ? "+recent" : "");
        return LoadStormFile(core, path, reporter).Loaded;
    }
    void ApplyBasin() override { SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir); }
    void SaveCurrentAsOverlay() override {}
    void SetMapBoundaries(int mode) override { extents << mode; }
    void SetDisplayMode(int mode) override { displayMode = mode; }
    void UpdateMenuChecks() override {}
    void DoStandardPlot() override { ++plots; }
    void ResetEvacCategories() override { ++resets; }
    void ClearEnvelopeRegion() override {}
    CoreState& core;
    RecordingReporter reporter;
    QStringList loads;
    QList<int> extents;
    int displayMode = 0, plots = 0, resets = 0;
};

// A storm file of one advisory line (name line plus one line of bytes).
void WriteStorm(const QString& path, const QString& name)
{
    AdvyRec a;
    a.StormName = name.leftJustified(12);
    a.AdvyKind = 1;
    a.AdvyNumber = 1;
    a.StormType = 2;
    a.AdvyMonth = 8;
    a.AdvyDay = 29;
    a.AdvyHour = 9;
    a.MoveDir = 0;
    a.MoveSpeed = 13;
    a.Points[0] = AdvyPointRec{130, 28.8f, 89.6f, {90, 90, 50, 80}, {110, 100, 75, 100}, {200, 200, 150, 180}};
    std::vector<AdvyRec> recs(kMaxAdvys + 1);
    recs[1] = a;
    const std::optional<QByteArray> bytes = BuildStormFileBytes(recs, 1, 1);
    ASSERT_TRUE(bytes.has_value());
    testsupport::WriteAll(path, *bytes);
}

class StormFileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        core.AppDir = dir.Path();
        for (const char* n : {"A_2004.stm", "B_2005.stm", "K_2005.stm", "T03_2005.stm", "Z01_2005.stm"})
            WriteStorm(dir.File(QStringLiteral("data/") + n), QString(n).left(1));
        QDir().mkpath(dir.File("dataepac"));
        SetBasinParameters(core.Basin, 1, core.AppDir);
        auto& r = core.Settings.Config2.RecentFiles;
        r[1] = RecentFileRec{QString("A_2004.STM").leftJustified(19), 1, "A           ", 1};
        r[2] = RecentFileRec{QString("B_2005.STM").leftJustified(19), 1, "B           ", 1};
        r[3] = RecentFileRec{QString("K_2005.STM").leftJustified(19), 1, "K           ", 1};
    }
    testsupport::TempAppDir dir;
    CoreState core;
};

TEST_F(StormFileDialog, ListsNewestYearFirst)
{
    RecordingHost host(core);
    AdvyFileForm form(core, host, false);
    EXPECT_EQ(form.windowTitle(), "MAROVANE Advisory Files (ATLANTIC)");
    // Each file name is followed by its storm's name, year and advisory count.
    QStringList shown;
    for (int i = 0; i < form.List()->count(); ++i)
        shown << form.List()->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"K_2005.STM   K 2005, 1 advisory", "B_2005.STM   B 2005, 1 advisory",
                                  "Z01_2005.STM   Z 2005, 1 advisory", "T03_2005.STM   T 2005, 1 advisory",
                                  "A_2004.STM   A 2004, 1 advisory"}));
    EXPECT_EQ(form.List()->currentRow(), -1);
    EXPECT_FALSE(form.OverlayChosen());
}

// The folder tree opens on the basin's data folder; a shipped storm file
// reads with its name, year and advisory count, and a file that is no storm
// file shows its name alone.
TEST_F(StormFileDialog, TreeStartsAtTheDataFolderAndFilesShowTheirStorm)
{
    QDir().mkpath(dir.File("docs"));
    // The real Katrina file of the shipped data in place of the one-line fixture.
    ASSERT_TRUE(QFile::remove(dir.File("data/K_2005.stm")));
    ASSERT_TRUE(QFile::copy(testsupport::SourceAppDir() + "/data/K_2005.STM", dir.File("data/K_2005.stm")));
    testsupport::WriteAll(dir.File("data/X_2006.stm"), QByteArray());
    RecordingHost host(core);
    AdvyFileForm form(core, host, false);
    auto* tree = form.findChild<QTreeView*>("AdvyFile_DirList");
    ASSERT_NE(tree, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(QDir::cleanPath(model->filePath(tree->currentIndex())), QDir::cleanPath(dir.File("data")));
    EXPECT_TRUE(tree->isExpanded(tree->currentIndex().parent())) << "the program folder is open";

    ASSERT_EQ(form.List()->count(), 6);
    EXPECT_EQ(form.List()->item(0)->text(), "X_2006.STM");
    EXPECT_EQ(form.List()->item(1)->text(), "K_2005.STM   KATRINA 2005, 28 advisories");
    // The label names the file, not the storm details (a key shows the
    // current item's details before it moves).
    form.List()->setCurrentRow(1);
    QTest::keyClick(form.List(), Qt::Key_Down);
    const QString label = form.InfoLabel()->text();
    EXPECT_TRUE(label.contains(QDir::cleanPath(dir.File("data")) + "/K_2005.STM")) << label.toStdString();
    EXPECT_FALSE(label.contains("advisories")) << label.toStdString();
}

// The tree holds every folder, not only the five data folders: a storm
// file kept in a season folder under data or anywhere outside the program
// folder is listed and loads. It is not made a recent file (those name
// files of the basin folders).
TEST_F(StormFileDialog, StormFilesOutsideTheDataFoldersOpen)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString season = dir.File("data/2005");
    WriteStorm(season + "/R_2005.stm", "R");
    WriteStorm(elsewhere.filePath("mail/W_2004.stm"), "W");
    QDir().mkpath(dir.File("docs"));
    RecordingHost host(core);
    AdvyFileForm form(core, host, false);
    auto* tree = form.findChild<QTreeView*>("AdvyFile_DirList");
    ASSERT_NE(tree, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    // The model reads folders on a worker thread: wait for the listing.
    const auto children = [&](const QString& path, const QStringList& expected) {
        const QModelIndex at = model->index(path);
        model->fetchMore(at);
        QStringList names;
        // The comparison after the wait says what was listed when it fails.
        (void)QTest::qWaitFor(
            [&] {
                names.clear();
                for (int r = 0; r < model->rowCount(at); ++r)
                    names << model->fileName(model->index(r, 0, at));
                names.sort();
                return names == expected;
            },
            5000);
        return names;
    };
    const QStringList programFolders{"data", "dataepac", "docs"};
    EXPECT_EQ(children(dir.Path(), programFolders), programFolders);
    EXPECT_EQ(children(dir.File("data"), {"2005"}), QStringList{"2005"});
    EXPECT_EQ(children(elsewhere.path(), {"mail"}), QStringList{"mail"});

    // Clicking the season folder lists its file, which loads.
    const QModelIndex seasonIndex = model->index(season);
    ASSERT_TRUE(seasonIndex.isValid());
    tree->scrollTo(seasonIndex);
    emit tree->clicked(seasonIndex);
    EXPECT_EQ(form.Folder(), QDir::cleanPath(season));
    ASSERT_EQ(form.List()->count(), 1);
    form.List()->setCurrentRow(0);
    form.LoadSelected();
    EXPECT_EQ(host.loads, QStringList{"R_2005.stm"});
    EXPECT_EQ(core.AdvyCount, 1);
    EXPECT_EQ(core.Settings.Config2.RecentFiles[1].FileName.trimmed(), "A_2004.STM");

    // And one from a folder outside the program folder.
    AdvyFileForm again(core, host, false);
    emit again.findChild<QTreeView*>("AdvyFile_DirList")
        ->clicked(qobject_cast<QFileSystemModel*>(again.findChild<QTreeView*>("AdvyFile_DirList")->model())
                      ->index(elsewhere.filePath("mail")));
    ASSERT_EQ(again.List()->count(), 1);
    again.List()->setCurrentRow(0);
    again.LoadSelected();
    EXPECT_EQ(host.loads.last(), "W_2004.stm");
    EXPECT_EQ(core.ActiveStormFile, elsewhere.filePath("mail/W_2004.stm"));
}

TEST_F(StormFileDialog, StandardLoadShiftsTheRecentFiles)
{
    RecordingHost host(core);
    AdvyFileForm form(core, host, false);
    form.List()->setCurrentRow(0);  // K_2005.STM
    form.LoadSelected();
    EXPECT_EQ(host.loads, QStringList{"K_2005.stm"});
    auto& r = core.Settings.Config2.RecentFiles;
    // The entry keeps the file's real name, so it reopens the very file.
    EXPECT_EQ(r[1].FileName.trimmed(), "K_2005.stm");
    EXPECT_EQ(r[2].FileName.trimmed(), "A_2004.STM");
    EXPECT_EQ(r[3].FileName.trimmed(), "B_2005.STM");
    EXPECT_EQ(r[1].Advy, 1);
    EXPECT_EQ(host.extents, QList<int>{6});
    EXPECT_EQ(host.displayMode, 1);
    EXPECT_EQ(host.plots, 1);
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(core.AdvyCount, 1);
}

TEST_F(StormFileDialog, AFailedLoadLeavesTheRecentFiles)
{
    RecordingHost host(core);
    AdvyFileForm form(core, host, false);
    form.List()->setCurrentRow(2);  // Z01_2005.STM, gone after the list was made
    ASSERT_TRUE(QFile::remove(dir.File("data/Z01_2005.stm")));
    form.LoadSelected();
    EXPECT_EQ(core.Settings.Config2.RecentFiles[1].FileName.trimmed(), "A_2004.STM");
    EXPECT_EQ(host.reporter.messages.size(), 1);
}

TEST_F(StormFileDialog, EnterKeepsTheExtentAndStillResetsCategories)
{
    RecordingHost host(core);
    AdvyFileForm form(core, host, false);
    form.List()->setCurrentRow(1);  // B_2005.STM
    QTest::keyClick(form.List(), Qt::Key_Return);
    EXPECT_EQ(host.loads, QStringList{"B_2005.stm"});
    EXPECT_TRUE(host.extents.isEmpty());
    EXPECT_EQ(host.resets, 1);
    // Enter on the file in use only closes the dialog.
    RecordingHost again(core);
    AdvyFileForm second(core, again, false);
    second.List()->setCurrentRow(1);
    QTest::keyClick(second.List(), Qt::Key_Return);
    EXPECT_TRUE(again.loads.isEmpty());
}

TEST_F(StormFileDialog, OverlayOfTheFileInUseOnlyCloses)
{
    RecordingHost host(core);
    ASSERT_TRUE(host.LoadStorm(dir.File("data/K_2005.stm"), false, false));
    host.loads.clear();
    AdvyFileForm form(core, host, true);
    EXPECT_TRUE(form.OverlayChosen());
    form.List()->setCurrentRow(0);
    form.LoadSelected();
    EXPECT_TRUE(host.loads.isEmpty());
    EXPECT_EQ(host.plots, 0);
}

TEST_F(StormFileDialog, BasinChosenThenCancelledStays)
{
    RecordingHost host(core);
    AdvyFileForm form(core, host, false);
    form.findChild<QRadioButton*>("BasinOption(1)")->click();
    EXPECT_EQ(core.ActiveBasin, 2);
    EXPECT_EQ(form.windowTitle(), "MAROVANE Advisory Files (EAST PACIFIC)");
    EXPECT_EQ(form.List()->count(), 0);
    form.reject();
    EXPECT_EQ(core.ActiveBasin, 2);
    // With nothing chosen, Load only resets the categories.
    form.LoadSelected();
    EXPECT_TRUE(host.loads.isEmpty());
    EXPECT_EQ(host.resets, 1);
}

TEST_F(StormFileDialog, RecentMenuSwapsAndSwitchesBasin)
{
    RecordingHost host(core);
    LoadRecentStormFile(core, host, 2);  // entry 3: K_2005.STM
    auto& r = core.Settings.Config2.RecentFiles;
    EXPECT_EQ(r[1].FileName.trimmed(), "K_2005.STM");
    EXPECT_EQ(r[2].FileName.trimmed(), "B_2005.STM");
    EXPECT_EQ(r[3].FileName.trimmed(), "A_2004.STM");
    EXPECT_EQ(host.loads, QStringList{"K_2005.stm+recent"});  // the real file, found whatever its case
    EXPECT_EQ(host.resets, 1);
}

class Setup : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        states.resize(3);
        states[1] = StateRec{QString("LOUISIANA").leftJustified(15), "LA"};
        states[2] = StateRec{QString("MISSISSIPPI").leftJustified(15), "MS"};
        for (const char* n : {"JEFFERSON", "ORLEANS", "ST. BERNARD"}) {
            CountyRec c;
            c.StateIdx = 1;
            c.CountyCode = "LA051";
            c.CountyName = QString(n).leftJustified(20);
            counties.push_back(c);
        }
        ctx.Counties = &counties;
        ctx.States = &states;
        ctx.SelectedCountyCount = &selected;
        ctx.AlertEvacLoc = &alertLoc;
        ctx.AlertEnabled = &alertEnabled;
    }
    template <class T>
    T* Find(SetupForm& f, const char* name)
    {
        T* w = f.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    CoreState core;
    std::vector<StateRec> states;
    std::vector<CountyRec> counties;
    int16_t selected = 0, alertLoc = -1, alertEnabled = -1;
    SetupContext ctx;
};

TEST_F(Setup, CustomZoneOpensFilledAndOtherZoneClearsIt)
{
    core.Settings.Config2.TimeZoneCode = 11;
    core.Settings.Config2.UserTZOffset = -5;
    core.Settings.Config2.UserTZLabel = "CDT";
    SetupForm form(core, nullptr, ctx);
    EXPECT_EQ(form.Tabs()->tabText(form.Tabs()->currentIndex()), "Localities");
    auto* abbrev = Find<QLineEdit>(form, "CustomAbbrevTxt");
    auto* offset = Find<QLineEdit>(form, "CustomOffsetTxt");
    EXPECT_EQ(abbrev->text(), "CDT");
    EXPECT_EQ(offset->text(), "-5");
    EXPECT_TRUE(abbrev->isEnabled());
    Find<QRadioButton>(form, "OptionEasternTime")->setChecked(true);
    EXPECT_FALSE(abbrev->isEnabled());
    Find<QPushButton>(form, "SetupOKBtn")->click();
    EXPECT_EQ(core.Settings.Config2.TimeZoneCode, 2);
    EXPECT_EQ(core.Settings.Config2.UserTZOffset, 0);
    EXPECT_EQ(core.Settings.Config2.UserTZLabel, "   ");
    // Empty boxes store their defaults; a firewall without address stays off.
    EXPECT_EQ(core.Settings.Config2.TextEditorPath, "none");
    EXPECT_EQ(core.Settings.Config3.AcrobatReaderPath, "none");
    EXPECT_EQ(core.Settings.Ftp.FirewallIP, "NONE");
    EXPECT_EQ(core.Settings.Ftp.BehindFirewall, 0);
}

// Fault: the Misc. page asked for ".exe" files and Adobe Acrobat Reader.
TEST_F(Setup, ProgramPathsSpeakOfThisDesktop)
{
    SetupForm form(core, nullptr, ctx);
    QStringList texts;
    for (const QGroupBox* g : form.findChildren<QGroupBox*>())
        texts << g->title();
    for (const QLabel* l : form.findChildren<QLabel*>())
        texts << l->text();
    for (const QString& t : texts)
        for (const char* word : {".exe", "Acrobat", "AcroRd32", "Windows", "Win95"})
            EXPECT_FALSE(t.contains(QLatin1String(word), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_TRUE(texts.contains("PDF Viewer program  (empty: the desktop's default PDF viewer)  "));
    EXPECT_TRUE(texts.contains("Text Editor program  (empty: the desktop's default text editor)  "));
}

// Fault: on the Colors page each swatch stood in the next column, beside the
// option of another colour, so every swatch read as one row off.
TEST_F(Setup, EachColourSwatchSitsBesideItsOwnOption)
{
    SetupForm form(core, nullptr, ctx);
    form.resize(1280, 450);
    form.show();
    for (int i = 0; i < form.Tabs()->count(); ++i)
        if (form.Tabs()->tabText(i) == "Colors")
            form.Tabs()->setCurrentIndex(i);
    QApplication::processEvents();
    const char* swatches[11] = {"LandPicture",   "WaterPicture",  "Picture34KT",   "Picture50KT",
                                "Picture64KT",   "MEOW35Picture", "MEOW50Picture", "MEOW65Picture",
                                "MEOW80Picture", "MEOW95Picture", "MEOW110Picture"};
    QList<QRadioButton*> options;
    for (int s = 0; s < 11; ++s)
        options << Find<QRadioButton>(form, QStringLiteral("Option1(%1)").arg(s).toLatin1().constData());
    for (int s = 0; s < 11; ++s) {
        auto* swatch = form.findChild<QFrame*>(QLatin1String(swatches[s]));
        ASSERT_NE(swatch, nullptr) << swatches[s];
        const QRect sw(swatch->mapTo(&form, QPoint(0, 0)), swatch->size());
        const QRect own(options[s]->mapTo(&form, QPoint(0, 0)), options[s]->size());
        // On its option's row, just right of the option's caption.
        EXPECT_NEAR(sw.center().y(), own.center().y(), own.height() / 2) << swatches[s];
        const int captionEnd = own.left() + options[s]->sizeHint().width();
        EXPECT_GE(sw.left(), captionEnd - 2) << swatches[s];
        EXPECT_LT(sw.left() - captionEnd, 60) << swatches[s];
        // No other option stands between the option and its swatch.
        for (int o = 0; o < 11; ++o) {
            const QRect other(options[o]->mapTo(&form, QPoint(0, 0)), options[o]->size());
            if (o != s && std::abs(other.center().y() - own.center().y()) < own.height()) {
                EXPECT_FALSE(other.left() > own.left() && other.left() < sw.left()) << swatches[s] << " " << o;
            }
        }
    }
}

TEST_F(Setup, ColourStepsAndRestoreThenCancel)
{
    const auto table = core.Settings.Colors.ColorTable;
    core.Settings.Colors.ColorTable[0] = 255;  // land red at the cap
    core.Settings.Colors.SlotColor[0] = 0;
    {
        SetupForm form(core, nullptr, ctx);
        EXPECT_EQ(form.ColorSlot(), 0);
        auto* red = Find<QLineEdit>(form, "RedText");
        EXPECT_EQ(red->text(), " 255");
        for (const char* expect : {" 240", " 220", " 200"}) {
            Find<QPushButton>(form, "RedDownBtn")->click();
            EXPECT_EQ(red->text(), expect);
        }
        Find<QPushButton>(form, "RestoreDefaultBtn")->click();
        EXPECT_EQ(Find<QLineEdit>(form, "RedText")->text(), " 180");
        Find<QPushButton>(form, "SetupCancBtn")->click();
    }
    // The colours in use take the defaults at once; the stored table keeps the old ones.
    EXPECT_EQ(core.Settings.Colors.SlotColor[0], LegacyRGB(180, 255, 180, true));
    EXPECT_EQ(core.Settings.Colors.ColorTable[0], 255);
    EXPECT_EQ(core.Settings.Colors.ColorTable[1], table[1]);
}

TEST_F(Setup, LocalCountiesCountAndStore)
{
    SetupForm form(core, nullptr, ctx);
    auto* statesList = Find<QListWidget>(form, "DefaultStateList");
    ASSERT_EQ(statesList->count(), 2);
    EXPECT_EQ(statesList->item(0)->text(), "LOUISIANA ( 0)");
    statesList->setCurrentRow(0);
    // The county list refills on its 100 ms timer; a busy machine may take longer.
    auto* countyList = Find<QListWidget>(form, "DefaultCountyList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return countyList->count() == 3; }, 10000)) << countyList->count();
    countyList->item(0)->setCheckState(Qt::Checked);
    countyList->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(statesList->item(0)->text(), "LOUISIANA ( 2)");
    // Without the location chooser the alert stays at none.
    EXPECT_TRUE(Find<QCheckBox>(form, "AlertCheck")->isChecked());
    EXPECT_EQ(alertEnabled, 0);
    Find<QPushButton>(form, "SetupOKBtn")->click();
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(counties[0].IsLocal, -1);
    EXPECT_EQ(counties[1].IsLocal, 0);
    EXPECT_EQ(counties[2].IsLocal, -1);
}

TEST_F(Setup, AlertLocationChosenStaysAfterCancelAndFindsItsCounty)
{
    int16_t countyIdx = 7;
    ctx.EvacLocCount = 2;
    ctx.AlertCountyIdx = &countyIdx;
    ctx.EvacLocText = [](int loc) { return loc == 0 ? QString("LA  ORLEANS  Cat3") : QString("AL  MOBILE  Cat3"); };
    ctx.EvacLocKey = [](int loc) {
        return loc == 0 ? std::make_pair(QString("LA"), QString("ORLEANS"))
                        : std::make_pair(QString("AL"), QString("MOBILE"));
    };
    int next = 0;
    ctx.ChooseAlertLocation = [&next] { return next; };
    {
        SetupForm form(core, nullptr, ctx);
        Find<QPushButton>(form, "AlertBtn")->click();
        EXPECT_EQ(alertLoc, 0);
        EXPECT_EQ(alertEnabled, -1);
        EXPECT_EQ(countyIdx, 1);  // ORLEANS of Louisiana
        EXPECT_FALSE(Find<QCheckBox>(form, "AlertCheck")->isChecked());
        EXPECT_EQ(form.findChild<QLabel*>("AlertLabel")->text(), "currently  LA  ORLEANS  Cat3");
        next = 1;  // a location whose county is not in the table
        Find<QPushButton>(form, "AlertBtn")->click();
        EXPECT_EQ(countyIdx, -1);
        Find<QPushButton>(form, "SetupCancBtn")->click();
    }
    EXPECT_EQ(alertLoc, 1);
    EXPECT_EQ(alertEnabled, -1);
}

}  // namespace
