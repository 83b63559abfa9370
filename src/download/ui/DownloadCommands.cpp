/*
 * Connects the main window's download menu items, tool button and hidden online checks to the code
 * that runs them. The constructor puts entry points into the host's neighbour services; the menu
 * and button handlers call through those entries at click time, so a replaced entry takes effect
 * at once. Each window or check gets its own transfer, wrapped to run on a worker thread, and
 * reports back through hooks that load storms, reset loaded-data flags and redraw the map. Windows
 * are modal and block until closed, while a check is tracked by a pointer so that it can be
 * cancelled from outside.
 */
#include "download/ui/DownloadCommands.h"

#include <QAbstractButton>
#include <QTimer>

#include "core/Basin.h"
#include "core/Reporter.h"
#include "download/AutoDownloadRun.h"
#include "download/BackgroundFtpTransfer.h"
#include "download/CurlFtpTransfer.h"
#include "download/FtpTransfer.h"
#include "download/ui/AutoDownloadForm.h"
#include "download/ui/DownloadSetupForm.h"
#include "download/ui/FTPForm.h"
#include "state/ProgramState.h"
#ifdef MAROVANE_HAVE_TIDES
#include "hydro/TideConfig.h"
#endif

// Holds the work behind the public class. The host, state and reporter are references, so the Impl
// owns only the factory and the pointer to a running check.
struct DownloadCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;
    std::function<std::unique_ptr<FtpTransfer>()> factory;

    std::unique_ptr<FtpTransfer> MakeTransfer()
    {
        // An empty factory means the libcurl client. The choice is made at each call, so a factory
        // set later applies from the next window or check on.
        if (factory)
            return factory();
        return std::make_unique<CurlFtpTransfer>();
    }

    // The download buttons of the fixed and the floating tool bar.
    void SetDownloadButtons(bool pressed)
    {
        // The menu model and the real buttons are set together; changing only one would leave the
        // stored state and the visible button disagreeing.
        MenuModel& m = state.mainwindow.Menu;
        m.Check(QStringLiteral("DownloadBtn"), pressed);
        m.Check(QStringLiteral("FloatingToolBar3.DownloadBtn"), pressed);
        if (QAbstractButton* b = form.ControlButton(QStringLiteral("DownloadBtn")))
            b->setChecked(pressed);
        for (QAbstractButton* b : form.FloatingButtons(QStringLiteral("DownloadBtn")))
            b->setChecked(pressed);
    }

    void SwitchOverlayListsOff()
    {
        const MenuModel& m = state.mainwindow.Menu;
        const ProgramHost::NeighbourServices& n = form.Neighbours();
        // Both click services are required: with either one missing, neither list is touched.
        if (!n.ClickOverlayStormButton || !n.ClickOverlayAdvyButton)
            return;
        // The bold mark stands for a list that is on. An unknown item counts as off, so it is not
        // clicked.
        auto bold = [&m](const char* name) {
            const UiItemState* s = m.Find(QLatin1String(name));
            return s && s->Bold;
        };
        if (bold("OverlayStormBtn"))
            n.ClickOverlayStormButton();
        // The mark is looked up after the first click has run, so a change made by that click is
        // taken into account here.
        if (bold("OverlayAdvyBtn"))
            n.ClickOverlayAdvyButton();
    }

    bool LoadStormFile(const QString& path)
    {
        // A refused file returns before the overlay is saved, so the overlay save never records a
        // storm that failed to load.
        if (!form.LoadStorm(path))
            return false;
        // Saving is optional: without the service the load still counts as successful.
        if (const auto& save = form.Neighbours().SaveCurrentAsOverlay)
            save();
        return true;
    }

    void ApplyBasin()
    {
        CoreState& core = state.core;
        // The parameters in the state are filled from ActiveBasin before the host applies them, so
        // callers must set ActiveBasin first.
        SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir);
        form.ApplyBasin();
    }

    // previousBasin comes from the caller: the automatic window's hook passes ActiveBasin as it
    // stands at the call, the FTP window supplies its own value.
    void ShowStormOfBasin(int basin, int previousBasin)
    {
        if (previousBasin != basin)
            state.history.OverlaySetupDone = 0;
        // A number outside 1 to kBasinCount falls back to 1, so 0 becomes basin 1. The basin must
        // be applied before the boundaries are set, and the plot comes last to draw with all of
        // it.
        state.core.ActiveBasin = basin >= 1 && basin <= kBasinCount ? basin : 1;
        ApplyBasin();
        form.SetMapBoundaries(6);
        state.mainwindow.DisplayMode = 1;
        form.UpdateMenuChecks();
        form.DoStandardPlot();
    }

    void LoadRain()
    {
        state.hydro.AskQPFFile = 0;
        if (form.Neighbours().LoadQPFFile)
            form.Neighbours().LoadQPFFile();
    }

    void ShowRainDay1()
    {
        state.hydro.RainDayShown = 1;
        if (QAbstractButton* b = form.ControlButton(QStringLiteral("HPCRainBtn")))
            b->setProperty("helpContextId", 830);
        state.mainwindow.DisplayMode = 1;
        // A forecast already in memory is drawn as it is; the file is read only when the loaded
        // flag is 0.
        if (state.hydro.QPFLoaded == 0)
            LoadRain();
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }

    void ShowFloodOutlook()
    {
        state.mainwindow.DisplayMode = 1;
        state.hydro.FloodOutlookShown = -1;
        if (state.hydro.RFOLoaded == 0 && form.Neighbours().LoadRFOFile)
            form.Neighbours().LoadRFOFile();
        state.mainwindow.Menu.Check(QStringLiteral("mainmenuFlood(1)"), true);
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }

    void ShowDownloadSetup(QWidget* owner)
    {
        DownloadSetupForm setup(owner, state.core.Settings.DownloadProfile, state.download.UseMainSite);
        setup.exec();
    }

    bool ShowText(QWidget* owner, const QString& text)
    {
        // False when there is no viewer or the viewer declines, which tells the window to show the
        // text itself.
        const auto& show = form.Neighbours().ShowTextInViewer;
        return show && show(owner, text);
    }

    // The download windows run their transfers on a worker thread, as the
    // online checks do: a slow or silent site keeps no click or key from the
    // window, and its Exit or close box ends the transfer under way.
    void ShowAutoDownload()
    {
        // Declared before the window, so it is destroyed after it: the window borrows the transfer
        // for its whole life.
        BackgroundFtpTransfer ftp(MakeTransfer());
        AutoDownloadForm::Hooks h;
        h.SwitchOverlayListsOff = [this] { SwitchOverlayListsOff(); };
        h.SetDownloadButtons = [this](bool pressed) { SetDownloadButtons(pressed); };
        h.PlotStormOnMap = [this] { form.PlotStormOnMap(); };
        h.LoadStormFile = [this](const QString& path) { return LoadStormFile(path); };
        h.ShowStormOfBasin = [this](int basin) { ShowStormOfBasin(basin, state.core.ActiveBasin); };
        h.ShowRainDay1 = [this] { ShowRainDay1(); };
        h.ShowFloodOutlook = [this] { ShowFloodOutlook(); };
        h.ShowHelp = [this](int topic) { form.ShowHelpTopic(topic); };
        h.TideAnomaliesFetched = [this] { ReloadTideAnomalies(); };
#ifdef MAROVANE_HAVE_TRAFFIC
        // A fetched traffic forecast is read again at its next use.
        h.TrafficFileFetched = [this] { state.traffic.ETISTrafficLoaded = 0; };
        // Without traffic support this hook and the one before it stay empty.
        h.ShowTrafficForecast = [this] {
            if (const auto& show = form.Neighbours().ShowLatestTrafficForecast)
                show();
        };
#endif
        // The hooks are moved into the window's constructor, before its address is known. They
        // capture this pointer by reference and read it when called, by which time it is set.
        AutoDownloadForm* shown = nullptr;
        h.ShowProfileSetup = [this, &shown] { ShowDownloadSetup(shown); };
        h.ShowText = [this, &shown](const QString& text) { return ShowText(shown, text); };
        AutoDownloadForm window(form.Window(), state, ftp, reporter, std::move(h));
        shown = &window;
        window.exec();
        form.UpdateMenuChecks();
    }

    void ShowFTP()
    {
        BackgroundFtpTransfer ftp(MakeTransfer());
        FTPForm::Hooks h;
        h.SwitchOverlayListsOff = [this] { SwitchOverlayListsOff(); };
        h.SetDownloadButtons = [this](bool pressed) { SetDownloadButtons(pressed); };
        h.UpdateMenuChecks = [this] { form.UpdateMenuChecks(); };
        h.PlotStormOnMap = [this] { form.PlotStormOnMap(); };
        h.ApplyBasin = [this] { ApplyBasin(); };
        h.LoadStormFile = [this](const QString& path) { return LoadStormFile(path); };
        h.ShowStormOfBasin = [this](int basin, int previous) { ShowStormOfBasin(basin, previous); };
        // Unlike the rain display of the automatic window, this reads the file even when a
        // forecast is already loaded, so that the fetched one replaces it.
        h.LoadFetchedRain = [this] {
            state.mainwindow.DisplayMode = 1;
            LoadRain();
            form.UpdateMenuChecks();
            form.PlotStormOnMap();
        };
        h.TideAnomaliesFetched = [this] { ReloadTideAnomalies(); };
#ifdef MAROVANE_HAVE_TRAFFIC
        h.TrafficFileFetched = [this] { state.traffic.ETISTrafficLoaded = 0; };
#endif
        FTPForm window(form.Window(), state, ftp, reporter, std::move(h));
        window.exec();
        form.UpdateMenuChecks();
    }

    // The anomalies in memory are written back at exit: after a download
    // they are read from the fetched files first.
    void ReloadTideAnomalies()
    {
#ifdef MAROVANE_HAVE_TIDES
        // Tide data not yet loaded has nothing to refresh. The leading colons are needed because
        // this method hides the free function of the same name.
        if (state.hydro.tides.ConfigLoaded)
            ::ReloadTideAnomalies(state.hydro.tides, state.core.AppDir);
#endif
    }

    // The one-file checks run behind a notice window: the transfer goes on
    // a worker thread so that the notice stays live and its Close can end
    // the check. A check the user ended says nothing more about it.
    bool RunCheck(OnlineCheckKind kind)
    {
        // Events are handled while a check waits, so a second request can arrive in the middle of
        // one. It gets false and leaves the first check running.
        if (runningCheck)
            return false;
        BackgroundFtpTransfer ftp(MakeTransfer());
        CheckReporter quiet(reporter, ftp);
        runningCheck = &ftp;
        AutoDownloadRun run(state, ftp, quiet, kind, true);
        // A cancel outweighs the outcome: a check that completed but was also cancelled returns
        // false.
        const bool done = run.Run() == AutoDownloadRun::Outcome::CheckDone && !ftp.Cancelled();
        // Cleared before the local transfer is destroyed, so a later cancel cannot reach a dead
        // object.
        runningCheck = nullptr;
        return done;
    }

    void CancelCheck()
    {
        if (runningCheck)
            runningCheck->Cancel();
    }

    // Passes messages on until the transfer is cancelled. The state is read at each call, so a
    // cancel in mid-run silences what follows, and a question is then answered no without being
    // shown.
    struct CheckReporter : Reporter {
        CheckReporter(Reporter& r, const BackgroundFtpTransfer& t) : inner(r), ftp(t) {}
        void Message(const QString& text, MsgIcon icon, const QString& title) override
        {
            if (!ftp.Cancelled())
                inner.Message(text, icon, title);
        }
        bool AskYesNo(const QString& text, const QString& title) override
        {
            return !ftp.Cancelled() && inner.AskYesNo(text, title);
        }
        void Beep() override { inner.Beep(); }
        Reporter& inner;
        const BackgroundFtpTransfer& ftp;
    };
    // Set only while RunCheck is active, and points to its local transfer. It serves both as the
    // busy mark and as the target for a cancel.
    BackgroundFtpTransfer* runningCheck = nullptr;
};

DownloadCommands::DownloadCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                                   const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    // The river gage and tide tools run their hidden online checks here.
    form.Neighbours().RunOnlineCheck = [this](OnlineDataCheck check) { return RunOnlineCheck(check); };
    form.Neighbours().CancelOnlineCheck = [this] { CancelOnlineCheck(); };
    Impl* d = d_.get();
    ProgramHost::NeighbourServices* n = &form.Neighbours();
    n->ShowAutoDownloadForm = [d] { d->ShowAutoDownload(); };
    n->ShowFTPForm = [d] { d->ShowFTP(); };
    n->ShowDownloadSetupForm = [d] { d->ShowDownloadSetup(d->form.Window()); };

    // The menu items and the DownloadBtn tool open the windows through the
    // entries above (another window may stand in for them).
    ProgramHost* host = &form;
    ProgramState* st = &state;
    // Calling an empty std::function throws, so a missing entry is skipped.
    auto call = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    // (R) the official forecast track goes back in place of an alternate one.
    // Ended through the host, so that every subsystem drops what it worked
    // out from the alternate track.
    auto restoreTrack = [host, st] {
        // The result tells the caller whether the track changed, so that menus and plot are
        // refreshed only when needed.
        if (st->whatif.AltTrackActive == 0)
            return false;
        host->LeaveAlternateTrack();
        st->plot.ComputedAdvy = 0;
        return true;
    };
    // The automatic download is shown again as long as it closes asking to
    // try the other site.
    auto autoDownload = [st, n] {
        // The flag is cleared before each showing, so an old request cannot repeat the loop. If
        // the first window leaves -1, the loop resets it to 0 and shows the window again; if that
        // one leaves 0, the loop ends.
        do {
            st->download.DownloadRetryOtherSite = 0;
            st->download.AutoLogon = 0;
            if (!n->ShowAutoDownloadForm)
                return;
            n->ShowAutoDownloadForm();
        } while (st->download.DownloadRetryOtherSite == -1);
    };
    onAction(QStringLiteral("mainmenuFile_DownloadByProfile"), autoDownload);
    form.SetAvailableWhen(QStringLiteral("mainmenuFile_DownloadByProfile"),
                          [n] { return static_cast<bool>(n->ShowAutoDownloadForm); });
    onAction(QStringLiteral("mainmenuFile_DownloadSetup"), [host, st, n, call] {
        // The animation is stopped and its flag cleared before the modal window opens, so the
        // timer does not tick behind it.
        host->AnimateTimer()->stop();
        st->mainwindow.AnimateRunning = false;
        call(n->ShowDownloadSetupForm);
    });
    form.SetAvailableWhen(QStringLiteral("mainmenuFile_DownloadSetup"),
                          [n] { return static_cast<bool>(n->ShowDownloadSetupForm); });
    // This item opens the FTP panel; the automatic download is connected to the DownloadByProfile
    // item.
    onAction(QStringLiteral("mainmenuFile_AutoDownload"), [host, restoreTrack, n, call] {
        if (restoreTrack()) {
            host->UpdateMenuChecks();
            host->DoStandardPlot();
        }
        call(n->ShowFTPForm);
    });
    form.SetAvailableWhen(QStringLiteral("mainmenuFile_AutoDownload"),
                          [n] { return static_cast<bool>(n->ShowFTPForm); });
    // The left button starts the automatic download and any other button opens the FTP panel. An
    // alternate track is ended first in both cases.
    onButton("DownloadBtn", [host, st, restoreTrack, autoDownload, n, call](Qt::MouseButton button) {
        host->FocusMap();
        if (restoreTrack()) {
            host->UpdateMenuChecks();
            host->DoStandardPlot();
        }
        if (button == Qt::LeftButton) {
            autoDownload();
        } else {
            st->download.AutoLogon = 0;
            call(n->ShowFTPForm);
        }
    });
    // One button opens either window, so both entries must be present.
    form.SetAvailableWhen(QStringLiteral("DownloadBtn"), [n] { return n->ShowAutoDownloadForm && n->ShowFTPForm; });
}

// Defined here because unique_ptr needs the complete Impl to delete it.
DownloadCommands::~DownloadCommands() = default;

// The download windows are modal: none is left open to close.
void DownloadCommands::CloseResultWindows() {}

void DownloadCommands::SetTransferFactory(std::function<std::unique_ptr<FtpTransfer>()> factory)
{
    d_->factory = std::move(factory);
}

void DownloadCommands::CancelOnlineCheck()
{
    d_->CancelCheck();
}

bool DownloadCommands::RunOnlineCheck(OnlineDataCheck check)
{
    // Any value other than RiverGage runs the tide check.
    return d_->RunCheck(check == OnlineDataCheck::RiverGage ? OnlineCheckKind::RiverGage : OnlineCheckKind::TideGage);
}
