/*
 * Keeps the strip of tool cells, the number of the page shown and the table of touch sizes. The
 * screen's table callbacks come here for cell sizes and contents, which are read from spa::kShelf.
 * Cell positions are strip coordinates; subtracting pageShift turns them into window coordinates
 * for the page shown. makeHitSizes and build must both have run before touches can succeed, and
 * until then the queries answer null, zero or false.
 */
#include "spa/SpaToolShelf.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "shell/Utils.h"
#include "shell/helping.h"
#include "spa/SpaShelfLayout.h"

namespace {
constexpr float kPageScroll = 0.5f;
} // namespace

// One flat array: the widths fill entries 0 to 14 and the heights 15 to 29, in shelf order. Cell 2
// has its width at 2 and its height at 17. boxedHitHeight relies on this order.
void SpaToolShelf::makeHitSizes() {
    m_hitSizes = mk::Array::create();
    for (const spa::ShelfCell& cell : spa::kShelf)
        m_hitSizes->addObject(mk::Float::create(Utils::getWidth(cell.hitWidth)));
    for (const spa::ShelfCell& cell : spa::kShelf)
        m_hitSizes->addObject(mk::Float::create(Utils::getHeight(cell.hitHeight)));
}

void SpaToolShelf::build(mk::TableViewDataSource* source, mk::TableViewDelegate* delegate,
                         mk::Node* screen, float w, float h) {
    m_table = mk::TableView::create(source, mk::Size(w, h));
    m_table->setDelegate(delegate);
    m_table->setDirection(mk::ScrollViewDirection::Horizontal);
    m_table->setPosition(Utils::getWidth(0), Utils::getHeight(0));
    m_table->setAnchorPoint({0, 0});
    // Dragging the strip by hand would move it away from m_page, on which the touch tests depend.
    m_table->setTouchEnabled(false);
    screen->addChild(m_table, 25);
    // Comes last, once the source, direction and size are set, because loading asks the source for
    // the cells.
    m_table->reloadData();
}

// Page 1 gives 0 and page 3 gives two page widths. It follows m_page, not the table's offset, so
// during a scroll it already holds the final value.
float SpaToolShelf::pageShift() const {
    return Utils::getWidth(768) * static_cast<float>(m_page - 1);
}

mk::Float* SpaToolShelf::boxedHitWidth(unsigned cell) const {
    // A missing table of sizes gives null here, since a dynamic_cast of null is null.
    return dynamic_cast<mk::Float*>(m_hitSizes ? m_hitSizes->objectAtIndex(cell) : nullptr);
}

mk::Float* SpaToolShelf::boxedHitHeight(unsigned cell) const {
    return dynamic_cast<mk::Float*>(m_hitSizes ? m_hitSizes->objectAtIndex(cell + spa::kCellCount)
                                               : nullptr);
}

float SpaToolShelf::hitWidth(unsigned cell) const {
    mk::Float* value = boxedHitWidth(cell);
    return value ? value->getValue() : 0;
}

float SpaToolShelf::hitHeight(unsigned cell) const {
    mk::Float* value = boxedHitHeight(cell);
    return value ? value->getValue() : 0;
}

bool SpaToolShelf::touches(unsigned cell, mk::Vec2 p, helping& tests) const {
    if (!m_table || !m_hitSizes) return false;
    mk::Vec2 origin = m_table->offsetFromIndex(cell);
    // From the strip to the window: on page 2 a cell standing 800 design units along is tested at
    // 32.
    origin.x -= pageShift();
    mk::Float* w = boxedHitWidth(cell);
    mk::Float* h = boxedHitHeight(cell);
    return w && h && tests.ifPointsInindex(p.x, p.y, w, h, origin);
}

mk::Vec2 SpaToolShelf::home(unsigned cell) const {
    return m_table ? m_table->offsetFromIndex(cell) : mk::Vec2();
}

mk::TableViewCell* SpaToolShelf::cellAt(unsigned cell) const {
    return m_table ? m_table->cellAtIndex(cell) : nullptr;
}

mk::Sprite* SpaToolShelf::cellPicture(unsigned cell) const {
    return pictureOf(cellAt(cell));
}

// Found by tag, so another child of the cell, such as the shower's spray, is not taken for the
// tool's picture.
mk::Sprite* SpaToolShelf::pictureOf(mk::TableViewCell* cell) {
    return cell ? dynamic_cast<mk::Sprite*>(cell->getChildByTag(kPictureTag)) : nullptr;
}

mk::Size SpaToolShelf::defaultCellSize() {
    return {Utils::getWidth(250), Utils::getHeight(250)};
}

mk::Size SpaToolShelf::cellSize(unsigned cell) {
    if (cell >= spa::kCellCount) return defaultCellSize();
    return {Utils::getWidth(spa::kShelf[cell].width), Utils::getHeight(spa::kShelf[cell].height)};
}

// On the tall device the window is higher than the pictures' scale: the tools
// keep to the shelf board, which scales with the width, so that a shower
// standing deep in its cell still shows above the window's bottom.
float SpaToolShelf::standingHeight(float shiftUp) {
    // For the shower, 25 - 470 gives -445 design units; where 768 units span 640 pixels, that is
    // about -371.
    return (kPictureLift + shiftUp) * Utils::getWidth(768) / 768.0f;
}

mk::TableViewCell* SpaToolShelf::makeCell(mk::TableView* table, unsigned cell) {
    mk::TableViewCell* made = mk::emptyCell(table);
    // A reused cell comes back upright, at the shelf's depth, shown.
    made->setRotation(0);
    made->setVisible(true);
    if (cell >= spa::kCellCount) {
        // An index past the shelf still gets a cell, only an empty one, so the table has something
        // to show.
        mk::log("HelloWorld: no shelf cell %u", cell);
        return made;
    }
    const spa::ShelfCell& layout = spa::kShelf[cell];
    if (mk::Sprite* picture = mk::Sprite::create(layout.picture)) {
        picture->setPosition(Utils::getWidth(10), Utils::getHeight(kPictureLift));
        picture->setAnchorPoint({0, 0});
        picture->setTag(kPictureTag);
        picture->setVisible(true);
        made->addChild(picture);
        Utils::makeMultiResolution(picture);
        // The shifts are added to the position read back after scaling. A shower on an ordinary
        // device thus stands 470 units below the usual lift of 25.
        const mk::Vec2 at = picture->getPosition();
        picture->setPosition(at.x + Utils::getWidth(layout.shiftRight),
                             Utils::isTallDevice() ? standingHeight(layout.shiftUp)
                                                   : at.y + Utils::getHeight(layout.shiftUp));
    }
    return made;
}

// The page number changes at once, while the strip takes half a second to follow; turnPage pauses
// the screen's input for longer than that. The range is not checked here: the arrow handlers keep
// the page within 1 to 4.
void SpaToolShelf::turn(int step) {
    m_page += step;
    if (!m_table) return;
    const mk::Vec2 at = m_table->getContentOffset();
    m_table->setContentOffsetInDuration(
        mk::Vec2(at.x - static_cast<float>(step) * Utils::getWidth(768), at.y), kPageScroll);
}

// Four page widths of 768 make 3072. Only the offset changes: m_page stays as it is, and hiding
// the strip is left to show().
void SpaToolShelf::jumpToFarEnd() {
    if (!m_table) return;
    const float y = m_table->getContentOffset().y;
    m_table->setContentOffset(mk::Vec2(-Utils::getWidth(3072), y), false);
}

void SpaToolShelf::sweepHome(float seconds) {
    if (!m_table) return;
    m_table->setVisible(true);
    // Scrolls to the offset of page 1 without setting m_page, so it must be called while the page
    // is still 1.
    m_table->setContentOffsetInDuration(mk::Vec2(0, m_table->getContentOffset().y), seconds);
}

void SpaToolShelf::show(bool shown) {
    if (m_table) m_table->setVisible(shown);
}
