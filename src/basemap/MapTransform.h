#pragma once
// The degree-to-pixel transform of the map canvas: a copyable value that
// every map layer receives.
//
//   pixel x = lon x PixPerDegX - PixOffsetX
//   pixel y = lat x PixPerDegY - PixOffsetY
//
// Longitudes are west-positive, so PixPerDegX is negative (x grows to the
// east); PixPerDegY is negative too (y grows to the south). The west edge maps
// to x = 0 and the north edge to y = 0. Device calls take whole pixels: the
// rounded forms round to the nearest pixel, halves to the even neighbour.

#include <QPoint>
#include <QPointF>
#include <QSize>

#include "basemap/MapExtent.h"

class MapTransform {
public:
    MapTransform() = default;
    // extent: the map edges; size: the canvas in pixels (width, height > 0).
    // An extent of zero width or height gives the identity-free null
    // transform (IsValid() false, every projection 0).
    static MapTransform FromExtent(const MapExtent& extent, QSize size);

    bool IsValid() const { return valid_; }
    const MapExtent& Extent() const { return extent_; }
    QSize Size() const { return size_; }

    float PixPerDegX() const { return pixPerDegX_; }  // negative
    float PixPerDegY() const { return pixPerDegY_; }  // negative
    float PixOffsetX() const { return pixOffsetX_; }  // LeftLon x PixPerDegX
    float PixOffsetY() const { return pixOffsetY_; }  // TopLat x PixPerDegY
    float DegPerPixX() const { return degPerPixX_; }  // 1 / PixPerDegX
    float DegPerPixY() const { return degPerPixY_; }  // 1 / PixPerDegY
    float Aspect() const { return aspect_; }          // PixPerDegX / PixPerDegY, positive

    // Unrounded pixel coordinates of a longitude, a latitude, a point.
    double X(double lon) const { return lon * pixPerDegX_ - pixOffsetX_; }
    double Y(double lat) const { return lat * pixPerDegY_ - pixOffsetY_; }
    QPointF ToPixelF(double lat, double lon) const { return QPointF(X(lon), Y(lat)); }
    // Any point type with Lat and Lon members (degrees; west-positive longitude).
    template <class P>
    QPointF ToPixelF(const P& p) const
    {
        return ToPixelF(p.Lat, p.Lon);
    }
    // Whole pixels (half to even).
    int RoundX(double lon) const;
    int RoundY(double lat) const;
    QPoint ToPixel(double lat, double lon) const { return QPoint(RoundX(lon), RoundY(lat)); }
    template <class P>
    QPoint ToPixel(const P& p) const
    {
        return ToPixel(p.Lat, p.Lon);
    }

    // Inverse: lon = (x + PixOffsetX) x DegPerPixX, lat = (y + PixOffsetY) x DegPerPixY.
    double Lon(double x) const { return (x + pixOffsetX_) * degPerPixX_; }
    double Lat(double y) const { return (y + pixOffsetY_) * degPerPixY_; }
    MapGeoPos ToGeo(const QPointF& pixel) const;

    // A length along x or y in degrees as pixels (signed: a positive number of
    // degrees of longitude is a negative number of pixels).
    double LonDegToPixels(double deg) const { return deg * pixPerDegX_; }
    double LatDegToPixels(double deg) const { return deg * pixPerDegY_; }

    bool operator==(const MapTransform& other) const;
    bool operator!=(const MapTransform& other) const { return !(*this == other); }

private:
    bool valid_ = false;
    MapExtent extent_;
    QSize size_;
    float pixPerDegX_ = 0;
    float pixPerDegY_ = 0;
    float pixOffsetX_ = 0;
    float pixOffsetY_ = 0;
    float degPerPixX_ = 0;
    float degPerPixY_ = 0;
    float aspect_ = 0;
};

// Nearest whole pixel of a coordinate, halves to even; values outside the
// int range are held at its ends.
int RoundPixel(double value);
