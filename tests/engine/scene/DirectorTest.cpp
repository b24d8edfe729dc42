/*
 * Checks how the director changes scenes, with and without a fade, and what it does around each
 * frame: animation stop, statistics overlay and frame-end hooks. Scene changes are requested first
 * and take effect on the next frame, so the tests call the director and then step the headless
 * engine. Lifetimes are followed through death counters, counts of live objects and the texture
 * cache, while fades are judged by the pixel in the middle of the window. The director is a single
 * shared instance, and each test sets up an engine of its own around it.
 */
#include "SceneTestSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "tests/support/PixelAssertions.h"

namespace mk::test {
namespace {

Director* director() {
    return Director::getInstance();
}

TEST(Director, ReplaceLetsTheOldSceneGoAndPushKeepsTheOneBeneath) {
    // Two levels are compared: booted must return once the director has ended, and baseline once
    // the engine has been destroyed too, which is why the engine lives in an inner block.
    const std::int64_t baseline = Ref::liveObjects();
    {
        HeadlessEngine engine(32, 32);
        ASSERT_TRUE(engine.ok());
        const std::int64_t booted = Ref::liveObjects();
        int deathsA = 0, deathsB = 0, deathsC = 0, deathsD = 0;
        auto* a = Probe<Scene>::create(&deathsA);
        // The child is there for the live-object count: a scene that went but left its children
        // behind would fail the check against booted.
        a->addChild(Node::create());
        director()->runWithScene(a);
        engine.step(1);
        EXPECT_EQ(director()->getRunningScene(), a);

        auto* b = Probe<Scene>::create(&deathsB);
        director()->replaceScene(b);
        EXPECT_EQ(director()->getRunningScene(), a) << "the change waits for the next frame";
        engine.step(1);
        EXPECT_EQ(deathsA, 1);
        EXPECT_EQ(director()->getRunningScene(), b);

        auto* c = Probe<Scene>::create(&deathsC);
        director()->pushScene(c);
        engine.step(1);
        EXPECT_EQ(deathsB, 0) << "a pushed scene keeps the one beneath";
        EXPECT_FALSE(b->isRunning());
        EXPECT_TRUE(c->isRunning());
        EXPECT_EQ(director()->sceneStackSize(), 2u);

        auto* d = Probe<Scene>::create(&deathsD);
        director()->replaceScene(d);
        engine.step(1);
        EXPECT_EQ(deathsC, 1) << "replace swaps only the top scene";
        EXPECT_EQ(deathsB, 0);
        EXPECT_EQ(director()->sceneStackSize(), 2u);

        // Ending is put off to the next frame like a scene change. It then has to let go of the
        // whole stack, both d on top and b beneath it.
        director()->end();
        EXPECT_FALSE(director()->isEnded());
        engine.step(1);
        EXPECT_TRUE(director()->isEnded());
        EXPECT_EQ(deathsB, 1);
        EXPECT_EQ(deathsD, 1);
        EXPECT_EQ(director()->getRunningScene(), nullptr);
        EXPECT_EQ(Ref::liveObjects(), booted);
    }
    EXPECT_EQ(Ref::liveObjects(), baseline);
}

// A call-back that holds its own layer does not keep a replaced scene alive.
class Looper : public Layer {
public:
    static Looper* create(int* deaths) {
        auto* l = new Looper();
        // Set straight after construction because the destructor counts through this pointer
        // without a check. A Looper must therefore be made through create.
        l->m_deaths = deaths;
        l->init();
        l->autorelease();
        return l;
    }
    ~Looper() override { ++*m_deaths; }
    void again() {}

private:
    int* m_deaths = nullptr;
};

TEST(Director, ReplacedScenesWithEndlessCallbacksStillGo) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    int deaths = 0;
    Scene* first = Scene::create();
    Looper* looper = Looper::create(&deaths);
    first->addChild(looper);
    // The layer runs the action and the action calls back into the layer, a ring that must be
    // broken when the scene is left.
    looper->runAction(RepeatForever::create(Sequence::createWithTwoActions(
        DelayTime::create(0.2f), CallFunc::create(looper, MK_CALLFUNC(Looper::again)))));
    director()->runWithScene(first);
    // 20 frames are a third of a second, past the first callback at 0.2 s, so the loop is in its
    // second round when the scene is replaced.
    engine.step(20);
    director()->replaceScene(Scene::create());
    engine.step(1);
    EXPECT_EQ(deaths, 1);
}

Scene* colourScene(Color4B colour) {
    Scene* s = Scene::create();
    s->addChild(LayerColor::create(colour));
    return s;
}

TEST(Director, FadeGoesToBlackAndBackWithInputOff) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    int deathsOld = 0;
    auto* old = Probe<Scene>::create(&deathsOld);
    old->addChild(LayerColor::create(kRed));
    director()->runWithScene(old);
    engine.step(1);
    Scene* next = colourScene(kGreen);
    director()->replaceScene(TransitionFade::create(1.0f, next));
    // The transition counts from the request itself, before a frame has run.
    EXPECT_TRUE(director()->isInTransition());

    struct Stage {
        int frames; // since the replace
        Color4B colour;
    };
    // The one-second fade spends 30 frames covering the old scene and 30 uncovering the new one.
    // At frame 15 half the red is left, 255 / 2 or about 127, and frame 45 mirrors that in green.
    const Stage stages[] = {
        {15, {127, 0, 0, 255}}, // a quarter in: half covered
        {30, kBlack},           // half way: fully black
        {45, {0, 127, 0, 255}}, // uncovering the new scene
        {60, kGreen},           // done
    };
    int at = 0;
    for (const Stage& s : stages) {
        // Stages give frames since the replace, so the engine is stepped by the difference to the
        // stage before, 15 each time.
        engine.step(s.frames - at);
        at = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_TRUE(colourNear(engine.pixel(16, 16), s.colour, 3));
        // The last stage is left out because the old scene has been destroyed by then, and calling
        // isRunning on it would read freed memory.
        if (s.frames < 60) {
            EXPECT_TRUE(director()->isInTransition());
            EXPECT_EQ(director()->getRunningScene(), next) << "the scene coming in";
            EXPECT_TRUE(next->isRunning());
            EXPECT_TRUE(old->isRunning());
        }
    }
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(deathsOld, 1) << "exited, cleaned up and let go at the end";
    EXPECT_EQ(director()->getRunningScene(), next);
    // The transition must not stay on the stack as a scene of its own.
    EXPECT_EQ(director()->sceneStackSize(), 1u);
}

TEST(Director, PushThroughAFadeKeepsTheSceneBeneath) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    int deaths = 0;
    auto* beneath = Probe<Scene>::create(&deaths);
    int ticks = 0;
    beneath->schedule([&](float) { ++ticks; }, "tick", 0);
    director()->runWithScene(beneath);
    engine.step(1);
    Scene* fresh = colourScene(kBlue);
    director()->pushScene(TransitionFade::create(1.0f, fresh));
    engine.step(60);
    EXPECT_EQ(director()->getRunningScene(), fresh);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(beneath->isRunning());
    EXPECT_EQ(director()->sceneStackSize(), 2u);
    // Taken after the fade, since the scene beneath goes on running while it is being covered.
    // From here on the count must stand still.
    const int before = ticks;
    engine.step(5);
    EXPECT_EQ(ticks, before) << "paused, but its timers kept";
    EXPECT_TRUE(beneath->isScheduled("tick"));
    EXPECT_TRUE(colourNear(engine.pixel(16, 16), kBlue, 2));
}

TEST(Director, IncomingSceneTimersRunDuringTheFade) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    director()->runWithScene(Scene::create());
    engine.step(1);
    Scene* next = Scene::create();
    int calls = 0;
    next->scheduleOnce([&](float) { ++calls; }, "opening", 0.5f);
    director()->replaceScene(TransitionFade::create(1.0f, next));
    // 30 frames reach the timer's 0.5 s while the fade has as much again to go. A clock that
    // started after the fade would still show no call.
    engine.step(30);
    EXPECT_EQ(calls, 1);
}

TEST(Director, StoppedAnimationFreezesTimersActionsAndDrawing) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    Scene* scene = engine.runEmptyScene();
    Sprite* s = solidSprite(8, 8, kWhite);
    s->setPosition(4, 16);
    scene->addChild(s);
    s->runAction(MoveBy::create(0.5f, {24, 0}));
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, "tick", 0);
    engine.step(15);
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    float x = s->getPositionX();
    // Half a second passes while stopped. The node must not move, and the missed time must not be
    // made up later.
    engine.step(30);
    EXPECT_EQ(s->getPositionX(), x);
    EXPECT_EQ(calls, 15);
    director()->startAnimation();
    engine.step(15);
    // 15 frames before the stop and 15 after it complete the 0.5 s move from 4 to 4 + 24. The
    // timer likewise shows 30 calls, not 60.
    EXPECT_EQ(s->getPositionX(), 28);
    EXPECT_EQ(calls, 30);
}

TEST(Director, StatsOverlayDrawsDigitsWhenOn) {
    HeadlessEngine engine(128, 128);
    ASSERT_TRUE(engine.ok());
    engine.runEmptyScene();
    // Lit pixels inside and outside the bottom left corner.
    auto lit = [&](bool inCorner) {
        // Each call reads the screen anew. A pixel counts when its red is above 200 and it lies on
        // the side asked for, the corner being 80 wide and 64 high.
        Capture c = engine.capture();
        int n = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                if (c.at(x, y).r > 200 && (x < 80 && y < 64) == inCorner) ++n;
        return n;
    };
    engine.step(1);
    EXPECT_EQ(lit(true), 0);
    director()->setDisplayStats(true);
    // Two thirds of a second, time enough for the rate on show to have become 60.0, which the
    // exact pixel count below depends on.
    engine.step(40);
    // "60.0" over "0" draw calls, 4 points per font pixel: 49 font pixels.
    EXPECT_EQ(lit(true), 49 * 16);
    EXPECT_EQ(lit(false), 0);
    director()->setDisplayStats(false);
    engine.step(1);
    EXPECT_EQ(lit(true), 0);
}

TEST(Director, FrameEndHooksRunEveryFrameUntilRemoved) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    engine.runEmptyScene();
    int calls = 0;
    int id = director()->addFrameEndHook([&] { ++calls; });
    engine.step(3);
    // The id from addFrameEndHook is the handle for removal. Three more frames then show that the
    // hook has stopped.
    director()->removeFrameEndHook(id);
    engine.step(3);
    EXPECT_EQ(calls, 3);
}

TEST(Director, PicturesOnlyTheLeftSceneUsedLeaveTheCacheAfterTheChange) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    TextureCache& cache = TextureCache::instance();
    // The cache outlives a single engine, so pictures left by earlier tests are cleared before
    // sizes are compared.
    cache.removeAllTextures();
    Scene* first = engine.runEmptyScene();
    Sprite* bg = Sprite::create("make up/make_up_images/make_up_bg.png");
    ASSERT_NE(bg, nullptr);
    first->addChild(bg);
    engine.step(1);
    ASSERT_EQ(cache.size(), 1u);
    // Read while the picture is loaded. A lower figure at the end shows that the texture memory
    // itself was freed, not just the cache's entry.
    const std::size_t withPicture = Texture2D::liveBytes();

    director()->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    // Five frames are well inside the half-second fade, when the old scene still draws its
    // background. The full second after that takes the change past its end.
    engine.step(5);
    EXPECT_EQ(cache.size(), 1u) << "still shown while the fade runs";
    engine.advance(1);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_LT(Texture2D::liveBytes(), withPicture);
}

} // namespace
} // namespace mk::test
