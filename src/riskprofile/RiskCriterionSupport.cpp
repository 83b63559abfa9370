#include "riskprofile/RiskCriterionSupport.h"

#include "core/NumberText.h"
#include "core/Reporter.h"

RiskCriterion* CurrentRiskCriterion(RiskContext& ctx, bool local)
{
    auto& table = local ? ctx.rp.RPLocalCriteria : ctx.rp.RPStateCriteria;
    return table.Find(ctx.rp.RPCurrentGroup, ctx.rp.RPCurrentCriterion);
}

bool IsLocalMode(const RiskContext& ctx)
{
    return ctx.rp.RPMode == QLatin1String("Local");
}

RiskCriterion* ModeRiskCriterion(RiskContext& ctx)
{
    return CurrentRiskCriterion(ctx, IsLocalMode(ctx));
}

bool KeywordIs(const RiskCriterion& criterion, const char* keyword)
{
    return criterion.Keyword.trimmed().toUpper() == QLatin1String(keyword);
}

void RunCriterionForKeyword(RiskContext& ctx, const RiskCriteriaTable& table, const char* keyword,
                            void (*procedure)(RiskContext&), RiskDoneFlagId flag)
{
    const int16_t savedGroup = ctx.rp.RPCurrentGroup;
    const int16_t savedCriterion = ctx.rp.RPCurrentCriterion;
    // The table may be replaced by nothing while this runs, but its shape is
    // read afresh on every step so no stale index is used.
    for (int g = 1; g < static_cast<int>(table.Groups.size()); ++g) {
        for (int c = 1; c < static_cast<int>(table.Groups[static_cast<size_t>(g)].Criteria.size()); ++c) {
            if (!KeywordIs(table.Groups[static_cast<size_t>(g)].Criteria[static_cast<size_t>(c)], keyword))
                continue;
            ctx.rp.RPCurrentGroup = static_cast<int16_t>(g);
            ctx.rp.RPCurrentCriterion = static_cast<int16_t>(c);
            if (flag == kNoDoneFlag || DoneFlag(ctx, flag) == 0)
                procedure(ctx);
            ctx.rp.RPCurrentGroup = savedGroup;
            ctx.rp.RPCurrentCriterion = savedCriterion;
        }
    }
}

RiskCriterion* FindCriterionByKeyword(RiskCriteriaTable& table, const char* keyword)
{
    for (size_t g = 1; g < table.Groups.size(); ++g)
        for (size_t c = 1; c < table.Groups[g].Criteria.size(); ++c)
            if (KeywordIs(table.Groups[g].Criteria[c], keyword))
                return &table.Groups[g].Criteria[c];
    return nullptr;
}

void ReportRiskError(RiskContext& ctx, const char* routine)
{
    ctx.reporter.Message(QStringLiteral("error in risk profile routine ") + QLatin1String(routine), MsgIcon::None);
}

QString RiskPlainNumber(double value)
{
    QString s = ShortNumber(value);
    if (s.startsWith(QLatin1Char('.')))
        s.prepend(QLatin1Char('0'));
    else if (s.startsWith(QLatin1String("-.")))
        s.insert(1, QLatin1Char('0'));
    return s;
}

QString RiskPaddedNumber(double value)
{
    return SignedNumText(value);
}
