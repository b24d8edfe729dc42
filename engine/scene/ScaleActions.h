/*
 * Two timed scale actions that differ in what they are given: end scales, or factors that become
 * end scales once a target is known. The create() overloads with a single value use it for both
 * axes.
 */
#pragma once

#include "engine/scene/Action.h"

namespace mk {

// Scales the target to the given scale.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    friend struct detail::Creator;
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_toX(sx), m_toY(sy) {}
    float m_toX, m_toY;
    // The 1s hold only until startWithTarget() reads the target's scale.
    float m_fromX = 1, m_fromY = 1;
};

// Multiplies the target's scale at the start by the given factor.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor) {
        return create(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    friend struct detail::Creator;
    ScaleBy(float duration, float fx, float fy) : ActionInterval(duration), m_byX(fx), m_byY(fy) {}
    // Kept apart from the end scales so that clone() can pass them on and a second start
    // multiplies the scale found then.
    float m_byX, m_byY;
    float m_fromX = 1, m_fromY = 1;
    float m_toX = 1, m_toY = 1;
};

} // namespace mk
