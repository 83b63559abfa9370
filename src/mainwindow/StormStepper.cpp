/*
 * Moves the displayed hour or advisory in answer to buttons, menu items and the animation, and
 * asks the host to redraw. Hour changes go through MoveStorm, whose mode number picks step,
 * direction and behaviour at the ends. The hour, timer state and animation phase live in the main
 * window's state, which the menu computation reads too, so they are set before the host is told.
 * User steps stop the timer first, so that the animation does not carry on over them.
 */
#include "mainwindow/StormStepper.h"

bool StormStepper::HourlyChecked() const
{
    return mw_.Menu.Checked(QStringLiteral("mainmenuMove(2)"));
}

void StormStepper::StopTimer()
{
    // The host hears of it only when the timer really was running.
    if (mw_.AnimateRunning) {
        mw_.AnimateRunning = false;
        host_.AnimateTimerChanged();
    }
}

void StormStepper::StartTimer(int ms)
{
    // Also used on a running timer to change its speed, so the host is told each time.
    mw_.AnimateIntervalMs = ms;
    mw_.AnimateRunning = true;
    host_.AnimateTimerChanged();
}

void StormStepper::MoveStorm(int mode)
{
    // Recorded even if the step is refused below: the menu computation derives the hourly or
    // six-hour check mark from it.
    mw_.LastMoveMode = static_cast<int16_t>(mode);
    const int dm = mw_.DisplayMode;
    // Only these display modes have hours to step; the others beep and keep their hour.
    if (dm != 1 && dm != 2 && dm != 6) {
        host_.Beep();
        return;
    }
    const int last = ctx_.LastHour;
    int h = mw_.DisplayHour;
    auto mark = [&](int j) { return Mark(ctx_.Point24Hour, j); };
    switch (mode) {
        case 1:
            // Past the last hour a single step wraps to 0 with a beep, which the stop sequences
            // use to get back to the start.
            h += 1;
            if (h > last) {
                h = 0;
                host_.Beep();
            }
            break;
        case 2:
            // A six-hour step that lands strictly between two marks falls back to the earlier one.
            // With marks at 12 and 18, hour 10 goes to 16 and then to 12. A landing exactly on a
            // mark stays, and the last hour is a stop, not a wrap.
            h += 6;
            for (int j = 1; j <= 11; ++j) {
                if (mark(j) < h && h < mark(j + 1)) {
                    h = mark(j);
                    break;
                }
            }
            if (h > last) {
                h = last;
                host_.Beep();
            }
            break;
        case 3:
            h -= 1;
            if (h < 0) {
                h = 0;
                host_.Beep();
            }
            break;
        case 4:
            // The mirror case: a landing between marks moves up to the later one. With marks at 6
            // and 12, hour 16 goes to 10 and then to 12.
            h -= 6;
            for (int j = 2; j <= 12; ++j) {
                if (mark(j - 1) < h && h < mark(j)) {
                    h = mark(j);
                    break;
                }
            }
            if (h < 0) {
                h = 0;
                host_.Beep();
            }
            break;
        case 5:
            // One animation tick. While the past phase is on, each tick shows the next advisory;
            // reaching the latest clears the phase, so later ticks step through its forecast
            // hours.
            if (mw_.AnimatePastOn != 0 && mw_.AnimatePastPhase != 0) {
                host_.LeaveAlternateTrack();
                activeAdvy_ += 1;
                if (activeAdvy_ >= advyCount_) {
                    activeAdvy_ = advyCount_;
                    mw_.AnimatePastPhase = 0;
                }
                host_.DoStandardPlot();
                return;
            }
            h += HourlyChecked() ? 1 : 6;
            // The animation wraps silently. With past animation on, the wrap starts the past phase
            // again at advisory 1, or 0 when there are none.
            if (h > last) {
                h = 0;
                if (mw_.AnimatePastOn != 0) {
                    mw_.DisplayHour = 0;
                    mw_.AnimatePastPhase = -1;
                    host_.LeaveAlternateTrack();
                    activeAdvy_ = advyCount_ > 0 ? 1 : 0;
                    host_.DoStandardPlot();
                    return;
                }
            }
            break;
        default:
            // An unknown mode keeps the hour and the title; the map is still redrawn.
            if (ps_.whatif.ErrorEllipseMode == -1)
                ps_.whatif.EllipseHour = mw_.DisplayHour;
            host_.PlotStormOnMap();
            return;
    }
    mw_.DisplayHour = static_cast<int16_t>(h);
    host_.UpdateMainFormTitle();
    // The ellipse follows the new hour and must have it before the map is drawn.
    if (ps_.whatif.ErrorEllipseMode == -1)
        ps_.whatif.EllipseHour = mw_.DisplayHour;
    host_.PlotStormOnMap();
}

void StormStepper::HourButton(bool forward, bool leftButton)
{
    StopTimer();
    ps_.plot.StormPlotsHidden = 0;
    // The first step out of the combined swath switches to the ellipse. Starting from hour 8, a
    // single step forward shows hour 9 and one back shows hour 7.
    if (mw_.DisplayMode == 6 && ps_.whatif.ErrorEllipseMode == 0) {
        ps_.whatif.ErrorEllipseMode = -1;
        mw_.DisplayHour = 8;
    }
    // The left button steps one hour, any other button six.
    if (forward)
        MoveStorm(leftButton ? 1 : 2);
    else
        MoveStorm(leftButton ? 3 : 4);
    host_.UpdateMenuChecks();
    host_.PlotStormOnMap();
    host_.FocusMap();
}

void StormStepper::MoveMenu(int index)
{
    StopTimer();
    switch (index) {
        case 0:
        case 1:
            if (mw_.DisplayMode == 6 && ps_.whatif.ErrorEllipseMode == 0) {
                ps_.whatif.ErrorEllipseMode = -1;
                // The start depends on the direction so that an hourly step shows hour 9 either
                // way: 8 + 1 or 10 - 1.
                mw_.DisplayHour = index == 0 ? 8 : 10;
            }
            if (index == 0)
                MoveStorm(HourlyChecked() ? 1 : 2);
            else
                MoveStorm(HourlyChecked() ? 3 : 4);
            host_.PlotStormOnMap();
            break;
        case 2:
        case 3:
            // The two step sizes exclude each other; HourlyChecked reads the first for later menu
            // steps and animation ticks.
            mw_.Menu.Check(QStringLiteral("mainmenuMove(2)"), index == 2);
            mw_.Menu.Check(QStringLiteral("mainmenuMove(3)"), index == 3);
            break;
        default:
            break;
    }
}

void StormStepper::MenuStopSequence()
{
    host_.UpdateMenuChecks();
    // From the last hour, mode 1 wraps to hour 0, so a stopped animation ends at the start of the
    // forecast where hours can be stepped.
    mw_.DisplayHour = static_cast<int16_t>(ctx_.LastHour);
    MoveStorm(1);
}

void StormStepper::AnimateButton(bool leftButton)
{
    ps_.plot.StormPlotsHidden = 0;
    if (mw_.DisplayMode == 3) {
        host_.Beep();
        return;
    }
    if (!mw_.AnimateRunning) {
        // Past animation starts late in the forecast: with a last hour of 72, the first tick wraps
        // and begins the run through the advisories.
        if (mw_.AnimatePastOn == -1)
            mw_.DisplayHour = 72;
        StartTimer(leftButton ? 600 : 200);
        host_.UpdateMenuChecks();
    } else {
        // The timer stops before the hour is reset, then the same wrap through mode 1 brings back
        // hour 0.
        StopTimer();
        mw_.DisplayHour = static_cast<int16_t>(ctx_.LastHour);
        MoveStorm(1);
        // The button's pressed look must follow the stopped timer.
        host_.UpdateMenuChecks();
    }
    host_.FocusMap();
}

void StormStepper::Animate(AnimateCommand command)
{
    const bool running = mw_.AnimateRunning;
    const bool fast = running && mw_.AnimateIntervalMs == 200;
    const bool past = command == AnimateCommand::PastAndForecast;
    // Each command starts the animation at its own speed, or switches a
    // running one to it; given while the animation already runs at that
    // speed, it stops it.
    if (command == AnimateCommand::Fast ? fast : running && !fast) {
        StopTimer();
        // Stopping past animation returns to the latest advisory first, since the run may have
        // halted at an older one.
        if (past && mw_.AnimatePastOn == -1) {
            host_.LeaveAlternateTrack();
            activeAdvy_ = advyCount_;
            host_.DoStandardPlot();
        }
        MenuStopSequence();
        return;
    }
    // Past or forecast is chosen only when starting from rest. Changing the speed of a running
    // animation, or starting it with Fast, keeps the earlier choice.
    if (!running && command != AnimateCommand::Fast) {
        mw_.AnimatePastOn = past ? -1 : 0;
        if (past)
            mw_.DisplayHour = 72;
    }
    StartTimer(command == AnimateCommand::Fast ? 200 : 600);
    host_.UpdateMenuChecks();
}

void StormStepper::AdvisoryButton(bool later, bool leftButton)
{
    host_.FocusMap();
    ps_.whatif.ErrorEllipseMode = 0;
    StopTimer();
    ps_.plot.StormPlotsHidden = 0;
    // The alternate track is dropped before the advisory number changes.
    host_.LeaveAlternateTrack();
    const int n = leftButton ? 1 : 3;
    if (later) {
        activeAdvy_ += n;
        if (activeAdvy_ > advyCount_) {
            activeAdvy_ = advyCount_;
            host_.Beep();
        }
    } else {
        activeAdvy_ -= n;
        // Steps beyond either end are held there with a beep: from advisory 2, three back gives -1
        // and becomes 1. With no advisories the number stays 0.
        if (activeAdvy_ <= 0) {
            activeAdvy_ = advyCount_ > 0 ? 1 : 0;
            host_.Beep();
        }
    }
    // An open bar graph is marked for renewal before the new advisory is computed.
    if (ps_.evac.BarGraphOn == -1)
        ps_.evac.BarGraphDirty = -1;
    host_.UpdateMenuChecks();
    // Recomputes for the new advisory, resets the categories to its forecast
    // maximum and then shows it at hour 0.
    host_.StormOrAdvisoryChanged();
}
