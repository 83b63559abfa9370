/*
 * Wires the map's menu items and tool buttons to handlers that change ProgramState and then ask
 * the host to redraw. The constructor connects the extent commands, the option toggles, the pan
 * tool and the measuring tool, and the handlers reach the shared state through a raw pointer to
 * Impl. A handler that makes the drawn base map out of date sets BaseMapCached to 0 before it
 * calls PlotStormOnMap. The measuring tool is opened by its menu item, fed by the mouse handler's
 * Measure callback and ended by the closing of its window.
 */
#include "basemap/ui/BaseMapCommands.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "basemap/CountyConfig.h"
#include "basemap/MapBoundaries.h"
#include "basemap/MapCanvas.h"
#include "basemap/MeasureTool.h"
#include "basemap/ui/MapMouseHandler.h"
#include "basemap/ui/MeasurementForm.h"
#include "core/Basin.h"
#include "core/Startup.h"
#include "core/ui/SetupForm.h"
#include "state/ProgramState.h"

// The handlers capture a plain Impl pointer. It stays valid if the owning unique_ptr moves,
// because the Impl itself stays where it is on the heap, but it must not be used after this object
// is destroyed.
struct BaseMapCommands::Impl {
    ProgramHost& host;
    ProgramState& state;
    MapMouseHandler& mouse;
    // The measuring arithmetic draws its inverted figures on a scratch
    // canvas of the map's size, so the kept map image is never touched.
    std::unique_ptr<MapCanvas> scratch;
    // The window deletes itself when it closes, and the QPointer then turns null by itself. That
    // is how the Measure callback and the menu item know whether a window exists.
    QPointer<MeasurementForm> form;

    Impl(ProgramHost& h, ProgramState& s, MapMouseHandler& m) : host(h), state(s), mouse(m) {}

    // Stops the timer and clears the flag together, so the state never says that an animation runs
    // while its timer is stopped.
    void StopAnimation()
    {
        host.AnimateTimer()->stop();
        state.mainwindow.AnimateRunning = false;
    }
    // Builds the canvas on first use and again when the map widget has changed size. A returned
    // reference is good only until the next call, which may replace the canvas.
    MapCanvas& Canvas()
    {
        // A widget with no width or height still gives a usable size: 0 x 300 becomes 1 x 300.
        const QSize size = host.MapWidget()->size().expandedTo(QSize(1, 1));
        if (!scratch || scratch->Size() != size)
            scratch = std::make_unique<MapCanvas>(size);
        // The scale is set on each call, because a zoom or pan changes the extent without changing
        // the size.
        scratch->SetScale(state.map.Extent);
        return *scratch;
    }
};

namespace {
// -1 becomes 0, anything else -1.
void Toggle(int16_t& flag)
{
    flag = flag == -1 ? 0 : -1;
}
}  // namespace

BaseMapCommands::BaseMapCommands(ProgramHost& host, ProgramState& state, MapMouseHandler& mouse,
                                 const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(host, state, mouse))
{
    ConnectExtents(onAction, onButton);
    // General Setup: the county list to choose the local counties from, and
    // the base map drawn afresh once its colours change.
    host.Setup().FillContext.push_back([&state](SetupContext& ctx) {
        // The setup form gets pointers into the live state, not copies, so the state must outlive
        // the form's use of them.
        ctx.Counties = &state.map.Counties;
        ctx.States = &state.map.States;
        ctx.SelectedCountyCount = &state.map.SelectedCountyCount;
        ctx.SetColorsInUse = [&state](const std::array<uint32_t, 11>&) { state.map.BaseMapCached = 0; };
    });

    // A base-map option: the base map is drawn afresh.
    Impl* d = d_.get();
    // The inner handler refers to the field of the state that was passed in, not to the parameter,
    // so it stays valid after this lambda has returned. Each menu item gets its own handler bound
    // to its own flag.
    auto baseMapOption = [d](int16_t& flag) {
        return [d, &flag] {
            d->StopAnimation();
            Toggle(flag);
            // The menu checks are refreshed after the toggle, so that they show the new value.
            d->host.UpdateMenuChecks();
            d->state.map.BaseMapCached = 0;
            d->host.PlotStormOnMap();
        };
    };
    onAction(QStringLiteral("mainmenu_Map_NamesOn"), baseMapOption(state.map.NamesOn));
    onAction(QStringLiteral("mainmenu_Map_CityNames"), baseMapOption(state.map.CityNamesOn));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_LatLonMarks"), baseMapOption(state.map.LatLonMarksOn));

    // The map tools.
    // While the measuring tool is open the menu state disables both tools.
    onButton("PanToolBtn", [d](Qt::MouseButton) {
        d->state.mainwindow.PanToolOn = -1;
        d->host.UpdateMenuChecks();
        // The menu refresh may set the map's pointer itself, so the hand cursor has to come after
        // it.
        d->host.MapWidget()->setCursor(Qt::OpenHandCursor);
        d->host.MapWidget()->setFocus();
    });
    onButton("DefaultCursorBtn", [d](Qt::MouseButton) {
        d->state.mainwindow.PanToolOn = 0;
        d->host.UpdateMenuChecks();
        d->host.MapWidget()->unsetCursor();
        d->host.MapWidget()->setFocus();
    });
    ConnectMeasurementTool(onAction);
}

BaseMapCommands::~BaseMapCommands() = default;

QWidget* BaseMapCommands::MeasurementWindow() const
{
    return d_->form.data();
}

void BaseMapCommands::ConnectExtents(const ActionConnector& onAction, const ButtonConnector& onButton)
{
    Impl* d = d_.get();
    ProgramState& state = d->state;
    // An extent command; the wind swath display is drawn twice.
    auto extent = [d](int16_t mode, bool basinParameters) {
        // The basin's parameters and zoom limits must be in place before SetMapBoundaries runs.
        // Commands that stay within the present view pass false and skip this step.
        if (basinParameters) {
            CoreState& core = d->state.core;
            // The cached base map is dropped only if loading the basin reports a change; choosing
            // the same basin again can keep it.
            if (SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir) != BaseMapChange::None)
                d->state.map.BaseMapCached = 0;
            ApplyBasinZoomLimits(d->state.map, core.ActiveBasin);
        }
        d->host.SetMapBoundaries(mode);
        d->host.PlotStormOnMap();
        if (d->state.mainwindow.DisplayMode == 3)
            d->host.PlotStormOnMap();
    };
    // The shown extent becomes a default extent when the guard holds.
    auto defaultExtent = [d](MapExtent& target, std::function<bool(const MapExtent&)> guard) {
        // The target is bound to a settings field and the guard is copied, since both are used
        // long after this function has returned.
        return [d, &target, guard] {
            d->StopAnimation();
            // An empty guard accepts any extent. If the guard refuses, the old default stays,
            // though the animation has been stopped. With the Pacific guard a top latitude of 8 is
            // refused and 25 is stored.
            if (!guard || guard(d->state.map.Extent))
                target = d->state.map.Extent;
        };
    };

    ProgramSettings& s = state.core.Settings;
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_FullSize"), defaultExtent(s.Config2.AtlExtent, {}));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_FullSizePac"),
             defaultExtent(s.Config2.PacExtent, [](const MapExtent& e) { return e.TopLat > 10; }));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_FullSizeWPac"),
             defaultExtent(s.Config3.WPacExtent, [](const MapExtent& e) { return e.TopLat > 10; }));
    // This guard looks at the southern edge: a bottom latitude of -30 passes, while -5 leaves the
    // default as it was.
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_FullSizeSPac"),
             defaultExtent(s.Config3.SPacExtent, [](const MapExtent& e) { return e.BottomLat < -10; }));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_Local"), defaultExtent(s.Config2.LocalExtent, {}));

    const struct {
        const char* item;
        int basin;
    } fullSize[] = {{"mainmenu_Map_FullExtent", 1},
                    {"mainmenu_Map_FullExtentPac", 2},
                    {"mainmenu_Map_FullExtentWPac", 4},
                    {"mainmenu_Map_FullExtentSPac", 5}};
    for (const auto& fs : fullSize) {
        // The value is copied out because the table is gone by the time the menu item is used.
        const int basin = fs.basin;
        onAction(QLatin1String(fs.item), [d, extent, basin] {
            // The basin is set first, because the extent handler reads ActiveBasin when it loads
            // the parameters and the limits.
            d->state.core.ActiveBasin = basin;
            extent(mapmode::FullBasinMap, true);
        });
    }
    onAction(QStringLiteral("mainmenu_Map_YourMap"), [d, extent] {
        d->StopAnimation();
        extent(mapmode::LocalMap, false);
    });
    const struct {
        const char* item;
        int16_t mode;
    } zoomPan[] = {
        {"mainmenu_Map_ZoomIn", mapmode::ZoomInSmall},        {"mainmenu_Map_ZoomOut", mapmode::ZoomOutSmall},
        {"mainmenu_Map_ZoomToStm", mapmode::ZoomToStormWide}, {"mainmenu_Map_PanLeft", mapmode::PanWest},
        {"mainmenu_Map_PanRight", mapmode::PanEast},          {"mainmenu_Map_PanUp", mapmode::PanNorth},
        {"mainmenu_Map_PanDown", mapmode::PanSouth}};
    for (const auto& zp : zoomPan) {
        const int16_t mode = zp.mode;
        onAction(QLatin1String(zp.item), [extent, mode] { extent(mode, false); });
    }

    // The tool-bar buttons of the same family; each gives the map the focus first.
    auto button = [d, &onButton, extent](const char* name, int16_t left, int16_t right, bool basinParameters) {
        onButton(name, [d, extent, left, right, basinParameters](Qt::MouseButton b) {
            d->host.MapWidget()->setFocus();
            // Any button other than the left one takes the second mode. On ZoomInBtn a left click
            // is the small zoom and a right click the large one.
            extent(b == Qt::LeftButton ? left : right, basinParameters);
        });
    };
    button("ZoomFullBtn", mapmode::FullBasinMap, mapmode::LocalMap, true);
    button("ZoomToEyeBtn", mapmode::ZoomToStormWide, mapmode::ZoomToStormClose, true);
    button("ZoomInBtn", mapmode::ZoomInSmall, mapmode::ZoomInLarge, false);
    button("ZoomOutBtn", mapmode::ZoomOutSmall, mapmode::ZoomOutLarge, false);
}

void BaseMapCommands::ConnectMeasurementTool(const ActionConnector& onAction)
{
    // The tool's rubber band is drawn on the map's overlay.
    Impl* d = d_.get();
    // Runs when the window reports that it closes. The tool is closed and its path cleared first,
    // so the menu refresh and the redraw at the end work from the closed state.
    auto closeTool = [d] {
        MeasureTool::Close(d->state.map.Measure, d->Canvas());
        d->mouse.ClearMeasurePath();
        d->host.MapWidget()->unsetCursor();
        d->host.UpdateMenuChecks();
        d->host.PlotStormOnMap();
    };
    d->mouse.Measure = [d](int kind, bool right, float lon, float lat) {
        if (!d->form)
            return;
        // The texts make a round trip: they are read from the boxes, changed in place by the tool
        // and written back. What the tool does not touch stays as shown, and a release leaves them
        // all alone because MouseUp does not receive them.
        MeasureTexts texts = d->form->Texts();
        if (kind == 0)
            MeasureTool::MouseDown(d->state.map, d->Canvas(), right, lon, lat, texts);
        else if (kind == 1)
            MeasureTool::MouseMove(d->state.map, d->Canvas(), lon, lat, texts);
        else
            MeasureTool::MouseUp(d->state.map, d->Canvas(), right);
        d->form->SetTexts(texts);
    };
    // Choosing the item while the window is open starts a new measurement in the same window: the
    // tool is opened again, the path is cleared and the window is raised.
    onAction(QStringLiteral("mainmenu_Utilities_MeasurementTool"), [this, d, closeTool] {
        MeasureTool::Open(d->state.map.Measure);
        d->state.mainwindow.PanToolOn = 0;
        d->mouse.ClearMeasurePath();
        if (!d->form) {
            auto* f = new MeasurementForm(d->host.Window());
            f->setAttribute(Qt::WA_DeleteOnClose);
            // Capturing the bare form pointer is sound here, because Qt drops the connection when
            // the form is destroyed.
            connect(f, &MeasurementForm::ClearRequested, this, [d, f] {
                MeasureTexts texts = f->Texts();
                MeasureTool::Clear(d->state.map.Measure, d->Canvas(), texts);
                f->SetTexts(texts);
                d->mouse.ClearMeasurePath();
                d->host.PlotStormOnMap();
            });
            connect(f, &MeasurementForm::Closed, this, closeTool);
            d->form = f;
        }
        // The menu refresh disables the pan and area tools and sets the map's
        // pointer; the measuring cross comes after it.
        d->host.UpdateMenuChecks();
        d->host.MapWidget()->setCursor(Qt::CrossCursor);
        d->form->show();
        d->form->raise();
    });
}

void BaseMapCommands::AddShutdownHooks(ShutdownHooks& hooks)
{
    // The hooks capture the program state and not this object, so they depend only on the state's
    // lifetime.
    ProgramState& state = d_->state;
    hooks.StoreCountySelection = [&state] {
        state.core.Settings.CountySelection = CollectCountySelection(state.map, state.core.Settings.CountySelection);
    };
    // A county table or selection that was not read at start-up leaves the
    // file as it is: the user's local counties and alert location stay.
    hooks.WriteCountySelection = [&state](QString* error) {
        // The writer is given the settings that StoreCountySelection fills, so that hook has to
        // run first for the file to hold the current flags.
        return WriteSelCnty(state.core.AppDir, state.map, state.core.Settings, error);
    };
}
