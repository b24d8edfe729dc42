#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace mk {

// Moves the target to a position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    friend struct detail::Creator;
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), m_to(position) {}
    Vec2 m_to;
    Vec2 m_from;
};

// Moves the target by an offset from where it is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    friend struct detail::Creator;
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}
    Vec2 m_delta;
    Vec2 m_from;
    Vec2 m_to;
};

} // namespace mk
