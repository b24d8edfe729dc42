// One finger drives one tool, hops and glides never strand the screen, and
// the edges of the window and the GL do not break a stroke.

#include "SpaTestSupport.h"

#include "engine/ui/MenuItemSprite.h"
#include "masks/CCMask.h"
#include "tests/support/LogCapture.h"

#include <chrono>

namespace {

using namespace spatest;
using mk::Vec2;

int washCompositors(mk::Node* screen) {
    int n = 0;
    for (mk::Node* child : screen->getChildren())
        n += dynamic_cast<CCMask*>(child) != nullptr;
    return n;
}

class SpaTouchTest : public SpaTest {};

// The hop of a tool switches new touches off; paging away scrolls the hopping
// cell out of view, and touches still come back.
TEST_F(SpaTouchTest, PagingWhileAToolHopsLeavesTouchesWorking) {
    open();
    tap(onCell(0).x, onCell(0).y); // the soap bottle: the soap hops
    EXPECT_FALSE(m_spa->isTouchOn());
    EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
    arrowRight(); // during the hop
    m_game->advance(0.5);
    EXPECT_TRUE(m_spa->isTouchOn());
    take(3);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::CreamBrush);
}

// One touch takes at most one tool: where touch areas overlap the first tool
// in the page's order wins and no jar makes another tool hop.
TEST_F(SpaTouchTest, OverlappingTouchAreasTakeOneToolAndMakeNothingHop) {
    struct Case {
        int page;
        float x, y;
        spa::Tool tool;
        int compositors;
    };
    const std::vector<Case> cases = {
        {2, 518, 50, spa::Tool::Shower, 1},      // cream jar and shower
        {3, 149.5f, 30, spa::Tool::Cucumber, 0}, // both cucumbers
        {3, 440, 50, spa::Tool::FacialBrush, 1}, // blue jar and facial brush
        {3, 550, 50, spa::Tool::FacialBrush, 1}, // facial brush and shower
        {4, 172, 50, spa::Tool::Tweezers, 0},    // tweezers and pimple catcher
    };
    for (const Case& c : cases) {
        open();
        toPage(c.page);
        std::vector<Vec2> homes;
        for (unsigned i = 0; i < spa::kCellCount; ++i)
            if (mk::TableViewCell* cell = m_spa->getShelf()->cellAtIndex(i))
                homes.push_back(cell->getPosition());
        down(c.x, c.y);
        m_game->step(1);
        EXPECT_EQ(m_spa->getCarriedTool(), c.tool) << c.page << " " << c.x;
        EXPECT_EQ(washCompositors(m_spa), c.compositors) << c.page << " " << c.x;
        EXPECT_EQ(m_spa->getPimpleCompositor(), nullptr);
        // Held still for the length of a hop: nothing else moved.
        m_game->advance(0.3);
        std::size_t k = 0;
        for (unsigned i = 0; i < spa::kCellCount; ++i)
            if (mk::TableViewCell* cell = m_spa->getShelf()->cellAtIndex(i)) {
                if (cell != m_spa->getCarriedCell()) {
                    EXPECT_EQ(cell->getPosition(), homes[k]) << "cell " << i;
                }
                ++k;
            }
        up(c.x, c.y);
        m_game->advance(1);
        EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
        EXPECT_TRUE(m_spa->isTouchOn());
        m_game.reset();
    }
}

// The lift of a finger whose touch made a tool hop still arrives: nothing is
// left in the hand.
TEST_F(SpaTouchTest, ALiftDuringAHopIsNotLost) {
    open();
    toPage(4);
    const Vec2 box = onCell(13);
    down(box.x, box.y); // the blackhead remover hops
    m_game->step(5);
    up(box.x, box.y);
    m_game->advance(1);
    EXPECT_TRUE(m_spa->isTouchOn());
    take(14);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::BlackheadRemover);
    letGo(onCell(14));
    EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
    EXPECT_EQ(m_spa->getShelf()->cellAtIndex(14)->getPosition(),
              m_spa->getShelf()->offsetFromIndex(14));
}

TEST_F(SpaTouchTest, ASecondFingerNeitherTakesNorEndsTheFirstFingersTool) {
    open();
    take(1, 1);
    ASSERT_EQ(m_spa->getCarriedTool(), spa::Tool::Soap);
    // Finger 2 on the shower: ignored, and so is its lift.
    take(2, 2);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::Soap);
    EXPECT_EQ(washCompositors(m_spa), 1);
    move(600, 500, 2);
    up(600, 500, 2);
    m_game->step(1);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::Soap);
    // Finger 1 still carries the soap where it goes; a cancel ends it like a lift.
    stroke({{384, 420}, {400, 420}}, 1);
    const Vec2 at = m_spa->getCarriedCell()->getPosition();
    EXPECT_NEAR(at.x + gw(219) * 0.5f, 384, 1);
    mk::TouchDispatcher::instance().touchCancelled(1, 400, m_h - 420);
    m_game->advance(1);
    EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
    EXPECT_EQ(m_spa->getShelf()->cellAtIndex(1)->getPosition(),
              m_spa->getShelf()->offsetFromIndex(1));
}

// A second finger on an arrow pages while the first carries: the carry ends
// and the first finger's later moves and lift do nothing.
TEST_F(SpaTouchTest, PagingWhileCarryingEndsTheCarry) {
    open();
    toPage(4);
    take(11, 1); // the tweezers
    stroke({{300, 400}}, 1);
    ASSERT_EQ(m_spa->getCarriedTool(), spa::Tool::Tweezers);
    mk::TableViewCell* tweezers = m_spa->getCarriedCell();
    down(0.05f * m_w, 0.1f * m_h, 2); // the left arrow
    m_game->step(1);
    up(0.05f * m_w, 0.1f * m_h, 2);
    m_game->step(1);
    EXPECT_EQ(m_spa->getPage(), 3);
    EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
    EXPECT_FLOAT_EQ(tweezers->getRotation(), 0);
    stroke({{320, 420}, {340, 440}}, 1);
    up(340, 440, 1);
    m_game->advance(1);
    EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m_spa->getHair(i)->numberOfRunningActions(), 0u) << i;
    // Page 3's tools are free to take.
    take(9);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::FacialBrush);
}

TEST_F(SpaTouchTest, AWashWithoutARenderTargetIsSkippedWithALogLine) {
    open();
    const mk::test::Capture before = m_game->engine().capture();
    mk::test::LogCapture log;
    // A window the GL cannot make a target for.
    mk::Director::getInstance()->setFrameSize(768, 0.5f);
    m_spa->washFaceFunction(spa::kFoamPicture);
    mk::Director::getInstance()->setFrameSize(768, 1024);
    EXPECT_TRUE(log.contains("that wash is skipped"));
    EXPECT_EQ(m_spa->getWashCompositor(), nullptr);
    for (mk::Node* child : m_spa->getFaceLayer()->getChildren())
        EXPECT_NE(child->getContentSize().width, 0) << "no empty leftovers";
    m_game->step(1);
    const mk::test::Capture after = m_game->engine().capture();
    EXPECT_EQ(after.rgba, before.rgba);
    // The soap then works as ever.
    take(1);
    EXPECT_NE(m_spa->getWashCompositor(), nullptr);
}

// A finger reported far outside the window carries the soap to the window's
// edge, rubbing as it goes, in a handful of frames' work.
TEST_F(SpaTouchTest, AFingerFarOutsideTheWindowCarriesTheToolToTheEdgeAtOnce) {
    struct Case {
        float x;     // where the finger is reported
        float edgeX; // where the tool ends
    };
    const std::vector<Case> cases = {{3e38f, 768}, {1e9f, 768}, {-1e9f, 0}, {-3e38f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        open();
        take(1);
        ASSERT_EQ(m_spa->getCarriedTool(), spa::Tool::Soap);
        const auto started = std::chrono::steady_clock::now();
        stroke({{400, 700}, {c.x, 700}, {c.x, 700}});
        m_game->step(1);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_LT(seconds, 1.0) << "the stroke ends in bounded steps";
        ASSERT_NE(m_spa->getCarriedCell(), nullptr);
        const Vec2 at = m_spa->getCarriedCell()->getPosition();
        EXPECT_NEAR(at.x + gw(219) * 0.5f, c.edgeX, 1);
        EXPECT_NEAR(at.y + gh(171) * 0.5f, 700, 1);
        letGo({c.edgeX, 700});
        EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
        m_game.reset();
    }
}

TEST_F(SpaTouchTest, StrokesEndOnAWindowNarrowerThanTheirSpacing) {
    open(30, 40);
    // gw(20) is under one point here: steps are one point apart.
    EXPECT_EQ(m_spa->loopIteration({25, 30}, 13, 3), 28);
    EXPECT_EQ(m_spa->loopIteration({13, 3}, 13, 3), 1);
    take(1);
    ASSERT_EQ(m_spa->getCarriedTool(), spa::Tool::Soap);
    stroke({{25, 30}, {5, 20}});
    EXPECT_NEAR(m_spa->getCarriedCell()->getPositionX() + gw(219) * 0.5f, 25, 1);
    letGo({5, 20});
    toPage(4);
    take(11);
    stroke({{10, 20}, {12, 22}});
    letGo({12, 22});
    EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
}

} // namespace
