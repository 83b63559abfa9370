#include "exercise/ui/ExerciseCommands.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_EXERCISE
#include "exercise/ui/ExerciseWizard.h"
#endif
#if defined(MAROVANE_HAVE_EXERCISE) && defined(MAROVANE_HAVE_DECODING_WINDOWS)
#include "core/Reporter.h"
#include "decoding/TextProducts.h"
#endif

struct ExerciseCommands::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
#ifdef MAROVANE_HAVE_EXERCISE
    std::unique_ptr<ExerciseWizard> wizard;
#endif
};

ExerciseCommands::ExerciseCommands(MainForm& form, ProgramState& state, Reporter& reporter,
                                   const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    // "Exercise Track Wizard..." is the main window's own item; it calls the
    // neighbour entry filled below.
    (void)onAction;
    (void)onButton;
#ifdef MAROVANE_HAVE_EXERCISE
    MainForm* f = &form;
    ExerciseWizardHost host;
    host.Owner = f;
    host.PlotStormOnMap = [f] { f->PlotStormOnMap(); };
    host.UpdateMenuChecks = [f] { f->UpdateMenuChecks(); };
    host.DoStandardPlot = [f] { f->DoStandardPlot(); };
    host.LoadStorm = [f](const QString& path) { return f->LoadStorm(path); };
#ifdef MAROVANE_HAVE_DECODING_WINDOWS
    // The saved exercise storm can get its forecast/advisory text at once.
    ProgramState* ps = &state;
    Reporter* rep = &reporter;
    host.WriteFcstAdvyText = [ps, rep] { return WriteFcstAdvyText(ps->core, *rep); };
#endif
    d_->wizard = std::make_unique<ExerciseWizard>(state, reporter, std::move(host));
    ExerciseWizard* w = d_->wizard.get();
    form.Neighbours().ShowExerciseForm1 = [w] { w->ShowExerciseForm1(); };
    form.PickHooks().UpdateExerciseTrack = [w](float lon, float lat) { w->UpdateExerciseTrack(lon, lat); };
#endif
}

ExerciseCommands::~ExerciseCommands() = default;

// The wizard's step windows are not result windows: they stay open.
void ExerciseCommands::CloseResultWindows() {}

ExerciseWizard* ExerciseCommands::Wizard() const
{
#ifdef MAROVANE_HAVE_EXERCISE
    return d_->wizard.get();
#else
    return nullptr;
#endif
}
