#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace mk {

// Runs an action again and again until stopped. Time left over at the end of
// one round goes into the next, so rounds do not drift on any frame rate.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    friend struct detail::Creator;
    explicit RepeatForever(FiniteTimeAction* action) : m_inner(action) {}
    RefPtr<FiniteTimeAction> m_inner;
};

} // namespace mk
