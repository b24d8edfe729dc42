/*
 * Follows two cucumbers from the shelf to the eyes and back. A carry runs take(), layOnEye() as
 * the finger moves, then release(); a tap runs freeEye() and drop(), settle() when the fall ends,
 * and backOnShelf() later. m_eyeHolds and m_items are indexed by eye (0 or 1), while m_used is
 * indexed by cucumber number minus one, and 0 stands for no cucumber.
 */
#include "spa/SpaCucumbers.h"

#include "engine/base/Values.h"
#include "engine/scene/Actions.h"
#include "shell/helping.h"

namespace {

constexpr const char* kShelfCucumbers[2] = {"spa/spa_shelf_cucumbe_1.png",
                                            "spa/spa_shelf_cucumbe_2.png"};
constexpr float kFall = 0.7f;

} // namespace

const char* SpaCucumbers::shelfPicture(int cucumber) {
    return kShelfCucumbers[cucumber == 2 ? 1 : 0];
}

mk::Vec2 SpaCucumbers::home(int eye) const {
    // On the eyes, wherever the window's height puts the face.
    return eye == 0 ? Utils::byTheFace(0.37f, 0.484f, m_w, m_h)
                    : Utils::byTheFace(0.635f, 0.48f, m_w, m_h);
}

// The slice's box where it lies on the eye (a falling slice is elsewhere).
mk::Rect SpaCucumbers::box(int eye) const {
    mk::MenuItemSprite* slice = m_items[eye];
    if (!slice) return {};
    const mk::Size size = slice->boundingBox().size;
    const mk::Vec2 at = home(eye);
    return {at.x - size.width * 0.5f, at.y - size.height * 0.5f, size.width, size.height};
}

bool SpaCucumbers::onAnEye(int cucumber) const {
    return m_eyeHolds[0] == cucumber || m_eyeHolds[1] == cucumber;
}

// Taking does not mark the cucumber used; only laying it does, so one let go away from the eyes
// can be taken again.
void SpaCucumbers::take(int cucumber) {
    m_carrying = cucumber;
    m_laidThisCarry = false;
}

bool SpaCucumbers::layOnEye(mk::Vec2 p, helping& tests) {
    if (m_carrying == 0) return false;
    bool laid = false;
    for (int eye = 0; eye < 2; ++eye) {
        // m_laidThisCarry is tested inside the loop so that one carry fills one eye at most. With
        // cucumber 1 on eye 0 and cucumber 2 in the hand, eye 0 is skipped, and a finger over eye
        // 1 sets m_used[1] to true and m_eyeHolds[1] to 2.
        if (m_eyeHolds[eye] != 0 || m_laidThisCarry) continue;
        mk::MenuItemSprite* slice = m_items[eye];
        if (!slice) continue;
        const mk::Rect r = box(eye);
        if (!tests.ifPointsInindex(p.x, p.y, mk::Float::create(r.size.width),
                                   mk::Float::create(r.size.height), r.origin))
            continue;
        m_used[m_carrying - 1] = true;
        m_eyeHolds[eye] = m_carrying;
        // A slice still falling from this eye stops and lies here again.
        slice->stopAllActions();
        slice->setPosition(home(eye));
        slice->setVisible(true);
        m_laidThisCarry = true;
        m_lastLaid = eye;
        laid = true;
    }
    // True only for the call that laid it. m_carrying stays set until release(), so later moves of
    // the same carry come through here and return false.
    return laid;
}

const char* SpaCucumbers::release() {
    // The picture is chosen before m_carrying is cleared, as it depends on the number.
    const char* picture = m_carrying > 0 ? shelfPicture(m_carrying) : nullptr;
    m_carrying = 0;
    m_laidThisCarry = false;
    return picture;
}

int SpaCucumbers::unlay(int eye) {
    // Also covers the -1 that lastLaidEye() gives before any cucumber was laid.
    if (eye != 0 && eye != 1) return 0;
    const int cucumber = m_eyeHolds[eye];
    if (cucumber == 0) return 0;
    m_eyeHolds[eye] = 0;
    m_used[cucumber - 1] = false;
    if (mk::MenuItemSprite* slice = m_items[eye]) {
        slice->stopAllActions();
        slice->setPosition(home(eye));
        slice->setVisible(false);
    }
    return cucumber;
}

SpaCucumbers::Lying SpaCucumbers::lying() const {
    return {{m_eyeHolds[0], m_eyeHolds[1]}, {m_used[0], m_used[1]}};
}

void SpaCucumbers::lieAgain(const Lying& lying) {
    for (int eye = 0; eye < 2; ++eye) {
        m_eyeHolds[eye] = lying.eyeHolds[eye];
        // Here the index means a cucumber, not an eye: used[0] belongs to cucumber 1, whichever
        // eye it lies on.
        m_used[eye] = lying.used[eye];
        mk::MenuItemSprite* slice = m_items[eye];
        if (!slice) continue;
        slice->stopAllActions();
        slice->setPosition(home(eye));
        slice->setVisible(m_eyeHolds[eye] != 0);
    }
}

// The cucumber stays used until backOnShelf(), so it cannot be taken while its slice falls. A
// caller wanting to restore the slices must call lying() before this.
mk::MenuItemSprite* SpaCucumbers::freeEye(int eye) {
    if (m_eyeHolds[eye] == 0) return nullptr;
    m_eyeHolds[eye] = 0;
    return m_items[eye];
}

void SpaCucumbers::drop(mk::MenuItem* item, std::function<void(mk::Node*)> fallen) const {
    if (!item) return;
    if (m_menu && item->getParent() == m_menu) m_menu->reorderChild(item, 3);
    item->stopAllActions();
    // Only y changes, so the slice drops straight down to 100 below the window's bottom edge.
    item->runAction(mk::Sequence::createWithTwoActions(
        mk::MoveTo::create(kFall, mk::Vec2(item->getPositionX(), -100)),
        mk::CallFuncN::create(std::move(fallen))));
}

void SpaCucumbers::settle(mk::Node* item) {
    for (int eye = 0; eye < 2; ++eye) {
        if (item != m_items[eye] || m_eyeHolds[eye] != 0) continue;
        item->setPosition(home(eye));
        item->setVisible(false);
    }
}

bool SpaCucumbers::backOnShelf(int cucumber) {
    // Either cucumber can lie on either eye, so both are searched. One laid again since the tap
    // keeps its used mark.
    if (onAnEye(cucumber)) return false;
    m_used[cucumber - 1] = false;
    return m_carrying != cucumber; // in the hand it keeps showing its slice
}
