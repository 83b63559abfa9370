#pragma once
// Date and hour texts of the risk-profile answers and of the county
// decision-time list, and the whole-hour date arithmetic they rest on.
//
// Date-times are the core's local times: QDateTime values whose Qt::UTC spec
// only means "no further zone applied" (see core/TimeBase.h).

#include <QDateTime>
#include <QString>

// start plus hours whole hours (negative goes back); invalid stays invalid.
QDateTime AddHoursToDate(const QDateTime& start, int hours);

// Hour words of a clock hour 0..23: "Mid " (0), "noon " (12), " 9 AM " (1..11),
// " 3 PM " (13..23); empty outside 0..23.
QString RiskHourWords(int hour);

// "mm/dd/yy" followed directly by the hour words: "09/14/05 3 PM ",
// "09/14/05noon ", "09/14/05Mid ". Empty for an invalid time.
QString RiskAnswerDateTime(const QDateTime& t);

// List time stamp "mm/dd/yy hhZ": two-digit hour and the first letter of the
// zone label ("09/14/05 15E"); no letter when the label is empty.
QString RiskListStamp(const QDateTime& t, const QString& zoneLabel);

// "Sun".."Sat" of a date; empty for an invalid one.
QString RiskDayName(const QDateTime& t);

// Weekday Sunday = 1 .. Saturday = 7; 0 for an invalid date.
int RiskWeekday(const QDateTime& t);

// Text cut or blank-padded on the right to width characters.
QString RiskFixedWidth(const QString& text, int width);
