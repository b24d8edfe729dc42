// Two fingers on the make-up screen, played with the harness's finger ids: a
// second finger during a carry and on the shelf changes nothing, and a touch
// cancelled mid-stroke ends like a lift.

#include "tests/Classes/makeup/MakeUpTestSupport.h"

#include <string>

namespace {

using namespace makeup_test;
using mk::Vec2;

constexpr const char* kLips = "make up/make_up_images/lips/mp_0_lips-";

class MakeUpFingersTest : public MakeUpFixture {
protected:
    void fingerDown(int finger, Vec2 at) { m_game->down(finger, at.x, height() - at.y); }
    void fingerMove(int finger, Vec2 at) { m_game->move(finger, at.x, height() - at.y); }
    void fingerUp(int finger, Vec2 at) { m_game->up(finger, at.x, height() - at.y); }
    void fingerCancel(int finger, Vec2 at) { m_game->cancel(finger, at.x, height() - at.y); }
    // The lips' row through their middle, in window coordinates.
    Box lips() { return colourBox(std::string(kLips) + "2.png", 384, 409.6f); }
};

TEST_F(MakeUpFingersTest, ASecondFingerChangesNothingAndACancelledStrokeEndsLikeALift) {
    open();
    goToPage(4);
    const mk::test::Capture before = capture();
    const Vec2 lipstick = cellPoint(9), other = cellPoint(11);
    const Box box = lips();
    ASSERT_LT(box.minX, box.maxX);
    const float lipsY = fingerForLipstickBrush(box.midY());
    fingerDown(1, lipstick);
    m_game->step(1);
    ASSERT_TRUE(screen()->isToolHeld());

    // Finger 2 on another lipstick of the shelf and across the lips: it takes
    // nothing and paints nothing.
    fingerDown(2, other);
    for (int i = 1; i <= 10; ++i) {
        m_game->step(1);
        fingerMove(2, {box.minX + (box.maxX - box.minX) * static_cast<float>(i) / 10, lipsY});
    }
    fingerUp(2, {box.maxX, lipsY});
    m_game->step(1);
    EXPECT_FALSE(screen()->getLipstickTool(3)->isVisible());
    const mk::test::Capture untouched = capture();
    for (float x = box.minX + 10; x < box.maxX; x += 15)
        EXPECT_LE(difference(untouched.at(x, box.midY()), before.at(x, box.midY())), 1) << x;

    // Finger 1 rubs half the lips and is cancelled: what it painted stays,
    // the lipstick goes home and hides, and the screen takes touches again.
    fingerMove(1, {box.minX, 1});
    m_game->step(1);
    for (int i = 0; i <= 6; ++i) {
        fingerMove(1, {box.minX + (box.midX() - box.minX) * static_cast<float>(i) / 6, lipsY});
        m_game->step(1);
    }
    fingerCancel(1, {box.midX(), lipsY});
    m_game->advance(1);
    EXPECT_FALSE(screen()->isToolHeld());
    EXPECT_FALSE(screen()->getLipstickTool(1)->isVisible());
    EXPECT_TRUE(screen()->isMainTouchOn());
    const mk::test::Capture painted = capture();
    EXPECT_GT(difference(painted.at(box.minX + (box.midX() - box.minX) * 0.5f, box.midY()),
                         before.at(box.minX + (box.midX() - box.minX) * 0.5f, box.midY())),
              1)
        << "the stroke up to the cancel stays on her lips";
    fingerDown(3, lipstick);
    m_game->step(1);
    EXPECT_TRUE(screen()->isToolHeld());
    fingerUp(3, lipstick);
}

} // namespace
