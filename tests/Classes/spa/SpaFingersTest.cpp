// Two fingers on the spa, played with the harness's finger ids: a second
// finger during a carry and on the shelf changes nothing, and a touch
// cancelled mid-stroke ends like a lift.

#include "SpaTestSupport.h"

namespace {

using namespace spatest;
using mk::Vec2;

class SpaFingersTest : public SpaTest {
protected:
    // Window coordinates to the harness's view coordinates.
    void fingerDown(int finger, Vec2 at) { m_game->down(finger, at.x, m_h - at.y); }
    void fingerMove(int finger, Vec2 at) { m_game->move(finger, at.x, m_h - at.y); }
    void fingerUp(int finger, Vec2 at) { m_game->up(finger, at.x, m_h - at.y); }
    void fingerCancel(int finger, Vec2 at) { m_game->cancel(finger, at.x, m_h - at.y); }
    bool atHome(unsigned cell) const {
        mk::TableViewCell* c = m_spa->getShelf()->cellAtIndex(cell);
        return c && c->getPosition() == m_spa->getShelf()->offsetFromIndex(cell);
    }
};

TEST_F(SpaFingersTest, ASecondFingerChangesNothingAndACancelledStrokeEndsLikeALift) {
    open();
    const Vec2 soap = onCell(1), shower = onCell(2);
    fingerDown(1, soap);
    m_game->step(1);
    ASSERT_EQ(m_spa->getCarriedTool(), spa::Tool::Soap);

    // Finger 2 on the shower, across the face and up: the soap stays in the
    // first finger's hand and the shower on its shelf.
    fingerDown(2, shower);
    for (int i = 1; i <= 10; ++i) {
        m_game->step(1);
        fingerMove(2, {300.0f + 15.0f * static_cast<float>(i), 500});
    }
    fingerUp(2, {450, 500});
    m_game->step(1);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::Soap);
    EXPECT_TRUE(atHome(2)) << "the shower never left the shelf";

    // Finger 1 strokes the face and is cancelled halfway: the soap goes home
    // as after a lift, and the next touch takes a tool again.
    for (const Vec2 p : {Vec2{384, 420}, Vec2{400, 430}, Vec2{420, 440}}) {
        m_game->step(1);
        fingerMove(1, p);
    }
    ASSERT_NE(m_spa->getCarriedCell(), nullptr);
    fingerCancel(1, {420, 440});
    m_game->advance(1.2);
    EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
    EXPECT_TRUE(atHome(1)) << "the soap is back on its shelf";
    EXPECT_TRUE(m_spa->isTouchOn());
    fingerDown(3, shower);
    m_game->step(1);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::Shower);
    fingerUp(3, shower);
}

} // namespace
