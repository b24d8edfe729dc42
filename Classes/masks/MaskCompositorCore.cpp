/*
 * Keeps up to two window-sized render targets for a compositor and turns each drawing call into
 * one pass on one of them. An init call builds a target and hangs it under the owner node; after
 * that, captures draw the recorded object and then the brush into it, and rubs draw the brush
 * alone. Both targets share one object and one brush, so the last one recorded serves both. A
 * drawing call that comes before its init call logs a line and leaves everything as it was.
 */
#include "masks/MaskCompositorCore.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "masks/MaskPass.h"

namespace {
// The second target always shows its content as drawn.
constexpr mk::BlendFunc kSecondBlend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
constexpr mk::Color4F kNoColour{0, 0, 0, 0};
constexpr const char* kFirst = "a target";
constexpr const char* kSecond = "a second target";
} // namespace

// Out of line, where the sprite's type is complete for the references.
MaskCompositorCore::MaskCompositorCore(const char* logName, const mk::BlendFunc& displayBlend)
    : name(logName), display(displayBlend) {}

MaskCompositorCore::~MaskCompositorCore() = default;

mk::Scene* MaskCompositorCore::sceneWith(mk::Node* compositor) {
    mk::Scene* scene = mk::Scene::create();
    if (scene && compositor) scene->addChild(compositor);
    return scene;
}

bool MaskCompositorCore::initWithObject(mk::Node& owner, mk::Node* node, mk::Sprite* brush) {
    object = node;
    maskSprite = brush;
    // The blend makes the brush an eraser: where its alpha is 0.25, the target keeps 0.75 of its
    // own alpha.
    if (maskSprite)
        maskSprite->setBlendFunc(maskpass::kBrushBlend);
    else
        mk::log("%s: initWithObject without a mask sprite; nothing will be rubbed", name);
    // Initialised again: the new target replaces the old one.
    return rebuild(owner, target, 0, display);
}

void MaskCompositorCore::setObject(mk::Node* node) {
    object = node;
    // Gives back the node of an earlier call. The passes read the raw pointer set above; this
    // reference just keeps the node alive.
    objectTaken = node;
}

void MaskCompositorCore::setMask(mk::Sprite* brush) {
    maskSprite = brush;
    if (maskSprite) maskSprite->setBlendFunc(maskpass::kBrushBlend);
    maskTaken = brush;
}

mk::Sprite* MaskCompositorCore::maskedObject() const {
    // The sprite that shows the first target, not the node recorded as the object.
    return target ? target->getSprite() : nullptr;
}

void MaskCompositorCore::maskWithClear(float r, float g, float b, float a) {
    const mk::Color4F clear{r, g, b, a};
    capture(target, kFirst, "maskWithClear", &clear);
}

void MaskCompositorCore::mask() {
    // Clearing to zero alpha leaves every pixel the object does not cover transparent.
    maskWithClear(kNoColour.r, kNoColour.g, kNoColour.b, kNoColour.a);
}

void MaskCompositorCore::maskWithoutClear() {
    capture(target, kFirst, "maskWithoutClear", nullptr);
}

void MaskCompositorCore::reDrawMask() {
    rub(target, kFirst, "reDrawMask");
}

void MaskCompositorCore::reDrawMaskAt(const std::vector<mk::Vec2>& points) {
    if (ready(target, kFirst, "reDrawMaskAt")) maskpass::rubAt(target, maskSprite, points);
}

void MaskCompositorCore::initWithObject2(mk::Node& owner, mk::Node* node) {
    // Replaces the object for the first target as well: a later capture there draws this node.
    object = node;
    // Depth -1 puts this target behind the first one, which sits at 0. If it cannot be made, the
    // slot stays null and later calls on it are logged.
    rebuild(owner, target2, -1, kSecondBlend);
}

void MaskCompositorCore::maskWithClear2(float r, float g, float b, float a) {
    const mk::Color4F clear{r, g, b, a};
    capture(target2, kSecond, "maskWithClear2", &clear);
}

void MaskCompositorCore::maskWithoutClear2() {
    capture(target2, kSecond, "maskWithoutClear2", nullptr);
}

void MaskCompositorCore::reDrawMask2() {
    rub(target2, kSecond, "reDrawMask2");
}

void MaskCompositorCore::removeAllObjectOfMaksing(mk::Node& owner) {
    // Forget each target as it goes: it dies with its removal.
    for (mk::RenderTexture** slot : {&target, &target2}) {
        // A target already detached from its parent is just forgotten.
        if (*slot && (*slot)->getParent()) owner.removeChild(*slot, true);
        *slot = nullptr;
    }
}

void MaskCompositorCore::replaceTarget(mk::Node& owner) {
    rebuild(owner, target, 0, display);
}

void MaskCompositorCore::dispose(mk::Node& owner) {
    // Takes every child of the owner, not just the targets.
    owner.removeAllChildrenWithCleanup(true);
    target = nullptr;
    target2 = nullptr;
    maskTaken.reset();
    objectTaken.reset();
}

bool MaskCompositorCore::rebuild(mk::Node& owner, mk::RenderTexture*& slot, int depth,
                                 const mk::BlendFunc& blend) {
    if (slot) {
        owner.removeChild(slot, true);
        // The slot is the caller's own field, so it must be null before the new target is made: if
        // that fails, no pointer to the removed one is left behind.
        slot = nullptr;
    }
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    winWidth = win.width;
    winHeight = win.height;
    slot = maskpass::makeTarget(winWidth, winHeight, blend);
    if (!slot) return false;
    owner.addChild(slot, depth);
    return true;
}

bool MaskCompositorCore::ready(const mk::RenderTexture* slot, const char* which,
                               const char* operation) const {
    if (slot) return true;
    mk::log("%s: %s without %s; nothing drawn", name, operation, which);
    return false;
}

void MaskCompositorCore::capture(mk::RenderTexture* slot, const char* which, const char* operation,
                                 const mk::Color4F* clear) {
    if (ready(slot, which, operation))
        maskpass::capture(slot, clear, object, maskSprite, straightCapture);
}

void MaskCompositorCore::rub(mk::RenderTexture* slot, const char* which, const char* operation) {
    if (ready(slot, which, operation)) maskpass::rub(slot, maskSprite);
}
