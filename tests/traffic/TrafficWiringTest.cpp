// The Traffic menu through the main window with Katrina 2005 advisory 26 from
// the shipped program folder and a small road network and forecast in its
// etis folder: every item is enabled; each table command opens its table
// with the forecast's rows, the print code and its menu check; the buttons
// of a table open the others; a road row marks its segment; the height
// buttons; the plot and browse toggles; the browse panel's pick; and a
// missing network reported without a crash.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ETISFixtures.h"
#include "basemap/CountyConfig.h"
#include "basemap/MapTransform.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "core/ui/ResultGrid.h"
#include "hydro/ui/TidesCommands.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "state/ProgramState.h"
#include "support/StartedProgram.h"
#include "track/TrackRecompute.h"
#include "traffic/ETISTables.h"
#include "traffic/ETISTrafficFile.h"
#include "traffic/ui/ETISBrowseForm.h"
#include "traffic/ui/ETISRoadsForm.h"
#include "traffic/ui/TrafficCommands.h"

using namespace etistest;

namespace {

// The tests below call this before they build a window, because Qt needs the application object
// before the first widget. The returned reference may be ignored.
QApplication& App()
{
    return testsupport::WidgetApp();
}

// Handles the events waiting in Qt's queue. Closing a form, a click or a repaint may finish its
// work there, so the tests pump after a command and before they read the state it should have
// left.
void Pump()
{
    testsupport::PumpEvents();
}

// The six commands that open a table. The map and browse switches are left out, since they may
// stay checked beside a table. CheckedTables walks this list, so its result comes in this order.
const char* const kTableItems[] = {"mainmenu_Traffic_ETISFcst",      "mainmenu_Traffic_StateToState",
                                   "mainmenu_Traffic_LaneReversals", "mainmenu_Traffic_TrafficCountStations",
                                   "mainmenu_Traffic_RteClosures",   "mainmenu_Traffic_EvacCounties"};

class TrafficMenu : public ::testing::Test, public testsupport::ProgramParts {
protected:
    // The order matters: the application exists first, the network and forecast files lie in the
    // etis folder before the program starts, and the first plot is done before a test presses
    // anything.
    void SetUp() override
    {
        App();
        Forecast f;
        // The forecast carries the byte length of the network file as text. Both come from
        // GulfSegs(), so a change to the segments keeps the two files in step as long as this line
        // measures the same network that is written.
        f.Size = QString::number(Network(GulfSegs()).size());
        WriteETIS(app, Network(GulfSegs()), Shields(), f.Bytes());
        // The extent runs north, west, south, east with west longitudes positive: 33 to 27 N and
        // 93 to 85 W. If this assertion fails, GoogleTest skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(program.Start(
            testsupport::ProgramStart::Katrina26().Sized({1000, 700}).Showing(MapExtent{33, 93, 27, 85})));
        form->UpdateMenuChecks();
        form->DoStandardPlot();
        // The clock stands on the day of the forecast, 9/14/2004, so that the age of the data does
        // not depend on the day the tests run.
        Traffic()->SetClock([] { return QDateTime(QDate(2004, 9, 14), QTime(12, 0), Qt::UTC); });
        Pump();
        // Cleared last, so that a test sees the messages of its own commands and none from the
        // start.
        reporter.messages.clear();
    }
    void TearDown() override { program.End(); }
    // Presses a menu item as a user would and lets its work finish. A failed ASSERT leaves just
    // this helper and not the calling test, which is why the tests check the opened table for null
    // themselves.
    void Trigger(const char* name)
    {
        QAction* a = form->Action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
        Pump();
    }
    // The name must be that of an existing menu item, since the action is used here without the
    // null check that Trigger makes.
    bool Checked(const char* name) const { return form->Action(QLatin1String(name))->isChecked(); }
    // Gathers the checked table items, so that one comparison with a one-element list proves both
    // that the wanted item is checked and that the five others are not.
    QStringList CheckedTables() const
    {
        QStringList l;
        for (const char* item : kTableItems)
            if (Checked(item))
                l << QLatin1String(item);
        return l;
    }
    // Looks the module up through the main window at each call, so it may be used just while the
    // form exists.
    TrafficCommands* Traffic() const { return form->Module<TrafficCommands>(); }
};

TEST_F(TrafficMenu, EveryItemIsEnabled)
{
    for (const char* item : {"mainmenu_Traffic_ETISPlot", "mainmenu_Traffic_ETISPlotPlusBrowser"})
        EXPECT_TRUE(form->Action(QLatin1String(item))->isEnabled()) << item;
    for (const char* item : kTableItems)
        EXPECT_TRUE(form->Action(QLatin1String(item))->isEnabled()) << item;
}

// Opens five tables one after the other without closing any in between, so each pass also proves
// that the new table takes over from the last one. The road table has tests of its own below.
TEST_F(TrafficMenu, EachTableOpensWithItsRowsPrintCodeAndCheck)
{
    const struct {
        const char* item;
        int printCode;
        // Data rows, without the grid's heading row.
        int rows;
        // Compared as the start of the first data cell; the leading blank belongs to the cell's
        // text.
        const char* firstCell;
        const char* caption;
    } cases[] = {
        {"mainmenu_Traffic_StateToState", 18, 2, " LA", "Evacuation Traffic Info System (ETIS)   State - to - State"},
        {"mainmenu_Traffic_LaneReversals", 15, 1, " LA", "Evacuation Traffic Info System (ETIS)   Lane Reversals"},
        {"mainmenu_Traffic_TrafficCountStations", 16, 1, " I 10", "Evacuation Traffic Info System (ETIS)   Traffic"},
        {"mainmenu_Traffic_RteClosures", 14, 1, " MS", "Evacuation Traffic Info System (ETIS)   Closures"},
        {"mainmenu_Traffic_EvacCounties", 17, 1, " LA", "Evacuation Traffic Info System (ETIS)   Evacuating"},
    };
    for (const auto& c : cases) {
        Trigger(c.item);
        ETISTableForm* t = Traffic()->OpenTable();
        ASSERT_NE(t, nullptr) << c.item;
        EXPECT_EQ(state.mainwindow.PrintRequest, c.printCode) << c.item;
        EXPECT_EQ(CheckedTables(), QStringList{QLatin1String(c.item)});
        // The target is back at 0 once the table is open, so no request to open another table is
        // left pending.
        EXPECT_EQ(state.traffic.ETISTableTarget, 0) << c.item;
        // Row 0 holds the headings, so a grid of 3 rows has 2 rows of data, and row 1 is the first
        // of them.
        EXPECT_EQ(t->Grid()->RowCount() - 1, c.rows) << c.item;
        EXPECT_TRUE(t->Grid()->TextMatrix(1, 0).startsWith(QLatin1String(c.firstCell))) << c.item;
        EXPECT_TRUE(t->windowTitle().startsWith(QLatin1String(c.caption))) << c.item;
        EXPECT_TRUE(t->windowTitle().endsWith(QStringLiteral(" 9/14/2004 11AM EDT"))) << c.item;
        EXPECT_EQ(Traffic()->OpenTableGrid(), t->Grid());
    }
    // In these flags -1 means on or loaded and 0 means off. After five tables the forecast counts
    // as loaded and no command has reported anything.
    EXPECT_EQ(state.traffic.ETISTrafficLoaded, -1);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
}

TEST_F(TrafficMenu, RoadTableReadsNoForecastAndListsTheFirstState)
{
    Trigger("mainmenu_Traffic_ETISFcst");
    auto* roads = qobject_cast<ETISRoadsForm*>(Traffic()->OpenTable());
    ASSERT_NE(roads, nullptr);
    EXPECT_EQ(state.traffic.ETISTrafficLoaded, 0) << "the road table shows what the segments hold";
    EXPECT_EQ(state.map.CityNamesOn, 0);
    EXPECT_EQ(state.mainwindow.PrintRequest, 13);
    EXPECT_TRUE(Checked("mainmenu_Traffic_ETISFcst"));
    EXPECT_EQ(roads->windowTitle(), QStringLiteral("Evacuation Traffic Info System (ETIS)  Road Segments Table "));
    QStringList states;
    // The position in this list is the number ChooseState takes: 0 is Alabama, 1 Louisiana and 2
    // Mississippi.
    for (int i = 0; i < roads->StateList()->count(); ++i)
        states << roads->StateList()->itemText(i);
    EXPECT_EQ(states, QStringList({"Alabama", "Louisiana", "Mississippi"}));
    // No state has been chosen yet, so this one row belongs to Alabama, the first in the list.
    EXPECT_EQ(roads->Grid()->RowCount() - 1, 1);
    EXPECT_TRUE(roads->Grid()->TextMatrix(1, 0).startsWith(" I 65"));
    // Column 2 is the congestion. No forecast has been read, so the segment still shows none.
    EXPECT_EQ(roads->Grid()->TextMatrix(1, 2), QStringLiteral(" None"));
}

TEST_F(TrafficMenu, RoadTableStatesOrdersAndRowPick)
{
    Trigger("mainmenu_Traffic_StateToState");  // reads the forecast
    Trigger("mainmenu_Traffic_ETISFcst");
    auto* roads = qobject_cast<ETISRoadsForm*>(Traffic()->OpenTable());
    ASSERT_NE(roads, nullptr);
    roads->ChooseState(1);  // Louisiana: I 10 (1500) and US 90 (700)
    // The same grid is filled again for each state, so this pointer serves for all the checks
    // until the form is closed.
    ResultGrid* g = roads->Grid();
    ASSERT_EQ(g->RowCount() - 1, 2);
    EXPECT_TRUE(g->TextMatrix(1, 0).startsWith(" I 10")) << "by volume, largest first";
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral(" 1500"));
    // Congestion does not follow from volume alone: I 10 with 1500 is light, while US 90 with 700
    // is extreme. The cell's colour goes with the congestion, cyan for light.
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral(" Light"));
    EXPECT_EQ(g->CellBack(1, 0), QColor(0, 255, 255));
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral(" Extreme"));
    // The new order is set first and Louisiana is then chosen again by way of Alabama, so the rows
    // checked next were filled after the change.
    roads->SortAlphabetical();
    roads->ChooseState(0);
    roads->ChooseState(1);
    EXPECT_TRUE(g->TextMatrix(1, 0).startsWith(" I 10"));
    EXPECT_TRUE(g->TextMatrix(2, 0).startsWith(" US 90"));
    roads->SortByVolume();
    roads->ChooseState(2);
    EXPECT_EQ(g->RowCount() - 1, 1) << "the rows of the state before are gone";

    roads->ChooseState(1);
    // PickRow takes the grid row, counted from 1 below the headings. By volume, row 2 of Louisiana
    // is US 90.
    roads->PickRow(2);
    EXPECT_EQ(state.traffic.ETISSelectedSegment, 2) << "US 90 is segment number 2";
    roads->close();
    Pump();
    // Here -1 means that no segment is marked, unlike the flags, where it means on. Closing the
    // table also gives up its print code and its menu check.
    EXPECT_EQ(state.traffic.ETISSelectedSegment, -1);
    EXPECT_EQ(state.mainwindow.PrintRequest, 0);
    EXPECT_TRUE(CheckedTables().isEmpty());
    EXPECT_EQ(state.traffic.ETISTableTarget, 0);
}

TEST_F(TrafficMenu, TableButtonsOpenTheOthers)
{
    Trigger("mainmenu_Traffic_TrafficCountStations");
    ETISTableForm* counts = Traffic()->OpenTable();
    ASSERT_NE(counts, nullptr);
    // Row and segment number are different things: the first row of this table leads to segment 3.
    counts->PickRow(1);
    EXPECT_EQ(state.traffic.ETISSelectedSegment, 3) << "the station's segment";
    // A table has no button for its own kind, so a null pointer is the right answer here.
    ASSERT_EQ(counts->NavButton(kETISCounts), nullptr);
    counts->NavButton(kETISRoads)->click();
    Pump();
    // Asked for again after the click, because the button replaces the open table and the old
    // pointer must not be used any more.
    ETISTableForm* roads = Traffic()->OpenTable();
    ASSERT_NE(roads, nullptr);
    EXPECT_EQ(roads->Kind(), kETISRoads);
    EXPECT_EQ(state.mainwindow.PrintRequest, 13);
    EXPECT_EQ(CheckedTables(), QStringList{"mainmenu_Traffic_ETISFcst"});
    EXPECT_EQ(state.traffic.ETISTableTarget, 0);
    // The segment marked from the count stations does not carry over to the next table.
    EXPECT_EQ(state.traffic.ETISSelectedSegment, -1);
    // One chain of clicks that starts at the road table and ends at the count stations. Each
    // button belongs to the table the hop before it opened, so the order of the entries is the
    // path taken.
    const struct {
        int kind;
        int printCode;
    } hops[] = {
        {kETISStateToState, 18}, {kETISReversals, 15}, {kETISClosures, 14}, {kETISEvacCounties, 17}, {kETISCounts, 16}};
    for (const auto& h : hops) {
        Traffic()->OpenTable()->NavButton(h.kind)->click();
        Pump();
        ASSERT_NE(Traffic()->OpenTable(), nullptr);
        EXPECT_EQ(Traffic()->OpenTable()->Kind(), h.kind);
        EXPECT_EQ(state.mainwindow.PrintRequest, h.printCode);
        EXPECT_EQ(CheckedTables().size(), 1);
    }
}

TEST_F(TrafficMenu, HeightButtons)
{
    // One table of each height class: the road table has a larger smallest height than the others,
    // which the check below tells apart by kind.
    for (const char* item : {"mainmenu_Traffic_RteClosures", "mainmenu_Traffic_ETISFcst"}) {
        Trigger(item);
        ETISTableForm* t = Traffic()->OpenTable();
        ASSERT_NE(t, nullptr);
        // Docked in the main window's map area the table opens taller than
        // its designed strip (a dozen rows) and grows by 1250 twips a click
        // up to 7500 twips, or the map's bottom when that comes first.
        const int collapsed = t->height();
        EXPECT_EQ(collapsed, ResultGrid::TwipsToPixels(t->CollapsedTwips()));
        EXPECT_GT(t->CollapsedTwips(), t->Kind() == kETISRoads ? 1600 : 1300) << item;
        // The table opens at its smallest height, so there is nothing to shrink yet.
        EXPECT_FALSE(t->UpButton()->isEnabled());
        int steps = 0;
        // The limit of 10 ends the loop if the button should stay enabled. Even from nothing, 7500
        // / 1250 = 6 clicks reach the full height, so a run that gets to 10 is an error.
        while (t->DownButton()->isEnabled() && steps < 10) {
            t->ClickDown();
            ++steps;
        }
        EXPECT_GE(steps, 1) << item;
        EXPECT_LT(steps, 10) << item;
        // The last click stops at the maximum itself, even where a whole step would go past it.
        EXPECT_EQ(t->height(), ResultGrid::TwipsToPixels(t->MaxTwips())) << item;
        EXPECT_LE(t->MaxTwips(), 7500) << item;
        EXPECT_TRUE(t->UpButton()->isEnabled());
        // One click up goes straight back to the height at opening, however many clicks down came
        // before.
        t->ClickUp();
        EXPECT_EQ(t->height(), collapsed);
    }
}

TEST_F(TrafficMenu, PlotAndBrowsePanel)
{
    // The map needs both files, so this one command loads the network and the forecast, and it
    // switches the city names off.
    Trigger("mainmenu_Traffic_ETISPlot");
    EXPECT_EQ(state.traffic.ETISPlotOn, -1);
    EXPECT_EQ(state.map.CityNamesOn, 0);
    EXPECT_EQ(state.traffic.ETISTablesLoaded, -1);
    EXPECT_EQ(state.traffic.ETISTrafficLoaded, -1);
    EXPECT_TRUE(Checked("mainmenu_Traffic_ETISPlot"));

    Trigger("mainmenu_Traffic_ETISPlotPlusBrowser");
    ETISBrowseForm* panel = Traffic()->BrowsePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(state.traffic.ETISBrowseOn, -1);
    EXPECT_EQ(state.map.CityNamesOn, -1) << "the map was on already";
    EXPECT_TRUE(Checked("mainmenu_Traffic_ETISPlotPlusBrowser"));
    // The main window reaches the panel through this hook, so it is tested before it is called.
    ASSERT_TRUE(form->PickHooks().ShowETISRoadSegmentInfo);
    // The hook takes longitude first and latitude second, 89.8 W and 29.9 N, the reverse of
    // ToPixel further down.
    form->PickHooks().ShowETISRoadSegmentInfo(89.8f, 29.9f);
    // The name is shown at its full width of 50 characters, here 5 letters and digits with their
    // blank and 45 blanks after them, so the padding is part of the comparison.
    EXPECT_EQ(panel->Box("RoadNameText")->text(), QStringLiteral("US 90").leftJustified(50));
    EXPECT_EQ(panel->Box("DirectionText")->text(), QStringLiteral("WEST"));
    EXPECT_EQ(panel->Box("CongestionText")->text(), QStringLiteral("Extreme"));
    EXPECT_EQ(panel->Box("EvacTrafficText")->text(), QStringLiteral("700"));
    EXPECT_EQ(panel->Box("OpenText")->text(), QStringLiteral("Open"));
    // The US shield: white inside a black outline, on the panel's background.
    int black = 0;
    // A copy of the picture is enough to count in. The mask drops the alpha byte, so that opaque
    // black, 0xFF000000, compares equal to 0.
    const QImage logo = panel->LogoImage();
    for (int x = 0; x < logo.width(); ++x)
        for (int y = 0; y < logo.height(); ++y)
            black += (logo.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_GT(black, 20);

    // Switching the map off closes the panel too.
    Trigger("mainmenu_Traffic_ETISPlot");
    EXPECT_EQ(state.traffic.ETISPlotOn, 0);
    EXPECT_EQ(state.traffic.ETISBrowseOn, 0);
    EXPECT_EQ(Traffic()->BrowsePanel(), nullptr);
    EXPECT_FALSE(Checked("mainmenu_Traffic_ETISPlotPlusBrowser"));
    EXPECT_EQ(state.map.CityNamesOn, -1);
}

TEST_F(TrafficMenu, ClosingThePanelEndsBrowsing)
{
    // Pressed with the map off, the browse command brings on the map as well as the panel.
    Trigger("mainmenu_Traffic_ETISPlotPlusBrowser");
    EXPECT_EQ(state.traffic.ETISPlotOn, -1);
    EXPECT_EQ(state.mainwindow.DisplayMode, 1);
    ASSERT_NE(Traffic()->BrowsePanel(), nullptr);
    // Closes the window itself, not through the menu, so the flag and the menu check must follow
    // from the form's closing.
    Traffic()->BrowsePanel()->close();
    Pump();
    EXPECT_EQ(state.traffic.ETISBrowseOn, 0);
    EXPECT_FALSE(Checked("mainmenu_Traffic_ETISPlotPlusBrowser"));
    EXPECT_EQ(state.traffic.ETISPlotOn, -1) << "the map stays";
}

TEST_F(TrafficMenu, MissingNetworkIsReportedAndNothingBreaks)
{
    // The program is already running. The file can still be taken away now because the network is
    // read when a traffic command first needs it.
    QFile::remove(app.File("etis/etistabl.dat"));
    // The expected text comes from the function that words this error, with the same path, so the
    // test does not repeat the wording.
    const QString missing = ETISDescriptionErrorText(app.File("etis/etistabl.dat"));
    // Without the network neither the map nor the panel comes on: the one
    // message names the file, and the menu and the display stay as they were.
    const int16_t mode = state.mainwindow.DisplayMode;
    const int16_t cityNames = state.map.CityNamesOn;
    reporter.messages.clear();
    Trigger("mainmenu_Traffic_ETISPlotPlusBrowser");
    // Compared as a whole list, which proves that the message came once and that no second one
    // about the forecast followed it.
    EXPECT_EQ(reporter.messages, QStringList{missing});
    EXPECT_EQ(state.traffic.ETISPlotOn, 0);
    EXPECT_EQ(state.traffic.ETISBrowseOn, 0);
    EXPECT_EQ(state.map.CityNamesOn, cityNames);
    EXPECT_EQ(state.mainwindow.DisplayMode, mode);
    EXPECT_EQ(state.traffic.ETISTablesLoaded, 0);
    EXPECT_EQ(Traffic()->BrowsePanel(), nullptr);
    EXPECT_FALSE(Checked("mainmenu_Traffic_ETISPlotPlusBrowser"));
    EXPECT_FALSE(Checked("mainmenu_Traffic_ETISPlot"));
    // A pick on the map with no panel open. It has no result to compare; the point is that the
    // call returns.
    form->PickHooks().ShowETISRoadSegmentInfo(89.8f, 29.9f);
    // Each table command tries the network again and says so once; no empty
    // table opens and no print request is left behind.
    for (const char* item :
         {"mainmenu_Traffic_ETISFcst", "mainmenu_Traffic_StateToState", "mainmenu_Traffic_RteClosures"}) {
        reporter.messages.clear();
        // Set to 0 by hand, so that the check below speaks for this command alone and not for what
        // an earlier one left.
        state.mainwindow.PrintRequest = 0;
        Trigger(item);
        EXPECT_EQ(reporter.messages, QStringList{missing}) << item;
        EXPECT_EQ(Traffic()->OpenTable(), nullptr) << item;
        EXPECT_EQ(state.mainwindow.PrintRequest, 0) << item;
    }
}

// With the network but no forecast, a forecast table does not open on no
// rows: the forecast's one message is all. The road list needs no forecast.
TEST_F(TrafficMenu, MissingForecastOpensNoForecastTable)
{
    // The network file stays, which sets this case apart from the one above: the tables can be
    // described but have no forecast numbers.
    ASSERT_TRUE(QFile::remove(app.File("etis/latest.trf")));
    reporter.messages.clear();
    Trigger("mainmenu_Traffic_StateToState");
    EXPECT_EQ(reporter.messages.size(), 1) << reporter.messages.join("\n").toStdString();
    EXPECT_EQ(state.traffic.ETISTrafficLoaded, 0);
    EXPECT_EQ(Traffic()->OpenTable(), nullptr);
    reporter.messages.clear();
    Trigger("mainmenu_Traffic_ETISFcst");
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    EXPECT_NE(Traffic()->OpenTable(), nullptr);
}

TEST_F(TrafficMenu, OtherResultWindowsCloseTheTable)
{
    Trigger("mainmenu_Traffic_EvacCounties");
    ASSERT_NE(Traffic()->OpenTable(), nullptr);
    // Stands for another result window being opened. The table must go the same way as when its
    // own close button is used: no print code and no marked segment.
    form->UnloadModelessForms();
    Pump();
    EXPECT_EQ(Traffic()->OpenTable(), nullptr);
    EXPECT_EQ(state.mainwindow.PrintRequest, 0);
    EXPECT_EQ(state.traffic.ETISSelectedSegment, -1);
}

TEST_F(TrafficMenu, DownloadedForecastShowsTheMap)
{
    // Called directly, since a finished download and not a menu item leads here. The map comes on
    // although nobody pressed its switch.
    Traffic()->ShowLatestForecast();
    Pump();
    EXPECT_EQ(state.traffic.ETISPlotOn, -1);
    EXPECT_EQ(state.map.CityNamesOn, 0);
    EXPECT_EQ(state.traffic.ETISTrafficLoaded, -1);
    EXPECT_EQ(state.map.BaseMapCached, -1) << "drawn anew by the redraw";
}

// The shipped program folder as it is: the sample network and forecast of
// the Katrina evacuation, read on the day before landfall, draw the
// congestion map and browse the I-10 segment out of New Orleans.
TEST(TrafficShipped, SampleKatrinaForecastDrawsAndBrowses)
{
    App();
    // Declared before the window, so that the window, which works on this program's state, is
    // destroyed first.
    testsupport::StartedProgram program;
    ProgramState& state = program.State();
    RecordingReporter& reporter = program.Said();
    // The settings are changed before the start, so that the program comes up with them.
    ASSERT_TRUE(program.EditSettings([](Config2Settings& c) { c.TimeZoneCode = 3; }));
    ASSERT_TRUE(
        program.Start(testsupport::ProgramStart::Katrina26().Sized({1000, 700}).Showing(MapExtent{33, 93, 28, 85})));
    testsupport::ProgramWindow form{program};
    form->UpdateMenuChecks();
    form->DoStandardPlot();
    form->Module<TrafficCommands>()->SetClock([] { return QDateTime(QDate(2005, 8, 28), QTime(12, 0), Qt::UTC); });
    Pump();
    reporter.messages.clear();
    // Taken after the standard plot has settled, so that what differs later comes from the traffic
    // command.
    const QImage before = form->Map()->grab().toImage();

    QAction* plot = form->Action(QStringLiteral("mainmenu_Traffic_ETISPlotPlusBrowser"));
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(plot->isEnabled());
    plot->trigger();
    Pump();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    EXPECT_EQ(state.traffic.ETISPlotOn, -1);
    EXPECT_EQ(state.traffic.ETISTrafficLoaded, -1);
    EXPECT_EQ(state.traffic.ETISCaptionDate, QStringLiteral("8/28/2005"));
    const QImage after = form->Map()->grab().toImage();
    // Kept for looking at; no check depends on the saved file.
    after.save(QDir(testsupport::TestOutputDir()).filePath(QStringLiteral("traffic_shipped_katrina.png")));
    // ToPixel takes latitude first. The pixel is worked out from the extent the program holds now
    // and the widget's present size, so it fits the grabbed pictures.
    const QPoint mid = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(29.975, 90.155);
    int changed = 0;
    // Looks at a square of 9 by 9 pixels, 81 in all, around the road. A changed line through it
    // alters more than 5, while the exact width and place of the line are left open.
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -4; dy <= 4; ++dy)
            changed += before.pixel(mid + QPoint(dx, dy)) != after.pixel(mid + QPoint(dx, dy));
    EXPECT_GT(changed, 5) << "the congested I-10 west of New Orleans";

    ETISBrowseForm* panel = form->Module<TrafficCommands>()->BrowsePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(form->PickHooks().ShowETISRoadSegmentInfo);
    // The same point as above with longitude first, as the hook expects.
    form->PickHooks().ShowETISRoadSegmentInfo(90.155f, 29.975f);
    EXPECT_EQ(panel->Box("RoadNameText")->text().trimmed(), QStringLiteral("I 10 New Orleans - Kenner (SAMPLE)"));
    EXPECT_EQ(panel->Box("DirectionText")->text(), QStringLiteral("WEST"));
    EXPECT_EQ(panel->Box("CongestionText")->text(), QStringLiteral("Extreme"));
    // The window goes while the program is still there, and the events left over from closing it
    // are handled before the program ends.
    form.reset();
    Pump();
}

// The congestion map switched on over what the map shows and off again,
// with the shipped sample network and forecast: on, the congested I-10 west
// of New Orleans shows (a rain day, which would turn the map off at once,
// and the tide gages, whose right click would take the road segment's, go
// off the map); off, the map is the one it was, pixel for pixel, and the
// rain day, the tide gages and the city names are as they were. Fault: the
// map never showed over a rain day, and switching it off left the tide
// gages hidden and the city names on.
struct ShownBefore {
    // Becomes part of the test's name and of the picture's file name, so it must be unique and
    // made of letters and digits.
    const char* name;
    const char* setup;    // the menu item that shows it first; empty for none
    const char* command;  // the switch pressed twice
};

// GoogleTest finds this by the type's namespace and prints the case by its name instead of the raw
// bytes of its pointers. It must stay in the same namespace as the struct.
void PrintTo(const ShownBefore& c, std::ostream* os)
{
    *os << c.name;
}

// Holds nothing itself: each case starts its own program in the test body, so no state passes from
// one case to the next.
class TrafficPlotGivesBack : public ::testing::TestWithParam<ShownBefore> {};

// Runs in four steps: bring up the layer of the case, record flags and picture, press the switch
// and check the map, then press it again and compare with the record.
TEST_P(TrafficPlotGivesBack, TheMapItFound)
{
    const ShownBefore& c = GetParam();
    App();
    testsupport::StartedProgram program;
    ProgramState& state = program.State();
    ASSERT_TRUE(program.EditSettings([](Config2Settings& s) { s.TimeZoneCode = 3; }));
    ASSERT_TRUE(
        program.Start(testsupport::ProgramStart::Katrina26().Sized({1000, 700}).Showing(MapExtent{33, 93, 28, 85})));
    testsupport::ProgramWindow form{program};
    form->Module<TrafficCommands>()->SetClock([] { return QDateTime(QDate(2005, 8, 28), QTime(12, 0), Qt::UTC); });
    // Answers that there is no connection, so the tide gage case does not depend on the machine it
    // runs on.
    form->Module<TidesCommands>()->SetOnlineCheck([] { return false; });
    form->UpdateMenuChecks();
    form->DoStandardPlot();
    Pump();
    if (*c.setup) {
        QAction* setup = form->Action(QLatin1String(c.setup));
        ASSERT_TRUE(setup && setup->isEnabled()) << c.setup;
        setup->trigger();
        Pump();
    }
    // Read after the setup and before the first press: these are the values that must come back.
    const int16_t rainDay = state.hydro.RainDayShown;
    const int16_t gages = state.hydro.NOAATideGagesShown;
    const int16_t cityNames = state.map.CityNamesOn;
    // These three checks prove that the setup took effect. Without them a setup that did nothing
    // would let the comparison at the end pass without testing anything. Rain day 1 is shown, the
    // gages are on at -1, the city names off at 0.
    if (QLatin1String(c.setup) == QLatin1String("mainmenu_Rain_DisplayHPCDay1"))
        ASSERT_EQ(rainDay, 1);
    if (QLatin1String(c.setup) == QLatin1String("mainmenu_Tides_Sub(0)"))
        ASSERT_EQ(gages, -1);
    if (QLatin1String(c.setup) == QLatin1String("mainmenu_Map_CityNames"))
        ASSERT_EQ(cityNames, 0);
    const QImage before = form->Map()->grab().toImage();

    QAction* command = form->Action(QLatin1String(c.command));
    ASSERT_TRUE(command && command->isEnabled());
    command->trigger();
    Pump();
    EXPECT_EQ(state.traffic.ETISPlotOn, -1);
    // Holds for all five cases: where the setup showed a layer the map has put it away, and
    // elsewhere it was not shown.
    EXPECT_EQ(state.hydro.RainDayShown, 0);
    EXPECT_EQ(state.hydro.NOAATideGagesShown, 0);
    const QImage on = form->Map()->grab().toImage();
    const QPoint i10 = MapTransform::FromExtent(state.map.Extent, form->Map()->size()).ToPixel(29.975, 90.155);
    int changed = 0;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -4; dy <= 4; ++dy)
            changed += before.pixel(i10 + QPoint(dx, dy)) != on.pixel(i10 + QPoint(dx, dy));
    EXPECT_GT(changed, 5) << "the congested I-10 west of New Orleans";

    // The same item pressed again. For the browse item this second press takes the map off too, as
    // the press before it had brought on both.
    command->trigger();
    Pump();
    EXPECT_EQ(state.traffic.ETISPlotOn, 0);
    // Looks at the map's own item even when the browse item was pressed.
    EXPECT_FALSE(form->Action(QStringLiteral("mainmenu_Traffic_ETISPlot"))->isChecked());
    EXPECT_EQ(state.hydro.RainDayShown, rainDay);
    EXPECT_EQ(state.hydro.NOAATideGagesShown, gages);
    EXPECT_EQ(state.map.CityNamesOn, cityNames);
    const QImage off = form->Map()->grab().toImage();
    // Compares position by position, which relies on both pictures having the same size; nothing
    // resizes the window between them.
    qsizetype differ = 0;
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x)
            differ += off.pixel(x, y) != before.pixel(x, y);
    // Does not end the test on failure, so that the picture can still be saved below for a look at
    // what stayed behind.
    EXPECT_EQ(differ, 0) << "pixels left changed";
    if (differ)
        off.save(QDir(testsupport::TestOutputDir()).filePath(QStringLiteral("traffic_off_%1.png").arg(c.name)));
    form.reset();
    Pump();
}

// The prefix is left empty, so the tests are named TheMapItFound/Alone and so on. The first case
// covers the bare map, the next three a layer or setting that must come back, and the last the
// browse switch, which has to put back the rain day just as the map switch does.
INSTANTIATE_TEST_SUITE_P(
    , TrafficPlotGivesBack,
    ::testing::Values(ShownBefore{"Alone", "", "mainmenu_Traffic_ETISPlot"},
                      ShownBefore{"OverRain", "mainmenu_Rain_DisplayHPCDay1", "mainmenu_Traffic_ETISPlot"},
                      ShownBefore{"OverTideGages", "mainmenu_Tides_Sub(0)", "mainmenu_Traffic_ETISPlot"},
                      ShownBefore{"CityNamesOff", "mainmenu_Map_CityNames", "mainmenu_Traffic_ETISPlot"},
                      ShownBefore{"BrowsePanelOverRain", "mainmenu_Rain_DisplayHPCDay1",
                                  "mainmenu_Traffic_ETISPlotPlusBrowser"}),
    [](const ::testing::TestParamInfo<ShownBefore>& info) { return info.param.name; });

}  // namespace
