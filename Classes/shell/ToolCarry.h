#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

#include <vector>

namespace mk {
class Node;
}

// The tool a finger carries from a shelf: the one finger that took it (other
// fingers are ignored while it is held), the tool's home point, the last
// point of its stroke, and the stroke split into steps of about gw(20) so
// that a fast finger leaves no gaps. A screen's cancelled touch ends like a
// lift: it calls the same code for both.
class ToolCarry {
public:
    // How fast a tool glides home, in points per second.
    static constexpr float kGlideSpeed = 1700;
    // How long a hop takes, up, pause and down.
    static constexpr float kHopSeconds = 0.65f;

    bool held() const { return m_touchId >= 0; }
    void follow(int touchId) { m_touchId = touchId; }
    void letGo() { m_touchId = -1; }
    // The followed finger among `touches`, or null.
    mk::Touch* heldTouch(const mk::TouchSet& touches) const;

    mk::Vec2 home() const { return m_home; }
    void setHome(mk::Vec2 home) { m_home = home; }

    int lastX() const { return m_lastX; }
    int lastY() const { return m_lastY; }
    // The stroke's last point, kept in whole points.
    void setLast(mk::Vec2 p);
    void forgetLast() { m_lastX = m_lastY = 0; }

    // How many steps a move from the last point to `p` is split into (at
    // least one); bounded however far the finger went.
    static int loopIteration(mk::Vec2 p, int lastX, int lastY);
    // The points of a move to `p`: `from` (p with the tool's offset) walked in
    // loopIteration equal steps towards the last point. The last point
    // becomes p.
    std::vector<mk::Vec2> strokeTo(mk::Vec2 p, mk::Vec2 from);

    // Sends `node` gliding home; returns the seconds it takes.
    float glideHome(mk::Node* node) const;
    // Makes `node`, standing at `at`, hop up gh(40) and back; takes kHopSeconds.
    static void hop(mk::Node* node, mk::Vec2 at);

private:
    int m_touchId = -1;
    mk::Vec2 m_home;
    int m_lastX = 0;
    int m_lastY = 0;
};
