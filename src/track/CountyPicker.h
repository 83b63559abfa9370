#pragma once
// The entries of the county picker's two lists and the county an entry names.
// The window sorts the entries; these functions only make and read them.

#include <span>
#include <vector>

#include <QString>

#include "basemap/CountyRec.h"

// "Louisiana      " + 20 blanks + " 1": the state's name and its number, which
// stays readable after the list is sorted.
QString StateEntryText(const StateRec& state, int stateNumber);
// The state number of an entry: the value of its last three characters; 0
// for an empty entry.
int StateNumberOfEntry(const QString& entry);

// Part number of a county code: the value of its last three characters after
// trailing blanks are dropped (500 and above mark an evacuation facility).
int CountyCodePart(const QString& countyCode);

struct CountyEntry {
    QString Text;   // what the list shows
    int CountyIdx;  // index into the county table
};
// The entries of the counties of one state, in table order: counties and
// parishes only, or with facilitiesLoaded every entry of the state (then the
// counties of states 8 and 10 read "<name> County").
std::vector<CountyEntry> CountyEntriesForState(std::span<const CountyRec> counties, int stateNumber,
                                               bool facilitiesLoaded);

// The county an entry names within a state: its text without a trailing
// "County" and trailing blanks, compared exactly with the trimmed county names;
// of equal names the last one wins. -1 when none matches.
int FindPickedCounty(std::span<const CountyRec> counties, int stateNumber, const QString& entryText);
