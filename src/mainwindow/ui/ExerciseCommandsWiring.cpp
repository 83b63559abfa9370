/*
 * Wraps references to the form, state and reporter in an Impl that this object owns; the objects
 * referred to stay the caller's, and neither connector is used.
 */
#include "mainwindow/ui/ExerciseCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_EXERCISE
#endif

struct ExerciseCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
};

ExerciseCommandsWiring::ExerciseCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                               const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
#ifdef MAROVANE_HAVE_EXERCISE
#endif
}

// Cannot move to the header as an inline default, where Impl would be incomplete.
ExerciseCommandsWiring::~ExerciseCommandsWiring() = default;

void ExerciseCommandsWiring::CloseResultWindows() {}
