#pragma once
// The entries of the editor's county-file list: one per *.shl file of the
// shelters folder, named by the county it belongs to.

#include <span>
#include <vector>

#include <QString>

#include "basemap/CountyRec.h"

struct ShelterFileEntry {
    QString Text;      // "FL086.SHL - FL Miami-Dade          ", or the upper-cased file name
    QString FileName;  // the file's real name in the folder
};

// The file names of the shelters folder matching *.shl, letter case
// ignored, in folder order (empty when the folder is missing).
QStringList ShelterFileNames(const QString& appDir);

// "FL086.SHL - FL " + the county's name at its 20 characters when a county's
// code equals the name's first five characters (the last such county of
// the table), else the name upper-cased.
QString ShelterFileEntryText(const QString& fileName, std::span<const CountyRec> counties);

std::vector<ShelterFileEntry> ShelterFileEntries(const QString& appDir, std::span<const CountyRec> counties);

// The shelter file of a county: its code + ".SHL".
QString ShelterFileNameOf(const CountyRec& county);
