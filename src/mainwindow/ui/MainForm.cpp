#include "mainwindow/ui/MainForm.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPalette>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>

#include "basemap/MapTransform.h"
#include "basemap/ui/MapMouseHandler.h"
#include "core/CoreMenuState.h"
#include "core/ModuleError.h"
#include "core/Reporter.h"
#include "core/ui/DrawnIcons.h"
#include "core/ui/FormTwips.h"
#include "evacuation/EvacCategories.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/StormStepper.h"
#include "mainwindow/ToolBarLayout.h"
#include "mainwindow/ui/AboutBox.h"
#include "mainwindow/ui/CommandModules.h"
#include "mainwindow/ui/FloatingToolBars.h"
#include "mainwindow/ui/HelpViewer.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/MenuLayout.h"
#include "mainwindow/ui/MenuMnemonics.h"
#include "mainwindow/ui/PlotServices.h"
#include "mainwindow/ui/ToolButton.h"
#include "plot/StormUnderGraph.h"
#include "plot/TitlePanel.h"
#include "state/ProgramState.h"
#include "track/TrackState.h"

namespace {

const char* const kHelpContext = "helpContextId";

// Designed positions are in twips; the screen shows 15 twips per pixel.
constexpr int Px(int twips)
{
    return twips / 15;
}

QRect TwipRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace

MainForm::MainForm(ProgramState& state, Reporter& reporter, std::unique_ptr<PlotServices> services, QWidget* parent)
    : QMainWindow(parent), state_(state), reporter_(reporter), services_(std::move(services))
{
    if (!services_)
        services_ = MakeDefaultPlotServices(&mapHooks_, reporter_);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("MAROVANE 2000  for Linux"));
    // F1 on this window opens topic 10.
    setProperty(kHelpContext, 10);

    BuildMenus();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    column_ = new QWidget(client);
    column_->setObjectName(QStringLiteral("ToolColumn"));
    column_->setGeometry(0, 0, Px(1740), Px(7785));
    // The column keeps its drawn size (the map's place depends on it), so its
    // captions use type of the size the column was drawn for.
    column_->setFont(formtwips::DrawnFont(column_->font()));
    BuildToolColumn(column_);
    map_ = new MapView(*services_, state_, client);
    map_->setProperty(kHelpContext, 10);
    map_->setGeometry(Px(1740), 0, Px(10125), Px(7275));
    warnBtn_ = new ToolButton(QStringLiteral("WarnBtn"),
                              QStringLiteral("Toggle Warnings (if any) / Rgt=Switch Flags + Lines"), false, map_);
    warnBtn_->setText(QStringLiteral("W"));
    warnBtn_->resize(Px(285), Px(375));
    buttons_[QStringLiteral("WarnBtn")] = warnBtn_;
    animateTimer_ = new QTimer(map_);
    animateTimer_->setObjectName(QStringLiteral("AnimateTimer"));
    animateTimer_->setInterval(600);
    connect(animateTimer_, &QTimer::timeout, this, [this] {
        Stepper().MoveStorm(5);
        ApplyMenuModel();
    });
    ConnectCommands();
    // After the commands: some of them rewrite captions as their menu opens.
    for (QAction* m : menuBar()->actions())
        KeepMnemonicsAssigned(m->menu());
    KeepMnemonicsAssigned(popup_);
    qApp->installEventFilter(this);
    resize(Px(12000), Px(8700));
    ApplyMenuModel();
}

MainForm::~MainForm()
{
    qApp->removeEventFilter(this);
    // Closed floating tool windows still awaiting deletion are deleted as
    // children after buttons_ is gone: their buttons must no longer reach it.
    for (const QMetaObject::Connection& c : floatingButtonLinks_)
        disconnect(c);
    floatingButtonLinks_.clear();
    for (const QPointer<FloatingToolBar>& tb : floatingBars_)
        delete tb.data();
    floatingBars_.clear();
}

void MainForm::BuildMenus()
{
    std::vector<QMenu*> stack;
    for (const MenuEntry& e : MainMenuLayout()) {
        const QString name = QLatin1String(e.name);
        switch (e.kind) {
            case MenuEntry::Menu: {
                auto* menu = new QMenu(QLatin1String(e.caption), this);
                menu->setObjectName(name);
                if (name == QLatin1String("mainmenu_Pop_Screen"))
                    popup_ = menu;
                else
                    menuBar()->addMenu(menu);
                actions_[name] = menu->menuAction();
                stack.assign(1, menu);
                break;
            }
            case MenuEntry::Submenu: {
                QMenu* sub = stack.back()->addMenu(QLatin1String(e.caption));
                sub->setObjectName(name);
                actions_[name] = sub->menuAction();
                stack.push_back(sub);
                break;
            }
            case MenuEntry::EndSubmenu:
                stack.pop_back();
                break;
            case MenuEntry::Separator: {
                QAction* sep = stack.back()->addSeparator();
                if (!name.isEmpty()) {
                    sep->setObjectName(name);
                    actions_[name] = sep;
                }
                break;
            }
            case MenuEntry::Item: {
                QAction* a = stack.back()->addAction(QLatin1String(e.caption));
                a->setObjectName(name);
                if (*e.shortcut) {
                    a->setShortcut(QKeySequence(QLatin1String(e.shortcut)));
                    // The window holds it too, so that its key works while
                    // its menu is hidden (the Overlay menu at start-up).
                    addAction(a);
                }
                actions_[name] = a;
                break;
            }
        }
    }
    // Designed states: the recent-file items show only once the menu state fills them.
    for (int i = 0; i < 5; ++i)
        state_.mainwindow.Menu.Show(QStringLiteral("mainmenu_File_LastFile(%1)").arg(i), false);
    // Menus of subsystems not in this build.
    for (const char* menu : {"mainmenu_Advisory"})
        state_.mainwindow.Menu.Enable(QLatin1String(menu), false);
}

void MainForm::BuildToolColumn(QWidget* column)
{
    auto frame = [&](const char* name, const char* caption, QRect r) {
        auto* box = new QGroupBox(QLatin1String(caption), column);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(r);
        frames_[QLatin1String(name)] = box;
        return box;
    };
    auto button = [&](QWidget* parent, const char* name, const char* tip, bool checkable, QRect r, const QString& text,
                      QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
        auto* b = new ToolButton(QLatin1String(name), QLatin1String(tip), checkable, parent);
        b->setGeometry(r);
        if (icon != QStyle::SP_CustomBase)
            b->setIcon(DrawnToolIcon(icon, *style()));
        else
            b->setText(text);
        buttons_[QLatin1String(name)] = b;
        return b;
    };

    QGroupBox* f1 = frame("Frame1", " Current Display", TwipRect(90, 150, 1605, 2190));
    struct LabelPlace {
        int left, top, width, height;
    };
    static const LabelPlace kLabels[7] = {{90, 180, 1425, 195}, {60, 390, 1455, 195},  {60, 600, 1515, 225},
                                          {60, 810, 1515, 225}, {60, 1020, 1515, 195}, {60, 1380, 1515, 225},
                                          {60, 1200, 1485, 195}};
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(f1);
        // Storm names come from the storm file: shown as they stand.
        l->setTextFormat(Qt::PlainText);
        l->setObjectName(QStringLiteral("AdvisoryTxt%1").arg(i + 1));
        const LabelPlace& p = kLabels[i];
        l->setGeometry(TwipRect(p.left, p.top, p.width + 60, p.height + 30));
        QFont font(QStringLiteral("Liberation Sans"), i == 0 ? 9 : 8);
        font.setBold(i == 0);
        l->setFont(font);
        // Blue captions through the palette: a style sheet would give each
        // label a style of its own to build and polish.
        QPalette blue = l->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(blue);
        advisoryTxt_[i] = l;
    }
    button(f1, "BackwardBtn", "Move Storm Back 1 Hour / Rgt= Back 6 Hrs", false, TwipRect(60, 1650, 465, 465), {},
           QStyle::SP_MediaSeekBackward);
    button(f1, "ForewardBtn", "Move Storm Ahead 1Hour /Rgt=Ahead 6Hrs", false, TwipRect(570, 1650, 465, 465), {},
           QStyle::SP_MediaSeekForward);
    button(f1, "AnimateBtn", "", true, TwipRect(1080, 1650, 450, 465), {}, QStyle::SP_MediaPlay);

    QGroupBox* f2 = frame("Frame2", "Change - ", TwipRect(90, 2340, 1605, 825));
    button(f2, "OpenStormFileBtn", "Load Storm File / Rgt=Load as Overlay", false, TwipRect(60, 240, 465, 465), {},
           QStyle::SP_DialogOpenButton);
    button(f2, "EarlierAdvyBtn", "Show Previous Advisory / Rgt= Back 3 Advisories", false, TwipRect(570, 240, 465, 465),
           {}, QStyle::SP_ArrowLeft);
    button(f2, "LaterAdvyBtn", "Show Next Advisory / Rgt = Ahead 3 Advisories", false, TwipRect(1080, 240, 465, 465),
           {}, QStyle::SP_ArrowRight);

    QGroupBox* f3 = frame("Frame3", "Map -", TwipRect(90, 3210, 1605, 1200));
    button(f3, "ZoomFullBtn", "Full Extent Map / Rgt = Local Map", false, TwipRect(90, 210, 465, 465),
           QStringLiteral("Full"));
    button(f3, "ZoomOutBtn", "Zoom OUT / Rgt= OUT+", false, TwipRect(600, 210, 465, 465), QStringLiteral("Out"));
    button(f3, "ZoomToEyeBtn", "Quick Zoom To Storm / Rgt=Zoom Closer To Storm", false, TwipRect(90, 690, 465, 465),
           QStringLiteral("Eye"));
    button(f3, "ZoomInBtn", "Zoom IN / Rgt = IN+", false, TwipRect(600, 690, 465, 465), QStringLiteral("In"));
    button(f3, "DefaultCursorBtn", "Area Selection: Click map+drag to zoom / Rgt click = map menu", true,
           TwipRect(1110, 210, 435, 465), QStringLiteral("Box"));
    button(f3, "PanToolBtn", "Pan Tool / Rgt click on map= map menu", true, TwipRect(1110, 690, 435, 465),
           QStringLiteral("Pan"));

    QGroupBox* f4 = frame("Frame4", "Display Mode.....", TwipRect(90, 4410, 1605, 735));
    button(f4, "WindSwathBtn", "Hurricane Center Forecast Wind Swath", true, TwipRect(60, 225, 465, 450),
           QStringLiteral("Swth"));
    button(f4, "ErrorSwathBtn", "Average Error Swath / Rgt = Error Plus Winds", true, TwipRect(570, 225, 465, 450),
           QStringLiteral("Err"));
    button(f4, "SingleTrackBtnon", "Single Track Plot / Rgt= Briefing Display", true, TwipRect(1080, 225, 465, 450),
           QStringLiteral("Trk"));

    QGroupBox* fo = frame("OtherFrame", "Other..", TwipRect(90, 5160, 1605, 1260));
    button(fo, "HPCRainBtn", "HPC Rain Forecast Toggle  / Rgt = Next Day", true, TwipRect(60, 225, 465, 465),
           QStringLiteral("Rain"));
    button(fo, "StatsBtn", "Toggle Storm Stats Graph / Rgt= Stats Table", true, TwipRect(570, 225, 465, 465),
           QStringLiteral("Stat"));
    button(fo, "DownloadBtn", "Auto-Download Latest / Rgt= Specify Your Downloads ", true,
           TwipRect(1080, 225, 465, 465), QStringLiteral("Dnld"));
    button(fo, "FloodModeBtn", "Toggle NWS Flood Outlook / Rgt=Toggle NWS River Gages", true,
           TwipRect(60, 720, 465, 465), QStringLiteral("Fld"));
    button(fo, "LabelBtn", "Toggle Storm Plot Labeling / Rgt=Label Setup", true, TwipRect(570, 720, 465, 465),
           QStringLiteral("Lbl"));
    button(fo, "TextViewBtn", "Advisory Text Viewer / Rgt=Full Height Viewer", true, TwipRect(1080, 720, 465, 465),
           QStringLiteral("Txt"));

    QGroupBox* fl = frame("OverlayModeFrame", "Overlay List", TwipRect(90, 6510, 1590, 525));
    button(fl, "OverlayStormBtn", "Toggle Overlay List of Recent Storms ", false, TwipRect(60, 210, 720, 285),
           QStringLiteral("Storm"));
    button(fl, "OverlayAdvyBtn", "Toggle Overlay List of Advisories of Current Storm", false,
           TwipRect(810, 210, 720, 285), QStringLiteral("Advy"));
    overlayList_ = new QListWidget(column);
    overlayList_->setObjectName(QStringLiteral("OverlayListBox"));
    overlayList_->setGeometry(TwipRect(90, 7050, 1590, 735));
    overlayListDesignHeight_ = overlayList_->height();

    button(column, "ShowToolBarBtn", "Restore Fixed Tool Bar", false, TwipRect(30, 0, 195, 195), QStringLiteral("+"));
    button(column, "HideToolBarBtn", "Floating Tool Bars (hide fixed toolbar)", false, TwipRect(1530, 0, 195, 195),
           QStringLiteral("-"));
}

void MainForm::ConnectCommands()
{
    auto onButton = [&](const char* name, std::function<void(Qt::MouseButton)> command) {
        ToolButton* b = buttons_.at(QLatin1String(name));
        built_.insert(QLatin1String(name));
        connect(b, &ToolButton::MouseDown, this, [this, command](Qt::MouseButton button) {
            command(button);
            ApplyMenuModel();
        });
    };
    auto onAction = [&](const QString& name, std::function<void()> command) {
        QAction* a = actions_.at(name);
        built_.insert(name);
        connect(a, &QAction::triggered, this, [this, command] {
            command();
            ApplyMenuModel();
        });
    };
    auto stepper = [this] { return Stepper(); };

    onButton("ForewardBtn", [=](Qt::MouseButton b) { stepper().HourButton(true, b == Qt::LeftButton); });
    onButton("BackwardBtn", [=](Qt::MouseButton b) { stepper().HourButton(false, b == Qt::LeftButton); });
    onButton("AnimateBtn", [=](Qt::MouseButton b) { stepper().AnimateButton(b == Qt::LeftButton); });
    onButton("EarlierAdvyBtn", [=](Qt::MouseButton b) { stepper().AdvisoryButton(false, b == Qt::LeftButton); });
    onButton("LaterAdvyBtn", [=](Qt::MouseButton b) { stepper().AdvisoryButton(true, b == Qt::LeftButton); });
    for (int i = 0; i < 4; ++i)
        onAction(QStringLiteral("mainmenuMove(%1)").arg(i), [=] { stepper().MoveMenu(i); });
    onAction(QStringLiteral("mainmenu_Move_Animate"), [=] { stepper().Animate(AnimateCommand::Forecast); });
    onAction(QStringLiteral("mainmenu_Move_AnimatePast"), [=] { stepper().Animate(AnimateCommand::PastAndForecast); });
    onAction(QStringLiteral("mainmenu_Move_AnimateFast"), [=] { stepper().Animate(AnimateCommand::Fast); });
    built_.insert(QStringLiteral("mainmenu_Move_AnimateTrack"));

    built_.insert(QStringLiteral("mainmenuFile_ProgramSetup"));
    onAction(QStringLiteral("mainmenuFile_Exit"), [this] { ExitProgram(); });

    onAction(QStringLiteral("mainmenuHelp(0)"), [this] { ShowHelpTopic(660); });
    onAction(QStringLiteral("mainmenuHelp(1)"), [this] { HelpWindow().ShowContents(); });
    onAction(QStringLiteral("mainmenuHelp(3)"), [this] {
        StopAnimation();
        AboutBox box(this);
        box.exec();
    });

    // The menus themselves open whenever any of their items exists.
    for (const char* menu : {"mainmenu_File", "mainmenu_Map", "mainmenu_Move", "mainmenu_Overlay",
                             "mainmenu_DisplayMode", "MainMenu_Timing", "mainmenu_WhatIfs", "mainmenu_Rain",
                             "mainmenu_Tides", "mainmenu_Traffic", "mainmenu_Utilities", "mainmenu_Help",
                             "mainmenu_Pop_Screen", "mainmenu_Map_SetDefaults", "mainmenu_Map_ZoomPan"})
        built_.insert(QLatin1String(menu));

    ConnectMapMouseAndToolBars(onAction, onButton);
    modules_ = MakeCommandModules(*this, state_, reporter_, onAction, onButton);
    if (PlotLayerRegistry* layers = services_->Layers())
        for (const std::unique_ptr<CommandModule>& m : modules_)
            m->InstallPlotLayers(*layers);
}

QAction* MainForm::Action(const QString& name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

ToolButton* MainForm::Button(const QString& name) const
{
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

QLabel* MainForm::AdvisoryTxt(int i) const
{
    return i >= 1 && i <= 7 ? advisoryTxt_[i - 1] : nullptr;
}

QGroupBox* MainForm::Frame(const QString& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

QAbstractButton* MainForm::ControlButton(const QString& name) const
{
    return Button(name);
}

std::vector<QAbstractButton*> MainForm::FloatingButtons(const QString& name) const
{
    std::vector<QAbstractButton*> found;
    for (const QPointer<FloatingToolBar>& bar : floatingBars_)
        if (bar)
            for (ToolButton* b : bar->Buttons())
                if (b->objectName() == name)
                    found.push_back(b);
    return found;
}

void MainForm::OnButtonPress(const QString& name, QObject* context, std::function<void(Qt::MouseButton)> handler)
{
    if (ToolButton* b = Button(name))
        connect(b, &ToolButton::MouseDown, context, std::move(handler));
}

QWidget* MainForm::MapWidget() const
{
    return map_;
}

StormStepper MainForm::Stepper()
{
    const PlotStepLimits l = services_->StepLimits(state_);
    return StormStepper(state_, state_.core.ActiveAdvy, state_.core.AdvyCount, StepContext{l.LastHour, l.Point24Hour},
                        *this);
}

void MainForm::MoveStorm(int command)
{
    Stepper().MoveStorm(command);
}

void MainForm::PaintMap(QPainter& painter, QSize size)
{
    services_->Paint(painter, size, state_);
}

void MainForm::SetGisWriter(GisExportWriter* writer)
{
    services_->SetGisWriter(writer);
}

void MainForm::ApplyBasin()
{
    services_->ApplyBasin(state_, reporter_);
}

const std::function<bool()>* MainForm::AvailableTest(const QString& name) const
{
    // A floating tool bar's button stands for the fixed one of its name.
    const int dot = name.indexOf(QLatin1Char('.'));
    auto it = availableIf_.find(dot >= 0 ? name.mid(dot + 1) : name);
    return it == availableIf_.end() ? nullptr : &it->second;
}

void MainForm::PlanMenuModel()
{
    // The tests' functions stay where they are in availableIf_ (entries are
    // only added or replaced in place): the plan keeps pointers to them.
    actionPlan_.clear();
    for (auto& [name, action] : actions_) {
        ActionPlan p;
        p.action = action;
        p.name = name;
        const bool isMenu = action->menu() != nullptr;
        p.isItem = !isMenu && !action->isSeparator();
        p.built = built_.contains(name);
        p.available = AvailableTest(name);
        // Submenus open whenever their parent is enabled; items need their command.
        p.submenuOpens = isMenu && !name.startsWith(QLatin1String("mainmenu_Advisory"));
        actionPlan_.push_back(std::move(p));
    }
    buttonPlan_.clear();
    for (auto& [name, button] : buttons_) {
        ButtonPlan p;
        p.button = button;
        p.name = name;
        p.built = built_.contains(name);
        p.available = AvailableTest(name);
        p.warn = name == QLatin1String("WarnBtn");
        buttonPlan_.push_back(std::move(p));
    }
    planSizes_ = {actions_.size(), buttons_.size(), static_cast<size_t>(built_.size()), availableIf_.size()};
    planStale_ = false;
}

void MainForm::ApplyMenuModel()
{
    if (planStale_ || planSizes_ != std::array<size_t, 4>{actions_.size(), buttons_.size(),
                                                          static_cast<size_t>(built_.size()), availableIf_.size()})
        PlanMenuModel();
    const MenuModel& model = state_.mainwindow.Menu;
    // The actions and the buttons are kept in name order, as the model keeps
    // its items: each is found by moving on through the model from the one
    // before it, not by a search from the top (this runs at every step).
    const std::map<QString, UiItemState>& items = model.Items();
    auto at = items.begin();
    const auto next = [&items, &at](const QString& name) -> const UiItemState* {
        while (at != items.end() && at->first < name)
            ++at;
        return at != items.end() && at->first == name ? &at->second : nullptr;
    };
    // Most steps change few controls: a setter is called (with the
    // control's signals held) only where the control differs from the model.
    // The explicit states are compared, which are what the setters set: a
    // button disabled only with its window keeps its own state for after.
    for (const ActionPlan& p : actionPlan_) {
        QAction* action = p.action;
        const UiItemState* s = next(p.name);
        const bool hasCommand = (p.built && (!p.available || (*p.available)())) || p.submenuOpens;
        const bool enabled = (!s || s->Enabled) && hasCommand;
        if (action->isEnabled() != enabled) {
            const QSignalBlocker block(action);
            action->setEnabled(enabled);
        }
        if (!s)
            continue;
        if (action->isVisible() != s->Visible) {
            const QSignalBlocker block(action);
            action->setVisible(s->Visible);
        }
        if (p.isItem && (s->Checked || action->isCheckable()) &&
            (!action->isCheckable() || action->isChecked() != s->Checked)) {
            const QSignalBlocker block(action);
            action->setCheckable(true);
            action->setChecked(s->Checked);
        }
        // The access key the menu gave the caption stays with it.
        if (!s->Caption.isEmpty() && StripMnemonic(action->text()) != s->Caption) {
            const QSignalBlocker block(action);
            action->setText(s->Caption);
        }
    }
    at = items.begin();
    for (const ButtonPlan& p : buttonPlan_) {
        ToolButton* button = p.button;
        const UiItemState* s = next(p.name);
        const bool enabled = (!s || s->Enabled) && p.built && (!p.available || (*p.available)());
        if (button->testAttribute(Qt::WA_ForceDisabled) == enabled) {
            const QSignalBlocker block(button);
            button->setEnabled(enabled);
        }
        if (!s)
            continue;
        if (button->isHidden() == s->Visible || !button->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            const QSignalBlocker block(button);
            button->setVisible(s->Visible);
        }
        if (button->isCheckable() && button->isChecked() != s->Checked) {
            const QSignalBlocker block(button);
            button->setChecked(s->Checked);
        }
        // Each of these tells the button of a change, made or not.
        if (!s->ToolTip.isEmpty() && button->toolTip() != s->ToolTip)
            button->setToolTip(s->ToolTip);
        // (A weight once set stays the button's own, whatever its parent's.)
        if (button->font().bold() != s->Bold || !(button->font().resolveMask() & QFont::WeightResolved)) {
            const QSignalBlocker block(button);
            QFont f = button->font();
            f.setBold(s->Bold);
            button->setFont(f);
        }
        if (p.warn && button->isDown() != (s->Picture == QLatin1String("pressed"))) {
            const QSignalBlocker block(button);
            button->setDown(s->Picture == QLatin1String("pressed"));
        }
    }
    for (auto& [name, box] : frames_) {
        const UiItemState* s = model.Find(name);
        if (s && !s->Caption.isEmpty())
            box->setTitle(s->Caption);
    }
    if (const UiItemState* s = model.Find(QStringLiteral("OverlayListBox")))
        overlayList_->setEnabled(s->Enabled);
    if (const UiItemState* s = model.Find(QStringLiteral("StormMap"))) {
        if (s->HelpContext != 0)
            map_->setProperty(kHelpContext, s->HelpContext);
        // The measuring tool keeps its cross until its window closes.
        if (state_.map.Measure.MeasureMode != 0)
            map_->setCursor(Qt::CrossCursor);
        else
            map_->setCursor(s->Picture.isEmpty() ? Qt::ArrowCursor : Qt::OpenHandCursor);
    }
    AnimateTimerChanged();
}

void MainForm::AnimateTimerChanged()
{
    const MainWindowState& mw = state_.mainwindow;
    animateTimer_->setInterval(mw.AnimateIntervalMs);
    if (mw.AnimateRunning && !animateTimer_->isActive())
        animateTimer_->start();
    else if (!mw.AnimateRunning && animateTimer_->isActive())
        animateTimer_->stop();
}

void MainForm::UpdateMenuChecks()
{
    MenuContext ctx = CoreMenuContext(state_.core);
    ctx.MeasureMode = state_.map.Measure.MeasureMode != 0;
    ComputeMenuChecks(state_, ctx);
    ApplyMenuModel();
}

void MainForm::UpdateMainFormTitle()
{
    // The storm plot reads the panel's captions, whichever way this ends.
    const auto copyTitles = qScopeGuard([this] {
        for (const std::unique_ptr<CommandModule>& m : modules_)
            m->TitlePanelChanged();
    });
    const CoreState& core = state_.core;
    MainWindowState& mw = state_.mainwindow;
    if (core.AdvyCount <= 0 || core.ActiveAdvy < 1 || core.ActiveAdvy > core.AdvyCount) {
        // No storm loaded: nothing to describe.
        frames_.at(QStringLiteral("Frame1"))->setTitle(QStringLiteral(" Current Display"));
        for (QLabel* l : advisoryTxt_)
            l->clear();
        return;
    }
    TitleInputs in = TitleInputsOf(state_);
    if (mw.DisplayHour >= 0 && mw.DisplayHour <= 120)
        in.Hour = services_->HourValues(state_, mw.DisplayHour);
    QString error;
    const std::optional<TitleTexts> t = BuildTitleTexts(in, &error);
    if (!t) {
        ReportModuleError(reporter_, 9, error, QStringLiteral("was generated in UpdateMainFormTitle routine"),
                          core.Active().StormName, core.Active().AdvyNumber);
        return;
    }
    frames_.at(QStringLiteral("Frame1"))->setTitle(t->FrameCaption);
    for (int i = 0; i < 7; ++i)
        advisoryTxt_[i]->setText(t->Labels[i]);
    if (t->AdvyDateTimeText)
        mw.AdvyDateTimeText = *t->AdvyDateTimeText;
    if (t->AdvyIssueTimeText)
        mw.AdvyIssueTimeText = *t->AdvyIssueTimeText;
    if (t->FloatingMoveCaption)
        mw.FloatingMoveCaption = *t->FloatingMoveCaption;
}

void MainForm::DoStandardPlot()
{
    // A redraw of another storm file or advisory than the last one shown is a
    // change, whichever command made it: it goes through the one function.
    const CoreState& core = state_.core;
    if (!changeSeen_ || core.ActiveStormFile != changeSeenFile_ || core.ActiveAdvy != changeSeenAdvy_) {
        StormOrAdvisoryChanged();
        return;
    }
    services_->RecomputeIfNeeded(state_, reporter_);
    for (const std::unique_ptr<CommandModule>& m : modules_)
        m->AfterRecompute();
    MainWindowState& mw = state_.mainwindow;
    // A stopped animation keeps its last frame only until the forecast is
    // drawn afresh (another advisory or storm, an alternate track, the
    // official track back): that redraw shows the whole forecast, not the
    // hours the animation had reached. The past-advisory ticks of a running
    // animation come here too and keep their cut.
    if (mw.LastMoveMode == 5 && !mw.AnimateRunning)
        mw.LastMoveMode = 0;
    if (state_.whatif.ErrorEllipseMode == -1) {
        mw.DisplayHour = 9;
        state_.whatif.EllipseHour = 9;
    } else {
        mw.DisplayHour = 0;
    }
    UpdateMainFormTitle();
    PlotStormOnMap();
}

void MainForm::RestoreOriginalTrack()
{
    for (const std::unique_ptr<CommandModule>& m : modules_)
        m->RestoreOriginalTrack();
    state_.plot.ComputedAdvy = 0;
}

void MainForm::LeaveAlternateTrack()
{
    if (state_.whatif.AltTrackActive == 0)
        return;
    RestoreOriginalTrack();
    state_.whatif.AltTrackActive = 0;
    for (const std::unique_ptr<CommandModule>& m : modules_)
        m->AlternateTrackEnded();
    UpdateMenuChecks();
}

void MainForm::StormOrAdvisoryChanged()
{
    changeSeen_ = true;
    changeSeenFile_ = state_.core.ActiveStormFile;
    changeSeenAdvy_ = state_.core.ActiveAdvy;
    // An open result list holds the numbers of the storm and advisory it was
    // computed for: it never stays over the map of another one.
    for (const std::unique_ptr<CommandModule>& m : modules_)
        m->CloseStaleResultWindows();
    // After the change is fine: the kept positions go back into the record
    // they were taken from, and never into another storm's.
    LeaveAlternateTrack();
    // The hourly arrays of the advisory now shown come first: the evacuation
    // categories the commands reset below are its forecast maximum, and the
    // first arcs and bar graph drawn already use them.
    services_->RecomputeIfNeeded(state_, reporter_);
    for (const std::unique_ptr<CommandModule>& m : modules_)
        m->StormOrAdvisoryChanged();
    for (const std::function<void()>& listener : stormChangeListeners_)
        listener();
    DoStandardPlot();
}

void MainForm::PlotStormOnMap()
{
    // A right click's marker belongs to the picture it was made on; a new
    // picture (another storm, an extent, a print's redraw) starts without it.
    if (mapMouse_)
        mapMouse_->ClearMarkers();
    UpdateMainFormTitle();
    map_->update();
}

void MainForm::SetMapBoundaries(int mode)
{
    services_->SetMapBoundaries(state_, mode, map_->size());
}

void MainForm::SetInitialMapMode(int mode)
{
    initialMapMode_ = mode;
    SetMapBoundaries(mode);
    PlotStormOnMap();
}

void MainForm::MoveStormOutFromUnderGraph(double fraction)
{
    ::MoveStormOutFromUnderGraph(state_, fraction, mapHooks_);
}

void MainForm::UnloadModelessForms()
{
    for (const std::unique_ptr<CommandModule>& m : modules_)
        m->CloseResultWindows();
}

QRect MainForm::DockedListArea() const
{
    // The lists lie over the top of the map, under the menu bar and right of
    // the tool column, whatever the window manager's caption and menu bar
    // take: the map canvas is the measure, not the window's outer frame.
    // They also stay below the bands drawn along the map's top edge, so the
    // storm's name, advisory and disclaimer stay readable beside an open list.
    QRect map(map_->mapToGlobal(QPoint(0, 0)), map_->size());
    if (map.height() > 2 * kMapCaptionBandPx)
        map.setTop(map.top() + kMapCaptionBandPx);
    int left = std::max(map.left(), frameGeometry().left() + Px(state_.mainwindow.ListWindowLeft));
    // Right of the floating tool windows, however wide the window manager
    // frames them.
    for (const QPointer<FloatingToolBar>& tb : floatingBars_)
        if (tb && tb->isVisible())
            left = std::max(left, FrameRectOf(tb).right() + 5);
    if (left > map.right())
        return map;
    return QRect(QPoint(left, map.top()), map.bottomRight());
}

QRect MainForm::KeptInView() const
{
    const TrackState& t = state_.track;
    if (!t.HasTrack || state_.core.AdvyCount <= 0)
        return QRect();
    const MapTransform m = MapTransform::FromExtent(state_.map.Extent, map_->size());
    const int lastHour = state_.core.FiveDayMode == -1 ? 120 : 72;
    const int first = std::clamp<int>(state_.mainwindow.DisplayHour, 0, lastHour);
    QRectF track;
    for (int h = first; h <= std::min(first + 12, lastHour) && h < kTrackHours; ++h) {
        const QPointF p = m.ToPixelF(t.HourlyLat[h], t.HourlyLon[h]);
        track = track.isNull() ? QRectF(p, QSizeF(1, 1)) : track.united(QRectF(p, QSizeF(1, 1)));
    }
    const double degree = std::abs(m.ToPixelF(t.HourlyLat[first] + 1.0, t.HourlyLon[first]).y() -
                                   m.ToPixelF(t.HourlyLat[first], t.HourlyLon[first]).y());
    const int margin = static_cast<int>(std::max(60.0, std::min(degree, 400.0)));
    const QRect kept = track.toAlignedRect().adjusted(-margin, -margin, margin, margin) & map_->rect();
    if (kept.isEmpty())
        return QRect();
    return QRect(map_->mapToGlobal(kept.topLeft()), kept.size());
}

void MainForm::Beep()
{
    reporter_.Beep();
}

void MainForm::ResetEvacCategories()
{
    ::ResetEvacCategories(state_.evac, state_.track.NHCMaxCategory);
}

void MainForm::FocusMap()
{
    map_->setFocus();
}

namespace {

int UnitsToPx(double units)
{
    return static_cast<int>(units * kTwipsPerHorizontalUnit / 15.0 + 0.5);
}

}  // namespace

void MainForm::LayoutClientArea()
{
    QWidget* client = centralWidget();
    if (!client)
        return;
    column_->setVisible(state_.mainwindow.ToolBarHidden != -1);
    // The map starts where the resize and the tool-bar switch put its left
    // edge and fills the rest of the client area: the sizes worked out for
    // the window's outer frame leave grey bands at the right and the bottom
    // under a window manager whose caption and borders differ from theirs.
    const MapPlacement& place = state_.mainwindow.StormMapPlace;
    const int left = std::clamp(UnitsToPx(place.LeftUnits), 0, std::max(0, client->width() - 1));
    const int width = std::max(1, client->width() - left);
    const int height = std::max(1, client->height());
    map_->setGeometry(left, 0, width, height);
    // The warnings button sits inside the map's lower-right corner.
    warnBtn_->move(map_->width() - warnBtn_->width() - UnitsToPx(20), map_->height() - warnBtn_->height() - Px(30));
    // The overlay list grows to 8/3 of its designed height when there is room.
    const int room = map_->y() + map_->height() - overlayList_->y();
    const int enlarged = overlayListDesignHeight_ * 8 / 3;
    overlayList_->resize(overlayList_->width(), enlarged < room ? enlarged : overlayListDesignHeight_);
    // The tool column reaches down to the list's end: a column of its drawn
    // height cut the enlarged list back to three lines.
    column_->resize(column_->width(), std::max(Px(7785), overlayList_->geometry().bottom() + 1 + Px(60)));
}

void MainForm::PlaceMapForWindowSize()
{
    MainWindowState& mw = state_.mainwindow;
    MapResizeInput in;
    const Qt::WindowStates ws = windowState();
    in.show = (ws & Qt::WindowMinimized)   ? WindowShowState::Minimised
              : (ws & Qt::WindowMaximized) ? WindowShowState::Maximised
                                           : WindowShowState::Normal;
    in.fixedNormalSizeApplied = in.show == WindowShowState::Normal && mw.FixedNormalSizePending;
    if (in.show != WindowShowState::Minimised)
        mw.FixedNormalSizePending = false;
    in.outerWidthTwips = frameGeometry().width() * 15;
    in.outerHeightTwips = frameGeometry().height() * 15;
    in.toolBarHidden = mw.ToolBarHidden == -1;
    in.screenResClass = mw.ScreenResClass;
    in.hiddenBarMapWidth = mw.HiddenBarMapWidth;
    mw.StormMapPlace = MapPlacementAfterResize(mw.StormMapPlace, in);
}

void MainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A resize never lets an animation tick run against a canvas being resized.
    StopAnimation();
    PlaceMapForWindowSize();
    LayoutClientArea();
    SetMapBoundaries(0);
    DoStandardPlot();
    if (initialMapMode_ >= 0 && !(windowState() & Qt::WindowMinimized)) {
        // The hourly track of this size's redraw is there: the start-up
        // extent is worked out again for the canvas as it now stands.
        SetMapBoundaries(initialMapMode_);
        PlotStormOnMap();
    }
    ApplyMenuModel();
}

void MainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    MainWindowState& mw = state_.mainwindow;
    if (windowState() & Qt::WindowMaximized) {
        mw.NormalSizeApplied = 0;
        mw.FixedNormalSizePending = false;
    } else if (!(windowState() & Qt::WindowMinimized) && mw.NormalSizeApplied == 0) {
        // Every return from maximised gets the fixed normal size again; the
        // resize it causes places the map for that size.
        // The fixed size is the window's outer size, frame and caption included.
        const QSize outer =
            (mw.ScreenResClass == 1 || mw.ScreenResClass == 2) ? QSize(Px(9000), Px(6525)) : QSize(Px(12000), Px(8700));
        const QSize fixed = outer - (frameGeometry().size() - size());
        mw.NormalSizeApplied = -1;
        mw.FixedNormalSizePending = true;
        if (size() == fixed) {
            PlaceMapForWindowSize();
            LayoutClientArea();
            SetMapBoundaries(0);
            DoStandardPlot();
        } else {
            resize(fixed);
        }
    }
}

int MainForm::HelpContextOf(QWidget* w) const
{
    for (; w; w = w->parentWidget()) {
        const QVariant id = w->property(kHelpContext);
        if (id.isValid() && id.toInt() != 0)
            return id.toInt();
    }
    return 10;
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (initialMapMode_ >= 0 && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
                                 event->type() == QEvent::Wheel)) {
        // The user has started: later resizes keep the extent the user sees.
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this)
            initialMapMode_ = -1;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) {
            // Every key stops the animation before anything else sees it.
            if (state_.mainwindow.AnimateRunning) {
                StopAnimation();
                UpdateMenuChecks();
            }
        }
        if (key->key() == Qt::Key_F1 && w && !key->isAutoRepeat()) {
            ShowHelpTopic(HelpContextOf(QApplication::focusWidget() ? QApplication::focusWidget() : w));
            return true;
        }
        if (w && ForwardKeyFromOwnedWindow(w, *key))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainForm::ForwardKeyFromOwnedWindow(QWidget* receiver, const QKeyEvent& key)
{
    // The docked lists, the help and the other modeless windows of this
    // window are windows of their own, where Qt looks for no key of this
    // window's menus: the stepping keys, Ctrl+A and the Alt menus would do
    // nothing while one of them has the focus. A key that the window itself
    // has a use for (its own buttons' access keys, a text box's editing keys)
    // stays with it.
    QWidget* top = receiver->window();
    if (top == this || !top->parentWidget() || top->parentWidget()->window() != this)
        return false;
    const Qt::WindowType type = top->windowType();
    if ((type != Qt::Tool && type != Qt::Window && type != Qt::Dialog) || top->isModal() ||
        QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    QAction* command = nullptr;
    QAction* menu = nullptr;
    if (mods == Qt::AltModifier && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_Z) {
        const QChar letter(key.key());
        for (QAction* m : menuBar()->actions())
            if (m->isVisible() && m->isEnabled() && MnemonicOf(m->text()) == letter.toUpper()) {
                menu = m;
                break;
            }
    } else {
        const QKeySequence pressed(key.keyCombination());
        for (const auto& [name, a] : actions_)
            if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                command = a;
                break;
            }
    }
    if (!command && !menu)
        return false;
    QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                    static_cast<ushort>(key.count()));
    probe.ignore();
    QCoreApplication::sendEvent(receiver, &probe);
    if (probe.isAccepted())
        return false;
    if (command) {
        command->trigger();
    } else {
        activateWindow();
        menuBar()->setActiveAction(menu);
    }
    return true;
}

HelpViewer& MainForm::HelpWindow()
{
    // Built when help is first asked for, then kept for the window's life.
    // Owned by this window, so that the window manager keeps it over the
    // map: a click on the map would otherwise bury it under the maximised
    // window with nothing to bring it back.
    if (!help_)
        help_ = std::make_unique<HelpViewer>(state_.core.AppDir, this);
    // The help opens over the right-hand part of the map, under the menu
    // bar, so that the menus and the tool column stay in reach; once shown it
    // stays where the user puts it.
    const QRect area = DockedListArea();
    if (!help_->isVisible() && !area.isEmpty()) {
        const int width = std::min(help_->width(), area.width());
        QRect room(QPoint(area.right() + 1 - width, area.top()), area.bottomRight());
        // Above an open result list it would cover (the list's title and
        // its right-hand columns), where that leaves the help a readable
        // height; over it otherwise.
        constexpr int kLeastHelpHeightPx = 300;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == help_.get() || w->parentWidget() != this || !w->isVisible() || qobject_cast<FloatingToolBar*>(w))
                continue;
            const QRect list = FrameRectOf(w);
            if (list.intersects(room) && list.top() - room.top() >= kLeastHelpHeightPx)
                room.setBottom(list.top() - 1);
        }
        PlaceInDockArea(help_.get(), room, width, help_->height());
    }
    return *help_;
}

void MainForm::ShowHelpTopic(int contextId)
{
    HelpWindow().ShowTopic(contextId);
}

void MainForm::ExitProgram()
{
    StopAnimation();
    if (endProgram_ && !endProgram_())
        return;  // the settings could not be written: the window stays open
    ending_ = true;
    if (help_)
        help_->close();
    close();
    QCoreApplication::exit(0);
}

void MainForm::closeEvent(QCloseEvent* event)
{
    if (ending_) {
        event->accept();
        return;
    }
    StopAnimation();
    if (help_)
        help_->close();
    if (endProgram_ && !endProgram_()) {
        // The message of the failed write has been shown. Closing now would
        // lose this session's settings, so the user decides.
        if (!reporter_.AskYesNo(QStringLiteral("Close MAROVANE without saving the settings of this session?"),
                                QStringLiteral("Marovane2000"))) {
            event->ignore();
            return;
        }
    }
    ending_ = true;
    event->accept();
    QCoreApplication::exit(0);
}
