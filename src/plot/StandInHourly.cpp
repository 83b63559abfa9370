/*
 * Works out the title values for one hour straight from an advisory's forecast points, without the
 * hourly arrays. The points present are gathered with their hours, position and wind are
 * interpolated between them, and the speed comes from two positions an hour apart.
 */
#include "plot/StandInHourly.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QTimeZone>

namespace {

struct Point {
    int hour;
    const AdvyPointRec* rec;
};

}  // namespace

TitleHourValues StandInHourValues(const AdvyRec& advy, int hour)
{
    TitleHourValues v;
    // A month or day of 0 would make the date invalid, so both are raised to 1.
    const QDateTime base(QDate(advy.AdvyYear, std::max<int>(1, advy.AdvyMonth), std::max<int>(1, advy.AdvyDay)),
                         QTime(advy.AdvyHour % 24, 0), Qt::UTC);
    const QDateTime t = base.addSecs(3600LL * hour);
    v.LocalTime = QDateTime(t.date(), t.time());
    v.TZLabel = QStringLiteral("Z");
    v.UtcHour = t.time().hour();

    std::vector<Point> pts;
    // The first absent point ends the list; later ones are not looked at.
    for (int i = 0; i < kAdvyPointCount; ++i) {
        if (advy.Points[i].IsAbsent())
            break;
        pts.push_back({kFcstPointNominalHours[i], &advy.Points[i]});
    }
    if (pts.empty())
        return v;
    auto at = [&](int h, float* lat, float* lon, float* wind) {
        if (h >= pts.back().hour) {
            *lat = pts.back().rec->Lat;
            *lon = pts.back().rec->Lon;
            *wind = pts.back().rec->MaxWind;
            return;
        }
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            if (h >= pts[i].hour && h <= pts[i + 1].hour) {
                // Between points at 12 and 24 h, hour 15 gives f = 3 / 12 = 0.25, so winds of 50
                // and 70 give 55.
                const float f = float(h - pts[i].hour) / float(pts[i + 1].hour - pts[i].hour);
                *lat = pts[i].rec->Lat + f * (pts[i + 1].rec->Lat - pts[i].rec->Lat);
                *lon = pts[i].rec->Lon + f * (pts[i + 1].rec->Lon - pts[i].rec->Lon);
                *wind = pts[i].rec->MaxWind + f * (pts[i + 1].rec->MaxWind - pts[i].rec->MaxWind);
                return;
            }
        }
        *lat = pts.front().rec->Lat;
        *lon = pts.front().rec->Lon;
        *wind = pts.front().rec->MaxWind;
    };
    float lat, lon, wind;
    at(hour, &lat, &lon, &wind);
    v.Lat = lat;
    v.Lon = lon;
    v.MaxWind = static_cast<int>(std::lround(wind));
    float lat0, lon0, wind0;
    // Hour 0 looks ahead to hour 1; the squares below make the direction irrelevant.
    at(hour == 0 ? 1 : hour - 1, &lat0, &lon0, &wind0);
    const double dlat = lat - lat0;
    const double dlon = (lon - lon0) * std::cos(lat * M_PI / 180.0);
    // One degree of latitude is 60 nautical miles, so 0.2 degrees north in an hour is 12 knots.
    // Past the last point both positions are equal and the speed is 0.
    v.Speed = static_cast<float>(std::sqrt(dlat * dlat + dlon * dlon) * 60.0);
    return v;
}
