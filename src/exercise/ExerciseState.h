#pragma once
// What the exercise track wizard owns while an exercise storm is being built.
// Nothing here is stored in a file: it lives for the program run, so a second
// run of the wizard starts from what the first left.
//
// Positions are degrees, latitude north-positive, longitude WEST-positive
// (the map's convention, 0..360). The per-advisory tables are indexed by the
// advisory number 1..ExAdvyCount; entry 0 exists and is never used.
//
// ExWizardOn (a wizard window is open) is read by the menus and the map mouse.

#include <array>
#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QString>

// Forecast points of an exercise advisory: 0 its position, 1..5 the 12-, 24-,
// 36-, 48- and 72-hour points.
inline constexpr int kExPointCount = 6;
// Longest exercise: 120 six-hour steps (30 days), so 121 advisories.
inline constexpr int kExMaxSteps = 120;

// List positions picked in step 1 or step 2.
struct ExPick {
    int16_t Month = 0;     // 0..11 (January..December)
    int16_t Day = 0;       // 0..30 (day 1..31 as picked, before the month-length clamp)
    int16_t Year = 0;      // 0..30 (2000..2030)
    int16_t TimeSlot = 0;  // 0..3
};

struct ExPos {
    float Lat = 0.0f;  // degrees north-positive
    float Lon = 0.0f;  // degrees west-positive
    bool operator==(const ExPos&) const = default;
};

struct ExerciseState {
    int16_t ExWizardStep = 0;  // 1..5: the step whose window opened last
    ExPick ExFirstPick;
    ExPick ExLastPick;
    ExPos ExFirstPos;
    ExPos ExLastPos;
    std::array<QString, 4> ExTimeLabels{};  // "04 LST / 05 LDT)" ..., no leading blanks
    int16_t ExFirstTimeSlot = 0;            // 0..3
    // Date and hour of the first / last advisory in local STANDARD time of the
    // user's zone, whole hours, held with the Qt::UTC time spec (no further
    // zone applied). Invalid until step 1 / step 2 stored one.
    QDateTime ExStartTime;
    QDateTime ExEndTime;
    int16_t ExAdvyCount = 0;              // 2..121 once step 3 opened; 0 before
    int16_t ExCurAdvy = 0;                // 1..ExAdvyCount: the advisory shown in step 3 or 4
    int16_t ExRefillTrack = 0;            // -1: step 3 lays the straight line anew when it opens
    std::vector<float> ExAdvyLat;         // per advisory, degrees
    std::vector<float> ExAdvyLon;         // per advisory, degrees west-positive
    std::vector<int16_t> ExAdvyCat;       // Saffir-Simpson 0..5, 0 = tropical storm
    std::vector<int16_t> ExFcstRebuild;   // -1: step 4 builds this advisory's default forecast anew
    std::vector<int16_t> ExIntermWanted;  // -1: an intermediate advisory follows this one
    int16_t ExNewFcstTables = 0;          // -1: step 4 creates its tables anew when it opens
    std::vector<std::array<ExPos, kExPointCount>> ExerciseTrack;  // per advisory, points 0..5
    std::vector<std::array<int16_t, kExPointCount>> ExFcstCat;    // category of each point
    std::vector<std::array<ExPos, kExPointCount>> ExFcstOrig;     // default points 1..5 (Reset)
    std::vector<int16_t> ExAdvySpeed;                             // knots: forward speed of the default forecast
    int16_t ExAdjustType = 0;      // 1 stretch, 2 contract, 3 bend left, 4 bend right, 5 rotate left, 6 rotate right
    QString ExStormName;           // upper case, trimmed
    int16_t ExerciseSaveMode = 0;  // -1 only while the save writes the storm file

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off) ---
    int16_t ExWizardOn = 0;
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetExerciseDefaults(ExerciseState& s)
{
    s.ExWizardOn = 0;
}
