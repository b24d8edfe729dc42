/*
 * Checks which sprite ends up on top by drawing solid squares in a headless engine and reading
 * single window pixels back. Each test builds its scene, steps a frame and samples points where
 * chosen squares overlap. After a change of depth or visibility it steps again before sampling,
 * because the pixels come from the last frame drawn.
 */
#include "SceneTestSupport.h"
#include "tests/support/PixelAssertions.h"

namespace mk::test {
namespace {

// Parent red square 32x32 centred in a 64x64 window, covering [16,48).
// Children are placed in the parent's space, whose origin is window (16,16).
TEST(DrawOrder, NegativeDepthsUnderTheParentAndEqualDepthsInOrderOfAdding) {
    HeadlessEngine engine(64, 64);
    ASSERT_TRUE(engine.ok());
    Scene* scene = engine.runEmptyScene();
    Sprite* parent = solidSprite(32, 32, kRed);
    parent->setPosition(32, 32);
    scene->addChild(parent);

    // Adds a square centred at (x, y) of the parent's space: 24 with size 16 gives window 16 + 24
    // - 8 = 32 up to 48. The parent holds the child, so the plain pointer stays usable after a
    // step.
    auto child = [&](Color4B colour, int size, float x, float y, int z) {
        Sprite* s = solidSprite(size, size, colour);
        s->setPosition(x, y);
        parent->addChild(s, z);
        return s;
    };
    child(kCyan, 8, 28, 28, 1);              // window [40,48): added first, highest depth
    Sprite* a = child(kBlue, 16, 24, 24, 0); // window [32,48)
    child(kYellow, 16, 28, 28, 0);           // window [36,52)
    child(kMagenta, 16, -4, 16, -1);         // window x [4,20), y [24,40)
    child(kGreen, 16, -8, 16, -2);           // window x [0,16), y [24,40): added later, lower depth

    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(44, 44), kCyan, 2)) << "depth 1 over depth 0 added later";
    EXPECT_TRUE(colourNear(engine.pixel(38, 38), kYellow, 2)) << "equal depths: later on top";
    EXPECT_TRUE(colourNear(engine.pixel(34, 34), kBlue, 2));
    EXPECT_TRUE(colourNear(engine.pixel(10, 32), kMagenta, 2)) << "-1 over -2 added later";
    EXPECT_TRUE(colourNear(engine.pixel(2, 32), kGreen, 2));
    EXPECT_TRUE(colourNear(engine.pixel(18, 32), kRed, 2)) << "the parent over negative depths";
    EXPECT_TRUE(colourNear(engine.pixel(24, 20), kRed, 2));

    // The depth stays the same and only the place among equals changes: blue now comes after
    // yellow, which covered it at (38,38).
    parent->reorderChild(a, 0);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(38, 38), kBlue, 2))
        << "reordering puts it last of its depth";
    EXPECT_TRUE(colourNear(engine.pixel(44, 44), kCyan, 2));

    // The check is at (34,34) because yellow begins at 36 and cannot cover the change there.
    a->setZOrder(-1);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(34, 34), kRed, 2)) << "moved under the parent";
}

TEST(DrawOrder, InvisibleNodesHideTheirChildren) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    Scene* scene = engine.runEmptyScene();
    Node* holder = Node::create();
    Sprite* s = solidSprite(32, 32, kWhite);
    s->setPosition(16, 16);
    holder->addChild(s);
    scene->addChild(holder);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(16, 16), kWhite, 2));
    // The holder draws nothing itself, so black means its child was skipped and only the cleared
    // window shows.
    holder->setVisible(false);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(16, 16), kBlack, 2));
}

} // namespace
} // namespace mk::test
