/*
 * Draws small quads into render targets and the window, reads the pixels back and compares them
 * with blend results worked out by hand. The cases cover erasing alpha with a brush, copying,
 * showing a partly erased target over a window, the default blend, tint and opacity, and GL state
 * changed between frames. Drawing has to be closed by end or endFrame before the pixels are read.
 * Tolerances of 1 or 2 absorb rounding to 8 bits.
 */
#include "RenderTestSupport.h"
#include "engine/render/RenderTarget.h"
#include "tests/support/PixelAssertions.h"

namespace mk::test {
namespace {

// The source adds nothing and the target is scaled by one minus the source alpha, so an opaque
// brush wipes to 0 and a half one halves what is there.
constexpr BlendFunc kBrush{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};

class BlendTest : public GLTest {};

// The brush at alpha 0.5, given either by the picture or by the opacity.
struct BrushCase {
    const char* name;
    std::uint8_t pictureAlpha;
    std::uint8_t opacity;
};

TEST_F(BlendTest, BrushTwiceLeavesQuarterAlphaAndColour) {
    // 128 / 255 is about 0.502, so each pass keeps 0.498 of the alpha and two passes leave 255 x
    // 0.498 x 0.498, about 63. Both ways of giving the alpha have to agree.
    for (const BrushCase& c :
         {BrushCase{"alpha in the picture", 128, 255}, BrushCase{"alpha from opacity", 255, 128}}) {
        SCOPED_TRACE(c.name);
        RenderTarget target(32, 32);
        ASSERT_TRUE(target.isValid());
        RefPtr<Texture2D> brush = solidTexture(8, 8, {255, 255, 255, c.pictureAlpha});
        target.beginWithClear(0.2f, 0.4f, 0.6f, 1.0f);
        for (int pass = 0; pass < 2; ++pass) {
            // Only alpha may be written. With colour open too, the brush factors would darken red,
            // green and blue along with it.
            renderer->setColorMask(false, false, false, true);
            renderer->drawQuad(quadAt(brush, 10, 12, kBrush, c.opacity));
            renderer->setColorMask(true, true, true, true);
        }
        target.end();

        const auto px = target.readPixels();
        // The brush covers x 10 to 17 and y 12 to 19, counted from the bottom left. (13, 15) is
        // inside, (9, 15) one pixel left of it and (13, 20) one pixel above.
        const Color4B rubbed = pixelAt(px, 32, 32, 13, 15);
        EXPECT_NEAR(rubbed.a, 0.25 * 255, 2) << describe(rubbed);
        EXPECT_EQ(rubbed.r, 51);
        EXPECT_EQ(rubbed.g, 102);
        EXPECT_EQ(rubbed.b, 153);
        EXPECT_EQ(pixelAt(px, 32, 32, 9, 15), (Color4B{51, 102, 153, 255})) << "left of the brush";
        EXPECT_EQ(pixelAt(px, 32, 32, 13, 20), (Color4B{51, 102, 153, 255})) << "above the brush";
    }
}

// {GL_ONE, GL_ZERO} copies the source as it is, alpha included, whatever the
// target held.
TEST_F(BlendTest, CopyBlendWritesTheSourceExactly) {
    RenderTarget target(32, 32);
    ASSERT_TRUE(target.isValid());
    RefPtr<Texture2D> picture = solidTexture(8, 8, {200, 40, 90, 77});
    target.beginWithClear(0.2f, 0.4f, 0.6f, 1.0f);
    // The picture's alpha of 77 makes ordinary blending show up at once: it would mix in the
    // background and change the colours.
    renderer->drawQuad(quadAt(picture, 10, 12, BlendFunc{GL_ONE, GL_ZERO}));
    target.end();
    const auto px = target.readPixels();
    EXPECT_EQ(pixelAt(px, 32, 32, 13, 15), (Color4B{200, 40, 90, 77}));
    EXPECT_EQ(pixelAt(px, 32, 32, 9, 15), (Color4B{51, 102, 153, 255})) << "beside it";
}

struct DisplayCase {
    const char* name;
    BlendFunc blend;
    // Expected rgb from target colour t, its alpha ta and window colour w.
    double (*expect)(double t, double ta, double w);
};

// A target of one colour, erased to three levels, shown over a window of
// another colour. Top left quarter fully erased, top right half erased, bottom
// untouched: a picture shown upside down would put the erasure at the bottom.
TEST_F(BlendTest, DisplayBlendsCompositeHalfErasedTarget) {
    // The fully erased quarter separates the two blends best: with ta = 0 the red is 26, the
    // target's, under reveal and 204, the window's, under erase. At half alpha both come to about
    // 115, so that spot alone could not tell them apart.
    const DisplayCase cases[] = {
        {"reveal {1-SA, SA}",
         {GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA},
         [](double t, double ta, double w) { return t * (1 - ta) + w * ta; }},
        {"erase {SA, 1-SA}",
         {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
         [](double t, double ta, double w) { return t * ta + w * (1 - ta); }},
    };
    const Color4B windowColour{204, 51, 102, 255};
    const Color4B targetColour{26, 230, 77, 255};
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTarget target(kWindowW, kWindowH);
        RefPtr<Texture2D> full = solidTexture(kWindowW / 2, kWindowH / 2, {255, 255, 255, 255});
        RefPtr<Texture2D> half = solidTexture(kWindowW / 2, kWindowH / 2, {255, 255, 255, 128});
        target.beginWithClear(targetColour.r / 255.0f, targetColour.g / 255.0f,
                              targetColour.b / 255.0f, 1.0f);
        // The erasing touches alpha only, so the colour under the erased parts survives, and the
        // reveal blend needs it.
        renderer->setColorMask(false, false, false, true);
        renderer->drawQuad(quadAt(full, 0, kWindowH / 2.0f, kBrush));
        renderer->drawQuad(quadAt(half, kWindowW / 2.0f, kWindowH / 2.0f, kBrush));
        renderer->setColorMask(true, true, true, true);
        target.end();
        const auto inTarget = target.readPixels();

        renderer->beginFrame(kWindowW, kWindowH);
        renderer->clear(windowColour.r / 255.0f, windowColour.g / 255.0f, windowColour.b / 255.0f,
                        1.0f);
        // The target is shown upright by the flip. Since only its top half is erased, a wrong
        // orientation would change the result at the spots.
        QuadCommand show = quadAt(target.texture(), 0, 0, c.blend);
        show.flipY = true;
        renderer->drawQuad(show);
        renderer->endFrame();
        const auto screen = renderer->readWindowPixels();

        // One spot in each quarter, y counted from the bottom: the upper two are fully and half
        // erased, the lower two untouched.
        const struct {
            int x, y;
            int expectedAlpha;
        } spots[] = {{10, 40, 0}, {50, 40, 127}, {10, 5, 255}, {50, 5, 255}};
        for (const auto& s : spots) {
            const Color4B t = pixelAt(inTarget, kWindowW, kWindowH, s.x, s.y);
            ASSERT_NEAR(t.a, s.expectedAlpha, 2) << "target at " << s.x << "," << s.y;
            // Expected colours use the alpha actually read back, so rounding during the erase is
            // not counted again in the display check.
            const double ta = t.a / 255.0;
            const Color4B out = pixelAt(screen, kWindowW, kWindowH, s.x, s.y);
            EXPECT_NEAR(out.r, c.expect(t.r, ta, windowColour.r), 2) << s.x << "," << s.y;
            EXPECT_NEAR(out.g, c.expect(t.g, ta, windowColour.g), 2) << s.x << "," << s.y;
            EXPECT_NEAR(out.b, c.expect(t.b, ta, windowColour.b), 2) << s.x << "," << s.y;
        }
    }
}

TEST_F(BlendTest, DefaultBlendAccumulatesAlphaInTarget) {
    RenderTarget target(16, 16);
    RefPtr<Texture2D> halfRed = solidTexture(16, 16, {255, 0, 0, 128});
    target.beginWithClear(0, 0, 0, 0);
    renderer->drawQuad(quadAt(halfRed, 0, 0));
    target.end();
    // Starting from alpha 0 the target takes the source alpha whole. If alpha were weighted by
    // itself as the colours are, this would read about 64.
    EXPECT_NEAR(pixelAt(target.readPixels(), 16, 16, 8, 8).a, 128, 1);

    // Plain begin keeps the first layer. The second adds 128 to what shows through, 128 x 127 /
    // 255, giving about 192 or three quarters.
    target.begin();
    renderer->drawQuad(quadAt(halfRed, 0, 0));
    target.end();
    EXPECT_NEAR(pixelAt(target.readPixels(), 16, 16, 8, 8).a, 0.75 * 255, 2);
}

TEST_F(BlendTest, OpaquePictureReplacesTargetAlpha) {
    RenderTarget target(16, 16);
    RefPtr<Texture2D> opaque = solidTexture(8, 8, {10, 20, 30, 255});
    // White with alpha 0: the quad has to raise alpha to 255 where it lands, x and y 4 to 11, and
    // leave 0 elsewhere.
    target.beginWithClear(1, 1, 1, 0);
    renderer->drawQuad(quadAt(opaque, 4, 4));
    target.end();
    const auto px = target.readPixels();
    EXPECT_EQ(pixelAt(px, 16, 16, 6, 6), (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(pixelAt(px, 16, 16, 1, 1), (Color4B{255, 255, 255, 0}));
}

TEST_F(BlendTest, TintAndOpacityMultiplyThePicture) {
    RefPtr<Texture2D> grey = solidTexture(8, 8, {200, 200, 200, 255});
    renderer->beginFrame(kWindowW, kWindowH);
    QuadCommand q = quadAt(grey, 0, 0);
    // Each channel is multiplied by the tint over 255: 200 x 128 / 255 is about 100, and a tint of
    // 0 removes the blue.
    q.color = {255, 128, 0, 255};
    renderer->drawQuad(q);
    q.transform = AffineTransform::translation(20, 0);
    // Opacity 64 gives 200 x 64 / 255, about 50. That holds over black only, and no clear is
    // issued here, so the test relies on how beginFrame leaves the window.
    q.color = {255, 255, 255, 64};
    renderer->drawQuad(q);
    renderer->endFrame();
    const auto px = renderer->readWindowPixels();
    EXPECT_TRUE(colourNear(pixelAt(px, kWindowW, kWindowH, 4, 4), {200, 100, 0, 255}, 1));
    EXPECT_TRUE(colourNear(pixelAt(px, kWindowW, kWindowH, 24, 4), {50, 50, 50, 255}, 1));
}

TEST_F(BlendTest, QuadWithoutTextureIsSolidColour) {
    renderer->beginFrame(kWindowW, kWindowH);
    renderer->clear(0, 0, 1, 1);
    QuadCommand q;
    q.size = Size(10, 6);
    q.transform = AffineTransform::translation(4, 4);
    // Red at 128 / 255 over blue gives red 128 and leaves blue 127. The quad ends at x 14, so the
    // pixel at 15 keeps the clear colour.
    q.color = {255, 0, 0, 128};
    renderer->drawQuad(q);
    renderer->endFrame();
    const auto px = renderer->readWindowPixels();
    EXPECT_TRUE(colourNear(pixelAt(px, kWindowW, kWindowH, 8, 6), {128, 0, 127, 255}, 1));
    EXPECT_EQ(pixelAt(px, kWindowW, kWindowH, 15, 6), (Color4B{0, 0, 255, 255}));
}

// A host presents between frames with its own GL state (blending off, other
// factors, full colour mask); the next frame must still blend as asked.
TEST_F(BlendTest, BlendingSurvivesHostStateBetweenFrames) {
    RefPtr<Texture2D> half = solidTexture(8, 8, {255, 255, 255, 128});
    for (int frame = 0; frame < 2; ++frame) {
        renderer->beginFrame(kWindowW, kWindowH);
        renderer->drawQuad(quadAt(half, 0, 0));
        renderer->endFrame();
        const auto px = renderer->readWindowPixels();
        EXPECT_NEAR(pixelAt(px, kWindowW, kWindowH, 4, 4).r, 128, 1) << "frame " << frame;
        // Disturbs the state after the first frame's check, so the second frame is the real test.
        // With blending still off the pixel would read 255 instead of 128, and a viewport of 1 x 1
        // would keep the quad away from (4, 4).
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1, 1);
    }
}

} // namespace
} // namespace mk::test
