#pragma once
// The ETIS traffic forecast latest.trf of the etis folder: the forecast's UTC
// date and time texts, the byte size of the etistabl.dat it was made for,
// then six counted sections (each a label, ignored, and a record count):
// state-to-state flows, lane reversals, route closures, evacuating counties,
// traffic count stations and the predicted traffic of road segments (segment
// position from 0, congestion code, estimated volume, closed flag).

#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "traffic/TrafficState.h"

struct CoreState;
class Reporter;

struct ETISSegTraffic {
    int16_t Position = 0;  // 0-based position in ETISRoadSegs
    int16_t Congestion = 0;
    int32_t EstVolume = 0;
    int16_t Closed = 0;  // -1 closed
};

struct ETISForecast {
    QString DateText;  // as given ("9/14/2004")
    QString TimeText;  // UTC; its first two characters are the hour ("1500")
    int32_t ExpectedTableSize = 0;
    std::vector<ETISStateFlowRec> StateFlows;
    std::vector<ETISReversalRec> Reversals;
    std::vector<ETISClosureRec> Closures;
    std::vector<ETISEvacCountyRec> EvacCounties;
    std::vector<ETISCountStationRec> CountStations;
    std::vector<ETISSegTraffic> SegTraffic;  // file order; a later record of a segment wins
};

// The whole file, or nullopt for a missing item, an item that is not a
// number of its type, or a number out of its type's range. A count of 0 or
// less gives an empty section.
std::optional<ETISForecast> ParseETISTrafficFile(const QByteArray& bytes);

// The forecast time in UTC from the header texts: the date (as below) at
// the hour of the time text's first two characters; nullopt when a text is
// empty or the date does not convert.
std::optional<QDateTime> ETISForecastUtc(const QString& dateText, const QString& timeText);

// Why a read forecast cannot be shown on a road network of roadSegCount
// segments (nullopt: no network loaded); nullopt when it can. The checks
// the loader makes of the file itself: every segment position lies in
// 0..roadSegCount (roadSegCount is the spare record no display shows), and
// with both header texts given they give a forecast time. A fetched
// forecast is checked with the same function before it replaces the
// user's copy.
std::optional<QString> ETISForecastFault(const ETISForecast& forecast, std::optional<int> roadSegCount);

// The forecast time as local time of the user's zone, with its label, from
// the header texts; nullopt when a text is empty or the date does not
// convert, or the zone code is not 1..11. Dates as month/day/year ("9/14/2004",
// "09/14/04") or year-month-day.
struct ETISLocalTime {
    QDateTime Time;  // local wall time, held with the UTC time spec
    QString Label;   // "EDT"
};
std::optional<ETISLocalTime> ETISForecastLocalTime(const QString& dateText, const QString& timeText, int timeZoneCode,
                                                   int userOffset, const QString& userLabel);
// "9/14/2004" and " 11AM EDT" (midnight " 0AM EDT", noon " 12PM EDT").
QString ETISCaptionDateText(const QDateTime& local);
QString ETISCaptionTimeText(const QDateTime& local, const QString& label);
// True when the two local times lie 24 or more whole-hour steps apart, in
// either direction (both cut to the hour first).
bool ETISForecastIsStale(const QDateTime& forecastLocal, const QDateTime& nowLocal);

QString ETISStaleNote();
QString ETISTableSizeMessage();
QString ETISTrafficLoadError(const QString& path);

// LoadETISTrafficFile: reads appDir's etis\latest.trf. A file that cannot
// be read, whose segment positions do not fit the loaded road network (none
// loaded, a position below 0 or beyond the last segment), or whose header
// date and time do not give a forecast time (a date that does not convert,
// a zone code outside 1..11) shows ETISTrafficLoadError and keeps
// everything loaded before, lists, segment values and captions alike
// (false). Otherwise the lists are replaced and every segment takes this
// forecast's values (0 for a segment it does not list), then: with empty
// header texts ETISTrafficLoaded becomes -1 at once; else the zone offsets
// of core.Time are set from the zone code, the stale note shown when the
// forecast is a day or more away from nowLocal, the size message when
// etistabl.dat exists with another length than the header gives, and the
// captions set, then ETISTrafficLoaded -1.
// nowLocal: the computer's local wall time held with the UTC time spec.
bool LoadETISTrafficFile(TrafficState& traffic, CoreState& core, Reporter& reporter, const QDateTime& nowLocal);
