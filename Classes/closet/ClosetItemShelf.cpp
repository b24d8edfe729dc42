/*
 * Lists the open category's thumbnails in a vertical table. Listing a category stores its id, item
 * count and name prefix, then reloads the table; the closet, as data source, passes the table's
 * questions back here, where they are answered from that state. A touched cell is turned back into
 * an item number against the same state. The strip must be made before opening a category has any
 * effect.
 */
#include "closet/ClosetItemShelf.h"

#include "shell/ScreenLifecycle.h"
#include "shell/Utils.h"

#include <cstdio>

namespace closet {

ClosetItemShelf::~ClosetItemShelf() {
    unhookTable(m_table.get());
}

void ClosetItemShelf::addShelfImage(mk::Node* screen, float w, float h) {
    // The list's height follows the window's height and the panel's the
    // width: the tall screen has a taller panel for the same list.
    const char* panel = Utils::isTallDevice()
                            ? "CLoset/screen_buttons/closet_vertical_shelf_tall.png"
                            : "CLoset/screen_buttons/closet_vertical_shelf.png";
    // A picture that fails to load leaves m_shelfImage null, which showShelfImage() allows for;
    // the strip works without it.
    if (!(m_shelfImage = mk::Sprite::create(panel))) return;
    Utils::makeMultiResolution(m_shelfImage);
    screen->addChild(m_shelfImage, 2);
    m_shelfImage->setPosition(w - m_shelfImage->boundingBox().size.width + Utils::getWidth(60),
                              0.5f * h + Utils::getHeight(102));
    m_shelfImage->setVisible(false);
}

void ClosetItemShelf::make(mk::Node* screen, mk::TableViewDataSource* source,
                           mk::TableViewDelegate* delegate, float w, float h) {
    m_table = mk::TableView::create(source, mk::Size(Utils::getWidth(170), Utils::getHeight(520)));
    m_table->setAnchorPoint({0, 0});
    m_table->setDirection(mk::ScrollViewDirection::Vertical);
    m_table->setVerticalFillOrder(mk::VerticalFillOrder::TopDown);
    m_table->setPosition(0.823f * w, 0.345f * h);
    m_table->setDataSource(source);
    m_table->setDelegate(delegate);
    screen->addChild(m_table, 10);
    m_table->setVisible(true);
    m_table->setTouchEnabled(true);
    m_table->reloadData();
    m_created = true;
    showShelfImage();
}

void ClosetItemShelf::showShelfImage() const {
    if (m_shelfImage) m_shelfImage->setVisible(true);
}

// Without a strip this records nothing, so make() has to come first; list() stores the row either
// way.
void ClosetItemShelf::open(const Category& row) {
    if (!m_table) return;
    m_table->setVisible(true);
    list(row);
}

void ClosetItemShelf::list(const Category& row) {
    // Set before the reload, because count(), cellSize() and cell() answer from these fields.
    m_thumbPrefix = row.thumbPrefix;
    m_itemCount = row.items;
    m_category = row.id;
    if (!m_table) return;
    m_table->reloadData();
    // Set after the reload, so that it applies to the new rows. For clothes, 24 cells of 190 make
    // 4560; less the 520 in view that leaves 4040, so -4040 starts the list at item 1.
    m_table->setContentOffset(
        mk::Vec2(m_table->getContentOffset().x, Utils::getHeight(row.openOffsetY)), false);
}

const Category* ClosetItemShelf::currentRow() const {
    const int k = categoryIndexOfId(m_category);
    return k < 0 ? nullptr : &kCategories[k];
}

mk::Size ClosetItemShelf::cellSize(unsigned idx) const {
    (void)idx; // every item of a category has its cell size
    const Category* row = currentRow();
    if (!row) return {Utils::getWidth(kAnyCellWidth), Utils::getHeight(kAnyCellHeight)};
    return {Utils::getWidth(row->cellWidth), Utils::getHeight(row->cellHeight)};
}

mk::TableViewCell* ClosetItemShelf::cell(mk::TableView* table, unsigned idx) const {
    mk::TableViewCell* cell = mk::emptyCell(table);
    const Category* row = currentRow();
    if (!row || idx >= static_cast<unsigned>(row->items)) return cell;
    char name[512];
    // Cells count from 0 and pictures from 1: cell 0 of the shoes loads
    // "CLoset/thumbnail/Shoes/cl_shoe_1.png".
    std::snprintf(name, sizeof name, "%s%s%d.png", row->thumbFolder, m_thumbPrefix.c_str(),
                  static_cast<int>(idx) + 1);
    if (mk::Sprite* thumb = mk::Sprite::create(name)) {
        Utils::makeMultiResolution(thumb);
        thumb->setAnchorPoint({0, 0});
        thumb->setTag(1);
        cell->addChild(thumb);
        thumb->setPosition(Utils::getWidth(row->thumbX), Utils::getHeight(row->thumbY));
    }
    return cell;
}

int ClosetItemShelf::itemOf(const mk::TableViewCell* cell) const {
    const Category* row = currentRow();
    if (!row || !cell || cell->getIdx() >= static_cast<unsigned>(row->items)) return 0;
    return static_cast<int>(cell->getIdx()) + 1;
}

void ClosetItemShelf::letGo() {
    // Unhook while m_table still points to the strip, which may live on as the screen's child.
    unhookTable(m_table.get());
    m_table.reset();
    m_created = false;
    m_category = kNoCategory;
    m_itemCount = 0;
    m_shelfImage.reset();
}

} // namespace closet
