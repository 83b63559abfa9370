#include "riskprofile/ui/RiskProfileCommands.h"

#include <QApplication>
#include <QPointer>

#include "core/TimeBase.h"
#include "core/ui/ResultGrid.h"
#include "riskprofile/ui/RPCountyDecForm.h"
#include "riskprofile/ui/RPDecPrintForm.h"
#include "riskprofile/ui/RiskProfileForm.h"
#include "state/ProgramState.h"
#include "track/TrackRecompute.h"

namespace {
constexpr int kGraphRiskProfile = 2;
constexpr int16_t kPrintCountyDecList = 12;
}  // namespace

struct RiskProfileCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;

    QPointer<RiskProfileForm> window;

    RiskContext Context()
    {
        // The criteria and the envelope display read the wind decay envelopes.
        if (const auto& ensure = form.Neighbours().EnsureEnvelopes)
            ensure();
        return RiskContext{state.core,   state.track, state.map,         state.evac,
                           state.whatif, state.plot,  state.riskprofile, reporter};
    }

    void RecomputeHours()
    {
        ComputeFcstHours(state.core, reporter);
        RecomputeTrack(state.track, state.core, reporter);
    }

    RiskProfileForm::Hooks MakeHooks()
    {
        RiskProfileForm::Hooks h;
        h.RecomputeHours = [this] { RecomputeHours(); };
        h.DoStandardPlot = [this] { form.DoStandardPlot(); };
        h.ShowEvacOptions = [this](const QString& caption) {
            if (const auto& show = form.Neighbours().ShowEvacOptions)
                show(caption);
        };
        h.ShowEnvelope = [this](const RiskEnvelopeChoice& c) {
            // The envelope display of the main map (display mode 4) shows the
            // envelope chosen, without the watch and warning marks.
            WindEnvelopeData& env = state.whatif.Envelopes;
            env.MEOWBasin = static_cast<int16_t>(c.Basin);
            env.MEOWMaxWind = static_cast<int16_t>(c.MaxWind);
            env.MEOWFwdSpeed = static_cast<int16_t>(c.FwdSpeed);
            state.mainwindow.DisplayMode = 4;
            state.plot.ShowWarnFlags = 0;
            state.plot.ShowWarnStripes = 0;
            form.UpdateMenuChecks();
            form.PlotStormOnMap();
        };
        h.ShowPrintDialog = [this](std::function<QImage()> picture) {
            if (const auto& print = form.Neighbours().OpenDisplayPictureDialog)
                print(kGraphRiskProfile, picture);
        };
        if (form.Neighbours().PrintListGridReport)
            h.ShowDecListPrint = [this](QWidget* list) { PrintDecList(list); };
        h.ShowHelp = [this](int topic) { form.ShowHelpTopic(topic); };
        h.DisplayHour = [this] { return static_cast<int>(state.mainwindow.DisplayHour); };
        h.Beep = [] { QApplication::beep(); };
        return h;
    }

    // The county decision-time list's print dialog: the list printed as
    // list 12 of the grid report, from the list window's own grid.
    void PrintDecList(QWidget* listWindow)
    {
        auto* list = qobject_cast<RPCountyDecForm*>(listWindow);
        const ProgramHost::NeighbourServices& n = form.Neighbours();
        if (!list || !n.Printer || !n.Printer() || !n.PrintListGridReport)
            return;
        const QString sortCaption = list->SortCaption();
        RPDecPrintHooks h;
        h.PrinterSetup = [&n, list] { n.PrinterSetup(list); };
        h.PrintGridReport = [&n, list, sortCaption] {
            n.PrintListGridReport(*list->RPDecTimeGrid, list->windowTitle(), sortCaption);
        };
        const int16_t before = state.mainwindow.PrintRequest;
        int16_t dialogResult = 0;
        state.mainwindow.PrintRequest = kPrintCountyDecList;
        {
            RPDecPrintForm dlg(state.output, state.mainwindow.PrintRequest, dialogResult, state.core.AppDir,
                               list->SelectedRowCount(), std::move(h), list);
            dlg.exec();
        }
        state.mainwindow.PrintRequest = before;
    }

    void Show()
    {
        if (window) {
            window->raise();
            window->activateWindow();
            return;
        }
        auto* w = new RiskProfileForm(form.Window(), Context(), MakeHooks());
        if (!w->IsLoaded()) {
            // No definition could be read: the loader has said why.
            delete w;
            return;
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
        window = w;
        w->show();
    }
};

RiskProfileCommands::RiskProfileCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                                         const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onButton;
    Impl* d = d_.get();
    form.Neighbours().ShowRiskProfileForm = [d] { d->Show(); };
    // An open window answers from the evacuation options of the moment:
    // options applied in the main window, and the categories every storm or
    // advisory change resets (after all commands have heard of the change),
    // recompute what it shows.
    form.Neighbours().EvacOptionsApplied = [d] {
        if (d->window)
            d->window->EvacOptionsChanged();
    };
    form.AddStormChangeListener([d] {
        if (d->window)
            d->window->EvacOptionsChanged();
    });
    // The menu item opens the window through the entry above (another
    // window may stand in for it).
    {
        ProgramHost::NeighbourServices* n = &form.Neighbours();
        onAction(QStringLiteral("mainmenu_Utilities_RiskProfile"), [n] {
            if (n->ShowRiskProfileForm)
                n->ShowRiskProfileForm();
        });
        form.SetAvailableWhen(QStringLiteral("mainmenu_Utilities_RiskProfile"),
                              [n] { return static_cast<bool>(n->ShowRiskProfileForm); });
    }
}

RiskProfileCommands::~RiskProfileCommands() = default;

void RiskProfileCommands::AddShutdownHooks(ShutdownHooks&)
{
    if (RiskProfileForm* w = Window())
        w->close();
}

RiskProfileForm* RiskProfileCommands::Window() const
{
    return d_->window.data();
}

// The risk profile window is not a docked result list: it stays open.
void RiskProfileCommands::CloseResultWindows() {}

void RiskProfileCommands::StormOrAdvisoryChanged()
{
    d_->state.riskprofile.window.RPSummaryValid = 0;
}

void RiskProfileCommands::AlternateTrackEnded()
{
    d_->state.riskprofile.window.RPSummaryValid = 0;
}
