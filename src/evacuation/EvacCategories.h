#pragma once
// Every change of the displayed storm or advisory (the Advisory menu, the
// storm-file dialog, the overlays, the advisory animation) puts each
// evacuation location's categories back to the storm's forecast maximum.

#include <cstdint>

#include "evacuation/EvacState.h"

// nhcMaxCategory: 1..5, the category of the highest forecast wind.
inline void ResetEvacCategories(EvacState& evac, int16_t nhcMaxCategory)
{
    for (EvacLocRec& loc : evac.EvacLocs) {
        loc.CategoryInUse = nhcMaxCategory;
        loc.CategoryChosen = nhcMaxCategory;
    }
}

// After a list was computed: a category chosen in the options dialog is the
// one in use.
inline void CarryChosenCategories(EvacState& evac)
{
    for (EvacLocRec& loc : evac.EvacLocs)
        if (loc.CategoryChosen > 0)
            loc.CategoryInUse = loc.CategoryChosen;
}
