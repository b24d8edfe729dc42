// The lipsticks beside the shelf arrows: what the player sees of each can be
// taken, and a touch on it never turns the page.

#include "engine/ui/MenuItemSprite.h"
#include "shell/Utils.h"
#include "tests/Classes/makeup/MakeUpTestSupport.h"

namespace {

using namespace makeup_test;

class MakeUpLipstickShelfTest : public MakeUpFixture {
protected:
    // Whether the arrow's picture hides the window point p.
    static bool hiddenBy(const mk::MenuItemSprite* arrow, const mk::Image& art, mk::Vec2 p) {
        // The point is taken into the arrow's own space, then scaled from its content size to
        // pixels of the art, so the answer holds when the two sizes differ.
        const mk::Vec2 local = arrow->convertToNodeSpace(p);
        const mk::Size size = arrow->getContentSize();
        const int x = static_cast<int>(local.x * art.width() / size.width);
        // Image rows run from the top down while node space runs upwards, so y is flipped: a point
        // at the top edge gives row 0.
        const int y = static_cast<int>((size.height - local.y) * art.height() / size.height);
        if (x < 0 || y < 0 || x >= art.width() || y >= art.height()) return false;
        // Only nearly opaque pixels hide what is behind them; a lipstick seen through the arrow's
        // soft edge still counts as showing.
        return art.pixels()[(static_cast<std::size_t>(y) * art.width() + x) * 4 + 3] >= 250;
    }
};

TEST_F(MakeUpLipstickShelfTest, TheLipsticksBesideTheArrowsAreTakenWhereverTheyShow) {
    struct Case {
        int w, h;
    };
    // Each size opens a fresh screen, one 3:4 and one much narrower, as the arrows and the shelf
    // must fit together in both.
    for (const Case size : {Case{768, 1024}, Case{640, 1136}}) {
        open(size.w, size.h);
        for (const int page : {4, 5}) {
            goToPage(page);
            // Only the outermost cells of each page are tried: 9 and 16 on page 4, 17 and 24 on
            // page 5.
            const int first = page == 4 ? 9 : 17;
            for (const int cell : {first, first + 7}) {
                SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " cell " +
                             std::to_string(cell));
                // The page must be turned first, since a cell scrolled out of view comes back as
                // null.
                mk::TableViewCell* shelfCell =
                    screen()->getHorizontalShelf()->cellAtIndex(static_cast<unsigned>(cell));
                ASSERT_NE(shelfCell, nullptr);
                auto* picture = static_cast<mk::Sprite*>(shelfCell->getChildByTag(40));
                ASSERT_NE(picture, nullptr);
                // Lipsticks are numbered from 1 across both pages: cell 16 gives 8, the last plain
                // picture, and cell 17 gives 9, which is glitter picture 1.
                const int m = cell - 8;
                const std::string file =
                    m <= 8 ? "make up/hori_table_images/lipstick/mp_o_lips_" + std::to_string(m)
                           : "make up/hori_table_images/lipstick/mp_o_lips_glitter_" +
                                 std::to_string(m - 8);
                mk::Image art;
                ASSERT_TRUE(art.initWithFile(mk::files::fullPathForFilename(file + ".png")));
                const bool left = cell == first;
                mk::MenuItemSprite* arrow =
                    left ? screen()->getLeftArrow() : screen()->getRightArrow();
                ASSERT_TRUE(arrow->isVisible());
                mk::Image arrowArt;
                ASSERT_TRUE(arrowArt.initWithFile(mk::files::fullPathForFilename(
                    left ? "spa/arrow_left.png" : "spa/arrow_right.png")));
                const mk::Rect arrowBox = arrow->boundingBox();
                const mk::Vec2 hit = screen()->hitOrigin(cell);
                // Widths and heights share one list, heights 34 places after widths: cell 9 has
                // its width at 9 and its height at 43.
                const float hitW = screen()->hitSizes()[static_cast<std::size_t>(cell)]->getValue();
                const float hitH =
                    screen()->hitSizes()[static_cast<std::size_t>(cell) + 34]->getValue();

                // Every pixel of the lipstick that shows (not under the
                // arrow's picture) is in its hit area and outside the arrow's.
                std::size_t shown = 0, untakeable = 0;
                mk::Vec2 someShown;
                for (int r = 0; r < art.height(); r += 2)
                    for (int c = 0; c < art.width(); c += 2) {
                        if (art.pixels()[(static_cast<std::size_t>(r) * art.width() + c) * 4 + 3] <
                            128)
                            continue;
                        // The middle of the pixel, with the row flipped: row 0 of a picture 100
                        // high lies at y 99.5.
                        const mk::Vec2 p = picture->convertToWorldSpace(
                            {c + 0.5f, static_cast<float>(art.height() - r) - 0.5f});
                        if (hiddenBy(arrow, arrowArt, p)) continue;
                        ++shown;
                        // Ends as the last showing sample, in the lowest showing row, so the
                        // finger lands near the lipstick's edge.
                        someShown = p;
                        const bool inHit =
                            p.x > hit.x && p.x < hit.x + hitW && p.y > hit.y && p.y < hit.y + hitH;
                        if (!inHit || arrowBox.containsPoint(p)) ++untakeable;
                    }
                // Without this, a lipstick wholly hidden would pass the next check with nothing
                // tested.
                EXPECT_GT(shown, 200u);
                EXPECT_EQ(untakeable, 0u);

                // And a finger there takes it.
                down(someShown.x, someShown.y);
                m_game->step(1);
                EXPECT_EQ(screen()->getShelfPage(), page);
                EXPECT_TRUE(screen()->getLipstickTool(m)->isVisible());
                up(someShown.x, someShown.y);
                m_game->advance(0.8);
            }
        }
    }
}

} // namespace
