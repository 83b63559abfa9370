/*
 * Works out from path and file name text what the display loads after a download and how the
 * recent-file list changes; no file is opened here. Both list updates work in place on entries 1
 * and up, entry 1 being the newest, and leave entry 0 alone.
 */
#include "download/DownloadReload.h"

#include "core/ItemReader.h"

int BasinOfDataPath(const QString& path, int fallback)
{
    QString p = path.toLower();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The folder right above the file decides; a folder of that name higher
    // up (the program folder inside some "data" folder) does not.
    const int lastSep = p.lastIndexOf(QLatin1Char('/'));
    // For "c:/storms/dataepac/ep01.stm" the separators are at 18 and 9, so the folder is
    // "dataepac" and the basin 2. Without the guard, a separator at 0 would pass -1 to
    // lastIndexOf, which means searching from the end.
    const int prevSep = lastSep > 0 ? p.lastIndexOf(QLatin1Char('/'), lastSep - 1) : -1;
    const QString folder = lastSep > 0 ? p.mid(prevSep + 1, lastSep - prevSep - 1) : QString();
    static const char* const kFolders[5] = {"data", "dataepac", "datacpac", "datawpac", "dataspac"};
    for (int b = 0; b < 5; ++b)
        if (folder == QLatin1String(kFolders[b]))
            return b + 1;
    return fallback;
}

namespace {

bool PathNamesEntry(const QString& path, const RecentFileRec& e)
{
    const QString name = TrimRight(e.FileName);
    // A blank name must be ruled out first, since every path contains the empty string.
    return !name.trimmed().isEmpty() && path.contains(name.trimmed(), Qt::CaseInsensitive);
}

QString FileNameOf(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

std::optional<QString> AutoStormToReload(bool stormFetched, const QString& selectedPath, const QString& stormAtOpening,
                                         const RecentFileList& recent)
{
    if (!stormFetched)
        return std::nullopt;
    // Only the file name is tested, so a folder with "stm" in its name does not make another
    // product a storm file.
    if (FileNameOf(selectedPath).toUpper().contains(QLatin1String("STM")))
        return selectedPath;
    const QString entry1 = TrimRight(recent[1].FileName).trimmed();
    if (stormAtOpening.isEmpty() || entry1.isEmpty() || !stormAtOpening.contains(entry1, Qt::CaseInsensitive))
        return std::nullopt;
    return stormAtOpening;
}

void AutoRecentFilesAfterReload(RecentFileList& recent, const QString& path, int basin, const QString& stormName)
{
    for (int i = 1; i <= kRecentFileCount; ++i)
        if (PathNamesEntry(path, recent[i]))
            return;
    // Runs from the bottom up so that each entry is copied before it is overwritten.
    for (int i = kRecentFileCount; i >= 2; --i)
        recent[i] = recent[i - 1];
    const int16_t keepAdvy = recent[1].Advy;
    recent[1].FileName = FixedWidth(FileNameOf(path), kRecentFileNameWidth);
    recent[1].Basin = static_cast<int16_t>(basin);
    recent[1].StormName = FixedWidth(stormName, kStormNameWidth);
    recent[1].Advy = keepAdvy;
}

void PanelRecentFilesAfterFetch(RecentFileList& recent, const QString& fileName, int basin, const QString& stormName)
{
    const QString key = fileName.trimmed().toUpper();
    int found = 0;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        recent[i].FileName = recent[i].FileName.toUpper();
        // The first match counts, but the loop runs on so that the remaining names are upper-cased
        // too.
        if (found == 0 && !key.isEmpty() && recent[i].FileName.contains(key) && recent[i].Basin == basin)
            found = i;
    }
    // With a match at 3, entries 1 and 2 move to 2 and 3, while 4 and 5 stay; with a match at 1
    // nothing moves.
    const int top = found != 0 ? found : kRecentFileCount;
    for (int i = top; i >= 2; --i)
        recent[i] = recent[i - 1];
    recent[1].FileName = FixedWidth(fileName.trimmed(), kRecentFileNameWidth);
    recent[1].Basin = static_cast<int16_t>(basin);
    recent[1].StormName = FixedWidth(stormName, kStormNameWidth);
}

ChosenProducts ProductsOfLine(const QString& line)
{
    const QString u = line.toUpper();
    ChosenProducts p;
    p.Rain = u.contains(QLatin1String("QPF"));
    p.FloodOutlook = u.contains(QLatin1String("RFO"));
    p.Traffic = u.contains(QLatin1String("TRF"));
    return p;
}
