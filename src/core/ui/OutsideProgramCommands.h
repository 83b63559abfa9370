#pragma once
// The Utilities menu's outside programs: the GIS viewer, the personal text
// editor (started in the program's text folder) and the PDF viewer, each by
// the path kept in the program settings. A program starts by its path with
// an argument list (never through a shell), in its own window, without
// waiting for it; a path that names nothing startable is reported. The main
// window keeps one of these among its command modules.

#include "core/ui/CommandModule.h"

class Reporter;
struct CoreState;

class OutsideProgramCommands : public CommandModule {
public:
    // host, core and reporter are borrowed and must outlive this object;
    // onAction connects the menu items by name.
    OutsideProgramCommands(ProgramHost& host, CoreState& core, Reporter& reporter,
                           const ProgramHost::ActionConnector& onAction);

private:
    // lead starts the message when the program cannot be started.
    void Start(const QString& path, const QString& lead, const QString& workingDir);

    ProgramHost& host_;
    CoreState& core_;
    Reporter& reporter_;
};
