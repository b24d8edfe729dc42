// Tools by touch on the make-up screen: taking a tool from the shelf, rubbing
// it over the face, and sending it home when the finger lifts. The hand
// carries the tool; the tool shelf says what a touch hits.

#include "makeup/MakeUpPictures.h"
#include "makeup/makeUp.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <algorithm>

namespace {

constexpr const char* kLipCap =
    "make up/make_up_images/temp Images/temp Lips /mp_temp_lipstick_cap_";

} // namespace

bool makeUp::hits(int cell, float x, float y) const {
    return m_tools.hits(m_helping.get(), cell, x, y);
}

mk::Node* makeUp::heldCell() const {
    return m_tools.cell(m_hand.selectedCell());
}

mk::Vec2 makeUp::inWindow(mk::Vec2 at) const {
    return {std::clamp(at.x, 0.0f, m_w), std::clamp(at.y, 0.0f, m_h)};
}

void makeUp::ccTouchesBegan(const mk::TouchSet& touches) {
    // One finger drives one tool: while one is followed, others are ignored.
    if (!m_gate.ready() || !m_gate.touchOn() || touches.empty() || m_hand.carry().held()) return;
    const mk::Touch* touch = touches.front();
    m_hand.carry().follow(touch->getID());
    const mk::Vec2 at = touch->getLocation();
    // The stroke is a step: what its rubs change is kept until the lift.
    m_undo.history().open();
    touchBeganAt(at.x, at.y);
}

void makeUp::touchBeganAt(float x, float y) {
    m_hand.carry().setLast(inWindow({x, y}));
    auto firstHit = [&](int from, int to) {
        for (int cell = from; cell <= to; ++cell)
            if (hits(cell, x, y)) return cell;
        return -1;
    };
    int cell = -1;
    switch (m_tools.page()) {
    case 1:
        if (hits(makeup::kSkinToneCell, x, y))
            openVerticalShelf(Category::skinTone);
        else if (hits(makeup::kHairCell, x, y))
            openVerticalShelf(Category::hair);
        else if (hits(makeup::kLensesCell, x, y))
            openVerticalShelf(Category::eyeColour);
        break;
    case 2:
        if (hits(makeup::kEyeShadeBoxCell, x, y)) bounceSprite(makeup::kEyeShadeBrushCell);
        if (hits(makeup::kEyeShadeBrushCell, x, y)) {
            openVerticalShelf(Category::eyeShade);
            takeCell(makeup::kEyeShadeBrushCell);
        }
        break;
    case 3:
        if ((cell = firstHit(makeup::kFirstBlushCell, makeup::kLastBlushCell)) >= 0)
            takeBlush(cell - 4);
        break;
    case 4:
    case 5:
        cell = m_tools.page() == 4 ? firstHit(makeup::kFirstLipstickCell, 16)
                                   : firstHit(17, makeup::kLastLipstickCell);
        if (cell >= 0)
            setLipsIamgesToMove(cell - 8, makeup::capOfLipstick(cell - 8),
                                getLipstickTool(cell - 8));
        break;
    case 6:
        if (hits(makeup::kEyelinerBoxCell, x, y)) {
            bounceSprite(makeup::kEyelinerBrushCell);
        } else if (hits(makeup::kEyelinerBrushCell, x, y)) {
            openVerticalShelf(Category::eyeliner);
            takeCell(makeup::kEyelinerBrushCell);
        }
        break;
    case 7:
        if ((cell = firstHit(makeup::kFirstMascaraCell, makeup::kLastMascaraCell)) >= 0)
            setMsakaraIamgesToMove(cell);
        break;
    default:
        break;
    }
}

void makeUp::takeCell(int cell) {
    m_hand.takeCell(cell, m_tools.cellOrigin(cell), m_tools.hitSize(cell));
}

void makeUp::takeBlush(int k) {
    m_hand.holdBlush(k);
    changeMaskingIamgeForBlushon(k + 4);
    m_tools.setCellPicture(k + 4, m_hand.standInPicture(k + 4));
    m_hand.takeTool(getBlushTool(k));
}

void makeUp::setLipsIamgesToMove(int lipstick, int cap, mk::Sprite* tool) {
    if (m_hand.lipstickInHand()) return;
    m_hand.holdLipstick(lipstick);
    changeMaskingIamgeForLipStick(lipstick + 8);
    m_tools.setCellPicture(lipstick + 8, makeup::numbered(kLipCap, cap));
    m_hand.takeTool(tool);
}

void makeUp::setMsakaraIamgesToMove(int cell) {
    changeMaskingIamgeForMaskara(cell);
    m_hand.tilt();
    takeCell(cell);
    rotatesprite(heldCell(), 15);
}

void makeUp::ccTouchesMoved(const mk::TouchSet& touches) {
    const mk::Touch* touch = m_hand.carry().heldTouch(touches);
    if (!touch) return;
    // A finger outside the window paints at its edge.
    const mk::Vec2 at = inWindow(touch->getLocation());
    if (m_hand.toolHeld())
        paintAlong(m_hand.carry().strokeTo(at, at));
    else
        m_hand.carry().setLast(at);
}

int makeUp::loopIteration(mk::Vec2 point, int previousX, int previousY) const {
    return ToolCarry::loopIteration(point, previousX, previousY);
}

void makeUp::paintAlong(const std::vector<mk::Vec2>& stamps) {
    // Only a cosmetic whose mask is there paints (a finished eyeliner's is
    // gone): nothing follows the finger either.
    const Cosmetic active = m_cosmetics.active();
    if (!m_cosmetics.maskOf(active) || stamps.empty()) return;
    m_cosmetics.rub(m_hand.follow(active, m_tools.page(), heldCell(), stamps));
}

void makeUp::ccTouchesEnded(const mk::TouchSet& touches) {
    if (!m_hand.carry().heldTouch(touches)) return;
    m_undo.history().close();
    m_undo.show(m_column);
    m_hand.carry().letGo();
    touchEnded();
}

void makeUp::ccTouchesCancelled(const mk::TouchSet& touches) {
    // A cancelled touch ends like a lift: the tool goes home.
    ccTouchesEnded(touches);
}

void makeUp::touchEnded() {
    if (m_hand.selectedCell() >= 0) {
        mk::Node* cell = heldCell();
        if (m_hand.untilt()) rotatesprite(cell, 0);
        setCellToOldPoositon(cell);
        m_hand.dropCell();
        m_hand.carry().forgetLast();
    } else if (m_hand.movingTool() && m_hand.blushOrLipstickOut()) {
        // Only a blush or lipstick that is out goes home; one already back
        // stays where it is (the home point may belong to a cell by now).
        setCellToOldPoositon(m_hand.movingTool());
        m_hand.carry().forgetLast();
    }
    m_hand.setToolHeld(false);
}

void makeUp::setCellToOldPoositon(mk::Node* node) {
    m_gate.setTouchOn(false);
    const float seconds = m_hand.carry().glideHome(node);
    // On the screen, not on the moving node: a cell scrolled out of view is
    // cleaned up with its actions, and the screen must get its touch back.
    runAfter(seconds, [this] { showOldIamgesAfterAnimation(); });
}

void makeUp::showOldIamgesAfterAnimation() {
    m_gate.setTouchOn(true);
    if (const int k = m_hand.putBlushBack()) {
        m_tools.setCellPicture(
            k + 4, makeup::numbered("make up/hori_table_images/blushon/mp_face_shades_", k));
    } else if (const int m = m_hand.putLipstickBack()) {
        m_tools.setCellPicture(
            m + 8, m <= 8 ? makeup::numbered("make up/hori_table_images/lipstick/mp_o_lips_", m)
                          : makeup::numbered(
                                "make up/hori_table_images/lipstick/mp_o_lips_glitter_", m - 8));
    }
}

void makeUp::bounceSprite(int cell) {
    m_gate.setTouchOn(false);
    ToolCarry::hop(m_tools.cell(cell), m_tools.cellOrigin(cell));
    runAfter(ToolCarry::kHopSeconds, [this] { enableMainTouch(); });
}

void makeUp::rotatesprite(mk::Node* cell, float angle) {
    if (cell) cell->setRotation(angle);
}
