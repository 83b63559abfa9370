// Start-up: the program launched into its maximised main window beside a
// bare Qt window launched the same way, the same two inside one process, and
// the start-up's reading of the program folder (settings, reference tables,
// geography, county table) beside a bare read of the same files. Everything
// runs on a copy of the shipped program folder.
//
// The launch cases run this program again as a child:
//   bench_startup --launch-child=bare
//   bench_startup --launch-child=program <program folder>
//   bench_startup --launch-child=splash <program folder>
// Each ends as soon as the first paint of its window's content (the bare
// window's central widget, the program's map) is through, without
// shut-down, and tells the moment of that paint and its resident memory
// then (rss_mb). A launch lasts from the start of the child to that moment,
// less the time the splash window's timer kept the start-up waiting.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "core/AppPaths.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/Startup.h"
#include "mainwindow/LaunchWatch.h"
#include "mainwindow/ui/AppMain.h"
#include "core/WorkAhead.h"
#include "state/ProgramState.h"

namespace {

using launchwatch::MonotonicMicroseconds;
using launchwatch::ResidentKb;
using launchwatch::SplashLaunchWatch;
using launchwatch::TellFirstPaint;

constexpr int kScreenWidth = 1920;

// A copy of the shipped program folder, made once.
const QString& ProgramFolder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString src = QStringLiteral(MAROVANE_APPDIR_SRC);
        QDirIterator it(src, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString dst = dir.path() + '/' + QDir(src).relativeFilePath(f);
            QDir().mkpath(QFileInfo(dst).absolutePath());
            QFile::copy(f, dst);
        }
        return dir.path();
    }();
    return path;
}

// The files start-up reads before the main window shows: the settings files,
// the reference tables, the standard geography set and the county table.
QStringList StartupFiles()
{
    static const char* const kNames[] = {
        "config2.dat", "config3.dat", "timeline.dat", "dnldprof.dat", "problocs.dat", "warnloc2.dat", "windtag2.dat",
        "ftpcfg2.dat", "ftpcfg3.dat", "ftpcfg4.dat",  "defdirs2.dat", "colcfg2.dat",  "shelprnt.dat", "ovlylist.dat",
        "land.dat",    "water.dat",   "states.dat",   "counties.dat", "names.dat",    "ctyedges.dat", "selcnty2.dat"};
    QStringList files;
    for (const char* n : kNames)
        files.append(ResolveAppPath(ProgramFolder(), QLatin1String(n)));
    return files;
}

// The reference: every start-up file read whole into memory, nothing parsed.
void BM_BareReadOfStartupFiles(benchmark::State& state)
{
    const QStringList files = StartupFiles();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const QString& f : files) {
            const std::optional<QByteArray> b = ReadFileBytes(f);
            if (!b) {
                state.SkipWithError("a start-up file is missing");
                return;
            }
            bytes += b->size();
            benchmark::DoNotOptimize(b->constData());
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_BareReadOfStartupFiles)->Unit(benchmark::kMillisecond);

// StartupInit alone: defaults, settings files, reference tables, the basin.
void BM_StartupInit(benchmark::State& state)
{
    for (auto _ : state) {
        ProgramState ps;
        ps.core.AppDir = ProgramFolder();
        RecordingReporter rep;
        benchmark::DoNotOptimize(StartupInit(ps.core, rep));
        if (!rep.messages.isEmpty()) {
            state.SkipWithError(rep.messages.first().toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_StartupInit)->Unit(benchmark::kMillisecond);

// What the start-up reads of the program folder: StartupInit, then the base
// map of the basin and the county configuration, as the start-up sequence
// runs them.
void BM_StartupReading(benchmark::State& state)
{
    for (auto _ : state) {
        ProgramState ps;
        ps.core.AppDir = ProgramFolder();
        RecordingReporter rep;
        StartupInit(ps.core, rep);
        const bool map = LoadMapFiles(ps.map, ps.core.AppDir, rep);
        GetCountyConfig(ps.map, ps.core.AppDir, ps.core.Settings, ps.evac.AlertEnabled, rep);
        if (!map || ps.map.Counties.empty() || !rep.messages.isEmpty()) {
            state.SkipWithError("the shipped folder did not load whole");
            return;
        }
        benchmark::DoNotOptimize(ps.map.Geo.Land.Points.data());
    }
}
BENCHMARK(BM_StartupReading)->Unit(benchmark::kMillisecond);

void ShowBareWindow(QMainWindow& w)
{
    w.menuBar()->addMenu(QStringLiteral("&File"));
    auto* central = new QWidget(&w);
    central->setObjectName(QStringLiteral("BareCentral"));
    w.setCentralWidget(central);
    w.showMaximized();
    QApplication::processEvents();
}

// In one process: a bare main window with a menu, shown maximised.
void BM_BareWindowInProcess(benchmark::State& state)
{
    for (auto _ : state) {
        auto* w = new QMainWindow;
        ShowBareWindow(*w);
        state.PauseTiming();
        delete w;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareWindowInProcess)->Unit(benchmark::kMillisecond);

// In one process: the program's start-up sequence (everything after the
// splash window's 3000 ms) into the maximised main window on the storm used
// last.
void BM_StartupSequenceInProcess(benchmark::State& state)
{
    for (auto _ : state) {
        auto ps = std::make_unique<ProgramState>();
        ps->core.AppDir = ProgramFolder();
        RecordingReporter rep;
        auto session = std::make_unique<AppSession>(*ps, rep);
        session->RunStartupSequence(kScreenWidth);
        QApplication::processEvents();
        state.PauseTiming();
        if (ps->core.AdvyCount < 1)
            state.SkipWithError("the storm used last did not load");
        session.reset();
        ps.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupSequenceInProcess)->Unit(benchmark::kMillisecond);

QString SelfPath;

// CPU seconds (user and system) of the finished children so far.
double ChildCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// The number after "name " in a child's output (nullopt when it is missing).
std::optional<double> ChildValue(const QByteArray& out, const char* name)
{
    const QByteArray key = QByteArray(name) + ' ';
    const qsizetype at = out.indexOf(key);
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const double v = out.mid(at + key.size()).split('\n').value(0).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The wall time of each launch, from the start of the child process to the
// end of its first paint (the child tells that moment on the shared
// monotonic clock; the tearing down of its memory after it is not part of
// the launch), and beside it the child's own CPU time (child_cpu_ms), which
// other work on the machine disturbs less.
void Launch(benchmark::State& state, const QStringList& args, const QString& program = SelfPath)
{
    const double cpuBefore = ChildCpuSeconds();
    double rssKb = 0;
    double afterSplashUs = 0;
    int afterSplashRuns = 0;
    for (auto _ : state) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const long long started = MonotonicMicroseconds();
        p.start(program, args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError("the child run failed");
            return;
        }
        const QByteArray out = p.readAllStandardOutput();
        const std::optional<double> painted = ChildValue(out, "painted_us");
        if (!painted || *painted < static_cast<double>(started)) {
            state.SkipWithError("the child did not tell when it painted");
            return;
        }
        // A child that shows the splash window tells how long its timer
        // kept the start-up waiting; that wait is not part of the launch.
        const double splashWait = ChildValue(out, "splash_wait_us").value_or(0);
        state.SetIterationTime((*painted - static_cast<double>(started) - splashWait) / 1e6);
        rssKb += ChildValue(out, "rss_kb").value_or(0);
        if (const std::optional<double> after = ChildValue(out, "after_splash_us")) {
            afterSplashUs += *after;
            ++afterSplashRuns;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["child_cpu_ms"] = benchmark::Counter((ChildCpuSeconds() - cpuBefore) * 1000.0 / n);
    state.counters["rss_mb"] = benchmark::Counter(rssKb / 1024.0 / n);
    // Through the splash: the part of the launch after the splash's timer.
    if (afterSplashRuns > 0)
        state.counters["after_splash_ms"] = benchmark::Counter(afterSplashUs / 1000.0 / afterSplashRuns);
}

// A whole launch: process start, QApplication, the window shown, as a user
// waits for it.
void BM_LaunchBareWindow(benchmark::State& state)
{
    Launch(state, {QStringLiteral("--launch-child=bare")});
}
BENCHMARK(BM_LaunchBareWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

// The start-up sequence straight after the application is made, without
// the splash window: its workers race the building of the window.
void BM_LaunchProgram(benchmark::State& state)
{
    Launch(state, {QStringLiteral("--launch-child=program"), ProgramFolder()});
}
BENCHMARK(BM_LaunchProgram)->Unit(benchmark::kMillisecond)->UseManualTime();

// The program as main runs it, splash window and all; the time its 3000 ms
// timer keeps the start-up waiting (while the workers read), as measured in
// each launch, is taken out.
void BM_LaunchProgramThroughSplash(benchmark::State& state)
{
    Launch(state, {QStringLiteral("--launch-child=splash"), ProgramFolder()});
}
BENCHMARK(BM_LaunchProgramThroughSplash)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The launch goal's pair, two separate executables: a 20-line bare Qt
// program, and the program linked as the one a user starts (its libraries
// only) launched through the splash window, the splash timer's wait taken
// out. Neither carries this benchmark's own libraries.
void BM_LaunchSeparateBareProgram(benchmark::State& state)
{
    Launch(state, {}, QStringLiteral(MAROVANE_BARE_WINDOW));
}
BENCHMARK(BM_LaunchSeparateBareProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

void BM_LaunchSeparateProgram(benchmark::State& state)
{
    Launch(state, {ProgramFolder()}, QStringLiteral(MAROVANE_LAUNCH_PROGRAM));
}
BENCHMARK(BM_LaunchSeparateProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// Sees the first paint of the widget of one name through: set once its
// paint event has been delivered. It watches the whole application from
// before the window is built, so that a paint during the start-up counts.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QString& widgetName) : name_(widgetName) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool Seen() const { return seen_; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && watched->objectName() == name_)
            seen_ = true;
        return false;
    }

private:
    QString name_;
    bool seen_ = false;
};

// Runs the event loop until the widget has painted once (false after 30 s).
bool WaitForFirstPaint(const FirstPaint& paint)
{
    QElapsedTimer clock;
    clock.start();
    // Each pass waits for events and returns once it has handled some (a
    // time limit on the pass would keep it waiting after the paint); the
    // timer wakes it for the deadline.
    QTimer wake;
    wake.start(50);
    while (!paint.Seen() && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The paint event that set the flag has been handled by now.
    return paint.Seen();
}

int RunChild(int argc, char** argv)
{
    const bool bare = std::strcmp(argv[1], "--launch-child=bare") == 0;
    if (!bare && argc < 3)
        return 2;
    // The program's children as the program's own main starts.
    if (!bare)
        ShareFewHeaps();
    if (std::strcmp(argv[1], "--launch-child=splash") == 0) {
        // As main: the application, then the program.
        QApplication app(argc, argv);
        ProgramState ps;
        ps.core.AppDir = QString::fromLocal8Bit(argv[2]);
        const SplashLaunchWatch watch(ps);
        // Ends the process at the map's first paint; a start-up that never
        // gets there fails the run.
        QTimer::singleShot(60000, qApp, [] { std::_Exit(4); });
        RunMarovane(app, ps);
        return 4;
    }

    QApplication app(argc, argv);
    if (bare) {
        const FirstPaint paint(QStringLiteral("BareCentral"));
        QMainWindow w;
        ShowBareWindow(w);
        if (!WaitForFirstPaint(paint))
            return 4;
    } else {
        ProgramState ps;
        ps.core.AppDir = QString::fromLocal8Bit(argv[2]);
        RecordingReporter rep;
        const FirstPaint paint(QStringLiteral("StormMap"));
        AppSession session(ps, rep);
        session.RunStartupSequence(kScreenWidth);
        if (!WaitForFirstPaint(paint))
            return 4;
        if (ps.core.AdvyCount < 1)
            return 3;
    }
    TellFirstPaint();
    // The map has painted: that is the end of the launch; shut-down and
    // clean-up are not part of it.
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 2 && std::strncmp(argv[1], "--launch-child=", 15) == 0)
        return RunChild(argc, argv);
    QApplication app(argc, argv);
    SelfPath = QCoreApplication::applicationFilePath();
    ProgramFolder();  // copied before any timing
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
