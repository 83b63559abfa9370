// ComputeDirectHitTimes over every location of the shipped sample tables for
// Katrina 2005 advisory 26 (position, radii and forward speed of the
// advisory's first leg).

#include <benchmark/benchmark.h>

#include <QDateTime>

#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/EvacDataReader.h"

namespace {

// The inputs of one calculation, built together before the timing starts. The counties and states
// must be filled before GetEvacData, which is handed both.
struct Setup {
    std::vector<StateRec> states;
    std::vector<CountyRec> counties;
    EvacState evac;
    TrackState track;
    std::array<QDateTime, kTrackHours> local;
    std::array<QString, kTrackHours> zone;
    EvacTimes times;
    EvacAdvisory advy;

    Setup()
    {
        // Entry 0 stays blank, because the counties below number their states from 1.
        states.resize(4);
        states[1].PostalCode = "LA";
        states[2].PostalCode = "MS";
        states[3].PostalCode = "AL";
        struct C {
            int state;
            const char* name;
            float lat, lon;
        } cs[] = {
            {1, "Plaquemines", 29.45f, 89.65f}, {1, "St. Bernard", 29.87f, 89.55f}, {1, "Orleans", 30.04f, 89.93f},
            {1, "Jefferson", 29.60f, 90.10f},   {2, "Hancock", 30.39f, 89.47f},     {2, "Harrison", 30.42f, 89.08f},
            {2, "Jackson", 30.50f, 88.62f},     {3, "Mobile", 30.68f, 88.20f},      {3, "Baldwin", 30.66f, 87.75f}};
        for (const C& c : cs) {
            CountyRec r;
            r.StateIdx = static_cast<int16_t>(c.state);
            r.CountyName = FixedWidth(QString::fromLatin1(c.name), 20);
            // Five reference points: the county's own, then 0.1 degree north, east, south and west
            // of it. Longitudes count positive westwards, so east is the smaller number:
            // Plaquemines at 89.65 gets 89.55 for east and 89.75 for west.
            r.RefLat = {c.lat, c.lat + 0.1f, c.lat, c.lat - 0.1f, c.lat};
            r.RefLon = {c.lon, c.lon, c.lon - 0.1f, c.lon, c.lon + 0.1f};
            counties.push_back(r);
        }
        RecordingReporter rep;
        GetEvacData(evac, QStringLiteral(MAROVANE_APPDIR_SRC), counties, states, rep);

        // 28.8N 89.6W moving north 12 kt; 34/50/64-kt radii of the advisory's quadrants.
        track.HasTrack = true;
        track.LastFcstHour = 72;
        track.NHCMaxCategory = 4;
        for (int h = 0; h < kTrackHours; ++h) {
            // At 12 kt the storm covers 12 nautical miles an hour, or 0.2 degrees of latitude. The
            // min holds it at its hour 72 position, 28.8 + 14.4 = 43.2N, for the remaining hours.
            track.HourlyLat[h] = 28.8f + 0.2f * std::min(h, 72);
            track.HourlyLon[h] = 89.6f;
            track.HourlySpeed[h] = 12.0f;
            // Sectors count from 1, and hours past 72 are given no radii.
            for (int s = 1; s < kSectors && h <= 72; ++s) {
                track.Radius34Kt[h][s] = 180;
                track.Radius50Kt[h][s] = 100;
                track.Radius64Kt[h][s] = 80;
            }
            // Local clock times are stored as UTC so that the machine's own time zone cannot shift
            // them; hour 20 becomes 30 August 00:00. The zone name is kept apart as text.
            local[h] = QDateTime(QDate(2005, 8, 29), QTime(4, 0), Qt::UTC).addSecs(3600LL * h);
            zone[h] = QStringLiteral("CDT");
        }
        times = EvacTimes{HourlyTimeView{local, zone}, HourlyTimeView{local, zone}};
        advy.AdvyNumber = 26;
        advy.CurLat = 28.8f;
        advy.CurLon = 89.6f;
    }
};

void BM_ComputeDirectHitTimes(benchmark::State& st)
{
    Setup s;
    RecordingReporter rep;
    // After this call the loop below runs no iterations, so no early return is needed.
    if (s.evac.EvacLocCount() == 0)
        st.SkipWithError("no sample tables");
    for (auto _ : st) {
        ComputeDirectHitTimes(s.evac, s.track, s.times, s.counties, s.states, {}, s.advy, rep);
        benchmark::DoNotOptimize(s.evac.EvacLocs.data());
    }
    st.counters["locations"] = s.evac.EvacLocCount();
}
BENCHMARK(BM_ComputeDirectHitTimes);

}  // namespace
