/*
 * Tests nodes both on their own and in a running scene: their boxes and coordinate spaces, the
 * rules for adding and removing children, timers, and when an unowned node is destroyed. A parent
 * holds a reference to its children, and a newly created node is held by the autorelease pool
 * until that is drained. Stepping the engine drains the pool at the end of a frame; tests without
 * an engine drain it themselves. A node that must outlive both its parent and the pool is
 * therefore kept in a RefPtr.
 */
#include "engine/scene/Node.h"
#include "SceneTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "tests/support/LogCapture.h"

namespace mk::test {
namespace {

// One node set-up and the box it should get in its parent's space. Rotation is in degrees,
// clockwise when positive; expected is the lower left corner, then width and height.
struct BoxCase {
    const char* name;
    Size content;
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY, rotation;
    Rect expected;
};

// In the last row the 100 x 50 node is first stretched to 200 x 50, then turned a quarter
// anticlockwise: +x points up and +y left, so x runs from -50 to 0 and y from 0 to 200. Turning
// first would give a 100 x 100 box. In the 45 degree row half is about 70.7, so the box starts
// near -20.7 and is about 141.4 wide.
TEST(NodeGeometry, BoundingBoxInParentSpaceWithScaleAndRotation) {
    const float half = 100 * std::sqrt(2.0f) / 2; // half diagonal of a 100 square
    const BoxCase cases[] = {
        {"plain", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, {10, 20, 100, 50}},
        {"centre anchor, scale 2", {100, 50}, {0.5f, 0.5f}, {100, 100}, 2, 2, 0, {0, 50, 200, 100}},
        {"scale x and y apart", {100, 100}, {0.5f, 0.5f}, {0, 0}, 2, 0.5f, 0, {-100, -25, 200, 50}},
        // Clockwise: the node's +x edge turns to point down.
        {"90 degrees clockwise", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}},
        {"45 degrees round the centre",
         {100, 100},
         {0.5f, 0.5f},
         {50, 50},
         1,
         1,
         45,
         {50 - half, 50 - half, 2 * half, 2 * half}},
        {"scale then rotate", {100, 50}, {0, 0}, {0, 0}, 2, 1, -90, {-50, 0, 50, 200}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        node->setContentSize(c.content);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        Rect box = node->boundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
    AutoreleasePool::current().drain(); // no frame loop here to do it
}

TEST(NodeGeometry, DefaultsOfSpritesLayersAndScenes) {
    HeadlessEngine engine(64, 48);
    ASSERT_TRUE(engine.ok());
    Sprite* sprite = solidSprite(20, 10, kRed);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->boundingBox(), Rect(-10, -5, 20, 10)) << "a sprite never placed sits at 0,0";
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    // A layer takes the window's size and is anchored at its corner, so its box is the whole
    // window, while the sprite's box is centred on its position.
    EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 64, 48));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(64, 48));
    EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
}

TEST(NodeGeometry, WorldAndNodeSpaceFollowTheParents) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 5);
    child->setRotation(90);
    parent->addChild(child);
    // Worked from the inside out: (1,0) turned 90 degrees clockwise is (0,-1), plus (10,5) is
    // (10,4), doubled is (20,8), plus (100,50) is (120,58).
    Vec2 w = child->convertToWorldSpace({1, 0});
    EXPECT_NEAR(w.x, 120, 1e-4);
    EXPECT_NEAR(w.y, 58, 1e-4); // (10,5) scaled to (20,10), +x of the child turned down
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    AutoreleasePool::current().drain();
}

TEST(NodeTree, ChildrenByTagRemovalAndCleanup) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    Scene* scene = engine.runEmptyScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 0, 7);
    scene->addChild(b, 0, 7);
    EXPECT_EQ(scene->getChildByTag(7), a) << "the first child with the tag";
    EXPECT_EQ(scene->getChildByTag(8), nullptr);
    EXPECT_TRUE(a->isRunning());

    int fired = 0;
    a->schedule([&](float) { ++fired; }, "tick", 0);
    b->schedule([&](float) { ++fired; }, "tick", 0);
    // Removal drops the scene's reference, so these keep both nodes alive to be queried and added
    // again.
    RefPtr<Node> keepA(a), keepB(b);
    scene->removeChild(a, false); // kept timers, paused
    scene->removeChild(b, true);  // timers gone
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->getParent(), nullptr);
    engine.step(3);
    EXPECT_EQ(fired, 0);
    // Adding a back resumes its paused timer. Interval 0 fires once a step, so three steps give 3;
    // a timer left on b would make it 6.
    scene->addChild(a);
    scene->addChild(b);
    engine.step(3);
    EXPECT_EQ(fired, 3) << "only the node removed without cleanup ticks again";

    scene->removeAllChildrenWithCleanup(true);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_FALSE(a->isScheduled("tick"));
}

TEST(NodeTree, RefusesSecondParentAndCycles) {
    LogCapture logs;
    RefPtr<Node> p = Node::create();
    RefPtr<Node> q = Node::create();
    Node* c = Node::create();
    p->addChild(c);
    q->addChild(c);
    EXPECT_EQ(c->getParent(), p.get());
    EXPECT_TRUE(q->getChildren().empty());
    c->addChild(p.get());
    EXPECT_EQ(p->getParent(), nullptr);
    p->addChild(nullptr);
    // One line each for the second parent, the cycle and the null child.
    EXPECT_EQ(logs.lines().size(), 3u);
    AutoreleasePool::current().drain();
}

// A node that tries to change its parent's children while being drawn.
class Meddler : public Node {
public:
    static Meddler* create() {
        auto* m = new Meddler();
        m->init();
        m->autorelease();
        return m;
    }
    // Runs while the parent's children are being drawn, so each of the three calls would alter the
    // list being walked. The parent has to refuse them all.
    void draw(Renderer&, const AffineTransform&) override {
        if (Node* parent = getParent()) {
            parent->addChild(Node::create());
            parent->removeChild(this);
            parent->reorderChild(this, 5);
        }
    }
};

TEST(NodeTree, ChildListChangesWhileDrawnAreRefusedWithALogLine) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    Scene* scene = engine.runEmptyScene();
    Meddler* m = Meddler::create();
    scene->addChild(m);
    LogCapture logs;
    engine.step(1);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_EQ(scene->getChildren()[0], m);
    EXPECT_EQ(m->getZOrder(), 0);
    EXPECT_TRUE(logs.contains("addChild refused"));
    EXPECT_TRUE(logs.contains("removeChild refused"));
    EXPECT_TRUE(logs.contains("reorderChild refused"));
    // Outside drawing the same calls work.
    scene->reorderChild(m, 5);
    EXPECT_EQ(m->getZOrder(), 5);
}

TEST(NodeTree, EnterAndExitFollowTheRunningScene) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    // Held here because nothing else owns the branch once it leaves the scene; through it leaf and
    // late stay alive for the last checks.
    RefPtr<Node> branch = Node::create();
    Node* leaf = Node::create();
    branch->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());
    Scene* scene = engine.runEmptyScene();
    scene->addChild(branch.get());
    EXPECT_TRUE(branch->isRunning());
    EXPECT_TRUE(leaf->isRunning());
    Node* late = Node::create();
    leaf->addChild(late);
    EXPECT_TRUE(late->isRunning()) << "added to a running node, it enters at once";
    branch->removeFromParentAndCleanup(true);
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_FALSE(late->isRunning());
}

TEST(AutoreleasePoolWithNodes, UnownedNodesGoAtTheEndOfTheFrame) {
    HeadlessEngine engine(32, 32);
    ASSERT_TRUE(engine.ok());
    Scene* scene = engine.runEmptyScene();
    int deaths = 0;
    auto* loose = Probe<Node>::create(&deaths);
    auto* kept = Probe<Node>::create(&deaths);
    auto* held = Probe<Node>::create(&deaths);
    scene->addChild(kept);
    RefPtr<Node> holder(held);
    // This one reference is the pool's own. The step drops it, so loose must not be used after
    // that.
    EXPECT_EQ(loose->referenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::current().contains(loose));
    engine.step(1);
    EXPECT_EQ(deaths, 1) << "only the node nobody owns";
    EXPECT_EQ(kept->referenceCount(), 1u) << "the parent's reference is the only one left";
    scene->removeChild(kept);
    EXPECT_EQ(deaths, 2) << "removing the last owner destroys it at once";
    holder.reset();
    EXPECT_EQ(deaths, 3);
}

} // namespace
} // namespace mk::test
