/*
 * Answers the Virginia questions from the hourly forecast track and the advisory records: approach
 * angle, landfall time, pressure change, forward speed, advisory time of day and whether to raise
 * the evacuation category. Numeric answers go through Classify, which picks the local or state
 * classifier by mode, and the text of the mode's criterion is then built around the result.
 * CPAHoursToLandfallVA leaves RPLandfallHours for other criteria, so StormFwdSpeed runs it first.
 * EvacZoneUpOneCatVA depends on three other criteria and moves RPCurrent to their rows while it
 * runs them.
 */
#include "riskprofile/RiskVirginiaCriteria.h"

#include <algorithm>
#include <array>

#include "basemap/MapRegion.h"
#include "basemap/MapState.h"
#include "basemap/MapTransform.h"
#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/NumberText.h"
#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskDateText.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskProfileState.h"
#include "track/TrackGeometry.h"
#include "track/TrackState.h"

namespace {

struct LatLon {
    float Lat;
    // Degrees west as a positive number, like the track's longitudes; a larger value lies farther
    // west.
    float Lon;
};

// Virginia and North Carolina together: the coast from the northern tip of
// Virginia to the South Carolina border, back along the western borders.
constexpr std::array<LatLon, 13> kVALandfallPolygon{{{39.4f, 78.3f},
                                                     {38.9f, 77.0f},
                                                     {37.95f, 75.4f},
                                                     {36.57f, 75.9f},
                                                     {35.7f, 75.5f},
                                                     {35.2f, 75.5f},
                                                     {34.6f, 76.5f},
                                                     {34.5f, 77.45f},
                                                     {33.92f, 77.95f},
                                                     {33.86f, 78.53f},
                                                     {34.76f, 79.66f},
                                                     {35.03f, 84.26f},
                                                     {36.55f, 83.66f}}};

// The box is smaller than the landfall polygon and reaches out over the sea. The southern edge
// belongs to it, the other three do not: latitude 36.5 is inside, 39.0 is outside.
bool InVAApproachBox(float lat, float lon)
{
    return lat >= 36.5f && lat < 39.0f && lon > 74.5f && lon < 78.5f;
}

bool Local(const RiskContext& ctx)
{
    return IsLocalMode(ctx);
}

// Has to run before a caller edits ResultText, because several callers wrap the text found there
// after this call.
void Classify(RiskContext& ctx, float value)
{
    if (Local(ctx))
        GetAmountCategory(ctx, value);
    else
        GetAmountCategoryState(ctx, value);
}

RiskCriteriaTable& ModeTable(RiskContext& ctx)
{
    return ctx.rp.ModeCriteria();
}

// The criterion of the mode's table at (g, c); nullptr outside it.
const RiskCriterion* At(RiskContext& ctx, int g, int c)
{
    return ModeTable(ctx).Find(g, c);
}

}  // namespace

// Turns a bearing in whole degrees into the hour on a clock face with north at 12. Each upper
// limit belongs to its sector, so 45 is 1 o'clock and 46 is 2. The 4 o'clock sector runs from 106
// to 140 and the 5 o'clock one from 141 to 165, so they are not 30 degrees wide like the others. 0
// means no valid bearing.
int ApproachClock(int bearing)
{
    if (bearing < 0)
        return 0;
    if (bearing <= 15)
        return 12;
    if (bearing <= 45)
        return 1;
    if (bearing <= 75)
        return 2;
    if (bearing <= 105)
        return 3;
    if (bearing <= 140)
        return 4;
    if (bearing <= 165)
        return 5;
    if (bearing <= 195)
        return 6;
    if (bearing <= 225)
        return 7;
    if (bearing <= 255)
        return 8;
    if (bearing <= 285)
        return 9;
    if (bearing <= 315)
        return 10;
    if (bearing <= 345)
        return 11;
    if (bearing <= 360)
        return 12;  // 360 is due north, as ComputeBearing gives it
    return 0;
}

// Gives the first index whose position lies in the polygon, or -1. Both arrays must hold at least
// hourCount values.
int FirstHourInVALandfallArea(const float* lat, const float* lon, int hourCount, const MapTransform& transform)
{
    // Polygon and track must go through the same conversion, or the containment test would compare
    // different units.
    auto toPixel = [&transform](float la, float lo) {
        if (transform.IsValid())
            return transform.ToPixel(la, lo);
        // Without a usable map, hundredths of a degree serve as pixels. Both signs are turned so
        // that x grows eastward and y southward as on a screen: 36.57 N, 75.9 W becomes (-7590,
        // -3657).
        return QPoint(static_cast<int>(RoundHalfEven(-lo * 100.0)), static_cast<int>(RoundHalfEven(-la * 100.0)));
    };
    std::array<QPoint, kVALandfallPolygon.size()> pts{};
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i] = toPixel(kVALandfallPolygon[i].Lat, kVALandfallPolygon[i].Lon);
    const MapRegion region = MapRegion::FromPolygon(pts.data(), static_cast<int>(pts.size()), Qt::WindingFill);
    for (int h = 0; h < hourCount; ++h)
        if (region.Contains(toPixel(lat[h], lon[h])))
            return h;
    return -1;
}

namespace {

// The direction a centre already inside the approach box at the advisory
// came from: the bearing back to the previous advisory's position, else the
// reverse of the advisory's own motion; kNoBearing when neither is known.
int BearingAlreadyInBox(const RiskContext& ctx)
{
    const TrackState& t = ctx.track;
    const CoreState& core = ctx.core;
    const int a = core.ActiveAdvy;
    // Advisories count from 1, so the second is the first with a predecessor.
    if (a >= 2 && a <= core.AdvyCount && a < static_cast<int>(core.AdvyRecs.size())) {
        const AdvyPointRec& before = core.AdvyRecs[static_cast<size_t>(a - 1)].Points[0];
        // Measured from the present centre towards the earlier one, so it says where the storm
        // came from, not where it is heading.
        const int b = ComputeBearing(t.HourlyLat[0], t.HourlyLon[0], before.Lat, before.Lon).Degrees;
        if (b != kNoBearing)
            return b;
    }
    if (a >= 1 && a <= core.AdvyCount && a < static_cast<int>(core.AdvyRecs.size())) {
        const AdvyRec& advy = core.AdvyRecs[static_cast<size_t>(a)];
        // A speed of 0 or 99 is not taken as a known motion, and the direction is then ignored.
        const bool moving = advy.MoveSpeed > 0 && advy.MoveSpeed != 99;
        if (moving && advy.MoveDir >= 0 && advy.MoveDir <= 360) {
            // Motion towards 315 means it came from 135. Motion towards 180 gives 0, returned as
            // 360, because AngleToVACoastline prints a value of 0 as no direction at all.
            const int from = (advy.MoveDir + 180) % 360;
            return from == 0 ? 360 : from;
        }
    }
    return kNoBearing;
}

}  // namespace

// Finds the first forecast hour inside the approach box and measures the direction from which the
// centre got there. The classifier receives 0 when there is no bearing.
void AngleToVACoastline(RiskContext& ctx)
{
    const TrackState& t = ctx.track;
    int first = -1;
    for (int h = 0; h < kTrackHours; ++h) {
        if (InVAApproachBox(t.HourlyLat[static_cast<size_t>(h)], t.HourlyLon[static_cast<size_t>(h)])) {
            first = h;
            break;
        }
    }
    float value = 0.0f;
    int clock = 0;
    int bearing = kNoBearing;
    if (first > 0) {
        const auto h = static_cast<size_t>(first);
        // Looks back 12 hours, or to the advisory position if there are fewer: entry at hour 30 is
        // measured against hour 18, entry at hour 5 against hour 0.
        const auto e = static_cast<size_t>(std::max(first - 12, 0));
        bearing = ComputeBearing(t.HourlyLat[h], t.HourlyLon[h], t.HourlyLat[e], t.HourlyLon[e]).Degrees;
    } else if (first == 0) {
        // At hour 0 the forecast holds no earlier position, so the direction has to come from the
        // advisory records.
        bearing = BearingAlreadyInBox(ctx);
    }
    if (bearing != kNoBearing) {
        value = bearing;
        clock = ApproachClock(bearing);
    }
    Classify(ctx, value);
    if (RiskCriterion* crit = ModeRiskCriterion(ctx)) {
        if (value > 0.0f)
            crit->ResultText = QStringLiteral(" ") + crit->ResultText + QStringLiteral(" degrees /") +
                               SignedNumText(clock) + QStringLiteral(" O'clock");
        else if (first == 0)
            crit->ResultText = QStringLiteral(" Centre already at VA coast");  // no motion known to measure
        else
            crit->ResultText = QStringLiteral(" Does not cross VA coast");
    }
    DoneFlag(ctx, kAngleToVACoastlineDone) = -1;
}

void TimeOfAdvisoryLocalTime(RiskContext& ctx)
{
    const QDateTime t = ctx.core.Time.HourlyLocalTime[0];
    RiskCriterion* crit = ModeRiskCriterion(ctx);
    if (!crit || !t.isValid()) {
        ReportRiskError(ctx, "TimeOfAdvisoryLocalTime");
        if (crit)
            crit->ResultText = QStringLiteral("  ");
        // Raised on failure too, so the criterion counts as done even without a usable time.
        DoneFlag(ctx, kTimeOfAdvisoryLocalTimeDone) = -1;
        return;
    }
    const int hour = t.time().hour();
    // Hours 5 to 9 give level 1, 17 to 23 level 2, and the rest, 0 to 4 and 10 to 16, level 3.
    crit->ResultLevel = (hour >= 5 && hour <= 9) ? 1 : (hour >= 17 ? 2 : 3);
    crit->ResultText = RiskHourWords(hour) + QStringLiteral("  ") + RiskDayName(t);
    DoneFlag(ctx, kTimeOfAdvisoryLocalTimeDone) = -1;
}

// Raises the category if one of the consulted criteria stands at level 1, and stores the result in
// RPAdjustedCat.
void EvacZoneUpOneCatVA(RiskContext& ctx)
{
    bool raise = false;
    bool toForecast = false;
    RiskProfileState& rp = ctx.rp;
    const int16_t savedGroup = rp.RPCurrentGroup;
    const int16_t savedCriterion = rp.RPCurrentCriterion;
    // The procedures answer the row at RPCurrent, so it is set to the consulted row first. It must
    // be restored before returning, or this criterion's own answer would end up in that row. A row
    // whose flag is already raised is not run again; its stored level is used.
    auto consult = [&](int g, int c, void (*procedure)(RiskContext&), RiskDoneFlagId flag) {
        rp.RPCurrentGroup = static_cast<int16_t>(g);
        rp.RPCurrentCriterion = static_cast<int16_t>(c);
        if (flag == kNoDoneFlag || DoneFlag(ctx, flag) == 0)
            procedure(ctx);
        const RiskCriterion* k = At(ctx, g, c);
        rp.RPCurrentGroup = savedGroup;
        rp.RPCurrentCriterion = savedCriterion;
        return k && k->ResultLevel == 1;
    };
    // Groups and criteria count from 1. The scan goes on after a hit, since a later row may still
    // set toForecast.
    for (int g = 1; g < static_cast<int>(ModeTable(ctx).Groups.size()); ++g) {
        for (int c = 1; c < static_cast<int>(ModeTable(ctx).Groups[static_cast<size_t>(g)].Criteria.size()); ++c) {
            const RiskCriterion* k = At(ctx, g, c);
            if (!k)
                continue;
            if (KeywordIs(*k, "CATOFSTORMCHANGEFROMCURRENT") &&
                consult(g, c, CatOfStormChangeFromCurrent, kCatOfStormChangeFromCurrentDone))
                raise = toForecast = true;
            if (KeywordIs(*k, "CPAHOURSTOLANDFALLVA") && consult(g, c, CPAHoursToLandfallVA, kCPAHoursToLandfallVADone))
                raise = true;
            if (KeywordIs(*k, "PRESSUREDIFFERENCE") && consult(g, c, PressureDifference, kPressureDifferenceDone))
                raise = true;
        }
    }
    const int current = SaffirSimpsonCategory(ctx.track.HourlyMaxWind[0]);
    // The forecast maximum takes precedence over a raise by one. With current category 2 and
    // forecast 4, a storm-change hit gives 4, while a landfall or pressure hit alone gives 3.
    int adjusted = toForecast ? ctx.track.NHCMaxCategory : (raise ? current + 1 : current);
    // A raise from 5 stays at 5, and the stored category is at least 1 even where the text below
    // says Cat 0.
    adjusted = std::clamp(adjusted, 1, 5);
    rp.RPAdjustedCat = static_cast<int16_t>(adjusted);

    if (RiskCriterion* crit = ModeRiskCriterion(ctx)) {
        // 64 knots is the threshold of hurricane force; a storm forecast to stay below it gets
        // fixed wording.
        const bool weak = ctx.track.NHCMaxWind < 64;
        if (raise) {
            crit->ResultLevel = 1;
            if (toForecast)
                crit->ResultText = QStringLiteral(" Yes..Evac Category Up to Forecast Cat") + SignedNumText(adjusted);
            else
                crit->ResultText = weak ? QStringLiteral(" Yes..Evac Category Up to Cat 1")
                                        : QStringLiteral(" Yes..Evac Category Up 1 to   Cat") + SignedNumText(adjusted);
        } else {
            crit->ResultLevel = 3;
            crit->ResultText =
                weak ? QStringLiteral(" No..Evac Category should remain for  Cat 0")
                     : QStringLiteral(" No..Evac Category should remain for  Cat") + SignedNumText(adjusted);
        }
    }
    DoneFlag(ctx, kEvacZoneUpOneCatVADone) = -1;
}

void CPAHoursToLandfallVA(RiskContext& ctx)
{
    RiskWindowState& w = ctx.rp.window;
    const int h =
        FirstHourInVALandfallArea(ctx.track.HourlyLat.data(), ctx.track.HourlyLon.data(), 73, ctx.map.Transform);
    // The track counts from the advisory, the answer from now: entry at hour 30, four hours after
    // the advisory, gives 26. It can be zero or negative once that hour has passed. The 73 for no
    // entry is not reduced.
    const int hours = h >= 0 ? h - w.RPHoursSinceAdvisory : 73;
    w.RPLandfallHours = static_cast<int16_t>(hours);
    // The caller wants only the number. Leaving before the criterion and the done flag are touched
    // lets the landfall question still be answered in its own row.
    if (w.RPLandfallHoursOnly == -1)
        return;
    Classify(ctx, static_cast<float>(hours));
    // Tests h rather than hours, because only h tells whether the track enters the area at all.
    if (RiskCriterion* crit = ModeRiskCriterion(ctx))
        crit->ResultText = h < 0 ? QStringLiteral(" Greater than 72 hours ")
                                 : QStringLiteral(" ") + crit->ResultText + QStringLiteral(" hrs");
    DoneFlag(ctx, kCPAHoursToLandfallVADone) = -1;
}

void PressureDifference(RiskContext& ctx)
{
    const CoreState& core = ctx.core;
    const int active = core.ActiveAdvy;
    if (active < 1 || active >= static_cast<int>(core.AdvyRecs.size())) {
        ReportRiskError(ctx, "PressureDifference");
        return;
    }
    // The first advisory is compared with itself, which gives 0 and the text for no change.
    const int previous = std::max(active - 1, 1);
    // New minus old, so a deepening storm is negative: 960 after 972 gives -12 and DROP.
    const int change =
        core.AdvyRecs[static_cast<size_t>(active)].Pressure - core.AdvyRecs[static_cast<size_t>(previous)].Pressure;
    const QString word =
        change == 0 ? QStringLiteral(" No Change") : (change > 0 ? QStringLiteral(" RISE") : QStringLiteral(" DROP"));
    Classify(ctx, static_cast<float>(change));
    if (RiskCriterion* crit = ModeRiskCriterion(ctx))
        crit->ResultText = SignedNumText(change) + QStringLiteral(" millibars (mb)") + word;
}

void StormFwdSpeed(RiskContext& ctx)
{
    RunCriterionForKeyword(ctx, ModeTable(ctx), "CPAHOURSTOLANDFALLVA", CPAHoursToLandfallVA,
                           kCPAHoursToLandfallVADone);
    // Keeps the divisor at 1 or more and the index within the forecast: a landfall already past
    // uses hour 1 alone, and 73 for no landfall averages all 72 hours.
    const int n = std::clamp<int>(ctx.rp.window.RPLandfallHours, 1, 72);
    double total = 0.0;
    // The sum is rounded at every hour, so adding first and rounding once could give a different
    // average.
    for (int h = 1; h <= n; ++h)
        total = static_cast<double>(RoundHalfEven(total + ctx.track.HourlySpeed[static_cast<size_t>(h)]));
    const auto avg = RoundHalfEven(total / n);
    // Knots to miles per hour, from the already rounded average: 10 knots gives 11.508, shown as
    // 12.
    const auto mph = RoundHalfEven(static_cast<double>(avg) * 1.1508);
    Classify(ctx, static_cast<float>(mph));
    if (RiskCriterion* crit = ModeRiskCriterion(ctx))
        crit->ResultText = QStringLiteral(" Avg. Forward Speed ") +
                           (n < 72 ? QStringLiteral("To Landfall") : QString()) + SignedNumText(mph) +
                           QStringLiteral(" mph");
}
