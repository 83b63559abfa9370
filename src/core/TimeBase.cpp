/*
 * Turns the displayed advisory's date and hour into hourly UTC and local times with zone labels,
 * and words a single hour for display. ComputeFcstHours drives the work: it picks the zone, builds
 * the advisory's UTC hour and sends the hours after and before it through ToLocalTime, which asks
 * IsStandardOrDaylight for the season of each one. The results go into core.Time.
 * FormatHourDateText reads a TimeBase filled this way, so hours not yet computed give empty texts.
 */
#include "core/TimeBase.h"

#include <QDate>
#include <QTime>

#include "core/CoreState.h"
#include "core/ModuleError.h"

namespace {

// Steps from the 1st to the first Sunday, then adds whole weeks. March 2007 began on a Thursday,
// so the first Sunday is the 4th and n = 2 gives the 11th.
QDate NthSunday(int year, int month, int n)
{
    QDate d(year, month, 1);
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(1);
    return d.addDays(7 * (n - 1));
}

// Going to the next month's first day and back one finds the month's end whatever its length.
// October 2005 ended on a Monday, so one step back gives the 30th.
QDate LastSunday(int year, int month)
{
    QDate d = QDate(year, month, 1).addMonths(1).addDays(-1);
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(-1);
    return d;
}

QDateTime At0600(const QDate& d)
{
    return QDateTime(d, QTime(6, 0), Qt::UTC);
}

}  // namespace

std::optional<TimeZoneInfo> TimeZoneRow(int timeZoneCode, int userOffset, const QString& userLabel)
{
    struct Row {
        int Std, Dst;
        const char* StdLabel;
        const char* DstLabel;
    };
    // The row order is the zone code minus 1, so a row moved or inserted changes the meaning of
    // stored codes. Zones without daylight time repeat their offset and label, which lets callers
    // pick by season without a special case.
    static constexpr Row kRows[] = {
        {-4, -4, "AST", "AST"},
        {-5, -4, "EST", "EDT"},
        {-6, -5, "CST", "CDT"},
        {-7, -6, "MST", "MDT"},
        {-8, -7, "PST", "PDT"},
        {-10, -10, "HST", "HST"},
        {-4, -3, "AST", "ADT"},
        // Midway (Samoa time), the Marshall Islands and Guam (Chamorro time):
        // each its own label, never the Pacific coast's.
        {-11, -11, "SST", "SST"},
        {12, 12, "MHT", "MHT"},
        {10, 10, "ChST", "ChST"},
    };
    // Tested before the range check because the custom zone has no row in the table.
    if (timeZoneCode == 11)
        return TimeZoneInfo{static_cast<int16_t>(userOffset), static_cast<int16_t>(userOffset), userLabel, userLabel};
    if (timeZoneCode < 1 || timeZoneCode > 10)
        return std::nullopt;
    const Row& r = kRows[timeZoneCode - 1];
    return TimeZoneInfo{static_cast<int16_t>(r.Std), static_cast<int16_t>(r.Dst), QString::fromLatin1(r.StdLabel),
                        QString::fromLatin1(r.DstLabel)};
}

QString TimeZoneCaption(int timeZoneCode)
{
    // Same order as the rows of TimeZoneRow, plus the custom zone last; the two tables must stay
    // in step.
    static const char* const kCaptions[] = {
        "ATLANTIC",   "EASTERN (US)", "CENTRAL (US)", "MOUNTAIN (US)",    "PACIFIC (US)",
        "HAWAII",     "BERMUDA",      "Midway Isl.",  "Marshall Islands", "Guam (CST) Chamoru Std Time",
        "Custom Time"};
    if (timeZoneCode < 1 || timeZoneCode > 11)
        return {};
    return QString::fromLatin1(kCaptions[timeZoneCode - 1]);
}

std::optional<int16_t> IsStandardOrDaylight(const QDateTime& utc)
{
    if (!utc.isValid())
        return std::nullopt;
    const int y = utc.date().year();
    // The year's change-overs, kept for the next call (a track's 121 hours
    // ask for the same year's).
    struct Year {
        int year = 0;  // none yet: a date has no year 0
        QDateTime start, end;
    };
    // One copy per thread, so threads need no lock. Only one year is held: hours that cross New
    // Year work out the change-overs again.
    thread_local Year kept;
    if (kept.year != y) {
        if (y >= 2007) {
            kept.start = At0600(NthSunday(y, 3, 2));
            kept.end = At0600(NthSunday(y, 11, 1));
        } else {
            kept.start = At0600(NthSunday(y, 4, 1));
            kept.end = At0600(LastSunday(y, 10));
        }
        kept.year = y;
    }
    // Compare on the argument's own scale: both sides as plain UTC.
    const QDateTime d = QDateTime(utc.date(), utc.time(), Qt::UTC);
    // The start belongs to daylight time, the end does not. In 2005 the end is 30 October 06:00
    // UTC: 05:00 still gives 1, 06:00 gives 0.
    return static_cast<int16_t>(d >= kept.start && d < kept.end ? 1 : 0);
}

std::optional<LocalTime> ToLocalTime(const QDateTime& utc, const TimeZoneInfo& zone)
{
    // The season is decided on the UTC moment, before the shift, because a local hour that occurs
    // twice in autumn could not tell which season it belongs to.
    const std::optional<int16_t> dst = IsStandardOrDaylight(utc);
    if (!dst)
        return std::nullopt;
    const int offset = *dst ? zone.DstOffset : zone.StdOffset;
    return LocalTime{QDateTime(utc.date(), utc.time(), Qt::UTC).addSecs(3600LL * offset),
                     *dst ? zone.DstLabel : zone.StdLabel};
}

QDateTime MakeUtcHour(int year, int month, int day, int hour)
{
    const QDate d(year, month, day);
    if (!d.isValid() || hour < 0 || hour > 23)
        return {};
    return QDateTime(d, QTime(hour, 0), Qt::UTC);
}

bool ComputeFcstHours(CoreState& core, Reporter& reporter)
{
    const int active = core.ActiveAdvy;
    // With no storm loaded there is nothing to compute; the redraw that runs
    // before any load must not raise a message.
    if (core.AdvyCount < 1 || active < 1 || active > core.AdvyCount || active >= static_cast<int>(core.AdvyRecs.size()))
        return false;
    // The index is in range here: the test above checks it against the vector's size as well as
    // AdvyCount.
    const AdvyRec& a = core.AdvyRecs[active];
    auto fail = [&](int errNumber, const QString& description) {
        ReportModuleError(reporter, errNumber, description, QStringLiteral("was generated in ComputeFcstHours"),
                          a.StormName, a.AdvyNumber);
        return false;
    };

    // Each advisory carries its own four-digit year: a storm that lives into
    // January has its later advisories in the next year.
    const int year = a.AdvyYear;
    core.Time.StormYearText = QString::number(year);
    const Config2Settings& cfg = core.Settings.Config2;
    const std::optional<TimeZoneInfo> zone = TimeZoneRow(cfg.TimeZoneCode, cfg.UserTZOffset, cfg.UserTZLabel);
    // An unknown zone code keeps the offsets in force and sets no labels.
    const TimeZoneInfo z = zone.value_or(TimeZoneInfo{core.Time.TZStdOffset, core.Time.TZDstOffset, {}, {}});
    core.Time.TZStdOffset = z.StdOffset;
    core.Time.TZDstOffset = z.DstOffset;

    const QDateTime T = MakeUtcHour(year, a.AdvyMonth, a.AdvyDay, a.AdvyHour);
    if (!T.isValid())
        return fail(5, QStringLiteral("Invalid procedure call or argument"));
    // Filled into a copy: a failure leaves the arrays of the last computation.
    TimeBase t = core.Time;
    for (int h = 0; h < kHourCount; ++h) {
        const QDateTime utc = T.addSecs(3600LL * h);
        // Each hour gets its own season, so the offset can change within a track. With zone code 2
        // and an advisory at 18:00 UTC on 29 October 2005, hour 11 is 1 AM EDT and hour 12 is 1 AM
        // EST.
        const std::optional<LocalTime> local = ToLocalTime(utc, z);
        if (!local)
            return fail(5, QStringLiteral("Invalid procedure call or argument"));
        t.HourlyUTCTime[h] = utc;
        t.HourlyLocalTime[h] = local->Time;
        // With an unknown zone code the copy keeps the labels of the last computation.
        if (zone)
            t.HourlyTZLabel[h] = local->Label;
    }
    for (int h = 0; h < kHourCount; ++h) {
        const std::optional<LocalTime> local = ToLocalTime(T.addSecs(-3600LL * h), z);
        if (!local)
            return fail(5, QStringLiteral("Invalid procedure call or argument"));
        t.PastHourLocalTime[h] = local->Time;
        if (zone)
            t.PastHourTZLabel[h] = local->Label;
    }
    // The copy was taken after the offsets and StormYearText were set, so moving it back keeps
    // those new values.
    core.Time = std::move(t);
    return true;
}

HourDateText FormatHourDateText(const TimeBase& time, int hour)
{
    if (hour < 0 || hour >= kHourCount || !time.HourlyLocalTime[hour].isValid())
        return {};
    static const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    const QDateTime& l = time.HourlyLocalTime[hour];
    HourDateText out;
    // Qt counts weekdays from Monday = 1 and months from 1, hence the minus 1 on both tables.
    out.DayName = QString::fromLatin1(kDays[l.date().dayOfWeek() - 1]);
    out.DateText = QStringLiteral("%1 %2, %3")
                       .arg(QString::fromLatin1(kMonths[l.date().month() - 1]))
                       .arg(l.date().day())
                       .arg(l.date().year());
    const int h = l.time().hour();
    QString number;
    QString word;
    if (h == 0) {
        word = QStringLiteral("Midnight ");
    } else if (h == 12) {
        number = QStringLiteral("12");
        word = QStringLiteral("Noon ");
    } else if (h < 12) {
        number = QString::number(h);
        word = QStringLiteral("AM");
    } else {
        number = QString::number(h - 12);
        word = QStringLiteral("PM");
    }
    // Midnight has no number, so its text begins with a blank; the blank inside the words for noon
    // and midnight makes two before the label. Hour 19 gives "7 PM EDT".
    out.HourText = number + ' ' + word + ' ' + time.HourlyTZLabel[hour];
    return out;
}
