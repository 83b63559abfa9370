#pragma once
// What the tide tools own: the tide configuration of the state tide files
// (stations with their harmonic constants, tide locations with their flood
// levels and anomalies), the yearly equilibrium arguments, the last tide
// prediction, and the NOAA tide gages with their data and the browser's
// picks. Records are numbered from 1; element 0 of every table stays empty.

#include <array>
#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QString>

inline constexpr int kTideConstituents = 37;  // constituents 1..37
inline constexpr int kTideHours = 121;        // forecast hours 0..120 (0..72 are predicted)
inline constexpr int kTidePredictedHours = 72;

// Amplitude (feet), epoch (degrees) and speed (degrees per hour) of
// constituents 1..37 (index 0 unused).
struct TideConstants {
    std::array<float, kTideConstituents + 1> Amplitude{};
    std::array<float, kTideConstituents + 1> Epoch{};
    std::array<float, kTideConstituents + 1> Speed{};
};

struct TideStationRec {
    QString State;  // 2 characters: the state code of its file
    QString Name;   // up to 50 characters
    TideConstants Constants;
};

struct TideLocRec {
    QString State;     // 2 characters, as the file's header gives it
    QString County;    // up to 15 characters, blank-padded to 15, no leading blanks
    QString Location;  // up to 50 characters: a low point of an evacuation route
    float Extra5 = 0;  // kept, used by no computation
    float Extra4 = 0;
    float FloodLevel = 0;    // feet above mean sea level: the roadbed floods at this level
    int16_t Station = 0;     // index into TideStations
    int16_t TimeOffset = 0;  // minutes the location's tide lags its station's
    float Extra1 = 0;
    int16_t Extra2 = 0;
    float Extra3 = 0;
    float Anomaly = 0;        // feet above (+) or below (-) the predicted tide
    float AnomalyChange = 0;  // feet per 24 hours
};

// The equilibrium argument (degrees) of constituent c (1..37) at the start of
// year FirstYear + y - 1, y = 1..YearCount.
struct YearEpochTable {
    int16_t FirstYear = 0;
    int16_t YearCount = 0;
    std::vector<float> Values;  // (kTideConstituents + 1) x (YearCount + 1), constituent-major

    bool Empty() const { return YearCount <= 0 || Values.empty(); }
    float At(int c, int y) const { return Values[static_cast<size_t>(c) * (YearCount + 1) + y]; }
    float& At(int c, int y) { return Values[static_cast<size_t>(c) * (YearCount + 1) + y]; }
};

struct NOAATideGageRec {
    QString GageId;  // 7 characters
    QString GageState;
    QString GageName;   // up to 50 characters
    float GageLat = 0;  // degrees north
    float GageLon = 0;  // degrees, west positive
    TideConstants Constants;
};

struct NOAATideGagePosition {
    float Lat = 0;
    float Lon = 0;  // west positive
};

inline constexpr int kNOAASeriesHours = 49;  // hours 0..48 of a data file line
inline constexpr float kNOAAMissing = -99.99f;

struct NOAATideDataRec {
    QString GageId;                                   // blank: the gage had no line in the data file
    QString SeriesStart;                              // "MM/DD/YYYY HH", UTC of hour 0
    std::array<float, kNOAASeriesHours> ObsLevel{};   // feet above MLLW, -99.99 missing
    std::array<float, kNOAASeriesHours> PredLevel{};  // feet above MLLW, -99.99 missing
    std::array<int16_t, kNOAASeriesHours> AuxSeries1{};
    std::array<int16_t, kNOAASeriesHours> AuxSeries2{};
    // The line says "SAMPLE DATA" after its 414 columns: its levels are a
    // stand-in (the shipped file holds the predicted tide in both columns).
    bool Sample = false;
};

struct TideState {
    // --- state tide files ---
    YearEpochTable Epochs;
    std::vector<TideStationRec> TideStations = std::vector<TideStationRec>(1);
    std::vector<TideLocRec> TideLocs = std::vector<TideLocRec>(1);
    int16_t TideStationCount = 0;
    int16_t TideLocCount = 0;
    // The states whose anomalies are written back at exit, in load order,
    // each covering the next TideStateLocCounts[n] records of TideLocs.
    std::vector<QString> TideStateCodes;
    std::vector<int16_t> TideStateLocCounts;
    // The tide window's last list indexes (-1: nothing selected).
    int16_t TideFormStatePick = 0;
    int16_t TideFormCountyPick = 0;
    int16_t TideFormLocPick = 0;
    bool ConfigLoaded = false;  // GetTidalConfig ran at least once

    // --- the last prediction ---
    std::array<float, kTideHours> HourlyTide{};  // feet, hours from the advisory time (0..72 filled)
    int16_t CurTideLoc = 0;

    // --- NOAA tide gages ---
    int16_t NOAATideGageCount = 0;
    std::vector<NOAATideGageRec> NOAATideGages = std::vector<NOAATideGageRec>(1);
    std::vector<NOAATideGagePosition> NOAATideGagePositions = std::vector<NOAATideGagePosition>(1);
    std::vector<NOAATideDataRec> NOAATideData = std::vector<NOAATideDataRec>(1);
    int16_t NOAATidePositionsLoaded = 0;
    int16_t TideDataChecked = 0;  // -1: the data file was read after an online check
    int16_t TideDataRequest = 0;  // -1 while the online check is for latest.tid only
    QDateTime LastTideCheckTime;  // stamped by the automatic download
    int16_t SelNOAAGage = 0;

    // --- the tide browser's values kept across openings ---
    int16_t LastGraphGage = 0;
    int32_t CPAOffset = 169;  // hours from the series start to the closest approach (169: none)
};
