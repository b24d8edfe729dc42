/*
 * Plays a list of actions in order by turning one overall progress into a time and giving the
 * current part its own share of it. The constructor turns durations into end times,
 * startWithTarget() rewinds to the first part, and update() starts, advances and stops parts as
 * time passes their ends. A part may call back and stop the sequence, so update() looks at
 * m_target again after a part finishes.
 */
#include "engine/scene/Sequence.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/detail/TimeEpsilon.h"

#include <numeric>

namespace mk {

namespace {
std::vector<RefPtr<FiniteTimeAction>> collect(const FiniteTimeAction* const* begin,
                                              const FiniteTimeAction* const* end, const char* who) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (auto it = begin; it != end; ++it) {
        if (*it)
            out.emplace_back(const_cast<FiniteTimeAction*>(*it));
        else
            log("%s: a null action in the list is skipped", who);
    }
    return out;
}

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    double sum = 0;
    for (const auto& a : actions)
        sum += a->getDuration();
    return static_cast<float>(sum);
}
} // namespace

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)) {
    // Running sums: parts of 1, 0 and 2 seconds give ends 1, 1 and 3. A part starts where the one
    // before it ends.
    double end = 0;
    for (const auto& a : m_actions) {
        end += a->getDuration();
        m_ends.push_back(end);
    }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto list = collect(actions.begin(), actions.end(), "Sequence");
    // Taken before the list is moved from in the call below.
    float duration = totalDuration(list);
    return mk::autoreleased<Sequence>(std::move(list), duration);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto list = collect(actions.data(), actions.data() + actions.size(), "Sequence");
    float duration = totalDuration(list);
    return mk::autoreleased<Sequence>(std::move(list), duration);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : m_actions)
        copies.push_back(a->clone());
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    if (m_current < m_actions.size() && m_currentStarted && m_actions[m_current]->getTarget())
        m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    const double time = progress >= 1 ? m_duration : static_cast<double>(progress) * m_duration;
    // Hold a reference: a part's callback may remove the node and with it
    // this sequence.
    RefPtr<Sequence> self(this);
    while (m_target && m_current < m_actions.size()) {
        FiniteTimeAction* part = m_actions[m_current].get();
        const double start = m_current ? m_ends[m_current - 1] : 0.0;
        const double end = m_ends[m_current];
        // A part starts only when its turn comes, so it reads the state the earlier parts left: a
        // ScaleTo begins at the scale the one before it reached.
        if (!m_currentStarted) {
            part->startWithTarget(m_target);
            m_currentStarted = true;
        }
        // At progress 1 the remaining parts all finish, even if rounding leaves the float duration
        // just under the last end.
        if (progress >= 1 || time + detail::kTimeEpsilon >= end) {
            part->update(1);
            if (!m_target) return; // a callback stopped the sequence
            if (part->getTarget()) part->stop();
            ++m_current;
            m_currentStarted = false;
            continue;
        }
        const double length = end - start;
        // With ends 1 and 3, time 1.5 gives the second part (1.5 - 1) / 2 = 0.25.
        part->update(length > 0 ? static_cast<float>((time - start) / length) : 1.0f);
        return;
    }
}

} // namespace mk
