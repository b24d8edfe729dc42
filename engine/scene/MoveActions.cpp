/*
 * Moves a node by interpolating between a start read from the target in startWithTarget and an end
 * that is either given or start plus offset.
 */
#include "engine/scene/MoveActions.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "engine/scene/detail/Lerp.h"

namespace mk {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return mk::autoreleased<MoveTo>(duration, position);
}

MoveTo* MoveTo::clone() const {
    return create(m_duration, m_to);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getPosition();
}

void MoveTo::update(float progress) {
    if (m_target) m_target->setPosition(detail::lerp(m_from, m_to, progress));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return mk::autoreleased<MoveBy>(duration, delta);
}

MoveBy* MoveBy::clone() const {
    return create(m_duration, m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getPosition();
    // Worked out again at each start, so repeated runs add up: from x 10 with a delta of 5, the
    // first ends at 15 and the second at 20.
    m_to = m_from + m_delta;
}

void MoveBy::update(float progress) {
    if (m_target) m_target->setPosition(detail::lerp(m_from, m_to, progress));
}

} // namespace mk
