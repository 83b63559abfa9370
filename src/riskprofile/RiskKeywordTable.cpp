#include "riskprofile/RiskKeywordTable.h"

const RiskKeywordEntry* FindRiskKeyword(const QString& keyword)
{
    (void)keyword;
    return nullptr;
}
