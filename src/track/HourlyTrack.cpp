#include "track/HourlyTrack.h"

#include <cmath>
#include <tuple>

#include "core/AdvyRec.h"
#include "track/StormSpeed.h"
#include "track/TrackErrorContext.h"

namespace {

// Fills the hours s+1..e-1 of one leg with equal steps; step in single precision.
// Hours at or below floorHour are not written (used when only the hours past
// the 3-day end are wanted). Returns the steps for a tail.
struct LegStep {
    float Lat = 0.0f;
    float Lon = 0.0f;
};

LegStep FillLeg(std::array<float, kTrackHours>& lat, std::array<float, kTrackHours>& lon, int s, int e,
                int floorHour = -1)
{
    const int len = e - s;
    LegStep step;
    if (len <= 0)
        return step;
    step.Lat = (lat[e] - lat[s]) / static_cast<float>(len);
    step.Lon = (lon[e] - lon[s]) / static_cast<float>(len);
    float curLat = lat[s];
    float curLon = lon[s];
    for (int h = s + 1; h <= e - 1; ++h) {
        curLat = curLat + step.Lat;
        curLon = curLon + step.Lon;
        if (h > floorHour) {
            lat[h] = curLat;
            lon[h] = curLon;
        }
    }
    return step;
}

void FillTail(std::array<float, kTrackHours>& lat, std::array<float, kTrackHours>& lon, int from, int to, LegStep step)
{
    for (int h = from; h <= to; ++h) {
        lat[h] = lat[h - 1] + step.Lat;
        lon[h] = lon[h - 1] + step.Lon;
    }
}

QString PointTimeLabel(const HourlyTimeView& times, int hour)
{
    if (!times.HasHour(hour))
        return QString(13, QLatin1Char(' '));
    const QDateTime& t = times.LocalTime[static_cast<size_t>(hour)];
    const QString text = t.toString(QStringLiteral("MM/dd/yy HH")) + times.ZoneLetter(hour);
    return text.leftJustified(13, QLatin1Char(' '), true);
}

}  // namespace

int FcstHourOffsetFor(int advyHour, bool marked, int previousOffset)
{
    int base = 0;
    if (advyHour >= 3 && advyHour <= 8)
        base = 3;
    else if (advyHour >= 9 && advyHour <= 14)
        base = 9;
    else if (advyHour >= 15 && advyHour <= 20)
        base = 15;
    else if (advyHour >= 21 && advyHour <= 23)
        base = 21;
    else if (advyHour >= 0 && advyHour <= 2)
        base = -3;
    else
        return previousOffset;
    if (marked)
        base += 6;
    int offset = advyHour - base;
    if (offset < -3)
        offset = -3;
    return offset;
}

int CountRealFcstPoints(const AdvyRec& advy)
{
    int n = 0;
    while (n < kAdvyPointCount && !advy.Points[static_cast<size_t>(n)].IsAbsent())
        ++n;
    return n;
}

void InvalidateHourlyArrays(TrackState& ts)
{
    // A fresh track but for what outlives a recomputation. The record is a
    // quarter of a megabyte: it is copied from one made once, where making a
    // fresh one and moving it in wrote it twice at every step.
    static const TrackState fresh;
    auto kept = std::make_tuple(ts.FcstHourOffset, std::move(ts.PastPosLabels), std::move(ts.StormYearText),
                                ts.LocalOnlyWind, ts.WindAffectedCount, ts.ClosestApchLocalOnly, ts.TimingAtPick,
                                ts.TimelineOn, ts.SelectedCountyIdx, ts.GridRowCount, std::move(ts.WindTimingSortName));
    ts = fresh;
    std::tie(ts.FcstHourOffset, ts.PastPosLabels, ts.StormYearText, ts.LocalOnlyWind, ts.WindAffectedCount,
             ts.ClosestApchLocalOnly, ts.TimingAtPick, ts.TimelineOn, ts.SelectedCountyIdx, ts.GridRowCount,
             ts.WindTimingSortName) = std::move(kept);
}

bool ComputeHrlyPosits(TrackState& ts, const AdvyRec& advy, bool fiveDayMode, const HourlyTimeView& times,
                       const TrackErrorContext* ctx)
{
    const int realPoints = CountRealFcstPoints(advy);
    bool finite = true;
    for (int k = 0; k < realPoints; ++k)
        finite = finite && std::isfinite(advy.Points[k].Lat) && std::isfinite(advy.Points[k].Lon);
    const int16_t previousOffset = ts.FcstHourOffset;
    InvalidateHourlyArrays(ts);
    if (realPoints == 0 || !finite) {
        if (ctx != nullptr)
            ctx->Report(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument"),
                        QStringLiteral("was generated in ComputeHrlyPosits"));
        return false;
    }

    // 1. Base hour and offset; 2. point hours.
    const int o = FcstHourOffsetFor(advy.AdvyHour, advy.Probs[63] == 1, previousOffset);
    ts.FcstHourOffset = static_cast<int16_t>(o);
    const std::array<int, kFcstPoints + 1> p{0, 0, 9 - o, 21 - o, 33 - o, 45 - o, 69 - o, 93 - o, 117 - o};
    for (int k = 1; k <= kFcstPoints; ++k)
        ts.FcstPointHours[k] = static_cast<int16_t>(p[k]);

    // 3. Labels; 4. point positions. Points after the first absent one repeat
    // the last real point, so the track ends there instead of running to 0N 0W.
    auto& lat = ts.HourlyLat;
    auto& lon = ts.HourlyLon;
    for (int k = 1; k <= kFcstPoints; ++k) {
        ts.FcstTimeLabels[k] = PointTimeLabel(times, p[k]);
        const AdvyPointRec& pt = advy.Points[static_cast<size_t>(std::min(k, realPoints) - 1)];
        lat[p[k]] = pt.Lat;
        lon[p[k]] = pt.Lon;
    }
    ts.RealFcstPointCount = static_cast<int16_t>(realPoints);

    // 5. Last hour: the earliest point whose position repeats the mode's last point.
    const int lastPoint = fiveDayMode ? 8 : 6;
    int lastHour = fiveDayMode ? 120 : 72;
    for (int k = lastPoint - 1; k >= 1; --k) {
        if (lat[p[k]] == lat[p[lastPoint]] && lon[p[k]] == lon[p[lastPoint]])
            lastHour = p[k];
    }
    ts.LastFcstHour = static_cast<int16_t>(lastHour);

    // 6. Legs up to point 6 in both modes; 7. the tail of the mode.
    LegStep step;
    for (int k = 1; k <= 5; ++k)
        step = FillLeg(lat, lon, p[k], p[k + 1]);
    if (fiveDayMode) {
        FillLeg(lat, lon, p[6], p[7]);
        step = FillLeg(lat, lon, p[7], p[8]);
        FillTail(lat, lon, p[8] + 1, 120, step);
    } else {
        FillTail(lat, lon, p[6] + 1, 72, step);
        // 8. Past the 3-day end the hours follow the same advisory's later
        // points (never an earlier advisory's); readers stop at LastFcstHour.
        FillLeg(lat, lon, p[6], p[7], 72);
        const LegStep late = FillLeg(lat, lon, p[7], p[8]);
        FillTail(lat, lon, p[8] + 1, 120, late);
    }

    ts.ComputedFiveDayMode = fiveDayMode;
    ts.HasTrack = true;
    ComputeStormSpeed(ts, fiveDayMode);
    return true;
}
