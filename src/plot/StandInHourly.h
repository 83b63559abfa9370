#pragma once
// Hourly values of the shown advisory for the title panel while the track
// engine and the time base are not wired into the main window: positions and
// winds interpolated linearly between the advisory's forecast points, local
// time shown as UTC ("Z"). Replaced by the real hourly arrays once the redraw
// entry point computes them.

#include "core/AdvyRec.h"
#include "plot/TitleHourValues.h"

// hour 0..120; hours past the last given forecast point hold its values.
TitleHourValues StandInHourValues(const AdvyRec& advy, int hour);
