/*
 * Builds the picker's list texts and turns a picked text back into a number or table index. A
 * state entry carries its number at the end, which StateNumberOfEntry reads back to choose the
 * counties to list. Nothing is kept between calls, so an index holds only while the county table
 * keeps its order.
 */
#include "track/CountyPicker.h"

#include "core/ItemReader.h"
#include "core/NumberText.h"

QString StateEntryText(const StateRec& state, int stateNumber)
{
    return state.StateName + QString(20, QLatin1Char(' ')) + SignedNumText(stateNumber);
}

int StateNumberOfEntry(const QString& entry)
{
    // For state 12 the last three characters are " 12"; for state 8 they are "  8", the padding
    // filling the gap.
    return static_cast<int>(LegacyVal(entry.right(3)));
}

int CountyCodePart(const QString& countyCode)
{
    return static_cast<int>(LegacyVal(TrimRight(countyCode).right(3)));
}

std::vector<CountyEntry> CountyEntriesForState(std::span<const CountyRec> counties, int stateNumber,
                                               bool facilitiesLoaded)
{
    std::vector<CountyEntry> entries;
    for (size_t i = 0; i < counties.size(); ++i) {
        const CountyRec& c = counties[i];
        if (c.StateIdx != stateNumber)
            continue;
        const bool isCounty = CountyCodePart(c.CountyCode) < 500;
        if (!facilitiesLoaded && !isCounty)
            continue;
        QString text = c.CountyName;
        if (facilitiesLoaded && isCounty && (stateNumber == 8 || stateNumber == 10))
            text = TrimRight(c.CountyName) + QStringLiteral(" County");
        // The index is the table position, not the list position, so skipped records and later
        // sorting leave it valid.
        entries.push_back({text, static_cast<int>(i)});
    }
    return entries;
}

int FindPickedCounty(std::span<const CountyRec> counties, int stateNumber, const QString& entryText)
{
    QString name = entryText;
    // The suffix goes before the blanks: "Lee County" becomes "Lee ", then "Lee".
    if (name.endsWith(QLatin1String("County")))
        name.chop(6);
    name = TrimRight(name);
    int found = -1;
    for (size_t i = 0; i < counties.size(); ++i)
        if (counties[i].StateIdx == stateNumber && TrimRight(counties[i].CountyName) == name)
            found = static_cast<int>(i);
    return found;
}
