/*
 * Holds the main form, the program state and the reporter in a private Impl that is created with
 * the wiring object and freed with it.
 */
#include "mainwindow/ui/TrafficCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_TRAFFIC
#endif

// Borrows the three objects by reference, so they must stay alive as long as this does.
struct TrafficCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
};

// The form and state are only stored here, not read.
TrafficCommandsWiring::TrafficCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                             const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
#ifdef MAROVANE_HAVE_TRAFFIC
#endif
}

TrafficCommandsWiring::~TrafficCommandsWiring() = default;

void TrafficCommandsWiring::CloseResultWindows() {}
