#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace mk {

class ScrollView;

enum class ScrollViewDirection { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

// A window of viewSize onto a larger content node (the container). The
// content offset is the container's position inside the view: (0, 0) puts the
// content's lower-left corner on the view's; scrolling towards later content
// makes the offset negative. The view's lower-left corner sits at its
// position whatever its anchor point, and it draws only what lies inside it.
//
// An offset set by code (at once, animated or over a duration) is taken as
// given, never clamped, and a finger does not interrupt it. With its own touch
// handling on, a finger inside the view drags the content (along the view's
// direction, held within bounds with a gentle bounce) and lets it run on and
// slow down when released. It claims touches without swallowing them.
class ScrollView : public Node, public TargetedTouchDelegate {
public:
    // Duration of setContentOffset(offset, true) and of the bounce back into bounds.
    static constexpr float kAnimatedScrollDuration = 0.15f;

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // Offsets a drag may rest at (content larger than the view: from
    // view - content to 0 on each axis).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isAnimatingOffset() const { return m_motion.active; }

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    // The size of the scrolling content (the container), as in other engines;
    // the view's own size is getViewSize.
    void setContentSize(const Size& size) override;
    Size getContainerSize() const;
    Node* getContainer() const { return m_container; }

    virtual void setDirection(ScrollViewDirection direction);
    ScrollViewDirection getDirection() const { return m_direction; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clipping) { m_clipping = clipping; }
    bool isClippingToBounds() const { return m_clipping; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }

    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    bool init() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToTarget) override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

protected:
    friend struct detail::Creator;
    ScrollView() = default;
    ~ScrollView() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    // Runs after every change of the offset, before the delegate hears of it.
    virtual void onScrolled() {}
    // A touch that went down and up inside the view without dragging.
    virtual void onTap(Touch* touch) { (void)touch; }
    // A touch went down inside the view / stopped being a possible tap.
    virtual void onPress(Touch* touch) { (void)touch; }
    virtual void onPressLost() {}

    // True when the touch lies inside the view on screen.
    bool touchInView(const Touch* touch) const;
    // Whether this view and all its ancestors are visible.
    bool isShownOnScreen() const;

private:
    struct Motion {
        bool active = false;
        bool byCode = false;
        Vec2 from, to;
        float duration = 0, elapsed = 0;
    };

    void applyOffset(const Vec2& offset);
    void startMotion(const Vec2& to, float duration, bool byCode);
    void stopOwnMotion();
    void relocate(); // back within bounds, animated
    Vec2 clampedToBounds(const Vec2& offset) const;
    bool scrollsX() const;
    bool scrollsY() const;

    Node* m_container = nullptr; // a child of this view
    Size m_viewSize;
    ScrollViewDirection m_direction = ScrollViewDirection::Both;
    ScrollViewDelegate* m_delegate = nullptr;
    bool m_bounceable = true;
    bool m_clipping = true;
    bool m_touchEnabled = false;

    Motion m_motion;
    bool m_decelerating = false;
    Vec2 m_velocity;       // points per second while decelerating
    RefPtr<Touch> m_touch; // the finger followed, while down
    bool m_dragging = false;
    bool m_touchMoved = false;
    Vec2 m_lastMoveDelta;
    float m_sinceLastMove = 0;
};

} // namespace mk
