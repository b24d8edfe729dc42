#pragma once

// How the engine and the game make their ref-counted objects: a static
// create() of a class is one call of these.
//
//   Sprite* Sprite::create(const std::string& file) {
//       return createWith<Sprite>(&Sprite::initWithFile, file);
//   }
//
// A class whose constructor is not public names detail::Creator a friend
// (Ref.h declares it), so that these helpers can allocate it.

#include <functional>
#include <utility>

namespace mk {

namespace detail {

// Allocates for the helpers below and for nothing else.
struct Creator {
    template <class T, class... Args> static T* make(Args&&... args) {
        return new T(std::forward<Args>(args)...);
    }
};

} // namespace detail

// Finishes what a create() began with new: calls `init` (a member function or
// a callable taking the object first) on `object` with `args`. When it says
// yes the object goes to the autorelease pool and is returned; otherwise the
// creator's reference is given back, which destroys it, and null is returned.
template <class T, class Init, class... Args> T* adopt(T* object, Init&& init, Args&&... args) {
    if (!std::invoke(std::forward<Init>(init), *object, std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A new T initialised by its init(args...), as adopt() hands it on.
template <class T, class... Args> T* create(Args&&... args) {
    return adopt(
        detail::Creator::make<T>(),
        [](T& object, Args&&... a) { return object.init(std::forward<Args>(a)...); },
        std::forward<Args>(args)...);
}

// A new T initialised by another init (a member function or a callable taking
// the object first), as adopt() hands it on.
template <class T, class Init, class... Args> T* createWith(Init&& init, Args&&... args) {
    return adopt(detail::Creator::make<T>(), std::forward<Init>(init), std::forward<Args>(args)...);
}

// A new T that its constructor makes whole (actions, boxed values: nothing
// can fail), in the autorelease pool.
template <class T, class... Args> T* autoreleased(Args&&... args) {
    T* object = detail::Creator::make<T>(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

} // namespace mk
