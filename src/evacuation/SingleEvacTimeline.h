#pragma once
// The hour-by-hour evacuation timeline of one location, forecast hours 0 to
// 72, assuming a direct hit: the phase of the evacuation (or of a
// facility's tasks), the hours to the next milestone, the distances still to
// go for each wind field and the eye, dark or daylight, and the user's own
// timeline actions at the hours they fall due.

#include <vector>

#include <QString>

#include "evacuation/EvacGridRows.h"
#include "evacuation/EvacInputs.h"
#include "evacuation/EvacState.h"

class Reporter;

inline constexpr int kSingleEvacColumns = 8;

// One of the user's timeline actions: Landmark is the caption chosen in the
// timeline setup ("34kt (39mph) ", "  Eye", ...), OffsetHours the hours after
// it (negative before).
struct EvacTimelineItem {
    QString Landmark;
    int OffsetHours = 0;
    QString ActionText;
};

struct SingleEvacResult {
    QString Caption;    // the window caption
    EvacGridRows Rows;  // timeline rows (LocIndex -1) and hour rows (LocIndex = the location)
    bool Ok = true;     // false: the location or its facility is beyond its table
};

// Builds the rows for evac.SelectedEvacLoc from its computed hours and
// evac.DirectHitRemain (ComputeDirectHitTimes must just have run in
// single-location mode). Timeline items are inserted while evac.TimelineOn is
// -1; an item whose landmark is not within the forecast gives no row. Sets
// evac.Pre34KtTidesOn. The Day/Night cell of the last hour row ends black on
// the scroll-bar colour.
SingleEvacResult LoadSingleEvacIntoGrid(EvacState& evac, const EvacTimes& times, const EvacAdvisory& advy,
                                        const std::vector<EvacTimelineItem>& items, Reporter& reporter);

// Day/Night of the timeline: May-August dark from 21 to before 6 o'clock,
// September 20 to 7, October 19 to 7, other months 18 to 7.
bool IsDarkHourForTimeline(const QDateTime& local);

// The label of a timeline row (" 34kt-3hrs -->", " Eye + 2hrs -->").
QString TimelineLabel(const EvacTimelineItem& item);

// The action text spread over columns 1..7 by whole words (capacities 22,
// 14, 13, 13, 13, 12, 12 characters); what does not fit is dropped.
std::vector<QString> SpreadTimelineAction(const QString& action);
