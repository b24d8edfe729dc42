/*
 * Covers the helper object the screens share: two hit tests, an in-place shuffle and the sound
 * calls. The hit tests take their sizes as mk::Float objects, and isCollide also converts its
 * square's side with Utils::getWidth, so its results depend on the current frame size. The shuffle
 * draws from the engine's global random generator, which lets a test replay it from a seed. The
 * sound calls are checked through the harness's audio record under both values of sound_status.
 */
#include "shell/helping.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/services/SettingsStore.h"
#include "shell/Utils.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HelpingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok());
        m_help = helping::create();
    }
    // Releases the floats, nodes and arrays that a test made with create() and did not keep;
    // m_help has its own reference.
    void TearDown() override { mk::AutoreleasePool::current().drain(); }

    static mk::Float* f(float v) { return mk::Float::create(v); }
    mk::Node* at(float x, float y) {
        mk::Node* n = mk::Node::create();
        n->setPosition(x, y);
        return n;
    }

    // Declared before m_help, so the game is built first and outlives the helper.
    mk::test::GameHarness m_game{768, 1024};
    mk::RefPtr<helping> m_help;
};

TEST_F(HelpingTest, PointsOnAnEdgeAreOutsideTheRectangle) {
    // Rectangle from (10, 20), 30 wide and 40 high.
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {25, 40, true},         {10.001f, 20.001f, true},
        {39.99f, 59.99f, true}, {10, 40, false}, // left edge
        {40, 40, false},                         // right edge
        {25, 20, false},                         // lower edge
        {25, 60, false},                         // upper edge
        {10, 20, false},                         // corner
        {5, 40, false},         {45, 40, false},
        {25, 10, false},        {25, 70, false},
    };
    // The rectangle covers x from 10 to 40 and y from 20 to 60, and the comparison is strict on
    // all four sides: 39.99 is inside, 40 is not.
    for (const Case& c : cases)
        EXPECT_EQ(m_help->ifPointsInindex(c.x, c.y, f(30), f(40), mk::Vec2(10, 20)), c.inside)
            << "(" << c.x << ", " << c.y << ")";
}

TEST_F(HelpingTest, CollisionSquareHasItsUpperRightCornerAtHalfWidthAndTwiceHeight) {
    // w = 20, h = 10 at (100, 100): corner (110, 120), side g = getWidth(n).
    const int n = 8;
    // At this frame width g equals n, so the square runs from x 102 to 110 and from y 112 to 120.
    const float g = Utils::getWidth(n);
    struct Case {
        float px, py;
        bool hit;
    };
    // Unlike ifPointsInindex, the borders count as hits here: both tested corners collide, and
    // 0.01 beyond a side does not.
    const Case cases[] = {
        {110, 120, true},         // upper right corner
        {110 - g, 120 - g, true}, // lower left corner
        {106, 116, true},         // inside
        {110.01f, 120, false},    // right of it
        {110, 120.01f, false},    // above it
        {110 - g - 0.01f, 116, false},
        {106, 120 - g - 0.01f, false},
        {100, 100, false}, // the touch point itself, with a small square
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_help->isCollide(at(c.px, c.py), 100, 100, f(20), f(10), n), c.hit)
            << "(" << c.px << ", " << c.py << ")";
}

TEST_F(HelpingTest, TheTouchPointItselfCollidesOnlyWhenTheSquareReachesIt) {
    // From (110, 120) down to (100, 100) the square needs g >= w/2 = 10 and
    // g >= 2h = 20; on the design screen g is n.
    mk::Node* sprite = at(100, 100);
    // With g = 20 the square reaches down to y = 100 and just touches the point. With 19 it stops
    // at 101; with 10 it reaches x = 100 but ends at y = 110.
    EXPECT_TRUE(m_help->isCollide(sprite, 100, 100, f(20), f(10), 20));
    EXPECT_FALSE(m_help->isCollide(sprite, 100, 100, f(20), f(10), 19));
    EXPECT_FALSE(m_help->isCollide(sprite, 100, 100, f(20), f(10), 10));
}

TEST_F(HelpingTest, TheVerticalBandUsesTheWidthConversion) {
    // On 480 x 800 g = getWidth(20) = 12.5 on both axes; getHeight(20) would
    // be 15.625.
    mk::Director::getInstance()->setFrameSize(480, 800);
    // 20 * 480 / 768 = 12.5, so a point 12.4 away from the corner on both axes is still a hit.
    mk::Node* sprite = at(110 - 12.4f, 120 - 12.4f);
    EXPECT_TRUE(m_help->isCollide(sprite, 100, 100, f(20), f(10), 20));
    // 15 below the corner lies between 12.5 and 15.625: a hit here would mean that the height
    // conversion had been used.
    sprite->setPosition(110, 120 - 15);
    EXPECT_FALSE(m_help->isCollide(sprite, 100, 100, f(20), f(10), 20));
    // The Director is shared, so the frame size is put back; the checks above are EXPECTs, which
    // let a failing test still get here.
    mk::Director::getInstance()->setFrameSize(768, 1024);
}

TEST_F(HelpingTest, MissingSizesOrSpriteNeverHit) {
    mk::test::LogCapture log;
    EXPECT_FALSE(m_help->ifPointsInindex(1, 1, nullptr, f(10), mk::Vec2()));
    EXPECT_FALSE(m_help->isCollide(nullptr, 0, 0, f(10), f(10), 100));
    EXPECT_FALSE(m_help->isCollide(at(0, 0), 0, 0, f(10), nullptr, 100));
    // One line for each of the three refused calls, so a missing argument is reported and not
    // silently ignored.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(HelpingTest, ShuffleSwapsEachPositionWithOneDrawnFromTheWholeArray) {
    mk::Array* empty = mk::Array::create();
    // The shuffle works in place and returns its argument, so the same pointer is expected and not
    // a copy.
    EXPECT_EQ(m_help->randomArray(empty), empty);
    EXPECT_EQ(empty->count(), 0u);

    mk::Array* one = mk::Array::create();
    mk::Float* only = f(1);
    one->addObject(only);
    EXPECT_EQ(m_help->randomArray(one), one);
    ASSERT_EQ(one->count(), 1u);
    EXPECT_EQ(one->objectAtIndex(0), only);

    // Five elements: one 32-bit draw per position, taken mod 5 over the whole
    // array (position 4 may be swapped back to 0), replayed from the same seed.
    mk::Array* five = mk::Array::create();
    std::vector<mk::Ref*> expected;
    for (int i = 0; i < 5; ++i) {
        five->addObject(f(static_cast<float>(i)));
        // Raw pointers are enough because the array holds the objects; the comparison below is by
        // identity, not by value.
        expected.push_back(five->objectAtIndex(static_cast<std::size_t>(i)));
    }
    // Seeding comes right before the shuffle, since a draw in between would put the global
    // generator out of step with the replay.
    mk::seedRandom(1234);
    mk::Random replay(1234);
    // Each position swaps with a draw from all five, not just from those still to come. Narrowing
    // the range would change the resulting order for a given seed.
    for (std::size_t i = 0; i < expected.size(); ++i)
        std::swap(expected[i], expected[replay.next() % 5]);
    EXPECT_EQ(m_help->randomArray(five), five);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(five->objectAtIndex(i), expected[i]) << "position " << i;
    // Both generators should now be at their sixth draw; an extra or missing draw inside
    // randomArray would make these values differ.
    EXPECT_EQ(mk::random32(), replay.next()) << "one draw per position";

    mk::test::LogCapture log;
    EXPECT_EQ(m_help->randomArray(nullptr), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(HelpingTest, EffectsObeyTheSoundSettingButTheBackgroundLoopDoesNot) {
    auto& store = mk::SettingsStore::instance();
    // Clearing here and again below keeps each expected list to the calls of its own half.
    m_game.clearRecords();
    store.setBoolForKey("sound_status", false);
    m_help->playSounds("click.mp3");
    m_help->playBackGroundSounds();
    // The single entry is the loop: with the setting off, the click left no call at all.
    EXPECT_EQ(m_game.audioCalls(),
              std::vector<std::string>{"playBackgroundMusic Sounds/background_sound.wav loop"});

    m_game.clearRecords();
    store.setBoolForKey("sound_status", true);
    m_help->playSounds("click.mp3");
    // playSounds takes a bare file name and puts the Sounds/ folder in front itself.
    EXPECT_EQ(m_game.audioCalls(), std::vector<std::string>{"playEffect Sounds/click.mp3"});
}

} // namespace
