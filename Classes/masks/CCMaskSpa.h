#pragma once

#include "engine/scene/Node.h"
#include "masks/MaskCompositorCore.h"

namespace mk {
class Scene;
class Sprite;
} // namespace mk

// Erases a picture where the player rubs: the eraser twin of CCMask. The
// object (any picture, it need not cover the window) is captured into a
// window-sized target shown like an ordinary picture; each rub of the mask
// sprite (the brush) erases the target's alpha there, so the picture fades
// towards the scene behind. Same operations, meanings and order of use as
// CCMask (see there), plus setMaksedSprite.
class CCMaskSpa : public mk::Node {
public:
    static CCMaskSpa* create();
    static CCMaskSpa* createMaskForObject(mk::Node* object, mk::Sprite* maskSprite);
    static mk::Scene* scene();

    CCMaskSpa* initWithObject(mk::Node* object, mk::Sprite* maskSprite);
    void setObject(mk::Node* object);
    void setMask(mk::Sprite* maskSprite);
    mk::Sprite* maskSprite() const { return m_core.maskSprite; }
    mk::Sprite* getMaskedObject() const;
    // The target the brush rubs, or null before there is one.
    mk::RenderTexture* target() const { return m_core.target; }

    void maskWithClear(float r, float g, float b, float a);
    void mask();
    void maskWithoutClear();
    void reDrawMask();

    void initWithObject2(mk::Node* object);
    void maskWithClear2(float r, float g, float b, float a);
    void maskWithoutClear2();
    void reDrawMask2();

    void removeAllObjectOfMaksing();

    // Replaces the target by a fresh, empty one; the node is not used and
    // nothing is recorded or captured.
    void setMaksedSprite(mk::Node* node);

protected:
    friend struct mk::detail::Creator;
    CCMaskSpa();
    ~CCMaskSpa() override;

private:
    // The members, in order: window size, mask sprite, object, target,
    // second target (then the references setMask and setObject took).
    MaskCompositorCore m_core;
};
