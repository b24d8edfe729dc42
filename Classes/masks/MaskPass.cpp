#include "masks/MaskPass.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace maskpass {

namespace {

// Colour writes limited to alpha while the brush is drawn, so only the
// target's alpha changes; all channels again straight after.
void drawBrush(mk::Sprite* brush) {
    mk::Renderer& renderer = mk::Renderer::current();
    renderer.setColorMask(false, false, false, true);
    if (brush) brush->visit();
    renderer.setColorMask(true, true, true, true);
}

} // namespace

mk::RenderTexture* makeTarget(float width, float height, const mk::BlendFunc& display) {
    mk::RenderTexture* target =
        mk::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    if (!target) {
        mk::log("mask: cannot make a %g x %g target", static_cast<double>(width),
                static_cast<double>(height));
        return nullptr;
    }
    target->getSprite()->setBlendFunc(display);
    target->setPosition(width * 0.5f, height * 0.5f);
    return target;
}

void capture(mk::RenderTexture* target, const mk::Color4F* clear, mk::Node* object,
             mk::Sprite* brush, bool straight) {
    if (clear)
        target->beginWithClear(clear->r, clear->g, clear->b, clear->a);
    else
        target->begin();
    // Blended over the target, a soft pixel would land premultiplied (colour
    // times alpha) and show darker still when the target is shown.
    auto* sprite = straight ? dynamic_cast<mk::Sprite*>(object) : nullptr;
    const mk::BlendFunc kept = sprite ? sprite->getBlendFunc() : mk::BlendFunc::normal();
    if (sprite) sprite->setBlendFunc({GL_ONE, GL_ZERO});
    if (object) object->visit();
    if (sprite) sprite->setBlendFunc(kept);
    drawBrush(brush);
    target->end();
}

void rub(mk::RenderTexture* target, mk::Sprite* brush) {
    target->begin();
    drawBrush(brush);
    target->end();
}

void rubAt(mk::RenderTexture* target, mk::Sprite* brush, const std::vector<mk::Vec2>& points) {
    if (!brush || points.empty()) return;
    target->begin();
    mk::Renderer& renderer = mk::Renderer::current();
    renderer.setColorMask(false, false, false, true);
    for (const mk::Vec2& at : points) {
        brush->setPosition(at);
        brush->visit();
    }
    renderer.setColorMask(true, true, true, true);
    target->end();
}

} // namespace maskpass
