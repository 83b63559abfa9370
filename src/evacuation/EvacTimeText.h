#pragma once
// Time and number texts of the evacuation lists. The lists sort by these
// texts, so their leading blanks and fixed widths are part of their meaning.

#include "core/NumberText.h"
#include <QDateTime>
#include <QString>

#include "evacuation/EvacInputs.h"

// " 5" for 5, "-3" for -3.
QString EvacNumText(int value);
// " MM/DD HH" + first letter of the zone label of forecast hour 1:
// " 09/14 15E". h is a forecast hour 0..120.
QString FutureTimeText(const EvacTimes& times, int h);
// The same for h hours before the advisory time (0..120), with the first
// letter of the past zone label of hour 1.
QString PastTimeText(const EvacTimes& times, int h);
