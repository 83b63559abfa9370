// Watches and warnings of the displayed advisory on the county's or the
// state's stretch of US coast (breakpoint ordinals of area 0).
#include <algorithm>

#include "core/CoreState.h"
#include "core/NumberText.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"

namespace {

// The first level whose rule holds the code's digit, else the last level.
int16_t LevelHoldingDigit(const RiskCriterion& c, int code)
{
    const QString digit = QString::number(code);
    const int n = std::clamp<int>(c.LevelCount, 0, kRiskMaxLevels);
    for (int k = 1; k <= n; ++k)
        if (c.Levels[static_cast<size_t>(k)].Rule.contains(digit))
            return static_cast<int16_t>(k);
    return static_cast<int16_t>(n);
}

}  // namespace

void CountyInWatchWarn(RiskContext& ctx)
{
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    if (!crit) {
        ReportRiskError(ctx, "CountyInWatchWarn");
        DoneFlag(ctx, kCountyInWatchWarnDone) = -1;
        return;
    }
    const QString name = ctx.rp.RPLocationName.toUpper();
    const RiskCoastExtent* row = nullptr;
    for (size_t i = 1; i < ctx.rp.RPCoastExtents.size(); ++i) {
        if (name.contains(ctx.rp.RPCoastExtents[i].Name.toUpper())) {
            row = &ctx.rp.RPCoastExtents[i];
            break;
        }
    }
    int code = 0;
    if (row) {
        const AdvyRec& a = ctx.core.Active();
        int best = 5;
        for (int e = 0; e < kWarnEntryCount; ++e) {
            if (a.WarnArea[e] != 0)
                continue;
            if (a.WarnFrom[e] == 0 || a.WarnTo[e] == 0)
                break;
            const float lo = std::min(a.WarnFrom[e], a.WarnTo[e]);
            const float hi = std::max(a.WarnFrom[e], a.WarnTo[e]);
            const bool reaches = (lo < row->FromBreakpoint && row->FromBreakpoint < hi) ||
                                 (lo < row->ToBreakpoint && row->ToBreakpoint < hi);
            if (reaches && a.WarnType[e] > 0 && a.WarnType[e] < best)
                best = a.WarnType[e];
        }
        code = best == 5 ? 0 : best;
    }
    static const char* kTexts[] = {" None", " Hur Wrng", " Hur Watch", " TS Wrng", " TS Watch"};
    crit->ResultLevel = LevelHoldingDigit(*crit, code);
    crit->ResultText = row ? QLatin1String(kTexts[code]) : QStringLiteral(" N/A");
    DoneFlag(ctx, kCountyInWatchWarnDone) = -1;
}

void StateInWatchWarn(RiskContext& ctx)
{
    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    if (!crit) {
        ReportRiskError(ctx, "StateInWatchWarn");
        DoneFlag(ctx, kStateInWatchWarnDone) = -1;
        return;
    }
    int64_t lo = 10000;
    int64_t hi = 0;
    for (size_t i = 1; i < ctx.rp.RPCoastExtents.size(); ++i) {
        lo = std::min(lo, RoundHalfEven(ctx.rp.RPCoastExtents[i].FromBreakpoint));
        hi = std::max(hi, RoundHalfEven(ctx.rp.RPCoastExtents[i].ToBreakpoint));
    }
    const AdvyRec& a = ctx.core.Active();
    int best = 5;
    for (int e = 0; e < kWarnEntryCount; ++e) {
        if (a.WarnArea[e] != 0)
            continue;
        if (a.WarnFrom[e] == 0 || a.WarnTo[e] == 0)
            break;
        const int from = std::min(a.WarnFrom[e], a.WarnTo[e]);
        const int to = std::max(a.WarnFrom[e], a.WarnTo[e]);
        // Only the ordinals the stretch can hold need testing.
        const int64_t first = std::max<int64_t>(from, lo + 1);
        const int64_t last = std::min<int64_t>(to, hi - 1);
        if (first <= last && a.WarnType[e] > 0 && a.WarnType[e] < best)
            best = a.WarnType[e];
    }
    static const char* kTexts[] = {
        "", " Hurricane Warning", " Hurricane Watch", " Trop Storm Warning", " Trop Storm Watch", " None"};
    crit->ResultLevel = LevelHoldingDigit(*crit, best);
    crit->ResultText = QLatin1String(kTexts[best]);
    DoneFlag(ctx, kStateInWatchWarnDone) = -1;
}
