// The make-up screen's two shelves: the tools along the bottom, paged with
// the arrows, and the variants of one category on the right.

#include "engine/base/Log.h"
#include "engine/ui/MenuItemSprite.h"
#include "makeup/makeUp.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kTempBlush = "make up/make_up_images/temp Images/temp Blushon /";
constexpr const char* kTempLips = "make up/make_up_images/temp Images/temp Lips /";

mk::Size designSize(makeup::CellSize size) {
    return {Utils::getWidth(size.width), Utils::getHeight(size.height)};
}

} // namespace

unsigned int makeUp::numberOfCellsInTableView(mk::TableView* table) {
    if (table && table == m_verticalShelf) return static_cast<unsigned>(m_verticalCount);
    return makeup::kCellCount;
}

mk::Size makeUp::cellSizeForTable(mk::TableView* table) {
    (void)table;
    return {Utils::getWidth(200), Utils::getHeight(200)};
}

mk::Size makeUp::tableCellSizeForIndex(mk::TableView* table, unsigned int idx) {
    if (table && table == m_verticalShelf) return designSize(makeup::categoryRow(m_category).size);
    return designSize(makeup::cellSize(static_cast<int>(idx)));
}

bool makeUp::hasFixedCellSize(mk::TableView* table) {
    (void)table;
    return false;
}

mk::TableViewCell* makeUp::tableCellAtIndex(mk::TableView* table, unsigned int idx) {
    mk::TableViewCell* cell = mk::emptyCell(table);
    const int i = static_cast<int>(idx);
    char file[160];
    mk::Sprite* picture = nullptr;
    if (table && table == m_verticalShelf) {
        const makeup::CategoryRow& row = makeup::categoryRow(m_category);
        if (m_category == Category::none || i >= row.cells) return cell;
        std::snprintf(file, sizeof file, row.format, m_verticalPrefix.c_str(), i + 1);
        picture = mk::Sprite::create(file);
        if (!picture) return cell;
        picture->setPosition(Utils::getWidth(10), Utils::getHeight(15));
        Utils::makeMultiResolution(picture);
        picture->setAnchorPoint({0, 0});
        cell->addChild(picture, 0, 1);
        return cell;
    }

    // A tool that is out shows its stand-in on the shelf, also when its cell
    // comes back into view.
    if (m_blushInHand && i == m_blushNumber + 4)
        std::snprintf(file, sizeof file, "%smp_temp_blushon_obj_%d.png", kTempBlush, m_blushNumber);
    else if (m_lipstickInHand && i == m_lipstickNumber + 8)
        std::snprintf(file, sizeof file, "%smp_temp_lipstick_cap_%d.png", kTempLips,
                      makeup::capOfLipstick(m_lipstickNumber));
    else if (!makeup::cellPicture(i, file, sizeof file)) {
        mk::log("makeUp: no shelf cell %u", idx);
        return cell;
    }
    picture = mk::Sprite::create(file);
    if (!picture) return cell;
    picture->setPosition(Utils::getWidth(10), Utils::getHeight(15));
    picture->setAnchorPoint({0, 0});
    cell->addChild(picture, 0, kCellPictureTag);
    Utils::makeMultiResolution(picture);
    if (makeup::isRaisedCell(i))
        picture->setPositionY(picture->getPositionY() + Utils::getHeight(45));
    if (i == makeup::kSkinToneCell) picture->setVisible(false);
    return cell;
}

void makeUp::tableCellTouched(mk::TableView* table, mk::TableViewCell* cell) {
    if (!table || table != m_verticalShelf || !cell) return;
    const int n = static_cast<int>(cell->getIdx()) + 1;
    switch (m_category) {
    case Category::eyeColour:
        chngeImageOfSprite(m_eye.get(), "make up/make_up_images/eyes/mp_o_eye_", n);
        break;
    case Category::hair:
        chngeImageOfSprite(m_hair.get(), "make up/make_up_images/hair/mp_o_hair_", n);
        break;
    case Category::eyeShade:
        changeMaskingIamgeForEyeShade(n);
        break;
    case Category::eyeliner:
        changeMaskingIamgeForEyeLiner(n);
        break;
    case Category::skinTone:
    case Category::none:
        break;
    }
}

void makeUp::openVerticalShelf(Category category) {
    if (m_verticalShelfImage) m_verticalShelfImage->setVisible(true);
    if (!m_verticalShelf) return;
    m_verticalShelf->setVisible(true);
    const makeup::CategoryRow& row = makeup::categoryRow(category);
    m_verticalPrefix = row.prefix;
    m_verticalCount = row.cells;
    m_category = category;
    m_verticalShelf->reloadData();
    m_verticalShelf->setContentOffset(
        mk::Vec2(m_verticalShelf->getContentOffset().x, Utils::getHeight(row.offsetY)));
}

namespace {

void showNode(mk::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

void makeUp::rightButtonCick(mk::Ref* sender) {
    (void)sender;
    // No paging while a tool glides home or a box bounces.
    if (!m_ready || !m_mainTouch) return;
    m_helping->playSounds("nextBackButton.mp3");
    if (m_page == makeup::kPageCount) return;
    m_toolHeld = false;
    if (m_page == 6) showNode(m_rightArrow, false);
    showNode(m_leftArrow, true);
    if (m_page == 1 || m_page == 2) {
        showNode(m_verticalShelfImage.get(), false);
        showNode(m_verticalShelf, false);
    }
    if (m_page == 6 && m_eyelinerInProgress) finishEyeLiner();
    m_ready = false;
    schedule(MK_SCHEDULE(makeUp::TimeDisplay), 0.6f);
    if (m_horizontalShelf) {
        const mk::Vec2 at = m_horizontalShelf->getContentOffset();
        m_horizontalShelf->setContentOffset(mk::Vec2(at.x - Utils::getWidth(768), at.y), true);
    }
    ++m_page;
}

void makeUp::leftButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready || !m_mainTouch || m_page == 1) return;
    m_helping->playSounds("nextBackButton.mp3");
    m_toolHeld = false;
    if (m_page == 2) {
        showNode(m_leftArrow, false);
        showNode(m_verticalShelfImage.get(), false);
        showNode(m_verticalShelf, false);
    }
    showNode(m_rightArrow, true);
    if (m_page == 6 && m_eyelinerInProgress)
        finishEyeLiner();
    else if (m_page == 7 && m_mascaraInProgress)
        finishMaskara();
    m_ready = false;
    schedule(MK_SCHEDULE(makeUp::TimeDisplay), 0.6f);
    if (m_horizontalShelf) {
        const mk::Vec2 at = m_horizontalShelf->getContentOffset();
        m_horizontalShelf->setContentOffset(mk::Vec2(at.x + Utils::getWidth(768), at.y), true);
    }
    --m_page;
}
