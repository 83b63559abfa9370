/*
 * Shows the forecast wind at points the user has placed, each as an arrow with the speed beside
 * it. For every tag the draw finds its sector and range from the storm's centre at the displayed
 * hour, looks up the wind there, converts the speed and picks the arrow shape; nothing is kept
 * between redraws. The functions at the end edit the list of tags and must keep WindTagCount equal
 * to its size. The draw goes by the list itself, not by that count.
 */
#include "plot/WindTagsLayer.h"

#include <algorithm>
#include <cmath>

#include "basemap/MapColor.h"
#include "core/Settings.h"
#include "plot/PlotState.h"
#include "plot/TextBoxes.h"
#include "track/TrackGeometry.h"
#include "track/WindAtPoint.h"

WindTagReading ReadWindTag(const TrackState& tr, float tagLat, float tagLon, int hour)
{
    WindTagReading r;
    // Hours outside the track use its nearest end: -3 reads hour 0.
    const int h = std::clamp(hour, 0, kTrackHours - 1);
    const float lat0 = tr.HourlyLat[h], lon0 = tr.HourlyLon[h];
    // The longitude scale is taken at the latitude midway between tag and centre: for a tag at 30
    // and a centre at 26 it is that of 28 degrees.
    const double factor = CosLatFactorFor((tagLat + lat0) / 2);
    r.Sector = SectorFromCentre(lat0, lon0, tagLat, tagLon);
    r.RangeDeg = FlatDistanceDeg(lat0, lon0, tagLat, tagLon, factor);
    int16_t wind = 0, dir = 0;
    // Fills wind and dir by reference, from the sector and range just found; both have to refer to
    // the same clamped hour h.
    WindHereFromAZRAN(tr, static_cast<float>(r.Sector), r.RangeDeg, h, wind, dir);
    r.WindKt = wind;
    r.Direction = dir;
    return r;
}

// Miles per hour are rounded down, not to the nearest: 50 kt is 57.54 and gives 57.
int WindTagSpeed(int kt, bool inKnots)
{
    return inKnots ? kt : static_cast<int>(std::floor(kt * 1.1508));
}

// The speed must already be in the unit that inKnots names, that is, the result of WindTagSpeed
// with the same flag.
bool WindTagSpeedShown(int speed, bool inKnots)
{
    return speed >= (inKnots ? 34 : 40);
}

// Returns pixel offsets from the arrow's middle for a direction d in tens of degrees, with y
// growing downwards. The first two points are the shaft, from the side the wind comes from to the
// tip; then come one barb, the tip again and the other barb, so one unbroken polyline draws
// everything. For d = 9, an east wind, the shaft runs from (15, 0) to (-15, 0).
std::array<QPoint, 5> WindArrowOffsets(int d)
{
    using A = std::array<QPoint, 5>;
    // Rows by the wind's compass point; barbs as drawn since the tags were
    // first shown (not all mirror images of each other).
    static const A kN{QPoint(0, -15), QPoint(0, 15), QPoint(2, 11), QPoint(0, 15), QPoint(-2, 10)};
    static const A kNNE{QPoint(4, -15), QPoint(-4, 15), QPoint(0, 12), QPoint(-4, 15), QPoint(-6, 10)};
    static const A kNE{QPoint(12, -12), QPoint(-12, 12), QPoint(-9, 12), QPoint(-12, 12), QPoint(-12, 8)};
    static const A kENE{QPoint(15, -4), QPoint(-15, 4), QPoint(-11, 0), QPoint(-15, 4), QPoint(-10, 5)};
    static const A kE{QPoint(15, 0), QPoint(-15, 0), QPoint(-12, 3), QPoint(-15, 0), QPoint(-12, -3)};
    static const A kESE{QPoint(15, 4), QPoint(-15, -4), QPoint(-11, 0), QPoint(-15, -4), QPoint(-10, -5)};
    static const A kSE{QPoint(12, 12), QPoint(-12, -12), QPoint(-9, -12), QPoint(-12, -12), QPoint(-12, -8)};
    static const A kSSE{QPoint(4, 15), QPoint(-4, -15), QPoint(-6, -10), QPoint(-4, -15), QPoint(0, -12)};
    static const A kS{QPoint(0, 15), QPoint(0, -15), QPoint(-3, -11), QPoint(0, -15), QPoint(3, -10)};
    static const A kSSW{QPoint(-4, 15), QPoint(4, -15), QPoint(6, -10), QPoint(4, -15), QPoint(0, -12)};
    static const A kSW{QPoint(-12, 12), QPoint(12, -12), QPoint(9, -12), QPoint(12, -12), QPoint(12, -8)};
    static const A kWSW{QPoint(-15, 4), QPoint(15, -4), QPoint(12, 0), QPoint(15, -4), QPoint(10, -6)};
    static const A kW{QPoint(-15, 0), QPoint(15, 0), QPoint(11, 3), QPoint(15, 0), QPoint(10, -3)};
    static const A kWNW{QPoint(-15, -4), QPoint(15, 4), QPoint(11, 0), QPoint(15, 4), QPoint(10, 6)};
    static const A kNW{QPoint(-12, -12), QPoint(12, 12), QPoint(9, 12), QPoint(12, 12), QPoint(12, 8)};
    static const A kNNW{QPoint(-4, -15), QPoint(4, 15), QPoint(6, 10), QPoint(4, 15), QPoint(0, 12)};
    // Sixteen shapes share 36 directions: the four cardinal points take three values each and the
    // other twelve take two. North gets 35, 36 and 1 through the default, as does 0 or any value
    // out of range.
    switch (d) {
        case 2:
        case 3:
            return kNNE;
        case 4:
        case 5:
            return kNE;
        case 6:
        case 7:
            return kENE;
        case 8:
        case 9:
        case 10:
            return kE;
        case 11:
        case 12:
            return kESE;
        case 13:
        case 14:
            return kSE;
        case 15:
        case 16:
            return kSSE;
        case 17:
        case 18:
        case 19:
            return kS;
        case 20:
        case 21:
            return kSSW;
        case 22:
        case 23:
            return kSW;
        case 24:
        case 25:
            return kWSW;
        case 26:
        case 27:
        case 28:
            return kW;
        case 29:
        case 30:
            return kWNW;
        case 31:
        case 32:
            return kNW;
        case 33:
        case 34:
            return kNNW;
        default:
            return kN;
    }
}

bool WindTagsLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.plot.WindTagsOn != 0;
}

void WindTagsLayer::Draw(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    if (!v.HasTrack())
        return;
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    const bool knots = v.plot.WindTagsInKnots != 0;
    const auto& tags = v.core.Settings.WindTags.Tags;
    // Caps the drawing even if the stored list is longer than the limit.
    const size_t count = std::min<size_t>(tags.size(), kMaxWindTags);
    for (size_t i = 0; i < count; ++i) {
        const WindTagRec& tag = tags[i];
        const WindTagReading r = ReadWindTag(v.track, tag.Lat, tag.Lon, v.DisplayHour);
        const int speed = WindTagSpeed(r.WindKt, knots);
        // The arrow's middle sits 4 pixels right of and 6 below the tag's position.
        const int x = RoundPixel(t.X(tag.Lon) + 4);
        const int y = RoundPixel(t.Y(tag.Lat) + 6);
        QPoint pts[5];
        const auto offsets = WindArrowOffsets(r.Direction);
        for (int k = 0; k < 5; ++k)
            pts[k] = QPoint(x, y) + offsets[k];
        c.SetForeColor(mapcolor::Black);
        c.SetDrawWidth(1);
        if (!c.Polyline(pts, 5))
            return;
        c.SetDrawWidth(1);
        // The arrow is drawn whatever the speed; only the number is held back below the limit.
        if (WindTagSpeedShown(speed, knots))
            DoTextBox(c, tag.Lon, tag.Lat, QString::number(speed), mapcolor::Black, mapcolor::White, -2, 0);
    }
}

// With the list full, the new tag replaces the last one and the count stays at the limit; a longer
// list is first cut down to it. Placing a tag also switches the display on.
void PlaceWindTag(WindTagSettings& tags, PlotState& flags, float lat, float lon)
{
    if (static_cast<int>(tags.Tags.size()) >= kMaxWindTags) {
        tags.Tags.resize(kMaxWindTags);
        tags.Tags.back() = {lat, lon};
    } else {
        tags.Tags.push_back({lat, lon});
    }
    flags.WindTagCount = static_cast<int16_t>(tags.Tags.size());
    flags.WindTagsOn = -1;
}

// Nearness is the sum of the latitude and longitude differences in degrees, without scaling
// longitude: a tag 1 degree north and 1 west scores 2 and loses to one 1.5 degrees north. No
// practical distance limit applies, so a far-off click still deletes a tag.
bool DeleteNearestWindTag(WindTagSettings& tags, PlotState& flags, float lat, float lon)
{
    int best = -1;
    double bestD = 10000;
    for (int i = 0; i < static_cast<int>(tags.Tags.size()); ++i) {
        const double d = std::abs(tags.Tags[i].Lat - lat) + std::abs(tags.Tags[i].Lon - lon);
        // Strictly less, so of equally near tags the earlier one goes.
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    // Reached with an empty list; the flags are left as they were.
    if (best < 0)
        return false;
    tags.Tags.erase(tags.Tags.begin() + best);
    flags.WindTagCount = static_cast<int16_t>(tags.Tags.size());
    return true;
}

// Leaves WindTagsOn alone, so the display stays switched on with nothing to draw.
void DeleteAllWindTags(WindTagSettings& tags, PlotState& flags)
{
    tags.Tags.clear();
    flags.WindTagCount = 0;
}
