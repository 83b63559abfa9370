/*
 * Orders storm-file names for display and keeps the recent files as a five-entry list whose slot 0
 * is unused. A recent file is identified by name and basin together. A load builds its record from
 * the loaded storm, which then enters at the top, either pushing others down or trading places
 * with one entry.
 */
#include "core/ui/StormFileList.h"

#include <algorithm>
#include <vector>

#include <QDir>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/ItemReader.h"

QStringList OrderStormFileNames(const QStringList& names)
{
    struct Keyed {
        QString key;
        QString name;
    };
    std::vector<Keyed> keyed;
    std::vector<QString> yearless;
    for (const QString& n : names) {
        const qsizetype p = n.indexOf(QLatin1Char('.'));
        // A name without a dot gives -1 and lands here too.
        if (p < 4) {
            yearless.push_back(n.toUpper());
            continue;
        }
        // K_2005.STM gets the key 2005K_2005.STM and Z01_2005.stm gets 2005AAZ01_2005.stm. As "_"
        // sorts above "A", the reversed output puts even A_2005.STM ahead of the numbered names.
        const QString year = n.mid(p - 4, 4);
        const bool numbered = n.size() >= 4 && n.at(3) == QLatin1Char('_');
        keyed.push_back({year + (numbered ? QStringLiteral("AA") : QString()) + n, n});
    }
    // Character-code order, as the list has always been sorted.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    QStringList out;
    for (auto it = keyed.rbegin(); it != keyed.rend(); ++it)
        out << it->name.toUpper();
    std::sort(yearless.begin(), yearless.end());
    for (auto it = yearless.rbegin(); it != yearless.rend(); ++it)
        out << *it;
    return out;
}

bool IsDataFolderOfBasin(const QString& folder, const QString& appDir, int basin)
{
    const QString a = PathCompareKey(QDir::cleanPath(folder));
    const QString b = PathCompareKey(QDir::cleanPath(BasinDataDir(appDir, basin)));
    return a == b;
}

int FindRecentFile(const RecentFileList& recent, const QString& fileName, int basin)
{
    const QString want = fileName.trimmed();
    for (int i = 1; i <= kRecentFileCount; ++i) {
        // An empty name matches nothing, so unused entries are not taken for a hit.
        if (recent[i].Basin == basin && !want.isEmpty() &&
            recent[i].FileName.trimmed().compare(want, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

void PromoteRecentFile(RecentFileList& recent, const RecentFileRec& loaded)
{
    int found = FindRecentFile(recent, loaded.FileName, loaded.Basin);
    if (found == 0)
        found = kRecentFileCount;  // entry 5 drops out
    // Runs from the bottom up so that no entry is overwritten before it is copied: found at 3,
    // entry 2 goes to 3 and 1 to 2, while 4 and 5 stay.
    for (int i = found; i > 1; --i)
        recent[i] = recent[i - 1];
    recent[1] = loaded;
}

void SwapRecentFile(RecentFileList& recent, int v, const RecentFileRec& loaded)
{
    if (v < 1 || v > kRecentFileCount)
        return;
    // The old entry v is lost here, so loaded must already describe that file.
    if (v != 1)
        recent[v] = recent[1];
    recent[1] = loaded;
}

RecentFileRec RecentRecordOf(const QString& fileName, const CoreState& core, int basin)
{
    RecentFileRec r;
    r.FileName = FixedWidth(fileName.trimmed(), kRecentFileNameWidth);
    r.Advy = static_cast<int16_t>(core.AdvyCount);
    // Advisories count from 1; without any, the storm name is blank.
    r.StormName = FixedWidth(core.AdvyCount > 0 ? core.AdvyRecs[1].StormName : QString(), kStormNameWidth);
    r.Basin = static_cast<int16_t>(basin);
    return r;
}
