/*
 * Runs a list of actions side by side, turning the overall progress into seconds so that each part
 * gets a progress by its own duration. startWithTarget() starts the parts together, and update()
 * ends each one when its duration has passed. The flags in m_finished run parallel to m_actions
 * and keep update() and stop() from touching a part that has ended.
 */
#include "engine/scene/Spawn.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/detail/TimeEpsilon.h"

#include <algorithm>

namespace mk {

namespace {
std::vector<RefPtr<FiniteTimeAction>> collect(FiniteTimeAction* const* begin,
                                              FiniteTimeAction* const* end) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (auto it = begin; it != end; ++it) {
        if (*it)
            out.emplace_back(*it);
        else
            log("Spawn: a null action in the list is skipped");
    }
    return out;
}

float longest(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float d = 0;
    for (const auto& a : actions)
        d = std::max(d, a->getDuration());
    return d;
}
} // namespace

// m_finished takes its size from the member m_actions, which is declared before it and so already
// filled; the parameter has been moved from by then.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)), m_finished(m_actions.size()) {}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto list = collect(actions.begin(), actions.end());
    float duration = longest(list);
    return mk::autoreleased<Spawn>(std::move(list), duration);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto list = collect(actions.data(), actions.data() + actions.size());
    float duration = longest(list);
    return mk::autoreleased<Spawn>(std::move(list), duration);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : m_actions)
        copies.push_back(a->clone());
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared so that a spawn that is started again runs its parts again.
    std::fill(m_finished.begin(), m_finished.end(), false);
    for (auto& a : m_actions)
        a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i] && m_actions[i]->getTarget()) m_actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    const double time = progress >= 1 ? m_duration : static_cast<double>(progress) * m_duration;
    RefPtr<Spawn> self(this); // a part's callback may remove the node and this action
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* part = m_actions[i].get();
        const double length = part->getDuration();
        // Parts of 1 and 2 seconds make a spawn of 2: at progress 0.75, time 1.5 ends the first
        // and gives the second 1.5 / 2 = 0.75.
        if (progress >= 1 || time + detail::kTimeEpsilon >= length) {
            // Marked before the call, so that an update() or stop() made from within the part's
            // callback passes over this part.
            m_finished[i] = true;
            part->update(1);
            if (m_target && part->getTarget()) part->stop();
        } else {
            part->update(static_cast<float>(time / length));
        }
    }
}

} // namespace mk
