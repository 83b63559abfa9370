#pragma once
// Number forms the map texts use.

#include <QString>

// A whole number under a digit mask such as "###": its digits without
// leading zeros, nothing at all for 0.
QString DigitMask(int value);
