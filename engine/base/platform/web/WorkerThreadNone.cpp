#include "engine/base/detail/WorkerThread.h"

namespace mk::detail {

// The page runs one thread; the frame loop takes the jobs in slices.
std::unique_ptr<WorkerThread> startWorkerThread(std::function<void()>) {
    return nullptr;
}

} // namespace mk::detail
