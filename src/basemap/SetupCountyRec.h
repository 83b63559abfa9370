#pragma once
// The setup window's working copy of the local-county choice, one entry per
// county of the county table (same index).

#include <cstdint>

#include <QString>

struct SetupCountyRec {
    int16_t StateIdx = 0;  // index into States
    QString CountyName;    // 20 characters, blank-padded
    int16_t Selected = 0;  // -1 = chosen as local
    QString CountyCode;    // 5 characters
};
