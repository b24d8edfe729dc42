/*
 * Registers callbacks with the one shared message bridge, hands it answers and steps a headless
 * engine to see when, and whether, they arrive. Delivery has two stages: deliver() accepts an
 * answer, and a later engine step calls the callback, so the tests check counts around step().
 * Each callback made by recorder() writes what it got into a Received owned by the test. Since the
 * bridge is a single shared instance, the fixture resets it before and after each test.
 */
#include "engine/services/MessageBridge.h"

#include "ServicesTestUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

struct Received {
    int calls = 0;
    Node* node = nullptr;
    std::string text;
};

// The lambda keeps the bare pointer, so the Received must outlive every engine step that can still
// deliver to it. A null answer fails both casts: the call is counted, but the text stays as it
// was.
MessageBridge::Callback recorder(Received* r) {
    return [r](Node* node, Ref* data) {
        ++r->calls;
        r->node = node;
        if (auto* s = dynamic_cast<String*>(data)) r->text = s->getString();
        if (auto* d = dynamic_cast<Dictionary*>(data)) r->text = d->stringForKey("UUID");
    };
}

class MessageBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp at once and GoogleTest then skips the test body, so no test
        // runs without a working engine.
        ASSERT_TRUE(m_engine.ok());
        m_scene = m_engine.runEmptyScene();
        m_bridge.reset();
    }
    void TearDown() override { m_bridge.reset(); }

    test::HeadlessEngine m_engine{32, 32};
    Scene* m_scene = nullptr;
    MessageBridge& m_bridge = MessageBridge::instance();
};

TEST_F(MessageBridgeTest, AHostAnswerReachesItsTargetOneFrameLater) {
    Node* target = Node::create();
    m_scene->addChild(target);
    Received got;
    m_bridge.registerCallback("PromoSelectors", "deviceDetails", target, recorder(&got));
    Dictionary* params = Dictionary::create();
    params->setObject("UUID", String::create("1234"));
    ASSERT_TRUE(m_bridge.deliver("deviceDetails", params));
    AutoreleasePool::current().drain(); // the bridge keeps the parameters itself
    EXPECT_EQ(got.calls, 0);
    m_engine.step(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.node, target);
    EXPECT_EQ(got.text, "1234");
    m_engine.step(3);
    EXPECT_EQ(got.calls, 1); // delivered once
}

TEST_F(MessageBridgeTest, AnObjectOutsideTheSceneStillGetsItsAnswer) {
    // The feed client outlives the menu layer and stands in no scene.
    RefPtr<Node> client = Node::create();
    // Drops the pool's reference left by create(). The RefPtr is then the sole owner, which the
    // count of 1 confirms.
    AutoreleasePool::current().drain();
    ASSERT_EQ(client->referenceCount(), 1u);
    Received got;
    m_bridge.registerCallback("PromoSelectors", "deviceDetails", client, recorder(&got));
    m_bridge.deliver("deviceDetails", String::create("x"));
    m_engine.step(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.text, "x");
}

TEST_F(MessageBridgeTest, ATargetCleanedUpBeforeTheFrameGetsNothing) {
    bool destroyed = false;
    struct Watched : Node {
        explicit Watched(bool* flag) : m_flag(flag) {}
        ~Watched() override { *m_flag = true; }
        bool* m_flag;
    };
    auto* target = new Watched(&destroyed);
    target->init();
    m_scene->addChild(target);
    // Gives up the reference that came with new, so the scene's is the last one and the removal
    // below destroys the node.
    target->release();
    Received got;
    MessageBridge::deliverLater(target, recorder(&got), String::create("late"));
    target->removeFromParentAndCleanup(true);
    // This would fail if the waiting delivery held a reference to its target. The steps that
    // follow must then notice that the node is gone and skip the callback.
    EXPECT_TRUE(destroyed);
    m_engine.step(2);
    EXPECT_EQ(got.calls, 0);
}

TEST_F(MessageBridgeTest, TheFirstRegistrationForANameWins) {
    Node* first = Node::create();
    Node* second = Node::create();
    m_scene->addChild(first);
    m_scene->addChild(second);
    Received a, b;
    m_bridge.registerCallback("g1", "deviceDetails", first, recorder(&a));
    m_bridge.registerCallback("g2", "deviceDetails", second, recorder(&b));
    m_bridge.deliver("deviceDetails", nullptr);
    m_engine.step(1);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);

    // The second registration was kept in reserve, not discarded: with g1 gone the next answer
    // goes to b, while a stays at 1.
    m_bridge.unregisterGroup("g1");
    m_bridge.deliver("deviceDetails", nullptr);
    m_engine.step(1);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(b.node, second);
}

TEST_F(MessageBridgeTest, UnknownNamesAreLoggedAndDropped) {
    test::LogCapture logs;
    EXPECT_FALSE(m_bridge.deliver("nobodyListens", nullptr));
    EXPECT_TRUE(logs.contains("no callback registered for \"nobodyListens\""));
}

TEST_F(MessageBridgeTest, TextsTravelToTheHostAndToTheGame) {
    std::vector<std::string> toHost, toGame;
    test::LogCapture logs;
    m_bridge.sendToHost("{\"calling_method_name\":\"showBanner\"}"); // no host yet: logged
    m_bridge.sendToGame("{}");                                       // no game yet: logged
    EXPECT_TRUE(logs.contains("no host"));
    EXPECT_TRUE(logs.contains("takes no messages"));
    m_bridge.setHostSink([&](const std::string& t) { toHost.push_back(t); });
    m_bridge.setGameReceiver([&](const std::string& t) { toGame.push_back(t); });
    m_bridge.sendToHost("{\"calling_method_name\":\"showBanner\"}");
    m_bridge.sendToGame("{\"calling_method_name\":\"deviceDetails\"}");
    // One entry, not two: texts sent before the sink and the receiver were set are logged, not
    // queued for later.
    EXPECT_EQ(toHost, std::vector<std::string>{"{\"calling_method_name\":\"showBanner\"}"});
    EXPECT_EQ(toGame, std::vector<std::string>{"{\"calling_method_name\":\"deviceDetails\"}"});
}

} // namespace
} // namespace mk
