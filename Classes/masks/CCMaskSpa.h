#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace mk {
class RenderTexture;
class Scene;
class Sprite;
} // namespace mk

// Erases a picture where the player rubs: the eraser twin of CCMask. The
// object (any picture, it need not cover the window) is captured into a
// window-sized target shown like an ordinary picture; each rub of the mask
// sprite (the brush) erases the target's alpha there, so the picture fades
// towards the scene behind. Same operations and order of use as CCMask.
class CCMaskSpa : public mk::Node {
public:
    static CCMaskSpa* create();
    static CCMaskSpa* createMaskForObject(mk::Node* object, mk::Sprite* maskSprite);
    // A scene holding one bare compositor.
    static mk::Scene* scene();

    // Builds the target; records the object and the brush without taking
    // references. Null when the node cannot be initialised.
    CCMaskSpa* initWithObject(mk::Node* object, mk::Sprite* maskSprite);
    // Record a node and take one reference to it.
    void setObject(mk::Node* object);
    void setMask(mk::Sprite* maskSprite);
    mk::Sprite* maskSprite() const { return m_maskSprite; }
    // The target's display sprite: the composited result.
    mk::Sprite* getMaskedObject() const;

    // Clear, capture the object, rub once.
    void maskWithClear(float r, float g, float b, float a);
    void mask();
    // Capture the object over what the target holds, rub once.
    void maskWithoutClear();
    // Rub once: one pass that draws the brush only.
    void reDrawMask();

    // The second target (behind the first, shown with the plain blend).
    void initWithObject2(mk::Node* object);
    void maskWithClear2(float r, float g, float b, float a);
    void maskWithoutClear2();
    void reDrawMask2();

    // Detaches both targets.
    void removeAllObjectOfMaksing();
    // Replaces the target by a fresh, empty one; the node is not used and
    // nothing is recorded or captured.
    void setMaksedSprite(mk::Node* node);

protected:
    CCMaskSpa() = default;
    ~CCMaskSpa() override;

private:
    bool hasTarget(const char* operation) const;
    bool hasSecondTarget(const char* operation) const;

    float m_winWidth = 0;
    float m_winHeight = 0;
    mk::Sprite* m_maskSprite = nullptr;
    mk::Node* m_object = nullptr;
    mk::RenderTexture* m_target = nullptr;
    mk::RenderTexture* m_target2 = nullptr;
    // What setMask and setObject took, given back once: at the next call of
    // the same setter or when the compositor goes. initWithObject's records
    // hold nothing, so nothing is given back for them.
    mk::RefPtr<mk::Sprite> m_maskTaken;
    mk::RefPtr<mk::Node> m_objectTaken;
};
