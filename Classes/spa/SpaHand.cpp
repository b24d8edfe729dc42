/*
 * Carries one shelf cell at a time with the finger and works out where the tool's working end
 * falls. A carry begins with take, place then moves the cell, and putDown clears the state. The
 * offsets depend on the current tool and on the shelf's hit sizes, so the tool has to be set
 * before place, brushAt or strokeOffset is called.
 */
#include "spa/SpaHand.h"

#include "engine/ui/ParticleSystemQuad.h"
#include "shell/Utils.h"
#include "spa/SpaToolShelf.h"

using spa::Tool;

namespace {

constexpr int kTweezersDepth = 126;

// The design offsets of the carried tools are worked out in double precision.
float offset(float at, double factor, float length) {
    // With at 300, factor 1.3 and length 100 the result is 170; a factor above 1 shifts by more
    // than the full length.
    return static_cast<float>(static_cast<double>(at) - factor * static_cast<double>(length));
}

} // namespace

// True only when the id changes. Since putDown leaves the id alone, taking the same tool up again
// continues its treatment.
bool SpaHand::startTreatment(int id) {
    if (m_treatment == id) return false;
    m_treatment = id;
    return true;
}

void SpaHand::take(mk::TableViewCell* cell, unsigned index, mk::Vec2 home) {
    m_cell = cell;
    m_index = static_cast<int>(index);
    m_carry.setHome(home);
}

// On a tall device 1536 wide the spray sits at 0.0925 * 1024 * 2 = 189.44, whatever the window's
// height.
void SpaHand::attachSpray(float w, float h) {
    if (!m_cell) return;
    m_spray = true;
    mk::ParticleSystemQuad* spray = mk::ParticleSystemQuad::create("spa/shower.plist");
    if (!spray) return; // logged by the particle system
    // At the shower's head: on the tall device the picture keeps to the
    // width's scale (see the tool shelf), and so does its water.
    spray->setPosition(0.1391f * w,
                       Utils::isTallDevice() ? 0.0925f * 1024 * (w / 768) : 0.0925f * h);
    spray->setTag(kSprayTag);
    m_cell->addChild(spray, -1);
}

mk::Vec2 SpaHand::strokeOffset(const SpaToolShelf& shelf) const {
    switch (m_tool) {
    case Tool::FacialBrush:
        // Right by the full hit width and down by half the height: an 80 by 40 tool gives (80,
        // -20).
        return {shelf.hitWidth(8), -shelf.hitHeight(8) * 0.5f};
    case Tool::CreamBrush:
        return {shelf.hitWidth(3), -shelf.hitHeight(3) * 0.5f};
    case Tool::PimpleCatcher:
        return {shelf.hitWidth(12), -shelf.hitHeight(12) * 0.5f};
    default:
        return {0, 0};
    }
}

void SpaHand::place(mk::Vec2 q, const SpaToolShelf& shelf) {
    // An index of -1 means no cell and would become a huge number in the unsigned casts below.
    if (!m_cell || m_index < 0) return;
    // The page shift applies to the cell's position alone; brushAt works from q.x without it.
    const float x = q.x + shelf.pageShift();
    const float w = shelf.hitWidth(static_cast<unsigned>(m_index));
    const float h = shelf.hitHeight(static_cast<unsigned>(m_index));
    switch (m_tool) {
    case Tool::CreamBrush:
        m_cell->setPosition(offset(x, 1.3, shelf.hitWidth(3)), q.y + Utils::getHeight(10));
        return;
    case Tool::FacialBrush:
        // The facial brush goes by the sizes of the blue cream jar beside it.
        m_cell->setPosition(offset(x, 1.3, shelf.hitWidth(8)), q.y + Utils::getHeight(100));
        return;
    case Tool::PimpleCatcher:
        m_cell->setPosition(offset(x, 1.9, shelf.hitWidth(12)), q.y + Utils::getHeight(0));
        return;
    case Tool::Tweezers:
        m_cell->setPosition(x, q.y - h);
        // Reordered only when the depth differs, so repeated moves do not repeat the work.
        if (m_cell->getZOrder() != kTweezersDepth && m_cell->getParent())
            m_cell->getParent()->reorderChild(m_cell.get(), kTweezersDepth);
        return;
    case Tool::Shower:
        m_cell->setPosition(x - w * 0.5f, q.y - h * 0.5f + Utils::getHeight(300));
        return;
    default:
        // Other tools are offset by half their size: 60 by 40 at (200, 300) goes to (170, 280).
        m_cell->setPosition(x - w * 0.5f, q.y - h * 0.5f);
        return;
    }
}

mk::Vec2 SpaHand::brushAt(mk::Vec2 q, const SpaToolShelf& shelf) const {
    switch (m_tool) {
    case Tool::FacialBrush:
        return {offset(q.x, 0.3, shelf.hitWidth(8)), q.y + Utils::getHeight(211)};
    case Tool::PimpleCatcher:
        return {offset(q.x, 1.87, shelf.hitWidth(12)), q.y + Utils::getHeight(110)};
    case Tool::CreamBrush:
        return {offset(q.x, 0.3, shelf.hitWidth(3)), q.y + Utils::getHeight(100)};
    default:
        return q;
    }
}

void SpaHand::backHomeAtOnce() {
    if (!m_cell) return;
    // A glide still running would otherwise pull the cell away from home again.
    m_cell->stopAllActions();
    m_cell->setPosition(m_carry.home());
    m_cell->setVisible(true);
}

void SpaHand::putDown() {
    // The spray and the tilt are undone while the cell and tool are still known; the resets below
    // forget both.
    if (m_cell) {
        if (m_spray) m_cell->removeChildByTag(kSprayTag, true);
        if (m_tool == Tool::Tweezers) m_cell->setRotation(0);
    }
    m_spray = false;
    m_rubbing = false;
    m_tool = Tool::None;
    m_cell.reset();
    m_index = -1;
    m_carry.letGo();
    m_carry.forgetLast();
}
