#pragma once
// A program folder holding the shipped storm files of Katrina 2005 (the
// depression file Z12_2005.STM and K_2005.STM, decoded from the corpus
// advisories) and the reference tables, with the Katrina file loaded and
// copied into the working copy as the entry window does when it opens.

#include <QDir>
#include <QFile>

#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "entry/AdvyIntoBoxes.h"
#include "entry/ManualAdvySave.h"
#include "support/TestSupport.h"

namespace entrytest {

inline void CopyShipped(const testsupport::TempAppDir& app, const QString& relative)
{
    QDir().mkpath(QFileInfo(app.File(relative)).absolutePath());
    QFile::copy(testsupport::SourceAppDir() + '/' + relative, app.File(relative));
}

struct KatrinaFolder {
    testsupport::TempAppDir app;
    CoreState core;
    RecordingReporter reporter{true};

    KatrinaFolder()
    {
        for (const char* f : {"data/K_2005.STM", "data/Z12_2005.STM", "warnloc2.dat", "problocs.dat"})
            CopyShipped(app, QLatin1String(f));
        core.AppDir = app.Path();
        core.ActiveBasin = 1;
        SetBasinParameters(core.Basin, 1, core.AppDir);
        LoadReferenceTables(core.AppDir, core.Tables, reporter);
        Load(QStringLiteral("K_2005.STM"));
    }
    QString Path(const QString& name) const { return core.Basin.BasinDataDir + name; }
    bool Load(const QString& name)
    {
        const bool ok = LoadStormFile(core, Path(name), reporter).Loaded;
        CopyToWorkingCopy(core, core.ActiveBasin);
        return ok;
    }
    // The index of advisory number n (kind 1) in the working copy.
    int IndexOf(int n) const
    {
        for (int i = 1; i <= core.AdvyCount; ++i)
            if (core.EditAdvys[i].AdvyNumber == n && core.EditAdvys[i].AdvyKind == 1)
                return i;
        return 0;
    }
};

// What the entry window shows for record i of the working copy.
inline ManualEntryInputs InputsOf(const CoreState& core, int i, const QString& fileName)
{
    const AdvyRec& r = core.EditAdvys[i];
    ManualEntryInputs in;
    in.NumberText = AdvyNumberListEntry(r);
    in.YearText = QLatin1Char(' ') + QString::number(r.AdvyYear);
    in.MonthText = MonthAbbrev(r.AdvyMonth);
    in.DayText = QLatin1Char(' ') + QString::number(r.AdvyDay);
    in.TimeText = QStringLiteral(" %100 Z  .. (00EDT)").arg(r.AdvyHour, 2, 10, QLatin1Char('0'));
    in.FileNameText = fileName;
    in.Boxes = BoxTextsOfRecord(r);
    for (int k = 0; k < 8; ++k)
        in.EastWest[k] = r.EastFlags[k] != 0 ? QStringLiteral("E") : QStringLiteral("W");
    return in;
}

}  // namespace entrytest
