/*
 * Runs the work once, on its own thread or, under Emscripten, inside the first wait().
 */
#include "engine/base/BackgroundJob.h"

#include <utility>

namespace mk {

BackgroundJob::BackgroundJob(std::function<void()> work) : m_work(std::move(work)) {
#ifndef __EMSCRIPTEN__
    m_thread = std::thread([this] {
        if (m_work) m_work();
        // Release pairs with the acquire in done(): a caller that sees true also sees what the
        // work wrote.
        m_done.store(true, std::memory_order_release);
    });
#endif
}

BackgroundJob::~BackgroundJob() {
    wait();
}

bool BackgroundJob::done() {
#ifdef __EMSCRIPTEN__
    wait();
#endif
    return m_done.load(std::memory_order_acquire);
}

void BackgroundJob::wait() {
#ifdef __EMSCRIPTEN__
    if (!m_done.load()) {
        if (m_work) m_work();
        m_done.store(true);
    }
#else
    if (m_thread.joinable()) m_thread.join();
#endif
}

} // namespace mk
