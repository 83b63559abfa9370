/*
 * Builds the set of functions through which a track result window reads the program state and
 * starts its computations. The functions hold references to the states, so a call sees the values
 * of that moment, not those at the time of building. The computations work on the shared track
 * state and county table, which the reading functions hand out afterwards.
 */
#include "track/ui/TrackWindowSources.h"

#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "track/ClosestApproach.h"
#include "track/CountyWindTiming.h"
#include "track/LocationSpeed.h"
#include "track/SingleLocTiming.h"
#include "track/TrackErrorContext.h"
#include "track/TrackRecompute.h"

TrackWindowSource MakeTrackWindowSource(CoreState& core, MapState& map, TrackState& track, Reporter& reporter,
                                        QString agency)
{
    TrackWindowSource s;
    s.Track = [&track]() -> const TrackState& { return track; };
    s.Counties = [&map] { return std::span<const CountyRec>(map.Counties); };
    s.States = [&map] { return std::span<const StateRec>(map.States); };
    s.Times = [&core] { return TimeViewOf(core.Time); };
    // The first advisory is entry 1, so with none loaded the name is empty and no entry is read.
    s.StormName = [&core] { return core.AdvyCount >= 1 ? core.AdvyRecs[1].StormName : QString(); };
    s.AdvyNumber = [&core] { return static_cast<int>(core.Active().AdvyNumber); };
    s.ComputeEffects = [&track, &map](bool localOnly) {
        // Windows share this switch as -1 or 0; it is set first so that it matches the scan being
        // run.
        track.LocalOnlyWind = localOnly ? -1 : 0;
        return ComputeEffects(track, std::span<CountyRec>(map.Counties), localOnly);
    };
    s.ComputeClosestApch = [&track, &map, &core, &reporter] {
        return ComputeClosestApch(track, std::span<CountyRec>(map.Counties), -1, core.FiveDayMode != 0, &reporter);
    };
    s.ComputeSingleLoc = [&track, &map, &core, &reporter](bool atPick, float lat, float lon, int countyIdx) {
        const TrackErrorContext ctx = MakeTrackErrorContext(reporter, core.Active());
        // A picked point ignores countyIdx; a county ignores lat and lon.
        if (atPick)
            return ComputeTimingAtLatLon(track, lat, lon, &ctx);
        return ComputeTimingSingleLoc(track, std::span<const CountyRec>(map.Counties), countyIdx, &ctx);
    };
    s.ComputeLocationSpeed = [&track, &core, &reporter] {
        // One more than AdvyCount because entry 0 comes before the first advisory: 3 advisories
        // give a span of entries 0 to 3, which AdvyRecs must hold.
        const std::span<const AdvyRec> advys(core.AdvyRecs.data(), static_cast<size_t>(core.AdvyCount) + 1);
        return ComputeLocationSpeed(track, advys, core.ActiveAdvy, core.FiveDayMode != 0, ZoneParamsOf(core),
                                    TimeViewOf(core.Time), &reporter);
    };
    s.LocationSpeedRows = [&track, &core, agency] {
        const std::span<const AdvyRec> advys(core.AdvyRecs.data(), static_cast<size_t>(core.AdvyCount) + 1);
        return LocationSpeedRows(track, advys, core.ActiveAdvy, agency);
    };
    s.Timeline = [&core] { return TimelineRowsOf(core.Settings.Timeline); };
    s.SetClosestApchLocalOnly = [&track](bool localOnly) { track.ClosestApchLocalOnly = localOnly ? -1 : 0; };
    s.SetTimelineOn = [&track](bool on) { track.TimelineOn = on ? -1 : 0; };
    return s;
}
