/*
 * Bundles the main form, the program state and the reporter in a private Impl, which the
 * constructor builds and the destructor frees.
 */
#include "mainwindow/ui/SheltersCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

// Owns none of the three, so they must outlive it.
struct SheltersCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
};

SheltersCommandsWiring::SheltersCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                               const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
}

// Stands after Impl's definition, since deleting it needs the complete type.
SheltersCommandsWiring::~SheltersCommandsWiring() = default;

void SheltersCommandsWiring::CloseResultWindows() {}
