/*
 * Connects the rain forecast, flood outlook and river gage commands to the menus and tool buttons,
 * and opens their list and graph windows. A command typically changes the flags in ProgramState,
 * loads a file if none is held, and then has the host refresh the menu checks and redraw the map.
 * The result windows know nothing of that state: they get a set of callbacks that read and write
 * it at the time of the call. The tool buttons reach the loaders through the host's Neighbours(),
 * which the constructor fills with the Impl methods. Flags follow one convention: 0 is off or not
 * loaded, -1 is on or loaded.
 */
#include "hydro/ui/HydroCommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include "basemap/MapTransform.h"
#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "core/ui/ResultGrid.h"
#include "hydro/FloodByCounty.h"
#include "hydro/FloodOutlook.h"
#include "hydro/GageTimeLabels.h"
#include "hydro/QPFFile.h"
#include "hydro/RainByCounty.h"
#include "hydro/RainForecastLayer.h"
#include "hydro/RiverGageConfig.h"
#include "hydro/RiverGageLayer.h"
#include "hydro/RiverStageFile.h"
#include "hydro/RiversLakes.h"
#include "hydro/ui/FloodEffectsForm.h"
#include "hydro/ui/GageViewerForm.h"
#include "hydro/ui/QPFEffectsForm.h"
#include "hydro/ui/RiverGageForm.h"
#include "hydro/ui/RiverGageSplash.h"
#include "state/ProgramState.h"

namespace {

// The two list codes are the numbers ListForPrint is asked for. They go into PrintRequest when a
// list opens and are taken out again when it closes.
constexpr int kPrintRainList = 11;
constexpr int kPrintFloodList = 20;
constexpr int kRiverGageGraph = 3;  // the picture the print options dialog outputs

// The rain display of the Display Mode menu and the HPCRainBtn tool, and the
// FloodModeBtn tool: the main window's part of these displays (mode, flags,
// help topic, redraw) around the loaders, which are called through the host's
// Neighbours() so that another loader may stand in for them.
void ConnectRainAndFloodDisplays(ProgramHost& form, ProgramState& state, const ProgramHost::ActionConnector& onAction,
                                 const ProgramHost::ButtonConnector& onButton)
{
    // The handlers below keep these pointers after this function has returned, so the host and the
    // state must live as long as the menu and button connections.
    ProgramHost* host = &form;
    ProgramState* st = &state;
    ProgramHost::NeighbourServices* n = &form.Neighbours();
    // The rain items of the Display Mode and Rain menus, unchecked when a
    // rain display could not be shown (the mode restored may not touch them).
    auto uncheckRain = [st] {
        for (const char* item : {"mainmenu_Rain_DisplayHPCDay1", "mainmenu_Rain_DisplayHPCDay2",
                                 "mainmenu_Rain_DisplayHPCDay3", "mainmenu_DisplayMode_HPC"})
            st->mainwindow.Menu.Check(QLatin1String(item), false);
    };
    // True when a forecast is in memory afterwards; a failed read has said
    // so in its own message.
    auto loadRainIfNeeded = [st, n] {
        // AskQPFFile may still be -1 from a file the user picked earlier. Setting it to 0 makes
        // the loader read the latest forecast without a dialog.
        if (st->hydro.QPFLoaded == 0) {
            st->hydro.AskQPFFile = 0;
            if (n->LoadQPFFile)
                n->LoadQPFFile();
        }
        return st->hydro.QPFLoaded != 0;
    };
    // The animation keeps running; a first display reads the latest forecast file.
    onAction(QStringLiteral("mainmenu_DisplayMode_HPC"), [host, st, loadRainIfNeeded, uncheckRain] {
        MainWindowState& w = st->mainwindow;
        // The item is a plain on/off switch: off becomes day 1, and days 1, 2 and 3 alike become
        // off. The day and the mode are set before the load because the loader refreshes the menu
        // checks itself.
        if (st->hydro.RainDayShown <= 0) {
            const int16_t modeBefore = w.DisplayMode;
            st->hydro.RainDayShown = 1;
            w.DisplayMode = 1;
            if (!loadRainIfNeeded()) {
                // No forecast: the rain display stays off, as before the click.
                st->hydro.RainDayShown = 0;
                w.DisplayMode = modeBefore;
                uncheckRain();
                host->UpdateMenuChecks();
                return;
            }
        } else {
            st->hydro.RainDayShown = 0;
        }
        host->UpdateMenuChecks();
        host->PlotStormOnMap();
    });
    // The hook is tested when the host asks, not now: the constructor assigns LoadQPFFile only
    // after this function has run.
    form.SetAvailableWhen(QStringLiteral("mainmenu_DisplayMode_HPC"),
                          [n] { return static_cast<bool>(n->LoadQPFFile); });
    onButton("HPCRainBtn", [host, st, loadRainIfNeeded, uncheckRain](Qt::MouseButton button) {
        host->FocusMap();
        MainWindowState& w = st->mainwindow;
        // Both values are saved before either branch changes them, so a failed load can put them
        // back.
        const int16_t dayBefore = st->hydro.RainDayShown;
        const int16_t modeBefore = w.DisplayMode;
        // The left button switches between off and day 1. The right button steps through 0, 1, 2,
        // 3 and then 1 again (3 + 1 is above 3), so it never switches the rain off.
        if (button == Qt::LeftButton) {
            if (st->hydro.RainDayShown > 0) {
                st->hydro.RainDayShown = 0;
                host->MapWidget()->setProperty("helpContextId", 10);
                host->UpdateMenuChecks();
                host->PlotStormOnMap();
                return;
            }
            st->hydro.RainDayShown = 1;
        } else {
            // Days 1, 2, 3 in turn.
            st->hydro.RainDayShown =
                static_cast<int16_t>(st->hydro.RainDayShown + 1 > 3 ? 1 : st->hydro.RainDayShown + 1);
        }
        w.DisplayMode = 1;
        if (!loadRainIfNeeded()) {
            // No forecast: the button, the menu and the map stay as they were.
            st->hydro.RainDayShown = dayBefore;
            w.DisplayMode = modeBefore;
            // With a day already on, its check mark was right before the click and is left to
            // UpdateMenuChecks.
            if (dayBefore == 0)
                uncheckRain();
            host->UpdateMenuChecks();
            return;
        }
        host->MapWidget()->setProperty("helpContextId", 830);
        host->UpdateMenuChecks();
        host->PlotStormOnMap();
    });
    form.SetAvailableWhen(QStringLiteral("HPCRainBtn"), [n] { return static_cast<bool>(n->LoadQPFFile); });

    // FloodModeBtn: left the river flood outlook, right the river gages.
    onButton("FloodModeBtn", [host, st, n](Qt::MouseButton button) {
        MainWindowState& w = st->mainwindow;
        MenuModel& m = w.Menu;
        const QString outlookItem = QStringLiteral("mainmenuFlood(1)");
        const QString gageItem = QStringLiteral("mainmenuFlood(6)");
        if (button == Qt::LeftButton) {
            host->FocusMap();
            host->MapWidget()->setProperty("helpContextId", 940);
            // The check mark of the menu item is what decides between on and off here. Switching
            // off leaves RFOLoaded alone, so the next switch-on shows the outlook in memory
            // without reading a file.
            if (m.Checked(outlookItem)) {
                m.Check(outlookItem, false);
                st->hydro.FloodOutlookShown = 0;
            } else {
                const int16_t modeBefore = w.DisplayMode;
                m.Check(outlookItem, true);
                st->hydro.FloodOutlookShown = -1;
                w.DisplayMode = 1;
                if (st->hydro.RFOLoaded == 0 && n->LoadRFOFile)
                    n->LoadRFOFile();
                if (st->hydro.RFOLoaded == 0) {
                    // No outlook: no legend, no check mark, the button up.
                    m.Check(outlookItem, false);
                    st->hydro.FloodOutlookShown = 0;
                    w.DisplayMode = modeBefore;
                    host->UpdateMenuChecks();
                    return;
                }
            }
            host->UpdateMenuChecks();
            host->DoStandardPlot();
            return;
        }
        if (QAbstractButton* b = host->ControlButton(QStringLiteral("FloodModeBtn"))) {
            b->setProperty("helpContextId", 980);
            b->setFocus();
        }
        // The right button closes the open windows before it changes the display, whether the
        // gages go on or off.
        host->UnloadModelessForms();
        if (st->hydro.FloodMode != 0) {
            st->hydro.FloodMode = 0;
            m.Check(gageItem, false);
        } else {
            if (st->hydro.RiverGageConfigLoaded == -1 && n->LoadRiverGageData)
                n->LoadRiverGageData();
            if (n->LoadRiversAndLakes)
                n->LoadRiversAndLakes();
            w.DisplayMode = 1;
            // Set after both loaders have returned. Loading the gage data can run the splash with
            // its own event loop, and until that ends the gage display should not count as on.
            st->hydro.FloodMode = -1;
            m.Check(gageItem, true);
            // River gages and tide gages are never picked at once.
            if (st->hydro.NOAATideGagesShown == -1)
                st->hydro.NOAATideGagesShown = 0;
        }
        host->SetMapBoundaries(0);
        host->UpdateMenuChecks();
        host->DoStandardPlot();
    });
    form.SetAvailableWhen(QStringLiteral("FloodModeBtn"), [n] { return static_cast<bool>(n->LoadRFOFile); });
}

}  // namespace

// Holds the loaders, the window pointers and the replaceable hooks behind HydroCommands. The host,
// the state and the reporter are references and must outlive it.
struct HydroCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;
    // The result windows delete themselves on closing. QPointer then turns null by itself, so
    // testing it tells whether the window still exists.
    QPointer<QPFEffectsForm> rainList;
    FileChooser chooser;
    QPointer<RiverGageForm> gageForm;
    QPointer<FloodEffectsForm> floodList;
    FileChooser rfoChooser;
    // These three hooks take the place of the built-in online check, its cancel and the splash. An
    // empty one means the built-in way.
    std::function<void()> gageCheckStart;
    std::function<void()> gageCheckCancel;
    std::function<void()> splashRunner;
    // Makes the configuration a one-time read for the life of this object.
    bool gageConfigRead = false;

    RiverState& Rivers() { return state.hydro.rivers; }
    MenuModel& Menu() { return state.mainwindow.Menu; }

    QString RainDir() const { return ResolveAppPath(state.core.AppDir, QStringLiteral("rain")); }
    // Built anew on each call from the current extent and widget size. A transform kept across a
    // zoom or a resize would place the counties wrongly against the polygons.
    MapTransform Transform() const { return MapTransform::FromExtent(state.map.Extent, form.MapWidget()->size()); }
    // The timer and the flag have to change together, as the flag is what the rest of the program
    // can read about the animation.
    void StopAnimation()
    {
        form.AnimateTimer()->stop();
        state.mainwindow.AnimateRunning = false;
    }

    // Returns an empty path when the dialog is cancelled, which LoadQPF takes as "load nothing".
    QString AskForFile()
    {
        QString path;
        if (chooser) {
            path = chooser(RainDir());
        } else {
            path = QFileDialog::getOpenFileName(form.Window(),
                                                QStringLiteral("Open Quantitative Precip Forecast (QPF) file"),
                                                RainDir(), QStringLiteral("Marovane QPF files(*.qpf);;All Files(*.*)"));
        }
        // Relative names of the program resolve against its folder again.
        if (!state.core.AppDir.isEmpty())
            QDir::setCurrent(state.core.AppDir);
        return path;
    }

    // LoadQPFFile: the latest forecast of the rain folder, or the file the
    // user picks while AskQPFFile is -1.
    void LoadQPF()
    {
        QString path;
        if (state.hydro.AskQPFFile == -1) {
            path = AskForFile();
            if (path.isEmpty()) {
                // A cancelled dialog loads nothing and says nothing.
                for (CountyRec& c : state.map.Counties)
                    c.RainAmounts = {};
                return;
            }
        } else {
            path = LatestQPFPath(state.core.AppDir);
        }
        // Decided from the path alone, before the read: 0 for the latest file, -1 for another one.
        // It reaches the state below only when it describes the forecast in memory, or when there
        // is none.
        const int16_t isOld = IsLatestQPFPath(path) ? 0 : -1;
        const bool loaded =
            LoadQPFFile(path, state.hydro, state.hydro.QPFLoaded, state.core, state.map.Counties, reporter);
        // The menu names the forecast that is drawn: a file that did not
        // load leaves the one shown before, and its caption, in place.
        if (loaded || state.hydro.QPFLoaded == 0)
            state.hydro.QPFIsOld = isOld;
        form.UpdateMenuChecks();
    }

    void LoadIfNeeded()
    {
        // A forecast already in memory is kept, even one the user picked. Otherwise AskQPFFile
        // goes to 0 first, so that showing a day never opens the file dialog.
        if (state.hydro.QPFLoaded == 0) {
            state.hydro.AskQPFFile = 0;
            LoadQPF();
        }
    }

    void DayToggle(int n)
    {
        // Choosing the day on show switches the rain off; choosing another one moves to it. With
        // day 2 shown, DayToggle(2) gives 0 and DayToggle(3) gives 3.
        if (state.hydro.RainDayShown == n) {
            state.hydro.RainDayShown = 0;
            form.UpdateMenuChecks();
        } else {
            const int16_t dayBefore = state.hydro.RainDayShown;
            const int16_t modeBefore = state.mainwindow.DisplayMode;
            state.hydro.RainDayShown = static_cast<int16_t>(n);
            state.mainwindow.DisplayMode = 1;
            form.UpdateMenuChecks();
            // The old day and mode were saved above, before this call, because it can fail and the
            // click must then leave no trace.
            LoadIfNeeded();
            if (state.hydro.QPFLoaded == 0) {
                // No forecast: the day checks stay as they were.
                state.hydro.RainDayShown = dayBefore;
                state.mainwindow.DisplayMode = modeBefore;
                if (dayBefore == 0)
                    for (const char* item : {"mainmenu_Rain_DisplayHPCDay1", "mainmenu_Rain_DisplayHPCDay2",
                                             "mainmenu_Rain_DisplayHPCDay3", "mainmenu_DisplayMode_HPC"})
                        Menu().Check(QLatin1String(item), false);
                form.UpdateMenuChecks();
                return;
            }
        }
        form.PlotStormOnMap();
    }

    // Opens the list of counties with rain, for all counties or the local ones. The list needs a
    // day to show, so with the rain off it starts at day 1; a day already chosen stays.
    void RainList(bool localOnly)
    {
        if (state.hydro.RainDayShown == 0)
            state.hydro.RainDayShown = 1;
        form.UpdateMenuChecks();
        LoadIfNeeded();
        StopAnimation();
        state.mainwindow.DisplayMode = 1;
        form.UnloadModelessForms();
        state.hydro.LocalOnlyRain = localOnly ? -1 : 0;
        // Must follow UnloadModelessForms. A rain list closed by that call runs OnClosed, which
        // sets this same request to 0 and takes the busy pointer away; set earlier, both would be
        // lost.
        state.mainwindow.PrintRequest = kPrintRainList;
        form.Window()->setCursor(Qt::WaitCursor);

        QPFEffectsSource src;
        ProgramState* st = &state;
        Impl* self = this;
        // The redraw comes before the county test, so Transform() works from the extent and size
        // the redraw leaves behind.
        src.Compute = [self](bool redrawMap) {
            if (redrawMap)
                self->form.PlotStormOnMap();
            // Without a forecast the polygon test is skipped, but the list still opens and fills
            // from the counties as they are.
            if (self->state.hydro.QPFLoaded == -1)
                IsInQPFPolygon(self->state.hydro.QPF, self->Transform(), self->state.map.Counties);
        };
        // This callback and those below read the state when the form calls them. That is why a
        // change of day or of All/Local made in the open window shows up at its next fill.
        src.Rows = [st] {
            return RainListRows(st->map.Counties, st->map.States, st->hydro.LocalOnlyRain == -1,
                                ResultGrid::PlainBack());
        };
        src.Headings = [st] { return RainListHeadings(st->hydro.QPF); };
        src.Sample = [st] { return st->hydro.QPF.Sample; };
        src.CountyCount = [st] { return static_cast<int>(st->map.Counties.size()); };
        src.LocalOnly = [st] { return st->hydro.LocalOnlyRain == -1; };
        src.SetLocalOnly = [st](bool local) { st->hydro.LocalOnlyRain = local ? -1 : 0; };
        src.DayShown = [st] { return static_cast<int>(st->hydro.RainDayShown); };
        src.SetDayShown = [st](int day) { st->hydro.RainDayShown = static_cast<int16_t>(day); };
        src.SetGridRowCount = [st](int rows) { st->hydro.GridRowCount = rows; };
        src.RestoreCursor = [self] { self->form.Window()->unsetCursor(); };
        src.BusyCursor = [self] { self->form.Window()->setCursor(Qt::WaitCursor); };
        auto* f = new QPFEffectsForm(form.Window(), state.mainwindow.ListWindowLeft, std::move(src));
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        // The request is cleared only while it is still this list's own. If another list has set
        // its code since, closing this one must not cancel it.
        f->OnClosed = [st, self] {
            if (st->mainwindow.PrintRequest == kPrintRainList)
                st->mainwindow.PrintRequest = 0;
            // Closed before its first fill: the busy pointer goes with it.
            self->form.Window()->unsetCursor();
        };
        rainList = f;
        f->show();
    }

    void LoadOld()
    {
        // Sends LoadQPF to the file dialog. The other loads in these commands set the flag to 0
        // before they start, so the choice does not carry over to them.
        state.hydro.AskQPFFile = -1;
        form.UnloadModelessForms();
        LoadQPF();
        state.hydro.RainDayShown = 1;
        state.mainwindow.DisplayMode = 1;
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }

    void ReloadLatest()
    {
        state.hydro.RainDayShown = 1;
        state.mainwindow.DisplayMode = 1;
        // Without this the forecast held so far would still count as loaded while the latest one
        // is read. It is needed because "reload" must read the file even when a forecast is in
        // memory.
        state.hydro.QPFLoaded = 0;
        state.hydro.AskQPFFile = 0;
        LoadQPF();
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }

    // --- river gages ---

    void LoadGageConfig()
    {
        // With no program folder yet, the method returns without setting the flag, so a later
        // LoadRiverGageConfig call can still do the read.
        if (gageConfigRead || state.core.AppDir.isEmpty())
            return;
        // Set before the read, so a configuration that fails to load is reported once and not
        // tried again on each call.
        gageConfigRead = true;
        GetRiverGageConfig(state.core.AppDir, QDate::currentDate(), Rivers(), state.hydro.RiverGageConfigLoaded,
                           reporter);
    }

    // The online check itself: the tool set by SetGageDataCheck, else the
    // download subsystem's one-file check. A completed check stamps its time;
    // either way the splash learns that it has ended.
    void RunGageCheck()
    {
        RiverState& r = Rivers();
        // A check installed by SetGageDataCheck takes over completely: this method then neither
        // stamps the time nor clears GageCheckBusy, so the tool has to do both itself.
        if (gageCheckStart) {
            gageCheckStart();
            return;
        }
        const auto& check = form.Neighbours().RunOnlineCheck;
        // A check ended by the splash's Close leaves the time unstamped, so
        // the next switch-on tries again; the stage file on disk is read.
        if (check && check(ProgramHost::OnlineDataCheck::RiverGage))
            r.LastGageCheckTime = QDateTime::currentDateTime();
        // The splash was given this variable in RunSplash; clearing it is the end signal, also
        // when no check is installed or the check failed.
        r.GageCheckBusy = 0;
    }

    void RunSplash()
    {
        if (splashRunner) {
            splashRunner();
            return;
        }
        RiverState& r = Rivers();
        // Close ends the check under way: the tool's own cancel, else the
        // download commands' (their check runs off this thread).
        std::function<void()> cancel = gageCheckCancel;
        // The download cancel is used only when the download check is too. A start hook without a
        // cancel hook leaves the cancel empty, since stopping a download would not stop that
        // tool's check.
        if (!cancel && !gageCheckStart)
            cancel = [this] {
                if (const auto& cancelCheck = form.Neighbours().CancelOnlineCheck)
                    cancelCheck();
            };
        // The cancel is moved into the splash, so it must not be used after this line.
        RiverGageSplash splash(form.Window(), r.GageCheckBusy, {}, std::move(cancel));
        // The check starts once the notice is on the screen.
        QTimer::singleShot(100, &splash, [this] { RunGageCheck(); });
        // Blocks until the notice closes, and its event loop is what lets the timer above fire.
        // The timer is tied to the splash, so a notice gone within the 100 ms starts no check.
        splash.exec();
    }

    // LoadRiverGageData: the online check when it is due, then the stage file.
    void LoadGageData()
    {
        RiverState& r = Rivers();
        // The request flag is up only while the splash runs. When the last check is recent enough,
        // the splash does not appear at all.
        if (RiverGageCheckDue(r, QDateTime::currentDateTime())) {
            r.GageDataRequest = -1;
            RunSplash();
            r.GageDataRequest = 0;
        }
        // Read in every case, also after a cancelled or failed check, so the gages show what is on
        // disk.
        ReadRiverStageFile(RiverStagePath(state.core.AppDir), r, reporter);
    }

    void LoadShapes()
    {
        LoadRiversAndLakes(state.core.AppDir, state.hydro.RiverGageConfigLoaded, Rivers().Shapes, reporter);
    }

    // Returns the picked gage, or null when none is picked. The pointer goes into the vector and
    // becomes invalid when the gages are loaded again, so callers should ask anew instead of
    // keeping it.
    const RiverGageRec* SelectedGage()
    {
        const RiverState& r = Rivers();
        const int sel = r.SelRiverGage;
        // Gages are numbered from 1 and the number is used directly as the index, so slot 0 is not
        // a gage. With a count of 5 the vector needs 6 entries for gage 5 to be accepted; with 5
        // entries the result is null.
        if (sel < 1 || sel > r.RiverGageCount || sel >= static_cast<int>(r.RiverGages.size()))
            return nullptr;
        return &r.RiverGages[static_cast<size_t>(sel)];
    }

    void ShowGageBrowser()
    {
        RiverGageFormSource src;
        Impl* self = this;
        // Asked for at each use, so an open browser follows a new pick on the map once it is
        // refreshed.
        src.Gage = [self] { return self->SelectedGage(); };
        src.Slot = [self] { return static_cast<int>(self->Rivers().SelRiverGage); };
        src.TimeLabels = [self](const QString& stamp, GageTimeLabels& labels) {
            const Config2Settings& z = self->state.core.Settings.Config2;
            // The stamp has no year: the one that puts it nearest before now.
            const QDateTime now = QDateTime::currentDateTimeUtc();
            // No value comes back for a stamp that cannot be read; the current UTC year then
            // stands in for it below.
            const std::optional<QDateTime> t = GageDataTime(stamp, now);
            return GetGageTimes(stamp, GageStampKind::River, z.TimeZoneCode, z.UserTZOffset, z.UserTZLabel,
                                t ? t->date().year() : now.date().year(), self->state.core.Time, labels,
                                self->reporter);
        };
        src.AgeHours = [self](const QString& dataTime) {
            return GageDataAgeHours(dataTime, QDateTime::currentDateTimeUtc());
        };
        src.AppDir = [self] { return self->state.core.AppDir; };
        src.Beep = [self] { self->reporter.Beep(); };
        // The picture is copied into the inner callback, so the print dialog can ask for it after
        // this call has returned. With no print dialog installed, nothing happens.
        src.Print = [self](const QImage& picture) {
            if (const auto& print = self->form.Neighbours().OpenDisplayPictureDialog)
                print(kRiverGageGraph, [picture] { return picture; });
        };
        src.ShowMap = [self](const QString& file, QWidget* owner) {
            // Covers the time the picture takes to load. The viewer's constructor removes the
            // override pointer again, so there is no matching restore here.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            GageViewerForm viewer(owner, self->form.DockedListPosition(), file, self->reporter);
            viewer.exec();
        };
        // The main window is the parent, and closing the browser deletes it. The callbacks in src
        // hold a plain pointer to this Impl, so the browser must not be used after HydroCommands
        // is gone.
        auto* f = new RiverGageForm(form.Window(), form.DockedListPosition(), std::move(src));
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        gageForm = f;
        f->show();
        f->DoRiverGraph();
    }

    // Item 6 and the right button of the flood tool: the gage display on or off.
    void ToggleGageDisplay()
    {
        form.UnloadModelessForms();
        // Switching off keeps the gage data and the shapes in memory; only the flag changes.
        if (state.hydro.FloodMode == -1) {
            state.hydro.FloodMode = 0;
        } else {
            // Stage data is worth loading only when the gage configuration was read. The rivers
            // and lakes are loaded either way.
            if (state.hydro.RiverGageConfigLoaded == -1)
                LoadGageData();
            LoadShapes();
            state.mainwindow.DisplayMode = 1;
            state.hydro.FloodMode = -1;
            // River gages and tide gages are never picked at once.
            if (state.hydro.NOAATideGagesShown == -1)
                state.hydro.NOAATideGagesShown = 0;
        }
        form.SetMapBoundaries(0);
        form.UpdateMenuChecks();
        form.DoStandardPlot();
    }

    // --- flood outlook ---

    QString AskForRFOFile()
    {
        // Works like AskForFile but with its own chooser, so replacing one dialog leaves the other
        // in place.
        QString path;
        if (rfoChooser) {
            path = rfoChooser(RainDir());
        } else {
            path = QFileDialog::getOpenFileName(form.Window(), QStringLiteral("Open River Flood Outlook (RFO) file"),
                                                RainDir(), QStringLiteral("Marovane RFO files(*.rfo);;All Files(*.*)"));
        }
        if (!state.core.AppDir.isEmpty())
            QDir::setCurrent(state.core.AppDir);
        return path;
    }

    // LoadRFOFile: the latest outlook of the rain folder, or the file the
    // user picks while AskRFOFile is -1 (a cancelled dialog loads nothing).
    void LoadRFO()
    {
        QString path;
        if (Rivers().AskRFOFile == -1) {
            path = AskForRFOFile();
            // Returns before anything is changed, so the outlook in memory and its menu caption
            // stay.
            if (path.isEmpty())
                return;
        } else {
            path = LatestRFOPath(state.core.AppDir);
        }
        state.hydro.RFOFileIsOld = IsLatestRFOPath(path) ? 0 : -1;
        form.UpdateMenuChecks();
        LoadRFOFile(path, Rivers(), state.hydro.RFOLoaded, static_cast<int>(state.map.Counties.size()), reporter);
        if (!state.core.AppDir.isEmpty())
            QDir::setCurrent(state.core.AppDir);
    }

    // Changes the state only. The callers refresh the menu and redraw once they have finished, so
    // the map is not drawn twice.
    void OutlookOn()
    {
        Menu().Check(QStringLiteral("mainmenuFlood(1)"), true);
        state.hydro.FloodOutlookShown = -1;
        state.mainwindow.DisplayMode = 1;
    }

    void LoadRFOIfNeeded()
    {
        // An outlook the user picked is kept as well. Item 3 puts AskRFOFile back to 0 when it
        // ends, so a load started here after it takes the latest file.
        if (state.hydro.RFOLoaded == 0)
            LoadRFO();
    }

    // Runs one entry of the flood menu. Most entries share the refresh and redraw at the end, and
    // the host may well be drawing the outlook that a case has just loaded, so loading comes
    // first.
    void FloodItem(int index)
    {
        switch (index) {
            case 1:
                if (Menu().Checked(QStringLiteral("mainmenuFlood(1)"))) {
                    Menu().Check(QStringLiteral("mainmenuFlood(1)"), false);
                    state.hydro.FloodOutlookShown = 0;
                } else {
                    // Saved before OutlookOn sets the mode to 1, so a failed load can restore it.
                    // A failure still goes on to the common redraw.
                    const int16_t modeBefore = state.mainwindow.DisplayMode;
                    OutlookOn();
                    LoadRFOIfNeeded();
                    if (state.hydro.RFOLoaded == 0) {
                        // No outlook: no check mark and no legend.
                        Menu().Check(QStringLiteral("mainmenuFlood(1)"), false);
                        state.hydro.FloodOutlookShown = 0;
                        state.mainwindow.DisplayMode = modeBefore;
                    }
                }
                break;
            case 2:
                StopAnimation();
                state.mainwindow.DisplayMode = 1;
                form.UnloadModelessForms();
                OutlookOn();
                LoadRFOIfNeeded();
                // Comes after UnloadModelessForms, because lists closed there may clear the
                // request. It is also set when an open flood list is merely brought forward, so
                // printing then turns to that list.
                state.mainwindow.PrintRequest = kPrintFloodList;
                // show() does not wait for the window to close, so the menu refresh and the redraw
                // below still follow at once.
                ShowFloodList();
                break;
            case 3:
                // Held at -1 just for this one load, so that later loads do not open the dialog.
                Rivers().AskRFOFile = -1;
                form.UnloadModelessForms();
                LoadRFO();
                OutlookOn();
                Rivers().AskRFOFile = 0;
                break;
            case 4:
                Rivers().AskRFOFile = 0;
                form.UnloadModelessForms();
                // Reads the file even when an outlook is loaded, unlike LoadRFOIfNeeded; that is
                // what makes this entry a reload.
                LoadRFO();
                OutlookOn();
                break;
            case 6:
                ToggleGageDisplay();
                return;  // it redraws itself
            default:
                break;
        }
        form.UpdateMenuChecks();
        form.DoStandardPlot();
    }

    void ShowFloodList()
    {
        // The flood list is not among the windows the other lists close:
        // an open one comes forward as it is, computed from the outlook it
        // was opened on, until its Update.
        if (floodList) {
            floodList->show();
            floodList->raise();
            return;
        }
        // Set after the test for an open list. That list is not computed again when it comes
        // forward, so nothing would take the busy pointer away.
        form.Window()->setCursor(Qt::WaitCursor);
        FloodEffectsSource src;
        ProgramState* st = &state;
        Impl* self = this;
        // The first fill redraws the map before the counties are tested; an Update passes false
        // and goes straight to the test, with a transform of the map as it is then.
        src.Compute = [self](bool redrawMap) {
            if (redrawMap)
                self->form.PlotStormOnMap();
            AssignFloodOutlookToCounties(self->Rivers(), self->Transform(), self->state.map.Counties);
        };
        src.Rows = [st] {
            return FloodListRows(st->hydro.rivers, st->map.Counties, st->map.States,
                                 st->hydro.rivers.FloodLocalOnly == -1, ResultGrid::PlainBack());
        };
        src.NoFlooding = [st] { return st->hydro.rivers.Outlook.NoFlooding == -1; };
        src.Caption = [st] { return FloodListCaption(st->hydro.rivers.Outlook); };
        src.CountyCount = [st] { return static_cast<int>(st->map.Counties.size()); };
        src.LocalOnly = [st] { return st->hydro.rivers.FloodLocalOnly == -1; };
        // Stores the choice without computing anything. Rows reads it at the next fill.
        src.SetLocalOnly = [st](bool local) { st->hydro.rivers.FloodLocalOnly = local ? -1 : 0; };
        src.SetGridRowCount = [st](int rows) { st->hydro.GridRowCount = rows; };
        src.RestoreCursor = [self] { self->form.Window()->unsetCursor(); };
        src.BusyCursor = [self] { self->form.Window()->setCursor(Qt::WaitCursor); };
        auto* f = new FloodEffectsForm(form.Window(), state.mainwindow.ListWindowLeft, std::move(src));
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        // Does the same as for the rain list: it gives up the print request if it is still this
        // list's, and removes a busy pointer left by a window closed before its first fill.
        f->OnClosed = [st, self] {
            if (st->mainwindow.PrintRequest == kPrintFloodList)
                st->mainwindow.PrintRequest = 0;
            self->form.Window()->unsetCursor();
        };
        floodList = f;
        f->show();
    }
};

HydroCommands::HydroCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                             const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    // The callbacks below hold this plain pointer, not a share in the ownership. It stays the same
    // for the life of HydroCommands, and the callbacks must not be called after that.
    Impl* d = d_.get();
    // May run before the loaders are assigned, because its handlers look them up in Neighbours()
    // at the time of the click.
    ConnectRainAndFloodDisplays(form, state, onAction, onButton);
    form.Neighbours().LoadQPFFile = [d] { d->LoadQPF(); };
    onAction(QStringLiteral("mainmenu_Rain_DisplayHPCDay1"), [d] { d->DayToggle(1); });
    onAction(QStringLiteral("mainmenu_Rain_DisplayHPCDay2"), [d] { d->DayToggle(2); });
    onAction(QStringLiteral("mainmenu_Rain_DisplayHPCDay3"), [d] { d->DayToggle(3); });
    onAction(QStringLiteral("mainmenu_Rain_Affected"), [d] { d->RainList(false); });
    onAction(QStringLiteral("mainmenu_Rain_AffectedLocal"), [d] { d->RainList(true); });
    onAction(QStringLiteral("mainmenu_Rain_LoadHPCFcst"), [d] { d->LoadOld(); });
    onAction(QStringLiteral("mainmenu_Rain_ReloadLatest"), [d] { d->ReloadLatest(); });

    // The flood outlook and the river gage display.
    form.Neighbours().LoadRFOFile = [d] { d->LoadRFO(); };
    form.Neighbours().LoadRiverGageData = [d] { d->LoadGageData(); };
    form.Neighbours().LoadRiversAndLakes = [d] { d->LoadShapes(); };
    ProgramHost::RightPickHooks& picks = form.PickHooks();
    picks.GetRiverGageClicked = [d](float lon, float lat) { return GetRiverGageClicked(lon, lat, d->Rivers()) != 0; };
    picks.RiverGageFormVisible = [d] { return d->gageForm && d->gageForm->isVisible(); };
    // The window may have been closed since the pick began, so the pointer is tested at the call.
    picks.RiverGageFormRefresh = [d] {
        if (d->gageForm)
            d->gageForm->RiverGageFormRefresh();
    };
    picks.ShowRiverGageGraph = [d] { d->ShowGageBrowser(); };
    // Items the menu layout does not hold are left out.
    for (int index : {1, 2, 3, 4, 6}) {
        const QString name = QStringLiteral("mainmenuFlood(%1)").arg(index);
        if (form.Action(name))
            onAction(name, [d, index] { d->FloodItem(index); });
    }
    // A first attempt; without a program folder it does nothing and LoadRiverGageConfig can repeat
    // it later.
    d->LoadGageConfig();
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
HydroCommands::~HydroCommands() = default;

void HydroCommands::CloseResultWindows()
{
    // The member is cleared before close(), so code that runs during the closing already finds no
    // rain list. The local pointer keeps the window reachable for the call itself.
    if (d_->rainList) {
        QPFEffectsForm* f = d_->rainList.data();
        d_->rainList.clear();
        f->close();
    }
    // Follows the same order as above. The flood list is not touched, since it stays open when
    // other results replace each other.
    if (d_->gageForm) {
        RiverGageForm* f = d_->gageForm.data();
        d_->gageForm.clear();
        f->close();
    }
}

void HydroCommands::LoadRiverGageConfig()
{
    d_->LoadGageConfig();
}

RiverGageForm* HydroCommands::GageBrowser() const
{
    return d_->gageForm.data();
}

FloodEffectsForm* HydroCommands::FloodList() const
{
    // Null once the user has closed the list, so callers have to test it each time.
    return d_->floodList.data();
}

void HydroCommands::SetRFOFileChooser(FileChooser chooser)
{
    // An empty chooser brings the normal file dialog back.
    d_->rfoChooser = std::move(chooser);
}

void HydroCommands::SetGageDataCheck(std::function<void()> start, std::function<void()> cancel)
{
    // The two belong together: with a start but no cancel, closing the splash has nothing to stop
    // the check with.
    d_->gageCheckStart = std::move(start);
    d_->gageCheckCancel = std::move(cancel);
}

void HydroCommands::SetGageSplashRunner(std::function<void()> run)
{
    // Replaces the whole splash, including the timer that starts the check. A runner that wants
    // the check has to start it itself.
    d_->splashRunner = std::move(run);
}

QPFEffectsForm* HydroCommands::RainList() const
{
    return d_->rainList.data();
}

void HydroCommands::SetFileChooser(FileChooser chooser)
{
    d_->chooser = std::move(chooser);
}

std::optional<PrintableList> HydroCommands::ListForPrint(int printCode) const
{
    // There are three outcomes. Code 11 with the rain list open gives its grid and title; the same
    // code with the list closed gives a PrintableList that is present but empty; an unknown code
    // such as 5 gives nullopt. A caller can so tell "nothing open" from "not one of these lists".
    if (printCode == 11) {
        QPFEffectsForm* w = RainList();
        return w ? PrintableList{w->Grid(), w->windowTitle()} : PrintableList{};
    }
    if (printCode == 20) {
        FloodEffectsForm* w = FloodList();
        return w ? PrintableList{w->Grid(), w->windowTitle()} : PrintableList{};
    }
    return std::nullopt;
}

void HydroCommands::InstallPlotLayers(PlotLayerRegistry& layers)
{
    // The layers are given the same hydro state that the commands change, not one of their own.
    InstallHydroLayers(layers, d_->state.hydro);
}
