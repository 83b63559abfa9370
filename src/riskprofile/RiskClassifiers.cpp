/*
 * Rates a value or a change against the rule texts of a criterion's levels and stores the level
 * and an answer text in the current row. The four entry points only choose the profile and the
 * routine name for error messages, and the shared helpers do the rest. Rules are tried from level
 * 1 upward, so their order in the table decides which level wins when several hold.
 */
#include "riskprofile/RiskClassifiers.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/NumberText.h"
#include "riskprofile/RiskCriterionSupport.h"

namespace {

// The threshold written after the operator at pos (length len): the whole
// number that follows ("<1000" is 1000, "<2.5" is 2.5); nullopt when it
// leaves the 16-bit range the rules are written for.
std::optional<float> Threshold(const QString& rule, qsizetype pos, int len)
{
    const double v = LegacyVal(rule.mid(pos + len));
    // The finite test is needed because comparisons with NaN are false and would let it through.
    if (!std::isfinite(v) || v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<float>(v);
}

// Whether value satisfies rule; nullopt for a threshold out of range.
std::optional<bool> AmountRuleHolds(const QString& rule, float value)
{
    // A rule may hold one upper and one lower bound, and then both must be met: ">=10 <20" accepts
    // 15 but not 20.
    const qsizetype lt = rule.indexOf(QLatin1Char('<'));
    const qsizetype gt = rule.indexOf(QLatin1Char('>'));
    const qsizetype le = rule.indexOf(QLatin1String("<="));
    const qsizetype ge = rule.indexOf(QLatin1String(">="));
    if (lt < 0 && gt < 0)
        return false;  // no operator: never matches ("<=" holds "<" too)
    bool holds = true;
    // The two-character operator is tested first because the search for "<" finds "<=" as well,
    // and skipping one character would leave "=" in front of the number.
    if (le >= 0) {
        auto t = Threshold(rule, le, 2);
        if (!t)
            return std::nullopt;
        holds = holds && value <= *t;
    } else if (lt >= 0) {
        auto t = Threshold(rule, lt, 1);
        if (!t)
            return std::nullopt;
        holds = holds && value < *t;
    }
    if (ge >= 0) {
        auto t = Threshold(rule, ge, 2);
        if (!t)
            return std::nullopt;
        holds = holds && value >= *t;
    } else if (gt >= 0) {
        auto t = Threshold(rule, gt, 1);
        if (!t)
            return std::nullopt;
        holds = holds && value > *t;
    }
    return holds;
}

void Amount(RiskContext& ctx, float value, bool local, const char* routine)
{
    RiskCriterion* c = CurrentRiskCriterion(ctx, local);
    bool ok = true;
    const int level = c ? AmountLevel(*c, value, &ok) : 0;
    // On a missing row or an unusable threshold the row keeps its old level and text, and only the
    // error is reported.
    if (!c || !ok) {
        ReportRiskError(ctx, routine);
        return;
    }
    c->ResultLevel = static_cast<int16_t>(level);
    c->ResultText = RiskPlainNumber(value);
}

void Difference(RiskContext& ctx, float change, bool local, const char* routine)
{
    RiskCriterion* c = CurrentRiskCriterion(ctx, local);
    if (!c) {
        ReportRiskError(ctx, routine);
        return;
    }
    c->ResultLevel = static_cast<int16_t>(DifferenceLevel(*c, change));
    c->ResultText = change > 0   ? QStringLiteral("Increase")
                    : change < 0 ? QStringLiteral("Decrease")
                                 : QStringLiteral("No Change");
}

}  // namespace

// A result of 0 can mean no levels or a bad threshold, and only ok tells them apart. With the
// rules "<12", "<24" and ">=24" a value of 18 fails the first and gets level 2. A bad threshold
// matters only if no earlier rule held, since the scan stops at the first match.
int AmountLevel(const RiskCriterion& criterion, float value, bool* ok)
{
    if (ok)
        *ok = true;
    // The count is limited to the size of the level array, whose entries are used from 1, so a
    // wrong count cannot index past its end.
    const int n = std::clamp<int>(criterion.LevelCount, 0, kRiskMaxLevels);
    for (int l = 1; l <= n; ++l) {
        auto holds = AmountRuleHolds(criterion.Levels[static_cast<size_t>(l)].Rule, value);
        if (!holds) {
            if (ok)
                *ok = false;
            return 0;
        }
        if (*holds)
            return l;
    }
    return n;
}

int DifferenceLevel(const RiskCriterion& criterion, float change)
{
    const int n = std::clamp<int>(criterion.LevelCount, 0, kRiskMaxLevels);
    for (int l = 1; l <= n; ++l) {
        const QString& rule = criterion.Levels[static_cast<size_t>(l)].Rule;
        // Each sign is looked for separately, so "<=" covers both a decrease and no change.
        // Numbers in the rule are ignored, and so no threshold error can arise here.
        if ((rule.contains(QLatin1Char('<')) && change < 0) || (rule.contains(QLatin1Char('>')) && change > 0) ||
            (rule.contains(QLatin1Char('=')) && change == 0))
            return l;
    }
    return n;
}

void GetAmountCategory(RiskContext& ctx, float value)
{
    Amount(ctx, value, true, "GetAmountCategory");
}
void GetAmountCategoryState(RiskContext& ctx, float value)
{
    Amount(ctx, value, false, "GetAmountCategoryState");
}
void GetDifferenceCategory(RiskContext& ctx, float change)
{
    Difference(ctx, change, true, "GetDifferenceCategory");
}
void GetDifferenceCategoryState(RiskContext& ctx, float change)
{
    // The state twin names the same routine in its message as the county twin.
    Difference(ctx, change, false, "GetDifferenceCategory");
}
