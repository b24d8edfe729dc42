// The spa's button column and the device's Back key: the way to the other
// screens, the sound switch, starting over and saving a picture.

#include "spa/HelloWorld.h"

#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "shell/HostMessages.h"

// The spa hides its banner on every way out, before its goodbye only on the
// Back key.
const CommandRecord<HelloWorld>& HelloWorld::commandRecord() {
    using namespace host_message;
    static constexpr WayOut<HelloWorld> kWays[] = {
        {Command::BackKey,
         ScreenId::MainMenu,
         nullptr,
         {kHideAdmob, kFinishFlurry, kCallLeadBoltDialog}},
        {Command::Back, ScreenId::MainMenu, "backButtonClick.mp3", {kFinishFlurry, kHideAdmob}},
        {Command::ToMakeUp,
         ScreenId::MakeUp,
         "lipstickBtnClicked.mp3",
         {kFinishFlurry, kHideAdmob}},
        {Command::ToCloset,
         ScreenId::Closet,
         "hangerClicked.mp3",
         {kFinishFlurry, kHideAdmob},
         &HelloWorld::closetWithoutFace},
        // A fresh spa pushed over this one, without the opening sweep.
        {Command::Redo,
         ScreenId::Spa,
         "replay.mp3",
         {kHideAdmob},
         &HelloWorld::withoutOpeningSweep},
    };
    static constexpr CommandRecord<HelloWorld> kRecord{kWays, &HelloWorld::letGoOfParts,
                                                       &HelloWorld::scene};
    return kRecord;
}

void HelloWorld::command(Command c) {
    runCommand(*this, commandRecord(), {this, m_gate, m_exit, m_column, m_helping.get(), m_w, m_h},
               c);
}

// The closet shows its stock figure when reached from here.
void HelloWorld::closetWithoutFace() {
    mk::SettingsStore::instance().setBoolForKey("show_save_picture_closet", false);
}

void HelloWorld::withoutOpeningSweep() {
    mk::SettingsStore::instance().setBoolForKey("animation_on_spa", false);
}

void HelloWorld::keyBackClicked() {
    command(Command::BackKey);
}

void HelloWorld::backMenuButtonClick(mk::Ref* sender) {
    (void)sender;
    command(Command::Back);
}

void HelloWorld::beautyScreenButtonClick(mk::Ref* sender) {
    (void)sender;
    command(Command::ToMakeUp);
}

void HelloWorld::closetImageButtonCLick(mk::Ref* sender) {
    (void)sender;
    command(Command::ToCloset);
}

void HelloWorld::soundButtonCLick(mk::Ref* sender) {
    (void)sender;
    command(Command::Sound);
}

// What this screen held goes at once; its scene stays beneath the fresh one,
// empty, for as long as the game runs.
void HelloWorld::resetButtonCLick(mk::Ref* sender) {
    (void)sender;
    command(Command::Redo);
}

// Every part back to how it was before the screen was built; the nodes they
// named go with the screen's children.
void HelloWorld::letGoOfParts() {
    m_hand = {};
    m_washes = {};
    m_erasers = {};
    m_pictures = {};
    m_column.clear();
    m_shelf = {};
    m_cucumbers = {};
}

void HelloWorld::saveButtonCLick(mk::Ref* sender) {
    (void)sender;
    command(Command::Save);
}
