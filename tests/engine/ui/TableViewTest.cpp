/*
 * Tests a table that builds cells for the part of its content in view and reuses those that scroll
 * out. Shelf supplies the sizes and cells and records what the table asks for and reports, so a
 * test can tell a rebuilt cell from a kept one and a new cell from a reused one. A test fills
 * Shelf's sizes, creates the table, sets its direction or fill order and calls reloadData. It then
 * moves the offset or plays touches and compares cells, events or pixels.
 */
#include "engine/ui/TableView.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <map>

namespace mk::test {
namespace {

using ::testing::ElementsAre;

constexpr float kW = 640; // window width of InputTest
// Scales a length from the 768-wide design to the window: gw(768) is 640, one full page.
float gw(float n) {
    return n / 768.0f * kW;
}

// Widths of a fifteen-cell shelf, design units; every cell 100 high but the
// last, 255.
const std::vector<float> kShelfWidths = {230, 290, 260, 340, 160, 295, 110, 150,
                                         100, 100, 275, 160, 310, 140, 250};

// Data source and delegate in one, as a screen is. Each cell carries a
// sprite (tag 1) of its own colour so that a rebuilt cell can be seen.
class Shelf : public Layer, public TableViewDataSource, public TableViewDelegate {
public:
    // autorelease gives up the reference that new created, so the caller has to add the shelf to a
    // parent soon, as SetUp does.
    static Shelf* create() {
        auto* s = new Shelf();
        s->init();
        s->autorelease();
        return s;
    }
    // One entry per cell; the length is the number of cells. After a change, call reloadData so
    // that the table asks again.
    std::vector<Size> sizes;
    // How often each index was requested. A second request means the cell was rebuilt.
    std::map<unsigned, int> asked;
    // Cells created because none could be dequeued.
    int fresh = 0;
    std::vector<std::string> events;

    unsigned int numberOfCellsInTableView(TableView*) override {
        return static_cast<unsigned>(sizes.size());
    }
    Size cellSizeForTable(TableView*) override { return {gw(250), 250}; }
    // Unchecked: idx must be below the count reported above.
    Size tableCellSizeForIndex(TableView*, unsigned idx) override { return sizes[idx]; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        ++asked[idx];
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            // A dequeued cell still holds the picture of its former index. Left in, it would be a
            // second child with tag 1, and a lookup by tag could find the old one.
            cell->removeAllChildrenWithCleanup(true);
        } else {
            cell = TableViewCell::create();
            ++fresh;
        }
        // Tells cells apart by red: 40 for cell 0, 222 for cell 14. Index 16 gives 248, and from
        // 17 on the value no longer fits a byte.
        const auto shade = static_cast<std::uint8_t>(40 + 13 * idx);
        const float w = sizes[idx].width;
        // Converting NaN to int is undefined, and a sprite needs a positive width, so bad sizes
        // get a picture 1 wide. This lets the bad-answer test reach the table's own handling.
        const int width = std::isfinite(w) && w >= 1 ? static_cast<int>(w) : 1;
        Sprite* s = solidSprite(width, 20, {shade, 200, 0, 255});
        s->setAnchorPoint({0, 0});
        s->setTag(1);
        cell->addChild(s);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        events.push_back("touched " + std::to_string(cell->getIdx()));
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        events.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        events.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    int scrolls = 0;

private:
    Shelf() = default;
};

class TableViewTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        shelf = Shelf::create();
        scene->addChild(shelf);
    }
    // Builds the fifteen-cell strip in a view as large as the window. It appends to sizes, so call
    // it once per test. Touches are off; tests of taps and drags on cells make their own table.
    TableView* makeShelfStrip() {
        for (std::size_t i = 0; i < kShelfWidths.size(); ++i)
            shelf->sizes.push_back({gw(kShelfWidths[i]), i == 14 ? 255.0f : 100.0f});
        TableView* t = TableView::create(shelf, Size(kW, static_cast<float>(kHeight)));
        t->setDirection(ScrollViewDirection::Horizontal);
        t->setAnchorPoint({0, 0});
        t->setPosition(0, 0);
        t->setTouchEnabled(false);
        shelf->addChild(t, 25);
        t->reloadData();
        return t;
    }
    // Keeps the order of visibleCells, which matters because ElementsAre compares in order.
    std::vector<unsigned> inView(TableView* t) {
        std::vector<unsigned> ids;
        for (TableViewCell* c : t->visibleCells())
            ids.push_back(c->getIdx());
        return ids;
    }
    // Pages count from 1. The content moves left as the offset goes negative: page 3 is at
    // -gw(1536), that is -1280.
    void showPage(TableView* t, int page) {
        t->setContentOffset({-gw(768) * static_cast<float>(page - 1), 0});
    }
    Shelf* shelf = nullptr;
};

TEST_F(TableViewTest, CellsLieSideBySideFromZeroByTheirOwnWidths) {
    TableView* t = makeShelfStrip();
    // Each page's cells, with their positions in the strip.
    struct Expect {
        int page;
        unsigned idx;
        float x;
    };
    // Each x is the sum of the widths before the cell: cell 2 starts at gw(230 + 290), cell 14 at
    // gw(3170 - 250).
    const Expect cases[] = {{1, 0, 0},         {1, 2, gw(520)},  {2, 3, gw(780)},
                            {2, 5, gw(1280)},  {3, 6, gw(1575)}, {3, 10, gw(2035)},
                            {4, 11, gw(2310)}, {4, 14, gw(2920)}};
    for (const Expect& e : cases) {
        // The page has to be shown first, since cellAtIndex returns null for a cell out of view.
        showPage(t, e.page);
        TableViewCell* cell = t->cellAtIndex(e.idx);
        ASSERT_NE(cell, nullptr) << "cell " << e.idx << " on page " << e.page;
        EXPECT_NEAR(cell->getPosition().x, e.x, 1e-3) << "cell " << e.idx;
        EXPECT_EQ(cell->getPosition().y, 0.0f);
        EXPECT_EQ(cell->getIdx(), e.idx);
        EXPECT_EQ(cell->getParent(), t->getContainer());
    }
    EXPECT_NEAR(t->getContainerSize().width, gw(3170), 1e-3);
}

TEST_F(TableViewTest, OnlyCellsPartlyInViewExistAndOthersGiveNone) {
    TableView* t = makeShelfStrip();
    // The view ends at gw(768) and cell 2 spans gw(520) to gw(780), so it counts although its end
    // is cut off.
    EXPECT_THAT(inView(t), ElementsAre(0u, 1u, 2u));
    EXPECT_EQ(t->cellAtIndex(3), nullptr); // starts at gw(780), past the view's end
    EXPECT_EQ(t->cellAtIndex(14), nullptr);
    EXPECT_EQ(t->cellAtIndex(99), nullptr);
    showPage(t, 2); // view spans gw(768)..gw(1536): cell 2 still shows its last gw(12)
    EXPECT_THAT(inView(t), ElementsAre(2u, 3u, 4u, 5u));
    showPage(t, 4); // from gw(2304): cell 10 (to gw(2310)) still shows its last gw(6)
    EXPECT_THAT(inView(t), ElementsAre(10u, 11u, 12u, 13u, 14u));
    EXPECT_EQ(t->cellAtIndex(0), nullptr);
}

TEST_F(TableViewTest, CellsScrolledOutAreReusedAndRebuiltWhenTheyComeBack) {
    TableView* t = makeShelfStrip();
    showPage(t, 3);
    ASSERT_NE(t->cellAtIndex(6), nullptr);
    // Page 3 shows six cells, 5 to 10, and page 4 five, so once page 3 has been built there are
    // enough cells to serve both.
    const int freshBefore = shelf->fresh;
    // A treatment hides the cell's picture and moves it away.
    t->cellAtIndex(6)->getChildByTag(1)->setVisible(false);
    t->cellAtIndex(6)->setPosition(5, 400);
    EXPECT_EQ(shelf->asked[6], 1);

    showPage(t, 4);
    EXPECT_EQ(t->cellAtIndex(6), nullptr);
    showPage(t, 3);
    // The cell object is reused but its content is requested again, which is what undoes the
    // hidden picture. The position is put back by the table, as Shelf does not set it.
    EXPECT_EQ(shelf->asked[6], 2);
    TableViewCell* back = t->cellAtIndex(6);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->getChildByTag(1)->isVisible());
    EXPECT_NEAR(back->getPosition().x, gw(1575), 1e-3);
    EXPECT_EQ(back->getPosition().y, 0.0f);
    // Paging reused the cells that went out of view rather than making new ones.
    EXPECT_EQ(shelf->fresh, freshBefore);
}

TEST_F(TableViewTest, OffsetsSetAtOnceAnimatedAndOverADurationAreTakenAsGiven) {
    TableView* t = makeShelfStrip();
    t->setContentOffset({-gw(768), 0});
    EXPECT_EQ(t->getContentOffset(), Vec2(-gw(768), 0));

    // Animated: the short fixed duration.
    t->setContentOffset({-gw(1536), 0}, true);
    // The call only starts the animation; the offset first changes with the next frame.
    EXPECT_EQ(t->getContentOffset(), Vec2(-gw(768), 0));
    // Rounded rather than truncated, because the float product may come out just under a whole
    // number and lose a frame.
    const int frames = static_cast<int>(std::lround(ScrollView::kAnimatedScrollDuration * 60));
    engine.step(frames - 1);
    EXPECT_GT(t->getContentOffset().x, -gw(1536));
    EXPECT_LT(t->getContentOffset().x, -gw(768));
    engine.step(1);
    EXPECT_EQ(t->getContentOffset(), Vec2(-gw(1536), 0));

    // Over 0.5 s, to beyond the end of the content: not clamped.
    const Vec2 far(-gw(5000), 37);
    t->setContentOffsetInDuration(far, 0.5f);
    // 15 of the 30 frames, so both coordinates should be halfway: y is near 18.5.
    engine.step(15);
    const Vec2 half = t->getContentOffset();
    EXPECT_NEAR(half.x, (-gw(1536) + far.x) / 2, 1.0);
    EXPECT_NEAR(half.y, far.y / 2, 0.5);
    engine.step(15);
    EXPECT_EQ(t->getContentOffset(), far);
    // Further frames show that nothing pulls the offset back into the content, which ends at
    // gw(3170).
    engine.step(30);
    EXPECT_EQ(t->getContentOffset(), far);
    EXPECT_TRUE(t->visibleCells().empty());
    EXPECT_GT(shelf->scrolls, 30);
}

TEST_F(TableViewTest, VerticalFillOrders) {
    shelf->sizes = {{100, 50}, {100, 80}, {100, 120}};
    TableView* t = TableView::create(shelf, Size(100, 500));
    shelf->addChild(t);
    t->setVerticalFillOrder(VerticalFillOrder::TopDown);
    t->reloadData();
    // Top-down: cell 0 at the top of the 250-high content.
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 200));
    EXPECT_EQ(t->cellAtIndex(1)->getPosition(), Vec2(0, 120));
    EXPECT_EQ(t->cellAtIndex(2)->getPosition(), Vec2(0, 0));
    // The content is shorter than the view, so it is raised by 250 to make its top meet the view's
    // top.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 500 - 250));

    t->setVerticalFillOrder(1); // the engine's value 1: positions counted up as they are
    EXPECT_EQ(t->getVerticalFillOrder(), VerticalFillOrder::BottomUp);
    // The cells have moved without another reloadData: changing the order lays them out again.
    // Each y is now the sum of the heights before it: 0, 50, 130.
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(t->cellAtIndex(1)->getPosition(), Vec2(0, 50));
    EXPECT_EQ(t->cellAtIndex(2)->getPosition(), Vec2(0, 130));
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetAndAsksForEverythingAgain) {
    TableView* t = makeShelfStrip();
    showPage(t, 2);
    // Cleared so that the counts below cover the reload alone.
    shelf->asked.clear();
    // Six cells end at gw(1575), still past page 2's right edge at gw(1536), so the same four
    // cells remain in view.
    shelf->sizes.resize(6);
    t->reloadData();
    EXPECT_EQ(t->getContentOffset(), Vec2(-gw(768), 0));
    EXPECT_THAT(inView(t), ElementsAre(2u, 3u, 4u, 5u));
    // Despite the six cells, the table requests just the four it shows.
    EXPECT_EQ(shelf->asked.size(), 4u);
    shelf->sizes.clear();
    t->reloadData();
    EXPECT_TRUE(t->visibleCells().empty());
}

TEST_F(TableViewTest, ATapReportsTheCellAndADragScrollsWithinBounds) {
    shelf->sizes.assign(10, Size(100, 100));
    TableView* t = TableView::create(shelf, Size(300, 100));
    t->setDirection(ScrollViewDirection::Horizontal);
    t->setPosition(100, 200);
    shelf->addChild(t);
    t->reloadData();

    tap(260, 250); // x 160 in the view: cell 1
    EXPECT_THAT(shelf->events, ElementsAre("highlight 1", "unhighlight 1", "touched 1"));

    shelf->events.clear();
    // Starts on cell 2 (x 250 in the view) and moves 200 to the left. Having become a scroll, it
    // must not also count as a tap on that cell.
    drag({350, 250}, {150, 250}, 10);
    EXPECT_EQ(std::count(shelf->events.begin(), shelf->events.end(), "touched 2"), 0);
    // Leaves time for any motion after the release to come to rest before the offset is read.
    engine.advance(2.0);
    const float x = t->getContentOffset().x;
    EXPECT_LT(x, -150);
    EXPECT_GE(x, -700.0f); // never rests past the last cell (1000 - 300)

    // Dragged far past the start, it comes back to rest at 0.
    drag({150, 250}, {600, 250}, 5);
    engine.advance(2.0);
    EXPECT_EQ(t->getContentOffset().x, 0.0f);

    // A touch outside the view is not the table's.
    shelf->events.clear();
    tap(50, 250);
    EXPECT_TRUE(shelf->events.empty());
}

TEST_F(TableViewTest, WithItsTouchesOffTheTableNeitherScrollsNorReportsTaps) {
    TableView* t = makeShelfStrip();
    RecordingLayer* layer = RecordingLayer::create("screen", &journal);
    layer->setTouchEnabled(true);
    // Placed below the shelf, so the journal shows whether touches pass through the disabled
    // table.
    scene->addChild(layer, -1);
    drag({500, 50}, {100, 50}, 8);
    tap(100, 50);
    engine.step(20);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    EXPECT_TRUE(shelf->events.empty());
    EXPECT_EQ(journal.front(), "screen began");
}

TEST_F(TableViewTest, ATableDoesNotKeepTouchesFromTheLayerUnderIt) {
    shelf->sizes.assign(3, Size(300, 100));
    TableView* t = TableView::create(shelf, Size(640, 300));
    t->setDirection(ScrollViewDirection::Horizontal);
    shelf->addChild(t, 4);
    t->reloadData();
    RecordingLayer* layer = RecordingLayer::create("menu screen", &journal);
    layer->setTouchEnabled(true);
    scene->addChild(layer, -1);
    // Both sides must see this tap: the table reports its cell and the layer beneath still gets
    // the beginning and the end.
    tap(100, 100);
    EXPECT_THAT(journal, ElementsAre("menu screen began", "menu screen ended"));
    EXPECT_THAT(shelf->events, ElementsAre("highlight 0", "unhighlight 0", "touched 0"));
}

TEST_F(TableViewTest, TheViewDrawsOnlyInsideItsBounds) {
    ASSERT_TRUE(engine.ok());
    shelf->sizes.assign(4, Size(200, 100));
    TableView* t = TableView::create(shelf, Size(300, 100));
    t->setDirection(ScrollViewDirection::Horizontal);
    t->setPosition(100, 400);
    shelf->addChild(t);
    t->reloadData();
    // Cell 0 now covers window x 50 to 250 and cell 1 x 250 to 450, while the view spans 100 to
    // 400. Both reach past an edge, so the pixels just outside show whether drawing is clipped.
    t->setContentOffset({-50, 0});
    engine.step(1);
    // Cells' pictures are 20 high at the bottom of each cell.
    EXPECT_EQ(engine.pixel(99, 410).g, 0);    // left of the view
    EXPECT_GT(engine.pixel(101, 410).g, 150); // cell 0, cut at the view's edge
    EXPECT_GT(engine.pixel(398, 410).g, 150); // cell 1 ends at 350, cell 2 from 350
    EXPECT_EQ(engine.pixel(401, 410).g, 0);   // right of the view: cell 2 cut
    const Color4B c0 = engine.pixel(120, 410);
    EXPECT_EQ(c0.r, 40); // cell 0's own shade
}

TEST_F(TableViewTest, TheViewsLowerLeftCornerSitsAtItsPositionWhateverItsAnchor) {
    shelf->sizes.assign(3, Size(200, 100));
    TableView* t = TableView::create(shelf, Size(600, 300));
    t->setDirection(ScrollViewDirection::Horizontal);
    // If the anchor counted, a 600 x 300 view would shift by (-300, -150), and cell 0 would not be
    // at (0, 200).
    t->setAnchorPoint({0.5f, 0.5f});
    t->setPosition(0, 200);
    shelf->addChild(t);
    t->reloadData();
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({0, 0}), Vec2(0, 200));
    EXPECT_EQ(t->cellAtIndex(2)->convertToWorldSpace({0, 0}), Vec2(400, 200));
}

TEST_F(TableViewTest, BadAnswersFromTheDataSourceAreLoggedNotFatal) {
    shelf->sizes = {{100, 100}, {-5, 100}, {NAN, 3}};
    LogCapture logs;
    TableView* t = TableView::create(shelf, Size(300, 100));
    t->setDirection(ScrollViewDirection::Horizontal);
    shelf->addChild(t);
    t->reloadData();
    EXPECT_TRUE(logs.contains("cell 1 has size"));
    EXPECT_TRUE(logs.contains("cell 2 has size"));
    // The negative and the NaN width add nothing, so the content is as wide as the one good cell.
    EXPECT_EQ(t->getContainerSize().width, 100.0f);
    t->setContentOffset({NAN, 0});
    // A NaN offset is refused and the former one kept; once stored, it would spread to every
    // position computed from it.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
}

} // namespace
} // namespace mk::test
