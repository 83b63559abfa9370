/*
 * Builds the program's command modules, one object per subsystem, and hands them to the caller as
 * owning pointers in a single vector. The sequence of push_back calls fixes their order, so moving
 * a block changes behaviour even where it still compiles. Preprocessor switches drop whole entries
 * while the rest keep their relative order. The modules share the same form and state by
 * reference.
 */
#include "mainwindow/ui/CommandModules.h"

#include "basemap/ui/BaseMapCommands.h"
#include "core/ui/OutsideProgramCommands.h"
#include "core/ui/SetupCommands.h"
#include "core/ui/StormFileCommands.h"
#ifdef MAROVANE_HAVE_DECODING_WINDOWS
#include "decoding/ui/DecodingCommands.h"
#endif
#ifdef MAROVANE_HAVE_DOWNLOAD
#include "download/ui/DownloadCommands.h"
#endif
#ifdef MAROVANE_HAVE_ENTRY
#include "entry/ui/EntryCommands.h"
#endif
#ifdef MAROVANE_HAVE_EVAC_WINDOWS
#include "evacuation/ui/EvacCommands.h"
#endif
#ifdef MAROVANE_HAVE_EXERCISE
#include "exercise/ui/ExerciseCommands.h"
#endif
#ifdef MAROVANE_HAVE_OVERLAYS
#include "history/ui/HistoryCommands.h"
#endif
#ifdef MAROVANE_HAVE_HYDRO
#include "hydro/ui/HydroCommands.h"
#include "hydro/ui/TidesCommands.h"
#endif
#include "mainwindow/ui/MainForm.h"
#ifdef MAROVANE_HAVE_OUTPUT_WINDOWS
#include "output/ui/OutputCommands.h"
#endif
#include "plot/ui/PlotCommands.h"
#include "plot/ui/PlotDisplayCommands.h"
#ifdef MAROVANE_HAVE_RISKPROFILE
#include "riskprofile/ui/RiskProfileCommands.h"
#endif
#ifdef MAROVANE_HAVE_SHELTERS
#include "shelters/ui/SheltersCommands.h"
#endif
#include "state/ProgramState.h"
#include "track/ui/TrackCommands.h"
#ifdef MAROVANE_HAVE_TRAFFIC
#include "traffic/ui/TrafficCommands.h"
#endif
#ifdef MAROVANE_HAVE_WHATIF
#include "whatif/ui/WhatIfCommands.h"
#endif

// Ownership passes to the caller through the vector. Seven modules are made in every build and the
// others depend on a switch, so a module's index is not fixed: PlotCommands is at index 6 without
// MAROVANE_HAVE_EVAC_WINDOWS and at index 7 with it.
std::vector<std::unique_ptr<CommandModule>> MakeCommandModules(MainForm& form, ProgramState& state, Reporter& reporter,
                                                               const ProgramHost::ActionConnector& onAction,
                                                               const ProgramHost::ButtonConnector& onButton)
{
    // Destroying this vector destroys the modules, so it must live as long as their commands can
    // be called.
    std::vector<std::unique_ptr<CommandModule>> m;
    // The track result windows come first: they are closed first and asked
    // first for a list to print.
    m.push_back(std::make_unique<TrackCommands>(form, state, reporter, *form.MapMouse(), onAction, onButton));
    // MapMouse() is dereferenced here and for the track commands, so the form must already have
    // its map mouse object when this function is called.
    m.push_back(std::make_unique<BaseMapCommands>(form, state, *form.MapMouse(), onAction, onButton));
    // Gets only the core part of the state, and neither the form nor the button connector.
    m.push_back(std::make_unique<OutsideProgramCommands>(state.core, reporter, onAction));
    m.push_back(std::make_unique<StormFileCommands>(form, state.core, reporter, onAction, onButton));
    m.push_back(std::make_unique<SetupCommands>(form, state.core, reporter, onAction));
    // Before the pop-up commands: the label button's own command runs
    // before the label setup they add to its right button.
    m.push_back(std::make_unique<PlotDisplayCommands>(form, state, reporter, onAction, onButton));
    // Each may use what those before it filled in.
#ifdef MAROVANE_HAVE_EVAC_WINDOWS
    m.push_back(std::make_unique<EvacCommands>(form, state, reporter, onAction));
#endif
    // Made in every build, and after the evacuation commands where those exist.
    m.push_back(std::make_unique<PlotCommands>(form, state, reporter, onAction));
#ifdef MAROVANE_HAVE_WHATIF
    m.push_back(std::make_unique<WhatIfCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_DECODING_WINDOWS
    m.push_back(std::make_unique<DecodingCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_OUTPUT_WINDOWS
    m.push_back(std::make_unique<OutputCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_OVERLAYS
    // The history commands hang on the overlays switch, not on one of their own name.
    m.push_back(std::make_unique<HistoryCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_HYDRO
    m.push_back(std::make_unique<HydroCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_SHELTERS
    m.push_back(std::make_unique<SheltersCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_ENTRY
    m.push_back(std::make_unique<EntryCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_HYDRO
    // Shares its switch with HydroCommands but stands after the shelter and entry commands.
    // Merging the two blocks would change the order in builds that have those.
    m.push_back(std::make_unique<TidesCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_RISKPROFILE
    m.push_back(std::make_unique<RiskProfileCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_TRAFFIC
    m.push_back(std::make_unique<TrafficCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_DOWNLOAD
    m.push_back(std::make_unique<DownloadCommands>(form, state, reporter, onAction, onButton));
#endif
#ifdef MAROVANE_HAVE_EXERCISE
    m.push_back(std::make_unique<ExerciseCommands>(form, state, reporter, onAction, onButton));
#endif
    return m;
}
