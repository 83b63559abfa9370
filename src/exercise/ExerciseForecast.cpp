/*
 * Turns the advisory positions into default forecast tracks and keeps a second copy of each, from
 * which an adjusted forecast can be put back. Opening step 4 sizes the tables, indexed by advisory
 * number, and then rebuilds the advisories flagged -1. For each of these, one leg between
 * neighbouring advisories gives a heading and speed, which are projected to the five forecast
 * points. Building, leg speeds and Reset check the table sizes before indexing.
 */
#include "exercise/ExerciseForecast.h"

#include "core/NumberText.h"
#include "exercise/ExerciseSteps.h"
#include "track/TrackGeometry.h"

namespace {

template <typename T>
void Fit(std::vector<T>& v, size_t n, bool anew)
{
    // A fresh start discards old entries; resizing keeps those below n and zero-fills added ones.
    if (anew)
        v.assign(n, T{});
    else
        v.resize(n, T{});
}

// Default forecast of advisory k along heading h at s knots.
void PlaceDefaultForecast(ExerciseState& ex, size_t k, int h, int s)
{
    const float lat0 = ex.ExAdvyLat[k];
    const float lon0 = ex.ExAdvyLon[k];
    for (int p = 1; p <= 5; ++p) {
        double lat = lat0;
        double lon = lon0;
        // At speed 0 all five points stay on the advisory position.
        if (s > 0) {
            // Knots times hours gives nautical miles, and 60 of them make a degree of arc: 12 kt
            // for 9 hours is 108 nm, or 1.8 degrees.
            const double range = static_cast<double>(s * kExFcstHours[static_cast<size_t>(p - 1)]) / 60.0;
            ComputeAzRanLatLon(h, range, lat0, lon0, lat, lon);
        }
        const ExPos pos{RoundTenthAway(static_cast<float>(lat)), RoundTenthAway(static_cast<float>(lon))};
        ex.ExerciseTrack[k][static_cast<size_t>(p)] = pos;
        ex.ExFcstOrig[k][static_cast<size_t>(p)] = pos;
        ex.ExFcstCat[k][static_cast<size_t>(p)] = ex.ExFcstCat[k][0];
    }
}

// Heading (10 degrees left of the line) and speed of the leg from advisory a
// to advisory b.
void LegToNext(const ExerciseState& ex, size_t a, size_t b, int& h, int& s)
{
    // ComputeDistance takes longitude first, ComputeBearing latitude first.
    const DistanceNmMi d = ComputeDistance(ex.ExAdvyLon[a], ex.ExAdvyLat[a], ex.ExAdvyLon[b], ex.ExAdvyLat[b]);
    // Halves go to even, so 75 nm in 6 hours (12.5) becomes 12 kt.
    s = static_cast<int>(RoundHalfEven(d.Nm / 6.0));
    const int bearing = ComputeBearing(ex.ExAdvyLat[a], ex.ExAdvyLon[a], ex.ExAdvyLat[b], ex.ExAdvyLon[b]).Degrees;
    if (bearing < 0 || bearing > 360) {
        // The two advisories lie on one position: no motion to extrapolate.
        s = 0;
        h = 0;
        return;
    }
    // A bearing of 5 gives -5, wrapped to 355.
    h = bearing - 10;
    if (h < 0)
        h += 360;
}

}  // namespace

bool ExerciseForecastTablesFit(const ExerciseState& ex)
{
    const size_t need = static_cast<size_t>(std::max<int>(ex.ExAdvyCount, 0)) + 1;
    return ex.ExerciseTrack.size() >= need && ex.ExFcstCat.size() >= need && ex.ExFcstOrig.size() >= need &&
           ex.ExAdvySpeed.size() >= need;
}

void OpenExerciseStep4(ExerciseState& ex)
{
    ex.ExWizardStep = 4;
    ex.ExCurAdvy = 1;
    const size_t need = static_cast<size_t>(std::max<int>(ex.ExAdvyCount, 0)) + 1;
    // Must be read before the flag is cleared below.
    const bool anew = ex.ExNewFcstTables == -1;
    // Tables made for another advisory count are brought to this count: the
    // advisories that keep their number keep their forecasts, as every one of
    // them is rebuilt anyway after step 3.
    if (anew || !ExerciseForecastTablesFit(ex) || ex.ExerciseTrack.size() != need) {
        Fit(ex.ExerciseTrack, need, anew);
        Fit(ex.ExFcstCat, need, anew);
        Fit(ex.ExFcstOrig, need, anew);
        Fit(ex.ExAdvySpeed, need, anew);
    }
    ex.ExNewFcstTables = 0;
    BuildDefaultExerciseForecasts(ex);
}

void BuildDefaultExerciseForecasts(ExerciseState& ex)
{
    const int n = ex.ExAdvyCount;
    // The last advisory borrows the leg before it, so at least two are needed.
    if (n < 2 || !ExerciseTablesFit(ex) || !ExerciseForecastTablesFit(ex))
        return;
    for (int i = 1; i <= n; ++i) {
        const auto k = static_cast<size_t>(i);
        // Done ahead of the rebuild test, so a changed category reaches kept forecasts too;
        // PlaceDefaultForecast also copies it to points 1..5.
        ex.ExFcstCat[k][0] = ex.ExAdvyCat[k];
        if (ex.ExFcstRebuild[k] != -1)
            continue;
        ex.ExFcstRebuild[k] = 0;
        ex.ExerciseTrack[k][0] = ExPos{ex.ExAdvyLat[k], ex.ExAdvyLon[k]};
        int h = 0;
        int s = 0;
        // The last advisory goes on as the leg before it.
        if (i < n)
            LegToNext(ex, k, k + 1, h, s);
        else
            LegToNext(ex, k - 1, k, h, s);
        ex.ExAdvySpeed[k] = static_cast<int16_t>(s);
        PlaceDefaultForecast(ex, k, h, s);
    }
    const auto N = static_cast<size_t>(n);
    // Applies even when the last advisory was not rebuilt, so its speed follows a rebuilt
    // predecessor.
    ex.ExAdvySpeed[N] = ex.ExAdvySpeed[N - 1];
}

QString ExerciseMovementLabel(int knots)
{
    return QStringLiteral(" %1( %2)").arg(knots).arg(RoundHalfEven(knots * 1.1508));
}

int ExerciseLegKnots(const ExerciseState& ex, int k, int leg)
{
    if (k < 1 || k > ex.ExAdvyCount || leg < 1 || leg > 5 || !ExerciseForecastTablesFit(ex))
        return 0;
    const auto& pts = ex.ExerciseTrack[static_cast<size_t>(k)];
    const ExPos& a = pts[static_cast<size_t>(leg - 1)];
    const ExPos& b = pts[static_cast<size_t>(leg)];
    const DistanceNmMi d = ComputeDistance(a.Lon, a.Lat, b.Lon, b.Lat);
    return static_cast<int>(RoundHalfEven(static_cast<double>(d.Nm) / kExLegHours[static_cast<size_t>(leg - 1)]));
}

void ResetExerciseForecast(ExerciseState& ex)
{
    const int c = ex.ExCurAdvy;
    if (c < 1 || c > ex.ExAdvyCount || !ExerciseForecastTablesFit(ex))
        return;
    const auto C = static_cast<size_t>(c);
    // Starts at 1 because PlaceDefaultForecast fills no point 0 in ExFcstOrig; categories are left
    // alone.
    for (size_t p = 1; p < kExPointCount; ++p)
        ex.ExerciseTrack[C][p] = ex.ExFcstOrig[C][p];
}
