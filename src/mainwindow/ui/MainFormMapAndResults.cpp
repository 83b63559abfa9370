// The main window's map mouse, its pan and area-selection tools, and the
// commands that open the track result windows and switch the statistics
// graph. Kept apart from MainForm.cpp so that the frame and the menus stay
// readable; every command here ends in the same menu-state refresh.

#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QStyle>
#include <QTimer>

#include "basemap/MapBoundaries.h"
#include "basemap/MapCanvas.h"
#include "basemap/MeasureTool.h"
#include "basemap/ui/MapCommands.h"
#include "basemap/ui/MeasurementForm.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "mainwindow/MapMouse.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/ToolBarLayout.h"
#include "mainwindow/ui/FloatingToolBars.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapMouseHandler.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/ToolButton.h"
#include "state/ProgramState.h"
#include "track/HourlyTrack.h"
#include "track/ui/TrackCommands.h"

namespace {
// -1 becomes 0, anything else -1.
void Toggle(int16_t& flag)
{
    flag = flag == -1 ? 0 : -1;
}

// The right click's reach: the hooks the picking tools filled, the main
// window's own redraw and result-window closing, and its pop-up menu.
class MainFormPickHost : public RightPickHost {
public:
    // The host borrows the form, the hooks and the pop-up menu, so it must not outlive them.
    // RightRelease builds one on the stack for a single dispatch and lets it go when that dispatch
    // returns.
    MainFormPickHost(MainForm& form, const MainForm::RightPickHooks& hooks, std::function<void()> stopAnimation,
                     QMenu* popup, QPoint globalPos)
        : form_(form), hooks_(hooks), stopAnimation_(std::move(stopAnimation)), popup_(popup), globalPos_(globalPos)
    {
    }
    // The picks below forward to hooks that the picking tools may or may not have filled. An
    // unfilled action does nothing and an unfilled question answers false, so the dispatcher needs
    // no tests of its own for tools that are not wired in.
    void UpdateExerciseTrack(float lon, float lat) override { Call(hooks_.UpdateExerciseTrack, lon, lat); }
    void SetHistoricalScanBox() override { Call(hooks_.SetHistoricalScanBox); }
    bool GetRiverGageClicked(float lon, float lat) override { return Ask(hooks_.GetRiverGageClicked, lon, lat); }
    bool RiverGageFormVisible() override { return Ask(hooks_.RiverGageFormVisible); }
    void RiverGageFormRefresh() override { Call(hooks_.RiverGageFormRefresh); }
    void ShowRiverGageGraph() override { Call(hooks_.ShowRiverGageGraph); }
    bool GetTideGageClicked(float lon, float lat) override { return Ask(hooks_.GetTideGageClicked, lon, lat); }
    void LoadNOAATideData() override { Call(hooks_.LoadNOAATideData); }
    bool NOAATideFormVisible() override { return Ask(hooks_.NOAATideFormVisible); }
    void NOAATideFormRefresh() override { Call(hooks_.NOAATideFormRefresh); }
    void ShowNOAATideGraph() override { Call(hooks_.ShowNOAATideGraph); }
    void ShowETISRoadSegmentInfo(float lon, float lat) override { Call(hooks_.ShowETISRoadSegmentInfo, lon, lat); }
    void ShowClearanceTimes(float lon, float lat) override { Call(hooks_.ShowClearanceTimes, lon, lat); }
    void StopAnimation() override { Call(stopAnimation_); }
    void UnloadModelessForms() override { form_.UnloadModelessForms(); }
    void PlotStormOnMap() override { form_.PlotStormOnMap(); }
    // popup() returns at once instead of waiting for a choice, so this host may already be gone
    // while the menu is still open. Nothing in the menu may depend on the host.
    void OpenPopupMenu() override
    {
        if (popup_)
            popup_->popup(globalPos_);
    }

private:
    // Calling an empty std::function throws, so the hook is tested first. Arguments are taken by
    // value, which suits the floats passed here.
    template <typename F, typename... A>
    static void Call(const F& f, A... a)
    {
        if (f)
            f(a...);
    }
    // The question form of Call. False stands for "nothing picked" or "window not visible" when
    // the hook is empty.
    template <typename F, typename... A>
    static bool Ask(const F& f, A... a)
    {
        return f ? f(a...) : false;
    }

    MainForm& form_;
    // A reference, not a copy: a hook filled after the window was connected is still seen at the
    // next right click.
    const MainForm::RightPickHooks& hooks_;
    std::function<void()> stopAnimation_;
    QMenu* popup_;
    QPoint globalPos_;
};
}  // namespace

// Wires the display, tool-bar, outside-program, result-window and map-mouse commands. The order
// matters in one place: ConnectMeasurementTool writes to mapMouse_ straight away, so the mouse
// handler has to be created before that call. The other lambdas read their members when they run,
// not when they are connected.
void MainForm::ConnectMapAndResultCommands(const ActionConnector& onAction, const ButtonConnector& onButton)
{
    // Timer and flag go together: stopping the timer alone would leave AnimateRunning claiming
    // that the animation still runs. The lambda captures just the window pointer, so it can be
    // copied freely into the other commands.
    auto stopAnimation = [this] {
        animateTimer_->stop();
        state_.mainwindow.AnimateRunning = false;
    };
    ConnectDisplayAndMapCommands(onAction, onButton);
    ConnectToolBarSwitch(onAction, onButton);
    ConnectOutsidePrograms(onAction);

    // Track result windows (owned by this window through Qt's parent).
    trackCommands_ = new TrackCommands(*this, state_, reporter_);
    trackCommands_->StopAnimation = stopAnimation;
    trackCommands_->CloseAllResultWindows = [this] { UnloadModelessForms(); };
    // The mouse handler is created further down in this method, hence the null test for a pick
    // window that closes before then.
    trackCommands_->PickWindowClosed = [this] {
        if (mapMouse_)
            mapMouse_->ClearMarkers();
    };
    // The statistics graph covers the top third of the map; the storm is
    // kept in view below it.
    auto toggleGraph = [this] {
        state_.track.StatsGraphOn = state_.track.StatsGraphOn == -1 ? 0 : -1;
        // The map moves just when the graph comes on; switching it off leaves the extent where it
        // is. The move comes before the redraw, so the picture is drawn with the shifted extent
        // and the graph together.
        if (state_.track.StatsGraphOn == -1)
            MoveStormOutFromUnderGraph(1.0 / 3.0);
        UpdateMenuChecks();
        PlotStormOnMap();
    };
    // Unlike toggleGraph this switches the graph on whatever its state, so a track command that
    // asks for it twice does not hide it again.
    trackCommands_->ShowStatsGraph = [this] {
        state_.track.StatsGraphOn = -1;
        MoveStormOutFromUnderGraph(1.0 / 3.0);
        UpdateMenuChecks();
        PlotStormOnMap();
    };
    // The track commands supply their own item names and handlers, so a new one in that list is
    // connected here without a change to this loop.
    for (auto& [name, command] : trackCommands_->MenuCommands())
        onAction(name, command);
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_GraphStats"), toggleGraph);
    // The Utilities item shares the graph's on/off state with the Map menu item, but first stops
    // the animation and closes the result windows. The close happens even when the press then
    // switches the graph off.
    onAction(QStringLiteral("mainmenu_Utilities_LocationGraph"), [this, stopAnimation, toggleGraph] {
        stopAnimation();
        UnloadModelessForms();
        toggleGraph();
    });
    // The right button goes to the statistics table; any other button, the middle one included,
    // switches the graph.
    onButton("StatsBtn", [this, stopAnimation, toggleGraph](Qt::MouseButton b) {
        stopAnimation();
        if (b == Qt::RightButton)
            trackCommands_->StatsTableButton();
        else
            toggleGraph();
    });

    // The map tools.
    // While the measuring tool is open the menu state disables both tools.
    onButton("PanToolBtn", [this](Qt::MouseButton) {
        // The flag is set before the refresh, which computes the menu state from it. The hand
        // pointer is set after the refresh because the refresh sets the map's pointer too and
        // would replace it.
        state_.mainwindow.PanToolOn = -1;
        UpdateMenuChecks();
        map_->setCursor(Qt::OpenHandCursor);
        map_->setFocus();
    });
    onButton("DefaultCursorBtn", [this](Qt::MouseButton) {
        // The counterpart of the pan tool, in the same order: flag, refresh, then pointer.
        // unsetCursor gives the map back the pointer it inherits from its parent.
        state_.mainwindow.PanToolOn = 0;
        UpdateMenuChecks();
        map_->unsetCursor();
        map_->setFocus();
    });

    // The map's mouse.
    mapMouse_ = new MapMouseHandler(*map_, state_);
    mapMouse_->StopAnimation = stopAnimation;
    // Shared by the pan and zoom-box handlers, which change the extent through ApplyMapBoundaries
    // and therefore have to draw for themselves.
    auto redraw = [this] {
        PlotStormOnMap();
        // The wind swath display needs a second pass after an extent change.
        if (state_.mainwindow.DisplayMode == 3)
            PlotStormOnMap();
    };
    // The drag goes in as a longitude and latitude shift, with the other inputs left at their
    // defaults. ApplyMapBoundaries is called directly because SetMapBoundaries takes a mode and
    // has no way to pass the shift. The menu model is applied last, against the new extent.
    mapMouse_->ApplyPan = [this, redraw](float dLon, float dLat) {
        MapExtentInputs in;
        in.PanDragLon = dLon;
        in.PanDragLat = dLat;
        ApplyMapBoundaries(state_, mapmode::PanDrag, in, map_->size(), *this);
        redraw();
        ApplyMenuModel();
    };
    // The two corners are passed on in the order they were given; nothing here sorts them.
    // Otherwise this runs the same steps as ApplyPan.
    mapMouse_->ApplyZoomBox = [this, redraw](float x1, float y1, float x2, float y2) {
        MapExtentInputs in;
        in.ZoomBoxX1 = x1;
        in.ZoomBoxY1 = y1;
        in.ZoomBoxX2 = x2;
        in.ZoomBoxY2 = y2;
        ApplyMapBoundaries(state_, mapmode::ZoomBox, in, map_->size(), *this);
        redraw();
        ApplyMenuModel();
    };
    // Asked of the program state at each call, so a pick mode switched on or off later is noticed
    // without connecting anything again.
    mapMouse_->RightPickModeOn = [this] { return RightPressLeftToPickMode(state_); };
    ConnectMeasurementTool(onAction);
    // The release position arrives twice: as longitude and latitude for the picks, and as a screen
    // point for the pop-up menu. A new host is built for each release because it carries that
    // point.
    mapMouse_->RightRelease = [this, stopAnimation](float lon, float lat, QPoint globalPos) {
        MainFormPickHost host(*this, pickHooks_, stopAnimation, popup_, globalPos);
        DispatchRightRelease(lon, lat, state_, host);
    };

    // File, "ReLoad Original Storm File": the storm loaded at start-up again,
    // whatever is shown now, at its latest advisory in the single track
    // display. The extent, the basin and the recent files stay; a file that
    // cannot be read is reported by the loader and the display still resets.
    onAction(QStringLiteral("mainmenuFile_ReLoadFile"), [this, stopAnimation] {
        stopAnimation();
        LeaveAlternateTrack();
        LoadStorm(startupStormPath_);
        state_.mainwindow.DisplayMode = 1;
        UpdateMenuChecks();
        DoStandardPlot();
    });
}

bool MainForm::LoadStorm(const QString& path)
{
    // The records are about to be replaced: an alternate track goes back
    // into its advisory first.
    LeaveAlternateTrack();
    // An installed loader takes over the whole load and its answer is returned as it is. None of
    // the bookkeeping below runs in that case, so the loader has to do its own.
    if (loadStorm_)
        return loadStorm_(path);
    // A window without the application's storm-file host: the same load.
    StormLoadFlags flags;
    flags.BarGraphOn = state_.evac.BarGraphOn == -1;
    // Taken before the load, which can change the active file; afterwards there would be nothing
    // to compare the new basin with.
    const QString previous = state_.core.ActiveStormFile;
    const StormLoadOutcome out = LoadStormFile(state_.core, path, reporter_, flags);
    // The bar graph's dirty mark is passed on whether or not the load succeeded; the two steps
    // after it need a successful load.
    if (out.BarGraphDirty)
        state_.evac.BarGraphDirty = -1;
    // The overlay setup is redone just when the basin differs. Going from one storm to another of
    // the same basin keeps it, while a storm of a different basin clears the flag to 0.
    if (out.Loaded && BasinOfStormPath(path) != BasinOfStormPath(previous))
        state_.history.OverlaySetupDone = 0;
    // Reading the same file again still counts as a change, so the next DoStandardPlot recomputes
    // instead of trusting the file name and advisory it saw last.
    if (out.Loaded)
        StormRecordsReplaced();
    return out.Loaded;
}

// Connects the measuring tool's three parts: the window with its texts, the arithmetic in
// MeasureTool and the path kept by the map mouse. The scratch canvas and the window pointer are
// held through shared pointers because the lambdas go on using them after this method has
// returned. Needs mapMouse_ to exist.
void MainForm::ConnectMeasurementTool(const ActionConnector& onAction)
{
    // The tool's rubber band is drawn on the map's overlay; the measuring
    // arithmetic draws its inverted figures on a scratch canvas of the map's
    // size, so the kept map image is never touched.
    auto scratch = std::make_shared<std::unique_ptr<MapCanvas>>();
    // The canvas is built at first use and again when the map's size has changed. A map without
    // width or height still gets a canvas of 1 by 1 pixel, so the drawing code never meets an
    // empty one. The scale is set on every call, since the extent can change while the size stays
    // the same.
    auto canvas = [this, scratch]() -> MapCanvas& {
        const QSize size = map_->size().expandedTo(QSize(1, 1));
        if (!*scratch || (*scratch)->Size() != size)
            *scratch = std::make_unique<MapCanvas>(size);
        (*scratch)->SetScale(state_.map.Extent);
        // The reference holds until a later call finds another map size and replaces the canvas,
        // so callers use it at once and do not keep it.
        return **scratch;
    };
    // The QPointer turns null by itself when the window is deleted. That is how the handlers below
    // tell an open tool from a closed one.
    auto form = std::make_shared<QPointer<MeasurementForm>>();
    // Runs when the window reports that it closed. The tool's state is closed before the menu
    // refresh, so the refresh sees no measuring and can enable the pan and area tools again; the
    // final redraw shows the map without the measuring figures.
    auto closeTool = [this, canvas, form] {
        MeasureTool::Close(state_.map.Measure, canvas());
        mapMouse_->ClearMeasurePath();
        map_->unsetCursor();
        UpdateMenuChecks();
        ApplyMenuModel();
        PlotStormOnMap();
    };
    // Kind 0 is a press, 1 a move and anything else a release. Without the window the mouse event
    // is dropped, because there are no texts to read or fill.
    mapMouse_->Measure = [this, canvas, form](int kind, bool right, float lon, float lat) {
        if (!*form)
            return;
        // The texts make a round trip: read from the window, changed in place by the press or
        // move, then written back. A release does not take them, so they return unchanged.
        MeasureTexts texts = (*form)->Texts();
        if (kind == 0)
            MeasureTool::MouseDown(state_.map, canvas(), right, lon, lat, texts);
        else if (kind == 1)
            MeasureTool::MouseMove(state_.map, canvas(), lon, lat, texts);
        else
            MeasureTool::MouseUp(state_.map, canvas(), right);
        (*form)->SetTexts(texts);
    };
    // Choosing the item while the tool is open starts the measuring afresh but reuses the window.
    // Panning is switched off first because both tools use the same mouse drags.
    onAction(QStringLiteral("mainmenu_Utilities_MeasurementTool"), [this, form, canvas, closeTool] {
        MeasureTool::Open(state_.map.Measure);
        state_.mainwindow.PanToolOn = 0;
        mapMouse_->ClearMeasurePath();
        if (!*form) {
            auto* f = new MeasurementForm(this);
            // Closing deletes the window, which empties the shared pointer, so the next use of the
            // menu item builds a new one.
            f->setAttribute(Qt::WA_DeleteOnClose);
            // Capturing the raw pointer is enough here: the signal comes from that window, and the
            // connection ends with it.
            connect(f, &MeasurementForm::ClearRequested, this, [this, f, canvas] {
                MeasureTexts texts = f->Texts();
                MeasureTool::Clear(state_.map.Measure, canvas(), texts);
                f->SetTexts(texts);
                mapMouse_->ClearMeasurePath();
                PlotStormOnMap();
            });
            connect(f, &MeasurementForm::Closed, this, closeTool);
            *form = f;
        }
        // The menu refresh disables the pan and area tools and sets the map's
        // pointer; the measuring cross comes after it.
        UpdateMenuChecks();
        map_->setCursor(Qt::CrossCursor);
        (*form)->show();
        (*form)->raise();
    });
    // Gives other members access to the window without owning it; the answer is null while the
    // tool is closed.
    measurementForm_ = [form]() -> QWidget* { return form->data(); };
}

// Three controls lead to the same switch. ToggleToolBar changes the layout and the state but
// leaves the floating windows alone, so each handler opens or closes them after it.
void MainForm::ConnectToolBarSwitch(const ActionConnector& onAction, const ButtonConnector& onButton)
{
    // The restore button sits in the window's top-left corner, over the map,
    // so that it stays reachable while the tool column is hidden.
    if (ToolButton* show = Button(QStringLiteral("ShowToolBarBtn"))) {
        // Changing a widget's parent hides it in Qt, so the visibility has to be set after the
        // move to the central widget, not before.
        show->setParent(centralWidget());
        show->move(0, 0);
        show->setVisible(state_.mainwindow.ToolBarHidden == -1);
    }
    // The floating bars are placed from the map's new position, so they are opened after the
    // switch. The focus goes back to the map last, once the new windows have been shown.
    onButton("HideToolBarBtn", [this](Qt::MouseButton) {
        ToggleToolBar();
        UpdateMenuChecks();
        ShowFloatingToolBars();
        map_->setFocus();
    });
    // The map takes the focus first because the switch hides the very button that was pressed.
    onButton("ShowToolBarBtn", [this](Qt::MouseButton) {
        map_->setFocus();
        ToggleToolBar();
        UpdateMenuChecks();
        CloseFloatingToolBars();
    });
    onAction(QStringLiteral("mainmenu_Map_FullMap"), [this] {
        ToggleToolBar();
        UpdateMenuChecks();
        // The switch has already happened, so this reads the new state: 0 means that the column is
        // back and the floating bars have to go.
        if (state_.mainwindow.ToolBarHidden == 0) {
            CloseFloatingToolBars();
        } else {
            ShowFloatingToolBars();
            map_->setFocus();
        }
    });
}

// Switches between two layouts and keeps what the way back needs: the map's placement in
// BarSavedMap and the information box's state in BarSavedInfoBoxOn. Widths go in as twips, 15 to
// the pixel, so a window 1280 pixels wide counts as 19200.
void MainForm::ToggleToolBar()
{
    MainWindowState& w = state_.mainwindow;
    if (w.ToolBarHidden == -1) {
        w.StormMapPlace = MapPlacementOnShowToolBar(w.StormMapPlace, w.BarSavedMap);
        w.ToolBarHidden = 0;
        w.ListWindowLeft = 1825;
        // Any saved value other than -1 counts as off, so the flag is left at exactly -1 or 0.
        state_.plot.InfoBoxOn = w.BarSavedInfoBoxOn == -1 ? -1 : 0;
    } else {
        // The map takes the window's width less the floating bars' share.
        w.StormMapPlace = MapPlacementOnHideToolBar(w.StormMapPlace, frameGeometry().width() * 15, w.BarSavedMap,
                                                    w.HiddenBarMapWidth);
        w.ToolBarHidden = -1;
        // The docked lists start right of the floating tool windows: their
        // designed width plus the window frame, and 400 twips.
        const int frameTwips = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 15 + 60;
        // With a default frame one pixel wide the frame share is 2 * 1 * 15 + 60 = 90 twips, which
        // puts the lists 490 twips right of the bar's designed width.
        w.ListWindowLeft = FloatingToolBar::DesignSizeTwips(1).width() + frameTwips + 400;
        // The state is saved before the box is forced on; in the other order the save would hold
        // -1 every time. The box's position is not saved.
        w.BarSavedInfoBoxOn = state_.plot.InfoBoxOn;
        state_.plot.InfoBoxOn = -1;
        state_.plot.InfoBoxPosX = 0.25f;
        state_.plot.InfoBoxPosY = 0.9f;
    }
    if (ToolButton* show = Button(QStringLiteral("ShowToolBarBtn"))) {
        // The button shows exactly while the column is hidden. It is raised because it shares its
        // corner with the map, which would otherwise be able to cover it.
        show->setVisible(w.ToolBarHidden == -1);
        show->raise();
    }
    // The layout comes first so that the extent is worked out for the map's new size, and the
    // drawing comes after both.
    LayoutClientArea();
    SetMapBoundaries(0);
    PlotStormOnMap();
    if (w.DisplayMode == 3)
        PlotStormOnMap();
    UpdateMenuChecks();
    ApplyMenuModel();
    map_->setFocus();
}

// Builds the three floating bars and enters their buttons beside the fixed ones, so that the menu
// model reaches them by name. The left edge is the further right of the map's edge and the frame's
// edge plus the offset: a LeftUnits of 40 gives (40 + 80) / 15 = 8 pixels from the frame.
void MainForm::ShowFloatingToolBars()
{
    // Bars from an earlier call go first, so repeated calls leave one set and not several.
    CloseFloatingToolBars();
    // One under the other, frame to frame, from under the map's caption
    // lines down, over the map's left edge.
    const QPoint clientTop = centralWidget()->mapToGlobal(QPoint(0, 0));
    const QPoint mapTopLeft = map_->mapToGlobal(QPoint(0, 0));
    // The lower of two lines: 44 pixels (660 / 15) below the client area, or 45 below the map's
    // top. With both tops at y = 100 these are 144 and 145, and the bars start at 145.
    const int top = std::max(clientTop.y() + 660 / 15, mapTopLeft.y() + kMapCaptionBandPx);
    // 80 twips in from the map's left edge, the edge's value taken as twips.
    const int left =
        std::max(mapTopLeft.x(), frameGeometry().left() +
                                     static_cast<int>((state_.mainwindow.StormMapPlace.LeftUnits + 80) / 15 + 0.5));
    for (int bar = 1; bar <= 3; ++bar) {
        auto* tb = new FloatingToolBar(bar, this);
        tb->setAttribute(Qt::WA_DeleteOnClose);
        for (ToolButton* b : tb->Buttons()) {
            const QString control = b->objectName();
            // The bar's number goes into the name, so the floating button gets an entry apart from
            // the fixed button it copies.
            const QString name = Floating(bar, control.toLatin1().constData());
            // The same look as the fixed tool, and the fixed tool's command.
            if (ToolButton* fixed = Button(control)) {
                b->setText(fixed->text());
                b->setIcon(fixed->icon());
                // One signal is linked to the other: a press here makes the fixed button emit
                // MouseDown with the same mouse button, and whatever is connected there runs. A
                // floating button therefore needs no handler of its own.
                connect(b, &ToolButton::MouseDown, fixed, &ToolButton::MouseDown);
            }
            // The floating name counts as having a command when the fixed one does; without this
            // entry HasCommand would answer false for it.
            if (built_.contains(control))
                built_.insert(name);
            buttons_[name] = b;
            // A closed bar is deleted later, possibly after a new bar has
            // taken the same names: only this button's own entry goes.
            floatingButtonLinks_.push_back(connect(b, &QObject::destroyed, this, [this, name, b] {
                // By the time destroyed is emitted the button's own part is already gone, so the
                // pointer is just compared and never followed.
                const auto it = buttons_.find(name);
                if (it != buttons_.end() && it->second == b)
                    buttons_.erase(it);
            }));
        }
        floatingBars_.push_back(tb);
    }
    // Stacked once the three exist, since each bar's place depends on the ones above it. The menu
    // model then gives the new buttons their state.
    StackFloatingToolBars(floatingBars_, QPoint(left, top), this);
    ApplyMenuModel();
}

void MainForm::CloseFloatingToolBars()
{
    // A bar that the user closed has been deleted and left a null pointer here, so it is passed
    // over.
    for (const QPointer<FloatingToolBar>& tb : floatingBars_) {
        if (!tb)
            continue;
        // The names are dropped before the close because deletion comes later; until then a lookup
        // by name would still find a button of a closing bar.
        for (ToolButton* b : tb->Buttons())
            buttons_.erase(Floating(tb->Bar(), b->objectName().toLatin1().constData()));
        tb->close();
    }
    floatingBars_.clear();
}

void MainForm::ConnectOutsidePrograms(const ActionConnector& onAction)
{
    // An outside program starts by its stored path with an argument list
    // (never through a shell), in its own window, without waiting for it.
    auto start = [this](const QString& path, const QString& lead, const QString& workingDir) {
        // A blank path is reported without trying to start anything. A start that fails gives the
        // same message, with the trimmed path on the line after the lead text.
        const QString program = path.trimmed();
        if (program.isEmpty() || !QProcess::startDetached(program, {}, workingDir))
            reporter_.Message(lead + QLatin1Char('\r') + program + QStringLiteral(" was not found"), MsgIcon::None,
                              QString());
    };
    // Blank and NONE both mean that no viewer is set. Spaces and case do not count, so " none " is
    // unset as well.
    auto unset = [](const QString& path) {
        return path.trimmed().isEmpty() || path.trimmed().compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0;
    };
    onAction(QStringLiteral("mainmenu_Utilities_GISViewer"), [this, start] {
        // The path is read when the command runs, so a change in the settings works without a
        // restart. The empty working directory lets the viewer start in the program's current one.
        start(state_.core.Settings.Config2.InundationGISPath, QStringLiteral("The GIS viewer specified at "), {});
    });
    onAction(QStringLiteral("mainmenu_Utilities_PersonalTextEd"), [this, start] {
        // The editor opens in the program's text folder.
        start(state_.core.Settings.Config2.TextEditorPath,
              QStringLiteral("The text editor specified in Program Setup at "),
              QDir(state_.core.AppDir).filePath(QStringLiteral("text")));
    });
    onAction(QStringLiteral("mainmenu_Utilities_AcrobatReader"), [this, start, unset] {
        const QString path = state_.core.Settings.Config3.AcrobatReaderPath;
        // Without a viewer of its own the program's one PDF, the manual,
        // opens in the desktop's default PDF viewer.
        if (unset(path)) {
            OpenManual();
            return;
        }
        start(path, QStringLiteral("The PDF viewer specified at "), {});
    });
}

void MainForm::CloseTrackResultWindows()
{
    // The track commands come into being in ConnectMapAndResultCommands; a close before that has
    // nothing to do.
    if (trackCommands_)
        trackCommands_->CloseAll();
}

// Most commands here belong to a few families, so small factories build their handlers and the
// rest of the method pairs them with item names. The handlers keep references into the program
// state, which is sound because that state outlives the window.
void MainForm::ConnectDisplayAndMapCommands(const ActionConnector& onAction, const ButtonConnector& onButton)
{
    MainWindowState& w = state_.mainwindow;
    auto stop = [this] {
        animateTimer_->stop();
        state_.mainwindow.AnimateRunning = false;
    };
    // (A) a display mode.
    auto displayMode = [this, stop](int16_t mode, bool titleRefresh) {
        MainWindowState& w = state_.mainwindow;
        // The hour, error ellipse, animation and hidden plots are reset before the mode changes,
        // so the new display starts at the advisory position with its plots showing.
        w.DisplayHour = 0;
        state_.whatif.ErrorEllipseMode = 0;
        stop();
        state_.plot.StormPlotsHidden = 0;
        w.DisplayMode = mode;
        UpdateMenuChecks();
        // Needed by the swath menu item alone. The hour is set to 0 again because the menu refresh
        // has run in between, and the title is then made for hour 0.
        if (titleRefresh) {
            w.DisplayHour = 0;
            UpdateMainFormTitle();
        }
        PlotStormOnMap();
    };
    // (B) a storm-plot option; (C) a base-map option, drawn afresh.
    auto option = [this, stop](int16_t& flag, bool stopsAnimation) {
        // Capturing the reference parameter binds to the flag itself, not to the parameter, so the
        // handler stays valid after the factory returns. The flag must live in the program state;
        // a local variable would not do.
        return [this, stop, &flag, stopsAnimation] {
            if (stopsAnimation)
                stop();
            Toggle(flag);
            UpdateMenuChecks();
            PlotStormOnMap();
        };
    };
    // Differs from option in that the kept base-map picture is dropped after the flag changes.
    // Otherwise the redraw could reuse a picture made with the old setting.
    auto baseMapOption = [this, stop](int16_t& flag) {
        return [this, stop, &flag] {
            stop();
            Toggle(flag);
            UpdateMenuChecks();
            DropKeptPicture();
            PlotStormOnMap();
        };
    };
    // (D) an extent command; the wind swath display is drawn twice.
    auto extent = [this](int16_t mode, bool basinParameters) {
        // Basin commands bring the parameters and zoom limits in line with ActiveBasin before the
        // extent is set, so the extent is worked out under the right limits. The kept picture goes
        // just when the parameters report a change to the base map.
        if (basinParameters) {
            CoreState& core = state_.core;
            if (SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir) != BaseMapChange::None)
                DropKeptPicture();
            ApplyBasinZoomLimits(state_.map, core.ActiveBasin);
        }
        SetMapBoundaries(mode);
        PlotStormOnMap();
        if (state_.mainwindow.DisplayMode == 3)
            PlotStormOnMap();
    };
    // (E) the shown extent becomes a default extent when the guard holds.
    auto defaultExtent = [this, stop](MapExtent& target, std::function<bool(const MapExtent&)> guard) {
        // An empty guard accepts any extent. A refused one leaves the default as it was and says
        // nothing, though the animation has stopped by then. No redraw follows, as the shown map
        // does not change.
        return [this, stop, &target, guard] {
            stop();
            if (!guard || guard(state_.map.Extent))
                target = state_.map.Extent;
        };
    };

    onAction(QStringLiteral("mainmenu_DisplayMode_SingleTrack"), [=] { displayMode(1, false); });
    onAction(QStringLiteral("mainmenu_DisplayMode_Swath"), [=] { displayMode(3, true); });
    onAction(QStringLiteral("mainmenu_DisplayMode_BriefingDisplay"), [this, &w] {
        state_.plot.StormPlotsHidden = 0;
        // A true switch, unlike the right press on the single-track button. Leaving returns to
        // mode 1 with the information box off, whatever the box showed before the briefing.
        if (state_.plot.BriefingMode != 0) {
            state_.plot.InfoBoxOn = 0;
            state_.plot.InfoBoxTechnical = 0;
            state_.plot.BriefingMode = 0;
            w.DisplayMode = 1;
        } else {
            // Records whether labels were on when the briefing began: 1 for on, 2 for off. Nothing
            // is restored from it here.
            w.LabelsBeforeBriefing = state_.plot.LabelsOn == -1 ? 1 : 2;
            state_.plot.InfoBoxOn = -1;
            state_.plot.InfoBoxTechnical = 0;
            state_.plot.BriefingMode = -1;
            w.DisplayMode = 6;
            state_.plot.InfoBoxPosX = 0.1f;
            state_.plot.InfoBoxPosY = 0.97f;
        }
        UpdateMenuChecks();
        SetMapBoundaries(0);
        PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_DisplayMode_BriefingDisplay2"), [this] {
        Toggle(state_.plot.BriefingLessSpecific);
        UpdateMenuChecks();
        SetMapBoundaries(0);
        PlotStormOnMap();
    });

    // False keeps a running animation going, so the tracks can be hidden or shown while it plays.
    onAction(QStringLiteral("mainmenu_Map_NoTracks"), option(state_.plot.StormPlotsHidden, false));
    onAction(QStringLiteral("mainmenu_Map_No5Day"), [this] {
        CoreState& core = state_.core;
        if (core.FourDayMode != -1)
            return;  // the advisory has no 4/5-day points
        Toggle(core.FiveDayMode);
        // The hourly arrays of the other mode must not be read: recompute.
        InvalidateHourlyArrays(state_.track);
        // The computed advisory and file are forgotten together with the arrays, so that the
        // standard plot does not take the old mode's results for current ones.
        state_.plot.ComputedAdvy = 0;
        state_.plot.ComputedStormFile.clear();
        UpdateMenuChecks();
        DoStandardPlot();
    });
    onAction(QStringLiteral("mainmenu_Map_DisplayWarning"), [this, stop] {
        stop();
        // One switch for two flags: either one on turns both off, and both come on just when both
        // were off. With stripes on and flags off, the result is both off.
        const int16_t v = (state_.plot.ShowWarnFlags != 0 || state_.plot.ShowWarnStripes != 0) ? 0 : -1;
        state_.plot.ShowWarnFlags = v;
        state_.plot.ShowWarnStripes = v;
        UpdateMenuChecks();
        PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_Map_WarningStripes"), option(state_.plot.ShowWarnStripes, true));
    onAction(QStringLiteral("mainmenu_Map_WarningFlags"), option(state_.plot.ShowWarnFlags, true));
    onAction(QStringLiteral("mainmenu_Map_WindTagsOn"), option(state_.plot.WindTagsOn, true));
    onAction(QStringLiteral("mainmenu_Map_Probabilities"), option(state_.plot.ProbabilitiesOn, true));
    onAction(QStringLiteral("mainmenu_Map_NamesOn"), baseMapOption(state_.map.NamesOn));
    onAction(QStringLiteral("mainmenu_Map_CityNames"), baseMapOption(state_.map.CityNamesOn));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_FutureTrack"), option(state_.plot.ActualTrackAheadHidden, true));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateCustom"), [this] {
        reporter_.Message(QStringLiteral("To annotate custom text... RIGHT click on the map where you want to annotate "
                                         "and select Annotate Custom Text"),
                          MsgIcon::None, QString());
    });
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateRemove"), [this] {
        // Hides the annotations without toggling, so choosing the item again has no further
        // effect.
        state_.plot.AnnotOn = 0;
        UpdateMenuChecks();
        PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateLegend"), [this] {
        if (state_.plot.InfoBoxOn == -1) {
            state_.plot.InfoBoxOn = 0;
            UpdateMenuChecks();
        } else {
            state_.plot.InfoBoxOn = -1;
            // The position is set after the refresh and before the redraw, and just when the box
            // comes on; switching it off leaves the position alone.
            UpdateMenuChecks();
            state_.plot.InfoBoxPosX = 0.1f;
            state_.plot.InfoBoxPosY = 0.97f;
        }
        PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_LabelToggle"), option(state_.plot.LabelsOn, false));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_RangeMarks"), option(state_.map.RangeMarksOn, true));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_LatLonMarks"), baseMapOption(state_.map.LatLonMarksOn));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_DisclaimersOn"), [this] {
        // The option decides and both flags receive the result, so a shown state that had drifted
        // from the option is brought back into step.
        const int16_t v = state_.plot.DisclaimersOption == -1 ? 0 : -1;
        state_.plot.DisclaimersShown = v;
        state_.plot.DisclaimersOption = v;
        UpdateMenuChecks();
        PlotStormOnMap();
    });

    ProgramSettings& s = state_.core.Settings;
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_FullSize"), defaultExtent(s.Config2.AtlExtent, {}));
    // The guard keeps an extent of the wrong area from becoming this default. The limit is strict:
    // a top latitude of 10 is refused and 10.5 accepted.
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_FullSizePac"),
             defaultExtent(s.Config2.PacExtent, [](const MapExtent& e) { return e.TopLat > 10; }));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_FullSizeWPac"),
             defaultExtent(s.Config3.WPacExtent, [](const MapExtent& e) { return e.TopLat > 10; }));
    // The southern counterpart tests the bottom edge: -10 is refused and -25 accepted.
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
        // Copied out of the table, because the handler runs long after the table and the loop
        // variable are gone.
        const int basin = fs.basin;
        onAction(QLatin1String(fs.item), [this, extent, basin] {
            // Set before the extent command, which reads ActiveBasin for the parameters, the zoom
            // limits and the map to show.
            state_.core.ActiveBasin = basin;
            extent(mapmode::FullBasinMap, true);
        });
    }
    // Stops the animation, which the extent command does not do by itself. The basin stays as it
    // is, so its parameters are not set again.
    onAction(QStringLiteral("mainmenu_Map_YourMap"), [=] {
        stop();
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
        // Zooming and panning leave a running animation alone, so the map can be moved while it
        // plays.
        onAction(QLatin1String(zp.item), [extent, mode] { extent(mode, false); });
    }

    // The tool-bar buttons of the same families; each gives the map the focus first.
    auto focused = [this](std::function<void(Qt::MouseButton)> command) {
        return [this, command](Qt::MouseButton b) {
            map_->setFocus();
            command(b);
        };
    };
    // F1 over the map then opens the topic of the display the button chose.
    auto mapHelp = [this](int contextId) { map_->setProperty("helpContextId", contextId); };
    onButton("WindSwathBtn", focused([=](Qt::MouseButton) {
                 mapHelp(750);
                 displayMode(3, false);
             }));
    // Left shows the full map of the active basin and any other button the local map. Neither
    // changes ActiveBasin, though both set its parameters again.
    onButton("ZoomFullBtn", focused([=](Qt::MouseButton b) {
                 extent(b == Qt::LeftButton ? mapmode::FullBasinMap : mapmode::LocalMap, true);
             }));
    onButton("ZoomToEyeBtn", focused([=](Qt::MouseButton b) {
                 extent(b == Qt::LeftButton ? mapmode::ZoomToStormWide : mapmode::ZoomToStormClose, true);
             }));
    onButton("ZoomInBtn", focused([=](Qt::MouseButton b) {
                 extent(b == Qt::LeftButton ? mapmode::ZoomInSmall : mapmode::ZoomInLarge, false);
             }));
    onButton("ZoomOutBtn", focused([=](Qt::MouseButton b) {
                 extent(b == Qt::LeftButton ? mapmode::ZoomOutSmall : mapmode::ZoomOutLarge, false);
             }));
    onButton("SingleTrackBtnon", focused([this, stop, mapHelp, &w](Qt::MouseButton b) {
                 mapHelp(b == Qt::LeftButton ? 240 : 860);
                 if (b == Qt::LeftButton) {
                     // This branch leaves early because it needs the full map and a standard plot,
                     // where the common ending below keeps the extent mode at 0 and just redraws.
                     if (w.DisplayMode == 8 || w.DisplayMode == 9) {
                         // Leaving the yearly or historical display: the full map again.
                         w.DisplayMode = 1;
                         SetMapBoundaries(mapmode::FullBasinMap);
                         UpdateMenuChecks();
                         DoStandardPlot();
                         return;
                     }
                     w.DisplayHour = 0;
                     state_.whatif.ErrorEllipseMode = 0;
                     stop();
                     state_.plot.StormPlotsHidden = 0;
                     w.DisplayMode = 1;
                 } else {
                     // The right button only switches the briefing display on.
                     state_.plot.StormPlotsHidden = 0;
                     // With the briefing already on, the settings are left alone, so a second
                     // right press does not overwrite the remembered label state with the one the
                     // briefing uses.
                     if (state_.plot.BriefingMode == 0) {
                         w.LabelsBeforeBriefing = state_.plot.LabelsOn == -1 ? 1 : 2;
                         state_.plot.InfoBoxOn = -1;
                         state_.plot.InfoBoxTechnical = 0;
                         state_.plot.BriefingMode = -1;
                         w.DisplayMode = 6;
                         state_.plot.InfoBoxPosX = 0.1f;
                         state_.plot.InfoBoxPosY = 0.97f;
                     }
                 }
                 UpdateMenuChecks();
                 SetMapBoundaries(0);
                 PlotStormOnMap();
             }));
    onButton("ErrorSwathBtn", focused([this, stop, mapHelp, &w](Qt::MouseButton b) {
                 w.DisplayHour = 0;
                 stop();
                 state_.whatif.ErrorEllipseMode = 0;
                 state_.plot.StormPlotsHidden = 0;
                 // The lookup can come back without an action, so the result is tested before its
                 // text is changed. The text follows the kind of cone last chosen.
                 QAction* cone = Action(QStringLiteral("mainmenu_WhatIfs_AffectedCone"));
                 if (b == Qt::LeftButton) {
                     state_.whatif.ErrorPlusWinds = 0;
                     if (cone)
                         cone->setText(QStringLiteral("Affected List - Average Error Cone"));
                     if (w.DisplayMode == 2) {
                         // The cone is drawn over the overlays; the overlay display stays.
                         state_.whatif.ErrorConeMode = -1;
                         UpdateMenuChecks();
                         // Set once for the refresh to see and again after it, so the drawing
                         // finds the cone on whatever the refresh did to the flag.
                         state_.whatif.ErrorConeMode = -1;
                     } else {
                         w.DisplayMode = 6;
                         UpdateMenuChecks();
                     }
                 } else {
                     // The right press leaves the overlay display too; just the left press keeps
                     // mode 2.
                     w.DisplayMode = 6;
                     state_.whatif.ErrorPlusWinds = -1;
                     if (cone)
                         cone->setText(QStringLiteral("Affected List - Average Error Cone + Winds"));
                     UpdateMenuChecks();
                 }
                 PlotStormOnMap();
                 mapHelp(260);
             }));
    // warnDisplayType_ remembers what to show: 0 stripes, 1 flags, anything else both. Left
    // switches the warnings off, or back on in the remembered form; right changes the form and
    // shows it at once. From type 0 with everything off: left shows stripes, right changes to
    // flags, left hides them, and left again brings the flags back.
    onButton("WarnBtn", [this, stop](Qt::MouseButton b) {
        stop();
        if (b == Qt::LeftButton) {
            if (state_.plot.ShowWarnFlags == -1 || state_.plot.ShowWarnStripes == -1) {
                state_.plot.ShowWarnFlags = 0;
                state_.plot.ShowWarnStripes = 0;
            } else if (warnDisplayType_ == 0) {
                state_.plot.ShowWarnStripes = -1;
            } else if (warnDisplayType_ == 1) {
                state_.plot.ShowWarnFlags = -1;
            } else {
                state_.plot.ShowWarnStripes = -1;
                state_.plot.ShowWarnFlags = -1;
            }
        } else if (warnDisplayType_ == 1) {
            warnDisplayType_ = 0;
            state_.plot.ShowWarnStripes = -1;
            state_.plot.ShowWarnFlags = 0;
        } else {
            // Any type but 1 goes to flags, so after a right press the value is 0 or 1 and the
            // form with both is no longer reached from this button.
            warnDisplayType_ = 1;
            state_.plot.ShowWarnStripes = 0;
            state_.plot.ShowWarnFlags = -1;
        }
        map_->setFocus();
        UpdateMenuChecks();
        PlotStormOnMap();
    });
    // Other buttons still give the map the focus, since the wrapper does that before this test.
    onButton("LabelBtn", focused([this](Qt::MouseButton b) {
                 if (b != Qt::LeftButton)
                     return;  // the label setup window belongs to the storm plotting
                 Toggle(state_.plot.LabelsOn);
                 UpdateMenuChecks();
                 PlotStormOnMap();
             }));
}
