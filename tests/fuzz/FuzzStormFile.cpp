// The storm-file loader and the recompute a load leads to: hourly times,
// track and wind radii of the latest advisory; and the check a fetched
// storm file must pass.

#include "FuzzSupport.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "track/TrackRecompute.h"
#include "track/TrackState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    (void)StormFileFault(bytes, 2005);
    StormFileParse parse = ParseStormFile(bytes, 2005);
    if (!parse.Ok || parse.Count < 1)
        return 0;
    CoreState core;
    core.ActiveBasin = 1;
    core.AdvyRecs = std::move(parse.Recs);
    core.AdvyCount = parse.Count;
    RecordingReporter reporter(true);
    // The first and the latest advisory, as the stepping buttons reach them.
    for (int advy : {1, core.AdvyCount}) {
        core.ActiveAdvy = advy;
        core.FiveDayMode = HasFourFiveDayPoints(core.AdvyRecs[advy]) ? -1 : 0;
        if (!ComputeFcstHours(core, reporter))
            continue;
        TrackState track;
        (void)RecomputeTrack(track, core, reporter);
    }
    return 0;
}
