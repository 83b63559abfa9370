#include "riskprofile/ui/RiskProfileCommands.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_RISKPROFILE
#include <QApplication>
#include <QPointer>

#include "core/TimeBase.h"
#include "core/ui/ResultGrid.h"
#include "evacuation/ui/ClrTimeForm.h"
#include "evacuation/ui/EvacCommands.h"
#include "evacuation/ui/EvacMapCommands.h"
#include "output/ui/OutputCommands.h"
#include "whatif/ui/WhatIfCommands.h"
#ifdef MAROVANE_HAVE_OUTPUT_WINDOWS
#include "output/GridReport.h"
#include "output/ui/ReportPrinting.h"
#endif
#include "riskprofile/ui/RPCountyDecForm.h"
#include "riskprofile/ui/RPDecPrintForm.h"
#include "riskprofile/ui/RiskProfileForm.h"
#include "track/TrackRecompute.h"

namespace {
constexpr int kGraphRiskProfile = 2;
constexpr int16_t kPrintCountyDecList = 12;
}  // namespace
#endif

struct RiskProfileCommands::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;

#ifdef MAROVANE_HAVE_RISKPROFILE
    QPointer<RiskProfileForm> window;

    RiskContext Context()
    {
        // The criteria and the envelope display read the wind decay envelopes.
        if (WhatIfCommands* whatIf = form.WhatIfCommands())
            whatIf->EnsureEnvelopes();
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
            if (EvacCommands* evac = form.EvacCommands())
                if (EvacMapCommands* cmds = evac->Commands())
                    cmds->ShowEvacOptions(caption);
        };
        h.ShowEnvelope = [this](const RiskEnvelopeChoice& c) {
            // The envelope display of the main map (display mode 4) shows the
            // envelope chosen, without the watch and warning marks.
            WindEnvelopeData& env = state.whatif.Envelopes;
            env.MEOWBasin = static_cast<int16_t>(c.Basin);
            env.MEOWMaxWind = static_cast<int16_t>(c.MaxWind);
            env.MEOWFwdSpeed = static_cast<int16_t>(c.FwdSpeed);
            state.mainwindow.DisplayMode = 4;
            state.mainwindow.Flags.ShowWarnFlags = 0;
            state.mainwindow.Flags.ShowWarnStripes = 0;
            form.UpdateMenuChecks();
            form.PlotStormOnMap();
        };
        h.ShowPrintDialog = [this](std::function<QImage()> picture) {
            if (OutputCommands* out = form.OutputCommands())
                out->OpenDisplayPictureDialog(kGraphRiskProfile, picture);
        };
#ifdef MAROVANE_HAVE_OUTPUT_WINDOWS
        h.ShowDecListPrint = [this](QWidget* list) { PrintDecList(list); };
#endif
        h.ShowHelp = [this](int topic) { form.ShowHelpTopic(topic); };
        h.DisplayHour = [this] { return static_cast<int>(state.mainwindow.DisplayHour); };
        h.Beep = [] { QApplication::beep(); };
        return h;
    }

    // The county decision-time list's print dialog: the list printed as
    // list 12 of the grid report, from the list window's own grid.
    void PrintDecList(QWidget* listWindow)
    {
#ifdef MAROVANE_HAVE_OUTPUT_WINDOWS
        auto* list = qobject_cast<RPCountyDecForm*>(listWindow);
        OutputCommands* out = form.OutputCommands();
        if (!list || !out || !out->Printer() || !out->Hooks())
            return;
        PrintHooks hooks = *out->Hooks();
        hooks.OpenListGrid = [list] {
            return std::optional<ReportGrid>(ReadReportGrid(*list->RPDecTimeGrid, list->windowTitle()));
        };
        const QString sortCaption = list->SortCaption();
        hooks.CompleteContext = [sortCaption](ReportContext& ctx) { ctx.SortCaption = sortCaption; };
        QPrinter* printer = out->Printer();
        RPDecPrintHooks h;
        h.PrinterSetup = [printer, list] { PrinterSetupWithDialog(list, *printer); };
        h.PrintGridReport = [this, hooks, printer] { PrintGridReport(state, hooks, *printer, reporter); };
        const int16_t before = state.mainwindow.PrintRequest;
        int16_t dialogResult = 0;
        state.mainwindow.PrintRequest = kPrintCountyDecList;
        {
            RPDecPrintForm dlg(state.output, state.mainwindow.PrintRequest, dialogResult, state.core.AppDir,
                               list->SelectedRowCount(), std::move(h), list);
            dlg.exec();
        }
        state.mainwindow.PrintRequest = before;
#else
        (void)listWindow;
#endif
    }

    void Show()
    {
        if (window) {
            window->raise();
            window->activateWindow();
            return;
        }
        auto* w = new RiskProfileForm(&form, Context(), MakeHooks());
        if (!w->IsLoaded()) {
            // No definition could be read: the loader has said why.
            delete w;
            return;
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
        window = w;
        w->show();
    }
#endif
};

RiskProfileCommands::RiskProfileCommands(MainForm& form, ProgramState& state, Reporter& reporter,
                                         const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
#ifdef MAROVANE_HAVE_RISKPROFILE
    Impl* d = d_.get();
    form.Neighbours().ShowRiskProfileForm = [d] { d->Show(); };
#endif
}

RiskProfileCommands::~RiskProfileCommands() = default;

RiskProfileForm* RiskProfileCommands::Window() const
{
#ifdef MAROVANE_HAVE_RISKPROFILE
    return d_->window.data();
#else
    return nullptr;
#endif
}

// The risk profile window is not a docked result list: it stays open.
void RiskProfileCommands::CloseResultWindows() {}
