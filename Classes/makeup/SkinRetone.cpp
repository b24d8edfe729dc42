#include "makeup/SkinRetone.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How far (per channel, 0-255) a pixel must be from the old skin for the
// colour on it to hide the skin whole: a colour this far from the skin laid at
// full strength.
constexpr int kCoveringDistance = 110;

} // namespace

void retonePixels(std::vector<std::uint8_t>& pixels, const std::vector<std::uint8_t>& before,
                  const std::vector<std::uint8_t>& after) {
    if (pixels.size() != before.size() || pixels.size() != after.size()) return;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const std::uint8_t* o = &before[i];
        const std::uint8_t* n = &after[i];
        if (o[0] == n[0] && o[1] == n[1] && o[2] == n[2]) continue; // no skin here
        std::uint8_t* p = &pixels[i];
        int distance = 0;
        for (int c = 0; c < 3; ++c)
            distance = std::max(distance, std::abs(int(p[c]) - int(o[c])));
        // A colour laid with strength a over the skin moves the pixel a times
        // its distance from the skin: the skin still shows 1 - a of itself.
        const int shows = std::max(0, kCoveringDistance - distance);
        if (shows == 0) continue;
        for (int c = 0; c < 3; ++c) {
            const int v = int(p[c]) + (int(n[c]) - int(o[c])) * shows / kCoveringDistance;
            p[c] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
        }
    }
}

void retoneTarget(mk::RenderTexture* target, const std::vector<std::uint8_t>& before,
                  const std::vector<std::uint8_t>& after) {
    if (!target) return;
    std::vector<std::uint8_t> pixels = target->readPixels();
    if (pixels.size() != before.size()) {
        mk::log("makeUp: a target of another size keeps its skin");
        return;
    }
    retonePixels(pixels, before, after);
    // Uploaded opaque, so that every pixel is drawn; the target keeps its own
    // alpha through the colour mask.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    const int w = target->pixelsWide();
    const int h = target->pixelsHigh();
    mk::Texture2D* texture = mk::Texture2D::createWithRGBA(w, h, pixels.data());
    mk::Sprite* copy = texture ? mk::Sprite::createWithTexture(texture) : nullptr;
    if (!copy) {
        mk::log("makeUp: no picture for the new skin; a target keeps the old one");
        return;
    }
    copy->setBlendFunc({GL_ONE, GL_ZERO});
    copy->setPosition(0.5f * static_cast<float>(w), 0.5f * static_cast<float>(h));
    target->begin();
    mk::Renderer::current().setColorMask(true, true, true, false);
    copy->visit();
    mk::Renderer::current().setColorMask(true, true, true, true);
    target->end();
}
