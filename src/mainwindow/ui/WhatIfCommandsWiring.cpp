/*
 * Stores what the wiring borrows, the main form, the program state and the reporter, in a private
 * Impl freed with the object.
 */
#include "mainwindow/ui/WhatIfCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

// Being references, these cannot be reseated and must outlive the wiring.
struct WhatIfCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
};

WhatIfCommandsWiring::WhatIfCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                           const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
}

// Impl is complete at this point, which its deletion requires.
WhatIfCommandsWiring::~WhatIfCommandsWiring() = default;

void WhatIfCommandsWiring::CloseResultWindows() {}
