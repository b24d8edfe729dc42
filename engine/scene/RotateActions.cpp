/*
 * Turns a node to an angle by the shorter way round, or by a given amount in full, from the
 * rotation it has when the action starts.
 */
#include "engine/scene/RotateActions.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "engine/scene/detail/Lerp.h"

#include <cmath>

namespace mk {

RotateTo* RotateTo::create(float duration, float degrees) {
    return mk::autoreleased<RotateTo>(duration, degrees);
}

RotateTo* RotateTo::clone() const {
    return create(m_duration, m_to);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getRotation();
    // From 350 to 10 the remainder is -340, which becomes +20, so the node turns 20 degrees
    // forward.
    float diff = std::fmod(m_to - m_from, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    m_diff = diff;
}

void RotateTo::update(float progress) {
    if (!m_target) return;
    // Ends on the requested angle itself: in that example the sum would leave 370 instead of 10.
    m_target->setRotation(progress >= 1 ? m_to : m_from + m_diff * progress);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return mk::autoreleased<RotateBy>(duration, degrees);
}

RotateBy* RotateBy::clone() const {
    return create(m_duration, m_by);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getRotation();
    // Not wrapped, so 720 makes two full turns.
    m_to = m_from + m_by;
}

void RotateBy::update(float progress) {
    if (m_target) m_target->setRotation(detail::lerp(m_from, m_to, progress));
}

} // namespace mk
