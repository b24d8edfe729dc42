/*
 * Shows the variants of one category at a time in a single vertical table that is reused for all
 * of them. open copies the category's prefix and count and reloads; the table's callbacks then
 * read that state through cellCount, cellSize and cellAt. Before the first open the count is 0, so
 * the table built on the screen is empty.
 */
#include "makeup/MakeUpVariantShelf.h"

#include "makeup/MakeUpPictures.h"
#include "shell/ScreenLifecycle.h"
#include "shell/Utils.h"

#include <cstdio>

void MakeUpVariantShelf::addImage(mk::Node* screen, float w, float h) {
    // The list's height follows the window's height and the panel's the
    // width: the tall screen has a taller panel for the same list.
    const char* panel =
        Utils::isTallDevice() ? "make_up_vertical_shelf_tall.png" : "make_up_vertical_shelf.png";
    m_image = makeup::addSprite(screen, std::string(makeup::kImages) + panel, 3, 0, 0);
    if (!m_image) return;
    const float a = m_image->boundingBox().size.width;
    m_image->setPosition(w - a + Utils::getWidth(60), 0.5f * h + Utils::getHeight(30));
    m_image->setVisible(false);
}

void MakeUpVariantShelf::build(mk::Node* screen, mk::TableViewDataSource* source,
                               mk::TableViewDelegate* delegate, float w, float h) {
    m_table = mk::TableView::create(source, mk::Size(Utils::getWidth(150), Utils::getHeight(470)));
    m_table->setDelegate(delegate);
    m_table->setAnchorPoint({0, 0});
    m_table->setDirection(mk::ScrollViewDirection::Vertical);
    m_table->setVerticalFillOrder(mk::VerticalFillOrder::TopDown);
    m_table->setPosition(0.825f * w, 0.3f * h);
    screen->addChild(m_table.get(), 10);
    m_table->setVisible(true);
    m_table->setTouchEnabled(true);
}

void MakeUpVariantShelf::unhook() const {
    unhookTable(m_table.get());
}

// One size serves the whole category, so it changes only when open switches to another.
mk::Size MakeUpVariantShelf::cellSize() const {
    const makeup::CellSize size = makeup::categoryRow(m_category).size;
    return {Utils::getWidth(size.width), Utils::getHeight(size.height)};
}

mk::TableViewCell* MakeUpVariantShelf::cellAt(mk::TableView* table, unsigned int idx) const {
    mk::TableViewCell* cell = mk::emptyCell(table);
    const int i = static_cast<int>(idx);
    const makeup::CategoryRow& row = makeup::categoryRow(m_category);
    // An index past the category's last variant gives a bare cell instead of a file name with no
    // variant behind it.
    if (m_category == Category::none || i >= row.cells) return cell;
    char file[160];
    // The catalogue's format must take the prefix first and then the number. Files count from 1,
    // so row 0 shows variant 1.
    std::snprintf(file, sizeof file, row.format, m_prefix.c_str(), i + 1);
    mk::Sprite* picture = mk::Sprite::create(file);
    if (!picture) return cell;
    picture->setPosition(Utils::getWidth(10), Utils::getHeight(15));
    Utils::makeMultiResolution(picture);
    picture->setAnchorPoint({0, 0});
    cell->addChild(picture, 0, 1);
    return cell;
}

void MakeUpVariantShelf::open(Category category) {
    if (m_image) m_image->setVisible(true);
    // Without a table the backdrop still appears, but the category stays what it was.
    if (!m_table) return;
    m_table->setVisible(true);
    const makeup::CategoryRow& row = makeup::categoryRow(category);
    m_prefix = row.prefix;
    m_count = row.cells;
    m_category = category;
    // The reload comes after the three fields, because the callbacks it triggers read them; done
    // earlier, it would build the previous category's cells.
    m_table->reloadData();
    // Set after the reload so that it applies to the new category's content; x is kept as it is.
    m_table->setContentOffset(
        mk::Vec2(m_table->getContentOffset().x, Utils::getHeight(row.offsetY)));
}

void MakeUpVariantShelf::hide() const {
    if (m_image) m_image->setVisible(false);
    if (m_table) m_table->setVisible(false);
}
