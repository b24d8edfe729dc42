// Two fingers on the closet, played with the harness's finger ids: a second
// finger on the item shelf while the first drags it chooses nothing, and a
// drag cancelled halfway ends like a lift.

#include "tests/Classes/closet/ClosetTestSupport.h"

namespace {

using namespace closet_test;
using mk::Vec2;

class ClosetFingersTest : public ClosetTest {
protected:
    void fingerDown(int finger, Vec2 at) { m_game->down(finger, at.x, H() - at.y); }
    void fingerMove(int finger, Vec2 at) { m_game->move(finger, at.x, H() - at.y); }
    void fingerUp(int finger, Vec2 at) { m_game->up(finger, at.x, H() - at.y); }
    void fingerCancel(int finger, Vec2 at) { m_game->cancel(finger, at.x, H() - at.y); }
    // The middle of item cell i as the shelf shows it now.
    Vec2 onItem(unsigned i) const {
        mk::TableView* shelf = m_closet->getItemShelf();
        const mk::Size cell = m_closet->tableCellSizeForIndex(shelf, i);
        const Vec2 at = shelf->offsetFromIndex(i);
        return {shelf->getPositionX() + 0.5f * shelf->getViewSize().width,
                shelf->getPositionY() + shelf->getContentOffset().y + at.y + 0.5f * cell.height};
    }
};

TEST_F(ClosetFingersTest, ASecondFingerOnTheShelfChoosesNothingAndACancelledDragEndsLikeALift) {
    start();
    m_game->advance(3); // the shoes' shelf is open
    mk::TableView* items = m_closet->getItemShelf();
    ASSERT_NE(items, nullptr);
    const auto dressed = worn();
    const Vec2 first = onItem(1);
    ASSERT_GT(first.y, items->getPositionY());
    ASSERT_LT(first.y, items->getPositionY() + items->getViewSize().height);

    // Finger 1 drags the shelf; finger 2 taps another thumbnail meanwhile.
    fingerDown(1, first);
    for (int i = 1; i <= 6; ++i) {
        m_game->step(1);
        fingerMove(1, {first.x, first.y + 10.0f * static_cast<float>(i)});
    }
    const Vec2 second = onItem(2);
    fingerDown(2, second);
    m_game->step(1);
    fingerUp(2, second);
    m_game->step(1);
    EXPECT_EQ(worn(), dressed) << "the second finger chose nothing";

    // Finger 1 is cancelled halfway: nothing is chosen, the shelf comes to
    // rest where the drag left it, and the next tap dresses her.
    fingerCancel(1, {first.x, first.y + 60});
    m_game->advance(1.5);
    EXPECT_EQ(worn(), dressed) << "a cancelled touch is no tap";
    const float rest = items->getContentOffset().y;
    m_game->advance(0.5);
    EXPECT_FLOAT_EQ(items->getContentOffset().y, rest) << "the shelf is at rest";
    m_game->clearRecords();
    tapItem(3);
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/sideClickSound.mp3"});
    auto shod = dressed;
    shod[2] = texture("CLoset/Object/Shoes/cl_o_shoe_4.png");
    EXPECT_EQ(worn(), shod);
}

} // namespace
