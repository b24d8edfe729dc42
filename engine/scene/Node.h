#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Types.h"
#include "engine/scene/Scheduler.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace mk {

class Action;
class Renderer;

// Turns a member function into the key and callback a node schedules with:
// `schedule(MK_SCHEDULE(MyLayer::tick), 0.5f)`.
#define MK_SCHEDULE(method) (&method)

inline constexpr int kInvalidTag = -1;

// The scene graph's element. Position is in the parent's space; the anchor
// point (fractions of the content size) is the spot that sits at the position
// and around which the node scales and rotates. Rotation is in degrees,
// clockwise.
//
// A parent holds a reference to each child. Children are kept in drawing
// order: lower depth first, equal depths in the order they were added (or
// last reordered). Children with negative depth draw before the parent, the
// rest after it.
//
// Actions and timers belong to the node: they run while the node is in the
// running scene, pause while it is not, and go when the node is cleaned up
// or destroyed.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // Geometry.
    void setPosition(float x, float y);
    void setPosition(const Vec2& position) { setPosition(position.x, position.y); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(x, m_position.y); }
    void setPositionY(float y) { setPosition(m_position.x, y); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale; use getScaleX/getScaleY when they differ.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    int getZOrder() const { return m_zOrder; }
    // Same as the parent reordering this node.
    void setZOrder(int z);

    // Opacity and tint; sprites and other drawn nodes honour them, fade
    // actions change them. Plain nodes only keep the values.
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    virtual std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    virtual const Color3B& getColor() const { return m_color; }

    // Children.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int z);
    // First child with that tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    // An extra object the node keeps a reference to for game code.
    void setUserObject(Ref* object) { m_userObject = object; }
    Ref* getUserObject() const { return m_userObject.get(); }

    // Transforms. "World" is the space of the topmost ancestor, which for a
    // node in the running scene is the window.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space, scale and rotation included.
    Rect boundingBox() const;

    // Lifecycle. Overrides call the base version.
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops the actions and timers of this node and of all its children.
    virtual void cleanup();

    // Drawing. `parentToTarget` maps the parent's space to the space of what
    // is being drawn into (the window or a render target).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToTarget);
    // Draws this node's own content; `nodeToTarget` maps its space to the target.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToTarget);
    // Visits with the node's own transform only, not its ancestors', into
    // whatever the renderer draws to now (a render target between begin/end).
    void visitAsRoot(Renderer& renderer);
    // visitAsRoot with the current renderer.
    void visit();

    // Actions.
    Action* runAction(Action* action);
    // Calls `then` once, `seconds` from now, from the frame loop. The call is
    // an action of this node: it stops with the node's actions and dies with
    // the node, so it never runs on a node that is gone.
    Action* runAfter(float seconds, std::function<void()> then);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // Timers. Member form: `schedule(MK_SCHEDULE(MyLayer::tick), 0.5f)`;
    // callback form: `schedule([this](float) { ... }, "tick", 0.5f)`.
    // Interval 0 means every frame. Scheduling a key again changes only its
    // interval. The callback receives the time since it was last due.
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, selector](float dt) { (self->*selector)(dt); }, selectorKey(selector),
                 interval, repeat, delay);
    }
    template <class T> void scheduleOnce(void (T::*selector)(float), float delay) {
        schedule(selector, 0, 0, delay);
    }
    template <class T> void unschedule(void (T::*selector)(float)) {
        unschedule(selectorKey(selector));
    }
    template <class T> bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(selectorKey(selector));
    }
    void schedule(TimerCallback callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(TimerCallback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // Key under which a member function is scheduled.
    template <class M> static std::string selectorKey(M selector) {
        unsigned char bytes[sizeof(M)];
        std::memcpy(bytes, &selector, sizeof(M));
        return selectorKeyFromBytes(bytes, sizeof(M));
    }

protected:
    friend struct detail::Creator;
    Node();
    ~Node() override;

private:
    static std::string selectorKeyFromBytes(const unsigned char* bytes, std::size_t n);
    // Refuses, with a log line, changes to the child list while it is being visited.
    bool childListLocked(const char* what) const;
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    bool m_running = false;
    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    int m_visitDepth = 0;
    RefPtr<Ref> m_userObject;
};

} // namespace mk
