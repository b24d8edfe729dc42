#pragma once

#include "engine/base/Geometry.h"

#include <unordered_map>

namespace mk::detail {

// Direction bits of a swipe; a recogniser enables any combination.
enum SwipeDirectionBits : unsigned {
    kSwipeRight = 1u << 0,
    kSwipeLeft = 1u << 1,
    kSwipeUp = 1u << 2,
    kSwipeDown = 1u << 3,
};

// Decides, from touch-down and lift-off alone, whether a touch was a swipe.
// Each touch is tracked by its id; time is in seconds from any fixed origin.
class SwipeTracker {
public:
    float minTravel = 30.0f; // points along one axis
    float maxSeconds = 5.0f; // from touch-down to lift-off

    void begin(int id, Vec2 location, double time);
    // The direction bit recognised (0 for none); forgets the touch either way.
    unsigned end(int id, Vec2 location, double time, unsigned enabledDirections);
    void cancel(int id) { m_down.erase(id); }
    bool isTracking(int id) const { return m_down.count(id) != 0; }
    void clear() { m_down.clear(); }

private:
    struct Down {
        Vec2 location;
        double time;
    };
    std::unordered_map<int, Down> m_down;
};

} // namespace mk::detail
