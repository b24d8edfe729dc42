// The cucumber slices of page 3: carried from the shelf onto an eye, and
// knocked off both eyes by a tap on either.

#include "spa/HelloWorld.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "shell/helping.h"

namespace {

constexpr const char* kSlice = "spa/spa_cucumbe.png";
constexpr const char* kShelfCucumbers[2] = {"spa/spa_shelf_cucumbe_1.png",
                                            "spa/spa_shelf_cucumbe_2.png"};
constexpr float kFall = 0.7f;
constexpr float kBackOnShelf = 1.0f;

} // namespace

mk::Vec2 HelloWorld::eyeHome(int eye) const {
    return eye == 0 ? mk::Vec2(0.37f * m_w, 0.484f * m_h) : mk::Vec2(0.635f * m_w, 0.48f * m_h);
}

// The slice's box where it lies on the eye (a falling slice is elsewhere).
mk::Rect HelloWorld::eyeRect(int eye) const {
    mk::MenuItemSprite* item = m_eyeCucumbers[eye];
    if (!item) return {};
    const mk::Size size = item->boundingBox().size;
    const mk::Vec2 home = eyeHome(eye);
    return {home.x - size.width * 0.5f, home.y - size.height * 0.5f, size.width, size.height};
}

bool HelloWorld::cucumberOnAnEye(int cucumber) const {
    return m_eyeHolds[0] == cucumber || m_eyeHolds[1] == cucumber;
}

bool HelloWorld::takeCucumber(unsigned cell, mk::Vec2 p) {
    const int k = cell == spa::kCucumberCells[0] ? 1 : 2;
    if (m_cucumberUsed[k - 1] || !touchesCell(cell, p)) return false;
    mk::TableViewCell* picked = cellAt(cell);
    if (!picked) return false;
    m_rubbing = false;
    m_tool = spa::Tool::Cucumber;
    m_carryingCucumber = k;
    m_placedThisCarry = false;
    takeCell(cell);
    changeImageOfCucumber(picked, kSlice);
    return true;
}

void HelloWorld::layCucumberOnEye(mk::Vec2 p) {
    if (m_carryingCucumber == 0) return;
    for (int eye = 0; eye < 2; ++eye) {
        if (m_eyeHolds[eye] != 0 || m_placedThisCarry) continue;
        mk::MenuItemSprite* item = m_eyeCucumbers[eye];
        if (!item) continue;
        const mk::Rect box = eyeRect(eye);
        if (!m_helping->ifPointsInindex(p.x, p.y, mk::Float::create(box.size.width),
                                        mk::Float::create(box.size.height), box.origin))
            continue;
        m_cucumberUsed[m_carryingCucumber - 1] = true;
        m_eyeHolds[eye] = m_carryingCucumber;
        // A slice still falling from this eye stops and lies here again.
        item->stopAllActions();
        item->setPosition(eyeHome(eye));
        item->setVisible(true);
        if (m_carried) m_carried->setVisible(false);
        m_placedThisCarry = true;
    }
}

void HelloWorld::releaseCucumber() {
    if (m_carried && m_carryingCucumber > 0)
        changeImageOfCucumber(m_carried, kShelfCucumbers[m_carryingCucumber - 1]);
    m_carryingCucumber = 0;
    m_placedThisCarry = false;
}

void HelloWorld::setCucumberToOldPosition(mk::Ref* sender) {
    (void)sender;
    afterOnScreen(kBackOnShelf, &HelloWorld::showBelowCucmberImage);
    dropEye(0);
    dropEye(1);
}

void HelloWorld::dropEye(int eye) {
    if (m_eyeHolds[eye] == 0) return;
    m_eyeHolds[eye] = 0;
    dropTopCucumber(m_eyeCucumbers[eye]);
}

void HelloWorld::dropTopCucumber(mk::MenuItem* item) {
    if (!item) return;
    if (m_cucumberMenu && item->getParent() == m_cucumberMenu)
        m_cucumberMenu->reorderChild(item, 3);
    item->stopAllActions();
    item->runAction(mk::Sequence::createWithTwoActions(
        mk::MoveTo::create(kFall, mk::Vec2(item->getPositionX(), -100)),
        mk::CallFuncN::create([this](mk::Node* fallen) { aftetanuimation(fallen); })));
}

// The slice that fell goes back to its eye, hidden, unless a new one lies there.
void HelloWorld::aftetanuimation(mk::Node* item) {
    for (int eye = 0; eye < 2; ++eye) {
        if (item != m_eyeCucumbers[eye] || m_eyeHolds[eye] != 0) continue;
        item->setPosition(eyeHome(eye));
        item->setVisible(false);
    }
}

// A second after a tap the cucumbers that fell are back on the shelf; one that
// lies on an eye again stays there, and stays used.
void HelloWorld::showBelowCucmberImage() {
    for (int k = 1; k <= 2; ++k) {
        if (cucumberOnAnEye(k)) continue;
        m_cucumberUsed[k - 1] = false;
        if (m_carryingCucumber == k) continue; // in the hand, showing its slice
        mk::TableViewCell* cell = cellAt(spa::kCucumberCells[k - 1]);
        if (!cell) continue; // paged away: rebuilt on the shelf when it comes back
        cell->setVisible(true);
        changeImageOfCucumber(cell, kShelfCucumbers[k - 1]);
    }
}

void HelloWorld::changeImageOfCucumber(mk::TableViewCell* cell, const char* picture) {
    if (!cell) return;
    auto* sprite = dynamic_cast<mk::Sprite*>(cell->getChildByTag(kCellPictureTag));
    mk::Texture2D* texture = mk::TextureCache::instance().addImage(picture);
    if (sprite && texture) sprite->setTexture(texture);
}

void HelloWorld::resetCucumbers() {
    m_cucumberUsed[0] = m_cucumberUsed[1] = false;
    dropEye(0);
    dropEye(1);
}
