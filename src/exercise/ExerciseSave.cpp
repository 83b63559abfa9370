#include "exercise/ExerciseSave.h"

#include <QDir>

#include "core/Basin.h"
#include "core/CoreState.h"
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
    ex.ExerciseSaveMode = -1;
    const bool written = WriteStormFile(core, path, reporter, options);
    ex.ExerciseSaveMode = 0;
    if (!written || !hooks.LoadStorm || !hooks.LoadStorm(path)) {
        core.AdvyCount = loadedCount;
        return ExerciseSaveResult::Failed;
    }
    if (hooks.DoStandardPlot)
        hooks.DoStandardPlot();
    if (hooks.WriteFcstAdvyText && reporter.AskYesNo(QStringLiteral("Create Forecast/Advisory Text?"))) {
        hooks.WriteFcstAdvyText();
        reporter.Message(QStringLiteral("Forecast/Advisory Text created in ") +
                         QDir::toNativeSeparators(core.AppDir + QStringLiteral("/FcstAdvy.txt")));
    }
    return ExerciseSaveResult::Saved;
}
