#pragma once
// Number texts and rounding as the stored files and captions use them.

#include <cstdint>

#include <QString>

// A real stored into an integer: nearest integer, an exact half to the even
// neighbour (42.5 -> 42, 43.5 -> 44). Values beyond the 64-bit range
// saturate at its ends (1e30 -> INT64_MAX, -1e30 -> INT64_MIN); NaN and
// infinities give 0.
int64_t RoundHalfEven(double value);
// The same, clamped to the 16-bit range (1e30 -> 32767, -1e30 -> -32768).
int16_t RoundToInt16(double value);

// Shortest decimal form of a number: no blanks, '.' as decimal point, no
// trailing zeros, no leading zero before the point (0.5 -> ".5", -0.25 -> "-.25"),
// up to 7 significant digits (single precision) or 15 (double).
QString ShortNumber(double value, int significantDigits = 7);

// Signed number text: one leading blank when not negative, then ShortNumber
// (5 -> " 5", -5 -> "-5", 27.5 -> " 27.5").
QString SignedNumText(double value, int significantDigits = 7);

// Number of a written record ("W" lines): ShortNumber, but a leading zero kept
// before the point is not written either ("27.5", "-55", ".5").
QString WrittenNumber(double value, int significantDigits = 7);

// The last two digits of a whole number with a leading zero: 9 -> "09", 105 -> "05".
QString TwoDigit(int value);

// Leading number of a text as the legacy Val() reads it: blanks skipped,
// optional sign, digits and one '.', an optional exponent; stops at the first
// other character; 0 when nothing numeric leads.
double LegacyVal(const QString& text);
