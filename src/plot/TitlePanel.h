#pragma once
// The " Current Display" panel beside the storm plot as texts: what the map
// shows (advisory, local time of the shown hour, position, wind, movement),
// built from the shown advisory and the hourly arrays of the shown hour.

#include <array>
#include <optional>
#include "core/NumberText.h"

#include <QDateTime>
#include <QString>

#include "core/AdvyRec.h"
#include "plot/TitleHourValues.h"

struct TitleInputs {
    int DisplayMode = 1;  // 8 yearly plot, 9 historical tracks, else the advisory display
    int ActiveAdvy = 0;   // 1..AdvyCount
    int AdvyCount = 0;
    AdvyRec Advy;            // the shown advisory (name, kind, number, movement speed)
    int DisplayHour = 0;     // 0..120
    TitleHourValues Hour;    // values of DisplayHour
    int YearlyPlotYear = 0;  // yearly plot only
    int YearlyStormCount = 0;
    int YearlyMajorCount = 0;
};

struct TitleTexts {
    QString FrameCaption;           // caption of the " Current Display" frame
    std::array<QString, 7> Labels;  // AdvisoryTxt1..AdvisoryTxt7 at 0..6
    // Set only in the advisory display; otherwise the previous values stay.
    std::optional<QString> AdvyDateTimeText;
    std::optional<QString> AdvyIssueTimeText;    // only at hour 0
    std::optional<QString> FloatingMoveCaption;  // caption of the floating move bar's frame
};

struct ProgramState;

// The inputs for the advisory and hour ps shows, all but the hour's values
// (Hour), which come from the hourly arrays of whoever draws the map.
TitleInputs TitleInputsOf(const ProgramState& ps);

// Fails (nullopt, reason in *error) for an hour outside 0..120.
std::optional<TitleTexts> BuildTitleTexts(const TitleInputs& in, QString* error = nullptr);

// Number forms of the panel.
QString FormatHundredths(double v);  // "###.00": 0.5 -> ".50", 25.3 -> "25.30"
QString FormatWhole(int value);      // "###": 0 -> "", else the digits
// Saffir-Simpson category 0..5 from the wind in knots (mph = kt x 1.1508 rounded).
int SaffirSimpsonCategoryOf(int knots);
// Knots x 1.1508 rounded to the nearest 5 mph (of two equally near, the lower).
int KtToRoundedMphOf(int knots);
