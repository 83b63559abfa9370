#include "basemap/MapFilesPreload.h"

#include "basemap/GeographyLoader.h"
#include "core/AppPaths.h"

MapFilesPreload::MapFilesPreload(const QString& appDir) : appDir_(appDir)
{
    // The geography set and the county table share nothing: each is read on
    // a thread of its own, so that the reading takes as long as the longer
    // of the two rather than both.
    counties_ = std::async(std::launch::async, ReadCountyTable, appDir);
    set_ = std::async(std::launch::async, [appDir] {
        PreloadedMapFiles files;
        files.Set = ReadGeographySet(appDir, false, &files.FailedPath);
        return files;
    });
}

MapFilesPreload::~MapFilesPreload()
{
    if (set_.valid())
        set_.wait();
    if (counties_.valid())
        counties_.wait();
}

std::optional<PreloadedMapFiles> MapFilesPreload::Take()
{
    if (!set_.valid() || !counties_.valid())
        return std::nullopt;
    PreloadedMapFiles files = set_.get();
    files.Counties = counties_.get();
    return files;
}
