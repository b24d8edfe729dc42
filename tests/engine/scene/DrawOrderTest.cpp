#include "SceneTestSupport.h"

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
    EXPECT_TRUE(colourNear(engine.pixel(44, 44), kCyan)) << "depth 1 over depth 0 added later";
    EXPECT_TRUE(colourNear(engine.pixel(38, 38), kYellow)) << "equal depths: later on top";
    EXPECT_TRUE(colourNear(engine.pixel(34, 34), kBlue));
    EXPECT_TRUE(colourNear(engine.pixel(10, 32), kMagenta)) << "-1 over -2 added later";
    EXPECT_TRUE(colourNear(engine.pixel(2, 32), kGreen));
    EXPECT_TRUE(colourNear(engine.pixel(18, 32), kRed)) << "the parent over negative depths";
    EXPECT_TRUE(colourNear(engine.pixel(24, 20), kRed));

    parent->reorderChild(a, 0);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(38, 38), kBlue)) << "reordering puts it last of its depth";
    EXPECT_TRUE(colourNear(engine.pixel(44, 44), kCyan));

    a->setZOrder(-1);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(34, 34), kRed)) << "moved under the parent";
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
    EXPECT_TRUE(colourNear(engine.pixel(16, 16), kWhite));
    holder->setVisible(false);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(16, 16), kBlack));
}

} // namespace
} // namespace mk::test
