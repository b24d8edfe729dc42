// Mostly transparent pictures and render targets draw only over the part that
// holds pixels, and look exactly as when drawn whole.

#include "PosedQuads.h"
#include "RenderTestSupport.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <functional>

namespace mk::test {
namespace {

class SparseDrawTest : public GLTest {};

constexpr int kPic = 256;

// Soft, many-coloured blobs far apart: a wide bounding box, mostly empty. One
// starts on a tile's first column, so filtering reaches into the tile before.
RefPtr<Texture2D> blobsPicture() {
    // Starts fully transparent, so whatever the blobs don't cover is empty.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPic * kPic) * 4, 0);
    auto blob = [&](int x0, int y0, int size) {
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) {
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kPic + x) * 4];
                p[0] = static_cast<std::uint8_t>(x * 3);
                // The colour products wrap at 256, so row 200 gives 1000 - 768 = 232. Neighbouring
                // pixels thus differ clearly, and a picture sampled slightly off its place shows
                // up in the comparison.
                p[1] = static_cast<std::uint8_t>(y * 5);
                p[2] = static_cast<std::uint8_t>(255 - x);
                // Distance to the nearest side of the blob, 0 on its rim. Alpha then climbs
                // inwards as 90, 130, 170, 210, 250 and stays at 255 from the sixth ring on.
                const int edge = std::min({x - x0, x0 + size - 1 - x, y - y0, y0 + size - 1 - y});
                p[3] = static_cast<std::uint8_t>(std::min(255, 90 + edge * 40));
            }
    };
    blob(10, 12, 30);
    blob(64, 200, 20); // column 64 is the first of tile 2
    blob(205, 180, 40);
    return Texture2D::createWithRGBA(kPic, kPic, rgba.data());
}

struct TileCase {
    const char* name;
    QuadPose pose;
    int tiled; // drawn cut to its tiles (upright pictures only)
};

TEST_F(SparseDrawTest, APictureDrawnTileByTileShowsTheSamePixels) {
    RefPtr<Texture2D> picture = blobsPicture();
    // Tiles are 32 pixels wide and high. The blob at (64, 200) begins in tile (2, 6), but linear
    // filtering at its left edge also blends in column 63, so tile (1, 6) must be marked although
    // its own pixels there are empty. Tile (3, 3) spans 96 to 127 both ways, which no blob comes
    // near.
    ASSERT_TRUE(picture->hasTiles());
    EXPECT_TRUE(picture->tileMarked(0, 0));
    EXPECT_TRUE(picture->tileMarked(1, 6)) << "the tile before a blob on a tile's edge";
    EXPECT_FALSE(picture->tileMarked(3, 3)) << "the empty middle";

    const AffineTransform upscaled =
        AffineTransform::scaling(1.5f, 1.5f).then(AffineTransform::translation(3.4f, 2.2f));
    const AffineTransform skewed = AffineTransform::scaling(1.2f, 1.2f)
                                       .then(AffineTransform::rotationDegrees(17))
                                       .then(AffineTransform::translation(60.3f, 5.7f));
    // Maps x to 380.2 - 1.25x, so the picture's 256 columns run from 380.2 back to 60.2 and stay
    // inside the 400 pixel target. The fractional offsets here and in the other transforms put
    // pixel centres between texels, where filtering at tile borders matters.
    const AffineTransform mirrored{-1.25f, 0, 0, 1.25f, 380.2f, 4.5f};
    const AffineTransform down =
        AffineTransform::scaling(0.83f, 0.83f).then(AffineTransform::translation(7.1f, 9.6f));
    const BlendFunc normal = BlendFunc::normal();
    // Adds no colour and scales what is there by one minus the source alpha. A transparent source
    // pixel therefore changes nothing, which is why empty tiles can be left out with this blend
    // too.
    const BlendFunc brush{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
    const TileCase cases[] = {
        {"in place", {normal, false, {}, false, AffineTransform::translation(20, 30)}, 1},
        {"scaled up", {normal, false, {}, false, upscaled}, 1},
        {"scaled down", {normal, false, {}, false, down}, 1},
        {"mirrored", {normal, false, {}, false, mirrored}, 1},
        {"rotated: drawn whole", {normal, false, {}, false, skewed}, 0},
        {"brush blend, alpha only", {brush, true, {}, false, upscaled}, 1},
        {"part of the picture, flipped", {normal, false, Rect(5, 50, 230, 190), true, upscaled}, 1},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 holds the run with the fill-rate rules off, the reference, and index 1 the run
        // with them on.
        int tiled[2] = {};
        std::vector<std::uint8_t> result[2];
        for (int rules = 0; rules < 2; ++rules)
            result[rules] = drawn(*renderer, rules == 1, 400, [&] {
                // The renderer's counter keeps running from case to case, so the difference counts
                // just this draw.
                const int before = renderer->quadsTiled();
                drawPosed(*renderer, picture, c.pose);
                tiled[rules] = renderer->quadsTiled() - before;
            });
        // The counters show whether the shortcut was taken at all; without them, equal pixels
        // could simply mean that both runs drew the picture whole.
        EXPECT_EQ(tiled[0], 0);
        EXPECT_EQ(tiled[1], c.tiled);
        // Cut to its tiles, exactly the same; a rotated picture is only trimmed
        // to its box, which may round a soft edge one level off.
        EXPECT_EQ(differing(result[0], result[1], c.tiled ? 0 : 1), 0)
            << "pixels off the drawing done whole";
        // Compares with the bare backdrop, since two runs that both drew nothing would also be
        // equal.
        EXPECT_NE(result[1], drawn(*renderer, true, 400, [] {})) << "the picture shows";
    }
}

// A window-sized target: a patch drawn into it, or a reveal (opaque all over,
// its alpha rubbed away in one spot) shown over the backdrop.
struct TargetCase {
    const char* name;
    BlendFunc display;
    std::function<void(RenderTarget&, GLES2Renderer&)> fill;
    bool trimmed; // the display quad is cut to a part of the target
};

TEST_F(SparseDrawTest, ARenderTargetIsShownOnlyWhereItCanChangeTheScreen) {
    RefPtr<Texture2D> patch = solidTexture(10, 8, {200, 40, 90, 180});
    RefPtr<Texture2D> cover = solidTexture(96, 96, {20, 150, 60, 255});
    RefPtr<Texture2D> brush = solidTexture(6, 6, {255, 255, 255, 200});
    // Shows the target's colour by one minus its alpha and keeps the backdrop by its alpha, so
    // opaque parts of the target leave the screen as it was. The brush's alpha of 200 lowers an
    // alpha of 255 to about 55 where it rubs, and there 200/255 of the target's colour appears.
    const BlendFunc reveal{GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA};
    const BlendFunc eraser{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
    auto rub = [&](GLES2Renderer& r) {
        // Limits the rubbing to the alpha channel, so the cover's colour survives to be revealed.
        // The mask is put back afterwards because it stays set on the renderer for later draws.
        r.setColorMask(false, false, false, true);
        r.drawQuad(quadAt(brush, 40, 30, eraser));
        r.setColorMask(true, true, true, true);
    };
    const TargetCase cases[] = {
        {"a patch, default blend", BlendFunc::normal(),
         [&](RenderTarget& t, GLES2Renderer& r) {
             t.beginWithClear(0, 0, 0, 0);
             r.drawQuad(quadAt(patch, 50, 20));
             t.end();
         },
         true},
        {"cleared after the patch", BlendFunc::normal(),
         [&](RenderTarget& t, GLES2Renderer& r) {
             // Begins without a clear and relies on a new target being empty.
             t.begin();
             r.drawQuad(quadAt(patch, 50, 20));
             t.end();
             // The clear must also forget the patch's area. Nothing is left to show, so the
             // display quad may be skipped rather than trimmed; the check below adds up both
             // counters.
             t.beginWithClear(0, 0, 0, 0);
             t.end();
         },
         true},
        {"opaque all over, rubbed once, reveal blend", reveal,
         [&](RenderTarget& t, GLES2Renderer& r) {
             t.beginWithClear(0, 0, 0, 0);
             // The cover is exactly the target's 96 by 96, so no pixel keeps the alpha of 0 from
             // the clear.
             r.drawQuad(quadAt(cover, 0, 0));
             rub(r);
             t.end();
         },
         true},
        {"rubbed again in a later pass", reveal,
         [&](RenderTarget& t, GLES2Renderer& r) {
             t.beginWithClear(0, 0, 0, 0);
             r.drawQuad(quadAt(cover, 0, 0));
             t.end();
             // Begins without a clear, so the cover stays, and the target must still count as
             // opaque outside the rubbed spot in this second pass.
             t.begin();
             rub(r);
             t.end();
         },
         true},
        {"opaque over a part only, reveal blend", reveal,
         [&](RenderTarget& t, GLES2Renderer& r) {
             t.beginWithClear(0, 0, 0, 0);
             // Columns 0 to 19 keep alpha 0, which the reveal blend shows as solid black. They
             // change the screen as well, so cutting the quad to the rubbed spot would lose them.
             r.drawQuad(quadAt(cover, 20, 0));
             rub(r);
             t.end();
         },
         false},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> result[2];
        int cut[2] = {};
        for (int rules = 0; rules < 2; ++rules) {
            // A new target for each run keeps the drawing of one from adding to the other.
            RenderTarget shown(96, 96);
            c.fill(shown, *renderer);
            result[rules] = drawn(*renderer, rules == 1, 96, [&] {
                QuadCommand q = quadAt(shown.texture(), 0, 0, c.display);
                q.flipY = true;
                const int before = renderer->quadsTrimmed() + renderer->quadsSkipped();
                renderer->drawQuad(q);
                cut[rules] = renderer->quadsTrimmed() + renderer->quadsSkipped() - before;
            });
        }
        EXPECT_EQ(cut[0], 0);
        EXPECT_EQ(cut[1], c.trimmed ? 1 : 0);
        EXPECT_EQ(differing(result[0], result[1]), 0) << "pixels off the target shown whole";
    }
}

TEST_F(SparseDrawTest, ATargetKnowsWhatWasDrawnIntoItSinceItsLastClear) {
    RefPtr<Texture2D> patch = solidTexture(10, 8, {200, 40, 90, 180});
    RenderTarget target(96, 96);
    EXPECT_TRUE(target.drawnArea().empty()) << "a new target is clear";
    target.begin();
    renderer->drawQuad(quadAt(patch, 50, 20));
    target.end();
    const PixelRect area = target.drawnArea();
    // The area may be larger than the quad but must contain it: 10 by 8 pixels at (50, 20) end at
    // 60 and 28.
    EXPECT_LE(area.x0, 50);
    EXPECT_GE(area.x1, 60);
    EXPECT_LE(area.y0, 20);
    EXPECT_GE(area.y1, 28);
    // Keeps the slack small. Two extra pixels on each side give 14 * 12 = 168 and pass; three give
    // 16 * 14 = 224 and fail.
    EXPECT_LT(area.area(), 16 * 14);
    target.beginWithClear(0, 0, 0, 0);
    target.end();
    EXPECT_TRUE(target.drawnArea().empty());
    // Black with some alpha is not the same as empty: shown with a blend, it would darken what
    // lies below.
    target.beginWithClear(0, 0, 0, 0.5f);
    target.end();
    EXPECT_EQ(target.drawnArea(), (PixelRect{0, 0, 96, 96})) << "a coloured clear fills it";
}

} // namespace
} // namespace mk::test
