#pragma once
// The yearly plot's storms: every storm of one season and basin, collected
// once from the decade track file of the season or, after the track files
// end, from the season's storm files in the basin folder.

#include <vector>

#include <QString>
#include <QStringList>

#include "history/HistoryState.h"

class Reporter;

// Absolute path of the track file holding year in basin's data folder under
// appDir (names resolve case-insensitively); "" for a basin without track
// files.
QString TrackFilePath(const QString& appDir, int basin, int year);

// Fills h.YearlyTracks[1..YearlyStormCount], YearlyPlotYear, YearlyPlotBasin
// and h.TrkYears for basin (1..5; any other code is the Atlantic) and year.
//  - A track-file year keeps the storms whose header year is year, in file
//    order, at most 50, each with at most 150 points (4 per day line; a
//    storm of more than 37 day lines keeps its first 150). Labels read
//    "MM/DD/YY HH" with the UTC hour 00, 06, 12 or 18 of the group.
//  - A later year (or a basin without track files) takes one storm per
//    season storm file, one point per advisory (its current position and
//    wind; labels "MM/DD/YY HH" of the advisory time). The files are read on
//    their own: the loaded storm and the recent-storm list stay as they are.
//    A file that cannot be read is reported and left out.
// Sets h.YearlyHurricaneCount (CountYearlyMajorHurricanes). A missing or
// damaged track file shows "error in ComputeYearlyPlot routine" with a line
// naming the file (and what is wrong with it) and leaves the plot with no
// storms; false then.
bool ComputeYearlyPlot(HistoryState& h, int basin, int year, const QString& appDir, Reporter& reporter);

// The storms of h.YearlyTracks[1..YearlyStormCount] that became major
// hurricanes as the plot draws them: a track segment with both ends placed
// whose first point has category 3 or more (96 kt and up).
int CountYearlyMajorHurricanes(const HistoryState& h);

// The season of a storm file path: the four characters before the last four
// (the extension) of the trimmed path, 0 when they are not a number.
int SeasonOfStormFile(const QString& activeStormFile);

// What the year chooser offers for a basin: the label "Available data goes
// back to year " + the oldest track-file year whose decade file is there (or,
// without any, the last track-file year + 1) with one leading blank, and the
// years newest first: each year from 2050 down to the last track-file year +
// 1 that has a season storm file in the basin folder, then every track-file
// year whose decade file is there. The decade files that are not there are
// listed, oldest first.
struct YearlyPlotChoices {
    QString AvailableText;
    std::vector<int> Years;
    QStringList MissingTrackFiles;
};
YearlyPlotChoices YearlyPlotYears(const QString& appDir, int basin);

// The decade track files of basin (1..5, any other code the Atlantic) that
// are not in its data folder under appDir, as paths, oldest decade first;
// none for a basin without track files.
QStringList MissingTrackFiles(const QString& appDir, int basin);

// The oldest year of basin from which every decade track file up to the last
// track-file year is there: the first track-file year when all are, the last
// track-file year + 1 when the newest is missing or the basin has none.
int OldestUnbrokenTrackYear(const QString& appDir, int basin);

// The message naming missing track files: "The file " + path + " could not
// be found or loaded", one line each.
QString MissingTrackFilesMessage(const QStringList& paths);
