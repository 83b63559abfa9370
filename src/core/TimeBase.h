#pragma once
// The time base: the displayed advisory's hours 0..120 as UTC and local
// date-times with their zone labels, the 120 hours before the advisory, the
// time-zone table and the US daylight-time rule every local time uses.
//
// Date-times are whole hours held in QDateTime values with time spec
// Qt::UTC; a local time is the UTC time shifted by the zone offset (there the
// Qt::UTC time spec only means "no further zone applied").

#include <array>
#include <cstdint>
#include <optional>

#include <QDateTime>
#include <QString>

struct CoreState;
class Reporter;

inline constexpr int kHourCount = 121;  // forecast hours 0..120

struct TimeBase {
    int16_t TZStdOffset = 0;  // hours added to UTC in standard time
    int16_t TZDstOffset = 0;  // hours added to UTC in daylight time
    QString StormYearText;    // "2005": the displayed advisory's own year
    std::array<QDateTime, kHourCount> HourlyUTCTime{};
    std::array<QDateTime, kHourCount> HourlyLocalTime{};
    std::array<QString, kHourCount> HourlyTZLabel{};
    // h hours before the advisory time; entry 0 equals hour 0 of the forecast.
    std::array<QDateTime, kHourCount> PastHourLocalTime{};
    std::array<QString, kHourCount> PastHourTZLabel{};
};

// One row of the time-zone table.
struct TimeZoneInfo {
    int16_t StdOffset = 0;  // hours from UTC
    int16_t DstOffset = 0;
    QString StdLabel;  // 3 characters
    QString DstLabel;
};

// Zone code 1..11 (11 the custom zone with userOffset hours and userLabel in
// both seasons); nullopt for any other code.
std::optional<TimeZoneInfo> TimeZoneRow(int timeZoneCode, int userOffset, const QString& userLabel);

// Setup caption of a zone code 1..11 ("EASTERN (US)", ...); empty otherwise.
QString TimeZoneCaption(int timeZoneCode);

// 1 when US daylight time is in force at the UTC moment utc, 0 for standard
// time; nullopt for an invalid date-time. Before 2007: 06:00 UTC of the first
// Sunday of April to 06:00 UTC of the last Sunday of October; from 2007 on:
// 06:00 UTC of the second Sunday of March to 06:00 UTC of the first Sunday of
// November. The change moment itself counts as the new season.
std::optional<int16_t> IsStandardOrDaylight(const QDateTime& utc);

struct LocalTime {
    QDateTime Time;  // utc shifted by the offset in force
    QString Label;
};
// Local time and label of a UTC moment in a zone; nullopt for an invalid time.
std::optional<LocalTime> ToLocalTime(const QDateTime& utc, const TimeZoneInfo& zone);

// A whole-hour UTC date-time; invalid for a date that does not exist.
QDateTime MakeUtcHour(int year, int month, int day, int hour);

// Fills core.Time for the advisory core.ActiveAdvy (in that advisory's own
// year; StormYearText becomes it; zone from core.Settings.Config2). With no advisory on display it does
// nothing and returns false without a message. A date that does not exist
// (month or day 0 of a blank line) shows the module error ("was generated in
// ComputeFcstHours") and leaves every hour array as it was; false then. The
// zone offsets and StormYearText are set in either case.
bool ComputeFcstHours(CoreState& core, Reporter& reporter);

struct HourDateText {
    QString DayName;   // "Friday"
    QString DateText;  // "August 12, 2005"
    QString HourText;  // "7 AM EDT", "12 Noon  EDT", " Midnight  EST"
};
// The three texts of forecast hour 0..120 from HourlyLocalTime and
// HourlyTZLabel; all empty for an hour outside 0..120 or an unset entry.
HourDateText FormatHourDateText(const TimeBase& time, int hour);
