/*
 * Formats the facility locations as rows of five timed cells: three task starts with their
 * lengths, then the hazard and the eye. Each location supplies the classes and category that pick
 * lengths from its facility's tables, while the start hours come from the facility record, where
 * they must already be computed. A small column table drives one loop that does the texts, colours
 * and sort keys alike. An index beyond its table reports an error and returns the rows made so
 * far.
 */
#include "evacuation/FacilityTimingRows.h"

#include "core/ModuleError.h"
#include "evacuation/EvacTimeText.h"
#include "evacuation/EvacTimingRows.h"

namespace {

int ClassIndex(int v)
{
    // Classes and categories count from 1 but the tables from 0, so category 3 reads entry 2. Zero
    // and negative values use the first entry.
    return v - 1 < 0 ? 0 : v - 1;
}

// Time text of hour h, or "" for an hour that no text stands for.
QString PhaseTime(const EvacTimes& times, int h)
{
    if (h >= 1 && h <= 72)
        return FutureTimeText(times, h);
    if (h >= -71 && h <= 0)
        return PastTimeText(times, -h);
    // Starts before hour -71 end here, and so do hours above 72; the caller gives hour 73 its own
    // wording first.
    return {};
}

}  // namespace

FacilityTimingRowsResult LoadFacEvacEffectsIntoFacGrid(const EvacState& evac, const std::vector<CountyRec>& counties,
                                                       const EvacTimes& times, const EvacAdvisory& advy,
                                                       Reporter& reporter)
{
    FacilityTimingRowsResult result;
    const bool useBuffer = evac.UseSafetyBuffer == -1;

    for (int i = 0; i < evac.EvacLocCount(); ++i) {
        const EvacLocRec& loc = evac.EvacLocs[i];
        if (evac.LocalOnlyEvac == -1 && !IsLocalEvacLoc(loc, counties))
            continue;
        if (loc.IsFacility == 0)
            continue;

        const int r = ClassIndex(loc.Response);
        const int o = ClassIndex(loc.Occupancy);
        const int c = ClassIndex(loc.CategoryInUse);
        const bool badFac = loc.FacilityIndex < 0 || loc.FacilityIndex >= evac.FacilityCount();
        // ClassIndex cannot return a negative number, so only the upper ends of the three tables
        // need a test.
        if (badFac || r >= kResponseClasses || o >= kOccupancyClasses || c >= kStormCategories) {
            ReportModuleError(reporter, 9, QStringLiteral("Subscript out of range"),
                              QStringLiteral("was generated in LoadFacEvacEffectsIntoFacGrid routine"), advy.StormName,
                              advy.AdvyNumber);
            result.Ok = false;
            result.Rows.GridRowCount = static_cast<int>(result.Rows.Rows.size());
            return result;
        }
        const FacilityRec& f = evac.Facilities[loc.FacilityIndex];
        const bool normal = f.FacKind == kFacNormal;

        EvacGridRow row;
        row.LocIndex = i;
        row.Cells.resize(kFacTimingColumns);
        row.Cells[0].Text = loc.LocState + QStringLiteral(" ") + loc.LocName;
        row.Cells[1].Text = loc.Scenario;

        struct Col {
            int hour;
            int length;  // -1: no length suffix
            QString at73;
            uint32_t back;
        };
        int mobLen = static_cast<int>(f.MobilizeHours[c]);
        // The buffer lengthens the mobilize task alone; the evacuate and close lengths are shown
        // as the tables give them.
        if (useBuffer)
            mobLen += loc.SafetyBufferHours;
        // One entry per cell from column 2 on. The facility kind decides whether the fourth shows
        // 34-kt winds or the flood hour, and which wording the evacuate cell uses at hour 73.
        const Col cols[5] = {
            {f.MobilizeStartHour, mobLen, QStringLiteral("not computed.."), kEvacYellow},
            {f.EvacuateStartHour, static_cast<int>(f.EvacuateHours[r][o][c]),
             normal ? QStringLiteral("..until >34Kt is") : QStringLiteral("..until eye is"), kEvacGreen},
            {f.CloseStartHour, static_cast<int>(f.CloseHours[c]), QStringLiteral("..less than..."), kEvacRed},
            {normal ? loc.Arrive34Hour : f.FloodHour, -1, QStringLiteral("..72 hrs away"), kEvacCyan},
            {f.FacEyeArriveHour, -1, QStringLiteral(">72 hrs "), 0},
        };
        for (int k = 0; k < 5; ++k) {
            EvacGridCell& cell = row.Cells[2 + k];
            // Phase starts sort on their hours, whatever their texts say.
            cell.HasSortKey = true;
            cell.SortKey = cols[k].hour;
            // The eye cell, the last of the five, keeps its default colours, so its back value of
            // 0 is not used.
            if (k < 4) {
                cell.Coloured = true;
                cell.Fore = kEvacBlack;
                cell.Back = cols[k].back;
            }
            if (cols[k].hour == kNoHour) {
                cell.Text = cols[k].at73;
                continue;
            }
            QString t = PhaseTime(times, cols[k].hour);
            // Without a time text the length is left off too, so the cell stays empty. A length of
            // 6 appends " ( 6)".
            if (!t.isEmpty() && cols[k].length >= 0)
                t += QStringLiteral(" (") + EvacNumText(cols[k].length) + QStringLiteral(")");
            cell.Text = t;
        }
        result.Rows.Rows.push_back(std::move(row));
    }

    if (result.Rows.Rows.empty()) {
        result.Rows.Rows.push_back(NoLocalEvacRow(kFacTimingColumns));
        // The notice row is left out of the count, which stays 0.
        result.Rows.GridRowCount = 0;
    } else {
        result.Rows.GridRowCount = static_cast<int>(result.Rows.Rows.size());
    }
    return result;
}
