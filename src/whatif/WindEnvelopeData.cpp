/*
 * Picks one contour polygon out of a region's flat point array by a linear scan; no match gives an
 * empty vector.
 */
#include "whatif/WindEnvelopeData.h"

std::vector<MEOWPointRec> EnvelopeContour(const std::vector<MEOWPointRec>& points, int maxWind, int fwdSpeed,
                                          int contour)
{
    std::vector<MEOWPointRec> out;
    for (const MEOWPointRec& p : points)
        if (p.MaxWind == maxWind && p.FwdSpeed == fwdSpeed && p.Contour == contour)
            out.push_back(p);
    return out;
}
