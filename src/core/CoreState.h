#pragma once
// What the program core owns: the loaded storm's advisory records, the
// program folder, the active basin and its parameters, the settings of the
// settings files, the hourly times of the displayed advisory and the
// reference tables.

#include <array>
#include <vector>

#include <QString>

#include "core/AdvyRec.h"
#include "core/Basin.h"
#include "core/ReferenceTables.h"
#include "core/Settings.h"
#include "core/TimeBase.h"

struct CoreState {
    QString AppDir;  // the program folder (absolute)

    // Advisories of the loaded storm at 1..AdvyCount; element 0 stays zero.
    std::vector<AdvyRec> AdvyRecs = std::vector<AdvyRec>(kMaxAdvys + 1);
    int AdvyCount = 0;   // 0..150
    int ActiveAdvy = 0;  // 1..AdvyCount, 0 with no advisory
    // The working copy that manual entry and the exercise wizard edit and
    // WriteStormFile writes (1..AdvyCount).
    std::vector<AdvyRec> EditAdvys = std::vector<AdvyRec>(kMaxAdvys + 1);

    // Real path of the loaded storm file (resolved, blanks removed); compare
    // with PathCompareKey. Empty before the first load.
    QString ActiveStormFile;
    int ActiveBasin = 1;  // 1 Atl, 2 EPac, 3 CPac, 4 WPac, 5 SPac
    BasinParams Basin;    // what SetBasinParameters applied

    // -1 when the latest advisory has +96 h and +120 h points.
    int16_t FourDayMode = 0;
    // -1 when the track is used and drawn to 120 h (toggled by the menu).
    int16_t FiveDayMode = 0;

    ProgramSettings Settings;  // every value of the settings files
    TimeBase Time;             // hourly times of the displayed advisory
    ReferenceTables Tables;    // problocs.dat and warnloc2.dat

    const AdvyRec& Active() const { return AdvyRecs[ActiveAdvy >= 0 && ActiveAdvy <= kMaxAdvys ? ActiveAdvy : 0]; }
};
