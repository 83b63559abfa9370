/*
 * Gives the track window tests one QApplication, an event pump, a screenshot writer and a computed
 * storm. The KatrinaProgram constructor works in order: basin from the path, storm file, advisory,
 * hours and track, then counties. The first step that fails leaves its reason in failure and ok
 * false, so tests check ok before they use Source or the state.
 */
#include "TrackUiFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QWidget>

#include "basemap/CountyConfig.h"
#include "core/Basin.h"
#include "core/OverlayListUpdate.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "track/TrackRecompute.h"
#include "track/ui/TrackWindowSources.h"

QApplication& TestApp()
{
    // Made once and never destroyed: widgets of static objects outlive tests.
    static int argc = 1;
    static char name[] = "test_track_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void Pump(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void SaveShot(const QImage& image, const QString& name)
{
    QDir().mkpath(testsupport::TestOutputDir());
    image.save(testsupport::TestOutputDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void SaveShot(QWidget& w, const QString& name)
{
    SaveShot(w.grab().toImage(), name);
}

KatrinaProgram::KatrinaProgram(int advisory)
{
    app = std::make_unique<testsupport::TempAppDir>(true);
    core.AppDir = app->Path();
    const QString path = app->File(QStringLiteral("data/K_2005.STM"));
    core.ActiveBasin = BasinOfStormPath(path);
    SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir);
    if (!LoadStormFile(core, path, reporter).Loaded) {
        failure = QStringLiteral("storm file not loaded: ") + path;
        return;
    }
    int found = 0;
    // Records count from 1, which leaves 0 to mean not found. The loop runs on after a match, so
    // the last fitting record wins.
    for (int i = 1; i <= core.AdvyCount; ++i)
        if (core.AdvyRecs[i].AdvyNumber == advisory && core.AdvyRecs[i].AdvyKind == 1)
            found = i;
    if (found == 0) {
        failure = QStringLiteral("advisory not in the file");
        return;
    }
    core.ActiveAdvy = found;
    core.FiveDayMode = 0;
    if (!ComputeFcstHours(core, reporter) || !RecomputeTrack(track, core, reporter)) {
        failure = QStringLiteral("track not computed");
        return;
    }
    int16_t alert = 0;
    GetCountyConfig(map, core.AppDir, core.Settings, alert, reporter);
    ok = !map.Counties.empty();
    if (!ok)
        failure = QStringLiteral("no counties");
}

TrackWindowSource KatrinaProgram::Source()
{
    return MakeTrackWindowSource(core, map, track, reporter, QStringLiteral("NHC"));
}

int KatrinaProgram::CountyIndex(const QString& code) const
{
    // The stored code is trimmed before comparing, so padding does not hide a match.
    for (size_t i = 0; i < map.Counties.size(); ++i)
        if (map.Counties[i].CountyCode.trimmed() == code)
            return static_cast<int>(i);
    return -1;
}
