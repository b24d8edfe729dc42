/*
 * Turns frame times into progress from 0 to 1 for update, and keeps the time past the end for
 * leftover.
 */
#include "engine/scene/Action.h"

#include "engine/scene/detail/TimeEpsilon.h"

#include <algorithm>

namespace mk {

void Action::startWithTarget(Node* target) {
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::update(float) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

bool ActionInterval::isDone() const {
    // The allowance lets rounded frame times that sum to just under the duration still finish.
    return m_elapsed + detail::kTimeEpsilon >= m_duration;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    if (isDone()) {
        update(1);
        return;
    }
    update(m_duration > 0 ? static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0)) : 1);
}

double ActionInterval::leftover() const {
    return std::max(0.0, m_elapsed - m_duration);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
    m_executed = false;
    m_leftover = 0;
}

void ActionInstant::step(float dt) {
    m_done = true;
    m_leftover = dt;
    update(1);
}

void ActionInstant::update(float) {
    // Repeated updates, from step or directly, run execute once until startWithTarget clears the
    // flag.
    if (m_executed) return;
    m_executed = true;
    execute();
}

} // namespace mk
