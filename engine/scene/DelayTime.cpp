/*
 * Creates autoreleased delays; a clone takes over just the duration.
 */
#include "engine/scene/DelayTime.h"

#include "engine/base/Create.h"

namespace mk {

DelayTime* DelayTime::create(float duration) {
    return mk::autoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
    return create(m_duration);
}

} // namespace mk
