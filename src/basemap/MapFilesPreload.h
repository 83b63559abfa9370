#pragma once
// The standard geography set and the county table of a program folder, read
// on a worker thread while the main window is built and the settings are
// read. Start-up takes what was read when it reaches the base map: the set
// replaces map.Geo and the table map.Counties exactly as the readers on the
// main thread would, with the same messages, reported on the main thread at
// that point. A preload for another folder is not used (the main thread
// reads that folder's files); a basin that needs the South Pacific set has
// that set read on the main thread and takes only the county table.

#include <future>
#include <optional>

#include <QString>

#include "basemap/CountyConfig.h"
#include "basemap/GeographySet.h"

// What the worker read; each part nullopt when its reader failed.
struct PreloadedMapFiles {
    std::optional<GeographySet> Set;  // the standard set
    QString FailedPath;               // the file of the set that failed, native separators
    std::optional<CountyTable> Counties;
};

class MapFilesPreload {
public:
    // Starts the reading of the standard set and the county table
    // (ctyedges.dat, ctyrings.dat) of appDir at once, each on a thread of its
    // own; the readers touch nothing but the files and what they return.
    explicit MapFilesPreload(const QString& appDir);
    // Waits for a reading not taken.
    ~MapFilesPreload();
    MapFilesPreload(const MapFilesPreload&) = delete;
    MapFilesPreload& operator=(const MapFilesPreload&) = delete;

    const QString& AppDir() const { return appDir_; }
    // Waits for the reading and hands it over; nullopt once taken.
    std::optional<PreloadedMapFiles> Take();

private:
    QString appDir_;
    std::future<PreloadedMapFiles> set_;  // the set alone, Counties empty
    std::future<std::optional<CountyTable>> counties_;
};
