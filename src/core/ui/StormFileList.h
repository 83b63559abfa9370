#pragma once
// The storm-file list of the storm-file dialog and the recent storm files.
//
// A recent file is a bare file name with its basin; its folder is always the
// data folder of that basin, so two files of the same name in two basin
// folders are two different entries. The list changes only after a load
// succeeded, and only for a file that lies in the active basin's data folder
// (so that the entry reopens the very file that was loaded).

#include <array>

#include <QString>
#include <QStringList>

#include "core/Settings.h"

struct CoreState;

using RecentFileList = std::array<RecentFileRec, kRecentFileCount + 1>;  // entries 1..5

// The storm-file names of a folder, newest year first: within a year the
// lettered names in reverse order, then the numbered names ("Z01_2005.stm",
// fourth character "_") in reverse order; all in upper case. A name with
// fewer than four characters before its first "." has no year and goes last.
QStringList OrderStormFileNames(const QStringList& names);

// True when folder is the data folder of the basin (compared as cleaned,
// upper-cased paths).
bool IsDataFolderOfBasin(const QString& folder, const QString& appDir, int basin);

// Entry 1..5 holding fileName (blanks ignored, any letter case) for basin; 0 when none.
int FindRecentFile(const RecentFileList& recent, const QString& fileName, int basin);

// Puts the loaded file at the top: a found entry i moves up and the entries
// above it move down one; a new file pushes entry 5 out.
void PromoteRecentFile(RecentFileList& recent, const RecentFileRec& loaded);

// The recent-file menu reopens entry v (2..5): it and entry 1 change places
// and entry 1 becomes loaded.
void SwapRecentFile(RecentFileList& recent, int v, const RecentFileRec& loaded);

// The record of a loaded storm: name fitted to 19 characters, the storm name
// of advisory 1, the advisory count, the basin.
RecentFileRec RecentRecordOf(const QString& fileName, const CoreState& core, int basin);
