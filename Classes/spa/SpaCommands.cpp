// The spa's button column and the device's Back key: the way to the other
// screens, the sound switch, starting over and saving a picture.

#include "spa/HelloWorld.h"

#include "closet/dressUp.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "makeup/makeUp.h"
#include "menu/MainMenuScene.h"
#include "shell/HostBridge.h"
#include "shell/PictureSaving.h"
#include "shell/SoundButton.h"
#include "shell/helping.h"

namespace {

constexpr const char* kScreenName = "Spa  Screen";

} // namespace

// The goodbye of the buttons that lead away: nothing while the screen is not
// ready or already leaving.
bool HelloWorld::sayGoodbye(const char* sound) {
    if (!m_ready || m_leaving) return false;
    HostBridge::sendMessage("finishFlurry", "screenName", kScreenName);
    HostBridge::sendMessage("hideAdmob");
    m_helping->playSounds(sound);
    return true;
}

// Replaces the scene once: a second command in the same frame finds the
// screen already leaving.
bool HelloWorld::leaveFor(mk::Scene* next) {
    if (!next) return false;
    m_leaving = true;
    mk::Director::getInstance()->replaceScene(mk::TransitionFade::create(1.0f, next));
    return true;
}

void HelloWorld::keyBackClicked() {
    if (m_leaving) return;
    m_leaving = true;
    HostBridge::sendMessage("hideAdmob");
    HostBridge::sendMessage("finishFlurry", "screenName", kScreenName);
    HostBridge::sendMessage("callLeadBoltDialog");
    leaveFor(MainMenuScene::scene());
}

void HelloWorld::backMenuButtonClick(mk::Ref* sender) {
    (void)sender;
    if (sayGoodbye("backButtonClick.mp3")) leaveFor(MainMenuScene::scene());
}

void HelloWorld::beautyScreenButtonClick(mk::Ref* sender) {
    (void)sender;
    if (sayGoodbye("lipstickBtnClicked.mp3")) leaveFor(makeUp::scene());
}

void HelloWorld::closetImageButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!sayGoodbye("hangerClicked.mp3")) return;
    mk::SettingsStore::instance().setBoolForKey("show_save_picture_closet", false);
    leaveFor(dressUp::scene());
}

void HelloWorld::soundButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready) return;
    flipSoundButton(m_helping.get(), m_buttonMenu, kSoundItemTag,
                    {"spa/screen_buttons/spa_volume.png", "spa/screen_buttons/spa_volume_mute.png",
                     "spa/screen_buttons/spa_volume_hover.png"});
}

// Starts the spa over in a fresh scene pushed over this one. What this screen
// held goes now: its scene stays beneath, empty, for as long as the game runs.
void HelloWorld::resetButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready || m_leaving) return;
    m_leaving = true;
    HostBridge::sendMessage("hideAdmob");
    m_helping->playSounds("replay.mp3");
    releaseHeld();
    stopAllActions();
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    m_faceLayer = nullptr;
    m_shelf = nullptr;
    m_buttonMenu = m_cucumberMenu = nullptr;
    m_leftArrow = m_rightArrow = nullptr;
    m_eyeCucumbers[0] = m_eyeCucumbers[1] = nullptr;
    m_dirtyFace = m_pimples = m_blackheads = m_towel = m_shelfPicture = nullptr;
    for (mk::Sprite*& hair : m_hairs)
        hair = nullptr;
    m_washCompositor = nullptr;
    m_pimpleCompositor = m_blackheadCompositor = nullptr;
    m_ready = false;
    mk::SettingsStore::instance().setBoolForKey("animation_on_spa", false);
    if (mk::Scene* fresh = HelloWorld::scene()) mk::Director::getInstance()->pushScene(fresh);
}

void HelloWorld::saveButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready) return;
    savePictureToGallery(m_helping, m_w, m_h);
}
