/*
 * Draws small coloured quads into off-screen targets and checks single pixels to learn where they
 * landed and which way up. Drawing coordinates count y upwards, while read-back pixels and decoded
 * pictures start with the top row; pixelAt converts between the two. Drawing goes to a target
 * between its begin and end, pairs may nest, and the pixels are read after the end.
 */
#include "engine/render/RenderTarget.h"
#include "RenderTestSupport.h"
#include "engine/render/Image.h"
#include "tests/support/LogCapture.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace mk::test {
namespace {

class RenderTargetTest : public GLTest {};

TEST_F(RenderTargetTest, SavedPngIsUprightRgb) {
    RenderTarget target(32, 20);
    RefPtr<Texture2D> marker = solidTexture(32, 4, {250, 10, 20, 255});
    // The clear has half alpha, yet full blue is expected below: saving drops the alpha without
    // darkening the colour.
    target.beginWithClear(0, 0, 1, 0.5f);
    renderer->drawQuad(quadAt(marker, 0, 16)); // the top four rows only
    target.end();
    const std::string path = tempPath("upright.png");
    ASSERT_TRUE(target.saveToPNG(path));

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // The PNG signature (8 bytes) and the whole IHDR chunk (25) make 33 bytes. The colour type
    // follows the signature, chunk length and type, width, height and bit depth: 8 + 8 + 4 + 4 + 1
    // = 25.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes[25], 2) << "PNG colour type should be RGB";

    Image image;
    ASSERT_TRUE(image.initWithData(bytes.data(), bytes.size()));
    ASSERT_EQ(image.width(), 32);
    ASSERT_EQ(image.height(), 20);
    const auto& px = image.pixels();
    // Image rows are top first: row 0 is the top of the picture.
    for (int row : {0, 3})
        EXPECT_EQ(pixelAt(px, 32, 20, 5, 19 - row), (Color4B{250, 10, 20, 255})) << row;
    // Rows 3 and 4 lie on either side of the marker's lower edge, so a shift by one row would
    // show.
    for (int row : {4, 19})
        EXPECT_EQ(pixelAt(px, 32, 20, 5, 19 - row), (Color4B{0, 0, 255, 255})) << row;
    std::remove(path.c_str());
}

TEST_F(RenderTargetTest, ReadPixelsIsTopRowFirst) {
    RenderTarget target(8, 8);
    RefPtr<Texture2D> dot = solidTexture(1, 1, {0, 255, 0, 255});
    target.beginWithClear(0, 0, 0, 1);
    renderer->drawQuad(quadAt(dot, 2, 7)); // top row in drawing coordinates
    target.end();
    const auto px = target.readPixels();
    ASSERT_EQ(px.size(), 8u * 8 * 4);
    // Byte 9 is the green channel of column 2 in the first stored row; the dot was drawn at y 7 of
    // 8.
    EXPECT_EQ(px[(0 * 8 + 2) * 4 + 1], 255) << "first row of the result is the top";
}

TEST_F(RenderTargetTest, NestedTargetsRestoreTheOuterSpace) {
    RenderTarget outer(40, 40);
    RenderTarget inner(10, 10);
    RefPtr<Texture2D> red = solidTexture(4, 4, {255, 0, 0, 255});
    RefPtr<Texture2D> green = solidTexture(4, 4, {0, 255, 0, 255});

    renderer->beginFrame(kWindowW, kWindowH);
    outer.beginWithClear(0, 0, 0, 1);
    renderer->drawQuad(quadAt(red, 30, 30)); // queued, must land in outer
    inner.beginWithClear(1, 1, 1, 1);
    renderer->drawQuad(quadAt(green, 6, 6));
    inner.end();
    renderer->drawQuad(quadAt(green, 30, 2));
    outer.end();
    renderer->drawQuad(quadAt(red, 60, 44)); // window's top right corner
    renderer->endFrame();

    const auto o = outer.readPixels();
    EXPECT_EQ(pixelAt(o, 40, 40, 32, 32), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(o, 40, 40, 32, 4), (Color4B{0, 255, 0, 255}));
    // The point (8, 8) lies inside the green quad in the inner target's own space.
    EXPECT_EQ(pixelAt(o, 40, 40, 8, 8), (Color4B{0, 0, 0, 255})) << "inner draw leaked out";
    const auto i = inner.readPixels();
    EXPECT_EQ(pixelAt(i, 10, 10, 8, 8), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(i, 10, 10, 2, 2), (Color4B{255, 255, 255, 255}));
    const auto w = renderer->readWindowPixels();
    EXPECT_EQ(pixelAt(w, kWindowW, kWindowH, 62, 46), (Color4B{255, 0, 0, 255}));
    // The outer target's red quad covers this point in its own space, so black here shows that it
    // stayed out of the window.
    EXPECT_EQ(pixelAt(w, kWindowW, kWindowH, 32, 32), (Color4B{0, 0, 0, 255}));
}

TEST_F(RenderTargetTest, UnbalancedEndIsLoggedAndHarmless) {
    LogCapture logs;
    RenderTarget target(8, 8);
    target.end();
    EXPECT_TRUE(logs.contains("end without begin"));
    // The stray end must leave no state behind that spoils a proper pair on the same target.
    target.beginWithClear(1, 0, 0, 1);
    target.end();
    EXPECT_EQ(pixelAt(target.readPixels(), 8, 8, 1, 1), (Color4B{255, 0, 0, 255}));
}

} // namespace
} // namespace mk::test
