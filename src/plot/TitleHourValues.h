#pragma once
// The values of one forecast hour of the shown advisory, as the main window's
// title panel shows them; the map drawing computes them from its hourly
// arrays (or interpolates them where it has none).

#include <QDateTime>
#include <QString>

// The values of one forecast hour that the panel shows.
struct TitleHourValues {
    QDateTime LocalTime;  // local date and time of the hour (only the wall-clock fields are read)
    QString TZLabel;      // zone label of the hour ("EDT"); its first character is shown
    int UtcHour = 0;      // 0..23
    float Lat = 0.0f;     // degrees, south negative
    float Lon = 0.0f;     // degrees west-positive 0..360; above 180 an east longitude
    int MaxWind = 0;      // knots
    float Speed = 0.0f;   // forward speed, knots
};
