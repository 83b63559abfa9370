#include "exercise/ExerciseSave.h"

#include <QDir>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "exercise/ExerciseAdvisories.h"
#include "exercise/ExerciseForecast.h"

QString ExerciseStormPath(const ExerciseState& ex, const QString& appDir)
{
    if (ex.ExAdvyCount < 1 || !ExerciseForecastTablesFit(ex))
        return {};
    const ExPos& first = ex.ExerciseTrack[1][0];
    const BasinOfPosition basin = GetBasinFromLatLon(first.Lat, first.Lon, appDir);
    const int year = 2000 + ex.ExFirstPick.Year;
    return basin.DataFolder + QStringLiteral("X_%1.stm").arg(year, 4, 10, QLatin1Char('0'));
}

ExerciseSaveResult SaveExerciseStorm(ExerciseState& ex, CoreState& core, const QString& nameText, Reporter& reporter,
                                     const ExerciseSaveHooks& hooks)
{
    ex.ExStormName = nameText.toUpper().trimmed();
    const QString path = ExerciseStormPath(ex, core.AppDir);
    if (path.isEmpty()) {
        reporter.Message(QStringLiteral("Error in the GetExerciseData routine"));
        return ExerciseSaveResult::Failed;
    }
    if (!reporter.AskYesNo(QStringLiteral("File will be saved as ") + QDir::toNativeSeparators(path).toUpper() +
                           QStringLiteral(" so as not to conflict with possible actual storm filenames.  Continue??")))
        return ExerciseSaveResult::Declined;

    // The count belongs to the loaded storm as well; it is put back unless the
    // new file replaces that storm.
    const int loadedCount = core.AdvyCount;
    if (!GetExerciseData(ex, core, reporter))
        return ExerciseSaveResult::Failed;
    const std::vector<int16_t> speeds = ExerciseRecordSpeeds(ex, core.EditAdvys, core.AdvyCount);
    StormWriteOptions options;
    options.ExAdvySpeed = &speeds;
    // The file follows the conventions of the exercise's own basin (storm
    // types, east longitudes), whatever storm is loaded. A track moved (in
    // steps 3 and 4) where the storm file cannot follow is said so, rather
    // than reported as a write failure of the folder.
    QString fault;
    const std::optional<QByteArray> bytes =
        BuildStormFileBytes(core.EditAdvys, core.AdvyCount, ExerciseBasin(ex), options, &fault);
    if (!bytes) {
        reporter.Message(QStringLiteral("The exercise storm cannot be stored in a storm file (") + fault +
                             QStringLiteral(")\nMove the advisory or forecast position back within the basin and "
                                            "save again."),
                         MsgIcon::Exclamation);
        core.AdvyCount = loadedCount;
        return ExerciseSaveResult::Failed;
    }
    ex.ExerciseSaveMode = -1;
    QString why;
    const bool written = WriteFileWhole(ResolveExistingPathCaseInsensitive(path), *bytes, &why);
    if (!written)
        reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be written to - ") + why +
                             QStringLiteral("\nIf on a network...the user may be restricted in writing to "
                                            "files...check with your local net administrator."),
                         MsgIcon::Exclamation);
    ex.ExerciseSaveMode = 0;
    if (!written || !hooks.LoadStorm || !hooks.LoadStorm(path)) {
        core.AdvyCount = loadedCount;
        return ExerciseSaveResult::Failed;
    }
    if (hooks.DoStandardPlot)
        hooks.DoStandardPlot();
    if (hooks.WriteFcstAdvyText && reporter.AskYesNo(QStringLiteral("Create Forecast/Advisory Text?"))) {
        const QString target = QDir::toNativeSeparators(core.AppDir + QStringLiteral("/FcstAdvy.txt"));
        // The product says itself why it failed; the storm is saved all the same.
        if (hooks.WriteFcstAdvyText())
            reporter.Message(QStringLiteral("Forecast/Advisory Text created in ") + target);
        else
            reporter.Message(QStringLiteral("Forecast/Advisory Text was NOT created in ") + target,
                             MsgIcon::Exclamation);
    }
    return ExerciseSaveResult::Saved;
}
