#pragma once
// Exercises built the way the wizard builds them: steps 1 and 2 stored from
// list positions and box texts, then the openings of steps 3 and 4.

#include <QString>

#include "core/Reporter.h"
#include "exercise/ExerciseForecast.h"
#include "exercise/ExerciseState.h"
#include "exercise/ExerciseSteps.h"

namespace extest {

struct Pick {
    int Month = 0;  // 1..12
    int Day = 1;    // 1..31
    int Year = 2005;
    int Slot = 0;  // 0..3
    QString Lat = QStringLiteral("25");
    QString Lon = QStringLiteral("80");
};

inline ExPickEntry Entry(const Pick& p)
{
    ExPickEntry e;
    e.Month = p.Month - 1;
    e.Day = p.Day - 1;
    e.Year = p.Year - 2000;
    e.TimeSlot = p.Slot;
    e.LatText = p.Lat;
    e.LonText = p.Lon;
    return e;
}

// Steps 1 and 2 in a zone of the given offsets; false when a check refused.
inline bool PickSteps(ExerciseState& ex, const Pick& first, const Pick& last, Reporter& reporter, int stdOffset = -5,
                      int dstOffset = -4)
{
    OpenExercisePickStep(ex, 1, stdOffset, dstOffset);
    if (!StoreExercisePick(ex, 1, Entry(first), reporter))
        return false;
    OpenExercisePickStep(ex, 2, stdOffset, dstOffset);
    if (!StoreExercisePick(ex, 2, Entry(last), reporter))
        return false;
    return CheckExerciseSpan(ex, reporter);
}

// An exercise through the opening of step 4.
inline ExerciseState Built(const Pick& first, const Pick& last, int stdOffset = -5, int dstOffset = -4)
{
    ExerciseState ex;
    RecordingReporter r;
    PickSteps(ex, first, last, r, stdOffset, dstOffset);
    OpenExerciseStep3(ex);
    OpenExerciseStep4(ex);
    return ex;
}

}  // namespace extest
