/*
 * Keeps references to the form, state and reporter in an Impl allocated by the constructor, which
 * leaves both connectors uncalled with or without the download switch.
 */
#include "mainwindow/ui/DownloadCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_DOWNLOAD
#endif

struct DownloadCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
};

DownloadCommandsWiring::DownloadCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                               const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onAction;
    (void)onButton;
#ifdef MAROVANE_HAVE_DOWNLOAD
#endif
}

// Must stay below the definition of Impl, which unique_ptr deletes here.
DownloadCommandsWiring::~DownloadCommandsWiring() = default;

void DownloadCommandsWiring::CloseResultWindows() {}
