#pragma once
// Stepping the shown forecast hour and advisory, and animating them.
//
// Hours count from the advisory time; the last hour L is 120 in five-day
// mode, else 72. The six-hour marks are m1 = (hour of the 24-hour point mod 6),
// m1+6, ..., m1+66: six-hour steps land on them so that the shown hours line
// up with the advisory's forecast points. Limits clamp (or wrap) with a beep;
// they are never errors.

#include "mainwindow/StepHost.h"
#include "state/ProgramState.h"

struct StepContext {
    int LastHour = 72;     // 72, or 120 in five-day mode
    int Point24Hour = 24;  // display hour of the 24-hour forecast point
};

enum class AnimateCommand { Forecast, PastAndForecast, Fast };

class StormStepper {
public:
    // All references must outlive the stepper. activeAdvy is 1..advyCount; advyCount
    // is read at every step (a load may change it).
    StormStepper(ProgramState& ps, int& activeAdvy, const int& advyCount, const StepContext& ctx, StepHost& host)
        : ps_(ps), mw_(ps.mainwindow), activeAdvy_(activeAdvy), advyCount_(advyCount), ctx_(ctx), host_(host)
    {
    }

    // mode: 1 +1 h, 2 +6 h to a mark, 3 -1 h, 4 -6 h to a mark, 5 one animation tick.
    void MoveStorm(int mode);
    // ForewardBtn / BackwardBtn; leftButton false for any other mouse button.
    void HourButton(bool forward, bool leftButton);
    // Move menu items 0 AHEAD, 1 BACK, 2 hourly, 3 six-hourly.
    void MoveMenu(int index);
    void AnimateButton(bool leftButton);
    void Animate(AnimateCommand command);
    // EarlierAdvyBtn / LaterAdvyBtn.
    void AdvisoryButton(bool later, bool leftButton);

    // The twelve six-hour marks for a 24-hour point at the given hour.
    static int Mark(int point24Hour, int j) { return point24Hour % 6 + 6 * (j - 1); }

private:
    bool HourlyChecked() const;
    void StopTimer();
    void StartTimer(int ms);
    void MenuStopSequence();

    ProgramState& ps_;  // the what-if and evacuation flags the steps switch
    MainWindowState& mw_;
    int& activeAdvy_;
    const int& advyCount_;
    StepContext ctx_;
    StepHost& host_;
};
