/*
 * Lists the task times of the facilities, with the base class running the computation and the
 * sorting. Each run computes the direct-hit times, gathers the inputs again and replaces the
 * grid's rows.
 */
#include "evacuation/ui/FacEvacTimingForm.h"

#include <QProgressBar>

#include "evacuation/FacilityTimingRows.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "state/ProgramState.h"

// The last base argument, true, makes the caption's sample check look at facility data.
FacEvacTimingForm::FacEvacTimingForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks)
    : EvacTimingListWindow(state, reporter, hooks, 9670, QStringLiteral("Facility Timing - "), true)
{
    // The sorts depend on this order: counted from 0, Mobilize is column 2, the first button's
    // fixed key, and Close is column 4, passed to BuildStrip. A new column before either would
    // shift them.
    Grid()->SetHeaders({"Location", "Evac. Type", "Mobilize (hrs)", "Evacuate (hrs)", "Close (hrs)", "Hazards begin..",
                        "Eye arrives..."},
                       {1800, 900, 1300, 1300, 1300, 1300, 1300});

    // Mobilize sorts on the mobilize start, Close on the close start.
    const SortButtons sort = BuildStrip(QStringLiteral("&Mobilize"), QStringLiteral("&Close"), 4, false);
    SortMobilizeBtn = sort.First;
    SortCloseBtn = sort.Second;
}

void FacEvacTimingForm::ComputeAndFill()
{
    ComputeDirectHitTimesNow(state_, reporter_);
    const EvacProgramInputs in = GatherEvacInputs(state_);
    const FacilityTimingRowsResult r =
        LoadFacEvacEffectsIntoFacGrid(state_.evac, state_.map.Counties, in.Times, in.Advy, reporter_);
    Grid()->SetRows(r.Rows);
    if (r.Ok)
        Progress()->hide();
}
