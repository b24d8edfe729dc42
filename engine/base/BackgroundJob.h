#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace mk {

// One piece of slow work (a file encoded and written) off the main thread.
// The work must not touch the GL, the scene or the settings: it gets its data
// by value and leaves its result for the main thread, which asks done() each
// frame or wait()s at a point of its choosing. Where there are no threads (the
// browser) the work runs on the main thread at the first done() or wait(),
// later in the frame loop than where it was started.
class BackgroundJob {
public:
    explicit BackgroundJob(std::function<void()> work);
    // Waits for the work: it never outlives what it writes to.
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    bool done();
    void wait();

private:
    std::function<void()> m_work;
    std::atomic<bool> m_done{false};
#ifndef __EMSCRIPTEN__
    std::thread m_thread;
#endif
};

} // namespace mk
