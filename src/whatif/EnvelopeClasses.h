#pragma once
// Which class of the selected wind decay envelope reaches each county: the
// strongest contour (1..6) that holds at least one of the county's five
// reference points, or 0. Contours and reference points are compared in
// the pixels of the map transform given (so a point within a pixel of a
// contour line can change class with the zoom), and the contours are not
// clipped to land for this test.

#include <functional>
#include <span>
#include <vector>

#include "basemap/CountyRec.h"
#include "basemap/MapTransform.h"
#include "whatif/WindEnvelopeData.h"

// ComputeMEOWEffects: the class of every county (same indices as
// counties). All 0 when no region is selected (MEOWBasin outside 1..3), its
// file did not load or no contour matches the selected wind and speed.
// progress(i) is called with each county index once per class that has
// points.
std::vector<int16_t> ComputeMEOWEffects(const WindEnvelopeData& data, std::span<const CountyRec> counties,
                                        const MapTransform& t, const std::function<void(int)>& progress = {});
