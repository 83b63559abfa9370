#pragma once
// The evacuation timing list of all locations (or the local ones): decision
// time, clearance, dark hours, classes, hazard arrivals and nearest approach
// of each, every time assuming a direct hit of the displayed advisory.

#include "evacuation/ui/EvacListWindow.h"

class QLabel;
class QPushButton;
class QRadioButton;

class EvacTimingForm : public EvacListWindow {
    Q_OBJECT
public:
    EvacTimingForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks);

    QRadioButton* SortEarliestBtn = nullptr;
    QRadioButton* SortClosestBtn = nullptr;
    QRadioButton* SortAlphabeticalBtn = nullptr;
    QPushButton* AllAreasBtn = nullptr;
    QPushButton* LocalAreasBtn = nullptr;
    QPushButton* UpdateBtn = nullptr;

    // The recomputation of the Update button.
    void Recompute();

protected:
    void FirstCompute() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ComputeAndFill();
    void SortBySelected(bool focusGrid);
    void ShowScanButtons(bool local);
    void SetCaption();
    void ChooseRow(int row);
};
