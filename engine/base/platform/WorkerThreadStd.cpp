/*
 * Backs the worker with a std::thread that starts on construction and is joined in the destructor,
 * so destroying it blocks until the body returns.
 */
#include "engine/base/detail/WorkerThread.h"

#include <thread>

namespace mk::detail {

namespace {
class StdWorkerThread final : public WorkerThread {
public:
    explicit StdWorkerThread(std::function<void()> body) : m_thread(std::move(body)) {}
    ~StdWorkerThread() override { m_thread.join(); }

private:
    std::thread m_thread;
};
} // namespace

std::unique_ptr<WorkerThread> startWorkerThread(std::function<void()> body) {
    return std::make_unique<StdWorkerThread>(std::move(body));
}

} // namespace mk::detail
