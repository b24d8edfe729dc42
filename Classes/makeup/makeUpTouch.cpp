// Tools by touch on the make-up screen: taking a tool from the shelf, rubbing
// it over the face, and sending it home when the finger lifts.

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "makeup/makeUp.h"
#include "masks/CCMask.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

bool s_stampsInOnePass = true;

constexpr const char* kBlushObj =
    "make up/make_up_images/temp Images/temp Blushon /mp_temp_blushon_obj_";
constexpr const char* kLipCap =
    "make up/make_up_images/temp Images/temp Lips /mp_temp_lipstick_cap_";

std::string numbered(const char* prefix, int n) {
    char name[200];
    std::snprintf(name, sizeof name, "%s%d.png", prefix, n);
    return name;
}

} // namespace

void makeUp::setStampsInOnePass(bool onePass) {
    s_stampsInOnePass = onePass;
}

mk::Vec2 makeUp::hitOrigin(int cell) const {
    mk::Vec2 origin = m_horizontalShelf
                          ? m_horizontalShelf->offsetFromIndex(static_cast<unsigned>(cell))
                          : mk::Vec2();
    origin.x -= static_cast<float>(m_page - 1) * Utils::getWidth(768);
    if (makeup::isRaisedCell(cell)) origin.y += Utils::getHeight(45);
    return origin;
}

bool makeUp::hits(int cell, float x, float y) const {
    const auto i = static_cast<std::size_t>(cell);
    return m_helping->ifPointsInindex(x, y, m_hitSizes[i].get(),
                                      m_hitSizes[i + makeup::kCellCount].get(), hitOrigin(cell));
}

mk::Node* makeUp::heldCell() const {
    if (m_selectedCell < 0 || !m_horizontalShelf) return nullptr;
    return m_horizontalShelf->cellAtIndex(static_cast<unsigned>(m_selectedCell));
}

void makeUp::setCellPicture(int cell, const std::string& file) {
    mk::TableViewCell* shown =
        m_horizontalShelf ? m_horizontalShelf->cellAtIndex(static_cast<unsigned>(cell)) : nullptr;
    auto* picture =
        shown ? dynamic_cast<mk::Sprite*>(shown->getChildByTag(kCellPictureTag)) : nullptr;
    if (!picture) return; // rebuilt from the screen's state when it comes into view
    mk::Texture2D* texture = mk::TextureCache::instance().addImage(file);
    if (!texture) return;
    picture->setTexture(texture);
    picture->setTextureRect(
        mk::Rect(0, 0, texture->contentSize().width, texture->contentSize().height));
}

const mk::Touch* makeUp::heldTouch(const mk::TouchSet& touches) const {
    for (const mk::Touch* touch : touches)
        if (touch && touch->getID() == m_touchId) return touch;
    return nullptr;
}

void makeUp::ccTouchesBegan(const mk::TouchSet& touches) {
    // One finger drives one tool: while one is followed, others are ignored.
    if (!m_ready || !m_mainTouch || touches.empty() || m_touchId >= 0) return;
    const mk::Touch* touch = touches.front();
    m_touchId = touch->getID();
    const mk::Vec2 at = touch->getLocation();
    touchBeganAt(at.x, at.y);
}

void makeUp::touchBeganAt(float x, float y) {
    m_prevX = static_cast<int>(std::clamp(x, 0.0f, m_w));
    m_prevY = static_cast<int>(std::clamp(y, 0.0f, m_h));
    auto firstHit = [&](int from, int to) {
        for (int cell = from; cell <= to; ++cell)
            if (hits(cell, x, y)) return cell;
        return -1;
    };
    int cell = -1;
    switch (m_page) {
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
        cell = m_page == 4 ? firstHit(makeup::kFirstLipstickCell, 16)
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
    const auto i = static_cast<std::size_t>(cell);
    m_toolHeld = true;
    m_home = m_horizontalShelf->offsetFromIndex(static_cast<unsigned>(cell));
    m_selectedCell = cell;
    m_toolSize = {m_hitSizes[i]->getValue(), m_hitSizes[i + makeup::kCellCount]->getValue()};
}

void makeUp::takeBlush(int k) {
    m_blushNumber = k;
    m_blushInHand = true;
    changeMaskingIamgeForBlushon(k + 4);
    setCellPicture(k + 4, numbered(kBlushObj, k));
    m_toolHeld = true;
    if (mk::Sprite* tool = getBlushTool(k)) {
        m_home = tool->getPosition();
        tool->setVisible(true);
        m_movingTool = tool;
    }
}

void makeUp::setLipsIamgesToMove(int lipstick, int cap, mk::Sprite* tool) {
    if (m_lipstickInHand) return;
    m_lipstickNumber = lipstick;
    m_lipstickInHand = true;
    m_toolHeld = true;
    changeMaskingIamgeForLipStick(lipstick + 8);
    setCellPicture(lipstick + 8, numbered(kLipCap, cap));
    if (tool) {
        m_home = tool->getPosition();
        tool->setVisible(true);
        m_movingTool = tool;
    }
}

void makeUp::setMsakaraIamgesToMove(int cell) {
    changeMaskingIamgeForMaskara(cell);
    m_mascaraTilt = true;
    takeCell(cell);
    rotatesprite(heldCell(), 15);
}

void makeUp::ccTouchesMoved(const mk::TouchSet& touches) {
    const mk::Touch* touch = heldTouch(touches);
    if (!touch) return;
    const mk::Vec2 at = touch->getLocation();
    // A finger outside the window paints at its edge.
    const float x = std::clamp(at.x, 0.0f, m_w);
    const float y = std::clamp(at.y, 0.0f, m_h);
    if (m_toolHeld) {
        const int n = loopIteration({x, y}, m_prevX, m_prevY);
        const float stepX = (static_cast<float>(m_prevX) - x) / static_cast<float>(n);
        const float stepY = (static_cast<float>(m_prevY) - y) / static_cast<float>(n);
        std::vector<mk::Vec2> stamps;
        stamps.reserve(static_cast<std::size_t>(n));
        float a = x, b = y;
        for (int i = 0; i < n; ++i) {
            a += stepX;
            b += stepY;
            stamps.emplace_back(a, b);
        }
        paintAlong(stamps);
    }
    m_prevX = static_cast<int>(x);
    m_prevY = static_cast<int>(y);
}

int makeUp::loopIteration(mk::Vec2 point, int previousX, int previousY) const {
    // At least one point a step, also on windows narrower than 39 points.
    const int s = std::max(1, static_cast<int>(Utils::getWidth(20)));
    const auto steps = [s](float delta) {
        return std::abs(static_cast<long>(std::trunc(delta / static_cast<float>(s))));
    };
    const long n = std::max(steps(point.x - static_cast<float>(previousX)),
                            steps(point.y - static_cast<float>(previousY)));
    return static_cast<int>(n) + 1;
}

void makeUp::paintAlong(const std::vector<mk::Vec2>& stamps) {
    // Only a cosmetic whose mask is there paints (a finished eyeliner's is gone).
    CCMask* mask = maskOf(m_active);
    if (!mask || stamps.empty()) return;
    const float tw = m_toolSize.x;
    const float th = m_toolSize.y;
    const float pageShift = static_cast<float>(m_page - 1) * Utils::getWidth(768);
    mk::Node* cell = heldCell();
    mk::Sprite* tool = m_movingTool.get();
    const mk::Size toolBox = tool ? tool->boundingBox().size : mk::Size();
    std::vector<mk::Vec2> brush;
    brush.reserve(stamps.size());
    for (const mk::Vec2& p : stamps) {
        const float a = p.x, b = p.y;
        switch (m_active) {
        case Cosmetic::mascara:
            if (cell) cell->setPosition(a - 0.75f * tw + pageShift, b - 0.5f * th);
            brush.emplace_back(a + 0.5f * tw, b + 0.5f * th - Utils::getHeight(80));
            break;
        case Cosmetic::eyeShade:
            if (m_page != 2) break;
            if (cell) cell->setPosition(a - 0.75f * tw + pageShift, b - 0.5f * th);
            brush.emplace_back(a - 0.5f * tw, b + Utils::getHeight(10));
            break;
        case Cosmetic::blush:
            if (m_page != 3) break;
            if (tool) tool->setPosition(a - 0.5f * toolBox.width, b - 0.5f * toolBox.height);
            brush.emplace_back(a, b);
            break;
        case Cosmetic::lipstick:
            if (!(b < Utils::getHeight(512))) break;
            if (tool) tool->setPosition(a - 0.5f * toolBox.width, b - 0.5f * toolBox.height);
            brush.emplace_back(a, b + 0.5f * toolBox.height - Utils::getHeight(10));
            break;
        case Cosmetic::eyeliner:
            if (cell) cell->setPosition(a - 0.75f * tw + pageShift, b - 0.5f * th);
            brush.emplace_back(a - Utils::getWidth(140), b + Utils::getHeight(50));
            break;
        case Cosmetic::none:
            break;
        }
    }
    if (s_stampsInOnePass)
        mask->reDrawMaskAt(brush);
    else
        for (const mk::Vec2& at : brush) {
            mask->maskSprite()->setPosition(at);
            mask->reDrawMask();
        }
}

void makeUp::ccTouchesEnded(const mk::TouchSet& touches) {
    if (!heldTouch(touches)) return;
    m_touchId = -1;
    touchEnded();
}

void makeUp::ccTouchesCancelled(const mk::TouchSet& touches) {
    // A cancelled touch ends like a lift: the tool goes home.
    ccTouchesEnded(touches);
}

void makeUp::touchEnded() {
    if (m_selectedCell >= 0) {
        mk::Node* cell = heldCell();
        if (m_mascaraTilt) {
            m_mascaraTilt = false;
            rotatesprite(cell, 0);
        }
        setCellToOldPoositon(cell);
        m_selectedCell = -1;
        m_prevX = m_prevY = 0;
    } else if (m_movingTool && (m_blushInHand || m_lipstickInHand)) {
        // Only a blush or lipstick that is out goes home; one already back
        // stays where it is (the home point may belong to a cell by now).
        setCellToOldPoositon(m_movingTool.get());
        m_prevX = m_prevY = 0;
    }
    m_toolHeld = false;
}

void makeUp::restoreAfter(float seconds, void (makeUp::*step)()) {
    // On the screen, not on the moving node: a cell scrolled out of view is
    // cleaned up with its actions, and the screen must get its touch back.
    runAction(mk::Sequence::createWithTwoActions(mk::DelayTime::create(seconds),
                                                 mk::CallFunc::create(this, step)));
}

void makeUp::setCellToOldPoositon(mk::Node* node) {
    m_mainTouch = false;
    float seconds = 0;
    if (node) {
        const mk::Vec2 at = node->getPosition();
        seconds = std::abs((at.x + at.y - m_home.y - m_home.x) / 1700.0f);
        node->runAction(mk::MoveTo::create(seconds, m_home));
    }
    restoreAfter(seconds, &makeUp::showOldIamgesAfterAnimation);
}

void makeUp::showOldIamgesAfterAnimation() {
    m_mainTouch = true;
    if (m_blushInHand) {
        if (mk::Sprite* tool = getBlushTool(m_blushNumber)) tool->setVisible(false);
        m_blushInHand = false;
        setCellPicture(
            m_blushNumber + 4,
            numbered("make up/hori_table_images/blushon/mp_face_shades_", m_blushNumber));
    } else if (m_lipstickInHand) {
        if (mk::Sprite* tool = getLipstickTool(m_lipstickNumber)) tool->setVisible(false);
        m_lipstickInHand = false;
        const int m = m_lipstickNumber;
        setCellPicture(
            m + 8, m <= 8
                       ? numbered("make up/hori_table_images/lipstick/mp_o_lips_", m)
                       : numbered("make up/hori_table_images/lipstick/mp_o_lips_glitter_", m - 8));
    }
}

void makeUp::bounceSprite(int cell) {
    m_mainTouch = false;
    mk::Node* node =
        m_horizontalShelf ? m_horizontalShelf->cellAtIndex(static_cast<unsigned>(cell)) : nullptr;
    if (node) {
        const mk::Vec2 at = m_horizontalShelf->offsetFromIndex(static_cast<unsigned>(cell));
        node->runAction(mk::Sequence::create(
            {mk::MoveTo::create(0.3f, mk::Vec2(at.x, at.y + Utils::getHeight(40))),
             mk::DelayTime::create(0.05f), mk::MoveTo::create(0.3f, at)}));
    }
    restoreAfter(0.65f, &makeUp::enableMainTouch);
}

void makeUp::rotatesprite(mk::Node* cell, float angle) {
    if (cell) cell->setRotation(angle);
}
