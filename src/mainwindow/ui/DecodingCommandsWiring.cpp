/*
 * Holds the form, state and reporter by reference in a private Impl, so all three must outlive
 * this object; neither connector is called here.
 */
#include "mainwindow/ui/DecodingCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

struct DecodingCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
};

DecodingCommandsWiring::DecodingCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                               const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
DecodingCommandsWiring::~DecodingCommandsWiring() = default;

void DecodingCommandsWiring::CloseResultWindows() {}
