/*
 * Builds the spa screen and decides when it begins to answer touches. scene() wraps a screen made
 * by create(), and init() reads the window size, hands it to the parts and lets creatScene() build
 * the shelf, face, hairs, cucumbers, towel and buttons in that order. The stored
 * "animation_on_spa" flag then picks the opening: a timed sweep of the shelf, or a start without
 * it. Either way ends with the gate ready, touches on and the right arrow shown.
 */
#include "spa/HelloWorld.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/ScreenLifecycle.h"

namespace {

// The six column buttons share x 0.1 and their y falls by 0.075 a row, from 0.71 to 0.335, so a
// button put between two of them means moving its neighbours. The arrows have no second picture
// and pass null for it.
constexpr ColumnButton<HelloWorld> kButtons[] = {
    {ButtonRole::LeftArrow, "spa/arrow_left.png", nullptr, 0.05f, 0.1f,
     &HelloWorld::leftButtonCick},
    {ButtonRole::RightArrow, "spa/arrow_right.png", nullptr, 0.9f, 0.1f,
     &HelloWorld::rightButtonCick},
    {ButtonRole::Closet, "spa/screen_buttons/spa_closet.png",
     "spa/screen_buttons/spa_closet_hover.png", 0.1f, 0.71f, &HelloWorld::closetImageButtonCLick},
    {ButtonRole::MakeUp, "spa/screen_buttons/spa_make_up.png",
     "spa/screen_buttons/spa_make_up_hower.png", 0.1f, 0.635f,
     &HelloWorld::beautyScreenButtonClick},
    {ButtonRole::Back, "spa/screen_buttons/spa_back_button.png",
     "spa/screen_buttons/spa_back_button_hover.png", 0.1f, 0.56f, &HelloWorld::backMenuButtonClick},
    {ButtonRole::Sound, "spa/screen_buttons/spa_volume.png",
     "spa/screen_buttons/spa_volume_hover.png", 0.1f, 0.485f, &HelloWorld::soundButtonCLick},
    {ButtonRole::Redo, "spa/screen_buttons/spa_redo.png", "spa/screen_buttons/spa_redo_hover.png",
     0.1f, 0.41f, &HelloWorld::resetButtonCLick},
    {ButtonRole::Save, "spa/screen_buttons/spa_print.png", "spa/screen_buttons/spa_print_hover.png",
     0.1f, 0.335f, &HelloWorld::saveButtonCLick},
};

constexpr ColumnLook kLook{
    "spa/screen_buttons/spa_frame.png",
    0.1f,
    0.53f,
    26,
    26,
    "spa/screen_buttons/spa_volume_mute.png",
    true, // the arrows show once the screen is ready
};

} // namespace

std::span<const ColumnButton<HelloWorld>> HelloWorld::buttonTable() {
    return kButtons;
}

mk::Scene* HelloWorld::scene() {
    return sceneWithScreen(HelloWorld::create());
}

HelloWorld* HelloWorld::create() {
    return adoptScreen(new HelloWorld());
}

HelloWorld::~HelloWorld() {
    // Children may outlive the screen if someone else holds them; none may
    // call back into it.
    unhookTable(m_shelf.table());
    m_column.unhook();
    unhookMenu(m_cucumbers.menu());
}

bool HelloWorld::init() {
    if (!mk::InputLayer::init()) return false;
    m_pictures.makeFaceLayer(this);
    HostBridge::sendMessage(host_message::kCallAdmobIntersitial);
    m_shelf.makeHitSizes();
    m_helping = helping::create();
    // The window size has to be known before the attach() calls and creatScene(), which pass it on
    // to the parts; until here m_w and m_h are 0.
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_w = win.width;
    m_h = win.height;
    m_washes.attach(this, m_w, m_h);
    m_erasers.attach(this, m_w, m_h);
    // The screen hears touches from the start; the ready flag and the touch
    // gate decide what they do.
    setTouchEnabled(true);
    creatScene();
    HostBridge::sendMessage(host_message::kCallAdmob);
    return true;
}

void HelloWorld::creatScene() {
    m_shelf.build(this, this, this, m_w, m_h);
    setKeypadEnabled(true);
    m_pictures.buildFace(this, m_w, m_h);
    createEyeBrowImages();
    m_pictures.buildTowelAndShelf(this, m_w, m_h);
    createButtonsOnScreens();

    auto& store = mk::SettingsStore::instance();
    if (store.getBoolForKey("animation_on_spa")) {
        // Sent only when the sweep plays. Redo's record has no kFinishFlurry, and the fresh spa it
        // opens skips this start too.
        HostBridge::sendMessage(host_message::kStartFlurry, host_message::kScreenName,
                                m_exit.screenName());
        m_shelf.show(false);
        initialAnimation();
        m_gate.setTouchOn(false);
    } else {
        m_gate.setReady(true);
        m_gate.setTouchOn(true);
        m_shelf.show(true);
        // Skipping lasts for one visit: Redo stores false, the fresh screen lands here and stores
        // true again, and the next spa opens with the sweep.
        store.setBoolForKey("animation_on_spa", true);
        m_column.showRightArrow(true);
    }
}

void HelloWorld::createEyeBrowImages() {
    m_pictures.buildHairs(this, m_w, m_h);
    m_cucumbers.build(this, &HelloWorld::setCucumberToOldPosition, m_w, m_h);
}

void HelloWorld::createButtonsOnScreens() {
    m_column.build(this, kLook, buttonTable());
}

// --- the opening sweep ----------------------------------------------------------

void HelloWorld::initialAnimation() {
    m_gate.setTouchOn(false);
    m_shelf.jumpToFarEnd();
    runAfter(0, [this] { reverseInitialAnimation(); });
}

void HelloWorld::reverseInitialAnimation() {
    if (!m_shelf.table()) return;
    m_shelf.sweepHome(2.5f);
    // The 3 seconds outlast the 2.5 given to the sweep, so touches stay off until the shelf has
    // come to rest. Change the two together.
    runAfter(3, [this] { enableTouchOfScreen(); });
}

// The sweep's counterpart to the last steps of creatScene()'s other branch; what one switches on,
// the other must too.
void HelloWorld::enableTouchOfScreen() {
    m_gate.setReady(true);
    m_gate.setTouchOn(true);
    m_column.showRightArrow(true);
}

// Opens the touch gate alone, leaving the ready flag and the arrow as they are, unlike
// enableTouchOfScreen().
void HelloWorld::enableMainTouch() {
    m_gate.setTouchOn(true);
}
