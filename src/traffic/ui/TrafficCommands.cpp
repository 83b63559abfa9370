#include "traffic/ui/TrafficCommands.h"

#include <QPointer>

#include "core/Reporter.h"
#include "core/SampleMark.h"
#include "core/ui/ListDock.h"
#include "core/ui/ResultGrid.h"
#include "state/ProgramState.h"
#include "traffic/ETISCongestionLayer.h"
#include "traffic/ETISSegmentPick.h"
#include "traffic/ETISTableRows.h"
#include "traffic/ETISTables.h"
#include "traffic/ETISTrafficFile.h"
#include "traffic/ui/ETISBrowseForm.h"
#include "traffic/ui/ETISRoadsForm.h"
#include "traffic/ui/ETISTableForm.h"

struct TrafficCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;
    QPointer<ETISTableForm> table;
    QPointer<ETISBrowseForm> browse;
    // The browse panel switched the congestion map on: the panel's own
    // switch-off takes it away again.
    bool plotCameWithPanel = false;
    std::function<QDateTime()> clock;

    TrafficState& Traffic() { return state.traffic; }

    QDateTime NowLocal() const
    {
        if (clock)
            return clock();
        const QDateTime now = QDateTime::currentDateTime();
        return QDateTime(now.date(), now.time(), Qt::UTC);
    }

    // True when the road network is in memory afterwards; a failed read has
    // given its message.
    bool LoadNetwork()
    {
        if (Traffic().ETISTablesLoaded != 0)
            return true;
        form.Window()->setCursor(Qt::WaitCursor);
        LoadETISTables(Traffic(), state.core.AppDir, reporter);
        form.Window()->unsetCursor();
        return Traffic().ETISTablesLoaded != 0;
    }
    void LoadForecast()
    {
        if (Traffic().ETISTrafficLoaded == 0)
            LoadETISTrafficFile(Traffic(), state.core, reporter, NowLocal());
    }
    void DropBaseMap() { state.map.BaseMapCached = 0; }

    // The congestion map on: what would hide it or take its right click goes
    // off the map, and what was shown is kept for the switch-off. A map that
    // is on already keeps what it kept when it came on.
    void PlotOn()
    {
        TrafficState& t = Traffic();
        HydroState& h = state.hydro;
        if (t.ETISPlotOn != -1) {
            t.CityNamesBeforePlot = state.map.CityNamesOn;
            t.TideGagesBeforePlot = h.NOAATideGagesShown == -1 ? -1 : 0;
            t.RainDayBeforePlot = h.RainDayShown >= 1 && h.RainDayShown <= 3 ? h.RainDayShown : 0;
        }
        state.map.CityNamesOn = 0;
        if (h.NOAATideGagesShown == -1)
            h.NOAATideGagesShown = 0;
        if (h.RainDayShown >= 1 && h.RainDayShown <= 3)
            h.RainDayShown = 0;
        t.ETISPlotOn = -1;
    }

    // The congestion map off: the map gets back what switching it on took
    // away, unless the user has shown it again meanwhile.
    void PlotOff()
    {
        TrafficState& t = Traffic();
        HydroState& h = state.hydro;
        t.ETISPlotOn = 0;
        if (state.map.CityNamesOn == 0)
            state.map.CityNamesOn = t.CityNamesBeforePlot;
        if (h.NOAATideGagesShown == 0)
            h.NOAATideGagesShown = t.TideGagesBeforePlot;
        if (h.RainDayShown == 0)
            h.RainDayShown = t.RainDayBeforePlot;
    }

    // "Evacuation Traffic Info System (Plot)": the congestion map on or off.
    void PlotToggle()
    {
        if (state.traffic.ETISPlotOn == -1) {
            CloseBrowsePanel();
            plotCameWithPanel = false;
            PlotOff();
        } else {
            // Without the network there is no traffic layer: the map and the
            // menu stay as they were, and the forecast is not tried.
            if (!LoadNetwork()) {
                form.UpdateMenuChecks();
                return;
            }
            LoadForecast();
            PlotOn();
        }
        state.mainwindow.DisplayMode = 1;
        form.UpdateMenuChecks();
        DropBaseMap();
        form.PlotStormOnMap();
    }

    // "ETIS Browse Panel  (+ Plot)...": the panel on or off, the map on.
    void BrowseToggle()
    {
        if (state.traffic.ETISBrowseOn == -1) {
            // The panel closes; the congestion map it brought goes with it,
            // while a map that was on before the panel stays.
            form.UnloadModelessForms();
            CloseBrowsePanel();
            state.traffic.ETISBrowseOn = 0;
            if (plotCameWithPanel && state.traffic.ETISPlotOn == -1) {
                PlotOff();
                state.mainwindow.DisplayMode = 1;
                form.UpdateMenuChecks();
                DropBaseMap();
                form.PlotStormOnMap();
            } else if (state.traffic.ETISPlotOn == -1) {
                state.map.CityNamesOn = -1;
            }
            plotCameWithPanel = false;
            form.UpdateMenuChecks();
            return;
        }
        if (state.traffic.ETISPlotOn == -1) {
            state.map.CityNamesOn = -1;
            plotCameWithPanel = false;
        } else {
            // As for the plot alone: without the network there is no map to
            // browse, and nothing changes but the message.
            if (!LoadNetwork()) {
                form.UpdateMenuChecks();
                return;
            }
            LoadForecast();
            PlotOn();
            plotCameWithPanel = true;
            state.mainwindow.DisplayMode = 1;
            form.PlotStormOnMap();
        }
        form.UnloadModelessForms();
        auto* f = new ETISBrowseForm(form.Window(), form.DockedListPosition());
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        f->OnClosed = [this] {
            state.traffic.ETISBrowseOn = 0;
            form.UpdateMenuChecks();
        };
        browse = f;
        f->show();
        state.traffic.ETISBrowseOn = -1;
        form.UpdateMenuChecks();
    }

    void CloseBrowsePanel()
    {
        if (browse) {
            ETISBrowseForm* f = browse.data();
            browse.clear();
            f->close();
        }
    }

    // ShowETISRoadSegmentInfo: the segment nearest the right-click into the
    // panel. Without a network there is nothing to show.
    void ShowSegmentInfo(float lon, float lat)
    {
        const auto seg = PickETISSegment(Traffic(), lon, lat);
        if (!seg || !browse)
            return;
        const ETISRoadSegRec& s = Traffic().ETISRoadSegs[static_cast<size_t>(*seg)];
        const auto route = ETISRouteOfRoadName(s.RoadName);
        browse->ShowSegment(ETISBrowseTextsOf(s), route.first, route.second);
    }

    // A table command of the Traffic menu.
    void TableCommand(int kind)
    {
        // A table opens only over what it lists: without the network (or,
        // for the forecast tables, without a forecast) the message of the
        // failed read is all, and nothing else changes.
        if (!LoadNetwork())
            return;
        if (kind != kETISRoads) {
            LoadForecast();
            if (Traffic().ETISTrafficLoaded == 0)
                return;
        }
        if (kind == kETISRoads)
            state.map.CityNamesOn = 0;
        if (kind == kETISRoads && state.hydro.NOAATideGagesShown == -1)
            state.hydro.NOAATideGagesShown = 0;
        state.traffic.ETISTableTarget = static_cast<int16_t>(kind);
        form.UnloadModelessForms();
        OpenTableWindow(kind, form.Window());
    }

    std::vector<ETISTableRow> ListRows(int kind) const
    {
        const TrafficState& t = state.traffic;
        switch (kind) {
            case kETISStateToState:
                return ETISStateFlowRows(t);
            case kETISReversals:
                return ETISReversalRows(t);
            case kETISCounts:
                return ETISCountStationRows(t);
            case kETISClosures:
                return ETISClosureRows(t);
            case kETISEvacCounties:
                return ETISEvacCountyRows(t);
            default:
                return {};
        }
    }

    // The window's opening: the menu check of its command, its caption,
    // the print code, its place over the map and its rows.
    void OpenTableWindow(int kind, QWidget* owner)
    {
        form.UpdateMenuChecks();
        state.traffic.ETISTableTarget = 0;
        const TrafficState& t = Traffic();
        ETISTableForm* f = nullptr;
        if (kind == kETISRoads) {
            ProgramState* st = &state;
            f = new ETISRoadsForm(
                owner, form.DockedListPosition(), t.ETISCaptionDate, t.ETISCaptionTime, ETISStateListNames(t),
                [st](const QString& name) { return ETISRoadRows(st->traffic, name, ResultGrid::PlainBack()); });
        } else {
            f = new ETISTableForm(owner, kind, form.DockedListPosition(), t.ETISCaptionDate, t.ETISCaptionTime);
            f->FillRows(ListRows(kind));
        }
        // Tables of a sample forecast say so on screen and on the printed page.
        f->setWindowTitle(SampleLead(t.ETISIsSample()) + f->windowTitle());
        // Placed again for the title with its lead (the table was placed
        // for its own caption), so that the longer title shows whole and
        // the table still leaves the storm in view.
        if (const QRect area = DockedListAreaOf(owner); !area.isEmpty() && !f->isVisible())
            PlaceInDockArea(f, area, f->width(), f->height());
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        state.mainwindow.PrintRequest = static_cast<int16_t>(ETISTableForm::PrintCode(kind));
        f->OnNavigate = [this](int target) { Navigate(target); };
        f->OnRowPicked = [this](int segNumber) {
            Traffic().ETISSelectedSegment = static_cast<int16_t>(segNumber);
            form.PlotStormOnMap();
        };
        f->OnClosed = [this, kind] {
            state.mainwindow.PrintRequest = 0;
            const int16_t keep = state.traffic.ETISTableTarget;
            state.traffic.ETISTableTarget = 0;
            if (kind == kETISRoads || kind == kETISCounts)
                Traffic().ETISSelectedSegment = -1;
            form.UpdateMenuChecks();
            state.traffic.ETISTableTarget = keep;
        };
        table = f;
        f->show();
    }

    void Navigate(int target)
    {
        state.traffic.ETISTableTarget = static_cast<int16_t>(target);
        form.UnloadModelessForms();
        // The window the button opens has no owner window, as the buttons
        // have always opened it; it still docks over the map.
        OpenTableWindow(target, form.Window());
    }

    void ShowLatest()
    {
        LoadNetwork();
        LoadETISTrafficFile(Traffic(), state.core, reporter, NowLocal());
        PlotOn();
        state.mainwindow.DisplayMode = 1;
        form.UpdateMenuChecks();
        DropBaseMap();
        form.PlotStormOnMap();
    }
};

TrafficCommands::TrafficCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                                 const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onButton;  // the Traffic tools have no tool button
    Impl* d = d_.get();
    // The automatic download shows a fetched forecast here.
    form.Neighbours().ShowLatestTrafficForecast = [d] { d->ShowLatest(); };
    onAction(QStringLiteral("mainmenu_Traffic_ETISPlot"), [d] { d->PlotToggle(); });
    onAction(QStringLiteral("mainmenu_Traffic_ETISPlotPlusBrowser"), [d] { d->BrowseToggle(); });
    onAction(QStringLiteral("mainmenu_Traffic_ETISFcst"), [d] { d->TableCommand(kETISRoads); });
    onAction(QStringLiteral("mainmenu_Traffic_StateToState"), [d] { d->TableCommand(kETISStateToState); });
    onAction(QStringLiteral("mainmenu_Traffic_LaneReversals"), [d] { d->TableCommand(kETISReversals); });
    onAction(QStringLiteral("mainmenu_Traffic_TrafficCountStations"), [d] { d->TableCommand(kETISCounts); });
    onAction(QStringLiteral("mainmenu_Traffic_RteClosures"), [d] { d->TableCommand(kETISClosures); });
    onAction(QStringLiteral("mainmenu_Traffic_EvacCounties"), [d] { d->TableCommand(kETISEvacCounties); });
    form.PickHooks().ShowETISRoadSegmentInfo = [d](float lon, float lat) { d->ShowSegmentInfo(lon, lat); };
}

TrafficCommands::~TrafficCommands() = default;

void TrafficCommands::CloseResultWindows()
{
    if (d_->table) {
        ETISTableForm* f = d_->table.data();
        d_->table.clear();
        f->close();
    }
    d_->state.traffic.ETISSelectedSegment = -1;
}

ETISTableForm* TrafficCommands::OpenTable() const
{
    return d_->table.data();
}

ResultGrid* TrafficCommands::OpenTableGrid() const
{
    return d_->table ? d_->table->Grid() : nullptr;
}

ETISBrowseForm* TrafficCommands::BrowsePanel() const
{
    return d_->browse.data();
}

void TrafficCommands::ShowLatestForecast()
{
    d_->ShowLatest();
}

void TrafficCommands::SetClock(std::function<QDateTime()> nowLocal)
{
    d_->clock = std::move(nowLocal);
}

std::optional<PrintableList> TrafficCommands::ListForPrint(int printCode) const
{
    if (printCode >= 13 && printCode <= 18) {
        ETISTableForm* w = OpenTable();
        return w ? PrintableList{w->Grid(), w->windowTitle()} : PrintableList{};
    }
    return std::nullopt;
}

void TrafficCommands::InstallPlotLayers(PlotLayerRegistry& layers)
{
    InstallTrafficLayers(layers, d_->state.traffic);
}
