/*
 * Drives the closet screen through a game harness and checks its category shelf, item shelf,
 * button column and garment layers by what the player would see, hear and touch. Most tests call
 * start(), advance the clock, tap through the fixture's helpers, then read state back from
 * m_closet. Time is the shared thread: the shoes open by themselves 2.6 s after entry and an arrow
 * holds back touches for 0.6 s, so a test that wants a settled screen first advances 3 s, and
 * waits about 0.7 s after an arrow. Sounds and host messages pile up in the harness, so
 * clearRecords() has to come just before the action whose output is compared.
 */
#include "ClosetTestSupport.h"
#include "shell/HostMessages.h"

#include "engine/services/SettingsStore.h"
#include "menu/MainMenuScene.h"

#include <algorithm>

namespace closet_test {
namespace {

constexpr const char* kDressCategory = "CLoset/screen_buttons/closet_dress_normal.png";

// One expected sprite: its label for failure messages, the node, its picture, and where it sits.
// The z value is the sprite's order among the closet's children, compared exactly.
struct Placement {
    const char* what;
    mk::Node* node;
    const char* picture;
    float x, y; // fractions of the window
    int z;
};

// Checks the dressed figure against a window of w by h. Positions follow both sides of the window,
// but the scale follows the width alone: a 1536 wide window gives 2 on both axes. The ASSERT lines
// leave only this helper, so a calling test carries on after a missing sprite. The first nine rows
// must stay in drawing order, because the loop further down compares neighbours.
void expectOpeningLayout(dressUp* closet, float w, float h) {
    const std::vector<Placement> table = {
        {"figure", closet->getClosetFace(), "CLoset/Object/Figure/cl_figure.png", 0.5f, 0.4f, 0},
        {"lower", closet->getClosetPaint(), "CLoset/Object/Cloth/cl_o_paint_1.png", 0.5f, 0.4f, 1},
        {"upper", closet->getClosetShirt(), "CLoset/Object/Cloth/cl_o_paint_14.png", 0.5f, 0.4f, 1},
        {"shoes", closet->getClosetShoes(), "CLoset/Object/Shoes/cl_o_shoe_1.png", 0.5f, 0.4f, 1},
        {"necklace", closet->getClosetNeckles(), "CLoset/Object/Necklace/cl_o_neckles_2.png", 0.5f,
         0.4f, 1},
        {"earrings", closet->getClosetEarRings(), "CLoset/Object/Earings/cl_o_earring_2.png", 0.5f,
         0.4005f, 1},
        {"hat", closet->getClosetHat(), "CLoset/Object/Hair Props/cl_o_hat_2.png", 0.5f, 0.406f, 1},
        {"glasses", closet->getClosetGlass(), "CLoset/Object/glasses/cl_o_glasses_2.png", 0.5f,
         0.4f, 1},
        {"purse", closet->getClosetPurse(), "CLoset/Object/Purses/cl_o_purse_2.png", 0.5f, 0.4f, 1},
        {"frame", closet->getClosetFram(), "spa/screen_buttons/spa_frame.png", 0.1f, 0.53f, 19},
    };
    for (const Placement& p : table) {
        auto* sprite = dynamic_cast<mk::Sprite*>(p.node);
        ASSERT_NE(sprite, nullptr) << p.what;
        EXPECT_EQ(sprite->getTexture(), texture(p.picture)) << p.what;
        EXPECT_FLOAT_EQ(sprite->getPositionX(), p.x * w) << p.what;
        EXPECT_FLOAT_EQ(sprite->getPositionY(), p.y * h) << p.what;
        EXPECT_EQ(sprite->getZOrder(), p.z) << p.what;
        EXPECT_FLOAT_EQ(sprite->getScaleX(), w / 768) << p.what;
        // The vertical scale is also taken from the width, so the pictures keep their proportions
        // on a window of another shape.
        EXPECT_FLOAT_EQ(sprite->getScaleY(), w / 768) << p.what;
    }
    // Later layers draw over earlier ones: children in the table's order.
    const auto& kids = closet->getChildren();
    // Gives a child's index in the closet's list. Eight of the layers share z 1, so their place in
    // this list is what tells them apart.
    auto pos = [&kids](mk::Node* n) {
        return std::find(kids.begin(), kids.end(), n) - kids.begin();
    };
    // Starts at 1 because each row is compared with the one before it, and stops before row 9, the
    // frame, which is put in front by its own z of 19.
    for (std::size_t i = 1; i < 9; ++i)
        EXPECT_LT(pos(table[i - 1].node), pos(table[i].node)) << table[i].what;
    // The background is measured by its bounding box, which takes in the scale: it has to fill the
    // window exactly in both directions, unlike the garments, which are scaled by the width alone.
    mk::Sprite* bg = closet->getClosetBackground();
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->getPositionX(), 0.503f * w);
    EXPECT_FLOAT_EQ(bg->boundingBox().size.width, w);
    EXPECT_FLOAT_EQ(bg->boundingBox().size.height, h);
}

// Goes in through the main menu instead of start(), so the handover between the two screens is
// covered as well: the order of the host messages and the flag the menu leaves behind.
TEST_F(ClosetTest, TheMenuCardOpensTheClosetDressedInItsFirstOutfit) {
    m_game = std::make_unique<mk::test::GameHarness>(768, 1024);
    ASSERT_TRUE(m_game->ok());
    m_game->launch();
    // Set to true on purpose before the menu opens the closet. The null face picture checked below
    // then shows that the old value did not carry over.
    m_game->settings().setBoolForKey("show_save_picture_closet", true);
    for (int i = 0; i < 2; ++i) {
        m_game->drag(600, 500, 300, 500, 18);
        m_game->advance(1);
    }
    // Drops what launching and dragging recorded, so the host messages compared below are those
    // that follow the tap on the card.
    m_game->clearRecords();
    m_game->tap(338, 1024 - 465); // the closet card
    // Long enough for the closet to be the running scene, yet short of the 2.6 s at which the
    // shoes open, so the checks below still find no item shelf.
    m_game->advance(1.2);
    m_closet = closetOf(m_game->runningScene());
    ASSERT_NE(m_closet, nullptr);
    EXPECT_EQ(m_game->hostMessages(),
              (Lines{message(host_message::kFinishFlurry, "{\"screenName\":\"Main Menu\"}"),
                     message(host_message::kStartFlurry, kClosetName),
                     message(host_message::kCallExchnager), message(host_message::kCallAdmob)}));
    // The menu's flag went down first: the stock figure, whatever it held.
    expectOpeningLayout(m_closet, 768, 1024);
    EXPECT_EQ(m_closet->getFacePicture(), nullptr);
    EXPECT_TRUE(m_closet->isReady());
    EXPECT_FALSE(m_closet->isItemShelfCreated());
    EXPECT_FALSE(m_closet->getLeftArrow()->isVisible());
    EXPECT_TRUE(m_closet->getRightArrow()->isVisible());
    EXPECT_FALSE(m_closet->getVerticalShelfImage()->isVisible());
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kNoCategory);
    // The prefix already has a value while no category is current, so it cannot be used to tell
    // whether one has been chosen. Only the category id says that.
    EXPECT_EQ(m_closet->getThumbnailPrefix(), "cl_glass_");

    // The category shelf shows cells 0 to 3 of page 1, its buttons as drawn.
    mk::TableView* shelf = m_closet->getCategoryShelf();
    EXPECT_EQ(shelf->getDirection(), mk::ScrollViewDirection::Horizontal);
    // The shelf takes no touches of its own and so cannot be dragged; the tests turn its pages
    // with the arrows.
    EXPECT_FALSE(shelf->isTouchEnabled());
    EXPECT_FLOAT_EQ(shelf->getPositionY(), 0.05f * 1024);
    std::vector<unsigned> shown;
    for (mk::TableViewCell* c : shelf->visibleCells())
        shown.push_back(c->getIdx());
    EXPECT_EQ(shown, (std::vector<unsigned>{0, 1, 2, 3}));
    auto* dress = dynamic_cast<mk::Sprite*>(shelf->cellAtIndex(3)->getChildByTag(1));
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(dress->getTexture(), texture(kDressCategory));
    // Cells on page 1 are 170 apart at this width, so cell 3 starts at 3 * 170 = 510.
    EXPECT_FLOAT_EQ(shelf->offsetFromIndex(3).x, 510);
}

// One expected button. The pictures are file names inside the screen_buttons folder. For the two
// arrows y is a plain fraction of the window's height; for the others it is a fraction of a 1024
// high layout that is then scaled around the face.
struct ColumnEntry {
    ButtonRole role;
    const char* normal;
    const char* pressed;
    float x, y; // fractions of the window
};

// Runs at 640 by 1136 because that shape differs from 768 by 1024. On a 3:4 window the two height
// rules give the same result, so a mix-up between arrows and column would go unnoticed there.
TEST_F(ClosetTest, TheButtonColumnHoldsItsButtonsInMenuOrderWhereTheySit) {
    // Save comes before redo in the menu, though redo sits above it.
    const ColumnEntry column[] = {
        {ButtonRole::LeftArrow, "closet_left_normal.png", "closet_left_hover.png", 0.05f, 0.1f},
        {ButtonRole::RightArrow, "closet_right_normal.png", "closet_right_hover.png", 0.9f, 0.1f},
        {ButtonRole::MakeUp, "closet_make_up.png", "closet_make_up_hower.png", 0.1f, 0.71f},
        {ButtonRole::Spa, "closet_spa.png", "closet_spa_hover.png", 0.1f, 0.635f},
        {ButtonRole::Back, "closet_back_button.png", "closet_back_button_hover.png", 0.1f, 0.56f},
        {ButtonRole::Sound, "closet_volume.png", "closet_volume_hover.png", 0.1f, 0.485f},
        {ButtonRole::Save, "closet_print.png", "closet_print_hover.png", 0.1f, 0.335f},
        {ButtonRole::Redo, "closet_redo.png", "closet_redo_hover.png", 0.1f, 0.41f},
    };
    start(640, 1136);
    mk::Menu* menu = m_closet->getTopMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 20);
    // Has to stop the test when it fails, since the loop below indexes the menu's children by the
    // table's length.
    ASSERT_EQ(menu->getChildrenCount(), std::size(column));
    const std::string folder = "CLoset/screen_buttons/";
    // Gives null for an image that is not a sprite, so the comparison can be made without
    // dereferencing a failed cast.
    auto pictureOf = [](mk::Node* image) {
        auto* sprite = dynamic_cast<mk::Sprite*>(image);
        return sprite ? sprite->getTexture() : nullptr;
    };
    for (std::size_t i = 0; i < std::size(column); ++i) {
        const ColumnEntry& e = column[i];
        SCOPED_TRACE(e.normal);
        auto* item = dynamic_cast<mk::MenuItemSprite*>(menu->getChildren()[i]);
        ASSERT_NE(item, nullptr);
        // Ties the two ways of finding a button together: its place in the menu and its role must
        // lead to the same item.
        EXPECT_EQ(item, button(e.role));
        EXPECT_EQ(pictureOf(item->getNormalImage()), texture(folder + e.normal));
        EXPECT_EQ(pictureOf(item->getSelectedImage()), texture(folder + e.pressed));
        EXPECT_FLOAT_EQ(item->getPositionX(), e.x * 640);
        // The column keeps to the face's scale around its centre (0.4 h); the
        // arrows stay with the window's bottom.
        const bool arrow = e.role == ButtonRole::LeftArrow || e.role == ButtonRole::RightArrow;
        // The back button, at 0.56, comes to 0.4 * 1136 + 0.16 * 1024 * 640 / 768 = 454.4 + 136.5
        // = 590.9, where a plain fraction of the height would give 636.2. The tolerance allows for
        // float rounding in the longer sum.
        EXPECT_NEAR(item->getPositionY(),
                    arrow ? e.y * 1136 : 0.4f * 1136 + (e.y - 0.4f) * 1024 * 640 / 768, 0.01f);
        EXPECT_FLOAT_EQ(item->getScaleX(), 640.0f / 768);
    }
    EXPECT_EQ(soundButton(), button(ButtonRole::Sound));
}

TEST_F(ClosetTest, OnALargerScreenEverythingScalesWithTheWidth) {
    start(1536, 2048);
    expectOpeningLayout(m_closet, 1536, 2048);
    // Indices 0 and 6 give a button's width and 7 and 13 its height. At twice the base width 314
    // and 344 stand for 157 and 172, the edges tapped in the page two test.
    EXPECT_FLOAT_EQ(m_closet->hitSize(0), 314);
    EXPECT_FLOAT_EQ(m_closet->hitSize(6), 314);
    EXPECT_FLOAT_EQ(m_closet->hitSize(7), 344);
    EXPECT_FLOAT_EQ(m_closet->hitSize(13), 344);
    EXPECT_FLOAT_EQ(m_closet->getCategoryShelf()->offsetFromIndex(6).x, 2 * 1250);
    // Cell 5 (hair props) answers a touch on its own page.
    m_game->advance(3);
    // Cell 5 is on page 2, so the page has to be turned first, and the second that follows
    // outlasts the 0.6 s in which touches are ignored.
    tapButton(m_closet->getRightArrow());
    m_game->advance(1);
    tapCategory(5);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kHairProps);
}

TEST_F(ClosetTest, WithSoundOffTheSoundButtonStartsMuted) {
    m_game = std::make_unique<mk::test::GameHarness>(768, 1024);
    ASSERT_TRUE(m_game->ok());
    m_game->launch();
    // Stored before enter(), so the closet already finds sound off when it opens and has to choose
    // the muted picture from the start.
    m_game->settings().setBoolForKey("sound_status", false);
    enter();
    auto* normal = dynamic_cast<mk::Sprite*>(soundButton()->getNormalImage());
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getTexture(), texture("CLoset/screen_buttons/closet_volume_mute.png"));
}

// The two advances bracket the moment: at 2.5 s there is no shelf, at 2.7 s it is there with the
// shoes in it.
TEST_F(ClosetTest, TheShoesOpenByThemselvesTwoPointSixSecondsAfterEntry) {
    start();
    m_game->advance(2.5);
    EXPECT_FALSE(m_closet->isItemShelfCreated());
    EXPECT_EQ(m_closet->getItemShelf(), nullptr);
    m_game->advance(0.2);
    ASSERT_TRUE(m_closet->isItemShelfCreated());
    mk::TableView* items = m_closet->getItemShelf();
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(m_closet->getVerticalShelfImage()->isVisible());
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kShoes);
    EXPECT_EQ(items->numberOfCells(), 9u);
    EXPECT_FLOAT_EQ(items->getContentOffset().y, -860);
    EXPECT_FLOAT_EQ(items->getPositionX(), 0.823f * 768);
    EXPECT_FLOAT_EQ(items->getPositionY(), 0.345f * 1024);
    // Nothing sounds: the player did not ask for it.
    EXPECT_TRUE(m_game->audioCalls().empty());
    // It runs once.
    m_game->advance(3);
    // The same shelf object at the same offset three seconds later shows that the opening was not
    // repeated; a repeat could have rebuilt the shelf or scrolled it back under the player's
    // finger.
    EXPECT_EQ(m_closet->getItemShelf(), items);
    EXPECT_FLOAT_EQ(items->getContentOffset().y, -860);
}

// One category: the index of its button on the category shelf, the id the closet then reports, the
// number of thumbnails, the vertical offset the item shelf opens at, and the first thumbnail, from
// which the other names are built.
struct CategoryCase {
    int cell;
    int id;
    unsigned items;
    float openY;
    const char* firstThumb;
};

TEST_F(ClosetTest, EachCategoryListsItsThumbnailsAtItsOpeningOffset) {
    const CategoryCase cases[] = {
        {0, dressUp::kShoes, 9, -860, "CLoset/thumbnail/Shoes/cl_shoe_1.png"},
        {1, dressUp::kNecklaces, 6, -100, "CLoset/thumbnail/Necklace/cl_neckles_1.png"},
        {2, dressUp::kGlasses, 7, -100, "CLoset/thumbnail/glasses/cl_glass_1.png"},
        {3, dressUp::kClothes, 24, -4040, "CLoset/thumbnail/Cloths/cl_cloth_1.png"},
        {4, dressUp::kEarrings, 6, -10, "CLoset/thumbnail/Earings/cl_earring_1.png"},
        {5, dressUp::kHairProps, 5, 50, "CLoset/thumbnail/Hair Props/cl_hat_1.png"},
        {6, dressUp::kPurses, 8, -530, "CLoset/thumbnail/Purse/cl_purse_1.png"},
    };
    start();
    m_game->advance(3);
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.firstThumb);
        // The page is turned once, at the first row that belongs to page 2. The rows must
        // therefore stay in cell order: cells 5 and 6 rely on the page already being turned, and a
        // page 1 row after them would miss its button.
        if (c.cell == closet::kFirstCellOfPage2) {
            tapButton(m_closet->getRightArrow());
            m_game->advance(0.7);
        }
        m_game->clearRecords();
        tapCategory(c.cell);
        EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/mainBlushonClicked.mp3"});
        EXPECT_EQ(m_closet->getCurrentCategory(), c.id);
        mk::TableView* items = m_closet->getItemShelf();
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->numberOfCells(), c.items);
        EXPECT_EQ(m_closet->getItemCount(), static_cast<int>(c.items));
        // Must be checked before the loop below, which scrolls the shelf itself.
        EXPECT_FLOAT_EQ(items->getContentOffset().y, c.openY);
        // Every thumbnail of the category, numbered from 1, one cell each.
        for (unsigned i = 0; i < c.items; ++i) {
            // Brings cell i into view before asking for it. An offset of minus the cell's own
            // position puts its lower edge on the shelf's lower edge, whatever offset the category
            // opened at.
            items->setContentOffset({0, -items->offsetFromIndex(i).y});
            mk::TableViewCell* cell = items->cellAtIndex(i);
            ASSERT_NE(cell, nullptr) << i;
            auto* thumb = dynamic_cast<mk::Sprite*>(cell->getChildByTag(1));
            ASSERT_NE(thumb, nullptr) << i;
            const std::string first = c.firstThumb;
            // Cutting the five characters of "1.png" leaves the prefix, so cell 8 of the shoes is
            // compared with cl_shoe_9.png: cells count from 0, pictures from 1.
            const std::string prefix = first.substr(0, first.size() - 5); // "...1.png"
            EXPECT_EQ(thumb->getTexture(), texture(numbered(prefix.c_str(), i + 1))) << i;
        }
    }
}

// One tap and its result. The item counts from 0 while pictures count from 1, so item 4 of the
// shoes puts on cl_o_shoe_5.png. In layers() the order is lower garment, upper garment, shoes,
// necklace, earrings, hat, glasses, purse.
struct WearCase {
    int cell;
    unsigned item;  // index on the item shelf
    unsigned layer; // index into layers()
    const char* picture;
};

// The cases build on one another: she keeps what earlier rows put on, so each row is compared with
// her state just before its own tap and not with the opening outfit.
TEST_F(ClosetTest, AThumbnailChangesOnlyItsOwnGarmentLayer) {
    const WearCase cases[] = {
        {0, 4, 2, "CLoset/Object/Shoes/cl_o_shoe_5.png"},
        {1, 0, 3, "CLoset/Object/Necklace/cl_o_neckles_1.png"},
        {2, 6, 6, "CLoset/Object/glasses/cl_o_glasses_7.png"},
        // Clothes 1 to 8 go on the lower garment, 9 to 24 on the upper.
        {3, 7, 0, "CLoset/Object/Cloth/cl_o_paint_8.png"},
        {3, 8, 1, "CLoset/Object/Cloth/cl_o_paint_9.png"},
        {3, 23, 1, "CLoset/Object/Cloth/cl_o_paint_24.png"},
        {4, 5, 4, "CLoset/Object/Earings/cl_o_earring_6.png"},
        {5, 2, 5, "CLoset/Object/Hair Props/cl_o_hat_3.png"},
        {6, 7, 7, "CLoset/Object/Purses/cl_o_purse_8.png"},
    };
    start();
    m_game->advance(3);
    for (const WearCase& c : cases) {
        SCOPED_TRACE(c.picture);
        if (c.cell == closet::kFirstCellOfPage2 && m_closet->getPage() == 1) {
            tapButton(m_closet->getRightArrow());
            m_game->advance(0.7);
        }
        tapCategory(c.cell);
        // Taken after the category is opened and before the thumbnail is tapped, so the difference
        // found below comes from the thumbnail alone.
        const auto before = worn();
        m_game->clearRecords();
        tapItem(c.item);
        EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/sideClickSound.mp3"});
        auto expected = before;
        expected[c.layer] = texture(c.picture);
        EXPECT_EQ(worn(), expected);
        // The layer keeps its place and size: only the picture changed.
        mk::Sprite* layer = layers()[c.layer];
        // 384 is the middle of the 768 wide window. The content size is the picture's own width
        // before scaling, so 600 holds as long as the garment pictures share one size.
        EXPECT_FLOAT_EQ(layer->getPositionX(), 384);
        EXPECT_FLOAT_EQ(layer->getContentSize().width, 600);
        // Wearing it again puts the same picture on; nothing comes off.
        tapItem(c.item);
        EXPECT_EQ(worn(), expected);
    }
}

TEST_F(ClosetTest, PageTwoTestsOnlyItsOwnButtonsAndEdgesAreOutside) {
    start();
    m_game->advance(3);
    // Page 1: the right of the shelf, past cell 3's button, opens nothing; so
    // does a touch exactly on the edge of a button's rectangle.
    tapAt(700, 160);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kShoes);
    // Cell 0's button runs from 0 to 157 across and up to 172 high, and cell 1's begins at 170.
    // The three taps hit the right edge, the next button's left edge and the top edge, and none
    // counts as inside; 171, one unit further in, opens the necklaces.
    tapAt(157, 86);
    tapAt(170, 86);
    tapAt(100, 172);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kShoes);
    tapAt(171, 86);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kNecklaces);

    tapButton(m_closet->getRightArrow());
    m_game->advance(0.7);
    EXPECT_EQ(m_closet->getPage(), 2);
    // Page 2 lies one window width to the left, so the offset is minus 768.
    EXPECT_FLOAT_EQ(m_closet->getCategoryShelf()->getContentOffset().x, -768);
    // The end of cell 3 shows at the left (above the left arrow), but only
    // cells 4 to 6 are tested; right of cell 6 there is nothing.
    tapAt(100, 160);
    // Cell 6 starts at 1250 on the shelf, which is 1250 - 768 = 482 on the screen, and its button
    // ends at 482 + 157 = 639. A tap at 700 is past it, while the one at 560 below is inside.
    tapAt(700, 160);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kNecklaces);
    tapAt(200, 86);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kEarrings);
    tapAt(560, 86);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kPurses);
}

TEST_F(ClosetTest, AfterAnArrowTouchesAndCommandsWaitSixTenthsOfASecond) {
    start();
    m_game->advance(3);
    m_game->clearRecords();
    tapButton(m_closet->getRightArrow());
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/nextBackButton.mp3"});
    EXPECT_FALSE(m_closet->isReady());
    EXPECT_FALSE(m_closet->getRightArrow()->isVisible());
    EXPECT_TRUE(m_closet->getLeftArrow()->isVisible());
    m_game->advance(0.3);
    tapCategory(4);
    tapButton(saveButton());
    // Cell 4 is on the page just turned to, so it is the pause that turns the tap down. The
    // picture number is unchanged too, which shows that the save command was held back with it.
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kShoes);
    EXPECT_EQ(m_game->settings().getIntegerForKey("screen_shot_number"), 1);
    // The arrows are not held back: the left one plays and pages at once.
    m_game->clearRecords();
    tapButton(m_closet->getLeftArrow());
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/nextBackButton.mp3"});
    EXPECT_EQ(m_closet->getPage(), 1);
    // An arrow that cannot move still sounds and changes nothing.
    m_game->clearRecords();
    // Called directly because the left arrow is hidden on page 1, where a tap could not reach it.
    m_closet->leftButtonCick(nullptr);
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/nextBackButton.mp3"});
    EXPECT_EQ(m_closet->getPage(), 1);
    // The pause counts from the first arrow (0.42 s ago); pressing again
    // does not restart it.
    m_game->advance(0.1);
    EXPECT_FALSE(m_closet->isReady());
    // About 0.67 s after the first arrow the closet is ready again. Had the second arrow restarted
    // the pause, it would still be running here.
    m_game->advance(0.15);
    EXPECT_TRUE(m_closet->isReady());
    tapCategory(2);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kGlasses);
}

TEST_F(ClosetTest, QuickArrowTapsAlwaysLandTheShelfOnAPage) {
    start();
    m_game->advance(3);
    // Right, left, right within a tenth of a second: each scroll starts while
    // the last one is under way.
    tapButton(m_closet->getRightArrow());
    // Called directly so that it comes straight after the tap, with the first scroll still under
    // way. Each scroll has to aim at a page's fixed offset; one counted from wherever the shelf
    // happened to be would stop between pages.
    m_closet->leftButtonCick(nullptr);
    m_game->step(1);
    m_closet->rightButtonCick(nullptr);
    m_game->advance(0.7);
    EXPECT_EQ(m_closet->getPage(), 2);
    EXPECT_FLOAT_EQ(m_closet->getCategoryShelf()->getContentOffset().x, -768);
    m_closet->leftButtonCick(nullptr);
    m_game->step(2);
    m_closet->rightButtonCick(nullptr);
    m_game->step(1);
    m_closet->leftButtonCick(nullptr);
    // The second run goes left, right, left from page 2 and so must end on page 1, at offset 0.
    // The wait outlasts both the last scroll and the pause, so the tap below is accepted.
    m_game->advance(0.7);
    EXPECT_EQ(m_closet->getPage(), 1);
    EXPECT_FLOAT_EQ(m_closet->getCategoryShelf()->getContentOffset().x, 0);
    // What is drawn is what is tested.
    tapCategory(3);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kClothes);
}

TEST_F(ClosetTest, AnArrowBeforeTwoSecondsCancelsTheShoes) {
    start();
    m_game->advance(1.0);
    tapButton(m_closet->getRightArrow());
    m_game->advance(2.5);
    EXPECT_TRUE(m_closet->isReady());
    EXPECT_FALSE(m_closet->isItemShelfCreated());
    // The first category touch makes the item shelf.
    tapCategory(6);
    EXPECT_TRUE(m_closet->isItemShelfCreated());
    EXPECT_TRUE(m_closet->getVerticalShelfImage()->isVisible());
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kPurses);
}

struct LateArrow {
    float at;           // seconds after the closet opened
    bool leaveWithRedo; // the last command: redo, else back
};

TEST_F(ClosetTest, AnArrowWhileTheShoesAreAboutToOpenStillEndsItsPause) {
    // The shoes open by themselves 2.6 s after entry, while the arrow's pause
    // (0.6 s) is still running; both happen, and every command works after.
    const LateArrow cases[] = {{2.05f, false}, {2.3f, true}, {2.55f, false}};
    // Every round starts a fresh closet, because the entry time matters and the round before ended
    // by leaving the screen.
    for (const LateArrow& c : cases) {
        SCOPED_TRACE(testing::Message() << "arrow at " << c.at << " s");
        start();
        m_game->advance(c.at);
        // The arrow has to come before the shoes open, or the two would not overlap and the round
        // would prove nothing.
        ASSERT_EQ(m_closet->getItemShelf(), nullptr);
        tapButton(m_closet->getRightArrow());
        ASSERT_FALSE(m_closet->isReady());
        // Covers both ends. For the arrow at 2.05 s the shoes open at 2.6 s and the pause ends at
        // about 2.65 s; for the one at 2.55 s the pause ends at about 3.15 s. Opening the shoes
        // must not swallow the end of the pause.
        m_game->advance(0.62);
        EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kShoes);
        EXPECT_TRUE(m_closet->isReady());
        // The categories of page 2 open.
        tapCategory(5);
        EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kHairProps);
        // Save writes a picture.
        const int saved = m_game->settings().getIntegerForKey("screen_shot_number");
        // Compared with the number just read, as earlier rounds may have saved pictures of their
        // own.
        tapButton(saveButton());
        EXPECT_EQ(m_game->settings().getIntegerForKey("screen_shot_number"), saved + 1);
        // Sound switches off.
        tapButton(soundButton());
        EXPECT_FALSE(m_game->settings().getBoolForKey("sound_status"));
        tapButton(soundButton());
        EXPECT_TRUE(m_game->settings().getBoolForKey("sound_status"));
        // Clears the sounds of the buttons tried so far, leaving only the one made on the way out
        // to be compared.
        m_game->clearRecords();
        mk::Scene* before = m_game->runningScene();
        if (c.leaveWithRedo) {
            tapButton(redoButton());
            EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/replay.mp3"});
            m_game->step(2);
            EXPECT_NE(m_game->runningScene(), before);
            // Redo leads to a new closet and back to another screen. The running scene is asked
            // both times, because m_closet still points at the one being left.
            EXPECT_NE(closetOf(m_game->runningScene()), nullptr);
        } else {
            tapButton(backButton());
            EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/backButtonClick.mp3"});
            m_game->advance(1.1);
            EXPECT_NE(m_game->runningScene(), before);
            EXPECT_EQ(closetOf(m_game->runningScene()), nullptr);
        }
    }
}

// Unlike an arrow, a category touch does not call off the timed opening: at 2.6 s the shoes
// replace the clothes the player chose. They do so in the same shelf object, whose cell count
// drops from 24 to 9.
TEST_F(ClosetTest, ACategoryTouchedEarlyMakesTheShelfAndTheShoesReuseIt) {
    start();
    m_game->advance(1);
    tapCategory(3);
    mk::TableView* items = m_closet->getItemShelf();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kClothes);
    EXPECT_EQ(items->numberOfCells(), 24u);
    m_game->advance(2);
    EXPECT_EQ(m_closet->getItemShelf(), items);
    EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kShoes);
    EXPECT_EQ(items->numberOfCells(), 9u);
}

// Makes the item shelf by hand while no category is current, a state in which the shelf can still
// question its data source. It must then get no cells, an empty cell for an index it asks about,
// and a touch that changes nothing she wears.
TEST_F(ClosetTest, BeforeAnyCategoryTheItemShelfAsksForNothing) {
    start();
    m_closet->makeVerticvalTable();
    mk::TableView* items = m_closet->getItemShelf();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(m_closet->numberOfCellsInTableView(items), 0u);
    mk::TableViewCell* cell = m_closet->tableCellAtIndex(items, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getChildrenCount(), 0u);
    const auto before = worn();
    m_closet->tableCellTouched(items, cell);
    EXPECT_EQ(worn(), before);
    // The cell height has to stay above zero even without a category, as the shelf's layout is
    // worked out from it.
    EXPECT_GT(m_closet->tableCellSizeForIndex(items, 0).height, 0);
}

} // namespace
} // namespace closet_test
