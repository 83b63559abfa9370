#pragma once
// The river stage file latest.riv (in the rain folder): the latest observed
// and forecast stages of the configured gages, their flood category and the
// stage trend (LoadRiverGageData's reading step).
//
// The file is a list of items separated by commas or line ends: the record
// count n, then n records of 71 items: identifier, data time "mm/dd/hh", 37
// hourly observed stages (latest first), the forecast start hour, 21 forecast
// stages 6 hours apart, then twice an hour shift and four 6-hour basin
// rainfall amounts. Stages in feet, rainfall in inches; 0 means no value.

#include <cstdint>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "core/Reporter.h"
#include "hydro/RiverState.h"

// One record as read (the values as the file gives them).
struct RiverStageRecord {
    QString Id;
    QString DataTime;
    std::array<float, 37> Observed{};
    int16_t ForecastStartHour = 0;
    std::array<float, 21> Forecast{};
    int16_t RainGroup1Hour = 0;
    std::array<float, 4> RainGroup1{};
    int16_t RainGroup2Hour = 0;
    std::array<float, 4> RainGroup2{};
};

struct RiverStageParse {
    std::vector<RiverStageRecord> Records;
    bool Ok = false;
    QString FailedId;  // identifier of the record being read when it failed ("" before the first)
};

// Parses the whole file. Fails on a count that is not a number from 0 to
// 32767, an item that is not a number where one is due, and a file that ends
// before the n-th record is complete.
RiverStageParse ParseRiverStageFile(const QByteArray& bytes);

// The category of a gage whose configuration gives no flood stage: its
// peak cannot be judged against one, so it is drawn as unknown.
inline constexpr int16_t kRiverNoFloodStage = 6;

// The flood category of a peak stage p (feet) at a gage: 1 below FS - 5, 2
// from FS - 5 up to FS, 3 from FS; 4 from the moderate stage and 5 from the
// major stage (each only when above 0), whichever holds last. Without a
// flood stage (0 or less) only the moderate and major stages can class it,
// else kRiverNoFloodStage. All in 32-bit reals as stored.
int16_t RiverFloodCategory(float peak, float floodStage, float moderateStage, float majorStage);
// 1 rising (more than 0.2 ft up over 6 hours), -1 falling, 0 steady or when
// either stage is missing (0).
int16_t RiverStageTrend(float latest, float sixHoursEarlier);

// Stores one record in the gage it belongs to (values below -10 ft become 0,
// rainfall above 1 inch becomes 1) and sets HasData, NoForecast,
// PeakCategory and StageTrend.
void ApplyRiverStageRecord(const RiverStageRecord& rec, RiverGageRec& gage);

// <appDir>/rain/latest.riv, its folder and name found without regard to letter case.
QString RiverStagePath(const QString& appDir);

// The online check is due: no complete read yet, or the last completed
// check is more than 60 whole minutes from now (either way). A due check
// also clears RiverGageDataLoaded. now: the local clock.
bool RiverGageCheckDue(RiverState& river, const QDateTime& now);

// Reads the stage file at path into the gages: each record goes to the
// first slot 1..RiverGageCount whose identifier equals it exactly; records
// of unknown gages are passed over. Sets RiverGageDataLoaded to -1 on a
// complete read. A file that cannot be read or is damaged shows " An error
// was generated loading file <path> Error was in Gage <id> Try re-downloading
// the LATEST.riv file" and changes no gage at all. Returns whether it was read.
bool ReadRiverStageFile(const QString& path, RiverState& river, Reporter& reporter);
