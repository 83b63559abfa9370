#pragma once
// NOAA tide gages: the gage list with positions and harmonic constants
// (noaatide.cfg in the program folder), the hourly observed and predicted
// water levels of two days (latest.tid in the tides folder, or an older
// "*.tid" file), the loader of both and the map pick.
//
// Levels are feet above Mean Lower Low Water; -99.99 marks a missing value.

#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "hydro/TideState.h"

class Reporter;
struct HydroState;

// A 3-character level group of a data line: sign (blank = plus), whole feet
// (code - 32), hundredths (code - 32).
float DecodeNOAALevel(const QByteArray& group);

struct NOAATideGageFile {
    int16_t Count = 0;
    std::vector<NOAATideGageRec> Gages;  // 0..Count (0 empty); positions-only reads fill id, state, name, lat, lon
};
// Reads noaatide.cfg; positionsOnly skips the constituent lines. nullopt for
// a damaged file (a bad or missing item or line, a negative count).
std::optional<NOAATideGageFile> ReadNOAATideGageFile(const QString& path, bool positionsOnly);

// Reads a data file against the gages 1..count of `gages` (by GageId);
// lines of unknown gages are skipped, a later line of a gage wins. nullopt
// for a line shorter than 414 characters or more than 32767 lines. Text
// after column 414 is no level; "SAMPLE DATA" there marks the record Sample.
std::optional<std::vector<NOAATideDataRec>> ReadNOAATideDataFile(const QString& path,
                                                                 const std::vector<NOAATideGageRec>& gages);

// What the loader needs of its surroundings.
struct NOAATideLoadHooks {
    // Runs the online check of latest.tid (the river-gage splash with the
    // silent download behind it); empty: no check.
    std::function<void()> OnlineCheck;
    // Asks for an old data file in the folder given; empty text: cancelled.
    std::function<QString(const QString& folder)> ChooseOldFile;
    // The local clock (the program's clock when empty).
    std::function<QDateTime()> Now;
};

// LoadNOAATideData: nothing when flags.NOAATideDataLoaded is -1. Otherwise
// reads yearepoc.cfg, then noaatide.cfg (positions only unless
// flags.NOAATideLoadFull is -1; a positions-only read ends there), runs the
// online check (at most once an hour, never for an old file), then reads
// latest.tid of the tides folder or the chosen old file. A cancelled choice
// sets LoadOldTideFile 0 and reads nothing; a missing data file marks the
// data loaded with the data kept. A damaged file shows "The file <path>
// could not be loaded or had errors" and ends the load with everything
// read from that file discarded.
void LoadNOAATideData(TideState& tides, HydroState& flags, const QString& appDir, const NOAATideLoadHooks& hooks,
                      Reporter& reporter);

// The gage nearest the click (lon west-positive, lat; degrees) by the sum of
// both distances (the first on a tie); picked when each distance is at most
// 0.1 degree: SelNOAAGage := its index, true. Otherwise false.
bool GetTideGageClicked(TideState& tides, float lon, float lat);
