#pragma once
// What-if alternate tracks: the forecast turned LEFT or RIGHT of each leg by
// the leg's average angular error, and a straight track from the storm's
// present position toward a chosen county (direct hit). While one is shown
// the displayed advisory holds its positions; the official positions are kept
// aside and put back by RestoreOriginalTrack.
//
// Points are the advisory's eight: 1 now, 2..8 the +12, +24, +36, +48, +72,
// +96 and +120 h points (AdvyRec::Points[point - 1]). Sectors are compass
// directions / 10 (0 and 36 north, 9 east, 18 south, 27 west).

#include <vector>

#include "basemap/CountyRec.h"
#include "core/AdvyRec.h"
#include "track/TrackState.h"
#include "whatif/WhatIfState.h"

// Storm names written into an altered advisory.
inline const QString kLeftTrackName = QStringLiteral("ErrorLeft");
inline const QString kRightTrackName = QStringLiteral("ErrorRight");
inline const QString kDirectHitName = QStringLiteral("DirectHit");

enum class AltSide { Left = 1, Right = 2 };

// Fills w.AltTrackPoints (LEFT and RIGHT) from the hourly track: points 2..6
// (to 8 in five-day mode), each leg as long as the forecast leg (the sum of
// the hourly speeds over it) and turned by atan(hours x errConeFactor x 60 /
// length) degrees. A leg the forecast does not move along keeps the previous
// point. Points not computed keep what they held.
void ComputeAvgError(WhatIfState& w, const TrackState& track, float errConeFactor, bool fiveDayMode);

// Keeps the storm name and the eight positions of advy (record advyIndex of
// the storm file stormFile) aside.
void SaveOriginalTrack(WhatIfState& w, const AdvyRec& advy, int advyIndex, const QString& stormFile);
// Puts the kept name and positions back into the record they were taken
// from, when that storm file is still the one loaded; false (nothing
// written) when nothing was kept or another storm file is loaded now, so
// that an advisory of another storm is never overwritten.
bool RestoreOriginalTrack(WhatIfState& w, std::vector<AdvyRec>& advyRecs, int advyCount, const QString& stormFile);

// The LEFT or RIGHT track into advy: the storm name and the latitude and
// longitude of points 2..8 from w.AltTrackPoints. Only points the advisory
// gives are moved (winds and radii stay). In 72-hour mode the alternate
// track ends at +72 h: the +96 and +120 h points keep the official course
// beyond it, moved by the alternate track's offset at +72 h.
void ApplyAltTrack(const WhatIfState& w, AltSide side, bool fiveDayMode, AdvyRec& advy);

// The direct-hit track toward county (the mean of its reference points) into
// advy: the storm name and points 2..6 (..8 in five-day mode) along one
// sector, each leg as long as the forecast speed over its hours; in 72-hour
// mode the +96 and +120 h points are moved as for ApplyAltTrack. A leg never
// crosses the equator (a position that would is held on it) nor a longitude
// below 0.
void ComputeDirectHitTrack(const TrackState& track, const CountyRec& county, bool fiveDayMode, AdvyRec& advy);
