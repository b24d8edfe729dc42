/*
 * Builds one animated scene from pictures computed in memory: a stretched backdrop, pulsing discs,
 * a sliding disc and a veil that a brush wears holes into. The two helpers fill RGBA buffers and
 * turn them into textures, and createEngineShowcaseScene() places the sprites by fractions of the
 * window size. Once it has returned, repeating actions drive all the movement. The brush and its
 * step counter are kept by the callback that the veil's action runs.
 */
#include "examples/EngineShowcase.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace examples {

namespace {

// A soft disc: colour at full strength in the middle, alpha falling to the rim.
mk::Texture2D* makeDisc(int size, mk::Color3B colour, float hardness) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size) * 4);
    float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Half a pixel is added to measure from pixel centres, which makes the disc symmetric;
            // dx and dy run from about -1 to 1.
            float dx = (static_cast<float>(x) + 0.5f - r) / r;
            float dy = (static_cast<float>(y) + 0.5f - r) / r;
            float d = std::sqrt(dx * dx + dy * dy);
            // `hardness` is the share of the radius that stays opaque, and must be below 1. With
            // 0.7, alpha is 1 up to d = 0.7, one half at 0.85 and 0 at the rim.
            float a = std::clamp((1.0f - d) / (1.0f - hardness), 0.0f, 1.0f);
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * size + x) * 4];
            // Brightness runs from about 1.25 in the first row to 0.75 in the last, so a channel
            // of 240 can reach 300 and needs the cap at 255.
            float shade = 1.0f - 0.25f * dy;
            p[0] = static_cast<std::uint8_t>(std::min(255.0f, colour.r * shade));
            p[1] = static_cast<std::uint8_t>(std::min(255.0f, colour.g * shade));
            p[2] = static_cast<std::uint8_t>(std::min(255.0f, colour.b * shade));
            p[3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    return mk::Texture2D::createWithRGBA(size, size, rgba.data());
}

// A vertical pink-to-lilac gradient with soft diagonal stripes.
mk::Texture2D* makeBackdrop(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y) {
        // The max() avoids dividing by zero for a picture one row high.
        float t = static_cast<float>(y) / static_cast<float>(std::max(1, h - 1));
        for (int x = 0; x < w; ++x) {
            // x + y is constant along a diagonal, so the bands run slantwise: sums 0 to 47 are
            // bright, 48 to 95 slightly darker.
            float stripe = ((x + y) / 48) % 2 ? 0.96f : 1.0f;
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * w + x) * 4];
            // The three colour channels stay between 153 and 250, so the casts need no clamp.
            p[0] = static_cast<std::uint8_t>((250 - 60 * t) * stripe);
            p[1] = static_cast<std::uint8_t>((200 - 40 * t) * stripe);
            p[2] = static_cast<std::uint8_t>((220 + 20 * t) * stripe);
            p[3] = 255;
        }
    }
    return mk::Texture2D::createWithRGBA(w, h, rgba.data());
}

} // namespace

mk::Scene* createEngineShowcaseScene() {
    mk::Size win = mk::Director::getInstance()->getWinSize();
    mk::Scene* scene = mk::Scene::create();
    mk::Layer* layer = mk::Layer::create();
    scene->addChild(layer);

    mk::Sprite* back = mk::Sprite::createWithTexture(makeBackdrop(256, 256));
    back->setPosition(win.width * 0.5f, win.height * 0.5f);
    // The picture is 256 pixels square, and separate scales stretch it to the window's shape.
    back->setScaleX(win.width / 256.0f);
    back->setScaleY(win.height / 256.0f);
    layer->addChild(back, -1);

    // Three discs orbit and pulse.
    const mk::Color3B colours[] = {{240, 90, 150}, {120, 200, 240}, {250, 210, 90}};
    for (int i = 0; i < 3; ++i) {
        mk::Sprite* disc = mk::Sprite::createWithTexture(makeDisc(128, colours[i], 0.7f));
        disc->setPosition(win.width * (0.25f + 0.25f * static_cast<float>(i)), win.height * 0.78f);
        // Scale 1 belongs to a window 768 wide; one 1536 wide doubles the discs.
        float s = win.width / 768.0f;
        disc->setScale(s);
        // Each half of the pulse lasts 0.6, 0.8 or 1.0 seconds, so the discs drift out of step.
        // Ending at `s` lets the round repeat without a jump.
        disc->runAction(mk::RepeatForever::create(mk::Sequence::create(
            {mk::ScaleTo::create(0.6f + 0.2f * static_cast<float>(i), s * 1.3f),
             mk::ScaleTo::create(0.6f + 0.2f * static_cast<float>(i), s)})));
        layer->addChild(disc, 1);
    }
    mk::Sprite* spinner = mk::Sprite::createWithTexture(makeDisc(96, {255, 255, 255}, 0.2f));
    // The disc is drawn white so that the tint alone gives it its hue.
    spinner->setColor({180, 120, 240});
    spinner->setPosition(win.width * 0.5f, win.height * 0.55f);
    spinner->setScale(win.width / 768.0f);
    // The second move undoes the first, so the disc does not wander off over many rounds.
    spinner->runAction(mk::RepeatForever::create(
        mk::Sequence::create({mk::MoveBy::create(1.0f, {win.width * 0.3f, 0}),
                              mk::MoveBy::create(1.0f, {-win.width * 0.3f, 0})})));
    layer->addChild(spinner, 2);

    // A render texture: a dark veil with holes rubbed out by a brush, shown
    // over the backdrop in the lower third.
    int rtW = static_cast<int>(win.width * 0.8f);
    int rtH = static_cast<int>(win.height * 0.25f);
    mk::RenderTexture* veil = mk::RenderTexture::create(rtW, rtH);
    if (veil) {
        veil->setPosition(win.width * 0.5f, win.height * 0.22f);
        // The veil starts fully opaque; the brush can only lower its alpha from here.
        veil->beginWithClear(0.25f, 0.1f, 0.3f, 1.0f);
        veil->end();
        mk::Sprite* brush = mk::Sprite::createWithTexture(makeDisc(64, {255, 255, 255}, 0.3f));
        // Multiplies what is there by one minus the brush's alpha: alpha 1 leaves nothing, 0.5
        // leaves half.
        brush->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
        layer->addChild(veil, 3);
        // Shared, so that copies of the callback advance the same count.
        auto step = std::make_shared<float>(0.0f);
        // The action keeps the brush alive for as long as the veil runs it.
        mk::RefPtr<mk::Sprite> keep(brush);
        // The veil is captured as a plain pointer because its own action runs this callback; a
        // counted reference would let it keep itself alive.
        auto rub = [veil, brush = keep, rtW, rtH, step](mk::Node*) {
            float n = *step += 1;
            // The brush moves 9 pixels a step and starts again at the left edge: with a width of
            // 614, step 68 is at 612 and step 69 at 7. The sine keeps y between 0.15 and 0.85 of
            // the height.
            float x = std::fmod(n * 9.0f, static_cast<float>(rtW));
            float y = static_cast<float>(rtH) * (0.5f + 0.35f * std::sin(n * 0.15f));
            brush->setPosition(x, y);
            veil->begin();
            // The blend would darken the colours as well, so only alpha is written. The full mask
            // must be back before anything else is drawn, or that would lose its colours.
            mk::Renderer::current().setColorMask(false, false, false, true);
            brush->visit();
            mk::Renderer::current().setColorMask(true, true, true, true);
            veil->end();
        };
        veil->runAction(mk::RepeatForever::create(mk::Sequence::create(
            {mk::DelayTime::create(1.0f / 30.0f), mk::CallFuncN::create(rub)})));
    }
    return scene;
}

} // namespace examples
