// The spa's step back: each stroke of every washing tool and eraser, and each
// hair plucked, is taken back to the very pixels the screen showed before it;
// the button says when there is nothing to take back; a page that starts the
// face over forgets the steps.

#include "SpaTestSupport.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/ui/MenuItemSprite.h"
#include "shell/ButtonColumn.h"

namespace {

using namespace spatest;
using mk::Vec2;

class SpaUndoTest : public SpaTest {
protected:
    mk::test::Capture shot() {
        m_game->step(1);
        return m_game->engine().capture();
    }
    // Takes the tool of `cell` and rubs it over the face along the row y.
    void rubWith(unsigned cell, float y, float x0 = 260, float x1 = 500) {
        take(cell);
        std::vector<Vec2> points;
        for (float x = x0; x <= x1; x += 12)
            points.push_back({x, y});
        stroke(points);
        letGo(points.back());
    }
    mk::MenuItemSprite* undoButton() const { return m_spa->buttonColumn().item(ButtonRole::Undo); }
    void undo() {
        mk::KeypadDispatcher::instance().keyUndo();
        m_game->step(1);
    }
    static int differing(const mk::test::Capture& a, const mk::test::Capture& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.rgba.size(); i += 4)
            if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
                a.rgba[i + 2] != b.rgba[i + 2])
                ++n;
        return n;
    }
};

// Each tool in turn on its page, switching tools between strokes (so the
// earlier washes are folded into one picture), then every step taken back.
TEST_F(SpaUndoTest, EveryStrokeGoesBackToThePixelsBeforeIt) {
    struct Rub {
        unsigned cell;
        float y, x0, x1;
    };
    struct Case {
        int page;
        std::vector<Rub> rubs; // in this order
    };
    // The pimple catcher's brush sits below and left of the finger.
    const Case cases[] = {
        // soap, shower, soap twice (one wash), shower
        {1,
         {{1, 360, 260, 500},
          {2, 385, 260, 500},
          {1, 410, 260, 500},
          {1, 435, 260, 500},
          {2, 460, 260, 500}}},
        {2, {{3, 360, 260, 500}, {5, 385, 260, 500}, {3, 410, 260, 500}}}, // cream and shower
        {3, {{9, 360, 260, 500}, {10, 385, 260, 500}}}, // facial brush and shower
        // pimple catcher, blackhead remover, pimple catcher again
        {4, {{12, 342, 440, 520}, {14, 465, 350, 420}, {12, 337, 700, 760}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        open();
        toPage(c.page);
        EXPECT_FALSE(undoButton()->isEnabled());
        std::vector<mk::test::Capture> before;
        for (const Rub& r : c.rubs) {
            before.push_back(shot());
            rubWith(r.cell, r.y, r.x0, r.x1);
            EXPECT_GT(differing(shot(), before.back()), 100) << "cell " << r.cell;
            EXPECT_TRUE(undoButton()->isEnabled());
        }
        for (std::size_t i = before.size(); i-- > 0;) {
            undo();
            EXPECT_EQ(differing(shot(), before[i]), 0) << "back before step " << i;
        }
        EXPECT_FALSE(undoButton()->isEnabled());
        // A tool taken after the steps went back rubs as ever.
        const Rub& last = c.rubs.back();
        rubWith(last.cell, last.y, last.x0, last.x1);
        EXPECT_GT(differing(shot(), before.front()), 100);
    }
}

TEST_F(SpaUndoTest, TwentyStepsAndMoreGoBack) {
    open();
    std::vector<mk::test::Capture> before;
    for (int i = 0; i < 22; ++i) {
        before.push_back(shot());
        rubWith(i % 3 == 2 ? 2 : 1, 300.0f + 12.0f * static_cast<float>(i), 240, 420);
    }
    for (int i = 21; i >= 0; --i) {
        m_spa->undoButtonCLick(nullptr);
        ASSERT_EQ(differing(shot(), before[static_cast<std::size_t>(i)]), 0) << "step " << i;
    }
}

TEST_F(SpaUndoTest, APluckedHairComesBackToItsPlace) {
    open();
    toPage(4);
    mk::Sprite* hair = m_spa->getHair(0);
    const Vec2 at = hair->getPosition();
    const mk::test::Capture before = shot();
    take(11);
    const Vec2 finger{at.x - 80, at.y - 80};
    stroke({finger, {finger.x + 2, finger.y}});
    letGo(finger);
    m_game->advance(5); // fallen
    EXPECT_GT(differing(shot(), before), 20);
    undo();
    EXPECT_EQ(hair->getPosition(), at);
    EXPECT_EQ(differing(shot(), before), 0);
    EXPECT_FALSE(undoButton()->isEnabled());
}

// Each slice laid, and the two dropped by a tap, go back: the shelf, the
// eyes and the slices' cucumbers as they were.
TEST_F(SpaUndoTest, CucumberSlicesLaidAndDroppedGoBack) {
    open();
    toPage(3);
    const Vec2 eyes[2] = {m_spa->getEyeCucumber(0)->getPosition(),
                          m_spa->getEyeCucumber(1)->getPosition()};
    std::vector<mk::test::Capture> before;
    for (int k = 0; k < 2; ++k) {
        before.push_back(shot());
        take(spa::kCucumberCells[k]);
        stroke({{eyes[k].x + (k ? 60.0f : -60.0f), eyes[k].y}, eyes[k]});
        letGo(eyes[k]);
        EXPECT_TRUE(m_spa->getEyeCucumber(k)->isVisible());
        EXPECT_GT(differing(shot(), before.back()), 100);
    }
    before.push_back(shot());
    tap(eyes[1].x, eyes[1].y); // drops both
    m_game->advance(1.5);      // fallen, and back on the shelf
    EXPECT_FALSE(m_spa->getEyeCucumber(0)->isVisible());
    EXPECT_GT(differing(shot(), before.back()), 100);
    for (std::size_t i = before.size(); i-- > 0;) {
        undo();
        m_game->advance(1.2);
        EXPECT_EQ(differing(shot(), before[i]), 0) << "back before step " << i;
    }
    EXPECT_FALSE(undoButton()->isEnabled());
    // Both cucumbers can be taken again.
    take(spa::kCucumberCells[0]);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::Cucumber);
}

TEST_F(SpaUndoTest, ThePageThatStartsTheFaceOverForgetsTheSteps) {
    open();
    rubWith(1, 380);
    EXPECT_TRUE(undoButton()->isEnabled());
    arrowRight();
    EXPECT_FALSE(undoButton()->isEnabled());
    const mk::test::Capture paged = shot();
    undo();
    EXPECT_EQ(differing(shot(), paged), 0);
}

TEST_F(SpaUndoTest, NothingIsTakenBackWhileAToolIsHeld) {
    open();
    rubWith(1, 380);
    take(1);
    stroke({{300, 420}, {420, 420}});
    const mk::test::Capture held = shot();
    undo();
    EXPECT_EQ(differing(shot(), held), 0);
    letGo({420, 420});
    EXPECT_TRUE(undoButton()->isEnabled());
}

} // namespace
