#pragma once

#include "engine/input/Touch.h"

namespace mk {

// Handlers that get the touches of each event as one set (layers). They see
// every touch that no targeted handler swallowed, in every phase, for as long
// as they are registered - also the moves and ends of a touch that began
// before they were.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void ccTouchesBegan(const TouchSet& touches) { (void)touches; }
    virtual void ccTouchesMoved(const TouchSet& touches) { (void)touches; }
    virtual void ccTouchesEnded(const TouchSet& touches) { (void)touches; }
    virtual void ccTouchesCancelled(const TouchSet& touches) { (void)touches; }
};

// Handlers that take single touches (menus, scroll views, gesture
// recognisers). A handler claims a touch by returning true from ccTouchBegan
// and then gets that touch's moves and its end or cancellation. A handler
// registered as swallowing keeps the touches it claims from every handler
// after it.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool ccTouchBegan(Touch* touch) = 0;
    virtual void ccTouchMoved(Touch* touch) { (void)touch; }
    virtual void ccTouchEnded(Touch* touch) { (void)touch; }
    virtual void ccTouchCancelled(Touch* touch) { (void)touch; }
};

// Priorities of the engine's own handlers; lower numbers go first. Targeted
// handlers always go before standard ones.
inline constexpr int kGestureRecognizerTouchPriority = -256;
inline constexpr int kMenuTouchPriority = -128;
inline constexpr int kScrollViewTouchPriority = 0;
inline constexpr int kLayerTouchPriority = 0;

} // namespace mk
