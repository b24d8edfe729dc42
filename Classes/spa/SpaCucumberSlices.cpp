// The cucumber slices of page 3 as the screen plays them: a cucumber taken
// from the shelf, a tap on a slice dropping both, and the cucumbers back on
// the shelf a second later.

#include "spa/HelloWorld.h"

#include "engine/render/TextureCache.h"

namespace {
constexpr float kBackOnShelf = 1.0f;
} // namespace

bool HelloWorld::takeCucumber(unsigned cell, mk::Vec2 p) {
    const int k = cell == spa::kCucumberCells[0] ? 1 : 2;
    if (m_cucumbers.used(k) || !m_shelf.touches(cell, p, *m_helping)) return false;
    mk::TableViewCell* picked = m_shelf.cellAt(cell);
    if (!picked) return false;
    m_hand.setRubbing(false);
    m_hand.setTool(spa::Tool::Cucumber);
    m_cucumbers.take(k);
    takeCell(cell);
    changeImageOfCucumber(picked, SpaCucumbers::kSlice);
    return true;
}

void HelloWorld::setCucumberToOldPosition(mk::Ref* sender) {
    (void)sender;
    // The slices dropped are a step: taken back, they lie on the eyes again
    // and their cucumbers stay off the shelf.
    UndoHistory& history = m_undo.history();
    history.close();
    history.record([this, lying = m_cucumbers.lying()] {
        m_cucumbers.lieAgain(lying);
        for (int eye = 0; eye < 2; ++eye) {
            const int k = lying.eyeHolds[eye];
            if (k == 0) continue;
            if (mk::TableViewCell* cell = m_shelf.cellAt(spa::kCucumberCells[k - 1]))
                cell->setVisible(false);
        }
    });
    m_undo.show(m_column);
    runAfter(kBackOnShelf, [this] { showBelowCucmberImage(); });
    dropSlices();
}

// Both slices fall, whichever one was tapped.
void HelloWorld::dropSlices() {
    for (int eye = 0; eye < 2; ++eye)
        if (mk::MenuItemSprite* slice = m_cucumbers.freeEye(eye)) dropTopCucumber(slice);
}

void HelloWorld::dropTopCucumber(mk::MenuItem* item) {
    m_cucumbers.drop(item, [this](mk::Node* fallen) { aftetanuimation(fallen); });
}

void HelloWorld::aftetanuimation(mk::Node* item) {
    m_cucumbers.settle(item);
}

// A second after a tap the cucumbers that fell are back on the shelf; one that
// lies on an eye again stays there, and stays used.
void HelloWorld::showBelowCucmberImage() {
    for (int k = 1; k <= 2; ++k) {
        if (!m_cucumbers.backOnShelf(k)) continue;
        mk::TableViewCell* cell = m_shelf.cellAt(spa::kCucumberCells[k - 1]);
        if (!cell) continue; // paged away: rebuilt on the shelf when it comes back
        cell->setVisible(true);
        changeImageOfCucumber(cell, SpaCucumbers::shelfPicture(k));
    }
}

void HelloWorld::changeImageOfCucumber(mk::TableViewCell* cell, const char* picture) {
    mk::Sprite* sprite = SpaToolShelf::pictureOf(cell);
    mk::Texture2D* texture = cell ? mk::TextureCache::instance().addImage(picture) : nullptr;
    if (sprite && texture) sprite->setTexture(texture);
}
