#pragma once
// The calendar periods of many visitors that the special-event criterion
// looks for: the week either side of July 4th, the week either side of Labor
// Day (first Monday of September), the summer between them, and October 20
// to the year's end.

#include <QDate>

struct SpecialPeriod {
    int Level = 3;           // 1 red, 2 yellow, 3 green
    const char* Text = "";   // the answer text of the period
    bool IsSpecial = false;  // false: " not in special calendar periods"
};

// The period of an advisory's local date (an invalid date is in none).
SpecialPeriod SpecialPeriodOf(const QDate& date);
