#pragma once
// Local-time labels of a gage data series. A gage data file stamps its
// series with a UTC date and hour; the gage graphs print every hour as an
// 8-character label "MMDDHH Z": month, day and hour of the local time in the
// display zone (two digits each), a blank and the zone letter. Daylight time
// is decided hour by hour, so a series that crosses a change repeats or skips
// a local hour.

#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QString>

class Reporter;
struct TimeBase;

// The two stamp forms and their series.
enum class GageStampKind {
    // "MM/DD HH" (8 characters, no year: the current year is used). The
    // observed series runs back from the stamp: labels of stamp - k hours,
    // k = 0..36; the forecast series forward, k = 0..120.
    River,
    // "MM/DD/YYYY HH" (13 characters). Both series run forward from the
    // stamp: observed k = 0..48, forecast k = 0..168.
    NOAATide,
};

struct GageTimeLabels {
    std::vector<QString> ObsHourLabels;   // 37 (river) or 49 (tide) labels
    std::vector<QString> FcstHourLabels;  // 121 (river) or 169 (tide) labels
};

// Label arrays of the right sizes for a stamp kind, every label empty.
GageTimeLabels MakeGageTimeLabels(GageStampKind kind);

// The zone letter of a display zone: A, E, C, M, P, H, A, S, M, C for codes
// 1..10 (the first letter of the zone's label), the first character of
// userLabel for 11, empty for any other code.
QString GageZoneLetter(int timeZoneCode, const QString& userLabel);

// The label "MMDDHH Z" of a UTC hour in a zone (offsets in hours from UTC);
// empty for an invalid time.
QString GageTimeLabel(const QDateTime& utc, int stdOffset, int dstOffset, const QString& letter);

// Fills both label arrays of `labels` (resized for `kind`) from `stamp`.
// timeZoneCode 1..11 with userOffset (hours) and userLabel for zone 11; any
// other code keeps time.TZStdOffset/TZDstOffset and gives labels without a
// letter. The zone offsets are written to time.TZStdOffset/TZDstOffset.
// currentYear (the computer's year) dates a river stamp. A stamp that does
// not make a valid date shows "Error # 5  ...\nwas generated in GetGageTimes"
// and leaves the labels as they were; false then.
bool GetGageTimes(const QString& stamp, GageStampKind kind, int timeZoneCode, int userOffset, const QString& userLabel,
                  int currentYear, TimeBase& time, GageTimeLabels& labels, Reporter& reporter);

// The error message of the gage and tide windows: "Error # <n>  <description>",
// a line break, "was generated in <procedure>".
QString FormatGageError(int errNumber, const QString& description, const QString& procedure);
void ReportGageError(Reporter& reporter, int errNumber, const QString& description, const QString& procedure);
