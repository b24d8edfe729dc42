#include "closet/ClosetCategoryShelf.h"

#include "closet/ClosetCatalog.h"
#include "shell/ScreenLifecycle.h"
#include "shell/Utils.h"
#include "shell/helping.h"

namespace closet {
namespace {

// Cells are 200 high; their buttons are 157 x 172 to the touch.
constexpr float kHitWidth = 157;
constexpr float kHitHeight = 172;

} // namespace

ClosetCategoryShelf::~ClosetCategoryShelf() {
    unhookTable(m_table.get());
}

void ClosetCategoryShelf::fillHitSizes() {
    m_hitSizes.clear();
    for (int k = 0; k < kCategoryCount; ++k)
        m_hitSizes.emplace_back(mk::Float::create(Utils::getWidth(kHitWidth)));
    // The heights scale with the width too.
    for (int k = 0; k < kCategoryCount; ++k)
        m_hitSizes.emplace_back(mk::Float::create(Utils::getWidth(kHitHeight)));
}

void ClosetCategoryShelf::addShelfImage(mk::Node* screen, float w) {
    if (!(m_shelfImage = mk::Sprite::create("CLoset/screen_buttons/closet_horizontal_shelf.png")))
        return;
    Utils::makeMultiResolution(m_shelfImage);
    screen->addChild(m_shelfImage, 2);
    m_shelfImage->setPosition(0.5f * w, 0.5f * m_shelfImage->boundingBox().size.height);
}

void ClosetCategoryShelf::make(mk::Node* screen, mk::TableViewDataSource* source,
                               mk::TableViewDelegate* delegate, float h) {
    m_table = mk::TableView::create(source, mk::Size(Utils::getWidth(768), Utils::getHeight(350)));
    m_table->setDelegate(delegate);
    m_table->setDirection(mk::ScrollViewDirection::Horizontal);
    m_table->setPosition(0, 0.05f * h);
    // Only the arrows page it; its buttons are hit-tested by the closet.
    m_table->setTouchEnabled(false);
    screen->addChild(m_table, 10);
    m_table->reloadData();
}

void ClosetCategoryShelf::turnTo(int page) {
    m_page = page;
    // Each page has its own offset, so quick taps never leave the shelf
    // between pages, where the buttons would not be where they are tested.
    if (!m_table) return;
    const float x = page == 1 ? 0.0f : -Utils::getWidth(kPageWidth);
    m_table->setContentOffset(mk::Vec2(x, m_table->getContentOffset().y), true);
}

int ClosetCategoryShelf::cellAt(helping& test, mk::Vec2 at) const {
    if (!m_table || m_hitSizes.size() < 2 * kCategoryCount) return -1;
    const int first = m_page == 1 ? 0 : kFirstCellOfPage2;
    const int last = m_page == 1 ? kFirstCellOfPage2 : kCategoryCount;
    const float pageShift = m_page == 1 ? 0.0f : Utils::getWidth(kPageWidth);
    for (int k = first; k < last; ++k) {
        // Where the shelf lays the cell out, whether or not it is in view.
        mk::Vec2 origin = m_table->offsetFromIndex(static_cast<unsigned>(k));
        origin.x -= pageShift;
        if (test.ifPointsInindex(at.x, at.y, m_hitSizes[k], m_hitSizes[k + kCategoryCount], origin))
            return k;
    }
    return -1;
}

float ClosetCategoryShelf::hitSize(unsigned k) const {
    return k < m_hitSizes.size() && m_hitSizes[k] ? m_hitSizes[k]->getValue() : 0.0f;
}

unsigned ClosetCategoryShelf::count() {
    return kCategoryCount;
}

mk::Size ClosetCategoryShelf::cellSize(unsigned idx) {
    const float width = idx < kCategoryCount ? kShelfCellWidths[idx] : kAnyCellWidth;
    return {Utils::getWidth(width), Utils::getHeight(kShelfCellHeight)};
}

mk::TableViewCell* ClosetCategoryShelf::cell(mk::TableView* table, unsigned idx) {
    mk::TableViewCell* cell = mk::emptyCell(table);
    if (idx >= kCategoryCount) return cell;
    if (mk::Sprite* picture = mk::Sprite::create(kCategories[idx].button)) {
        picture->setPosition(Utils::getWidth(20), Utils::getHeight(0));
        Utils::makeMultiResolution(picture);
        picture->setAnchorPoint({0, 0});
        picture->setTag(1);
        cell->addChild(picture);
    }
    return cell;
}

void ClosetCategoryShelf::letGo() {
    unhookTable(m_table.get());
    m_table.reset();
    m_hitSizes.clear();
    m_shelfImage.reset();
}

} // namespace closet
