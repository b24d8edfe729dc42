// What both compositors get from their shared core: a second initialisation
// replaces the target, and each log line says which compositor and which
// target it is about.

#include "MaskTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

#include <string>

namespace masktest {
namespace {

using mk::RefPtr;
using mk::test::colourNear;
using mk::test::LogCapture;

// Runs the same two tests against CCMask and CCMaskSpa through a typed fixture that gives each
// test a fresh engine, an empty scene, a small brush and a picture covering the window. One test
// initialises a compositor twice and follows the first target's ownership and the second one's
// setup. The other calls the drawing operations before there is a target and compares the captured
// log, with nameOf supplying the prefix expected for the type under test.
template <class T> std::string nameOf();
template <> std::string nameOf<CCMask>() {
    return "CCMask";
}
template <> std::string nameOf<CCMaskSpa>() {
    return "CCMaskSpa";
}

template <class T> class MaskCompositorCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.ok());
        scene = engine.runEmptyScene();
        brush = solidSprite(8, 8, kWhite);
        picture = solidSprite(kW, kH, kBlue);
        picture->setPosition(kW / 2.0f, kH / 2.0f);
    }

    mk::test::HeadlessEngine engine{kW, kH};
    mk::Scene* scene = nullptr;
    RefPtr<mk::Sprite> brush;
    RefPtr<mk::Sprite> picture;
};

using Compositors = ::testing::Types<CCMask, CCMaskSpa>;
// A type added to this list also needs its own nameOf and Traits specialisations, since neither
// template has a general definition.
TYPED_TEST_SUITE(MaskCompositorCoreTest, Compositors);

TYPED_TEST(MaskCompositorCoreTest, InitialisingAgainReplacesTheTarget) {
    TypeParam* c = TypeParam::createMaskForObject(this->picture, this->brush);
    ASSERT_NE(c, nullptr);
    this->scene->addChild(c);
    RefPtr<mk::RenderTexture> old = targetAtDepth(c, 0);
    ASSERT_TRUE(old);
    // Draining drops references still waiting in the pool from creation. Without it the count of 1
    // expected below would not show that the compositor let go. The scene keeps the compositor
    // itself alive.
    mk::AutoreleasePool::current().drain();

    EXPECT_EQ(c->initWithObject(this->picture, this->brush), c);
    ASSERT_EQ(targetsOf(c).size(), 1u);
    mk::RenderTexture* fresh = targetAtDepth(c, 0);
    ASSERT_NE(fresh, nullptr);
    // Comparing addresses is sound because `old` still holds the first target, so its memory
    // cannot have been reused.
    EXPECT_NE(fresh, old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(old->referenceCount(), 1u) << "given back by the compositor";
    EXPECT_EQ(fresh->getSprite()->getBlendFunc(), Traits<TypeParam>::kDisplay);
    EXPECT_EQ(c->getMaskedObject(), fresh->getSprite());

    // The new target draws like the first one did.
    c->mask();
    // The unplaced 8x8 brush is centred on the origin and reaches only 4 pixels into the window,
    // so (40, 30) keeps the picture's full alpha.
    EXPECT_TRUE(colourNear(targetPixel(fresh, 40, 30), kBlue, 0));
}

TYPED_TEST(MaskCompositorCoreTest, LogLinesNameTheCompositorAndWhatIsMissing) {
    const std::string name = nameOf<TypeParam>();
    TypeParam* bare = TypeParam::create();
    ASSERT_NE(bare, nullptr);
    LogCapture logs;
    bare->maskWithClear(0, 0, 0, 1);
    bare->mask();
    bare->maskWithoutClear();
    bare->reDrawMask();
    bare->maskWithClear2(0, 0, 0, 1);
    bare->maskWithoutClear2();
    bare->reDrawMask2();
    // The first line appears twice because `mask` reports under the name maskWithClear. The whole
    // list is compared, so an extra, lost or reordered line fails.
    const std::vector<std::string> expected = {
        name + ": maskWithClear without a target; nothing drawn",
        name + ": maskWithClear without a target; nothing drawn",
        name + ": maskWithoutClear without a target; nothing drawn",
        name + ": reDrawMask without a target; nothing drawn",
        name + ": maskWithClear2 without a second target; nothing drawn",
        name + ": maskWithoutClear2 without a second target; nothing drawn",
        name + ": reDrawMask2 without a second target; nothing drawn",
    };
    EXPECT_EQ(logs.lines(), expected);

    // Without a brush it still builds its target, and says nothing will be rubbed.
    EXPECT_EQ(bare->initWithObject(this->picture, nullptr), bare);
    ASSERT_FALSE(logs.lines().empty());
    EXPECT_EQ(logs.lines().back(),
              name + ": initWithObject without a mask sprite; nothing will be rubbed");
    EXPECT_NE(targetAtDepth(bare, 0), nullptr);
}

} // namespace
} // namespace masktest
