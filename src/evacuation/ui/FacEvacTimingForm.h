#pragma once
// The facility timing list: for each facility the start and length of its
// mobilize, evacuate and close tasks and the arrival of its hazard and of
// the eye, every time assuming a direct hit of the displayed advisory.

#include "evacuation/ui/EvacListWindow.h"

class QPushButton;
class QRadioButton;

class FacEvacTimingForm : public EvacListWindow {
    Q_OBJECT
public:
    FacEvacTimingForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks);

    QRadioButton* SortMobilizeBtn = nullptr;
    QRadioButton* SortCloseBtn = nullptr;
    QRadioButton* SortAlphabeticalBtn = nullptr;
    QPushButton* AllAreasBtn = nullptr;
    QPushButton* LocalAreasBtn = nullptr;
    QPushButton* UpdateBtn = nullptr;

    void Recompute();

protected:
    void FirstCompute() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ComputeAndFill();
    void SortBySelected(bool focusGrid);
    void ShowScanButtons(bool local);
    void SetCaption();
};
