/*
 * Feeds touches and keys into the dispatchers and checks who hears them, in what order and in
 * which coordinates. Layers write each event into one journal, and menu items add their own entry
 * when they fire, so a whole delivery sequence is compared at once. The cases cover menus that
 * keep a touch, layers switched on, off or removed during a touch, scenes that are not running,
 * transitions and malformed input.
 */
#include "engine/scene/Actions.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/LogCapture.h"

namespace mk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TouchDispatchTest : public InputTest {
protected:
    // Touches are enabled before the layer joins the scene. With equal priorities, z decides the
    // order of delivery: higher hears first.
    RecordingLayer* addLayer(const std::string& name, int z = 0) {
        RecordingLayer* layer = RecordingLayer::create(name, &journal);
        layer->setTouchEnabled(true);
        scene->addChild(layer, z);
        return layer;
    }
    // A 100 x 100 item centred at (200, 300) in a menu at the origin.
    MenuItemSprite* addMenu(Node* parent, int* fired) {
        // The item's callback keeps the fired pointer, so the counter has to outlive the menu. The
        // menu goes in at z 1, above a layer added with the default z of 0.
        MenuItemSprite* item =
            MenuItemSprite::create(solidSprite(100, 100, {255, 0, 0, 255}),
                                   solidSprite(100, 100, {0, 255, 0, 255}), [this, fired](Ref*) {
                                       ++*fired;
                                       journal.push_back("item fired");
                                   });
        item->setPosition(200, 300);
        Menu* menu = Menu::create(item);
        parent->addChild(menu, 1);
        return item;
    }
};

TEST_F(TouchDispatchTest, HandlersReadWindowCoordinatesWithTheOriginBottomLeft) {
    RecordingLayer* layer = addLayer("layer");
    Vec2 inView;
    layer->onBegan = [&](const TouchSet& t) { inView = t.front()->getLocationInView(); };
    // Calls the dispatcher directly, because down() would already convert the y. Here 60 from the
    // top of a 960 high view becomes 900 from the bottom, while getLocationInView still gives 60.
    dispatcher().touchBegan(7, 100, 60); // as the host reports it: 60 from the top
    ASSERT_EQ(layer->locations.size(), 1u);
    EXPECT_EQ(layer->locations[0], Vec2(100, kHeight - 60));
    EXPECT_EQ(inView, Vec2(100, 60));
    dispatcher().touchEnded(7, 100, 60);
}

TEST_F(TouchDispatchTest, AMenuItemKeepsItsTouchFromTheLayerBeneathButOtherTouchesPass) {
    addLayer("layer");
    int fired = 0;
    addMenu(scene, &fired);

    tap(200, 300); // on the item
    EXPECT_EQ(fired, 1);
    EXPECT_THAT(journal, ElementsAre("item fired"));

    journal.clear();
    // The item covers x 150 to 250 and y 250 to 350, so this point misses it.
    tap(400, 700); // beside it
    EXPECT_EQ(fired, 1);
    EXPECT_THAT(journal, ElementsAre("layer began", "layer ended"));
}

TEST_F(TouchDispatchTest, ALayerThatHandlesNoTouchesDoesNotBlockTheLayerBelow) {
    addLayer("screen", 0);
    // Like a pop-up layer: touches on, no handlers, drawn above everything.
    InputLayer* popup = InputLayer::create();
    popup->setTouchEnabled(true);
    scene->addChild(popup, 1000);

    down(300, 300);
    move(320, 300);
    up(320, 300);
    EXPECT_THAT(journal, ElementsAre("screen began", "screen moved", "screen ended"));
}

TEST_F(TouchDispatchTest, EqualPrioritiesGoTopmostFirstAndEveryLayerHearsTheTouch) {
    // Added out of z order on purpose: the expected order 5, 2, 0 cannot come from the order of
    // insertion.
    addLayer("below", 0);
    addLayer("above", 5);
    addLayer("middle", 2);
    tap(10, 10);
    EXPECT_THAT(journal, ElementsAre("above began", "middle began", "below began", "above ended",
                                     "middle ended", "below ended"));
}

TEST_F(TouchDispatchTest, ALayerSwitchedOffInsideAHandlerHearsNothingMore) {
    RecordingLayer* below = addLayer("below", 0);
    RecordingLayer* above = addLayer("above", 1);
    // The upper layer turns the lower one off while the touch begins, and
    // itself off while it moves.
    above->onBegan = [&](const TouchSet&) { below->setTouchEnabled(false); };
    above->onMoved = [&](const TouchSet&) { above->setTouchEnabled(false); };

    // The lower layer is switched off while this very event is being delivered, before its turn,
    // so it does not even hear the beginning.
    down(50, 50);
    move(60, 50);
    // The first move was still heard and switched the upper layer off. This move and the lift find
    // no listener.
    move(70, 50);
    up(70, 50);
    EXPECT_THAT(journal, ElementsAre("above began", "above moved"));
    EXPECT_FALSE(below->isTouchEnabled());
    EXPECT_FALSE(above->isTouchEnabled());
}

TEST_F(TouchDispatchTest, ALayerSwitchedOnMidTouchHearsTheRestOfIt) {
    RecordingLayer* layer = addLayer("layer");
    layer->setTouchEnabled(false);
    // The layer is off, so this beginning leaves no entry. The touch is tracked all the same,
    // which is why the later move and end can reach the layer.
    down(50, 50);
    // Switched on by an action, as a screen re-enables touches after an animation.
    layer->runAction(CallFunc::create([layer] { layer->setTouchEnabled(true); }));
    engine.step(1);
    move(60, 50);
    up(60, 50);
    EXPECT_THAT(journal, ElementsAre("layer moved", "layer ended"));
}

TEST_F(TouchDispatchTest, OnlyLayersOfTheRunningSceneHearTouchesAndKeys) {
    addLayer("running");
    RecordingLayer* offstage = RecordingLayer::create("offstage", &journal);
    offstage->setTouchEnabled(true);
    offstage->setKeypadEnabled(true);
    // Nothing else holds this scene, so the reference keeps it and its layer alive through the
    // test. The layer is fully enabled, which leaves its scene not running as the reason for its
    // silence.
    RefPtr<Scene> other = Scene::create();
    other->addChild(offstage);

    RecordingLayer* keys = RecordingLayer::create("keys", &journal);
    keys->setKeypadEnabled(true);
    scene->addChild(keys);

    tap(5, 5);
    KeypadDispatcher::instance().keyBack();
    KeypadDispatcher::instance().keyMenu();
    EXPECT_THAT(journal, ElementsAre("running began", "running ended", "keys back", "keys menu"));
}

TEST_F(TouchDispatchTest, TouchesAndKeysDuringASceneTransitionGoNowhere) {
    Scene* next = Scene::create();
    RecordingLayer* layer = RecordingLayer::create("next", &journal);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    next->addChild(layer);
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, next));
    engine.step(2);
    ASSERT_TRUE(Director::getInstance()->isInTransition());

    down(10, 10);
    KeypadDispatcher::instance().keyBack();
    // The fade lasts 1 second, so 1.2 more seconds carry it past its end with the finger still
    // down.
    engine.advance(1.2);
    ASSERT_FALSE(Director::getInstance()->isInTransition());
    // The touch that began during the fade stays ignored to its end.
    move(20, 10);
    up(20, 10);
    EXPECT_THAT(journal, IsEmpty());

    // Reuses finger id 1: the ignored touch has ended, so the id starts afresh and the new scene's
    // layer hears it.
    tap(10, 10);
    EXPECT_THAT(journal, ElementsAre("next began", "next ended"));
}

TEST_F(TouchDispatchTest, TwoFingersArriveAsOneSetAndEndSeparately) {
    RecordingLayer* layer = addLayer("layer");
    std::vector<std::size_t> sizes;
    layer->onBegan = [&](const TouchSet& t) { sizes.push_back(t.size()); };
    layer->onEnded = [&](const TouchSet& t) { sizes.push_back(t.size()); };
    // The lists are ids, x values and y values, matched by index: finger 1 is at (10, 10) and
    // finger 2 at (50, 50). One call makes one set of two, while each lift makes a set of one.
    dispatcher().touchesBegan({1, 2}, {10, 50}, {10, 50});
    dispatcher().touchEnded(1, 10, 10);
    dispatcher().touchEnded(2, 50, 50);
    EXPECT_THAT(sizes, ElementsAre(2u, 1u, 1u));
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, MalformedEventsAreLoggedAndDropped) {
    addLayer("layer");
    LogCapture logs;
    // Two ids but only one x. The whole event is dropped, including finger 1, whose values are
    // complete, so no touch stays active.
    dispatcher().touchesBegan({1, 2}, {10}, {10, 20});
    move(5, 5, 42); // a finger that never went down
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(logs.contains("event dropped"));
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, RemovingALayerFromInsideItsOwnHandlerIsSafe) {
    RecordingLayer* layer = addLayer("layer");
    RecordingLayer* below = addLayer("below", -1);
    layer->onBegan = [&](const TouchSet&) { layer->removeFromParentAndCleanup(true); };
    // The removal happens in the middle of delivery. The layer beneath must still get this
    // beginning, and the removed layer must not hear the end.
    tap(10, 10);
    engine.step(1);
    EXPECT_THAT(journal, ElementsAre("layer began", "below began", "below ended"));
    (void)below;
}

} // namespace
} // namespace mk::test
