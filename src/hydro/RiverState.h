#pragma once
// What the flood outlook and river gage tools own: the river gages with their
// configuration and latest stages, the national river flood outlook with its
// result per county, and the rivers and lakes drawn under the gages.
//
// The display switches these tools share with the menus (FloodMode,
// FloodOutlookShown, RiverGageConfigLoaded, RFOLoaded, RFOFileIsOld) are
// HydroState's; the functions here take them by reference.

#include <array>
#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QPoint>
#include <QString>

// One configured river gage (RiverGageRec). Texts are fixed-width as the
// configuration gives them; flags are -1 true, 0 false. Stages in feet,
// latitude degrees north, longitude degrees west-positive.
struct RiverGageRec {
    QString NWSId;             // 5 characters; empty for a slot no NWSID line filled
    int16_t HasData = 0;       // -1: the latest stage file held data for this gage
    int16_t PeakCategory = 0;  // 0 none, 1 > 5 ft below flood stage, 2 below, 3 minor, 4 moderate, 5 major
    int16_t StageTrend = 0;    // 1 rising, -1 falling, 0 steady or no data
    QString LocationName;      // 35 characters, blank-padded
    float GageLat = 0.0f;
    float GageLon = 0.0f;
    float FloodStage = 0.0f;
    float GageZeroMSL = 0.0f;  // feet above mean sea level of the gage zero
    int16_t RoutineForecasts = 0;
    int16_t NoForecast = 0;  // -1: observed stages but no forecast
    // Entries 1..3: the CATS stages (2 moderate, 3 major flood); 4: the 100YR
    // value (an elevation, or a stage when below the gage zero). Entry 0 unused.
    std::array<float, 5> CategoryStages{};
    std::array<QString, 9> Impacts;    // 1..8, 90 characters each
    std::array<QString, 6> Crests;     // 1..5, 40 characters each
    std::array<QString, 6> LowWaters;  // 1..5, 40 characters each
    // Hourly observed stages: 0 the latest (at DataTime), k hours earlier at k.
    // 0 means no value.
    std::array<float, 37> ObservedStages{};
    QString DataTime;  // "mm/dd/hh" (UTC month, day, hour of ObservedStages[0]); empty for an unfilled slot
    // Stage k is ForecastStartHour + 6 k hours after ObservedStages[0]; 0 means no value.
    std::array<float, 21> ForecastStages{};
    int16_t ForecastStartHour = 0;
    int16_t RainGroup2Hour = 0;
    int16_t RainGroup1Hour = 0;
    std::array<float, 5> RainGroup1{};  // 1..4: 6-hour basin-average rainfall, inches, at most 1
    std::array<float, 5> RainGroup2{};
};

// The national river flood outlook as last read (latest.rfo or an older
// *.rfo). Polygon j (0-based here) covers Points[Starts[j] .. Starts[j] +
// PointCounts[j] - 1]; the ring is not closed in the data.
struct FloodOutlookPoint {
    float Lat = 0.0f;
    float Lon = 0.0f;  // west-positive
};
struct FloodOutlook {
    QString IssuedText;               // RFOIssuedText
    int16_t NoFlooding = 0;           // RFONoFlooding: -1 when the last file read had no polygons
    bool Sample = false;              // the file marks itself a sample (SAMPLE in its header or issue text)
    std::vector<int> PointCounts;     // per polygon, >= 1
    std::vector<int> Starts;          // index of each polygon's first point
    std::vector<int16_t> Categories;  // 1 Possible, 2 Likely, 3 Imminent or Occurring (file code + 1)
    std::vector<QString> Labels;      // time frame of the threat
    std::vector<FloodOutlookPoint> Points;
    std::vector<QPoint> PixelPoints;  // Points in map pixels as the county test last projected them
    int PolyCount() const { return static_cast<int>(PointCounts.size()); }
};

// The outlook result of one county (same index as the county table):
// FloodCategory 0 none, else 1..3; FloodLabel 12 characters, the time frame
// of the polygon that set the category.
struct CountyFlood {
    int16_t FloodCategory = 0;
    QString FloodLabel = QString(12, QLatin1Char(' '));
};

// rivers.dat and lakes.dat: polylines and polygons as point runs.
struct ShapePoint {
    float Lat = 0.0f;
    float Lon = 0.0f;
    int16_t Start = 0;  // non-zero on the first point of a shape
};
struct RiverBatch {
    int FirstPoint = 0;
    int FirstLine = 0;
    int LineCount = 0;
};
struct RiversAndLakes {
    int16_t RiversLakesLoaded = 0;  // -1 after both files were read completely
    std::vector<ShapePoint> LakePoints;
    std::vector<int> LakePolyPointCounts;
    std::vector<QPoint> LakePixels;  // refilled in place at each draw
    std::vector<ShapePoint> RiverPoints;
    std::vector<int> RiverLinePointCounts;
    std::vector<QPoint> RiverPixels;
    std::vector<RiverBatch> RiverBatches;  // at most 6 of at most 1500 polylines
};

struct RiverState {
    // --- river gages ---
    std::vector<RiverGageRec> RiverGages;  // slots 1..RiverGageCount; slot 0 unused (empty before any file)
    int32_t RiverGageCount = 0;            // sum of the header counts of the configuration files
    bool RiverGagesSample = false;         // a configuration file's header marks its gages a sample
    int16_t SelRiverGage = 0;              // slot picked last on the map (0 before the first pick)
    int16_t RiverGageDataLoaded = 0;       // -1 after the stage file was read completely
    QDateTime LastGageCheckTime;           // last completed online gage check; invalid before the first
    int16_t GageDataRequest = 0;           // -1 while the online check is to fetch only the stage file
    int16_t GageCheckBusy = 0;             // -1 while the online gage check runs behind the splash

    // --- national river flood outlook ---
    FloodOutlook Outlook;
    int16_t AskRFOFile = 0;                 // -1 while the loader asks for a file instead of reading latest.rfo
    std::vector<CountyFlood> CountyFloods;  // per county; sized to the county table by the outlook code
    int16_t FloodLocalOnly = 0;             // -1: the flood list shows only the local counties

    // --- rivers and lakes ---
    RiversAndLakes Shapes;
};
