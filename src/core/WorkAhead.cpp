#include "core/WorkAhead.h"

#include <sched.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The CPUs a cgroup v2 quota allows ("max 100000" or "150000 100000" in
// cpu.max), rounded up; 0 when there is no quota or no such file.
unsigned CgroupQuotaCpus()
{
    std::ifstream file("/sys/fs/cgroup/cpu.max");
    std::string quota;
    double period = 0;
    if (!(file >> quota >> period) || quota == "max" || !(period > 0))
        return 0;
    double allowed = 0;
    try {
        allowed = std::stod(quota) / period;
    } catch (const std::exception&) {
        return 0;
    }
    if (!(allowed > 0) || allowed > 4096)
        return 0;
    return static_cast<unsigned>(std::ceil(allowed));
}

// A short wait spent awake: the pieces of one redraw follow each other by
// a few tens of microseconds, less than it takes the system to wake a
// sleeping thread, so a thread that has just finished one, or is about to
// hand one out, looks for the next (or for the lock) this long before it
// sleeps. Only where the threads have CPUs of their own.
constexpr std::chrono::microseconds kAwakeWait{40};

// Within a redraw (KeepThreadsAwake) the threads stay awake between its
// pieces however far apart they come, and a moment after it, for the copy to
// the window that follows; never longer than kLongestAwake at a time.
constexpr std::chrono::microseconds kAwakeAfterRedraw{2000};
constexpr std::chrono::milliseconds kLongestAwake{50};

using work_ahead_detail::CpuRelax;

class KeptThreads {
public:
    KeptThreads()
    {
        // Fewer on a smaller machine or a narrower share of one, where the
        // pieces wait their turn.
        const unsigned cpus = UsableCpuCount();
        const unsigned count = KeptThreadCountFor(cpus);
        stayAwake_ = cpus > count;
        for (unsigned i = 0; i < count; ++i) {
            try {
                std::thread(&KeptThreads::Serve, this).detach();
                ++threads_;
            } catch (const std::system_error&) {
                break;  // as many as could be made
            }
        }
    }

    void Post(std::function<void()> job, unsigned copies)
    {
        if (threads_ == 0)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "no thread for the work begun ahead");
        if (copies == 0)
            return;
        {
            const std::unique_lock<std::mutex> lock = Lock();
            for (unsigned i = 1; i < copies; ++i)
                jobs_.push_back(job);
            jobs_.push_back(std::move(job));
            queued_.fetch_add(copies, std::memory_order_release);
        }
        if (copies >= threads_)
            wake_.notify_all();
        else
            for (unsigned i = 0; i < copies; ++i)
                wake_.notify_one();
    }

    unsigned long Sleeps() const { return sleeps_.load(std::memory_order_relaxed); }

    void BeginAwake() { redraws_.fetch_add(1, std::memory_order_relaxed); }

    void EndAwake()
    {
        const auto until = std::chrono::steady_clock::now() + kAwakeAfterRedraw;
        awakeUntil_.store(until.time_since_epoch().count(), std::memory_order_relaxed);
        redraws_.fetch_sub(1, std::memory_order_release);
    }

private:
    // Whether a thread that has waited awake since start goes on waiting.
    bool StayAwake(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point now) const
    {
        if (now - start < kAwakeWait)
            return true;
        if (now - start >= kLongestAwake)
            return false;
        return redraws_.load(std::memory_order_acquire) > 0 ||
               now.time_since_epoch().count() < awakeUntil_.load(std::memory_order_relaxed);
    }

    // The lock, waited for awake a moment first: a thread holds it only to
    // push or take a job.
    std::unique_lock<std::mutex> Lock()
    {
        std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
        if (stayAwake_)
            for (int i = 0; i < 2000; ++i) {
                if (lock.try_lock())
                    return lock;
                CpuRelax();
            }
        lock.lock();
        return lock;
    }

    void Serve()
    {
        for (;;) {
            if (stayAwake_ && queued_.load(std::memory_order_acquire) == 0) {
                const auto start = std::chrono::steady_clock::now();
                bool yielding = false;
                for (int i = 1; queued_.load(std::memory_order_acquire) == 0; ++i) {
                    // Past the short wait, a redraw's wait gives the CPU to
                    // any other thread that wants it at each look: on a
                    // machine busy with other programs it takes only what
                    // they leave.
                    if (yielding)
                        sched_yield();
                    else
                        CpuRelax();
                    if (i % 64 == 0 || yielding) {
                        const auto now = std::chrono::steady_clock::now();
                        if (!StayAwake(start, now))
                            break;
                        yielding = now - start >= kAwakeWait;
                    }
                }
            }
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock = Lock();
                if (jobs_.empty())
                    sleeps_.fetch_add(1, std::memory_order_relaxed);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
                queued_.fetch_sub(1, std::memory_order_relaxed);
            }
            // A packaged task: what the piece throws goes to its future.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<unsigned> queued_{0};  // jobs_.size(), read without the lock
    unsigned threads_ = 0;
    bool stayAwake_ = false;
    std::atomic<unsigned long> sleeps_{0};
    std::atomic<int> redraws_{0};                                // KeepThreadsAwake alive
    std::atomic<std::chrono::steady_clock::rep> awakeUntil_{0};  // after the last ended
};

KeptThreads& Threads()
{
    // Made on first use and never destroyed: its threads wait for work
    // until the process ends, and no static destructor can run while a
    // piece begun late still needs them.
    static KeptThreads* const threads = new KeptThreads;
    return *threads;
}

}  // namespace

void ShareFewHeaps()
{
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
    if (std::getenv("MALLOC_ARENA_MAX") == nullptr)
        mallopt(M_ARENA_MAX, 2);
#endif
}

unsigned UsableCpuCount()
{
    unsigned cpus = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        cpus = static_cast<unsigned>(CPU_COUNT(&set));
    if (cpus == 0)
        cpus = std::thread::hardware_concurrency();
    if (const unsigned quota = CgroupQuotaCpus(); quota > 0)
        cpus = std::min(cpus == 0 ? quota : cpus, quota);
    return std::max(1u, cpus);
}

unsigned KeptThreadCountFor(unsigned cpus)
{
    return std::clamp(cpus, 2u, 8u) - 1;
}

KeepThreadsAwake::KeepThreadsAwake()
{
    Threads().BeginAwake();
}

KeepThreadsAwake::~KeepThreadsAwake()
{
    Threads().EndAwake();
}

namespace work_ahead_detail {

void Post(std::function<void()> job)
{
    Threads().Post(std::move(job), 1);
}

void PostCopies(std::function<void()> job, unsigned copies)
{
    Threads().Post(std::move(job), copies);
}

unsigned long KeptThreadSleeps()
{
    return Threads().Sleeps();
}

}  // namespace work_ahead_detail
