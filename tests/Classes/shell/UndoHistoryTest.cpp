// The step history of the makeover screens: what a step kept goes back pixel
// for pixel, newest first; the history is bounded; a tile of one value costs
// next to nothing.

#include "shell/UndoHistory.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kW = 200;
constexpr int kH = 150;

// Fills every pixel with one RGBA value, stepping four bytes at a time.
mk::Sprite* solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h) * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    return mk::Sprite::createWithTexture(mk::Texture2D::createWithRGBA(w, h, px.data()));
}

// Every pixel differs from its neighbours, so a shifted copy cannot pass.
mk::Sprite* pattern(int w, int h) {
    // Four bytes a pixel, rows one after another: 200 by 150 gives 120000 bytes, and pixel (x, y)
    // starts at byte (y * w + x) * 4.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[static_cast<std::size_t>(y * w + x) * 4];
            // The cast wraps at 256: at x 199, y 149 the sum is 1144 and the byte is 120. One
            // pixel to the right adds 5 and one row further adds 1, so neighbours differ even
            // across a wrap.
            p[0] = static_cast<std::uint8_t>(x * 5 + y);
            p[1] = static_cast<std::uint8_t>(y * 3 + x * 2);
            p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 251);
            // Alpha runs from 120 to 249, so it cannot overflow the byte and is never fully clear
            // or fully opaque.
            p[3] = static_cast<std::uint8_t>(120 + (x + y) % 130);
        }
    mk::Sprite* s = mk::Sprite::createWithTexture(mk::Texture2D::createWithRGBA(w, h, px.data()));
    s->setPosition(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    return s;
}

class UndoHistoryTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use `target` and
    // `brush` without checking them.
    void SetUp() override {
        ASSERT_TRUE(engine.ok());
        scene = engine.runEmptyScene();
        target = mk::RenderTexture::create(kW, kH);
        ASSERT_TRUE(target);
        // Centred in a window of its own size, so a capture of the window shows the whole target.
        target->setPosition(kW / 2.0f, kH / 2.0f);
        target->begin();
        pattern(kW, kH)->visit();
        target->end();
        scene->addChild(target.get());
        // The brush is never added to the scene; the RefPtr is what holds it between rubs.
        brush = solid(24, 24, 255, 255, 255, 200);
        engine.step(1);
    }

    // A rub as the compositors make it: the brush changes the alpha only,
    // and the history keeps the brush's box first.
    void rub(float x, float y, bool alphaOnly = true) {
        brush->setPosition(x, y);
        const mk::Rect box = brush->boundingBox();
        // The area is given as left, bottom, right and top edges, not as a size. The cast drops
        // the fraction and the + 1 makes up for it on the far side: at x 18.5 the 24 wide box
        // spans 6.5 to 30.5 and the area 6 to 31. Near an edge it may reach outside the target, as
        // at x 5, where it starts at -7.
        const mk::PixelRect area{static_cast<int>(box.origin.x), static_cast<int>(box.origin.y),
                                 static_cast<int>(box.origin.x + box.size.width) + 1,
                                 static_cast<int>(box.origin.y + box.size.height) + 1};
        // An alpha rub leaves the colours alone, so keeping alpha is enough to take it back; a
        // colour stroke changes all four channels and needs whole pixels.
        if (alphaOnly)
            history.keepAlpha(target.get(), area);
        else
            history.keepPixels(target.get(), area);
        target->begin();
        mk::Renderer& renderer = mk::Renderer::current();
        if (alphaOnly) renderer.setColorMask(false, false, false, true);
        brush->visit();
        // The mask belongs to the shared renderer, not to the target. Left on, it would take the
        // colour out of whatever is drawn next.
        renderer.setColorMask(true, true, true, true);
        target->end();
    }

    // One step of 21 rubs, both ends included, so a single undo takes back the whole stroke. Rubs
    // lie closer together than the brush is wide, so a later rub keeps an area that an earlier one
    // has already changed, and the undo must still reach the pixels from before the first.
    void stroke(float x0, float y0, float x1, float y1, bool alphaOnly = true) {
        history.open();
        for (int i = 0; i <= 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            rub(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, alphaOnly);
        }
        history.close();
    }

    // Members are destroyed in reverse order, so the history, brush and target let go while the
    // engine still exists. Keep the engine first.
    mk::test::HeadlessEngine engine{kW, kH};
    mk::Scene* scene = nullptr;
    mk::RefPtr<mk::RenderTexture> target;
    mk::RefPtr<mk::Sprite> brush;
    UndoHistory history;
};

TEST_F(UndoHistoryTest, StrokesGoBackNewestFirstPixelForPixel) {
    // Both kinds run on the same history and target; the second pass relies on the first having
    // emptied the one and restored the other.
    for (bool alphaOnly : {true, false}) {
        SCOPED_TRACE(alphaOnly ? "alpha rubs" : "colour strokes");
        const std::vector<std::uint8_t> start = target->readPixels();
        const mk::test::Capture screenAtStart = engine.capture();
        stroke(10, 10, 180, 120, alphaOnly);
        const std::vector<std::uint8_t> afterFirst = target->readPixels();
        // The second crosses the first.
        stroke(20, 130, 170, 20, alphaOnly);
        engine.step(1);
        // Guards the checks below: if the second stroke changed nothing, an undo that does nothing
        // would pass.
        ASSERT_NE(target->readPixels(), afterFirst);

        ASSERT_TRUE(history.undo());
        EXPECT_EQ(target->readPixels(), afterFirst);
        ASSERT_TRUE(history.undo());
        EXPECT_EQ(target->readPixels(), start);
        engine.step(1);
        // What the window shows follows the target.
        EXPECT_EQ(engine.capture().rgba, screenAtStart.rgba);
        EXPECT_FALSE(history.canUndo());
        EXPECT_FALSE(history.undo());
    }
}

TEST_F(UndoHistoryTest, KeepsTheNewestStepsOnly) {
    std::vector<std::vector<std::uint8_t>> before;
    for (int i = 0; i < 30; ++i) {
        // before[i] is the picture just before stroke i. Strokes are 6 apart and the brush is 24
        // wide, so neighbours overlap and undoing in the wrong order would show.
        before.push_back(target->readPixels());
        stroke(5.0f + static_cast<float>(i) * 6, 10, 5.0f + static_cast<float>(i) * 6, 140);
    }
    EXPECT_EQ(history.depth(), UndoHistory::kDepth);
    std::size_t undone = 0;
    while (history.undo()) {
        ++undone;
        // The first undo takes back stroke 29 and must give before[29]; the last one possible
        // gives before[30 - kDepth].
        EXPECT_EQ(target->readPixels(), before[30 - undone]) << "step " << 30 - undone;
    }
    EXPECT_EQ(undone, UndoHistory::kDepth);
}

TEST_F(UndoHistoryTest, RecordsRunNewestFirstAndEmptyStepsAreDropped) {
    std::string log;
    history.open();
    history.close(); // kept nothing
    EXPECT_FALSE(history.canUndo());
    const UndoHistory::StepId first = history.open();
    history.onUndo([&] { log += "a"; });
    history.onUndo([&] { log += "b"; });
    history.close();
    // record makes a complete step by itself, without open and close.
    history.record([&] { log += "c"; });
    // A later change that belongs to the first step.
    EXPECT_TRUE(history.onUndoOf(first, [&] { log += "d"; }));
    // No step has this id, so the action is refused and "x" never reaches the log.
    EXPECT_FALSE(history.onUndoOf(first + 99, [&] { log += "x"; }));
    EXPECT_EQ(history.depth(), 2u);
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(log, "c");
    EXPECT_TRUE(history.undo());
    // The first step held a, b and the late d, and runs them backwards after the c of the newer
    // step.
    EXPECT_EQ(log, "cdba");
    history.record([&] { log += "e"; });
    // Clearing drops the action without running it, so "e" is not logged.
    history.clear();
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(log, "cdba");
}

TEST_F(UndoHistoryTest, TilesOfOneValueCostNextToNothing) {
    // A fresh, transparent target: every tile a stroke reaches is of one value.
    mk::RefPtr<mk::RenderTexture> fresh = mk::RenderTexture::create(kW, kH);
    ASSERT_TRUE(fresh);
    history.open();
    history.keepAlpha(fresh.get(), {0, 0, kW, kH});
    history.close();
    const std::size_t uniform = history.bytesHeld();
    // Emptied in between, so the second figure does not include the first.
    history.clear();
    history.open();
    history.keepAlpha(target.get(), {0, 0, kW, kH});
    history.close();
    const std::size_t patterned = history.bytesHeld();
    // One alpha byte for each of the 30000 pixels is the least that the varied picture can take.
    EXPECT_GE(patterned, static_cast<std::size_t>(kW * kH));
    EXPECT_LT(uniform * 5, patterned);
}

} // namespace

namespace {

// A picture folded into another: the fold's pixels are the same whether the
// history carries the strokes first or not, and each stroke then goes back
// in the folded picture.
TEST_F(UndoHistoryTest, CarriedStrokesLeaveTheFoldAsItIsAndGoBackInIt) {
    mk::RefPtr<mk::RenderTexture> twin = mk::RenderTexture::create(kW, kH);
    mk::RefPtr<mk::RenderTexture> into = mk::RenderTexture::create(kW, kH);
    mk::RefPtr<mk::RenderTexture> intoTwin = mk::RenderTexture::create(kW, kH);
    for (mk::RenderTexture* t : {twin.get(), into.get(), intoTwin.get()}) {
        ASSERT_TRUE(t);
        t->setPosition(kW / 2.0f, kH / 2.0f);
        t->begin();
        pattern(kW, kH)->visit();
        t->end();
    }
    // The same strokes on `target` (kept) and on its twin (not).
    const mk::BlendFunc shown{GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA};
    target->getSprite()->setBlendFunc(shown);
    twin->getSprite()->setBlendFunc(shown);
    auto fold = [](mk::RenderTexture* from, mk::RenderTexture* to) {
        from->getSprite()->setPosition(kW / 2.0f, kH / 2.0f);
        to->begin();
        from->getSprite()->visit();
        to->end();
    };
    // What the fold would give with the twin as it is now.
    auto foldedNow = [&] {
        mk::RefPtr<mk::RenderTexture> scratch = mk::RenderTexture::create(kW, kH);
        scratch->setPosition(kW / 2.0f, kH / 2.0f);
        scratch->begin();
        pattern(kW, kH)->visit();
        scratch->end();
        fold(twin.get(), scratch.get());
        return scratch->readPixels();
    };
    std::vector<std::vector<std::uint8_t>> before;
    const float rows[] = {30, 60, 90};
    for (float y : rows) {
        before.push_back(foldedNow());
        stroke(20, y, 170, y + 10);
        brush->setPosition(0, 0);
        // Repeats the 21 rubs of stroke() at the same places and with the same mask, but without
        // telling the history.
        for (int i = 0; i <= 20; ++i) {
            brush->setPosition(20 + 150 * i / 20.0f, y + 10 * i / 20.0f);
            twin->begin();
            mk::Renderer::current().setColorMask(false, false, false, true);
            brush->visit();
            mk::Renderer::current().setColorMask(true, true, true, true);
            twin->end();
        }
    }
    ASSERT_EQ(target->readPixels(), twin->readPixels());
    // Called while `into` still has its unfolded pixels. The callback must draw just what the fold
    // will draw, with the same sprite, place and blending; it ignores the area and draws the whole
    // picture.
    history.carry(target.get(), into.get(), [&](const mk::PixelRect&) {
        target->getSprite()->setPosition(kW / 2.0f, kH / 2.0f);
        target->getSprite()->visit();
    });
    fold(target.get(), into.get());
    fold(twin.get(), intoTwin.get());
    EXPECT_EQ(into->readPixels(), intoTwin->readPixels());
    // Counts 2, 1, 0 without the unsigned index wrapping. The first undo must leave the fold of
    // the first two strokes.
    for (std::size_t i = before.size(); i-- > 0;) {
        ASSERT_TRUE(history.undo());
        EXPECT_EQ(into->readPixels(), before[i]) << "stroke " << i;
    }
}

} // namespace
