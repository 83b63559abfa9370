#pragma once
// Text labels of the storm track: the advisory-position label beside an
// advisory's own position, and the forecast labels along the hourly forecast
// track; in the briefing display also the briefing track marks. Each label
// stands 0.7 degrees to the right of the motion, joined to its track point
// by a thin leader line, and remembers its place in a label slot so the user
// can move it ("Move Nearest Label Here").

#include "plot/LabelSettings.h"
#include "plot/PlotLayer.h"

class TrackLabelLayer {
public:
    // Labels of advyIndex (1..AdvyCount): its advisory-position label when
    // past advisories are labelled and advyIndex <= ActiveAdvy; the forecast
    // labels of the displayed advisory (and the briefing marks) when
    // advyIndex = AdvyCount. Draws nothing while the animation runs, in the
    // yearly and historical displays, or without a computed track.
    static void GetAdvyPlotLabel(PlotContext& ctx, int advyIndex);
};

// "Move Nearest Label Here": the slot 0..LabelNudgeCount nearest to the
// picked point by |dlat| + |dlon| (the lower slot on a tie) is moved there.
// Returns the slot moved, or -1 when no forecast labels are in the slots
// (LabelNudgeCount 0), in which case nothing changes.
int MoveNearestLabel(LabelSlots& labelSlots, float pickLat, float pickLon);
