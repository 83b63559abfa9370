#pragma once
// What the program core owns: the loaded storm's advisory records, the
// program folder, the active basin. Settings, time base and reference tables
// add their own members here as they are built.

#include <array>
#include <vector>

#include <QString>

#include "core/AdvyRec.h"

struct CoreState {
    QString AppDir;                       // the program folder (absolute)

    // Advisories of the loaded storm at 1..AdvyCount; element 0 stays zero.
    std::vector<AdvyRec> AdvyRecs = std::vector<AdvyRec>(kMaxAdvys + 1);
    int AdvyCount = 0;                    // 0..150
    int ActiveAdvy = 0;                   // 1..AdvyCount, 0 with no advisory
    std::vector<AdvyRec> EditAdvys = std::vector<AdvyRec>(kMaxAdvys + 1);

    QString ActiveStormFile;              // real path of the loaded storm file
    int ActiveBasin = 1;                  // 1 Atl, 2 EPac, 3 CPac, 4 WPac, 5 SPac

    const AdvyRec& Active() const { return AdvyRecs[ActiveAdvy >= 0 && ActiveAdvy <= kMaxAdvys ? ActiveAdvy : 0]; }
};
