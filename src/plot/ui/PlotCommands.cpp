#include "plot/ui/PlotCommands.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "core/Reporter.h"
#include "state/ProgramState.h"

#include "basemap/ui/RMarkSetupForm.h"
#include "plot/AnnotationsLayer.h"
#include "plot/LabelSetup.h"
#include "plot/PlotView.h"
#include "plot/StormInfoBox.h"
#include "plot/StrikeProbLayer.h"
#include "plot/WindTagsLayer.h"
#include "plot/ui/AnnotateForm.h"
#include "plot/ui/LabelSetupForm.h"

struct PlotCommands::Impl {
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;
    PlotView view;
    bool noticePending = false;

    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r), view(s) {}
};

namespace {
void Flip(int16_t& flag)
{
    flag = flag == -1 ? 0 : -1;
}
}  // namespace

PlotCommands::PlotCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    Impl* d = d_.get();
    // What every command of the pop-up menu does around its own step:
    // stop the animation, act, then (when the step changed something)
    // bring the menus up to date and redraw.
    auto command = [d, &onAction](const char* name, bool syncMenus, std::function<bool()> act) {
        onAction(QLatin1String(name), [d, syncMenus, act] {
            d->form.AnimateTimer()->stop();
            d->state.mainwindow.AnimateRunning = false;
            if (!act())
                return;
            if (syncMenus)
                d->form.UpdateMenuChecks();
            d->form.PlotStormOnMap();
        });
    };
    MainWindowState& w = state.mainwindow;
    PlotView& v = d->view;

    // Information box.
    command("mainmenu_Pop_Screen_AnnotateBriefingLegend", true, [&v, &w] {
        InfoBoxBriefingHere(v, w.PickLat, w.PickLon);
        return true;
    });
    command("mainmenu_Pop_Screen_AnnotateLegend", true, [&v, &w] {
        InfoBoxTechnicalHere(v, w.PickLat, w.PickLon);
        return true;
    });
    command("mainmenu_Pop_Screen_MoveLegend", false, [&v, &w] {
        MoveInfoBoxHere(v, w.PickLat, w.PickLon);
        return true;
    });

    // Custom text annotations.
    command("mainmenu_Pop_Screen_AnnotateText", true,
            [&v, d] { return RunAnnotateDialog(v, d->reporter, d->form.Window()); });
    command("mainmenu_Pop_Screen_AnnotateToggle", true, [&state] {
        ToggleAnnotations(state.plot);
        return true;
    });
    command("mainmenu_Pop_Screen_AnnotateMove", false, [&state, &w] {
        return MoveNearestAnnotation(state.plot.Annotations, w.PickLat, w.PickLon, state.map.Extent);
    });
    command("mainmenu_Pop_Screen_AnnotateRemoveThis", true, [&state, &w] {
        return RemoveNearestAnnotation(state.plot.Annotations, state.plot, w.PickLat, w.PickLon, state.map.Extent);
    });
    command("mainmenu_Pop_Screen_AnnotateRemove", true, [&state] {
        ClearAllAnnotations(state.plot.Annotations, state.plot);
        return true;
    });

    // Wind tags.
    WindTagSettings& tags = state.core.Settings.WindTags;
    command("mainmenu_Pop_Screen_WindTag", true, [&tags, &state, &w] {
        PlaceWindTag(tags, state.plot, w.PickLat, w.PickLon);
        return true;
    });
    command("mainmenu_Pop_Screen_ToggleTags", true, [&state] {
        Flip(state.plot.WindTagsOn);
        return true;
    });
    command("mainmenu_Pop_Screen_DeleteTag", true,
            [&tags, &state, &w] { return DeleteNearestWindTag(tags, state.plot, w.PickLat, w.PickLon); });
    command("mainmenu_Pop_Screen_DeleteAll", true, [&tags, &state] {
        DeleteAllWindTags(tags, state.plot);
        return true;
    });
    command("mainmenu_Pop_Screen_SpeedKts", true, [&state] {
        state.plot.WindTagsInKnots = -1;
        return true;
    });
    command("mainmenu_Pop_Screen_SpeedsMPH", true, [&state] {
        state.plot.WindTagsInKnots = 0;
        return true;
    });

    // Track labels and range marks.
    command("mainmenu_Pop_Screen_LabelToggle", true, [&v] {
        ToggleTrackLabels(v);
        return true;
    });
    command("mainmenu_Pop_Screen_LabelNudge", false,
            [&v, &w] { return MoveNearestLabelHere(v, w.PickLat, w.PickLon); });
    // The label setup window, from the Map menu and by the right button of
    // the labelling tool (the floating copy forwards its presses there).
    auto labelSetup = [&v, &w, d] {
        if (w.DisplayMode == 8 || w.DisplayMode == 9) {
            d->reporter.Message(QStringLiteral("Advanced Labeling options not available for YearlyPlot and Historic "
                                               "Track Plots"),
                                MsgIcon::None, QStringLiteral("Marovane2000"));
            return false;
        }
        return RunLabelSetup(v, d->form.Window());
    };
    // The Map menu's item refuses only while a historical scan is drawn.
    command("mainmenu_Map_SetDefaults_LabelSetup", true, [&v, &state, d] {
        if (state.history.HistScanDisplayOn == -1) {
            d->reporter.Message(QStringLiteral("Advanced Labeling options not available for Historic Track Plots"),
                                MsgIcon::None, QStringLiteral("Marovane2000"));
            return false;
        }
        return RunLabelSetup(v, d->form.Window());
    });
    form.OnButtonPress(QStringLiteral("LabelBtn"), this, [d, labelSetup](Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            return;  // the button's own command toggles the labels
        d->form.AnimateTimer()->stop();
        d->state.mainwindow.AnimateRunning = false;
        if (!labelSetup())
            return;
        d->form.UpdateMenuChecks();
        d->form.PlotStormOnMap();
    });
    // The pop-up's label setup: labels off are switched on once the window
    // closes, whether it was left by OK or by Cancel.
    command("mainmenu_Pop_Screen_LabelSetup", true, [&v, &state, d] {
        const bool stored = RunLabelSetup(v, d->form.Window());
        if (state.plot.LabelsOn == 0) {
            state.plot.LabelsOn = -1;
            return true;
        }
        return stored;
    });
    command("mainmenu_Pop_Screen_RMToggle", true, [&state] {
        Flip(state.map.RangeMarksOn);
        return true;
    });
    // The setup window's OK stores the rings' unit, interval and centre and
    // switches them on; the last right click is its "At last click point".
    command("mainmenu_Pop_Screen_RMSetup", true, [&state, &w, d] {
        RMarkSetupForm setup(state.core.Settings.Config3, state.map.RangeMarksOn, w.PickLat, w.PickLon,
                             d->form.Window());
        return setup.exec() == QDialog::Accepted;
    });
}

PlotCommands::~PlotCommands() = default;

void PlotCommands::CopyTitlePanel()
{
    for (int i = 0; i < 6; ++i)
        if (QLabel* l = d_->form.AdvisoryTxt(i + 1))
            d_->state.plot.TitlePanelTexts[static_cast<size_t>(i)] = l->text();
}

void PlotCommands::AfterRecompute()
{
    Impl* d = d_.get();
    // A redraw from the first hour nudges no label yet.
    d->state.plot.LabelNudgeCount = 0;
    if (d->noticePending || d->state.mainwindow.AnimateRunning)
        return;
    d->noticePending = true;
    QPointer<QWidget> form(d->form.Window());
    QTimer::singleShot(0, d->form.Window(), [d, form] {
        if (!form)
            return;
        d->noticePending = false;
        // A timer tick of an animation started meanwhile must not run under a
        // modal box: the notice waits for a redraw with the animation stopped.
        if (d->state.mainwindow.AnimateRunning)
            return;
        if (const std::optional<QString> text = ProbabilitiesNotReceivedNotice(d->view))
            d->reporter.Message(*text, MsgIcon::Information, QStringLiteral("Marovane2000"));
    });
}
