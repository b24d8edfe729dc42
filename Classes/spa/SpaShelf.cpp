// The spa's tool shelf: its cells, the pages and arrows, and the small
// animations of a tool (hop, glide home, tilt).

#include "spa/HelloWorld.h"

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/ui/MenuItemSprite.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <cmath>

namespace {
constexpr float kPagingPause = 0.6f;
constexpr float kPageScroll = 0.5f;
constexpr float kGlideSpeed = 1700; // points per second
} // namespace

float HelloWorld::pageShift() const {
    return Utils::getWidth(768) * static_cast<float>(m_page - 1);
}

float HelloWorld::hitWidth(unsigned cell) const {
    auto* value = dynamic_cast<mk::Float*>(m_hitSizes ? m_hitSizes->objectAtIndex(cell) : nullptr);
    return value ? value->getValue() : 0;
}

float HelloWorld::hitHeight(unsigned cell) const {
    auto* value = dynamic_cast<mk::Float*>(
        m_hitSizes ? m_hitSizes->objectAtIndex(cell + spa::kCellCount) : nullptr);
    return value ? value->getValue() : 0;
}

bool HelloWorld::touchesCell(unsigned cell, mk::Vec2 p) const {
    if (!m_shelf || !m_hitSizes) return false;
    mk::Vec2 origin = m_shelf->offsetFromIndex(cell);
    origin.x -= pageShift();
    auto* w = dynamic_cast<mk::Float*>(m_hitSizes->objectAtIndex(cell));
    auto* h = dynamic_cast<mk::Float*>(m_hitSizes->objectAtIndex(cell + spa::kCellCount));
    return w && h && m_helping->ifPointsInindex(p.x, p.y, w, h, origin);
}

mk::TableViewCell* HelloWorld::cellAt(unsigned cell) const {
    return m_shelf ? m_shelf->cellAtIndex(cell) : nullptr;
}

mk::Sprite* HelloWorld::cellPicture(unsigned cell) const {
    mk::TableViewCell* c = cellAt(cell);
    return c ? dynamic_cast<mk::Sprite*>(c->getChildByTag(kCellPictureTag)) : nullptr;
}

// --- data source and delegate --------------------------------------------------

unsigned int HelloWorld::numberOfCellsInTableView(mk::TableView* table) {
    (void)table;
    return spa::kCellCount;
}

mk::Size HelloWorld::cellSizeForTable(mk::TableView* table) {
    (void)table;
    return {Utils::getWidth(250), Utils::getHeight(250)};
}

mk::Size HelloWorld::tableCellSizeForIndex(mk::TableView* table, unsigned int idx) {
    if (idx >= spa::kCellCount) return cellSizeForTable(table);
    return {Utils::getWidth(spa::kShelf[idx].width), Utils::getHeight(spa::kShelf[idx].height)};
}

bool HelloWorld::hasFixedCellSize(mk::TableView* table) {
    (void)table;
    return false;
}

mk::TableViewCell* HelloWorld::tableCellAtIndex(mk::TableView* table, unsigned int idx) {
    mk::TableViewCell* cell = mk::emptyCell(table);
    // A reused cell comes back upright, at the shelf's depth, shown.
    cell->setRotation(0);
    cell->setVisible(true);
    if (idx >= spa::kCellCount) {
        mk::log("HelloWorld: no shelf cell %u", idx);
        return cell;
    }
    const spa::ShelfCell& layout = spa::kShelf[idx];
    if (mk::Sprite* picture = mk::Sprite::create(layout.picture)) {
        picture->setPosition(Utils::getWidth(10), Utils::getHeight(25));
        picture->setAnchorPoint({0, 0});
        picture->setTag(kCellPictureTag);
        picture->setVisible(true);
        cell->addChild(picture);
        Utils::makeMultiResolution(picture);
        const mk::Vec2 at = picture->getPosition();
        picture->setPosition(at.x + Utils::getWidth(layout.shiftRight),
                             at.y + Utils::getHeight(layout.shiftUp));
    }
    return cell;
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
    m_touchOn = false;
    const mk::Vec2 at = cell->getPosition();
    cell->runAction(mk::Sequence::create({
        mk::MoveTo::create(0.3f, mk::Vec2(at.x, at.y + Utils::getHeight(40))),
        mk::DelayTime::create(0.05f),
        mk::MoveTo::create(0.3f, at),
    }));
    // Touches come back on the screen's own clock: the cell may scroll away
    // and lose its actions before it lands.
    afterOnScreen(0.65f, &HelloWorld::enableMainTouch);
}

void HelloWorld::setCellToOldPoositon(mk::TableViewCell* cell) {
    if (!cell) return;
    m_touchOn = false;
    const mk::Vec2 at = cell->getPosition();
    const float t = std::fabs((at.x - m_home.x) + (at.y - m_home.y)) / kGlideSpeed;
    cell->runAction(mk::MoveTo::create(t, m_home));
    afterOnScreen(t, &HelloWorld::enableMainTouch);
}

void HelloWorld::rotatesprite(mk::TableViewCell* cell, float degrees) {
    if (cell) cell->setRotation(degrees);
}

// --- pages -----------------------------------------------------------------------

void HelloWorld::rightButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready) return;
    m_helping->playSounds("nextBackButton.mp3");
    if (m_leftArrow) m_leftArrow->setVisible(true);
    if (m_page > 3) return;
    leavePageGoingRight();
    turnPage(+1);
    if (m_page == 4 && m_rightArrow) m_rightArrow->setVisible(false);
}

void HelloWorld::leftButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready) return;
    m_helping->playSounds("nextBackButton.mp3");
    if (m_rightArrow) m_rightArrow->setVisible(true);
    if (m_page < 2) return; // the arrow is hidden on page 1; a stray call stays put
    leavePageGoingLeft();
    turnPage(-1);
    if (m_page == 1 && m_leftArrow) m_leftArrow->setVisible(false);
}

void HelloWorld::turnPage(int step) {
    m_page += step;
    m_ready = false;
    schedule(MK_SCHEDULE(HelloWorld::TimeDisplay), kPagingPause);
    if (!m_shelf) return;
    const mk::Vec2 at = m_shelf->getContentOffset();
    m_shelf->setContentOffsetInDuration(
        mk::Vec2(at.x - static_cast<float>(step) * Utils::getWidth(768), at.y), kPageScroll);
}

void HelloWorld::TimeDisplay(float elapsed) {
    (void)elapsed;
    m_ready = true;
    // This timer and the tweezers' picture timer.
    unscheduleAllSelectors();
}
