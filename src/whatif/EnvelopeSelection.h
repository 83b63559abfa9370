#pragma once
// Choosing a wind decay envelope: the identifier that matches the storm
// (approach region from the hour-0 position, wind class from the highest
// forecast wind, speed class from the mean forward speed over hours 1..36),
// finding it in the catalogue, and taking a catalogue entry as the selected
// envelope.

#include <QString>

#include "whatif/WindEnvelopeData.h"

// The wanted identifier, e.g. "GULF10512". lat0 degrees north, lon0 degrees
// west-positive (hour 0); maxWindKt and meanSpeedKt in knots. Northeast when
// lat0 >= 34; Gulf when lon0 >= 81 and lat0 < 32; else Southeast. A class is
// taken when the value reaches its class value less 5 kt (wind) or 2 kt
// (speed); below the second class the first is taken.
QString PreselectMEOWId(double lat0, double lon0, int maxWindKt, int meanSpeedKt);

// Entry 1..MEOWCount whose identifier equals id; 0 when none does.
int FindMEOWEntry(const WindEnvelopeData& data, const QString& id);

// The entry the selection dialog opens on for the wanted identifier: the
// entry of that identifier; when the files hold other classes, the entry of
// the same approach (identifier characters 1..4) nearest in maximum wind,
// then nearest in forward speed, a tie going to the stronger and then the
// faster envelope (it overstates the reach rather than understates it).
// 0 when the catalogue holds no envelope of that approach: another
// approach's envelope would show a coast the storm is not on.
int NearestMEOWEntry(const WindEnvelopeData& data, const QString& wantedId);

// Takes catalogue entry (1..MEOWCount) as the selected envelope: wind from
// identifier characters 5..7, speed from 8..9, the region from the prefix.
// Any other entry (an empty catalogue) sets wind and speed to 0 and keeps
// the region.
void ApplyMEOWEntry(WindEnvelopeData& data, int entry);
