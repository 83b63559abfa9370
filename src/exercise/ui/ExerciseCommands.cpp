/*
 * Connects the exercise wizard to the main window. The constructor gives the wizard callbacks for
 * plotting, menu checks and storm loading, then registers its entry points with the host: one that
 * opens the first window and one that receives map picks. The menu item reaches the wizard only
 * through the registered entry.
 */
#include "exercise/ui/ExerciseCommands.h"

#include "exercise/ExerciseLayer.h"
#include "exercise/ui/ExerciseWizard.h"
#include "state/ProgramState.h"
#ifdef MAROVANE_HAVE_DECODING_WINDOWS
#include "core/Reporter.h"
#include "decoding/TextProducts.h"
#endif

// Owns the wizard; the three references are borrowed.
struct ExerciseCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;
    std::unique_ptr<ExerciseWizard> wizard;
};

ExerciseCommands::ExerciseCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                                   const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onButton;
    // The callbacks outlive this constructor, so they capture pointers to the borrowed objects,
    // not its local variables.
    ProgramHost* f = &form;
    ExerciseWizardHost host;
    host.Owner = form.Window();
    host.PlotStormOnMap = [f] { f->PlotStormOnMap(); };
    host.UpdateMenuChecks = [f] { f->UpdateMenuChecks(); };
    host.DoStandardPlot = [f] { f->DoStandardPlot(); };
    host.LoadStorm = [f](const QString& path) { return f->LoadStorm(path); };
#ifdef MAROVANE_HAVE_DECODING_WINDOWS
    // The saved exercise storm can get its forecast/advisory text at once.
    ProgramState* ps = &state;
    Reporter* rep = &reporter;
    // Without the decoding windows this callback stays empty, and the save then does not offer the
    // text.
    host.WriteFcstAdvyText = [ps, rep] { return WriteFcstAdvyText(ps->core, *rep); };
#endif
    d_->wizard = std::make_unique<ExerciseWizard>(state, reporter, std::move(host));
    ExerciseWizard* w = d_->wizard.get();
    form.Neighbours().ShowExerciseForm1 = [w] { w->ShowExerciseForm1(); };
    // The menu item opens the window through the entry above (another
    // window may stand in for it).
    {
        ProgramHost::NeighbourServices* n = &form.Neighbours();
        // The entry is looked up at each click, so a replacement set later is the one that opens.
        onAction(QStringLiteral("mainmenu_GeneralMenus(1)"), [n] {
            if (n->ShowExerciseForm1)
                n->ShowExerciseForm1();
        });
        form.SetAvailableWhen(QStringLiteral("mainmenu_GeneralMenus(1)"),
                              [n] { return static_cast<bool>(n->ShowExerciseForm1); });
    }
    form.PickHooks().UpdateExerciseTrack = [w](float lon, float lat) { w->UpdateExerciseTrack(lon, lat); };
}

// Defined here because unique_ptr needs the complete Impl to delete it.
ExerciseCommands::~ExerciseCommands() = default;

// The wizard's step windows are not result windows: they stay open.
void ExerciseCommands::CloseResultWindows() {}

// The pointer is borrowed and valid only as long as this object lives.
ExerciseWizard* ExerciseCommands::Wizard() const
{
    return d_->wizard.get();
}

void ExerciseCommands::InstallPlotLayers(PlotLayerRegistry& layers)
{
    InstallExerciseLayers(layers, d_->state.exercise);
}
