/*
 * Makes the two blemish erasers and rubs them. make() pairs a picture of spots with a brush in a
 * compositor on the screen, and each rub() moves that brush and draws it once more, first saving
 * the touched pixels if a history was given.
 */
#include "spa/SpaErasers.h"

#include "engine/base/Log.h"
#include "shell/UndoHistory.h"
#include "shell/Utils.h"
#include "spa/SpaShownArea.h"

void SpaErasers::attach(mk::Node* screen, float w, float h) {
    m_screen = screen;
    m_w = w;
    m_h = h;
}

// Needs attach() first. Ask made() before calling: a second call for the same kind would put
// another compositor on the screen and forget the first.
bool SpaErasers::make(Kind kind, const char* picture) {
    if (!m_screen) return false;
    mk::Sprite* brush = mk::Sprite::create("bar.png");
    mk::Sprite* spots = mk::Sprite::create(picture);
    if (!brush || !spots) return false; // logged by the sprite
    Utils::makeMultiResolution(brush);
    Utils::makeMultiResolution(spots);
    spots->setPosition(0.5f * m_w, 0.4f * m_h);
    CCMaskSpa* compositor = CCMaskSpa::createMaskForObject(spots, brush);
    if (!compositor) {
        mk::log("HelloWorld: no target for \"%s\"; they stay as they are", picture);
        return false;
    }
    m_erasers[kind].picture = spots;
    m_screen->addChild(compositor, 2);
    compositor->mask();
    compositor->setMask(brush);
    compositor->setObject(spots);
    compositor->maskWithoutClear();
    spots->setVisible(false);
    // Away from its picture the eraser's target is clear.
    spa::showOnly(compositor->getMaskedObject(),
                  spa::coveredPixels(spa::paintedBox(spots), m_w, m_h));
    m_erasers[kind].compositor = compositor;
    return true;
}

void SpaErasers::rub(Kind kind, mk::Vec2 at) {
    CCMaskSpa* compositor = m_erasers[kind].compositor;
    if (!compositor || !compositor->maskSprite()) return;
    compositor->maskSprite()->setPosition(at);
    // The brush is moved first because its box picks the pixels to keep, and they are kept before
    // the redraw changes them.
    if (m_history)
        m_history->keepAlpha(compositor->target(),
                             UndoHistory::pixelsOf(spa::coveredPixels(
                                 compositor->maskSprite()->boundingBox(), m_w, m_h)));
    compositor->reDrawMask();
}
