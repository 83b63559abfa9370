#pragma once
// What the evacuation traffic tool owns: the ETIS road network, the traffic
// forecast, the segment picked in a table and the tool's display flags
// (ETISPlotOn, ETISBrowseOn, ETISTableTarget), which the menus read.

#include <cstdint>
#include <vector>

#include <QPoint>
#include <QString>

#include "traffic/ETISRecords.h"

struct TrafficState {
    // --- road network (etistabl.dat, etislogo.dat); read once per run ---
    std::vector<ETISRoadSegRec> ETISRoadSegs;      // file order; segment i owns its run of points
    std::vector<ETISRoadPointRec> ETISRoadPoints;  // every polyline point, segments' runs back to back
    std::vector<QPoint> ETISRoadPixels;            // map pixels of the points, filled by each redraw
    std::vector<ETISRoadShieldRec> ETISRoadShields;
    int32_t ETISRoadPointCount = 0;  // the point total the file states
    int16_t ETISTablesLoaded = 0;    // -1 once etistabl.dat was read whole; never reset
    bool ETISSampleNetwork = false;  // etistabl.dat marks itself a sample (segments named "(SAMPLE)")

    // --- traffic forecast (latest.trf) ---
    int16_t ETISTrafficLoaded = 0;      // -1 after a completed load; the download sets 0 for a new file
    int32_t ETISExpectedTableSize = 0;  // bytes etistabl.dat must have for this forecast
    std::vector<ETISStateFlowRec> ETISStateFlows;
    std::vector<ETISReversalRec> ETISReversals;
    std::vector<ETISClosureRec> ETISClosures;
    std::vector<ETISEvacCountyRec> ETISEvacCounties;
    std::vector<ETISCountStationRec> ETISCountStations;
    int16_t ETISSegTrafficCount = 0;  // segment records of the last file
    QString ETISCaptionDate;          // "9/14/2004"; empty until a forecast time was read
    QString ETISCaptionTime;          // " 11AM EDT"
    bool ETISSampleForecast = false;  // latest.trf marks itself a sample in one of its texts

    // A forecast drawn over a sample network, or one that says it is a
    // sample, is sample data: its captions and tables say SAMPLE DATA.
    bool ETISIsSample() const { return ETISSampleNetwork || ETISSampleForecast; }

    // SegNumber of the segment picked in the road or count-station table;
    // 0 or less picks none (-1 once a table closed).
    int16_t ETISSelectedSegment = 0;

    int ETISRoadSegCount() const { return static_cast<int>(ETISRoadSegs.size()); }

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off unless a range is given) ---
    int16_t ETISPlotOn = 0;
    int16_t ETISBrowseOn = 0;
    int16_t ETISTableTarget = 0;  // 0 none, 1..6

    // What switching the congestion map on took off the map, given back when
    // the map is switched off again: the city names (CityNamesOn, -1/0), the
    // NOAA tide gages (NOAATideGagesShown, -1/0; their right click would take
    // the road segment's) and the rain day (RainDayShown, 0 none or 1..3; a
    // rain day shown in the single-track display turns the congestion map off).
    int16_t CityNamesBeforePlot = -1;
    int16_t TideGagesBeforePlot = 0;
    int16_t RainDayBeforePlot = 0;
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetTrafficDefaults(TrafficState& s)
{
    s.ETISPlotOn = 0;
    s.ETISBrowseOn = 0;
    s.ETISTableTarget = 0;
}
