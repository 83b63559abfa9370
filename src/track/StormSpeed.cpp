/*
 * Derives forward speeds from the finished hourly track and text labels from the advisories'
 * dates. The two tasks share only the state they write to: ComputeStormSpeed needs HourlyLat and
 * HourlyLon filled up to the mode's last hour, while ComputePastPositHours needs no track and goes
 * through AdvisoryUtcTime for each date.
 */
#include "track/StormSpeed.h"

#include <cmath>

#include "core/AdvyRec.h"
#include "core/NumberText.h"
#include "track/TrackErrorContext.h"
#include "track/TrackGeometry.h"

void ComputeStormSpeed(TrackState& ts, bool fiveDayMode)
{
    const int last = fiveDayMode ? 120 : 72;
    double sum = 0.0;
    for (int h = 1; h <= last; ++h) {
        // The factor of the later position, not of the mean latitude.
        const double factor = CosLatFactorFor(ts.HourlyLat[h]);
        const double deg =
            FlatDistanceDeg(ts.HourlyLat[h - 1], ts.HourlyLon[h - 1], ts.HourlyLat[h], ts.HourlyLon[h], factor);
        // Each leg lasts one hour, so its length in nm is the speed in knots: 0.2 degree gives 12
        // kt. A storm that stays put gets 0.006, not 0, because FlatDistanceDeg never returns 0.
        ts.HourlySpeed[h] = static_cast<float>(deg * 60.0);
        if (h <= 36)
            sum += deg * 60.0;
    }
    for (int h = last + 1; h < kTrackHours; ++h)
        ts.HourlySpeed[h] = 0.0f;
    ts.HourlySpeed[0] = ts.HourlySpeed[1];
    ts.MeanSpeed36 = RoundToInt16(sum / 36.0);
}

QDateTime AdvisoryUtcTime(const AdvyRec& advy)
{
    // QDate accepts negative years, hence the separate year test. Hour 24 is valid and becomes
    // midnight of the next day.
    const QDate date(advy.AdvyYear, advy.AdvyMonth, advy.AdvyDay);
    if (!date.isValid() || advy.AdvyYear < 1 || advy.AdvyHour < 0 || advy.AdvyHour > 24)
        return {};
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(3600LL * advy.AdvyHour);
}

bool ComputePastPositHours(TrackState& ts, std::span<const AdvyRec> advys, int advyCount, int stdOffset, int dstOffset,
                           const IsDaylightFn& isDaylight, const QLocale& locale, const TrackErrorContext* ctx)
{
    if (ts.PastPosLabels.size() < static_cast<size_t>(kMaxAdvys + 1))
        ts.PastPosLabels.resize(kMaxAdvys + 1);
    // Entry 0 is unused, so the last usable index is size - 1; an empty span gives -1 and the loop
    // does not run.
    const int n = std::min<int>(advyCount, static_cast<int>(advys.size()) - 1);
    // The long time of the locale, without its zone part: labels carry no zone.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    timeFormat = timeFormat.trimmed();
    for (int i = 1; i <= std::min(n, kMaxAdvys); ++i) {
        const QDateTime utc = AdvisoryUtcTime(advys[static_cast<size_t>(i)]);
        if (!utc.isValid()) {
            if (ctx != nullptr)
                ctx->Report(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument"),
                            QStringLiteral("was generated in ComputePastPositHours routine"));
            return false;
        }
        const int offset = (isDaylight && isDaylight(utc)) ? dstOffset : stdOffset;
        const QDateTime local = utc.addSecs(3600LL * offset);
        const QDate d = local.date();
        const QTime t = local.time();
        QString text = locale.toString(d, QLocale::ShortFormat);
        if (t != QTime(0, 0))
            text += QLatin1Char(' ') + locale.toString(t, timeFormat);
        // The last argument also cuts longer text, so a label has exactly 22 characters in any
        // locale.
        ts.PastPosLabels[static_cast<size_t>(i)] = text.leftJustified(22, QLatin1Char(' '), true);
    }
    return true;
}
