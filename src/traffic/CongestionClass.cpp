/*
 * Sorts a congestion code into its class by fixed ranges and derives the word from that class, so
 * word and class cannot disagree.
 */
#include "traffic/CongestionClass.h"

CongestionClass CongestionClassOf(int code)
{
    // Both ends of a range belong to it and the ranges meet without gaps: 16 is still Heavy, 17
    // already Extreme.
    if (code == 0)
        return CongestionClass::None;
    if (code >= 1 && code <= 4)
        return CongestionClass::Light;
    if (code >= 5 && code <= 8)
        return CongestionClass::Moderate;
    if (code >= 9 && code <= 16)
        return CongestionClass::Heavy;
    if (code >= 17 && code <= 250)
        return CongestionClass::Extreme;
    if (code >= 251 && code <= 1000)
        return CongestionClass::Closed;
    return CongestionClass::Unclassed;
}

QString CongestionWord(int code)
{
    // There is no default label, so a compiler that checks enum switches can point out a class
    // added without a word.
    switch (CongestionClassOf(code)) {
        case CongestionClass::None:
            return QStringLiteral("None");
        case CongestionClass::Light:
            return QStringLiteral("Light");
        case CongestionClass::Moderate:
            return QStringLiteral("Moderate");
        case CongestionClass::Heavy:
            return QStringLiteral("Heavy");
        case CongestionClass::Extreme:
            return QStringLiteral("Extreme");
        case CongestionClass::Closed:
            return QStringLiteral("Closed");
        case CongestionClass::Unclassed:
            break;
    }
    return {};
}
