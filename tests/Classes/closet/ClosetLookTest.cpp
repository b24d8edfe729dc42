/*
 * Opens the closet at three window sizes and checks what reaches the screen, partly from captured
 * frames and partly from geometry. The room and panel tests read pixels of a rendered frame. The
 * card test adds the place the shelf reports for a cell to the box of visible pixels that inkOf
 * finds in the thumbnail's file. Each size gets its own start() and three seconds of running, by
 * which time the shoes' shelf has opened by itself and can be measured.
 */
#include "ClosetTestSupport.h"

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/support/PixelAssertions.h"

#include <algorithm>

// How the closet looks on the screen shapes it is played on: the room reaches
// every edge, the item shelf's cards are never cut where the shelf opens, and
// the shelf's panel holds its list.
namespace closet_test {
namespace {

struct ScreenSize {
    int w, h;
};
// The first and last are one 3:4 shape at two scales. On 640x1136 the width shrinks to 0.83 of 768
// while the height grows to 1.11 of 1024, so a layout that mixes up the two factors shows there.
constexpr ScreenSize kSizes[] = {{768, 1024}, {640, 1136}, {1536, 2048}};

std::string sizeName(ScreenSize s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

TEST_F(ClosetTest, TheRoomReachesTheWindowsLeftEdge) {
    for (const ScreenSize size : kSizes) {
        SCOPED_TRACE(sizeName(size));
        start(size.w, size.h);
        m_game->advance(3);
        const mk::test::Capture screen = m_game->engine().capture();
        int dark = 0;
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < 8; ++x) {
                const mk::Color4B c = screen.at(x, y);
                // A pixel is dark when its three channels sum to less than 300 of 765: (90, 100,
                // 100) counts, (100, 100, 100) does not.
                dark += c.r + c.g + c.b < 300;
            }
        EXPECT_EQ(dark, 0) << "dark pixels in the window's leftmost columns";
    }
}

// The box of a picture's visible pixels, in picture pixels from its bottom left.
struct Ink {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
};

// Scans the alpha byte of each four-byte pixel. A file that does not load, or one with no visible
// pixel, comes back with any false, so callers must check that before using the box.
Ink inkOf(const std::string& file) {
    mk::Image image;
    Ink ink;
    if (!image.initWithFile(mk::files::fullPathForFilename(file))) return ink;
    const int w = image.width(), h = image.height();
    // The box starts inside out, so the first visible pixel sets all four sides. If maxX is still
    // -1 after the scan, nothing was visible.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            if (image.pixels()[(static_cast<std::size_t>(row) * w + x) * 4 + 3] > 0) {
                // Image rows run from the top, the box from the bottom: in a picture 100 high, row
                // 0 becomes y 99.
                const int y = h - 1 - row;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return ink;
    // The far sides lie one past the last pixel, so a single visible pixel at x 5 gives 5 to 6, a
    // width of 1.
    return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX + 1),
            static_cast<float>(maxY + 1), true};
}

TEST_F(ClosetTest, EveryCardStaysInItsCellAndTheShelfNeverOpensThroughOne) {
    constexpr float kSlack = 0.5f; // a pixel's rounding
    for (const ScreenSize size : kSizes) {
        SCOPED_TRACE(sizeName(size));
        start(size.w, size.h);
        m_game->advance(3);
        for (int k = 0; k < closet::kCategoryCount; ++k) {
            const closet::Category& row = closet::kCategories[k];
            SCOPED_TRACE(row.thumbPrefix);
            // The loop goes through the cells in order, so one turn of the page is enough. The
            // wait outlasts the 0.6 seconds in which category touches are ignored after an arrow.
            if (k == closet::kFirstCellOfPage2) {
                tapButton(m_closet->getRightArrow());
                m_game->advance(0.7);
            }
            tapCategory(k);
            ASSERT_EQ(m_closet->getCurrentCategory(), row.id);
            mk::TableView* shelf = m_closet->getItemShelf();
            const mk::Size view = shelf->getViewSize();
            const mk::Vec2 scroll = shelf->getContentOffset();
            // Card pictures scale with the window's width alone: at 640 wide, 90 picture pixels
            // cover 75 on the screen.
            const float s = W() / 768;
            for (int n = 1; n <= row.items; ++n) {
                SCOPED_TRACE(n);
                const Ink ink = inkOf(std::string(row.thumbFolder) + numbered(row.thumbPrefix, n));
                ASSERT_TRUE(ink.any);
                const unsigned idx = static_cast<unsigned>(n - 1);
                const mk::Size cell = m_closet->tableCellSizeForIndex(shelf, idx);
                // The cell and the card's ink, in the shelf's view (origin at its
                // bottom left).
                const mk::Vec2 at = shelf->offsetFromIndex(idx) + scroll;
                const float ox = at.x + Utils::getWidth(row.thumbX);
                const float oy = at.y + Utils::getHeight(row.thumbY);
                const float left = ox + s * ink.x0, right = ox + s * ink.x1;
                const float bottom = oy + s * ink.y0, top = oy + s * ink.y1;
                // Sideways a card must keep within both its cell and the view, so the tighter of
                // the two limits counts.
                EXPECT_GE(left, std::max(at.x, 0.0f) - kSlack);
                EXPECT_LE(right, std::min(at.x + cell.width, view.width) + kSlack);
                // Up and down only the cell is the limit, since a card beyond the view is merely
                // scrolled out.
                EXPECT_GE(bottom, at.y - kSlack);
                EXPECT_LE(top, at.y + cell.height + kSlack);
                // As the category opens, the shelf's top edge runs between cards.
                EXPECT_FALSE(bottom < view.height - kSlack && top > view.height + kSlack)
                    << "cut by the shelf's top: " << bottom << " to " << top << " of "
                    << view.height;
            }
        }
    }
}

TEST_F(ClosetTest, TheItemShelfsPanelHoldsItsListOnEveryScreen) {
    for (const ScreenSize size : kSizes) {
        SCOPED_TRACE(sizeName(size));
        start(size.w, size.h);
        m_game->advance(3);
        mk::TableView* list = m_closet->getItemShelf();
        mk::Sprite* panel = m_closet->getVerticalShelfImage();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(panel->isVisible());
        // The panel alone, then the room without it.
        list->setVisible(false);
        // The change in visibility reaches the picture only when a frame is drawn, so each capture
        // follows a step.
        m_game->step(1);
        const mk::test::Capture with = m_game->engine().capture();
        panel->setVisible(false);
        m_game->step(1);
        const mk::test::Capture without = m_game->engine().capture();
        const int bottom = static_cast<int>(list->getPositionY()) + 2;
        // The list may reach past the window's top, where the capture has no rows, so the range is
        // clamped. Two pixels are left off at each end.
        const int top =
            std::min(size.h, static_cast<int>(list->getPositionY() + list->getViewSize().height)) -
            2;
        // Down the list's left part and its middle the panel is under every row.
        for (const float across : {0.1f, 0.5f}) {
            const int x =
                static_cast<int>(list->getPositionX() + across * list->getViewSize().width);
            int bare = 0;
            // A pixel that is the same with and without the panel is one the panel did not change.
            for (int y = bottom; y < top; ++y)
                bare += with.at(x, y) == without.at(x, y);
            // One row in a hundred may match by chance of colour: over 650 rows, up to 6.
            EXPECT_LE(bare, (top - bottom) / 100) << "rows without the panel at x " << x;
        }
    }
}

} // namespace
} // namespace closet_test
