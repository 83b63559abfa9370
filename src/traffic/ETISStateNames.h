#pragma once
// The eighteen states of the ETIS road table's state list: postal code and
// the name the list shows ("TX" "Texas", ..., "SC" "So.Carolina", "ME"
// "Maine"). Lookups compare whole texts exactly, case included.

#include <QString>

struct ETISStateName {
    const char* Code;
    const char* Name;
};

// The table in its order (18 rows).
const ETISStateName* ETISStateNamesBegin();
const ETISStateName* ETISStateNamesEnd();
// Code of a listed name, or empty when the name is not in the table.
QString ETISStateCodeOf(const QString& name);
// Name of a code, or empty when the code is not in the table.
QString ETISStateNameOf(const QString& code);
