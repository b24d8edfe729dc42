/*
 * Checks how actions change a node over time: where and when they end, how they combine, and what
 * happens when nodes or actions are removed while running. Tests give an action to a node in a
 * running scene and step a headless engine frame by frame, then read the node's properties and its
 * count of running actions. Frames last 1/60 s, so durations turn into exact frame numbers, such
 * as 0.5 s into 30. Removal tests act from inside a callback, where the action manager is still in
 * the middle of its own step.
 */
#include "SceneTestSupport.h"
#include "engine/scene/Actions.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <functional>

namespace mk::test {
namespace {

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.ok());
        scene = engine.runEmptyScene();
        node = Node::create();
        // The node has to be in the running scene: actions given through runAction wait while
        // their node is outside it.
        scene->addChild(node);
    }
    HeadlessEngine engine{32, 32};
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// The action is built through a function, so it comes into being when its case has its turn and
// the node has been reset.
struct EndCase {
    const char* name;
    std::function<Action*()> make;
    // Reads the property the action changes.
    std::function<float(const Node*)> read;
    float expected;
};

// Every action is given 0.5 s: on the 1/60 clock it must still be short of
// its target after 29 frames and exactly on it after 30, and be gone then.
TEST_F(ActionTest, EachActionEndsExactlyAtItsTargetAtItsDuration) {
    auto x = [](const Node* n) { return n->getPositionX(); };
    auto y = [](const Node* n) { return n->getPositionY(); };
    auto sx = [](const Node* n) { return n->getScaleX(); };
    auto sy = [](const Node* n) { return n->getScaleY(); };
    auto rot = [](const Node* n) { return n->getRotation(); };
    auto op = [](const Node* n) { return static_cast<float>(n->getOpacity()); };
    const EndCase cases[] = {
        {"MoveTo x",
         [] {
             return MoveTo::create(0.5f, {0.3f, -7.7f});
         },
         x, 0.3f},
        {"MoveTo y",
         [] {
             return MoveTo::create(0.5f, {0.3f, -7.7f});
         },
         y, -7.7f},
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {0.1f, 33.3f});
         },
         y, 20.0f + 33.3f},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 0.35f, 2.2f); }, sy, 2.2f},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 1.15f); }, sx, 1.5f * 1.15f},
        {"RotateTo the short way", [] { return RotateTo::create(0.5f, 10); }, rot, 10},
        {"RotateBy", [] { return RotateBy::create(0.5f, 359); }, rot, 350.0f + 359},
        {"FadeTo", [] { return FadeTo::create(0.5f, 33); }, op, 33},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, op, 255},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, op, 0},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The table's relative targets rest on these start values: MoveBy ends at y 20 + 33.3,
        // ScaleBy at 1.5 * 1.15 and RotateBy at 350 + 359. Without the reset each case would start
        // where the last one ended.
        node->setPosition(10, 20);
        node->setScale(1.5f);
        node->setRotation(350);
        node->setOpacity(100);
        node->runAction(c.make());
        engine.step(29);
        EXPECT_NE(c.read(node), c.expected);
        EXPECT_EQ(node->numberOfRunningActions(), 1u);
        engine.step(1);
        EXPECT_EQ(c.read(node), c.expected);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, RotateToTakesTheShortWayRound) {
    node->setRotation(350);
    node->runAction(RotateTo::create(0.5f, 10));
    engine.step(15);
    // Halfway along the 20 degrees from 350 up to 370 is 360. The long way down to 10 would be at
    // 180 here. The angle is not wrapped to 0 on the way.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
}

// Parts of 0.51 s and 0.25 s do not fall on frame boundaries: the frame that
// ends the first part carries 1/60 - 0.01 s into the second.
TEST_F(ActionTest, SequenceCarriesLeftoverFrameTimeIntoTheNextPart) {
    int calledAt = -1;
    // Declared outside the loops because the callback reads it by reference, which is how calledAt
    // learns the frame it ran in.
    int frame = 0;
    node->setPosition(0, 0);
    node->runAction(
        Sequence::create({MoveBy::create(0.51f, {60, 0}), MoveBy::create(0.25f, {0, 60}),
                          CallFunc::create([&] { calledAt = frame; })}));
    for (frame = 1; frame <= 30; ++frame)
        engine.step(1);
    EXPECT_LT(node->getPositionX(), 60);
    EXPECT_EQ(node->getPositionY(), 0);
    engine.step(1); // frame 31, t = 0.51667
    EXPECT_EQ(node->getPositionX(), 60);
    // The leftover is 0.51667 - 0.51 = 0.00667 s, which moves the node about 1.6 of its 60 points
    // in y within the same frame.
    EXPECT_NEAR(node->getPositionY(), 60 * (31 / 60.0 - 0.51) / 0.25, 0.01);
    for (frame = 32; frame <= 60; ++frame)
        engine.step(1);
    // 0.51 + 0.25 = 0.76 s is 45.6 frames, so the callback falls in the frame after 45. Leftover
    // lost between the parts would push it later.
    EXPECT_EQ(calledAt, 46) << "0.76 s is reached in frame 46";
    EXPECT_EQ(node->getPosition(), Vec2(60, 60));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverIntoTheNextRound) {
    node->setPosition(0, 0);
    // 100 points a second in rounds of 0.51 s that end between frames.
    node->runAction(RepeatForever::create(MoveBy::create(0.51f, {51, 0})));
    // 120 frames are 2 s, so 200 points are due. If each round dropped its leftover it would take
    // 31 frames, and three rounds plus 27 frames would reach about 198, well outside the
    // tolerance.
    engine.step(120);
    EXPECT_NEAR(node->getPositionX(), 200, 0.05);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SpawnRunsPartsTogetherForTheLongestDuration) {
    node->setPosition(0, 0);
    node->setOpacity(255);
    node->runAction(Spawn::create({MoveTo::create(0.5f, {30, 0}), FadeTo::create(1.0f, 55)}));
    engine.step(30);
    EXPECT_EQ(node->getPositionX(), 30);
    // The fade from 255 to 55 is halfway at 155. The move has ended by now, yet the spawn keeps
    // running until its longest part is done.
    EXPECT_NEAR(node->getOpacity(), 155, 1);
    engine.step(30);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MainMenuGlowLoopPulsesAndTurnsInStep) {
    // Two 5 s steps of (fade while rotating), repeated; a clone on a second node.
    Node* other = Node::create();
    scene->addChild(other);
    auto* loop = RepeatForever::create(Sequence::createWithTwoActions(
        Spawn::createWithTwoActions(FadeOut::create(5), RotateBy::create(5, 359)),
        Spawn::createWithTwoActions(FadeIn::create(5), RotateBy::create(5, 359))));
    node->runAction(loop);
    // An action serves one node at a time, so the second node gets a clone. Both start before the
    // next frame and should stay equal from then on.
    other->runAction(loop->clone());
    engine.advance(5);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getRotation(), 359, 1e-3);
    engine.advance(5);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getRotation(), 718, 1e-2);
    // 12.5 s in, the second round is halfway through its fade out, so the opacity is about 255 /
    // 2. This also shows that the loop began again with its first step.
    engine.advance(2.5);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_EQ(other->getOpacity(), node->getOpacity());
    EXPECT_EQ(other->getRotation(), node->getRotation());
}

TEST_F(ActionTest, CallFuncNGetsItsNodeAndRunsOnceInASequence) {
    std::vector<Node*> seen;
    node->runAction(Sequence::create(
        {DelayTime::create(0.1f), CallFuncN::create([&](Node* n) { seen.push_back(n); })}));
    // A delay of 0.1 s ends on frame 6, so five frames must pass without a call. The ten frames
    // after the sixth would reveal a second one.
    engine.step(5);
    EXPECT_TRUE(seen.empty());
    engine.step(1);
    engine.step(10);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], node);
}

// Each way a node can remove itself from inside its own action; the sanitizer
// build checks nothing is touched after it is gone.
TEST_F(ActionTest, RemovingTheNodeFromItsOwnCallbackIsSafe) {
    int deaths = 0;
    std::vector<std::function<Action*(Node*)>> ways = {
        [](Node* n) {
            // Here the removal comes in mid-sequence, with a move still to follow that must not
            // start on the node.
            return Sequence::create({DelayTime::create(0.05f),
                                     CallFunc::create([n] { n->removeFromParentAndCleanup(true); }),
                                     MoveBy::create(1, {10, 0})});
        },
        [](Node*) {
            // Here it comes from the first part of an endless loop, so neither the rest of the
            // round nor a new round may go on.
            return RepeatForever::create(Sequence::create(
                {CallFuncN::create([](Node* self) { self->removeFromParentAndCleanup(true); }),
                 DelayTime::create(0.1f)}));
        },
        [](Node*) {
            // Here a sibling in the same spawn is due its own update in the frame in which the
            // node goes.
            return Spawn::create(
                {CallFuncN::create([](Node* self) { self->removeFromParentAndCleanup(true); }),
                 FadeOut::create(1)});
        },
    };
    for (auto& way : ways) {
        auto* probe = Probe<Node>::create(&deaths);
        scene->addChild(probe);
        probe->runAction(way(probe));
        // The timer gives the cleanup something more to undo: the scheduler's count below reaches
        // 0 only if the removal also unscheduled it.
        probe->schedule([](float) {}, "idle", 0);
    }
    engine.step(10);
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOutsideTheRunningScene) {
    // The test holds its own reference, because no parent keeps the node alive while it is outside
    // the scene.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(0.5f, {30, 0}));
    engine.step(10);
    EXPECT_EQ(loose->getPositionX(), 0) << "not in the scene yet";
    scene->addChild(loose.get());
    engine.step(15);
    EXPECT_NEAR(loose->getPositionX(), 15, 1e-3);
    // Without cleanup the action stays with the node and remembers its elapsed time. The 15 frames
    // before and the 15 after add up to the full 0.5 s, and the 30 in between do not count.
    loose->removeFromParentAndCleanup(false);
    engine.step(30);
    EXPECT_NEAR(loose->getPositionX(), 15, 1e-3) << "paused, not stopped";
    scene->addChild(loose.get());
    engine.step(15);
    EXPECT_EQ(loose->getPositionX(), 30);
}

TEST_F(ActionTest, AnActionAddedWithoutPauseRunsOnANodeOutsideTheScene) {
    RefPtr<Node> loose = Node::create();
    int calls = 0;
    // The last argument is the paused state. Passing false here lets the action step at once,
    // where runAction would have left it waiting.
    Director::getInstance()->getActionManager()->addAction(CallFunc::create([&] { ++calls; }),
                                                           loose.get(), false);
    engine.step(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, AnActionRunsOnOneNodeAtATime) {
    LogCapture logs;
    Node* other = Node::create();
    scene->addChild(other);
    Action* move = MoveBy::create(0.5f, {30, 0});
    node->runAction(move);
    // The second node is refused and the first keeps the action. The log message points to clone
    // as the way to use it twice.
    other->runAction(move);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    EXPECT_TRUE(logs.contains("clone"));
    node->stopAction(move);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), nullptr);
}

TEST_F(ActionTest, StopAndFindByTag) {
    Action* a = MoveBy::create(1, {10, 0});
    a->setTag(4);
    node->runAction(a);
    node->runAction(FadeOut::create(1));
    EXPECT_EQ(node->getActionByTag(4), a);
    // The fade has no tag 4, so it outlives this call and goes with stopAllActions.
    node->stopActionByTag(4);
    EXPECT_EQ(node->getActionByTag(4), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A burst of host answers: one-step actions on one node and on many, mixed
// with longer ones that must survive the burst in their order.
TEST_F(ActionTest, ABurstOfOneStepActionsRunsOnceEachAndLeavesTheLongOnes) {
    constexpr int kBurst = 20000;
    // One slot per callback: the first half belongs to the single node and the second half to the
    // hundred others, which get 200 actions each.
    std::vector<int> ran(kBurst * 2, 0);
    std::vector<Node*> others;
    for (int i = 0; i < 100; ++i) {
        others.push_back(Node::create());
        scene->addChild(others.back());
    }
    Action* longOne = MoveBy::create(1, {60, 0});
    node->runAction(longOne);
    for (int i = 0; i < kBurst; ++i) {
        node->runAction(CallFunc::create([&ran, i] { ++ran[i]; }));
        others[i % others.size()]->runAction(CallFunc::create([&ran, i] { ++ran[kBurst + i]; }));
        // One long action stands before the burst and this one in its middle, so removing finished
        // actions has to close gaps on both sides of it.
        if (i == kBurst / 2) node->runAction(FadeTo::create(1, 10));
    }
    EXPECT_EQ(node->numberOfRunningActions(), kBurst + 2u);
    engine.step(1);
    // Counting slots equal to 1 catches both a skipped callback, which leaves 0, and a repeated
    // one, which leaves 2.
    EXPECT_EQ(std::count(ran.begin(), ran.end(), 1), kBurst * 2);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    for (Node* n : others)
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    engine.step(10);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), 1), kBurst * 2) << "none runs twice";
    // 1 + 10 + 49 frames make 60, the full second both long actions need, so neither lost or
    // gained a frame through the burst.
    engine.step(49);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StoppingEverythingFromInsideAStepIsSafe) {
    int after = 0;
    node->runAction(
        CallFunc::create([] { Director::getInstance()->getActionManager()->removeAllActions(); }));
    // This one follows the stopping action on the same node, and the next waits on another node.
    // The first callback must prevent both, although they were due in the same frame.
    node->runAction(CallFunc::create([&] { ++after; }));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(CallFunc::create([&] { ++after; }));
    engine.step(1);
    EXPECT_EQ(after, 0) << "stopped before their step";
    other->runAction(CallFunc::create([&] { ++after; }));
    engine.step(1);
    EXPECT_EQ(after, 1) << "a node gets actions again afterwards";
}

// A delayed call runs once, on the frame its delay ends, and never after its
// node has been removed with cleanup.
TEST_F(ActionTest, RunAfterCallsOnceAtItsDelayAndDiesWithItsNode) {
    int calls = 0;
    node->runAfter(0.5f, [&calls] { ++calls; });
    engine.step(29);
    EXPECT_EQ(calls, 0);
    engine.step(1);
    EXPECT_EQ(calls, 1);
    engine.step(60);
    EXPECT_EQ(calls, 1);

    Node* gone = Node::create();
    scene->addChild(gone);
    gone->runAfter(0.1f, [&calls] { ++calls; });
    // Removed with cleanup before a frame has run. The delay would have ended on frame 6, well
    // within the 30 stepped below.
    scene->removeChild(gone, true);
    engine.step(30);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace mk::test
