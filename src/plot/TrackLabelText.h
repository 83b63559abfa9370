#pragma once
// Texts of the track labels: which pieces a label shows and how each reads.
// Pure functions; the label layer places and prints them.

#include <QDateTime>
#include <QString>

#include "core/AdvyRec.h"
#include "plot/LabelSettings.h"

// Year of an advisory's own date. The record carries its four-digit year;
// a record without one (0 or out of range) takes the storm's first-advisory
// year, plus one when its month lies before the first advisory's month (a
// storm running into January).
int AdvisoryYear(const AdvyRec& advy, const AdvyRec& firstAdvy);

// US daylight time at a UTC time, by the rule in force for its year (the
// program core's time base: 2007 on, second Sunday of March to first Sunday
// of November; before, first Sunday of April to last Sunday of October; both
// at 06:00 UTC). False for an invalid time.
bool IsUsDaylightUtc(const QDateTime& utc);

// Local time of advisory time + hoursAfter: the UTC date of the advisory in
// `year`, its hour, plus hoursAfter (0..120), plus dstOffset hours in daylight
// time or stdOffset hours otherwise (offsets are the hours added to UTC, e.g.
// -5 and -4 for Eastern). The result carries the local wall time in UTC spec.
// Invalid when the advisory date does not exist.
QDateTime LabelLocalTime(const AdvyRec& advy, int year, int hoursAfter, int stdOffset, int dstOffset);

// The pieces, each empty when its flag is not exactly -1.
QString LabelAdvyNumPiece(int advyNumber, int advyKind);  // "#07A ", "#105 "
QString LabelDatePiece(const QDateTime& local);           // "09/14/04 "
QString LabelTimePiece(int hour);                         // "Mid ", "noon ", " 5 AM ", " 1 PM "
QString LabelDayOfWeekPiece(const QDateTime& local);      // " Tue "
QString LabelWindPiece(int windKt, bool inKnots);         // "115mph ", "kts " at 0 kt
QString LabelCategoryPiece(int windKt);                   // "(3) "
QString LabelPressurePiece(int pressureMb);               // " 950mb"
QString LabelSpeedPiece(double speedKt);                  // "Movg 9mph", "Movg mph" when it rounds to 0

// Label of an advisory's own position: every piece the settings ask for.
QString AdvyPositionLabelText(const AdvyRec& advy, const QDateTime& local, const LabelSettings& s);
// Label of a forecast hour: date, time, day, wind, category, forward speed.
QString ForecastLabelText(const QDateTime& local, int windKt, double speedKt, const LabelSettings& s);
