/*
 * Stores the borrowed form, state and reporter in a heap-allocated Impl and connects no menu item
 * or button, whether or not the entry switch is set.
 */
#include "mainwindow/ui/EntryCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_ENTRY
#endif

struct EntryCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
};

EntryCommandsWiring::EntryCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                         const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
#ifdef MAROVANE_HAVE_ENTRY
#endif
}

// Impl is complete at this point, as unique_ptr's deleter requires.
EntryCommandsWiring::~EntryCommandsWiring() = default;

void EntryCommandsWiring::CloseResultWindows() {}
