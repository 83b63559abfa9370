#include "mainwindow/ui/AppMain.h"

#include <future>
#include <memory>
#include <optional>

#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QScreen>

#include "basemap/CountyConfig.h"
#include "basemap/MapFilesPreload.h"
#include "core/OverlayListUpdate.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "core/WriteLeftovers.h"
#include "core/ui/DrawnIconStyle.h"
#include "core/ui/MessageBoxReporter.h"
#include "core/ui/StartupSplash.h"
#include "core/ui/StormFileCommands.h"
#ifdef MAROVANE_HAVE_EVACUATION
#include "evacuation/EvacDataReader.h"
#endif
#include "evacuation/ui/EvacCommands.h"
#ifdef MAROVANE_HAVE_TIDES
#include "hydro/TideConfig.h"
#endif
#include "history/ui/HistoryCommands.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/PlotServices.h"
#include "state/ProgramState.h"
#include "state/SubsystemDefaults.h"
#include "whatif/ui/WhatIfCommands.h"

namespace {

// Load what building and first painting a window loads once for the
// process: the font database (the first caption measured) and the
// image-format plugins (the style draws the frames of the tool column's
// groups from an image). Both loaders are thread-safe; the main thread
// finds them loaded or waits for the rest. They share nothing with the
// folder work, so they have a thread of their own.
void WarmUpImageFormats()
{
    // A reader asked for a named format tries every image-format plugin
    // before the built-in reader: this loads them all.
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    QImageReader reader(&empty, "png");
    reader.canRead();
}

void WarmUpFonts()
{
    QFontDatabase::families();
}

// What the tables' reading on the start-up worker said is said again where
// the start-up does that reading (it asks nothing; a question would get No).
struct ReferenceTablesRead {
    ReferenceTables tables;
    RecordingReporter said{false};
};

}  // namespace

struct AppSession::FolderPreread {
    QString folder;  // the program folder it was started for
    std::future<void> leftoversRemoved;
#ifdef MAROVANE_HAVE_TIDES
    // Empty when the folder holds no state tide file.
    std::future<std::optional<TidalConfigRead>> tides;
#endif
    // Read into tables of their defaults.
    std::future<std::shared_ptr<ReferenceTablesRead>> referenceTables;
    // Join the workers whatever was taken from them.
    std::future<void> toolkitLoaded;
    std::future<void> done;
};

AppSession::AppSession(ProgramState& state, Reporter& reporter) : state_(state), reporter_(reporter) {}

AppSession::~AppSession() = default;

int AppSession::ScreenResClassOf(int widthPx)
{
    switch (widthPx) {
        case 640:
            return 1;
        case 800:
            return 2;
        case 1024:
            return 3;
        case 1152:
            return 4;
        default:
            return 5;
    }
}

void AppSession::SetDisplayDefaults()
{
    // Each subsystem's display flags first, then the main window's own values.
    SetSubsystemDefaults(state_);
    MainWindowState& mw = state_.mainwindow;
    mw.DisplayMode = 1;
    mw.LastMoveMode = 1;
    mw.ListWindowLeft = 1825;
    mw.PanToolOn = 0;
    mw.Menu.Show(QStringLiteral("ShowToolBarBtn"), false);
}

void AppSession::BuildWindow(int screenWidthPx)
{
    if (form_)
        return;
    // The geography and county files are read on worker threads while the
    // main window is built and the settings are read, and the fonts are
    // loaded: they need nothing but the program folder, so they start first.
    PreloadMapFiles();
    // Before the window's menu bar is made (see DrawnIconStyle).
    DrawnIconStyle::InstallOnApplication();
    MainWindowState& mw = state_.mainwindow;
    // Every display default comes first: the tools of the main window read
    // their data while it is built (the river gage configuration sets its
    // flag there, once), and nothing after them may put a flag back.
    SetDisplayDefaults();
    mw.ScreenResClass = static_cast<int16_t>(ScreenResClassOf(screenWidthPx));
    mw.AnimateRunning = false;
    // The main window is loaded hidden; it is shown at the end.
    form_ = std::make_unique<MainForm>(state_, reporter_);
}

void AppSession::RunStartupSequence(int screenWidthPx)
{
    BuildWindow(screenWidthPx);
    MainWindowState& mw = state_.mainwindow;
    MainForm& form = *form_;
    if (mw.ScreenResClass == 1)
        reporter_.Message(QStringLiteral("Your screen resolution (640x480) is set too low to properly display all the "
                                         "information necessary in the program.  As a minimum, set your system to at "
                                         "least SVGA resolution (800x600) and Small Fonts"),
                          MsgIcon::Exclamation, QStringLiteral("Marovane2000"));

    StartupHooks hooks;
    hooks.RemoveWriteLeftovers = [this] {
        if (preread_ && preread_->folder == state_.core.AppDir && preread_->leftoversRemoved.valid())
            preread_->leftoversRemoved.get();
        else
            RemoveWriteLeftoversOfProgramFolder(state_.core.AppDir);
    };
    hooks.HideOverlayMenu = [&] { mw.Menu.Show(QStringLiteral("mainmenu_Overlay"), false); };
    hooks.LoadReferenceTables = [this] {
        // The worker read into default tables: what it read stands for a
        // reading here while the tables are still as the program began.
        std::shared_ptr<ReferenceTablesRead> read;
        if (preread_ && preread_->folder == state_.core.AppDir && preread_->referenceTables.valid())
            read = preread_->referenceTables.get();
        if (read && state_.core.Tables == ReferenceTables{}) {
            state_.core.Tables = std::move(read->tables);
            read->said.SayTo(reporter_);
        } else {
            LoadReferenceTables(state_.core.AppDir, state_.core.Tables, reporter_);
        }
    };
    // The display defaults were set before the window was built (above).
    hooks.ReapplyExtentAndMenus = [&] {
        form.SetMapBoundaries(0);
        form.UpdateMenuChecks();
    };
    hooks.ReloadSavedOverlays = [&] {
        if (HistoryCommands* history = form.Module<HistoryCommands>())
            history->ReloadSavedOverlays();
    };
#ifdef MAROVANE_HAVE_TIDES
    hooks.LoadTidalConfig = [this](const QString&) {
        std::optional<TidalConfigRead> read;
        if (preread_ && preread_->folder == state_.core.AppDir && preread_->tides.valid())
            read = preread_->tides.get();
        // A tide file the worker did not see is read here.
        if (read)
            ApplyTidalConfig(state_.hydro.tides, std::move(*read), reporter_);
        else
            GetTidalConfig(state_.hydro.tides, state_.core.AppDir, reporter_);
    };
#endif
    values_ = StartupInit(state_.core, reporter_, hooks);
    state_.hydro.TidesAvailable = values_.TidesAvailable;
    state_.riskprofile.RiskProfileAvailable = values_.RiskProfileAvailable;
    state_.history.OverlayListStorms = values_.OverlayListStorms;

    // The extent shown at the last exit stays unless the initial map replaces it.
    state_.map.Extent = state_.core.Settings.Config2.ExitExtent;
    const int initialMap = state_.core.Settings.Config2.InitialMapOption;
    if (initialMap == 0)
        form.SetMapBoundaries(6);
    else if (initialMap == 1)
        form.SetMapBoundaries(5);

    // The base map of the basin and the county configuration.
    form.Services().LoadBaseMap(state_, reporter_, preload_.get());
    preload_.reset();
    // The wind decay envelopes, once, when first needed: no display of the
    // first start shows them.
    if (WhatIfCommands* whatIf = form.Module<WhatIfCommands>())
        whatIf->LoadEnvelopesOnFirstUse();

    // The storm used last; the loader reports a missing or bad file itself.
    if (!values_.LastStormPath.isEmpty()) {
        StormLoadFlags flags;
        mw.DisplayMode = 1;
        HistoryCommands* history = form.Module<HistoryCommands>();
        if (history)
            history->PrepareLoad(values_.LastStormPath, false, flags);
        const StormLoadOutcome out = LoadStormFile(state_.core, values_.LastStormPath, reporter_, flags);
        if (history)
            history->ApplyLoad(out);
    }
    // Recorded in the overlay list (nothing happens when it holds it already).
    if (HistoryCommands* history = form.Module<HistoryCommands>())
        history->SaveCurrentAsOverlay();
    // The evacuation locations, once, before the first plot; the caption
    // names the facility files when there are any.
    EvacCommands* evac = form.Module<EvacCommands>();
    const QString evacCaption = evac ? evac->LoadAtStartup() : QString();
    if (!evacCaption.isEmpty())
        form.setWindowTitle(evacCaption);
    state_.core.ActiveAdvy = state_.core.AdvyCount;

    form.SetEndProgram([this] { return EndProgram(); });
    if (StormFileCommands* files = form.Module<StormFileCommands>())
        files->SetStartupStorm(values_.LastStormPath);

    form.move(0, 0);
    form.showMaximized();  // its resize re-applies the extent and draws through DoStandardPlot
    // A window manager maximises the window after this returns: the initial
    // map is fitted again once the canvas has its real size.
    if (initialMap == 2 || initialMap == 4 || initialMap == 0)
        form.SetInitialMapMode(initialMap == 2 ? 7 : initialMap == 4 ? 8 : 6);
    form.UpdateMenuChecks();
}

void AppSession::PreloadMapFiles()
{
    StartWorker();
    if (!preload_)
        preload_ = std::make_unique<MapFilesPreload>(state_.core.AppDir);
}

void AppSession::StartWorker()
{
    if (preread_)
        return;
    preread_ = std::make_unique<FolderPreread>();
    preread_->folder = state_.core.AppDir;
    struct Results {
        std::promise<void> leftoversRemoved;
#ifdef MAROVANE_HAVE_TIDES
        std::promise<std::optional<TidalConfigRead>> tides;
#endif
        std::promise<std::shared_ptr<ReferenceTablesRead>> referenceTables;
    };
    auto results = std::make_shared<Results>();
    preread_->leftoversRemoved = results->leftoversRemoved.get_future();
#ifdef MAROVANE_HAVE_TIDES
    preread_->tides = results->tides.get_future();
#endif
    preread_->referenceTables = results->referenceTables.get_future();
    // The fonts first, alone: the main thread needs them within its first
    // milliseconds; the image-format plugins only at the first paint, and
    // loading both at once makes each take longer.
    preread_->toolkitLoaded = std::async(std::launch::async, [] {
        WarmUpFonts();
        WarmUpImageFormats();
    });
    // The folder work, which the main thread needs once the window is
    // built. Only files and folders of the writer's own name forms go, and
    // the readings list no hidden names, so neither meets what the main
    // thread reads meanwhile; the leftovers still go before anything is
    // read, as in the start-up.
    preread_->done = std::async(std::launch::async, [dir = state_.core.AppDir, results] {
        RemoveWriteLeftoversOfProgramFolder(dir);
        results->leftoversRemoved.set_value();
        auto tables = std::make_shared<ReferenceTablesRead>();
        LoadReferenceTables(dir, tables->tables, tables->said);
        results->referenceTables.set_value(std::move(tables));
#ifdef MAROVANE_HAVE_TIDES
        if (TideStateFiles(dir).isEmpty())
            results->tides.set_value(std::nullopt);
        else
            results->tides.set_value(ReadTidalConfig(dir));
#endif
    });
}

bool AppSession::EndProgram()
{
    ShutdownHooks hooks;
    hooks.StoreExitState = [this] { state_.core.Settings.Config2.ExitExtent = state_.map.Extent; };
    // Every subsystem's settings writes, in the order of their commands (an
    // open window whose closing saves settings closes there).
    for (const std::unique_ptr<CommandModule>& m : form_->Modules())
        m->AddShutdownHooks(hooks);
    return ::EndProgram(state_.core, values_, reporter_, hooks);
}

int RunMarovane(QApplication& app, ProgramState& state)
{
    DrawnIconStyle::InstallOnApplication();
    MessageBoxReporter boxes;
    HoldingReporter reporter(boxes);
    AppSession session(state, reporter);
    // Read while the splash window shows.
    session.PreloadMapFiles();
    StartupSplash splash;
    QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1280;
    // The main window is built (hidden) while the splash window shows, so
    // that the start-up has less to do once its time comes. What the
    // building would say waits for the start-up, where it used to be said.
    // A question cannot wait: it is asked, and a box's own event loop may
    // then let the splash's timer fire before the window is built; the
    // start-up waits for the building then.
    bool building = false;
    bool due = false;
    const auto startUp = [&] {
        reporter.Release();
        session.RunStartupSequence(screenWidth);
        boxes.SetParent(session.Form());
        splash.close();
    };
    QObject::connect(&splash, &StartupSplash::StartupTimer, &splash, [&] {
        due = true;
        if (!building)
            startUp();
    });
    // Once the splash window is on the screen (queued: after its paint).
    QObject::connect(&splash, &StartupSplash::Painted, &splash, [&] {
        if (due || session.Form())
            return;
        building = true;
        reporter.Hold();
        session.BuildWindow(screenWidth);
        building = false;
        if (due)
            startUp();
    }, Qt::QueuedConnection);
    splash.Start();
    return app.exec();
}
