/*
 * Keeps its borrowed form, state and reporter behind an Impl pointer, and takes the two connectors
 * without calling them.
 */
#include "mainwindow/ui/HistoryCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

struct HistoryCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
};

HistoryCommandsWiring::HistoryCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                           const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
}

// Placed after Impl's definition so that unique_ptr can delete a complete type.
HistoryCommandsWiring::~HistoryCommandsWiring() = default;

void HistoryCommandsWiring::CloseResultWindows() {}
