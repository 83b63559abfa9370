#include "riskprofile/RiskFlags.h"

#include "core/CoreState.h"
#include "core/TimeBase.h"
#include "riskprofile/RiskWindowState.h"

void ResetRiskFlags(RiskWindowState& window)
{
    window.RPDoneFlags.fill(0);
    window.RPLandfallHoursOnly = 0;
}

QDateTime ComputeAdvyLocalTime(CoreState& core, RiskWindowState& window, const QDateTime& clockNow)
{
    window.RPHoursSinceAdvisory = 0;
    if (core.AdvyCount < 1 || core.ActiveAdvy < 1 || core.ActiveAdvy > core.AdvyCount ||
        core.ActiveAdvy >= static_cast<int>(core.AdvyRecs.size()))
        return {};

    const AdvyRec& a = core.AdvyRecs[core.ActiveAdvy];
    TimeBase& time = core.Time;
    time.StormYearText = QString::number(a.AdvyYear);

    const Config2Settings& c2 = core.Settings.Config2;
    if (const auto zone = TimeZoneRow(c2.TimeZoneCode, c2.UserTZOffset, c2.UserTZLabel)) {
        time.TZStdOffset = zone->StdOffset;
        time.TZDstOffset = zone->DstOffset;
    }

    // The advisory's own year, as the hourly times are built: one dated in
    // January of a storm that began in December lies in the next year.
    const QDateTime utc = MakeUtcHour(a.AdvyYear, a.AdvyMonth, a.AdvyDay, a.AdvyHour);
    const auto dst = IsStandardOrDaylight(utc);
    if (!dst)
        return {};
    const int offset = *dst != 0 ? time.TZDstOffset : time.TZStdOffset;
    const QDateTime local = utc.addSecs(3600LL * offset);

    if (clockNow.isValid()) {
        // The age is counted between two instants in UTC, so the zone the
        // computer's clock runs in does not matter. Hour boundaries passed:
        // the advisory lies on the hour, so whole hours are the floor of the
        // elapsed seconds over 3600.
        const qint64 secs = utc.secsTo(clockNow.toUTC());
        const qint64 n = secs >= 0 ? secs / 3600 : -((-secs + 3599) / 3600);
        if (n >= 1 && n <= 6)
            window.RPHoursSinceAdvisory = static_cast<int16_t>(n);
    }
    return local;
}

QDateTime RiskClockNow()
{
    return QDateTime::currentDateTimeUtc();
}
