// The whole program as a user starts it: RunMarovane (what main runs, splash
// and all) on a copy of the shipped program folder, which opens on Katrina
// 2005; the earlier-advisory button steps back to advisory 26 (over the Gulf,
// with watches, warnings and probabilities); then the map's pop-up menu, every
// button of the tool column (left and right mouse button) and every item of
// the menu table are chosen in turn while enabled. Each must answer with a
// window (of the kind ExpectedAnswers names), a change of the map or a
// message; between commands the walk puts back its display mode, basin,
// advisory and view. Each switch of the map is pressed twice: its check mark
// must follow each press and the second press must bring the map's pixels
// back. A few commands are judged from another view (JudgedFrom: the names
// on the local map, Zoom to STORM from a panned view, the wind-tag items with
// a tag placed at the right click). Each "Make ... Default" item's extent must
// be shown again by the command that shows its map, and be read back from the
// settings written at exit. Then the windows are closed, a tide gage is
// right-clicked (its browser opens), the advisory is stepped, the recent
// files are loaded (when the File menu lists any) and File, Exit ends the
// program, which must write the settings files.
//
// The walk fails on an "Error #" message, a crash (the test program dies), a
// command that answers nothing, a command whose window, map change or
// address for the desktop does not come, a message that is not one of the
// command's answers (AnswerMessages: a command that reports a data set of
// the folder as missing or unreadable fails, and the fault names the files
// it reads), an item or button off while its data is in the folder, and text
// that a window cuts off; the tables below name what is rightly quiet or off,
// and the known faults of other parts with their reasons. It runs on a copy
// of the program folder the build makes (manual.pdf included), in five
// display modes (single track, overlay, wind swath, error cone, briefing)
// and, in single-track mode, on copies without the optional
// data sets, whose tools must name the missing file. ProgramWalkSelfTest
// shows that it can fail: on a copy with one shipped file cut short or
// turned to garbage, the commands that read it are walked and the walk must
// find a fault naming one of them (or start-up) and the file.
// ProgramWalkOkPaths walks dialogs' OK paths with real input and reads back
// what they wrote or drew: a corpus text decoded, a list printed to PDF
// (pdftotext), a GIS export (ogrinfo), decision arcs, envelopes and their
// printed list, the bar graph's keys, two storms in the overlay display,
// the river gage browser and map, the tide anomaly window, the clearance
// browser's right click and the Reload LATEST items; an advisory typed into
// the manual entry window, saved, and the text products written from it; the
// evacuation options, bar-graph and timeline settings and what they change;
// the direct-hit track on a county and the alert location of General Setup.
//
// Outside programs never start: file addresses go to a recorder, the stored
// program paths name nothing, and every download host is the loopback
// interface with no server on it (and every proxy a closed loopback port);
// modal windows are cancelled (the single-location chooser is answered with
// a location, so that its timeline window opens) and questions answered No.

#include <unistd.h>

#include <array>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include "ProgramWalker.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "core/StormFile.h"
#include "core/ui/ResultGrid.h"
#include "entry/ui/EntryBox.h"
#include "entry/ui/ManualEntryForm.h"
#include "evacuation/ui/EvacOptionDialogs.h"
#include "evacuation/ui/TimeLineSetupForm.h"
#include "history/ui/HistoricalScanForm.h"
#include "history/ui/SelectYearForm.h"
#include "mainwindow/ui/AppMain.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/MenuLayout.h"
#include "mainwindow/ui/ToolButton.h"
#include "output/ui/RasterViewForm.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/ui/RiskProfileForm.h"
#include "shelters/ui/ShelterForm.h"
#include "shelters/ui/ShelterListForm.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"
#include "support/UrlRecorder.h"
#include "track/ui/SelectCountyForm.h"

namespace {

// A 1920x1080 screen at 96 dpi, the desktop the windows are made for.
QApplication& App()
{
    static QApplication* app = [] {
        // Nothing the program fetches leaves the machine: every proxy is a
        // closed loopback port.
        for (const char* var :
             {"ALL_PROXY", "all_proxy", "http_proxy", "HTTP_PROXY", "https_proxy", "ftp_proxy", "FTP_PROXY"})
            qputenv(var, "http://127.0.0.1:9");
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
        // One file per process: CTest runs the walks side by side.
        const QString config =
            QDir::tempPath() + QStringLiteral("/marovane-program-walk-%1.json").arg(static_cast<qint64>(getpid()));
        testsupport::WriteAll(config, R"({"screens": [{"name": "walk", "x": 0, "y": 0, "width": 1920,
            "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        static int argc = 1;
        static char name[] = "test_program_walk";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        QFile::remove(config);
        return made;
    }();
    return *app;
}

// The optional data sets of the shipped folder, removed for the walks
// without them (paths relative to the program folder; a folder goes whole).
// Sets whose tools do not meet share a walk, so that the walks stay few.
struct DataSet {
    const char* name;
    QStringList paths;
};

const std::vector<DataSet>& DataSets()
{
    static const std::vector<DataSet> sets{
        {"TidesTrafficRasterMaps",
         {"AL.tid", "LA.tid", "MS.tid", "ALtidean.cfg", "LAtidean.cfg", "MStidean.cfg", "etis", "maps"}},
        {"TideGagesSheltersHelp", {"noaatide.cfg", "shelters", "help"}},
        {"RiverGagesEnvelopesBestTracks",
         {"gulfsmpl.rvr",
          "rain/latest.riv",
          "gulf.mew",
          "se.mew",
          "ne.mew",
          "data/1850satl.trk",
          "data/1860satl.trk",
          "data/1870satl.trk",
          "data/1880satl.trk",
          "data/1890satl.trk",
          "data/1900satl.trk",
          "data/1910satl.trk",
          "data/1920satl.trk",
          "data/1930satl.trk",
          "data/1940satl.trk",
          "data/1950satl.trk",
          "data/1960satl.trk",
          "data/1970satl.trk",
          "data/1980satl.trk",
          "data/1990satl.trk",
          "data/2000satl.trk",
          "data/2010satl.trk"}},
        {"RainFloodEvacuationTideData", {"rain/latest.qpf", "rain/latest.rfo", "evacdata", "tides/latest.tid"}},
        {"RiversLakesEpochsTexts", {"rivers.dat", "lakes.dat", "yearepoc.cfg", "text"}},
    };
    return sets;
}

// Commands the walk does not choose in its pass over the menus, each with
// the reason.
const std::map<QString, QString>& NotWalked()
{
    static const std::map<QString, QString> names{
        {"mainmenuFile_Exit", "ends the program: the walk ends with it"},
        {"mainmenu_File_LastFile(0)", "loads another storm: walked after the advisory step"},
        {"mainmenu_File_LastFile(1)", "loads another storm: walked after the advisory step"},
        {"mainmenu_File_LastFile(2)", "loads another storm: walked after the advisory step"},
        {"mainmenu_File_LastFile(3)", "loads another storm: walked after the advisory step"},
        {"mainmenu_File_LastFile(4)", "loads another storm: walked after the advisory step"},
    };
    return names;
}

// Commands chosen after all others, each with the reason.
const std::map<QString, QString>& WalkedLast()
{
    static const std::map<QString, QString> names{
        {"mainmenu_Map_SetDefaults_FullSize", "makes the walk's view the full-size map the walk then shows"},
        {"mainmenu_Map_SetDefaults_FullSizePac", "makes the walk's view the full-size map the walk then shows"},
        {"mainmenu_Map_SetDefaults_FullSizeWPac", "makes the walk's view the full-size map the walk then shows"},
        {"mainmenu_Map_SetDefaults_FullSizeSPac", "makes the walk's view the full-size map the walk then shows"},
        {"mainmenu_Map_SetDefaults_Local", "makes the walk's view the local map the walk then shows"},
    };
    return names;
}

// The "Make ... Default" items: each stores the view shown as the default
// extent of its map (written at exit) and redraws nothing; the command that
// shows that map must then show the view again. Guard: the view's top
// latitude above 10 (1), its bottom latitude below -10 (2), none (0); a view
// outside the guard leaves the extent as it was.
struct DefaultExtent {
    const char* item;
    const char* shows;
    int guard;
};

const std::vector<DefaultExtent>& DefaultExtents()
{
    static const std::vector<DefaultExtent> items{
        {"mainmenu_Map_SetDefaults_FullSize", "mainmenu_Map_FullExtent", 0},
        {"mainmenu_Map_SetDefaults_FullSizePac", "mainmenu_Map_FullExtentPac", 1},
        {"mainmenu_Map_SetDefaults_FullSizeWPac", "mainmenu_Map_FullExtentWPac", 1},
        {"mainmenu_Map_SetDefaults_FullSizeSPac", "mainmenu_Map_FullExtentSPac", 2},
        {"mainmenu_Map_SetDefaults_Local", "mainmenu_Map_YourMap", 0},
    };
    return items;
}

const DefaultExtent* DefaultExtentOf(const QString& item)
{
    for (const DefaultExtent& d : DefaultExtents())
        if (item == QLatin1String(d.item))
            return &d;
    return nullptr;
}

// Where the settings keep the default extent an item stores.
MapExtent& StoredExtent(ProgramSettings& s, const QString& item)
{
    if (item.endsWith(QLatin1String("FullSizePac")))
        return s.Config2.PacExtent;
    if (item.endsWith(QLatin1String("FullSizeWPac")))
        return s.Config3.WPacExtent;
    if (item.endsWith(QLatin1String("FullSizeSPac")))
        return s.Config3.SPacExtent;
    if (item.endsWith(QLatin1String("Local")))
        return s.Config2.LocalExtent;
    return s.Config2.AtlExtent;
}

bool SameExtent(const MapExtent& a, const MapExtent& b)
{
    auto near = [](float x, float y) { return std::abs(x - y) < 0.01f; };
    return near(a.TopLat, b.TopLat) && near(a.LeftLon, b.LeftLon) && near(a.BottomLat, b.BottomLat) &&
           near(a.RightLon, b.RightLon);
}

QString ExtentText(const MapExtent& e)
{
    return QStringLiteral("%1N %2W - %3N %4W").arg(e.TopLat).arg(e.LeftLon).arg(e.BottomLat).arg(e.RightLon);
}

// Commands judged from another view than the walk's: the step the walk
// takes first, and the reason.
const std::map<QString, std::pair<QString, QString>>& JudgedFrom()
{
    static const std::map<QString, std::pair<QString, QString>> steps{
        {"mainmenu_Map_NamesOn", {"mainmenu_Map_YourMap", "county and state names show on the local map"}},
        {"mainmenu_Map_CityNames",
         {"mainmenu_Map_YourMap,mainmenu_Map_ZoomIn,mainmenu_Map_ZoomIn", "city names show when zoomed in"}},
        {"mainmenu_Map_ZoomToStm", {"mainmenu_Map_PanLeft", "the walk's view is Zoom to STORM's own"}},
        {"ZoomToEyeBtn", {"mainmenu_Map_PanLeft", "the walk's view is the storm's own zoom"}},
        // The tag commands act on the tags on the map: one is placed at the
        // map's right click (the pop-up's own tag is deleted again, with
        // every other, by the items after it).
        {"mainmenu_Pop_Screen_ToggleTags", {"mainmenu_Pop_Screen_WindTag", "a wind tag shows on the map"}},
        {"mainmenu_Map_WindTagsOn", {"mainmenu_Pop_Screen_WindTag", "a wind tag shows on the map"}},
        {"mainmenu_Pop_Screen_SpeedKts",
         {"mainmenu_Pop_Screen_SpeedsMPH,mainmenu_Pop_Screen_WindTag", "a wind tag shows its speed in miles per hour"}},
        {"mainmenu_Pop_Screen_SpeedsMPH",
         {"mainmenu_Pop_Screen_WindTag", "a wind tag shows its speed in knots (the item before set them)"}},
        // Katrina's track of advisory 26 leaves the storm's view northward
        // before its 72 h point.
        {"mainmenu_Map_No5Day",
         {"mainmenu_Map_FullExtent", "the track past 72 hours lies north of the storm's view, on the full map"}},
    };
    return steps;
}

// The switches of the map: pressed again, each must bring the map's pixels
// back and its check mark with them; by the display mode they are judged in
// (0 for the single-track, overlay and wind swath displays: in the others
// the layer they switch changes the mode, and the walk only presses them
// again).
const std::map<QString, int>& Switches()
{
    static const std::map<QString, int> names{
        {"LabelBtn", 0},
        {"StatsBtn", 0},
        {"FloodModeBtn", 1},
        // Shows the river gages (without a check mark): left on, the
        // gage display would hide the names and counties from every
        // command after it.
        {"FloodModeBtn/right", 1},
        {"HPCRainBtn", 1},
        {"mainmenu_DisplayMode_BriefingDisplay2", 0},
        {"mainmenu_Map_NoTracks", 0},
        // (Warnings/Watches Displayed is no switch of its own: it turns flags
        // and stripes both off, or both on, whatever each was before.)
        {"mainmenu_Map_WarningFlags", 0},
        {"mainmenu_Map_WarningStripes", 0},
        {"mainmenu_Map_Probabilities", 0},
        {"mainmenu_Map_NamesOn", 0},
        {"mainmenu_Map_CityNames", 0},
        {"mainmenu_Map_No5Day", 0},
        {"mainmenu_Map_WindTagsOn", 0},
        {"mainmenu_Pop_Screen_ToggleTags", 0},
        {"mainmenu_Map_SetDefaults_DisclaimersOn", 0},
        {"mainmenu_Map_SetDefaults_FutureTrack", 0},
        {"mainmenu_Map_SetDefaults_GraphStats", 0},
        {"mainmenu_Map_SetDefaults_LabelToggle", 0},
        {"mainmenu_Map_SetDefaults_LatLonMarks", 0},
        {"mainmenu_Map_SetDefaults_RangeMarks", 0},
        {"mainmenu_Pop_Screen_AnnotateLegend", 0},
        {"mainmenu_Pop_Screen_AnnotateBriefingLegend", 0},
        {"mainmenu_Pop_Screen_AnnotateToggle", 0},
        {"mainmenu_Pop_Screen_LabelToggle", 0},
        {"mainmenu_Pop_Screen_RMToggle", 0},
        {"mainmenu_Timing_EvacBarGraph", 0},
        {"mainmenu_Utilities_LocationGraph", 0},
        {"mainmenu_Rain_DisplayHPCDay1", 1},
        {"mainmenu_Rain_DisplayHPCDay2", 1},
        {"mainmenu_Rain_DisplayHPCDay3", 1},
        {"mainmenuFlood(1)", 1},
        {"mainmenuFlood(6)", 1},
        {"mainmenu_Tides_Sub(0)", 1},
        {"mainmenu_Traffic_ETISPlot", 1},
        {"mainmenu_Traffic_ETISPlotPlusBrowser", 1},
    };
    return names;
}

// Commands that rightly show nothing at the point of the walk where they
// come, each with the reason. Any other command that shows no window, no
// change of the map and no message fails the walk.
const std::map<QString, QString>& QuietCommands()
{
    static const std::map<QString, QString> names{
        {"mainmenu_Pop_Screen_AnnotateToggle", "no custom text is on the map (its dialog was cancelled)"},
        {"DefaultCursorBtn", "sets the map's mouse to area selection; it shows on the next drag"},
        {"DefaultCursorBtn/right", "sets the map's mouse to area selection; it shows on the next drag"},
        {"PanToolBtn", "sets the map's mouse to panning; it shows on the next drag"},
        {"PanToolBtn/right", "sets the map's mouse to panning; it shows on the next drag"},
        {"OverlayAdvyBtn/right", "the button has no right-button command (its tool tip names none)"},
        {"OverlayStormBtn/right", "the button has no right-button command (its tool tip names none)"},
        {"mainmenuMove(2)", "chooses the step of the Move commands; the storm moves on the next step"},
        {"mainmenuMove(3)", "chooses the step of the Move commands; the storm moves on the next step"},
        {"mainmenuFile_Exit", "ends the program; the settings files it writes are checked after"},
    };
    return names;
}

// The briefing display in the walk's tables (it is display mode 6, as the
// error cone is; a rule for mode 6 holds in both).
constexpr int16_t kBriefing = 61;

// Commands that rightly show nothing in one display: the display, the
// reason.
const std::multimap<QString, std::pair<int, QString>>& QuietInDisplay()
{
    static const QString fixed =
        QStringLiteral("the briefing display draws its own fixed picture of the advisory without this layer");
    static const std::multimap<QString, std::pair<int, QString>> names{
        {"LabelBtn", {kBriefing, fixed}},
        {"mainmenu_Map_CityNames", {kBriefing, fixed}},
        {"mainmenu_Map_SetDefaults_FutureTrack", {kBriefing, fixed}},
        {"mainmenu_Map_SetDefaults_LabelToggle", {kBriefing, fixed}},
        {"mainmenu_Map_SetDefaults_LatLonMarks", {kBriefing, fixed}},
        {"mainmenu_Map_SetDefaults_DisclaimersOn",
         {2, "the wind disclaimer belongs to the single-track and wind swath displays"}},
        {"mainmenu_Map_SetDefaults_DisclaimersOn",
         {6, "the wind disclaimer belongs to the single-track and wind swath displays"}},
        {"mainmenu_Map_SetDefaults_DisclaimersOn", {kBriefing, "the briefing display draws no disclaimers"}},
        {"mainmenu_Pop_Screen_SpeedKts",
         {3, "no wind tag is drawn in the wind swath display: the Wind Tag Speeds submenu is off there"}},
        {"mainmenu_Pop_Screen_SpeedsMPH",
         {3, "no wind tag is drawn in the wind swath display: the Wind Tag Speeds submenu is off there"}},
        {"mainmenu_Pop_Screen_SpeedKts",
         {6, "no wind tag is drawn in the cone displays: the Wind Tag Speeds submenu is off there"}},
        {"mainmenu_Pop_Screen_SpeedsMPH",
         {6, "no wind tag is drawn in the cone displays: the Wind Tag Speeds submenu is off there"}},
        {"mainmenu_Pop_Screen_SpeedKts",
         {kBriefing, "no wind tag is drawn in the briefing display: the Wind Tag Speeds submenu is off there"}},
        {"mainmenu_Pop_Screen_SpeedsMPH",
         {kBriefing, "no wind tag is drawn in the briefing display: the Wind Tag Speeds submenu is off there"}},
    };
    return names;
}

// Faults the walk finds in other parts of the program, left to their mending
// so that the walk stays green meanwhile: each entry is a fault line's
// beginning and the reason. Remove an entry when its fault is mended.
const std::vector<std::pair<QString, QString>>& KnownFaults()
{
    static const std::vector<std::pair<QString, QString>> faults{};
    return faults;
}

// Removed files no message names, each with the reason.
const std::map<QString, QString>& SilentWhenMissing()
{
    static const QString noGages = QStringLiteral("the river gage item is hidden without the gage configuration");
    static const QString noTides = QStringLiteral("the tide commands are hidden without a state's tide file");
    static const QString noEnvelopes =
        QStringLiteral("a folder without envelope files has the envelope tool empty, without a message");
    static const std::map<QString, QString> names{
        {"gulfsmpl.rvr", noGages},
        {"rain/latest.riv", noGages},
        {"AL.tid", noTides},
        {"LA.tid", noTides},
        {"MS.tid", noTides},
        {"ALtidean.cfg", noTides},
        {"LAtidean.cfg", noTides},
        {"MStidean.cfg", noTides},
        {"gulf.mew", noEnvelopes},
        {"se.mew", noEnvelopes},
        {"ne.mew", noEnvelopes},
        {"shelters", "shelter files are the user's own: the editor opens empty and makes one per county"},
        {"help", "the help viewer says on its page that the topic could not be found"},
        {"tides/latest.tid", "the tide gage says it has no current data"},
    };
    return names;
}

// The "command" of what shows while none of the walk's commands runs.
constexpr const char* kOutside = "(start-up or shut-down)";

// The messages that answer a command when the whole shipped folder is there
// (patterns of the message's text, matched case-insensitively). Any other
// message fails the walk: a command must not report a data set that is in
// the folder as missing or unreadable, nor answer with a stray message.
const std::multimap<QString, QString>& AnswerMessages()
{
    static const QString noPublic =
        QStringLiteral("^No public advisories were found on your system for the storm displayed +\\(KATRINA\\)");
    static const QString altTrack =
        QStringLiteral("^You have chosen an alternate track for this storm/advisory\\. Depending on how much");
    static const QString noOverlay = QStringLiteral("^No storms in Overlay list\\.\\.you may add one or more");
    static const std::multimap<QString, QString> table{
        {"TextViewBtn", noPublic},
        {"mainmenu_Utilities_TextEditor", noPublic},
        // The entry window fills its fields from the advisory shown; the walk
        // cancels it, and the question keeps them.
        {"mainmenuFile_ManualEntry", "^One or more data fields have been changed\\. Do you want to exit anyway\\?"},
        {"mainmenuFile_ManualEntry/save", "^K_2005\\.STM exists on disk\\.\\.\\.do you want to overwrite it\\?$"},
        {"mainmenuFile_ManualEntry/products", "^\\?$"},
        {"mainmenuFile_ManualEntry/products", "^ $"},
        {"mainmenu_Map_DecisionAlerts",
         "^You need to choose an Evacuation county and scenario in General Setup \\| Localities \\| Decision Time "
         "Alert Select$"},
        {"mainmenu_Map_SetDefaults_AnnotateCustom",
         "^To annotate custom text\\.\\.\\. RIGHT click on the map where you want to annotate"},
        {"mainmenu_Overlay_SwitchActvStmNoOverlay", noOverlay},
        {"mainmenu_Overlay_SwitchStm", noOverlay},
        {"mainmenuHistoricalData(1)", "^You need to do Historical Data Setup first\\.\\.\\.$"},
        {"mainmenu_WhatIfs_TrackRight", altTrack},
        {"mainmenu_WhatIfs_DirectHit/ok", altTrack},
        {"mainmenu_WhatIfs_TrackLeft", altTrack},
        {"mainmenu_Traffic_ETISPlot",
         "^NOTE - SAMPLE DATA: the Evac Transportation Information System forecast LATEST\\.TRF shipped"},
        // The walk's Program Setup names outside programs where none is.
        {"mainmenu_Utilities_GISViewer", "^The GIS viewer specified at +\\S*/no-such-program was not found$"},
        {"mainmenu_Utilities_PersonalTextEd",
         "^The text editor specified in Program Setup at +\\S*/no-such-program was not found$"},
        {"mainmenuFile_Decoder/decode", "^ File written\\.\\.\\.decoding finished\\.$"},
        {"mainmenuFile_Decoder/decode",
         "^Decoded as ATLANTIC Basin storm file\\.\\.\\.if basin NOT correct then DON'T CONTINUE!! File "
         "\\S*/data/K_2005\\.STM "
         "for KATRINA Advisory # 31"},
        // Messages and windows outside the walk's commands: the walk's
        // display mode chosen again after an alternate track repeats its
        // notice, and the gage check shows when the walk shows the tide gages
        // for its right click.
        {kOutside, altTrack},
        {kOutside, "^RiverGageSplash: Gage Data Check$"},
    };
    return table;
}

// Messages that rightly answer a command without the data set `removed` and
// name none of its files, each with the reason.
struct RemovedAnswer {
    const char* command;
    const char* removed;
    const char* pattern;
    const char* reason;
};

const std::vector<RemovedAnswer>& RemovedAnswers()
{
    static const std::vector<RemovedAnswer> answers{
        {"TideGage/right", "RainFloodEvacuationTideData", "^ *No Current NOAA Data found for gage +New Canal USCG",
         "without the latest tide data the gage has no readings, and the message says so"},
    };
    return answers;
}

// The data files each command reads (commands by name or name start), so
// that a fault names the file a broken answer comes from.
const std::vector<std::pair<QString, QStringList>>& DataUse()
{
    static const QStringList evac{"evacdata/AL003.ctt", "evacdata/AL097.ctt", "evacdata/LA051.ctt",
                                  "evacdata/LA071.ctt", "evacdata/LA075.ctt", "evacdata/LA087.ctt",
                                  "evacdata/MS045.ctt", "evacdata/MS047.ctt", "evacdata/MS059.ctt"};
    static const std::vector<std::pair<QString, QStringList>> use{
        {"mainmenu_Traffic_", {"etis/etistabl.dat", "etis/latest.trf"}},
        {"mainmenu_Utilities_RiskProfile", {"evacdata/la.rsk"}},
        {"mainmenu_GeneralMenus(0)", {"shelters/LA051.SHL", "shelters/LA071.SHL"}},
        {"mainmenu_Timing_Evac", evac},
        {"mainmenu_Timing_DecisionArcShow", evac},
        {"mainmenu_Utilities_ClrTime", evac},
        {"mainmenu_Timing_FacilityDetails", {"evacdata/gulfsmpl.fac"}},
        {"mainmenu_Rain_", {"rain/latest.qpf"}},
        {"HPCRainBtn", {"rain/latest.qpf"}},
        {"mainmenuFlood(1)", {"rain/latest.rfo"}},
        {"mainmenuFlood(2)", {"rain/latest.rfo"}},
        {"mainmenuFlood(6)", {"gulfsmpl.rvr", "rain/latest.riv"}},
        {"FloodModeBtn", {"rain/latest.rfo", "gulfsmpl.rvr", "rain/latest.riv"}},
        {"mainmenu_Tides_Sub(", {"noaatide.cfg", "tides/latest.tid"}},
        {"TideGage/right", {"noaatide.cfg", "tides/latest.tid"}},
        {"MainMenu_Timing_Pre34KtTides", {"LA.tid", "MS.tid", "AL.tid"}},
        {"mainmenu_WhatIfs_MEOWs", {"gulf.mew", "se.mew", "ne.mew"}},
        {"mainmenu_Overlay_SelectYear", {"data/2000satl.trk"}},
        {"mainmenu_Overlay_YearlyTracks", {"data/2000satl.trk"}},
        {"mainmenu_Utilities_RasterGraphics", {"maps"}},
    };
    return use;
}

QStringList FilesRead(const QString& command)
{
    QStringList files;
    for (const auto& [start, read] : DataUse())
        if (command.startsWith(start))
            files << read;
    return files;
}

// What a command shows when its data is there: a window of this class, or
// "map" for a change of the map. A command that shows neither gives a
// message instead (its data missing) or fails the walk.
const std::map<QString, QString>& ExpectedAnswers()
{
    static const std::map<QString, QString> answers{
        {"StormMap/right", "QMenu"},
        {"mainmenu_Pop_Screen_WindDetails", "TimingSingleLocForm"},
        {"mainmenu_Pop_Screen_AnnotateText", "QDialog"},
        {"mainmenu_Pop_Screen_LabelSetup", "QDialog"},
        {"mainmenu_Pop_Screen_RMSetup", "RMarkSetupForm"},
        // The shipped config3.dat centres the range marks on New Orleans.
        {"mainmenu_Pop_Screen_RMToggle", "map"},
        {"mainmenu_Map_SetDefaults_RangeMarks", "map"},
        {"DownloadBtn", "AutoDownloadForm"},
        {"DownloadBtn/right", "FTPForm"},
        {"FloodModeBtn/right", "map"},
        {"HideToolBarBtn", "FloatingToolBar"},
        {"HideToolBarBtn/right", "FloatingToolBar"},
        {"LabelBtn/right", "QDialog"},
        {"OpenStormFileBtn", "AdvyFileForm"},
        {"OpenStormFileBtn/right", "AdvyFileForm"},
        {"StatsBtn/right", "LocationSpeedForm"},
        {"TextViewBtn", "AdvisoryViewerForm"},
        {"TextViewBtn/right", "AdvisoryViewerForm"},
        {"mainmenuFile_LoadAdvyFile", "AdvyFileForm"},
        {"mainmenuFile_DownloadByProfile", "AutoDownloadForm"},
        {"mainmenuFile_DownloadSetup", "DownloadSetupForm"},
        {"mainmenuFile_AutoDownload", "FTPForm"},
        {"mainmenuFile_ManualEntry", "ManualEntryForm"},
        {"mainmenuFile_Decoder", "DecodeForm"},
        {"mainmenuFile_Print", "PrintSelectForm"},
        {"mainmenuFile_GISExport", "GISFileForm"},
        {"mainmenuFile_Setup", "SetupForm"},
        {"mainmenuFile_TimeLineSetup", "TimeLineSetupForm"},
        {"mainmenuAdvisory(4)", "SelectAdvyForm"},
        {"mainmenu_Map_SetDefaults_LabelSetup", "QDialog"},
        {"mainmenu_Map_FullMap", "FloatingToolBar"},
        {"mainmenu_Overlay_SelectAdd", "OverlaySelectForm"},
        {"mainmenu_Overlay_SelectClear", "OverlayDeleteForm"},
        {"mainmenu_Overlay_SelectYear", "SelectYearForm"},
        {"mainmenuHistoricalData(2)", "HistoricalScanForm"},
        {"mainmenu_Timing_Wind", "WindTimingForm"},
        {"mainmenu_Timing_LocalWind", "WindTimingForm"},
        {"mainmenu_Timing_Details", "SelectCountyForm"},
        {"mainmenu_Timing_ClosestApch", "ClosestApchForm"},
        {"mainmenu_Timing_EvacAll", "EvacTimingForm"},
        // The chooser is answered with a location: the timeline window opens.
        {"mainmenu_Timing_EvacSingleLoc", "EvacSingleLocForm"},
        {"TideGage/right", "NOAATideForm"},
        {"mainmenu_Timing_EvacSettings", "EvacOptionsForm"},
        {"mainmenu_Timing_FacilityDetails", "FacEvacTimingForm"},
        {"mainmenu_Timing_EvacBarGraphSettings", "EvacBarGraphOptionsForm"},
        {"MainMenu_Timing_Pre34KtTides", "TideForm"},
        {"mainmenu_Timing_DecisionArcShow", "EvacOptionsForm"},
        {"mainmenu_WhatIfs_MEOWs", "MEOWSelectForm"},
        {"mainmenu_WhatIfs_AffectedMEOWs", "MEOWSelectForm"},
        {"mainmenu_WhatIfs_AffectedCone", "ErrorSwathForm"},
        {"mainmenu_WhatIfs_Combined", "MEOWSelectForm"},
        {"mainmenu_WhatIfs_AffectedCombined", "MEOWSelectForm"},
        {"mainmenu_WhatIfs_DirectHit", "SelectCountyForm"},
        {"mainmenu_Rain_AffectedLocal", "QPFEffectsForm"},
        {"mainmenu_Rain_Affected", "QPFEffectsForm"},
        {"mainmenu_Rain_LoadHPCFcst", "QFileDialog"},
        {"mainmenuFlood(2)", "FloodEffectsForm"},
        {"mainmenuFlood(3)", "QFileDialog"},
        {"mainmenu_Tides_Sub(0)", "RiverGageSplash"},
        {"mainmenu_Tides_Sub(2)", "QFileDialog"},
        {"mainmenu_Tides_Sub(3)", "RiverGageSplash"},
        {"mainmenu_Traffic_ETISPlotPlusBrowser", "ETISBrowseForm"},
        {"mainmenu_Traffic_ETISFcst", "ETISRoadsForm"},
        {"mainmenu_Traffic_StateToState", "ETISTableForm"},
        {"mainmenu_Traffic_EvacCounties", "ETISTableForm"},
        {"mainmenu_Traffic_RteClosures", "ETISTableForm"},
        {"mainmenu_Traffic_LaneReversals", "ETISTableForm"},
        {"mainmenu_Traffic_TrafficCountStations", "ETISTableForm"},
        {"mainmenu_Utilities_TextEditor", "AdvisoryViewerForm"},
        {"mainmenu_Utilities_RasterGraphics", "RasterViewForm"},
        {"mainmenu_Utilities_LocationSpeedTable", "LocationSpeedForm"},
        {"mainmenu_Utilities_MeasurementTool", "MeasurementForm"},
        // The shelters of the first county of the shipped shelter files.
        {"mainmenu_GeneralMenus(0)", "ShelterForm: SAMPLE DATA - Shelters for LA JEFFERSON"},
        {"mainmenu_GeneralMenus(1)", "QDialog"},
        {"mainmenu_Utilities_ClrTime", "ClrTimeForm"},
        {"mainmenu_Utilities_RiskProfile", "RiskProfileForm"},
        {"mainmenuHelp(0)", "HelpViewer"},
        {"mainmenuHelp(1)", "HelpViewer"},
        {"mainmenuHelp(2)", "desktop:manual.pdf"},
        {"mainmenu_File_LastFile(1)", "map"},
        {"mainmenu_File_LastFile(2)", "map"},
        {"mainmenu_File_LastFile(3)", "map"},
        {"mainmenu_File_LastFile(4)", "map"},
        {"mainmenu_Utilities_AcrobatReader", "desktop:manual.pdf"},
        {"mainmenuHelp(3)", "AboutBox"},
        {"mainmenuFlood(6)", "map"},
        {"mainmenuFlood(1)", "map"},
        {"mainmenu_Rain_DisplayHPCDay1", "map"},
        {"mainmenu_WhatIfs_Error", "map"},
        {"mainmenu_WhatIfs_Ellipse", "map"},
        {"mainmenu_DisplayMode_Swath", "map"},
    };
    return answers;
}

// Items and buttons that are rightly disabled or hidden where the walk meets
// them: the display mode they are off in (0 for any), the removed file they
// need (empty for none: they are off whatever the data) and the reason. Any
// other item or button off fails the walk: its data is in the folder.
struct OffRule {
    int mode;
    const char* needs;
    const char* reason;
};

const std::multimap<QString, OffRule>& AllowedOff()
{
    static const std::multimap<QString, OffRule> rules{
        {"BackwardBtn", {0, "", "the walk shows the advisory time: there is no earlier hour"}},
        {"ShowToolBarBtn", {0, "", "the fixed tool bar is shown"}},
        {"mainmenuFlood(4)", {0, "", "the latest flood outlook is shown; reloading it is for after an old one"}},
        {"mainmenu_Rain_ReloadLatest",
         {0, "", "the latest rain forecast is shown; reloading it is for after an old one"}},
        {"mainmenu_File_LastFile(0)", {0, "", "the first entry of the recent list is the file in use"}},
        {"mainmenu_Map_SetDefaults_AnnotateRemove", {0, "", "no custom text is on the map"}},
        {"mainmenu_Pop_Screen_AnnotateMove", {0, "", "no custom text is on the map"}},
        {"mainmenu_Pop_Screen_AnnotateRemove", {0, "", "no custom text is on the map"}},
        {"mainmenu_Pop_Screen_AnnotateRemoveThis", {0, "", "no custom text is on the map"}},
        {"mainmenu_Pop_Screen_DeleteAll", {0, "", "no wind tag is left on the map"}},
        {"mainmenu_Pop_Screen_DeleteTag", {3, "", "wind tags are not part of the wind swath display"}},
        {"mainmenu_Pop_Screen_WindTag", {3, "", "wind tags are not part of the wind swath display"}},
        {"mainmenu_Pop_Screen_ToggleTags", {3, "", "wind tags are not part of the wind swath display"}},
        {"mainmenu_Map_WindTagsOn", {3, "", "wind tags are not part of the wind swath display"}},
        {"mainmenu_Pop_Screen_LabelNudge", {0, "", "labels are moved only in the briefing display"}},
        {"mainmenu_Pop_Screen_MoveLegend", {0, "", "no information box is on the map"}},
        {"mainmenu_Timing_ArcToggle", {0, "", "no decision arc is drawn (its setup was cancelled)"}},
        {"mainmenu_Timing_DecisionArcSpeed", {0, "", "no decision arc is shown"}},
        {"ForewardBtn", {3, "", "the wind swath display draws every hour at once"}},
        {"AnimateBtn", {3, "", "the wind swath display draws every hour at once"}},
        {"mainmenu_Move_Animate", {3, "", "the wind swath display draws every hour at once"}},
        {"mainmenuMove(0)", {3, "", "the wind swath display draws every hour at once"}},
        {"mainmenuMove(1)", {3, "", "the wind swath display draws every hour at once"}},
        {"mainmenu_Move_AnimateFast", {3, "", "the wind swath display draws every hour at once"}},
        {"mainmenu_Pop_Screen_ToggleTags", {6, "", "wind tags are not part of the cone displays"}},
        {"mainmenu_Pop_Screen_WindTag", {6, "", "wind tags are not part of the cone displays"}},
        {"mainmenu_Pop_Screen_DeleteTag", {6, "", "wind tags are not part of the cone displays"}},
        {"mainmenu_Map_WindTagsOn", {6, "", "wind tags are not part of the cone displays"}},
        {"AnimateBtn", {6, "", "the cone displays draw the whole forecast period at once"}},
        {"mainmenu_Move_Animate", {6, "", "the cone displays draw the whole forecast period at once"}},
        {"mainmenu_Move_AnimateFast", {6, "", "the cone displays draw the whole forecast period at once"}},
        {"ForewardBtn", {kBriefing, "", "the briefing display shows the advisory time alone"}},
        {"mainmenuMove(0)", {kBriefing, "", "the briefing display shows the advisory time alone"}},
        {"mainmenuMove(1)", {kBriefing, "", "the briefing display shows the advisory time alone"}},
        {"mainmenu_Pop_Screen_LabelToggle", {kBriefing, "", "the briefing display places its own labels"}},
        {"MainMenu_Timing_Pre34KtTides", {0, "LA.tid", "hidden without a state's tide file"}},
        {"mainmenuFlood(6)", {0, "gulfsmpl.rvr", "hidden without the river gage configuration"}},
        {"mainmenu_Timing_EvacAll", {0, "evacdata", "needs the evacuation data"}},
        {"mainmenu_Timing_EvacSettings", {0, "evacdata", "needs the evacuation data"}},
        {"mainmenu_Timing_EvacSingleLoc", {0, "evacdata", "needs the evacuation data"}},
        {"mainmenu_Timing_FacilityDetails", {0, "evacdata", "needs the facility file"}},
        {"mainmenu_Utilities_RiskProfile", {0, "evacdata", "needs a risk profile definition"}},
    };
    return rules;
}

// A shipped data file damaged in the walk's copy of the folder: cut to its
// first lines, or its bytes replaced by garbage.
struct Damage {
    const char* path;    // relative to the program folder
    int keepLines;       // lines kept; -1 for garbage
    QStringList walked;  // the commands that read it, the only ones walked
};

struct WalkCase {
    const char* name;
    const char* modeItem;  // the Display Mode item the walk runs in
    int16_t mode;          // the display mode it sets
    const char* removed;   // the data set removed from the folder; empty for none
    // Damaged files, for the runs that must fail (commands that read one
    // file do not read another of the same run).
    std::vector<Damage> damages{};
    // The display the walk's tables name for the case: its mode, or
    // kBriefing for the briefing display (mode 6, as the error cone).
    int16_t display = 0;
    int16_t Display() const { return display ? display : mode; }
    // For the runs through dialogs' OK paths: the script walked instead of
    // the whole program.
    const char* script = "";
};

// The case's name in test listings.
void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << c.name;
}

// The walk's findings, one line each.
struct Findings {
    QStringList faults;
    QStringList log;
};

void Age(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::ReadWrite)) {
        const QDateTime old(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
        f.setFileTime(old, QFileDevice::FileModificationTime);
    }
}

// The settings files File, Exit writes.
const QStringList& SettingsFiles()
{
    static const QStringList files{"config2.dat",  "config3.dat",  "windtag2.dat", "selcnty2.dat",
                                   "ftpcfg2.dat",  "ftpcfg4.dat",  "colcfg2.dat",  "defdirs2.dat",
                                   "shelprnt.dat", "timeline.dat", "dnldprof.dat", "ovlylist.dat"};
    return files;
}

// The shipped folder copied into dir, made to start nothing outside and to
// fetch from the loopback interface, without the data set `removed`.
QString File(const QTemporaryDir& dir, const QString& relative)
{
    return dir.path() + QLatin1Char('/') + relative;
}

// Bytes no reader takes for its format: a fixed pseudo-random run, so that
// each run damages the same way.
QByteArray Garbage()
{
    QByteArray bytes;
    quint32 x = 2463534242u;
    for (int i = 0; i < 3000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes.append(static_cast<char>(x & 0xff));
    }
    return bytes;
}

bool ApplyDamage(const QString& appDir, const Damage& d)
{
    const QString path = appDir + QLatin1Char('/') + QLatin1String(d.path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    f.close();
    if (d.keepLines < 0) {
        bytes = Garbage();
    } else {
        qsizetype at = 0;
        for (int i = 0; i < d.keepLines && at >= 0; ++i)
            if ((at = bytes.indexOf('\n', at)) >= 0)
                ++at;
        if (at < 0 || at >= bytes.size())
            return false;  // shorter than the cut: nothing would be damaged
        bytes.truncate(at);
    }
    testsupport::WriteAll(path, bytes);
    return true;
}

// The program folder the build makes (the shipped folder with the manual
// written at build time), copied into dir; the program itself is left out.
bool CopyBuiltFolder(const QString& dir)
{
    const QString src = QStringLiteral(MAROVANE_BUILT_APPDIR);
    if (!QFileInfo::exists(src + QStringLiteral("/manual.pdf")))
        return false;
    QDirIterator it(src, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = QDir(src).relativeFilePath(f);
        if (!rel.contains(QLatin1Char('/')) && QFileInfo(f).isExecutable())
            continue;
        const QString dst = dir + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        if (!QFile::copy(f, dst))
            return false;
        QFile(dst).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther);
    }
    return true;
}

bool PrepareFolder(const QTemporaryDir& dir, const QString& removed, const std::vector<Damage>& damages)
{
    RecordingReporter quiet;
    ProgramSettings s;
    ReadConfig2(dir.path(), s, quiet);
    ReadConfig3(dir.path(), s, quiet);
    ReadFtpConfig2(dir.path(), s, quiet);
    if (!s.Config2.RecentFiles[1].FileName.trimmed().startsWith(QStringLiteral("K_2005"), Qt::CaseInsensitive))
        return false;
    s.Ftp.MainSiteHost = QStringLiteral("127.0.0.1");
    // (ftpcfg3.dat names no other site.)
    // The outside programs of Program Setup are looked for where none is.
    const QString none = File(dir, QStringLiteral("no-such-program"));
    s.Config2.TextEditorPath = none;
    s.Config2.InundationGISPath = none;
    // Without a PDF viewer of its own the manual goes to the desktop's.
    s.Config3.AcrobatReaderPath = QStringLiteral("none");
    // Several storms in the recent-file list and two in the overlay list,
    // as a season's user has them (the shipped lists hold Katrina alone).
    const std::array<std::pair<const char*, const char*>, 4> storms{
        {{"L_2020.STM", "LAURA"}, {"I_2003.STM", "ISABEL"}, {"G_2008.STM", "GUSTAV"}, {"H_2017.STM", "HARVEY"}}};
    for (int i = 0; i < 4; ++i) {
        RecentFileRec& r = s.Config2.RecentFiles[i + 2];
        r.FileName = QString::fromLatin1(storms[i].first).leftJustified(19, QLatin1Char(' '));
        r.StormName = QString::fromLatin1(storms[i].second).leftJustified(12, QLatin1Char(' '));
        r.Advy = 0;
        r.Basin = 1;
    }
    ReadOverlayList(dir.path(), s, quiet);
    OverlayListRec laura = s.Overlays.OverlayList[1];
    laura.FileName = QStringLiteral("L_2020.STM").leftJustified(12, QLatin1Char(' '));
    laura.Title = QStringLiteral("Laura 2020").leftJustified(20, QLatin1Char(' '));
    laura.State = 1;
    laura.Selected = 0;
    s.Overlays.OverlayList[2] = laura;
    s.Overlays.OverlayListBackup = s.Overlays.OverlayList;
    if (!WriteConfig2(dir.path(), s) || !WriteConfig3(dir.path(), s) || !WriteFtpConfig2(dir.path(), s) ||
        !WriteOverlayList(dir.path(), s))
        return false;
    for (const DataSet& set : DataSets()) {
        if (removed != QLatin1String(set.name))
            continue;
        for (const QString& p : set.paths) {
            const QString path = File(dir, p);
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }
    for (const Damage& d : damages)
        if (!ApplyDamage(dir.path(), d))
            return false;
    for (const QString& f : SettingsFiles())
        Age(File(dir, f));
    return true;
}

class Walk {
public:
    Walk(const WalkCase& c, const QString& appDir, ProgramState& state, const testsupport::UrlRecorder* urls)
        : case_(c), appDir_(appDir), state_(state), walker_(appDir), urls_(urls)
    {
        for (const DataSet& set : DataSets())
            if (QLatin1String(set.name) == QLatin1String(c.removed))
                removed_ = set.paths;
        // The single-location chooser is answered with the location of the
        // longest name, as a user's choice opens the timeline window on it;
        // the evacuation lists fill themselves just after they show.
        walker_.answers[QStringLiteral("EvacSelectForm")] = [](QWidget* chooser) { ChooseLongestLocation(chooser); };
        walker_.filledLater << QStringLiteral("EvacListWindow");
    }

    // Runs the program to its end; the findings are left in `found`.
    void Run()
    {
        // A start-up that never shows the main window ends the run.
        QTimer startupLimit;
        startupLimit.setSingleShot(true);
        QObject::connect(&startupLimit, &QTimer::timeout, [] { QCoreApplication::exit(4); });
        startupLimit.start(60000);
        // A walk that hangs ends the run (every nested event loop leaves).
        QTimer walkLimit;
        walkLimit.setSingleShot(true);
        QObject::connect(&walkLimit, &QTimer::timeout, [] { QCoreApplication::exit(5); });
        walkLimit.start(150000);
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            MainForm* form = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<MainForm*>(w); f && f->isVisible())
                    form = f;
            if (!form || QApplication::activeModalWidget())
                return;
            poll.stop();
            startupLimit.stop();
            WalkProgram(*form);
            // A walk that stopped short still ends the program.
            QCoreApplication::exit(exited_ ? 0 : 3);
        });
        poll.start();
        const int rc = RunMarovane(App(), state_);
        if (rc != 0)
            found.faults << QStringLiteral("the program ended with %1").arg(rc);
        // What the scripts check in the files the program wrote at exit.
        for (const auto& check : afterExit_)
            check();
        for (const QString& m : walker_.otherMessages) {
            found.log << QStringLiteral("(start-up or shut-down) ") + m;
            if (Answers(QLatin1String(kOutside), m) == Answer::None)
                found.faults << QStringLiteral("start-up or shut-down gave \"") + Shown(m) + QLatin1Char('"');
        }
        messages << walker_.otherMessages;
        found.faults << walker_.clipped;
    }

    Findings found;
    QStringList messages;  // every message box text the walk met

private:
    // Whether message m rightly answers the command in the walk's folder:
    // one of its answers, or a message about the data the walk removed.
    enum class Answer { None, Own, MissingData };
    Answer Answers(const QString& command, const QString& m) const
    {
        auto [from, to] = AnswerMessages().equal_range(command);
        QString flat = m;
        flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (auto it = from; it != to; ++it)
            if (QRegularExpression(it->second, QRegularExpression::CaseInsensitiveOption).match(flat).hasMatch())
                return Answer::Own;
        // Without a data set, its tools say which of its files they miss.
        for (const QString& p : removed_) {
            const QString name = QFileInfo(p).fileName();
            if (m.contains(appDir_ + QLatin1Char('/') + p, Qt::CaseInsensitive) ||
                (name.contains(QLatin1Char('.')) && m.contains(name, Qt::CaseInsensitive)))
                return Answer::MissingData;
        }
        for (const RemovedAnswer& r : RemovedAnswers())
            if (command == QLatin1String(r.command) && QLatin1String(case_.removed) == QLatin1String(r.removed) &&
                QRegularExpression(QLatin1String(r.pattern)).match(flat).hasMatch())
                return Answer::MissingData;
        return Answer::None;
    }

    // Judges what the command showed; true when a message about the data the
    // walk removed answered it.
    bool Note(const programwalk::Outcome& o)
    {
        found.log << o.Line();
        messages << o.messages;
        const QString named = o.command + QStringLiteral(" [") + o.caption + QStringLiteral("]");
        // The addresses the command handed to the desktop.
        QList<QUrl> handed;
        if (urls_) {
            handed = urls_->urls.mid(urlsSeen_);
            urlsSeen_ = urls_->urls.size();
        }
        bool missingData = false;
        for (const QString& m : o.messages) {
            if (m.contains(QLatin1String("Error #"))) {
                found.faults << named + QStringLiteral(" gave \"") + Shown(m) + QLatin1Char('"');
                continue;
            }
            if (const Answer a = Answers(o.command, m); a != Answer::None) {
                missingData = missingData || a == Answer::MissingData;
                continue;
            }
            QString fault = named + QStringLiteral(" answered \"") + Shown(m) +
                            QStringLiteral("\", which is none of its answers with its data in the folder");
            if (const QStringList files = FilesRead(o.command); !files.isEmpty())
                fault += QStringLiteral(" (it reads ") + files.join(QStringLiteral(", ")) + QLatin1Char(')');
            found.faults << fault;
        }
        // The walk's own display mode, chosen again, draws the same map.
        const bool ownMode = o.command == QLatin1String(case_.modeItem) ||
                             (case_.mode == 1 && o.command == QLatin1String("SingleTrackBtnon")) ||
                             (case_.mode == 3 && o.command.startsWith(QLatin1String("WindSwathBtn"))) ||
                             (case_.mode == 6 && o.command == QLatin1String("ErrorSwathBtn")) ||
                             (case_.Display() == kBriefing && o.command == QLatin1String("SingleTrackBtnon/right"));
        // What the command shows with its data: a window, a change of the
        // map or an address handed to the desktop. A message stands instead
        // only when it names the missing data.
        if (auto it = ExpectedAnswers().find(o.command); !ownMode && it != ExpectedAnswers().end() && !missingData) {
            const QString& want = it->second;
            bool shown = false;
            QString what;
            if (want == QLatin1String("map")) {
                shown = o.mapChanged;
                what = QStringLiteral("change of the map");
            } else if (want.startsWith(QLatin1String("desktop:"))) {
                const QString file = want.mid(8);
                for (const QUrl& u : handed)
                    shown = shown || (u.isLocalFile() && QFileInfo(u.toLocalFile()).fileName() == file &&
                                      QFileInfo(u.toLocalFile()).size() > 0);
                what = file + QStringLiteral(" handed to the desktop");
            } else {
                // A class, or a class and the whole title (the class alone
                // when the walk removed what the title names).
                bool ownData = true;
                for (const QString& f : FilesRead(o.command))
                    for (const QString& p : removed_)
                        ownData = ownData && !(f == p || f.startsWith(p + QLatin1Char('/')));
                const QString pattern =
                    want.contains(QLatin1Char(':')) && ownData
                        ? QLatin1Char('^') + QRegularExpression::escape(want) + QLatin1Char('$')
                        : QLatin1Char('^') + want.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
                shown = o.windows.filter(QRegularExpression(pattern)).size() > 0;
                what = want + QStringLiteral(" window");
            }
            if (!shown) {
                QString fault = named + QStringLiteral(" showed no ") + what;
                if (const QStringList files = FilesRead(o.command); !files.isEmpty())
                    fault += QStringLiteral(" (it reads ") + files.join(QStringLiteral(", ")) + QLatin1Char(')');
                found.faults << fault;
            }
        }
        // (A default extent is judged by what it stores, see JudgeDefaultExtents.)
        if (o.Nothing() && handed.isEmpty() && !ownMode && !QuietCommands().count(o.command) && !QuietIn(o.command) &&
            !DefaultExtentOf(o.command))
            found.faults << named + QStringLiteral(" showed no window, no change of the map and no message");
        return missingData;
    }

    // A message as a fault line shows it: one line, the walk's folder as "appdir".
    QString Shown(QString m) const
    {
        m.replace(appDir_, QStringLiteral("appdir"));
        m.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return m.left(200);
    }

    // An item or button found off: logged, and a fault unless a rule allows it.
    void Off(const QString& name, const QString& caption, const char* how)
    {
        found.log << name + QStringLiteral(" [") + caption + QStringLiteral("]: ") + QLatin1String(how);
        auto [from, to] = AllowedOff().equal_range(name);
        for (auto it = from; it != to; ++it) {
            const OffRule& r = it->second;
            if (r.mode != 0 && r.mode != case_.Display() && !(r.mode == 6 && case_.Display() == kBriefing))
                continue;
            if (*r.needs && !removed_.contains(QLatin1String(r.needs)))
                continue;
            return;
        }
        QString fault = name + QStringLiteral(" [") + caption + QStringLiteral("] is ") + QLatin1String(how) +
                        QStringLiteral(" while its data is in the program folder");
        if (const QStringList files = FilesRead(name); !files.isEmpty())
            fault += QStringLiteral(" (it reads ") + files.join(QStringLiteral(", ")) + QLatin1Char(')');
        found.faults << fault;
    }

    // The walk keeps its display mode and stops what runs on its own.
    void Restore(MainForm& form)
    {
        if (state_.mainwindow.AnimateRunning)
            if (ToolButton* b = form.Button(QStringLiteral("AnimateBtn")))
                walker_.Press(b, Qt::LeftButton);
        if (state_.mainwindow.DisplayMode != case_.mode)
            if (QAction* a = form.Action(QLatin1String(case_.modeItem))) {
                a->trigger();
                walker_.MapChangedUnseen();
            }
        // Each command starts in Katrina's basin (the full-size maps of the
        // other basins make theirs the active one)...
        if (state_.core.ActiveBasin != homeBasin_)
            if (QAction* a = form.Action(QStringLiteral("mainmenu_Map_FullExtent"))) {
                a->trigger();
                walker_.MapChangedUnseen();
            }
        // ... at the walk's advisory...
        for (int i = 0; i < 40 && state_.core.ActiveAdvy != homeAdvy_; ++i) {
            const bool back = state_.core.ActiveAdvy > homeAdvy_;
            ToolButton* b = form.Button(back ? QStringLiteral("EarlierAdvyBtn") : QStringLiteral("LaterAdvyBtn"));
            if (!b || !b->isEnabled() || !b->isVisible())
                break;
            walker_.Press(b, Qt::LeftButton);
            walker_.MapChangedUnseen();
        }
        // ... and from the walk's view.
        if (!(state_.map.Extent == home_))
            if (QAction* a = form.Action(QStringLiteral("mainmenu_Map_ZoomToStm"))) {
                a->trigger();
                home_ = state_.map.Extent;
                walker_.MapChangedUnseen();
            }
        // The fixed tool bar comes back (its buttons are walked from it).
        if (state_.mainwindow.ToolBarHidden == -1)
            if (QAction* a = form.Action(QStringLiteral("mainmenu_Map_FullMap"))) {
                a->trigger();
                walker_.MapChangedUnseen();
            }
    }

    void WalkProgram(MainForm& form)
    {
        walker_.SetForm(&form);
        for (const QString& m : walker_.otherMessages)
            if (m.contains(QLatin1String("Error #")))
                found.faults << QStringLiteral("start-up gave \"") + m.left(200) + QLatin1Char('"');
        // Katrina at forecast/advisory 26, over the Gulf with her watches,
        // warnings and probabilities, stepped back to as a user does.
        for (int i = 0; i < 10 && !form.AdvisoryTxt(1)->text().contains(QLatin1String("# 26")); ++i)
            if (ToolButton* b = form.Button(QStringLiteral("EarlierAdvyBtn")); b && b->isEnabled())
                Note(walker_.Press(b, Qt::LeftButton));
        if (!form.AdvisoryTxt(1)->text().contains(QLatin1String("# 26")))
            found.faults << QStringLiteral("the earlier-advisory button did not reach advisory 26: ") +
                                form.AdvisoryTxt(1)->text();
        // The multi-track display shows the tracks of the overlay list: the
        // storm shown goes into it first.
        if (case_.mode == 2)
            Note(walker_.Choose(form.Action(QStringLiteral("mainmenu_Overlay_Add"))));
        Note(walker_.Choose(form.Action(QLatin1String(case_.modeItem))));
        // The walk's view: the storm in the middle, as Zoom to STORM shows it.
        Note(walker_.Choose(form.Action(QStringLiteral("mainmenu_Map_ZoomToStm"))));
        home_ = state_.map.Extent;
        homeAdvy_ = state_.core.ActiveAdvy;
        homeBasin_ = state_.core.ActiveBasin;
        if (state_.mainwindow.DisplayMode != case_.mode)
            found.faults
                << QStringLiteral("%1 left display mode %2").arg(case_.modeItem).arg(state_.mainwindow.DisplayMode);

        // A run through dialogs' OK paths walks its script.
        if (*case_.script) {
            if (QLatin1String(case_.script) == QLatin1String("Products")) {
                WalkDecode(form);
                WalkProducts(form);
            } else if (QLatin1String(case_.script) == QLatin1String("DecisionArcs"))
                WalkDecisionArcs(form);
            else if (QLatin1String(case_.script) == QLatin1String("Envelopes"))
                WalkEnvelopes(form);
            else if (QLatin1String(case_.script) == QLatin1String("GagesAndClearances")) {
                WalkGages(form);
                WalkClearances(form);
                WalkReloads(form);
            } else if (QLatin1String(case_.script) == QLatin1String("BarGraphAndOverlays")) {
                WalkBarGraph(form);
                TakeStep(form, QStringLiteral("mainmenu_Timing_EvacBarGraph"));
                WalkOverlays(form);
            } else if (QLatin1String(case_.script) == QLatin1String("RiskProfile"))
                WalkRiskProfile(form);
            else if (QLatin1String(case_.script) == QLatin1String("ExerciseWizard"))
                WalkExerciseWizard(form);
            else if (QLatin1String(case_.script) == QLatin1String("HistoricalAndYearly"))
                WalkHistoricalAndYearly(form);
            else if (QLatin1String(case_.script) == QLatin1String("SheltersAndRaster"))
                WalkSheltersAndRaster(form);
            else if (QLatin1String(case_.script) == QLatin1String("EvacListChoice"))
                WalkEvacListChoice(form);
            else if (QLatin1String(case_.script) == QLatin1String("ManualEntry"))
                WalkManualEntry(form);
            else if (QLatin1String(case_.script) == QLatin1String("EvacAndGraphSettings"))
                WalkEvacAndGraphSettings(form);
            else if (QLatin1String(case_.script) == QLatin1String("DirectHitAndAlert"))
                WalkDirectHitAndAlert(form);
            walker_.CloseOpened();
            const programwalk::Outcome exit = walker_.Choose(form.Action(QStringLiteral("mainmenuFile_Exit")));
            found.log << exit.Line();
            exited_ = true;
            return;
        }

        // A run on a damaged file walks the commands that read it.
        if (!case_.damages.empty()) {
            QStringList walked;
            for (const Damage& d : case_.damages)
                walked << d.walked;
            for (const QString& name : walked) {
                if (name == QLatin1String("TideGage/right")) {
                    PickTideGage(form);
                } else if (ToolButton* b = form.Button(name.section(QLatin1Char('/'), 0, 0))) {
                    Note(walker_.Press(b, name.endsWith(QLatin1String("/right")) ? Qt::RightButton : Qt::LeftButton));
                    Restore(form);
                } else {
                    WalkItem(form, name);
                }
                walker_.CloseOpened();
            }
            const programwalk::Outcome exit = walker_.Choose(form.Action(QStringLiteral("mainmenuFile_Exit")));
            found.log << exit.Line();
            exited_ = true;
            return;
        }

        // The map's pop-up menu, opened by a right click over New Orleans.
        const QPoint neworleans = state_.map.Transform.ToPixel(29.95, 90.07);
        Note(walker_.RightClickMap(neworleans));
        // The click's marker circle belongs to the picture it was drawn on
        // and goes with the next redraw, whatever the command: the pop-up's
        // switches are judged on the map without it (the picked point stays).
        form.PlotStormOnMap();
        walker_.MapChangedUnseen();
        bool inPopup = false;
        for (const MenuEntry& e : MainMenuLayout()) {
            const QString name = QLatin1String(e.name);
            if (e.kind == MenuEntry::Menu)
                inPopup = name == QLatin1String("mainmenu_Pop_Screen");
            if (e.kind == MenuEntry::Item && inPopup)
                WalkItem(form, name);
        }
        // Every button of the tool column, left then right.
        QStringList buttons;
        for (ToolButton* b : form.findChildren<ToolButton*>())
            if (b->window() == &form)
                buttons << b->objectName();
        buttons.sort();
        for (const QString& name : buttons)
            for (Qt::MouseButton which : {Qt::LeftButton, Qt::RightButton}) {
                ToolButton* b = form.Button(name);
                if (!b || !b->isVisible() || !b->isEnabled()) {
                    // Each button is judged once, on its left-button turn.
                    if (which == Qt::LeftButton)
                        Off(name, b ? b->toolTip() : QString(), !b ? "gone" : !b->isVisible() ? "hidden" : "disabled");
                    continue;
                }
                const QString command = which == Qt::RightButton ? name + QStringLiteral("/right") : name;
                if (auto it = JudgedFrom().find(command); it != JudgedFrom().end())
                    TakeStep(form, it->second.first);
                const bool checked = b->isChecked();
                const QImage before = form.Map()->grab().toImage();
                const bool missingData = Note(walker_.Press(b, which));
                // A switch is pressed again (see WalkItem).
                if (IsSwitch(command) && !missingData && b->isVisible() && b->isEnabled())
                    PressAgain(
                        command, b->toolTip(), b->isCheckable() && which == Qt::LeftButton, checked, before,
                        [&] { return b->isChecked(); }, [&] { return walker_.Press(b, which); });
                else if (((b->isCheckable() && b->isChecked() != checked) || Switches().count(command)) &&
                         b->isVisible() && b->isEnabled()) {
                    walker_.Press(b, which);
                    walker_.MapChangedUnseen();
                }
                Restore(form);
            }
        // Every item of the menu bar.
        inPopup = false;
        for (const MenuEntry& e : MainMenuLayout()) {
            const QString name = QLatin1String(e.name);
            if (e.kind == MenuEntry::Menu)
                inPopup = name == QLatin1String("mainmenu_Pop_Screen");
            if (e.kind != MenuEntry::Item || inPopup || NotWalked().count(name) || WalkedLast().count(name))
                continue;
            WalkItem(form, name);
        }
        for (const auto& [name, reason] : WalkedLast())
            WalkItem(form, name);
        JudgeDefaultExtents(form);
        walker_.CloseOpened();
        PickTideGage(form);

        // The advisory stepped back one.
        const QString before = form.AdvisoryTxt(1)->text();
        if (ToolButton* b = form.Button(QStringLiteral("EarlierAdvyBtn")); b && b->isEnabled()) {
            const programwalk::Outcome o = walker_.Press(b, Qt::LeftButton);
            Note(o);
            if (form.AdvisoryTxt(1)->text() == before || !o.mapChanged)
                found.faults << QStringLiteral("the earlier-advisory button left ") + before;
        } else {
            found.faults << QStringLiteral("the earlier-advisory button is not enabled at ") + before;
        }
        // The other storms of the recent list: each loads its storm, whose
        // name the title panel then shows.
        for (int i = 0; i < 5; ++i) {
            const QString name = QStringLiteral("mainmenu_File_LastFile(%1)").arg(i);
            QAction* a = form.Action(name);
            const QString storm = a ? a->text().section(QStringLiteral(" - "), -1).trimmed() : QString();
            const bool shown = a && a->isVisible() && a->isEnabled();
            WalkItem(form, name);
            if (shown && !storm.isEmpty() && !form.AdvisoryTxt(1)->text().contains(storm, Qt::CaseInsensitive))
                found.faults << name + QStringLiteral(" [") + a->text() + QStringLiteral("] left the title panel on ") +
                                    form.AdvisoryTxt(1)->text();
        }
        walker_.CloseOpened();

        const programwalk::Outcome exit = walker_.Choose(form.Action(QStringLiteral("mainmenuFile_Exit")));
        found.log << exit.Line();
        exited_ = true;
    }

    // Each default extent made: the map that shows it shows the view it was
    // made from, and the settings file written at exit holds it (a view the
    // guard refuses leaves the extent as it was).
    void JudgeDefaultExtents(MainForm& form)
    {
        for (const auto& [name, made] : extentsMade_) {
            const DefaultExtent* d = DefaultExtentOf(name);
            const MapExtent& view = made.first;
            const bool taken =
                d->guard == 0 || (d->guard == 1 && view.TopLat > 10) || (d->guard == 2 && view.BottomLat < -10);
            const MapExtent want = taken ? view : made.second;
            QAction* show = form.Action(QLatin1String(d->shows));
            if (taken && show && show->isEnabled() && show->isVisible()) {
                found.log << QStringLiteral("(view) ") + walker_.Choose(show).Line();
                if (!SameExtent(state_.map.Extent, view))
                    found.faults << QLatin1String(d->shows) + QStringLiteral(" after ") + name +
                                        QStringLiteral(" shows ") + ExtentText(state_.map.Extent) +
                                        QStringLiteral(", not the view it was made from, ") + ExtentText(view);
                Restore(form);
            }
            afterExit_.push_back([this, name, want] {
                RecordingReporter quiet;
                ProgramSettings s;
                ReadConfig2(appDir_, s, quiet);
                ReadConfig3(appDir_, s, quiet);
                const MapExtent stored = StoredExtent(s, name);
                found.log << name + QStringLiteral(" stored ") + ExtentText(stored);
                if (!SameExtent(stored, want))
                    found.faults << name + QStringLiteral(": the settings written at exit hold ") + ExtentText(stored) +
                                        QStringLiteral(", not ") + ExtentText(want);
            });
        }
    }

    // The chooser's row of the longest location name, then OK.
    static void ChooseLongestLocation(QWidget* chooser)
    {
        auto* grid = chooser->findChild<QTableWidget*>();
        int longest = -1;
        qsizetype length = -1;
        for (int r = 0; grid && r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = grid->item(r, 0); item && item->text().trimmed().size() > length) {
                length = item->text().trimmed().size();
                longest = r;
            }
        if (longest >= 0)
            grid->setCurrentCell(longest, 0);
        for (QPushButton* b : chooser->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("&OK")) {
                b->click();
                return;
            }
    }

    // The tide browser opens from a right click on a tide gage's circle,
    // which no menu item reaches: the gages are shown, New Canal on Lake
    // Pontchartrain is right-clicked, and the gages are hidden again.
    void PickTideGage(MainForm& form)
    {
        QAction* gages = form.Action(QStringLiteral("mainmenu_Tides_Sub(0)"));
        if (!gages || !gages->isVisible() || !gages->isEnabled())
            return;
        // Shown for the pick (the menu pass has already judged the item).
        found.log << walker_.Choose(gages).Line();
        if (state_.hydro.NOAATideGagesShown != -1)
            return;  // the gage positions could not be read (the message said why)
        const QPoint newCanal = state_.map.Transform.ToPixel(30.0272, 90.1133);
        MapView* map = form.Map();
        Note(walker_.Run(QStringLiteral("TideGage/right"), QStringLiteral("New Canal tide gage"),
                         [map, newCanal] { QTest::mouseClick(map, Qt::RightButton, Qt::NoModifier, newCanal); }));
        gages->trigger();
        walker_.MapChangedUnseen();
        walker_.CloseOpened();
    }

    // A step of a script: the command run as act does it, its messages
    // judged as the walk judges them (for the command named `as`), the
    // modal windows answered by `answers` (class name: choose and accept).
    programwalk::Outcome Step(const QString& command, const QString& caption, const std::function<void()>& act,
                              const std::map<QString, std::function<void(QWidget*)>>& answers, const QString& as = {})
    {
        for (const auto& [cls, fn] : answers)
            walker_.answers[cls] = fn;
        const programwalk::Outcome o = walker_.Run(command, caption, act);
        for (const auto& [cls, fn] : answers)
            walker_.answers.erase(cls);
        found.log << o.Line();
        messages << o.messages;
        for (const QString& m : o.messages)
            if (Answers(as.isEmpty() ? command : as, m) == Answer::None)
                found.faults << command + QStringLiteral(" [") + caption + QStringLiteral("] answered \"") + Shown(m) +
                                    QLatin1Char('"');
        return o;
    }

    static QAbstractButton* ButtonText(QWidget* in, const QString& text)
    {
        for (QAbstractButton* b : in->findChildren<QAbstractButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    // The save dialog answered with path.
    static std::function<void(QWidget*)> SaveAs(const QString& path)
    {
        return [path](QWidget* w) {
            if (auto* d = qobject_cast<QFileDialog*>(w)) {
                d->selectFile(path);
                if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                QMetaObject::invokeMethod(d, "accept");
            }
        };
    }

    // What an outside reader makes of a file the program wrote.
    static QString OutsideReader(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(30000))
            return {};
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    // The decoder on a real forecast/advisory: Katrina's storm file, short of
    // its latest advisory, gains it again from the corpus text.
    void WalkDecode(MainForm& form)
    {
        const QString text = testsupport::CorpusFile(QStringLiteral("advisories/katrina-2005/al122005.fstadv.031.txt"));
        if (testsupport::CorpusDir().isEmpty() || !QFileInfo::exists(text)) {
            found.log << QStringLiteral("decode: the advisory corpus is not beside the checkout");
            return;
        }
        const QString stormFile = appDir_ + QStringLiteral("/data/K_2005.STM");
        const QByteArray shipped = testsupport::ReadAll(stormFile);
        QList<QByteArray> lines = shipped.split('\n');
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        const QByteArray latest = lines.takeLast();
        testsupport::WriteAll(stormFile, lines.join('\n') + '\n');
        QAction* decoder = form.Action(QStringLiteral("mainmenuFile_Decoder"));
        walker_.yesTo << QStringLiteral(
            "^Decoded as ATLANTIC Basin storm file.*K_2005\\.STM for KATRINA Advisory # 31");
        Step(
            QStringLiteral("mainmenuFile_Decoder/decode"), QStringLiteral("Advisory Text Decoder: al122005.fstadv.031"),
            [&] { decoder->trigger(); },
            {{QStringLiteral("DecodeForm"),
              [text](QWidget* w) {
                  if (auto* box = w->findChild<QLineEdit*>(QStringLiteral("FAText")))
                      box->setText(text);
                  if (QAbstractButton* go = w->findChild<QAbstractButton*>(QStringLiteral("DecodeBtn")))
                      go->click();
                  if (w->isVisible())
                      if (auto* d = qobject_cast<QDialog*>(w))
                          d->reject();
              }}},
            QStringLiteral("mainmenuFile_Decoder/decode"));
        walker_.yesTo.clear();
        QList<QByteArray> after = testsupport::ReadAll(stormFile).split('\n');
        while (!after.isEmpty() && after.last().trimmed().isEmpty())
            after.removeLast();
        found.log << QStringLiteral("decode: the storm file has %1 lines (%2 shipped)")
                         .arg(after.size())
                         .arg(lines.size() + 1);
        // The record is the decoder's own encoding of the text (the shipped
        // line may differ in what it leaves blank): a new line, one more.
        qsizetype added = 0;
        for (const QByteArray& l : after)
            added += !lines.contains(l);
        found.log << (after.contains(latest) ? QStringLiteral("decode: the record is the shipped one")
                                             : QStringLiteral("decode: the record differs from the shipped one"));
        if (after.size() != lines.size() + 1 || added != 1)
            found.faults << QStringLiteral(
                                "the decoder on al122005.fstadv.031.txt did not give data/K_2005.STM its "
                                "advisory 31 back (%1 lines, %2 before)")
                                .arg(after.size())
                                .arg(lines.size());
        // The decoder shows what it wrote; the walk goes back to its advisory.
        walker_.CloseOpened();
        Restore(form);
    }

    // File, Print of an open list into a PDF file, File, Export to GIS of
    // the forecast track.
    void WalkProducts(MainForm& form)
    {
        QAction* wind = form.Action(QStringLiteral("mainmenu_Timing_Wind"));
        QAction* print = form.Action(QStringLiteral("mainmenuFile_Print"));
        const QString pdf = appDir_ + QStringLiteral("/walk-wind-timing.pdf");
        Step(QStringLiteral("mainmenuFile_Print/pdf"), QStringLiteral("Wind Timing list printed to a PDF file"),
             [&] {
                 wind->trigger();
                 QTest::qWait(300);
                 print->trigger();
             },
             {{QStringLiteral("PrintSelectForm"),
               [](QWidget* w) {
                   for (const char* choice : {"Affected Areas List", "Entire List", "PDF File ..."})
                       if (QAbstractButton* b = ButtonText(w, QLatin1String(choice)))
                           b->click();
                   if (QAbstractButton* ok = ButtonText(w, QStringLiteral("&OK")))
                       ok->click();
               }},
              {QStringLiteral("QFileDialog"), SaveAs(pdf)}});
        const QString printed =
            OutsideReader(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        found.log << QStringLiteral("pdftotext (%1 bytes): ").arg(QFileInfo(pdf).size()) +
                         printed.left(300).simplified();
        // Advisory 26 of the corpus: the centre near 28.8N 89.6W at 29/0900Z.
        if (!printed.contains(QLatin1String("Wind Timing - KATRINA # 26")) ||
            !printed.contains(QLatin1String("Based on Advisory issued Mon 08/29/05")) ||
            !printed.contains(QLatin1String("Orleans"), Qt::CaseInsensitive))

            found.faults << QStringLiteral(
                                "File, Print of the Wind Timing list to a PDF file: pdftotext finds no title "
                                "and Orleans row in ") +
                                pdf.mid(appDir_.size() + 1) + QStringLiteral(": \"") + printed.left(200).simplified() +
                                QLatin1Char('"');
        walker_.CloseOpened();

        const QString shp = appDir_ + QStringLiteral("/walk-track.shp");
        QAction* gis = form.Action(QStringLiteral("mainmenuFile_GISExport"));
        Step(QStringLiteral("mainmenuFile_GISExport/shp"), QStringLiteral("forecast track exported to a shapefile"),
             [&] { gis->trigger(); },
             {{QStringLiteral("GISFileForm"),
               [](QWidget* w) {
                   auto* list = w->findChild<QListWidget*>();
                   for (int r = 0; list && r < list->count(); ++r)
                       if (list->item(r)->text().contains(QLatin1String("Forecasted storm track")))
                           list->setCurrentRow(r);
                   if (QAbstractButton* go = ButtonText(w, QStringLiteral("CO&NTINUE >>>")))
                       go->click();
               }},
              {QStringLiteral("QFileDialog"), SaveAs(shp)}});
        // The export is written by the next drawing of the map.
        TakeStep(form, QStringLiteral("mainmenu_Map_PanLeft,mainmenu_Map_ZoomToStm"));
        // A shapefile holds one kind of shape: the track's lines go to the
        // name with "_l".
        const QString lines = appDir_ + QStringLiteral("/walk-track_l.shp");
        const QString read =
            OutsideReader(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-al"), lines});
        const QString shape = QRegularExpression(QStringLiteral("LINESTRING \\([^)]*\\)")).match(read).captured(0);
        found.log << QStringLiteral("ogrinfo: ") + read.left(300).simplified() + QStringLiteral(" ... ") + shape;
        const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("Feature Count: (\\d+)")).match(read);
        // The forecast track of advisory 26: its centre and forecast points
        // as the text gives them, to the outlook point 51.0N 68.0W.
        if (!count.hasMatch() || count.captured(1).toInt() < 1 || !read.contains(QLatin1String("Line String")) ||
            !read.contains(QLatin1String("Extent: (-89.600000, 28.800000) - (-68.000000, 51.000000)")) ||
            shape !=
                QLatin1String("LINESTRING (-89.6 28.8,-89.6 30.6,-89 33.6,-87.2 36.7,-84.1 39.8,-76.5 45.5,-68 51)"))
            found.faults << QStringLiteral("File, Export to GIS of the forecast track: ogrinfo reads no line in ") +
                                lines.mid(appDir_.size() + 1) + QStringLiteral(": \"") + shape.left(300) +
                                QLatin1Char('"');
    }

    // Decision Arc Setup answered OK (the options as they are, the location
    // of the longest name): the arcs are drawn, and their toggle takes them
    // off and puts them back.
    void WalkDecisionArcs(MainForm& form)
    {
        QAction* setup = form.Action(QStringLiteral("mainmenu_Timing_DecisionArcShow"));
        const QImage plain = walker_.Picture();
        const programwalk::Outcome o = Step(
            QStringLiteral("mainmenu_Timing_DecisionArcShow/ok"), QStringLiteral("Decision Arc Setup... answered OK"),
            [&] { setup->trigger(); },
            {{QStringLiteral("EvacOptionsForm"),
              [](QWidget* w) {
                  if (QAbstractButton* ok = ButtonText(w, QStringLiteral("&OK")))
                      ok->click();
              }}},
            QStringLiteral("mainmenu_Timing_DecisionArcShow"));
        if (o.windows.filter(QRegularExpression(QStringLiteral("^EvacSelectForm:"))).isEmpty())
            found.faults << QStringLiteral("Decision Arc Setup answered OK asked for no location");
        if (walker_.Picture() == plain)
            found.faults << QStringLiteral("Decision Arc Setup answered OK drew no decision arc");
        // Expects the sound behaviour: the toggle is enabled as soon as the
        // setup has drawn the arcs (today it stays disabled until some later
        // redraw of the menus; this check fails until that is mended).
        QAction* toggle = form.Action(QStringLiteral("mainmenu_Timing_ArcToggle"));
        if (!toggle || !toggle->isEnabled() || !toggle->isVisible()) {
            found.faults << QStringLiteral(
                "mainmenu_Timing_ArcToggle [Decision Arc Display Toggle] is off right after "
                "Decision Arc Setup drew the arcs");
            return;
        }
        const bool checked = toggle->isChecked();
        const QImage drawn = walker_.Picture();
        const programwalk::Outcome off = walker_.Choose(toggle);
        found.log << off.Line();
        if (walker_.Picture() != plain)
            found.faults << QStringLiteral(
                "mainmenu_Timing_ArcToggle [Decision Arc Display Toggle] did not take the "
                "arcs off the map");
        // Pressed again, the arcs come back as they were (the first press is
        // the one above: the mark and the map are judged against the state
        // before it).
        PressAgain(
            QStringLiteral("mainmenu_Timing_ArcToggle"), QStringLiteral("Decision Arc Display Toggle"), true, checked,
            drawn, [&] { return toggle->isChecked(); }, [&] { return walker_.Choose(toggle); });
        if (walker_.Picture() != drawn)
            found.faults << QStringLiteral(
                "mainmenu_Timing_ArcToggle [Decision Arc Display Toggle] pressed twice did "
                "not draw the arcs again");
    }

    // The envelope chooser answered OK on the envelope it offers (the first
    // when it offers none).
    static void ChooseEnvelope(QWidget* w)
    {
        auto* list = w->findChild<QListWidget*>();
        if (list && list->count() > 0 && list->selectedItems().isEmpty()) {
            list->setCurrentRow(0);
            list->item(0)->setSelected(true);
        }
        if (QAbstractButton* ok = ButtonText(w, QStringLiteral("OK")))
            ok->click();
    }

    // The envelope drawn, its affected list opened and printed to a PDF
    // file, and the envelope combined with the error cone.
    void WalkEnvelopes(MainForm& form)
    {
        const std::map<QString, std::function<void(QWidget*)>> choose{
            {QStringLiteral("MEOWSelectForm"), [](QWidget* w) { ChooseEnvelope(w); }}};
        for (const char* name : {"mainmenu_WhatIfs_MEOWs", "mainmenu_WhatIfs_Combined"}) {
            QAction* a = form.Action(QLatin1String(name));
            const QImage before = walker_.Picture();
            QString caption = a->text();
            Step(
                QLatin1String(name) + QStringLiteral("/ok"), caption.remove(QLatin1Char('&')), [&] { a->trigger(); },
                choose, QLatin1String(name));
            if (walker_.Picture() == before)
                found.faults << QLatin1String(name) + QStringLiteral(" answered OK drew no envelope");
            Restore(form);
            walker_.CloseOpened();
        }
        QAction* list = form.Action(QStringLiteral("mainmenu_WhatIfs_AffectedMEOWs"));
        QAction* print = form.Action(QStringLiteral("mainmenuFile_Print"));
        const QString pdf = appDir_ + QStringLiteral("/walk-envelope-list.pdf");
        std::map<QString, std::function<void(QWidget*)>> answers = choose;
        answers[QStringLiteral("PrintSelectForm")] = [](QWidget* w) {
            for (const char* c : {"Affected Areas List", "Entire List", "PDF File ..."})
                if (QAbstractButton* b = ButtonText(w, QLatin1String(c)))
                    b->click();
            if (QAbstractButton* ok = ButtonText(w, QStringLiteral("&OK")))
                ok->click();
        };
        answers[QStringLiteral("QFileDialog")] = SaveAs(pdf);
        QString title;
        const programwalk::Outcome o = Step(
            QStringLiteral("mainmenu_WhatIfs_AffectedMEOWs/print"),
            QStringLiteral("Affected List-Decay Model MEOWs printed to a PDF file"),
            [&] {
                list->trigger();
                QTest::qWait(300);
                // The list as the user sees it, before File, Print.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->inherits("MEOWEffectsForm"))
                        title = w->windowTitle().simplified();
                print->trigger();
            },
            answers, QStringLiteral("mainmenu_WhatIfs_AffectedMEOWs"));
        // Expects the sound behaviour: the printed pages are those of the
        // open list, under its title (today's print of the envelope's
        // affected list fails this check until it is mended).
        const QString printed =
            OutsideReader(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        found.log << QStringLiteral("list \"") + title +
                         QStringLiteral("\"; pdftotext (%1 bytes): ").arg(QFileInfo(pdf).size()) +
                         printed.left(300).simplified();
        if (title.isEmpty())
            found.faults << QStringLiteral("mainmenu_WhatIfs_AffectedMEOWs answered OK opened no list");
        else if (!printed.simplified().contains(title.left(40)))
            found.faults << QStringLiteral(
                                "the envelope's affected list printed to a PDF file: pdftotext does not find "
                                "its title \"") +
                                title.left(40) + QStringLiteral("\" in \"") + printed.left(200).simplified() +
                                QLatin1Char('"');
    }

    // Two storms in the overlay display: Katrina added, Laura loaded as an
    // overlay from the storm-file window; switching the active storm goes
    // to Laura and, pressed again, back to Katrina.
    void WalkOverlays(MainForm& form)
    {
        TakeStep(form, QStringLiteral("mainmenu_Overlay_Add,mainmenu_DisplayMode_Multi"));
        QAction* load = form.Action(QStringLiteral("mainmenuFile_LoadAdvyFile"));
        const QImage katrina = walker_.Picture();
        Step(
            QStringLiteral("mainmenuFile_LoadAdvyFile/overlay"), QStringLiteral("Laura 2020 loaded as an overlay"),
            [&] { load->trigger(); },
            {{QStringLiteral("AdvyFileForm"),
              [](QWidget* w) {
                  if (QAbstractButton* overlay = ButtonText(w, QStringLiteral("&Overlay Plot")))
                      overlay->click();
                  if (auto* list = w->findChild<QListWidget*>())
                      for (int r = 0; r < list->count(); ++r)
                          if (list->item(r)->text().contains(QLatin1String("L_2020"), Qt::CaseInsensitive))
                              list->setCurrentRow(r);
                  if (QAbstractButton* go = ButtonText(w, QStringLiteral("&Load  File")))
                      go->click();
              }}},
            QStringLiteral("mainmenuFile_LoadAdvyFile"));
        if (walker_.Picture() == katrina)
            found.faults << QStringLiteral("Laura loaded as an overlay did not show on the overlay display");
        QAction* sw = form.Action(QStringLiteral("mainmenu_Overlay_SwitchStm"));
        for (const char* storm : {"LAURA", "KATRINA"}) {
            Step(QStringLiteral("mainmenu_Overlay_SwitchStm"), QStringLiteral("Switch Active Storm to Next"),
                 [&] { sw->trigger(); }, {});
            if (!form.AdvisoryTxt(1)->text().contains(QLatin1String(storm)))
                found.faults << QStringLiteral("Switch Active Storm to Next in Overlay List did not reach ") +
                                    QLatin1String(storm) + QStringLiteral(": the title panel shows ") +
                                    form.AdvisoryTxt(1)->text();
        }
    }

    // The evacuation bar graph's paging keys: each of Page Down, Down and
    // End shows other rows, and Home brings the first page back.
    void WalkBarGraph(MainForm& form)
    {
        TakeStep(form, QStringLiteral("mainmenu_Timing_EvacBarGraph"));
        const QImage first = walker_.Picture();
        auto key = [&](Qt::Key k, const char* name) {
            return walker_.Run(QStringLiteral("BarGraph/") + QLatin1String(name), QStringLiteral("bar graph key"), [&] {
                QWidget* target = QApplication::focusWidget();
                QTest::keyClick(target && target->window() == &form ? target : static_cast<QWidget*>(&form), k);
            });
        };
        // Each key from the first page, Home after it.
        for (auto [k, name] : {std::pair{Qt::Key_PageDown, "PageDown"}, std::pair{Qt::Key_Down, "Down"},
                               std::pair{Qt::Key_End, "End"}}) {
            const programwalk::Outcome o = key(k, name);
            found.log << o.Line();
            if (!o.mapChanged)
                found.faults << QStringLiteral("the bar graph's ") + QLatin1String(name) +
                                    QStringLiteral(" key did not page the bar graph");
            found.log << key(Qt::Key_Home, "Home").Line();
            if (walker_.Picture() != first)
                found.faults << QStringLiteral("the bar graph's Home key after ") + QLatin1String(name) +
                                    QStringLiteral(" did not bring its first page back");
        }
    }

    // The river gages shown and the Bogalusa gage of the shipped sample
    // right-clicked: its browser opens, and its Map button shows the gage
    // map; the Pre-34 kt tides window's Set Tidal Anomaly opens its window.
    void WalkGages(MainForm& form)
    {
        ToolButton* flood = form.Button(QStringLiteral("FloodModeBtn"));
        found.log << QStringLiteral("(view) ") + walker_.Press(flood, Qt::RightButton).Line();
        walker_.CloseOpened();
        const QPoint bogalusa = state_.map.Transform.ToPixel(30.79, 89.82);
        MapView* map = form.Map();
        bool browser = false;
        const programwalk::Outcome o = Step(QStringLiteral("RiverGage/right"), QStringLiteral("Bogalusa river gage"),
                                            [&] {
                                                QTest::mouseClick(map, Qt::RightButton, Qt::NoModifier, bogalusa);
                                                QTest::qWait(300);
                                                for (QWidget* w : QApplication::topLevelWidgets())
                                                    if (w->isVisible() && w->inherits("RiverGageForm")) {
                                                        browser = true;
                                                        // The gage map, a modal viewer, from the browser.
                                                        if (QAbstractButton* m = ButtonText(w, QStringLiteral("&Map")))
                                                            m->click();
                                                    }
                                            },
                                            {});
        if (!browser)
            found.faults << QStringLiteral("a right click on the Bogalusa river gage opened no RiverGageForm window");
        else if (o.windows.filter(QRegularExpression(QStringLiteral("^GageViewerForm:"))).isEmpty())
            found.faults << QStringLiteral("the river gage browser's Map button showed no GageViewerForm window");
        else if (o.windows.filter(QRegularExpression(QStringLiteral("^GageViewerForm: .* - \\S"))).isEmpty())
            found.faults << QStringLiteral("the gage map viewer's title names no picture: ") +
                                o.windows.filter(QRegularExpression(QStringLiteral("^GageViewerForm:"))).join(' ');
        walker_.CloseOpened();
        found.log << QStringLiteral("(view) ") + walker_.Press(flood, Qt::RightButton).Line();
        walker_.CloseOpened();

        QAction* tides = form.Action(QStringLiteral("MainMenu_Timing_Pre34KtTides"));
        // The tides window is modal: it is answered once with the button,
        // and closed when it comes back.
        auto pressed = std::make_shared<bool>(false);
        const programwalk::Outcome t = Step(
            QStringLiteral("MainMenu_Timing_Pre34KtTides/anomaly"), QStringLiteral("Set Tidal Anomaly"),
            [&] { tides->trigger(); },
            {{QStringLiteral("TideForm"),
              [pressed](QWidget* w) {
                  QAbstractButton* b = ButtonText(w, QStringLiteral("&Set Tidal Anomaly"));
                  if (!*pressed && b) {
                      *pressed = true;
                      b->click();
                  } else if (auto* d = qobject_cast<QDialog*>(w)) {
                      d->reject();
                  }
              }}},
            QStringLiteral("MainMenu_Timing_Pre34KtTides"));
        if (t.windows.filter(QRegularExpression(QStringLiteral("^TideAnomalyForm:"))).isEmpty())
            found.faults << QStringLiteral("Set Tidal Anomaly of the Pre-34 kt tides window showed no TideAnomalyForm");
        walker_.CloseOpened();
    }

    // The clearance-time browser open, a right click on New Orleans lists
    // the clearance tables of Orleans parish (evacdata/LA071.ctt) in it.
    void WalkClearances(MainForm& form)
    {
        QAction* browse = form.Action(QStringLiteral("mainmenu_Utilities_ClrTime"));
        const QPoint neworleans = state_.map.Transform.ToPixel(29.95, 90.07);
        MapView* map = form.Map();
        QString listed;
        Step(
            QStringLiteral("ClrTimeForm/right"), QStringLiteral("New Orleans right-clicked in the clearance browser"),
            [&] {
                browse->trigger();
                QTest::qWait(200);
                QTest::mouseClick(map, Qt::RightButton, Qt::NoModifier, neworleans);
                QTest::qWait(200);
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->inherits("ClrTimeForm")) {
                        for (QTableWidget* t : w->findChildren<QTableWidget*>())
                            for (int r = 0; r < t->rowCount(); ++r)
                                for (int c = 0; c < t->columnCount(); ++c)
                                    if (const QTableWidgetItem* i = t->item(r, c))
                                        listed += i->text() + QLatin1Char(' ');
                        for (QLabel* l : w->findChildren<QLabel*>())
                            listed += l->text() + QLatin1Char(' ');
                        for (QWidget* e : w->findChildren<QWidget*>())
                            if (e->inherits("QPlainTextEdit") || e->inherits("QTextEdit") || e->inherits("QListWidget"))
                                listed += e->property("plainText").toString() + QLatin1Char(' ');
                        if (auto* lw = w->findChild<QListWidget*>())
                            for (int r = 0; r < lw->count(); ++r)
                                listed += lw->item(r)->text() + QLatin1Char(' ');
                    }
            },
            {}, QStringLiteral("mainmenu_Utilities_ClrTime"));
        found.log << QStringLiteral("clearance browser: ") + listed.simplified().left(300);
        if (!listed.contains(QLatin1String("Orleans"), Qt::CaseInsensitive))
            found.faults << QStringLiteral(
                                "a right click on New Orleans in the clearance browser listed no Orleans "
                                "clearance table (it reads evacdata/LA071.ctt): \"") +
                                listed.simplified().left(200) + QLatin1Char('"');
        walker_.CloseOpened();
    }

    // An old rain forecast and an old flood outlook loaded (copies of the
    // shipped ones under other names): the Reload LATEST items are then on
    // and each draws the latest again.
    void WalkReloads(MainForm& form)
    {
        const std::array<std::array<const char*, 4>, 2> rows{{
            {"mainmenu_Rain_LoadHPCFcst", "mainmenu_Rain_ReloadLatest", "rain/latest.qpf", "rain/old.qpf"},
            {"mainmenuFlood(3)", "mainmenuFlood(4)", "rain/latest.rfo", "rain/old.rfo"},
        }};
        for (const auto& [load, reload, latest, old] : rows) {
            const QString oldPath = appDir_ + QLatin1Char('/') + QLatin1String(old);
            QFile::copy(appDir_ + QLatin1Char('/') + QLatin1String(latest), oldPath);
            QAction* l = form.Action(QLatin1String(load));
            Step(
                QLatin1String(load) + QStringLiteral("/open"), QStringLiteral("an old copy opened"),
                [&] { l->trigger(); }, {{QStringLiteral("QFileDialog"), SaveAs(oldPath)}}, QLatin1String(load));
            QAction* r = form.Action(QLatin1String(reload));
            if (!r || !r->isEnabled() || !r->isVisible()) {
                found.faults << QLatin1String(reload) + QStringLiteral(" is off after an old file was loaded");
                continue;
            }
            walker_.MapChangedUnseen();
            const programwalk::Outcome o =
                Step(QLatin1String(reload), r->text().remove(QLatin1Char('&')), [&] { r->trigger(); }, {});
            if (r->isEnabled() && r->isVisible())
                found.faults << QLatin1String(reload) + QStringLiteral(" stays on once the latest is shown again");
            Restore(form);
        }
    }

    // --- The scripts below share these helpers. ---

    // The visible top-level window of class cls (or a class inheriting it).
    static QWidget* OpenWindow(const char* cls)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits(cls))
                return w;
        return nullptr;
    }

    // The visible top-level window named name.
    static QWidget* OpenWindowNamed(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == name)
                return w;
        return nullptr;
    }

    // A step of a script: as Step, and a message matching one of `expected`
    // (patterns, case ignored) is an answer of the step as well. The walk's
    // own answers of the same window classes come back after it.
    programwalk::Outcome ScriptStep(const QString& command, const QString& caption, const std::function<void()>& act,
                                    const std::map<QString, std::function<void(QWidget*)>>& answers,
                                    const QStringList& expected, const QString& as = {})
    {
        const auto kept = walker_.answers;
        for (const auto& [cls, fn] : answers)
            walker_.answers[cls] = fn;
        const programwalk::Outcome o = walker_.Run(command, caption, act);
        walker_.answers = kept;
        found.log << o.Line();
        messages << o.messages;
        for (const QString& m : o.messages) {
            QString flat = m;
            flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            bool ok = Answers(as.isEmpty() ? command : as, m) != Answer::None;
            for (const QString& e : expected)
                ok = ok || QRegularExpression(e, QRegularExpression::CaseInsensitiveOption).match(flat).hasMatch();
            if (!ok)
                found.faults << command + QStringLiteral(" [") + caption + QStringLiteral("] answered \"") + Shown(m) +
                                    QLatin1Char('"');
        }
        return o;
    }

    static void Click(QAbstractButton* b)
    {
        if (b && b->isVisible() && b->isEnabled())
            QTest::mouseClick(b, Qt::LeftButton);
    }

    // The user's pick of entry text (its beginning) in a drop-down list;
    // false when the list has no such entry.
    static bool Pick(QComboBox* list, const QString& text)
    {
        int i = -1;
        for (int k = 0; list && k < list->count() && i < 0; ++k)
            if (list->itemText(k).trimmed().startsWith(text))
                i = k;
        if (i < 0)
            return false;
        list->setCurrentIndex(i);
        emit list->activated(i);
        return true;
    }

    // Every cell of a grid, row by row ("a | b | c").
    static QStringList GridRows(const QTableWidget* grid)
    {
        QStringList rows;
        for (int r = 0; grid && r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text().simplified() : QString());
            rows << cells.join(QStringLiteral(" | "));
        }
        return rows;
    }

    // The risk profile window on Orleans parish: every page of the parish
    // (after every page of Jefferson), the Summary, and Evac Options with
    // category 4 applied to Orleans; each page holds the answers of the
    // parish chosen, the summary's row of the advisory shown the same, and
    // the options change the summary's clearance answer.
    void WalkRiskProfile(MainForm& form)
    {
        QAction* open = form.Action(QStringLiteral("mainmenu_Utilities_RiskProfile"));
        RiskProfileState& rp = state_.riskprofile;
        struct Page {
            int group = 0;
            QString location;
            QImage picture;
            QStringList answers;
        };
        std::map<QString, std::vector<Page>> pages;
        QImage lastPage, summaryBefore;
        QStringList before, after;
        int rowAdvy = -1;
        bool opened = false;
        int applied = 0;
        QString clearanceBefore, clearanceAfter;
        int clearanceColumn = 0;
        std::pair<int, int> clearanceCell{0, 0};
        QString info, infoBefore, infoAfter;
        auto answersOf = [&](int g) {
            QStringList a;
            if (g < static_cast<int>(rp.RPLocalCriteria.Groups.size())) {
                const RiskGroup& group = rp.RPLocalCriteria.Groups[static_cast<size_t>(g)];
                for (int c = 1; c <= group.CriterionCount; ++c)
                    a << group.Criteria[static_cast<size_t>(c)].ResultText.trimmed();
            }
            return a;
        };
        auto summaryRow = [&] {
            QStringList texts;
            const RPSummaryStore& s = rp.window.Summary;
            if (s.RowCount >= 1 && s.LocalTexts.size() > 1)
                for (size_t j = 1; j < s.LocalTexts[1].size(); ++j)
                    texts << s.LocalTexts[1][j].trimmed();
            return texts;
        };
        const std::map<QString, std::function<void(QWidget*)>> answers{
            {QStringLiteral("EvacOptionsForm"),
             [&applied](QWidget* w) {
                 auto* d = qobject_cast<EvacOptionsForm*>(w);
                 if (!d) {
                     w->close();
                     return;
                 }
                 Click(d->SSCatOption[3]);
                 for (int r = 0; r < d->EvacOptionsGrid->rowCount(); ++r)
                     if (const QTableWidgetItem* name = d->EvacOptionsGrid->item(r, 0);
                         name && name->text().contains(QLatin1String("Orleans"), Qt::CaseInsensitive)) {
                         d->EvacOptionsGrid->setCurrentCell(r, 0);
                         Click(d->ApplyToSelectedBtn);
                         ++applied;
                     }
                 Click(d->OKBtn);
             }},
            {QStringLiteral("RPSummaryInfoForm"), [&info](QWidget* w) {
                 QStringList texts;
                 for (QLabel* l : w->findChildren<QLabel*>())
                     if (!l->text().trimmed().isEmpty())
                         texts << l->text().simplified();
                 info = texts.join(QStringLiteral(" / "));
                 w->close();
             }}};
        ScriptStep(
            QStringLiteral("mainmenu_Utilities_RiskProfile/pages"),
            QStringLiteral("Risk Profile: every page of Jefferson and Orleans, Summary, Evac Options"),
            [&] {
                open->trigger();
                QTest::qWait(100);
                auto* w = qobject_cast<RiskProfileForm*>(OpenWindow("RiskProfileForm"));
                if (!w)
                    return;
                opened = true;
                for (const char* parish : {"Jefferson", "Orleans"}) {
                    if (!Pick(w->CountyList, QStringLiteral("LA ") + QLatin1String(parish)))
                        continue;
                    QTest::qWait(20);
                    for (int g = 1; g <= 5; ++g) {
                        if (!w->GroupBtn[g]->isEnabled())
                            continue;
                        Click(w->GroupBtn[g]);
                        QTest::qWait(20);
                        pages[QLatin1String(parish)].push_back(
                            {rp.RPCurrentGroup, rp.RPLocationName, w->RiskGraphic->pixmap().toImage(), answersOf(g)});
                    }
                }
                lastPage = w->RiskGraphic->pixmap().toImage();
                Click(w->SummaryBtn);
                QTest::qWait(20);
                summaryBefore = w->RiskGraphic->pixmap().toImage();
                before = summaryRow();
                rowAdvy = rp.window.Summary.RowAdvy[1];
                const RiskCriteriaTable& t = rp.RPLocalCriteria;
                for (int g = 1, j = 0; g <= t.GroupCount; ++g)
                    for (int c = 1; c <= t.Groups[static_cast<size_t>(g)].CriterionCount; ++c) {
                        ++j;
                        if (t.Find(g, c)->Keyword.trimmed().toUpper() == QLatin1String("COUNTYGETCLEARANCETIME")) {
                            clearanceColumn = j;
                            clearanceCell = {g, c};
                        }
                    }
                // The clearance cell of the advisory shown, pressed: its
                // information window says the answer.
                auto pressClearance = [&] {
                    const RPSummaryStore& st = rp.window.Summary;
                    const auto [g, c] = clearanceCell;
                    if (g < 1 || static_cast<size_t>(g) >= st.LocalCellLeft.size() ||
                        static_cast<size_t>(c) >= st.LocalCellLeft[static_cast<size_t>(g)].size())
                        return;
                    const double x = (st.LocalCellLeft[static_cast<size_t>(g)][static_cast<size_t>(c)] +
                                      st.LocalCellRight[static_cast<size_t>(g)][static_cast<size_t>(c)]) /
                                     2.0;
                    const double y = (st.RowTop[1] + st.RowBottom[1]) / 2.0;
                    QTest::mouseClick(w->RiskGraphic, Qt::LeftButton, Qt::NoModifier,
                                      QPoint(static_cast<int>(x * w->RiskGraphic->width() / 100.0),
                                             static_cast<int>(y * w->RiskGraphic->height() / 100.0)));
                };
                pressClearance();
                infoBefore = info;
                Click(w->OptionsBtn);
                QTest::qWait(20);
                after = summaryRow();
                pressClearance();
                infoAfter = info;
                Click(w->ExitBtn);
            },
            answers, {}, QStringLiteral("mainmenu_Utilities_RiskProfile"));
        if (!opened) {
            found.faults << QStringLiteral("Risk Profile... opened no RiskProfileForm window");
            return;
        }
        const std::vector<Page>& orleans = pages[QStringLiteral("Orleans")];
        const std::vector<Page>& jefferson = pages[QStringLiteral("Jefferson")];
        found.log << QStringLiteral("risk profile: %1 pages of Orleans, %2 of Jefferson")
                         .arg(orleans.size())
                         .arg(jefferson.size());
        if (orleans.empty() || static_cast<int>(orleans.size()) != rp.RPLocalCriteria.GroupCount)
            found.faults << QStringLiteral("the risk profile showed %1 pages of Orleans; its definition has %2")
                                .arg(orleans.size())
                                .arg(rp.RPLocalCriteria.GroupCount);
        QStringList all;
        for (size_t i = 0; i < orleans.size(); ++i) {
            const Page& p = orleans[i];
            const QString named = QStringLiteral("the risk profile's page %1 of Orleans").arg(i + 1);
            found.log << named + QStringLiteral(" (%1): ").arg(p.location.trimmed()) +
                             p.answers.join(QStringLiteral(" / ")).left(300);
            all << p.answers;
            if (p.group != static_cast<int>(i) + 1)
                found.faults << named + QStringLiteral(" is page %1").arg(p.group);
            if (!p.location.contains(QLatin1String("Orleans"), Qt::CaseInsensitive))
                found.faults << named + QStringLiteral(" answers for ") + p.location.trimmed();
            for (const QString& a : p.answers)
                if (a.isEmpty() || a == QLatin1String(kRiskNotInCountyListText).trimmed())
                    found.faults << named + QStringLiteral(" has a criterion without an answer: \"") + a +
                                        QLatin1Char('"');
            if (i < jefferson.size() && p.picture == jefferson[i].picture)
                found.faults << named + QStringLiteral(" shows the same picture as Jefferson's");
            if (i > 0 && p.picture == orleans[i - 1].picture)
                found.faults << named + QStringLiteral(" shows the same picture as the page before");
        }
        found.log << QStringLiteral("risk profile summary row 1: ") + before.join(QStringLiteral(" / ")).left(400);
        if (rowAdvy != state_.core.ActiveAdvy)
            found.faults << QStringLiteral(
                                "the risk profile's summary begins with advisory index %1, not the one shown (%2)")
                                .arg(rowAdvy)
                                .arg(state_.core.ActiveAdvy);
        if (summaryBefore == lastPage)
            found.faults << QStringLiteral("the risk profile's Summary button left the page's picture");
        for (qsizetype j = 0; j < all.size(); ++j)
            if (j >= before.size() || before[j] != all[j]) {
                found.faults << QStringLiteral(
                                    "the risk profile's summary holds \"%1\" where Orleans's pages answer \"%2\" "
                                    "(criterion %3)")
                                    .arg(j < before.size() ? before[j] : QString(), all[j])
                                    .arg(j + 1);
                break;
            }
        if (clearanceColumn > 0 && clearanceColumn <= before.size() && clearanceColumn <= after.size()) {
            clearanceBefore = before[clearanceColumn - 1];
            clearanceAfter = after[clearanceColumn - 1];
        }
        found.log << QStringLiteral(
                         "risk profile clearance before/after Evac Options: \"%1\" / \"%2\" (%3 rows applied)")
                         .arg(clearanceBefore, clearanceAfter)
                         .arg(applied);
        found.log << QStringLiteral("risk profile summary's clearance cell before: ") + infoBefore;
        found.log << QStringLiteral("risk profile summary's clearance cell after: ") + infoAfter;
        auto says = [](const QString& shown, const QString& answer) {
            return !answer.isEmpty() && shown.contains(QStringLiteral("ANSWER: ") + answer.simplified()) &&
                   shown.contains(QLatin1String("Orleans"), Qt::CaseInsensitive);
        };
        if (!says(infoBefore, clearanceBefore))
            found.faults << QStringLiteral("the risk profile summary's clearance cell of Orleans says \"") +
                                infoBefore + QStringLiteral("\", not its answer \"") + clearanceBefore +
                                QLatin1Char('"');
        if (applied == 0)
            found.faults << QStringLiteral("the risk profile's Evac Options listed no Orleans location");
        else if (clearanceAfter == clearanceBefore || !clearanceAfter.contains(QLatin1String("Cat 4")) ||
                 !says(infoAfter, clearanceAfter))
            found.faults << QStringLiteral(
                                "category 4 applied to Orleans in the risk profile's Evac Options left the "
                                "summary's clearance at \"") +
                                clearanceAfter + QStringLiteral("\" (its cell says \"") + infoAfter +
                                QStringLiteral("\")");
    }

    // The exercise track wizard walked to its end: the first and last
    // positions right-clicked on the map, their dates chosen, category 3
    // for the first advisory, the name typed and the file saved with its
    // forecast/advisory text. The storm file is read back, the map shows
    // the new storm and the title panel its name.
    void WalkExerciseWizard(MainForm& form)
    {
        QAction* wizard = form.Action(QStringLiteral("mainmenu_GeneralMenus(1)"));
        MapView* map = form.Map();
        const double firstLat = 26.5, firstLon = 87.5, lastLat = 29.5, lastLon = 90.0;
        const QPoint first = state_.map.Transform.ToPixel(firstLat, firstLon);
        const QPoint last = state_.map.Transform.ToPixel(lastLat, lastLon);
        if (!map->rect().contains(first) || !map->rect().contains(last)) {
            found.faults << QStringLiteral("the exercise's positions are outside the walk's view");
            return;
        }
        QStringList reached;
        QString firstText, lastText;
        const QImage before = walker_.Picture();
        walker_.yesTo << QStringLiteral("^File will be saved as .*X_2005\\.STM so as not to conflict")
                      << QStringLiteral("^Create Forecast/Advisory Text\\?$");
        ScriptStep(
            QStringLiteral("mainmenu_GeneralMenus(1)/save"), QStringLiteral("Exercise Track Wizard walked to its save"),
            [&] {
                wizard->trigger();
                QTest::qWait(50);
                for (int step = 1; step <= 2; ++step) {
                    QWidget* w = OpenWindowNamed(QStringLiteral("ExerciseForm%1").arg(step));
                    if (!w)
                        return;
                    reached << w->objectName();
                    QTest::mouseClick(map, Qt::RightButton, Qt::NoModifier, step == 1 ? first : last);
                    QTest::qWait(20);
                    auto* lat = w->findChild<QLineEdit*>(QStringLiteral("LatText"));
                    auto* lon = w->findChild<QLineEdit*>(QStringLiteral("LonText"));
                    (step == 1 ? firstText : lastText) =
                        (lat ? lat->text() : QString()) + QLatin1Char(' ') + (lon ? lon->text() : QString());
                    Pick(w->findChild<QComboBox*>(QStringLiteral("MonthList")), QStringLiteral("Aug"));
                    Pick(w->findChild<QComboBox*>(QStringLiteral("YearList")), QStringLiteral("2005"));
                    Pick(w->findChild<QComboBox*>(QStringLiteral("DateList")),
                         step == 1 ? QStringLiteral("25") : QStringLiteral("27"));
                    if (auto* time = w->findChild<QComboBox*>(QStringLiteral("TimeList")); time && time->count() > 0) {
                        time->setCurrentIndex(0);
                        emit time->activated(0);
                    }
                    Click(w->findChild<QPushButton*>(QStringLiteral("NextBtn")));
                    QTest::qWait(20);
                }
                if (QWidget* w = OpenWindowNamed(QStringLiteral("ExerciseForm3"))) {
                    reached << w->objectName();
                    Pick(w->findChild<QComboBox*>(QStringLiteral("SSCatList")), QStringLiteral("3"));
                    Click(w->findChild<QPushButton*>(QStringLiteral("NextStepBtn")));
                    QTest::qWait(20);
                }
                if (QWidget* w = OpenWindowNamed(QStringLiteral("ExerciseForm4"))) {
                    reached << w->objectName();
                    Click(w->findChild<QPushButton*>(QStringLiteral("NextStepBtn")));
                    QTest::qWait(20);
                }
                if (QWidget* w = OpenWindowNamed(QStringLiteral("ExerciseForm5"))) {
                    reached << w->objectName();
                    if (auto* name = w->findChild<QLineEdit*>(QStringLiteral("StormNameText"))) {
                        name->setFocus();
                        name->selectAll();
                        QTest::keyClicks(name, QStringLiteral("Walker"));
                    }
                    Click(w->findChild<QPushButton*>(QStringLiteral("SaveBtn")));
                    QTest::qWait(50);
                }
            },
            {}, walker_.yesTo + QStringList{QStringLiteral("^Forecast/Advisory Text created in \\S*FcstAdvy\\.txt$")});
        walker_.yesTo.clear();
        found.log << QStringLiteral("exercise: reached ") + reached.join(QLatin1Char(',')) +
                         QStringLiteral("; first position \"%1\", last \"%2\"").arg(firstText, lastText);
        if (reached.size() != 5)
            found.faults << QStringLiteral("the exercise wizard stopped after ") + reached.join(QLatin1Char(','));
        auto near = [](const QString& text, double lat, double lon) {
            const QStringList v = text.simplified().split(QLatin1Char(' '));
            return v.size() == 2 && std::abs(v[0].toDouble() - lat) < 0.2 && std::abs(v[1].toDouble() - lon) < 0.2;
        };
        if (!near(firstText, firstLat, firstLon) || !near(lastText, lastLat, lastLon))
            found.faults << QStringLiteral(
                                "a right click on the map in the exercise wizard gave the positions \"%1\" and \"%2\"")
                                .arg(firstText, lastText);
        // What was saved, read back by the program's own reader.
        QString path;
        for (const QFileInfo& f : QDir(appDir_ + QStringLiteral("/data")).entryInfoList(QDir::Files))
            if (f.fileName().compare(QLatin1String("X_2005.stm"), Qt::CaseInsensitive) == 0)
                path = f.filePath();
        const StormFileParse saved = ParseStormFile(testsupport::ReadAll(path), 2005);
        if (path.isEmpty() || !saved.Ok || saved.Count < 2) {
            found.faults << QStringLiteral(
                "the exercise wizard's save wrote no storm file data/X_2005.stm that reads back");
            return;
        }
        const AdvyPointRec& start = saved.Recs[1].Points[0];
        const AdvyPointRec& end = saved.Recs[static_cast<size_t>(saved.Count)].Points[0];
        found.log << QStringLiteral("exercise file: %1 advisories of %2, from %3N %4W to %5N %6W")
                         .arg(saved.Count)
                         .arg(saved.Recs[1].StormName.trimmed())
                         .arg(start.Lat)
                         .arg(start.Lon)
                         .arg(end.Lat)
                         .arg(end.Lon);
        if (saved.Recs[1].StormName.trimmed() != QLatin1String("WALKER") || std::abs(start.Lat - firstLat) > 0.2 ||
            std::abs(start.Lon - firstLon) > 0.2 || std::abs(end.Lat - lastLat) > 0.2 ||
            std::abs(end.Lon - lastLon) > 0.2)
            found.faults << QStringLiteral(
                "the exercise storm file does not hold WALKER from the first to the last position");
        if (!form.AdvisoryTxt(1)->text().contains(QLatin1String("WALKER")))
            found.faults << QStringLiteral("after the exercise's save the title panel shows ") +
                                form.AdvisoryTxt(1)->text();
        if (walker_.Picture() == before)
            found.faults << QStringLiteral("after the exercise's save the map still shows the storm before");
        const QString text = QString::fromLatin1(testsupport::ReadAll(appDir_ + QStringLiteral("/FcstAdvy.txt")));
        if (!text.contains(QLatin1String("WALKER"), Qt::CaseInsensitive))
            found.faults << QStringLiteral(
                                "the exercise's forecast/advisory text FcstAdvy.txt does not name WALKER: \"") +
                                text.left(200).simplified() + QLatin1Char('"');
    }

    // A historical track scan around New Orleans over the seasons 2000 to
    // 2009 of the shipped best tracks: the box placed by a right click, the
    // scan executed (Katrina is among the storms it lists) and the tracks
    // displayed. Then the yearly plot of 2004 chosen in Select Yearly Plot
    // Year: that season's storms on the map, the year in the title panel.
    void WalkHistoricalAndYearly(MainForm& form)
    {
        QAction* setup = form.Action(QStringLiteral("mainmenuHistoricalData(2)"));
        MapView* map = form.Map();
        const QPoint neworleans = state_.map.Transform.ToPixel(29.95, 90.07);
        QStringList listed;
        QString count;
        bool opened = false, closed = false;
        const QImage plain = walker_.Picture();
        QImage shown;
        ScriptStep(
            QStringLiteral("mainmenuHistoricalData(2)/scan"),
            QStringLiteral("Historical Track Scan around New Orleans, 2000 to 2009, displayed"),
            [&] {
                setup->trigger();
                QTest::qWait(50);
                QPointer<HistoricalScanForm> w = qobject_cast<HistoricalScanForm*>(OpenWindow("HistoricalScanForm"));
                if (!w)
                    return;
                opened = true;
                if (w->AllAreasCheck()->isChecked())
                    Click(w->AllAreasCheck());
                if (w->AllYearsCheck()->isChecked())
                    Click(w->AllYearsCheck());
                QTest::mouseClick(map, Qt::RightButton, Qt::NoModifier, neworleans);
                QTest::qWait(20);
                for (int i = 0; i < 6; ++i)
                    if (QCheckBox* cat = w->StormCatCheck(i); cat && !cat->isChecked())
                        Click(cat);
                Pick(w->ScanYearFromList(), QStringLiteral("2000"));
                Pick(w->ScanYearToList(), QStringLiteral("2009"));
                Click(w->ScanExecuteBtn());
                QTest::qWait(20);
                for (int r = 0; r < w->ResultsList()->count(); ++r)
                    listed << w->ResultsList()->item(r)->text().simplified();
                count = w->ScanResultsLabel()->text().trimmed();
                Click(w->DisplayTrackBtn());
                QTest::qWait(20);
                closed = !w || !w->isVisible();
                shown = walker_.Picture();
            },
            {}, {}, QStringLiteral("mainmenuHistoricalData(2)"));
        found.log << QStringLiteral("historical scan: %1 storms: ").arg(count) +
                         listed.join(QStringLiteral("; ")).left(400);
        if (!opened)
            found.faults << QStringLiteral("Historical Data Setup opened no HistoricalScanForm window");
        else if (listed.filter(QStringLiteral("KATRINA"), Qt::CaseInsensitive).isEmpty() ||
                 count != QString::number(listed.size()))
            found.faults << QStringLiteral(
                                "the historical scan around New Orleans over 2000 to 2009 listed %1 storms "
                                "(the count says %2), %3 (it reads data/2000satl.trk)")
                                .arg(listed.size())
                                .arg(count)
                                .arg(listed.filter(QStringLiteral("KATRINA"), Qt::CaseInsensitive).isEmpty()
                                         ? QStringLiteral("Katrina not among them")
                                         : QStringLiteral("Katrina among them"));
        else if (!closed || shown == plain || state_.mainwindow.DisplayMode != 9)
            found.faults << QStringLiteral("Display Tracks of the historical scan drew no tracks on the map");
        walker_.CloseOpened();
        Restore(form);

        QAction* select = form.Action(QStringLiteral("mainmenu_Overlay_SelectYear"));
        const QImage before = walker_.Picture();
        bool offered = false;
        ScriptStep(
            QStringLiteral("mainmenu_Overlay_SelectYear/2004"), QStringLiteral("Select Yearly Plot Year: 2004"),
            [&] { select->trigger(); },
            {{QStringLiteral("SelectYearForm"),
              [&offered](QWidget* w) {
                  auto* d = qobject_cast<SelectYearForm*>(w);
                  if (!d) {
                      w->close();
                      return;
                  }
                  const int i = d->YearList()->findText(QStringLiteral("2004"), Qt::MatchContains);
                  offered = i >= 0;
                  if (offered)
                      d->YearList()->setCurrentIndex(i);
                  Click(d->OKBtn());
                  if (d->isVisible())
                      d->reject();
              }}},
            {}, QStringLiteral("mainmenu_Overlay_SelectYear"));
        const HistoryState& h = state_.history;
        QStringList storms;
        for (int i = 1; i <= h.YearlyStormCount && i < static_cast<int>(h.YearlyTracks.size()); ++i)
            storms << h.YearlyTracks[static_cast<size_t>(i)].Name.trimmed();
        QString titles;
        for (int i = 1; i <= 7; ++i)
            if (QLabel* t = form.AdvisoryTxt(i))
                titles += t->text().simplified() + QStringLiteral(" | ");
        found.log << QStringLiteral("yearly plot: %1 storms: ").arg(storms.size()) + storms.join(QLatin1Char(',')) +
                         QStringLiteral("; title panel: ") + titles.left(300);
        if (!offered)
            found.faults << QStringLiteral("Select Yearly Plot Year does not offer 2004 (it reads data/2000satl.trk)");
        else if (h.YearlyPlotYear != 2004 || !storms.contains(QLatin1String("IVAN")) ||
                 !storms.contains(QLatin1String("CHARLEY")))
            found.faults << QStringLiteral("the yearly plot of 2004 holds ") + storms.join(QLatin1Char(',')) +
                                QStringLiteral(" (it reads data/2000satl.trk)");
        else if (walker_.Picture() == before || state_.mainwindow.DisplayMode != 8)
            found.faults << QStringLiteral("the yearly plot of 2004 drew nothing on the map");
        else if (!titles.contains(QLatin1String("2004")))
            found.faults << QStringLiteral("the yearly plot of 2004 does not name its year in the title panel: ") +
                                titles;
    }

    // The shelter editor on the first county file (Jefferson, LA051.SHL):
    // its Status List lists the file's shelters; the first shelter's
    // population typed anew and OK write the file, which then holds the new
    // population and every other line as before. The raster viewer's File,
    // Open of a picture of the program folder shows that picture.
    void WalkSheltersAndRaster(MainForm& form)
    {
        const QString file = appDir_ + QStringLiteral("/shelters/LA051.SHL");
        const QByteArray shipped = testsupport::ReadAll(file);
        auto lines = [](const QByteArray& bytes) {
            QStringList out;
            for (const QByteArray& l : bytes.split('\n'))
                if (!l.trimmed().isEmpty())
                    out << QString::fromLatin1(l).trimmed();
            return out;
        };
        const QStringList before = lines(shipped);
        QStringList names;
        for (const QString& l : before)
            if (l.startsWith(QLatin1String("Facility Name:")))
                names << l.mid(14).trimmed();
        QStringList listed;
        QString listTitle;
        bool edited = false;
        auto editorDone = std::make_shared<bool>(false);
        const std::map<QString, std::function<void(QWidget*)>> answers{
            {QStringLiteral("ShelterForm"),
             [&edited, editorDone](QWidget* w) {
                 auto* f = qobject_cast<ShelterForm*>(w);
                 if (!f || *editorDone) {
                     w->close();
                     return;
                 }
                 *editorDone = true;
                 // The list is modal: it is answered below and the editor
                 // comes back when it closes.
                 Click(f->ListButton());
                 QLineEdit* population = f->PopulationBox();
                 if (population && population->isEnabled()) {
                     population->setFocus();
                     population->selectAll();
                     QTest::keyClicks(population, QStringLiteral("321"));
                     edited = true;
                 }
                 Click(ButtonText(f, QStringLiteral("&OK")));
                 if (f->isVisible())
                     f->reject();
             }},
            {QStringLiteral("ShelterListForm"), [&listed, &listTitle](QWidget* w) {
                 if (auto* l = qobject_cast<ShelterListForm*>(w)) {
                     // What its timer fills a moment after it shows.
                     l->LoadSheltersIntoGrid();
                     listed = GridRows(l->Grid());
                     listTitle = l->windowTitle();
                 }
                 w->close();
             }}};
        QAction* editor = form.Action(QStringLiteral("mainmenu_GeneralMenus(0)"));
        ScriptStep(
            QStringLiteral("mainmenu_GeneralMenus(0)/save"),
            QStringLiteral("Shelters: Status List, a population typed, OK"), [&] { editor->trigger(); }, answers, {},
            QStringLiteral("mainmenu_GeneralMenus(0)"));
        found.log << QStringLiteral("shelter list \"") + listTitle + QStringLiteral("\": ") +
                         listed.join(QStringLiteral("; ")).left(400);
        int missing = 0;
        for (const QString& n : names)
            missing += listed.filter(n).isEmpty() ? 1 : 0;
        if (names.isEmpty() || missing > 0)
            found.faults << QStringLiteral(
                                "the shelter Status List of Jefferson lists %1 of the %2 shelters of "
                                "shelters/LA051.SHL")
                                .arg(names.size() - missing)
                                .arg(names.size());
        const QStringList after = lines(testsupport::ReadAll(file));
        QStringList changed;
        for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
            if (i >= before.size() || i >= after.size() || before[i] != after[i])
                changed << (i < after.size() ? after[i] : QStringLiteral("(gone)"));
        found.log << QStringLiteral("shelter file lines changed by the save: ") + changed.join(QStringLiteral("; "));
        // (The second shelter begins at its own name line.)
        qsizetype second = -1;
        for (qsizetype i = 0, seen = 0; i < after.size() && second < 0; ++i)
            if (after[i].startsWith(QLatin1String("Facility Name:")) && ++seen == 2)
                second = i;
        if (!edited)
            found.faults << QStringLiteral("the shelter editor offered no population box to edit");
        else if (changed != QStringList{QStringLiteral("Population: 321")} ||
                 after.indexOf(QStringLiteral("Population: 321")) > second)
            found.faults << QStringLiteral(
                                "the shelter editor's OK after the first shelter's population was typed as 321 "
                                "changed these lines of shelters/LA051.SHL: ") +
                                changed.join(QStringLiteral("; ")).left(300);

        const QString picture = appDir_ + QStringLiteral("/maps/SMP3B.jpg");
        QAction* raster = form.Action(QStringLiteral("mainmenu_Utilities_RasterGraphics"));
        QImage first, opened;
        QString title;
        auto viewerDone = std::make_shared<bool>(false);
        ScriptStep(
            QStringLiteral("mainmenu_Utilities_RasterGraphics/open"),
            QStringLiteral("Raster viewer: File, Open of maps/SMP3B.jpg"), [&] { raster->trigger(); },
            {{QStringLiteral("RasterViewForm"),
              [&, viewerDone](QWidget* w) {
                  auto* v = qobject_cast<RasterViewForm*>(w);
                  if (!v || *viewerDone) {
                      w->close();
                      return;
                  }
                  *viewerDone = true;
                  first = v->ImageView()->pixmap().toImage();
                  for (QAction* a : v->findChildren<QAction*>())
                      if (a->text() == QLatin1String("&Open ...")) {
                          a->trigger();
                          break;
                      }
                  opened = v->ImageView()->pixmap().toImage();
                  title = v->windowTitle();
                  v->reject();
              }},
             {QStringLiteral("QFileDialog"), SaveAs(picture)}},
            {}, QStringLiteral("mainmenu_Utilities_RasterGraphics"));
        const QImage want = QImage(picture).convertToFormat(QImage::Format_RGB32);
        found.log << QStringLiteral("raster viewer \"%1\": %2x%3 shown (%4x%5 in the file)")
                         .arg(title)
                         .arg(opened.width())
                         .arg(opened.height())
                         .arg(want.width())
                         .arg(want.height());
        if (want.isNull())
            found.faults << QStringLiteral("maps/SMP3B.jpg of the program folder is no picture");
        else if (opened.isNull() || opened == first || opened.convertToFormat(QImage::Format_RGB32) != want ||
                 !title.contains(QLatin1String("SMP3B.jpg")))
            found.faults << QStringLiteral(
                "the raster viewer's File, Open of maps/SMP3B.jpg does not show the picture");
    }

    // The evacuation list's double click on Orleans's row: the window
    // closes with that location chosen, and the single-location timeline
    // opened next offers it (its chooser answered OK as it opens) and
    // shows it.
    void WalkEvacListChoice(MainForm& form)
    {
        QAction* list = form.Action(QStringLiteral("mainmenu_Timing_EvacAll"));
        QString row, chosen;
        bool closed = false;
        ScriptStep(
            QStringLiteral("EvacTimingForm/doubleclick"), QStringLiteral("Orleans's row double-clicked"),
            [&] {
                list->trigger();
                QTest::qWait(300);
                QPointer<QWidget> w = OpenWindow("EvacTimingForm");
                QTableWidget* grid = nullptr;
                for (QTableWidget* t : w ? w->findChildren<QTableWidget*>() : QList<QTableWidget*>())
                    if (!grid || t->inherits("EvacGrid"))
                        grid = t;
                if (!grid)
                    return;
                for (int r = 0; r < grid->rowCount(); ++r)
                    if (QTableWidgetItem* item = grid->item(r, 0);
                        item && item->text().contains(QLatin1String("Orleans"), Qt::CaseInsensitive)) {
                        grid->scrollToItem(item);
                        row = item->text().simplified() + QStringLiteral(" | ") +
                              (grid->item(r, 1) ? grid->item(r, 1)->text().simplified() : QString());
                        // Through the window, as the window system delivers a
                        // user's two clicks.
                        const QPoint at = grid->viewport()->mapTo(grid->window(), grid->visualItemRect(item).center());
                        QTest::mouseDClick(grid->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
                        break;  // the list may be gone
                    }
                QTest::qWait(20);
                closed = !w || !w->isVisible();
            },
            {}, {}, QStringLiteral("mainmenu_Timing_EvacAll"));
        const int loc = state_.evac.SelectedEvacLoc;
        if (loc >= 0 && loc < state_.evac.EvacLocCount()) {
            const EvacLocRec& l = state_.evac.EvacLocs[static_cast<size_t>(loc)];
            chosen = (l.LocState.trimmed() + QLatin1Char(' ') + l.LocName.trimmed()).simplified() +
                     QStringLiteral(" | ") + l.Scenario.simplified();
        }
        found.log << QStringLiteral("evacuation list: double-clicked \"%1\", chosen \"%2\"; the list %3")
                         .arg(row, chosen, closed ? QStringLiteral("closed") : QStringLiteral("stayed open"));
        if (row.isEmpty()) {
            found.faults << QStringLiteral("the evacuation list has no Orleans row");
            return;
        }
        if (!closed || chosen.compare(row, Qt::CaseInsensitive) != 0)
            found.faults
                << QStringLiteral("a double click on \"%1\" in the evacuation list chose \"%2\"").arg(row, chosen);
        walker_.CloseOpened();

        QAction* single = form.Action(QStringLiteral("mainmenu_Timing_EvacSingleLoc"));
        QString offered;
        const programwalk::Outcome o = ScriptStep(
            QStringLiteral("mainmenu_Timing_EvacSingleLoc/asoffered"),
            QStringLiteral("Evacuation Timing Single Location, chooser answered OK as it opens"),
            [&] { single->trigger(); },
            {{QStringLiteral("EvacSelectForm"),
              [&offered](QWidget* w) {
                  if (auto* d = qobject_cast<EvacSelectForm*>(w)) {
                      const int r = d->EvacSelectGrid->currentRow();
                      for (int c = 0; c < 2 && r >= 0; ++c)
                          if (const QTableWidgetItem* i = d->EvacSelectGrid->item(r, c))
                              offered += (c ? QStringLiteral(" | ") : QString()) + i->text().simplified();
                      Click(d->OKBtn);
                  }
                  if (w->isVisible())
                      w->close();
              }}},
            {}, QStringLiteral("mainmenu_Timing_EvacSingleLoc"));
        const QStringList timeline = o.windows.filter(QRegularExpression(QStringLiteral("^EvacSingleLocForm:")));
        found.log << QStringLiteral("single location chooser offered \"%1\"; ").arg(offered) +
                         timeline.join(QLatin1Char(','));
        const QString county = row.section(QStringLiteral(" | "), 0, 0).section(QLatin1Char(' '), 1);
        if (offered.compare(row, Qt::CaseInsensitive) != 0)
            found.faults << QStringLiteral(
                                "after \"%1\" was double-clicked in the evacuation list the single-location "
                                "chooser offered \"%2\"")
                                .arg(row, offered);
        else if (timeline.isEmpty() || !timeline.first().contains(county, Qt::CaseInsensitive))
            found.faults << QStringLiteral("the single-location timeline for \"%1\" showed: ").arg(row) +
                                timeline.join(QLatin1Char(','));
    }

    // The manual entry window on Katrina's storm file short of its latest
    // advisory: forecast/advisory 31 of the corpus typed into the boxes and
    // saved, then the window's Alt+A writes the four text products of the
    // storm. The storm file must hold the advisory as typed, and each product
    // the values of it.
    void WalkManualEntry(MainForm& form)
    {
        const QString stormFile = appDir_ + QStringLiteral("/data/K_2005.STM");
        const QByteArray shipped = testsupport::ReadAll(stormFile);
        QList<QByteArray> lines = shipped.split('\n');
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        lines.removeLast();
        testsupport::WriteAll(stormFile, lines.join('\n') + '\n');
        // al122005.fstadv.031: 1500Z 30 Aug, 36.3N 87.5W, 30 kt, 985 mb, no
        // wind radii; the outlook's last point stands for the days it leaves
        // out, as the window asks.
        struct Row {
            const char* lat;
            const char* lon;
            const char* wind;
        };
        static const std::array<Row, kEntryRows> rows{{{"36.3", "87.5", "30"},
                                                       {"38.5", "85.0", "30"},
                                                       {"42.0", "80.5", "30"},
                                                       {"45.5", "74.5", "30"},
                                                       {"50.0", "71.0", "30"},
                                                       {"55.5", "67.0", "30"},
                                                       {"55.5", "67.0", "30"},
                                                       {"55.5", "67.0", "30"}}};
        QAction* entry = form.Action(QStringLiteral("mainmenuFile_ManualEntry"));
        QStringList typed;  // boxes that did not take what was typed
        auto once = std::make_shared<bool>(false);
        walker_.yesTo << QStringLiteral("^K_2005\\.STM exists on disk\\.\\.\\.do you want to overwrite it\\?$");
        Step(
            QStringLiteral("mainmenuFile_ManualEntry/save"), QStringLiteral("advisory 31 typed in and saved"),
            [&] { entry->trigger(); },
            {{QStringLiteral("ManualEntryForm"),
              [once, &typed](QWidget* w) {
                  auto* f = qobject_cast<ManualEntryForm*>(w);
                  if (*once || !f) {
                      if (auto* d = qobject_cast<QDialog*>(w))
                          d->reject();
                      return;
                  }
                  *once = true;
                  // The file chosen again reads it from the disk.
                  f->SelectFile(QStringLiteral("K_2005.STM"));
                  f->AdvyNumberCombo()->setEditText(QStringLiteral("31"));
                  QComboBox* times = f->AdvyTimeCombo();
                  for (int i = 0; i < times->count(); ++i)
                      if (times->itemText(i).trimmed().startsWith(QLatin1String("1500 Z")))
                          times->setCurrentIndex(i);
                  if (QAbstractButton* clear = ButtonText(w, QStringLiteral("Clear &Boxes")))
                      clear->click();
                  auto type = [&typed](EntryBox* box, const QString& text) {
                      box->setFocus();
                      box->selectAll();
                      QTest::keyClicks(box, text);
                      if (box->text() != text)
                          typed << box->toolTip() + QStringLiteral(": \"") + box->text() + QLatin1Char('"');
                  };
                  for (int r = 0; r < kEntryRows; ++r) {
                      type(f->Box({BoxFamily::Lat, r}), QLatin1String(rows[r].lat));
                      type(f->Box({BoxFamily::Lon, r}), QLatin1String(rows[r].lon));
                      type(f->Box({BoxFamily::MaxWind, r}), QLatin1String(rows[r].wind));
                  }
                  type(f->Box({BoxFamily::Press, 0}), QStringLiteral("985"));
                  if (QAbstractButton* save = ButtonText(w, QStringLiteral("&SAVE Data ")))
                      save->click();
                  if (f->isVisible())
                      f->reject();
              }}},
            QStringLiteral("mainmenuFile_ManualEntry/save"));
        walker_.yesTo.clear();
        for (const QString& t : typed)
            found.faults << QStringLiteral("a box of the manual entry window did not take what was typed: ") + t;
        const StormFileParse read = ParseStormFile(testsupport::ReadAll(stormFile), 2005);
        const AdvyRec* saved =
            read.Ok && read.Count == lines.size() ? &read.Recs[static_cast<size_t>(read.Count)] : nullptr;
        QString got;
        if (saved) {
            got = QStringLiteral("#%1 %2/%3Z %4 mb")
                      .arg(saved->AdvyNumber)
                      .arg(saved->AdvyDay)
                      .arg(saved->AdvyHour)
                      .arg(saved->Pressure);
            for (const AdvyPointRec& p : saved->Points)
                got += QStringLiteral(" %1/%2/%3").arg(p.Lat, 0, 'f', 1).arg(p.Lon, 0, 'f', 1).arg(p.MaxWind);
        }
        found.log << QStringLiteral("manual entry: the storm file holds %1 advisories (%2 before); the last: ")
                             .arg(read.Count)
                             .arg(lines.size() - 1) +
                         got;
        QString want = QStringLiteral("#31 30/15Z 985 mb");
        for (const Row& r : rows)
            want += QStringLiteral(" %1/%2/%3").arg(QLatin1String(r.lat), QLatin1String(r.lon), QLatin1String(r.wind));
        if (got != want)
            found.faults << QStringLiteral(
                                "the manual entry of advisory 31 saved did not give data/K_2005.STM the "
                                "advisory typed: \"") +
                                got + QStringLiteral("\" for \"") + want + QLatin1Char('"');
        // The map shows the advisory saved, the latest of the file.
        if (!form.AdvisoryTxt(1)->text().contains(QLatin1String("# 31")))
            found.faults << QStringLiteral("after the manual entry of advisory 31 the title panel shows ") +
                                form.AdvisoryTxt(1)->text();

        // The products of the storm, advisory 31 the last of each.
        const QStringList products{QStringLiteral("FcstAdvy.txt"), QStringLiteral("Probs.txt"),
                                   QStringLiteral("PubAdvy.txt"), QStringLiteral("Discuss.txt")};
        for (const QString& p : products)
            QFile::remove(appDir_ + QLatin1Char('/') + p);
        auto productsOnce = std::make_shared<bool>(false);
        walker_.yesTo << QStringLiteral("^\\?$");
        Step(
            QStringLiteral("mainmenuFile_ManualEntry/products"), QStringLiteral("Alt+A in the manual entry window"),
            [&] { entry->trigger(); },
            {{QStringLiteral("ManualEntryForm"),
              [productsOnce](QWidget* w) {
                  if (!*productsOnce) {
                      *productsOnce = true;
                      // The key goes to the active window, as the user's does.
                      // (A window that never gets active writes no product: the
                      // checks of the files below say so.)
                      w->activateWindow();
                      if (QTest::qWaitForWindowActive(w, 2000)) {
                          QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::AltModifier);
                          // An access key presses its button a moment later.
                          QTest::qWait(400);
                      }
                  }
                  if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                      d->reject();
              }}},
            QStringLiteral("mainmenuFile_ManualEntry/products"));
        walker_.yesTo.clear();
        // What each product says of advisory 31, as the templates lay it out.
        const std::array<std::pair<QString, QString>, 4> says{{
            {products[0],
             QStringLiteral("FORECAST/ADVISORY NUMBER +31\\b.*CENTER LOCATED NEAR +36\\.3N +87\\.5W AT "
                            "30/1500Z.*MINIMUM CENTRAL PRESSURE +985 MB.*MAX SUSTAINED WINDS +30 KT.*"
                            "FORECAST VALID +31/0000Z +38\\.5N +85\\.0W.*FORECAST VALID +02/1200Z +55\\.5N +67\\.0W")},
            {products[1],
             QStringLiteral("PROBABILITIES NUMBER +31\\b.*LATITUDE +36\\.3 NORTH.*LONGITUDE +87\\.5 WEST")},
            {products[2],
             QStringLiteral("LATITUDE +36\\.3 +NORTH.*LONGITUDE +87\\.5 +WEST.*CENTRAL PRESSURE IS +985 MB")},
            {products[3], QStringLiteral("DISCUSSION NUMBER +31\\b.*INITIAL +30/1500Z +36\\.3N +87\\.5W +30 KT.*"
                                         "12HR VT +31/0000Z +38\\.5N +85\\.0W +30 KT")},
        }};
        for (const auto& [file, pattern] : says) {
            const QString text = QString::fromLatin1(testsupport::ReadAll(appDir_ + QLatin1Char('/') + file));
            // The bulletin of advisory 31: from its first line on.
            const qsizetype at = text.lastIndexOf(QLatin1String("ZCZC"));
            const QString last = (at >= 0 ? text.mid(at) : text).simplified();
            found.log << QStringLiteral("manual entry: ") + file +
                             QStringLiteral(" (%1 bytes), its last bulletin: ").arg(text.size()) + last.left(400);
            if (!QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(last).hasMatch())
                found.faults << QStringLiteral("Alt+A of the manual entry window: ") + file +
                                    QStringLiteral(" does not hold advisory 31 as typed: \"") + last.left(300) +
                                    QLatin1Char('"');
        }
        Restore(form);
    }

    // The table of the open window of class cls: its header, then its rows,
    // each as its cells' texts.
    static std::vector<QStringList> TableOf(const char* cls)
    {
        std::vector<QStringList> rows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->inherits(cls))
                continue;
            auto* t = w->findChild<QTableWidget*>();
            if (!t)
                continue;
            QStringList head;
            for (int c = 0; c < t->columnCount(); ++c)
                head << (t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text().trimmed() : QString());
            rows.push_back(head);
            for (int r = 0; r < t->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < t->columnCount(); ++c)
                    cells << (t->item(r, c) ? t->item(r, c)->text().trimmed() : QString());
                rows.push_back(cells);
            }
        }
        return rows;
    }

    // The column whose title (in the header or the first row) starts with title; -1 when none.
    static int ColumnOf(const std::vector<QStringList>& table, const QString& title)
    {
        for (size_t r = 0; r < std::min<size_t>(2, table.size()); ++r)
            for (int c = 0; c < table[r].size(); ++c)
                if (table[r][c].startsWith(title))
                    return c;
        return -1;
    }

    // The evacuation timing list of every location, opened and read.
    std::vector<QStringList> EvacList(MainForm& form, const QString& command)
    {
        QAction* list = form.Action(QStringLiteral("mainmenu_Timing_EvacAll"));
        std::vector<QStringList> rows;
        Step(
            command, QStringLiteral("Evacuation Timing list read"),
            [&] {
                list->trigger();
                QTest::qWait(400);
                rows = TableOf("EvacTimingForm");
            },
            {}, QStringLiteral("mainmenu_Timing_EvacAll"));
        walker_.CloseOpened();
        return rows;
    }

    // Evacuation Option Settings: another Saffir-Simpson category applied to
    // every location and confirmed; the evacuation timing list then shows
    // that category and the decision times it gives. The bar graph's size
    // chosen in its settings: the graph takes a third of the map, then all
    // of it. A timeline action added in TimeLine Setup shows in the
    // single-location timeline with its Timeline button on, and is stored.
    void WalkEvacAndGraphSettings(MainForm& form)
    {
        const std::vector<QStringList> before = EvacList(form, QStringLiteral("mainmenu_Timing_EvacAll/before"));
        const int cat = ColumnOf(before, QStringLiteral("Cat/Oc/Re"));
        for (size_t r = 0; r < std::min<size_t>(4, before.size()); ++r)
            found.log << QStringLiteral("evacuation list before: ") + before[r].join(QStringLiteral(" | "));
        auto preset = std::make_shared<int>(0);
        auto chosen = std::make_shared<int>(0);
        walker_.yesTo << QStringLiteral("^You specified a Category of storm lower than the NHC forecast");
        QAction* settings = form.Action(QStringLiteral("mainmenu_Timing_EvacSettings"));
        Step(
            QStringLiteral("mainmenu_Timing_EvacSettings/ok"),
            QStringLiteral("Evacuation Option Settings: another category applied to all"), [&] { settings->trigger(); },
            {{QStringLiteral("EvacOptionsForm"),
              [preset, chosen](QWidget* w) {
                  for (int c = 1; c <= 5; ++c)
                      if (auto* b = qobject_cast<QAbstractButton*>(ButtonText(w, QStringLiteral("SS Cat %1").arg(c)));
                          b && b->isChecked())
                          *preset = c;
                  // A stronger storm than forecast, or a weaker one after a category 5.
                  *chosen = *preset < 5 ? 5 : 3;
                  if (QAbstractButton* b = ButtonText(w, QStringLiteral("SS Cat %1").arg(*chosen)))
                      b->click();
                  if (QAbstractButton* all = ButtonText(w, QStringLiteral("&Apply To All")))
                      all->click();
                  if (QAbstractButton* ok = ButtonText(w, QStringLiteral("&OK")))
                      ok->click();
              }}},
            QStringLiteral("mainmenu_Timing_EvacSettings/ok"));
        walker_.yesTo.clear();
        const std::vector<QStringList> after = EvacList(form, QStringLiteral("mainmenu_Timing_EvacAll/after"));
        for (size_t r = 0; r < std::min<size_t>(4, after.size()); ++r)
            found.log << QStringLiteral("evacuation list after category %1 (preset %2): ").arg(*chosen).arg(*preset) +
                             after[r].join(QStringLiteral(" | "));
        // A stronger storm takes longer to clear: every location's clearance
        // duration grows or stays, and some grow.
        const int dur = ColumnOf(before, QStringLiteral("Dur."));
        int rowsAt = 0, longer = 0, shorter = 0, other = 0;
        for (size_t r = 1; r < after.size(); ++r) {
            if (cat < 0 || dur < 0 || cat >= after[r].size() || dur >= after[r].size() || after[r][0].isEmpty())
                continue;
            ++rowsAt;
            if (!after[r][cat].startsWith(QString::number(*chosen)))
                ++other;
            // The same location before, by its name and scenario.
            for (size_t b = 1; b < before.size(); ++b)
                if (before[b].size() > dur && before[b][0] == after[r][0] && before[b][1] == after[r][1]) {
                    const int was = before[b][dur].toInt(), now = after[r][dur].toInt();
                    longer += *chosen > *preset ? now > was : now < was;
                    shorter += *chosen > *preset ? now < was : now > was;
                }
        }
        found.log << QStringLiteral("evacuation list: %1 rows, %2 not at category %3, %4 clearances longer, %5 shorter")
                         .arg(rowsAt)
                         .arg(other)
                         .arg(*chosen)
                         .arg(longer)
                         .arg(shorter);
        if (*preset < 1 || rowsAt == 0 || other > 0 || longer == 0 || shorter > 0)
            found.faults << QStringLiteral(
                                "Evacuation Option Settings with category %1 applied to all (from %2): the "
                                "evacuation timing list shows %3 rows, %4 of them at another category, %5 with the "
                                "clearance the category gives and %6 with the opposite")
                                .arg(*chosen)
                                .arg(*preset)
                                .arg(rowsAt)
                                .arg(other)
                                .arg(longer)
                                .arg(shorter);
        WalkBarGraphSize(form);
        WalkTimeline(form);
    }

    // The bounding box of the pixels where two pictures differ.
    static QRect Differing(const QImage& a, const QImage& b)
    {
        QRect box;
        if (a.size() != b.size())
            return QRect(QPoint(0, 0), b.size());
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    void WalkBarGraphSize(MainForm& form)
    {
        const QImage plain = walker_.Picture();
        QAction* settings = form.Action(QStringLiteral("mainmenu_Timing_EvacBarGraphSettings"));
        std::array<QRect, 2> drawn{};
        for (int i = 0; i < 2; ++i) {
            const QString size = i == 0 ? QStringLiteral("1/3 Screen ") : QStringLiteral("Full Screen");
            Step(
                QStringLiteral("mainmenu_Timing_EvacBarGraphSettings/ok"),
                QStringLiteral("Bar-Graph Settings: ") + size.trimmed(), [&] { settings->trigger(); },
                {{QStringLiteral("EvacBarGraphOptionsForm"),
                  [size](QWidget* w) {
                      if (QAbstractButton* b = ButtonText(w, size))
                          b->click();
                      if (QAbstractButton* ok = ButtonText(w, QStringLiteral("&OK")))
                          ok->click();
                  }}},
                QStringLiteral("mainmenu_Timing_EvacBarGraphSettings"));
            drawn[static_cast<size_t>(i)] = Differing(plain, walker_.Picture());
        }
        const qint64 map = qint64(plain.width()) * plain.height();
        auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
        found.log << QStringLiteral(
                         "bar graph: a third of the screen covers %1 %2x%3, the full screen %4 %5x%6 of %7x%8")
                         .arg(QStringLiteral("(%1,%2)").arg(drawn[0].x()).arg(drawn[0].y()))
                         .arg(drawn[0].width())
                         .arg(drawn[0].height())
                         .arg(QStringLiteral("(%1,%2)").arg(drawn[1].x()).arg(drawn[1].y()))
                         .arg(drawn[1].width())
                         .arg(drawn[1].height())
                         .arg(plain.width())
                         .arg(plain.height());
        if (area(drawn[0]) == 0 || area(drawn[0]) > map / 2 || area(drawn[1]) < map * 3 / 4)
            found.faults << QStringLiteral(
                                "Bar-Graph Settings: the bar graph of 1/3 Screen covers %1 pixels and of Full Screen "
                                "%2 pixels of the map's %3")
                                .arg(area(drawn[0]))
                                .arg(area(drawn[1]))
                                .arg(map);
        WalkBarGraphChoices(form);
        TakeStep(form, QStringLiteral("mainmenu_Timing_EvacBarGraph"));
    }

    // The bar graph's other settings, on the whole screen: each choice must
    // draw another graph than the choice beside it, and choosing the first
    // again must give its graph back exactly (a setting that is stored but
    // not drawn, or drawn from the choice before, fails).
    void WalkBarGraphChoices(MainForm& form)
    {
        QAction* settings = form.Action(QStringLiteral("mainmenu_Timing_EvacBarGraphSettings"));
        bool localsEnabled = true;
        auto choose = [&](const QString& option) {
            Step(
                QStringLiteral("mainmenu_Timing_EvacBarGraphSettings/ok"),
                QStringLiteral("Bar-Graph Settings: ") + option, [&] { settings->trigger(); },
                {{QStringLiteral("EvacBarGraphOptionsForm"),
                  [&, option](QWidget* w) {
                      // With facilities loaded the decision sort reads
                      // "Mobilize Time".
                      QAbstractButton* b = ButtonText(w, option);
                      if (!b && option == QLatin1String("Decision Time"))
                          b = ButtonText(w, QStringLiteral("Mobilize Time"));
                      if (b) {
                          if (option == QLatin1String("Locals Only"))
                              localsEnabled = b->isEnabled();
                          b->click();
                      } else {
                          found.faults << QStringLiteral("Bar-Graph Settings: no choice \"%1\"").arg(option);
                      }
                      if (QAbstractButton* ok = ButtonText(w, QStringLiteral("&OK")))
                          ok->click();
                  }}},
                QStringLiteral("mainmenu_Timing_EvacBarGraphSettings"));
            return walker_.Picture();
        };
        const std::vector<std::pair<QString, QString>> pairs{
            {QStringLiteral("Alphabetical"), QStringLiteral("Decision Time")},
            {QStringLiteral("72"), QStringLiteral("24")},
            {QStringLiteral("All Items"), QStringLiteral("Locals Only")},
        };
        for (const auto& [first, second] : pairs) {
            const QImage a = choose(first);
            const QImage b = choose(second);
            const QImage again = choose(first);
            const QRect changed = Differing(a, b);
            found.log << QStringLiteral("bar graph: \"%1\" against \"%2\" differs in %3x%4")
                             .arg(first, second)
                             .arg(changed.width())
                             .arg(changed.height());
            if (second == QLatin1String("Locals Only") && !localsEnabled)
                continue;  // no local county is set: the choice is rightly disabled
            // The caption naming the choice changes with it; the rows must
            // change too (more than two 14-pixel rows of the graph).
            if (changed.height() <= 28)
                found.faults
                    << QStringLiteral("Bar-Graph Settings: \"%1\" and \"%2\" draw the same graph").arg(first, second);
            if (again != a)
                found.faults << QStringLiteral("Bar-Graph Settings: \"%1\" chosen again does not give its graph back")
                                    .arg(first);
        }
    }

    void WalkTimeline(MainForm& form)
    {
        static const QString action = QStringLiteral("WALK: open the shelters at Hammond");
        QAction* setup = form.Action(QStringLiteral("mainmenuFile_TimeLineSetup"));
        Step(
            QStringLiteral("mainmenuFile_TimeLineSetup/save"),
            QStringLiteral("TimeLine Setup: an action 2 hours after the eye"), [&] { setup->trigger(); },
            {{QStringLiteral("TimeLineSetupForm"),
              [](QWidget* w) {
                  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                      if (b->inherits("QRadioButton") && b->text().contains(QLatin1String("Eye")))
                          b->click();
                  if (auto* f = qobject_cast<TimeLineSetupForm*>(w))
                      for (auto [box, text] :
                           {std::pair{f->HrsOffsetText, QStringLiteral("2")}, std::pair{f->ActionTakenText, action}}) {
                          box->setFocus();
                          box->selectAll();
                          QTest::keyClicks(box, text);
                      }
                  if (QAbstractButton* add = ButtonText(w, QStringLiteral("Add To List")))
                      add->click();
                  if (QAbstractButton* save = ButtonText(w, QStringLiteral("&Save")))
                      save->click();
              }}},
            QStringLiteral("mainmenuFile_TimeLineSetup"));
        QAction* single = form.Action(QStringLiteral("mainmenu_Timing_EvacSingleLoc"));
        std::vector<QStringList> off, on;
        Step(
            QStringLiteral("mainmenu_Timing_EvacSingleLoc/timeline"),
            QStringLiteral("single-location timeline with the Timeline button on"),
            [&] {
                single->trigger();
                QTest::qWait(400);
                off = TableOf("EvacSingleLocForm");
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->inherits("EvacSingleLocForm"))
                        if (QAbstractButton* b = ButtonText(w, QStringLiteral("Timeline Off")))
                            b->click();
                QTest::qWait(400);
                on = TableOf("EvacSingleLocForm");
            },
            {}, QStringLiteral("mainmenu_Timing_EvacSingleLoc"));
        // The action's words are spread over the row's cells, in small
        // letters, under the label of its landmark; the row stands before
        // the hour it names: two hours after the hour that is one hour to
        // the eye.
        auto rowsOf = [](const std::vector<QStringList>& t) {
            std::vector<size_t> rows;
            for (size_t r = 0; r < t.size(); ++r)
                if (t[r].join(QString())
                        .remove(QLatin1Char(' '))
                        .contains(QString(action).remove(QLatin1Char(' ')), Qt::CaseInsensitive))
                    rows.push_back(r);
            return rows;
        };
        const std::vector<size_t> shown = rowsOf(on);
        QString label, next, want;
        if (shown.size() == 1) {
            label = on[shown[0]].value(0).simplified();
            next = shown[0] + 1 < on.size() ? on[shown[0] + 1].value(0) : QString();
        }
        for (size_t r = 0; r + 3 < off.size() && want.isEmpty(); ++r)
            if (off[r].value(2).simplified() == QLatin1String("1 to Eye"))
                want = off[r + 3].value(0);
        found.log << QStringLiteral("timeline: %1 rows off, %2 on; the action's row: \"%3\" before %4 (%5 wanted)")
                         .arg(off.size())
                         .arg(on.size())
                         .arg(shown.size() == 1 ? on[shown[0]].join(QStringLiteral(" | ")) : QString())
                         .arg(next, want);
        if (!rowsOf(off).empty() || shown.size() != 1 || label != QLatin1String("Eye + 2hrs -->") || want.isEmpty() ||
            next != want)
            found.faults << QStringLiteral(
                                "the action added in TimeLine Setup shows in %1 rows of the single-location timeline "
                                "with its Timeline button off and %2 with it on, labelled \"%3\" before the hour %4 "
                                "(%5 wanted)")
                                .arg(rowsOf(off).size())
                                .arg(shown.size())
                                .arg(label, next, want);
        walker_.CloseOpened();
        afterExit_.push_back([this] {
            const QString stored = QString::fromLatin1(testsupport::ReadAll(appDir_ + QStringLiteral("/timeline.dat")));
            // Three lines an item: its landmark, its offset, its action.
            QStringList lines = stored.split(QLatin1Char('\n'));
            for (QString& l : lines)
                l = l.trimmed().remove(QLatin1Char('"')).trimmed();
            const qsizetype at = lines.indexOf(action);
            if (at < 2 || lines[at - 1] != QLatin1String("2") || lines[at - 2] != QLatin1String("Eye"))
                found.faults << QStringLiteral(
                                    "timeline.dat written at exit does not hold the action added in "
                                    "TimeLine Setup: \"") +
                                    stored.simplified().right(300) + QLatin1Char('"');
        });
    }

    // Alternate Track / Direct Hit on Baldwin County, Alabama (east of the
    // official track): the forecast points then lie on the line from the
    // storm to the county, the map and its caption band change, the item is
    // checked, and Restore Original Track brings the official map back.
    // General Setup's Decision Time Alert Select answered with a location and
    // OK: the alerts are on, the setup window shows the location when opened
    // again, and selcnty2.dat keeps it at exit.
    void WalkDirectHitAndAlert(MainForm& form)
    {
        QAction* hit = form.Action(QStringLiteral("mainmenu_WhatIfs_DirectHit"));
        const QImage official = walker_.Picture();
        const AdvyRec track = state_.core.AdvyRecs[static_cast<size_t>(state_.core.ActiveAdvy)];
        const programwalk::Outcome o = Step(
            QStringLiteral("mainmenu_WhatIfs_DirectHit/ok"), QStringLiteral("Direct Hit on Baldwin, Alabama"),
            [&] { hit->trigger(); },
            {{QStringLiteral("SelectCountyForm"),
              [](QWidget* w) {
                  auto* f = qobject_cast<SelectCountyForm*>(w);
                  if (!f)
                      return;
                  for (int r = 0; r < f->StateList()->count(); ++r)
                      if (f->StateList()->item(r)->text().contains(QLatin1String("Alabama"), Qt::CaseInsensitive))
                          f->StateList()->setCurrentRow(r);
                  f->FillCounties();
                  for (int r = 0; r < f->CountyList()->count(); ++r)
                      if (f->CountyList()->item(r)->text().trimmed().startsWith(QLatin1String("Baldwin"),
                                                                                Qt::CaseInsensitive))
                          f->CountyList()->setCurrentRow(r);
                  if (QAbstractButton* ok = ButtonText(w, QStringLiteral("OK")))
                      ok->click();
              }}},
            QStringLiteral("mainmenu_WhatIfs_DirectHit/ok"));
        const int county = state_.track.SelectedCountyIdx;
        const AdvyRec& now = state_.core.AdvyRecs[static_cast<size_t>(state_.core.ActiveAdvy)];
        QString named;
        float clat = 0, clon = 0;
        if (county >= 0 && county < state_.map.CountyCount()) {
            const CountyRec& c = state_.map.Counties[static_cast<size_t>(county)];
            named = c.CountyName.trimmed();
            for (int p = 0; p < 5; ++p) {
                clat += c.RefLat[static_cast<size_t>(p)] / 5;
                clon += c.RefLon[static_cast<size_t>(p)] / 5;
            }
        }
        // Each forecast point's bearing from the storm, against the
        // county's (on the plane scaled by the cosine of the latitude).
        const AdvyPointRec& p0 = now.Points[0];
        const double k = std::cos((p0.Lat + clat) / 2 * M_PI / 180);
        const double aim = std::atan2(clat - p0.Lat, (p0.Lon - clon) * k);
        double worst = 0;
        int points = 0, changed = 0;
        for (size_t i = 1; i < now.Points.size(); ++i) {
            const AdvyPointRec& p = now.Points[i];
            if (p.IsAbsent())
                continue;
            ++points;
            changed += p.Lat != track.Points[i].Lat || p.Lon != track.Points[i].Lon;
            const double bearing = std::atan2(p.Lat - p0.Lat, (p0.Lon - p.Lon) * k);
            worst = std::max(worst, std::abs(std::remainder(bearing - aim, 2 * M_PI)) * 180 / M_PI);
        }
        found.log << QStringLiteral(
                         "direct hit on %1 (%2N %3W): %4 forecast points, %5 moved, at most %6 degrees off "
                         "the line to it")
                         .arg(named)
                         .arg(clat)
                         .arg(clon)
                         .arg(points)
                         .arg(changed)
                         .arg(worst, 0, 'f', 1);
        if (named.compare(QLatin1String("Baldwin"), Qt::CaseInsensitive) != 0 || points == 0 || changed == 0 ||
            worst > 2.0)
            found.faults << QStringLiteral(
                                "Alternate Track / Direct Hit on Baldwin: the county chosen is \"%1\"; %2 of %3 "
                                "forecast points moved, at most %4 degrees off the line from the storm to it")
                                .arg(named)
                                .arg(changed)
                                .arg(points)
                                .arg(worst, 0, 'f', 1);
        const QImage drawn = walker_.Picture();
        const QRect band(0, 0, drawn.width(), MainForm::kMapCaptionBandPx);
        if (!o.mapChanged || official.copy(band) == drawn.copy(band))
            found.faults << QStringLiteral(
                "Alternate Track / Direct Hit on Baldwin left the map or its caption band "
                "as the official track drew them");
        if (!hit->isChecked())
            found.faults << QStringLiteral("Alternate Track / Direct Hit... is not checked while its track is shown");
        QAction* restore = form.Action(QStringLiteral("mainmenu_WhatIfs_RestoreOriginal"));
        if (!restore->isEnabled()) {
            found.faults << QStringLiteral("Restore Original Track is off while the direct-hit track is shown");
        } else {
            found.log << walker_.Choose(restore).Line();
            if (walker_.Picture() != official)
                found.faults << QStringLiteral(
                    "Restore Original Track after the direct hit did not bring the "
                    "official track's map back");
        }
        Restore(form);
        walker_.CloseOpened();

        // The alert location.
        QAction* setup = form.Action(QStringLiteral("mainmenuFile_Setup"));
        auto shown = std::make_shared<QString>();
        Step(
            QStringLiteral("mainmenuFile_Setup/alert"), QStringLiteral("Decision Time Alert Select.... and OK"),
            [&] { setup->trigger(); },
            {{QStringLiteral("SetupForm"),
              [shown](QWidget* w) {
                  if (QAbstractButton* choose = ButtonText(w, QStringLiteral("Decision Time Alert Select....")))
                      choose->click();
                  if (auto* label = w->findChild<QLabel*>(QStringLiteral("AlertLabel")))
                      *shown = label->text();
                  if (QAbstractButton* ok = ButtonText(w, QStringLiteral("&OK")))
                      ok->click();
              }}},
            QStringLiteral("mainmenuFile_Setup"));
        const int alert = state_.evac.AlertEvacLoc;
        QString again;
        Step(
            QStringLiteral("mainmenuFile_Setup/again"), QStringLiteral("General Setup opened again"),
            [&] { setup->trigger(); },
            {{QStringLiteral("SetupForm"),
              [&again](QWidget* w) {
                  if (auto* label = w->findChild<QLabel*>(QStringLiteral("AlertLabel")))
                      again = label->text();
                  if (auto* d = qobject_cast<QDialog*>(w))
                      d->reject();
              }}},
            QStringLiteral("mainmenuFile_Setup"));
        QAction* alerts = form.Action(QStringLiteral("mainmenu_Map_DecisionAlerts"));
        found.log << QStringLiteral("alert location %1: \"%2\", shown again \"%3\"; Decision Time Alerts %4")
                         .arg(alert)
                         .arg(*shown, again)
                         .arg(alerts->isChecked() ? QStringLiteral("checked") : QStringLiteral("not checked"));
        if (alert < 0 || !shown->startsWith(QLatin1String("currently  ")) || shown->size() <= 11 || again != *shown ||
            !alerts->isChecked())
            found.faults << QStringLiteral(
                                "Decision Time Alert Select.... and OK in General Setup: alert location %1, the setup "
                                "window showed \"%2\" and shows \"%3\" when opened again; Decision Time Alerts is %4")
                                .arg(alert)
                                .arg(*shown, again)
                                .arg(alerts->isChecked() ? QStringLiteral("checked") : QStringLiteral("not checked"));
        afterExit_.push_back([this, alert] {
            RecordingReporter quiet;
            ProgramSettings s;
            ReadCountySelection(appDir_, s, quiet);
            if (s.CountySelection.AlertEvacLoc != alert || alert < 0)
                found.faults << QStringLiteral("selcnty2.dat written at exit holds the alert location %1, not %2")
                                    .arg(s.CountySelection.AlertEvacLoc)
                                    .arg(alert);
        });
    }

    void WalkItem(MainForm& form, const QString& name)
    {
        QAction* a = form.Action(name);
        if (!a) {
            found.faults << name + QStringLiteral(" is in the menu table but not in the window");
            return;
        }
        if (!a->isVisible() || !a->isEnabled()) {
            QString caption = a->text();
            Off(name, caption.remove(QLatin1Char('&')), !a->isVisible() ? "hidden" : "disabled");
            return;
        }
        if (auto it = JudgedFrom().find(name); it != JudgedFrom().end())
            TakeStep(form, it->second.first);
        const bool checked = a->isChecked();
        const QImage before = form.Map()->grab().toImage();
        if (DefaultExtentOf(name))
            extentsMade_[name] = {state_.map.Extent, StoredExtent(state_.core.Settings, name)};
        const bool missingData = Note(walker_.Choose(a));
        // A switch is pressed again: its check mark follows each press and
        // the second press brings the map back, so that the next commands
        // show on the walk's display rather than on what the switches left.
        if (IsSwitch(name) && !missingData && a->isEnabled() && a->isVisible())
            PressAgain(
                name, a->text().remove(QLatin1Char('&')), a->isCheckable(), checked, before,
                [&] { return a->isChecked(); }, [&] { return walker_.Choose(a); });
        else if (a->isCheckable() && a->isChecked() != checked && a->isEnabled() && a->isVisible()) {
            a->trigger();
            walker_.MapChangedUnseen();
        }
        Restore(form);
    }

    bool QuietIn(const QString& command) const
    {
        auto [from, to] = QuietInDisplay().equal_range(command);
        for (auto it = from; it != to; ++it)
            if (it->second.first == case_.Display())
                return true;
        return false;
    }

    bool IsSwitch(const QString& name) const
    {
        const auto it = Switches().find(name);
        return it != Switches().end() && (it->second == 0 ? case_.mode <= 3 : it->second == case_.Display());
    }

    // The second press of a switch: the check mark back where it was and
    // the map's pixels as they were before the first press.
    void PressAgain(const QString& name, const QString& caption, bool checkable, bool checked, const QImage& before,
                    const std::function<bool()>& isChecked, const std::function<programwalk::Outcome()>& press)
    {
        const QString named = name + QStringLiteral(" [") + caption + QStringLiteral("]");
        if (checkable && isChecked() == checked)
            found.faults << named + QStringLiteral("'s check mark did not follow its press");
        const programwalk::Outcome again = press();
        found.log << QStringLiteral("(again) ") + again.Line();
        if (checkable && isChecked() != checked)
            found.faults << named + QStringLiteral("'s check mark did not come back on the second press");
        const QImage after = walker_.Picture();
        if (after != before) {
            qsizetype differ = 0;
            if (after.size() == before.size())
                for (int y = 0; y < after.height(); ++y)
                    for (int x = 0; x < after.width(); ++x)
                        differ += after.pixel(x, y) != before.pixel(x, y);
            found.faults << named + QStringLiteral(" pressed twice left %1 pixels of the map changed").arg(differ);
        }
    }

    // A step the walk takes to reach the view a command is judged in.
    void TakeStep(MainForm& form, const QString& steps)
    {
        for (const QString& step : steps.split(QLatin1Char(',')))
            TakeOneStep(form, step);
    }

    void TakeOneStep(MainForm& form, const QString& step)
    {
        const QString control = step.section(QLatin1Char('/'), 0, 0);
        if (ToolButton* b = form.Button(control))
            found.log << QStringLiteral("(view) ") +
                             walker_.Press(b, step.endsWith(QLatin1String("/right")) ? Qt::RightButton : Qt::LeftButton)
                                 .Line();
        else if (QAction* a = form.Action(step))
            found.log << QStringLiteral("(view) ") + walker_.Choose(a).Line();
    }

    WalkCase case_;
    QString appDir_;
    std::vector<std::function<void()>> afterExit_;
    // The default extents made: the view shown and the extent before.
    std::map<QString, std::pair<MapExtent, MapExtent>> extentsMade_;
    ProgramState& state_;
    programwalk::ProgramWalker walker_;
    bool exited_ = false;
    MapExtent home_;
    int homeAdvy_ = 0;
    int homeBasin_ = 1;
    QStringList removed_;  // the paths removed from the folder
    const testsupport::UrlRecorder* urls_ = nullptr;
    qsizetype urlsSeen_ = 0;
};

class ProgramWalk : public ::testing::TestWithParam<WalkCase> {
protected:
    void SetUp() override { App(); }
};

// The walk of case c on its own copy of the built program folder: the
// faults it found (known faults set apart and printed), its log printed.
QStringList WalkFaults(const WalkCase& c)
{
    QTemporaryDir dir;
    if (!CopyBuiltFolder(dir.path())) {
        ADD_FAILURE() << "the program folder the build makes (" MAROVANE_BUILT_APPDIR ", with manual.pdf) is missing";
        return {};
    }
    if (!PrepareFolder(dir, QLatin1String(c.removed), c.damages)) {
        ADD_FAILURE() << "the program folder does not open on Katrina 2005, or a file to damage is missing or short";
        return {};
    }

    testsupport::UrlRecorder urls;
    for (const char* scheme : {"file", "http", "https", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &urls, "Open");
    ProgramState state;
    state.core.AppDir = dir.path();
    Walk walk(c, dir.path(), state, &urls);
    walk.Run();
    for (const char* scheme : {"file", "http", "https", "ftp"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));

    // Each tool whose data was removed says which file it misses, unless
    // its commands are hidden without it (see SilentWhenMissing).
    if (*c.removed)
        for (const DataSet& set : DataSets())
            if (QLatin1String(set.name) == QLatin1String(c.removed))
                for (const QString& p : set.paths) {
                    // A file by its name, a folder by its path.
                    const QString name = p.contains(QLatin1Char('.')) ? QFileInfo(p).fileName() : QLatin1Char('/') + p;
                    const bool named = walk.messages.filter(name, Qt::CaseInsensitive).size() > 0;
                    walk.found.log << QStringLiteral("removed ") + p +
                                          (named ? QStringLiteral(": named in a message")
                                                 : QStringLiteral(": not named"));
                    if (!named && !SilentWhenMissing().count(p))
                        walk.found.faults << QStringLiteral("no message names the removed ") + p;
                }
    for (const QUrl& u : urls.urls)
        walk.found.log << QStringLiteral("handed to the desktop: ") + u.toString().replace(dir.path(), "appdir");
    // File, Exit wrote the settings.
    for (const QString& f : SettingsFiles())
        if (QFileInfo(File(dir, f)).lastModified().date().year() < 2020)
            walk.found.faults << f + QStringLiteral(" was not written at the end");

    std::cout << walk.found.log.join('\n').toStdString() << std::endl;
    walk.found.faults.removeDuplicates();
    for (QString& f : walk.found.faults)
        f.replace(dir.path(), QStringLiteral("appdir"));
    QStringList known;
    walk.found.faults.removeIf([&](const QString& fault) {
        for (const auto& [start, reason] : KnownFaults())
            if (fault.startsWith(start)) {
                known << fault + QStringLiteral("  (known: ") + reason + QLatin1Char(')');
                return true;
            }
        return false;
    });
    if (!known.isEmpty())
        std::cout << "known faults met:\n" << known.join('\n').toStdString() << std::endl;
    return walk.found.faults;
}

TEST_P(ProgramWalk, EveryCommandAnswers)
{
    const QStringList faults = WalkFaults(GetParam());
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();
}

std::vector<WalkCase> Cases()
{
    std::vector<WalkCase> cases{
        {"SingleTrack", "mainmenu_DisplayMode_SingleTrack", 1, ""},
        {"MultiTrack", "mainmenu_DisplayMode_Multi", 2, ""},
        {"WindSwath", "mainmenu_DisplayMode_Swath", 3, ""},
        {"ErrorCone", "mainmenu_WhatIfs_Error", 6, ""},
        {"Briefing", "mainmenu_DisplayMode_BriefingDisplay", 6, "", {}, kBriefing},
    };
    for (const DataSet& s : DataSets())
        cases.push_back({s.name, "mainmenu_DisplayMode_SingleTrack", 1, s.name});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<WalkCase>& info)
{
    return *info.param.removed ? std::string("Without") + info.param.name : std::string(info.param.name);
}

// The OK paths of the dialogs, with real input: what each writes or draws
// is read back (the PDF by pdftotext, the GIS file by ogrinfo).
class ProgramWalkOkPaths : public ::testing::TestWithParam<WalkCase> {
protected:
    void SetUp() override { App(); }
};

TEST_P(ProgramWalkOkPaths, DialogsDoTheirWork)
{
    const QStringList faults = WalkFaults(GetParam());
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();
}

std::vector<WalkCase> OkPathCases()
{
    std::vector<WalkCase> cases;
    for (const char* script : {"Products", "DecisionArcs", "Envelopes", "BarGraphAndOverlays", "GagesAndClearances",
                               "RiskProfile", "ExerciseWizard", "HistoricalAndYearly", "SheltersAndRaster",
                               "EvacListChoice", "ManualEntry", "EvacAndGraphSettings", "DirectHitAndAlert"}) {
        WalkCase c{script, "mainmenu_DisplayMode_SingleTrack", 1, ""};
        c.script = script;
        cases.push_back(c);
    }
    return cases;
}

std::string ScriptName(const ::testing::TestParamInfo<WalkCase>& info)
{
    return info.param.script;
}

INSTANTIATE_TEST_SUITE_P(, ProgramWalkOkPaths, ::testing::ValuesIn(OkPathCases()), ScriptName);

// The walk must be able to fail: on a copy with one shipped data file cut
// short or turned to garbage, walking the commands that read it must find a
// fault that names one of those commands and the file.
class ProgramWalkSelfTest : public ::testing::TestWithParam<WalkCase> {
protected:
    void SetUp() override { App(); }
};

TEST_P(ProgramWalkSelfTest, DamagedFileFailsTheWalk)
{
    const WalkCase& c = GetParam();
    const QStringList faults = WalkFaults(c);
    for (const Damage& d : c.damages) {
        const QString file = QFileInfo(QLatin1String(d.path)).fileName();
        bool named = false;
        for (const QString& f : faults)
            for (const QString& command : d.walked)
                named = named || ((f.startsWith(command.section(QLatin1Char('/'), 0, 0)) ||
                                   f.startsWith(QLatin1String("start-up"))) &&
                                  f.contains(file, Qt::CaseInsensitive));
        EXPECT_TRUE(named) << "no fault names " << d.path << " and a command reading it; the walk found "
                           << faults.size() << ":\n"
                           << faults.join('\n').toStdString();
    }
}

// Each shipped data file damaged, with the commands that read it.
struct DamageRow {
    const char* name;
    Damage damage;
};

const std::vector<DamageRow>& Damages()
{
    static const QStringList traffic{"mainmenu_Traffic_ETISPlotPlusBrowser", "mainmenu_Traffic_ETISFcst",
                                     "mainmenu_Traffic_StateToState",        "mainmenu_Traffic_EvacCounties",
                                     "mainmenu_Traffic_RteClosures",         "mainmenu_Traffic_LaneReversals",
                                     "mainmenu_Traffic_TrafficCountStations"};
    static const QStringList evac{"mainmenu_Timing_EvacAll", "mainmenu_Timing_EvacSettings",
                                  "mainmenu_Utilities_ClrTime"};
    static const std::vector<DamageRow> rows{
        {"RiskDefinitionCut", {"evacdata/la.rsk", 20, {"mainmenu_Utilities_RiskProfile"}}},
        {"EtisTableCut", {"etis/etistabl.dat", 10, traffic}},
        {"SheltersGarbage", {"shelters/LA051.SHL", -1, {"mainmenu_GeneralMenus(0)"}}},
        {"FacilitiesGarbage", {"evacdata/gulfsmpl.fac", -1, {"mainmenu_Timing_FacilityDetails"}}},
        {"RiskDefinitionGarbage", {"evacdata/la.rsk", -1, {"mainmenu_Utilities_RiskProfile"}}},
        {"EtisForecastGarbage", {"etis/latest.trf", -1, traffic}},
        {"ClearanceGarbage", {"evacdata/LA051.ctt", -1, evac}},
        {"TideGagesGarbage", {"noaatide.cfg", -1, {"mainmenu_Tides_Sub(0)"}}},
        {"RainForecastGarbage", {"rain/latest.qpf", -1, {"mainmenu_Rain_DisplayHPCDay1", "mainmenu_Rain_Affected"}}},
        {"FloodOutlookGarbage", {"rain/latest.rfo", -1, {"mainmenuFlood(1)", "mainmenuFlood(2)"}}},
        {"RiverGagesGarbage", {"gulfsmpl.rvr", -1, {"mainmenuFlood(6)"}}},
        {"TidePredictionsCut", {"LA.tid", 5, {"MainMenu_Timing_Pre34KtTides"}}},
        {"EnvelopesGarbage", {"gulf.mew", -1, {"mainmenu_WhatIfs_MEOWs"}}},
        {"BestTracksGarbage", {"data/2000satl.trk", -1, {"mainmenu_Overlay_YearlyTracks"}}},
        {"TideDataGarbage", {"tides/latest.tid", -1, {"mainmenu_Tides_Sub(0)", "TideGage/right"}}},
    };
    return rows;
}

// The damaged files share runs (a start-up each is the walk's dearest
// step); one file's commands read no other file of its run.
std::vector<WalkCase> DamagedCases()
{
    static const std::vector<std::vector<const char*>> runs{
        {"RiskDefinitionCut", "EtisTableCut", "SheltersGarbage", "FacilitiesGarbage"},
        {"RiskDefinitionGarbage", "EtisForecastGarbage", "ClearanceGarbage", "TideGagesGarbage", "RainForecastGarbage"},
        {"FloodOutlookGarbage", "RiverGagesGarbage", "TidePredictionsCut", "EnvelopesGarbage", "BestTracksGarbage",
         "TideDataGarbage"},
    };
    static std::vector<std::string> names;
    std::vector<WalkCase> cases;
    for (const auto& run : runs) {
        std::string name;
        std::vector<Damage> damages;
        for (const char* n : run)
            for (const DamageRow& r : Damages())
                if (QLatin1String(r.name) == QLatin1String(n)) {
                    damages.push_back(r.damage);
                    name += (name.empty() ? "" : "_") + std::string(n);
                }
        names.push_back(name);
        cases.push_back({"", "mainmenu_DisplayMode_SingleTrack", 1, "", damages});
    }
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].name = names[i].c_str();
    return cases;
}

std::string DamagedCaseName(const ::testing::TestParamInfo<WalkCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(, ProgramWalkSelfTest, ::testing::ValuesIn(DamagedCases()), DamagedCaseName);

// No instantiation prefix: the tests are ProgramWalk.EveryCommandAnswers/<case>.
INSTANTIATE_TEST_SUITE_P(, ProgramWalk, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
