/*
 * Lists the evacuation times of the locations in a sortable grid. The constructor chooses the
 * columns and builds the strip, and the base class then decides when ComputeAndFill runs and sorts
 * its rows afterwards.
 */
#include "evacuation/ui/EvacTimingForm.h"

#include <QProgressBar>

#include "evacuation/EvacTimingRows.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "state/ProgramState.h"

EvacTimingForm::EvacTimingForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks)
    : EvacTimingListWindow(state, reporter, hooks, 9660, QStringLiteral("Evacuation Timing - "))
{
    // With facilities loaded (-1), columns 6 and 7 hold the hazard and its type instead of two
    // wind arrivals. Both layouts have ten columns, with Decide at 2 and Nearest at 9, so the same
    // sort columns fit either.
    const bool fac = state_.evac.FacilitiesLoaded == -1;
    if (fac)
        Grid()->SetHeaders({"Location", "Evac. Type", "Decide", "Dur.", "Dark", "Cat/Oc/Re", "Hazard...", "..Type",
                            "   Eye ", "Nearest"},
                           {1800, 1050, 1300, 500, 450, 900, 900, 600, 900, 800});
    else
        Grid()->SetHeaders({"Location", "Evac. Type", "Decide", "Dur.", "Dark", "Cat/Oc/Re", ">34kt(39)", ">64kt(74)",
                            "   Eye ", "Nearest"},
                           {1300, 1250, 1300, 500, 450, 900, 900, 900, 900, 800});

    // Earliest sorts on the decision time, Closest on the nearest approach.
    const SortButtons sort = BuildStrip(QStringLiteral("&Earliest"), QStringLiteral("&Closest"), 9, true);
    SortEarliestBtn = sort.First;
    SortClosestBtn = sort.Second;
}

// The progress bar goes away only on an Ok result, but the rows are replaced and the tidal check
// is made on each run.
void EvacTimingForm::ComputeAndFill()
{
    ComputeDirectHitTimesNow(state_, reporter_);
    const EvacProgramInputs in = GatherEvacInputs(state_);
    const EvacTimingRowsResult r =
        LoadEvacEffectsIntoFacGrid(state_.evac, state_.map.Counties, in.Times, in.Advy, reporter_);
    Grid()->SetRows(r.Rows);
    if (r.Ok)
        Progress()->hide();
    ShowTidalWarningIfNeeded();
}
