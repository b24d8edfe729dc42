// CCMaskSpa on screen: the picture shows as drawn and fades where rubbed;
// places outside it stay clear; setMaksedSprite starts from empty.

#include "MaskTestSupport.h"
#include "tests/support/PixelAssertions.h"

namespace masktest {
namespace {

using mk::RefPtr;
using mk::test::colourNear;
using mk::test::colourNearRGB;

// Each test gets a red screen with a blue picture and a white brush that are not in the scene, so
// blue can reach the screen only through the compositor unless a test adds the picture itself.
class CCMaskSpaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.ok());
        scene = engine.runEmptyScene();
        mk::Sprite* behind = solidSprite(kW, kH, kRed);
        behind->setPosition(kW / 2.0f, kH / 2.0f);
        scene->addChild(behind);
        picture = solidSprite(32, 24, kBlue); // [16, 48) x [12, 36), not in the scene
        picture->setPosition(32, 24);
        brush = solidSprite(16, 16, kWhite);
        // Parks the brush outside the window, so that the captures made while setting up rub
        // nothing away.
        brush->setPosition(-50, -50);
    }

    // The spa's order: create, add at depth 2, mask, setMask, setObject,
    // maskWithoutClear, hide the picture.
    CCMaskSpa* makeCompositor() {
        // The picture is hidden last because the captures have to draw it first; from then on the
        // screen shows only the compositor's target. Returns null if creation fails, so callers
        // assert on it.
        CCMaskSpa* c = CCMaskSpa::createMaskForObject(picture, brush);
        if (!c) return nullptr;
        scene->addChild(c, 2);
        c->mask();
        c->setMask(brush);
        c->setObject(picture);
        c->maskWithoutClear();
        picture->setVisible(false);
        return c;
    }

    // The brush's opacity is the strength of the rub: 255 takes everything in one pass, 128 about
    // half. Both properties must be set before reDrawMask() stamps the brush.
    void rubAt(CCMaskSpa* c, float x, float y, std::uint8_t opacity) {
        brush->setOpacity(opacity);
        brush->setPosition(x, y);
        c->reDrawMask();
    }

    // Declared first so that it is destroyed last, after the picture and brush references below
    // have been let go.
    mk::test::HeadlessEngine engine{kW, kH};
    mk::Scene* scene = nullptr;
    RefPtr<mk::Sprite> picture;
    RefPtr<mk::Sprite> brush;
};

TEST_F(CCMaskSpaTest, ShowsThePictureAsItLookedBefore) {
    picture->setVisible(true);
    scene->addChild(picture, 2);
    engine.step(1);
    const mk::test::Capture before = engine.capture();
    // Takes the drawn picture away, so that the second capture shows the compositor's copy alone;
    // the fixture's reference keeps the sprite alive.
    scene->removeChild(picture);

    ASSERT_NE(makeCompositor(), nullptr);
    engine.step(1);
    const mk::test::Capture after = engine.capture();
    EXPECT_EQ(after.rgba, before.rgba);
}

// A picture with soft edges (a pimple's glow) shows exactly as it was drawn
// once captured: capturing it twice, as the spa does, and showing the target
// must not darken it.
TEST_F(CCMaskSpaTest, ASoftPictureShowsAsItLookedBefore) {
    std::vector<std::uint8_t> px(32 * 24 * 4);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = &px[static_cast<std::size_t>(y * 32 + x) * 4];
            p[0] = 249, p[1] = 196, p[2] = 183;
            // Alpha climbs from 0 to 31 * 8 + 7 = 255, so every strength of edge is tried,
            // including the low ones where rounding shows most.
            p[3] = static_cast<std::uint8_t>(x * 8 + y % 8); // 0 to 255 across
        }
    // Replaces the fixture's blue picture; makeCompositor() then captures this one.
    picture = mk::Sprite::createWithTexture(mk::Texture2D::createWithRGBA(32, 24, px.data()));
    picture->setPosition(32, 24);
    scene->addChild(picture.get(), 2);
    engine.step(1);
    const mk::test::Capture before = engine.capture();
    scene->removeChild(picture.get());

    ASSERT_NE(makeCompositor(), nullptr);
    engine.step(1);
    const mk::test::Capture after = engine.capture();
    int worst = 0;
    for (std::size_t i = 0; i < after.rgba.size(); ++i)
        worst = std::max(worst, std::abs(after.rgba[i] - before.rgba[i]));
    // One level of rounding is allowed. Multiplying by alpha a second time would go far beyond
    // that: at alpha 128 the picture's share would fall from about a half to about a quarter.
    EXPECT_LE(worst, 1) << "the captured picture shows darker or lighter than drawn";
}

// out = target.rgb target.a + screen.rgb (1 - target.a).
TEST_F(CCMaskSpaTest, AnOpaqueBrushErasesFullyAndAHalfBrushHalves) {
    CCMaskSpa* c = makeCompositor();
    ASSERT_NE(c, nullptr);
    mk::RenderTexture* t = targetAtDepth(c, 0);
    rubAt(c, 24, 20, 255); // [16, 32) x [12, 28)
    rubAt(c, 40, 30, 128); // [32, 48) x [22, 38)
    engine.step(1);

    // Rubbing lowers only the target's alpha. The blue stays stored there but has no weight on
    // screen, so the red shows unmixed.
    EXPECT_TRUE(colourNear(targetPixel(t, 24, 20), {0, 0, 255, 0}, 0)) << "colour kept, alpha gone";
    EXPECT_TRUE(colourNearRGB(engine.pixel(24, 20), kRed, 0)) << "vanished completely";
    // 255 * (1 - 128 / 255) leaves alpha 127, so the screen gets 127 of blue and 128 of the red
    // behind.
    EXPECT_TRUE(colourNear(targetPixel(t, 40, 30), {0, 0, 255, 127}, 1));
    EXPECT_TRUE(colourNearRGB(engine.pixel(40, 30), {128, 0, 127, 255}, 1)) << "half strength";
    // Inside the picture but clear of both rubs: right of the first, which ends at x 32, and below
    // the second, which starts at y 22.
    EXPECT_TRUE(colourNearRGB(engine.pixel(40, 16), kBlue, 0)) << "unrubbed";
}

TEST_F(CCMaskSpaTest, PlacesOutsideThePictureStayTransparent) {
    CCMaskSpa* c = makeCompositor();
    ASSERT_NE(c, nullptr);
    mk::RenderTexture* t = targetAtDepth(c, 0);
    rubAt(c, 8, 40, 255);
    rubAt(c, 56, 8, 128);
    // A second pass over the same empty place, to show that repeated rubs neither build up colour
    // nor push alpha away from zero.
    rubAt(c, 56, 8, 128);
    engine.step(1);
    for (auto [x, y] : {std::pair{8, 40}, {56, 8}, {4, 4}, {60, 44}}) {
        EXPECT_TRUE(colourNear(targetPixel(t, x, y), kClear, 0)) << x << ", " << y;
        EXPECT_TRUE(colourNearRGB(engine.pixel(x, y), kRed, 0)) << x << ", " << y;
    }
}

TEST_F(CCMaskSpaTest, SetMaksedSpriteLeavesAnEmptyTargetUntilTheNextCapture) {
    CCMaskSpa* c = makeCompositor();
    ASSERT_NE(c, nullptr);
    RefPtr<mk::RenderTexture> old = targetAtDepth(c, 0);
    // Lets go of references still waiting in the pool, so that the count checked below is exact.
    mk::AutoreleasePool::current().drain();

    c->setMaksedSprite(nullptr);
    ASSERT_EQ(targetsOf(c).size(), 1u);
    mk::RenderTexture* fresh = targetAtDepth(c, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    // Only the test's own reference is left, so the compositor has really released the old target.
    EXPECT_EQ(old->referenceCount(), 1u);
    EXPECT_EQ(fresh->pixelsWide(), kW);
    EXPECT_EQ(fresh->pixelsHigh(), kH);
    EXPECT_EQ(fresh->getPosition(), mk::Vec2(kW * 0.5f, kH * 0.5f));
    EXPECT_EQ(fresh->getSprite()->getBlendFunc(), Traits<CCMaskSpa>::kDisplay);
    // The masked object has to follow the new target; left on the old one it would point to a
    // sprite that is no longer shown.
    EXPECT_EQ(c->getMaskedObject(), fresh->getSprite());
    const auto px = fresh->readPixels();
    EXPECT_EQ(px, std::vector<std::uint8_t>(px.size(), 0));
    engine.step(1);
    EXPECT_TRUE(colourNearRGB(engine.pixel(32, 24), kRed, 0)) << "shows nothing";

    // It recorded nothing: the next capture draws the same picture again.
    picture->setVisible(true);
    // makeCompositor() hid the picture, so it is made visible again before this capture. Blue on
    // screen shows that the new target is in use and that the earlier object is still remembered.
    c->mask();
    engine.step(1);
    EXPECT_TRUE(colourNearRGB(engine.pixel(32, 24), kBlue, 0));
}

} // namespace
} // namespace masktest
