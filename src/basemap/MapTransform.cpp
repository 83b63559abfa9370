/*
 * Derives float scales and offsets from a map extent and a canvas size, then projects degrees to
 * whole pixels and pixels back to degrees. FromExtent fills the fields and the other members only
 * read them. Both axes round through RoundPixel.
 */
#include "basemap/MapTransform.h"

#include <cmath>
#include <limits>

int RoundPixel(double value)
{
    // Only NaN differs from itself; it would pass both range tests below and reach a cast that is
    // undefined for it.
    if (!(value == value))
        return 0;
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    if (value >= kMax)
        return std::numeric_limits<int>::max();
    if (value <= kMin)
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::nearbyint(value));  // FE_TONEAREST: halves to even
}

MapTransform MapTransform::FromExtent(const MapExtent& extent, QSize size)
{
    MapTransform t;
    t.extent_ = extent;
    t.size_ = size;
    const float spanX = extent.RightLon - extent.LeftLon;
    const float spanY = extent.BottomLat - extent.TopLat;
    // A null result still keeps its extent and size, so two null transforms can compare unequal.
    if (size.width() <= 0 || size.height() <= 0 || spanX == 0.0f || spanY == 0.0f || !std::isfinite(spanX) ||
        !std::isfinite(spanY))
        return t;
    // Computed in single precision, in the order the stored values are derived.
    t.pixPerDegX_ = static_cast<float>(size.width()) / spanX;
    t.pixPerDegY_ = static_cast<float>(size.height()) / spanY;
    // With LeftLon 100, RightLon 60 and 800 pixels the scale is -20 and the offset -2000, so
    // longitude 80 gives -1600 + 2000 = 400.
    t.pixOffsetX_ = extent.LeftLon * t.pixPerDegX_;
    t.pixOffsetY_ = extent.TopLat * t.pixPerDegY_;
    t.degPerPixY_ = 1.0f / t.pixPerDegY_;
    t.degPerPixX_ = 1.0f / t.pixPerDegX_;
    t.aspect_ = t.pixPerDegX_ / t.pixPerDegY_;
    t.valid_ = true;
    return t;
}

int MapTransform::RoundX(double lon) const
{
    return RoundPixel(X(lon));
}

int MapTransform::RoundY(double lat) const
{
    return RoundPixel(Y(lat));
}

MapGeoPos MapTransform::ToGeo(const QPointF& pixel) const
{
    return MapGeoPos{Lat(pixel.y()), Lon(pixel.x())};
}

bool MapTransform::operator==(const MapTransform& o) const
{
    // The inverse scales and the aspect follow from the compared values.
    return valid_ == o.valid_ && extent_ == o.extent_ && size_ == o.size_ && pixPerDegX_ == o.pixPerDegX_ &&
           pixPerDegY_ == o.pixPerDegY_ && pixOffsetX_ == o.pixOffsetX_ && pixOffsetY_ == o.pixOffsetY_;
}
