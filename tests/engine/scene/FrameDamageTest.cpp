// Frames redraw only what changed: an idle frame draws nothing, a change draws
// little, and the window always equals the same frame drawn whole.
#include "SceneTestSupport.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/PixelAssertions.h"

#include <functional>
#include <string>

namespace mk::test {
namespace {

constexpr int kW = 256;
constexpr int kH = 256;
constexpr long long kWindow = static_cast<long long>(kW) * kH;

// A backdrop, two overlapping squares and a render texture showing a stroke.
struct Stage {
    Scene* scene = nullptr;
    Sprite* a = nullptr;
    Sprite* b = nullptr;
    Node* group = nullptr;
    RenderTexture* canvas = nullptr;

    explicit Stage(HeadlessEngine& engine) {
        scene = engine.runEmptyScene();
        scene->addChild(LayerColor::create({40, 60, 80, 255}, kW, kH));
        group = Node::create();
        group->setPosition(20, 20);
        scene->addChild(group);
        a = solidSprite(32, 32, kRed);
        a->setPosition(40, 40);
        group->addChild(a);
        b = solidSprite(32, 32, {0, 0, 255, 128});
        b->setPosition(56, 56);
        group->addChild(b);
        canvas = RenderTexture::create(64, 64);
        canvas->setPosition(180, 180);
        scene->addChild(canvas);
    }
};

// A scene of a backdrop under a window-sized render texture, which it gives back.
RenderTexture* windowSizedCanvas(HeadlessEngine& engine) {
    Scene* scene = engine.runEmptyScene();
    scene->addChild(LayerColor::create({40, 60, 80, 255}, kW, kH));
    RenderTexture* canvas = RenderTexture::create(kW, kH);
    canvas->setPosition(kW / 2.0f, kH / 2.0f);
    scene->addChild(canvas);
    return canvas;
}

// One dab of `brush` into `canvas`, centred at (x, y) of the canvas.
void dab(RenderTexture* canvas, Sprite* brush, float x, float y) {
    brush->setPosition(x, y);
    canvas->begin();
    brush->visit();
    canvas->end();
}

// The frame as drawn now, and the same frame drawn whole.
void expectSameAsWholeRedraw(HeadlessEngine& engine, const char* what) {
    const Capture tracked = engine.capture();
    Director::getInstance()->setDamageTracking(false);
    engine.step(1);
    const Capture whole = engine.capture();
    Director::getInstance()->setDamageTracking(true);
    ASSERT_EQ(tracked.rgba.size(), whole.rgba.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < whole.rgba.size(); ++i)
        if (tracked.rgba[i] != whole.rgba[i]) ++differ;
    EXPECT_EQ(differ, 0u) << what << ": bytes that differ from the whole redraw";
}

TEST(FrameDamage, AnIdleFrameDrawsNothingAndKeepsTheWindow) {
    HeadlessEngine engine(kW, kH);
    ASSERT_TRUE(engine.ok());
    Stage stage(engine);
    engine.step(1);
    EXPECT_EQ(Director::getInstance()->getLastDrawnPixels(), kWindow) << "the first frame is whole";
    const Capture before = engine.capture();
    engine.step(3);
    EXPECT_EQ(Director::getInstance()->getLastDrawnPixels(), 0);
    EXPECT_EQ(engine.capture().rgba, before.rgba);
    EXPECT_TRUE(colourNear(engine.pixel(50, 50), kRed, 2));
}

struct ChangeCase {
    const char* what;
    std::function<void(Stage&)> change;
};

TEST(FrameDamage, EachChangeRedrawsLittleAndEqualsTheWholeRedraw) {
    const ChangeCase cases[] = {
        {"move", [](Stage& s) { s.a->setPosition(100, 30); }},
        {"move the parent", [](Stage& s) { s.group->setPosition(60, 10); }},
        {"scale", [](Stage& s) { s.b->setScale(1.5f); }},
        {"rotate", [](Stage& s) { s.a->setRotation(30); }},
        {"tint",
         [](Stage& s) {
             s.a->setColor({0, 255, 0});
         }},
        {"opacity", [](Stage& s) { s.b->setOpacity(40); }},
        {"hide", [](Stage& s) { s.a->setVisible(false); }},
        {"remove", [](Stage& s) { s.b->removeFromParent(); }},
        {"add",
         [](Stage& s) {
             Sprite* c = solidSprite(16, 16, kYellow);
             c->setPosition(120, 120);
             s.scene->addChild(c);
         }},
        {"reorder", [](Stage& s) { s.group->reorderChild(s.a, 5); }},
        {"picture part", [](Stage& s) { s.a->setTextureRect(Rect(0, 0, 10, 20)); }},
        {"draw into the shown render texture",
         [](Stage& s) { dab(s.canvas, solidSprite(8, 8, kWhite), 20, 30); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine engine(kW, kH);
        ASSERT_TRUE(engine.ok());
        Stage stage(engine);
        engine.step(2);
        const Capture before = engine.capture();
        c.change(stage);
        engine.step(1);
        const long long drawn = Director::getInstance()->getLastDrawnPixels();
        EXPECT_GT(drawn, 0);
        EXPECT_LT(drawn, kWindow / 4);
        EXPECT_NE(engine.capture().rgba, before.rgba) << "the change shows";
        expectSameAsWholeRedraw(engine, c.what);
    }
}

// A finger rubbing into a window-sized picture changes only where it passes.
TEST(FrameDamage, ABrushInAWindowSizedRenderTextureRedrawsOnlyItsStroke) {
    HeadlessEngine engine(kW, kH);
    ASSERT_TRUE(engine.ok());
    RenderTexture* canvas = windowSizedCanvas(engine);
    RefPtr<Sprite> brush = solidSprite(8, 8, kWhite);
    engine.step(2);
    for (int stroke = 0; stroke < 3; ++stroke) {
        SCOPED_TRACE(stroke);
        dab(canvas, brush, 60.0f + 30.0f * static_cast<float>(stroke), 100);
        engine.step(1);
        const long long drawn = Director::getInstance()->getLastDrawnPixels();
        EXPECT_GT(drawn, 0);
        EXPECT_LT(drawn, kWindow / 100);
        EXPECT_TRUE(colourNear(engine.pixel(60 + 30 * stroke, 100), kWhite, 2));
        expectSameAsWholeRedraw(engine, "brush");
        engine.step(1); // whole again, the first frame tracked after the whole redraw
    }
}

// A window-sized picture shown only as far as it is painted: as the painted
// part grows, a frame redraws the strip it grew by and the new stroke, not
// the whole part shown.
struct ShownPartCase {
    const char* what;
    Rect from, to;    // window pixels shown before and after
    long long atMost; // window pixels the frame may redraw
};

TEST(FrameDamage, ShowingMoreOfAWindowSizedPictureRedrawsOnlyWhatItGrewBy) {
    const ShownPartCase cases[] = {
        {"grows right", Rect(20, 30, 150, 160), Rect(20, 30, 170, 160), kWindow / 12},
        {"grows up", Rect(20, 30, 150, 160), Rect(20, 30, 150, 180), kWindow / 12},
        {"grows down and left", Rect(40, 50, 150, 160), Rect(20, 30, 170, 180), kWindow / 4},
        {"shrinks", Rect(20, 30, 150, 160), Rect(20, 30, 130, 160), kWindow / 12},
        // The same size of part, of other texels: all of it shows other pixels.
        {"another part in the same place", Rect(20, 30, 150, 160), Rect(30, 30, 150, 160), kWindow},
    };
    for (const ShownPartCase& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine engine(kW, kH);
        ASSERT_TRUE(engine.ok());
        RenderTexture* canvas = windowSizedCanvas(engine);
        // Stripes, so that a texel shown in the wrong place shows.
        canvas->beginWithClear(0.9f, 0.8f, 0.1f, 1);
        for (int x = 0; x < kW; x += 8) {
            Sprite* stripe = solidSprite(3, kH, {200, 30, 90, 255});
            stripe->setPosition(static_cast<float>(x), kH / 2.0f);
            stripe->visit();
        }
        canvas->end();
        Sprite* display = canvas->getSprite();
        const bool sameTexels = std::string(c.what) != "another part in the same place";
        auto show = [&](const Rect& r, const Rect& at) {
            display->setTextureRect(r);
            display->setPosition(at.midX(), at.midY());
        };
        show(c.from, c.from);
        engine.step(2);
        const Capture before = engine.capture();
        // A stroke painted where the part grows, as a finger rubs there.
        RefPtr<Sprite> brush = solidSprite(8, 8, kWhite);
        dab(canvas, brush, c.to.midX(), c.to.midY());
        show(c.to, sameTexels ? c.to : c.from);
        engine.step(1);
        const long long drawn = Director::getInstance()->getLastDrawnPixels();
        EXPECT_GT(drawn, 0);
        EXPECT_LE(drawn, c.atMost);
        EXPECT_NE(engine.capture().rgba, before.rgba) << "the change shows";
        expectSameAsWholeRedraw(engine, c.what);
    }
}

// Two changes that cross, a thin tall one and a box: each is redrawn, not
// the box around both.
TEST(FrameDamage, AThinChangeAcrossABoxRedrawsThemApart) {
    HeadlessEngine engine(kW, kH);
    ASSERT_TRUE(engine.ok());
    Stage stage(engine);
    Sprite* strip = solidSprite(4, 200, kYellow);
    strip->setPosition(128, 120);
    stage.scene->addChild(strip);
    Sprite* box = solidSprite(60, 40, kWhite);
    box->setPosition(128, 120);
    stage.scene->addChild(box);
    engine.step(2);
    strip->setColor({0, 255, 0});
    box->setColor({255, 0, 255});
    engine.step(1);
    const long long drawn = Director::getInstance()->getLastDrawnPixels();
    // Each with a pixel or two to spare all round; the box around both is 62 x 202.
    EXPECT_GT(drawn, 60 * 40);
    EXPECT_LE(drawn, 8 * 204 + 64 * 44);
    EXPECT_TRUE(colourNear(engine.pixel(128, 210), {0, 255, 0, 255}, 2));
    EXPECT_TRUE(colourNear(engine.pixel(150, 120), {255, 0, 255, 255}, 2));
    expectSameAsWholeRedraw(engine, "strip and box");
}

// A render texture shows only what was drawn into it: when that shrinks (a
// clear), what it showed before is redrawn too.
TEST(FrameDamage, ARenderTextureClearedAfterAStrokeRedrawsWhereTheStrokeWas) {
    HeadlessEngine engine(kW, kH);
    ASSERT_TRUE(engine.ok());
    RenderTexture* canvas = windowSizedCanvas(engine);
    RefPtr<Sprite> brush = solidSprite(8, 8, kWhite);
    dab(canvas, brush, 60, 100);
    engine.step(2);
    EXPECT_TRUE(colourNear(engine.pixel(60, 100), kWhite, 2));
    canvas->clear(0, 0, 0, 0);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(60, 100), {40, 60, 80, 255}, 2)) << "the stroke is gone";
    expectSameAsWholeRedraw(engine, "cleared");
}

TEST(FrameDamage, DrawingOverTheWindowOutsideAFrameRedrawsItWhole) {
    HeadlessEngine engine(kW, kH);
    ASSERT_TRUE(engine.ok());
    Stage stage(engine);
    engine.step(2);
    engine.renderer().beginFrame(kW, kH); // clears the window to black
    engine.renderer().endFrame();
    engine.step(1);
    EXPECT_EQ(Director::getInstance()->getLastDrawnPixels(), kWindow);
    EXPECT_TRUE(colourNear(engine.pixel(5, 5), {40, 60, 80, 255}, 2));
}

TEST(FrameDamage, WithoutTrackingEveryFrameIsWhole) {
    HeadlessEngine engine(kW, kH);
    ASSERT_TRUE(engine.ok());
    Stage stage(engine);
    Director::getInstance()->setDamageTracking(false);
    engine.step(3);
    EXPECT_EQ(Director::getInstance()->getLastDrawnPixels(), kWindow);
    Director::getInstance()->setDamageTracking(true);
}

} // namespace
} // namespace mk::test
