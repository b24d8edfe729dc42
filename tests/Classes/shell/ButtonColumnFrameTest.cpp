// Every makeover screen's button column stands inside its frame (the undo
// button just under it), on the
// design screen, on a larger one and on the tall device, whose window is
// higher than the pictures' scale.

#include "tests/support/ScreenKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The box of `node` in window coordinates.
mk::Rect windowBox(mk::Node* node) {
    // A bounding box is given in the parent's coordinates, so a node without a parent needs no
    // conversion.
    const mk::Rect box = node->boundingBox();
    mk::Node* parent = node->getParent();
    if (!parent) return box;
    const mk::Vec2 lo = parent->convertToWorldSpace(box.origin);
    // The upper right corner is converted too, rather than reusing the size, because a scaled
    // ancestor changes the width and height in the window.
    const mk::Vec2 hi = parent->convertToWorldSpace(
        {box.origin.x + box.size.width, box.origin.y + box.size.height});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

template <class T> void expectColumnInsideItsFrame(int w, int h) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    mk::test::GameHarness game(w, h);
    ASSERT_TRUE(game.ok());
    game.launch();
    mk::test::ScreenKit kit(game);
    T* screen = kit.open<T>();
    ASSERT_NE(screen, nullptr);
    mk::Sprite* frame = screen->buttonColumn().frame();
    ASSERT_NE(frame, nullptr);
    const mk::Rect inside = windowBox(frame);
    int buttons = 0;
    for (const ColumnButton<T>& b : T::buttonTable()) {
        if (b.role == ButtonRole::LeftArrow || b.role == ButtonRole::RightArrow) continue;
        mk::MenuItemSprite* item = screen->buttonColumn().item(b.role);
        ASSERT_NE(item, nullptr);
        const mk::Rect box = windowBox(item);
        if (b.role == ButtonRole::Undo) {
            // Under the frame, in line with the column, within the window.
            EXPECT_LE(box.origin.y + box.size.height, inside.origin.y + 1) << b.normal;
            EXPECT_GE(box.origin.y, 0) << b.normal;
            EXPECT_GE(box.origin.x, inside.origin.x) << b.normal;
            EXPECT_LE(box.origin.x + box.size.width, inside.origin.x + inside.size.width)
                << b.normal;
            continue;
        }
        EXPECT_GE(box.origin.y, inside.origin.y) << b.normal;
        EXPECT_LE(box.origin.y + box.size.height, inside.origin.y + inside.size.height) << b.normal;
        EXPECT_GE(box.origin.x, inside.origin.x) << b.normal;
        EXPECT_LE(box.origin.x + box.size.width, inside.origin.x + inside.size.width) << b.normal;
        ++buttons;
    }
    EXPECT_EQ(buttons, 6);
}

TEST(ButtonColumnFrameTest, EveryScreensButtonsLieInsideTheirFrame) {
    // The harness is local to the helper, so each of the nine combinations launches its own game.
    for (const auto& [w, h] : {std::pair{768, 1024}, std::pair{640, 1136}, std::pair{1536, 2048}}) {
        expectColumnInsideItsFrame<HelloWorld>(w, h);
        expectColumnInsideItsFrame<makeUp>(w, h);
        expectColumnInsideItsFrame<dressUp>(w, h);
    }
}

} // namespace
