#pragma once
// The multi-track display's overlay storms: each plotted overlay slot's past
// track (unless it is an advisory of the displayed storm), its forecast marks
// in its own symbol shape, optionally its average-error cone, and the legend
// band that names the displayed storm and every overlay.

#include <QString>

#include "plot/PlotLayer.h"

class OverlayTracksLayer : public PlotLayer {
public:
    void Draw(PlotContext& ctx) override;
};

// Legend text of one storm: the name (trailing blanks removed) padded to six
// characters, a blank, the advisory number's last two digits, two blanks and
// the 13-character time label of its advisory time.
QString OverlayLegendText(const QString& stormName, int advyNumber, const QString& timeLabel);
