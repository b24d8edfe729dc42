/*
 * Offers screens two hit tests, an in-place shuffle and sound playback. The tests and the shuffle
 * log a null argument and return false or null. Effects obey the stored sound setting, while the
 * background loop starts without consulting it.
 */
#include "shell/helping.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Values.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "shell/Utils.h"

helping* helping::create() {
    return mk::create<helping>();
}

bool helping::ifPointsInindex(float x, float y, mk::Float* width, mk::Float* height,
                              mk::Vec2 origin) {
    if (!width || !height) {
        mk::log("helping: hit test without a width or height");
        return false;
    }
    // Kept in this order; the first comparison that fails decides.
    if (!(x > origin.x)) return false;
    // Both edges are exclusive, so a point exactly on the border misses.
    if (!(x < origin.x + width->getValue())) return false;
    if (!(y > origin.y)) return false;
    return y < origin.y + height->getValue();
}

bool helping::isCollide(mk::Node* sprite, float x, float y, mk::Float* width, mk::Float* height,
                        int n) {
    if (!sprite || !width || !height) {
        mk::log("helping: collision test without a sprite, width or height");
        return false;
    }
    const float w = width->getValue();
    const float h = height->getValue();
    // The vertical band uses the width conversion too.
    const float g = Utils::getWidth(static_cast<float>(n));
    // The sprite must lie in a band of thickness g ending at a and b, edges included. With x 100,
    // w 40 and g 10, p.x must be 110 to 120; with y 200 and h 30, p.y must be 250 to 260.
    const float a = (x - w * 0.5f) + w;
    const float b = (y + h) + h;
    const mk::Vec2 p = sprite->getPosition();
    if (!(p.x <= a)) return false;
    if (!(p.x >= a - g)) return false;
    if (!(p.y <= b)) return false;
    return p.y >= b - g;
}

mk::Array* helping::randomArray(mk::Array* array) {
    if (!array) {
        mk::log("helping: no array to shuffle");
        return nullptr;
    }
    for (std::size_t i = 0; i < array->count(); ++i) {
        // An empty array never enters the loop, so the remainder by zero cannot happen.
        const std::size_t j = mk::random32() % array->count();
        array->exchangeObjectAtIndex(i, j);
    }
    return array;
}

void helping::playSounds(std::string name) {
    if (!mk::SettingsStore::instance().getBoolForKey("sound_status")) return;
    mk::AudioEngine::instance().playEffect("Sounds/" + name, false);
}

void helping::playBackGroundSounds() {
    mk::AudioEngine::instance().playBackgroundMusic("Sounds/background_sound.wav", true);
}
