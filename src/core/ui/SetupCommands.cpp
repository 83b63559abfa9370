#include "core/ui/SetupCommands.h"

#include "core/CoreState.h"
#include "core/TimeBase.h"
#include "core/ui/SetupForm.h"

SetupCommands::SetupCommands(ProgramHost& host, CoreState& core, Reporter& reporter,
                             const ProgramHost::ActionConnector& onAction)
    : host_(host), core_(core), reporter_(reporter)
{
    onAction(QStringLiteral("mainmenuFile_Setup"), [this] {
        host_.StopAnimation();
        OpenSetup();
    });
}

void SetupCommands::OpenSetup()
{
    const ProgramHost::SetupHooks& hooks = host_.Setup();
    SetupContext ctx;
    for (const auto& fill : hooks.FillContext)
        fill(ctx);
    SetupForm dialog(core_, host_.Window(), ctx);
    const int result = dialog.exec();
    // What the window changed takes effect at once, also after Cancel.
    for (const auto& after : hooks.AfterDialog)
        after();
    if (result == QDialog::Accepted) {
        host_.UpdateMenuChecks();
        // Nothing of the window touches the map extent: the map stays where
        // the user put it (re-fitting it to the canvas would move it). The
        // colours redraw the base map themselves; the hourly times follow the
        // zone now chosen.
        if (core_.AdvyCount > 0)
            ComputeFcstHours(core_, reporter_);
        host_.PlotStormOnMap();
    }
}
