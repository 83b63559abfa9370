#pragma once
// The county shelter file: <program folder>/shelters/<county code>.SHL,
// one "Key: value" item a line (CR LF), Windows-1252. The two county lines
// come first, then 29 lines per shelter, each value at its field's full
// width. A line's key is its text before the first colon; it names a field
// only as a whole (letter case and surrounding blanks ignored), so a value
// that holds another key ("Special Needs: capacity: 40 cots") fills only its
// own field. The order of lines does not matter; every "Facility Name:" line
// begins a shelter.
//
// A save writes the totals into the "previous total" lines, and a load in a
// later reporting period (6 AM, Noon, 6 PM, Midnight) than the file's last
// save begins a new period: the period counts (new registrations, meals this
// period) read as "0". Loading again within the period of the save keeps the
// period counts, with each previous total the total less its period count.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "shelters/SheltersState.h"

class Reporter;

// Elements 0..count + kShelterRoom, all empty.
std::vector<ShelterRec> NewShelterArray(int count);

// Path of a shelter file in the program folder's shelters folder, resolved
// case-insensitively (the folder and the file may differ in letter case).
QString ShelterFilePath(const QString& appDir, const QString& fileName);

// The field a line fills: the index into ShelterFields() of the field whose
// key is the line's text before its first colon, or -1 (no colon, or a key
// of no field). Both the written key ("State/County FIPS") and its short
// form ("County FIPS", "ZIP") name the field.
int ShelterFieldOfLine(const QString& line);

// Parses the lines of a shelter file into a new array (0..count + room) and
// its shelter count. False when the file holds more than kMaxShelters, or
// text without a single line that a key names (no shelter file at all).
// keepPeriodCounts: the load continues the period of the file's save (the
// period counts are read, the previous totals derived); otherwise the
// period counts start at "0".
bool ParseShelterLines(const QStringList& lines, std::vector<ShelterRec>& shelters, int16_t& count,
                       bool keepPeriodCounts = false);
// The lines a save writes for shelters 1..count. A character never filled
// (NUL) is written as a blank: the file holds text only.
QStringList ShelterFileLines(const std::vector<ShelterRec>& shelters, int count);

// True when two local wall times fall into the same reporting period: 6 AM
// (04:00-09:59), Noon (10:00-15:59), 6 PM (16:00-21:59) or Midnight (22:00
// to 03:59 of the next day) of one day.
bool SameReportingPeriod(const QDateTime& a, const QDateTime& b);

// True when shelters 1..count are a sample set: one of them carries the word
// SAMPLE in capitals (MarksSample) in its name, its contact or one of its
// descriptive fields (the shipped files' hazards read "SAMPLE DATA -
// illustrative, not a real shelter"). The address and the phone numbers are
// not looked at: a real street may be called Sample (Sample Road, Broward
// County). A file that is partly sample, a real shelter added beside the
// sample ones, still says SAMPLE DATA.
bool ShelterSetIsSample(const std::vector<ShelterRec>& shelters, int count);

// Loads fileName (no folder, "FL086.SHL") into state.Shelters,
// state.ShelterCount and state.Sample. True when it could not be read: then
// "The file <path> could not be found or loaded" was shown and state keeps
// the shelters it held (a damaged or unreadable file never replaces what was
// loaded).
// nowLocal: the computer's local time, compared with the file's last
// modification for the reporting period.
bool LoadShelterFile(SheltersState& state, const QString& appDir, const QString& fileName, Reporter& reporter,
                     const QDateTime& nowLocal = QDateTime::currentDateTime());

// Writes shelters 1..ShelterCount whole (aside, then renamed over the file)
// and reads it back. False on any failure, after "The file <path> could not
// be saved to disk"; the file on disk is then the one before. The shelters
// folder is never created here.
bool SaveShelterFile(const SheltersState& state, const QString& appDir, const QString& fileName, Reporter& reporter);
