#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace mk {

namespace detail {
class WorkerThread;
}

// Work the frame should not wait on (decoding pictures), done away from it.
// Where the platform has threads, one background thread takes the jobs in
// the order posted; where it has none (the browser), the frame loop runs a
// few of them itself through runHere(). A job touches no GL and no node: it
// leaves its result where the main thread picks it up.
class Worker {
public:
    static Worker& instance();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void post(std::function<void()> job);
    // Runs up to `count` waiting jobs on the calling thread (the frame's own
    // slice where there is no thread, or helping out while it must wait);
    // the number run. Nothing while held.
    int runHere(int count);
    // Returns once no job is waiting or running (runs the waiting ones here).
    void finishAll();
    bool hasThread() const { return m_thread != nullptr; }
    std::size_t waiting() const;

    // Test hook: while held, no job starts anywhere, as on a slow device.
    void setHeld(bool held);

private:
    Worker();
    void threadLoop();
    bool takeJob(std::function<void()>& job, bool block);
    void jobDone();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    int m_running = 0;
    bool m_held = false;
    bool m_stopping = false;
    std::unique_ptr<detail::WorkerThread> m_thread;
};

} // namespace mk
