#include "menu/MenuTitle.h"

#include "engine/base/MotionPreference.h"
#include "engine/scene/Actions.h"
#include "shell/Utils.h"

namespace {

mk::Sprite* addPicture(mk::Node* screen, const char* file, bool fullSize, int depth, float x,
                       float y) {
    mk::Sprite* sprite = mk::Sprite::create(file);
    if (!sprite) return nullptr; // logged by the sprite
    if (fullSize)
        Utils::makeFullSize(sprite);
    else
        Utils::makeMultiResolution(sprite);
    sprite->setPosition(x, y);
    screen->addChild(sprite, depth);
    return sprite;
}

} // namespace

void MenuTitle::build(mk::Node* screen, float w, float h) {
    m_background = addPicture(screen, "main menu/main_bg_1.png", true, 0, 0.5f * w, 0.5f * h);
    m_logo = addPicture(screen, "main menu/main_logo.png", false, 1, 0.5f * w, 0.85f * h);
    // Off the right edge until she slides in.
    m_mainGirl = addPicture(screen, "main menu/main_girl.png", false, 1, 1.15f * w, 0.4f * h);
    m_glow1 = addPicture(screen, "main menu/main_glow_1.png", false, 2, 0.27f * w, 0.84f * h);
    m_glow2 = addPicture(screen, "main menu/main_glow_1.png", false, 2, 0.75f * w, 0.8f * h);
}

void MenuTitle::pulseGlows() const {
    // A player who asked for less motion gets the glints standing still.
    if (!m_glow1 || !m_glow2 || mk::motion::reduced()) return;
    m_glow2->setAnchorPoint({0.5f, 0.5f});
    auto* pulse = mk::RepeatForever::create(mk::Sequence::createWithTwoActions(
        mk::Spawn::createWithTwoActions(mk::FadeOut::create(5.0f),
                                        mk::RotateBy::create(5.0f, 359.0f)),
        mk::Spawn::createWithTwoActions(mk::FadeIn::create(5.0f),
                                        mk::RotateBy::create(5.0f, 359.0f))));
    m_glow2->runAction(pulse);
    m_glow1->runAction(pulse->clone());
}

void MenuTitle::slideInAndBeat(mk::Sprite* sprite, float w) const {
    if (m_mainGirl) {
        const mk::Vec2 at = m_mainGirl->getPosition();
        m_mainGirl->runAction(mk::MoveTo::create(1.4f, mk::Vec2(at.x - 0.35f * w, at.y)));
    }
    if (!sprite || mk::motion::reduced()) return; // no idle pulsing either
    const float s = sprite->getScale();
    sprite->runAction(mk::RepeatForever::create(mk::Sequence::createWithTwoActions(
        mk::ScaleTo::create(0.6f, s + 0.15f * s), mk::ScaleTo::create(0.7f, s))));
}
