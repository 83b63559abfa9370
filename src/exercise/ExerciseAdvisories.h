#pragma once
// The finished exercise as advisory records (GetExerciseData): one full
// advisory per wizard advisory, 6 hours apart from the UTC time of the first,
// and an intermediate advisory 3 hours after each advisory marked for one
// (never after the last). Winds, central pressure and wind radii come from
// each point's Saffir-Simpson category; the radii are turned to the motion
// of the point. No probabilities, watches, warnings or movement are designed.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/AdvyRec.h"
#include "exercise/ExerciseState.h"

struct CoreState;
class Reporter;

// One row of the category table: wind (kt), central pressure (mb) and the
// base radii (nm) of the 64-, 50- and 34-kt winds.
struct ExCategoryRow {
    int16_t Wind = 0;
    int16_t Pressure = 0;
    int16_t R64 = 0;
    int16_t R50 = 0;
    int16_t R34 = 0;
};
// Category 0 (tropical storm) .. 5.
const std::array<ExCategoryRow, 6>& ExerciseCategoryTable();

// Quadrant factors NE, SE, SW, NW of a motion heading in whole degrees
// (0 or 360 = north, clockwise): 0..90 and 360, 91..179, 180..269 and
// 270..359. false for no heading (999: the two points coincide).
bool ExerciseQuadrantFactors(int heading, std::array<double, 4>& factors);

// Builds the records of the exercise into records 1..N of a fresh list
// (element 0 and the elements above N all zero, size kMaxAdvys + 1).
// tzStdOffset / tzDstOffset are the user's zone offsets (hours, local minus
// UTC); activeBasin (1..5) decides the storm types and the east longitudes.
// The positions of ExerciseTrack are rounded to a tenth in place. More than
// 150 records, or tables that do not fit the advisory count, fail with
// "Error in the GetExerciseData routine" (reported) and nullopt.
struct ExerciseRecords {
    std::vector<AdvyRec> Recs;
    int Count = 0;
};
std::optional<ExerciseRecords> BuildExerciseRecords(ExerciseState& ex, int tzStdOffset, int tzDstOffset,
                                                    int activeBasin, Reporter& reporter);

// GetExerciseData: the records above replace core.EditAdvys and
// core.AdvyCount (zone offsets from core.Time, basin the exercise's own, see
// ExerciseBasin; never the loaded storm's). On failure the working copy and
// the count are left as they were.
bool GetExerciseData(ExerciseState& ex, CoreState& core, Reporter& reporter);

// The basin (1..5) of the exercise storm: that of its first advisory's
// position (ExerciseTrack(1, 0) once step 4 has built the forecasts, else
// ExFirstPos), where its storm file is saved.
int ExerciseBasin(const ExerciseState& ex);

// True when a storm file of basin (1..5) can hold a position at lat, lon
// (degrees, longitude west-positive) as the exercise records carry it: whole
// degrees of the longitude as written for the basin 0..223.
bool ExercisePositionStorable(float lat, float lon, int basin);

// The forward speed of each record (indexed like the records, 0 unused):
// ExAdvySpeed of the record's advisory number, so that an intermediate
// advisory carries the speed of its advisory.
std::vector<int16_t> ExerciseRecordSpeeds(const ExerciseState& ex, const std::vector<AdvyRec>& recs, int count);
