// How full the county is with visitors, and whether the advisory falls in a
// calendar period of many visitors.
#include "core/CoreState.h"
#include "evacuation/EvacState.h"
#include "riskprofile/RiskCalendarEvents.h"
#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"

// Looks for the chosen location among the evacuation locations tied to the state county list, and
// rates its occupancy number. A location without such an entry is rated with 0.
void GetTouristOccupancy(RiskContext& ctx)
{
    RiskProfileState& rp = ctx.rp;
    if (!CurrentRiskCriterion(ctx, true)) {
        ReportRiskError(ctx, "GetTouristOccupancy");
        DoneFlag(ctx, kGetTouristOccupancyDone) = -1;
        return;
    }
    int occ = 0;
    // The loop does not stop at a match, so when two entries carry the name the later one decides.
    for (int j = 1; j <= rp.RPStateCountyCount && j < static_cast<int>(rp.RPStateCountyEvacLoc.size()); ++j) {
        if (!rp.RPStateCountyHasEvacLoc[static_cast<size_t>(j)])
            continue;
        const int e = rp.RPStateCountyEvacLoc[static_cast<size_t>(j)];
        if (e < 0 || e >= ctx.evac.EvacLocCount())
            continue;
        const EvacLocRec& loc = ctx.evac.EvacLocs[static_cast<size_t>(e)];
        if (SameLocationName(loc.LocName, rp.RPLocationName))
            occ = loc.Occupancy;
    }
    GetAmountCategory(ctx, static_cast<float>(occ));
    RiskCriterion* crit = CurrentRiskCriterion(ctx, true);
    // The words are written after the rating and replace any text it left. Values 3 and 4 share
    // one word, and a value outside 1..4 gets none here.
    if (occ == 1)
        crit->ResultText = QStringLiteral(" Low");
    else if (occ == 2)
        crit->ResultText = QStringLiteral(" Medium   ");
    else if (occ == 3 || occ == 4)
        crit->ResultText = QStringLiteral(" High");
    DoneFlag(ctx, kGetTouristOccupancyDone) = -1;
}

// The first period that fits decides, so the order of the tests matters. What is left over,
// January to 26 June and the stretch from the end of the Labor Day window to 19 October, gets
// level 3.
SpecialPeriod SpecialPeriodOf(const QDate& date)
{
    if (!date.isValid())
        return {3, " not in special calendar periods", false};
    const int year = date.year();
    const QDate july4(year, 7, 4);
    if (std::abs(date.daysTo(july4)) <= 7)
        return {1, "+/-week of July 4th", true};
    // Labor Day is the first Monday of September, at most six steps from the 1st.
    QDate labor(year, 9, 1);
    while (labor.dayOfWeek() != Qt::Monday)
        labor = labor.addDays(1);
    // Positive before the holiday and negative after it. With Labor Day on 5 September the window
    // runs from 29 August to 12 September.
    const qint64 toLabor = date.daysTo(labor);
    if (std::abs(toLabor) <= 7)
        return {1, "+/- 1 week of LaborDay", true};
    if (date.month() >= 11 || (date.month() == 10 && date.day() >= 20))
        return {1, "after Oct20 high occupancy S/SW FL", true};
    // 12 July is the first day past the July 4th window. An August date always lies before Labor
    // Day, so the test on toLabor keeps the days that are more than a week ahead of it.
    if ((date.month() == 7 && date.day() >= 12) || (date.month() == 8 && toLabor > 7))
        return {2, "after July4th week to Labor Day week", true};
    return {3, " not in special calendar periods", false};
}

void SpecialEventsHolidays(RiskContext& ctx)
{
    RiskCriterion* crit = ModeRiskCriterion(ctx);
    if (!crit) {
        ReportRiskError(ctx, "SpecialEventsHolidays");
        DoneFlag(ctx, kSpecialEventsHolidaysDone) = -1;
        return;
    }
    // The local date of the advisory, year included: the hourly times are
    // built on the advisory's own year, and an advisory early on 1 January
    // (UTC) falls on New Year's Eve of the year before.
    const QDateTime local = ctx.core.Time.HourlyLocalTime[0];
    // Stays invalid when hour 0 has no local time, and SpecialPeriodOf then answers with level 3.
    QDate date;
    if (local.isValid())
        date = local.date();
    const SpecialPeriod period = SpecialPeriodOf(date);
    static const char* kNotes[] = {"", "   (Indicator forced RED by user)", "   (Indicator forced YELLOW by user)",
                                   "   (Indicator forced GREEN by user)"};
    // A forced value of 1..3 replaces the level on every date, but its note is added only inside a
    // special period. Force 1 on an ordinary day gives level 1 with the ordinary text.
    const int force = ctx.rp.window.RPSpecialEventForce;
    const QString note = (force >= 1 && force <= 3) ? QLatin1String(kNotes[force]) : QString();
    crit->ResultLevel = static_cast<int16_t>(period.Level);
    crit->ResultText = QLatin1String(period.Text) + (period.IsSpecial ? note : QString());
    if (force >= 1 && force <= 3)
        crit->ResultLevel = static_cast<int16_t>(force);
    DoneFlag(ctx, kSpecialEventsHolidaysDone) = -1;
}
