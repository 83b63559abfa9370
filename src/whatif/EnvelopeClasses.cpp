/*
 * Finds the wind class that reaches each county by testing its reference points against the
 * contours of the selected envelope, one class at a time. A contour is rebuilt as a pixel region
 * on the caller's map transform, and the result starts at 0 and keeps that value where nothing
 * matches.
 */
#include "whatif/EnvelopeClasses.h"

#include "basemap/MapRegion.h"
#include "whatif/EnvelopePainting.h"

std::vector<int16_t> ComputeMEOWEffects(const WindEnvelopeData& data, std::span<const CountyRec> counties,
                                        const MapTransform& t, const std::function<void(int)>& progress)
{
    std::vector<int16_t> classes(counties.size(), 0);
    const std::vector<MEOWPointRec>* region = data.RegionPoints(data.MEOWBasin);
    if (!region)
        return classes;
    // The ascending order matters: a later contour overwrites the class an earlier one set, so a
    // county touched by contours 1, 2 and 3 ends at 3.
    for (int k = 1; k <= kMEOWClasses; ++k) {
        const std::vector<MEOWPointRec> pts = EnvelopeContour(*region, data.MEOWMaxWind, data.MEOWFwdSpeed, k);
        if (pts.empty())
            continue;
        const std::vector<QPoint> px = ContourPixels(pts, t);
        const MapRegion contour = MapRegion::FromPolygon(px.data(), static_cast<int>(px.size()), Qt::WindingFill);
        for (size_t i = 0; i < counties.size(); ++i) {
            const CountyRec& c = counties[i];
            for (size_t p = 0; p < c.RefLat.size(); ++p)
                if (contour.Contains(t.ToPixel(c.RefLat[p], c.RefLon[p])))
                    classes[i] = static_cast<int16_t>(k);
            if (progress)
                progress(static_cast<int>(i));
        }
    }
    return classes;
}
