// The make-up screen's two shelves: the tools along the bottom, paged with
// the arrows, and the variants of one category on the right. The screen is
// the data source and delegate of both; each answer comes from the shelf
// the table belongs to.

#include "makeup/makeUp.h"
#include "shell/Utils.h"
#include "shell/helping.h"

namespace {

// Commands are off for this long after a page turn.
constexpr float kPagingPause = 0.6f;

} // namespace

unsigned int makeUp::numberOfCellsInTableView(mk::TableView* table) {
    if (m_variants.owns(table)) return m_variants.cellCount();
    return m_tools.cellCount();
}

mk::Size makeUp::cellSizeForTable(mk::TableView* table) {
    (void)table;
    return {Utils::getWidth(200), Utils::getHeight(200)};
}

mk::Size makeUp::tableCellSizeForIndex(mk::TableView* table, unsigned int idx) {
    if (m_variants.owns(table)) return m_variants.cellSize();
    return m_tools.cellSize(idx);
}

bool makeUp::hasFixedCellSize(mk::TableView* table) {
    (void)table;
    return false;
}

mk::TableViewCell* makeUp::tableCellAtIndex(mk::TableView* table, unsigned int idx) {
    if (m_variants.owns(table)) return m_variants.cellAt(table, idx);
    // A tool that is out shows its stand-in on the shelf, also when its cell
    // comes back into view.
    return m_tools.cellAt(table, idx, m_hand.standInPicture(static_cast<int>(idx)));
}

void makeUp::tableCellTouched(mk::TableView* table, mk::TableViewCell* cell) {
    if (!m_variants.owns(table) || !cell) return;
    const int n = static_cast<int>(cell->getIdx()) + 1;
    switch (m_variants.category()) {
    case Category::eyeColour:
        chngeImageOfSprite(m_face.eye(), "make up/make_up_images/eyes/mp_o_eye_", n);
        break;
    case Category::hair:
        chngeImageOfSprite(m_face.hair(), "make up/make_up_images/hair/mp_o_hair_", n);
        break;
    case Category::eyeShade:
        changeMaskingIamgeForEyeShade(n);
        break;
    case Category::eyeliner:
        changeMaskingIamgeForEyeLiner(n);
        break;
    case Category::skinTone:
        chooseSkinTone(n);
        break;
    case Category::none:
        break;
    }
}

void makeUp::openVerticalShelf(Category category) {
    m_variants.open(category);
}

void makeUp::rightButtonCick(mk::Ref* sender) {
    (void)sender;
    // No paging while a tool glides home or a box bounces.
    if (!m_gate.ready() || !m_gate.touchOn()) return;
    m_helping->playSounds("nextBackButton.mp3");
    const int page = m_tools.page();
    if (page == makeup::kPageCount) return;
    m_hand.setToolHeld(false);
    if (page == 6) m_column.showRightArrow(false);
    m_column.showLeftArrow(true);
    if (page == 1 || page == 2) m_variants.hide();
    if (page == 6 && m_cosmetics.eyelinerInProgress()) finishEyeLiner();
    m_gate.pauseAfterPaging(this, kPagingPause, [this] { TimeDisplay(kPagingPause); });
    m_tools.turnPage(+1);
}

void makeUp::leftButtonCick(mk::Ref* sender) {
    (void)sender;
    const int page = m_tools.page();
    if (!m_gate.ready() || !m_gate.touchOn() || page == 1) return;
    m_helping->playSounds("nextBackButton.mp3");
    m_hand.setToolHeld(false);
    if (page == 2) {
        m_column.showLeftArrow(false);
        m_variants.hide();
    }
    m_column.showRightArrow(true);
    if (page == 6 && m_cosmetics.eyelinerInProgress())
        finishEyeLiner();
    else if (page == 7 && m_cosmetics.mascaraInProgress())
        finishMaskara();
    m_gate.pauseAfterPaging(this, kPagingPause, [this] { TimeDisplay(kPagingPause); });
    m_tools.turnPage(-1);
}
