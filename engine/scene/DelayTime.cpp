#include "engine/scene/DelayTime.h"

namespace mk {

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime(duration);
    a->autorelease();
    return a;
}

DelayTime* DelayTime::clone() const {
    return create(m_duration);
}

} // namespace mk
