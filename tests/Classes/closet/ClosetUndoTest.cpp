// The closet's step back: each item worn goes, the one it replaced comes back,
// to the very pixels shown before; opening a shelf and paging are no steps.

#include "ClosetTestSupport.h"

#include "engine/input/KeypadDispatcher.h"

namespace closet_test {
namespace {

class ClosetUndoTest : public ClosetTest {
protected:
    mk::test::Capture shot() {
        m_game->step(1);
        return m_game->engine().capture();
    }
    static std::size_t differing(const mk::test::Capture& a, const mk::test::Capture& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.rgba.size(); i += 4)
            if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
                a.rgba[i + 2] != b.rgba[i + 2])
                ++n;
        return n;
    }
    // Over the figure only, away from the shelves.
    static int differingOnHer(const mk::test::Capture& a, const mk::test::Capture& b) {
        int n = 0;
        for (int y = 220; y < 1000; ++y)
            for (int x = 150; x < 600; ++x) {
                const mk::Color4B p = a.at(x, y), q = b.at(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b) ++n;
            }
        return n;
    }
};

TEST_F(ClosetUndoTest, EachItemWornGoesAndTheOneItReplacedComesBack) {
    struct Wear {
        int cell;
        unsigned item;
    };
    // Shoes, a top, another top over it, a hat, then page 2: a purse.
    const Wear wears[] = {{0, 4}, {3, 10}, {3, 15}, {5, 2}, {6, 7}};
    start();
    m_game->advance(3);
    EXPECT_FALSE(button(ButtonRole::Undo)->isEnabled());
    std::vector<mk::test::Capture> before;
    for (const Wear& w : wears) {
        if (w.cell == closet::kFirstCellOfPage2 && m_closet->getPage() == 1) {
            tapButton(m_closet->getRightArrow());
            m_game->advance(0.7);
        }
        tapCategory(w.cell);
        m_game->advance(0.5);
        before.push_back(shot());
        tapItem(w.item);
        EXPECT_GT(differing(shot(), before.back()), 100u) << "item " << w.item;
        EXPECT_TRUE(button(ButtonRole::Undo)->isEnabled());
    }
    // Back to page 1, so every layer is as it was shown at each step.
    tapButton(m_closet->getLeftArrow());
    m_game->advance(0.7);
    for (std::size_t i = before.size(); i-- > 0;) {
        mk::KeypadDispatcher::instance().keyUndo();
        m_game->step(1);
        EXPECT_EQ(differingOnHer(shot(), before[i]), 0) << "back before step " << i;
    }
    EXPECT_FALSE(button(ButtonRole::Undo)->isEnabled());
    // The first outfit, as the first shot showed it (its shelf opened then).
    tapCategory(wears[0].cell);
    m_game->advance(0.5);
    EXPECT_EQ(differing(shot(), before.front()), 0u);
}

} // namespace
} // namespace closet_test
