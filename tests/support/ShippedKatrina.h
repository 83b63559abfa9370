#pragma once
// Katrina 2005 as the wiring tests show it: data/K_2005.STM of the program
// folder state.core.AppDir, its basin applied, at forecast/advisory 26 (the
// last full advisory of that number), in three-day mode, with the hourly
// times and the track computed.

#include <gtest/gtest.h>

#include <QString>

#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "state/ProgramState.h"
#include "track/TrackRecompute.h"

namespace testsupport {

inline ::testing::AssertionResult LoadKatrina26(ProgramState& state, Reporter& reporter)
{
    CoreState& core = state.core;
    const QString path = core.AppDir + QStringLiteral("/data/K_2005.STM");
    core.ActiveBasin = BasinOfStormPath(path);
    SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir);
    if (!LoadStormFile(core, path, reporter).Loaded)
        return ::testing::AssertionFailure() << path.toStdString() << " did not load";
    for (int i = 1; i <= core.AdvyCount; ++i)
        if (core.AdvyRecs[i].AdvyNumber == 26 && core.AdvyRecs[i].AdvyKind == 1)
            core.ActiveAdvy = i;
    core.FiveDayMode = 0;
    if (!ComputeFcstHours(core, reporter))
        return ::testing::AssertionFailure() << "the hours of Katrina 26 were not computed";
    if (!RecomputeTrack(state.track, core, reporter))
        return ::testing::AssertionFailure() << "the track of Katrina 26 was not computed";
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
