#pragma once
// The printed map: one page holding the map picture across the printable
// width and under it the lines that say what the map shows and how far to
// trust it (or the alternate-track warning).

#include <array>

#include <QString>

#include "output/ReportPrinter.h"

struct StormMapPageInputs {
    int DisplayMode = 1;  // 1..9 as the main window keeps it
    int16_t BriefingMode = 0;
    int16_t PrintInColor = 0;  // -1 colour
    int16_t AltTrackActive = 0;
    int16_t AltTrackKind = 0;
    QString AltTrackPlace;
    QString AdvyIssueTimeText;
    // The map canvas's height / width (its shape); > 0.
    double MapAspect = 0.75;
};

// The four note lines of a display mode (empty texts for modes 8, 9 and others).
std::array<QString, 4> MapNoteLines(int displayMode);

// Lays out the map page on printer (which starts the page at its top): the
// picture as large as the page holds it above its lines, across the
// printable width or, where the page is too short for that, centred.
void LayOutStormMapPage(ReportPrinter& printer, const StormMapPageInputs& in);
