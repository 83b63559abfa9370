// Zooming and panning the real main window with the error cone shown: the
// program started on a copy of the shipped folder (Katrina 2005, advisory
// 26, the window's map at 1920 x 1080), the Average Error Cone + Winds
// display chosen from its menu, then 300 steps of the Zoom IN / Zoom OUT
// menu commands and pan-tool drags on the map, each step painted at once
// as the window paints it. Every step is a frame of the window's thread:
// the longest of the 300 must stay within a 60 Hz frame, 16.7 ms (work
// begun ahead on the kept threads is never waited for longer than doing it
// would take). The counters are the longest frame (max_ms), the median and
// the 95th percentile, in wall-clock milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include "mainwindow/ui/MainForm.h"
#include "support/StartedProgram.h"

namespace {

void Drag(QWidget& map, QPoint from, QPoint to)
{
    const auto send = [&map](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), map.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&map, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void BM_ConeZoomPanLongestFrame(benchmark::State& st)
{
    testsupport::WidgetApp();
    testsupport::StartedProgram program;
    if (!program.Start(testsupport::ProgramStart::Katrina26().OnScreen(1920).Sized({1920, 1080}))) {
        st.SkipWithError("the program did not start on Katrina advisory 26");
        return;
    }
    MainForm& form = program.Form();
    QWidget* map = form.findChild<QWidget*>(QStringLiteral("StormMap"));
    QAction* cone = form.Action(QStringLiteral("mainmenu_WhatIfs_ErrorPlusFringe"));
    QAction* zoomIn = form.Action(QStringLiteral("mainmenu_Map_ZoomIn"));
    QAction* zoomOut = form.Action(QStringLiteral("mainmenu_Map_ZoomOut"));
    if (map == nullptr || cone == nullptr || zoomIn == nullptr || zoomOut == nullptr) {
        st.SkipWithError("the map, the cone display or the zoom commands are missing");
        return;
    }
    cone->trigger();
    map->repaint();
    testsupport::PumpEvents();
    program.State().mainwindow.PanToolOn = -1;
    const QPoint centre = map->rect().center();
    // One round: in twice, four pans, out twice. The pans are whole-pixel
    // drags round a box whose sides change from round to round, so that the
    // map seldom comes back to an extent it showed before.
    std::vector<double> frames;
    for (auto _ : st) {
        frames.clear();
        for (int step = 0; step < 300; ++step) {
            const int k = step % 8;
            QElapsedTimer timer;
            timer.start();
            if (k < 2)
                zoomIn->trigger();
            else if (k < 6) {
                const int round = step / 8, side = 40 + 9 * (round % 5) + 4 * (k - 2);
                const QPoint pans[] = {{side, 0}, {0, side}, {-side - 3 * (round % 3), 0}, {0, -side + 5}};
                Drag(*map, centre, centre + pans[k - 2]);
            } else
                zoomOut->trigger();
            map->repaint();
            frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            testsupport::PumpEvents();
        }
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    if (!sorted.empty()) {
        st.counters["max_ms"] = sorted.back();
        st.counters["median_ms"] = sorted[sorted.size() / 2];
        st.counters["p95_ms"] = sorted[sorted.size() * 95 / 100];
    }
    program.State().mainwindow.PanToolOn = 0;
}
BENCHMARK(BM_ConeZoomPanLongestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
