#pragma once

#include "engine/scene/Action.h"

namespace mk {

// Turns the target to an angle (degrees, clockwise) the short way round and
// ends at exactly that angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    friend struct detail::Creator;
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_to(degrees) {}
    float m_to;
    float m_from = 0;
    float m_diff = 0;
};

// Turns the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    friend struct detail::Creator;
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_by(degrees) {}
    float m_by;
    float m_from = 0;
    float m_to = 0;
};

} // namespace mk
