/*
 * Drags simulated fingers across a running scene and checks when a swipe is reported, in which
 * direction, and what happens to the touch for menus and layers beneath. The recognizer's callback
 * fills a list of directions and also writes into the journal shared with the recording layers, so
 * a test can assert both the result and its place among the touch events. Time and frames advance
 * only through the engine, which keeps the time limit testable without real waiting.
 */
#include "engine/input/SwipeGestureRecognizer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/engine/input/InputTestSupport.h"

namespace mk::test {
namespace {

using ::testing::ElementsAre;

using R = SwipeGestureRecognizer;

class SwipeTest : public InputTest {
protected:
    // The directions are a bit mask. The returned pointer is borrowed: the scene holds the
    // recognizer, so a test that removes it needs its own reference.
    SwipeGestureRecognizer* addRecognizer(unsigned directions, bool cancels = true) {
        SwipeGestureRecognizer* r = SwipeGestureRecognizer::create();
        r->setDirection(directions);
        r->setCancelsTouchesInView(cancels);
        r->setTarget([this](Swipe* s) {
            swipes.push_back(s->getDirection());
            journal.push_back("swipe");
        });
        scene->addChild(r);
        return r;
    }
    std::vector<unsigned> swipes;
};

struct TravelCase {
    const char* name;
    // In window points with y growing upwards, so {0, 30} is a swipe up.
    Vec2 travel;
    unsigned enabled;
    unsigned expected; // 0: not a swipe
};

class SwipeTravelTest : public SwipeTest, public ::testing::WithParamInterface<TravelCase> {};

TEST_P(SwipeTravelTest, RecognisesThirtyPointsAlongAnEnabledDirection) {
    const TravelCase& c = GetParam();
    addRecognizer(c.enabled);
    const Vec2 start(300, 400);
    drag(start, start + c.travel, 10);
    if (c.expected)
        EXPECT_THAT(swipes, ElementsAre(c.expected));
    else
        EXPECT_TRUE(swipes.empty());
}

// Pairs sit on both sides of the threshold: 29 points give nothing, 30 give a swipe. The disabled
// directions travel 80 points, so distance cannot be the reason they fail.
INSTANTIATE_TEST_SUITE_P(
    Travels, SwipeTravelTest,
    ::testing::Values(
        TravelCase{"Right29", {29, 0}, R::DirectionLeft | R::DirectionRight, 0},
        TravelCase{"Right30", {30, 0}, R::DirectionLeft | R::DirectionRight, R::DirectionRight},
        TravelCase{"Left29", {-29, 0}, R::DirectionLeft | R::DirectionRight, 0},
        TravelCase{"Left30", {-30, 0}, R::DirectionLeft | R::DirectionRight, R::DirectionLeft},
        TravelCase{"RightNotEnabled", {80, 0}, R::DirectionLeft, 0},
        TravelCase{"UpNotEnabledHere", {0, 80}, R::DirectionLeft | R::DirectionRight, 0},
        TravelCase{"Up30", {0, 30}, R::DirectionUp | R::DirectionDown, R::DirectionUp},
        TravelCase{"Down30", {0, -30}, R::DirectionUp | R::DirectionDown, R::DirectionDown},
        TravelCase{"DiagonalPrefersHorizontal", {40, 40}, 0xFu, R::DirectionRight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeTest, OnlyLiftOffCountsNotTheWayThere) {
    addRecognizer(R::DirectionLeft | R::DirectionRight);
    // Out 100 points and back to 10 from the start: no swipe.
    down(300, 400);
    engine.step(1);
    move(400, 400);
    engine.step(1);
    // The travel that counts is 310 - 300 = 10 points, under the 30 needed, although the finger
    // had been 100 points away.
    move(310, 400);
    up(310, 400);
    EXPECT_TRUE(swipes.empty());
}

TEST_F(SwipeTest, TheFingerMustLiftWithinFiveSeconds) {
    addRecognizer(R::DirectionLeft | R::DirectionRight);
    down(300, 400);
    engine.advance(4.9);
    up(360, 400);
    EXPECT_THAT(swipes, ElementsAre(R::DirectionRight));

    down(300, 400);
    // Same 60 point travel as before, but 5.1 seconds is past the limit. The list still holds the
    // first swipe, so one entry means nothing was added.
    engine.advance(5.1);
    up(360, 400);
    EXPECT_THAT(swipes, ElementsAre(R::DirectionRight)); // no second one
}

TEST_F(SwipeTest, ASwipeCancelsTheMenuTouchAndRunsBeforeTheLayerHearsTheEnd) {
    RecordingLayer* layer = RecordingLayer::create("layer", &journal);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    addRecognizer(R::DirectionLeft | R::DirectionRight);
    // A wide item under the whole swipe: it would fire on release.
    int fired = 0;
    MenuItemSprite* item =
        MenuItemSprite::create(solidSprite(400, 100, {255, 0, 0, 255}),
                               solidSprite(400, 100, {0, 255, 0, 255}), [&](Ref*) { ++fired; });
    // The item is 400 wide and centred at 300, so it spans x 100 to 500 and the drag from 200 to
    // 300 both starts and lifts on it.
    item->setPosition(300, 400);
    scene->addChild(Menu::create(item), 2);

    drag({200, 400}, {300, 400}, 6);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(item->isSelected());
    EXPECT_THAT(journal, ElementsAre("swipe")); // the menu kept the touch from the layer

    // Off the item the layer hears the touch, and the swipe comes first.
    journal.clear();
    drag({100, 100}, {300, 100}, 6);
    // Guards the size() - 2 index below. The moves in between are not asserted, only the first
    // entry and the last two.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal.front(), "layer began");
    EXPECT_EQ(journal[journal.size() - 2], "swipe");
    EXPECT_EQ(journal.back(), "layer ended");
}

TEST_F(SwipeTest, WithoutCancellingTheMenuStillFires) {
    addRecognizer(R::DirectionLeft | R::DirectionRight, false);
    int fired = 0;
    MenuItemSprite* item = MenuItemSprite::create(solidSprite(400, 100, {255, 0, 0, 255}), nullptr,
                                                  [&](Ref*) { ++fired; });
    item->setPosition(300, 400);
    scene->addChild(Menu::create(item), 2);
    drag({200, 400}, {300, 400}, 6);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(swipes.size(), 1u);
}

TEST_F(SwipeTest, ARecognizerOutsideTheRunningSceneSeesNothing) {
    SwipeGestureRecognizer* r = addRecognizer(R::DirectionRight);
    // The scene's reference goes with the removal. Holding another keeps the recognizer alive, so
    // the silence is due to its being outside the scene and not to its destruction.
    RefPtr<SwipeGestureRecognizer> keep(r);
    r->removeFromParentAndCleanup(true);
    drag({100, 100}, {300, 100}, 4);
    EXPECT_TRUE(swipes.empty());
}

} // namespace
} // namespace mk::test
