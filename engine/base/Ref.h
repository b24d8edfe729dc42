#pragma once

#include <cstdint>

namespace mk {

namespace detail {
// Allocates for create() and its kin (engine/base/Create.h); a class whose
// constructor is not public names it a friend.
struct Creator;
} // namespace detail

// Intrusive reference count. A new object starts with one reference owned by its
// creator; `autorelease` hands that reference to the pool, which gives it back at
// the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return m_refCount; }

    // Number of Ref objects alive in the process; tests use it to catch leaks.
    static std::int64_t liveObjects();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned m_refCount = 1;
};

} // namespace mk
