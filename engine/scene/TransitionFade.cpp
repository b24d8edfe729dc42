/*
 * Draws one scene at a time under a solid quad whose opacity rises to full at the midpoint and
 * falls again, so the switch between scenes happens while the window is covered.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace mk {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = mk::createWith<TransitionFade>(&TransitionFade::initWithDuration, duration, scene);
    if (t) t->m_fadeColor = color;
    return t;
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToTarget) {
    if (!isVisible()) return;
    const AffineTransform toTarget = nodeToParentTransform().then(parentToTarget);
    const float p = getProgress();
    float cover;
    // Progress 0.25 and 0.75 both give a cover of 0.5, an alpha of 128. At exactly 0.5 the
    // incoming scene is drawn, fully covered.
    if (p < 0.5f) {
        if (Scene* out = getOutScene()) out->visit(renderer, toTarget);
        cover = p * 2;
    } else {
        if (Scene* in = getInScene()) in->visit(renderer, toTarget);
        cover = (1 - p) * 2;
    }
    QuadCommand quad; // no texture: a solid quad over the whole window
    quad.size = getContentSize();
    quad.transform = toTarget;
    quad.color = {m_fadeColor.r, m_fadeColor.g, m_fadeColor.b,
                  static_cast<std::uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255))};
    renderer.drawQuad(quad);
}

} // namespace mk
