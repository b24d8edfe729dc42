/*
 * Blends a node's scale from its value at the start to an end value as progress goes from 0 to 1.
 * startWithTarget() has to run before update(), because it records the start scale that each
 * update blends from. ScaleTo knows its end at creation, while ScaleBy works it out at the start.
 */
#include "engine/scene/ScaleActions.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "engine/scene/detail/Lerp.h"

namespace mk {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return mk::autoreleased<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo* ScaleTo::clone() const {
    return create(m_duration, m_toX, m_toY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_fromX = target->getScaleX();
    m_fromY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (m_target)
        m_target->setScale(detail::lerp(m_fromX, m_toX, progress),
                           detail::lerp(m_fromY, m_toY, progress));
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return mk::autoreleased<ScaleBy>(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const {
    return create(m_duration, m_byX, m_byY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_fromX = target->getScaleX();
    m_fromY = target->getScaleY();
    // Worked out once, so that update() never multiplies a scale it has already changed: from 2
    // with factor 1.5 the end stays 3.
    m_toX = m_fromX * m_byX;
    m_toY = m_fromY * m_byY;
}

void ScaleBy::update(float progress) {
    if (m_target)
        m_target->setScale(detail::lerp(m_fromX, m_toX, progress),
                           detail::lerp(m_fromY, m_toY, progress));
}

} // namespace mk
