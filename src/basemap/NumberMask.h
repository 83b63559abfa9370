#pragma once
// Numbers shown through digit masks, as the map captions and the tool
// windows show them: "#" prints a digit only where it is significant, "0"
// always prints one, and the point of a mask with one is always printed.
// So 80 under "###.##" is "80.", 0.5 is ".5", 0 under "#####" is empty and
// 27.25 under "##.#" is "27.3" (halves away from zero).

#include <QString>

QString FormatNumberMask(double value, const QString& mask);

// A west-positive longitude (0..360) as the map shows it: "###.##" then "W",
// or, above 180, 360 - longitude under "###.##" then "E".
QString FormatLonMask(double lonWestPositive);
