/*
 * Shows a data source's cells in a scroll view, keeping nodes only for the indexes in view.
 * reloadData asks for the count and sizes, hands them to m_layout and then has the cells laid out:
 * layoutCells recycles what left the visible range and calls placeCell for indexes that have no
 * cell yet. Scrolling runs layoutCells again through onScrolled. Cells move between m_used and
 * m_freed, which both hold references. The touch handlers share m_pressed, which recycle also
 * clears. Nothing is laid out until the first reloadData sets m_loaded.
 */
#include "engine/ui/TableView.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace mk {
namespace {

// More cells than this is a mistake in the data source, not a table.
constexpr unsigned kMaxCells = 100000;

// Cell starts are running sums, so one NaN or infinite length would spoil the position of every
// later cell, and a negative one would make cells overlap.
Size sanitised(Size s, unsigned idx) {
    if (std::isfinite(s.width) && std::isfinite(s.height) && s.width >= 0 && s.height >= 0)
        return s;
    log("TableView: cell %u has size %gx%g; using 0x0", idx, static_cast<double>(s.width),
        static_cast<double>(s.height));
    return {};
}

} // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container) {
    auto* table = mk::createWith<TableView>(&TableView::initWithViewSize, viewSize, container);
    if (!table) return nullptr;
    // Calls the base directly, past the override below: m_layoutChanged starts out true, so the
    // first load shows the first cells anyway. That load is left to the caller.
    table->ScrollView::setDirection(ScrollViewDirection::Vertical);
    table->m_dataSource = dataSource;
    // The cast gives null for a source that is no delegate, and the table then reports to nobody.
    table->setDelegate(dynamic_cast<TableViewDelegate*>(dataSource));
    return table;
}

TableView::~TableView() = default;

// The same object is kept twice, here with its table callbacks and in the base for the scroll
// ones, so both must change together.
void TableView::setDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setDirection(ScrollViewDirection direction) {
    if (direction == getDirection()) return;
    ScrollView::setDirection(direction);
    // Set even before the first load, because the old offset means nothing along the new axis; the
    // next reloadData then goes back to the first cells.
    m_layoutChanged = true;
    if (m_loaded) reloadData();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    // The int overload casts whatever number it is given, so a value such as 2 can arrive here.
    if (order != VerticalFillOrder::TopDown && order != VerticalFillOrder::BottomUp) {
        log("TableView: fill order %d is not one; kept", static_cast<int>(order));
        return;
    }
    if (order == m_fillOrder) return;
    m_fillOrder = order;
    m_layoutChanged = true;
    if (m_loaded) reloadData();
}

// Top-down content must have its top edge at the top of the view. With a view 300 high and content
// of 1000 this gives y = -700, which shows content 700 to 1000, where cell 0 is. Content of 200
// gives +100, so short tables hang from the top.
Vec2 TableView::firstCellsOffset() const {
    if (getDirection() != ScrollViewDirection::Horizontal &&
        m_fillOrder == VerticalFillOrder::TopDown)
        return {0, getViewSize().height - m_layout.contentSize().height};
    return {};
}

void TableView::reloadData() {
    // placeCell sets this flag while the data source runs; a reload at that point would change
    // m_used and the layout under the loop in layoutCells.
    if (m_inLayout) {
        log("TableView: reloadData from inside tableCellAtIndex; ignored");
        return;
    }
    // The delegate and data source callbacks below may drop the last outside reference to the
    // table.
    RefPtr<TableView> keepAlive(this);
    // Must come before the recycling, which clears m_pressed without telling the delegate to
    // unhighlight.
    if (m_pressed) onPressLost();
    // recycle takes the cell out of m_used, so the loop shrinks the list instead of iterating over
    // it.
    while (!m_used.empty())
        recycle(m_used.back().get());

    std::vector<Size> sizes;
    if (m_dataSource) {
        unsigned n = m_dataSource->numberOfCellsInTableView(this);
        if (n > kMaxCells) {
            log("TableView: %u cells asked for; showing the first %u", n, kMaxCells);
            n = kMaxCells;
        }
        const bool fixed = m_dataSource->hasFixedCellSize(this);
        // A fixed size is asked for and checked once, so a bad one logs a single line, under index
        // 0.
        const Size common = fixed ? sanitised(m_dataSource->cellSizeForTable(this), 0) : Size();
        sizes.reserve(n);
        for (unsigned i = 0; i < n; ++i)
            sizes.push_back(fixed ? common
                                  : sanitised(m_dataSource->tableCellSizeForIndex(this, i), i));
    }
    const bool horizontal = getDirection() == ScrollViewDirection::Horizontal;
    m_layout.rebuild(sizes, horizontal, m_fillOrder == VerticalFillOrder::TopDown, getViewSize());
    getContainer()->setContentSize(m_layout.contentSize());
    // layoutCells returns at once while this is false, so it has to be set before either branch
    // below.
    m_loaded = true;
    if (m_layoutChanged) {
        m_layoutChanged = false;
        setContentOffset(firstCellsOffset(), false); // lays the cells out
    } else {
        layoutCells();
    }
}

// Hands out the cell that has waited longest. The local reference keeps it alive while the erase
// drops the queue's own.
TableViewCell* TableView::dequeueCell() {
    if (m_freed.empty()) return nullptr;
    RefPtr<TableViewCell> cell = m_freed.front();
    m_freed.erase(m_freed.begin());
    // The data source owns it now, as it owns a new cell: hand it to the pool.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* emptyCell(TableView* table) {
    TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) return TableViewCell::create();
    // Only the children go; whatever the data source changed on the cell node itself is not
    // restored here.
    cell->removeAllChildrenWithCleanup(true);
    return cell;
}

// A linear search, cheap because m_used holds just the cells in view. It is in order of placement,
// not of index.
TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
    for (const auto& c : m_used)
        if (c->getIdx() == idx) return c.get();
    return nullptr;
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& c : m_used)
        cells.push_back(c.get());
    // Scrolling back appends lower indexes after higher ones, for example 5, 6, 7, 4.
    std::sort(cells.begin(), cells.end(), [](const TableViewCell* a, const TableViewCell* b) {
        return a->getIdx() < b->getIdx();
    });
    return cells;
}

// The order matters. The cell leaves m_used first, so cellAtIndex no longer finds it during the
// callback; the delegate is told before reset, so it can still read the index; and the cell joins
// m_freed last, so the callback cannot dequeue it. The local reference keeps it alive in between.
void TableView::recycle(TableViewCell* cell) {
    RefPtr<TableViewCell> keep(cell);
    std::erase_if(m_used, [cell](const auto& c) { return c.get() == cell; });
    if (m_pressed.get() == cell) m_pressed.reset();
    if (m_tableDelegate) m_tableDelegate->tableCellWillRecycle(this, cell);
    cell->reset();
    if (cell->getParent()) cell->removeFromParentAndCleanup(true);
    m_freed.push_back(keep);
}

void TableView::placeCell(unsigned int idx) {
    if (!m_dataSource) return;
    // While this is set, reloadData and layoutCells return early, so a data source that touches
    // the table cannot start a nested layout.
    m_inLayout = true;
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    m_inLayout = false;
    if (!cell) {
        log("TableView: no cell given for index %u", idx);
        return;
    }
    RefPtr<TableViewCell> keep(cell);
    // One node cannot stand at two indexes. The test comes before setIdx so that the cell keeps,
    // and the log shows, the index it already has.
    if (std::any_of(m_used.begin(), m_used.end(),
                    [cell](const auto& c) { return c.get() == cell; })) {
        log("TableView: the cell given for index %u already shows index %u; ignored", idx,
            cell->getIdx());
        return;
    }
    // A cell taken from the queue without dequeueCell leaves it here.
    std::erase_if(m_freed, [cell](const auto& c) { return c.get() == cell; });
    cell->setIdx(idx);
    cell->setPosition(m_layout.cellPosition(idx));
    if (cell->getParent() != getContainer()) {
        // Passing false moves the cell without stopping its actions and timers, unlike the removal
        // in recycle.
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    m_used.push_back(keep);
}

void TableView::layoutCells() {
    if (!m_loaded || m_inLayout) return;
    const auto range = m_layout.visibleRange(getContentOffset(), getViewSize());
    const auto outOfView = [&range](const RefPtr<TableViewCell>& c) {
        const unsigned i = c->getIdx();
        return range.empty || i < range.first || i > range.last;
    };
    // Most scroll steps move no cell out of view; only then is the list copied
    // (recycling changes it, and so may the delegate).
    if (std::any_of(m_used.begin(), m_used.end(), outOfView)) {
        const auto used = m_used;
        for (const auto& c : used)
            if (outOfView(c)) recycle(c.get());
    }
    // An empty range still has first and last at 0, so the loop below would ask for cell 0 even in
    // a table without cells.
    if (range.empty) return;
    // An index for which the data source gave no cell stays a gap and is asked for again at the
    // next layout.
    for (unsigned i = range.first; i <= range.last; ++i)
        if (!cellAtIndex(i)) placeCell(i);
}

// The old cell is recycled first, so the data source can reuse it. An index out of view has no
// cell and falls outside the range, so nothing happens.
void TableView::updateCellAtIndex(unsigned int idx) {
    if (TableViewCell* cell = cellAtIndex(idx)) recycle(cell);
    const auto range = m_layout.visibleRange(getContentOffset(), getViewSize());
    if (!range.empty && idx >= range.first && idx <= range.last) placeCell(idx);
}

void TableView::onScrolled() {
    layoutCells();
}

// Only the position along the scrolling axis picks the index. Null also when that index has no
// cell at the moment.
TableViewCell* TableView::cellUnder(const Touch* touch) const {
    const Vec2 p = getContainer()->convertToNodeSpace(touch->getLocation());
    const auto idx = m_layout.indexAt(p);
    return idx ? cellAtIndex(*idx) : nullptr;
}

void TableView::onPress(Touch* touch) {
    m_pressed = cellUnder(touch);
    if (m_pressed && m_tableDelegate) m_tableDelegate->tableCellHighlight(this, m_pressed.get());
}

void TableView::onPressLost() {
    RefPtr<TableViewCell> cell = m_pressed;
    // Cleared before the callback, so that a delegate that reloads the table from there does not
    // get a second unhighlight.
    m_pressed.reset();
    if (cell && m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, cell.get());
}

void TableView::onTap(Touch* touch) {
    // The local reference keeps the cell alive through the callbacks, which may recycle it.
    RefPtr<TableViewCell> pressed = m_pressed;
    m_pressed.reset();
    if (!pressed) return;
    if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, pressed.get());
    // The finger must lift on the cell it went down on, still in view.
    if (cellUnder(touch) != pressed.get() || !touchInView(touch)) return;
    if (m_tableDelegate) m_tableDelegate->tableCellTouched(this, pressed.get());
}

} // namespace mk
