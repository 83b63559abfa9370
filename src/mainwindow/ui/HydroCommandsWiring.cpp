#include "mainwindow/ui/HydroCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

struct HydroCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
};

HydroCommandsWiring::HydroCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                         const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
}

HydroCommandsWiring::~HydroCommandsWiring() = default;

void HydroCommandsWiring::CloseResultWindows() {}
