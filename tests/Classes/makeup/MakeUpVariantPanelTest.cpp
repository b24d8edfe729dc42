// The variants of a category stand on their panel on every screen: the panel
// is under the whole list, and no thumbnail shows above or below it, also on
// the tall device, whose window is higher than the pictures' scale.

#include "tests/Classes/makeup/MakeUpTestSupport.h"

#include <string>

namespace {

using namespace makeup_test;
using makeup::Category;

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{768, 1024}, {640, 1136}, {1536, 2048}};

constexpr Category kCategories[] = {Category::skinTone, Category::hair, Category::eyeColour,
                                    Category::eyeliner, Category::eyeShade};

class MakeUpVariantPanelTest : public MakeUpFixture {};

TEST_F(MakeUpVariantPanelTest, EveryCategoryShowsOnlyOnItsPanel) {
    for (const Size size : kSizes) {
        open(size.w, size.h);
        makeUp* s = screen();
        mk::TableView* list = s->getVerticalShelf();
        mk::Sprite* panel = s->getVerticalShelfImage();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(panel, nullptr);
        const float k = static_cast<float>(size.w) / 768.0f;
        for (const Category category : kCategories) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " category " +
                         std::to_string(static_cast<int>(category)));
            s->openVerticalShelf(category);
            list->setVisible(true);
            panel->setVisible(true);
            m_game->step(1);
            const mk::test::Capture both = capture();
            list->setVisible(false);
            m_game->step(1);
            const mk::test::Capture panelAlone = capture();
            panel->setVisible(false);
            m_game->step(1);
            const mk::test::Capture room = capture();
            list->setVisible(true);
            panel->setVisible(true);

            // Inside the panel's rim (its shadow and border are 6 units deep).
            const mk::Rect box = panel->boundingBox();
            const float bottom = box.origin.y + 6 * k;
            const float top = box.origin.y + box.size.height - 6 * k;
            const int left = static_cast<int>(list->getPositionX());
            const int right = std::min(
                size.w, static_cast<int>(list->getPositionX() + list->getViewSize().width));
            int above = 0, below = 0, shown = 0;
            for (int y = 0; y < size.h; ++y)
                for (int x = left; x < right; ++x) {
                    if (difference(both.at(x, y), panelAlone.at(x, y)) <= 24) continue;
                    ++shown;
                    above += y > top;
                    below += y < bottom;
                }
            EXPECT_GT(shown, 0) << "no thumbnail shows";
            EXPECT_EQ(above, 0) << "thumbnail pixels above the panel";
            EXPECT_EQ(below, 0) << "thumbnail pixels below the panel";

            // Down the list's left part the panel is under every row.
            const int x = static_cast<int>(list->getPositionX() + 0.1f * list->getViewSize().width);
            const int from = static_cast<int>(list->getPositionY()) + 2;
            const int to = std::min(size.h, static_cast<int>(list->getPositionY() +
                                                             list->getViewSize().height)) -
                           2;
            int bare = 0;
            for (int y = from; y < to; ++y)
                bare += panelAlone.at(x, y) == room.at(x, y);
            EXPECT_LE(bare, (to - from) / 100) << "rows of the list without the panel";
        }
    }
}

} // namespace
