// The whole program on the shipped program folder (Katrina 2005 at start-up):
// every way of changing the storm file or the displayed advisory ends a
// What-IF alternate track the same way, the manual entry window only ever
// sees the official forecast, and the setup window's time zone and alert
// location work as a user meets them.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "basemap/MapGeometry.h"
#include "basemap/MapTransform.h"
#include "basemap/RangeMarks.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "core/StormFile.h"
#include "core/ui/AdvyFileForm.h"
#include "core/ui/MessageBoxReporter.h"
#include "core/ui/ResultGrid.h"
#include "core/ui/SetupForm.h"
#include "evacuation/EvacLocRec.h"
#include "evacuation/ui/EvacOptionDialogs.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/ToolButton.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"
#include "track/ui/DockedResultForm.h"
#include "track/ui/TrackCommands.h"
#include "track/ui/WindTimingForm.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void Pump()
{
    testsupport::PumpEvents();
}

// Runs `answer` on the next modal window that opens.
template <typename F>
void OnNextModal(F answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr) << "no modal window opened";
        answer(w);
    });
}

class StormChange : public ::testing::Test, public testsupport::ProgramParts {
public:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(program.Start());
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(state.core.AdvyRecs[1].StormName.trimmed(), "KATRINA");
        // An earlier advisory, so that both advisory buttons have somewhere to go.
        state.core.ActiveAdvy = state.core.AdvyCount - 3;
        form->DoStandardPlot();
        Pump();
        reporter.messages.clear();
    }
    void TearDown() override { program.End(); }
    void Trigger(const QString& name)
    {
        QAction* a = form->Action(name);
        if (!a)
            a = form->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        ASSERT_TRUE(a->isEnabled()) << name.toStdString();
        a->trigger();
        Pump();
    }
    // The LEFT alternate track on the displayed advisory.
    void StartLeftTrack()
    {
        const int advy = state.core.ActiveAdvy;
        official = state.core.AdvyRecs[advy];
        Trigger(QStringLiteral("mainmenu_WhatIfs_TrackLeft"));
        ASSERT_EQ(state.whatif.AltTrackActive, -1);
        ASSERT_EQ(state.core.AdvyRecs[advy].StormName.trimmed(), QStringLiteral("ErrorLeft"));
        altAdvy = advy;
        state.riskprofile.window.RPSummaryValid = -1;
    }
    bool AnyAlternateRecord() const
    {
        for (int i = 1; i <= state.core.AdvyCount; ++i)
            if (state.core.AdvyRecs[i].AltTrack || state.core.AdvyRecs[i].StormName.startsWith("Error"))
                return true;
        return false;
    }

    AdvyRec official;
    int altAdvy = 0;
};

// Picks the file of that name in the storm-file dialog and loads it.
void LoadInStormFileDialog(const QString& fileName)
{
    OnNextModal([fileName](QWidget* w) {
        auto* dialog = qobject_cast<AdvyFileForm*>(w);
        ASSERT_NE(dialog, nullptr);
        QListWidget* list = dialog->List();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString().compare(fileName, Qt::CaseInsensitive) == 0)
                list->setCurrentRow(i);
        ASSERT_NE(list->currentItem(), nullptr) << fileName.toStdString();
        dialog->LoadSelected();
    });
}

// Each path that changes the storm or the advisory, started while the LEFT
// track is shown: afterwards no record holds the alternate track, the flag
// is down, the cone commands are back, and the stored risk summary is
// forgotten.
TEST_F(StormChange, EveryPathEndsTheAlternateTrack)
{
    struct Path {
        const char* name;
        bool otherStorm;
        std::function<void(StormChange&)> run;
    };
    const Path paths[] = {
        {"Load Storm File...", true,
         [](StormChange& t) {
             LoadInStormFileDialog(QStringLiteral("G_2008.STM"));
             t.Trigger(QStringLiteral("mainmenuFile_LoadAdvyFile"));
         }},
        {"open-storm-file button", true,
         [](StormChange& t) {
             LoadInStormFileDialog(QStringLiteral("G_2008.STM"));
             emit t.form->Button(QStringLiteral("OpenStormFileBtn"))->MouseDown(Qt::LeftButton);
             Pump();
         }},
        {"storm-file dialog closed without a choice", false,
         [](StormChange& t) {
             OnNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
             t.Trigger(QStringLiteral("mainmenuFile_LoadAdvyFile"));
         }},
        {"recent file", true,
         [](StormChange& t) {
             RecentFileRec& r = t.state.core.Settings.Config2.RecentFiles[2];
             r.FileName = QStringLiteral("G_2008.STM").leftJustified(19);
             r.StormName = QStringLiteral("GUSTAV").leftJustified(12);
             r.Basin = 1;
             t.form->UpdateMenuChecks();
             t.Trigger(QStringLiteral("mainmenu_File_LastFile(1)"));
         }},
        {"ReLoad", false, [](StormChange& t) { t.Trigger(QStringLiteral("mainmenuFile_ReLoadFile")); }},
        {"later advisory button", false,
         [](StormChange& t) {
             emit t.form->Button(QStringLiteral("LaterAdvyBtn"))->MouseDown(Qt::LeftButton);
             Pump();
         }},
        {"earlier advisory button", false,
         [](StormChange& t) {
             emit t.form->Button(QStringLiteral("EarlierAdvyBtn"))->MouseDown(Qt::RightButton);
             Pump();
         }},
        {"Advisory menu, Later", false, [](StormChange& t) { t.Trigger(QStringLiteral("mainmenuAdvisory(0)")); }},
        {"Advisory menu, Latest", false, [](StormChange& t) { t.Trigger(QStringLiteral("mainmenuAdvisory(3)")); }},
        {"advisory chooser closed without a choice", false,
         [](StormChange& t) {
             OnNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
             t.Trigger(QStringLiteral("mainmenuAdvisory(4)"));
         }},
        {"FTP download panel closed", false,
         [](StormChange& t) {
             OnNextModal([](QWidget* w) { w->close(); });
             t.Trigger(QStringLiteral("mainmenuFile_AutoDownload"));
         }},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        // Katrina again, at an earlier advisory.
        if (state.core.AdvyRecs[1].StormName.trimmed() != "KATRINA") {
            Trigger(QStringLiteral("mainmenuFile_ReLoadFile"));
            ASSERT_EQ(state.core.AdvyRecs[1].StormName.trimmed(), "KATRINA");
        }
        state.core.ActiveAdvy = state.core.AdvyCount - 3;
        form->DoStandardPlot();
        Pump();
        StartLeftTrack();

        p.run(*this);

        EXPECT_EQ(state.whatif.AltTrackActive, 0);
        EXPECT_FALSE(AnyAlternateRecord());
        EXPECT_TRUE(form->Action(QStringLiteral("mainmenu_WhatIfs_Error"))->isEnabled());
        EXPECT_FALSE(form->Action(QStringLiteral("mainmenu_WhatIfs_RestoreOriginal"))->isEnabled());
        EXPECT_EQ(state.riskprofile.window.RPSummaryValid, 0);
        if (p.otherStorm) {
            EXPECT_EQ(state.core.AdvyRecs[1].StormName.trimmed(), "GUSTAV");
        } else {
            ASSERT_EQ(state.core.AdvyRecs[1].StormName.trimmed(), "KATRINA");
            EXPECT_EQ(state.core.AdvyRecs[altAdvy], official) << "the official track is back in its advisory";
        }
        // The hourly track shown is the official one of the advisory shown.
        const AdvyRec& shown = state.core.Active();
        EXPECT_NEAR(state.track.HourlyLat[0], shown.Points[0].Lat, 0.01);
        EXPECT_NEAR(state.track.HourlyLon[0], shown.Points[0].Lon, 0.01);
    }
}

// The map as the canvas shows it now.
QImage MapImage(StormChange& t)
{
    Pump();
    return t.form->Map()->grab().toImage();
}

// Pixels in which two pictures of the map differ.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Runs the forecast animation (Ctrl+A) until it has drawn a few hours, then
// stops it the way any key does: the last frame shows the track cut at the
// hour reached.
void AnimateAndStopByKey(StormChange& t)
{
    t.Trigger(QStringLiteral("mainmenu_Move_Animate"));
    ASSERT_TRUE(t.state.mainwindow.AnimateRunning);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.state.mainwindow.DisplayHour >= 2; }, 10000));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(t.form->Map(), &press);
    Pump();
    ASSERT_FALSE(t.state.mainwindow.AnimateRunning);
    ASSERT_EQ(t.state.mainwindow.LastMoveMode, 5);
}

// After a stopped animation, every advisory change, alternate track and
// return to the official track draws the whole forecast: each map is the one
// the same command draws in a program that never animated (it used to show
// hour 0 alone, so LEFT, RIGHT and RESTORE drew the same picture).
TEST_F(StormChange, StoppedAnimationLeavesTheWholeForecastToTheNextRedraw)
{
    Trigger(QStringLiteral("mainmenuAdvisory(3)"));
    const QImage latest = MapImage(*this);
    Trigger(QStringLiteral("mainmenuAdvisory(1)"));
    const QImage earlier = MapImage(*this);
    Trigger(QStringLiteral("mainmenuAdvisory(0)"));
    Trigger(QStringLiteral("mainmenu_WhatIfs_TrackLeft"));
    ASSERT_EQ(state.whatif.AltTrackActive, -1);
    const QImage left = MapImage(*this);
    Trigger(QStringLiteral("mainmenu_WhatIfs_RestoreOriginal"));
    ASSERT_EQ(DifferingPixels(MapImage(*this), latest), 0) << "the map is drawn the same way each time";
    ASSERT_GT(DifferingPixels(left, latest), 100) << "the LEFT track is a track of its own";
    ASSERT_GT(DifferingPixels(earlier, latest), 100);

    struct Step {
        const char* command;
        const char* action;
        const QImage& expected;
    };
    const Step steps[] = {
        {"Earlier Advisory (F3)", "mainmenuAdvisory(1)", earlier},
        {"Later Advisory (F4)", "mainmenuAdvisory(0)", latest},
        {"Alternate Track LEFT", "mainmenu_WhatIfs_TrackLeft", left},
        {"RESTORE Original Forecast Track", "mainmenu_WhatIfs_RestoreOriginal", latest},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        AnimateAndStopByKey(*this);
        const QImage cut = MapImage(*this);
        EXPECT_GT(DifferingPixels(cut, latest), 0) << "the stopped animation keeps its last frame";
        Trigger(QLatin1String(step.action));
        const QImage shown = MapImage(*this);
        const int differing = DifferingPixels(shown, step.expected);
        EXPECT_EQ(differing, 0);
        if (differing != 0) {
            const QString name = QStringLiteral("after-animation-%1.png").arg(QLatin1String(step.action));
            shown.save(QDir(testsupport::TestOutputDir()).filePath(name));
        }
    }
}

// Loads the storm file through the storm-file dialog (File, Load Storm File).
void LoadThroughTheDialog(StormChange& t, const QString& fileName)
{
    LoadInStormFileDialog(fileName);
    t.Trigger(QStringLiteral("mainmenuFile_LoadAdvyFile"));
}

// The File menu's recent-file item that names this storm.
QString RecentFileItemNaming(StormChange& t, const QString& stormName)
{
    t.form->UpdateMenuChecks();
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("mainmenu_File_LastFile(%1)").arg(i);
        QAction* a = t.form->Action(name);
        if (a && a->isVisible() && a->text().contains(stormName, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

// The windows on screen whose caption names that storm.
QStringList WindowsNaming(const QString& stormName)
{
    QStringList titles;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().contains(stormName, Qt::CaseInsensitive))
            titles << w->windowTitle();
    return titles;
}

// A result list of one storm never stays over the map of another: with
// Laura's wind timing list open, loading Katrina (through the dialog or the
// recent-file list) leaves no window with Laura's numbers, and the list
// opened again holds Katrina's.
TEST_F(StormChange, OpenListsDoNotOutliveTheirStorm)
{
    struct Load {
        const char* name;
        std::function<void(StormChange&)> katrina;
    };
    const Load loads[] = {
        {"Load Storm File...", [](StormChange& t) { LoadThroughTheDialog(t, QStringLiteral("K_2005.STM")); }},
        {"recent file",
         [](StormChange& t) {
             const QString item = RecentFileItemNaming(t, QStringLiteral("KATRINA"));
             ASSERT_FALSE(item.isEmpty()) << "Katrina is among the recent files";
             t.Trigger(item);
         }},
    };
    const auto openList = [this] {
        Trigger(QStringLiteral("mainmenu_Timing_Wind"));
        DockedResultForm* list = form->Module<TrackCommands>()->OpenWindow();
        EXPECT_NE(list, nullptr);
        if (list)
            list->RunPendingCompute();
        return QPointer<DockedResultForm>(list);
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        LoadThroughTheDialog(*this, QStringLiteral("L_2020.STM"));
        ASSERT_EQ(state.core.AdvyRecs[1].StormName.trimmed(), "LAURA");
        // Advisory 29, a day before landfall: the list has counties in it.
        for (int i = 1; i <= state.core.AdvyCount; ++i)
            if (state.core.AdvyRecs[i].AdvyNumber == 29)
                state.core.ActiveAdvy = i;
        form->DoStandardPlot();
        const QPointer<DockedResultForm> laura = openList();
        ASSERT_FALSE(laura.isNull());
        ASSERT_TRUE(laura->windowTitle().contains(QStringLiteral("LAURA # 29"))) << laura->windowTitle().toStdString();
        ASSERT_GT(qobject_cast<WindTimingForm*>(laura.data())->AffectedCount(), 0);

        load.katrina(*this);
        ASSERT_EQ(state.core.AdvyRecs[1].StormName.trimmed(), "KATRINA");
        EXPECT_TRUE(laura.isNull() || !laura->isVisible());
        EXPECT_EQ(WindowsNaming(QStringLiteral("LAURA")).join(QStringLiteral(" | ")).toStdString(), "");
        EXPECT_EQ(state.mainwindow.PrintRequest, 0) << "no list of Laura's is left to print";

        const QPointer<DockedResultForm> katrina = openList();
        ASSERT_FALSE(katrina.isNull());
        EXPECT_TRUE(katrina->windowTitle().contains(QStringLiteral("KATRINA"))) << katrina->windowTitle().toStdString();
        EXPECT_GT(katrina->Grid()->RowCount(), 1);
        katrina->close();
        Pump();
    }
}

// Stepping the advisory resets every evacuation location's categories to
// the new advisory's forecast maximum before anything is drawn for it.
TEST_F(StormChange, CategoriesAreResetBeforeTheRedraw)
{
    ASSERT_GT(state.evac.EvacLocCount(), 0);
    std::vector<int16_t> seen;
    int16_t maxAtChange = 0;
    form->AddStormChangeListener([&] {
        seen.clear();
        for (const EvacLocRec& loc : state.evac.EvacLocs)
            seen.push_back(loc.CategoryInUse);
        maxAtChange = state.track.NHCMaxCategory;
    });
    const int16_t other = static_cast<int16_t>(state.track.NHCMaxCategory == 5 ? 1 : 5);
    for (EvacLocRec& loc : state.evac.EvacLocs)
        loc.CategoryInUse = loc.CategoryChosen = other;
    // Later on the latest advisory stays on it: the reset must come all the same.
    state.core.ActiveAdvy = state.core.AdvyCount;
    Trigger(QStringLiteral("mainmenuAdvisory(0)"));
    ASSERT_FALSE(seen.empty());
    for (int16_t c : seen)
        EXPECT_EQ(c, maxAtChange);
}

// Manual entry while an alternate track is shown: the window works on the
// official forecast, so no save can put the alternate track into the file.
TEST_F(StormChange, ManualEntryCopiesTheOfficialForecast)
{
    StartLeftTrack();
    const QByteArray fileBefore = testsupport::ReadAll(state.core.ActiveStormFile);
    bool looked = false;
    OnNextModal([&](QWidget* w) {
        looked = true;
        EXPECT_EQ(state.whatif.AltTrackActive, 0);
        const AdvyRec& copy = state.core.EditAdvys[altAdvy];
        EXPECT_EQ(copy.StormName, official.StormName);
        EXPECT_FALSE(copy.AltTrack);
        for (int k = 0; k < kAdvyPointCount; ++k) {
            EXPECT_FLOAT_EQ(copy.Points[k].Lat, official.Points[k].Lat) << k;
        }
        qobject_cast<QDialog*>(w)->reject();
    });
    Trigger(QStringLiteral("mainmenuFile_ManualEntry"));
    EXPECT_TRUE(looked);
    EXPECT_EQ(state.core.AdvyRecs[altAdvy], official);
    EXPECT_EQ(testsupport::ReadAll(state.core.ActiveStormFile), fileBefore);
}

// Fills the custom zone of the setup window with `offset` and presses OK;
// a refusal shows a message box, which is closed. True when the window closed.
bool SetupWithCustomOffset(StormChange& t, const QString& offset, QString* message)
{
    bool closed = false;
    OnNextModal([&](QWidget* w) {
        auto* setup = qobject_cast<SetupForm*>(w);
        ASSERT_NE(setup, nullptr);
        setup->findChild<QRadioButton*>(QStringLiteral("OptionCustomTime"))->setChecked(true);
        auto* box = setup->findChild<QLineEdit*>(QStringLiteral("CustomOffsetTxt"));
        ASSERT_NE(box, nullptr);
        box->setEnabled(true);
        box->setText(offset);
        QTimer::singleShot(0, [message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *message = box->text();
                box->accept();
            }
        });
        setup->findChild<QPushButton*>(QStringLiteral("SetupOKBtn"))->click();
        closed = !setup->isVisible();
        if (!closed)
            setup->reject();
    });
    t.Trigger(QStringLiteral("mainmenuFile_Setup"));
    return closed;
}

// An offset that config2.dat cannot hold would make the file unreadable at
// every later start (the recent files and the storm used last lost): Setup
// refuses it with a message and keeps the window open.
TEST_F(StormChange, SetupRefusesACustomOffsetTheSettingsCannotHold)
{
    QString message;
    EXPECT_FALSE(SetupWithCustomOffset(*this, QStringLiteral("20"), &message));
    EXPECT_TRUE(message.contains(QStringLiteral("-14 to 14"))) << message.toStdString();
    EXPECT_NE(state.core.Settings.Config2.UserTZOffset, 20);

    message.clear();
    EXPECT_TRUE(SetupWithCustomOffset(*this, QStringLiteral("-5"), &message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(state.core.Settings.Config2.TimeZoneCode, 11);
    EXPECT_EQ(state.core.Settings.Config2.UserTZOffset, -5);
    // What was stored reads back at the next start, recent files included.
    ASSERT_TRUE(WriteConfig2(app.Path(), state.core.Settings));
    ProgramSettings again;
    EXPECT_EQ(ReadConfig2(app.Path(), again, reporter), SettingsFileStatus::Loaded);
    EXPECT_EQ(again.Config2.RecentFiles[1].FileName.trimmed(), QStringLiteral("K_2005.STM"));
}

// "Decision Time Alert Select...." opens the evacuation location chooser;
// the location it picks becomes the alert location.
TEST_F(StormChange, SetupAlertButtonOpensTheLocationChooser)
{
    ASSERT_GT(state.evac.EvacLocCount(), 1);
    state.evac.AlertEvacLoc = -1;
    const int16_t selected = state.evac.SelectedEvacLoc;
    bool enabled = false, chooserOpened = false;
    OnNextModal([&](QWidget* w) {
        auto* btn = w->findChild<QPushButton*>(QStringLiteral("AlertBtn"));
        ASSERT_NE(btn, nullptr);
        enabled = btn->isEnabled();
        if (enabled) {
            QTimer::singleShot(0, [&] {
                auto* chooser = qobject_cast<EvacSelectForm*>(QApplication::activeModalWidget());
                chooserOpened = chooser != nullptr;
                if (!chooser)
                    return;
                chooser->EvacSelectGrid->setCurrentCell(1, 0);
                chooser->EvacSelectGrid->selectRow(1);
                chooser->OKBtn->click();
            });
            btn->click();
        }
        qobject_cast<QDialog*>(w)->reject();
    });
    Trigger(QStringLiteral("mainmenuFile_Setup"));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(chooserOpened);
    EXPECT_GE(state.evac.AlertEvacLoc, 0) << "the location picked is the alert location";
    EXPECT_EQ(state.evac.SelectedEvacLoc, selected) << "the chooser's pick is the alert's only";
}

// Redrawing a storm that is not recent file 1 leaves that entry's advisory
// number alone (it is what the next start shows of file 1).
TEST_F(StormChange, RedrawOfAnotherStormKeepsRecentFileOnesAdvisory)
{
    const int16_t kept = state.core.Settings.Config2.RecentFiles[1].Advy;
    ASSERT_TRUE(LoadStormFile(state.core, app.File(QStringLiteral("data/G_2008.STM")), reporter).Loaded);
    state.core.ActiveAdvy = 2;
    ASSERT_NE(kept, 2);
    form->DoStandardPlot();
    form->Map()->grab();
    Pump();
    EXPECT_EQ(state.core.Settings.Config2.RecentFiles[1].Advy, kept);
    // The storm of file 1 itself still records the advisory shown.
    Trigger(QStringLiteral("mainmenuFile_ReLoadFile"));
    state.core.ActiveAdvy = 5;
    form->DoStandardPlot();
    form->Map()->grab();
    Pump();
    EXPECT_EQ(state.core.Settings.Config2.RecentFiles[1].Advy, 5);
}

// Texts from files are shown as they stand: a storm name or file line that
// looks like markup is not rendered as markup.
TEST_F(StormChange, TextsFromFilesAreShownAsPlainText)
{
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(form->AdvisoryTxt(i)->textFormat(), Qt::PlainText) << i;
    MessageBoxReporter boxes;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            format = box->textFormat();
            box->accept();
        }
    });
    boxes.Message(QStringLiteral("The file <b>K_2005.STM</b> could not be loaded"), MsgIcon::Exclamation, QString());
    EXPECT_EQ(format, Qt::PlainText);
}

// Dark pixels near a point: the screen draws its lines smooth, so a black
// line of one pixel shows as dark grey where it falls between pixels.
int BlackAround(const QImage& img, QPointF at, int r = 4)
{
    int n = 0;
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy) {
            const QPoint p = at.toPoint() + QPoint(dx, dy);
            n += img.valid(p) && qGray(img.pixel(p)) < 96;
        }
    return n;
}

// "Toggle Range Marks" in the pop-up's "Range Marks" submenu draws rings
// around the chosen centre: dark ring pixels appear east and west of it at
// the first ring's distance, and the small white disc at the centre.
TEST_F(StormChange, RangeMarksAreDrawnAroundTheCentre)
{
    const MapExtent e = state.map.Extent;
    Config3Settings& c3 = state.core.Settings.Config3;
    c3.RangeCenterLat = static_cast<float>((e.TopLat + e.BottomLat) / 2);
    c3.RangeCenterLon = static_cast<float>((e.LeftLon + e.RightLon) / 2);
    c3.RangeMileType = 2;
    const double spanLon = e.LeftLon - e.RightLon;
    c3.RangeMarkStep = static_cast<int16_t>(std::clamp(spanLon * 60 / 6, 25.0, 1000.0));
    const QImage before = form->Map()->grab().toImage();
    Trigger(QStringLiteral("mainmenu_Pop_Screen_RMToggle"));
    ASSERT_EQ(state.map.RangeMarksOn, -1);
    const QImage after = form->Map()->grab().toImage();
    const MapTransform t = MapTransform::FromExtent(state.map.Extent, form->Map()->size());
    const double d = c3.RangeMarkStep / 60.0;
    const double stretch = RangeRingStretch(CosLatBandFactor(c3.RangeCenterLat), 9);
    for (double side : {-1.0, 1.0}) {
        const QPointF ring = t.ToPixelF(c3.RangeCenterLat, c3.RangeCenterLon - side * d * stretch);
        EXPECT_GT(BlackAround(after, ring), BlackAround(before, ring)) << "ring on side " << side;
    }
    const QPoint centre = t.ToPixel(c3.RangeCenterLat, c3.RangeCenterLon);
    EXPECT_EQ(after.pixel(centre) & 0xFFFFFF, 0xFFFFFFu) << "the white centre disc";
    Trigger(QStringLiteral("mainmenu_Pop_Screen_RMToggle"));
    EXPECT_EQ(state.map.RangeMarksOn, 0);
}

// The pop-up menu's submenus and their commands.
TEST_F(StormChange, PopUpMenuHasItsSubmenus)
{
    auto parentOf = [&](const char* item) {
        QAction* a = form->Action(QLatin1String(item));
        EXPECT_NE(a, nullptr) << item;
        const auto widgets = a ? a->associatedObjects() : QList<QObject*>{};
        for (QObject* o : widgets)
            if (auto* m = qobject_cast<QMenu*>(o))
                return m->title();
        return QString();
    };
    EXPECT_EQ(parentOf("mainmenu_Pop_Screen_RMToggle"), QStringLiteral("Range Marks"));
    EXPECT_EQ(parentOf("mainmenu_Pop_Screen_RMSetup"), QStringLiteral("Range Marks"));
    EXPECT_EQ(parentOf("mainmenu_Pop_Screen_LabelSetup"), QStringLiteral("Storm Track Labels"));
    EXPECT_EQ(parentOf("mainmenu_Pop_Screen_AnnotateLegend"), QStringLiteral("Storm Info Boxes"));
    EXPECT_EQ(parentOf("mainmenu_Pop_Screen_AnnotateBriefingLegend"), QStringLiteral("Storm Info Boxes"));
    EXPECT_EQ(parentOf("mainmenu_Pop_Screen_MoveLegend"), QStringLiteral("Storm Info Boxes"));

    // Label setup from the pop-up: labels off come on after the window
    // closes, Cancel included.
    state.plot.LabelsOn = 0;
    OnNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    Trigger(QStringLiteral("mainmenu_Pop_Screen_LabelSetup"));
    EXPECT_EQ(state.plot.LabelsOn, -1);

    // Range mark setup: OK stores the interval and switches the rings on.
    state.map.RangeMarksOn = 0;
    OnNextModal([](QWidget* w) {
        const QList<QLineEdit*> boxes = w->findChildren<QLineEdit*>();
        ASSERT_EQ(boxes.size(), 3);
        // Interval, centre latitude and longitude, in that order.
        boxes[0]->setText(QStringLiteral("5"));
        boxes[1]->setText(QStringLiteral("29.5"));
        boxes[2]->setText(QStringLiteral("89.5W"));
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&OK"))
                b->click();
    });
    Trigger(QStringLiteral("mainmenu_Pop_Screen_RMSetup"));
    EXPECT_EQ(state.map.RangeMarksOn, -1);
    EXPECT_EQ(state.core.Settings.Config3.RangeMarkStep, 25);
    EXPECT_FLOAT_EQ(state.core.Settings.Config3.RangeCenterLon, 89.5f);
}

// A damaged county table at start-up leaves the user's local counties and
// alert location on disk as they were.
TEST(StormChangeShutDown, UnreadCountyTableLeavesSelcnty2)
{
    App();
    testsupport::StartedProgram program;
    const testsupport::TempAppDir& app = program.Folder();
    const QByteArray selection = "2\r\n10\r\n11\r\n0\r\n0\r\n1\r\n2\r\n0\r\n3\r\n";
    testsupport::WriteAll(app.File(QStringLiteral("selcnty2.dat")), selection);
    testsupport::WriteAll(app.File(QStringLiteral("ctyedges.dat")), QByteArray("2,1\r\n\"Florida\""));
    {
        ASSERT_TRUE(program.Start());
        AppSession& session = program.Session();
        EXPECT_TRUE(session.EndProgram());
        program.End();
    }
    Pump();
    EXPECT_EQ(testsupport::ReadAll(app.File(QStringLiteral("selcnty2.dat"))), selection);
}

}  // namespace
