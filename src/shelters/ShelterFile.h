#pragma once
// The county shelter file: <program folder>/shelters/<county code>.SHL,
// one "Key: value" item a line (CR LF), Windows-1252. The two county lines
// come first, then 29 lines per shelter, each value at its field's full
// width. Reading finds each key anywhere in the upper-cased line, so the
// order of lines does not matter; every "Facility Name:" begins a shelter.
//
// Each load begins a reporting period: the period counts (new registrations,
// meals this period) read as "0", and a save writes the totals into the
// "previous total" lines.

#include <QString>
#include <QStringList>

#include "shelters/SheltersState.h"

class Reporter;

// Elements 0..count + kShelterRoom, all empty.
std::vector<ShelterRec> NewShelterArray(int count);

// Path of a shelter file in the program folder's shelters folder, resolved
// case-insensitively (the folder and the file may differ in letter case).
QString ShelterFilePath(const QString& appDir, const QString& fileName);

// Parses the lines of a shelter file into a new array (0..count + room) and
// its shelter count. False when the file holds more than kMaxShelters.
bool ParseShelterLines(const QStringList& lines, std::vector<ShelterRec>& shelters, int16_t& count);
// The lines a save writes for shelters 1..count.
QStringList ShelterFileLines(const std::vector<ShelterRec>& shelters, int count);

// Loads fileName (no folder, "FL086.SHL") into state.Shelters and
// state.ShelterCount. True when it could not be read: then "The file <path>
// could not be found or loaded" was shown and state keeps the shelters it
// held (a damaged or unreadable file never replaces what was loaded).
bool LoadShelterFile(SheltersState& state, const QString& appDir, const QString& fileName, Reporter& reporter);

// Writes shelters 1..ShelterCount whole (aside, then renamed over the file)
// and reads it back. False on any failure, after "The file <path> could not
// be saved to disk"; the file on disk is then the one before. The shelters
// folder is never created here.
bool SaveShelterFile(const SheltersState& state, const QString& appDir, const QString& fileName, Reporter& reporter);
