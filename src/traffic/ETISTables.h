#pragma once
// The ETIS road network: etistabl.dat (every road segment with its polyline)
// and etislogo.dat (the route shields), both in the program folder's etis
// folder, read item by item (commas or line ends between items; quoted texts
// may hold commas).
//
// etistabl.dat: segment count N (16-bit), point total P (32-bit), then N
// records of 14 items (number, id, road name, direction, speed limit, road
// type, extra, service volume, extra, state, extra, extra, official route,
// point count) each followed by its point count of latitude/longitude pairs.
// etislogo.dat: shield count S (16-bit), then S records of five items
// (extra, route type, route number, latitude, longitude).

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "traffic/TrafficState.h"

class Reporter;

struct ETISNetwork {
    std::vector<ETISRoadSegRec> Segs;
    std::vector<ETISRoadPointRec> Points;  // FirstPoint/PointCount runs of the segments, no gaps
    int32_t PointCount = 0;                // P as the file states it
    bool Sample = false;                   // a segment's name or ID marks the network a sample
};

// The whole description file, or nullopt when any item is missing, is not a
// number of its type or lies out of range, when a count is negative, or
// when the segments' points outrun the stated total (one spare point beyond
// P is tolerated, as files have been made that way).
std::optional<ETISNetwork> ParseETISNetwork(const QByteArray& bytes);
// The whole shield file, or nullopt as above.
std::optional<std::vector<ETISRoadShieldRec>> ParseETISShields(const QByteArray& bytes);

inline const QString kETISDescriptionError = QStringLiteral("There was an error in loading the ETIS Description file");
// The message with the file that failed, so the user knows what to restore.
QString ETISDescriptionErrorText(const QString& path);

// LoadETISTables: reads both files of appDir's etis folder. A damaged or
// missing etistabl.dat shows the message and leaves the stores and
// ETISTablesLoaded as they were (false). Once the network is in, a damaged
// or missing etislogo.dat shows the message too and keeps the shields held
// before; the network stays loaded (true). Forecast values of the segments
// start at 0; the pixel table is sized to the points.
bool LoadETISTables(TrafficState& traffic, const QString& appDir, Reporter& reporter);

// Path of a file of the etis folder (case-insensitive program-folder lookup).
QString ETISFilePath(const QString& appDir, const QString& fileName);
