/*
 * Turns the host's lists of ids and points into calls on touch handlers. An event passes through
 * dispatch, which creates or updates one Active record per finger, numbers the scene's draw order,
 * calls targeted handlers, then standard ones, and finally drops the records of lifted touches.
 * What a targeted handler claims at began is stored in the record and steers the later phases.
 * Handlers and records are shared pointers with flags (alive, done), and the loops walk copies, so
 * a handler may change the registry or the claims while an event is being delivered.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/Log.h"
#include "engine/input/detail/HandlerOrder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <climits>

namespace mk {

// One registration. Exactly one of standard and targeted is set, and that choice marks the kind
// everywhere below.
struct TouchDispatcher::Handler {
    StandardTouchDelegate* standard = nullptr;
    TargetedTouchDelegate* targeted = nullptr;
    Node* owner = nullptr;
    int priority = 0;
    bool swallows = false;
    std::uint64_t serial = 0;
    bool alive = true;

    // The address of the delegate's base part. An object that is both kinds can have a different
    // address for each, so compare only with a pointer of the same delegate type.
    const void* key() const {
        return targeted ? static_cast<const void*>(targeted) : static_cast<const void*>(standard);
    }
};

// One finger from began until its end or cancel. Claimants stay in the order they claimed, which
// is the calling order for later phases.
struct TouchDispatcher::Active {
    RefPtr<Touch> touch;
    std::vector<std::shared_ptr<Handler>> claimants;
    // Set once and not cleared: the touch stays hidden from standard handlers even after the
    // claimant that swallowed it is gone.
    bool swallowed = false;
    // Began while nothing could hear it (transition, events off): it goes
    // nowhere for the rest of its life.
    bool ignored = false;
    // Tells loops still holding this record that the touch was retired or reset.
    bool done = false;

    bool claimedBy(const Handler* h) const {
        return std::any_of(claimants.begin(), claimants.end(),
                           [h](const auto& c) { return c.get() == h; });
    }
    void dropClaim(const Handler* h) {
        std::erase_if(claimants, [h](const auto& c) { return c.get() == h; });
    }
};

namespace {

using detail::DrawOrder;

bool canDeliver(bool dispatchEvents) {
    if (!dispatchEvents) return false;
    Director* director = Director::getInstance();
    if (!director || director->isInTransition()) return false;
    return director->getRunningScene() != nullptr;
}

float viewHeight() {
    Director* director = Director::getInstance();
    return director ? director->getWinSize().height : 0.0f;
}

} // namespace

TouchDispatcher& TouchDispatcher::instance() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

void TouchDispatcher::addHandler(std::shared_ptr<Handler> handler) {
    // Adding a delegate again replaces its registration, with a new serial. Claims held by the old
    // record lapse, so a touch already down does not carry over to the new one.
    removeHandler(handler->key(), handler->targeted != nullptr);
    handler->serial = ++m_serial;
    m_handlers.push_back(std::move(handler));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, Node* owner,
                                          int priority) {
    if (!delegate) return;
    auto h = std::make_shared<Handler>();
    h->standard = delegate;
    h->owner = owner;
    h->priority = priority;
    addHandler(std::move(h));
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, Node* owner,
                                          int priority, bool swallowsTouches) {
    if (!delegate) return;
    auto h = std::make_shared<Handler>();
    h->targeted = delegate;
    h->owner = owner;
    h->priority = priority;
    h->swallows = swallowsTouches;
    addHandler(std::move(h));
}

void TouchDispatcher::removeHandler(const void* delegate, bool targeted) {
    std::erase_if(m_handlers, [&](const std::shared_ptr<Handler>& h) {
        if (h->key() != delegate || (h->targeted != nullptr) != targeted) return false;
        // Claims are not searched here. The dead record stays among a touch's claimants until
        // passToClaimants meets it and drops it, with no cancel call.
        h->alive = false;
        return true;
    });
}

void TouchDispatcher::removeDelegate(const StandardTouchDelegate* delegate) {
    removeHandler(delegate, false);
}

void TouchDispatcher::removeDelegate(const TargetedTouchDelegate* delegate) {
    removeHandler(delegate, true);
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [&](const auto& h) { return !h->targeted && h->standard == delegate; });
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [&](const auto& h) { return h->targeted == delegate; });
}

TouchDispatcher::Active* TouchDispatcher::find(int id) {
    for (auto& a : m_active)
        if (a->touch->getID() == id) return a.get();
    return nullptr;
}

void TouchDispatcher::touchesBegan(const std::vector<int>& ids, const std::vector<float>& xs,
                                   const std::vector<float>& ys) {
    dispatch(Phase::Began, ids, xs, ys);
}

void TouchDispatcher::touchesMoved(const std::vector<int>& ids, const std::vector<float>& xs,
                                   const std::vector<float>& ys) {
    dispatch(Phase::Moved, ids, xs, ys);
}

void TouchDispatcher::touchesEnded(const std::vector<int>& ids, const std::vector<float>& xs,
                                   const std::vector<float>& ys) {
    dispatch(Phase::Ended, ids, xs, ys);
}

void TouchDispatcher::touchesCancelled(const std::vector<int>& ids, const std::vector<float>& xs,
                                       const std::vector<float>& ys) {
    dispatch(Phase::Cancelled, ids, xs, ys);
}

void TouchDispatcher::cancelAllTouches() {
    // Copied out first, because dispatch erases from m_active while retiring.
    std::vector<int> ids;
    std::vector<float> xs, ys;
    for (const auto& a : m_active) {
        ids.push_back(a->touch->getID());
        xs.push_back(a->touch->getLocationInView().x);
        ys.push_back(a->touch->getLocationInView().y);
    }
    if (!ids.empty()) dispatch(Phase::Cancelled, ids, xs, ys);
}

void TouchDispatcher::cancelTouchForOthers(Touch* touch, const TargetedTouchDelegate* keeper) {
    for (auto& a : m_active) {
        if (a->touch.get() != touch) continue;
        const auto claimants = a->claimants;
        for (const auto& h : claimants) {
            if (h->targeted == keeper) continue;
            // The claim goes before the call, so a passToClaimants loop further up the stack,
            // walking its own copy, finds claimedBy false and skips this handler. That is how a
            // recogniser called first at the end of a touch makes a later claimant get a cancel
            // instead of the end.
            a->dropClaim(h.get());
            if (h->alive) h->targeted->ccTouchCancelled(touch);
        }
        return;
    }
}

// May run inside a handler: the flags silence the dispatch under way, and m_depth is left alone
// because that dispatch lowers it itself.
void TouchDispatcher::reset() {
    for (auto& h : m_handlers)
        h->alive = false;
    m_handlers.clear();
    for (auto& a : m_active)
        a->done = true;
    m_active.clear();
}

namespace {

bool listsMatch(const std::vector<int>& ids, const std::vector<float>& xs,
                const std::vector<float>& ys) {
    if (ids.size() == xs.size() && ids.size() == ys.size()) return true;
    log("touch: %zu ids but %zu x and %zu y values; event dropped", ids.size(), xs.size(),
        ys.size());
    return false;
}

} // namespace

void TouchDispatcher::dispatch(Phase phase, const std::vector<int>& ids,
                               const std::vector<float>& xs, const std::vector<float>& ys) {
    if (!listsMatch(ids, xs, ys)) return;
    // Events do not nest, since an inner one would renumber m_order under the outer one's loops.
    // The inner event is lost, not queued.
    if (m_depth > 0) {
        log("touch: an event arrived from inside a touch handler; dropped");
        return;
    }
    struct DepthGuard {
        int& d;
        explicit DepthGuard(int& depth) : d(depth) { ++d; }
        ~DepthGuard() { --d; }
    } guard(m_depth);

    // Decided once for the whole event. Records are still updated and retired when it is false, so
    // a finger lifted during a transition does not stay listed as down.
    const bool deliver = canDeliver(m_dispatchEvents);
    // The records of this event, kept alive for its whole dispatch.
    const Records records =
        phase == Phase::Began ? beginTouches(ids, xs, ys, deliver) : updateTouches(ids, xs, ys);
    if (deliver && !records.empty()) {
        // Must come before any call to ordered or hears, which read m_order, and after
        // beginTouches, whose nested cancel can run handlers that change the scene.
        m_order.numberRunningScene();
        if (phase == Phase::Began)
            offerToTargeted(records);
        else
            passToClaimants(phase, records);
        // Runs last because offerToTargeted sets the swallowed flags that this step filters by.
        passToStandard(phase, records);
    }
    if (phase == Phase::Ended || phase == Phase::Cancelled) retire(records);
}

TouchDispatcher::Records TouchDispatcher::beginTouches(const std::vector<int>& ids,
                                                       const std::vector<float>& xs,
                                                       const std::vector<float>& ys, bool deliver) {
    const float height = viewHeight();
    Records records;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (Active* old = find(ids[i])) {
            log("touch: id %d began again while down; the old touch is cancelled", ids[i]);
            const Vec2 v = old->touch->getLocationInView();
            // Lets the nested cancel past the depth check: depth goes 1 to 0, the inner dispatch
            // takes it to 1 and back, then it returns to 1. The inner dispatch also retires the
            // record, so old must not be used after it. With ids 7, 7 in one event the first
            // record is cancelled here and, being done, is skipped when the new touches are
            // offered.
            --m_depth;
            dispatch(Phase::Cancelled, {ids[i]}, {v.x}, {v.y});
            ++m_depth;
        }
        auto a = std::make_shared<Active>();
        a->touch = RefPtr<Touch>::adopt(Touch::create(ids[i]));
        a->touch->setTouchInfo({xs[i], ys[i]}, height, true);
        a->ignored = !deliver;
        m_active.push_back(a);
        records.push_back(std::move(a));
    }
    return records;
}

// Unknown ids add no record, so an event made only of them reaches no handler. Ignored touches are
// included, or their end would never retire them.
TouchDispatcher::Records TouchDispatcher::updateTouches(const std::vector<int>& ids,
                                                        const std::vector<float>& xs,
                                                        const std::vector<float>& ys) {
    const float height = viewHeight();
    Records records;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (auto& a : m_active) {
            if (a->touch->getID() != ids[i]) continue;
            a->touch->setTouchInfo({xs[i], ys[i]}, height, false);
            records.push_back(a);
            break;
        }
    }
    return records;
}

void TouchDispatcher::retire(const Records& records) {
    for (const auto& r : records) {
        r->done = true;
        // Matches the record itself, not its id.
        std::erase_if(m_active, [&](const auto& a) { return a == r; });
    }
}

bool TouchDispatcher::hears(const Handler& h) const {
    // Alive is tested first so that the owner pointer of a removed handler is not followed. A
    // handler without an owner needs only to be alive.
    return h.alive && (!h.owner || (m_order.contains(h.owner) && h.owner->isRunning()));
}

std::vector<std::shared_ptr<TouchDispatcher::Handler>>
TouchDispatcher::ordered(bool targeted) const {
    std::vector<std::shared_ptr<Handler>> list;
    for (const auto& h : m_handlers)
        if ((h->targeted != nullptr) == targeted && hears(*h)) list.push_back(h);
    // Priorities -128 and 0 go in that order. Within one priority, draw index 9 goes before 4, an
    // ownerless handler counts as -1, and the newer serial breaks a tie.
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        const int da = a->owner ? m_order.indexOf(a->owner) : -1;
        const int db = b->owner ? m_order.indexOf(b->owner) : -1;
        if (da != db) return da > db;
        return a->serial > b->serial;
    });
    return list;
}

// Each touch is offered separately down one list made for the event. If a handler at -256 claims
// without swallowing and a swallowing one at -128 claims too, both are claimants and those at 0
// are not asked.
void TouchDispatcher::offerToTargeted(const Records& records) {
    const auto targeted = ordered(true);
    for (const auto& r : records) {
        for (const auto& h : targeted) {
            if (r->done) break;
            if (!hears(*h)) continue;
            if (!h->targeted->ccTouchBegan(r->touch.get())) continue;
            r->claimants.push_back(h);
            if (h->swallows) {
                r->swallowed = true;
                break;
            }
        }
    }
}

void TouchDispatcher::passToClaimants(Phase phase, const Records& records) {
    for (const auto& r : records) {
        if (r->ignored) continue;
        // A copy, since a handler may cause claims to be dropped during the loop; claimedBy then
        // checks the live list.
        const auto claimants = r->claimants;
        for (const auto& h : claimants) {
            if (r->done || !r->claimedBy(h.get())) continue;
            if (!hears(*h)) {
                // Dropped for good: the handler gets no more of this touch even if its node comes
                // back to the running scene.
                r->dropClaim(h.get());
                continue;
            }
            Touch* t = r->touch.get();
            if (phase == Phase::Moved) h->targeted->ccTouchMoved(t);
            if (phase == Phase::Ended) h->targeted->ccTouchEnded(t);
            if (phase == Phase::Cancelled) h->targeted->ccTouchCancelled(t);
        }
    }
}

void TouchDispatcher::passToStandard(Phase phase, const Records& records) {
    TouchSet set;
    // The raw pointers hold for the whole event because dispatch keeps the records. All standard
    // handlers get this same set.
    for (const auto& r : records)
        if (!r->ignored && !r->swallowed && !r->done) set.push_back(r->touch.get());
    if (set.empty()) return;
    for (const auto& h : ordered(false)) {
        // The list was made before the first call, and a handler may since have been removed or
        // its node stopped.
        if (!hears(*h)) continue;
        if (phase == Phase::Began) h->standard->ccTouchesBegan(set);
        if (phase == Phase::Moved) h->standard->ccTouchesMoved(set);
        if (phase == Phase::Ended) h->standard->ccTouchesEnded(set);
        if (phase == Phase::Cancelled) h->standard->ccTouchesCancelled(set);
    }
}

} // namespace mk
