#pragma once
// Storm files: one storm and season, a name line and one line per advisory
// (at most 150, oldest first). Each position of an advisory line is one byte
// whose code minus 32 is the value (0..223). Lines end in CR LF (LF accepted).
//
// Positions of an advisory line (1-based):
//   1 kind, 2 number, 3 storm type, 4 month, 5 day, 6 hour (UTC),
//   7-8 pressure as hundreds (8, 9, 10) and remainder,
//   9-110 points 0..5 (17 positions each), 111-173 probabilities 1..63,
//   174-206 watch/warning type, from, to of entries 0..10, 207-217 their areas,
//   218-234 point 6, 235-251 point 7, 252 direction / 10, 253 speed (kt).
// A point group: wind (kt), |lat| whole and hundredths, lon whole and
// hundredths, R64 NE SE SW NW, R50, R34 (radii in units of 5 nm).
// Storm types 1-3 store longitudes degrees west, types 4-9 degrees east
// (the record always holds degrees west); types 7-9 lie south of the equator.
//
// The file does not carry the year: the four digits before the extension of
// the file name give the first advisory's (A_2005.STM); an advisory after a
// December one that is dated January takes the next year.

#include <array>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/AdvyRec.h"

struct CoreState;
class Reporter;

inline constexpr int kStormLinePositions = 253;

// The year of a storm file: the four characters right before the last '.' of
// the file name (not of a folder), when they are four digits. nullopt otherwise
// (no year can be placed on the advisories then).
std::optional<int> StormYearFromPath(const QString& path);

// Decodes one advisory line. Missing positions read 0, except direction and
// speed, which read 99 (not given). stormName is stored as given; year 4 digits.
// A point whose stored wind and position are all zero stays all zero.
AdvyRec DecodeAdvyLine(const QByteArray& line, const QString& stormName, int year);

// Fills the wind radii that an advisory leaves out at +48 h (from +36 h) and
// then at +72 h (from +48 h). False, with rec untouched, when a result leaves
// the 16-bit range.
bool CompleteForecastRadii(AdvyRec& rec);

// True when the +96 h and +120 h points both have a latitude and a longitude.
bool HasFourFiveDayPoints(const AdvyRec& rec);

// Why one advisory line is not one the program reads: every value is a
// byte of code 32..255 (a byte below the blank is binary, or a text that is
// no storm file); positions after 253 may only be blanks (anything else is
// two advisories run together where a line end was lost); the kind is 1..5;
// a month, day or hour that is given (not 0) is a real one: month 1..12,
// hour 0..23, a day that the month has (29 February only in a leap year or
// when year is 0, not known). nullopt when the line is sound. The reason
// names the value ("month 13", "a control character at position 9").
std::optional<QString> AdvyLineFault(const QByteArray& line, int year);

struct StormFileParse {
    bool Ok = false;
    // On failure: the advisory line being filled (1 = first line after the
    // name line), 0 when the failure came before the advisories (the name
    // line, the file's size, an advisory line too many).
    int BadLine = 0;
    // On failure: why, naming the line ("advisory line 3: month 13").
    QString Fault;
    QString StormName;  // 12 characters, blank-padded
    // Advisories at 1..Count; element 0 stays zero; size kMaxAdvys + 1.
    std::vector<AdvyRec> Recs;
    int Count = 0;
};

// The one reader of storm files: the loader, the check of a fetched file,
// the lists and scans over storm files all read through it, so a file one
// of them takes is a file every one takes. Parses the whole file into a new
// record set; never a partial one. year is the first advisory's; each later
// advisory keeps its predecessor's year, the next one once the month goes
// from 12 to 1. Read: a name line alone (a storm before its first
// advisory), lines holding only blanks (passed over, not counted), short
// lines (missing positions read as blanks), blank positions after 253, a
// DOS end-of-file mark at the very end. Refused: an empty or far too large
// file, a control character in the name line, more than 150 advisory
// lines, a line AdvyLineFault refuses, a completed radius beyond 16 bits.
StormFileParse ParseStormFile(const QByteArray& bytes, int year);

// Why bytes from outside (a fetched file) are not a storm file the program
// can use, as ParseStormFile says; nullopt when the loader would read them.
std::optional<QString> StormFileFault(const QByteArray& bytes, int year);

// Values the loader needs from its callers, and how they steer the
// overlay-list update.
struct StormLoadFlags {
    bool YearlyPlotLoading = false;   // only the records are loaded
    int OverlayLoadIndex = 0;         // 1..8: that overlay entry becomes the current storm
    bool ReloadingOverlays = false;   // no entry inserted; entry 1 selection restored
    bool RecentFileLoading = false;   // no entry inserted
    bool OverlayPlotLoading = false;  // a new entry 1 is selected (state 1), not current
    bool OverlayListStorms = false;   // copy the list into its backup at the end
    bool BarGraphOn = false;
    // Selection of the main window's overlay list box, item 1 first; its size
    // is the box's item count. Left empty (nullopt), the box is taken to show
    // all eight entries, each selected as its Selected flag says.
    std::optional<std::vector<bool>> ListBoxSelected;
};

// What the main window shows in the overlay list box after a load.
struct OverlayListBoxView {
    std::array<QString, 8> Titles;  // items 1..8 (index 0 = item 1)
    std::array<bool, 8> Selected{};
    int CurrentItem = 0;  // 1..8, 0 for none
};

// What a load asks of the subsystems that own the state it touches. The
// caller applies it: DisplayMode 1 and AdvyOverlaysStale -1 always (and
// UpdateMenuChecks before the load); the rest when Loaded.
struct StormLoadOutcome {
    bool Loaded = false;
    bool BarGraphDirty = false;       // set BarGraphDirty -1
    bool OverlayListUpdated = false;  // the members below are meaningful
    bool OverlaySaveNeeded = false;   // SaveCurrentAsOverlay must store the storm
    OverlayListBoxView ListBox;       // refill the box with this (when RefillListBox)
    bool RefillListBox = false;
    // New state of overlay slots 1..8 (index 0 unused); nullopt = unchanged.
    std::array<std::optional<int16_t>, 9> SlotState{};
};

// Reads the storm file at path (blanks around it ignored) into
// core.AdvyRecs / AdvyCount, makes the latest advisory active, sets
// FourDayMode / FiveDayMode from the latest advisory (unchanged with no
// advisory), records ActiveStormFile and updates the overlay list of
// core.Settings. On any failure it shows
//   "The file <path> could not be loaded or found \nThe bad data was on line # n of the file"
// through reporter and changes none of the records; a file name without the
// storm's year says so instead ("...must end in the storm's year...").
StormLoadOutcome LoadStormFile(CoreState& core, const QString& path, Reporter& reporter,
                               const StormLoadFlags& flags = {});

// Encodes one advisory line as the writer of a basin writes it. The record
// must already be in the file's conventions (see PrepareForWrite). nullopt,
// with the offending field named in *fault, when a value cannot be stored.
std::optional<QByteArray> EncodeAdvyLine(const AdvyRec& rec, QString* fault = nullptr);

// A copy of a working-copy advisory in the file's conventions for basin
// activeBasin: West/South Pacific storm types from the current wind, and
// longitudes turned into degrees west (types 1-3) or east (types 4-9) by
// EastFlags. Absent points stay zero.
AdvyRec PrepareForWrite(const AdvyRec& working, int activeBasin);

// Fills core.EditAdvys from core.AdvyRecs (elements 0..150) for editing. In
// the Central, West and South Pacific basins (activeBasin 3, 4, 5) every point
// longitude above 180 becomes degrees east (360 - Lon) with its EastFlags
// entry -1, as the user sees it; elsewhere longitudes stay degrees west and
// every flag 0. Absent points stay zero.
void CopyToWorkingCopy(CoreState& core, int activeBasin);

struct StormWriteOptions {
    // While the exercise wizard saves: the forward speed of record i (1..
    // AdvyCount, in file order, intermediate advisories included) is
    // (*ExAdvySpeed)[i]. The caller clears its ExerciseSaveMode when the
    // write returns true.
    const std::vector<int16_t>* ExAdvySpeed = nullptr;
};

// Writes core.EditAdvys 1..AdvyCount to path (name line from element 1).
// Every value is checked before anything is written and the old file is
// replaced only when the new one is complete; the working copy is never
// changed. Callers with a What-IF alternate track in force restore it first:
// a record that still holds one (AdvyRec::AltTrack) is refused with its own
// message and nothing is written.
// On failure: "The file <path> could not be written to \nIf on a network...",
// exclamation icon, and false.
bool WriteStormFile(const CoreState& core, const QString& path, Reporter& reporter,
                    const StormWriteOptions& options = {});

// The bytes WriteStormFile writes; nullopt with *fault set when a value
// cannot be stored or a record holds a What-IF alternate track.
std::optional<QByteArray> BuildStormFileBytes(const std::vector<AdvyRec>& editAdvys, int advyCount, int activeBasin,
                                              const StormWriteOptions& options = {}, QString* fault = nullptr);
