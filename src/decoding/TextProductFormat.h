#pragma once
// Value formatters of the text products: the little field layouts the
// forecast centre's bulletins use (right-aligned numbers, "0900" hours,
// "28.8" latitudes, compass words, gusts rounded to 5 kt).

#include <QDate>
#include <QString>

// Decimal text of a number: one leading blank when zero or positive, "-"
// when negative; whole values without a point (5 -> " 5", 28.06 -> " 28.06").
QString ProductNumberText(double value);

// ProductNumberText right-aligned in width columns and cut on the left when
// wider (123 in 2 columns -> "23", 5 in 2 -> " 5"). width 1..20.
QString NumberField(double value, int width);

// Hour 0..23 as "0000".."2300".
QString ZTimeText(int hour);

// Day of the month of a date as two digits, "01".."31", as the bulletins
// write it in their headers and in "01/0600Z".
QString DayOfMonthText(const QDate& date);

// "SUN".."SAT" of a date; empty for an invalid date.
QString DayOfWeekWord(const QDate& date);

// "JAN".."DEC" of month 1..12; empty otherwise.
QString MonthWord(int month);

// Local hour 0..23 as "12 AM", "9 AM", "12 PM", "5 PM" (no leading blank).
QString LocalTimePhrase(int hour);

// Latitude (degrees, south negative) as its size with one decimal rounded
// half away from zero, no zero before the point, in the last four columns,
// then the hemisphere letter: "25.3N", " 5.3N", "  .4N", "12.5S".
QString LatText(double lat);
// Longitude (degrees west-positive, 0..360; above 180 lies east) likewise in
// five columns with its letter: "100.5W", " 80.0W", 216.7 -> "143.3E"; a
// negative value (east given with a sign) is east too.
QString LonText(double lon);

// Long compass word of a 16-point abbreviation ("NNE" -> "NORTH-NORTHEAST");
// fallback for any other text.
QString CompassWordLong(const QString& abbreviation, const QString& fallback);

// Gust of a wind (knots): the multiple of 5 within 5..190 nearest to 1.2 x
// wind, a tie to the lower (0 -> 5, 100 -> 120, 157 and above -> 190).
int GustKt(int windKt);

// The multiple of 5 nearest to value (0 and up), a tie to the lower: the
// public advisory's winds in mph and km/h (120 kt -> 140 mph, 220 km/h).
int RoundToFive(double value);

// Storm type word: 1 "DEPRESSION" (longDepression: "TROPICAL DEPRESSION"),
// 2 "TROPICAL STORM", 3 "HURRICANE"; empty for other types.
QString StormTypeWord(int stormType, bool longDepression);
