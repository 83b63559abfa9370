/*
 * Brings the stored overlay list in line with a storm being loaded. Three ways lead through the
 * main function: an entry given by index, an entry found by file name and basin, or neither, where
 * the storm may be inserted as entry 1 and the list box view is rebuilt. Each way copies the box
 * selection into the states before it sets the special ones, and ends in finish, which may copy
 * the list to its backup. List entries and slot states count from 1, box rows from 0.
 */
#include "core/OverlayListUpdate.h"

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/ItemReader.h"
#include "core/NumberText.h"

int BasinOfStormPath(const QString& path)
{
    // The folder name may stand anywhere in the path and in any case; if several occur, the last
    // test that matches wins.
    const QString upper = path.toUpper();
    int basin = 1;
    if (upper.contains(QLatin1String("DATAEPAC")))
        basin = 2;
    if (upper.contains(QLatin1String("DATACPAC")))
        basin = 3;
    if (upper.contains(QLatin1String("DATAWPAC")))
        basin = 4;
    if (upper.contains(QLatin1String("DATASPAC")))
        basin = 5;
    return basin;
}

QString OverlayTitle(const QString& stormName, int year)
{
    QString name = stormName.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Unnamed");
    const QString title = name.left(1) + name.mid(1).toLower() + SignedNumText(year);
    return FixedWidth(title, kOverlayTitleWidth);
}

void UpdateOverlayListForLoad(OverlayListSettings& overlays, const QString& path, const QString& stormName, int year,
                              const QString& appDir, const StormLoadFlags& flags, StormLoadOutcome& outcome)
{
    auto& list = overlays.OverlayList;
    QString normalised = path;
    normalised.replace('\\', '/');
    const int basin = BasinOfStormPath(normalised);
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text.
    QString fileName = normalised.mid(normalised.lastIndexOf('/') + 1);
    while (fileName.endsWith(' '))
        fileName.chop(1);

    outcome.OverlayListUpdated = true;
    outcome.OverlaySaveNeeded = true;
    std::vector<bool> boxSelected;
    if (flags.ListBoxSelected) {
        boxSelected = *flags.ListBoxSelected;
    } else {
        for (int j = 1; j <= kOverlayListCount; ++j)
            boxSelected.push_back(list[j].Selected != 0);
    }
    // A shorter selection leaves the states of the entries beyond it alone, and the file name
    // search below stops there too.
    const int shown = static_cast<int>(std::min<size_t>(boxSelected.size(), kOverlayListCount));

    // The list box selection becomes the entries' and slots' states.
    auto selectionCopy = [&] {
        for (int j = 1; j <= shown; ++j) {
            const int16_t state = boxSelected[j - 1] ? 1 : 0;
            list[j].State = state;
            outcome.SlotState[j] = state;
        }
    };
    // Must follow selectionCopy, which would put 0 or 1 over the 2.
    auto markCurrent = [&](int j) {
        list[j].Selected = -1;
        list[j].State = 2;
        outcome.SlotState[j] = 2;
    };
    auto finish = [&] {
        if (flags.OverlayListStorms)
            overlays.OverlayListBackup = list;
    };

    if (flags.OverlayLoadIndex >= 1 && flags.OverlayLoadIndex <= kOverlayListCount) {
        selectionCopy();
        markCurrent(flags.OverlayLoadIndex);
        finish();
        return;
    }
    for (int j = 1; j <= shown; ++j) {
        if (list[j].FileName.trimmed().toUpper() == fileName.trimmed().toUpper() && list[j].Basin == basin) {
            // Nothing is inserted on this way, so the save request set above is withdrawn.
            outcome.OverlaySaveNeeded = false;
            selectionCopy();
            markCurrent(j);
            finish();
            return;
        }
    }
    selectionCopy();
    if (!flags.ReloadingOverlays && !flags.RecentFileLoading) {
        // Goes from the end down so that each entry is copied before it is overwritten; entry 8
        // drops out.
        for (int j = kOverlayListCount; j >= 2; --j)
            list[j] = list[j - 1];
        OverlayListRec& e = list[1];
        e.FileName = FixedWidth(fileName, kOverlayFileNameWidth);
        // Entry 1 still holds the old first entry; its basin stands unless
        // the file lies in one of the basin data folders.
        const QString key = PathCompareKey(path.trimmed());
        for (int b = 1; b <= kBasinCount; ++b) {
            if (key.contains(PathCompareKey(BasinDataDir(appDir, b)) + '/'))
                e.Basin = static_cast<int16_t>(b);
        }
        e.Title = OverlayTitle(stormName, year);
        e.State = 2;
    }
    outcome.RefillListBox = true;
    OverlayListBoxView& view = outcome.ListBox;
    for (int j = 1; j <= kOverlayListCount; ++j) {
        view.Titles[j - 1] = list[j].Title;
        view.Selected[j - 1] = list[j].Selected != 0;
    }
    view.CurrentItem = 0;
    // Row 0 was filled from entry 1 above, so a change to entry 1 here must be repeated in the
    // view.
    if (flags.ReloadingOverlays) {
        view.Selected[0] = list[1].Selected != 0;
    } else if (flags.OverlayPlotLoading) {
        list[1].Selected = -1;
        list[1].State = 1;
        view.Selected[0] = true;
    } else {
        view.CurrentItem = 1;
        list[1].Selected = 0;
        list[1].State = 2;
        view.Selected[0] = false;
    }
    finish();
}
