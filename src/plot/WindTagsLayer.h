#pragma once
// Wind tags: map points the user pins down to watch the forecast wind there.
// For the forecast hour on display each tag shows an arrow pointing the way
// the wind blows and, from tropical-storm strength, a white box with the
// speed in knots or statute mph. At most 100; kept in windtag2.dat between
// runs (the core's WindTagSettings). Switches: WindTagsOn, WindTagsInKnots.

#include <array>
#include <cstdint>

#include <QPoint>
#include <QString>

#include "plot/PlotLayer.h"

struct PlotState;
struct WindTagSettings;

// What a tag shows at one hour.
struct WindTagReading {
    int Sector = 0;      // 1..36, bearing of the tag from the storm centre
    float RangeDeg = 0;  // flat-earth distance, degrees of latitude
    int WindKt = 0;      // 0 where the forecast has no 34-kt radius in that sector
    int Direction = 0;   // 1..36, sector the wind blows from
};
// The reading of a tag (degrees, longitude west-positive) at hour 0..120.
WindTagReading ReadWindTag(const TrackState& track, float tagLat, float tagLon, int hour);

// Speed shown: knots, or the whole part of knots x 1.1508.
int WindTagSpeed(int windKt, bool inKnots);
// Whether the number is shown: from 34 in knots, from 40 in mph.
bool WindTagSpeedShown(int speed, bool inKnots);

// The five arrow points (tail, head, barb, head, barb) as pixel offsets
// from the arrow centre (dx right, dy down) for the sector the wind blows
// from; sector 0 counts as north.
std::array<QPoint, 5> WindArrowOffsets(int direction);

class WindTagsLayer : public PlotLayer {
public:
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;
};

// "Place Wind Tag Here": adds the tag (a 101st replaces the 100th) and
// shows the tags.
void PlaceWindTag(WindTagSettings& tags, PlotState& flags, float pickLat, float pickLon);
// "Delete This Wind Tag": the nearest tag by |dlat| + |dlon| (the earlier
// of equal distances); false (nothing to redraw) without tags.
bool DeleteNearestWindTag(WindTagSettings& tags, PlotState& flags, float pickLat, float pickLon);
// "Delete ALL Wind Tags": WindTagsOn stays.
void DeleteAllWindTags(WindTagSettings& tags, PlotState& flags);
