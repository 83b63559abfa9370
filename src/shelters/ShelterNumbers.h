#pragma once
// Numbers of the shelter fields and the texts computed from them.

#include <cstdint>
#include <optional>

#include <QString>

// The number a field's text begins with: blanks are skipped wherever they
// stand ("1 200" is 1200), then an optional sign, digits, one decimal point
// and an exponent; 0 when no number leads. NUL characters end the number (an
// empty field reads 0); a number too large for a double reads 0.
double ShelterVal(const QString& text);

// Plain form: no padding ("12", "12.5", "-3").
QString ShelterPlainNum(double value);
// Blank-led form: one blank before a number that is not negative (" 12", "-3").
QString ShelterBlankLedNum(double value);

// Percent full of population in capacity (persons), rounded to the nearest
// integer with halves to the even neighbour. Only defined for capacity > 0;
// nullopt when capacity is not above 0 or the result falls outside the
// 16-bit range -32768..32767 (the caller reports that in its own words).
std::optional<int16_t> PercentFull(double population, double capacity);
// True when the percent falls outside the 16-bit range (capacity > 0).
bool PercentOutOfRange(double population, double capacity);
