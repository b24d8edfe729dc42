/*
 * Starts posted jobs first in, first out, on one background thread or on whichever thread calls
 * runHere() or finishAll(). The queue, running count and flags share one mutex; m_wake tells the
 * thread to look for work and m_idle tells finishAll() to look again. Jobs run outside the lock.
 */
#include "engine/base/Worker.h"

#include "engine/base/detail/WorkerThread.h"

namespace mk {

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
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    // Joining happens outside the lock, since the thread needs the mutex to see m_stopping and
    // leave.
    m_thread.reset();
}

void Worker::post(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

bool Worker::takeJob(std::function<void()>& job, bool block) {
    std::unique_lock lock(m_mutex);
    if (block) m_wake.wait(lock, [this] { return m_stopping || (!m_held && !m_jobs.empty()); });
    if (m_stopping || m_held || m_jobs.empty()) return false;
    job = std::move(m_jobs.front());
    m_jobs.pop_front();
    // Counted under the same lock that pops the job, so finishAll() can't see an empty queue while
    // a job is in hand but uncounted.
    ++m_running;
    return true;
}

void Worker::jobDone() {
    {
        std::lock_guard lock(m_mutex);
        --m_running;
    }
    m_idle.notify_all();
}

void Worker::threadLoop() {
    std::function<void()> job;
    while (takeJob(job, true)) {
        job();
        // Frees the job's captures before jobDone() reports it finished.
        job = nullptr;
        jobDone();
    }
}

int Worker::runHere(int count) {
    int ran = 0;
    std::function<void()> job;
    while (ran < count && takeJob(job, false)) {
        job();
        job = nullptr;
        jobDone();
        ++ran;
    }
    return ran;
}

void Worker::finishAll() {
    while (runHere(1) > 0) {
    }
    std::unique_lock lock(m_mutex);
    // While held, this returns with jobs still queued, as none could start.
    m_idle.wait(lock, [this] { return m_running == 0 && (m_held || m_jobs.empty()); });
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
    m_wake.notify_all();
    m_idle.notify_all();
}

} // namespace mk
