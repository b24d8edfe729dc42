#include "app/AppDelegate.h"

#include "app/LaunchScenes.h"
#include "app/Screens.h"
#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "promo/ShowCrossPromo.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/PictureRecovery.h"
#include "shell/PictureSaving.h"
#include "shell/ScreenTable.h"
#include "shell/helping.h"

#include <climits>
#include <utility>

namespace {

// Tag of the pop-up's deferred call on the scene it belongs to.
constexpr int kPopupTag = 0x706f70;

} // namespace

AppDelegate::AppDelegate(std::string firstScene) : m_firstScene(std::move(firstScene)) {
    HostBridge::install();
    fillScreenTable();
}

// The run ends while the bridge and the settings still work: a save under way
// is finished (or abandoned, said in the log) before they stop.
AppDelegate::~AppDelegate() {
    picture_saving::finishUnderWay("at the end of the run");
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The host has given the director its frame; there is no design
    // resolution, so window points are surface pixels.
    mk::Director* director = mk::Director::getInstance();
    auto& store = mk::SettingsStore::instance();

    store.setBoolForKey("shouldShowNotification", true);
    m_helping = helping::create();

    if (!store.getBoolForKey("isFirst")) {
        store.setBoolForKey("sound_status", true);
        store.setIntegerForKey("screen_shot_number", 1);
        store.setIntegerForKey("closet_screen_number", 1);
        store.setBoolForKey("isFirst", true);
        if (m_helping) m_helping->playBackGroundSounds();
        store.flush();
        for (const char* key : {"cp_app_name", "cp_app_url", "cp_app_promo", "cp_app_image_url",
                                "APPP_TO_SHOW_NAME", "APPP_TO_SHOW_URL", "APPP_TO_SHOW_PROMO",
                                "APPP_TO_SHOW_IMAGE_URL", "APPP_TO_SHOW_IMAGE_BUFFER"})
            store.setStringForKey(key, "");
    } else if (store.getBoolForKey("sound_status")) {
        if (m_helping) m_helping->playBackGroundSounds();
    }

    store.setBoolForKey("show_save_picture_closet", false);
    store.setBoolForKey("shouldDownloadXML", true);

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    store.setBoolForKey("from_make_up", false);
    store.setBoolForKey("animation_on_make_up", true);
    store.setBoolForKey("animation_on_spa", true);
    store.setIntegerForKey("hair_number", 1);
    store.setIntegerForKey("face_skin", 1);
    store.flush();
    // What a stopped run left half done with the pictures.
    picture_recovery::atStart();
    store.flush();

    if (!m_firstScene.empty()) {
        if (mk::Scene* scene = launchSceneNamed(m_firstScene)) {
            director->runWithScene(scene);
            return true;
        }
        mk::log("AppDelegate: the scene '%s' could not be built; the main menu opens",
                m_firstScene.c_str());
    }
    if (mk::Scene* scene = screen_table::make(ScreenId::MainMenu))
        director->runWithScene(scene);
    else
        mk::log("AppDelegate: the main menu could not be built");
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // A phone may end the game in the background without a word.
    picture_saving::finishUnderWay("on the way to the background");
    mk::Director::getInstance()->stopAnimation();
    auto& audio = mk::AudioEngine::instance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    HostBridge::sendMessageWithEmptyParams(host_message::kStopSessionIfapplicationInBackGround);
}

void AppDelegate::applicationWillEnterForeground() {
    mk::Director* director = mk::Director::getInstance();
    HostBridge::sendMessageWithEmptyParams(host_message::kRemoveNotificationBatch);
    // The call belongs to the scene running now: replaced before it comes,
    // the scene takes the pop-up with it. A return while one is pending
    // keeps that one, at its time.
    if (mk::Scene* scene = director->getRunningScene()) {
        if (!scene->getActionByTag(kPopupTag))
            if (mk::Action* call = scene->runAfter(5.0f, [] { callToScene(5.0f); }))
                call->setTag(kPopupTag);
    } else
        mk::log("AppDelegate: no scene to show the promotion on");
    director->startAnimation();
    auto& audio = mk::AudioEngine::instance();
    if (mk::SettingsStore::instance().getBoolForKey("sound_status")) audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}

void AppDelegate::callToScene(float dt) {
    (void)dt;
    mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // One pop-up at a time: a second return while one is up adds none.
    for (mk::Node* child : scene->getChildren())
        if (auto* shown = dynamic_cast<ShowCrossPromo*>(child); shown && shown->isShowing()) {
            mk::log("AppDelegate: a promotion is already up; no second one");
            return;
        }
    if (ShowCrossPromo* popup = ShowCrossPromo::create()) scene->addChild(popup, INT_MAX);
}
