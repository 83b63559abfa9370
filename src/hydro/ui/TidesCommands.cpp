#include "hydro/ui/TidesCommands.h"

#include <utility>

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "core/Startup.h"
#include "hydro/NOAATideData.h"
#include "hydro/NOAATideGraph.h"
#include "hydro/TideConfig.h"
#include "hydro/TidePrediction.h"
#include "hydro/ui/NOAATideForm.h"
#include "hydro/ui/RiverGageSplash.h"
#include "hydro/ui/TideForm.h"
#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_EVAC_WINDOWS
#include "evacuation/ui/EvacProgramInputs.h"
#endif

struct TidesCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;
    QPointer<NOAATideForm> browser;
    FileChooser chooser;
    std::function<void(TideForm&)> tideFormRunner;
    std::function<bool()> onlineCheck;
    QString markKey;  // the advisory the tide browser's closest-approach mark belongs to
    // The map pick has just tried to read the gage data: the drawing it
    // leads to does not try (and say why it failed) again.
    bool pickLoadTried = false;

    TideState& Tides() { return state.hydro.tides; }
    void StopAnimation()
    {
        form.AnimateTimer()->stop();
        state.mainwindow.AnimateRunning = false;
    }

    QString AskForFile(const QString& folder)
    {
        QString path;
        if (chooser)
            path = chooser(folder);
        else
            path = QFileDialog::getOpenFileName(form.Window(), QStringLiteral("Open NOAA Tides Data (.tid) file"),
                                                folder, QStringLiteral("NOAA Tide files(*.tid);;All Files(*.*)"));
        if (!state.core.AppDir.isEmpty())
            QDir::setCurrent(state.core.AppDir);
        return path;
    }

    // The online check of latest.tid behind the gage data notice, as the
    // river gages have it: the notice stays live while the check runs off
    // this thread, and its Close ends the check (the data on disk are read).
    bool CheckBehindSplash()
    {
        const ProgramHost::NeighbourServices& n = form.Neighbours();
        int16_t busy = 0;
        bool ran = false;
        RiverGageSplash splash(form.Window(), busy, {}, [&n] {
            if (n.CancelOnlineCheck)
                n.CancelOnlineCheck();
        });
        // The check starts once the notice is on the screen.
        QTimer::singleShot(100, &splash, [&] {
            ran = n.RunOnlineCheck(ProgramHost::OnlineDataCheck::TideGage);
            busy = 0;
        });
        splash.exec();
        return ran;
    }

    void LoadNOAA()
    {
        NOAATideLoadHooks hooks;
        hooks.OnlineCheck = [this] {
            bool ran = false;
            if (onlineCheck)
                ran = onlineCheck();
            else if (form.Neighbours().RunOnlineCheck)
                ran = CheckBehindSplash();
            if (ran)
                Tides().LastTideCheckTime = QDateTime::currentDateTime();
        };
        hooks.ChooseOldFile = [this](const QString& folder) { return AskForFile(folder); };
        LoadNOAATideData(Tides(), state.hydro, state.core.AppDir, hooks, reporter);
    }

    void LoadPositionsIfNeeded()
    {
        if (Tides().NOAATidePositionsLoaded == 0) {
            state.hydro.NOAATideLoadFull = 0;
            LoadNOAA();
        }
    }

    // What every way of showing the tide gages does first: the gage
    // positions are read when they are not yet, and the river gages go off
    // (river gages and tide gages are never picked at once). False when
    // there are no positions to show: the read has said why once, and the
    // river gages and the menu stay as they were.
    bool ReadyForGages()
    {
        LoadPositionsIfNeeded();
        if (Tides().NOAATidePositionsLoaded == 0) {
            form.UpdateMenuChecks();
            return false;
        }
        if (state.hydro.FloodMode == -1) {
            form.UnloadModelessForms();
            state.hydro.FloodMode = 0;
            form.UpdateMenuChecks();
            form.SetMapBoundaries(0);
            form.PlotStormOnMap();
        }
        return true;
    }

    // Tides menu item 0: "Show NOAA Tide Gages".
    void ToggleGages()
    {
        if (state.hydro.NOAATideGagesShown == -1) {
            state.hydro.NOAATideGagesShown = 0;
        } else {
            if (!ReadyForGages())
                return;
            if (state.hydro.NOAATideDataLoaded == 0) {
                state.hydro.NOAATideLoadFull = -1;
                LoadNOAA();
            }
            state.hydro.NOAATideGagesShown = -1;
        }
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }

    // Item 2: "Load OLD NOAA Tide Data".
    void LoadOld()
    {
        LoadPositionsIfNeeded();
        state.hydro.NOAATideDataLoaded = 0;
        state.hydro.LoadOldTideFile = -1;
        state.hydro.NOAATideLoadFull = -1;
        LoadNOAA();
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }

    // Item 3: "Reload LATEST  NOAA Tide Data".
    void ReloadLatest()
    {
        // The gages come on with the data, so this needs what showing them
        // needs: gages that a right click can reach.
        if (!ReadyForGages())
            return;
        state.hydro.LoadOldTideFile = 0;
        state.hydro.NOAATideLoadFull = -1;
        state.hydro.NOAATideDataLoaded = 0;
        LoadNOAA();
        state.hydro.NOAATideGagesShown = -1;
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }

    void Print(int graph, const QImage& picture)
    {
        if (const auto& print = form.Neighbours().OpenDisplayPictureDialog)
            print(graph, [picture] { return picture; });
    }

    void ShowBrowser()
    {
        NOAATideFormHooks hooks;
        hooks.LoadNOAATideDataIfNeeded = [this] {
            if (state.hydro.NOAATideDataLoaded == 0 && !std::exchange(pickLoadTried, false))
                LoadNOAA();
        };
        hooks.Draw = [this](QPainter& p, QSize size, NOAATideBrowserState& st, NOAATideValueTexts& texts) {
            const Config2Settings& cfg = state.core.Settings.Config2;
            NOAATideGraphInputs in{Tides(),
                                   std::span<CountyRec>(state.map.Counties),
                                   state.track,
                                   state.core.FiveDayMode == -1,
                                   state.core.Time,
                                   cfg.TimeZoneCode,
                                   cfg.UserTZOffset,
                                   cfg.UserTZLabel,
                                   QDateTime::currentDateTimeUtc(),
                                   AdvisoryKey(),
                                   &markKey};
            return DoNOAATideGraph(p, size, in, st, texts, reporter);
        };
        hooks.Print = [this](const QImage& img) { Print(4, img); };
        hooks.DockedTopLeft = [this] { return form.DockedListPosition(); };
        // The window draws its graph once, as it is made.
        auto* f = new NOAATideForm(form.Window(), std::move(hooks));
        if (!f->HasGraph()) {
            // Nothing to show (the drawing has said why): no empty window.
            delete f;
            return;
        }
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        browser = f;
        f->show();
        f->Canvas()->setFocus();
    }

    // The storm, advisory and track shown, as the tide browser's
    // closest-approach mark depends on them. The forecast positions are part
    // of it: a What-IF alternate track stands in the same advisory record.
    QString AdvisoryKey() const
    {
        const CoreState& c = state.core;
        QString key = c.ActiveStormFile + QLatin1Char('|') + QString::number(c.ActiveAdvy) + QLatin1Char('|') +
                      c.Time.HourlyUTCTime[0].toString(Qt::ISODate) + QLatin1Char('|') + QString::number(c.FiveDayMode);
        if (c.ActiveAdvy >= 1 && c.ActiveAdvy < static_cast<int>(c.AdvyRecs.size()))
            for (const AdvyPointRec& p : c.AdvyRecs[static_cast<size_t>(c.ActiveAdvy)].Points)
                key += QLatin1Char('|') + QString::number(p.Lat, 'f', 2) + QLatin1Char(',') +
                       QString::number(p.Lon, 'f', 2);
        return key;
    }

    std::optional<int> Arrive34Hour(const QString& stateCode, const QString& county) const
    {
        for (const EvacLocRec& l : state.evac.EvacLocs)
            if (l.LocState == stateCode && TrimRight(l.LocName).toUpper() == county.toUpper())
                return l.Arrive34Hour;
        return std::nullopt;
    }

    void EnsureConfig()
    {
        if (!Tides().ConfigLoaded && state.hydro.TidesAvailable == -1)
            GetTidalConfig(Tides(), state.core.AppDir, reporter);
    }

    bool FloodsBefore34(int locIdx)
    {
        EnsureConfig();
        if (locIdx < 0 || locIdx >= static_cast<int>(state.evac.EvacLocs.size()) || Tides().TideLocCount == 0)
            return false;
        const EvacLocRec& l = state.evac.EvacLocs[locIdx];
        return TideFloodsBefore34(Tides(), l.LocState, l.LocName, l.Arrive34Hour, state.core.Time.HourlyUTCTime[0],
                                  reporter);
    }

    // The arrival hours the tide window reads. The evacuation's own run is
    // used, so that the tidal flags stay those its timing sets and clears.
    void ComputeDirectHitTimesForTides()
    {
#ifdef MAROVANE_HAVE_EVAC_WINDOWS
        state.evac.SingleEvacLocOnly = 0;
        ComputeDirectHitTimesNow(state, reporter);
#endif
    }

    void ShowTideForm()
    {
        StopAnimation();
        TideFormHooks hooks;
        hooks.ComputeDirectHitTimes = [this] { ComputeDirectHitTimesForTides(); };
        hooks.Arrive34Hour = [this](const QString& s, const QString& c) { return Arrive34Hour(s, c); };
        hooks.Print = [this](const QImage& img) { Print(1, img); };
        hooks.SetAdvyDateTimeText = [this](const QString& t) { state.mainwindow.AdvyDateTimeText = t; };
        TideForm f(form.Window(), Tides(), state.core, state.mainwindow.DisplayHour, reporter, std::move(hooks));
        if (tideFormRunner)
            tideFormRunner(f);
        else
            f.exec();
    }
};

TidesCommands::TidesCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                             const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onButton;
    Impl* d = d_.get();
    form.Neighbours().ShowTideForm = [d] { d->ShowTideForm(); };
    // The menu item opens the window through the entry above (another
    // window may stand in for it).
    {
        ProgramHost::NeighbourServices* n = &form.Neighbours();
        onAction(QStringLiteral("MainMenu_Timing_Pre34KtTides"), [n] {
            if (n->ShowTideForm)
                n->ShowTideForm();
        });
        form.SetAvailableWhen(QStringLiteral("MainMenu_Timing_Pre34KtTides"),
                              [n] { return static_cast<bool>(n->ShowTideForm); });
    }
    // The evacuation lists give the tide tools' warning of early flooding.
    form.Neighbours().ShowTidalFloodingWarning = [&reporter] { ShowTidalFloodingWarning(reporter); };
    ProgramHost::RightPickHooks& picks = form.PickHooks();
    picks.GetTideGageClicked = [d](float lon, float lat) { return GetTideGageClicked(d->Tides(), lon, lat); };
    picks.LoadNOAATideData = [d] {
        d->LoadNOAA();
        d->pickLoadTried = true;
    };
    picks.NOAATideFormVisible = [d] { return d->browser && d->browser->isVisible(); };
    picks.NOAATideFormRefresh = [d] {
        if (d->browser)
            d->browser->NOAATideFormRefresh();
        d->pickLoadTried = false;
    };
    picks.ShowNOAATideGraph = [d] {
        d->ShowBrowser();
        d->pickLoadTried = false;
    };
    // The evacuation timing marks the locations the tide floods before 34-kt winds.
    state.evac.TideCheck = [d](EvacState& evac, int locIdx) {
        if (d->FloodsBefore34(locIdx))
            evac.EvacLocs[static_cast<size_t>(locIdx)].TideFloodBefore34 = -1;
    };
    onAction(QStringLiteral("mainmenu_Tides_Sub(0)"), [d] { d->ToggleGages(); });
    onAction(QStringLiteral("mainmenu_Tides_Sub(2)"), [d] { d->LoadOld(); });
    // The reload item where the menu holds one.
    if (form.Action(QStringLiteral("mainmenu_Tides_Sub(3)")))
        onAction(QStringLiteral("mainmenu_Tides_Sub(3)"), [d] { d->ReloadLatest(); });
}

TidesCommands::~TidesCommands()
{
    // The state outlives this window; its tide check must not reach back here.
    d_->state.evac.TideCheck = nullptr;
}

void TidesCommands::AfterRecompute()
{
    // A new storm or advisory moves the closest approach: the open browser
    // draws its mark again.
    if (d_->browser && d_->browser->isVisible())
        d_->browser->NOAATideFormRefresh();
}

QString TidesCommands::ClosestApproachAdvisory() const
{
    return d_->markKey;
}

void TidesCommands::CloseResultWindows()
{
    if (d_->browser) {
        NOAATideForm* f = d_->browser.data();
        d_->browser.clear();
        f->close();
    }
}

NOAATideForm* TidesCommands::TideBrowser() const
{
    return d_->browser.data();
}

void TidesCommands::SetFileChooser(FileChooser chooser)
{
    d_->chooser = std::move(chooser);
}

void TidesCommands::SetOnlineCheck(std::function<bool()> check)
{
    d_->onlineCheck = std::move(check);
}

void TidesCommands::SetTideFormRunner(std::function<void(TideForm&)> runner)
{
    d_->tideFormRunner = std::move(runner);
}

bool TidesCommands::TideFloodsBefore34For(int locIdx)
{
    return d_->FloodsBefore34(locIdx);
}

void TidesCommands::AddShutdownHooks(ShutdownHooks& hooks)
{
    ProgramState& state = d_->state;
    // Only a configuration that was read is written back: an unread one would
    // replace the anomaly files with empty ones.
    hooks.WriteTideFiles = [&state](QString* error) {
        return !state.hydro.tides.ConfigLoaded || WriteTideFiles(state.hydro.tides, state.core.AppDir, error);
    };
}
