#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

#include <initializer_list>
#include <vector>

namespace mk {

// Runs actions one after another. Time left over in the frame that ends one
// action goes to the next, so a sequence takes exactly the sum of its parts.
// Instant actions run in the frame in which the time reaches them.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped with a log line.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    Sequence* clone() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    friend struct detail::Creator;
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    // End time of each part, from the start of the sequence.
    std::vector<double> m_ends;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

} // namespace mk
