#pragma once
// A storm that lives across 1 January, for the tests of the storm year.
// Zeta 2005, which ran into January 2006, is not among the corpus texts, so
// the storm is built from the bundled Katrina 2005 file: every advisory moved
// 125 days and 6 hours later and written with the program's own storm-file
// writer as Z_2005.STM. Its advisories run from 27 December 2005 into
// January 2006; forecast/advisory 24 falls at 03 UTC on 1 January 2006 (New
// Year's Eve in the US zones) and 26 at 15 UTC. The track, winds and
// warnings are Katrina's.

#include <optional>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QString>

#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "support/TestSupport.h"

namespace testsupport {

// Hours every advisory of the bundled Katrina file is moved.
inline constexpr qint64 kYearCrossingShiftHours = 125 * 24 + 6;

// Writes dir/Z_2005.STM from the storm file at katrinaPath (the bundled
// data/K_2005.STM); returns the path written, empty when the source cannot
// be read or the copy cannot be written.
inline QString WriteYearCrossingStorm(const QString& katrinaPath, const QString& dir)
{
    CoreState source;
    RecordingReporter said;
    if (!LoadStormFile(source, katrinaPath, said).Loaded)
        return {};
    std::vector<AdvyRec> recs = source.AdvyRecs;
    for (int i = 1; i <= source.AdvyCount; ++i) {
        AdvyRec& r = recs[static_cast<size_t>(i)];
        const QDateTime utc =
            MakeUtcHour(r.AdvyYear, r.AdvyMonth, r.AdvyDay, r.AdvyHour).addSecs(3600 * kYearCrossingShiftHours);
        if (!utc.isValid())
            return {};
        r.AdvyYear = static_cast<int16_t>(utc.date().year());
        r.AdvyMonth = static_cast<int16_t>(utc.date().month());
        r.AdvyDay = static_cast<int16_t>(utc.date().day());
        r.AdvyHour = static_cast<int16_t>(utc.time().hour());
    }
    const std::optional<QByteArray> bytes = BuildStormFileBytes(recs, source.AdvyCount, 1);
    if (!bytes)
        return {};
    const QString path = QDir(dir).filePath(QStringLiteral("Z_2005.STM"));
    WriteAll(path, *bytes);
    return path;
}

// Index of the complete forecast/advisory numbered n in core, 0 when none.
inline int FullAdvisoryIndex(const CoreState& core, int n)
{
    for (int i = 1; i <= core.AdvyCount; ++i)
        if (core.AdvyRecs[static_cast<size_t>(i)].AdvyNumber == n &&
            core.AdvyRecs[static_cast<size_t>(i)].AdvyKind == 1)
            return i;
    return 0;
}

}  // namespace testsupport
