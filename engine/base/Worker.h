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
struct WorkerJob;
} // namespace detail

// A job posted to the Worker, as its caller sees it. Empty (default made)
// reads as done.
class JobHandle {
public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<detail::WorkerJob> job) : m_job(std::move(job)) {}

    // Finished: run to its end, or dropped before it started.
    bool done() const;
    // Run to its end (not dropped).
    bool ran() const;
    // Returns once done. A job that has not started runs here, on the
    // calling thread (unless the worker is held): waiting never waits on the
    // jobs posted before it, and where the platform has no thread this is
    // where it runs.
    void wait() const;
    // The same, giving up after `seconds`; whether it is done.
    bool waitFor(double seconds) const;
    // The caller no longer wants the job: one that has not started never
    // runs (true); one under way runs to its end on the worker (false), so
    // its own data must say what to do with what it made.
    bool abandon() const;

private:
    std::shared_ptr<detail::WorkerJob> m_job;
};

// Slow work the frame should not wait on (decoding pictures, encoding and
// writing a saved picture), done away from it. Where the platform has
// threads, one background thread takes the jobs in the order posted; where it
// has none (the browser), the frame loop runs a few of them itself through
// runHere(), and a caller that waits on a job runs it. A job touches no GL,
// no node and no setting: it gets its data by value and leaves its result
// where the main thread picks it up.
class Worker {
public:
    static Worker& instance();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    JobHandle post(std::function<void()> job);
    // Runs up to `count` waiting jobs on the calling thread (the frame's own
    // slice where there is no thread, or helping out while it must wait);
    // the number run. Nothing while held.
    int runHere(int count);
    // Returns once no job is waiting or running (runs the waiting ones here).
    void finishAll();
    // The end of a run: jobs not started are dropped (their handles read
    // done, not run), the one under way is waited for. Posting works again
    // afterwards.
    void drain();
    bool hasThread() const { return m_thread != nullptr; }
    std::size_t waiting() const;

    // Test hook: while held, no job starts anywhere, as on a slow device.
    void setHeld(bool held);

private:
    friend class JobHandle;

    Worker();
    void threadLoop();
    std::shared_ptr<detail::WorkerJob> takeJob(bool block);
    void run(detail::WorkerJob& job);
    bool waitFor(const std::shared_ptr<detail::WorkerJob>& job, const double* seconds);
    bool abandon(const std::shared_ptr<detail::WorkerJob>& job);
    bool finished(const detail::WorkerJob& job) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::shared_ptr<detail::WorkerJob>> m_jobs;
    int m_running = 0;
    bool m_held = false;
    bool m_stopping = false;
    std::unique_ptr<detail::WorkerThread> m_thread;
};

} // namespace mk
