#pragma once
// Work a redraw begins ahead on another thread (the walks round the cone's
// outlines, the warning stripes' picture, the memory of a canvas's next
// image) runs on a few threads kept for the whole program. A zoom or a pan
// begins several such pieces at every redraw: making and ending a thread
// for each cost the main thread more than some of the pieces themselves.
//
// Unlike a std::async future, the future handed back does not wait in its
// destructor: the one who begins a piece that reads anything not its own
// waits for it (future::wait) before that is changed or goes. A piece must
// never wait for another piece, so that the few threads can always finish
// what they were given.

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

// The CPUs this process may run on: those of its affinity mask (taskset,
// a container's cpuset), fewer when a cgroup's CPU quota (cpu.max, as a
// container's --cpus sets) allows less, at least 1. The machine's core
// count alone overstates both.
unsigned UsableCpuCount();

// Has the threads of the process share two heaps of the allocator, not one
// each: the pieces of a redraw free on one thread what another made, and
// every thread's own heap kept its own free pages, so that the resident
// memory crept up by several MB over a few hundred zooms and pans (more on
// a bigger machine). The kept threads' pieces allocate little and are as
// fast with two. Call it first in main, before any thread is made; a limit
// set in the environment (MALLOC_ARENA_MAX) stands.
void ShareFewHeaps();

// The kept threads for a process that may use cpus CPUs: one fewer than the
// CPUs, so the window's thread keeps one, at least 1 and at most 7. A redraw
// begins a few pieces ahead and then draws the base map in bands on every
// thread free (the window's own among them), so threads beyond the pieces
// begun ahead draw bands meanwhile.
unsigned KeptThreadCountFor(unsigned cpus);

// While one lives, the kept threads wait for the next piece awake, not
// asleep: a redraw hands out its bands and pieces a few hundred microseconds
// apart, and waking sleeping threads cost the window's thread a fifth of a
// zoom's frame on a virtual machine. Made by a redraw on the window's thread
// around its drawing; the threads go back to sleep a moment after the last
// one ends.
class KeepThreadsAwake {
public:
    KeepThreadsAwake();
    ~KeepThreadsAwake();
    KeepThreadsAwake(const KeepThreadsAwake&) = delete;
    KeepThreadsAwake& operator=(const KeepThreadsAwake&) = delete;
};

namespace work_ahead_detail {
// Hands job to a kept thread (making the threads on first use). Throws
// std::system_error when not one thread could be made.
void Post(std::function<void()> job);
// Hands copies of job to the kept threads at once (one each, as many as are
// free), as one hand-over.
void PostCopies(std::function<void()> job, unsigned copies);
// How many times a kept thread has gone to sleep for want of a piece.
unsigned long KeptThreadSleeps();

// A moment's pause in a wait spent awake.
inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
}  // namespace work_ahead_detail

// Runs f() on one of the kept threads; its result (or what it threw) comes
// through the future. Throws std::system_error when no thread is to be had:
// the caller then does the work itself.
template <class F>
std::future<std::invoke_result_t<std::decay_t<F>&>> RunAhead(F&& f)
{
    using Result = std::invoke_result_t<std::decay_t<F>&>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(f));
    std::future<Result> result = task->get_future();
    work_ahead_detail::Post([task] { (*task)(); });
    return result;
}
