#pragma once

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/detail/SwipeTracker.h"
#include "engine/scene/Node.h"

#include <functional>

namespace mk {

// What the recogniser hands its target: the direction recognised (one of the
// SwipeGestureRecognizer direction bits) and where the finger lifted off, in
// window coordinates.
class Swipe : public Ref {
public:
    static Swipe* create(unsigned direction, Vec2 location);
    unsigned getDirection() const { return m_direction; }
    Vec2 getLocation() const { return m_location; }

private:
    friend struct detail::Creator;
    Swipe(unsigned direction, Vec2 location) : m_direction(direction), m_location(location) {}
    unsigned m_direction;
    Vec2 m_location;
};

// Recognises swipes anywhere on the screen while it is in the running scene:
// a finger that travels at least 30 points along an enabled direction between
// touching down and lifting off, within 5 seconds. It hears touches before
// every other handler and never keeps them from the others; when it
// recognises a swipe and cancels touches in view, the menus and scroll views
// that were following that touch get it cancelled (no item fires, no cell is
// tapped), then its target runs - all before any layer hears the touch end.
class SwipeGestureRecognizer : public Node, public TargetedTouchDelegate {
public:
    enum Direction : unsigned {
        DirectionRight = detail::kSwipeRight,
        DirectionLeft = detail::kSwipeLeft,
        DirectionUp = detail::kSwipeUp,
        DirectionDown = detail::kSwipeDown,
    };

    static SwipeGestureRecognizer* create();

    void setDirection(unsigned directions) { m_directions = directions; }
    unsigned getDirection() const { return m_directions; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouches = cancels; }
    bool getCancelsTouchesInView() const { return m_cancelsTouches; }
    void setMinimumTravel(float points) { m_tracker.minTravel = points; }
    void setMaximumDuration(float seconds) { m_tracker.maxSeconds = seconds; }

    // The action; it gets the Swipe (as its sender).
    void setTarget(std::function<void(Swipe*)> action) { m_action = std::move(action); }
    template <class T> void setTarget(T* target, void (T::*action)(Ref*)) {
        m_action = [target, action](Swipe* swipe) { (target->*action)(swipe); };
    }

    bool init() override;
    void onExit() override;
    void update(float dt) override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

protected:
    friend struct detail::Creator;
    SwipeGestureRecognizer() = default;
    ~SwipeGestureRecognizer() override;

private:
    detail::SwipeTracker m_tracker;
    std::function<void(Swipe*)> m_action;
    unsigned m_directions = DirectionRight | DirectionLeft;
    bool m_cancelsTouches = false;
    double m_time = 0;
};

} // namespace mk
