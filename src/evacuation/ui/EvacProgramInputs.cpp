/*
 * Gathers what the evacuation calculations need from the program state and starts them for the
 * windows. GatherEvacInputs builds a new bundle on each call, so a computation works on the
 * advisory that is active at that moment. The two functions ending in Now gather first, then pass
 * the bundle's parts on together with the track and the county and state tables. Start-up loading
 * is separate and fills state.evac, which those computations receive.
 */
#include "evacuation/ui/EvacProgramInputs.h"

#include <QDir>

#include "core/Reporter.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/EvacDataReader.h"
#include "state/ProgramState.h"

EvacProgramInputs GatherEvacInputs(const ProgramState& state)
{
    EvacProgramInputs in;
    const TimeBase& t = state.core.Time;
    in.Times.Hourly = HourlyTimeView{t.HourlyLocalTime, t.HourlyTZLabel};
    in.Times.Past = HourlyTimeView{t.PastHourLocalTime, t.PastHourTZLabel};

    const CoreState& core = state.core;
    const AdvyRec& active = core.Active();
    // Advisory records are numbered from 1: with AdvyCount 3, AdvyRecs[1] is the first and
    // ActiveAdvy 3 is the latest. With no advisories the active record supplies the name, so
    // record 1 is not read.
    in.Advy.FirstStormName = core.AdvyCount > 0 ? core.AdvyRecs[1].StormName : active.StormName;
    in.Advy.StormName = active.StormName;
    in.Advy.AdvyNumber = active.AdvyNumber;
    in.Advy.AdvyKind = active.AdvyKind;
    in.Advy.IsLatest = core.ActiveAdvy == core.AdvyCount;
    in.Advy.CurLat = active.Points[0].Lat;
    in.Advy.CurLon = active.Points[0].Lon;

    for (int i = 0; i < 7; ++i)
        in.Err.Nm[i] = core.Basin.AvgErr[i];

    for (const TimelineItemRec& item : core.Settings.Timeline.Items)
        in.Timeline.push_back({item.Landmark, item.Offset, item.Action});
    in.Tides = state.evac.TideCheck;
    return in;
}

QString LoadEvacDataAtStartup(ProgramState& state, Reporter& reporter)
{
    EvacState& evac = state.evac;
    const CountySelectionSettings& sel = state.core.Settings.CountySelection;
    // Both saved choices are in evac before GetEvacData receives it.
    evac.SelectedEvacLoc = sel.SelectedEvacLoc;
    evac.AlertEvacLoc = sel.AlertEvacLoc;
    const EvacLoadResult r = GetEvacData(evac, state.core.AppDir, state.map.Counties, state.map.States, reporter);
    // A negative index means no location is stored; 0 is a valid one. Testing evac rather than the
    // settings, after the load, also covers a value changed while loading.
    if (evac.AlertEvacLoc < 0)
        evac.AlertEnabled = 0;
    return r.MainCaption;
}

bool ComputeDirectHitTimesNow(ProgramState& state, Reporter& reporter)
{
    const EvacProgramInputs in = GatherEvacInputs(state);
    return ComputeDirectHitTimes(state.evac, state.track, in.Times, state.map.Counties, state.map.States, in.Tides,
                                 in.Advy, reporter);
}

AlertAction CheckDecisionAlertNow(ProgramState& state, Reporter& reporter)
{
    const EvacProgramInputs in = GatherEvacInputs(state);
    return CheckDecisionAlert(state.evac, state.track, in.Times, state.map.Counties, state.map.States, in.Tides,
                              in.Advy, in.Err, reporter);
}

QString NoEvacDataMessage(const ProgramState& state)
{
    return QStringLiteral("There were no evacuation data files (.ctt) found in ") +
           QDir::toNativeSeparators(state.core.AppDir + QStringLiteral("/evacdata"));
}
