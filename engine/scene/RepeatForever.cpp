#include "engine/scene/RepeatForever.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/DelayTime.h"
#include "engine/scene/detail/TimeEpsilon.h"

namespace mk {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat; an endless wait instead");
        action = DelayTime::create(1);
    }
    return mk::autoreleased<RepeatForever>(action);
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_inner->getTarget()) m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    RefPtr<RepeatForever> self(this); // a callback may remove the node and this action
    m_inner->step(dt);
    // Bounded: a very long frame runs a short round a few times, not forever.
    for (int rounds = 0; m_target && m_inner->isDone() && rounds < 64; ++rounds) {
        const double left = m_inner->leftover();
        if (m_inner->getTarget()) m_inner->stop();
        m_inner->startWithTarget(m_target);
        // An instant inner action runs once a frame.
        if (m_inner->getDuration() <= detail::kTimeEpsilon) break;
        m_inner->step(static_cast<float>(left));
    }
}

} // namespace mk
