// The shelf arrows of every makeover screen, on every page of its shelf: each
// arrow shows whole in the window among the shelf's tools, and on the tall
// device it covers no more of the tools than it does on the design screen.

#include "tests/support/ScreenKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using mk::test::Capture;
using mk::test::ScreenKit;

// The largest red, green or blue difference decides and alpha is ignored. A gap of 24 still counts
// as the same colour, while 25 counts as different.
bool differs(mk::Color4B a, mk::Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24;
}

// The box of `node` in window coordinates.
mk::Rect windowBox(const mk::Node* node) {
    // boundingBox() is in the parent's coordinates, so two opposite corners go through the
    // parent's transform. That gives the true box as long as no ancestor is rotated.
    const mk::Rect box = node->boundingBox();
    const mk::Node* parent = node->getParent();
    if (!parent) return box;
    const mk::Vec2 lo = parent->convertToWorldSpace(box.origin);
    const mk::Vec2 hi = parent->convertToWorldSpace(
        {box.origin.x + box.size.width, box.origin.y + box.size.height});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Edges that touch count as inside, so an arrow flush with the window's edge passes.
bool inside(const mk::Rect& in, const mk::Rect& outer) {
    return in.origin.x >= outer.origin.x && in.origin.y >= outer.origin.y &&
           in.origin.x + in.size.width <= outer.origin.x + outer.size.width &&
           in.origin.y + in.size.height <= outer.origin.y + outer.size.height;
}

// Each screen's shelf: the table of its tools and its count of pages.
template <class T> struct Shelf;
// kPages drives both the paging loop and the number of arrows expected, so it must change together
// with the screen's shelf.
template <> struct Shelf<HelloWorld> {
    static constexpr int kPages = 4;
    static mk::TableView* tools(HelloWorld* s) { return s->getShelf(); }
};
template <> struct Shelf<makeUp> {
    static constexpr int kPages = 7;
    static mk::TableView* tools(makeUp* s) { return s->getHorizontalShelf(); }
};
template <> struct Shelf<dressUp> {
    static constexpr int kPages = 2;
    static mk::TableView* tools(dressUp* s) { return s->getCategoryShelf(); }
};

// Of each page, the share of the tools' pixels that an arrow hides.
using Covered = std::vector<double>;

// Returns one share per page, in page order, or an empty list when the game, screen or table is
// missing. The early returns stand beside EXPECTs because gtest's ASSERT macros need a function
// returning void.
template <class T> Covered checkArrows(int w, int h) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    SCOPED_TRACE(size);
    mk::test::GameHarness game(w, h);
    EXPECT_TRUE(game.ok());
    if (!game.ok()) return {};
    game.launch();
    ScreenKit kit(game);
    T* screen = kit.open<T>();
    EXPECT_NE(screen, nullptr);
    if (!screen) return {};
    const mk::Rect window = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    mk::TableView* tools = Shelf<T>::tools(screen);
    EXPECT_NE(tools, nullptr);
    if (!tools) return {};
    Covered covered;
    for (int page = 1; page <= Shelf<T>::kPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        if (page > 1) kit.pageShelf<T>(1);
        game.advance(0.5);
        std::vector<mk::MenuItemSprite*> arrows;
        // Only arrows already visible are collected, so the restore further down can't reveal one
        // that the page keeps hidden.
        for (const ButtonRole role : {ButtonRole::LeftArrow, ButtonRole::RightArrow})
            if (mk::MenuItemSprite* arrow = screen->buttonColumn().item(role);
                arrow && arrow->isVisible())
                arrows.push_back(arrow);
        // The first and last pages expect one arrow and those between expect two. With two pages,
        // as on the dressUp shelf, both are end pages.
        EXPECT_EQ(arrows.size(), page == 1 || page == Shelf<T>::kPages ? 1u : 2u);
        // Three captures separate the layers: everything, then without arrows, then without tools
        // as well. Each change of visibility needs a step before its capture, and both layers are
        // shown again before the next page.
        const Capture all = game.engine().capture();
        for (mk::MenuItemSprite* arrow : arrows)
            arrow->setVisible(false);
        game.step(1);
        const Capture bare = game.engine().capture();
        tools->setVisible(false);
        game.step(1);
        const Capture empty = game.engine().capture();
        tools->setVisible(true);
        for (mk::MenuItemSprite* arrow : arrows)
            arrow->setVisible(true);
        game.step(1);
        // Rows are compared directly with window y below, which relies on captures counting rows
        // upwards at one pixel per window unit.
        int toolPixels = 0, hidden = 0, lowest = h, highest = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!differs(bare.at(x, y), empty.at(x, y))) continue;
                ++toolPixels;
                // Counts only tool pixels that the arrows change; arrow pixels over bare
                // background add nothing. With 10000 tool pixels and 300 hidden, the share is
                // 0.03.
                hidden += differs(all.at(x, y), bare.at(x, y));
                lowest = std::min(lowest, y), highest = std::max(highest, y);
            }
        EXPECT_GT(toolPixels, 0) << "no tools show";
        // Whole in the window, and among the tools: on the shelf, at their height.
        for (mk::MenuItemSprite* arrow : arrows) {
            const mk::Rect box = windowBox(arrow);
            EXPECT_TRUE(inside(box, window)) << "an arrow cut by the window's edge";
            const float middle = box.origin.y + 0.5f * box.size.height;
            EXPECT_GT(middle, static_cast<float>(lowest)) << "an arrow below the tools";
            EXPECT_LT(middle, static_cast<float>(highest)) << "an arrow above the tools";
        }
        // A page without tools still adds an entry, which avoids dividing by zero and keeps index
        // 0 meaning page 1.
        covered.push_back(toolPixels ? static_cast<double>(hidden) / toolPixels : 0.0);
    }
    return covered;
}

template <class T> void expectArrowsClearOnTheTallDevice() {
    const Covered design = checkArrows<T>(768, 1024);
    const Covered tall = checkArrows<T>(640, 1136);
    // The loop indexes both lists by the design run's pages, so a run that ended early must stop
    // the test here.
    ASSERT_EQ(design.size(), tall.size());
    // The margin is half a percentage point of the tools' pixels: against 0.030 on the design
    // screen, 0.034 passes and 0.036 fails.
    for (std::size_t page = 0; page < design.size(); ++page)
        EXPECT_LE(tall[page], design[page] + 0.005) << "page " << page + 1;
}

TEST(ShelfArrowsTest, SpaArrowsSitOnTheShelfAndCoverNoMoreOnTheTallDevice) {
    expectArrowsClearOnTheTallDevice<HelloWorld>();
}

TEST(ShelfArrowsTest, MakeUpArrowsSitOnTheShelfAndCoverNoMoreOnTheTallDevice) {
    expectArrowsClearOnTheTallDevice<makeUp>();
}

TEST(ShelfArrowsTest, ClosetArrowsSitOnTheShelfAndCoverNoMoreOnTheTallDevice) {
    expectArrowsClearOnTheTallDevice<dressUp>();
}

} // namespace
