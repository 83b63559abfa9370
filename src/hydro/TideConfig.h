#pragma once
// The tide configuration of the program folder: the yearly equilibrium
// arguments (yearepoc.cfg), the state tide files ("??.tid": stations with
// their 37 harmonic constituents and tide locations), each state's anomaly
// file ("<ST>tidean.cfg") and the tide window's remembered picks
// (anomdefs.cfg).

#include <array>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "hydro/TideState.h"

class Reporter;

// Amplitude, epoch and speed of a state-file constituent line: the line gets
// four blanks appended and columns 29-34, 36-40 and 42-52 (from 1) are read
// as their leading numbers (a field with no number reads 0).
struct ConstituentFields {
    float Amplitude = 0;
    float Epoch = 0;
    float Speed = 0;
};
ConstituentFields StateConstituentFields(const QString& line);

// yearepoc.cfg: first year, year count, then 37 x count values constituent
// by constituent. nullopt for a missing or damaged file or a count below 1.
std::optional<YearEpochTable> ReadYearEpochTable(const QString& path);

// The state tide files of appDir in the order they are read (names of two
// characters + ".tid", any letter case, sorted by name whatever the case).
QStringList TideStateFiles(const QString& appDir);

// Reads the whole tide configuration afresh into tides: the year table,
// every state tide file, each state's anomalies and, when anomdefs.cfg
// exists, the three tide-window picks. A missing or damaged yearepoc.cfg
// (named with its path) or state file (named without its folder) shows
// " An error was generated in GetTidalConfig routine loading file <name>";
// the load ends there, keeping the states read whole before it, and the
// picks are still read. A state without an anomaly file, or with a short
// one, loads with anomalies 0 where the file gives none; its anomaly file
// is then written at exit like any other.
void GetTidalConfig(TideState& tides, const QString& appDir, Reporter& reporter);

// GetTidalConfig in two steps, so that the files can be read on a worker
// thread: ReadTidalConfig touches only the files of appDir (no reporter, no
// state) and ApplyTidalConfig puts what it read in place and shows its
// messages, as GetTidalConfig does.
struct TidalConfigRead {
    YearEpochTable Epochs;
    std::vector<TideStationRec> Stations;  // [0] unused
    std::vector<TideLocRec> Locs;          // [0] unused
    std::vector<QString> StateCodes;
    std::vector<int16_t> StateLocCounts;
    std::optional<std::array<int16_t, 3>> Picks;  // anomdefs.cfg, when it exists and reads whole
    QStringList Messages;                         // in the order GetTidalConfig shows them
};
TidalConfigRead ReadTidalConfig(const QString& appDir);
void ApplyTidalConfig(TideState& tides, TidalConfigRead read, Reporter& reporter);

// Reads each loaded state's anomaly file of appDir again into its
// locations (a download brought new ones; the values in memory are what the
// program writes back at exit). A missing file leaves its state as it was;
// a short one replaces only the locations it gives. Nothing else changes.
void ReloadTideAnomalies(TideState& tides, const QString& appDir);

// Why the bytes of a state's anomaly file ("<ST>tidean.cfg") are not one
// the anomaly reader of the loads above takes whole; nullopt when they are:
// at least one pair, and every item a number (anomaly and change in feet,
// pair by pair). A fetched anomaly file is checked with it before it
// replaces the user's copy.
std::optional<QString> TideAnomalyFileFault(const QByteArray& bytes);

// Writes each loaded state's anomaly file and anomdefs.cfg (every file
// whole). False with the reason on the first failure.
bool WriteTideFiles(const TideState& tides, const QString& appDir, QString* error = nullptr);
