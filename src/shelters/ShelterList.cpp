/*
 * Turns shelter records into the texts and colours of the list window. ShelterCountyTitle makes
 * the title that ComputeShelterListTotals puts at the head of its caption; the totals then come
 * from one pass over the records. ShelterListRowOf works on a single record, independent of the
 * totals. Element 0 of the vector is skipped throughout, so shelter numbers equal indexes. Field
 * texts become numbers through ShelterVal, and percents through PercentFull, whose empty result
 * has to be handled before use.
 */
#include "shelters/ShelterList.h"

#include "core/NumberText.h"
#include "core/SampleMark.h"
#include "shelters/ShelterNumbers.h"

QString ShelterCountyTitle(const std::vector<ShelterRec>& shelters, bool sample)
{
    // With no element 1, the title is built from this unfilled record, so the index never runs
    // past the vector.
    const ShelterRec empty;
    const ShelterRec& first = shelters.size() > 1 ? shelters[1] : empty;
    // Leading blanks go first, so that " FL08" still gives "FL".
    return (sample ? SampleLead(true) : QStringLiteral(" ")) + QStringLiteral("Shelters for ") +
           TrimLeadingBlanks(first.CountyCode).left(2).toUpper() + QStringLiteral(" ") + first.CountyName.toUpper();
}

ShelterListTotals ComputeShelterListTotals(const std::vector<ShelterRec>& shelters, int count, bool sample)
{
    ShelterListTotals t;
    int open = 0;
    // The second bound stops the walk when count exceeds the records held.
    for (int i = 1; i <= count && i < static_cast<int>(shelters.size()); ++i) {
        const ShelterRec& s = shelters[static_cast<size_t>(i)];
        const double pop = ShelterVal(s.Population);
        const double cap = ShelterVal(s.Capacity);
        // Rounding at every step differs from rounding the sum: 0.5 and then 0.5 leaves 0, as each
        // half goes to the even neighbour.
        t.PopulationTotal = RoundHalfEven(static_cast<double>(t.PopulationTotal) + pop);
        t.CapacityTotal = RoundHalfEven(static_cast<double>(t.CapacityTotal) + cap);
        if (IsShelterOpen(s)) {
            ++open;
            t.OpenCapacity = RoundHalfEven(static_cast<double>(t.OpenCapacity) + cap);
            t.OpenPopulation = RoundHalfEven(static_cast<double>(t.OpenPopulation) + pop);
        }
    }
    t.OpenCount = static_cast<int16_t>(open);
    // The legend speaks of the open shelters, so its percent is theirs too.
    // A county so full that its percent leaves the 16-bit range shows "n/a"
    // rather than stopping the window.
    QString pct = QStringLiteral("n/a");
    // Below one person of open capacity there is nothing to divide by, and "n/a" stays.
    if (t.OpenCapacity >= 1) {
        const auto p = PercentFull(static_cast<double>(t.OpenPopulation), static_cast<double>(t.OpenCapacity));
        if (p)
            pct = ShelterPlainNum(*p) + QStringLiteral(" %");
    }
    t.Caption = ShelterCountyTitle(shelters, sample) + QStringLiteral("     ") + QStringLiteral(" Shelters: ") +
                ShelterBlankLedNum(count) + QStringLiteral("      Capacity: ") +
                ShelterBlankLedNum(static_cast<double>(t.CapacityTotal));
    t.Legend = QStringLiteral("Number Open: ") + ShelterBlankLedNum(open) + QStringLiteral("     Population: ") +
               ShelterBlankLedNum(static_cast<double>(t.OpenPopulation)) + QStringLiteral("    Open Capacity: ") +
               ShelterBlankLedNum(static_cast<double>(t.OpenCapacity)) + QStringLiteral("     ") + pct +
               QStringLiteral(" Full");
    return t;
}

ShelterListRow ShelterListRowOf(const ShelterRec& rec)
{
    ShelterListRow row;
    row.Cells[0] = rec.FacilityName;
    row.Cells[1] = TrimBlanks(rec.StreetAddress) + QStringLiteral(" ") + TrimBlanks(rec.CityZip) + QStringLiteral("  ");
    row.Cells[2] = rec.OpenStatus;
    row.Cells[3] = rec.Population;
    row.Cells[4] = rec.Capacity;
    const double pop = ShelterVal(rec.Population);
    const double cap = ShelterVal(rec.Capacity);
    if (cap > 0) {
        const auto p = PercentFull(pop, cap);
        // The early return leaves the last cell empty and the colour at Default.
        if (!p) {
            row.PercentFailed = true;
            return row;
        }
        row.Cells[5] = ShelterPlainNum(*p) + QStringLiteral("%");
    } else {
        row.Cells[5] = QStringLiteral("n/a");
    }
    if (IsShelterOpen(rec))
        row.Colour = ShelterRowColour::Open;
    // Full wins over open: a full open shelter is white on red.
    if (cap > 0 && pop / cap * 100.0 > 99.0)
        row.Colour = ShelterRowColour::Full;
    return row;
}
