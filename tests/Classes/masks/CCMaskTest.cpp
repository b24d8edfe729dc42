// CCMask on screen: the reveal blend, the recipe both screens follow, and
// what shows where nothing opaque was captured.

#include "MaskTestSupport.h"
#include "tests/support/PixelAssertions.h"

namespace masktest {
namespace {

using mk::RefPtr;
using mk::test::colourNearRGB;

class CCMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.ok());
        scene = engine.runEmptyScene();
    }
    mk::test::HeadlessEngine engine{kW, kH};
    mk::Scene* scene = nullptr;
};

// out = target.rgb (1 - target.a) + screen.rgb target.a: the scene behind
// where unrubbed, the captured colour approached rub by rub.
TEST_F(CCMaskTest, ShowsTheCapturedColourInProportionToWhatWasRubbed) {
    mk::Sprite* behind = solidSprite(kW, kH, kRed);
    behind->setPosition(kW / 2.0f, kH / 2.0f);
    scene->addChild(behind);
    RefPtr<mk::Sprite> captured = solidSprite(kW, kH, kBlue);
    captured->setPosition(kW / 2.0f, kH / 2.0f);
    RefPtr<mk::Sprite> brush = solidSprite(16, 16, kWhite);
    brush->setOpacity(128); // half-transparent
    brush->setPosition(-50, -50);

    CCMask* c = CCMask::createMaskForObject(captured, brush);
    ASSERT_NE(c, nullptr);
    scene->addChild(c, 1);
    c->mask();
    engine.step(1);
    EXPECT_TRUE(colourNearRGB(engine.pixel(40, 30), kRed, 0)) << "opaque and unrubbed: the scene";

    brush->setPosition(40, 30);
    c->reDrawMask();
    engine.step(1);
    EXPECT_TRUE(colourNearRGB(engine.pixel(40, 30), {127, 0, 128, 255}, 1));
    c->reDrawMask();
    engine.step(1);
    EXPECT_TRUE(colourNearRGB(engine.pixel(40, 30), {63, 0, 192, 255}, 1));
    EXPECT_TRUE(colourNearRGB(engine.pixel(20, 30), kRed, 0));

    // A fully opaque brush shows the captured colour alone.
    brush->setOpacity(255);
    c->reDrawMask();
    engine.step(1);
    EXPECT_TRUE(colourNearRGB(engine.pixel(40, 30), kBlue, 0));
}

// Where `mask` captured nothing opaque, the clear colour (black) shows at
// once, and rubbing there changes nothing.
TEST_F(CCMaskTest, ShowsBlackAtOnceWhereNothingOpaqueWasCaptured) {
    mk::Sprite* behind = solidSprite(kW, kH, kWhite);
    behind->setPosition(kW / 2.0f, kH / 2.0f);
    scene->addChild(behind);
    RefPtr<mk::Sprite> leftHalf = solidSprite(kW / 2, kH, kBlue);
    leftHalf->setPosition(kW / 4.0f, kH / 2.0f);
    RefPtr<mk::Sprite> brush = solidSprite(16, 16, kWhite);
    brush->setPosition(-50, -50);

    CCMask* c = CCMask::createMaskForObject(leftHalf, brush);
    ASSERT_NE(c, nullptr);
    scene->addChild(c, 1);
    c->mask();
    engine.step(1);
    EXPECT_TRUE(colourNearRGB(engine.pixel(16, 24), kWhite, 0)) << "captured and unrubbed";
    EXPECT_TRUE(colourNearRGB(engine.pixel(48, 24), kBlack, 0)) << "nothing captured";

    brush->setPosition(48, 24);
    c->reDrawMask();
    engine.step(1);
    EXPECT_TRUE(colourNearRGB(engine.pixel(48, 24), kBlack, 0)) << "rubbed or not";
}

// Steps 1 to 7 of the recipe leave the screen as it was; each rub then shows
// the new picture under the brush and nothing else changes.
TEST_F(CCMaskTest, TheRecipeLeavesTheScreenUnchangedUntilRubbedAndRevealsOnlyUnderTheBrush) {
    mk::Layer* screen = mk::Layer::create();
    scene->addChild(screen);
    mk::Layer* face = mk::Layer::create();
    screen->addChild(face, 0);
    face->addChild(patternSprite(kW, kH), 0);
    mk::Sprite* feature = solidSprite(10, 6, {250, 200, 30, 255});
    feature->setPosition(12, 38);
    face->addChild(feature, 2);
    engine.step(1);
    const mk::test::Capture before = engine.capture();

    // The new picture, placed on the face layer: [28, 52) x [20, 36).
    constexpr Color4B kPink{255, 0, 160, 255};
    mk::Sprite* picture = solidSprite(24, 16, kPink);
    picture->setPosition(40, 28);
    face->addChild(picture, 0);
    mk::Sprite* brush = solidSprite(16, 16, kWhite); // never placed: sits at the origin

    CCMask* c = CCMask::createMaskForObject(face, brush); // 1
    ASSERT_NE(c, nullptr);
    screen->addChild(c, 1);     // 2
    c->mask();                  // 3
    c->setMask(brush);          // 4
    c->setObject(picture);      // 5
    c->maskWithoutClear();      // 6
    picture->setVisible(false); // 7
    engine.step(1);
    const mk::test::Capture after = engine.capture();

    // The brush's corner [0, 8) x [0, 8) is already rubbed; the target shows
    // the captured face there, so even that matches.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool corner = x < 8 && y < 8;
            ASSERT_TRUE(colourNearRGB(after.at(x, y), before.at(x, y), corner ? 1 : 0))
                << "at (" << x << ", " << y << ")";
        }

    // 8: rub inside the picture, then half on it and half off.
    brush->setPosition(40, 28); // [32, 48) x [20, 36)
    c->reDrawMask();
    brush->setPosition(56, 28); // [48, 64) x [20, 36)
    c->reDrawMask();
    engine.step(1);
    const mk::test::Capture rubbed = engine.capture();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool underBrush = x >= 32 && y >= 20 && y < 36;
            const bool onPicture = x >= 28 && x < 52 && y >= 20 && y < 36;
            if (underBrush && onPicture) {
                ASSERT_TRUE(colourNearRGB(rubbed.at(x, y), kPink, 0))
                    << "at (" << x << ", " << y << ")";
            } else {
                ASSERT_TRUE(colourNearRGB(rubbed.at(x, y), before.at(x, y), x < 8 && y < 8 ? 1 : 0))
                    << "at (" << x << ", " << y << ")";
            }
        }
}

// The make-up screen keeps a finished result: it takes the display sprite,
// removes the compositor and shows the sprite on its own.
TEST_F(CCMaskTest, TheMaskedObjectKeepsShowingTheResultAfterTheCompositorGoes) {
    mk::Sprite* behind = patternSprite(kW, kH);
    scene->addChild(behind);
    RefPtr<mk::Sprite> colour = solidSprite(kW, kH, {30, 200, 90, 255});
    colour->setPosition(kW / 2.0f, kH / 2.0f);
    RefPtr<mk::Sprite> brush = solidSprite(16, 16, kWhite);
    brush->setPosition(-50, -50);
    CCMask* c = CCMask::createMaskForObject(colour, brush);
    ASSERT_NE(c, nullptr);
    scene->addChild(c, 1);
    c->mask();
    c->setMask(brush);
    c->setObject(colour);
    c->maskWithoutClear();
    brush->setPosition(20, 20);
    c->reDrawMask();
    brush->setOpacity(128);
    brush->setPosition(44, 28);
    c->reDrawMask();
    engine.step(1);
    const mk::test::Capture composited = engine.capture();

    RefPtr<mk::Sprite> result = c->getMaskedObject();
    result->setPosition(kW * 0.5f, kH * 0.5f);
    scene->removeChild(c);
    c = nullptr;
    engine.step(1); // the compositor and its target are gone now
    scene->addChild(result, 1);
    engine.step(1);
    EXPECT_EQ(engine.capture().rgba, composited.rgba);
    EXPECT_TRUE(colourNearRGB(engine.pixel(20, 20), {30, 200, 90, 255}, 0));
}

} // namespace
} // namespace masktest
