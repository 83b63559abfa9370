#pragma once
// The county table (ctyedges.dat) and the user's local counties
// (selcnty2.dat).
//
// The county table is read once at start-up; a county's 0-based index in it
// is its identity in every file and list. Both files are read whole into
// temporaries first: a damaged ctyedges.dat leaves no half-read table, and a
// damaged selcnty2.dat changes no setting and is not written over at exit.
// selcnty2.dat itself is read and written by the program core's settings
// files (ReadCountySelection, WriteCountySelection); here it is applied to
// the table and collected from it.

#include <optional>
#include <vector>

#include <QString>

#include "basemap/CountyRec.h"
#include "basemap/GeographySet.h"
#include "core/Settings.h"

struct MapState;
class Reporter;

inline constexpr int kMaxStates = 32766;
inline constexpr int kMaxCounties = 32767;

struct CountyTable {
    std::vector<StateRec> States;     // 0..StateCount, entry 0 empty
    std::vector<CountyRec> Counties;  // file order
    // The closed county outlines of ctyrings.dat (CountyOutline.h): empty
    // when the file is not there or is damaged (RingsDamaged).
    PolySet Rings;
    bool RingsDamaged = false;
};

// Reads ctyedges.dat. Nullopt when the file is missing, ends early, holds an
// item that cannot be read, a count below 0 or above the limits, or a county
// whose state index is outside 1..StateCount.
std::optional<CountyTable> ReadCtyEdges(const QString& path);

// The county table of appDir: ctyedges.dat (ReadCtyEdges) and, for it,
// ctyrings.dat (ReadCountyRingFile). Nullopt when ctyedges.dat cannot be
// read; a missing or damaged ctyrings.dat leaves Rings empty.
std::optional<CountyTable> ReadCountyTable(const QString& appDir);

// Marks the listed counties local (indices outside 0..CountyCount-1 are
// skipped), sets SelectedCountyCount to the number of local counties, and
// clears alertEnabled when AlertEvacLoc is below 0.
void ApplyCountySelection(MapState& map, const CountySelectionSettings& selection, int16_t& alertEnabled);

// The selection to store: the indices of the local counties in table order
// (the count always matches them), the other six values from selection.
CountySelectionSettings CollectCountySelection(const MapState& map, const CountySelectionSettings& selection);

// Writes selcnty2.dat of the program folder appDir whole (through
// WriteCountySelection) from the local flags of the table and the six values
// of settings.CountySelection, but only when the county table was read: a
// table that failed to load has no local flags, so the user's local counties
// and alert location would be replaced by nothing. Such a file is left as it
// is. A selcnty2.dat found damaged is left as it is while nothing was chosen
// (the user's file survives for repair) and written once something was.
// True when written or left as it is (*written tells which); false with the
// reason in *error when the write failed.
bool WriteSelCnty(const QString& appDir, const MapState& map, const ProgramSettings& settings, QString* error = nullptr,
                  bool* written = nullptr);

// Start-up: reads ctyedges.dat into the table (States, Counties,
// SetupCounties sized and cleared) and ctyrings.dat into map.CountyRings (a
// damaged one is told as "The file <path> could not be loaded or had
// errors" and left out; the table stands), then selcnty2.dat into
// settings.CountySelection (ReadCountySelection, which also records the
// file's status and, for a damaged file, what shut-down must not write over)
// and applies it. A missing file shows "The file <path> could not be found
// or loaded", a damaged selcnty2.dat "The file <path> could not be loaded-
// one will be created"; after a ctyedges.dat failure the table stays empty
// and selcnty2.dat is not read; after a selcnty2.dat failure the table is
// complete, no county is local and the selection keeps its values.
// map.SelCntyStatus receives what became of selcnty2.dat.
void GetCountyConfig(MapState& map, const QString& appDir, ProgramSettings& settings, int16_t& alertEnabled,
                     Reporter& reporter);
// The same with the county table read beforehand (ReadCountyTable); nullopt
// stands for a ctyedges.dat that could not be read.
void InstallCountyConfig(MapState& map, std::optional<CountyTable> table, const QString& appDir,
                         ProgramSettings& settings, int16_t& alertEnabled, Reporter& reporter);
