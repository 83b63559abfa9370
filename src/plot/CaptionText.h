#pragma once
// Texts of the single-track caption band and its wind legend.

#include <array>

#include <QString>

#include "core/ItemReader.h"  // TrimRight of the fixed-width texts

// "NHC" for basins 1 and 2, "CPHC" for 3, "JTWC" for 4 and 5 (and any other
// code, which the program treats as the Atlantic: "NHC").
QString ForecastAgencyFor(int basin);

// What the caption band holds.
struct SingleTrackCaption {
    QString Text;               // the caption printed at the band's left
    bool WindLegend = false;    // the three wind-colour items follow
    bool NoRangesNote = false;  // "NO WIND RANGES FORECAST after 72 hours" follows
};

struct CaptionInputs {
    QString StormName;  // name of the displayed advisory (trailing blanks trimmed here)
    int AdvyNumber = 0;
    int Basin = 1;
    int AltTrackActive = 0;   // -1: a What-If alternate track is shown
    int AltTrackKind = 0;     // 1 left, 2 right, 3 direct hit
    QString DirectHitState;   // postal code of the direct-hit county's state
    QString DirectHitCounty;  // its name, the full fixed 20 characters
    bool FiveDayMode = false;
    int DisplayHour = 0;
    // The actual track after the shown advisory (older advisories) is drawn.
    bool ActualTrackAhead = false;
};
SingleTrackCaption BuildSingleTrackCaption(const CaptionInputs& in);

inline const QString kNoWindRangesNote = QStringLiteral("NO WIND RANGES FORECAST after 72 hours");
// Legend texts of the 34, 50 and 64-kt wind colours.
inline const std::array<QString, 3> kWindLegendTexts{QStringLiteral(">34Kt(39mph)"), QStringLiteral(">50Kt(58mph)"),
                                                     QStringLiteral(">64kt(74mph)")};
