#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

#include <functional>
#include <type_traits>

namespace mk {

// Names a member function for the call-back actions:
// `CallFunc::create(this, MK_CALLFUNC(MyLayer::done))`.
#define MK_CALLFUNC(method) (&method)

// Calls a function. The member form keeps a reference to its object until the
// action is gone (so the object outlives a pending call).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    template <class T> static CallFunc* create(T* object, void (T::*method)()) {
        return create([object, method] { (object->*method)(); }, asRef(object));
    }
    CallFunc* clone() const override;

protected:
    void execute() override;

private:
    static CallFunc* create(std::function<void()> function, Ref* keepAlive);
    template <class T> static Ref* asRef(T* object) {
        if constexpr (std::is_base_of_v<Ref, T>)
            return object;
        else
            return nullptr;
    }
    friend struct detail::Creator;
    CallFunc() = default;
    std::function<void()> m_function;
    RefPtr<Ref> m_keepAlive;
};

// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    template <class T> static CallFuncN* create(T* object, void (T::*method)(Node*)) {
        Ref* keep = nullptr;
        if constexpr (std::is_base_of_v<Ref, T>) keep = object;
        return create([object, method](Node* n) { (object->*method)(n); }, keep);
    }
    CallFuncN* clone() const override;

protected:
    void execute() override;

private:
    static CallFuncN* create(std::function<void(Node*)> function, Ref* keepAlive);
    friend struct detail::Creator;
    CallFuncN() = default;
    std::function<void(Node*)> m_function;
    RefPtr<Ref> m_keepAlive;
};

// Calls a function with the node that runs the action and a data pointer.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);
    template <class T>
    static CallFuncND* create(T* object, void (T::*method)(Node*, void*), void* data) {
        Ref* keep = nullptr;
        if constexpr (std::is_base_of_v<Ref, T>) keep = object;
        return create([object, method](Node* n, void* d) { (object->*method)(n, d); }, data, keep);
    }
    CallFuncND* clone() const override;

protected:
    void execute() override;

private:
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data,
                              Ref* keepAlive);
    friend struct detail::Creator;
    CallFuncND() = default;
    std::function<void(Node*, void*)> m_function;
    void* m_data = nullptr;
    RefPtr<Ref> m_keepAlive;
};

} // namespace mk
