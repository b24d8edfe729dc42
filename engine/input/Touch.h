#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <vector>

namespace mk {

// One finger on the screen. Locations are kept both as the host reports them
// ("in view": origin top left) and in window coordinates (origin bottom left),
// which is what handlers normally read.
class Touch : public Ref {
public:
    static Touch* create(int id) { return new Touch(id); }

    int getID() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    Vec2 getLocationInView() const { return m_locationInView; }
    Vec2 getPreviousLocationInView() const { return m_previousInView; }
    Vec2 getStartLocationInView() const { return m_startInView; }

    // Set by the dispatcher: view point and the view's height in points.
    void setTouchInfo(Vec2 locationInView, float viewHeight, bool first);

private:
    explicit Touch(int id) : m_id(id) {}

    int m_id;
    Vec2 m_location, m_previous, m_start;
    Vec2 m_locationInView, m_previousInView, m_startInView;
};

using TouchSet = std::vector<Touch*>;

} // namespace mk
