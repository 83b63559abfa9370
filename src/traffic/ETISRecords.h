#pragma once
// The records of the ETIS road network (etistabl.dat, etislogo.dat) and of the
// traffic forecast (latest.trf). Text fields are fixed width, blank-padded or
// cut to their width as the files' readers store them. Latitudes are degrees
// north; longitudes degrees positive to the west, as on the map.

#include <cstdint>

#include <QString>

// One road segment of etistabl.dat with the forecast values latest.trf writes.
struct ETISRoadSegRec {
    int16_t SegNumber = 0;  // the file's number, meant to be the position + 1
    QString SegID = QString(9, ' ');
    QString RoadName = QString(50, ' ');  // first word the route type, second the number ("I 95")
    QString Direction = QString(1, ' ');  // "N", "E", "S" or "W"
    int16_t SpeedLimit = 0;
    QString RoadType = QString(10, ' ');
    int16_t Extra1 = 0;  // kept as read; nothing reads it
    int32_t ServiceVolume = 0;
    QString Extra2 = QString(10, ' ');
    QString State = QString(2, ' ');  // postal code of the state the segment lies in
    QString Extra3 = QString(2, ' ');
    QString Extra4 = QString(2, ' ');
    int16_t OfficialRoute = 0;  // 1 official evacuation route, 2 not
    int32_t FirstPoint = 0;     // index in ETISRoadPoints of the first point (set by the loader)
    int16_t PointCount = 0;     // points of the polyline, 0 or more
    // --- forecast (0 until a traffic file is read) ---
    int32_t EstVolume = 0;     // predicted total evacuation traffic
    int16_t Congestion = 0;    // congestion code, see CongestionClass.h
    int16_t Closed = 0;        // -1 closed
    int32_t TrafficCount = 0;  // no file fills it
};

struct ETISRoadPointRec {
    float Lat = 0;
    float Lon = 0;  // west positive
};

// One route marker of etislogo.dat.
struct ETISRoadShieldRec {
    int16_t Extra1 = 0;
    QString RouteType = QString(2, ' ');     // "I", "US", "SR", "Box"
    QString RouteNumber = QString(10, ' ');  // "95", "Tpk"
    float Lat = 0;
    float Lon = 0;
};

struct ETISStateFlowRec {
    QString FromState = QString(2, ' ');
    QString ToState = QString(2, ' ');
    int16_t RouteSeg = 0;  // position (from 0) in ETISRoadSegs of the carrying segment
    int32_t EstTraffic = 0;
};

struct ETISReversalRec {
    QString State = QString(2, ' ');
    QString Description = QString(50, ' ');
    QString DateText = QString(30, ' ');
    QString TimeText = QString(30, ' ');
};

struct ETISClosureRec {
    QString State = QString(2, ' ');
    QString Description = QString(50, ' ');
    QString Extra1 = QString(15, ' ');
    QString Extra2 = QString(15, ' ');
    QString DateText = QString(30, ' ');
    QString TimeText = QString(30, ' ');
};

struct ETISEvacCountyRec {
    QString State = QString(2, ' ');
    QString County = QString(20, ' ');
    int16_t Category = 0;  // category number of the evacuation
    QString EvacType = QString(12, ' ');
    QString DateText = QString(30, ' ');
    QString TimeText = QString(30, ' ');
};

struct ETISCountStationRec {
    int16_t RouteSeg = 0;  // position (from 0) in ETISRoadSegs of the station's segment
    int32_t HourlyVolume = 0;
    int16_t AvgSpeed = 0;
    int32_t AccumTraffic = 0;
};
