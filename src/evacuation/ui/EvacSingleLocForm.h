#pragma once
// The hour-by-hour evacuation timeline of the selected location, assuming a
// direct hit of the displayed advisory, with the user's timeline actions
// when the Timeline button is on.

#include "evacuation/ui/EvacListWindow.h"

class QLabel;
class QPushButton;

class EvacSingleLocForm : public EvacListWindow {
    Q_OBJECT
public:
    EvacSingleLocForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks);
    ~EvacSingleLocForm() override;

    QPushButton* TimelineBtn = nullptr;
    QPushButton* UpdateBtn = nullptr;
    QLabel* SettingsLabel = nullptr;

    void Recompute();
    void ToggleTimeline();

protected:
    void FirstCompute() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ComputeAndFill();
    void ShowSettings();
    void ShowCaptionAndSettings();
    void RestoreCursor();
    bool waitCursor_ = false;
};
