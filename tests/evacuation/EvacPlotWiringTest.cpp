// The main window on the shipped program folder with Katrina 2005 advisory 26
// and the sample clearance tables: the Timing menu opens the evacuation
// lists with rows, the decision arcs and the bar graph draw on the map, the
// alert switch is one value, and the pop-up commands act at the clicked point.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "basemap/CountyConfig.h"
#include "basemap/ui/MapMouseHandler.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/ui/AlertForm.h"
#include "evacuation/ui/ClrTimeForm.h"
#include "evacuation/ui/EvacCommands.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacMapCommands.h"
#include "evacuation/ui/EvacOptionDialogs.h"
#include "evacuation/ui/EvacSingleLocForm.h"
#include "evacuation/ui/EvacTimingForm.h"
#include "evacuation/ui/EvacWindows.h"
#include "evacuation/ui/FacEvacTimingForm.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "mainwindow/ui/ToolButton.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "support/TestSupport.h"

namespace {

QApplication& App()
{
    return testsupport::WidgetApp();
}

void WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Presses "&OK" on every modal dialog that opens while it lives.
class OkPresser {
public:
    OkPresser()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("&OK") && b->isVisible()) {
                    ++pressed;
                    b->click();
                    return;
                }
        });
        timer_.start();
    }
    int pressed = 0;

private:
    QTimer timer_;
};

class EvacPlotWiring : public ::testing::Test, public testsupport::ProgramParts {
protected:
    void SetUp() override
    {
        App();
        const QString path = app.File(QStringLiteral("data/K_2005.STM"));
        if (path.isEmpty() || !QFile::exists(path))
            GTEST_SKIP() << "no bundled Katrina storm file";
        // Start-up reads the base map and county configuration, then the
        // evacuation data.
        ASSERT_TRUE(program.Start(testsupport::ProgramStart::Katrina26().Sized({1000, 700})));
        ASSERT_FALSE(state.map.Counties.empty());
        ASSERT_GT(state.evac.EvacLocCount(), 0) << "the sample clearance tables";
        form->SetMapBoundaries(7);
        form->UpdateMenuChecks();
        form->DoStandardPlot();
    }
    void TearDown() override { program.End(); }
    QImage Render()
    {
        const QSize size = form->Map()->size();
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        form->Services().Paint(p, size, state);
        return image;
    }
    int DifferentPixels(const QImage& a, const QImage& b, const QRect& r) const
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    void Save(const QImage& image, const char* name) const
    {
        image.save(testsupport::TestOutputDir() + QLatin1Char('/') + QLatin1String(name));
    }
    void Trigger(const char* name)
    {
        QAction* a = form->Action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
};

TEST_F(EvacPlotWiring, TimingMenuOpensTheEvacuationListsWithRows)
{
    EvacWindows* w = form->Module<EvacCommands>()->Windows();
    ASSERT_NE(w, nullptr);

    Trigger("mainmenu_Timing_EvacAll");
    ASSERT_NE(w->TimingList(), nullptr);
    EvacTimingForm* list = w->TimingList();
    WaitFor([&] { return !list->DeferredTimer()->isActive() && list->Grid()->rowCount() > 1; });
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->Grid()->rowCount(), state.evac.EvacLocCount());
    EXPECT_EQ(state.mainwindow.PrintRequest, 4);

    // The single location asks for the location first; the list closes.
    {
        OkPresser ok;
        Trigger("mainmenu_Timing_EvacSingleLoc");
        EXPECT_GE(ok.pressed, 1);
    }
    ASSERT_NE(w->SingleLocation(), nullptr);
    EvacSingleLocForm* single = w->SingleLocation();
    WaitFor([&] { return !single->DeferredTimer()->isActive() && single->Grid()->rowCount() > 1; });
    EXPECT_GT(single->Grid()->rowCount(), 1);
    WaitFor([&] { return w->TimingList() == nullptr || !w->TimingList()->isVisible(); });
    EXPECT_TRUE(w->TimingList() == nullptr || !w->TimingList()->isVisible());

    if (state.evac.FacilitiesLoaded == -1) {
        Trigger("mainmenu_Timing_FacilityDetails");
        ASSERT_NE(w->FacilityTiming(), nullptr);
        FacEvacTimingForm* fac = w->FacilityTiming();
        WaitFor([&] { return !fac->DeferredTimer()->isActive() && fac->Grid()->rowCount() > 1; });
        EXPECT_GT(fac->Grid()->rowCount(), 1);
        EXPECT_EQ(state.mainwindow.PrintRequest, 10);
    }

    // Closing the result windows closes the evacuation lists too.
    form->UnloadModelessForms();
    WaitFor([&] { return w->SingleLocation() == nullptr || !w->SingleLocation()->isVisible(); });
    EXPECT_TRUE(w->SingleLocation() == nullptr || !w->SingleLocation()->isVisible());
}

// The help topic of the evacuation lists says what they do and show: a
// double click on a row of the entire list chooses that location and
// closes the list (no other list opens), and the single-location list gives
// the distances to the 34-, 50- and 64-kt winds in the unit its cells show.
TEST_F(EvacPlotWiring, HelpTopicTellsWhatTheEvacuationListsDoAndShow)
{
    QString topic = QString::fromLatin1(testsupport::ReadAll(app.File(QStringLiteral("help/evacuation.htm"))));
    topic.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    topic = topic.simplified();
    ASSERT_FALSE(topic.isEmpty());
    auto sentenceWith = [&](const QString& words) {
        const qsizetype at = topic.indexOf(words);
        if (at < 0)
            return QString();
        const qsizetype end = topic.indexOf(QLatin1Char('.'), at);
        return topic.mid(at, end < 0 ? -1 : end - at + 1);
    };

    EvacWindows* w = form->Module<EvacCommands>()->Windows();
    Trigger("mainmenu_Timing_EvacAll");
    EvacTimingForm* list = w->TimingList();
    ASSERT_NE(list, nullptr);
    WaitFor([&] { return !list->DeferredTimer()->isActive() && list->Grid()->rowCount() > 2; });
    const int loc = list->Grid()->LocIndexOfRow(2);
    ASSERT_GE(loc, 0);
    emit list->Grid()->cellDoubleClicked(2, 0);
    WaitFor([&] { return w->TimingList() == nullptr || !w->TimingList()->isVisible(); });
    EXPECT_TRUE(w->TimingList() == nullptr || !w->TimingList()->isVisible());
    EXPECT_EQ(state.evac.SelectedEvacLoc, loc);
    EXPECT_EQ(w->SingleLocation(), nullptr) << "a double click opens no other list";
    const QString dbl = sentenceWith(QStringLiteral("Double-click a row"));
    ASSERT_FALSE(dbl.isEmpty());
    EXPECT_TRUE(dbl.contains(QLatin1String("choose")) && dbl.contains(QLatin1String("close"))) << dbl.toStdString();
    EXPECT_FALSE(dbl.contains(QLatin1String("single-location"))) << dbl.toStdString();

    {
        OkPresser ok;
        Trigger("mainmenu_Timing_EvacSingleLoc");
    }
    EvacSingleLocForm* single = w->SingleLocation();
    ASSERT_NE(single, nullptr);
    WaitFor([&] { return !single->DeferredTimer()->isActive() && single->Grid()->rowCount() > 1; });
    const QTableWidgetItem* cell = single->Grid()->item(0, 3);
    ASSERT_NE(cell, nullptr);
    const QString unit = cell->text().simplified().section(QLatin1Char(' '), 1);
    ASSERT_FALSE(unit.isEmpty()) << cell->text().toStdString();
    const qsizetype at = topic.indexOf(QStringLiteral("Evacuation Timing (Single Location):"));
    ASSERT_GE(at, 0);
    const QString item = topic.mid(at, topic.indexOf(QStringLiteral("Evacuation Option Settings:"), at) - at);
    EXPECT_TRUE(item.contains(QStringLiteral("34-, 50- and 64-knot"))) << item.toStdString();
    EXPECT_TRUE(item.contains(unit)) << "the cells read \"" << cell->text().toStdString()
                                     << "\": " << item.toStdString();
    EXPECT_FALSE(item.contains(QStringLiteral("hours left before 34"))) << item.toStdString();
}

// The sample clearance tables are listed in the options dialog too: its
// caption says SAMPLE DATA first, as the timing list built from the same
// files does.
TEST_F(EvacPlotWiring, EvacuationOptionSettingsSayTheyShowSampleData)
{
    ASSERT_TRUE(EvacDataIsSample(state.evac));
    QString caption, firstScenario;
    QTimer probe;
    int ticks = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<EvacOptionsForm*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++ticks > 500)
                if (QWidget* m = QApplication::activeModalWidget())
                    m->close();
            return;
        }
        probe.stop();
        caption = dialog->windowTitle();
        if (dialog->EvacOptionsGrid->rowCount() > 0 && dialog->EvacOptionsGrid->item(0, 1))
            firstScenario = dialog->EvacOptionsGrid->item(0, 1)->text();
        dialog->CancelBtn->click();
    });
    probe.start(10);
    Trigger("mainmenu_Timing_EvacSettings");
    EXPECT_TRUE(firstScenario.startsWith(QLatin1String("SAMPLE"))) << firstScenario.toStdString();
    EXPECT_TRUE(caption.startsWith(QLatin1String("SAMPLE DATA - Select Evacuation Options for- ")))
        << caption.toStdString();
    EXPECT_TRUE(caption.contains(QLatin1String("KATRINA"))) << caption.toStdString();
}

TEST_F(EvacPlotWiring, DecisionArcsAndBarGraphDrawFromTheTimingMenu)
{
    const QImage plain = Render();
    Save(plain, "wiring_katrina26_plain.png");

    // Setup: the options dialog and the chooser, both by OK.
    {
        OkPresser ok;
        Trigger("mainmenu_Timing_DecisionArcShow");
        EXPECT_GE(ok.pressed, 2);
    }
    EXPECT_EQ(state.evac.DecisionArcsOn, -1);
    ASSERT_GE(state.evac.DecisionArcCount, 1);
    const QImage arcs = Render();
    Save(arcs, "wiring_katrina26_arcs.png");
    const QRect all(QPoint(0, 0), arcs.size());
    EXPECT_GT(DifferentPixels(plain, arcs, all), 200) << "the arcs and their legend band";
    // Once drawn the toggle is enabled and names the arcs.
    form->UpdateMenuChecks();
    EXPECT_FALSE(state.evac.DecisionArcLabel.isEmpty());
    emit form->findChild<QMenu*>(QStringLiteral("MainMenu_Timing"))->aboutToShow();
    EXPECT_TRUE(form->Action("mainmenu_Timing_ArcToggle")->text().startsWith("Decision Arc Toggle    ("));
    Trigger("mainmenu_Timing_ArcToggle");
    EXPECT_EQ(state.evac.DecisionArcsOn, 0);
    EXPECT_EQ(DifferentPixels(plain, Render(), all), 0) << "arcs off: the plain map again";

    // The bar graph over the upper third, on and off.
    Trigger("mainmenu_Timing_EvacBarGraph");
    EXPECT_EQ(state.evac.BarGraphOn, -1);
    EXPECT_TRUE(form->Action("mainmenu_Timing_EvacBarGraph")->isChecked());
    const QImage bars = Render();
    Save(bars, "wiring_katrina26_bargraph.png");
    const QRect top(0, 0, bars.width(), bars.height() / 3);
    EXPECT_GT(DifferentPixels(plain, bars, top), 1000);
    // A paging key pages it and redraws; Home at the first row beeps.
    EvacMapCommands* cmds = form->Module<EvacCommands>()->Commands();
    const int beeps = reporter.beeps;
    EXPECT_TRUE(cmds->BarGraphKey(BarGraphKey::Home, MapTransform::FromExtent(state.map.Extent, form->Map()->size())));
    EXPECT_GE(reporter.beeps, beeps);
    // The keyboard pages the graph: Page Down moves the first row by 5.
    state.evac.BarGraphScroll = 1;
    form->activateWindow();
    form->Map()->setFocus();
    QWidget* keyTarget = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(keyTarget, &pageDown);
    EXPECT_EQ(state.evac.BarGraphScroll, 6);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(keyTarget, &home);
    EXPECT_EQ(state.evac.BarGraphScroll, 1);
    Trigger("mainmenu_Timing_EvacBarGraph");
    EXPECT_EQ(state.evac.BarGraphOn, 0);
    EXPECT_EQ(DifferentPixels(plain, Render(), all), 0);

    // The settings dialog's OK switches the graph on.
    {
        OkPresser ok;
        Trigger("mainmenu_Timing_EvacBarGraphSettings");
        EXPECT_GE(ok.pressed, 1);
    }
    EXPECT_EQ(state.evac.BarGraphOn, -1);
}

// Fault: "Decision Arc Display Toggle" stayed disabled (though checked)
// after Decision Arc Setup and after Adjust Forward Speed drew the arcs, and
// after the map had painted them too: the menu state was worked out before
// the paint. Each command leaves it enabled as it ends.
TEST_F(EvacPlotWiring, ArcToggleIsEnabledAsSoonAsTheArcsAreDrawn)
{
    const QImage plain = Render();
    QAction* toggle = form->Action("mainmenu_Timing_ArcToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isEnabled()) << "no arcs drawn yet";
    for (const char* command : {"mainmenu_Timing_DecisionArcShow", "mainmenu_Timing_DecisionArcSpeed"}) {
        SCOPED_TRACE(command);
        {
            OkPresser ok;
            Trigger(command);
            EXPECT_GE(ok.pressed, 1);
        }
        EXPECT_TRUE(toggle->isEnabled());
        EXPECT_TRUE(toggle->isChecked());
        // The map paints the arcs the menu tells of; the menu stays as it is.
        testsupport::PumpEvents();
        EXPECT_TRUE(toggle->isEnabled());
        const QRect all(QPoint(0, 0), plain.size());
        EXPECT_GT(DifferentPixels(plain, Render(), all), 200) << "the arcs and their legend band";
    }
    // Toggled off, the arcs go and the entry stays there to bring them back.
    Trigger("mainmenu_Timing_ArcToggle");
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
}

TEST_F(EvacPlotWiring, TheAlertSwitchIsOneValue)
{
    // Alerts need a chosen location; with one the menu switches them.
    state.evac.AlertEvacLoc = 0;
    struct Step {
        int16_t before;
        int16_t after;
    };
    const int16_t start = state.evac.AlertEnabled;
    for (const Step& s : {Step{start, static_cast<int16_t>(start == -1 ? 0 : -1)},
                          Step{static_cast<int16_t>(start == -1 ? 0 : -1), start}}) {
        EXPECT_EQ(state.evac.AlertEnabled, s.before);
        Trigger("mainmenu_Map_DecisionAlerts");
        EXPECT_EQ(state.evac.AlertEnabled, s.after);
        EXPECT_EQ(form->Action("mainmenu_Map_DecisionAlerts")->isChecked(), s.after != 0);
    }
    // Switched off, a new advisory raises no alert window.
    state.evac.AlertEnabled = 0;
    form->UpdateMenuChecks();
    state.core.ActiveAdvy -= 1;
    form->DoStandardPlot();
    EXPECT_EQ(form->Module<EvacCommands>()->Windows()->Alert(), nullptr);
}

TEST_F(EvacPlotWiring, StepThroughTheAdvisoriesRaisesAndWithdrawsTheOrleansAlert)
{
    int orleans = -1;
    for (int i = 0; i < state.evac.EvacLocCount(); ++i)
        if (state.evac.EvacLocs[i].LocName.trimmed() == "Orleans" &&
            state.evac.EvacLocs[i].Scenario.trimmed() == "SAMPLE-Res")
            orleans = i;
    ASSERT_GE(orleans, 0);
    state.evac.AlertEvacLoc = static_cast<int16_t>(orleans);
    state.evac.AlertCountyIdx = -1;
    for (size_t c = 0; c < state.map.Counties.size(); ++c)
        if (state.map.Counties[c].CountyCode == QLatin1String("LA071"))
            state.evac.AlertCountyIdx = static_cast<int16_t>(c);
    ASSERT_GE(state.evac.AlertCountyIdx, 0);
    state.evac.AlertEnabled = -1;
    EvacWindows* w = form->Module<EvacCommands>()->Windows();
    w->CloseAlert();
    int raised = 0;
    int withdrawn = 0;
    bool shown = false;
    QString trace;
    // The later-advisory button, as the user steps through the storm.
    state.core.ActiveAdvy = 1;
    form->DoStandardPlot();
    for (int i = 1; i < state.core.AdvyCount; ++i) {
        emit form->Button(QStringLiteral("LaterAdvyBtn"))->MouseDown(Qt::LeftButton);
        QApplication::processEvents();
        const bool now = w->Alert() != nullptr && w->Alert()->isVisible();
        trace += QString::number(state.core.Active().AdvyNumber) + (now ? "S " : "- ");
        raised += now && !shown;
        withdrawn += !now && shown;
        shown = now;
    }
    SCOPED_TRACE(trace.toStdString());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(withdrawn, 1);
    EXPECT_FALSE(shown);
}

TEST_F(EvacPlotWiring, ANewAdvisoryResetsTheCategoriesBeforeTheAlert)
{
    for (EvacLocRec& loc : state.evac.EvacLocs) {
        loc.CategoryInUse = 5;
        loc.CategoryChosen = 5;
    }
    state.core.ActiveAdvy -= 1;
    form->DoStandardPlot();
    for (const EvacLocRec& loc : state.evac.EvacLocs) {
        EXPECT_EQ(loc.CategoryInUse, state.track.NHCMaxCategory);
        EXPECT_EQ(loc.CategoryChosen, state.track.NHCMaxCategory);
    }
}

TEST_F(EvacPlotWiring, PopupCommandsActAtTheClickedPoint)
{
    // The title panel's captions reach the storm plot.
    form->UpdateMainFormTitle();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(state.plot.TitlePanelTexts[static_cast<size_t>(i)], form->AdvisoryTxt(i + 1)->text()) << i;
    EXPECT_FALSE(state.plot.TitlePanelTexts[0].isEmpty());

    const MapExtent& e = state.map.Extent;
    state.mainwindow.PickLat = (e.TopLat + e.BottomLat) / 2;
    state.mainwindow.PickLon = (e.LeftLon + e.RightLon) / 2;

    const int tags = state.plot.WindTagCount;
    Trigger("mainmenu_Pop_Screen_WindTag");
    EXPECT_EQ(state.plot.WindTagCount, tags + 1);
    EXPECT_EQ(state.plot.WindTagsOn, -1);
    Trigger("mainmenu_Pop_Screen_DeleteAll");
    EXPECT_EQ(state.plot.WindTagCount, 0);

    struct InfoBoxCase {
        const char* action;
        int16_t on;
        int16_t technical;
    };
    const InfoBoxCase boxes[] = {{"mainmenu_Pop_Screen_AnnotateBriefingLegend", -1, 0},
                                 {"mainmenu_Pop_Screen_AnnotateBriefingLegend", 0, 0},
                                 {"mainmenu_Pop_Screen_AnnotateLegend", -1, -1}};
    for (const InfoBoxCase& c : boxes) {
        Trigger(c.action);
        EXPECT_EQ(state.plot.InfoBoxOn, c.on) << c.action;
        EXPECT_EQ(state.plot.InfoBoxTechnical, c.technical) << c.action;
    }

    const int16_t annot = state.plot.AnnotOn;
    Trigger("mainmenu_Pop_Screen_AnnotateToggle");
    EXPECT_NE(state.plot.AnnotOn, annot);
}

TEST_F(EvacPlotWiring, ProbabilitiesNoticeOncePerAdvisoryAfterTheRedraw)
{
    state.plot.ProbabilitiesOn = -1;
    const int later = state.core.ActiveAdvy;
    state.core.AdvyRecs[later - 1].Probs[1] = 101;  // not received
    state.core.AdvyRecs[later].Probs[1] = 10;       // received
    auto notices = [this] {
        int n = 0;
        for (const QString& m : reporter.messages)
            n += m.contains(QLatin1String("had not been received"));
        return n;
    };
    struct Step {
        int advy;
        bool animating;
        int noticesAfter;
    };
    // Animating: the notice waits; then it comes once for the advisory
    // however often it is redrawn, and not for an advisory that has its
    // probabilities.
    const Step steps[] = {
        {later - 1, true, 0}, {later - 1, false, 1}, {later - 1, false, 1}, {later, false, 1}, {later - 1, false, 1}};
    for (const Step& st : steps) {
        state.core.ActiveAdvy = st.advy;
        state.mainwindow.AnimateRunning = st.animating;
        const int before = notices();
        form->DoStandardPlot();
        EXPECT_EQ(notices(), before) << "nothing is shown inside the redraw";
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(notices(), st.noticesAfter) << st.advy << (st.animating ? " animating" : "");
    }
    state.mainwindow.AnimateRunning = false;
}

TEST_F(EvacPlotWiring, LabelSetupIsRefusedForYearlyAndHistoricPlots)
{
    // The labelling tool's right button refuses in the yearly and historical displays.
    for (int16_t mode : {8, 9}) {
        state.mainwindow.DisplayMode = mode;
        reporter.messages.clear();
        emit form->Button(QStringLiteral("LabelBtn"))->MouseDown(Qt::RightButton);
        ASSERT_EQ(reporter.messages.size(), 1) << "the right button of the labelling tool, mode " << mode;
        EXPECT_EQ(reporter.messages[0],
                  "Advanced Labeling options not available for YearlyPlot and Historic Track Plots");
    }
    state.mainwindow.DisplayMode = 1;
    // The Map menu's item refuses while a historical scan is drawn.
    state.history.HistScanDisplayOn = -1;
    reporter.messages.clear();
    Trigger("mainmenu_Map_SetDefaults_LabelSetup");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0], "Advanced Labeling options not available for Historic Track Plots");
    state.history.HistScanDisplayOn = 0;
}

TEST_F(EvacPlotWiring, RightClickWhileBrowsingListsThatCountysClearanceTimes)
{
    Trigger("mainmenu_Utilities_ClrTime");
    ClrTimeForm* browser = form->Module<EvacCommands>()->Commands()->ClearanceBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(state.evac.ClrTimeBrowseOn, -1);
    EXPECT_TRUE(form->Action("mainmenu_Utilities_ClrTime")->isChecked());
    // Orleans Parish, whose sample table ships with the program.
    const CountyRec* orleans = nullptr;
    for (const CountyRec& c : state.map.Counties)
        if (c.CountyCode == QLatin1String("LA071"))
            orleans = &c;
    ASSERT_NE(orleans, nullptr);
    ASSERT_TRUE(form->MapMouse()->RightRelease);
    form->MapMouse()->RightRelease(orleans->RefLon[0], orleans->RefLat[0], QPoint(10, 10));
    EXPECT_GT(browser->ClrTimeList->count(), 1);
    EXPECT_FALSE(form->PopupMenu()->isVisible()) << "browsing takes the right click, not the pop-up menu";
    // Fault: the county under the click came from counties.dat's pieces of
    // outline, closed by straight chords, which leave out most of these
    // parishes and counties: the browser said "No Evac Data File".
    const struct {
        const char* place;
        double lat, lon;
        const char* county;
    } towns[] = {
        {"Chalmette", 29.9427, 89.9634, " COUNTY:  LA St. Bernard"},
        {"the French Quarter", 29.9584, 90.0644, " COUNTY:  LA Orleans"},
        {"Belle Chasse", 29.8549, 89.9906, " COUNTY:  LA Plaquemines"},
        {"Mobile", 30.6944, 88.0430, " COUNTY:  AL Mobile"},
    };
    for (const auto& t : towns) {
        form->MapMouse()->RightRelease(static_cast<float>(t.lon), static_cast<float>(t.lat), QPoint(10, 10));
        ASSERT_GT(browser->ClrTimeList->count(), 0) << t.place;
        EXPECT_EQ(browser->ClrTimeList->item(0)->text().trimmed(), QString::fromLatin1(t.county).trimmed())
            << t.place << ": " << browser->ClrTimeList->item(0)->text().toStdString() << " / "
            << browser->ClrTimeList->item(1)->text().toStdString();
    }
    // Closing the browser ends the browsing.
    browser->close();
    EXPECT_EQ(state.evac.ClrTimeBrowseOn, 0);
}

TEST(EvacPlotStartup, StartUpLoadsTheEvacuationDataAndShutDownKeepsTheChosenLocations)
{
    App();
    testsupport::StartedProgram program;
    const testsupport::TempAppDir& app = program.Folder();
    if (!QFile::exists(app.File(QStringLiteral("evacdata/gulfsmpl.fac"))))
        GTEST_SKIP() << "no sample facility file in the program folder";
    ProgramState& ps = program.State();
    ASSERT_TRUE(program.Start());
    AppSession& session = program.Session();
    ASSERT_NE(session.Form(), nullptr);
    EXPECT_GT(ps.evac.EvacLocCount(), 0);
    EXPECT_EQ(ps.evac.FacilitiesLoaded, -1);
    EXPECT_EQ(session.Form()->windowTitle(), "MAROVANE 2000 for Linux PLUS Gulf Coast Facilities");
    EXPECT_EQ(session.Form()->Action("mainmenu_Map_DecisionAlerts")->isChecked(), ps.evac.AlertEnabled != 0);
    ps.evac.SelectedEvacLoc = 2;
    ps.evac.AlertEvacLoc = 1;
    ASSERT_TRUE(session.EndProgram());
    EXPECT_EQ(ps.core.Settings.CountySelection.SelectedEvacLoc, 2);
    EXPECT_EQ(ps.core.Settings.CountySelection.AlertEvacLoc, 1);
}

}  // namespace
