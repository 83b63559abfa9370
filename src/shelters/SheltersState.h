#pragma once
// What shelter management owns: the shelters of the one loaded county file
// and the editor's place in it, kept for as long as the program runs (the
// editor returns to the file chosen last when it opens again).

#include <cstdint>
#include <vector>

#include <QString>

#include "shelters/ShelterRec.h"

// Room for shelters the editor adds, beyond those loaded.
inline constexpr int kShelterRoom = 300;
// Most shelters one file may hold: the 16-bit count with the room above.
inline constexpr int kMaxShelters = 32467;

struct SheltersState {
    // Elements 0..ShelterCount + room. Element 0 is a spare record (copied
    // over a record a deletion frees, never written); 1..ShelterCount are
    // the shelters in file order; CountyCode and CountyName live in element 1.
    std::vector<ShelterRec> Shelters;
    int16_t ShelterCount = 0;
    int16_t OpenShelterCount = 0;   // open shelters at the last statistics
    int16_t PrintShelterIndex = 0;  // shelter chosen for the status report
    // The loaded file is a sample set (ShelterSetIsSample, decided when it is
    // read): its captions, list titles and printed pages say SAMPLE DATA.
    bool Sample = false;

    // --- the editor's place ---
    int16_t CurrentShelter = 1;  // index into Shelters of the shelter shown, from 1
    bool DataChanged = false;    // edits not yet saved
    QString CurrentFile;         // loaded file name without folder ("FL086.SHL")
    QString LastFile;            // file chosen last; reselected when the editor opens again
    int16_t FileCount = 0;       // entries of the county-file list
    int16_t PrevComboIndex = 0;  // list position selected before the present one
};
