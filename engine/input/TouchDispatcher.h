#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/detail/HandlerOrder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mk {

class Node;

// Routes the host's touches to the handlers of the running scene.
//
// Order: targeted handlers first, by priority (lower first); each may claim a
// touch at "began" and, if it swallows, keeps it from every handler after it.
// Then standard handlers, by priority, each getting the set of touches of the
// event that no targeted handler swallowed. Among equal priorities the handler
// whose node is drawn on top goes first.
//
// A handler belongs to a node (its owner) and hears touches only while that
// node is in the running scene. Handlers may be added or removed at any time,
// also from inside a handler: one removed during an event hears nothing more,
// one added during an event hears the next. During a scene transition touches
// go nowhere.
class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    void addStandardDelegate(StandardTouchDelegate* delegate, Node* owner,
                             int priority = kLayerTouchPriority);
    void addTargetedDelegate(TargetedTouchDelegate* delegate, Node* owner, int priority,
                             bool swallowsTouches);
    void removeDelegate(const StandardTouchDelegate* delegate);
    void removeDelegate(const TargetedTouchDelegate* delegate);
    bool isRegistered(const StandardTouchDelegate* delegate) const;
    bool isRegistered(const TargetedTouchDelegate* delegate) const;

    // Host entry points: touches in view coordinates (points, origin top left),
    // one id per finger, the three lists of equal length. Ids unknown to a
    // move, end or cancel are ignored; a began for an id already down first
    // cancels the old touch.
    void touchesBegan(const std::vector<int>& ids, const std::vector<float>& xs,
                      const std::vector<float>& ys);
    void touchesMoved(const std::vector<int>& ids, const std::vector<float>& xs,
                      const std::vector<float>& ys);
    void touchesEnded(const std::vector<int>& ids, const std::vector<float>& xs,
                      const std::vector<float>& ys);
    void touchesCancelled(const std::vector<int>& ids, const std::vector<float>& xs,
                          const std::vector<float>& ys);
    // One finger.
    void touchBegan(int id, float x, float y) { touchesBegan({id}, {x}, {y}); }
    void touchMoved(int id, float x, float y) { touchesMoved({id}, {x}, {y}); }
    void touchEnded(int id, float x, float y) { touchesEnded({id}, {x}, {y}); }
    void touchCancelled(int id, float x, float y) { touchesCancelled({id}, {x}, {y}); }
    // Cancels every touch that is down (the app going to the background).
    void cancelAllTouches();

    // For gesture recognisers: every targeted handler that claimed the touch,
    // except `keeper`, gets ccTouchCancelled now and nothing more of it.
    // Standard handlers still get the touch's remaining phases.
    void cancelTouchForOthers(Touch* touch, const TargetedTouchDelegate* keeper);

    void setDispatchEvents(bool on) { m_dispatchEvents = on; }
    bool isDispatchEvents() const { return m_dispatchEvents; }
    std::size_t activeTouchCount() const { return m_active.size(); }
    // Forgets every handler and touch (between tests, at shutdown).
    void reset();

private:
    struct Handler;
    struct Active;
    enum class Phase { Began, Moved, Ended, Cancelled };

    using Records = std::vector<std::shared_ptr<Active>>;

    TouchDispatcher() = default;
    // One event, in its phases' order: the touches' records, the targeted
    // handlers (offered a new touch, or told of a claimed one), the standard
    // handlers, and the records of lifted touches let go.
    void dispatch(Phase phase, const std::vector<int>& ids, const std::vector<float>& xs,
                  const std::vector<float>& ys);
    Records beginTouches(const std::vector<int>& ids, const std::vector<float>& xs,
                         const std::vector<float>& ys, bool deliver);
    Records updateTouches(const std::vector<int>& ids, const std::vector<float>& xs,
                          const std::vector<float>& ys);
    void retire(const Records& records);
    // Alive, and its node is in the running scene (as numbered for this event).
    bool hears(const Handler& h) const;
    std::vector<std::shared_ptr<Handler>> ordered(bool targeted) const;
    void offerToTargeted(const Records& records);
    void passToClaimants(Phase phase, const Records& records);
    void passToStandard(Phase phase, const Records& records);
    void addHandler(std::shared_ptr<Handler> handler);
    void removeHandler(const void* delegate, bool targeted);
    Active* find(int id);

    std::vector<std::shared_ptr<Handler>> m_handlers;
    std::vector<std::shared_ptr<Active>> m_active;
    std::uint64_t m_serial = 0;
    bool m_dispatchEvents = true;
    int m_depth = 0;
    // Renumbered at every event; a member so that its storage is reused.
    detail::DrawOrder m_order;
};

} // namespace mk
