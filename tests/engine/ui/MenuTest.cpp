/*
 * Plays touches against a menu holding one item and checks when the item's action runs, which
 * picture is drawn and who receives the touch. The menu lies above a recording layer, so a touch
 * the menu declines shows up in the journal, and one it takes leaves the journal empty. Pictures
 * are judged by the pixel at the item's centre, read after a further frame. Tests that swap the
 * item's callback go on using the same fired counter.
 */
#include "engine/ui/Menu.h"
#include "engine/base/Values.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

namespace mk::test {
namespace {

constexpr Color4B kNormal{255, 0, 0, 255};
constexpr Color4B kPressed{0, 255, 0, 255};
constexpr Color4B kOther{0, 0, 255, 255};

// One 100 x 100 item centred at (200, 300): red, green while pressed.
class MenuTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        item = MenuItemSprite::create(solidSprite(100, 100, kNormal),
                                      solidSprite(100, 100, kPressed), [this](Ref* sender) {
                                          ++fired;
                                          // item is read through this when the action runs, long
                                          // after create has returned and the member has been set.
                                          EXPECT_EQ(sender, item);
                                      });
        item->setPosition(200, 300);
        item->setTag(10);
        menu = Menu::create(item);
        scene->addChild(menu, 1);
        layer = RecordingLayer::create("layer", &journal);
        layer->setTouchEnabled(true);
        scene->addChild(layer, 0);
        engine.step(1);
    }
    // Steps a frame before reading, so that the pixel reflects the latest touch or picture change.
    Color4B shown() {
        engine.step(1);
        return engine.pixel(200, 300);
    }

    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
    RecordingLayer* layer = nullptr;
    int fired = 0;
};

TEST_F(MenuTest, ShowsTheSelectedPictureWhilePressedAndFiresOnceOnRelease) {
    ASSERT_TRUE(engine.ok());
    EXPECT_TRUE(colourNearRGB(shown(), kNormal, 3));
    // The item covers x 150 to 250 and y 250 to 350, so this point and the next are both inside,
    // off centre.
    down(180, 320);
    EXPECT_TRUE(colourNearRGB(shown(), kPressed, 3));
    EXPECT_EQ(fired, 0);
    move(190, 310);
    up(190, 310);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(colourNearRGB(shown(), kNormal, 3));
    engine.step(5);
    EXPECT_EQ(fired, 1);
}

struct PathCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<Vec2> path; // down, moves..., up
    int expectedFires;
};

class MenuPathTest : public MenuTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MenuPathTest, FiresOnlyWhenReleasedInsideTheItem) {
    const auto& path = GetParam().path;
    down(path.front().x, path.front().y);
    // Plays the points between the first and the last as moves. With two points the loop does not
    // run; writing i + 1 < size also avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        engine.step(1);
        move(path[i].x, path[i].y);
    }
    up(path.back().x, path.back().y);
    EXPECT_EQ(fired, GetParam().expectedFires);
    EXPECT_FALSE(item->isSelected());
}

// The item's edge belongs to it: (250, 350) fires and (251, 300) does not. The release point alone
// is not enough either, since a touch that begins outside and slides in fires nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, MenuPathTest,
    ::testing::Values(PathCase{"TapInside", {{200, 300}, {200, 300}}, 1},
                      PathCase{"OnTheEdge", {{250, 350}, {250, 350}}, 1},
                      PathCase{"DraggedOff", {{200, 300}, {400, 300}, {400, 300}}, 0},
                      PathCase{"OffAndBack", {{200, 300}, {400, 300}, {210, 300}, {210, 300}}, 1},
                      PathCase{"StartedOutside", {{400, 300}, {200, 300}, {200, 300}}, 0},
                      PathCase{"JustOutside", {{251, 300}, {251, 300}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, AHiddenItemTakesNoTouchAndTheLayerGetsIt) {
    item->setVisible(false);
    tap(200, 300);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(journal.size(), 2u); // began and ended reached the layer

    item->setVisible(true);
    // With the item visible again, the menu's own visibility is what stops the tap.
    menu->setVisible(false);
    tap(200, 300);
    EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, AnItemHiddenWhileHeldDoesNotFire) {
    down(200, 300);
    item->setVisible(false);
    up(200, 300);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(journal.empty()); // the touch was the menu's from the start
}

TEST_F(MenuTest, PicturesCanBeReplacedAtAnyTimeAndOneSpriteCanServeAsBoth) {
    ASSERT_TRUE(engine.ok());
    Sprite* both = solidSprite(100, 100, kOther);
    item->setNormalImage(both);
    // The sprite is already the normal picture here, so taking it as the selected one as well must
    // not remove it from view.
    item->setSelectedImage(both);
    EXPECT_TRUE(colourNearRGB(shown(), kOther, 3));
    down(200, 300);
    EXPECT_TRUE(colourNearRGB(shown(), kOther, 3));
    up(200, 300);
    EXPECT_EQ(fired, 1);
    // Replaced from inside its own action, as a sound toggle does.
    item->setCallback([this](Ref*) {
        item->setNormalImage(solidSprite(100, 100, kNormal));
        item->setSelectedImage(solidSprite(100, 100, kPressed));
        ++fired;
    });
    tap(200, 300);
    // The new callback replaced the fixture's, so this tap adds one to the earlier count, not two.
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(colourNearRGB(shown(), kNormal, 3));
    EXPECT_EQ(menu->getChildByTag(10), item);
}

TEST_F(MenuTest, AScaledItemIsPressedWhereItIsShown) {
    item->setScale(0.5f); // 50 x 50 around (200, 300)
    // x 235 lies inside the unscaled item, which reaches 250, but outside the scaled one, which
    // ends at 225.
    tap(235, 300);
    EXPECT_EQ(fired, 0);
    tap(220, 320);
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, RemovingTheMenuFromItsOwnActionIsSafe) {
    item->setCallback([this](Ref*) {
        ++fired;
        // Removal happens while the menu is still handling the touch. The test does not use menu
        // or item afterwards, as they may be gone.
        menu->removeFromParentAndCleanup(true);
    });
    tap(200, 300);
    engine.step(2);
    tap(200, 300);
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, MenusFromAnArrayTakeOnlyItems) {
    RefPtr<Array> items = Array::create();
    int other = 0;
    MenuItemSprite* second =
        MenuItemSprite::create(solidSprite(40, 40, kOther), nullptr, [&](Ref*) { ++other; });
    second->setPosition(500, 500);
    items->addObject(second);
    // A plain node among the items must be skipped with a log message, leaving one child.
    items->addObject(Node::create());
    LogCapture logs;
    Menu* m = Menu::createWithArray(items.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getChildrenCount(), 1u);
    EXPECT_TRUE(logs.contains("not a menu item"));
    scene->addChild(m, 2);
    tap(500, 500);
    EXPECT_EQ(other, 1);
}

} // namespace
} // namespace mk::test
