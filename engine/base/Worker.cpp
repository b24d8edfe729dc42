/*
 * Queues work for a worker thread and lets callers wait for a job, run it themselves or drop it. A
 * job goes from Waiting to Running to Ran, or from Waiting straight to Dropped. One mutex guards
 * queue, statuses and running count, but work runs with it unlocked. m_wake announces work to
 * take, m_idle that a waiter's condition may have changed.
 */
#include "engine/base/Worker.h"

#include "engine/base/detail/WorkerThread.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace mk {

namespace detail {
// Guarded by the worker's mutex.
struct WorkerJob {
    enum class Status { Waiting, Running, Ran, Dropped };
    std::function<void()> work;
    Status status = Status::Waiting;
};
} // namespace detail

using Status = detail::WorkerJob::Status;

bool JobHandle::done() const {
    if (!m_job) return true;
    std::lock_guard lock(Worker::instance().m_mutex);
    return Worker::instance().finished(*m_job);
}

// A dropped job and an empty handle are both done without having run.
bool JobHandle::ran() const {
    if (!m_job) return false;
    std::lock_guard lock(Worker::instance().m_mutex);
    return m_job->status == Status::Ran;
}

void JobHandle::wait() const {
    if (m_job) Worker::instance().waitFor(m_job, nullptr);
}

bool JobHandle::waitFor(double seconds) const {
    return !m_job || Worker::instance().waitFor(m_job, &seconds);
}

bool JobHandle::abandon() const {
    return m_job && Worker::instance().abandon(m_job);
}

Worker& Worker::instance() {
    static Worker worker;
    return worker;
}

Worker::Worker() {
    m_thread = detail::startWorkerThread([this] { threadLoop(); });
}

Worker::~Worker() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so the thread cannot miss it between testing its condition and
        // going to sleep.
        m_stopping = true;
        for (auto& job : m_jobs)
            job->status = Status::Dropped;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_idle.notify_all();
    m_thread.reset();
}

JobHandle Worker::post(std::function<void()> work) {
    if (!work) return {};
    auto job = std::make_shared<detail::WorkerJob>();
    job->work = std::move(work);
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(job);
    }
    m_wake.notify_one();
    return JobHandle(job);
}

bool Worker::finished(const detail::WorkerJob& job) const {
    return job.status == Status::Ran || job.status == Status::Dropped;
}

// A blocking call returns null only when the worker is stopping, which ends threadLoop().
std::shared_ptr<detail::WorkerJob> Worker::takeJob(bool block) {
    std::unique_lock lock(m_mutex);
    if (block) m_wake.wait(lock, [this] { return m_stopping || (!m_held && !m_jobs.empty()); });
    if (m_stopping || m_held || m_jobs.empty()) return nullptr;
    std::shared_ptr<detail::WorkerJob> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    job->status = Status::Running;
    // Counted under the same lock that empties the queue slot, so finishAll() and drain() never
    // find a taken job in neither place.
    ++m_running;
    return job;
}

// Runs a job this thread has taken (its status is Running).
void Worker::run(detail::WorkerJob& job) {
    std::function<void()> work = std::move(job.work);
    work();
    work = nullptr; // what the job holds goes before anyone hears it is done
    {
        std::lock_guard lock(m_mutex);
        job.status = Status::Ran;
        --m_running;
    }
    m_idle.notify_all();
}

void Worker::threadLoop() {
    while (std::shared_ptr<detail::WorkerJob> job = takeJob(true))
        run(*job);
}

// A job still Waiting runs on the calling thread, ahead of older ones, and the limit does not cut
// it short: a 2 s job waited for with 0.1 s returns true after 2 s. While held, nothing is started
// here.
bool Worker::waitFor(const std::shared_ptr<detail::WorkerJob>& job, const double* seconds) {
    std::unique_lock lock(m_mutex);
    if (job->status == Status::Waiting && !m_held) {
        // Taken out of the queue and run here.
        std::erase(m_jobs, job);
        job->status = Status::Running;
        ++m_running;
        lock.unlock();
        run(*job);
        return true;
    }
    auto isDone = [&] { return finished(*job); };
    if (!seconds) {
        m_idle.wait(lock, isDone);
        return true;
    }
    return m_idle.wait_for(lock, std::chrono::duration<double>(std::max(0.0, *seconds)), isDone);
}

bool Worker::abandon(const std::shared_ptr<detail::WorkerJob>& job) {
    // Outlives the lock, so destructors of captured objects may call the worker without
    // deadlocking.
    std::function<void()> dropped;
    {
        std::lock_guard lock(m_mutex);
        if (job->status != Status::Waiting) return false;
        std::erase(m_jobs, job);
        job->status = Status::Dropped;
        dropped = std::move(job->work);
    }
    m_idle.notify_all();
    return true;
}

int Worker::runHere(int count) {
    int ran = 0;
    while (ran < count) {
        std::shared_ptr<detail::WorkerJob> job = takeJob(false);
        if (!job) break;
        run(*job);
        ++ran;
    }
    return ran;
}

void Worker::finishAll() {
    while (runHere(1) > 0) {
    }
    std::unique_lock lock(m_mutex);
    // Jobs taken by another thread may still be running; a held queue keeps its jobs and is not
    // waited for.
    m_idle.wait(lock, [this] { return m_running == 0 && (m_held || m_jobs.empty()); });
}

void Worker::drain() {
    // What the dropped jobs hold goes outside the lock.
    std::vector<std::function<void()>> dropped;
    // Declared after the vector, so it unlocks before the closures are destroyed. A job must not
    // call this: its own count would keep m_running above 0.
    std::unique_lock lock(m_mutex);
    for (auto& job : m_jobs) {
        job->status = Status::Dropped;
        dropped.push_back(std::move(job->work));
    }
    m_jobs.clear();
    m_idle.notify_all();
    m_idle.wait(lock, [this] { return m_running == 0; });
}

std::size_t Worker::waiting() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
}

void Worker::setHeld(bool held) {
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
    }
    // Letting go wakes the thread for queued jobs; holding wakes finishAll(), which then stops
    // waiting for the queue to empty.
    m_wake.notify_all();
    m_idle.notify_all();
}

} // namespace mk
