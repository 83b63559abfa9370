/*
 * Applies a map pick to the exercise according to the open wizard step, and reshapes the current
 * advisory's forecast track. UpdateExerciseTrack chooses by ExWizardStep, changes the state and
 * raises the rebuild flags that later steps act on. For step 4 it hands over to
 * AdjustExerciseForecast, which takes each forecast point as bearing and distance from the
 * advisory position, alters one of them and places the point again.
 */
#include "exercise/ExerciseTrackEdit.h"

#include <cmath>
#include <cstdlib>

#include "core/NumberText.h"
#include "exercise/ExerciseForecast.h"
#include "exercise/ExerciseSteps.h"
#include "track/TrackGeometry.h"

namespace {

void ToggleNearestIntermediate(ExerciseState& ex, float lon, float lat)
{
    int best = 0;
    float bestDist = 0.0f;
    for (int k = 1; k <= ex.ExAdvyCount; ++k) {
        const auto K = static_cast<size_t>(k);
        const float d = std::fabs(ex.ExAdvyLon[K] - lon) + std::fabs(ex.ExAdvyLat[K] - lat);
        // The strict comparison keeps the lower number when two advisories are equally near.
        if (best == 0 || d < bestDist) {
            best = k;
            bestDist = d;
        }
    }
    if (best == 0)
        return;
    int16_t& flag = ex.ExIntermWanted[static_cast<size_t>(best)];
    flag = flag == -1 ? 0 : -1;
}

}  // namespace

void UpdateExerciseTrack(ExerciseState& ex, float lon, float lat)
{
    switch (ex.ExWizardStep) {
        case 1:
            ex.ExFirstPos = ExPos{lat, lon};
            ex.ExRefillTrack = -1;
            break;
        case 2:
            ex.ExLastPos = ExPos{lat, lon};
            ex.ExRefillTrack = -1;
            break;
        case 3: {
            const int c = ex.ExCurAdvy;
            if (c < 1 || c > ex.ExAdvyCount || !ExerciseTablesFit(ex))
                return;
            const auto C = static_cast<size_t>(c);
            ex.ExAdvyLat[C] = lat;
            ex.ExAdvyLon[C] = lon;
            // The default forecast starts from the advisory's position, so it is outdated once
            // that moves.
            ex.ExFcstRebuild[C] = -1;
            break;
        }
        case 4:
            AdjustExerciseForecast(ex);
            break;
        case 5:
            if (ExerciseTablesFit(ex))
                ToggleNearestIntermediate(ex, lon, lat);
            break;
        default:
            break;
    }
}

void AdjustExerciseForecast(ExerciseState& ex)
{
    const int c = ex.ExCurAdvy;
    if (c < 1 || c > ex.ExAdvyCount || !ExerciseForecastTablesFit(ex))
        return;
    auto& pts = ex.ExerciseTrack[static_cast<size_t>(c)];
    // Point 0 is the pivot and is never changed. Each call starts from the points as they are now,
    // so adjustments add up: 100 miles stretched is 110, and contracting that gives 99, not 100.
    const float lat0 = pts[0].Lat;
    const float lon0 = pts[0].Lon;
    int a1 = 0;
    for (int p = 1; p <= 5; ++p) {
        ExPos& pt = pts[static_cast<size_t>(p)];
        // Held in single precision: 2.3 x 5 is then just under 11.5, so the
        // last point turns by 11 degrees whatever its bearing.
        const float k = p == 5 ? 2.3f : 2.0f;
        // ComputeBearing takes latitude first, ComputeDistance longitude first.
        int a = ComputeBearing(lat0, lon0, pt.Lat, pt.Lon).Degrees;
        if (p == 1)
            a1 = a;
        else if (std::abs(a1 - a) <= 1)
            a = a1;  // points on one bearing stay on one bearing
        float r = static_cast<float>(ComputeDistance(lon0, lat0, pt.Lon, pt.Lat).Nm);
        if (r == 0.0f || a < 0 || a > 360)
            continue;  // on the advisory position: no bearing to turn
        switch (ex.ExAdjustType) {
            case 1:
                r = r * 1.1f;
                break;
            case 2:
                r = r * 0.9f;
                break;
            case 3:
                // The turn grows with the point number: point 3 turns by 6 degrees, so bearing 4
                // becomes -2 and then 358.
                a = static_cast<int>(RoundHalfEven(a - static_cast<double>(k) * p));
                if (a < 0)
                    a += 360;
                break;
            case 4:
                a = static_cast<int>(RoundHalfEven(a + static_cast<double>(k) * p));
                if (a > 360)
                    a -= 360;
                break;
            case 5:
                a -= 10;
                if (a < 0)
                    a += 360;
                break;
            case 6:
                a += 10;
                if (a > 360)
                    a -= 360;
                break;
            default:
                break;
        }
        double newLat = pt.Lat;
        double newLon = pt.Lon;
        // Dividing by 60 turns nautical miles into degrees of arc. The point keeps its place when
        // the calculation reports failure.
        if (ComputeAzRanLatLon(a, r / 60.0, lat0, lon0, newLat, newLon))
            pt = ExPos{static_cast<float>(newLat), static_cast<float>(newLon)};
    }
}
