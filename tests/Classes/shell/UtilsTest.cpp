/*
 * Checks how Utils converts design lengths and scales nodes to fit the window. The results depend
 * on the frame size held by the shared Director, so each test sets a window before calling Utils.
 * The fixture puts the design size back afterwards and drains the autorelease pool. The conversion
 * tests compare plain numbers, while the scaling tests build a node and read back its scale.
 */
#include "shell/Utils.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class UtilsTest : public ::testing::Test {
protected:
    void window(float w, float h) { mk::Director::getInstance()->setFrameSize(w, h); }
    void TearDown() override {
        window(768, 1024);
        mk::AutoreleasePool::current().drain();
    }
    // The tests hold the node by plain pointer and never release it; the fixture drains the pool
    // only after the test body.
    mk::Node* node(float w, float h) {
        mk::Node* n = mk::Node::create();
        n->setContentSize(mk::Size(w, h));
        return n;
    }
};

struct Conversion {
    float windowW, windowH;
    bool height; // getHeight, else getWidth
    float length;
    // Width scales by windowW / 768 and height by windowH / 1024, each on its own: 180 / 768 * 640
    // = 150, and 700 / 1024 * 1136 = 776.5625.
    float expected;
};

TEST_F(UtilsTest, DesignLengthsConvertToTheWindow) {
    const Conversion cases[] = {
        // The design screen: the identity (up to the single-precision steps).
        {768, 1024, false, 1, 1},
        {768, 1024, false, 500, 500},
        {768, 1024, false, 768, 768},
        {768, 1024, true, 25, 25},
        {768, 1024, true, 700, 700},
        {768, 1024, true, 1024, 1024},
        // Twice the design screen.
        {1536, 2048, false, 100, 200},
        {1536, 2048, true, 512, 1024},
        // A small phone.
        {480, 800, false, 768, 480},
        {480, 800, true, 1024, 800},
        // Negative lengths (scroll offsets) convert linearly.
        {480, 800, true, -860, -860.0f / 1024.0f * 800.0f},
        {768, 1024, true, -860, -860},
        // The tall device.
        {640, 1136, false, 180, 150},
        {640, 1136, true, 700, 776.5625f},
    };
    for (const Conversion& c : cases) {
        window(c.windowW, c.windowH);
        const float got = c.height ? Utils::getHeight(c.length) : Utils::getWidth(c.length);
        // EXPECT_FLOAT_EQ allows a few units in the last place, so the 500 row passes although the
        // exact result is slightly short.
        EXPECT_FLOAT_EQ(got, c.expected) << (c.height ? "getHeight(" : "getWidth(") << c.length
                                         << ") on " << c.windowW << "x" << c.windowH;
    }
}

TEST_F(UtilsTest, TheSinglePrecisionStepsShowInTheLastBit) {
    // x * 100 / 768 is not exact in single precision, so 500 design units come
    // back a hair short on the design screen itself; layouts depend on this.
    window(768, 1024);
    EXPECT_LT(Utils::getWidth(500), 500.0f);
    // These two are compared exactly because no rounding enters: 768 * 100 / 768 is exactly 100,
    // and dividing by 1024 loses nothing in binary.
    EXPECT_EQ(Utils::getWidth(768), 768.0f);
    EXPECT_EQ(Utils::getHeight(450), 450.0f);
}

TEST_F(UtilsTest, MultiResolutionScalesUniformlyByWidthWhateverTheScaleBefore) {
    struct Case {
        float windowW, windowH, scaleX, scaleY, expected;
    };
    // The expected scale is windowW / 768 on both axes, so 480 gives 0.625 even though the height
    // ratio is 800 / 1024 = 0.78125. The row starting at 2 and 3 shows that the old scale is
    // replaced, not multiplied.
    const Case cases[] = {
        {768, 1024, 1, 1, 1},     {480, 800, 1, 1, 0.625f},           {480, 800, 2, 3, 0.625f},
        {1536, 2048, 0.5f, 1, 2}, {640, 1136, 1, 1, 640.0f / 768.0f},
    };
    for (const Case& c : cases) {
        window(c.windowW, c.windowH);
        mk::Node* n = node(316, 410);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        Utils::makeMultiResolution(n);
        EXPECT_FLOAT_EQ(n->getScaleX(), c.expected) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(n->getScaleY(), c.expected) << c.windowW << "x" << c.windowH;
    }
}

TEST_F(UtilsTest, FullSizeCoversTheWindowFromScaleOneAndUndoesItselfTheSecondTime) {
    window(480, 800);
    mk::Node* n = node(100, 50);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(240, 400);
    Utils::makeFullSize(n);
    // Each axis stretches separately: 480 / 100 = 4.8 and 800 / 50 = 16.
    EXPECT_FLOAT_EQ(n->getScaleX(), 4.8f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 16.0f);
    const mk::Rect box = n->boundingBox();
    EXPECT_NEAR(box.origin.x, 0, 1e-3);
    EXPECT_NEAR(box.origin.y, 0, 1e-3);
    EXPECT_FLOAT_EQ(box.size.width, 480);
    EXPECT_FLOAT_EQ(box.size.height, 800);
    // It divides by the box it finds, which now already covers the window.
    Utils::makeFullSize(n);
    // The new ratio, 480 / 480 and 800 / 800, replaces the scale instead of multiplying it, so the
    // node shrinks back to 100 by 50. Callers must therefore not repeat the call on a node already
    // fitted.
    EXPECT_FLOAT_EQ(n->getScaleX(), 1);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1);
}

TEST_F(UtilsTest, ANodeWithoutSizeKeepsItsScale) {
    window(480, 800);
    // The capture has to exist before the calls whose log line it looks for.
    mk::test::LogCapture log;
    mk::Node* n = node(0, 0);
    n->setScale(0.5f);
    Utils::makeFullSize(n);
    Utils::makeMultiResolution(n);
    // A null node must simply be survived; no result is checked for it.
    Utils::makeFullSize(nullptr);
    Utils::makeMultiResolution(nullptr);
    EXPECT_EQ(n->getScaleX(), 0.5f);
    EXPECT_EQ(n->getScaleY(), 0.5f);
    EXPECT_TRUE(log.contains("no size")) << "expected a log line";
}

} // namespace
