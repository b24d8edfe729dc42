/*
 * Checks sprites by what reaches the screen: pictures are written as PNG files or built in memory,
 * shown in a 64 x 64 headless engine, and single pixels are read back after a step. Screen y grows
 * upwards while picture rows run downwards, so the pictures with a differently coloured corner
 * reveal a wrong orientation. Other checks cover texture sharing, the texture rect and the failure
 * path. A step must come between changing a sprite and reading a pixel.
 */
#include "SceneTestSupport.h"
#include "engine/base/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

namespace mk::test {
namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.ok());
        scene = engine.runEmptyScene();
    }
    // A w x h PNG in the data folder: the top left quarter `corner`, the rest `rest`.
    std::string writePicture(const std::string& name, int w, int h, Color4B corner, Color4B rest) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Row 0 is the top of the picture, so small y means the upper half.
                Color4B c = (x < w / 2 && y < h / 2) ? corner : rest;
                std::uint8_t* p = px.data() + (static_cast<std::size_t>(y * w + x)) * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        std::string path = engine.dataFolder() + "/" + name;
        // EXPECT and not ASSERT, because the fatal macros need a function that returns void.
        EXPECT_TRUE(encodePNG(path, w, h, px.data(), true, false));
        return path;
    }
    HeadlessEngine engine{64, 64};
    Scene* scene = nullptr;
};

TEST_F(SpriteTest, FromAPictureFileThroughTheTextureCache) {
    const std::string path = writePicture("pic one.png", 16, 8, kRed, kBlue);
    Sprite* a = Sprite::create(path);
    ASSERT_NE(a, nullptr);
    Sprite* b = Sprite::create(path);
    EXPECT_EQ(a->getTexture(), b->getTexture()) << "decoded once";
    EXPECT_EQ(a->getContentSize(), Size(16, 8));
    a->setPosition(32, 32);
    scene->addChild(a);
    engine.step(1);
    // Centred on (32, 32), the 16 x 8 sprite covers x 24 to 40 and y 28 to 36. Its red quarter is
    // x 24 to 32, y 32 to 36; the point at y 30 lies below it in the blue.
    EXPECT_TRUE(colourNear(engine.pixel(26, 34), kRed, 2)) << "picture's top left, upright";
    EXPECT_TRUE(colourNear(engine.pixel(26, 30), kBlue, 2));
}

TEST_F(SpriteTest, MissingPictureGivesNullAndALogLine) {
    // Has to exist before the load, or the log line would be missed.
    LogCapture logs;
    EXPECT_EQ(Sprite::create("no such/picture.png"), nullptr);
    EXPECT_TRUE(logs.contains("no such/picture.png"));
}

TEST_F(SpriteTest, TextureSwapKeepsTheTextureRect) {
    Sprite* s = Sprite::create(writePicture("small.png", 32, 32, kRed, kRed));
    ASSERT_NE(s, nullptr);
    // Set before the swap, so the sprite has a rect to keep. In the 64 x 64 picture the same rect
    // lies wholly inside the 32 x 32 green corner.
    s->setTextureRect({0, 0, 16, 16});
    s->setPosition(32, 32);
    scene->addChild(s);
    Texture2D* big =
        TextureCache::instance().addImage(writePicture("big.png", 64, 64, kGreen, kBlue));
    s->setTexture(big);
    EXPECT_EQ(s->getTexture(), big);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 16, 16));
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(32, 32), kGreen, 2)) << "the new picture's top left";
    // At 16 x 16 the sprite ends at x 40. Had it grown to 64 x 64, this point would be covered.
    EXPECT_TRUE(colourNear(engine.pixel(44, 32), kBlack, 2)) << "size unchanged";

    Sprite* empty = Sprite::create();
    empty->setTexture(big);
    EXPECT_EQ(empty->getContentSize(), Size(64, 64)) << "no rect yet: the whole picture";
}

TEST_F(SpriteTest, OpacityColourAndBlendChangeWhatIsDrawn) {
    struct Case {
        const char* name;
        Color3B colour;
        std::uint8_t opacity;
        BlendFunc blend;
        Color4B expected; // over a (40, 40, 40) backdrop
    };
    // Worked for red: half opacity gives 200 * 128/255 + 40 * 127/255, about 120; additive gives
    // 200 + 40 = 240. The tint scales blue by 128/255, so 120 becomes 60.
    const Case cases[] = {
        {"plain", {255, 255, 255}, 255, BlendFunc::normal(), {200, 160, 120, 255}},
        {"tinted", {255, 0, 128}, 255, BlendFunc::normal(), {200, 0, 60, 255}},
        {"half opacity", {255, 255, 255}, 128, BlendFunc::normal(), {120, 100, 80, 255}},
        {"additive", {255, 255, 255}, 255, {GL_ONE, GL_ONE}, {240, 200, 160, 255}},
    };
    Sprite* backdrop = solidSprite(64, 64, {40, 40, 40, 255});
    // Anchored at its lower left corner, the backdrop fills the whole view; it is added first so
    // that it is drawn beneath.
    backdrop->setAnchorPoint({0, 0});
    scene->addChild(backdrop);
    Sprite* s = solidSprite(16, 16, {200, 160, 120, 255});
    s->setPosition(32, 32);
    scene->addChild(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets all three properties, so nothing is carried over from the case before.
        s->setColor(c.colour);
        s->setOpacity(c.opacity);
        s->setBlendFunc(c.blend);
        engine.step(1);
        Color4B got = engine.pixel(32, 32);
        // Alpha is left out of the comparison.
        got.a = 255;
        EXPECT_TRUE(colourNear(got, c.expected, 3));
    }
}

TEST_F(SpriteTest, FlipMirrorsThePicture) {
    Sprite* s = Sprite::create(writePicture("corner.png", 16, 16, kRed, kBlue));
    ASSERT_NE(s, nullptr);
    s->setPosition(32, 32);
    scene->addChild(s);
    s->setFlipX(true);
    engine.step(1);
    // The sprite covers 24 to 40 both ways. Mirrored in x, the red quarter moves from x 24 to 32
    // over to x 32 to 40.
    EXPECT_TRUE(colourNear(engine.pixel(36, 36), kRed, 2)) << "top left moved to top right";
    // Undone first, so that the next picture shows the vertical flip alone.
    s->setFlipX(false);
    s->setFlipY(true);
    engine.step(1);
    EXPECT_TRUE(colourNear(engine.pixel(28, 28), kRed, 2)) << "top left moved to bottom left";
}

} // namespace
} // namespace mk::test
