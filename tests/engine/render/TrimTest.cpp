/*
 * Checks two savings the renderer makes on textured quads: cutting away fully transparent borders,
 * and sharing a draw call between successive quads of one texture. The tests look at pixels as
 * well as counters, because neither saving may change the image. Each pose is drawn once with the
 * rule off and once with it on, and the two results are compared. The batching test reads the draw
 * calls after endFrame and then the window's pixels, to see that the drawing order was kept.
 */
#include "PosedQuads.h"
#include "RenderTestSupport.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>

namespace mk::test {
namespace {

class TrimTest : public GLTest {};

// A mostly transparent picture: a soft, many-coloured patch away from the edges.
RefPtr<Texture2D> patchPicture(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h) * 4, 0);
    for (int y = 9; y < 21; ++y) {
        for (int x = 12; x < 27; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 9);
            p[1] = static_cast<std::uint8_t>(y * 11);
            p[2] = static_cast<std::uint8_t>(255 - x * 5);
            // Steps in from the patch's nearest side set the alpha: 0 gives 60, 1 gives 110, and
            // from 4 on the sum passes 255 and is capped. The outermost ring is faint but not
            // transparent, so it belongs to the opaque rectangle.
            const int edge = std::min({x - 12, 26 - x, y - 9, 20 - y});
            p[3] = static_cast<std::uint8_t>(std::min(255, 60 + edge * 50));
        }
    }
    return Texture2D::createWithRGBA(w, h, rgba.data());
}

struct TrimCase {
    const char* name;
    QuadPose pose;
};

TEST_F(TrimTest, TrimmedPictureDrawsTheSamePixels) {
    RefPtr<Texture2D> picture = patchPicture(40, 30);
    ASSERT_FALSE(picture->isOpaque());
    EXPECT_EQ(picture->opaqueRect(), Rect(12, 9, 15, 12));

    const AffineTransform skewed = AffineTransform::scaling(1.37f, 1.37f)
                                       .then(AffineTransform::rotationDegrees(20))
                                       .then(AffineTransform::translation(9.3f, 5.7f));
    // Trimming can go unseen only if zero alpha leaves the target as it was. The brush blend meets
    // this too: it adds no source colour and multiplies the target by 1 - 0.
    const TrimCase cases[] = {
        {"default blend, plain",
         {BlendFunc::normal(), false, {}, false, AffineTransform::translation(7, 5)}},
        {"default blend, scaled and rotated", {BlendFunc::normal(), false, {}, false, skewed}},
        {"brush blend, alpha only", {{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, true, {}, false, skewed}},
        {"part of the picture, flipped",
         {BlendFunc::normal(), false, Rect(5, 3, 30, 24), true, skewed}},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> result[2];
        int trimmed[2] = {};
        for (int rules = 0; rules < 2; ++rules)
            result[rules] = drawn(*renderer, rules == 1, 64, [&] {
                // The counter runs on from drawing to drawing, so each one is judged by the
                // difference.
                const int before = renderer->quadsTrimmed();
                drawPosed(*renderer, picture, c.pose);
                trimmed[rules] = renderer->quadsTrimmed() - before;
            });
        EXPECT_EQ(trimmed[0], 0);
        EXPECT_EQ(trimmed[1], 1) << "the quad was not trimmed";
        EXPECT_EQ(differing(result[0], result[1], 1), 0)
            << "pixels more than one level off the untrimmed drawing";
        // Two blank drawings would match as well, so pixels that differ from the background colour
        // are counted.
        int changed = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (pixelAt(result[0], 64, 64, x, y) != Color4B{77, 128, 179, 255}) ++changed;
        EXPECT_GT(changed, 100) << "the picture should have drawn something";
    }
}

TEST_F(TrimTest, FullyTransparentPictureDrawsNothing) {
    RefPtr<Texture2D> clear = solidTexture(8, 8, {255, 0, 0, 0});
    EXPECT_EQ(clear->opaqueRect().size, Size(0, 0));
    RenderTarget target(16, 16);
    target.beginWithClear(0, 0, 1, 1);
    renderer->drawQuad(quadAt(clear, 2, 2));
    target.end();
    EXPECT_EQ(pixelAt(target.readPixels(), 16, 16, 4, 4), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(renderer->quadsSkipped(), 1);
}

TEST_F(TrimTest, QuadsOfOnePictureShareADrawCall) {
    RefPtr<Texture2D> a = solidTexture(4, 4, {255, 0, 0, 255});
    RefPtr<Texture2D> b = solidTexture(4, 4, {0, 255, 0, 255});
    renderer->beginFrame(kWindowW, kWindowH);
    for (int i = 0; i < 3; ++i)
        renderer->drawQuad(quadAt(a, i * 5.0f, 0));
    renderer->endFrame();
    EXPECT_EQ(renderer->drawCalls(), 1);

    renderer->beginFrame(kWindowW, kWindowH);
    renderer->drawQuad(quadAt(a, 0, 0));
    renderer->drawQuad(quadAt(b, 2, 0)); // overlaps: order must hold
    renderer->drawQuad(quadAt(a, 4, 0));
    renderer->endFrame();
    EXPECT_EQ(renderer->drawCalls(), 3);
    const auto px = renderer->readWindowPixels();
    // Quad b spans x 2 to 6: it covers the first a at x 3 and is covered by the second a at x 5.
    // Drawing both a quads together would give one of these pixels the wrong colour.
    EXPECT_EQ(pixelAt(px, kWindowW, kWindowH, 3, 1), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(px, kWindowW, kWindowH, 5, 1), (Color4B{255, 0, 0, 255}));
}

} // namespace
} // namespace mk::test
