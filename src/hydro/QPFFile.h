#pragma once
// The HPC rainfall forecast file (latest.qpf in the program folder's rain
// sub-folder, or an older *.qpf the user picks): reading it into a
// QPFForecast and the local times at which its forecast days end.
//
// The file is text: a header of which only the last line containing "DTG"
// counts (after its first blank: ten date characters, one ignored, two UTC
// hour characters), then one to three day sections, each opened by a line
// containing " QP VT ". In a section a line with a full stop starts a
// contour ("0.25  305870 306871 ..."), lines without one continue its
// points. A point is six digits LLLOOO: latitude and longitude in tenths of
// a degree, the longitude's hundreds dropped below 40.0 (012 is 101.2 W).

#include <optional>

#include <QString>
#include <QStringList>

#include "basemap/CountyRec.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "hydro/HydroState.h"

struct QPFParsed {
    QPFForecast Forecast;  // DayEndTimes not yet set
    QString DateText;      // ten characters of the last DTG line; empty without one
    QString HourText;      // two characters; empty without one
};

// Parses the lines of a forecast file (line ends already removed). nullopt
// for a file that is not a complete forecast: no day line, no contour, a
// fourth day line, a point that is not six digits, or more than 32767 points
// or contours.
std::optional<QPFParsed> ParseQPFLines(const QStringList& lines);

// The latest forecast of the program folder: <appDir>/rain/latest.qpf, its
// folder and name found without regard to letter case.
QString LatestQPFPath(const QString& appDir);
// A path counts as a latest file when it contains LATEST in any case.
bool IsLatestQPFPath(const QString& path);
// The message of a file that could not be loaded.
QString QPFLoadFailedText(const QString& path);

// The issue time and the ends of days 1..3 in local time of the user's zone
// (Config2 TimeZoneCode, UserTZOffset, UserTZLabel), with the US daylight
// rule of each moment. Writes the four times into forecast.DayEndTimes and
// their zone labels into forecast.DayEndLabels; the storm's hourly times and
// labels are not touched. A date or hour that does not convert (dates are
// read as yyyy-MM-dd, yyyy/MM/dd, MM/dd/yyyy or MM-dd-yyyy; hours 00..23)
// clears IssueDate, the times and the labels and returns false.
bool ComputeQPFDayTimes(QPFForecast& forecast, const QString& dateText, const QString& hourText,
                        const Config2Settings& zone);

// Reads the forecast file at path into hydro.QPF and sets qpfLoaded to -1.
// A file that cannot be read or is not a complete forecast shows
// QPFLoadFailedText and changes nothing loaded before (qpfLoaded keeps its
// value). In either case every county's RainAmounts go back to 0, to be
// found again by IsInQPFPolygon. Returns whether the file was loaded.
bool LoadQPFFile(const QString& path, HydroState& hydro, int16_t& qpfLoaded, CoreState& core,
                 std::vector<CountyRec>& counties, Reporter& reporter);
