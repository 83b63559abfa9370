/*
 * Keeps one fixed table of state codes and names and searches it from the top in either direction.
 * The road table uses it to turn a chosen name into the code it filters by, and the state list to
 * turn codes into names.
 */
#include "traffic/ETISStateNames.h"

#include <iterator>

namespace {

// Codes and names must each stay unique, since a lookup stops at the first match.
const ETISStateName kStates[] = {
    {"TX", "Texas"},         {"LA", "Louisiana"},   {"MS", "Mississippi"}, {"AL", "Alabama"},
    {"GA", "Georgia"},       {"FL", "Florida"},     {"SC", "So.Carolina"}, {"NC", "No.Carolina"},
    {"VA", "Virginia"},      {"MD", "Maryland"},    {"DE", "Delaware"},    {"NJ", "NewJersey"},
    {"NY", "New York"},      {"CT", "Connecticut"}, {"RI", "Rhode Isl."},  {"MA", "Massachusetts"},
    {"NH", "New Hampshire"}, {"ME", "Maine"},
};

}  // namespace

const ETISStateName* ETISStateNamesBegin()
{
    return std::begin(kStates);
}

const ETISStateName* ETISStateNamesEnd()
{
    return std::end(kStates);
}

QString ETISStateCodeOf(const QString& name)
{
    for (const ETISStateName& s : kStates)
        if (name == QLatin1String(s.Name))
            return QLatin1String(s.Code);
    return {};
}

QString ETISStateNameOf(const QString& code)
{
    for (const ETISStateName& s : kStates)
        if (code == QLatin1String(s.Code))
            return QLatin1String(s.Name);
    return {};
}
