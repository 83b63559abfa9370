/*
 * Decides which past advisories and forecast hours get a label and on which side of the track a
 * label stands. The functions keep no state and work only from their arguments. Both list builders
 * clamp the interval before dividing by it, so a stored 0 cannot cause a division by zero.
 */
#include "plot/LabelPlan.h"

#include <algorithm>

int LabelAzimuth(int bearing)
{
    if (bearing == 999)
        bearing = 270;
    // A bearing of 300 gives 390 and so 30, while 270 gives 360, which stays 360 and does not
    // become 0.
    int a = bearing + 90;
    if (a > 360)
        a -= 360;
    return a;
}

std::vector<int> PastTrackLabelAdvisories(const std::vector<AdvyRec>& advys, int activeAdvy, int advyCount,
                                          int labelEvery)
{
    std::vector<int> out;
    const int every = std::clamp(labelEvery, 1, 12);
    advyCount = std::min<int>(advyCount, static_cast<int>(advys.size()) - 1);
    int counted = 0;
    // With 10 full advisories, the tenth displayed and an interval of 4, the walk counts 9, 8, 7,
    // 6 and yields 6, then 2, then 10. Indexes below 1 are skipped without ending the loop, so the
    // latest advisory is still added when an old one is displayed. A single advisory yields an
    // empty list.
    for (int u = 1; u <= advyCount - 1; ++u) {
        const int k = activeAdvy - u;
        if (k >= 1 && k <= advyCount && advys[k].AdvyKind == 1) {
            ++counted;
            if (counted % every == 0)
                out.push_back(k);
        }
        if (u == advyCount - 1)
            out.push_back(advyCount);
    }
    return out;
}

std::vector<int> ForecastLabelTryHours(int lastHour, int lastFcstHour, int fcstHourOffset, int labelEvery)
{
    std::vector<int> out;
    const int every = std::clamp(labelEvery, 1, 12);
    for (int j = 0; j <= lastHour; ++j) {
        if (j > lastFcstHour)
            break;
        int k = 0;
        if (j >= 1) {
            // With offset 0 and an interval of 4, hours 21, 45 and 69 stand for nominal 24, 48 and
            // 72 (steps 4, 8 and 12) and are kept.
            const int l6 = j + 3 + fcstHourOffset;
            if (l6 % 6 != 0)
                continue;
            k = l6 / 6;
        }
        if (k % every == 0)
            out.push_back(j);
    }
    return out;
}

bool InsideNameBoxMargin(float lat, float lon, float topLat, float leftLon, float bottomLat, float rightLon)
{
    // Longitude is west-positive, so left minus right is positive. A map from 100 to 60 accepts
    // longitudes between 65 and about 96.7.
    const float span = leftLon - rightLon;
    const float spanLat = topLat - bottomLat;
    return lon > rightLon + span / 8 && lon < leftLon - span / 12 && lat > bottomLat + spanLat / 12 &&
           lat < topLat - spanLat / 12;
}
