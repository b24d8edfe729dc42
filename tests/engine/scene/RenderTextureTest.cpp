/*
 * Draws nodes into a render texture and checks the result by reading its pixels back, by showing
 * it in the window and by saving it as a PNG. Drawing goes between begin and end; begin keeps what
 * is already there, while beginWithClear and clear replace it. The display sprite shows the
 * target's picture and can outlive the target. A picture is therefore reused for a new target only
 * when no sprite still shows it, and an unused one goes at the end of the frame.
 */
#include "engine/scene/RenderTexture.h"
#include "SceneTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

#include <fstream>

namespace mk::test {
namespace {

constexpr int kW = 64;
constexpr int kH = 48;

// Picks one pixel from rows stored top first, so y is flipped: in a 64 x 48 picture (9,5) is in
// row 48 - 1 - 5 = 42 and starts at byte (42 * 64 + 9) * 4 = 10788. Nothing is checked here: x and
// y must lie inside the picture and the buffer must hold all of it.
Color4B pixelOf(const std::vector<std::uint8_t>& topFirst, int w, int h, int x, int y) {
    // (x, y) from the bottom left.
    const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {topFirst[i], topFirst[i + 1], topFirst[i + 2], topFirst[i + 3]};
}

// GoogleTest makes a new fixture for each test, so engine and scene start fresh. A fatal failure
// in SetUp skips the test body, which can thus rely on scene being set.
class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.ok());
        scene = engine.runEmptyScene();
    }
    HeadlessEngine engine{kW, kH};
    Scene* scene = nullptr;
};

// The node's own transform (position, scale) and its child's apply; the
// parent's offset does not.
TEST_F(RenderTextureTest, VisitingANodeAppliesItsOwnTransformNotItsAncestors) {
    Node* parent = Node::create();
    parent->setPosition(20, 10);
    scene->addChild(parent);
    Sprite* node = solidSprite(8, 8, kRed);
    node->setPosition(16, 12);
    node->setScale(2); // covers [8,24) x [4,20)
    parent->addChild(node);
    Sprite* child = solidSprite(4, 4, kBlue);
    child->setPosition(12, 4); // in the node's space: window (16 + 2*(12-4), 12 + 2*(4-4))
    node->addChild(child);

    RenderTexture* rt = RenderTexture::create(kW, kH);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 0, 0);
    node->visit();
    rt->end();
    const auto px = rt->readPixels();
    ASSERT_EQ(px.size(), static_cast<std::size_t>(kW * kH * 4));
    // This point and (22,6) lie inside the doubled square but outside the unscaled one, [12,20) x
    // [8,16).
    EXPECT_TRUE(colourNear(pixelOf(px, kW, kH, 9, 5), kRed, 2));
    EXPECT_TRUE(colourNear(pixelOf(px, kW, kH, 22, 6), kRed, 2));
    EXPECT_TRUE(colourNear(pixelOf(px, kW, kH, 32, 12), kBlue, 2)) << "the child, doubled";
    EXPECT_TRUE(colourNear(pixelOf(px, kW, kH, 7, 12), {0, 0, 0, 0}, 2));
    // With the parent's offset of (20,10) the node would cover [28,44) x [14,30), which contains
    // this point.
    EXPECT_TRUE(colourNear(pixelOf(px, kW, kH, 40, 22), {0, 0, 0, 0}, 2))
        << "nothing where the parent's offset would put it";

    // On screen the parent's offset does apply.
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(40, 22), kRed, 2));
}

TEST_F(RenderTextureTest, KeepsContentUnlessClearedAndIgnoresInvisibleNodes) {
    RenderTexture* rt = RenderTexture::create(kW, kH);
    Sprite* a = solidSprite(8, 8, kGreen);
    a->setPosition(8, 8);
    Sprite* b = solidSprite(8, 8, kBlue);
    b->setPosition(40, 8);
    rt->beginWithClear(1, 1, 1, 1);
    a->visit();
    rt->end();
    // No clear here: the green square of the pass before has to survive.
    rt->begin();
    b->visit();
    rt->end();
    b->setVisible(false);
    // Moved over untouched white, so a hidden node that was drawn anyway would show there.
    b->setPosition(24, 24);
    rt->begin();
    b->visit();
    rt->end();
    auto px = rt->readPixels();
    EXPECT_TRUE(colourNear(pixelOf(px, kW, kH, 8, 8), kGreen, 2));
    EXPECT_TRUE(colourNear(pixelOf(px, kW, kH, 40, 8), kBlue, 2));
    EXPECT_TRUE(colourNear(pixelOf(px, kW, kH, 24, 24), kWhite, 2));
    rt->clear(0, 0, 0, 0);
    px = rt->readPixels();
    EXPECT_TRUE(colourNear(pixelOf(px, kW, kH, 8, 8), {0, 0, 0, 0}, 2));
}

// Red over the top half, blue over the bottom half of the target.
void paintTopRedBottomBlue(RenderTexture* rt) {
    // With the anchor at the corner, a position is the lower left corner: top covers y 24 to 48,
    // and bottom, never moved, 0 to 24.
    Sprite* top = solidSprite(kW, kH / 2, kRed);
    top->setAnchorPoint({0, 0});
    top->setPosition(0, kH / 2.0f);
    Sprite* bottom = solidSprite(kW, kH / 2, kBlue);
    bottom->setAnchorPoint({0, 0});
    rt->beginWithClear(0, 0, 0, 1);
    top->visit();
    bottom->visit();
    rt->end();
}

TEST_F(RenderTextureTest, DisplaySpriteShowsTheContentUprightAndCanMoveElsewhere) {
    RenderTexture* rt = RenderTexture::create(kW, kH);
    paintTopRedBottomBlue(rt);
    rt->setPosition(kW / 2.0f, kH / 2.0f);
    scene->addChild(rt);
    EXPECT_EQ(rt->getSprite()->getBlendFunc(), BlendFunc::normal());
    // addChild refuses a node that already has a parent, so the sprite must have none for the
    // layer below to take it.
    EXPECT_EQ(rt->getSprite()->getParent(), nullptr);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(10, kH - 4), kRed, 2));
    EXPECT_TRUE(colourNear(engine.pixel(10, 4), kBlue, 2));

    // A screen keeps the result as a picture of its own after dropping the target.
    RefPtr<Sprite> result(rt->getSprite());
    // The sprite is already in a RefPtr at this point, so it and its picture stay when the target
    // leaves the scene.
    rt->removeFromParentAndCleanup(true);
    Node* layer = Node::create();
    scene->addChild(layer);
    result->setPosition(kW / 2.0f, kH / 2.0f);
    layer->addChild(result.get());
    engine.step(2);
    EXPECT_TRUE(colourNear(engine.pixel(10, kH - 4), kRed, 2));
    EXPECT_TRUE(colourNear(engine.pixel(10, 4), kBlue, 2));
}

TEST_F(RenderTextureTest, DisplaySpriteUsesItsOwnBlend) {
    RenderTexture* rt = RenderTexture::create(kW, kH);
    // In bytes this is 51, 102, 153 with alpha 0. The blend set below gives colour * (1 - 0) +
    // backdrop * 0, the target alone; the normal blend leaves the backdrop alone.
    rt->clear(0.2f, 0.4f, 0.6f, 0.0f); // colour with zero alpha
    Sprite* back = solidSprite(kW, kH, {200, 100, 50, 255});
    back->setAnchorPoint({0, 0});
    scene->addChild(back);
    rt->setPosition(kW / 2.0f, kH / 2.0f);
    scene->addChild(rt);
    // Shows the target where its alpha is 0.
    rt->getSprite()->setBlendFunc({GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA});
    engine.step(1);
    Color4B shown = engine.pixel(30, 20);
    shown.a = 255; // the window's own alpha is not what the player sees
    EXPECT_TRUE(colourNear(shown, {51, 102, 153, 255}, 2));
    rt->getSprite()->setBlendFunc(BlendFunc::normal());
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(30, 20), {200, 100, 50, 255}, 2));
}

TEST_F(RenderTextureTest, SavedPictureIsAnUprightRGBPngInTheWritableFolder) {
    RenderTexture* rt = RenderTexture::create(kW, kH);
    paintTopRedBottomBlue(rt);
    ASSERT_TRUE(rt->saveToFile("screen_shot_1.png"));
    const std::string path = files::writablePath() + "screen_shot_1.png";
    // rfind limited to position 0 matches only at the start, so this asks whether the path begins
    // with the data folder.
    EXPECT_EQ(path.rfind(engine.dataFolder(), 0), 0u);

    std::ifstream in(path, std::ios::binary);
    // Just enough of a PNG to reach the colour type: 8 bytes of signature, 8 of chunk length and
    // name, 4 each of width and height and 1 of bit depth put it at index 25.
    char header[26] = {};
    in.read(header, sizeof header);
    ASSERT_TRUE(in);
    EXPECT_EQ(header[25], 2) << "colour type 2: RGB, no alpha";

    Image image;
    ASSERT_TRUE(image.initWithFile(path));
    ASSERT_EQ(image.width(), kW);
    ASSERT_EQ(image.height(), kH);
    // Counts rows from the top, unlike pixelOf, and steps four bytes a pixel although the file
    // stores no alpha.
    auto at = [&](int x, int rowFromTop) {
        const auto& p = image.pixels();
        std::size_t i =
            (static_cast<std::size_t>(rowFromTop) * kW + static_cast<std::size_t>(x)) * 4;
        return Color4B{p[i], p[i + 1], p[i + 2], p[i + 3]};
    };
    EXPECT_TRUE(colourNear(at(5, 0), kRed, 2)) << "top row is the top of the picture";
    EXPECT_TRUE(colourNear(at(5, kH - 1), kBlue, 2));
}

TEST_F(RenderTextureTest, SaveRefusesNamesThatLeaveTheWritableFolder) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    LogCapture logs;
    // Up a folder, into a subfolder, an absolute path and no name at all: each is refused with one
    // log line, hence the 4 below.
    for (const char* name : {"../escape.png", "sub/dir.png", "/tmp/abs.png", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(rt->saveToFile(name));
    }
    EXPECT_EQ(logs.lines().size(), 4u);
    EXPECT_FALSE(files::exists(engine.dataFolder() + "/escape.png"));
}

} // namespace
} // namespace mk::test

namespace mk::test {
namespace {

// A target let go of and one of the same size made in the same frame (a tool
// taken up): the picture is reused, starts clear, and nothing is kept once
// the frame ends.
TEST_F(RenderTextureTest, ATargetLetGoOfIsReusedInTheSameFrameAndGoesWhenItEnds) {
    RefPtr<Sprite> brush = solidSprite(8, 8, kRed);
    brush->setPosition(10, 10);
    RefPtr<RenderTexture> first = RenderTexture::create(kW, kH);
    first->clear(0, 0.5f, 0, 1);
    first->begin();
    brush->visit();
    first->end();
    // Drops the pool's reference to first, so that the reset below lets go of the target at once;
    // brush stays through its RefPtr. No step may come before second is made, since the end of the
    // frame discards a picture not taken again.
    AutoreleasePool::current().drain();
    const std::size_t bytes = Texture2D::liveBytes();
    const std::uint64_t picture = first->getSprite()->getTexture()->serial();
    first.reset();
    RefPtr<RenderTexture> second = RenderTexture::create(kW, kH);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getSprite()->getTexture()->serial(), picture)
        << "the picture let go of is reused";
    EXPECT_EQ(Texture2D::liveBytes(), bytes);
    const std::vector<std::uint8_t> clear = second->readPixels();
    // The brush had painted (10,10) red and the clear had left (40,30) half green, so old content
    // would show at either point.
    EXPECT_EQ(pixelOf(clear, kW, kH, 10, 10), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(pixelOf(clear, kW, kH, 40, 30), (Color4B{0, 0, 0, 0}));

    // Let go of and not taken again: gone when the frame ends.
    second.reset();
    // Ends the frame, which gives up the pool's hold on second as well as the spare picture.
    engine.step(1);
    EXPECT_LT(Texture2D::liveBytes(), bytes);
}

// A target whose picture a sprite elsewhere still shows is never reused.
TEST_F(RenderTextureTest, APictureStillShownIsNotReused) {
    RefPtr<RenderTexture> first = RenderTexture::create(kW, kH);
    first->clear(0, 0, 1, 1);
    RefPtr<Sprite> kept = first->getSprite();
    // Without the pool's reference the reset really lets go of first, and kept is what still holds
    // the picture.
    AutoreleasePool::current().drain();
    first.reset();
    RefPtr<RenderTexture> second = RenderTexture::create(kW, kH);
    ASSERT_TRUE(second);
    // Sharing the picture would wipe what kept shows, since a new target starts clear.
    EXPECT_NE(second->getSprite()->getTexture()->serial(), kept->getTexture()->serial());
    scene->addChild(kept);
    kept->setPosition(kW / 2.0f, kH / 2.0f);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(20, 20), {0, 0, 255, 255}, 1)) << "it keeps its pixels";
}

} // namespace
} // namespace mk::test
