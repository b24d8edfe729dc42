/*
 * Declares an action with no update of its own: it carries just the duration given to
 * ActionInterval.
 */
#pragma once

#include "engine/scene/Action.h"

namespace mk {

// Waits; used inside sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;

private:
    friend struct detail::Creator;
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace mk
