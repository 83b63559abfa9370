#include "history/ui/HistoryCommands.h"

#include <QAction>
#include <QDate>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/ui/ListDock.h"
#include "history/HistoricalScanLayer.h"
#include "history/OverlayBin.h"
#include "history/OverlayHost.h"
#include "history/OverlayPanel.h"
#include "history/OverlaySlots.h"
#include "history/YearlyPlot.h"
#include "history/YearlyPlotLayer.h"
#include "history/ui/HistoricalScanForm.h"
#include "history/ui/OverlayDeleteForm.h"
#include "history/ui/OverlaySelectForm.h"
#include "history/ui/SelectYearForm.h"
#include "plot/PlotLayerRegistry.h"
#include "state/ProgramState.h"

namespace {

// The list's lines show whole in the narrow tool column: the list takes the
// column's type, a half point smaller at a time (no smaller than six points)
// while its widest line is wider than the list leaves beside its vertical
// scroll bar (an advisory's line, "#31  08/30 11E", needs a few pixels more
// than that at the column's own size).
void FitLinesToWidth(QListWidget* box)
{
    QFont font = box->parentWidget() ? box->parentWidget()->font() : box->font();
    box->setFont(font);
    if (font.pointSizeF() <= 0)
        return;
    const int room = box->maximumViewportSize().width() - box->verticalScrollBar()->sizeHint().width();
    while (WidestListLine(box) > room && font.pointSizeF() > 6.0) {
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - 0.5));
        box->setFont(font);
    }
    // Lines that fit need no sideways scrolling (it would only scroll the
    // padding blanks) and leave the scroll bar's height to another line.
    box->setHorizontalScrollBarPolicy(WidestListLine(box) <= room ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// The overlay commands' view of the program host.
class ProgramOverlayHost : public OverlayHost {
public:
    ProgramOverlayHost(ProgramHost& form, ProgramState& state, Reporter& reporter)
        : form_(form), state_(state), reporter_(reporter)
    {
    }
    void UpdateMenuChecks() override { form_.UpdateMenuChecks(); }
    void DoStandardPlot() override { form_.DoStandardPlot(); }
    void PlotStormOnMap() override { form_.PlotStormOnMap(); }
    void StopAnimation() override
    {
        form_.AnimateTimer()->stop();
        state_.mainwindow.AnimateRunning = false;
    }
    void ShowListBox() override
    {
        QListWidget* box = form_.OverlayListBox();
        if (!box)
            return;
        const OverlayListBoxModel& model = state_.history.ListBox;
        const QSignalBlocker block(box);
        if (box->count() != static_cast<int>(model.Items.size())) {
            box->clear();
            for (size_t i = 0; i < model.Items.size(); ++i) {
                auto* item = new QListWidgetItem(box);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            }
        }
        for (int i = 0; i < box->count(); ++i) {
            QListWidgetItem* item = box->item(i);
            const OverlayListItem& m = model.Items[static_cast<size_t>(i)];
            item->setText(m.Text);
            item->setCheckState(m.Ticked ? Qt::Checked : Qt::Unchecked);
        }
        box->setCurrentRow(model.CurrentItem >= 0 && model.CurrentItem < box->count() ? model.CurrentItem : -1);
        FitLinesToWidth(box);
    }
    void ScrollListToTop() override
    {
        if (QListWidget* box = form_.OverlayListBox())
            box->scrollToTop();
    }
    void FocusList() override
    {
        QListWidget* box = form_.OverlayListBox();
        if (box && box->isEnabled())
            box->setFocus();
    }
    void FocusMap() override { form_.FocusMap(); }
    void ApplyBasin() override
    {
        SetBasinParameters(state_.core.Basin, state_.core.ActiveBasin, state_.core.AppDir);
        form_.ApplyBasin();
    }

private:
    ProgramHost& form_;
    ProgramState& state_;
    Reporter& reporter_;
};

}  // namespace

struct HistoryCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r)
        : form(f), state(s), reporter(r), host(f, s, r), panel(s, host, r), bin(s, host, r)
    {
    }
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;
    ProgramOverlayHost host;
    OverlayPanel panel;
    OverlayBin bin;
    // The tick of this row changed in the click now under way: its click
    // signal that follows is the same user action.
    int tickedRow = -1;
    QPointer<HistoricalScanForm> scanForm;
};

HistoryCommands::HistoryCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                                 const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    onButton("OverlayStormBtn", [this](Qt::MouseButton b) {
        if (b != Qt::LeftButton)
            return;
        d_->form.FocusMap();
        ClickStormBtnEvent();
    });
    onButton("OverlayAdvyBtn", [this](Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            ClickOverlayAdvyBtnEvent();
    });
    // Display Mode, "Multi-Track (Overlay) Mode": the first use after a
    // storm load changes the display as every later one does.
    onAction(QStringLiteral("mainmenu_DisplayMode_Multi"), [&form, &state] {
        MainWindowState& w = state.mainwindow;
        w.DisplayHour = 0;
        state.whatif.ErrorEllipseMode = 0;
        form.AnimateTimer()->stop();
        w.AnimateRunning = false;
        state.plot.StormPlotsHidden = 0;
        state.history.OverlaySetupDone = -1;
        if (w.DisplayMode == 2)
            return;
        w.DisplayMode = 2;
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    });
    // The downloads switch the lists off and keep what they load in the list.
    form.Neighbours().ClickOverlayStormButton = [this] { ClickStormBtnEvent(); };
    form.Neighbours().ClickOverlayAdvyButton = [this] { ClickOverlayAdvyBtnEvent(); };
    form.Neighbours().SaveCurrentAsOverlay = [this] { SaveCurrentAsOverlay(); };
    // A storm file's load: the panel's ticks go into the flags, the slots
    // take the outcome, and a storm of another basin has the next
    // multi-track command set the overlays up again.
    form.StormLoad().Before.push_back([this](const QString& path, bool overlayPlot, StormLoadFlags& flags) {
        PrepareLoad(path, overlayPlot, flags);
    });
    form.StormLoad().After.push_back(
        [this, &state](const QString& path, const QString& previousPath, const StormLoadOutcome& out) {
            ApplyLoad(out);
            if (out.Loaded && BasinOfStormPath(path) != BasinOfStormPath(previousPath))
                state.history.OverlaySetupDone = 0;
        });

    if (QListWidget* box = form.OverlayListBox()) {
        // A click on an item or its check box: the model takes the widget's
        // tick and current item, then the list is applied once.
        auto apply = [this](QListWidgetItem* item, bool tickChanged) {
            QListWidget* list = d_->form.OverlayListBox();
            const int row = list->row(item);
            OverlayListBoxModel& model = d_->state.history.ListBox;
            if (row < 0 || row >= static_cast<int>(model.Items.size()))
                return;
            if (!tickChanged && d_->tickedRow == row) {
                d_->tickedRow = -1;
                return;
            }
            d_->tickedRow = tickChanged ? row : -1;
            model.Items[static_cast<size_t>(row)].Ticked = item->checkState() == Qt::Checked;
            model.CurrentItem = row;
            ExecuteOverlay();
        };
        connect(box, &QListWidget::itemChanged, this, [apply](QListWidgetItem* item) { apply(item, true); });
        connect(box, &QListWidget::itemClicked, this, [apply](QListWidgetItem* item) { apply(item, false); });
        connect(box, &QListWidget::itemPressed, this, [this](QListWidgetItem*) { d_->tickedRow = -1; });
    }

    // The Overlay menu's items, where the menu has them.
    auto item = [&](const char* name, std::function<void()> command) {
        const QString n = QLatin1String(name);
        if (form.Action(n))
            onAction(n, std::move(command));
    };
    item("mainmenu_Overlay_Add", [this] { AddCurrentTrack(); });
    item("mainmenu_Overlay_SelectAdd", [this] { SelectTracksForOverlay(); });
    item("mainmenu_Overlay_SelectClear", [this] { SelectTracksToClear(); });
    item("mainmenu_Overlay_SwitchStm", [this] { SwitchActiveStorm(true); });
    item("mainmenu_Overlay_SwitchActvStmNoOverlay", [this] { SwitchActiveStorm(false); });
    item("mainmenu_Overlay_YearlyTracks", [this] { ToggleYearlyPlot(); });
    item("mainmenu_Overlay_SelectYear", [this] { SelectYearlyPlotYear(); });
    item("mainmenuHistoricalData(1)", [this] { HistoricalDataCommand(1); });
    item("mainmenuHistoricalData(2)", [this] { HistoricalDataCommand(2); });
    // The map's right click while the scan window is open moves its box.
    form.PickHooks().SetHistoricalScanBox = [this] {
        if (d_->scanForm)
            d_->scanForm->SetHistoricalScanBox();
    };
}

HistoryCommands::~HistoryCommands() = default;

void HistoryCommands::CloseResultWindows() {}

void HistoryCommands::LoadAdvyOverlays()
{
    d_->panel.LoadAdvyOverlays();
}

void HistoryCommands::CheckNewAdvySelections(int position)
{
    d_->panel.CheckNewAdvySelections(position);
}

void HistoryCommands::ExecuteOverlay()
{
    d_->panel.ExecuteOverlay();
}

void HistoryCommands::ClickStormBtnEvent()
{
    d_->panel.ClickStormBtnEvent();
}

void HistoryCommands::ClickOverlayAdvyBtnEvent()
{
    d_->panel.ClickOverlayAdvyBtnEvent();
}

void HistoryCommands::ReloadSavedOverlays()
{
    ::ReloadSavedOverlays(d_->state, d_->host, d_->reporter);
    d_->state.history.OverlayListStale = 0;
}

void HistoryCommands::SaveCurrentAsOverlay()
{
    HistoryState& h = d_->state.history;
    const bool handedOver = !h.OverlayFilePath.isEmpty() && h.OverlaySaveNeeded == -1;
    const bool stored = ::SaveCurrentAsOverlay(d_->state, d_->reporter);
    // The path handed over belongs to this push alone: when the storm was
    // already in the list nothing is stored, and a later push of another
    // storm must not record it.
    h.OverlayFilePath.clear();
    if (!stored)
        return;
    if (handedOver) {
        // A storm opened as an overlay joins the Overlay menu's bin.
        h.OverlayCount = static_cast<int16_t>(std::min<int>(h.OverlayCount + 1, kHistorySlotCount));
    }
}

void HistoryCommands::PrepareLoad(const QString& path, bool overlayPlot, StormLoadFlags& flags)
{
    d_->state.history.OverlayFilePath = overlayPlot ? path : QString();
    PrepareOverlayLoadFlags(d_->state, flags);
}

void HistoryCommands::ApplyLoad(const StormLoadOutcome& outcome)
{
    ProgramState& s = d_->state;
    const int16_t filling = s.history.OverlayListFilling;
    s.history.OverlayListFilling = -1;
    ApplyOverlayLoadOutcome(s, d_->host, outcome);
    s.history.OverlayListFilling = filling;
    // Storms ticked in the list (or opened as overlays) are drawn whenever
    // the multi-track display is on.
    int drawn = 0;
    for (int i = 1; i <= kHistorySlotCount; ++i)
        drawn += s.plot.Overlays[static_cast<size_t>(i)].State == 1 ? 1 : 0;
    if (drawn > s.plot.OverlayPlotCount)
        s.plot.OverlayPlotCount = static_cast<int16_t>(drawn);
}

void HistoryCommands::AddCurrentTrack()
{
    d_->bin.AddCurrentTrack();
}

void HistoryCommands::SelectTracksForOverlay()
{
    d_->host.StopAnimation();
    OverlaySelectForm dialog(d_->bin.SelectListItems(), d_->form.Window());
    if (dialog.exec() == QDialog::Accepted)
        d_->bin.DisplaySelected(dialog.Selected());
}

void HistoryCommands::SelectTracksToClear()
{
    d_->host.StopAnimation();
    OverlayDeleteForm dialog(d_->bin.DeleteListItems(), d_->form.Window());
    dialog.exec();
    switch (dialog.Chosen()) {
        case OverlayDeleteForm::Choice::ClearSelected:
            d_->bin.ClearSelected(dialog.Selected());
            break;
        case OverlayDeleteForm::Choice::ClearAll:
            d_->bin.ClearAll();
            break;
        case OverlayDeleteForm::Choice::None:
            d_->form.PlotStormOnMap();
            break;
    }
}

void HistoryCommands::SwitchActiveStorm(bool keepOverlays)
{
    d_->bin.SwitchActiveStorm(keepOverlays);
}

void HistoryCommands::ToggleYearlyPlot()
{
    ProgramState& s = d_->state;
    ProgramHost& form = d_->form;
    d_->host.StopAnimation();
    int16_t& mode = s.mainwindow.DisplayMode;
    if (mode == 8) {
        mode = 1;
        form.SetMapBoundaries(6);
        form.UpdateMenuChecks();
    } else {
        const int year = SeasonOfStormFile(s.core.ActiveStormFile);
        ComputeYearlyPlot(s.history, s.core.ActiveBasin, year, s.core.AppDir, d_->reporter);
        mode = 8;
        form.UpdateMenuChecks();
        form.SetMapBoundaries(6);
    }
    form.DoStandardPlot();
}

void HistoryCommands::SelectYearlyPlotYear()
{
    ProgramState& s = d_->state;
    d_->host.StopAnimation();
    SelectYearForm dialog(s.core.AppDir, s.core.ActiveBasin, d_->reporter, d_->form.Window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int chosen = dialog.ChosenBasin();
    s.history.TrkYears = TrackYearRangeOfBasin(chosen);
    ComputeYearlyPlot(s.history, chosen, dialog.ChosenYear(), s.core.AppDir, d_->reporter);
    // The full map of the chosen basin; the active basin stays the loaded storm's.
    const int remembered = s.core.ActiveBasin;
    s.core.ActiveBasin = chosen;
    s.mainwindow.DisplayMode = 8;
    d_->form.SetMapBoundaries(6);
    d_->form.UpdateMenuChecks();
    d_->form.DoStandardPlot();
    s.core.ActiveBasin = remembered;
}

void HistoryCommands::HistoricalDataCommand(int index)
{
    ProgramState& s = d_->state;
    d_->host.StopAnimation();
    if (s.core.ActiveBasin >= 1 && s.core.ActiveBasin <= kBasinCount)
        s.history.TrkYears = TrackYearRangeOfBasin(s.core.ActiveBasin);
    if (s.history.TrkYears.First == 0)
        d_->reporter.Message(
            QStringLiteral("Note - currently historic data for more than the last few years is only "
                           "available for Atlantic and East Pacific Basins"));
    if (index == 1) {
        if (s.mainwindow.DisplayMode == 9) {
            s.mainwindow.DisplayMode = 1;
            s.history.HistScanDisplayOn = 0;
            d_->form.UpdateMenuChecks();
            d_->form.PlotStormOnMap();
        } else if (s.history.ScanSelectedCount == 0) {
            d_->reporter.Message(QStringLiteral("You need to do Historical Data Setup first..."));
        } else if (s.history.HistScanPlotted == -1) {
            s.mainwindow.DisplayMode = 9;
            s.history.HistScanDisplayOn = -1;
            d_->form.UpdateMenuChecks();
            d_->form.PlotStormOnMap();
        }
        return;
    }
    if (index != 2)
        return;
    if (d_->scanForm) {
        d_->scanForm->raise();
        d_->scanForm->activateWindow();
        return;
    }
    HistoricalScanForm::Hooks hooks{[this] { d_->form.PlotStormOnMap(); }, [this] { d_->form.UpdateMenuChecks(); }};
    auto* w = new HistoricalScanForm(s, d_->reporter, std::move(hooks), QDate::currentDate().year(), d_->form.Window());
    w->setAttribute(Qt::WA_DeleteOnClose);
    d_->scanForm = w;
    w->show();
}

QWidget* HistoryCommands::HistoricalScanWindow() const
{
    return d_->scanForm.data();
}

void HistoryCommands::InstallPlotLayers(PlotLayerRegistry& layers)
{
    layers.Set(LayerSlot::YearlyPlot, std::make_unique<YearlyPlotLayer>(d_->state.history));
    layers.Set(LayerSlot::HistoricalScan, std::make_unique<HistoricalScanLayer>(d_->state.history));
}
