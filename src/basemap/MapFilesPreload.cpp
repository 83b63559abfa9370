#include "basemap/MapFilesPreload.h"

#include "basemap/GeographyLoader.h"
#include "core/AppPaths.h"

PreloadedMapFiles ReadStartupMapFiles(const QString& appDir)
{
    PreloadedMapFiles files;
    files.Set = ReadGeographySet(appDir, false, &files.FailedPath);
    files.Counties = ReadCountyTable(appDir);
    return files;
}

MapFilesPreload::MapFilesPreload(const QString& appDir)
    : appDir_(appDir), result_(std::async(std::launch::async, ReadStartupMapFiles, appDir))
{
}

MapFilesPreload::~MapFilesPreload()
{
    if (result_.valid())
        result_.wait();
}

std::optional<PreloadedMapFiles> MapFilesPreload::Take()
{
    if (!result_.valid())
        return std::nullopt;
    return result_.get();
}
