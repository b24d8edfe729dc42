// The spa's gameplay: taking a tool from the shelf, carrying it over the face,
// rubbing washes on and blemishes off, plucking hairs, letting go, and what a
// page change clears.

#include "spa/HelloWorld.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/ParticleSystemQuad.h"
#include "masks/CCMask.h"
#include "masks/CCMaskSpa.h"
#include "shell/Utils.h"
#include "shell/helping.h"
#include "spa/SpaShownArea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using spa::Tool;

namespace {

constexpr int kHairFallTag = 0x5fa11;
constexpr float kHairFall = 5.0f;
constexpr int kTweezersDepth = 126;

// The design offsets of the carried tools are worked out in double precision.
float offset(float at, double factor, float length) {
    return static_cast<float>(static_cast<double>(at) - factor * static_cast<double>(length));
}

} // namespace

mk::Touch* HelloWorld::heldTouch(const mk::TouchSet& touches) const {
    if (m_touchId < 0) return nullptr;
    for (mk::Touch* touch : touches)
        if (touch && touch->getID() == m_touchId) return touch;
    return nullptr;
}

// --- touch began: taking a tool ---------------------------------------------------

void HelloWorld::ccTouchesBegan(const mk::TouchSet& touches) {
    // One finger, one tool: while a tool is held every other finger is ignored.
    if (!m_ready || !m_touchOn || m_touchId >= 0 || touches.empty()) return;
    mk::Touch* touch = touches.front();
    const mk::Vec2 p = touch->getLocation();
    if (takeTool(p)) m_touchId = touch->getID();
    m_lastX = static_cast<int>(p.x);
    m_lastY = static_cast<int>(p.y);
}

bool HelloWorld::takeTool(mk::Vec2 p) {
    if (m_page < 1 || m_page > spa::kPageCount) return false;
    int hop = -1;
    for (int index : spa::kPageCells[m_page - 1]) {
        if (index < 0) break;
        const auto cell = static_cast<unsigned>(index);
        const spa::ShelfCell& layout = spa::kShelf[cell];
        if (layout.tool == Tool::Cucumber) {
            if (takeCucumber(cell, p)) return true;
            continue;
        }
        if (!touchesCell(cell, p)) continue;
        if (layout.tool == Tool::None) {
            // A jar: its tool hops, unless this touch takes a tool after all.
            if (hop < 0) hop = layout.hops;
            continue;
        }
        if (!cellAt(cell)) {
            mk::log("HelloWorld: shelf cell %u is not in view; nothing taken", cell);
            continue;
        }
        m_tool = layout.tool;
        switch (layout.tool) {
        case Tool::Soap:
            m_rubbing = true;
            washWith(spa::kFoamPicture, spa::kSoapId);
            takeCell(cell);
            break;
        case Tool::Shower:
            takeCell(cell);
            washWith(spa::kCleanFacePicture, spa::showerId(m_page));
            attachSpray();
            m_rubbing = true;
            break;
        case Tool::CreamBrush:
            m_rubbing = true;
            takeCell(cell);
            washWith(spa::kCreamPicture, spa::kCreamId);
            break;
        case Tool::FacialBrush:
            m_rubbing = true;
            takeCell(cell);
            washWith(spa::kFacialPicture, spa::kFacialId);
            break;
        case Tool::Tweezers:
            rotatesprite(cellAt(cell), -55);
            takeCell(cell);
            m_rubbing = false;
            break;
        case Tool::PimpleCatcher:
        case Tool::BlackheadRemover: {
            const bool pimples = layout.tool == Tool::PimpleCatcher;
            const int id = pimples ? spa::kPimplesId : spa::kBlackheadsId;
            m_rubbing = true;
            if (m_treatment != id) {
                m_treatment = id;
                if (pimples)
                    changeToPimpleImage(spa::kPimplesPicture);
                else
                    changeToBlackHeadImage(spa::kBlackheadsPicture);
            }
            takeCell(cell);
            break;
        }
        case Tool::None:
        case Tool::Cucumber:
            break;
        }
        return true;
    }
    if (hop >= 0) bounceSprite(cellAt(static_cast<unsigned>(hop)));
    return false;
}

void HelloWorld::takeCell(unsigned cell) {
    m_carried = cellAt(cell);
    m_carriedIndex = static_cast<int>(cell);
    m_home = m_shelf ? m_shelf->offsetFromIndex(cell) : mk::Vec2();
}

void HelloWorld::washWith(const char* picture, int id) {
    if (m_treatment == id) return;
    m_treatment = id;
    washFaceFunction(picture);
}

void HelloWorld::attachSpray() {
    if (!m_carried) return;
    m_spray = true;
    mk::ParticleSystemQuad* spray = mk::ParticleSystemQuad::create("spa/shower.plist");
    if (!spray) return; // logged by the particle system
    spray->setPosition(0.1391f * m_w, 0.0925f * m_h);
    spray->setTag(kSprayTag);
    m_carried->addChild(spray, -1);
}

// --- touch moved: carrying and rubbing ------------------------------------------------

int HelloWorld::loopIteration(mk::Vec2 point, int lastX, int lastY) const {
    // At least one point apart, however narrow the window.
    const float d = static_cast<float>(std::max(1, static_cast<int>(Utils::getWidth(20))));
    const int nx = std::abs(static_cast<int>((point.x - static_cast<float>(lastX)) / d)) + 1;
    const int ny = std::abs(static_cast<int>((point.y - static_cast<float>(lastY)) / d)) + 1;
    return nx > ny ? nx : ny;
}

void HelloWorld::ccTouchesMoved(const mk::TouchSet& touches) {
    mk::Touch* touch = heldTouch(touches);
    if (!touch || !m_carried) return;
    const mk::Vec2 p = touch->getLocation();
    if (p.y >= Utils::getHeight(840)) return;
    const int n = loopIteration(p, m_lastX, m_lastY);
    const mk::Vec2 step((static_cast<float>(m_lastX) - p.x) / static_cast<float>(n),
                        (static_cast<float>(m_lastY) - p.y) / static_cast<float>(n));
    mk::Vec2 q = p;
    switch (m_tool) {
    case Tool::FacialBrush:
        q = q + mk::Vec2(hitWidth(8), -hitHeight(8) * 0.5f);
        break;
    case Tool::CreamBrush:
        q = q + mk::Vec2(hitWidth(3), -hitHeight(3) * 0.5f);
        break;
    case Tool::PimpleCatcher:
        q = q + mk::Vec2(hitWidth(12), -hitHeight(12) * 0.5f);
        break;
    default:
        break;
    }
    for (int i = 0; i < n && m_carried; ++i) {
        q = q + step;
        placeCarriedTool(q, p);
        if (m_rubbing) rubAt(q);
    }
    m_lastX = static_cast<int>(p.x);
    m_lastY = static_cast<int>(p.y);
}

void HelloWorld::placeCarriedTool(mk::Vec2 q, mk::Vec2 finger) {
    if (!m_carried || m_carriedIndex < 0) return;
    const float x = q.x + pageShift();
    const float w = hitWidth(static_cast<unsigned>(m_carriedIndex));
    const float h = hitHeight(static_cast<unsigned>(m_carriedIndex));
    switch (m_tool) {
    case Tool::CreamBrush:
        m_carried->setPosition(offset(x, 1.3, hitWidth(3)), q.y + Utils::getHeight(10));
        return;
    case Tool::FacialBrush:
        // The facial brush goes by the sizes of the blue cream jar beside it.
        m_carried->setPosition(offset(x, 1.3, hitWidth(8)), q.y + Utils::getHeight(100));
        return;
    case Tool::PimpleCatcher:
        m_carried->setPosition(offset(x, 1.9, hitWidth(12)), q.y + Utils::getHeight(0));
        return;
    case Tool::Tweezers:
        m_carried->setPosition(x, q.y - h);
        if (m_carried->getZOrder() != kTweezersDepth && m_carried->getParent())
            m_carried->getParent()->reorderChild(m_carried, kTweezersDepth);
        catchHair();
        return;
    case Tool::Cucumber:
        layCucumberOnEye(finger);
        break;
    case Tool::Shower:
        m_carried->setPosition(x - w * 0.5f, q.y - h * 0.5f + Utils::getHeight(300));
        return;
    default:
        break;
    }
    m_carried->setPosition(x - w * 0.5f, q.y - h * 0.5f);
}

void HelloWorld::rubAt(mk::Vec2 q) {
    const auto rub = [this](auto* compositor, mk::Vec2 at) {
        if (!compositor || !compositor->maskSprite()) return;
        compositor->maskSprite()->setPosition(at);
        compositor->reDrawMask();
        if (static_cast<mk::Node*>(compositor) == m_washCompositor)
            showWashArea(compositor->maskSprite()->boundingBox());
    };
    switch (m_tool) {
    case Tool::FacialBrush:
        rub(m_washCompositor, mk::Vec2(offset(q.x, 0.3, hitWidth(8)), q.y + Utils::getHeight(211)));
        break;
    case Tool::PimpleCatcher:
        rub(m_pimpleCompositor,
            mk::Vec2(offset(q.x, 1.87, hitWidth(12)), q.y + Utils::getHeight(110)));
        break;
    case Tool::BlackheadRemover:
        rub(m_blackheadCompositor, q);
        break;
    case Tool::CreamBrush:
        rub(m_washCompositor, mk::Vec2(offset(q.x, 0.3, hitWidth(3)), q.y + Utils::getHeight(100)));
        break;
    default:
        rub(m_washCompositor, q);
        break;
    }
}

// --- the tweezers ---------------------------------------------------------------------

void HelloWorld::catchHair() {
    if (!m_carried || !m_hitSizes) return;
    auto* w = dynamic_cast<mk::Float*>(m_hitSizes->objectAtIndex(spa::kTweezersCell));
    auto* h =
        dynamic_cast<mk::Float*>(m_hitSizes->objectAtIndex(spa::kTweezersCell + spa::kCellCount));
    if (!w || !h) return;
    const float a = m_carried->getPositionX() - pageShift();
    const float b = m_carried->getPositionY();
    // At least one point, however narrow the window.
    const int k = std::max(1, static_cast<int>(Utils::getWidth(30)));
    for (mk::Sprite* hair : m_hairs) {
        if (hair && m_helping->isCollide(hair, a, b, w, h, k)) {
            moveDownSprite(hair, 0);
            return; // one hair a step
        }
    }
}

void HelloWorld::moveDownSprite(mk::Sprite* hair, float unused) {
    (void)unused;
    if (!hair) return;
    changeImageOfSprite(cellPicture(spa::kTweezersCell), "spa/spa_tweezer_close.png");
    // Caught again while falling: it falls anew from where it is.
    hair->stopActionByTag(kHairFallTag);
    mk::Action* fall = mk::MoveTo::create(kHairFall, mk::Vec2(hair->getPositionX(), 0));
    fall->setTag(kHairFallTag);
    hair->runAction(fall);
}

void HelloWorld::changeImageOfSprite(mk::Sprite* sprite, const char* picture) {
    if (sprite) {
        if (mk::Texture2D* texture = mk::TextureCache::instance().addImage(picture))
            sprite->setTexture(texture);
    }
    schedule(MK_SCHEDULE(HelloWorld::changeImageOfSpriteToOldState), 0.4f);
}

void HelloWorld::changeImageOfSpriteToOldState(float elapsed) {
    (void)elapsed;
    mk::Sprite* picture = cellPicture(spa::kTweezersCell);
    if (!picture) return;
    if (mk::Texture2D* texture = mk::TextureCache::instance().addImage(spa::kShelf[11].picture))
        picture->setTexture(texture);
}

// --- touch ended: letting go ------------------------------------------------------------

void HelloWorld::ccTouchesEnded(const mk::TouchSet& touches) {
    if (heldTouch(touches)) letGoOfTool();
}

void HelloWorld::ccTouchesCancelled(const mk::TouchSet& touches) {
    if (heldTouch(touches)) letGoOfTool();
}

void HelloWorld::letGoOfTool() {
    m_rubbing = false;
    if (m_carried) setCellToOldPoositon(m_carried);
    putToolDown();
}

// A page change ends any carry at once: the tool is back in its place, the
// finger that held it takes nothing more.
void HelloWorld::endCarry() {
    if (m_carried) {
        m_carried->stopAllActions();
        m_carried->setPosition(m_home);
        m_carried->setVisible(true);
    }
    putToolDown();
}

// What holding the tool changed on its cell and in the screen goes back.
void HelloWorld::putToolDown() {
    if (m_carried) {
        if (m_spray) m_carried->removeChildByTag(kSprayTag, true);
        if (m_tool == Tool::Tweezers)
            rotatesprite(m_carried, 0);
        else if (m_tool == Tool::Cucumber)
            releaseCucumber();
    }
    m_spray = false;
    m_rubbing = false;
    m_tool = Tool::None;
    m_carried.reset();
    m_carriedIndex = -1;
    m_touchId = -1;
    m_lastX = 0;
    m_lastY = 0;
}

// --- washes ---------------------------------------------------------------------------

void HelloWorld::washFaceFunction(const char* picture) {
    m_rubbing = true;
    if (!m_faceLayer) return;
    if (m_washPicture && m_washPicture->getParent() == m_faceLayer)
        m_faceLayer->removeChild(m_washPicture, true);
    m_washPicture.reset();
    mk::Sprite* brush = mk::Sprite::create(m_tool == Tool::Shower ? "big_bar.png" : "bar.png");
    // What the page's earlier washes show goes under the new one.
    if (m_washMadeOnPage && m_washCompositor) getLastMaksedImage(m_washCompositor, m_faceLayer);
    mk::Sprite* wash = mk::Sprite::create(picture);
    if (!brush || !wash) {
        m_treatment = 0;
        return; // logged by the sprite
    }
    Utils::makeMultiResolution(brush);
    Utils::makeMultiResolution(wash);
    wash->setPosition(0.5f * m_w, 0.4f * m_h);
    m_faceLayer->addChild(wash, 0);
    // The face layer hides under the folded picture of the earlier washes,
    // which covers it whole; it shows itself for the captures.
    m_faceLayer->setVisible(true);
    CCMask* compositor = CCMask::createMaskForObject(m_faceLayer, brush);
    struct HideCovered {
        HelloWorld& screen;
        ~HideCovered() { screen.m_faceLayer->setVisible(!screen.m_earlierWashes); }
    } hideCovered{*this};
    if (!compositor) {
        mk::log("HelloWorld: no target for the wash \"%s\"; that wash is skipped", picture);
        m_faceLayer->removeChild(wash, true);
        m_treatment = 0; // the next touch of the tool tries again
        return;
    }
    m_washPicture = wash;
    addChild(compositor, 1);
    compositor->mask();
    compositor->setMask(brush);
    compositor->setObject(wash);
    compositor->maskWithoutClear();
    wash->setVisible(false);
    m_washCompositor = compositor;
    m_washMadeOnPage = true;
    m_washArea = {};
    showWashArea(brush->boundingBox());
}

mk::Rect HelloWorld::coveredPixels(const mk::Rect& box) const {
    const int margin = 2 + static_cast<int>(std::ceil(m_w / 768.0f));
    return spa::pixelsCovering(box, static_cast<int>(m_w), static_cast<int>(m_h), margin);
}

// Where nothing was rubbed the wash shows the scene behind it unchanged.
void HelloWorld::showWashArea(const mk::Rect& brushBox) {
    if (!m_washCompositor) return;
    const mk::Rect grown = spa::unite(m_washArea, coveredPixels(brushBox));
    if (grown == m_washArea) return;
    m_washArea = grown;
    spa::showOnly(m_washCompositor->getMaskedObject(), m_washArea);
}

// Folds `compositor` (and any earlier ones still standing) into one opaque
// picture of the face layer with them over it, shown just as the screen showed
// them; the compositors and their targets go.
void HelloWorld::getLastMaksedImage(CCMask* compositor, mk::Layer* layer) {
    if (!compositor) return;
    if (m_washCompositor == compositor) m_washCompositor = nullptr;
    m_unfolded.emplace_back(compositor);
    if (!foldsEarlierWashes()) return;
    if (!m_earlierWashes) {
        mk::RenderTexture* folded =
            mk::RenderTexture::create(static_cast<int>(m_w), static_cast<int>(m_h));
        if (!folded) {
            mk::log("HelloWorld: no target to fold the earlier washes into; they stay as they are");
            return;
        }
        folded->setPosition(0.5f * m_w, 0.5f * m_h);
        // Copied as is: the picture is what the window showed.
        folded->getSprite()->setBlendFunc({GL_ONE, GL_ZERO});
        folded->beginWithClear(0, 0, 0, 1);
        if (layer) layer->visit();
        folded->end();
        addChild(folded, 1);
        m_earlierWashes = folded;
    }
    m_earlierWashes->begin();
    for (const auto& earlier : m_unfolded)
        earlier->visit();
    m_earlierWashes->end();
    for (const auto& earlier : m_unfolded)
        if (earlier->getParent()) earlier->removeFromParentAndCleanup(true);
    m_unfolded.clear();
}

CCMaskSpa* HelloWorld::makeEraser(const char* picture, mk::Sprite* blemishes,
                                  mk::RefPtr<mk::Sprite>& kept) {
    mk::Sprite* brush = mk::Sprite::create("bar.png");
    mk::Sprite* spots = mk::Sprite::create(picture);
    if (!brush || !spots) return nullptr;
    Utils::makeMultiResolution(brush);
    Utils::makeMultiResolution(spots);
    spots->setPosition(0.5f * m_w, 0.4f * m_h);
    CCMaskSpa* compositor = CCMaskSpa::createMaskForObject(spots, brush);
    if (!compositor) {
        mk::log("HelloWorld: no target for \"%s\"; they stay as they are", picture);
        return nullptr;
    }
    if (blemishes && blemishes->getParent()) blemishes->removeFromParentAndCleanup(true);
    kept = spots;
    addChild(compositor, 2);
    compositor->mask();
    compositor->setMask(brush);
    compositor->setObject(spots);
    compositor->maskWithoutClear();
    spots->setVisible(false);
    // Away from its picture the eraser's target is clear.
    spa::showOnly(compositor->getMaskedObject(), coveredPixels(spa::paintedBox(spots)));
    return compositor;
}

void HelloWorld::changeToPimpleImage(const char* picture) {
    m_rubbing = true;
    if (m_pimpleCompositor) return; // made once a screen
    if ((m_pimpleCompositor = makeEraser(picture, m_pimples, m_pimplePicture))) m_pimples = nullptr;
}

void HelloWorld::changeToBlackHeadImage(const char* picture) {
    m_rubbing = true;
    if (m_blackheadCompositor) return;
    if ((m_blackheadCompositor = makeEraser(picture, m_blackheads, m_blackheadPicture)))
        m_blackheads = nullptr;
}

// --- leaving a page -----------------------------------------------------------------

// Takes every wash of the page off the screen and lets its targets go.
void HelloWorld::releaseWashes() {
    if (m_washPicture && m_washPicture->getParent())
        m_washPicture->removeFromParentAndCleanup(true);
    m_washPicture.reset();
    if (m_washCompositor && m_washCompositor->getParent())
        m_washCompositor->removeFromParentAndCleanup(true);
    m_washCompositor = nullptr;
    for (const auto& earlier : m_unfolded)
        if (earlier->getParent()) earlier->removeFromParentAndCleanup(true);
    m_unfolded.clear();
    if (m_earlierWashes && m_earlierWashes->getParent())
        m_earlierWashes->removeFromParentAndCleanup(true);
    m_earlierWashes.reset();
    m_washMadeOnPage = false;
}

void HelloWorld::resetFaceLayer() {
    releaseWashes();
    if (!m_faceLayer) return;
    m_faceLayer->setVisible(true);
    m_faceLayer->removeAllChildrenWithCleanup(true);
    m_dirtyFace = nullptr;
    if (m_background) m_faceLayer->addChild(m_background, 0);
    if (m_face) m_faceLayer->addChild(m_face, 0);
}

void HelloWorld::leavePageGoingRight() {
    endCarry();
    m_treatment = 0;
    if (m_page == 1 && m_dirtyFace) {
        m_dirtyFace->removeFromParentAndCleanup(true);
        m_dirtyFace = nullptr;
    }
    resetFaceLayer();
    if (m_page == 3) resetCucumbers();
}

void HelloWorld::leavePageGoingLeft() {
    endCarry();
    if (m_page == 2) resetFaceLayer();
    if (m_page == 3) {
        resetCucumbers();
        resetFaceLayer();
    }
    m_treatment = 0;
}
