/*
 * Turns the moves of one followed finger into evenly spaced stroke points and animates the tool's
 * way home. The last point is shared state: strokeTo measures from it and then overwrites it, so
 * it has to be set before a stroke's first move.
 */
#include "shell/ToolCarry.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "shell/Utils.h"

#include <algorithm>
#include <cmath>

mk::Touch* ToolCarry::heldTouch(const mk::TouchSet& touches) const {
    if (m_touchId < 0) return nullptr;
    for (mk::Touch* touch : touches)
        if (touch && touch->getID() == m_touchId) return touch;
    return nullptr;
}

void ToolCarry::setLast(mk::Vec2 p) {
    m_lastX = static_cast<int>(p.x);
    m_lastY = static_cast<int>(p.y);
}

int ToolCarry::loopIteration(mk::Vec2 p, int lastX, int lastY) {
    // At least one point a step, however narrow the window.
    const float d = static_cast<float>(std::max(1, static_cast<int>(Utils::getWidth(20))));
    // Far beyond any window a stroke still ends in a bounded number of steps.
    static constexpr double kMostSteps = 1 << 20;
    const auto steps = [d](float delta) {
        // Capped while still a double, because casting an out-of-range or non-finite value to int
        // is undefined.
        const double n = std::fabs(std::trunc(static_cast<double>(delta / d)));
        return static_cast<int>(std::isfinite(n) ? std::min(n, kMostSteps) : kMostSteps);
    };
    // With d at 20, a move of 50 across and 10 down gives 3 and 1, so 3 steps.
    const int nx = steps(p.x - static_cast<float>(lastX)) + 1;
    const int ny = steps(p.y - static_cast<float>(lastY)) + 1;
    return std::max(nx, ny);
}

std::vector<mk::Vec2> ToolCarry::strokeTo(mk::Vec2 p, mk::Vec2 from) {
    const int n = loopIteration(p, m_lastX, m_lastY);
    // Points from p back to the last point. With last x 0, p.x and from.x 60 and n 4, the step is
    // -15 and the points are 45, 30, 15, 0: from itself is left out.
    const mk::Vec2 step((static_cast<float>(m_lastX) - p.x) / static_cast<float>(n),
                        (static_cast<float>(m_lastY) - p.y) / static_cast<float>(n));
    std::vector<mk::Vec2> points;
    points.reserve(static_cast<std::size_t>(n));
    mk::Vec2 q = from;
    for (int i = 0; i < n; ++i) {
        q = q + step;
        points.push_back(q);
    }
    setLast(p);
    return points;
}

float ToolCarry::glideHome(mk::Node* node) const {
    if (!node) return 0;
    const mk::Vec2 at = node->getPosition();
    const float t = std::fabs((at.x - m_home.x) + (at.y - m_home.y)) / kGlideSpeed;
    node->runAction(mk::MoveTo::create(t, m_home));
    return t;
}

void ToolCarry::hop(mk::Node* node, mk::Vec2 at) {
    if (!node) return;
    node->runAction(mk::Sequence::create({
        mk::MoveTo::create(0.3f, mk::Vec2(at.x, at.y + Utils::getHeight(40))),
        mk::DelayTime::create(0.05f),
        mk::MoveTo::create(0.3f, at),
    }));
}
