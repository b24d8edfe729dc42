#pragma once

#include "engine/scene/Node.h"
#include "masks/MaskCompositorCore.h"

#include <vector>

namespace mk {
class Scene;
class Sprite;
} // namespace mk

// Reveals a picture where the player rubs. The object (a layer that covers
// the whole window with something opaque) is captured into a window-sized
// target; each rub of the mask sprite (the brush) erases the target's alpha
// there; the target is shown with {GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA}, so
// an unrubbed pixel lets the scene behind show and a rubbed one shows the
// captured colour.
//
// The usual order: createMaskForObject(face layer, brush), add to the screen,
// mask(), setMask(brush), setObject(new picture), maskWithoutClear(), hide the
// picture; then per stroke point move maskSprite() and reDrawMask().
class CCMask : public mk::Node {
public:
    static CCMask* create();
    static CCMask* createMaskForObject(mk::Node* object, mk::Sprite* maskSprite);
    // A scene holding one bare compositor.
    static mk::Scene* scene();

    // Builds the target; records the object and the brush without taking
    // references. Null when the node cannot be initialised.
    CCMask* initWithObject(mk::Node* object, mk::Sprite* maskSprite);
    // Record a node and take one reference to it.
    void setObject(mk::Node* object);
    void setMask(mk::Sprite* maskSprite);
    mk::Sprite* maskSprite() const { return m_core.maskSprite; }
    // The target's display sprite: the composited result.
    mk::Sprite* getMaskedObject() const;
    // The target the object is captured into (null before there is one).
    mk::RenderTexture* target() const { return m_core.target; }

    // Clear, capture the object, rub once.
    void maskWithClear(float r, float g, float b, float a);
    void mask();
    // Capture the object over what the target holds, rub once.
    void maskWithoutClear();
    // Rub once: one pass that draws the brush only.
    void reDrawMask();
    // Rub at each point in turn, all in one pass; the brush is left at the
    // last one. The same pixels as moving the brush and rubbing once a point.
    void reDrawMaskAt(const std::vector<mk::Vec2>& points);

    // The second target (behind the first, shown with the plain blend).
    void initWithObject2(mk::Node* object);
    void maskWithClear2(float r, float g, float b, float a);
    void maskWithoutClear2();
    void reDrawMask2();

    // Detaches both targets.
    void removeAllObjectOfMaksing();

protected:
    friend struct mk::detail::Creator;
    CCMask();
    ~CCMask() override;

private:
    // The members, in order: window size, mask sprite, object, target,
    // second target (then the references setMask and setObject took).
    MaskCompositorCore m_core;
};
