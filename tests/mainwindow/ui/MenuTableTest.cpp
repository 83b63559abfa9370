// The main window's menus item by item: captions (access keys aside), order,
// separators, submenus and shortcuts as users and the help know them, and an
// access key of its own for every menu title and for every item within its
// menu.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MenuMnemonics.h"
#include "mainwindow/ui/PlotServices.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace {

// Turns the live menus into lines of text and compares them with hand-written tables, then checks
// the access keys on their own. The fixture fills a state with one advisory and builds the main
// form on it. The tests then call Open before they read a menu's keys, because access keys are
// given when a menu is about to show. Walk reads the action tree with the keys stripped, so a
// changed item key cannot break the table test, while ExpectUniqueKeys reads the same tree for the
// keys alone. App has to run before any widget is made.
QApplication& App()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static rather than locals of the first call.
    static int argc = 1;
    static char name[] = "test_mainwindow_menus";
    static char* argv[] = {name, nullptr};
    // Made on the first call and handed out again on later ones, since Qt allows one application
    // object per process. It is never deleted, so no destructor runs during static destruction at
    // exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// One line per entry: "-" a separator, "> caption" a submenu opening and "<"
// its end, "caption" an item, "caption | shortcut" an item with its key.
// Submenus nest with two blanks. Captions are the ones the menu state shows
// on a storm with no evacuation data, nothing drawn and the fixed tool bar.
const std::vector<std::pair<const char*, std::vector<const char*>>>& ExpectedMenus()
{
    // Menu titles keep their ampersand because they are compared with the raw title, so "Mo&ve"
    // also fixes the key. Item captions are written without it. Blanks count: "Average Error Cone
    // " ends in one, and "Reload LATEST  NOAA Tide Data" has two in the middle.
    static const std::vector<std::pair<const char*, std::vector<const char*>>> menus{
        {"&File",
         {"Load Storm File... | Ctrl+S", "ReLoad Original Storm File", "-", "> INTERNET DOWNLOAD Of Data...",
          "  AUTO-Download Latest (using Download Profile)...", "  Download Profile Setup...", "  -",
          "  FTP Download Panel (you select items)...", "<", "Manual Data Entry/Edit...", "Advisory Text Decoder...",
          "-", "Print / Print to File... | Ctrl+P", "Export Field(s) to GIS File...", "> Program Setup",
          "  General Setup....", "  TimeLine Setup ...", "<", "-", "Exit MAROVANE | Ctrl+X", "-", "(recent file)",
          "(recent file)", "(recent file)", "(recent file)", "(recent file)"}},
        {"&Advisory",
         {"Later Advisory | F4", "Earlier Advisory | F3", "-", "Latest Advisory", "Select an Advisory | Ctrl+V"}},
        {"&Map",
         {"> Parameters Displayed....",
          "  Decision Time Alerts",
          "  Display Storm Plot(s)",
          "  Display 4/5 Day Forecast",
          "  > Warnings / Watches",
          "    Warnings/Watches Displayed",
          "    > Warning/Watch Display Type ",
          "      Display Coastal Stripes",
          "      Display Storm Flags",
          "    <",
          "  <",
          "  Wind Tags",
          "  Probabilities",
          "  > Place Names",
          "    County/State/Country Names",
          "    City Names (when zoomed in)",
          "  <",
          "  Actual Track Ahead (OLD Advisories)",
          "  Graphical Storm Stats",
          "  > Map Annotations ...",
          "    Custom Text ...",
          "    Remove Custom Text",
          "    Show Storm Info Block on Map",
          "  <",
          "  > Advisory Labels..",
          "    Toggle Advisory Labels",
          "    Advisory Label Setup...",
          "  <",
          "  Range Marks",
          "  Lat / Lon Hack Marks",
          "  Disclaimers (when appropriate)",
          "<",
          "-",
          "> Map Default Settings.....",
          "  Make Screen the Default Full-Size Map (Atlantic)",
          "  Make Screen the Default Full-Size Map (East+Central Pacific)",
          "  Make Screen the Default Full-Size Map (Western Pacific)",
          "  Make Screen the Default Full-Size Map (SOUTH Pacific)",
          "  -",
          "  Make This Screen the Default LOCAL Map",
          "<",
          "-",
          "Show Full-Size Map for ATLANTIC | F8",
          "Show Full-Size Map for EAST+CENTRAL PACIFIC | F6",
          "Show Full-Size Map for WESTERN PACIFIC | F5",
          "Show Full-Size Map for SOUTH PACIFIC | Shift+F5",
          "Show Your LOCAL Map | Ctrl+Y",
          "-",
          "> Zoom and Pan Shortcuts...",
          "  Zoom IN | Ctrl+I",
          "  Zoom OUT | Ctrl+O",
          "  Zoom to STORM | Ctrl+M",
          "  -",
          "  Pan LEFT | Ctrl+L",
          "  Pan RIGHT | Ctrl+R",
          "  Pan UP | Ctrl+U",
          "  Pan DOWN | Ctrl+D",
          "<",
          "-",
          // Designed "Hide Toolbar"; the menu state names what it does.
          "Floating Toolbars | Ctrl+H"}},
        {"Mo&ve",
         {"Move Storm AHEAD | Ctrl+F", "Move Storm BACK | Ctrl+B", "Move In HOURLY Increments",
          "Move In 6-HOURLY Increments", "-", "> Animate Storm", "  Animate Forecast Track | Ctrl+A",
          "  Animate Past + Forecast Track", "<", "Animate at Fast Speed"}},
        {"&Overlay",
         {"Add Current Track to Overlay", "Select Track(s) for Overlay...", "Select Track(s) to Clear from Overlay...",
          "-", "Switch Active Storm to Next in Overlay List | F12", "Switch Active Storm (No Overlays) | F11"}},
        {"&Display Mode",
         {"Single Track Plot Mode", "Multi-Track (Overlay) Mode", "Wind Swath Mode", "HPC Rainfall Forecast Mode", "-",
          "Yearly Plot Mode", "Select Yearly Plot Year...", "-", "Historical Track Display",
          "Historical Track Scan Setup...", "-", "Basics-Only Briefing Display", "...Toggle Less Specific Format"}},
        {"&Timing",
         {"Wind Timing (ALL Affected Areas)...", "Wind Timing (LOCAL Affected Areas Only)...",
          "Wind Timing Details (Single Location)...", "Forecast Closest Approach List...", "-",
          "Evacuation Timing (All Available Areas)...", "Evacuation Timing (Single Location)...",
          "Evacuation Option Settings....", "Facility Timing Details...", "> Evacuation Bar Graph...",
          "  Bar-Graph Display", "  Bar-Graph Settings...", "<", "-", "Pre-34Knot Tidal Inundation",
          "> Graphical Timing (Decision Arc)", "  Decision Arc Setup...", "  Decision Arc Display Toggle",
          "  Adjust Forward Speed...", "<"}},
        {"&What-IFs",
         {"Wind Decay Model Envelopes (MEOWs)...", "Affected List-Decay Model MEOWs...", "-", "Average Error Cone ",
          "Average Error Cone + Winds", "Affected List- Average Error Cone", "-",
          "Average Error Cone+MEOW (combined)...", "Affected List-Error Cone +MEOW(combined)...", "-",
          "Average Error Ellipse (Hourly)", "Average Error Ellipse (Hourly)+Winds", "-",
          "Alternate Track / Direct Hit...", "Alternate Track / Average Angular Error RIGHT",
          "Alternate Track / Average Angular Error LEFT", "RESTORE Original Forecast Track"}},
        {"&Rain/River",
         {"HPC LATEST Day 1 Rain Forecast | Ctrl+F1", "HPC LATEST Day 2 Rain Forecast | Ctrl+F2",
          "HPC LATEST Day 3 Rain Forecast | Ctrl+F3", "-", "Affected Areas List for Rain (Local Only)",
          "Affected Areas List for Rain (All Areas)", "Load OLD HPC Rain Forecast...",
          "Reload LATEST HPC Rain Forecast", "-", "LATEST National River Flood Outlook",
          "Affected Areas List for Flood Outlook", "Load OLD River Flood Outlook", "Reload LATEST River Flood Outlook",
          "-", "River Gage Observations / Forecasts"}},
        {"T&ides", {"Show NOAA Tide Gages", "-", "Load OLD NOAA Tide Data", "Reload LATEST  NOAA Tide Data"}},
        // "&Traffic" would share Alt+T with the Timing menu.
        {"Traffi&c",
         {"Evacuation Traffic Info System (Plot)", "ETIS Browse Panel  (+ Plot)...", "-", "Estimated Traffic Table...",
          "State To State Estimated Traffic Table...", "-", "Evacuating Counties Table...", "Route Closures Table...",
          "Lane Reversals Table...", "Traffic Count Stations Table..."}},
        {"&Utilities",
         {"Advisory Text Viewer...", "Inundation GIS Viewer...", "Raster Graphics Viewer...",
          // Designed for another desktop: "Windows Text Editor...", "Acrobat(tm) Reader...".
          "Text Editor...", "PDF Viewer...", "-", "> Storm Statistics...", "  Tabular Listing", "  Graphical Display",
          "<", "Coordinates/Measurement Tool...", "Shelters...", "Exercise Track Wizard...",
          "Clearance Time Browser...", "Risk Profile..."}},
        {"&Help",
         {"Using MAROVANE for Linux", "Help Contents...", "Marovane Manual...", "About Marovane2000..."}},
    };
    return menus;
}

// The map's pop-up menu; the info-box captions are the menu state's while no box is shown.
const std::vector<const char*>& ExpectedPopup()
{
    // The same notation as the menu bar table, but with no title, as only the entries of this menu
    // are compared.
    static const std::vector<const char*> popup{
        "> Storm Info Boxes",
        "  Place Briefing Info Box Here",
        "  Place Stats Info Box Here",
        "  Move Info Box Here",
        "<",
        "Wind Details This Location",
        "-",
        "Toggle Wind Tags On/Off",
        "Place Wind Tag Here",
        "> Delete Wind Tag(s)...",
        "  Delete This Wind Tag",
        "  Delete ALL Wind Tags",
        "<",
        "> Wind Tag Speeds...",
        "  Winds In Knots",
        "  Winds In Miles Per Hour",
        "<",
        "-",
        "> Custom Text Annotate",
        "  Annotate Custom Text Here...",
        "  Toggle Custom Text",
        "  -",
        "  Clear Nearest Custom Text",
        "  Clear All Custom Text",
        "  -",
        "  Move Nearest Text Here",
        "<",
        "> Storm Track Labels",
        "  Toggle Track Labels",
        "  Storm Track Label Setup...",
        "  Move Nearest Label Here",
        "<",
        "> Range Marks",
        "  Toggle Range Marks",
        "  Range Mark Setup...",
        "<",
    };
    return popup;
}

// Walks depth first and appends to out, so one vector collects a whole menu with its submenus.
// "Storm Statistics..." for example gives "> Storm Statistics...", "  Tabular Listing", "
// Graphical Display" and "<". Visibility is not looked at, so hidden items need their line in the
// table too.
void Walk(const QMenu* menu, const QString& indent, std::vector<std::string>& out)
{
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out.push_back((indent + QStringLiteral("-")).toStdString());
        } else if (a->menu()) {
            // A submenu's own line carries no shortcut, even if its action had one. The closing
            // "<" takes the same indent as this line, which shows which level ends.
            out.push_back((indent + QStringLiteral("> ") + StripMnemonic(a->text())).toStdString());
            Walk(a->menu(), indent + QStringLiteral("  "), out);
            out.push_back((indent + QStringLiteral("<")).toStdString());
        } else if (a->objectName().startsWith(QLatin1String("mainmenu_File_LastFile"))) {
            // The caption is replaced by a fixed text, so the table does not depend on which files
            // are listed. The number and place of these entries are still compared: the File table
            // expects five at its end.
            out.push_back((indent + QStringLiteral("(recent file)")).toStdString());
        } else {
            QString line = indent + StripMnemonic(a->text());
            // toString gives the portable form by default, so the table can say "Ctrl+S" whatever
            // the platform or language. Without a shortcut the bar is left out as well.
            if (!a->shortcut().isEmpty())
                line += QStringLiteral(" | ") + a->shortcut().toString();
            out.push_back(line.toStdString());
        }
    }
}

// Makes strings of the table's pointers, so that the comparison is by text and not by address.
std::vector<std::string> Lines(const std::vector<const char*>& v)
{
    return std::vector<std::string>(v.begin(), v.end());
}

// The form is declared last and therefore destroyed first, while the state and the reporter it was
// built with still exist.
class MenuTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        state.core.AppDir = testsupport::SourceAppDir();
        // The advisory records are used from index 1, so a count of 1 means that AdvyRecs[1] is
        // filled.
        state.core.AdvyCount = 1;
        AdvyRec& a = state.core.AdvyRecs[1];
        // The name is padded with blanks to 12 characters.
        a.StormName = "KATRINA     ";
        a.AdvyKind = 1;
        a.AdvyNumber = 26;
        a.AdvyYear = 2005;
        a.AdvyMonth = 8;
        a.AdvyDay = 29;
        a.AdvyHour = 3;
        // Gives four points: the first value falls 130, 110, 90, 70, the second rises from 28 to
        // 31 and the third stays at 89.6. The cast is needed because braces do not allow narrowing
        // an int to int16_t.
        for (int k = 0; k < 4; ++k)
            a.Points[k] = AdvyPointRec{static_cast<int16_t>(130 - 20 * k), 28.0f + k, 89.6f, {}, {}, {}};
        state.core.ActiveAdvy = 1;
        // Built only after the advisory is in place and made active, so the form starts with a
        // storm to show.
        form = std::make_unique<MainForm>(state, reporter, MakeStandInPlotServices());
        form->resize(1000, 700);
        form->show();
        // Brings captions and checks in line with the state, which the expected table relies on
        // for entries such as "Floating Toolbars".
        form->UpdateMenuChecks();
    }
    // The menus as they open: access keys are given as a menu shows.
    void Open(QMenu* menu)
    {
        // Emitting the signal runs what is connected to it without putting a menu on the screen.
        // The parent comes before its submenus, as when a user opens them, and its actions are
        // read only afterwards, so changes made by the handlers are seen.
        emit menu->aboutToShow();
        for (QAction* a : menu->actions())
            if (a->menu())
                Open(a->menu());
    }
    ProgramState state;
    RecordingReporter reporter;
    std::unique_ptr<MainForm> form;
};

TEST_F(MenuTable, EveryMenuHasItsItemsInOrderWithSeparatorsAndShortcuts)
{
    const QList<QAction*> bar = form->menuBar()->actions();
    const auto& expected = ExpectedMenus();
    // Stops the test here on a mismatch, because the loop below indexes the bar by the table's
    // size.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        QMenu* menu = bar[static_cast<qsizetype>(i)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title().toStdString(), expected[i].first);
        Open(menu);
        std::vector<std::string> got;
        Walk(menu, QString(), got);
        // Compares the whole list at once, so a missing, extra or moved entry fails just like a
        // changed caption. The test goes on to the next menu, so one run reports each menu that
        // differs.
        EXPECT_EQ(got, Lines(expected[i].second)) << "menu " << expected[i].first;
    }
    // The pop-up is not reached through the menu bar, so it is fetched from the form and compared
    // separately.
    ASSERT_NE(form->PopupMenu(), nullptr);
    Open(form->PopupMenu());
    std::vector<std::string> popup;
    Walk(form->PopupMenu(), QString(), popup);
    EXPECT_EQ(popup, Lines(ExpectedPopup()));
}

// The key set is local to each call, so an item in a submenu may use a letter that its parent menu
// also uses. The path in where grows with the depth, as in "Map > Place Names", to tell where a
// failure lies.
void ExpectUniqueKeys(QMenu* menu, const std::string& where)
{
    QSet<QChar> keys;
    for (const QAction* a : menu->actions()) {
        // Separators, hidden items and blank captions need no key and do not reserve one.
        if (a->isSeparator() || !a->isVisible() || StripMnemonic(a->text()).trimmed().isEmpty())
            continue;
        const QChar key = MnemonicOf(a->text());
        EXPECT_FALSE(key.isNull()) << where << ": \"" << a->text().toStdString() << "\" has no access key";
        EXPECT_FALSE(keys.contains(key)) << where << ": \"" << a->text().toStdString() << "\" repeats Alt+"
                                         << QString(key).toStdString();
        // A null key is stored too, so a second item without a key is reported both as missing one
        // and as repeating it.
        keys.insert(key);
        if (a->menu())
            ExpectUniqueKeys(a->menu(), where + " > " + StripMnemonic(a->text()).toStdString());
    }
}

TEST_F(MenuTable, TitlesAndItemsHaveAccessKeysOfTheirOwn)
{
    QSet<QChar> titles;
    for (QAction* m : form->menuBar()->actions()) {
        const QChar key = MnemonicOf(m->text());
        EXPECT_FALSE(key.isNull()) << m->text().toStdString();
        EXPECT_FALSE(titles.contains(key)) << m->text().toStdString();
        titles.insert(key);
        Open(m->menu());
        ExpectUniqueKeys(m->menu(), StripMnemonic(m->text()).toStdString());
    }
    Open(form->PopupMenu());
    ExpectUniqueKeys(form->PopupMenu(), "pop-up");
}

// A caption set anew by the menu state comes without the key given earlier, so the next opening of
// the menu has to supply one.
TEST_F(MenuTable, CaptionsRewrittenByTheMenuStateGetTheirKeysAgain)
{
    QAction* fullMap = form->Action("mainmenu_Map_FullMap");
    QMenu* map = form->Action("mainmenu_Map")->menu();
    // The item has no key to compare until its menu has been opened once.
    Open(map);
    ASSERT_FALSE(MnemonicOf(fullMap->text()).isNull());
    const QString before = fullMap->text();
    form->UpdateMenuChecks();  // same caption: the key stays
    EXPECT_EQ(fullMap->text(), before);
    fullMap->trigger();  // floating tool bars: "Restore Fixed Toolbar"
    // Compared before the menu is opened again, which shows that triggering the item alone changes
    // the caption.
    EXPECT_EQ(StripMnemonic(fullMap->text()), "Restore Fixed Toolbar");
    Open(map);
    EXPECT_FALSE(MnemonicOf(fullMap->text()).isNull());
    // The whole menu is checked again, since the new caption's key must not collide with the keys
    // of the other items.
    ExpectUniqueKeys(map, "Map");
    fullMap->trigger();
}

// Works on plain strings, so it needs neither the fixture nor an application object.
TEST(MenuMnemonics, StripAndKeyOfCaptions)
{
    EXPECT_EQ(StripMnemonic("&File"), "File");
    EXPECT_EQ(StripMnemonic("Mo&ve"), "Move");
    // A doubled ampersand is Qt's way to write a literal one: it is shortened to a single "&" and
    // marks no key.
    EXPECT_EQ(StripMnemonic("Salt && Pepper"), "Salt & Pepper");
    // The key comes back in upper case although the caption has a small v, so keys that differ
    // only in case count as the same.
    EXPECT_EQ(MnemonicOf("Mo&ve"), QChar('V'));
    EXPECT_TRUE(MnemonicOf("Salt && Pepper").isNull());
    EXPECT_TRUE(MnemonicOf("Plain").isNull());
}

}  // namespace
