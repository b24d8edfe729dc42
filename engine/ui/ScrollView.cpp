/*
 * Scrolls a container node behind a fixed window by moving the container's position, which is
 * itself the content offset. Offset changes from code, fingers, running on and bouncing back all
 * pass through applyOffset, so onScrolled and the delegate hear of each. Timed movement is
 * advanced in update, where an active m_motion takes precedence over deceleration. The byCode flag
 * separates offsets requested by code, which touches leave alone, from the view's own return into
 * bounds, which a new touch stops.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/detail/ClipRenderer.h"

#include <algorithm>
#include <cmath>

namespace mk {
namespace {

// A finger must travel this far before a press becomes a drag.
constexpr float kDragThreshold = 7.0f;
// Fraction of the finger's travel the content follows beyond its bounds.
constexpr float kOutOfBoundsFollow = 0.5f;
// Speed kept per 1/60 s while running on after a release, and the speed at
// which it stops (points per second).
constexpr float kDecelerationPerFrame = 0.95f;
// Also the least speed at which a release throws the content.
constexpr float kStopSpeed = 20.0f;
// A release this long after the last move does not throw the content.
constexpr float kFlingWindow = 0.1f;
// Absorbs rounding in the summed time steps, so nine steps of 1/60 s finish a 0.15 s motion
// instead of needing a tenth.
constexpr float kTimeEpsilon = 1e-5f;

bool finite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return mk::createWith<ScrollView>(&ScrollView::initWithViewSize, viewSize, container);
}

bool ScrollView::init() {
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    // A second call must not add another container or replace the one in use.
    if (m_container) return true; // init ran already
    m_container = container ? container : Node::create();
    if (!m_container) return false;
    m_container->setPosition(0, 0);
    addChild(m_container);
    setViewSize(viewSize);
    // m_touchEnabled starts out false, so this call really registers with the dispatcher.
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

ScrollView::~ScrollView() {
    // Unregisters whatever m_touchEnabled says, so the dispatcher is not left with a pointer to a
    // destroyed view. The cast selects the delegate base, the same one removed in setTouchEnabled.
    TouchDispatcher::instance().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
}

// Drops the followed finger without a tap, a throw or onPressLost. A motion or deceleration in
// progress is kept and goes on when updates resume.
void ScrollView::onExit() {
    m_touch.reset();
    m_dragging = m_touchMoved = false;
    Node::onExit();
}

// --- geometry ---------------------------------------------------------------

void ScrollView::setViewSize(const Size& size) {
    // The negated comparisons also catch NaN, which a plain "< 0" would let through. One bad side
    // sets both to zero.
    if (!(size.width >= 0) || !(size.height >= 0)) {
        log("ScrollView: view size %gx%g is not valid; using 0x0", static_cast<double>(size.width),
            static_cast<double>(size.height));
        m_viewSize = Size();
        return;
    }
    m_viewSize = size;
}

// Resizes the container, not this node, and leaves the offset as it is, even if it now lies
// outside the new bounds.
void ScrollView::setContentSize(const Size& size) {
    if (m_container) m_container->setContentSize(size);
}

Size ScrollView::getContainerSize() const {
    return m_container ? m_container->getContentSize() : Size();
}

void ScrollView::setDirection(ScrollViewDirection direction) {
    m_direction = direction;
}

bool ScrollView::scrollsX() const {
    return m_direction == ScrollViewDirection::Horizontal ||
           m_direction == ScrollViewDirection::Both;
}

bool ScrollView::scrollsY() const {
    return m_direction == ScrollViewDirection::Vertical || m_direction == ScrollViewDirection::Both;
}

Vec2 ScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : Vec2();
}

// With a view 200 wide and content 500 wide, x may range from -300 to 0. Content 120 wide gives 0
// to 80 instead, so small content can rest anywhere inside the view. The minimum is never above
// the maximum, as std::clamp requires.
Vec2 ScrollView::minContainerOffset() const {
    const Size c = getContainerSize();
    return {std::min(m_viewSize.width - c.width, 0.0f),
            std::min(m_viewSize.height - c.height, 0.0f)};
}

Vec2 ScrollView::maxContainerOffset() const {
    const Size c = getContainerSize();
    return {std::max(m_viewSize.width - c.width, 0.0f),
            std::max(m_viewSize.height - c.height, 0.0f)};
}

// An axis that does not scroll passes through unchanged, so an offset set there by code is not
// counted as out of bounds.
Vec2 ScrollView::clampedToBounds(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    Vec2 r = offset;
    if (scrollsX()) r.x = std::clamp(r.x, lo.x, hi.x);
    if (scrollsY()) r.y = std::clamp(r.y, lo.y, hi.y);
    return r;
}

// --- offsets ----------------------------------------------------------------

void ScrollView::applyOffset(const Vec2& offset) {
    if (!m_container) return;
    m_container->setPosition(offset);
    // onScrolled or the delegate may release the view, and m_delegate is still read between the
    // two. The container has already moved, so both see the new offset.
    RefPtr<ScrollView> keepAlive(this);
    onScrolled();
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

void ScrollView::stopOwnMotion() {
    m_decelerating = false;
    if (m_motion.active && !m_motion.byCode) m_motion.active = false;
}

// Starts from the present offset, so replacing a motion halfway continues from where the content
// is, without a jump.
void ScrollView::startMotion(const Vec2& to, float duration, bool byCode) {
    m_motion = {true, byCode, getContentOffset(), to, duration, 0};
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (!finite(offset)) {
        log("ScrollView: content offset is not a number; ignored");
        return;
    }
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollDuration);
        return;
    }
    // Running motion is cancelled before the callbacks in applyOffset, so a new one started from
    // there survives.
    m_decelerating = false;
    m_motion.active = false;
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (!finite(offset)) {
        log("ScrollView: content offset is not a number; ignored");
        return;
    }
    // Zero, negative and NaN durations apply the offset at once. Passing false keeps the two
    // setters from calling each other endlessly.
    if (!(seconds > 0)) {
        setContentOffset(offset, false);
        return;
    }
    m_decelerating = false;
    startMotion(offset, seconds, true);
}

// Does nothing when the offset is already within bounds. The motion is marked as the view's own,
// so the next touch can stop it.
void ScrollView::relocate() {
    const Vec2 target = clampedToBounds(getContentOffset());
    if (target == getContentOffset()) return;
    startMotion(target, kAnimatedScrollDuration, false);
}

void ScrollView::update(float dt) {
    if (!(dt > 0)) return;
    // Measures how long the finger has rested since its last move; ccTouchEnded uses it to tell a
    // throw from a drag that came to a halt.
    if (m_touch) m_sinceLastMove += dt;
    if (m_motion.active) {
        m_motion.elapsed += dt;
        // Progress is linear: from 0 to -90 in 0.15 s, the offset is -30 after 0.05 s. The last
        // step uses the target itself, so no rounding error is left behind.
        const bool finished = m_motion.elapsed >= m_motion.duration - kTimeEpsilon;
        const float t = finished ? 1.0f : m_motion.elapsed / m_motion.duration;
        const Vec2 p = finished ? m_motion.to : m_motion.from + (m_motion.to - m_motion.from) * t;
        // Cleared before applyOffset so that a callback may start the next motion without having
        // it switched off here.
        if (finished) m_motion.active = false;
        applyOffset(p);
        return;
    }
    if (m_decelerating) {
        const Vec2 now = getContentOffset();
        Vec2 next = now + m_velocity * dt;
        if (!scrollsX()) next.x = now.x;
        if (!scrollsY()) next.y = now.y;
        // Scaling the exponent by dt makes the slowdown independent of frame rate: one step of
        // 1/30 s keeps 0.95^2 = 0.9025, the same as two of 1/60 s. From 1000 points/s it takes
        // about 77 steps of 1/60 s, some 1.3 s, to fall below the stop speed.
        m_velocity = m_velocity * std::pow(kDecelerationPerFrame, dt * 60.0f);
        const bool outside = clampedToBounds(next) != next;
        // Without bounce the content stops exactly at the edge. With bounce it makes this one step
        // beyond it, and relocate below brings it back.
        if (outside && !m_bounceable) next = clampedToBounds(next);
        applyOffset(next);
        if (outside || m_velocity.length() < kStopSpeed) {
            m_decelerating = false;
            relocate();
        }
    }
}

// --- drawing ----------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToTarget) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Node::visit(renderer, parentToTarget);
        return;
    }
    const AffineTransform toTarget = nodeToParentTransform().then(parentToTarget);
    // The clip is the view rectangle carried into target space, so it follows the node's own
    // transform and those of its ancestors.
    const Rect clip = toTarget.applyToRect(Rect(0, 0, m_viewSize.width, m_viewSize.height));
    detail::ClipRenderer clipped(renderer, clip);
    Node::visit(clipped, parentToTarget);
}

// --- touches ----------------------------------------------------------------

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    auto& dispatcher = TouchDispatcher::instance();
    if (enabled) {
        dispatcher.addTargetedDelegate(this, this, kScrollViewTouchPriority, false);
    } else {
        dispatcher.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
        // Tells subclasses that the press is over, since no ended or cancelled event will be
        // handled once m_touch is cleared.
        if (m_touch) onPressLost();
        m_touch.reset();
        m_dragging = m_touchMoved = false;
    }
}

bool ScrollView::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollView::touchInView(const Touch* touch) const {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    return Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(p);
}

bool ScrollView::ccTouchBegan(Touch* touch) {
    // Only one finger is followed at a time; a second is refused while m_touch is set. Hidden
    // views and views outside the running scene claim nothing.
    if (!m_touchEnabled || m_touch || !isRunning() || !isShownOnScreen()) return false;
    if (!touchInView(touch)) return false;
    m_touch = touch;
    m_dragging = false;
    m_touchMoved = false;
    m_sinceLastMove = 0;
    m_velocity = {};
    // A touch catches content that is running on or bouncing back, but a motion started by code
    // continues.
    stopOwnMotion();
    onPress(touch);
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch) {
    if (touch != m_touch.get()) return;
    if (!m_touchMoved) {
        // Distance is measured from the start point, so slow movement adds up and still becomes a
        // drag. Travel from the events ignored here is not made up later, which avoids a jump when
        // the drag begins.
        if (touch->getLocation().distance(touch->getStartLocation()) < kDragThreshold) return;
        m_touchMoved = true;
        m_dragging = true;
        onPressLost();
    }
    Vec2 delta = touch->getDelta();
    if (!scrollsX()) delta.x = 0;
    if (!scrollsY()) delta.y = 0;
    // Several moves may arrive between two updates with no time counted, so at least 1/60 s is
    // assumed to avoid dividing by zero. A delta of 10 then gives 600 points/s; after 0.05 s it
    // gives 200.
    const float since = std::max(m_sinceLastMove, 1.0f / 60.0f);
    m_velocity = delta * (1.0f / since);
    m_sinceLastMove = 0;
    // An offset set by code runs to its end; the finger does not move it.
    if (m_motion.active && m_motion.byCode) return;
    const Vec2 now = getContentOffset();
    Vec2 next = now + delta;
    if (clampedToBounds(next) != next) {
        // Only half the step is taken when the full one would end outside, on both axes even if
        // just one is beyond its bound. At offset 0, the upper bound, a pull of +10 moves the
        // content by 5.
        next = m_bounceable ? now + delta * kOutOfBoundsFollow : clampedToBounds(next);
    }
    applyOffset(next);
}

void ScrollView::ccTouchEnded(Touch* touch) {
    if (touch != m_touch.get()) return;
    // onTap may lead to the view being released, so a reference is held until this method returns.
    RefPtr<ScrollView> keepAlive(this);
    // m_touchMoved is not cleared on release, so isTouchMoved still answers for the finished touch
    // until a new touch, leaving the scene or disabling touches resets it.
    const bool moved = m_touchMoved;
    m_touch.reset();
    m_dragging = false;
    if (!moved) {
        onTap(touch);
        return;
    }
    if (m_motion.active && m_motion.byCode) return;
    // A throw needs both a recent move and enough speed; otherwise the content only returns into
    // bounds. If it is thrown while already outside, the first deceleration step that ends outside
    // stops it and starts the return.
    if (m_sinceLastMove <= kFlingWindow && m_velocity.length() >= kStopSpeed) {
        m_decelerating = true;
    } else {
        relocate();
    }
}

void ScrollView::ccTouchCancelled(Touch* touch) {
    if (touch != m_touch.get()) return;
    // When a drag had begun, ccTouchMoved already reported the lost press, so it is not repeated.
    if (!m_touchMoved) onPressLost();
    const bool moved = m_touchMoved;
    m_touch.reset();
    m_dragging = m_touchMoved = false;
    // A cancelled drag never throws the content; it only returns it into bounds, unless code is
    // moving it.
    if (moved && !(m_motion.active && m_motion.byCode)) relocate();
}

} // namespace mk
