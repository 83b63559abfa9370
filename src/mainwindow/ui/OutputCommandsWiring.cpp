/*
 * Keeps the main form, the program state and the reporter together in a private Impl that lives as
 * long as the wiring object.
 */
#include "mainwindow/ui/OutputCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

// References only: the three objects must outlive it.
struct OutputCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
};

OutputCommandsWiring::OutputCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                           const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
}

// Defined here because deleting Impl needs its full type.
OutputCommandsWiring::~OutputCommandsWiring() = default;

void OutputCommandsWiring::CloseResultWindows() {}
