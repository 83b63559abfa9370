#include "exercise/ExerciseAdvisories.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "exercise/ExerciseForecast.h"
#include "exercise/ExerciseSteps.h"
#include "track/TrackGeometry.h"

namespace {

constexpr int kNameWidth = 12;

int16_t StormTypeOf(int wind, int basin)
{
    if (basin == 4 || basin == 5) {
        const int first = basin == 4 ? 4 : 7;
        if (wind > 63)
            return static_cast<int16_t>(first + 2);
        if (wind >= 34)
            return static_cast<int16_t>(first + 1);
        return static_cast<int16_t>(first);
    }
    return static_cast<int16_t>(wind > 50 ? 3 : 2);
}

// Radius times factor, the nearest whole mile with halves upward.
int16_t ScaledRadius(int base, double factor)
{
    return static_cast<int16_t>(std::floor(base * factor + 0.5));
}

// Midpoint of two values, rounded to a tenth.
float MidTenth(float a, float b)
{
    return RoundTenthAway((a + b) / 2.0f);
}

bool Fail(Reporter& reporter)
{
    reporter.Message(QStringLiteral("Error in the GetExerciseData routine"));
    return false;
}

}  // namespace

const std::array<ExCategoryRow, 6>& ExerciseCategoryTable()
{
    static const std::array<ExCategoryRow, 6> kTable{{
        {50, 1000, 0, 30, 100},
        {75, 985, 30, 100, 150},
        {90, 970, 75, 150, 200},
        {105, 955, 100, 200, 250},
        {125, 932, 110, 225, 300},
        {140, 918, 120, 250, 350},
    }};
    return kTable;
}

bool ExerciseQuadrantFactors(int heading, std::array<double, 4>& f)
{
    // Four quarters of the compass, every heading 0..360 in exactly one:
    // due north comes from ComputeBearing as 360 and is a northward heading.
    if ((heading >= 0 && heading <= 90) || heading == 360)
        f = {0.66, 1.0, 0.66, 0.33};
    else if (heading >= 91 && heading <= 179)
        f = {0.33, 0.66, 1.0, 0.66};
    else if (heading >= 180 && heading <= 269)
        f = {0.66, 0.33, 0.66, 1.0};
    else if (heading >= 270 && heading <= 359)
        f = {1.0, 0.66, 0.33, 0.66};
    else
        return false;
    return true;
}

std::optional<ExerciseRecords> BuildExerciseRecords(ExerciseState& ex, int tzStdOffset, int tzDstOffset,
                                                    int activeBasin, Reporter& reporter)
{
    const int n = ex.ExAdvyCount;
    if (n < 1 || !ExerciseTablesFit(ex) || !ExerciseForecastTablesFit(ex) || !ex.ExStartTime.isValid()) {
        Fail(reporter);
        return std::nullopt;
    }

    // 1. Which wizard advisory each record belongs to.
    std::vector<int> advyOf{0};
    for (int i = 1; i <= n; ++i) {
        advyOf.push_back(i);
        if (i < n && ex.ExIntermWanted[static_cast<size_t>(i)] == -1)
            advyOf.push_back(i);
    }
    const int count = static_cast<int>(advyOf.size()) - 1;
    if (count > kMaxAdvys) {
        Fail(reporter);
        return std::nullopt;
    }

    ExerciseRecords out;
    out.Recs.assign(kMaxAdvys + 1, AdvyRec{});
    out.Count = count;
    for (int r = 1; r <= count; ++r)
        out.Recs[static_cast<size_t>(r)].StormName = QString(kNameWidth, QLatin1Char(' '));
    out.Recs[1].StormName = ex.ExStormName.left(kNameWidth).leftJustified(kNameWidth, QLatin1Char(' '));

    // 4. UTC time of the first advisory. The start is a standard time; a
    // zone whose daylight offset lies below its standard one is the only case
    // where the daylight state changes the offset.
    const std::optional<int16_t> daylight = IsStandardOrDaylight(ex.ExStartTime);
    const int offset = daylight && *daylight == 1 ? tzDstOffset - std::abs(tzDstOffset - tzStdOffset) : tzStdOffset;
    const QDateTime base = ex.ExStartTime.addSecs(-static_cast<qint64>(offset) * 3600);

    const auto& table = ExerciseCategoryTable();
    std::array<double, 4> factors{0, 0, 0, 0};  // carry over from point to point and record to record
    int16_t wind = 0;
    ExCategoryRow radii;
    for (int r = 1; r <= count; ++r) {
        const auto i = static_cast<size_t>(advyOf[static_cast<size_t>(r)]);
        AdvyRec& rec = out.Recs[static_cast<size_t>(r)];
        auto& pts = ex.ExerciseTrack[i];
        const auto& cats = ex.ExFcstCat[i];
        // a, b. Current wind and storm type.
        const int cat0 = cats[0];
        int16_t pressure = 0;
        if (cat0 >= 0 && cat0 <= 5) {
            wind = table[static_cast<size_t>(cat0)].Wind;
            pressure = table[static_cast<size_t>(cat0)].Pressure;
        }
        rec.StormType = StormTypeOf(wind, activeBasin);
        // c, d, e.
        rec.AdvyKind = 1;
        rec.AdvyNumber = static_cast<int16_t>(i);
        const QDateTime t = base.addSecs(static_cast<qint64>(6) * (static_cast<int>(i) - 1) * 3600);
        rec.AdvyMonth = static_cast<int16_t>(t.date().month());
        rec.AdvyDay = static_cast<int16_t>(t.date().day());
        rec.AdvyHour = static_cast<int16_t>(t.time().hour());
        rec.Pressure = pressure;
        // f, g. Positions to a tenth; +96 h and +120 h repeat +72 h.
        for (ExPos& p : pts)
            p = ExPos{RoundTenthAway(p.Lat), RoundTenthAway(p.Lon)};
        for (size_t k = 0; k < kAdvyPointCount; ++k) {
            const ExPos& p = pts[std::min<size_t>(k, kExPointCount - 1)];
            rec.Points[k].Lat = p.Lat;
            rec.Points[k].Lon = p.Lon;
        }
        // h. Winds and radii of points 0..5.
        for (size_t k = 0; k < kExPointCount; ++k) {
            const int cat = cats[k];
            if (cat >= 0 && cat <= 5) {
                radii = table[static_cast<size_t>(cat)];
                wind = radii.Wind;
            }
            const ExPos& from = k < 5 ? pts[k] : pts[4];
            const ExPos& to = k < 5 ? pts[k + 1] : pts[5];
            const int heading = ComputeBearing(from.Lat, from.Lon, to.Lat, to.Lon).Degrees;
            ExerciseQuadrantFactors(heading, factors);
            AdvyPointRec& pt = rec.Points[k];
            pt.MaxWind = wind;
            for (size_t q = 0; q < 4; ++q) {
                pt.R64[q] = ScaledRadius(radii.R64, factors[q]);
                pt.R50[q] = ScaledRadius(radii.R50, factors[q]);
                pt.R34[q] = ScaledRadius(radii.R34, factors[q]);
            }
        }
    }

    // 6. Intermediate records: 3 hours after their advisory, halfway to the next.
    for (int r = 2; r <= count; ++r) {
        AdvyRec& rec = out.Recs[static_cast<size_t>(r)];
        if (rec.AdvyNumber != out.Recs[static_cast<size_t>(r - 1)].AdvyNumber || r + 1 > count)
            continue;
        rec.AdvyKind = 3;
        const QDateTime t = base.addSecs((static_cast<qint64>(6) * (rec.AdvyNumber - 1) + 3) * 3600);
        rec.AdvyMonth = static_cast<int16_t>(t.date().month());
        rec.AdvyDay = static_cast<int16_t>(t.date().day());
        rec.AdvyHour = static_cast<int16_t>(t.time().hour());
        const AdvyPointRec& before = out.Recs[static_cast<size_t>(r - 1)].Points[0];
        const AdvyPointRec& after = out.Recs[static_cast<size_t>(r + 1)].Points[0];
        rec.Points[0].Lat = MidTenth(before.Lat, after.Lat);
        rec.Points[0].Lon = MidTenth(before.Lon, after.Lon);
    }

    // 8. East longitudes in the Pacific basins west of the date line, as the
    // working copy holds them there.
    if (activeBasin >= 3 && activeBasin <= 5) {
        for (int r = 1; r <= count; ++r) {
            AdvyRec& rec = out.Recs[static_cast<size_t>(r)];
            for (size_t k = 0; k < kAdvyPointCount; ++k) {
                if (rec.Points[k].Lon > 180.0f) {
                    rec.Points[k].Lon = 360.0f - rec.Points[k].Lon;
                    rec.EastFlags[k] = -1;
                }
            }
        }
    }
    return out;
}

int ExerciseBasin(const ExerciseState& ex)
{
    const ExPos first = ex.ExerciseTrack.size() > 1 ? ex.ExerciseTrack[1][0] : ex.ExFirstPos;
    return GetBasinFromLatLon(first.Lat, first.Lon, QString()).Basin;
}

bool ExercisePositionStorable(float lat, float lon, int basin)
{
    AdvyRec rec;
    AdvyPointRec& pt = rec.Points[0];
    pt.Lat = RoundTenthAway(lat);
    pt.Lon = RoundTenthAway(lon);
    // As the records hold it: west of the date line in the Pacific basins
    // as an east longitude.
    if (basin >= 3 && basin <= 5 && pt.Lon > 180.0f) {
        pt.Lon = 360.0f - pt.Lon;
        rec.EastFlags[0] = -1;
    }
    return EncodeAdvyLine(PrepareForWrite(rec, basin)).has_value();
}

bool GetExerciseData(ExerciseState& ex, CoreState& core, Reporter& reporter)
{
    // Storm types and east longitudes follow the basin the exercise is in,
    // whatever storm happens to be loaded.
    std::optional<ExerciseRecords> built =
        BuildExerciseRecords(ex, core.Time.TZStdOffset, core.Time.TZDstOffset, ExerciseBasin(ex), reporter);
    if (!built)
        return false;
    core.EditAdvys = std::move(built->Recs);
    core.AdvyCount = built->Count;
    return true;
}

std::vector<int16_t> ExerciseRecordSpeeds(const ExerciseState& ex, const std::vector<AdvyRec>& recs, int count)
{
    std::vector<int16_t> speeds(static_cast<size_t>(std::max(count, 0)) + 1, 0);
    for (int r = 1; r <= count && static_cast<size_t>(r) < recs.size(); ++r) {
        const int i = recs[static_cast<size_t>(r)].AdvyNumber;
        if (i >= 0 && static_cast<size_t>(i) < ex.ExAdvySpeed.size())
            speeds[static_cast<size_t>(r)] = ex.ExAdvySpeed[static_cast<size_t>(i)];
    }
    return speeds;
}
