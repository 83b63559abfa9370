#pragma once
// MainForm: the program's one working window. The map canvas, the tool
// column on the left (Current Display, Change, Map, Display Mode, Other and
// the overlay list), the warnings button in the map's lower-right corner,
// thirteen menus and the map's pop-up menu. Menu items and buttons keep no
// state of their own: UpdateMenuChecks computes it and the window applies it
// with signals blocked, so that no state set by code runs a command.
//
// The window is the program host (core/ui/ProgramHost.h): each subsystem's
// commands are a command module in that subsystem's ui library, made by
// MakeCommandModules and kept in a list; the window knows none of them by
// type. Commands of subsystems that are not part of this build are present
// and stay disabled.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include "basemap/ui/MapCommands.h"
#include "core/ui/CommandModule.h"
#include "core/ui/ListDock.h"
#include "core/ui/ProgramHost.h"
#include "mainwindow/StepHost.h"
#include "mainwindow/StormStepper.h"

class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;
class HelpViewer;
class MapView;
class PlotServices;
class Reporter;
class ToolButton;
class MapMouseHandler;
class FloatingToolBar;
struct ProgramState;

class MainForm : public QMainWindow, public ProgramHost, public StepHost, public ListDockHost {
    Q_OBJECT
public:
    // state and reporter are borrowed and must outlive the window. Without
    // services the window draws with MakeDefaultPlotServices.
    MainForm(ProgramState& state, Reporter& reporter, std::unique_ptr<PlotServices> services = nullptr,
             QWidget* parent = nullptr);
    ~MainForm() override;

    // The redraw entry points as the main window runs them. DoStandardPlot
    // of another storm file or advisory than the last one shown runs
    // StormOrAdvisoryChanged.
    void DoStandardPlot() override;
    void PlotStormOnMap() override;
    void UpdateMainFormTitle() override;
    void UpdateMenuChecks() override;
    void SetMapBoundaries(int mode) override;
    // The extent of the start-up map option (full map, zoom to the storm):
    // applied now and again after every resize until the user's first click
    // or key, so that it fits the canvas the window manager really gives the
    // maximised window, however late that comes.
    void SetInitialMapMode(int mode);
    int PendingInitialMapMode() const { return initialMapMode_; }
    // A graph is about to cover the top `fraction` of the map: when the
    // storm at the displayed hour lies under it, the map moves north or
    // south so that the storm shows midway down the rest.
    void MoveStormOutFromUnderGraph(double fraction) override;
    // Closes every docked result window of every subsystem.
    void UnloadModelessForms() override;

    // Shut-down: called by File, Exit and by closing the window. Returns true
    // when the settings were written and the program may end.
    void SetEndProgram(std::function<bool()> endProgram) { endProgram_ = std::move(endProgram); }
    // Loads a storm file as the storm-file dialog does (recent files, overlay
    // list, basin, latest advisory); false when the loader refused it. Used
    // by the commands that write or fetch storm files and then show them.
    bool LoadStorm(const QString& path) override;
    // Puts the official positions back into the advisory an alternate track
    // was taken from (nothing when another storm is loaded now, or without
    // the what-if commands) and makes the next redraw recompute. The caller
    // clears AltTrackActive.
    void RestoreOriginalTrack() override;
    // Ends a What-IF alternate track, when one is shown: RestoreOriginalTrack,
    // AltTrackActive 0, every subsystem's commands told (AlternateTrackEnded)
    // and the menus refreshed. Every command that is about to replace the
    // storm records or move the displayed advisory runs it first, so that
    // the track goes back into the record it came from.
    void LeaveAlternateTrack() override;
    // What every change of storm file or displayed advisory ends with, once
    // the change is made: the alternate track ended, the new advisory's
    // hourly arrays computed, every subsystem's commands told (the
    // evacuation categories go back to the forecast maximum, the stored risk
    // summary is forgotten), the listeners run, and then DoStandardPlot.
    void StormOrAdvisoryChanged() override;
    // The storm records were read anew (the same file and advisory too): the
    // next DoStandardPlot runs StormOrAdvisoryChanged.
    void StormRecordsReplaced() override { changeSeen_ = false; }
    void SetDisplayMode(int mode) override;
    void ShowStormPlots() override;
    bool AdvisoryComputed() const override;
    StormLoadHooks& StormLoad() override { return stormLoad_; }
    SetupHooks& Setup() override { return setupHooks_; }
    // Run by StormOrAdvisoryChanged before the redraw (a tool whose stored
    // results belong to one storm and advisory forgets them here).
    void AddStormChangeListener(std::function<void()> listener) override
    {
        stormChangeListeners_.push_back(std::move(listener));
    }

    // Help.
    void ShowHelpTopic(int contextId) override;
    // The help viewer once help has been opened; null before (it is built
    // on first use).
    HelpViewer* Help() const { return help_.get(); }

    // Controls by name, for the commands of other windows and for tests.
    QAction* Action(const QString& name) const;
    ToolButton* Button(const QString& name) const;
    QLabel* AdvisoryTxt(int i) const override;  // 1..7
    QGroupBox* Frame(const QString& name) const;
    MapView* Map() const { return map_; }
    QTimer* AnimateTimer() const override { return animateTimer_; }
    void StopAnimation() override;
    MapMouseHandler* MapMouse() const { return mapMouse_; }
    // The fixed tool bar and the floating tool windows.
    void ToggleToolBar();
    void ShowFloatingToolBars();
    void CloseFloatingToolBars();
    const std::vector<QPointer<FloatingToolBar>>& FloatingBars() const { return floatingBars_; }
    QMenu* PopupMenu() const { return popup_; }
    QListWidget* OverlayListBox() const override { return overlayList_; }
    PlotServices& Services() { return *services_; }
    // Where the docked result windows stand on the screen: the map canvas,
    // from the docked windows' left offset (never left of the map) to its
    // right and bottom edges. The top-left corner is where they open.
    QRect DockedListArea() const override;
    // The storm at the displayed hour and its next twelve hours, with a
    // degree (at least 60 pixels) around them: the coast it makes for and
    // the places there stay in view beside a docked window. Empty without a
    // track or when it lies off the map.
    QRect KeptInView() const override;
    // The bands drawn along the map's top edge (the caption with the wind
    // disclaimer is the tallest: three 15-pixel lines), which no window
    // placed over the map covers.
    static constexpr int kMapCaptionBandPx = 3 * 15;

    RightPickHooks& PickHooks() override { return pickHooks_; }
    // True when the menu item or tool button of that name has a command in
    // this build (whether the current mode enables it is another matter).
    bool HasCommand(const QString& name) const { return built_.contains(name); }

    NeighbourServices& Neighbours() override { return neighbours_; }

    // StepHost
    void Beep() override;  // StepHost and ProgramHost
    void AnimateTimerChanged() override;
    void ResetEvacCategories() override;
    void FocusMap() override;

    // ProgramHost (the rest of it: the members above named alike implement it too)
    QWidget* Window() override { return this; }
    QAbstractButton* ControlButton(const QString& name) const override;
    std::vector<QAbstractButton*> FloatingButtons(const QString& name) const override;
    void OnButtonPress(const QString& name, QObject* context, std::function<void(Qt::MouseButton)> handler) override;
    void SetAvailableWhen(const QString& name, std::function<bool()> available) override
    {
        availableIf_[name] = std::move(available);
        ControlsChanged();
    }
    QWidget* MapWidget() const override;
    void MoveStorm(int command) override;
    void PaintMap(QPainter& painter, QSize size) override;
    void SetGisWriter(GisExportWriter* writer) override;
    void ApplyBasin() override;
    const std::vector<std::unique_ptr<CommandModule>>& Modules() const override { return modules_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolColumn(QWidget* column);
    void ConnectCommands();
    void ApplyMenuModel();
    // What ApplyMenuModel needs of each action and button besides the model,
    // worked out once for the controls as they stand (PlanMenuModel) and
    // again when a control, a command or a test of availability is added or
    // goes (ControlsChanged, or a changed count).
    void PlanMenuModel();
    void ControlsChanged() { planStale_ = true; }
    // The test of whether the control's command is available now (null: it
    // always is), as kept in availableIf_.
    const std::function<bool()>* AvailableTest(const QString& name) const;
    void LayoutClientArea();
    void PlaceMapForWindowSize();
    void ExitProgram();
    // The help viewer, built at its first use and placed until it is first shown.
    HelpViewer& HelpWindow();
    int HelpContextOf(QWidget* w) const;
    // A key pressed in a modeless window of this one that is a key of this
    // window's menus (a shortcut or an Alt access key): runs it here and
    // returns true; false leaves the key to the window it was pressed in.
    bool ForwardKeyFromOwnedWindow(QWidget* receiver, const QKeyEvent& key);
    // The map mouse and the fixed and floating tool bars
    // (MainFormMouseAndToolBars.cpp); the connectors are the host's.
    void ConnectMapMouseAndToolBars(const ActionConnector& onAction, const ButtonConnector& onButton);
    void ConnectToolBarSwitch(const ActionConnector& onAction, const ButtonConnector& onButton);
    // The hide and restore buttons and the Map menu's item: the fixed tool
    // bar switched, with the floating tool windows shown in its place or closed.
    void SwitchToolBar();
    void RedrawAfterExtentChange();
    // The hour and advisory stepping, with the limits of the shown advisory
    // from the map drawing.
    StormStepper Stepper();

    ProgramState& state_;
    Reporter& reporter_;
    // The base map's zoom buttons and beep, for the extents the window sets.
    MenuMapHooks mapHooks_{state_.mainwindow.Menu, reporter_};
    std::unique_ptr<PlotServices> services_;
    std::unique_ptr<HelpViewer> help_;
    std::function<bool()> endProgram_;
    std::vector<std::function<void()>> stormChangeListeners_;
    // The storm file and advisory the last change function ran for.
    bool changeSeen_ = false;
    QString changeSeenFile_;
    int changeSeenAdvy_ = 0;

    std::map<QString, QAction*> actions_;
    std::map<QString, ToolButton*> buttons_;
    std::map<QString, QGroupBox*> frames_;
    QSet<QString> built_;  // controls whose command exists in this build
    QLabel* advisoryTxt_[7] = {};
    QMenu* popup_ = nullptr;
    QWidget* column_ = nullptr;
    MapView* map_ = nullptr;
    ToolButton* warnBtn_ = nullptr;
    QListWidget* overlayList_ = nullptr;
    QTimer* animateTimer_ = nullptr;
    int overlayListDesignHeight_ = 0;
    // Children of this window: Qt's parent owns them.
    MapMouseHandler* mapMouse_ = nullptr;
    RightPickHooks pickHooks_;
    NeighbourServices neighbours_;
    StormLoadHooks stormLoad_;
    SetupHooks setupHooks_;
    // Commands that exist only while a neighbouring tool is wired in.
    std::map<QString, std::function<bool()>> availableIf_;
    struct ActionPlan {
        QAction* action = nullptr;
        QString name;
        bool isItem = false;  // neither a menu nor a separator
        bool built = false;
        bool submenuOpens = false;
        const std::function<bool()>* available = nullptr;
    };
    struct ButtonPlan {
        ToolButton* button = nullptr;
        QString name;
        bool built = false;
        bool warn = false;
        const std::function<bool()>* available = nullptr;
    };
    std::vector<ActionPlan> actionPlan_;  // in name order, as actions_
    std::vector<ButtonPlan> buttonPlan_;  // as buttons_
    bool planStale_ = true;
    std::array<size_t, 4> planSizes_{};                    // actions_, buttons_, built_, availableIf_ when planned
    std::vector<QPointer<FloatingToolBar>> floatingBars_;  // closed with the fixed tool bar's return
    // The floating buttons' links that drop them from buttons_ when deleted.
    std::vector<QMetaObject::Connection> floatingButtonLinks_;
    bool ending_ = false;
    int initialMapMode_ = -1;  // -1: none pending
    // Every subsystem's commands, in the order they were wired in.
    std::vector<std::unique_ptr<CommandModule>> modules_;
};
