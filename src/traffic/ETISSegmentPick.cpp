/*
 * Turns a map position into a road segment in two steps: the nearest point of the shared point
 * store, then the segment whose run of points holds that point's index. It also turns one
 * segment's fields into display texts. Nothing here changes the traffic state. A point index has
 * meaning only against the segment runs loaded with it, so both stores must come from the same
 * load.
 */
#include "traffic/ETISSegmentPick.h"

#include <cmath>

#include "core/ItemReader.h"
#include "traffic/CongestionClass.h"

namespace {

// The blank stands where a minus sign would: 55 gives " 55", -3 gives "-3".
QString StrNumber(qint64 v)
{
    return v < 0 ? QString::number(v) : QStringLiteral(" ") + QString::number(v);
}

}  // namespace

std::optional<int> NearestETISPoint(const TrafficState& t, float lon, float lat)
{
    if (t.ETISRoadPoints.empty())
        return std::nullopt;
    float best = 10000.0f;
    int bestAt = 0;
    for (size_t j = 0; j < t.ETISRoadPoints.size(); ++j) {
        const ETISRoadPointRec& p = t.ETISRoadPoints[j];
        // Longitude degrees are not scaled by latitude. A point 0.3 north and 0.3 west scores 0.6
        // and loses to one 0.5 due north.
        const float d = std::fabs(lat - p.Lat) + std::fabs(lon - p.Lon);
        if (d < best) {
            best = d;
            bestAt = static_cast<int>(j);
        }
    }
    return bestAt;
}

int ETISSegmentOfPoint(const TrafficState& t, int point)
{
    for (int i = 0; i < t.ETISRoadSegCount(); ++i) {
        const ETISRoadSegRec& s = t.ETISRoadSegs[static_cast<size_t>(i)];
        // A segment without points ends at FirstPoint - 1, so it can never match.
        if (s.FirstPoint <= point && point <= s.FirstPoint + s.PointCount - 1)
            return i;
    }
    return 0;
}

std::optional<int> PickETISSegment(const TrafficState& t, float lon, float lat)
{
    if (t.ETISRoadSegs.empty())
        return std::nullopt;
    const auto p = NearestETISPoint(t, lon, lat);
    return ETISSegmentOfPoint(t, p ? *p : 0);
}

std::pair<QString, QString> ETISRouteOfRoadName(const QString& roadName)
{
    const QString name = FixedWidth(roadName, 50);
    // For "I 95", b1 is 2, the rest begins "95 " and b2 is 3, giving "I" and "95". The padding
    // ends a lone short word too, which then comes back as the type with an empty number.
    const qsizetype b1 = name.indexOf(QLatin1Char(' ')) + 1;  // 0 when none
    const QString rest = name.right(50 - b1);
    const qsizetype b2 = rest.indexOf(QLatin1Char(' ')) + 1;
    return {name.left(b1).trimmed(), name.mid(b1, b2).trimmed()};
}

ETISBrowseTexts ETISBrowseTextsOf(const ETISRoadSegRec& s)
{
    ETISBrowseTexts b;
    b.RoadName = FixedWidth(s.RoadName, 50);
    if (s.Direction == QLatin1String("N"))
        b.Direction = QStringLiteral("NORTH");
    else if (s.Direction == QLatin1String("E"))
        b.Direction = QStringLiteral("EAST");
    else if (s.Direction == QLatin1String("S"))
        b.Direction = QStringLiteral("SOUTH");
    else if (s.Direction == QLatin1String("W"))
        b.Direction = QStringLiteral("WEST");
    b.RoadType = FixedWidth(s.RoadType, 10);
    b.ServiceVol = StrNumber(s.ServiceVolume);
    b.OfficialRte = s.OfficialRoute == 1   ? QStringLiteral("Yes")
                    : s.OfficialRoute == 2 ? QStringLiteral("No")
                                           : QString();
    b.Open = s.Closed != 0 ? QStringLiteral("Closed") : QStringLiteral("Open");
    b.SpeedLimit = StrNumber(s.SpeedLimit);
    b.Congestion = CongestionWord(s.Congestion);
    b.EvacTraffic = QString::number(s.EstVolume);
    b.ID = FixedWidth(s.SegID, 9);
    return b;
}
