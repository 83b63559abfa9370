// The main window's map mouse (pan, zoom box and the right click's
// dispatch), the fixed and floating tool bars, and the reload of the start-up
// storm. Kept apart from MainForm.cpp so that the frame and the menus stay
// readable; every command here ends in the same menu-state refresh.

#include <QMenu>
#include <QStyle>
#include <QTimer>

#include "basemap/MapBoundaries.h"
#include "basemap/ui/MapCommands.h"
#include "basemap/ui/MapMouseHandler.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/ui/StormFileCommands.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/RightPick.h"
#include "mainwindow/ToolBarLayout.h"
#include "mainwindow/ui/FloatingToolBars.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/ToolButton.h"
#include "plot/StormInfoBox.h"
#include "state/ProgramState.h"

namespace {
// The right click's reach: the hooks the picking tools filled, the main
// window's own redraw and result-window closing, and its pop-up menu.
class MainFormPickHost : public RightPickHost {
public:
    MainFormPickHost(MainForm& form, QPoint globalPos) : form_(form), hooks_(form.PickHooks()), globalPos_(globalPos) {}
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
    void StopAnimation() override { form_.StopAnimation(); }
    void UnloadModelessForms() override { form_.UnloadModelessForms(); }
    void PlotStormOnMap() override { form_.PlotStormOnMap(); }
    void OpenPopupMenu() override
    {
        if (QMenu* popup = form_.PopupMenu())
            popup->popup(globalPos_);
    }

private:
    template <typename F, typename... A>
    static void Call(const F& f, A... a)
    {
        if (f)
            f(a...);
    }
    template <typename F, typename... A>
    static bool Ask(const F& f, A... a)
    {
        return f ? f(a...) : false;
    }

    MainForm& form_;
    const MainForm::RightPickHooks& hooks_;
    QPoint globalPos_;
};
}  // namespace

void MainForm::ConnectMapMouseAndToolBars(const ActionConnector& onAction, const ButtonConnector& onButton)
{
    ConnectToolBarSwitch(onAction, onButton);

    // The map's mouse.
    mapMouse_ = new MapMouseHandler(*map_, state_);
    mapMouse_->StopAnimation = [this] { StopAnimation(); };
    auto applyExtent = [this](int16_t mode, const MapExtentInputs& in) {
        ApplyMapBoundaries(state_, mode, in, map_->size(), mapHooks_);
        RedrawAfterExtentChange();
        ApplyMenuModel();
    };
    mapMouse_->ApplyPan = [applyExtent](float dLon, float dLat) {
        MapExtentInputs in;
        in.PanDragLon = dLon;
        in.PanDragLat = dLat;
        applyExtent(mapmode::PanDrag, in);
    };
    mapMouse_->ApplyZoomBox = [applyExtent](float x1, float y1, float x2, float y2) {
        MapExtentInputs in;
        in.ZoomBoxX1 = x1;
        in.ZoomBoxY1 = y1;
        in.ZoomBoxX2 = x2;
        in.ZoomBoxY2 = y2;
        applyExtent(mapmode::ZoomBox, in);
    };
    mapMouse_->RightPickModeOn = [this] { return RightPressLeftToPickMode(state_); };
    mapMouse_->RightRelease = [this](float lon, float lat, QPoint globalPos) {
        MainFormPickHost host(*this, globalPos);
        DispatchRightRelease(lon, lat, state_, host);
    };
}

void MainForm::RedrawAfterExtentChange()
{
    PlotStormOnMap();
    // The wind swath display needs a second pass after an extent change.
    if (state_.mainwindow.DisplayMode == 3)
        PlotStormOnMap();
}

bool MainForm::LoadStorm(const QString& path)
{
    if (StormFileCommands* files = Module<StormFileCommands>())
        return files->LoadStorm(path);
    return false;
}

void MainForm::StopAnimation()
{
    animateTimer_->stop();
    state_.mainwindow.AnimateRunning = false;
}

void MainForm::SetDisplayMode(int mode)
{
    state_.mainwindow.DisplayMode = static_cast<int16_t>(mode);
}

void MainForm::ShowStormPlots()
{
    state_.plot.StormPlotsHidden = 0;
}

bool MainForm::AdvisoryComputed() const
{
    return state_.plot.ComputedAdvy != 0;
}

void MainForm::ConnectToolBarSwitch(const ActionConnector& onAction, const ButtonConnector& onButton)
{
    // The restore button sits in the window's top-left corner, over the map,
    // so that it stays reachable while the tool column is hidden.
    if (ToolButton* show = Button(QStringLiteral("ShowToolBarBtn"))) {
        show->setParent(centralWidget());
        show->move(0, 0);
        show->setVisible(state_.mainwindow.ToolBarHidden == -1);
    }
    onButton("HideToolBarBtn", [this](Qt::MouseButton) { SwitchToolBar(); });
    onButton("ShowToolBarBtn", [this](Qt::MouseButton) {
        map_->setFocus();
        SwitchToolBar();
    });
    onAction(QStringLiteral("mainmenu_Map_FullMap"), [this] { SwitchToolBar(); });
}

void MainForm::SwitchToolBar()
{
    ToggleToolBar();
    UpdateMenuChecks();
    if (state_.mainwindow.ToolBarHidden == 0) {
        CloseFloatingToolBars();
    } else {
        ShowFloatingToolBars();
        map_->setFocus();
    }
}

void MainForm::ToggleToolBar()
{
    MainWindowState& w = state_.mainwindow;
    if (w.ToolBarHidden == -1) {
        w.StormMapPlace = MapPlacementOnShowToolBar(w.StormMapPlace, w.BarSavedMap);
        w.ToolBarHidden = 0;
        w.ListWindowLeft = 1825;
        InfoBoxAfterTitlePanel(state_.plot, w.BarSavedInfoBoxOn);
    } else {
        // The map takes the window's width less the floating bars' share.
        w.StormMapPlace = MapPlacementOnHideToolBar(w.StormMapPlace, frameGeometry().width() * 15, w.BarSavedMap,
                                                    w.HiddenBarMapWidth);
        w.ToolBarHidden = -1;
        // The docked lists start right of the floating tool windows: their
        // designed width plus the window frame, and 400 twips.
        const int frameTwips = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 15 + 60;
        w.ListWindowLeft = FloatingToolBar::DesignSizeTwips(1).width() + frameTwips + 400;
        InfoBoxStandInForTitlePanel(state_.plot, w.BarSavedInfoBoxOn);
    }
    if (ToolButton* show = Button(QStringLiteral("ShowToolBarBtn"))) {
        show->setVisible(w.ToolBarHidden == -1);
        show->raise();
    }
    LayoutClientArea();
    SetMapBoundaries(0);
    RedrawAfterExtentChange();
    UpdateMenuChecks();
    ApplyMenuModel();
    map_->setFocus();
}

void MainForm::ShowFloatingToolBars()
{
    CloseFloatingToolBars();
    // One under the other, frame to frame, from under the map's caption
    // lines down, over the map's left edge.
    const QPoint clientTop = centralWidget()->mapToGlobal(QPoint(0, 0));
    const QPoint mapTopLeft = map_->mapToGlobal(QPoint(0, 0));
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
            const QString name = Floating(bar, control.toLatin1().constData());
            // The same look as the fixed tool, and the fixed tool's command.
            if (ToolButton* fixed = Button(control)) {
                b->setText(fixed->text());
                b->setIcon(fixed->icon());
                connect(b, &ToolButton::MouseDown, fixed, &ToolButton::MouseDown);
            }
            if (built_.contains(control))
                built_.insert(name);
            buttons_[name] = b;
            ControlsChanged();
            // A closed bar is deleted later, possibly after a new bar has
            // taken the same names: only this button's own entry goes.
            floatingButtonLinks_.push_back(connect(b, &QObject::destroyed, this, [this, name, b] {
                const auto it = buttons_.find(name);
                if (it != buttons_.end() && it->second == b) {
                    buttons_.erase(it);
                    ControlsChanged();
                }
            }));
        }
        floatingBars_.push_back(tb);
    }
    StackFloatingToolBars(floatingBars_, QPoint(left, top), this);
    ApplyMenuModel();
}

void MainForm::CloseFloatingToolBars()
{
    for (const QPointer<FloatingToolBar>& tb : floatingBars_) {
        if (!tb)
            continue;
        for (ToolButton* b : tb->Buttons())
            buttons_.erase(Floating(tb->Bar(), b->objectName().toLatin1().constData()));
        ControlsChanged();
        tb->close();
    }
    floatingBars_.clear();
}
