/*
 * Fades a node's opacity in a straight line; FadeIn and FadeOut are FadeTo with the end value
 * fixed at 255 or 0.
 */
#include "engine/scene/FadeActions.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace mk {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return mk::autoreleased<FadeTo>(duration, opacity);
}

FadeTo* FadeTo::clone() const {
    return create(m_duration, m_to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a clone or a repeated run fades from the opacity of that moment.
    m_from = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (!m_target) return;
    float value = static_cast<float>(m_from) + (static_cast<float>(m_to) - m_from) * progress;
    // From 255 to 0 at progress 0.5 the value is 127.5, rounded to 128. From progress 1 on, the
    // end value is set exactly.
    m_target->setOpacity(progress >= 1 ? m_to : static_cast<std::uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) {
    return mk::autoreleased<FadeIn>(duration);
}

FadeIn* FadeIn::clone() const {
    return create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    return mk::autoreleased<FadeOut>(duration);
}

FadeOut* FadeOut::clone() const {
    return create(m_duration);
}

} // namespace mk
