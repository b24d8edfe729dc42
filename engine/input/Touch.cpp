/*
 * Updates a touch from a host point, flipping y: at view height 320, a view y of 20 becomes 300.
 */
#include "engine/input/Touch.h"

namespace mk {

void Touch::setTouchInfo(Vec2 locationInView, float viewHeight, bool first) {
    const Vec2 window(locationInView.x, viewHeight - locationInView.y);
    if (first) {
        // Equal positions make the first getDelta() zero.
        m_start = m_previous = m_location = window;
        m_startInView = m_previousInView = m_locationInView = locationInView;
        return;
    }
    m_previous = m_location;
    m_previousInView = m_locationInView;
    m_location = window;
    m_locationInView = locationInView;
}

} // namespace mk
