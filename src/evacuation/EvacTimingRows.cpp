/*
 * Turns the computed hours of the evacuation locations into coloured text cells, one row per
 * listed location, without computing any times itself. The loader filters by county, checks the
 * values it will use as table indexes or hours, then builds the cells through the text helpers
 * below. Cells whose text would sort wrongly also get a numeric sort key. The first bad value
 * stops the load with a reported error and keeps the rows already made. The hours in EvacLocs must
 * be computed before the call; the tide flag in the state is rewritten by it.
 */
#include "evacuation/EvacTimingRows.h"

#include "core/ModuleError.h"
#include "core/NumberText.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/EvacTimeText.h"

namespace {

QString TrimmedRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

EvacGridCell Coloured(const QString& text, uint32_t fore, uint32_t back)
{
    EvacGridCell c;
    c.Text = text;
    c.Coloured = true;
    c.Fore = fore;
    c.Back = back;
    return c;
}

EvacGridCell Keyed(EvacGridCell cell, int key)
{
    cell.HasSortKey = true;
    cell.SortKey = key;
    return cell;
}

// Sort key of a decision cell, in the order its texts stand for: hazards
// already here, then a decision long past, then the decision hours
// themselves (-71..72), none within the forecast (73) last.
int DecisionSortKey(int d, int arrive34Hour)
{
    // A decision at -5 with 34-kt winds at hour 0 gives -1000 and sorts before one at -80, which
    // gives -999; one at -5 with winds still to come keeps -5.
    if (d >= -71 && d <= 0 && arrive34Hour == 0)
        return -1000;
    if (d < -71)
        return -999;
    return d;
}

bool HourInRange(int h)
{
    // Only the upper end is tested, because the text functions accept negative hours: they show
    // them as past times or as "  Past".
    return h <= kEvacHours - 1;
}

}  // namespace

bool IsLocalEvacLoc(const EvacLocRec& loc, const std::vector<CountyRec>& counties)
{
    return loc.HasCounty && loc.CountyIndex >= 0 && loc.CountyIndex < static_cast<int>(counties.size()) &&
           counties[loc.CountyIndex].IsLocal != 0;
}

QString HazardHourText(const EvacTimes& times, int h)
{
    if (h < 0)
        h = 0;
    if (h == kNoHour)
        return QStringLiteral(">72 hrs ");
    if (h == 0)
        return QStringLiteral("  Past");
    return FutureTimeText(times, h);
}

QString DecisionTimeText(const EvacTimes& times, int d, int arrive34Hour)
{
    if (d >= 1 && d <= 72)
        return FutureTimeText(times, d);
    if (d >= -71 && d <= 0) {
        if (arrive34Hour == 0)
            return QStringLiteral("  Hazards..");
        // PastTimeText counts hours back from the advisory, so decision hour -5 asks for hour 5.
        return PastTimeText(times, -d) + QStringLiteral("[Past]");
    }
    if (d == kNoHour)
        return QStringLiteral(">72 hrs ");
    // What is left is either below -71, which HazardHourText clamps to 0 and shows as "  Past", or
    // above 73, which gets a plain future time.
    return HazardHourText(times, d);
}

QString NearestMilesText(int nm)
{
    // 45 nm gives 51.786, rounded to 52; the last four characters of the padded number are "  52",
    // so the digits line up on the right.
    const int mi = static_cast<int>(RoundHalfEven(nm * 1.1508));
    return (QStringLiteral("   ") + EvacNumText(mi)).right(4) + QStringLiteral(" mi.");
}

EvacTimingRowsResult LoadEvacEffectsIntoFacGrid(EvacState& evac, const std::vector<CountyRec>& counties,
                                                const EvacTimes& times, const EvacAdvisory& advy, Reporter& reporter)
{
    EvacTimingRowsResult result;
    // Cleared first so that the flag reflects this load alone; locations dropped by the local
    // filter never reach the line that sets it.
    evac.Pre34KtTidesOn = 0;
    const bool facLayout = evac.FacilitiesLoaded == -1;
    const bool useBuffer = evac.UseSafetyBuffer == -1;

    for (int i = 0; i < evac.EvacLocCount(); ++i) {
        const EvacLocRec& loc = evac.EvacLocs[i];
        if (evac.LocalOnlyEvac == -1 && !IsLocalEvacLoc(loc, counties))
            continue;

        const FacilityRec* fac = nullptr;
        if (loc.IsFacility == -1 && facLayout) {
            if (loc.FacilityIndex < 0 || loc.FacilityIndex >= evac.FacilityCount())
                fac = nullptr;
            else
                fac = &evac.Facilities[loc.FacilityIndex];
        }
        // A facility of a kind other than kFacNormal is timed by its flood hour. A facility index
        // outside the table also counts as flood here, but badIndex ends the load before it
        // reaches a row.
        const bool floodFac = facLayout && loc.IsFacility == -1 && (!fac || fac->FacKind != kFacNormal);
        auto clearance = ClearanceFor(loc, useBuffer);
        const int hazardHour = floodFac && fac ? fac->FloodHour : loc.Arrive34Hour;
        // The class limits follow the five-entry name arrays. Negative classes pass and are later
        // mapped to index 0, the empty name.
        const bool badIndex =
            (loc.IsFacility == -1 && facLayout && !fac) || !clearance || loc.Occupancy > 4 || loc.Response > 4;
        if (badIndex || !HourInRange(loc.DecisionHour) || !HourInRange(hazardHour) || !HourInRange(loc.Arrive64Hour) ||
            !HourInRange(loc.EyeArriveHour)) {
            ReportModuleError(reporter, 9, QStringLiteral("Subscript out of range"),
                              QStringLiteral("was generated in LoadEvacEffectsIntoFacGrid routine"), advy.StormName,
                              advy.AdvyNumber);
            result.Ok = false;
            result.Rows.GridRowCount = static_cast<int>(result.Rows.Rows.size());
            return result;
        }

        EvacGridRow row;
        row.LocIndex = i;
        row.Cells.resize(kEvacTimingColumns);
        QString name = loc.LocState + QStringLiteral(" ") + loc.LocName;
        if (loc.TideFloodBefore34 == -1) {
            // The name may be padded with blanks, which would push the tide mark away from it.
            name = TrimmedRight(name) + QStringLiteral(" (tide*)");
            evac.Pre34KtTidesOn = -1;
        }
        row.Cells[0].Text = name;
        row.Cells[1].Text = loc.Scenario;
        row.Cells[2] =
            Keyed(Coloured(DecisionTimeText(times, loc.DecisionHour, loc.Arrive34Hour), kEvacBlack, kEvacGreen),
                  DecisionSortKey(loc.DecisionHour, loc.Arrive34Hour));
        row.Cells[3] = Coloured(EvacNumText(*clearance), kEvacBlack, kEvacGreen);
        row.Cells[4] = Coloured(EvacNumText(loc.DarkHours), kEvacBlack, kEvacGreen);
        const int occ = loc.Occupancy < 0 ? 0 : loc.Occupancy;
        const int rsp = loc.Response < 0 ? 0 : loc.Response;
        row.Cells[5] =
            Coloured(EvacNumText(loc.CategoryInUse) + QStringLiteral(" / ") + evac.OccupancyNames[occ].left(1) +
                         QStringLiteral(" / ") + evac.ResponseNames[rsp].left(1),
                     kEvacBlack, kEvacGreen);
        row.Cells[6] = Coloured(HazardHourText(times, hazardHour), kEvacBlack, kEvacCyan);
        if (facLayout) {
            const QString type = floodFac ? QStringLiteral("Flood") : QStringLiteral(">34Kt.");
            row.Cells[7] = Coloured(type, kEvacBlack, kEvacCyan);
        } else {
            row.Cells[7] = Coloured(HazardHourText(times, loc.Arrive64Hour), kEvacWhite, kEvacRed);
        }
        row.Cells[8] = Coloured(HazardHourText(times, loc.EyeArriveHour), kEvacWhite, kEvacRed);
        row.Cells[9].Text = NearestMilesText(loc.ClosestNm);
        // Keyed on nautical miles, since the text holds rounded statute miles and a unit.
        row.Cells[9] = Keyed(row.Cells[9], loc.ClosestNm);
        result.Rows.Rows.push_back(std::move(row));
    }

    if (result.Rows.Rows.empty()) {
        result.Rows.Rows.push_back(NoLocalEvacRow(kEvacTimingColumns));
        // The notice row is in Rows but is not counted, so a count of 0 shows that no location is
        // listed.
        result.Rows.GridRowCount = 0;
    } else {
        result.Rows.GridRowCount = static_cast<int>(result.Rows.Rows.size());
    }
    return result;
}
