/*
 * Adds up population and capacity over the shelters in one pass, with a second pair of sums for
 * the open ones, and turns the sums and the shown record into label texts. The four sums enter the
 * result before any percent is tried, so a percent out of range ends the work early with the sums
 * and the open count already in place. The caller writes the texts to its labels; nothing is kept
 * between calls.
 */
#include "shelters/ShelterStats.h"

#include "shelters/ShelterNumbers.h"

namespace {
// "45 %" of a percent, "n/a" without capacity; false when out of range.
bool PercentText(double population, double capacity, QString& out)
{
    // Written as a negated comparison so that zero, a negative number and NaN alike give "n/a",
    // and PercentFull gets only a capacity above zero.
    if (!(capacity > 0)) {
        out = QStringLiteral("n/a");
        return true;
    }
    const std::optional<int16_t> pct = PercentFull(population, capacity);
    if (!pct)
        return false;
    out = ShelterPlainNum(*pct) + QStringLiteral(" %");
    return true;
}
}  // namespace

ShelterStatsResult ComputeShelterStats(const std::vector<ShelterRec>& shelters, int count, int current)
{
    ShelterStatsResult r;
    double popAll = 0, capAll = 0, popOpen = 0, capOpen = 0;
    int open = 0;
    // Starts at 1 because element 0 is the spare record. The second bound covers a count larger
    // than the array: count 5 with 4 elements reads 1..3.
    for (int i = 1; i <= count && i < static_cast<int>(shelters.size()); ++i) {
        const ShelterRec& s = shelters[static_cast<size_t>(i)];
        const double pop = ShelterVal(s.Population);
        const double cap = ShelterVal(s.Capacity);
        popAll += pop;
        capAll += cap;
        if (IsShelterOpen(s)) {
            ++open;
            popOpen += pop;
            capOpen += cap;
        }
    }
    r.OpenCount = static_cast<int16_t>(open);
    using L = ShelterStatLabel;
    r.Texts.emplace_back(L::PopulationAll, ShelterPlainNum(popAll));
    r.Texts.emplace_back(L::CapacityAll, ShelterPlainNum(capAll));
    r.Texts.emplace_back(L::PopulationOpen, ShelterPlainNum(popOpen));
    r.Texts.emplace_back(L::CapacityOpen, ShelterPlainNum(capOpen));

    const ShelterRec empty;
    const ShelterRec& shown =
        current >= 0 && current < static_cast<int>(shelters.size()) ? shelters[static_cast<size_t>(current)] : empty;
    QString text;
    if (!PercentText(ShelterVal(shown.Population), ShelterVal(shown.Capacity), text)) {
        r.Failed = true;
        return r;
    }
    r.Texts.emplace_back(L::PercentThis, text);
    if (!PercentText(popAll, capAll, text)) {
        r.Failed = true;
        return r;
    }
    r.Texts.emplace_back(L::PercentAll, text);
    if (!PercentText(popOpen, capOpen, text)) {
        r.Failed = true;
        return r;
    }
    r.Texts.emplace_back(L::PercentOpen, text);
    r.Texts.emplace_back(L::HowManyOpen, ShelterPlainNum(open) + QStringLiteral(" of the ") +
                                             ShelterBlankLedNum(count) + QStringLiteral(" Shelters are Open..."));
    r.Texts.emplace_back(L::PopulationThis, TrimLeadingBlanks(shown.Population));
    return r;
}
