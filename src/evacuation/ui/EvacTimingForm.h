#pragma once
// The evacuation timing list of all locations (or the local ones): decision
// time, clearance, dark hours, classes, hazard arrivals and nearest approach
// of each, every time assuming a direct hit of the displayed advisory.

#include "evacuation/ui/EvacTimingListWindow.h"

class EvacTimingForm : public EvacTimingListWindow {
    Q_OBJECT
public:
    EvacTimingForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks);

    QRadioButton* SortEarliestBtn = nullptr;
    QRadioButton* SortClosestBtn = nullptr;

protected:
    void ComputeAndFill() override;
};
