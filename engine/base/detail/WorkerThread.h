#pragma once

#include <functional>
#include <memory>

namespace mk::detail {

// The platform's background thread: runs `body` once, joined when destroyed
// (the body must have been told to return by then).
class WorkerThread {
public:
    virtual ~WorkerThread() = default;
};

// Null where the platform has no threads; the caller then runs its jobs itself.
std::unique_ptr<WorkerThread> startWorkerThread(std::function<void()> body);

} // namespace mk::detail
