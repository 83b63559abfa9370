#include "TrackFixtures.h"

#include "track/WindEdges.h"

namespace trackfixtures {

AdvyRec Katrina26()
{
    AdvyRec a;
    a.StormName = QStringLiteral("KATRINA     ");  // line 3: HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26
    a.AdvyKind = 1;
    a.AdvyNumber = 26;
    a.StormType = 3;
    a.AdvyYear = 2005;  // line 5: 0900Z MON AUG 29 2005
    a.AdvyMonth = 8;
    a.AdvyDay = 29;
    a.AdvyHour = 9;
    a.Pressure = 915;  // line 26: ESTIMATED MINIMUM CENTRAL PRESSURE  915 MB
    a.MoveDir = 360;   // line 24: TOWARD THE NORTH OR 360 DEGREES AT  13 KT
    a.MoveSpeed = 13;
    a.Probs[1] = 101;  // no strike probabilities with this text
    auto& p = a.Points;
    // lines 21, 28-31: 28.8N 89.6W, 130 kt; 64 KT 90NE 90SE 50SW 80NW; 50 KT 110 100 75 100; 34 KT 200 200 150 180
    p[0] = {130, 28.8f, 89.6f, {90, 90, 50, 80}, {110, 100, 75, 100}, {200, 200, 150, 180}};
    // lines 39-43: 29/1800Z 30.6N 89.6W, 110 kt; 64 KT 90 90 50 50; 50 KT 110 100 70 70; 34 KT 180 200 150 130
    p[1] = {110, 30.6f, 89.6f, {90, 90, 50, 50}, {110, 100, 70, 70}, {180, 200, 150, 130}};
    // lines 45-48: 30/0600Z 33.6N 89.0W, 60 kt; 50 KT 40 40 30 30; 34 KT 110 140 75 100
    p[2] = {60, 33.6f, 89.0f, {0, 0, 0, 0}, {40, 40, 30, 30}, {110, 140, 75, 100}};
    // lines 50-52: 30/1800Z 36.7N 87.2W, 35 kt; 34 KT 60 60 0 25
    p[3] = {35, 36.7f, 87.2f, {0, 0, 0, 0}, {0, 0, 0, 0}, {60, 60, 0, 25}};
    // lines 54-55: 31/0600Z 39.8N 84.1W, 30 kt
    p[4] = {30, 39.8f, 84.1f, {}, {}, {}};
    // lines 57-58: 01/0600Z 45.5N 76.5W, 25 kt
    p[5] = {25, 45.5f, 76.5f, {}, {}, {}};
    // lines 63-64: outlook 02/0600Z 51.0N 68.0W, 25 kt
    p[6] = {25, 51.0f, 68.0f, {}, {}, {}};
    // line 66: OUTLOOK VALID 03/0600Z...DISSIPATED INLAND -> no +120 h point
    p[7] = {};
    return a;
}

FixtureTimes MakeTimeBase(const QDateTime& utc, int offsetHours, const QString& label)
{
    FixtureTimes t;
    for (int h = 0; h < kTrackHours; ++h) {
        const QDateTime local = utc.addSecs(3600LL * (h + offsetHours));
        t.LocalTime[h] = QDateTime(local.date(), local.time());
        t.TZLabel[h] = label;
    }
    return t;
}

CountyRec MakeCounty(int stateIdx, const QString& code, const QString& name, float lat, float lon, float halfLat,
                     float halfLon)
{
    CountyRec c;
    c.StateIdx = static_cast<int16_t>(stateIdx);
    c.CountyCode = code;
    c.CountyName = name.leftJustified(20, QLatin1Char(' '), true);
    c.RefLat = {lat + halfLat, lat, lat, lat - halfLat, lat};
    c.RefLon = {lon, lon, lon - halfLon, lon, lon + halfLon};
    return c;
}

std::vector<StateRec> GulfStates()
{
    return {{QStringLiteral("               "), QStringLiteral("  ")},
            {QStringLiteral("Louisiana      "), QStringLiteral("LA")},
            {QStringLiteral("Mississippi    "), QStringLiteral("MS")},
            {QStringLiteral("Alabama        "), QStringLiteral("AL")},
            {QStringLiteral("Florida        "), QStringLiteral("FL")},
            {QStringLiteral("Texas          "), QStringLiteral("TX")}};
}

std::vector<CountyRec> GulfCounties()
{
    // Centres and half-extents from the parishes' and counties' outlines
    // (degrees, rounded to about a hundredth).
    return {
        MakeCounty(1, "LA075", "Plaquemines", 29.45f, 89.65f, 0.40f, 0.45f),
        MakeCounty(1, "LA087", "St. Bernard", 29.87f, 89.55f, 0.20f, 0.35f),
        MakeCounty(1, "LA071", "Orleans", 30.04f, 89.93f, 0.13f, 0.25f),
        MakeCounty(1, "LA051", "Jefferson", 29.60f, 90.10f, 0.45f, 0.12f),
        MakeCounty(1, "LA103", "St. Tammany", 30.42f, 89.90f, 0.25f, 0.30f),
        MakeCounty(1, "LA057", "Lafourche", 29.45f, 90.40f, 0.45f, 0.35f),
        MakeCounty(1, "LA023", "Cameron", 29.85f, 93.20f, 0.20f, 0.50f),
        MakeCounty(2, "MS045", "Hancock", 30.39f, 89.47f, 0.18f, 0.20f),
        MakeCounty(2, "MS047", "Harrison", 30.42f, 89.08f, 0.18f, 0.20f),
        MakeCounty(2, "MS059", "Jackson", 30.50f, 88.62f, 0.20f, 0.20f),
        MakeCounty(2, "MS049", "Hinds", 32.27f, 90.44f, 0.20f, 0.20f),
        MakeCounty(3, "AL097", "Mobile", 30.68f, 88.20f, 0.35f, 0.20f),
        MakeCounty(4, "FL033", "Escambia", 30.60f, 87.30f, 0.40f, 0.20f),
        MakeCounty(4, "FL086", "Miami-Dade", 25.61f, 80.50f, 0.35f, 0.40f),
        MakeCounty(5, "TX201", "Harris", 29.86f, 95.40f, 0.30f, 0.40f),
    };
}

int IndexOf(const std::vector<CountyRec>& counties, const QString& code)
{
    for (size_t i = 0; i < counties.size(); ++i)
        if (counties[i].CountyCode == code)
            return static_cast<int>(i);
    return -1;
}

TrackState MakeFieldState(const std::array<float, kTrackHours>& lat, const std::array<float, kTrackHours>& lon,
                          const UniformField& field)
{
    TrackState ts;
    ts.HasTrack = true;
    ts.HourlyLat = lat;
    ts.HourlyLon = lon;
    ts.LastFcstHour = 72;
    for (int h = 0; h < kTrackHours; ++h) {
        ts.HourlyMaxWind[h] = static_cast<int16_t>(field.wind);
        if (h > 72)
            continue;
        for (int s = 1; s <= 36; ++s) {
            ts.Radius34Kt[h][s] = static_cast<int16_t>(field.r34);
            ts.Radius50Kt[h][s] = static_cast<int16_t>(field.r50);
            ts.Radius64Kt[h][s] = static_cast<int16_t>(field.r64);
        }
    }
    GetWindLatLons(ts, false, {20, 45, 81, 116, 150, 225, 235, 282, 374, 384});
    return ts;
}

TrackState MakeMovingStorm(float lat0, float lon0, float dLatPerHour, float dLonPerHour, const UniformField& field)
{
    std::array<float, kTrackHours> lat{}, lon{};
    for (int h = 0; h < kTrackHours; ++h) {
        lat[h] = lat0 + dLatPerHour * h;
        lon[h] = lon0 + dLonPerHour * h;
    }
    return MakeFieldState(lat, lon, field);
}

}  // namespace trackfixtures
