#pragma once
// The frame shared by the docked evacuation lists: a grid over a strip of
// buttons, docked over the top of the map, opening 1330 twips high (a dozen
// rows inside the main window's map area); Down adds 1250 twips up to 7500
// (or the map's bottom), Up returns to the opening height; the computation
// starts on a one-shot 100 ms timer so the window is drawn first.

#include <QWidget>

#include "evacuation/ui/EvacWindowHooks.h"

class EvacGrid;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QTimer;
struct ProgramState;
class Reporter;

class EvacListWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedTwips = 1330;
    static constexpr int kStepTwips = 1250;
    static constexpr int kMaxTwips = 7500;

    // state, reporter and hooks.MainWindow are borrowed and must outlive the window.
    EvacListWindow(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks, int widthTwips);

    EvacGrid* Grid() const { return grid_; }
    QTimer* DeferredTimer() const { return timer_; }
    QPushButton* UpButton() const { return up_; }
    QPushButton* DownButton() const { return down_; }
    int HeightTwips() const { return heightTwips_; }
    void SetHeightTwips(int twips);
    // The height the window opened with (Up returns to it) and the most Down
    // reaches: 1330 and 7500 twips, or in the main window a dozen rows and
    // the bottom of the map.
    int OpeningTwips() const { return openTwips_; }
    int MaxTwips() const { return maxTwips_; }

protected:
    // Runs once, 100 ms after the window opened.
    virtual void FirstCompute() = 0;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The strip under the grid, for the window's own buttons.
    QHBoxLayout* Strip() const { return strip_; }
    QProgressBar* Progress() const { return progress_; }
    // Adds the progress bar and the Down and Up buttons after the window's own controls.
    void FinishStrip();
    // Makes the window wide enough for what its strip and title show now (a
    // text set after the window opened), as far as the dock area allows;
    // never narrower than it is.
    void FitWidthToTexts();
    void ShowTidalWarningIfNeeded();

    ProgramState& state_;
    Reporter& reporter_;
    EvacWindowHooks hooks_;

private:
    void Dock(int widthTwips);
    EvacGrid* grid_ = nullptr;
    QWidget* stripHolder_ = nullptr;
    QHBoxLayout* strip_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QTimer* timer_ = nullptr;
    int heightTwips_ = kCollapsedTwips;
    int openTwips_ = kCollapsedTwips;
    int dockWidthTwips_ = 0;
    bool docked_ = false;
    int maxTwips_ = kMaxTwips;
};
