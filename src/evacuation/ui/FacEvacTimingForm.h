#pragma once
// The facility timing list: for each facility the start and length of its
// mobilize, evacuate and close tasks and the arrival of its hazard and of
// the eye, every time assuming a direct hit of the displayed advisory.

#include "evacuation/ui/EvacTimingListWindow.h"

class FacEvacTimingForm : public EvacTimingListWindow {
    Q_OBJECT
public:
    FacEvacTimingForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks);

    QRadioButton* SortMobilizeBtn = nullptr;
    QRadioButton* SortCloseBtn = nullptr;

protected:
    void ComputeAndFill() override;
};
