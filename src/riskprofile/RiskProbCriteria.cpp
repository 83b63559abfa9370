// Strike probabilities of the displayed advisory (and the one before it) at
// the probability sites a location is tied to.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/CoreState.h"
#include "core/NumberText.h"
#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskProbability.h"
#include "track/TrackGeometry.h"
#include "track/TrackState.h"

namespace {

// The first row with the chosen location's whole name; row 0 is not looked at. The county
// procedures answer N/A when there is none.
const RiskProbLoc* CountyProbRow(const RiskContext& ctx)
{
    for (size_t i = 1; i < ctx.rp.RPProbLocs.size(); ++i)
        if (SameLocationName(ctx.rp.RPProbLocs[i].Name, ctx.rp.RPLocationName))
            return &ctx.rp.RPProbLocs[i];
    return nullptr;
}

// Advisories count from 1, so the index before the first one, 0, is refused. Both the count and
// the vector's size are tested, because the index is used on the vector directly.
bool AdvyIndexOk(const CoreState& core, int i)
{
    return i >= 1 && i <= core.AdvyCount && i < static_cast<int>(core.AdvyRecs.size());
}

// The highest weighted probability over every row; row (when given) the first with it.
int BestProbability(const RiskContext& ctx, const AdvyRec& advy, int16_t* row)
{
    // Starting from 0 with a strict comparison keeps the earlier row on a tie: 20, 35, 35 gives
    // row 2. When no row is above 0, the caller's row number is left as it was.
    int best = 0;
    for (size_t i = 1; i < ctx.rp.RPProbLocs.size(); ++i) {
        const int p = WeightedProbability(ctx.rp.RPProbLocs[i], advy);
        if (p > best) {
            best = p;
            if (row)
                *row = static_cast<int16_t>(i);
        }
    }
    return best;
}

// The answer where the advisory (or, for a change, the one before it) was
// issued without probabilities: nothing to rate.
void WriteNoProbabilities(RiskCriterion& crit, bool earlier)
{
    crit.ResultLevel = 3;
    crit.ResultText = earlier ? QStringLiteral(" No earlier probabilities") : QStringLiteral(" No probabilities");
}

// Classes 3 and 4 share level 3 and differ in the text alone. Class 0, which stands for no usable
// site or row, is written like class 4.
void WriteClass(RiskCriterion& crit, int cls)
{
    switch (cls) {
        case 1:
            crit.ResultText = QStringLiteral(" Red =Very High");
            crit.ResultLevel = 1;
            break;
        case 2:
            crit.ResultText = QStringLiteral(" Yellow =High");
            crit.ResultLevel = 2;
            break;
        case 3:
            crit.ResultText = QStringLiteral(" Blue =Medium");
            crit.ResultLevel = 3;
            break;
        default:
            crit.ResultText = QStringLiteral(" White =Low");
            crit.ResultLevel = 3;
            break;
    }
}

// Copies the site positions into arrays with the same 1-based numbering, so that
// RelativeProbabilities needs no context. The storm's place is the track's hour 0, and top
// receives the highest value of all sites.
std::array<int, kProbSiteCount + 1> RelativeOfActive(const RiskContext& ctx, int* top)
{
    std::array<float, kProbSiteCount + 1> lat{};
    std::array<float, kProbSiteCount + 1> lon{};
    for (int s = 1; s <= kProbSiteCount; ++s) {
        lat[static_cast<size_t>(s)] = ctx.core.Tables.ProbSites[static_cast<size_t>(s)].Lat;
        lon[static_cast<size_t>(s)] = ctx.core.Tables.ProbSites[static_cast<size_t>(s)].Lon;
    }
    return RelativeProbabilities(ctx.core.Active(), lat, lon, ctx.track.HourlyLat[0], ctx.track.HourlyLon[0],
                                 ctx.track.HourlySpeed, top);
}

}  // namespace

bool HasStrikeProbabilities(const AdvyRec& advy)
{
    // The first site alone carries the mark: 101 cannot be a percentage, so it cannot be mistaken
    // for a real probability. Callers test this before weighting, or the mark would be counted as
    // a probability.
    return advy.Probs[1] != 101;
}

// The highest probability to be expected h hours ahead, in straight pieces through 100 at hour 0,
// 60 at 12, 35 at 24, 20 at 36, 13 at 48 and 11 at 60. Neighbouring pieces meet at these hours;
// hour 32 gives 1.25 * 4 + 20 = 25. The result is never below 10, so it can be divided by.
int MaxProbByLeadHour(int h)
{
    double v;
    if (h <= 0)
        return 100;
    if (h <= 12)
        v = 40.0f / 12.0f * (12 - h) + 60;
    else if (h <= 24)
        v = 25.0f / 12.0f * (24 - h) + 35;
    else if (h <= 36)
        v = 15.0f / 12.0f * (36 - h) + 20;
    else if (h <= 48)
        v = 7.0f / 12.0f * (48 - h) + 13;
    else if (h <= 60)
        v = 2.0f / 12.0f * (60 - h) + 11;
    else
        return 10;
    return static_cast<int>(RoundHalfEven(static_cast<float>(v)));
}

// Mixes the probabilities of the row's two sites by PercentB: with 25, and 40 at SiteA and 20 at
// SiteB, the result is 30 + 5 = 35.
int WeightedProbability(const RiskProbLoc& row, const AdvyRec& advy)
{
    // Site numbers are held as floats and rounded to an index. One outside the table counts as
    // probability 0, yet its weight is not passed to the other site.
    const auto prob = [&](float site) {
        const int64_t s = RoundHalfEven(site);
        return (s >= 1 && s <= kProbSiteCount) ? advy.Probs[static_cast<size_t>(s)] : 0;
    };
    const float wa = (100.0f - row.PercentB) / 100.0f;
    const float wb = row.PercentB / 100.0f;
    return static_cast<int>(RoundHalfEven(static_cast<float>(prob(row.SiteA) * wa + prob(row.SiteB) * wb)));
}

// Rates each site's probability against the most it could be for the time the storm needs to get
// there, so that a distant site can compare with a near one. With 120 to cover at 10 an hour the
// lead is 12 hours, the ceiling 60, and a probability of 30 becomes 50.
std::array<int, kProbSiteCount + 1> RelativeProbabilities(const AdvyRec& advy,
                                                          const std::array<float, kProbSiteCount + 1>& siteLat,
                                                          const std::array<float, kProbSiteCount + 1>& siteLon,
                                                          float lat0, float lon0,
                                                          const std::array<float, kTrackHours>& hourlySpeed, int* top)
{
    std::array<int, kProbSiteCount + 1> rel{};
    int best = 0;
    for (int s = 1; s <= kProbSiteCount; ++s) {
        const double slat = siteLat[static_cast<size_t>(s)];
        const double slon = siteLon[static_cast<size_t>(s)];
        const double deg = FlatDistanceDeg(lat0, lon0, slat, slon, CosLatFactorFor((slat + lat0) / 2.0));
        // Whole degrees are turned into nautical miles, 60 to a degree, to match speeds in knots.
        // The rounding comes first, so 2.4 degrees count as 120.
        const int64_t dist = RoundHalfEven(deg) * 60;
        // Kept when the storm does not cover the distance within the hours walked. The ceiling is
        // 10 for every lead beyond 60, so a longer walk would not change the result.
        int lead = 72;
        int64_t run = 0;
        for (int h = 1; h <= 72; ++h) {
            // Adds up the distance covered hour by hour, rounded at each step. The walk begins at
            // hour 1, so a site at the storm's own position has lead 1 and not 0.
            run = RoundHalfEven(static_cast<float>(run) + hourlySpeed[static_cast<size_t>(h)]);
            if (run >= dist) {
                lead = h;
                break;
            }
        }
        int64_t r = RoundHalfEven(static_cast<float>(advy.Probs[static_cast<size_t>(s)]) /
                                  static_cast<float>(MaxProbByLeadHour(lead)) * 100.0f);
        // A probability above its ceiling would pass 100, so it is cut there and top stays within
        // 0..100.
        if (r > 100)
            r = 100;
        rel[static_cast<size_t>(s)] = static_cast<int>(r);
        best = std::max(best, static_cast<int>(r));
    }
    if (top)
        *top = best;
    return rel;
}

// Sets each site in relation to the best site: a value of 45 under a top of 60 is 75 percent and
// class 2. A lower class number means a higher risk.
int RelativeProbClass(const RiskProbLoc& row, const std::array<int, kProbSiteCount + 1>& rel, int top)
{
    const auto siteClass = [&](float site) {
        const int64_t s = RoundHalfEven(site);
        if (s < 1 || s > kProbSiteCount)
            return 0;
        // A top of 0 means that no site has a probability; the test avoids the division and gives
        // class 4.
        const int64_t pct =
            top > 0 ? RoundHalfEven(static_cast<float>(rel[static_cast<size_t>(s)]) / static_cast<float>(top) * 100.0f)
                    : 0;
        return pct >= 80 ? 1 : pct >= 60 ? 2 : pct >= 40 ? 3 : 4;
    };
    const int64_t wa = RoundHalfEven(100.0f - row.PercentB);
    const int64_t wb = RoundHalfEven(row.PercentB);
    const int ca = siteClass(row.SiteA);
    const int cb = siteClass(row.SiteB);
    // With equal weights the larger number, the milder class, wins: 1 and 3 give 3. A site outside
    // the table has class 0 and so yields to the other. With unequal weights the heavier site
    // decides alone.
    if (wa == wb)
        return std::max(ca, cb);
    return wa > wb ? ca : cb;
}

void CountyStrikeProbAbsolute(RiskContext& ctx)
{
    if (!CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "CountyStrikeProbAbsolute");
        DoneFlag(ctx, kCountyStrikeProbAbsoluteDone) = -1;
        return;
    }
    const RiskProbLoc* row = CountyProbRow(ctx);
    if (row && !HasStrikeProbabilities(ctx.core.Active())) {
        WriteNoProbabilities(*CurrentRiskCriterion(ctx, true), false);
        DoneFlag(ctx, kCountyStrikeProbAbsoluteDone) = -1;
        return;
    }
    const int p = row ? WeightedProbability(*row, ctx.core.Active()) : 0;
    // A location without a row is rated with 0 all the same; only its text differs. The text is
    // written after the rating so that it is the one that stays.
    GetAmountCategory(ctx, static_cast<float>(p));
    if (RiskCriterion* crit = CurrentRiskCriterion(ctx, true))
        crit->ResultText = row ? QLatin1Char(' ') + RiskPaddedNumber(p) + QLatin1Char('%') : QStringLiteral(" N/A");
    DoneFlag(ctx, kCountyStrikeProbAbsoluteDone) = -1;
}

void CountyStrikeProbRelative(RiskContext& ctx)
{
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    if (!crit) {
        ReportRiskError(ctx, "CountyStrikeProbRelative");
        DoneFlag(ctx, kCountyStrikeProbRelativeDone) = -1;
        return;
    }
    const RiskProbLoc* row = CountyProbRow(ctx);
    if (row && !HasStrikeProbabilities(ctx.core.Active())) {
        WriteNoProbabilities(*crit, false);
        DoneFlag(ctx, kCountyStrikeProbRelativeDone) = -1;
        return;
    }
    int top = 0;
    const auto rel = RelativeOfActive(ctx, &top);
    if (row) {
        WriteClass(*crit, RelativeProbClass(*row, rel, top));
    } else {
        crit->ResultLevel = 3;
        crit->ResultText = QStringLiteral(" N/A");
    }
    DoneFlag(ctx, kCountyStrikeProbRelativeDone) = -1;
}

// Compares the location's weighted probability with that of the advisory before. Both must carry
// probabilities, since the 101 mark in either would produce a false change.
void CountyStrikeProbAbsoluteChange(RiskContext& ctx)
{
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    if (!crit) {
        ReportRiskError(ctx, "CountyStrikeProbAbsoluteChange");
        DoneFlag(ctx, kCountyStrikeProbAbsoluteChangeDone) = -1;
        return;
    }
    const RiskProbLoc* row = CountyProbRow(ctx);
    if (!row) {
        crit->ResultLevel = 3;
        crit->ResultText = QStringLiteral(" N/A");
        DoneFlag(ctx, kCountyStrikeProbAbsoluteChangeDone) = -1;
        return;
    }
    const int before = ctx.core.ActiveAdvy - 1;
    const bool hasBefore = ctx.core.ActiveAdvy > 1 && AdvyIndexOk(ctx.core, before);
    if (!HasStrikeProbabilities(ctx.core.Active()) ||
        (hasBefore && !HasStrikeProbabilities(ctx.core.AdvyRecs[static_cast<size_t>(before)]))) {
        // When the active advisory has probabilities, the gap must lie in the one before, and the
        // text says so.
        WriteNoProbabilities(*crit, HasStrikeProbabilities(ctx.core.Active()));
        DoneFlag(ctx, kCountyStrikeProbAbsoluteChangeDone) = -1;
        return;
    }
    const int cur = WeightedProbability(*row, ctx.core.Active());
    int prev = 0;
    int change = 0;
    // The first advisory has nothing before it: prev and change stay 0, so the text reads "Same"
    // with 0 on the left, and the level is 3 without a rating.
    if (!hasBefore) {
        crit->ResultLevel = 3;
    } else {
        prev = WeightedProbability(*row, ctx.core.AdvyRecs[static_cast<size_t>(before)]);
        change = cur - prev;
        GetDifferenceCategory(ctx, static_cast<float>(change));
    }
    const QString word = change < 0    ? QStringLiteral("Decrease")
                         : change == 0 ? QStringLiteral("Same")
                                       : QStringLiteral("Increase");
    crit->ResultText = QLatin1Char(' ') + word + QLatin1Char(' ') + RiskPaddedNumber(prev) + QStringLiteral(" --> ") +
                       RiskPaddedNumber(cur);
    // Placed after the rating to overrule it: a fall from 9 to 2 gets level 3, while the text
    // still says "Decrease".
    if (cur < 3)
        crit->ResultLevel = 3;
    DoneFlag(ctx, kCountyStrikeProbAbsoluteChangeDone) = -1;
}

void StateStrikeProbAbsolute(RiskContext& ctx)
{
    if (!CurrentRiskCriterion(ctx, false))
        return;  // reported by the caller's page
    if (!HasStrikeProbabilities(ctx.core.Active())) {
        WriteNoProbabilities(*CurrentRiskCriterion(ctx, false), false);
        DoneFlag(ctx, kStateStrikeProbAbsoluteDone) = -1;
        return;
    }
    // Also stores the number of the best row in RPMaxProbLoc, which StateStrikeProbRelative reads
    // to choose the row it rates.
    const int best = BestProbability(ctx, ctx.core.Active(), &ctx.rp.RPMaxProbLoc);
    GetAmountCategoryState(ctx, static_cast<float>(best));
    if (RiskCriterion* crit = CurrentRiskCriterion(ctx, false))
        crit->ResultText = RiskPaddedNumber(best) + QStringLiteral("%  ");
    DoneFlag(ctx, kStateStrikeProbAbsoluteDone) = -1;
}

void StateStrikeProbRelative(RiskContext& ctx)
{
    // Run for the RPMaxProbLoc it leaves behind, so it must come before that is read below.
    RunCriterionForKeyword(ctx, ctx.rp.RPStateCriteria, "STATESTRIKEPROBABSOLUTE", &StateStrikeProbAbsolute,
                           kStateStrikeProbAbsoluteDone);
    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    if (!crit) {
        ReportRiskError(ctx, "StateStrikeProbRelative");
        DoneFlag(ctx, kStateStrikeProbRelativeDone) = -1;
        return;
    }
    if (!HasStrikeProbabilities(ctx.core.Active())) {
        WriteNoProbabilities(*crit, false);
        DoneFlag(ctx, kStateStrikeProbRelativeDone) = -1;
        return;
    }
    int top = 0;
    const auto rel = RelativeOfActive(ctx, &top);
    const int row = ctx.rp.RPMaxProbLoc;
    // A row number outside the table gives class 0, which WriteClass shows as low.
    const int cls = (row >= 1 && row < static_cast<int>(ctx.rp.RPProbLocs.size()))
                        ? RelativeProbClass(ctx.rp.RPProbLocs[static_cast<size_t>(row)], rel, top)
                        : 0;
    WriteClass(*crit, cls);
    DoneFlag(ctx, kStateStrikeProbRelativeDone) = -1;
}

// Compares the best probability of the active advisory with the best of the one before. The two
// may belong to different rows, as the highest value of the state is what counts.
void StateStrikeProbAbsoluteChange(RiskContext& ctx)
{
    RiskCriterion* crit = CurrentRiskCriterion(ctx, false);
    if (!crit) {
        ReportRiskError(ctx, "StateStrikeProbAbsoluteChange");
        DoneFlag(ctx, kStateStrikeProbAbsoluteChangeDone) = -1;
        return;
    }
    const int before = ctx.core.ActiveAdvy - 1;
    // The index is tested before the earlier record is read; for the first advisory only the
    // active one has to carry probabilities.
    if (!HasStrikeProbabilities(ctx.core.Active()) ||
        (AdvyIndexOk(ctx.core, before) && !HasStrikeProbabilities(ctx.core.AdvyRecs[static_cast<size_t>(before)]))) {
        WriteNoProbabilities(*crit, HasStrikeProbabilities(ctx.core.Active()));
        DoneFlag(ctx, kStateStrikeProbAbsoluteChangeDone) = -1;
        return;
    }
    // No row number is asked for, here or for the earlier advisory, so RPMaxProbLoc keeps the row
    // StateStrikeProbAbsolute found.
    const int cur = BestProbability(ctx, ctx.core.Active(), nullptr);
    const bool hasRows = ctx.rp.RPProbLocs.size() > 1;
    // Without any probability rows this is passed over: both values are then 0 and the answer is
    // "Remained Same".
    if ((ctx.core.ActiveAdvy <= 1 || !AdvyIndexOk(ctx.core, before)) && hasRows) {
        // Nothing to compare with: a neutral answer rather than the text of
        // an earlier storm or location.
        crit->ResultLevel = 3;
        crit->ResultText = QStringLiteral(" First advisory");
        DoneFlag(ctx, kStateStrikeProbAbsoluteChangeDone) = -1;
        return;
    }
    const int prev = AdvyIndexOk(ctx.core, before)
                         ? BestProbability(ctx, ctx.core.AdvyRecs[static_cast<size_t>(before)], nullptr)
                         : 0;
    const int change = cur - prev;
    GetDifferenceCategoryState(ctx, static_cast<float>(change));
    // The padded numbers bring their own leading blank, so 20 and 35 read " Increased 20% to 35%".
    if (change > 0)
        crit->ResultText = QStringLiteral(" Increased") + RiskPaddedNumber(prev) + QStringLiteral("% to") +
                           RiskPaddedNumber(cur) + QLatin1Char('%');
    else if (change < 0)
        crit->ResultText = QStringLiteral(" Decreased") + RiskPaddedNumber(prev) + QStringLiteral("% to") +
                           RiskPaddedNumber(cur) + QLatin1Char('%');
    else
        crit->ResultText = QStringLiteral(" Remained Same");
    DoneFlag(ctx, kStateStrikeProbAbsoluteChangeDone) = -1;
}
