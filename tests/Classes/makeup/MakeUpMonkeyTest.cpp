#include "engine/input/TouchDispatcher.h"
#include "tests/Classes/makeup/MakeUpTestSupport.h"

#include <random>

namespace {

using namespace makeup_test;

class MakeUpMonkeyTest : public MakeUpFixture {};

// A restless player: taps, drags and arrow presses anywhere, variants chosen on
// whatever the vertical shelf shows, two fingers at times. The screen keeps
// answering, keeps its face in one of its layers and its targets bounded.
TEST_F(MakeUpMonkeyTest, RandomPlayNeverLosesTheFaceOrGrowsWithoutBound) {
    open();
    std::mt19937 random(20261223);
    auto uniform = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    auto& touches = mk::TouchDispatcher::instance();
    const float h = height();
    std::size_t mostTargets = 0;
    for (int round = 0; round < 60; ++round) {
        makeUp* s = screen();
        ASSERT_NE(s, nullptr);
        switch (random() % 6) {
        case 0:
            s->rightButtonCick(nullptr);
            break;
        case 1:
            s->leftButtonCick(nullptr);
            break;
        case 2: {
            mk::TableView* shelf = s->getVerticalShelf();
            const auto cells = shelf->visibleCells();
            if (shelf->isVisible() && !cells.empty())
                s->tableCellTouched(shelf, cells[random() % cells.size()]);
            break;
        }
        default: {
            // A finger from the shelf over the face, sometimes a second one.
            const int id = random() % 4 == 0 ? 2 : 1;
            touches.touchBegan(id, uniform(0, 768), h - uniform(0, 250));
            for (int i = 0; i < 6; ++i) {
                m_game->step(1);
                touches.touchMoved(id, uniform(-50, 820), h - uniform(-50, 1080));
            }
            if (random() % 5 == 0)
                touches.touchCancelled(id, 0, 0);
            else
                touches.touchEnded(id, uniform(0, 768), h - uniform(0, 1024));
            break;
        }
        }
        m_game->advance(uniform(0, 0.4f));
        ASSERT_GE(s->baseStackLayer(), 1) << "round " << round;
        mostTargets = std::max(mostTargets, targetBytes());
    }
    m_game->advance(2);
    EXPECT_TRUE(screen()->isMainTouchOn());
    // The face (the background colour at the top of the window) is on screen.
    const mk::Color4B top = capture().at(384, 1010);
    EXPECT_GT(top.r + top.g + top.b, 300);
    // The face, the active mask, baked previews and an interrupted
    // preview's mask at the very most.
    EXPECT_LE(mostTargets, 4u * 768u * 1024u * 4u);
}

} // namespace
