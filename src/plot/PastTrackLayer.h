#pragma once
// The past track of the displayed storm from advisory to advisory: a blue
// line (dotted after an older displayed advisory, or left out when the track
// ahead is hidden), a square at each position filled by intensity, the
// storm's name box and the past-advisory labels.

#include <cstdint>

#include "plot/PlotLayer.h"

class PastTrackLayer : public PlotLayer {
public:
    void Draw(PlotContext& ctx) override;
};

// Fill of a past position mark by its wind: none below 34 kt (open), else
// the 34, 50 or 64-kt user colour. Returns false for an open mark.
bool IntensityFill(int windKt, uint32_t wind34, uint32_t wind50, uint32_t wind64, uint32_t& fill);
