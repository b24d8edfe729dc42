/*
 * Keeps a tree of nodes with its drawing order and running state, and passes timers and actions to
 * the director's scheduler and action manager with the node as target. Entering and exiting spread
 * from parent to children and flip m_running, which also decides whether new timers and actions
 * begin paused. Visiting hands a combined transform down the tree and raises m_visitDepth, which
 * blocks changes to that node's child list. The destructor also calls the scheduler and action
 * manager, so the director must still provide them when a node dies.
 */
#include "engine/scene/Node.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/CallFunc.h"
#include "engine/scene/DelayTime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sequence.h"

#include <algorithm>
#include <cstdio>

namespace mk {

namespace {
Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}

// Apart from string keys game code picks and from member keys ("member:...").
constexpr const char* kUpdateKey = "node:update";
} // namespace

Node::Node() = default;

Node::~Node() {
    // Timers and actions die with their node, even one never cleaned up.
    scheduler().unscheduleAllForTarget(this);
    actionManager().removeAllActionsFromTarget(this);
    for (Node* child : m_children) {
        // A child that someone else still references outlives this node, so its back pointer is
        // cleared before the release.
        child->m_parent = nullptr;
        child->release();
    }
}

Node* Node::create() {
    return mk::create<Node>();
}

bool Node::init() {
    return true;
}

void Node::setPosition(float x, float y) {
    m_position = {x, y};
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchor = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
}

void Node::setZOrder(int z) {
    // The parent's list is sorted by depth, so the change has to go through it. If the parent is
    // being visited, the reorder is refused and the old depth stays.
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_zOrder = z;
}

// --- children ---------------------------------------------------------------

bool Node::childListLocked(const char* what) const {
    if (m_visitDepth == 0) return false;
    log("Node: %s refused while the children of node %p are being drawn", what,
        static_cast<const void*>(this));
    return true;
}

void Node::insertChild(Node* child, int z) {
    child->m_zOrder = z;
    // After every child of the same depth: equal depths keep the order of arrival.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), z,
                               [](int depth, const Node* c) { return depth < c->m_zOrder; });
    // With depths -1, 0, 0, 2, a new child of depth 0 goes in at index 3, just before the 2.
    m_children.insert(at, child);
}

void Node::addChild(Node* child) {
    // The shorter overloads pass on the depth and tag the child already has. A null child gets
    // placeholder values and is reported by the last overload.
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        log("Node: addChild with no child; ignored");
        return;
    }
    if (child->m_parent) {
        log("Node: addChild of a node that already has a parent; ignored");
        return;
    }
    // The walk starts at this node itself, so adding a node to itself is refused as well as adding
    // one of its ancestors.
    for (const Node* n = this; n; n = n->m_parent) {
        if (n == child) {
            log("Node: addChild would make a node its own ancestor; ignored");
            return;
        }
    }
    if (childListLocked("addChild")) return;
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child, z);
    // Entering comes last, so the child's hooks find its parent, tag and place in the list already
    // set. Under a parent that is not running, the child waits for the parent's onEnter.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep it alive through its own exit hooks, which may drop the last
    // other reference.
    RefPtr<Node> keep(child);
    // Exit and cleanup run while the child is still attached, so its hooks can reach the parent.
    // The caller has already checked the parentage and the lock.
    if (m_running) child->onExit();
    if (cleanup) child->cleanup();
    // Searched only after the hooks, because they may change the list and make an earlier iterator
    // invalid.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return; // an exit hook already took it out
    m_children.erase(it);
    child->m_parent = nullptr;
    // Gives back the reference taken by addChild; the local RefPtr holds the child until this
    // method returns.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    if (childListLocked("removeChild")) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node: removeChildByTag: no child with tag %d", tag);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    if (childListLocked("removeAllChildren")) return;
    // Take the list first, so exit hooks see a consistent parent.
    std::vector<Node*> children;
    // While the hooks run the list is empty, yet each child keeps its parent pointer until its own
    // turn is over. Children that a hook adds go into the fresh list and stay there.
    children.swap(m_children);
    for (Node* child : children) {
        if (m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this) return;
    if (childListLocked("reorderChild")) return;
    // Removing and inserting again puts the child behind its equals even when the depth is
    // unchanged: A, B, C all at 0 become B, C, A after reordering A to 0. The reference count is
    // not touched.
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    insertChild(child, z);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

// --- transforms --------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // The anchor is moved to the origin first, so scaling and rotation leave it fixed, and it then
    // lands on the position. With size 100 x 50, anchor (0.5, 0.5), scale 2, no rotation and
    // position (10, 20), the corner (100, 50) goes to (50, 25), then (100, 50), then (110, 70).
    Vec2 anchor = getAnchorPointInPoints();
    AffineTransform t = AffineTransform::translation(-anchor.x, -anchor.y)
                            .then(AffineTransform::scaling(m_scaleX, m_scaleY));
    if (m_rotation != 0) t = t.then(AffineTransform::rotationDegrees(m_rotation));
    return t.then(AffineTransform::translation(m_position.x, m_position.y));
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = t.then(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

// --- lifecycle ---------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added by a hook is then entered at once by addChild,
    // and the check in the loop keeps it from entering twice.
    m_running = true;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    // By index: an onEnter may add children, which then enter themselves.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        Node* child = m_children[i];
        if (!child->m_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Paused, not removed, so a node taken out without cleanup keeps its timers and actions, and
    // onEnter resumes them when it is added again.
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    m_running = false;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        Node* child = m_children[i];
        if (child->m_running) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->cleanup();
}

// --- drawing -----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToTarget) {
    // An invisible node hides its whole subtree, since the children are visited only from here.
    if (!m_visible) return;
    AffineTransform toTarget = nodeToParentTransform().then(parentToTarget);
    // A count instead of a flag, so a nested visit of the same node does not unlock the list when
    // it returns. The fixed n and the indexes below rely on that lock.
    ++m_visitDepth;
    std::size_t i = 0;
    const std::size_t n = m_children.size();
    // Sorted order puts negative depths first, so one index serves both loops: with depths -2, -1,
    // 0, 3, two children are drawn, then this node, then the other two.
    for (; i < n && m_children[i]->m_zOrder < 0; ++i)
        m_children[i]->visit(renderer, toTarget);
    draw(renderer, toTarget);
    for (; i < n; ++i)
        m_children[i]->visit(renderer, toTarget);
    --m_visitDepth;
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::visitAsRoot(Renderer& renderer) {
    visit(renderer, AffineTransform::identity());
}

void Node::visit() {
    visitAsRoot(Renderer::current());
}

// --- actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction with no action; ignored");
        return nullptr;
    }
    // An action given to a node that is not running is added paused and waits for onEnter.
    actionManager().addAction(action, this, !m_running);
    return action;
}

Action* Node::runAfter(float seconds, std::function<void()> then) {
    return runAction(Sequence::createWithTwoActions(DelayTime::create(seconds),
                                                    CallFunc::create(std::move(then))));
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

unsigned Node::numberOfRunningActions() const {
    return actionManager().numberOfRunningActionsInTarget(this);
}

// --- timers ------------------------------------------------------------------

std::string Node::selectorKeyFromBytes(const unsigned char* bytes, std::size_t n) {
    std::string key = "member:";
    char hex[3];
    for (std::size_t i = 0; i < n; ++i) {
        // Two digits for each byte, zero-padded, so different byte sequences of one length cannot
        // give the same key: 0a ff becomes "member:0aff". The third char of the buffer is for the
        // terminator.
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        key += hex;
    }
    return key;
}

void Node::schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(TimerCallback callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // The callback holds a bare pointer to this node and relies on the destructor to unschedule
    // it. The fixed key lets unscheduleUpdate find the timer again.
    schedule([this](float dt) { update(dt); }, kUpdateKey, 0);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::update(float) {}

} // namespace mk
