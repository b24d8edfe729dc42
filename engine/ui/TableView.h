#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/detail/TableLayout.h"

#include <vector>

namespace mk {

class TableView;

// What a table shows. Sizes are asked for on every load: when hasFixedCellSize
// answers true every cell has cellSizeForTable, otherwise each its
// tableCellSizeForIndex (which defaults to cellSizeForTable).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return {};
    }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual bool hasFixedCellSize(TableView* table) {
        (void)table;
        return false;
    }
    // A cell for the index: one from table->dequeueCell() or a new one
    // (emptyCell(table) gives either, ready to fill).
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
};

// What a table reports. A screen is usually both data source and delegate.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {
        (void)table, (void)cell;
    }
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {
        (void)table, (void)cell;
    }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {
        (void)table, (void)cell;
    }
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {
        (void)table, (void)cell;
    }
};

// Vertical tables: TopDown puts cell 0 at the top of the content; BottomUp
// (value 1) at the bottom, with cell y positions counted up from 0 as they are.
enum class VerticalFillOrder : int { TopDown = 0, BottomUp = 1 };

// A scroll view of cells laid side by side from 0 in index order, each by its
// own size. Only the cells that lie at least partly inside the view exist;
// a cell scrolled out of view goes to the reuse queue (removed from the
// content, its actions and timers stopped) and is asked for again when it
// comes back. A tap without a drag reports the cell touched.
class TableView : public ScrollView {
public:
    // The data source is also taken as the delegate when it is one.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);

    void setDataSource(TableViewDataSource* source) { m_dataSource = source; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return m_tableDelegate; }

    // Both re-lay the cells when the table holds some.
    void setDirection(ScrollViewDirection direction) override;
    void setVerticalFillOrder(VerticalFillOrder order);
    void setVerticalFillOrder(int order) {
        setVerticalFillOrder(static_cast<VerticalFillOrder>(order));
    }
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    // Asks the data source again for everything. The content offset stays,
    // except on the first load and after a change of direction or fill order,
    // which show the first cells.
    void reloadData();
    // A cell from the reuse queue (taken out of it), or null.
    TableViewCell* dequeueCell();
    // The cell showing the index, or null when that index is not in view.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    // Asks for the cell of an index in view again.
    void updateCellAtIndex(unsigned int idx);

    unsigned int numberOfCells() const { return m_layout.count(); }
    Vec2 offsetFromIndex(unsigned int idx) const { return m_layout.cellPosition(idx); }
    // Cells in view, in index order.
    std::vector<TableViewCell*> visibleCells() const;
    std::size_t reuseQueueSize() const { return m_freed.size(); }

protected:
    friend struct detail::Creator;
    TableView() = default;
    ~TableView() override;
    void onScrolled() override;
    void onTap(Touch* touch) override;
    void onPress(Touch* touch) override;
    void onPressLost() override;

private:
    void layoutCells();
    void placeCell(unsigned int idx);
    void recycle(TableViewCell* cell);
    Vec2 firstCellsOffset() const;
    TableViewCell* cellUnder(const Touch* touch) const;

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    VerticalFillOrder m_fillOrder = VerticalFillOrder::BottomUp;
    detail::TableLayout m_layout;
    std::vector<RefPtr<TableViewCell>> m_used;  // in view
    std::vector<RefPtr<TableViewCell>> m_freed; // reuse queue
    RefPtr<TableViewCell> m_pressed;
    bool m_loaded = false;
    bool m_layoutChanged = true;
    bool m_inLayout = false;
};

// A cell for a data source to fill: one the table no longer shows, emptied of
// its children, or a new one (also when the table is null).
TableViewCell* emptyCell(TableView* table);

} // namespace mk
