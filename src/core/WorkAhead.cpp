#include "core/WorkAhead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

class KeptThreads {
public:
    KeptThreads()
    {
        // Four: the most pieces one redraw begins at once (three outline
        // walks and the stripes' picture); fewer on a smaller machine,
        // where the pieces wait their turn.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        const unsigned count = std::min(4u, cores - 1);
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
