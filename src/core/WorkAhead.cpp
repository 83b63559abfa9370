#include "core/WorkAhead.h"

#include <sched.h>

#include <algorithm>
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

class KeptThreads {
public:
    KeptThreads()
    {
        // Fewer on a smaller machine or a narrower share of one, where the
        // pieces wait their turn.
        const unsigned count = KeptThreadCountFor(UsableCpuCount());
        for (unsigned i = 0; i < count; ++i) {
            try {
                std::thread(&KeptThreads::Serve, this).detach();
                ++threads_;
            } catch (const std::system_error&) {
                break;  // as many as could be made
            }
        }
    }

    void Post(std::function<void()> job)
    {
        if (threads_ == 0)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "no thread for the work begun ahead");
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Serve()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // A packaged task: what the piece throws goes to its future.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    unsigned threads_ = 0;
};

}  // namespace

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

namespace work_ahead_detail {

void Post(std::function<void()> job)
{
    // Made on first use and never destroyed: its threads wait for work
    // until the process ends, and no static destructor can run while a
    // piece begun late still needs them.
    static KeptThreads* const threads = new KeptThreads;
    threads->Post(std::move(job));
}

}  // namespace work_ahead_detail
