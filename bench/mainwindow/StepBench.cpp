// The steps a user takes through a storm in the real main window (offscreen,
// a 1920 x 1080 client area, Katrina 2005 from the shipped program folder):
// the next or previous advisory in each display mode, a change of display
// mode, the first entry to the cone display and the hour step of the hourly
// ellipse. Each frame counts whole: the command as its button runs it, then
// the map's repaint, which draws the map and puts it on the window.
//
// The goal of each is a quarter of a 60 Hz frame (4.2 ms; the first entry to
// the cone display a whole frame, 16.7 ms). The reference in this binary is
// BM_RepaintAsItStands: the repaint of the same map with nothing changed,
// the drawing of the storm layers and the copy to the window that no step
// can avoid.
//
// BM_ConeZoomPanMemory: 300 zoom and pan steps in the cone display, each
// painted; the counters are the resident memory at the map's first paint
// and after the last step (VmRSS, after malloc_trim gave freed heap back),
// and their difference, which a long session should hold within 10 MB.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QFile>

#include "basemap/MapBoundaries.h"
#include "core/WorkAhead.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/ToolButton.h"
#include "support/StartedProgram.h"

namespace {

constexpr QSize kWindowSize(1920, 1080);

// The program started once on Katrina advisory 26 (three-day forecast), the
// window restored and sized.
struct Program {
    std::unique_ptr<testsupport::StartedProgram> program;
    bool ok = false;

    Program()
    {
        testsupport::WidgetApp();
        program = std::make_unique<testsupport::StartedProgram>();
        ok = bool(program->Start(testsupport::ProgramStart::Katrina26().OnScreen(1920).Sized(kWindowSize)));
    }
    MainForm& Form() const { return program->Form(); }
    ProgramState& State() const { return program->State(); }
};

// Ended by main while the application and Qt's own statics still stand:
// left to the exit handlers, its window was destroyed after them and the
// run ended in a crash.
std::unique_ptr<Program>& SharedSlot()
{
    static std::unique_ptr<Program> p;
    return p;
}

Program& Shared()
{
    std::unique_ptr<Program>& p = SharedSlot();
    if (!p)
        p = std::make_unique<Program>();
    return *p;
}

void Press(MainForm& form, const char* button, Qt::MouseButton b = Qt::LeftButton)
{
    if (ToolButton* t = form.Button(QString::fromLatin1(button)))
        emit t->MouseDown(b);
}

void Trigger(MainForm& form, const char* action)
{
    if (QAction* a = form.Action(QString::fromLatin1(action)))
        a->trigger();
}

// The frame: the map repainted at once, as the event loop would after the command.
void Paint(MainForm& form)
{
    form.Map()->repaint();
}

// The display modes of the steps.
enum Mode { kSingle, kSwath, kCone, kConeFringe, kEllipse, kBriefing, kModes };

const char* const kModeNames[kModes] = {"single", "swath", "cone", "cone_fringe", "ellipse", "briefing"};

void Enter(MainForm& form, ProgramState& s, int mode)
{
    // Out of the briefing display first: its switch toggles.
    if (s.plot.BriefingMode != 0)
        Trigger(form, "mainmenu_DisplayMode_BriefingDisplay");
    switch (mode) {
        case kSingle:
            Press(form, "SingleTrackBtnon");
            break;
        case kSwath:
            Press(form, "WindSwathBtn");
            break;
        case kCone:
            Press(form, "ErrorSwathBtn");
            break;
        case kConeFringe:
            Press(form, "ErrorSwathBtn", Qt::RightButton);
            break;
        case kEllipse:
            Press(form, "SingleTrackBtnon");
            Trigger(form, "mainmenu_WhatIfs_Ellipse");
            break;
        case kBriefing:
            Press(form, "SingleTrackBtnon");
            Press(form, "SingleTrackBtnon", Qt::RightButton);
            break;
        default:
            break;
    }
    Paint(form);
}

void Leave(MainForm& form, ProgramState& s)
{
    if (s.plot.BriefingMode != 0)
        Trigger(form, "mainmenu_DisplayMode_BriefingDisplay");
    Press(form, "SingleTrackBtnon");
    Paint(form);
}

bool Ready(benchmark::State& st, const Program& p)
{
    if (!p.ok)
        st.SkipWithError("the program did not start on Katrina advisory 26");
    return p.ok;
}

void MapCounters(benchmark::State& st, const Program& p, int mode)
{
    st.counters["map_w"] = p.Form().Map()->width();
    st.counters["map_h"] = p.Form().Map()->height();
    st.SetLabel(kModeNames[mode]);
}

// The next advisory, then the previous one, alternately: each frame is one
// advisory step in the display mode of the argument.
void BM_AdvisoryStep(benchmark::State& st)
{
    Program& p = Shared();
    if (!Ready(st, p))
        return;
    MainForm& form = p.Form();
    const int mode = static_cast<int>(st.range(0));
    Enter(form, p.State(), mode);
    // Two rounds ahead of the timing: both advisories computed and painted once.
    for (int i = 0; i < 4; ++i) {
        Press(form, i % 2 == 0 ? "LaterAdvyBtn" : "EarlierAdvyBtn");
        Paint(form);
    }
    int n = 0;
    for (auto _ : st) {
        Press(form, n++ % 2 == 0 ? "LaterAdvyBtn" : "EarlierAdvyBtn");
        Paint(form);
    }
    if (n % 2 == 1) {
        Press(form, "EarlierAdvyBtn");
        Paint(form);
    }
    MapCounters(st, p, mode);
    Leave(form, p.State());
}
BENCHMARK(BM_AdvisoryStep)->DenseRange(0, kModes - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the same map repainted with nothing changed.
void BM_RepaintAsItStands(benchmark::State& st)
{
    Program& p = Shared();
    if (!Ready(st, p))
        return;
    MainForm& form = p.Form();
    const int mode = static_cast<int>(st.range(0));
    Enter(form, p.State(), mode);
    Paint(form);
    for (auto _ : st)
        Paint(form);
    MapCounters(st, p, mode);
    Leave(form, p.State());
}
BENCHMARK(BM_RepaintAsItStands)->DenseRange(0, kModes - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A change of display mode, from single track to the mode of the argument
// and back: each frame is one change.
void BM_DisplayModeChange(benchmark::State& st)
{
    Program& p = Shared();
    if (!Ready(st, p))
        return;
    MainForm& form = p.Form();
    ProgramState& s = p.State();
    const int mode = static_cast<int>(st.range(0));
    for (int i = 0; i < 2; ++i) {
        Enter(form, s, mode);
        Leave(form, s);
    }
    int n = 0;
    for (auto _ : st) {
        if (n++ % 2 == 0) {
            Enter(form, s, mode);
        } else {
            Leave(form, s);
        }
    }
    if (n % 2 == 1)
        Leave(form, s);
    MapCounters(st, p, mode);
}
BENCHMARK(BM_DisplayModeChange)->DenseRange(1, kModes - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The hour step of the hourly ellipse: one hour on, one hour back.
void BM_EllipseHourStep(benchmark::State& st)
{
    Program& p = Shared();
    if (!Ready(st, p))
        return;
    MainForm& form = p.Form();
    Enter(form, p.State(), kEllipse);
    for (int i = 0; i < 4; ++i) {
        Press(form, i % 2 == 0 ? "ForewardBtn" : "BackwardBtn");
        Paint(form);
    }
    int n = 0;
    for (auto _ : st) {
        Press(form, n++ % 2 == 0 ? "ForewardBtn" : "BackwardBtn");
        Paint(form);
    }
    MapCounters(st, p, kEllipse);
    Leave(form, p.State());
}
BENCHMARK(BM_EllipseHourStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first entry to the cone display of a program just started (each
// iteration a new program; its start is not timed).
void BM_FirstConeEntry(benchmark::State& st)
{
    for (auto _ : st) {
        st.PauseTiming();
        auto p = std::make_unique<Program>();
        if (!Ready(st, *p))
            return;
        Paint(p->Form());
        st.ResumeTiming();
        Press(p->Form(), "ErrorSwathBtn");
        Paint(p->Form());
        st.PauseTiming();
        p.reset();
        testsupport::PumpEvents();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_FirstConeEntry)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Resident memory in KiB after freed heap went back to the system.
double TrimmedResidentKb()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// A program started for this alone: its map's first paint, then the cone
// display with its fringe and the Map menu's zoom and pan items, each step
// painted as the window paints it and painted again as a repaint leaves it.
// Run it alone (--benchmark_filter=Memory) for the figures of a fresh
// process: the memory the other cases left stays counted in neither figure
// but shapes the heap.
void BM_ConeZoomPanMemory(benchmark::State& st)
{
    for (auto _ : st) {
        st.PauseTiming();
        auto p = std::make_unique<Program>();
        if (!Ready(st, *p))
            return;
        MainForm& form = p->Form();
        Paint(form);
        const double firstKb = TrimmedResidentKb();
        st.ResumeTiming();
        Enter(form, p->State(), kConeFringe);
        const double coneKb = TrimmedResidentKb();
        for (int step = 0; step < st.range(0); ++step) {
            // Zoom in three times, pan round, zoom out three times.
            static const char* const kCycle[] = {
                "mainmenu_Map_ZoomIn",  "mainmenu_Map_ZoomIn",   "mainmenu_Map_ZoomIn",  "mainmenu_Map_PanLeft",
                "mainmenu_Map_PanUp",   "mainmenu_Map_PanRight", "mainmenu_Map_PanDown", "mainmenu_Map_PanRight",
                "mainmenu_Map_ZoomOut", "mainmenu_Map_ZoomOut",  "mainmenu_Map_ZoomOut", "mainmenu_Map_PanLeft"};
            Trigger(form, kCycle[step % 12]);
            Paint(form);
            // The repaint of the same map (a window uncovered, a tool window moved).
            Paint(form);
        }
        const double lastKb = TrimmedResidentKb();
        st.counters["rss_first_paint_kb"] = firstKb;
        st.counters["rss_cone_entered_kb"] = coneKb;
        st.counters["rss_after_kb"] = lastKb;
        st.counters["rss_growth_kb"] = lastKb - firstKb;
        st.PauseTiming();
        p.reset();
        testsupport::PumpEvents();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_ConeZoomPanMemory)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // As the program's own main does.
    ShareFewHeaps();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::WidgetApp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedSlot().reset();
    return 0;
}
