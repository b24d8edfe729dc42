#include "spa/SpaWashes.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "shell/UndoHistory.h"
#include "shell/Utils.h"
#include "spa/SpaShownArea.h"

#include <algorithm>

namespace {
bool s_foldsEarlierWashes = true;
} // namespace

void SpaWashes::setFoldsEarlierWashes(bool fold) {
    s_foldsEarlierWashes = fold;
}

bool SpaWashes::foldsEarlierWashes() {
    return s_foldsEarlierWashes;
}

void SpaWashes::attach(mk::Node* screen, float w, float h) {
    m_screen = screen;
    m_w = w;
    m_h = h;
}

bool SpaWashes::setUp(mk::Layer* faceLayer, const char* picture, bool bigBrush) {
    if (!faceLayer || !m_screen) return false;
    if (m_picture && m_picture->getParent() == faceLayer) faceLayer->removeChild(m_picture, true);
    m_picture.reset();
    mk::Sprite* brush = mk::Sprite::create(bigBrush ? "big_bar.png" : "bar.png");
    // What the page's earlier washes show goes under the new one.
    if (m_madeOnPage && m_compositor) fold(m_compositor, faceLayer);
    mk::Sprite* wash = mk::Sprite::create(picture);
    if (!brush || !wash) return false; // logged by the sprite
    Utils::makeMultiResolution(brush);
    Utils::makeMultiResolution(wash);
    wash->setPosition(0.5f * m_w, 0.4f * m_h);
    faceLayer->addChild(wash, 0);
    // The face layer hides under the folded picture of the earlier washes,
    // which covers it whole; it shows itself for the captures.
    faceLayer->setVisible(true);
    CCMask* compositor = CCMask::createMaskForObject(faceLayer, brush);
    struct HideCovered {
        mk::Layer* layer;
        const SpaWashes& washes;
        ~HideCovered() { layer->setVisible(!washes.m_earlier); }
    } hideCovered{faceLayer, *this};
    if (!compositor) {
        mk::log("HelloWorld: no target for the wash \"%s\"; that wash is skipped", picture);
        faceLayer->removeChild(wash, true);
        return false;
    }
    m_picture = wash;
    m_screen->addChild(compositor, 1);
    compositor->mask();
    compositor->setMask(brush);
    compositor->setObject(wash);
    compositor->maskWithoutClear();
    wash->setVisible(false);
    m_compositor = compositor;
    ++m_serial;
    m_madeOnPage = true;
    m_area = {};
    showArea(brush->boundingBox());
    return true;
}

void SpaWashes::rub(mk::Vec2 at) {
    if (!m_compositor || !m_compositor->maskSprite()) return;
    m_compositor->maskSprite()->setPosition(at);
    if (m_history)
        m_history->keepAlpha(m_compositor->target(),
                             UndoHistory::pixelsOf(spa::coveredPixels(
                                 m_compositor->maskSprite()->boundingBox(), m_w, m_h)));
    m_compositor->reDrawMask();
    showArea(m_compositor->maskSprite()->boundingBox());
}

// Where nothing was rubbed the wash shows the scene behind it unchanged.
void SpaWashes::showArea(const mk::Rect& brushBox) {
    if (!m_compositor) return;
    const mk::Rect grown = spa::unite(m_area, spa::coveredPixels(brushBox, m_w, m_h));
    if (grown == m_area) return;
    m_area = grown;
    spa::showOnly(m_compositor->getMaskedObject(), m_area);
}

// The folded picture is opaque and shown just as the screen showed the face
// layer with the washes over it; the compositors and their targets go.
void SpaWashes::fold(CCMask* compositor, mk::Layer* faceLayer) {
    if (!compositor) return;
    if (m_compositor == compositor) m_compositor = nullptr;
    m_unfolded.emplace_back(compositor);
    if (!foldsEarlierWashes() || !m_screen) return;
    if (!m_earlier) {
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
        if (faceLayer) faceLayer->visit();
        folded->end();
        m_screen->addChild(folded, 1);
        m_earlier = folded;
    }
    // The strokes of the washes folded now are taken back in the folded picture.
    if (m_history)
        for (const auto& earlier : m_unfolded)
            // It shows only what it rubbed, all of it among the kept tiles.
            m_history->carry(earlier->target(), m_earlier.get(),
                             [&](const mk::PixelRect&) { earlier->visit(); });
    m_earlier->begin();
    for (const auto& earlier : m_unfolded)
        earlier->visit();
    m_earlier->end();
    for (const auto& earlier : m_unfolded)
        if (earlier->getParent()) earlier->removeFromParentAndCleanup(true);
    m_unfolded.clear();
}

SpaWashes::Saved SpaWashes::save() const {
    Saved s;
    s.serial = m_compositor ? m_serial : 0;
    s.compositor = m_compositor;
    s.picture = m_picture;
    s.area = m_area;
    s.unfolded = m_unfolded;
    return s;
}

bool SpaWashes::changedSince(Saved& before) const {
    const std::uint64_t now = m_compositor ? m_serial : 0;
    if (before.serial == now) {
        if (before.area == m_area) return false;
        // Only what it shows grew: the wash itself stays as it is.
        before.compositor.reset();
        before.picture.reset();
        before.unfolded.clear();
        return true;
    }
    if (before.compositor && !before.compositor->getParent()) {
        before.compositor.reset();
        before.picture.reset();
    }
    return true;
}

bool SpaWashes::restore(const Saved& s, mk::Layer* faceLayer) {
    if (!m_screen) return false;
    const std::uint64_t now = m_compositor ? m_serial : 0;
    if (s.serial == now) {
        if (m_compositor) {
            m_area = s.area;
            spa::showOnly(m_compositor->getMaskedObject(), m_area);
        }
        return m_compositor != nullptr;
    }
    // The wash set up since goes, and its picture.
    if (m_compositor && m_compositor->getParent()) m_compositor->removeFromParentAndCleanup(true);
    if (m_picture && m_picture != s.picture && m_picture->getParent())
        m_picture->removeFromParentAndCleanup(true);
    m_compositor = nullptr;
    m_picture.reset();
    m_area = {};
    if (s.compositor && s.compositor->getParent()) {
        // Not folded (folding is off): the newest again.
        m_compositor = s.compositor.get();
        m_picture = s.picture;
        if (m_picture && !m_picture->getParent() && faceLayer)
            faceLayer->addChild(m_picture.get(), 0);
        m_area = s.area;
        m_unfolded = s.unfolded;
        m_serial = s.serial;
        spa::showOnly(m_compositor->getMaskedObject(), m_area);
    }
    if (faceLayer) faceLayer->setVisible(!m_earlier);
    return m_compositor != nullptr;
}

void SpaWashes::clear() {
    if (m_picture && m_picture->getParent()) m_picture->removeFromParentAndCleanup(true);
    m_picture.reset();
    if (m_compositor && m_compositor->getParent()) m_compositor->removeFromParentAndCleanup(true);
    m_compositor = nullptr;
    for (const auto& earlier : m_unfolded)
        if (earlier->getParent()) earlier->removeFromParentAndCleanup(true);
    m_unfolded.clear();
    if (m_earlier && m_earlier->getParent()) m_earlier->removeFromParentAndCleanup(true);
    m_earlier.reset();
    m_madeOnPage = false;
}
