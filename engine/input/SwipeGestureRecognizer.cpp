/*
 * Turns single touches into swipe callbacks. It claims each touch without swallowing it, gives the
 * tracker the start and end points stamped with its own clock, and calls the action when the
 * tracker returns a direction. The clock advances only in update(), so a touch that begins and
 * ends between two updates measures zero seconds.
 */
#include "engine/input/SwipeGestureRecognizer.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"

namespace mk {

Swipe* Swipe::create(unsigned direction, Vec2 location) {
    return mk::autoreleased<Swipe>(direction, location);
}

SwipeGestureRecognizer* SwipeGestureRecognizer::create() {
    return mk::create<SwipeGestureRecognizer>();
}

bool SwipeGestureRecognizer::init() {
    if (!Node::init()) return false;
    TouchDispatcher::instance().addTargetedDelegate(this, this, kGestureRecognizerTouchPriority,
                                                    false);
    // Its own clock: frame time, so a scripted run measures swipes exactly.
    scheduleUpdate();
    return true;
}

SwipeGestureRecognizer::~SwipeGestureRecognizer() {
    TouchDispatcher::instance().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
}

void SwipeGestureRecognizer::onExit() {
    // Outside the running scene the ends of tracked touches don't arrive, so their starts must not
    // linger.
    m_tracker.clear();
    Node::onExit();
}

void SwipeGestureRecognizer::update(float dt) {
    m_time += dt;
}

bool SwipeGestureRecognizer::ccTouchBegan(Touch* touch) {
    m_tracker.begin(touch->getID(), touch->getLocation(), m_time);
    // Claiming is what makes the dispatcher send the end of this touch.
    return true;
}

void SwipeGestureRecognizer::ccTouchEnded(Touch* touch) {
    const unsigned direction =
        m_tracker.end(touch->getID(), touch->getLocation(), m_time, m_directions);
    if (!direction) return;
    // The cancel callbacks or the action may release this node while its members are still in use.
    RefPtr<SwipeGestureRecognizer> keepAlive(this);
    if (m_cancelsTouches) TouchDispatcher::instance().cancelTouchForOthers(touch, this);
    if (m_action) {
        auto action = m_action; // the action may replace itself
        action(Swipe::create(direction, touch->getLocation()));
    }
}

void SwipeGestureRecognizer::ccTouchCancelled(Touch* touch) {
    m_tracker.cancel(touch->getID());
}

} // namespace mk
