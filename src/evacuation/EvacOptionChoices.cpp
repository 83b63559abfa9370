/*
 * The options session writes straight into the evacuation records and keeps a copy of the old
 * values, so cancelling means calling Restore. Grid rows are sorted by their text, so each carries
 * the index of its location and writes go through that index. The chooser sorts its rows the same
 * way and feeds a list of up to three decision-arc locations that counts from 1. The remaining
 * functions fill in bar-graph defaults and turn typed text into an arc speed.
 */
#include "evacuation/EvacOptionChoices.h"

#include <algorithm>
#include <cstdlib>

#include "core/NumberText.h"
#include "core/SampleMark.h"

namespace {

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

QString LocationText(const EvacLocRec& loc)
{
    return loc.LocState + QLatin1Char(' ') + loc.LocName;
}

// Case-insensitive ascending order of rows by their first n cells; rows
// that tie keep their location order.
template <class Row>
void SortRows(std::vector<Row>& rows, int n)
{
    // Each row needs at least n cells. The first differing cell decides: with equal locations the
    // scenario is compared next. Returning false for full ties is required of a sort comparison.
    std::stable_sort(rows.begin(), rows.end(), [n](const Row& a, const Row& b) {
        for (int c = 0; c < n; ++c) {
            const int r = QString::compare(a.Cells[c], b.Cells[c], Qt::CaseInsensitive);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
}

}  // namespace

QString EvacHoursText(double hours)
{
    return ShortNumber(static_cast<float>(hours));
}

EvacOptionsSession::EvacOptionsSession(EvacState& evac, bool useBuffer)
    : evac_(evac), facilities_(evac.FacilitiesLoaded == -1), useBuffer_(useBuffer)
{
    const int count = evac.EvacLocCount();
    saved_.reserve(static_cast<size_t>(count));
    long occSum = 0, respSum = 0;
    for (int j = 0; j < count; ++j) {
        const EvacLocRec& loc = evac.EvacLocs[j];
        // Saved in location order, not row order, so saved_[j] belongs to EvacLocs[j] even after
        // the rows are sorted.
        saved_.push_back({loc.CategoryInUse, loc.CategoryChosen, loc.CategoryForced, loc.Occupancy, loc.Response,
                          loc.SafetyBufferHours});
        occSum += loc.Occupancy;
        respSum += loc.Response;
        EvacOptionsRowText row;
        row.LocIndex = j;
        FillRow(row, loc.SafetyBufferHours, useBuffer);
        rows_.push_back(row);
    }
    if (count > 0) {
        // Integer division drops the fraction: classes 2, 3 and 3 sum to 8 and give 2, not 3. The
        // clamp keeps the preset a valid class even if the records hold values outside 1..4.
        presetOcc_ = std::clamp(static_cast<int>(occSum / count), 1, 4);
        presetResp_ = std::clamp(static_cast<int>(respSum / count), 1, 4);
    }
    SortRows(rows_, 2);
}

QStringList EvacOptionsSession::Headers() const
{
    QStringList h{QStringLiteral("Location"), QStringLiteral("Scenario"), QStringLiteral("Cat."),
                  QStringLiteral("Occ."),     QStringLiteral("Resp."),    QStringLiteral("SB")};
    if (facilities_)
        h << QStringLiteral("Mob.") << QStringLiteral("Evac.") << QStringLiteral("Close") << QStringLiteral("Total");
    else
        h << QStringLiteral("Total Evac Hrs.");
    return h;
}

QList<int> EvacOptionsSession::ColumnTwips() const
{
    if (facilities_)
        return {2000, 1000, 450, 450, 500, 300, 500, 500, 500, 600};
    return {2000, 1000, 400, 670, 800, 300, 1600};
}

void EvacOptionsSession::FillRow(EvacOptionsRowText& row, int bufferHours, bool useBuffer) const
{
    const EvacLocRec& loc = evac_.EvacLocs[row.LocIndex];
    const int cat = loc.CategoryInUse, occ = loc.Occupancy, resp = loc.Response;
    // Category 0, meaning the forecast maximum is still to be taken, also fails this test, so such
    // a row shows no times.
    const bool valid =
        InRange(cat, 1, kStormCategories) && InRange(occ, 1, kOccupancyClasses) && InRange(resp, 1, kResponseClasses);
    const double buffer = useBuffer ? bufferHours : 0;
    QStringList cells;
    cells << LocationText(loc) << loc.Scenario << SignedNumText(cat)
          << (InRange(occ, 1, 4) ? evac_.OccupancyNames[occ] : QString())
          << (InRange(resp, 1, 4) ? evac_.ResponseNames[resp] : QString()) << QString::number(bufferHours);
    if (!valid) {
        // A class or category beyond its table: no lookup, empty times.
        while (cells.size() < (facilities_ ? 10 : 7))
            cells << QString();
        row.Cells = cells;
        return;
    }
    // Classes and categories count from 1, the tables from 0.
    const int r = resp - 1, o = occ - 1, c = cat - 1;
    const double clearance = loc.ClearanceHours[r][o][c];
    // Both the facility mark and a valid index are needed, because county records also carry
    // FacilityIndex 0 and would otherwise show the first facility's hours.
    const FacilityRec* fac = loc.IsFacility == -1 && loc.FacilityIndex >= 0 && loc.FacilityIndex < evac_.FacilityCount()
                                 ? &evac_.Facilities[loc.FacilityIndex]
                                 : nullptr;
    if (!facilities_) {
        cells << EvacHoursText(clearance + buffer);
    } else if (fac) {
        const float mob = fac->MobilizeHours[c], ev = fac->EvacuateHours[r][o][c], cl = fac->CloseHours[c];
        // The total is the sum of the three phases plus the buffer: 2 + 5 + 1.5 with a buffer of 3
        // gives 11.5.
        cells << EvacHoursText(mob) << EvacHoursText(ev) << EvacHoursText(cl)
              << EvacHoursText(static_cast<double>(mob + ev + cl) + buffer);
    } else {
        // A county among facilities has one clearance time only; it goes under "Evac." and the
        // mobilize and close columns stay blank.
        cells << QString() << EvacHoursText(clearance) << QString() << EvacHoursText(clearance + buffer);
    }
    row.Cells = cells;
}

bool EvacOptionsSession::Apply(int firstRow, int lastRow, int category, int occupancy, int response, int bufferHours)
{
    // All values are checked before the first write, so a refused call leaves no location half
    // changed.
    if (!InRange(category, 1, kStormCategories) || !InRange(occupancy, 1, kOccupancyClasses) ||
        !InRange(response, 1, kResponseClasses) || !InRange(bufferHours, 0, 6))
        return false;
    const int n = static_cast<int>(rows_.size());
    // The range is put in order, then clipped to the grid: 5 to 2 in a grid of four rows becomes 2
    // to 3. With no rows b is -1, so the call is refused.
    int a = std::min(firstRow, lastRow), b = std::max(firstRow, lastRow);
    a = std::max(a, 0);
    b = std::min(b, n - 1);
    if (a > b)
        return false;
    applied_ = true;
    for (int i = a; i <= b; ++i) {
        EvacLocRec& loc = evac_.EvacLocs[rows_[i].LocIndex];
        loc.CategoryInUse = loc.CategoryChosen = static_cast<int16_t>(category);
        loc.CategoryForced = -1;
        loc.Occupancy = static_cast<int16_t>(occupancy);
        loc.Response = static_cast<int16_t>(response);
        loc.SafetyBufferHours = static_cast<int16_t>(bufferHours);
        // Applied rows include the buffer in their total even if the session was opened without
        // it; Restore goes back to the session's own setting. The sort stays valid because
        // location and scenario text do not change.
        FillRow(rows_[i], bufferHours, true);
    }
    return true;
}

void EvacOptionsSession::Restore()
{
    if (!applied_)
        return;
    // The smaller size guards against a location list whose length changed since the session
    // began.
    const size_t n = std::min(saved_.size(), evac_.EvacLocs.size());
    for (size_t j = 0; j < n; ++j) {
        EvacLocRec& loc = evac_.EvacLocs[j];
        const Saved& s = saved_[j];
        loc.CategoryInUse = s.CategoryInUse;
        loc.CategoryChosen = s.CategoryChosen;
        loc.CategoryForced = s.CategoryForced;
        loc.Occupancy = s.Occupancy;
        loc.Response = s.Response;
        loc.SafetyBufferHours = s.SafetyBufferHours;
    }
    for (EvacOptionsRowText& row : rows_)
        FillRow(row, evac_.EvacLocs[row.LocIndex].SafetyBufferHours, useBuffer_);
    applied_ = false;
}

int EvacOptionsSession::FirstBelowCategory(int nhcMaxCategory) const
{
    // Searches in location order, not grid order. A category still at 0 counts as below any
    // positive maximum.
    for (int j = 0; j < evac_.EvacLocCount(); ++j)
        if (evac_.EvacLocs[j].CategoryInUse < nhcMaxCategory)
            return j;
    return -1;
}

QString EvacOptionsCaption(bool singleLocation, bool latestAdvisory, const QString& stormName, int advyNumber,
                           bool sample)
{
    // The advisory number is shown with two digits: 7 becomes "007" and then "07", while 12
    // becomes "0012" and then "12".
    return SampleLead(sample) +
           (singleLocation ? QStringLiteral("Choose A Location/Evac Type for- ")
                           : QStringLiteral("Select Evacuation Options for- ")) +
           (latestAdvisory ? QStringLiteral(" Advisory ") : QStringLiteral(" OLD Advisory ")) +
           stormName.leftJustified(12, QLatin1Char(' ')) + QStringLiteral(" # ") +
           (QStringLiteral("00") + QString::number(advyNumber)).right(2);
}

std::vector<EvacSelectRowText> EvacSelectRows(const EvacState& evac)
{
    std::vector<EvacSelectRowText> rows;
    for (int j = 0; j < evac.EvacLocCount(); ++j) {
        const EvacLocRec& loc = evac.EvacLocs[j];
        rows.push_back({QStringList{LocationText(loc), loc.Scenario, loc.EvacType}, j});
    }
    SortRows(rows, 3);
    return rows;
}

int LimitEvacSelectRow(int remembered, int rowCount)
{
    // The inner max keeps the upper bound at 1 or more, as std::clamp requires; an empty list
    // therefore gives 1.
    return std::clamp(remembered, 1, std::max(1, rowCount));
}

int EvacSelectRowOf(const EvacState& evac, int locIndex)
{
    // Builds and sorts the rows again, so the result matches the chooser's order for the current
    // locations.
    const std::vector<EvacSelectRowText> rows = EvacSelectRows(evac);
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].LocIndex == locIndex)
            return static_cast<int>(r) + 1;
    return 0;
}

bool ChooseEvacLocation(EvacState& evac, int locIndex, bool overlay, int row, int16_t& selectRow, int16_t& optionsRow)
{
    if (locIndex < 0 || locIndex >= evac.EvacLocCount())
        return false;
    evac.SelectedEvacLoc = static_cast<int16_t>(locIndex);
    selectRow = optionsRow = static_cast<int16_t>(row);
    auto& locs = evac.DecisionArcLocs;
    auto isFacility = [&](int idx) {
        return idx >= 0 && idx < evac.EvacLocCount() && evac.EvacLocs[idx].IsFacility == -1;
    };
    // A facility's rings stand alone: overlaying needs county arcs on both
    // sides.
    const bool canOverlay = overlay && evac.DecisionArcCount >= 1 && !isFacility(locs[1]) && !isFacility(locIndex);
    if (canOverlay) {
        if (evac.DecisionArcCount >= 3) {
            // Arcs fill slots 1 to 3, oldest first. Adding D to A, B, C shifts them to leave B, C,
            // D; slot 0 merely receives the dropped A.
            locs[0] = locs[1];
            locs[1] = locs[2];
            locs[2] = locs[3];
            evac.DecisionArcCount = 3;
        } else {
            ++evac.DecisionArcCount;
        }
    } else {
        evac.DecisionArcCount = 1;
    }
    locs[evac.DecisionArcCount] = static_cast<int16_t>(locIndex);
    return true;
}

BarGraphSettings BarGraphDefaults(BarGraphSettings s)
{
    // A 0 stands for a setting never chosen; other values pass through unchecked.
    if (s.Items == 0)
        s.Items = 1;
    if (s.Size == 0)
        s.Size = 1;
    if (s.Sort == 0)
        s.Sort = 2;
    if (s.Hours == 0)
        s.Hours = 3;
    return s;
}

BarGraphSettings BarGraphSettingsOf(const EvacState& evac)
{
    return {evac.BarGraphItems, evac.BarGraphSize, evac.BarGraphSort, evac.BarGraphHours};
}

void StoreBarGraphSettings(EvacState& evac, const BarGraphSettings& s)
{
    evac.BarGraphItems = s.Items;
    evac.BarGraphSize = s.Size;
    evac.BarGraphSort = s.Sort;
    evac.BarGraphHours = s.Hours;
}

int ParseArcSpeed(const QString& text)
{
    // Rounding comes before the sign is dropped: "12.5" gives 12, "13.5" gives 14 and "-20" gives
    // 20. The result is capped at 32767, the 16-bit maximum; kMaxArcSpeedKt is not applied here.
    const int64_t v = RoundHalfEven(LegacyVal(text));
    return static_cast<int>(std::min<int64_t>(std::llabs(v), 32767));
}
