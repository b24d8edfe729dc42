// What CCMask and CCMaskSpa share: targets and blends, the draw order of every
// operation, rubbing arithmetic, ownership and the cost of a rub.

#include "MaskTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"

#include <functional>

namespace masktest {
namespace {

using mk::BlendFunc;
using mk::RefPtr;
using mk::test::colourNear;
using mk::test::LogCapture;

// Checks CCMask and CCMaskSpa against one typed suite, each test starting from a new engine, a
// half-transparent brush and an object made of two sprites. The tests look at a compositor from
// three sides: its child targets and their blends, the calls that a RecordingRenderer sees on
// their way to the real renderer, and the pixels or reference counts left afterwards. The recorder
// becomes the current renderer when constructed and restores the real one when destroyed, so where
// it is declared decides which calls are counted.
constexpr BlendFunc kBrushBlend{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kNormal{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
// Something neither compositor would set, to see that they leave it alone.
constexpr BlendFunc kAdditive{GL_ONE, GL_ONE};

template <class T> class MaskCompositorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.ok());
        scene = engine.runEmptyScene();
        // Alpha 128 makes one rub scale the target's alpha by 1 - 128/255, about 0.498, so
        // repeated rubs give distinct values instead of going to zero at once.
        brush = solidSprite(16, 16, {0, 255, 0, 128});
        // A picture with a child behind it: the object is drawn as a subtree.
        object = mk::Node::create();
        front = solidSprite(kW, kH, kBlue);
        front->setPosition(kW / 2.0f, kH / 2.0f);
        back = solidSprite(8, 8, kRed);
        // A blend unlike the front sprite's shows whether drawing the object overrides the blends
        // of its children.
        back->setBlendFunc(kAdditive);
        back->setPosition(4, 4);
        object->addChild(front, 0);
        // Depth -1 puts this child before `front` in the draw order, although it is added second.
        object->addChild(back, -1);
    }

    T* makeCompositor() {
        T* c = T::createMaskForObject(object, brush);
        // The scene takes a reference, so the raw pointer returned stays valid after the
        // autorelease pool drains. A failed creation comes back as null, for the test to assert
        // on.
        if (c) scene->addChild(c);
        return c;
    }

    mk::test::HeadlessEngine engine{kW, kH};
    mk::Scene* scene = nullptr;
    RefPtr<mk::Sprite> brush;
    RefPtr<mk::Node> object;
    RefPtr<mk::Sprite> front;
    RefPtr<mk::Sprite> back;
};

using Compositors = ::testing::Types<CCMask, CCMaskSpa>;
TYPED_TEST_SUITE(MaskCompositorTest, Compositors);

TYPED_TEST(MaskCompositorTest, CreateGivesAnEmptyCompositorAndSceneHoldsOne) {
    TypeParam* bare = TypeParam::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->maskSprite(), nullptr);
    EXPECT_EQ(bare->getMaskedObject(), nullptr);
    EXPECT_TRUE(bare->getChildren().empty());

    mk::Scene* s = TypeParam::scene();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getChildrenCount(), 1u);
    auto* held = dynamic_cast<TypeParam*>(s->getChildren()[0]);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->getChildren().empty()) << "a bare compositor has no target";
}

TYPED_TEST(MaskCompositorTest, BuildsWindowSizedTargetsWithTheirBlends) {
    // Start from a different blend, so that the check below can pass only if creating the
    // compositor changed it.
    this->brush->setBlendFunc(kNormal);
    TypeParam* c = this->makeCompositor();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->maskSprite(), this->brush.get());
    EXPECT_EQ(this->brush->getBlendFunc(), kBrushBlend);
    ASSERT_EQ(targetsOf(c).size(), 1u);
    mk::RenderTexture* first = targetAtDepth(c, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixelsWide(), kW);
    EXPECT_EQ(first->pixelsHigh(), kH);
    EXPECT_EQ(first->getPosition(), mk::Vec2(kW * 0.5f, kH * 0.5f));
    EXPECT_EQ(c->getMaskedObject(), first->getSprite());
    EXPECT_EQ(first->getSprite()->getBlendFunc(), Traits<TypeParam>::kDisplay);

    // setMask puts the erasing blend on whatever sprite it is given.
    RefPtr<mk::Sprite> other = solidSprite(4, 4, kWhite);
    c->setMask(other);
    EXPECT_EQ(c->maskSprite(), other.get());
    EXPECT_EQ(other->getBlendFunc(), kBrushBlend);

    // The second target sits behind the first and leaves the brush alone.
    other->setBlendFunc(kAdditive);
    c->initWithObject2(this->object);
    ASSERT_EQ(targetsOf(c).size(), 2u);
    mk::RenderTexture* second = targetAtDepth(c, -1);
    ASSERT_NE(second, nullptr);
    // targetsOf keeps the order of the child list, so index 0 shows that the target at depth -1 is
    // sorted ahead of the one at depth 0.
    EXPECT_EQ(targetsOf(c)[0], second) << "drawn before the first target";
    EXPECT_EQ(second->pixelsWide(), kW);
    EXPECT_EQ(second->pixelsHigh(), kH);
    EXPECT_EQ(second->getPosition(), mk::Vec2(kW * 0.5f, kH * 0.5f));
    EXPECT_EQ(second->getSprite()->getBlendFunc(), kNormal);
    EXPECT_EQ(other->getBlendFunc(), kAdditive);

    // Building it again replaces it.
    RefPtr<mk::RenderTexture> old = second;
    c->initWithObject2(this->object);
    EXPECT_EQ(targetsOf(c).size(), 2u);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_NE(targetAtDepth(c, -1), old.get());

    // The object keeps its own blends whatever is drawn.
    c->mask();
    c->maskWithoutClear();
    c->maskWithClear2(0, 0, 0, 0);
    EXPECT_EQ(this->front->getBlendFunc(), kNormal);
    EXPECT_EQ(this->back->getBlendFunc(), kAdditive);
}

TYPED_TEST(MaskCompositorTest, TargetsTakeTheWholePartOfAFractionalWindow) {
    // Set before the compositor exists, because its targets take their size from the window when
    // they are built. A window of 64.7 x 48.6 gives 64 x 48 pixels, while the position keeps the
    // fraction: 32.35, 24.3.
    mk::Director::getInstance()->setFrameSize(kW + 0.7f, kH + 0.6f);
    TypeParam* c = this->makeCompositor();
    ASSERT_NE(c, nullptr);
    c->initWithObject2(this->object);
    for (int depth : {0, -1}) {
        mk::RenderTexture* t = targetAtDepth(c, depth);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pixelsWide(), kW);
        EXPECT_EQ(t->pixelsHigh(), kH);
        EXPECT_FLOAT_EQ(t->getPositionX(), (kW + 0.7f) * 0.5f);
        EXPECT_FLOAT_EQ(t->getPositionY(), (kH + 0.6f) * 0.5f);
    }
}

// Every row of the draw-order table, as the device sees the calls.
TYPED_TEST(MaskCompositorTest, EachOperationIsOnePassInTheDrawOrder) {
    TypeParam* c = this->makeCompositor();
    ASSERT_NE(c, nullptr);
    c->initWithObject2(this->object);
    // Created after both targets are built, and before the naming: naming a target begins and ends
    // it, and the recorder must be current to see which framebuffer that binds. Those passes are
    // cleared from its record.
    RecordingRenderer rec(this->engine.renderer());
    rec.name(this->brush->getTexture(), "brush");
    rec.name(this->front->getTexture(), "front");
    rec.name(this->back->getTexture(), "back");
    rec.name(targetAtDepth(c, 0), "T1");
    rec.name(targetAtDepth(c, -1), "T2");

    // The numbers are GL blend factors: 0x0001 is GL_ONE, 0x0302 is GL_SRC_ALPHA and 0x0303 is
    // GL_ONE_MINUS_SRC_ALPHA.
    const std::vector<std::string> object = {"draw back 0x0001/0x0001", "draw front 0x0302/0x0303"};
    // The brush is drawn with only alpha writable, which is why rubbing keeps the target's colour.
    // The mask must be opened again before the pass ends, or later draws would lose their colour.
    const std::vector<std::string> rub = {"mask 0001", "draw brush 0x0000/0x0303", "mask 1111"};
    // Builds the expected lines of one pass: begin, an optional clear, the object if it is
    // redrawn, the rub, end. For reDrawMask that is "begin T1", "mask 0001", "draw brush
    // 0x0000/0x0303", "mask 1111", "end".
    auto pass = [&](const char* target, std::vector<std::string> begin, bool withObject) {
        std::vector<std::string> lines = {std::string("begin ") + target};
        lines.insert(lines.end(), begin.begin(), begin.end());
        if (withObject) lines.insert(lines.end(), object.begin(), object.end());
        lines.insert(lines.end(), rub.begin(), rub.end());
        lines.push_back("end");
        return lines;
    };
    struct Row {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> expected;
    };
    // `mask` is expected to equal a clear to transparent black followed by the object and a rub.
    // The operations ending in 2 differ from their counterparts only in the target.
    const Row rows[] = {
        {"maskWithClear", [&] { c->maskWithClear(0.25f, 0.5f, 0.75f, 1); },
         pass("T1", {"clear 0.25 0.5 0.75 1"}, true)},
        {"mask", [&] { c->mask(); }, pass("T1", {"clear 0 0 0 0"}, true)},
        {"maskWithoutClear", [&] { c->maskWithoutClear(); }, pass("T1", {}, true)},
        {"reDrawMask", [&] { c->reDrawMask(); }, pass("T1", {}, false)},
        {"maskWithClear2", [&] { c->maskWithClear2(0.5f, 0.25f, 0, 0.5f); },
         pass("T2", {"clear 0.5 0.25 0 0.5"}, true)},
        {"maskWithoutClear2", [&] { c->maskWithoutClear2(); }, pass("T2", {}, true)},
        {"reDrawMask2", [&] { c->reDrawMask2(); }, pass("T2", {}, false)},
    };
    for (const Row& row : rows) {
        // The recorder accumulates, so each row starts from an empty list.
        rec.lines.clear();
        row.call();
        EXPECT_EQ(rec.lines, row.expected) << row.name;
    }
}

// Each rub multiplies the target's alpha by (1 - brush alpha) and keeps its
// colour: 0.5, then 0.25 under a half-transparent brush.
TYPED_TEST(MaskCompositorTest, RubbingTheSameSpotKeepsHalvingTargetAlpha) {
    TypeParam* c = this->makeCompositor();
    ASSERT_NE(c, nullptr);
    // `mask` rubs as well as draws, so the brush is moved outside the window first and the
    // captured picture keeps alpha 255.
    this->brush->setPosition(-100, -100);
    c->mask();
    c->setMask(this->brush);
    c->setObject(this->object);
    mk::RenderTexture* t = targetAtDepth(c, 0);
    EXPECT_TRUE(colourNear(targetPixel(t, 40, 30), kBlue, 0));

    this->brush->setPosition(40, 30);
    c->reDrawMask();
    // 255 * 127/255 = 127, and the next rub gives 127 * 127/255, about 63. The tolerance of 1
    // covers rounding in the 8-bit target.
    EXPECT_TRUE(colourNear(targetPixel(t, 40, 30), {0, 0, 255, 127}, 1));
    c->reDrawMask();
    EXPECT_TRUE(colourNear(targetPixel(t, 40, 30), {0, 0, 255, 63}, 1));
    EXPECT_TRUE(colourNear(targetPixel(t, 20, 30), kBlue, 0)) << "away from the brush";
}

TYPED_TEST(MaskCompositorTest, AnInvisibleBrushLeavesTheTargetUnchanged) {
    TypeParam* c = this->makeCompositor();
    ASSERT_NE(c, nullptr);
    c->mask();
    mk::RenderTexture* t = targetAtDepth(c, 0);
    // Taken after `mask`, whose own rub with the still visible brush is therefore part of the
    // reference picture.
    const auto before = t->readPixels();
    this->brush->setVisible(false);
    // Moved to the middle of the window, over pixels not yet rubbed, so that a rub made by mistake
    // would change the readback.
    this->brush->setPosition(32, 24);
    RecordingRenderer rec(this->engine.renderer());
    c->reDrawMask();
    EXPECT_EQ(rec.quads, 0);
    EXPECT_EQ(t->readPixels(), before);
}

// reDrawMask: one pass, one sprite, one draw call, and no heap allocation
// or GL object along a whole stroke.
TYPED_TEST(MaskCompositorTest, RubbingAllocatesNothingAndDrawsOneSpritePerCall) {
    TypeParam* c = this->makeCompositor();
    ASSERT_NE(c, nullptr);
    c->mask();
    c->setMask(this->brush);
    c->setObject(this->object);
    c->maskWithoutClear();
    RecordingRenderer rec(this->engine.renderer());
    // Recording builds strings on the heap, which would show up in the very count this test
    // expects to be zero. Passes and quads are still counted.
    rec.setRecording(false);
    c->reDrawMask(); // first use of the pass may size the renderer's lists
    rec.passes = rec.quads = 0;

    constexpr int kPoints = 40;
    const int drawCalls = this->engine.renderer().drawCalls();
    const long heap = heapAllocations();
    const long gl = glObjectsCreated();
    for (int i = 0; i < kPoints; ++i) {
        // x wraps at the window width (i = 22 gives 66 % 64 = 2) and y runs from 0 to 39, so the
        // brush moves on every call. Moving it is inside the measured stretch and must not
        // allocate either.
        this->brush->setPosition(static_cast<float>(i * 3 % kW), static_cast<float>(i % kH));
        c->reDrawMask();
    }
    EXPECT_EQ(heapAllocations() - heap, 0);
    EXPECT_EQ(glObjectsCreated() - gl, 0);
    EXPECT_EQ(rec.passes, kPoints);
    EXPECT_EQ(rec.quads, kPoints);
    // Each rub has to reach the device in its own draw call; rubs gathered into a larger batch
    // would make this difference smaller than kPoints.
    EXPECT_EQ(this->engine.renderer().drawCalls() - drawCalls, kPoints);
}

TYPED_TEST(MaskCompositorTest, RemoveAllObjectOfMaksingDetachesTheTargetsThatExist) {
    for (bool withSecond : {false, true}) {
        SCOPED_TRACE(withSecond ? "with a second target" : "without a second target");
        TypeParam* c = this->makeCompositor();
        ASSERT_NE(c, nullptr);
        if (withSecond) c->initWithObject2(this->object);
        // These references keep the targets alive past their removal, so that their parent and
        // count can still be read.
        std::vector<RefPtr<mk::RenderTexture>> held;
        for (mk::RenderTexture* t : targetsOf(c))
            held.emplace_back(t);
        ASSERT_EQ(held.size(), withSecond ? 2u : 1u);
        // Clears references pending from creation, so that the count of 1 below is the one in
        // `held`. The compositor survives because the scene owns it.
        mk::AutoreleasePool::current().drain();

        c->removeAllObjectOfMaksing();
        EXPECT_TRUE(c->getChildren().empty());
        for (auto& t : held) {
            EXPECT_EQ(t->getParent(), nullptr);
            EXPECT_EQ(t->referenceCount(), 1u) << "released by the compositor exactly once";
        }
        // Nothing left to draw into; a second call finds nothing to remove.
        LogCapture logs;
        c->removeAllObjectOfMaksing();
        c->reDrawMask();
        c->maskWithoutClear2();
        EXPECT_EQ(c->getMaskedObject(), nullptr);
        EXPECT_FALSE(logs.lines().empty());
        // Takes the emptied compositor out, so the second round begins with the scene as the first
        // one found it.
        this->scene->removeChild(c);
    }
}

// setMask and setObject take one reference each and destruction gives each
// back once; initWithObject takes none and so gives none back.
TYPED_TEST(MaskCompositorTest, HoldsExactlyTheReferencesSetMaskAndSetObjectTook) {
    RefPtr<mk::Sprite> picture = solidSprite(8, 8, kRed);
    // The baselines are read after a drain; a release still pending in the pool would otherwise
    // lower a count later and look like one made by the compositor.
    mk::AutoreleasePool::current().drain();
    const unsigned brushRefs = this->brush->referenceCount();
    const unsigned objectRefs = this->object->referenceCount();
    const unsigned pictureRefs = picture->referenceCount();

    // Held here and not added to the scene, so that once the pool has drained this is the sole
    // reference and resetting it destroys the compositor.
    RefPtr<TypeParam> c = TypeParam::createMaskForObject(this->object, this->brush);
    ASSERT_TRUE(c);
    RefPtr<mk::RenderTexture> target = targetAtDepth(c, 0);
    // An endless action is still running when the compositor is destroyed, so a count of zero
    // afterwards can only come from removal with cleanup.
    target->runAction(mk::RepeatForever::create(mk::DelayTime::create(1)));
    mk::AutoreleasePool::current().drain();
    EXPECT_EQ(this->brush->referenceCount(), brushRefs) << "initWithObject takes none";
    EXPECT_EQ(this->object->referenceCount(), objectRefs);

    c->mask();
    // The brush was already in use since creation, but without a reference; passing the same
    // sprite to setMask still has to take one.
    c->setMask(this->brush);
    EXPECT_EQ(this->brush->referenceCount(), brushRefs + 1);
    // Replaces the object given at creation. That one was not retained, so its count must not drop
    // here.
    c->setObject(picture);
    EXPECT_EQ(picture->referenceCount(), pictureRefs + 1);
    c->maskWithoutClear();
    c->reDrawMask();
    EXPECT_EQ(this->brush->referenceCount(), brushRefs + 1);
    EXPECT_EQ(picture->referenceCount(), pictureRefs + 1);
    EXPECT_EQ(this->object->referenceCount(), objectRefs);

    c.reset(); // the last reference: the compositor goes
    EXPECT_EQ(this->brush->referenceCount(), brushRefs);
    EXPECT_EQ(picture->referenceCount(), pictureRefs);
    EXPECT_EQ(this->object->referenceCount(), objectRefs);
    EXPECT_EQ(target->getParent(), nullptr);
    EXPECT_EQ(target->referenceCount(), 1u) << "the target went with its compositor";
    EXPECT_EQ(target->numberOfRunningActions(), 0u) << "removed with cleanup";

    // Never configured: nothing was taken, nothing is given back.
    c = TypeParam::createMaskForObject(this->object, this->brush);
    mk::AutoreleasePool::current().drain();
    c.reset();
    EXPECT_EQ(this->brush->referenceCount(), brushRefs);
    EXPECT_EQ(this->object->referenceCount(), objectRefs);
}

} // namespace
} // namespace masktest
