/*
 * Keeps one start point and time per touch id and compares them with the lift-off to pick a
 * direction; a repeated begin restarts that id.
 */
#include "engine/input/detail/SwipeTracker.h"

namespace mk::detail {

void SwipeTracker::begin(int id, Vec2 location, double time) {
    m_down[id] = {location, time};
}

unsigned SwipeTracker::end(int id, Vec2 location, double time, unsigned enabledDirections) {
    auto it = m_down.find(id);
    if (it == m_down.end()) return 0;
    // Copied because the erase invalidates the iterator; erasing before the time check forgets
    // slow touches too.
    const Down down = it->second;
    m_down.erase(it);
    if (time - down.time > maxSeconds) return 0;

    const float dx = location.x - down.location.x;
    const float dy = location.y - down.location.y;
    // Horizontal first, then vertical; the first enabled direction that the
    // finger travelled far enough in wins.
    const struct {
        unsigned bit;
        bool travelled;
    } candidates[] = {
        {kSwipeRight, dx >= minTravel},
        {kSwipeLeft, dx <= -minTravel},
        {kSwipeUp, dy >= minTravel},
        {kSwipeDown, dy <= -minTravel},
    };
    // With minTravel 30, a move of (40, 50) gives right if enabled, otherwise up if enabled.
    for (const auto& c : candidates) {
        if (c.travelled && (enabledDirections & c.bit)) return c.bit;
    }
    return 0;
}

} // namespace mk::detail
