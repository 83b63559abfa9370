#pragma once
// The one table from a criterion keyword (trimmed, upper-cased) to its
// procedure, shared by the group page's dispatcher and the summary's.

#include <QString>

struct RiskContext;

using RiskProcedure = void (*)(RiskContext&);

struct RiskKeywordEntry {
    const char* keyword;      // upper case, as the definition file names it
    RiskProcedure procedure;  // never null
    int doneFlag;  // index into RPDoneFlags (1..48, RiskDoneFlagIds.h); 0 for a procedure that runs on every call
};

// The entry of keyword (compared trimmed and upper-cased); nullptr when the
// keyword names no procedure.
const RiskKeywordEntry* FindRiskKeyword(const QString& keyword);

// The entries in table order, for walking the whole table (0..count-1).
int RiskKeywordCount();
const RiskKeywordEntry* RiskKeywordAt(int i);
