// The spa's shelf as the screen shows it: the table's questions answered by
// the tool shelf, the arrows that page it, and the small animations of a tool
// (hop, glide home, tilt).

#include "spa/HelloWorld.h"

namespace {
constexpr float kPagingPause = 0.6f;
} // namespace

// --- data source and delegate --------------------------------------------------

unsigned int HelloWorld::numberOfCellsInTableView(mk::TableView* table) {
    (void)table;
    return spa::kCellCount;
}

mk::Size HelloWorld::cellSizeForTable(mk::TableView* table) {
    (void)table;
    return SpaToolShelf::defaultCellSize();
}

mk::Size HelloWorld::tableCellSizeForIndex(mk::TableView* table, unsigned int idx) {
    (void)table;
    return SpaToolShelf::cellSize(idx);
}

bool HelloWorld::hasFixedCellSize(mk::TableView* table) {
    (void)table;
    return false;
}

mk::TableViewCell* HelloWorld::tableCellAtIndex(mk::TableView* table, unsigned int idx) {
    return SpaToolShelf::makeCell(table, idx);
}

void HelloWorld::tableCellTouched(mk::TableView* table, mk::TableViewCell* cell) {
    (void)table, (void)cell;
}

void HelloWorld::tableCellHighlight(mk::TableView* table, mk::TableViewCell* cell) {
    (void)table, (void)cell;
}

void HelloWorld::tableCellUnhighlight(mk::TableView* table, mk::TableViewCell* cell) {
    (void)table;
    if (!cell || cell->getChildrenCount() == 0) return;
    cell->getChildren()[0]->removeChildByTag(11);
}

void HelloWorld::scrollViewDidScroll(mk::ScrollView* view) {
    (void)view;
}

void HelloWorld::scrollViewDidZoom(mk::ScrollView* view) {
    (void)view;
}

// --- a tool's hop, glide home and tilt -------------------------------------------

void HelloWorld::bounceSprite(mk::TableViewCell* cell) {
    if (!cell) return;
    m_gate.setTouchOn(false);
    ToolCarry::hop(cell, cell->getPosition());
    // Touches come back on the screen's own clock: the cell may scroll away
    // and lose its actions before it lands.
    runAfter(ToolCarry::kHopSeconds, [this] { enableMainTouch(); });
}

void HelloWorld::setCellToOldPoositon(mk::TableViewCell* cell) {
    if (!cell) return;
    m_gate.setTouchOn(false);
    const float t = m_hand.carry().glideHome(cell);
    runAfter(t, [this] { enableMainTouch(); });
}

void HelloWorld::rotatesprite(mk::TableViewCell* cell, float degrees) {
    if (cell) cell->setRotation(degrees);
}

// --- pages -----------------------------------------------------------------------

void HelloWorld::rightButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_gate.ready()) return;
    m_helping->playSounds("nextBackButton.mp3");
    m_column.showLeftArrow(true);
    if (m_shelf.page() > 3) return;
    leavePageGoingRight();
    turnPage(+1);
    if (m_shelf.page() == 4) m_column.showRightArrow(false);
}

void HelloWorld::leftButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_gate.ready()) return;
    m_helping->playSounds("nextBackButton.mp3");
    m_column.showRightArrow(true);
    if (m_shelf.page() < 2) return; // the arrow is hidden on page 1; a stray call stays put
    leavePageGoingLeft();
    turnPage(-1);
    if (m_shelf.page() == 1) m_column.showLeftArrow(false);
}

void HelloWorld::turnPage(int step) {
    m_gate.pauseAfterPaging(this, kPagingPause, [this] { TimeDisplay(kPagingPause); });
    m_shelf.turn(step);
}

void HelloWorld::TimeDisplay(float elapsed) {
    (void)elapsed;
    // Ready again; the tweezers' picture timer stops with the page change.
    m_gate.endPause();
    unschedule(MK_SCHEDULE(HelloWorld::changeImageOfSpriteToOldState));
}
