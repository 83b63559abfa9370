/*
 * Turns choices made in the risk profile window into changes of the shared profile, advisory and
 * evacuation state, all of it held in the structures passed in. A location choice sets the mode
 * first, because the number of pages on offer depends on it. Opening the evacuation options
 * overwrites the storm category and hands back the old one, which the caller has to restore
 * afterwards.
 */
#include "riskprofile/RiskProfileFormLogic.h"

#include <algorithm>

#include "core/AppPaths.h"
#include "core/CoreState.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "evacuation/EvacState.h"
#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskFlags.h"
#include "riskprofile/RiskProfileState.h"
#include "track/TrackState.h"

RiskLocation RiskLocationOfEntry(const QString& entryText, const QString& stateName)
{
    const QString t = entryText.trimmed();
    if (t.contains(QLatin1String("State Profile")))
        return {true, stateName};
    // County entries are built as code, blank, name, so dropping three characters turns "VA
    // Accomack" into "Accomack". The trim above matters because the state entry starts with a
    // blank.
    return {false, t.mid(3)};
}

void ApplyRiskLocation(RiskProfileState& rp, const QString& entryText)
{
    const RiskLocation loc = RiskLocationOfEntry(entryText, rp.RPStateName);
    rp.RPMode = loc.IsState ? QStringLiteral("State") : QStringLiteral("Local");
    rp.RPLocationName = loc.Name;
}

int RiskGroupsOffered(const RiskProfileState& rp)
{
    const bool state = rp.RPMode == QLatin1String("State");
    const RiskCriteriaTable& table = state ? rp.RPStateCriteria : rp.RPLocalCriteria;
    // Slot 0 of Groups is unused, so its size less one is the highest valid group. An empty vector
    // gives -1, which the clamp below raises to 0.
    const int count = std::min<int>(table.GroupCount, static_cast<int>(table.Groups.size()) - 1);
    return std::clamp(count, 0, state ? 5 : 4);
}

int ChooseRiskLocation(RiskProfileState& rp, int index, const QString& entryText)
{
    rp.RPDefaultLocation = static_cast<int16_t>(index);
    ApplyRiskLocation(rp, entryText);
    const int offered = RiskGroupsOffered(rp);
    // Going from state page 5 to a county with 4 groups lands on page 4. With no groups at all the
    // page becomes 1, not 0.
    if (rp.RPCurrentGroup > offered)
        rp.RPCurrentGroup = static_cast<int16_t>(std::max(offered, 1));
    ResetRiskFlags(rp.window);
    rp.window.RPSummaryValid = 0;
    return offered;
}

RiskAdvyStep StepRiskAdvisory(CoreState& core, bool forward, int step)
{
    const int from = core.ActiveAdvy;
    if (core.AdvyCount < 1 || (forward && from >= core.AdvyCount) || (!forward && from <= 1))
        return RiskAdvyStep::Refused;
    // With 10 advisories, 3 back by 4 wants -1 and stops at 1 as Clamped, while 3 forward by 2
    // reaches 5 as Moved.
    const int wanted = forward ? from + step : from - step;
    const int to = std::clamp(wanted, 1, core.AdvyCount);
    core.ActiveAdvy = to;
    return to == wanted ? RiskAdvyStep::Moved : RiskAdvyStep::Clamped;
}

int RiskHotSpotAt(const RiskProfileState& rp, float x, float y)
{
    int kind = 0;
    for (size_t i = 1; i < rp.RPHotSpots.size() && i <= 10; ++i) {
        const RiskHotSpot& h = rp.RPHotSpots[i];
        if (h.Left < x && x < h.Right && h.Top < y && y < h.Bottom)
            kind = h.Kind;
    }
    return kind;
}

RiskEnvelopeChoice RiskPageEnvelope(const QString& stateCode, int w, int s)
{
    RiskEnvelopeChoice c;
    if (stateCode == QLatin1String("VA")) {
        c.Basin = 1;
        // For "VA", 92 kt falls in the 95 class and 89 kt still in the 80 class; anything under 75
        // takes 65.
        c.MaxWind = w >= 105 ? 110 : w >= 90 ? 95 : w >= 75 ? 80 : 65;
        c.FwdSpeed = s >= 48 ? 50 : s >= 38 ? 40 : s >= 28 ? 30 : s >= 18 ? 20 : 10;
    } else {
        c.Basin = 3;
        c.MaxWind = w >= 120 ? 125 : w >= 100 ? 105 : w >= 80 ? 85 : 65;
        c.FwdSpeed = s >= 20 ? 22 : s >= 15 ? 17 : s >= 10 ? 12 : 8;
    }
    return c;
}

void ComputeRiskAdjustedCat(RiskContext& ctx)
{
    if (DoneFlag(ctx, kEvacZoneUpOneCatDone) != 0)
        return;
    RiskCriterion* cell = ctx.rp.ModeCriteria().Find(ctx.rp.RPCurrentGroup, ctx.rp.RPCurrentCriterion);
    // The rule may overwrite the answer of the criterion on display, so level and text are copied
    // out first and put back after the call.
    const int16_t level = cell ? cell->ResultLevel : 0;
    const QString text = cell ? cell->ResultText : QString();
    EvacZoneUpOneCat(ctx);
    if ((cell = ctx.rp.ModeCriteria().Find(ctx.rp.RPCurrentGroup, ctx.rp.RPCurrentCriterion))) {
        cell->ResultLevel = level;
        cell->ResultText = text;
    }
    // The rule's own answer was not kept: let a page answer it afresh.
    DoneFlag(ctx, kEvacZoneUpOneCatDone) = 0;
}

int PrepareRiskEvacOptions(RiskContext& ctx)
{
    const int saved = ctx.track.NHCMaxCategory;
    ComputeRiskAdjustedCat(ctx);
    // An adjusted category of 0 becomes 1 here, so the locations and the track both receive a
    // value in 1..5.
    const int16_t cat = static_cast<int16_t>(std::clamp<int>(ctx.rp.RPAdjustedCat, 1, 5));
    ctx.track.NHCMaxCategory = cat;
    for (EvacLocRec& loc : ctx.evac.EvacLocs) {
        loc.CategoryForced = 0;
        loc.CategoryChosen = cat;
    }
    return saved;
}

void ResetRiskEvacCategories(EvacState& evac, int nhcMaxCategory)
{
    const auto cat = static_cast<int16_t>(nhcMaxCategory);
    for (EvacLocRec& loc : evac.EvacLocs) {
        if (loc.CategoryInUse != cat)
            loc.CategoryInUse = cat;
        if (loc.CategoryChosen != cat)
            loc.CategoryChosen = cat;
    }
}

bool WriteDefRsk(const QString& appDir, int defaultLocation, int specialEventForce, QString* error)
{
    const QString path = ResolveAppPath(appDir, QStringLiteral("defrsk.dat"));
    const QStringList lines{SignedNumText(defaultLocation), SignedNumText(specialEventForce)};
    return WriteLegacyTextLines(path, lines, error);
}
