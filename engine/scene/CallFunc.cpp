/*
 * Builds and runs the three call-back actions, which differ in what they pass to the function:
 * nothing, the target node, or the node and a data pointer. Each public create() passes on to a
 * private one that also stores an optional object to keep alive, and clone() uses that same path.
 * An empty function makes execute() do nothing.
 */
#include "engine/scene/CallFunc.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace mk {

CallFunc* CallFunc::create(std::function<void()> function) {
    return create(std::move(function), nullptr);
}

CallFunc* CallFunc::create(std::function<void()> function, Ref* keepAlive) {
    auto* a = mk::autoreleased<CallFunc>();
    a->m_function = std::move(function);
    a->m_keepAlive = keepAlive;
    return a;
}

CallFunc* CallFunc::clone() const {
    // The copied function may hold only a raw object pointer, so the clone needs its own reference
    // to that object.
    return create(m_function, m_keepAlive.get());
}

void CallFunc::execute() {
    // A copy: the call may remove the node and with it this action.
    if (auto f = m_function) f();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return create(std::move(function), nullptr);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function, Ref* keepAlive) {
    auto* a = mk::autoreleased<CallFuncN>();
    a->m_function = std::move(function);
    a->m_keepAlive = keepAlive;
    return a;
}

CallFuncN* CallFuncN::clone() const {
    return create(m_function, m_keepAlive.get());
}

void CallFuncN::execute() {
    if (auto f = m_function) f(m_target);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
    return create(std::move(function), data, nullptr);
}

// The data pointer is stored as it is and shared with clones; the caller keeps what it points to
// valid until the last call.
CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data,
                               Ref* keepAlive) {
    auto* a = mk::autoreleased<CallFuncND>();
    a->m_function = std::move(function);
    a->m_data = data;
    a->m_keepAlive = keepAlive;
    return a;
}

CallFuncND* CallFuncND::clone() const {
    return create(m_function, m_data, m_keepAlive.get());
}

void CallFuncND::execute() {
    if (auto f = m_function) f(m_target, m_data);
}

} // namespace mk
