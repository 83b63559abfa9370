#pragma once
// What a launch child tells its benchmark at the end of its first paint:
// the moment of the paint on the monotonic clock every process shares, the
// time the splash window's timer kept the start-up waiting (through the
// splash only) and its resident memory then. Shared by the benchmark's own
// children and the separate launch programs.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include "state/ProgramState.h"

namespace launchwatch {

// Microseconds on the monotonic clock, which every process of the machine shares.
inline long long MonotonicMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// The resident memory of this process now, in KiB (0 when unknown).
inline long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// What a launch child tells at the end of its first paint: that moment, the
// time the splash window's timer kept its start-up waiting (a child with the
// splash only), and its resident memory then.
inline void TellFirstPaint(std::optional<long long> splashWaitUs = std::nullopt)
{
    std::printf("painted_us %lld\n", MonotonicMicroseconds());
    if (splashWaitUs)
        std::printf("splash_wait_us %lld\n", *splashWaitUs);
    std::printf("rss_kb %ld\n", ResidentKb());
    std::fflush(nullptr);
}

// The launch through the splash window: the moment the splash shows (its
// timer starts as it is shown), the moment its timer fires, and the end of
// the map's first paint, where it tells them and ends the process.
class SplashLaunchWatch : public QObject {
public:
    explicit SplashLaunchWatch(const ProgramState& state) : state_(state) { qApp->installEventFilter(this); }
    ~SplashLaunchWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && shown_ == 0 && watched->inherits("StartupSplash"))
            shown_ = MonotonicMicroseconds();
        else if (event->type() == QEvent::Timer && fired_ == 0 && watched->objectName() == "StartupTimer")
            fired_ = MonotonicMicroseconds();
        else if (event->type() == QEvent::Paint && !painted_ && watched->objectName() == "StormMap") {
            painted_ = true;
            // After the paint event has been handled.
            QTimer::singleShot(0, qApp, [this] { End(); });
        }
        return false;
    }

private:
    void End()
    {
        if (shown_ == 0 || fired_ < shown_)
            std::_Exit(5);
        if (state_.core.AdvyCount < 1)
            std::_Exit(3);
        // From the splash timer to the end of the first paint: the start-up
        // the user waits for once the splash has had its time.
        std::printf("after_splash_us %lld\n", MonotonicMicroseconds() - fired_);
        TellFirstPaint(fired_ - shown_);
        std::_Exit(0);
    }

    const ProgramState& state_;
    long long shown_ = 0;
    long long fired_ = 0;
    bool painted_ = false;
};

}  // namespace launchwatch
