#pragma once
// The watches and warnings of Katrina 2005 advisory 26 as its text names
// them, put on the displayed advisory by breakpoint name (the storm file of
// the program folder may be stored without them). Needs the reference
// tables loaded. Returns false when a breakpoint is not in the table.

#include <QString>

#include "state/ProgramState.h"

inline bool SetKatrina26Warnings(ProgramState& state)
{
    struct Named {
        int type;
        const char* from;
        const char* to;
    };
    static const Named kEntries[] = {
        {1, "MORGAN CITY LA", "ALABAMA/FLORIDA BORDER"}, {3, "ALABAMA/FLORIDA BORDER", "DESTIN FL"},
        {2, "ALABAMA/FLORIDA BORDER", "DESTIN FL"},      {3, "MORGAN CITY LA", "INTRACOASTAL CITY LA"},
        {2, "MORGAN CITY LA", "INTRACOASTAL CITY LA"},   {3, "DESTIN FL", "INDIAN PASS FL"},
        {3, "INTRACOASTAL CITY LA", "CAMERON LA"},
    };
    const auto& w = state.core.Tables.WarnPoints;
    const auto find = [&w](const char* name) {
        for (int i = 1; i < static_cast<int>(w.size()); ++i)
            if (w[i].Name.trimmed() == QLatin1String(name))
                return i;
        return 0;
    };
    const auto ordinal = [&w](int idx) {
        int n = 0;
        for (int i = 1; i <= idx; ++i)
            n += w[i].Area == w[idx].Area;
        return n;
    };
    AdvyRec& a = state.core.AdvyRecs[state.core.ActiveAdvy];
    int k = 0;
    for (const Named& e : kEntries) {
        const int f = find(e.from), t = find(e.to);
        if (f == 0 || t == 0)
            return false;
        a.WarnType[k] = static_cast<int16_t>(e.type);
        a.WarnFrom[k] = static_cast<int16_t>(ordinal(f));
        a.WarnTo[k] = static_cast<int16_t>(ordinal(t));
        a.WarnArea[k] = w[f].Area;
        ++k;
    }
    if (k < static_cast<int>(a.WarnType.size()))
        a.WarnType[k] = 0;
    return true;
}
