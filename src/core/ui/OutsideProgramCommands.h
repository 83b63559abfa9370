#pragma once
// The Utilities menu's outside programs: the GIS viewer, the personal text
// editor (started in the program's text folder) and the PDF viewer, each by
// the path kept in the program settings, and Help, Marovane Manual, which
// opens the program folder's manual in that PDF viewer. A program starts by
// its path with an argument list (never through a shell), in its own window,
// without waiting for it; a path that names nothing startable is reported.
// The main window keeps one of these among its command modules.

#include "core/ui/CommandModule.h"

class Reporter;
struct CoreState;

class OutsideProgramCommands : public CommandModule {
public:
    // core and reporter are borrowed and must outlive this object; onAction
    // connects the menu items by name.
    OutsideProgramCommands(CoreState& core, Reporter& reporter, const ProgramHost::ActionConnector& onAction);

    // The program folder's manual.pdf in the PDF viewer set in Program Setup,
    // or in the desktop's default PDF viewer when none is set; a message
    // naming the manual when it is not there.
    void OpenManual();

private:
    // lead starts the message when the program cannot be started.
    void Start(const QString& path, const QString& lead, const QString& workingDir);

    CoreState& core_;
    Reporter& reporter_;
};
