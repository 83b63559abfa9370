/*
 * Puts the past and the forecast of a storm on one time axis: rows 1..A-1 come from the earlier
 * advisories, rows A..A+L from the hourly track, so the two loops meet at hour 0 of the active
 * advisory. The first past advisory fixes the reference time and slot offset that both loops
 * measure from. The hourly positions, winds and speeds of ts are only read, so they must be
 * computed before.
 */
#include "track/LocationSpeed.h"

#include <cmath>

#include "core/AdvyRec.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "track/TrackGeometry.h"

namespace {

QString TwoDigits(int n)
{
    return QStringLiteral("00%1").arg(n).right(2);
}

void SetTexts(LocSpeedRec& r, const QDateTime& local, const QString& zone)
{
    r.MonthText = TwoDigits(local.date().month());
    r.DayText = TwoDigits(local.date().day());
    r.YearText = TwoDigits(local.date().year() % 100);
    r.HourZoneText = TwoDigits(local.time().hour()) + zone;
}

// The sign is dropped, so the order of the arguments does not matter; a part of an hour is cut off
// (5 h 59 min gives 5).
int64_t WholeHoursBetween(const QDateTime& a, const QDateTime& b)
{
    return std::llabs(a.secsTo(b)) / 3600;
}

// The local times are zone-less clock readings; compare them as such.
QDateTime Clock(const QDateTime& t)
{
    return QDateTime(t.date(), t.time(), Qt::UTC);
}

}  // namespace

QString ZoneLabelFor(int code, bool daylight, const QString& userLabel)
{
    // The zone table of the time base: one list of labels for the program.
    const std::optional<TimeZoneInfo> zone = TimeZoneRow(code, 0, userLabel);
    if (!zone)
        return {};
    return daylight ? zone->DstLabel : zone->StdLabel;
}

bool ComputeLocationSpeed(TrackState& ts, std::span<const AdvyRec> advys, int activeAdvy, bool fiveDayMode,
                          const LocalZoneParams& zone, const HourlyTimeView& times, Reporter* reporter)
{
    auto fail = [reporter]() {
        if (reporter != nullptr)
            reporter->Message(QStringLiteral("There was an error in the ComputeLocationSpeed routine"));
        return false;
    };
    const int L = fiveDayMode ? 120 : 72;
    const int A = activeAdvy;
    if (A < 1 || static_cast<size_t>(A) >= advys.size() || !ts.HasTrack) {
        ts.LocSpeedRecs.assign(1, LocSpeedRec{});
        return fail();
    }
    // With A = 5 and L = 72 there are 78 rows: row 5 is hour 0, row 77 is hour 72, and row 0 stays
    // empty.
    ts.LocSpeedRecs.assign(static_cast<size_t>(A + L + 1), LocSpeedRec{});
    auto& rows = ts.LocSpeedRecs;

    QDateTime reference;
    int slotOffset = 0;
    float speed = 0.0f;
    QDateTime previousUtc;
    for (int i = 1; i <= A - 1; ++i) {
        const AdvyRec& a = advys[static_cast<size_t>(i)];
        const QDate date(a.AdvyYear, a.AdvyMonth, a.AdvyDay);
        // Hour 24 is accepted because the time is built below as midnight plus hours, which turns
        // it into 00 of the next day.
        if (!date.isValid() || a.AdvyHour < 0 || a.AdvyHour > 24)
            return fail();
        ts.StormYearText = QString::number(a.AdvyYear).rightJustified(4, QLatin1Char('0'));
        const QDateTime utc = QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(3600LL * a.AdvyHour);
        const bool daylight = zone.IsDaylight && zone.IsDaylight(utc);
        const int offset = daylight ? zone.TZDstOffset : zone.TZStdOffset;
        const QDateTime local = utc.addSecs(3600LL * offset);
        // The UTC hour of the first advisory chooses where the axis starts. At 15 UTC slotOffset
        // is 1, so row 1 lies at slot 1.0 and an advisory six clock hours later at 2.0.
        if (i == 1) {
            reference = local;
            const int hr = a.AdvyHour;
            if (hr >= 3 && hr <= 8)
                slotOffset = 3;
            else if (hr >= 9 && hr <= 14)
                slotOffset = 0;
            else if (hr >= 15 && hr <= 20)
                slotOffset = 1;
            else
                slotOffset = 2;
        }
        LocSpeedRec& r = rows[static_cast<size_t>(i)];
        r.TimeSlot = static_cast<float>(WholeHoursBetween(reference, local)) / 6.0f + static_cast<float>(slotOffset);
        SetTexts(r, local, ZoneLabelFor(zone.TimeZoneCode, daylight, zone.UserTZLabel));
        const AdvyPointRec& now = a.Points[0];
        r.Lat = now.Lat;
        r.Lon = now.Lon;
        r.MaxWindMph = KtToMph(now.MaxWind);
        r.Pressure = a.Pressure;
        if (i >= 2) {
            // Measured in UTC, so that a change of daylight time between two advisories does not
            // alter the speed. One degree of movement in 6 hours is 60 nm / 6 = 10 kt.
            const int64_t dt = WholeHoursBetween(previousUtc, utc);
            if (dt > 0) {
                const LocSpeedRec& before = rows[static_cast<size_t>(i - 1)];
                // The factor of the later position, not of the mean latitude.
                const double factor = CosLatFactorFor(r.Lat);
                const double dist = FlatDistanceDeg(before.Lat, before.Lon, r.Lat, r.Lon, factor) * 60.0;
                speed = static_cast<float>(dist / static_cast<double>(dt));
            }
            r.Speed = speed;  // a repeated time keeps the last pair's speed
        }
        previousUtc = utc;
    }

    // Without an earlier advisory the loop above sets no reference, so the axis starts at forecast
    // hour 0: hour 3 gets slot 0.5.
    if (A == 1) {
        reference = times.HasHour(0) ? Clock(times.LocalTime[0]) : QDateTime();
        slotOffset = 0;
    }
    for (int h = 0; h <= L; ++h) {
        LocSpeedRec& r = rows[static_cast<size_t>(A + h)];
        if (times.HasHour(h)) {
            const QDateTime local = Clock(times.LocalTime[static_cast<size_t>(h)]);
            r.TimeSlot =
                static_cast<float>(WholeHoursBetween(Clock(reference), local)) / 6.0f + static_cast<float>(slotOffset);
            SetTexts(r, local, times.TZLabel[static_cast<size_t>(h)]);
        }
        r.Lat = ts.HourlyLat[h];
        r.Lon = ts.HourlyLon[h];
        r.Speed = ts.HourlySpeed[h];
        r.MaxWindMph = KtToMph(ts.HourlyMaxWind[h]);
    }
    rows[static_cast<size_t>(A)].Pressure = advys[static_cast<size_t>(A)].Pressure;
    // Row 1 has no row before it to measure from and takes the speed of row 2. This must follow
    // both loops, because with A = 1 or 2 the second loop writes row 2.
    if (rows.size() > 2)
        rows[1].Speed = rows[2].Speed;
    // Integer division counts full days: with A = 1 and L = 72, 69 / 24 = 2, and the result is 4.
    if (times.HasHour(L - 3) && reference.isValid())
        ts.LocSpeedDays =
            static_cast<int16_t>(WholeHoursBetween(Clock(reference), Clock(times.LocalTime[L - 3])) / 24 + 2);
    return true;
}
