/*
 * Drives the scheduler through whole frames of a headless engine and checks in which frames timers
 * call back. The fixture starts an empty running scene; tests schedule callbacks that add to
 * counters and then step the engine, and framesWhere turns a counter's growth into frame numbers.
 * The expected numbers rest on a step of 1/60 s, so a delay of 0.5 s means frame 30. Later tests
 * cover cancelling, pausing outside the running scene and the end of nodes that still own timers.
 */
#include "SceneTestSupport.h"
#include "engine/scene/Layer.h"

namespace mk::test {
namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so scene is not used while null.
        ASSERT_TRUE(engine.ok());
        scene = engine.runEmptyScene();
    }
    // Runs frames one by one, recording in which ones `count` grew.
    std::vector<int> framesWhere(const int& count, int frames) {
        std::vector<int> hits;
        for (int f = 1; f <= frames; ++f) {
            // Frame numbers start at 1 in each call of this method, and a frame with several
            // callbacks is listed once.
            int before = count;
            engine.step(1);
            if (count != before) hits.push_back(f);
        }
        return hits;
    }
    HeadlessEngine engine{32, 32};
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, OnceFiresOnceAtItsDelay) {
    int calls = 0;
    scene->scheduleOnce([&](float) { ++calls; }, "once", 0.5f);
    EXPECT_EQ(framesWhere(calls, 100), std::vector<int>{30});
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(SchedulerTest, RepeatingKeepsTimeOverFrameBoundaries) {
    int calls = 0;
    // 0.11 s is 6.6 frames: due in frames 7, 14, 20, 27, 33, ... not every 7th.
    scene->schedule([&](float) { ++calls; }, "tick", 0.11f);
    auto hits = framesWhere(calls, 66);
    EXPECT_EQ(hits, (std::vector<int>{7, 14, 20, 27, 33, 40, 47, 53, 60, 66}));
}

TEST_F(SchedulerTest, RepeatCountAndDelay) {
    int calls = 0;
    // One call after the 0.1 s delay, then two repeats: frame 6, then 15 frames apart, 21 and 36.
    // Running on to frame 120 shows that no fourth call follows.
    scene->schedule([&](float) { ++calls; }, "three", 0.25f, 2, 0.1f);
    EXPECT_EQ(framesWhere(calls, 120), (std::vector<int>{6, 21, 36}));
}

TEST_F(SchedulerTest, SchedulingAgainChangesOnlyTheInterval) {
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, "tick", 1.0f);
    engine.step(10);
    // Ten frames have passed and 0.25 s is 15 frames, so the next call comes 5 frames from here,
    // then at 20, 35 and 50. The new lambda would add 100, which the count of 4 rules out.
    scene->schedule([&](float) { calls += 100; }, "tick", 0.25f);
    auto hits = framesWhere(calls, 50);
    EXPECT_EQ(hits, (std::vector<int>{5, 20, 35, 50})) << "time counted from the first schedule";
    EXPECT_EQ(calls, 4) << "still the first callback";
}

// A layer with member-function timers, as the screens write them.
class Ticker : public Layer {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        t->init();
        t->autorelease();
        return t;
    }
    void tick(float) { ++ticks; }
    // Cancels every timer of the layer, itself included.
    void timeDisplay(float) {
        ++displays;
        unscheduleAllSelectors();
    }
    int ticks = 0;
    int displays = 0;
};

TEST_F(SchedulerTest, MemberTimersAndCancelAllFromInsideOne) {
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->schedule(MK_SCHEDULE(Ticker::timeDisplay), 0.5f);
    t->schedule(MK_SCHEDULE(Ticker::tick), 0.5f); // due in the same frame, after it
    t->scheduleUpdate();
    EXPECT_TRUE(t->isScheduled(MK_SCHEDULE(Ticker::tick)));
    engine.step(60);
    EXPECT_EQ(t->displays, 1);
    EXPECT_EQ(t->ticks, 0) << "cancelled before its turn in the same frame";
    EXPECT_FALSE(t->isScheduled(MK_SCHEDULE(Ticker::tick)));

    // Cancelling everything does not bar new timers: 0.1 s is 6 frames, so six steps give one
    // call.
    t->schedule(MK_SCHEDULE(Ticker::tick), 0.1f);
    engine.step(6);
    EXPECT_EQ(t->ticks, 1);
    t->unschedule(MK_SCHEDULE(Ticker::tick));
    engine.step(30);
    EXPECT_EQ(t->ticks, 1);
}

TEST_F(SchedulerTest, TimersPauseOutsideTheRunningSceneAndDieWithTheirNode) {
    int deaths = 0;
    int calls = 0;
    auto* node = Probe<Node>::create(&deaths);
    // Keeps the node alive while it has no parent, across the frames stepped below.
    RefPtr<Node> keep(node);
    node->schedule([&](float) { ++calls; }, "tick", 0.25f);
    engine.step(30);
    EXPECT_EQ(calls, 0) << "not in the running scene";
    scene->addChild(node);
    EXPECT_EQ(framesWhere(calls, 15), std::vector<int>{15}) << "counted from entering";
    // Without cleanup the timer survives but stands still: 30 frames outside add nothing, and 15
    // more after the return give the second call.
    node->removeFromParentAndCleanup(false);
    engine.step(30);
    EXPECT_EQ(calls, 1);
    scene->addChild(node);
    engine.step(15);
    EXPECT_EQ(calls, 2);

    node->removeFromParentAndCleanup(true);
    scene->addChild(node);
    engine.step(30);
    EXPECT_EQ(calls, 2) << "cleanup cancels the timers";

    node->schedule([&](float) { ++calls; }, "again", 0.1f);
    scene->removeChild(node, false);
    // The scene has let go already, so this drops the last reference, and the pending timer must
    // go with the node.
    keep.reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u) << "gone with the node";
    engine.step(30);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, ATimerMayRemoveItsOwnNode) {
    int deaths = 0;
    auto* node = Probe<Node>::create(&deaths);
    scene->addChild(node);
    // Destroys the callback's own node in frame 6, while another timer of that node is due as
    // well.
    node->schedule([node](float) { node->removeFromParentAndCleanup(true); }, "bye", 0.1f);
    node->schedule([](float) {}, "other", 0.1f);
    engine.step(10);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}

TEST_F(SchedulerTest, TimersOfAPushedUnderSceneWait) {
    int calls = 0;
    // An interval of zero means a call in every frame: two steps, two calls.
    scene->schedule([&](float) { ++calls; }, "tick", 0.0f);
    engine.step(2);
    EXPECT_EQ(calls, 2);
    Director::getInstance()->pushScene(Scene::create());
    engine.step(5);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace mk::test
