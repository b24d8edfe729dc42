// The spa's button column and the device's Back key: the way to the other
// screens, the sound switch, starting over and saving a picture.

#include "spa/HelloWorld.h"

#include "closet/dressUp.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "makeup/makeUp.h"
#include "menu/MainMenuScene.h"
#include "shell/HostBridge.h"
#include "shell/PictureSaving.h"
#include "shell/ScreenPreparation.h"

// The goodbye of the buttons that lead away: nothing while the screen is not
// ready or already leaving.
bool HelloWorld::sayGoodbye(const char* sound) {
    if (!m_gate.mayLeave()) return false;
    m_exit.sayGoodbye();
    HostBridge::sendMessage("hideAdmob");
    m_helping->playSounds(sound);
    return true;
}

// Replaces the scene once: a second command in the same frame finds the
// screen already leaving.
bool HelloWorld::leaveFor(mk::Scene* (*makeNext)(), const char* pictures) {
    return m_exit.leaveFor(m_gate, makeNext, pictures);
}

void HelloWorld::keyBackClicked() {
    if (!m_gate.leave()) return;
    HostBridge::sendMessage("hideAdmob");
    m_exit.sayGoodbye();
    HostBridge::sendMessage("callLeadBoltDialog");
    leaveFor(&MainMenuScene::scene, nullptr);
}

void HelloWorld::backMenuButtonClick(mk::Ref* sender) {
    (void)sender;
    if (sayGoodbye("backButtonClick.mp3")) leaveFor(&MainMenuScene::scene, nullptr);
}

void HelloWorld::beautyScreenButtonClick(mk::Ref* sender) {
    (void)sender;
    if (sayGoodbye("lipstickBtnClicked.mp3"))
        leaveFor(&makeUp::scene, ScreenPreparation::kMakeUpPictures);
}

void HelloWorld::closetImageButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!sayGoodbye("hangerClicked.mp3")) return;
    mk::SettingsStore::instance().setBoolForKey("show_save_picture_closet", false);
    leaveFor(&dressUp::scene, ScreenPreparation::kClosetPictures);
}

void HelloWorld::soundButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (m_gate.ready()) m_column.flipSound(m_helping.get());
}

// Starts the spa over in a fresh scene pushed over this one, without the
// opening sweep. What this screen held goes now: its scene stays beneath,
// empty, for as long as the game runs.
void HelloWorld::resetButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!m_gate.mayLeave()) return;
    HostBridge::sendMessage("hideAdmob");
    m_helping->playSounds("replay.mp3");
    mk::SettingsStore::instance().setBoolForKey("animation_on_spa", false);
    m_exit.startAfresh(
        m_gate, this, [this] { letGoOfParts(); }, &HelloWorld::scene);
}

// Every part back to how it was before the screen was built; the nodes they
// named go with the screen's children.
void HelloWorld::letGoOfParts() {
    m_undo.history().clear();
    m_washesBefore = {};
    m_hand = {};
    m_washes = {};
    m_erasers = {};
    m_pictures = {};
    m_column.clear();
    m_shelf = {};
    m_cucumbers = {};
}

void HelloWorld::undoButtonCLick(mk::Ref* sender) {
    (void)sender;
    // Not while a finger holds a tool: its stroke is not over.
    if (!m_gate.ready() || m_hand.carry().held()) return;
    m_undo.press(m_column, m_helping.get());
}

void HelloWorld::keyUndoClicked() {
    undoButtonCLick(nullptr);
}

void HelloWorld::saveButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!m_gate.ready()) return;
    savePictureToGallery(m_helping, m_w, m_h);
}
