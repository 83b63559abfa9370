#pragma once
// The track result windows' source over the program's own state: the
// computations run on the displayed advisory with the user's counties, time
// base and timeline. The states and the reporter are borrowed and must
// outlive the windows.

#include <QString>

#include "track/ui/TrackWindowSource.h"

struct CoreState;
struct MapState;
class Reporter;

// agency: "NHC", "CPHC" or "JTWC", the office of the active basin.
TrackWindowSource MakeTrackWindowSource(CoreState& core, MapState& map, TrackState& track, Reporter& reporter,
                                        QString agency);
