/*
 * A smart pointer that retains on copy, transfers on move and releases on reset or destruction.
 * The count lives in the object, so a RefPtr can be made from a raw pointer at any time.
 */
#pragma once

#include <utility>

namespace mk {

// Holds one reference to a Ref-derived object for as long as it lives.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_ptr(object) {
        if (m_ptr) m_ptr->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_ptr) {}
    RefPtr(RefPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other.m_ptr; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            m_ptr = std::exchange(other.m_ptr, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        // Retained before the old one is released: assigning the pointer already held must not
        // drop its last reference.
        if (object) object->retain();
        reset();
        m_ptr = object;
        return *this;
    }

    void reset() {
        // Emptied before the release, so a destructor that reaches this RefPtr again finds null.
        if (T* old = std::exchange(m_ptr, nullptr)) old->release();
    }
    // Adopts an object whose reference the caller already owns.
    static RefPtr adopt(T* object) {
        // Skips the constructor that retains, since the caller's reference is taken over.
        RefPtr p;
        p.m_ptr = object;
        return p;
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    operator T*() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
};

} // namespace mk
