// The kept threads that run the work a redraw begins ahead.

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/WorkAhead.h"

// More pieces than there are threads, begun at once as a redraw begins
// them: each gives its own result, on a thread other than the caller's.
TEST(WorkAhead, EveryPieceGivesItsOwnResultOffTheCallersThread)
{
    std::vector<std::future<std::pair<int, std::thread::id>>> pieces;
    for (int i = 0; i < 40; ++i)
        pieces.push_back(RunAhead([i] {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return std::make_pair(i * i, std::this_thread::get_id());
        }));
    for (int i = 0; i < 40; ++i) {
        const auto [value, thread] = pieces[static_cast<size_t>(i)].get();
        EXPECT_EQ(value, i * i);
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

// What a piece throws reaches the one who waits for it, and the thread goes
// on serving the pieces after it.
TEST(WorkAhead, AThrowingPieceReportsThroughItsFutureAndLeavesTheThreadsServing)
{
    for (int round = 0; round < 8; ++round) {
        auto bad = RunAhead([]() -> int { throw std::runtime_error("no walk"); });
        EXPECT_THROW(bad.get(), std::runtime_error);
    }
    EXPECT_EQ(RunAhead([] { return 7; }).get(), 7);
}

// A piece whose result nobody takes (a walk for a map left before it was
// drawn) still runs to its end, and letting its future go does not wait for
// it; move-only results come through whole.
TEST(WorkAhead, AFutureLetGoNeitherWaitsNorStopsThePiece)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> go = release->get_future().share();
    const auto before = std::chrono::steady_clock::now();
    {
        auto dropped = RunAhead([go, done] {
            go.wait();
            done->store(true);
        });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    release->set_value();
    for (int i = 0; i < 5000 && !done->load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(done->load());

    auto owned = RunAhead([] { return std::make_unique<int>(42); });
    EXPECT_EQ(*owned.get(), 42);
}

// The pool is sized from the CPUs the process may use, not the machine's
// core count: a program started under taskset or in a container with one
// CPU gets one kept thread, not seven fighting the window's thread for it.
TEST(WorkAhead, KeptThreadsFollowTheCpusTheProcessMayUse)
{
    struct Row {
        unsigned cpus;
        unsigned threads;
    };
    for (const Row row : {Row{1, 1}, Row{2, 1}, Row{3, 2}, Row{5, 4}, Row{8, 7}, Row{64, 7}})
        EXPECT_EQ(KeptThreadCountFor(row.cpus), row.threads) << row.cpus << " CPUs";

    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned underOne = UsableCpuCount();
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(underOne, 1u);
    EXPECT_LE(UsableCpuCount(), static_cast<unsigned>(CPU_COUNT(&saved)));
}

// Within a redraw the threads wait awake for its next piece however far
// apart the pieces come, and sleep again once it is over; outside one they
// sleep between pieces a millisecond apart.
TEST(WorkAhead, ThreadsStayAwakeBetweenTheRedrawsPiecesAndSleepAfterIt)
{
    if (UsableCpuCount() < 2)
        GTEST_SKIP() << "with one CPU the threads never wait awake";
    const auto piecesAMillisecondApart = [] {
        for (int i = 0; i < 20; ++i) {
            RunAhead([] { return 0; }).wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    RunAhead([] { return 0; }).wait();  // the threads made

    const unsigned long beforeOutside = work_ahead_detail::KeptThreadSleeps();
    piecesAMillisecondApart();
    const unsigned long outside = work_ahead_detail::KeptThreadSleeps() - beforeOutside;
    EXPECT_GE(outside, 20u);

    unsigned long inside = 0;
    {
        const KeepThreadsAwake awake;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // all asleep before it now awake
        RunAhead([] { return 0; }).wait();
        const unsigned long before = work_ahead_detail::KeptThreadSleeps();
        piecesAMillisecondApart();
        inside = work_ahead_detail::KeptThreadSleeps() - before;
    }
    // A few: a thread asleep from before, woken for a piece, can take it
    // from under the one awake, which then sleeps; more so on a busy
    // machine.
    EXPECT_LT(inside * 2, outside);

    const unsigned long afterEnd = work_ahead_detail::KeptThreadSleeps();
    for (int i = 0; i < 500 && work_ahead_detail::KeptThreadSleeps() == afterEnd; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(work_ahead_detail::KeptThreadSleeps(), afterEnd) << "the threads stayed awake after the redraw";
}

namespace {
int ThreadsOfThisProcess()
{
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}
}  // namespace

// The real pool, made in a fresh process held to one CPU: the first piece
// makes exactly one thread.
TEST(WorkAheadDeathTest, APoolMadeUnderOneCpuHasOneThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(sched_getcpu(), &one);
            if (sched_setaffinity(0, sizeof one, &one) != 0)
                std::_Exit(100);
            const int before = ThreadsOfThisProcess();
            const int value = RunAhead([] { return 3; }).get();
            std::_Exit(value == 3 ? ThreadsOfThisProcess() - before : 101);
        },
        testing::ExitedWithCode(1), "");
}
