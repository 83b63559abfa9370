#pragma once
// What the closing download windows load into the display: the storm file to
// load again, how the recent-file list changes, the basin of a storm file
// from its folder, and which fetched product the chosen line names.

#include <array>
#include <optional>

#include <QString>
#include <QStringList>

#include "core/Settings.h"

using RecentFileList = std::array<RecentFileRec, kRecentFileCount + 1>;  // entries 1..5

// Basin of a storm file by its folder in the program folder: "data" 1,
// "dataepac" 2, "datacpac" 3, "datawpac" 4, "dataspac" 5 (either separator,
// any case; a later folder of the path wins); fallback when none matches.
int BasinOfDataPath(const QString& path, int fallback);

// The automatic download's closing. stormFetched: a storm file came in this
// run. selectedPath: the recorded path of the chosen line (empty when none
// is chosen or it has none). stormAtOpening: the storm loaded when the
// window opened. The chosen storm file, or else the storm loaded at opening
// when recent entry 1 names it; nullopt when nothing is to be loaded.
std::optional<QString> AutoStormToReload(bool stormFetched, const QString& selectedPath, const QString& stormAtOpening,
                                         const RecentFileList& recent);

// After the storm at path was loaded by the automatic download: a file the
// list does not hold yet enters as entry 1 (file name cut to 19, basin,
// storm name of its first advisory; its advisory count stays) and entry 5
// drops out; a file the list holds leaves it unchanged. Empty entries never
// match.
void AutoRecentFilesAfterReload(RecentFileList& recent, const QString& path, int basin, const QString& stormName);

// The download panel's closing: every file name is upper-cased; the entry
// naming fileName in basin is taken out (entries above it move down), or,
// without one, entries 1..4 move down; entry 1 becomes the fetched file.
void PanelRecentFilesAfterFetch(RecentFileList& recent, const QString& fileName, int basin, const QString& stormName);

// Which products the chosen line of the automatic download names (upper
// case tests, each by itself): "QPF" the rainfall forecast or discussion,
// "RFO" the river flood outlook, "TRF" the traffic forecast.
struct ChosenProducts {
    bool Rain = false;
    bool FloodOutlook = false;
    bool Traffic = false;
};
ChosenProducts ProductsOfLine(const QString& line);
