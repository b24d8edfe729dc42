/*
 * Counts references per object and live objects across the process; the last release() deletes the
 * object.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <atomic>

namespace mk {

namespace {
std::atomic<std::int64_t> g_live{0};
}

Ref::Ref() {
    ++g_live;
}

Ref::~Ref() {
    --g_live;
}

// The count is not atomic, unlike g_live, so threads must not retain or release one object at the
// same time.
void Ref::retain() {
    ++m_refCount;
}

void Ref::release() {
    if (m_refCount == 0) {
        log("Ref: release of an object that has no reference left");
        return;
    }
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

std::int64_t Ref::liveObjects() {
    return g_live.load();
}

} // namespace mk
