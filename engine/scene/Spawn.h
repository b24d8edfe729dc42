#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

#include <initializer_list>
#include <vector>

namespace mk {

// Runs actions together; it lasts as long as the longest of them.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped with a log line.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    Spawn* clone() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    friend struct detail::Creator;
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_finished;
};

} // namespace mk
