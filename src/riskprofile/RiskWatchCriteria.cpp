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
    const RiskCoastExtent* row = nullptr;
    for (size_t i = 1; i < ctx.rp.RPCoastExtents.size(); ++i) {
        if (SameLocationName(ctx.rp.RPCoastExtents[i].Name, ctx.rp.RPLocationName)) {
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
            const float first = std::min(row->FromBreakpoint, row->ToBreakpoint);
            const float last = std::max(row->FromBreakpoint, row->ToBreakpoint);
            // An end of the county's stretch inside the warned span, or the
            // whole span inside the stretch (a warning for part of a long
            // county coast). Spans that only touch at a breakpoint do not
            // reach, nor does a span of one breakpoint.
            const bool reaches =
                (lo < first && first < hi) || (lo < last && last < hi) || (lo < hi && first <= lo && hi <= last);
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
