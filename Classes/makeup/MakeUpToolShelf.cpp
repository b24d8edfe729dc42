/*
 * Runs the horizontal tool shelf: a table of picture cells, 768 design units to a page, over a
 * shelf image. cellCount, cellSize and cellAt supply what a table data source has to answer, while
 * the hit methods test a finger against stored sizes and the cell's place on the current page. The
 * page number is kept apart from the table's scroll offset, so turnPage changes both together.
 * buildHitSizes has to run before any hit test, and most table methods do nothing until build has
 * made the table.
 */
#include "makeup/MakeUpToolShelf.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "makeup/MakeUpCatalogue.h"
#include "makeup/MakeUpPictures.h"
#include "shell/ScreenLifecycle.h"
#include "shell/Utils.h"
#include "shell/helping.h"

namespace {

mk::Size designSize(makeup::CellSize size) {
    return {Utils::getWidth(size.width), Utils::getHeight(size.height)};
}

} // namespace

// One list holds all widths first, then all heights: cell i has its width at i and its height at i
// + kCellCount. hitSize and hits rely on this layout.
void MakeUpToolShelf::buildHitSizes() {
    m_hitSizes.clear();
    m_hitSizes.reserve(2 * makeup::kCellCount);
    for (int i = 0; i < makeup::kCellCount; ++i)
        m_hitSizes.emplace_back(mk::Float::create(Utils::getWidth(makeup::hitSize(i).width)));
    for (int i = 0; i < makeup::kCellCount; ++i)
        m_hitSizes.emplace_back(mk::Float::create(Utils::getHeight(makeup::hitSize(i).height)));
}

void MakeUpToolShelf::addImage(mk::Node* screen, float w) {
    m_image = makeup::addSprite(
        screen, std::string(makeup::kImages) + "make_up_horizontal_shelf.png", 3, 0, 0);
    // The height is known only once the sprite exists, so it is placed afterwards; half its height
    // up rests it on the window's bottom edge.
    if (m_image) m_image->setPosition(0.5f * w, m_image->boundingBox().size.height / 2);
}

void MakeUpToolShelf::build(mk::Node* screen, mk::TableViewDataSource* source,
                            mk::TableViewDelegate* delegate) {
    m_table = mk::TableView::create(source, mk::Size(Utils::getWidth(768), Utils::getHeight(800)));
    m_table->setDelegate(delegate);
    m_table->setAnchorPoint({0, 0});
    m_table->setDirection(mk::ScrollViewDirection::Horizontal);
    m_table->setPosition(0, 10);
    // Fingers do not scroll the table; its offset changes through turnPage, startFarAway and
    // slideHome.
    m_table->setTouchEnabled(false);
    screen->addChild(m_table.get(), 10);
    m_table->reloadData();
}

void MakeUpToolShelf::unhook() const {
    unhookTable(m_table.get());
}

void MakeUpToolShelf::setVisible(bool visible) const {
    if (m_table) m_table->setVisible(visible);
}

unsigned int MakeUpToolShelf::cellCount() const {
    return makeup::kCellCount;
}

mk::Size MakeUpToolShelf::cellSize(unsigned int idx) const {
    return designSize(makeup::cellSize(static_cast<int>(idx)));
}

mk::TableViewCell* MakeUpToolShelf::cellAt(mk::TableView* table, unsigned int idx,
                                           const std::string& standIn) const {
    mk::TableViewCell* cell = mk::emptyCell(table);
    const int i = static_cast<int>(idx);
    // The picture name may point into this buffer, so it has to outlive the sprite's creation
    // below.
    char file[160];
    const char* picture =
        standIn.empty() ? makeup::cellPicture(i, file, sizeof file) : standIn.c_str();
    if (!picture) {
        mk::log("makeUp: no shelf cell %u", idx);
        return cell;
    }
    mk::Sprite* sprite = mk::Sprite::create(picture);
    if (!sprite) return cell;
    sprite->setPosition(Utils::getWidth(10), Utils::getHeight(15));
    sprite->setAnchorPoint({0, 0});
    cell->addChild(sprite, 0, kCellPictureTag);
    Utils::makeMultiResolution(sprite);
    // hitOrigin adds the same 45 for raised cells; change both together, or the touch area leaves
    // the picture.
    if (makeup::isRaisedCell(i))
        sprite->setPositionY(sprite->getPositionY() + Utils::getHeight(45));
    return cell;
}

mk::TableViewCell* MakeUpToolShelf::cell(int idx) const {
    if (idx < 0 || !m_table) return nullptr;
    return m_table->cellAtIndex(static_cast<unsigned>(idx));
}

mk::Vec2 MakeUpToolShelf::cellOrigin(int idx) const {
    return m_table ? m_table->offsetFromIndex(static_cast<unsigned>(idx)) : mk::Vec2();
}

void MakeUpToolShelf::setCellPicture(int idx, const std::string& file) const {
    mk::TableViewCell* shown = cell(idx);
    auto* picture =
        shown ? dynamic_cast<mk::Sprite*>(shown->getChildByTag(kCellPictureTag)) : nullptr;
    if (!picture) return; // rebuilt from the screen's state when it comes into view
    mk::Texture2D* texture = mk::TextureCache::instance().addImage(file);
    if (!texture) return;
    picture->setTexture(texture);
    // A new texture may differ in size from the old one, so the rectangle is reset to show all of
    // it.
    picture->setTextureRect(
        mk::Rect(0, 0, texture->contentSize().width, texture->contentSize().height));
}

// idx must lie between 0 and kCellCount - 1; it is not checked here.
mk::Vec2 MakeUpToolShelf::hitSize(int idx) const {
    const auto i = static_cast<std::size_t>(idx);
    return {m_hitSizes[i]->getValue(), m_hitSizes[i + makeup::kCellCount]->getValue()};
}

mk::Vec2 MakeUpToolShelf::hitOrigin(int idx) const {
    mk::Vec2 origin = cellOrigin(idx);
    // Turns a place in the whole strip into one on the visible page. On page 3 two pages, 1536
    // design units, come off, so a cell at 1600 is hit at 64.
    origin.x -= static_cast<float>(m_page - 1) * Utils::getWidth(768);
    if (makeup::isRaisedCell(idx)) origin.y += Utils::getHeight(45);
    return origin;
}

bool MakeUpToolShelf::hits(helping* test, int idx, float x, float y) const {
    const auto i = static_cast<std::size_t>(idx);
    return test->ifPointsInindex(x, y, m_hitSizes[i].get(),
                                 m_hitSizes[i + makeup::kCellCount].get(), hitOrigin(idx));
}

// Positive values go forward by moving the content left. The page number changes at once while the
// table still slides, so hit tests already use the new page. The caller keeps the page in range.
void MakeUpToolShelf::turnPage(int by) {
    if (m_table) {
        const mk::Vec2 at = m_table->getContentOffset();
        m_table->setContentOffset(
            mk::Vec2(at.x - static_cast<float>(by) * Utils::getWidth(768), at.y), true);
    }
    m_page += by;
}

// Jumps 5376 design units, seven pages of 768, along the strip without animation, so that
// slideHome can run back to offset 0. Neither touches m_page, and offset 0 matches page 1.
void MakeUpToolShelf::startFarAway() const {
    if (m_table)
        m_table->setContentOffset(mk::Vec2(-Utils::getWidth(5376), m_table->getContentOffset().y));
}

void MakeUpToolShelf::slideHome(float seconds) const {
    if (!m_table) return;
    m_table->setVisible(true);
    m_table->setContentOffsetInDuration(mk::Vec2(0, m_table->getContentOffset().y), seconds);
}
