#pragma once

// What CCMask and CCMaskSpa hold and do alike. Each compositor keeps one core
// and forwards every operation to it; the two differ only in the blend with
// which their target is shown (and CCMaskSpa's extra setMaksedSprite).
//
// The fields come in the compositors' member order: window size, mask
// sprite, object, target, second target.

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Types.h"

#include <vector>

namespace mk {
class Node;
class RenderTexture;
class Scene;
class Sprite;
} // namespace mk

struct MaskCompositorCore {
    // `logName` starts the compositor's log lines; `displayBlend` shows its target.
    MaskCompositorCore(const char* logName, const mk::BlendFunc& displayBlend);
    ~MaskCompositorCore();

    // A new scene holding `compositor` (when there is one).
    static mk::Scene* sceneWith(mk::Node* compositor);

    // Records the object and the brush without taking references and builds
    // the target (replacing one built before). False when it cannot be made.
    bool initWithObject(mk::Node& owner, mk::Node* node, mk::Sprite* brush);
    // Record a node and take one reference to it.
    void setObject(mk::Node* node);
    void setMask(mk::Sprite* brush);
    mk::Sprite* maskedObject() const;

    void maskWithClear(float r, float g, float b, float a);
    void mask();
    void maskWithoutClear();
    void reDrawMask();
    void reDrawMaskAt(const std::vector<mk::Vec2>& points);

    void initWithObject2(mk::Node& owner, mk::Node* node);
    void maskWithClear2(float r, float g, float b, float a);
    void maskWithoutClear2();
    void reDrawMask2();

    void removeAllObjectOfMaksing(mk::Node& owner);
    // A fresh, empty target in place of the present one; records nothing.
    void replaceTarget(mk::Node& owner);
    // For the compositor's destructor: the targets go with the children, then
    // what setMask and setObject took is given back.
    void dispose(mk::Node& owner);

    float winWidth = 0;
    float winHeight = 0;
    mk::Sprite* maskSprite = nullptr;
    mk::Node* object = nullptr;
    mk::RenderTexture* target = nullptr;
    mk::RenderTexture* target2 = nullptr;
    // What setMask and setObject took, given back once: at the next call of
    // the same setter or when the compositor goes. initWithObject's records
    // hold nothing, so nothing is given back for them.
    mk::RefPtr<mk::Sprite> maskTaken;
    mk::RefPtr<mk::Node> objectTaken;

    const char* const name;
    const mk::BlendFunc display;
    // Whether a sprite is captured as it is (see maskpass::capture): the
    // eraser's picture must show exactly as drawn.
    bool straightCapture = false;

private:
    // Removes what `slot` holds, re-reads the window size and puts a new
    // window-sized target there at `depth`.
    bool rebuild(mk::Node& owner, mk::RenderTexture*& slot, int depth, const mk::BlendFunc& blend);
    // Logs and says false when there is no target to draw into.
    bool ready(const mk::RenderTexture* slot, const char* which, const char* operation) const;
    void capture(mk::RenderTexture* slot, const char* which, const char* operation,
                 const mk::Color4F* clear);
    void rub(mk::RenderTexture* slot, const char* which, const char* operation);
};
