// The make-up screen's step back: every stroke of a colour and each hair style
// or eye colour chosen go back to the very pixels shown before.

#include "engine/input/KeypadDispatcher.h"
#include "engine/ui/MenuItemSprite.h"
#include "shell/ButtonColumn.h"
#include "tests/Classes/makeup/MakeUpTestSupport.h"

namespace {

using namespace makeup_test;

constexpr const char* kLips = "make up/make_up_images/lips/mp_0_lips-";
constexpr const char* kBlush = "make up/make_up_images/face shades/mp_o_face_shades_1_";

class MakeUpUndoTest : public MakeUpFixture {
protected:
    mk::test::Capture shot() {
        m_game->step(1);
        return capture();
    }
    bool undoShown() const { return screen()->buttonColumn().item(ButtonRole::Undo)->isEnabled(); }
    void undo() {
        mk::KeypadDispatcher::instance().keyUndo();
        m_game->step(1);
    }
    // Above the tool shelf and left of the variants, in window coordinates.
    static int differingAbove(const mk::test::Capture& a, const mk::test::Capture& b) {
        int n = 0;
        for (int y = 300; y < a.height; ++y)
            for (int x = 0; x < 600; ++x) {
                const mk::Color4B p = a.at(x, y), q = b.at(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b) ++n;
            }
        return n;
    }
    void tapCell(int cell) {
        const mk::Vec2 at = cellPoint(cell);
        down(at.x, at.y);
        up(at.x, at.y);
        m_game->advance(0.5);
    }
};

// Strokes of one colour, each taken back to the screen as it was before it.
TEST_F(MakeUpUndoTest, EveryStrokeOfAColourGoesBackToThePixelsBeforeIt) {
    struct Case {
        const char* name;
        int page, cell;
        float y;      // the finger's row, design units from the bottom
        float x0, dx; // the first stroke's start, and each stroke's length
        int strokes;
    };
    const Box lips = colourBox(std::string(kLips) + "2.png", 384, 409.6f);
    const Box cheeks = colourBox(std::string(kBlush) + "1.png", 384, 409.6f, 60);
    const float lipY = fingerForLipstickBrush(lips.midY());
    const Case cases[] = {
        // The same blush taken again paints no more: one stroke.
        {"blush", 3, 5, cheeks.midY(), cheeks.minX + 10, 50, 1},
        {"lipstick", 4, 9, lipY, lips.minX - 10, 40, 3},
        {"glitter lipstick", 5, 17, lipY, lips.minX - 10, 40, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        EXPECT_FALSE(undoShown());
        goToPage(c.page);
        std::vector<mk::test::Capture> before;
        for (int k = 0; k < c.strokes; ++k) {
            before.push_back(shot());
            const float x = c.x0 + static_cast<float>(k) * c.dx * 0.8f;
            rub(c.cell, {x, c.y + static_cast<float>(k) * 3},
                {x + c.dx, c.y + static_cast<float>(k) * 3});
            EXPECT_GT(differingPixels(shot(), before.back()), 50u) << "stroke " << k;
            EXPECT_TRUE(undoShown());
        }
        for (std::size_t i = before.size(); i-- > 0;) {
            undo();
            EXPECT_EQ(differingPixels(shot(), before[i]), 0u) << "back before stroke " << i;
        }
        EXPECT_FALSE(undoShown());
    }
}

TEST_F(MakeUpUndoTest, AHairStyleAndAnEyeColourChosenGoBack) {
    open();
    const mk::test::Capture start = shot();
    tapCell(1);
    const mk::test::Capture shelfOpen = shot();
    chooseVariant(1);
    const mk::test::Capture hair = shot();
    EXPECT_GT(differingPixels(hair, shelfOpen), 1000u);
    tapCell(2);
    const mk::test::Capture eyeShelf = shot();
    chooseVariant(2);
    EXPECT_GT(differingPixels(shot(), eyeShelf), 100u);
    undo();
    EXPECT_EQ(differingPixels(shot(), eyeShelf), 0u);
    undo();
    // The eye colours' shelf is still open: the face is as at the start.
    EXPECT_EQ(differingAbove(shot(), start), 0);
    EXPECT_FALSE(undoShown());
}

TEST_F(MakeUpUndoTest, ASkinToneChosenGoesBack) {
    open();
    tapCell(makeup::kSkinToneCell);
    const mk::test::Capture before = shot();
    const int tone = screen()->skinTone();
    chooseVariant(2);
    ASSERT_NE(screen()->skinTone(), tone);
    EXPECT_GT(differingAbove(shot(), before), 1000);
    undo();
    EXPECT_EQ(screen()->skinTone(), tone);
    EXPECT_EQ(differingAbove(shot(), before), 0);
}

TEST_F(MakeUpUndoTest, TwentyStrokesAndMoreGoBackAndPagingIsNoStep) {
    open();
    const Box lips = colourBox(std::string(kLips) + "2.png", 384, 409.6f);
    const float lipY = fingerForLipstickBrush(lips.midY());
    goToPage(4);
    const mk::test::Capture start = shot();
    std::vector<mk::test::Capture> before;
    for (int i = 0; i < 22; ++i) {
        before.push_back(shot());
        const float x = lips.minX + static_cast<float>(i % 11) * 0.08f * (lips.maxX - lips.minX);
        rub(9, {x, lipY}, {x + 20, lipY}, 4);
    }
    // Paging and a shelf opened are not steps.
    goToPage(5);
    goToPage(4);
    for (std::size_t i = before.size(); i-- > 0;) {
        screen()->undoButtonCLick(nullptr);
        ASSERT_EQ(differingPixels(shot(), before[i]), 0u) << "back before stroke " << i;
    }
    EXPECT_EQ(differingPixels(shot(), start), 0u);
    EXPECT_FALSE(undoShown());
}

} // namespace
