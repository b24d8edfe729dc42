/*
 * Paints a face, a clay mask and pimples pixel by pixel, all from one FaceGeometry in window
 * coordinates, so they line up without offsets. MaskShowcaseLayer::init() sets up both compositors
 * with the same order of calls: create, mask(), setMask(), setObject(), maskWithoutClear(), and
 * only then hides the source picture. The start of a touch picks one compositor, and rubAt() then
 * moves that one's mask sprite and redraws it for each point of the stroke.
 */
#include "examples/MaskShowcase.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/input/InputLayer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "masks/CCMask.h"
#include "masks/CCMaskSpa.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace examples {

namespace {

// Colour channels run from 0 to 255 but alpha from 0 to 1; paint() does the conversion to bytes.
struct Rgba {
    float r, g, b, a;
};

// A window-sized picture from a function of window coordinates (origin
// bottom left), stored top row first as textures are.
mk::Sprite* paint(int w, int h, const std::function<Rgba(float x, float y)>& colourAt) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int row = 0; row < h; ++row) {
        // Row 0 is the top of the picture: with h = 100 it gets y = 99.5, and the last row gets
        // 0.5. The half samples the pixel's centre.
        const float y = static_cast<float>(h - 1 - row) + 0.5f;
        for (int col = 0; col < w; ++col) {
            const Rgba c = colourAt(static_cast<float>(col) + 0.5f, y);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * w + col) * 4];
            // Clamped before the cast, because converting a float outside the byte's range is
            // undefined.
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 255.0f));
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 255.0f));
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 255.0f));
            p[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f);
        }
    }
    mk::Sprite* s = mk::Sprite::createWithTexture(mk::Texture2D::createWithRGBA(w, h, rgba.data()));
    // Centred at half its size, the picture has its corner on the window's origin, so a point has
    // the same coordinates in both.
    if (s) s->setPosition(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    return s;
}

// Blends alpha along with the colours: t = 0 gives `a` and 1 gives `b`. It does not clamp `t`; the
// callers keep it within 0 to 1.
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Where a point lies in an ellipse: 0 at the centre, 1 on the rim.
float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return std::sqrt(dx * dx + dy * dy);
}

// 1 inside, 0 outside, a soft rim `soft` wide (in ellipse units).
float inside(float d, float soft) {
    // The soft rim lies within the shape: with `soft` 0.02 the value is 1 up to d = 0.98, one half
    // at 0.99 and 0 from 1 on. `soft` must not be zero.
    return std::clamp((1.0f - d) / soft, 0.0f, 1.0f);
}

// The proportions shared by the three pictures. Changing one here moves the face, the clay and the
// spots together.
struct FaceGeometry {
    float w, h, cx, cy, rx, ry;
    explicit FaceGeometry(mk::Size win)
        : w(win.width), h(win.height), cx(win.width * 0.5f), cy(win.height * 0.47f),
          rx(win.width * 0.27f), ry(win.height * 0.25f) {}
    float face(float x, float y) const { return ellipse(x, y, cx, cy, rx, ry); }
    // `side` is -1 for the eye on the left of the window and 1 for the right; y grows upwards, so
    // the eyes sit above the centre.
    float eye(float x, float y, float side) const {
        return ellipse(x, y, cx + side * rx * 0.42f, cy + ry * 0.18f, rx * 0.17f, ry * 0.075f);
    }
};

// Backdrop, hair, face, eyes, lips: opaque everywhere, as a capture must be.
mk::Sprite* paintFace(const FaceGeometry& g) {
    // Capturing by reference is enough, since paint() calls the function only before it returns.
    return paint(static_cast<int>(g.w), static_cast<int>(g.h), [&g](float x, float y) {
        const float t = y / g.h;
        const bool stripe = static_cast<int>((x + y) / (g.w / 16)) % 2 == 0;
        Rgba c{250 - 50 * t, 205 - 35 * t, 225 + 20 * t, 1};
        if (stripe) c = mix(c, {255, 255, 255, 1}, 0.12f);
        const float hair = ellipse(x, y, g.cx, g.cy + g.ry * 0.22f, g.rx * 1.2f, g.ry * 1.08f);
        // Rises from 0 at 0.45 ry below the face's centre to 1 at 0.2 ry below it, so the hair
        // fades out downwards.
        const float fall = std::clamp((y - (g.cy - g.ry * 0.45f)) / (g.ry * 0.25f), 0.f, 1.f);
        c = mix(c, {110, 64, 40, 1}, inside(hair, 0.02f) * fall);
        const float face = g.face(x, y);
        // Squaring keeps the middle light and gathers the darker tone near the rim: halfway out,
        // only a quarter of it is mixed in.
        Rgba skin = mix({255, 222, 196, 1}, {240, 190, 165, 1}, std::clamp(face * face, 0.f, 1.f));
        // Later mixes cover earlier ones, so the order is cheek, white of the eye with iris and
        // pupil, then the lips after the loop.
        for (float side : {-1.0f, 1.0f}) {
            const float cheek = ellipse(x, y, g.cx + side * g.rx * 0.5f, g.cy - g.ry * 0.22f,
                                        g.rx * 0.2f, g.ry * 0.12f);
            skin = mix(skin, {245, 160, 160, 1}, 0.35f * inside(cheek, 0.8f));
            const float eye = g.eye(x, y, side);
            Rgba eyeColour = {255, 255, 255, 1};
            const float iris = ellipse(x, y, g.cx + side * g.rx * 0.42f, g.cy + g.ry * 0.18f,
                                       g.rx * 0.07f, g.ry * 0.065f);
            eyeColour = mix(eyeColour, {70, 110, 60, 1}, inside(iris, 0.15f));
            // Scaling the distance by 2.2 makes the pupil end at about 0.45 of the iris's radius.
            eyeColour = mix(eyeColour, {20, 20, 20, 1}, inside(iris * 2.2f, 0.3f));
            skin = mix(skin, eyeColour, inside(eye, 0.08f));
        }
        const float lips = ellipse(x, y, g.cx, g.cy - g.ry * 0.52f, g.rx * 0.3f, g.ry * 0.085f);
        skin = mix(skin, {205, 70, 100, 1}, inside(lips, 0.15f));
        // The skin is computed for every pixel and cut to the face only here. Each colour mixed in
        // has alpha 1, so the result stays opaque.
        return mix(c, skin, inside(face, 0.015f));
    });
}

// A bubbly green clay over the upper face, keeping the eyes free.
mk::Sprite* paintClay(const FaceGeometry& g) {
    return paint(static_cast<int>(g.w), static_cast<int>(g.h), [&g](float x, float y) {
        const float cell = g.w / 24;
        // Every other row of cells is shifted by half a cell, like bricks: in a window 768 wide a
        // cell is 32, and at y = 40 x moves by 16.
        const float bx = std::fmod(x + (static_cast<int>(y / cell) % 2) * cell * 0.5f, cell);
        const float by = std::fmod(y, cell);
        const float bubble = std::hypot(bx - cell * 0.5f, by - cell * 0.5f) / (cell * 0.28f);
        Rgba c = mix({130, 205, 160, 0.93f}, {215, 245, 225, 0.97f}, inside(bubble, 0.4f));
        // Two limits multiply: the face's outline, and a ramp over 12 pixels that starts just
        // below the face's centre and leaves the lower part bare.
        float a =
            inside(g.face(x, y), 0.04f) * std::clamp((y - (g.cy - g.ry * 0.05f)) / 12, 0.f, 1.f);
        // Dividing by 1.35 widens the holes: the clay is fully gone out to about 1.2 eye radii and
        // back in full strength at 1.35.
        for (float side : {-1.0f, 1.0f})
            a *= 1 - inside(g.eye(x, y, side) / 1.35f, 0.1f);
        c.a *= a;
        return c;
    });
}

// Red spots with pale heads over the cheeks and chin; transparent elsewhere.
mk::Sprite* paintPimples(const FaceGeometry& g) {
    struct Spot {
        float x, y; // in face radii from the centre
    };
    // Negative x is left of the centre and negative y below it: -0.62 lies 62 percent of the way
    // to the face's left edge.
    static const Spot spots[] = {
        {-0.62f, -0.12f}, {-0.48f, -0.3f},  {-0.7f, -0.36f}, {-0.35f, -0.16f}, {0.6f, -0.1f},
        {0.45f, -0.34f},  {0.72f, -0.3f},   {0.33f, -0.2f},  {-0.12f, -0.78f}, {0.15f, -0.82f},
        {0.02f, -0.7f},   {-0.55f, -0.52f}, {0.55f, -0.55f}};
    const float radius = g.w * 0.014f;
    return paint(static_cast<int>(g.w), static_cast<int>(g.h), [&](float x, float y) {
        Rgba c{0, 0, 0, 0};
        for (const Spot& s : spots) {
            const float d = std::hypot(x - (g.cx + s.x * g.rx), y - (g.cy + s.y * g.ry)) / radius;
            if (d >= 1) continue;
            // The pale head is full up to about 0.14 of the spot's radius and gone by 0.29.
            Rgba spot = mix({200, 40, 50, 1}, {255, 235, 200, 1}, inside(d * 3.5f, 0.5f));
            spot.a = inside(d, 0.35f);
            // Where spots overlap the more opaque one wins outright, so their colours do not add
            // up.
            if (spot.a > c.a) c = spot;
        }
        return c;
    });
}

mk::Sprite* makeBrush(float scale) {
    // The game's brush; a soft disc of the same size if it is not there.
    mk::Sprite* brush = mk::Sprite::create("bar.png");
    if (!brush) {
        constexpr int kSide = 64;
        // Filled with 255 for opaque white; the loops below rewrite only the alpha.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide * kSide) * 4, 255);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - kSide / 2.0f,
                                           static_cast<float>(y) + 0.5f - kSide / 2.0f) /
                                (kSide / 2.0f);
                rgba[(static_cast<std::size_t>(y) * kSide + x) * 4 + 3] =
                    static_cast<std::uint8_t>(inside(d, 0.6f) * 255);
            }
        brush =
            mk::Sprite::createWithTexture(mk::Texture2D::createWithRGBA(kSide, kSide, rgba.data()));
    }
    brush->setScale(scale);
    return brush;
}

// The compositors are children of this layer and are held as plain pointers; the pimples are in no
// scene, so they need a counted reference.
class MaskShowcaseLayer : public mk::InputLayer {
public:
    static MaskShowcaseLayer* create() { return mk::create<MaskShowcaseLayer>(); }

    bool init() override {
        if (!InputLayer::init()) return false;
        const mk::Size win = mk::Director::getInstance()->getWinSize();
        const FaceGeometry g(win);
        // The step is 20 at a window width of 768 and 10 at 384. It never falls below 1, since
        // ccTouchesMoved() divides by it.
        m_step = std::max(1.0f, std::floor(20.0f * win.width / 768.0f));
        const float scale = win.width / 768.0f;

        // The face layer holds the face; the clay goes onto it before the
        // captures, as the screens lay a new picture on their face layer.
        mk::Layer* face = mk::Layer::create();
        addChild(face, 0);
        face->addChild(paintFace(g), 0);
        mk::Sprite* clay = paintClay(g);
        face->addChild(clay, 1);

        mk::Sprite* clayBrush = makeBrush(scale);
        m_reveal = CCMask::createMaskForObject(face, clayBrush);
        // init() fails if a compositor cannot be made, so the touch handlers need no null checks.
        if (!m_reveal) return false;
        addChild(m_reveal, 1);
        m_reveal->mask();
        m_reveal->setMask(clayBrush);
        m_reveal->setObject(clay);
        m_reveal->maskWithoutClear();
        // Hidden last, after the calls that take the clay in; from here on it shows only where it
        // is rubbed in.
        clay->setVisible(false);

        // The pimples are not in the scene; only the compositor shows them.
        m_pimples = paintPimples(g);
        mk::Sprite* catcher = makeBrush(scale);
        m_erase = CCMaskSpa::createMaskForObject(m_pimples, catcher);
        if (!m_erase) return false;
        addChild(m_erase, 2);
        m_erase->mask();
        m_erase->setMask(catcher);
        m_erase->setObject(m_pimples);
        m_erase->maskWithoutClear();
        m_pimples->setVisible(false);

        m_half = win.height * 0.5f;
        setTouchEnabled(true);
        return true;
    }

    void ccTouchesBegan(const mk::TouchSet& touches) override {
        if (touches.empty()) return;
        const mk::Vec2 p = touches.front()->getLocation();
        // Decided once per stroke, so a finger that crosses the middle goes on with the compositor
        // it began with.
        m_revealing = p.y >= m_half;
        m_last = p;
        // Rubbing at once makes a plain tap leave a mark.
        rubAt(p);
    }

    void ccTouchesMoved(const mk::TouchSet& touches) override {
        if (touches.empty()) return;
        const mk::Vec2 p = touches.front()->getLocation();
        // Points at most one step apart along the larger axis of the move.
        const float span = std::max(std::fabs(p.x - m_last.x), std::fabs(p.y - m_last.y));
        // A move of (30, 50) with a step of 20 gives ceil(2.5) = 3 points, about 16.7 apart in y.
        // At least one point avoids dividing by zero when the finger has not moved.
        const int points = std::max(1, static_cast<int>(std::ceil(span / m_step)));
        // Starts at 1 because the previous event already rubbed m_last; the last point, with t =
        // 1, is the finger's position.
        for (int i = 1; i <= points; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(points);
            rubAt({m_last.x + (p.x - m_last.x) * t, m_last.y + (p.y - m_last.y) * t});
        }
        m_last = p;
    }

private:
    // The constructor is private, so the creation helper needs access to it.
    friend struct mk::detail::Creator;
    MaskShowcaseLayer() = default;

    // The sprite is moved before the redraw, so that the stamp lands at `p`.
    void rubAt(mk::Vec2 p) {
        if (m_revealing) {
            m_reveal->maskSprite()->setPosition(p);
            m_reveal->reDrawMask();
        } else {
            m_erase->maskSprite()->setPosition(p);
            m_erase->reDrawMask();
        }
    }

    CCMask* m_reveal = nullptr;
    CCMaskSpa* m_erase = nullptr;
    mk::RefPtr<mk::Sprite> m_pimples;
    float m_step = 20;
    float m_half = 0;
    bool m_revealing = true;
    mk::Vec2 m_last;
};

} // namespace

mk::Scene* createMaskShowcaseScene() {
    mk::Scene* scene = mk::Scene::create();
    // When the layer cannot be created the scene is still returned, only empty.
    if (MaskShowcaseLayer* layer = MaskShowcaseLayer::create()) scene->addChild(layer);
    return scene;
}

} // namespace examples
