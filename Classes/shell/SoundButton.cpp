/*
 * Toggles the stored sound setting together with the button's pictures and the background music.
 */
#include "shell/SoundButton.h"

#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/MenuItemSprite.h"
#include "shell/helping.h"

void flipSoundButton(helping* sounds, mk::Node* menu, int tag,
                     const SoundButtonPictures& pictures) {
    auto* item = menu ? dynamic_cast<mk::MenuItemSprite*>(menu->getChildByTag(tag)) : nullptr;
    if (!item) return;
    auto& store = mk::SettingsStore::instance();
    // The target is the opposite of the stored value: stored true gives the off picture and stops
    // the music.
    const bool turnOn = !store.getBoolForKey("sound_status");
    item->setNormalImage(mk::Sprite::create(turnOn ? pictures.on : pictures.off));
    item->setSelectedImage(mk::Sprite::create(pictures.selected));
    if (turnOn) {
        if (sounds) sounds->playBackGroundSounds();
    } else {
        mk::AudioEngine::instance().stopBackgroundMusic(true);
    }
    // Can come after the music call because playBackGroundSounds does not read this setting.
    store.setBoolForKey("sound_status", turnOn);
}
