/*
 * Builds the game's menu screen and turns its input into sound changes, paging and the opening of
 * other screens. `init` reads the window size and creates the sound helper, then
 * `CreateGameScreen` lays out the title, the two buttons and the strip on top of them. Touches and
 * swipes go straight to the pages object, while the strip calls back here for its cells and for
 * taps on them. Drawing a cell and opening its screen both look up the same entry list by index,
 * so the two must agree on its order. The sound choice lives in the settings store rather than in
 * a field, and is read again whenever it is needed.
 */
#include "menu/MainMenuScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "menu/MenuPromotion.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/ScreenLifecycle.h"
#include "shell/ScreenPreparation.h"
#include "shell/ScreenTable.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <vector>

namespace {

constexpr const char* kScreenName = "Main Menu";
constexpr const char* kVolumeOn = "main menu/main_volume_on.png";
constexpr const char* kVolumeOff = "main menu/main_volume_off.png";
constexpr const char* kMoreGames = "main menu/main_more games.png";

} // namespace

mk::Scene* MainMenuScene::scene() {
    return sceneWithScreen(MainMenuScene::create());
}

MainMenuScene* MainMenuScene::create() {
    return adoptScreen(new MainMenuScene());
}

MainMenuScene::~MainMenuScene() {
    // Children may outlive the layer if someone else holds them; they must not
    // call back into it.
    m_pages.unhook();
    // The buttons target this layer by raw pointer, so the menu has to be unhooked as well as the
    // pages.
    unhookMenu(m_buttonMenu);
}

// The order matters: the layout multiplies by `m_w` and `m_h`, which are 0 until they are read
// here, and the button and cell handlers use `m_helping` without a null check.
bool MainMenuScene::init() {
    if (!mk::InputLayer::init()) return false;
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_w = win.width;
    m_h = win.height;
    setTouchEnabled(true);
    setKeypadEnabled(true);

    m_helping = helping::create();
    CreateGameScreen();

    HostBridge::sendMessage(host_message::kStartFlurry, host_message::kScreenName, kScreenName);
    HostBridge::sendMessage(host_message::kShowCharBoast);
    return true;
}

void MainMenuScene::CreateGameScreen() {
    askForPromotion(this);
    m_title.build(this, m_w, m_h);

    // Only picks the picture the button starts with; no music is started or stopped here.
    const bool soundOn = mk::SettingsStore::instance().getBoolForKey("sound_status");
    mk::Sprite* volume = mk::Sprite::create(soundOn ? kVolumeOn : kVolumeOff);
    auto* soundItem =
        mk::MenuItemSprite::create(volume, volume, this, &MainMenuScene::soundButtonLCick);
    Utils::makeMultiResolution(soundItem);
    // `soundButtonLCick` finds the item again by this tag, since no pointer to it is kept.
    soundItem->setTag(kSoundItemTag);

    auto* moreItem =
        mk::MenuItemSprite::create(mk::Sprite::create(kMoreGames), mk::Sprite::create(kMoreGames),
                                   this, &MainMenuScene::moreGamesButtonLCick);
    Utils::makeMultiResolution(moreItem);

    m_buttonMenu = mk::Menu::create(soundItem, moreItem);
    // With the menu at the origin, the item positions below are fractions of the window: at 1000 x
    // 600 the sound button lands at (200, 36) and the other at (800, 36).
    m_buttonMenu->setPosition(0, 0);
    addChild(m_buttonMenu, 1);
    soundItem->setPosition(0.2f * m_w, 0.06f * m_h);
    moreItem->setPosition(0.8f * m_w, 0.06f * m_h);

    // Hands the pages a callback into this layer, which is why the destructor unhooks them first.
    m_pages.build(this, &MainMenuScene::didSwipe, m_h);

    if (mk::Sprite* glow = m_title.glow2()) glow->setScale(0.7f);

    continueAnimation();
    if (mk::Sprite* logo = m_title.logo()) scaleAnimation(logo);
}

void MainMenuScene::continueAnimation() {
    m_title.pulseGlows();
}

void MainMenuScene::scaleAnimation(mk::Sprite* sprite) {
    m_title.slideInAndBeat(sprite, m_w);
}

// --- buttons ------------------------------------------------------------------

void MainMenuScene::soundButtonLCick(mk::Ref* sender) {
    (void)sender;
    if (!m_buttonMenu) return;
    auto* item = dynamic_cast<mk::MenuItemSprite*>(m_buttonMenu->getChildByTag(kSoundItemTag));
    // The cast gives null both for a missing child and for one of another type. Leaving before
    // anything is changed keeps picture, music and stored setting in step.
    if (!item) return;
    auto& store = mk::SettingsStore::instance();
    // The new state is the opposite of the stored one: a stored true gives false, so the off
    // picture is shown, the music stops and false is saved.
    const bool turnOn = !store.getBoolForKey("sound_status");
    const char* picture = turnOn ? kVolumeOn : kVolumeOff;
    item->setNormalImage(mk::Sprite::create(picture));
    item->setSelectedImage(mk::Sprite::create(picture));
    if (turnOn)
        m_helping->playBackGroundSounds();
    else
        mk::AudioEngine::instance().stopBackgroundMusic();
    store.setBoolForKey("sound_status", turnOn);
}

void MainMenuScene::moreGamesButtonLCick(mk::Ref* sender) {
    (void)sender;
    m_helping->playSounds("click.mp3");
    HostBridge::sendMessage(host_message::kCalMoreGame);
}

// --- paging -------------------------------------------------------------------

void MainMenuScene::ccTouchesBegan(const mk::TouchSet& touches) {
    // An empty set has no front element to read. Only x is passed on, as paging is horizontal.
    if (!touches.empty()) m_pages.touchBegan(touches.front()->getLocation().x);
}

void MainMenuScene::ccTouchesMoved(const mk::TouchSet& touches) {
    if (!touches.empty()) m_pages.touchMoved(touches.front()->getLocation().x);
}

void MainMenuScene::ccTouchesEnded(const mk::TouchSet& touches) {
    if (!touches.empty()) m_pages.touchEnded(touches.front()->getLocation().x);
}

void MainMenuScene::didSwipe(mk::Ref* sender) {
    (void)sender;
    m_pages.swiped();
}

// --- the strip of entries -----------------------------------------------------

unsigned int MainMenuScene::numberOfCellsInTableView(mk::TableView* table) {
    (void)table;
    return static_cast<unsigned>(screen_table::menuEntries().size());
}

mk::Size MainMenuScene::cellSizeForTable(mk::TableView* table) {
    (void)table;
    return {Utils::getWidth(500), Utils::getHeight(450)};
}

mk::Size MainMenuScene::tableCellSizeForIndex(mk::TableView* table, unsigned int idx) {
    (void)idx;
    // The index plays no part: each cell is as large as the next.
    return cellSizeForTable(table);
}

bool MainMenuScene::hasFixedCellSize(mk::TableView* table) {
    (void)table;
    return false;
}

mk::TableViewCell* MainMenuScene::tableCellAtIndex(mk::TableView* table, unsigned int idx) {
    mk::TableViewCell* cell = mk::emptyCell(table);
    const std::vector<const ScreenEntry*> entries = screen_table::menuEntries();
    // The index is unsigned, so one upper bound is enough: with three entries, 3 is the first one
    // refused. The caller then still gets a cell, just a blank one.
    if (idx >= entries.size()) {
        mk::log("MainMenuScene: no entry %u", idx);
        return cell;
    }
    if (mk::Sprite* picture = mk::Sprite::create(entries[idx]->menuPicture)) {
        // Anchored at its lower left corner, the picture is placed by that corner and not by its
        // centre.
        picture->setAnchorPoint({0, 0});
        picture->setPosition(Utils::getWidth(180), Utils::getHeight(25));
        cell->addChild(picture);
        Utils::makeMultiResolution(picture);
    }
    return cell;
}

void MainMenuScene::tableCellTouched(mk::TableView* table, mk::TableViewCell* cell) {
    (void)table;
    if (!cell) return;
    const unsigned idx = cell->getIdx();
    const std::vector<const ScreenEntry*> entries = screen_table::menuEntries();
    // The list is fetched afresh on each tap, so the cell's index is checked again before use.
    if (idx >= entries.size()) return;
    m_helping->playSounds("mainGameClicked.mp3");
    // The closet shows its stock figure when opened from here.
    if (entries[idx]->id == ScreenId::Closet)
        mk::SettingsStore::instance().setBoolForKey("show_save_picture_closet", false);
    HostBridge::sendMessage(host_message::kFinishFlurry, host_message::kScreenName, kScreenName);
    // Comes last, so that the closet flag is already stored when the closet opens.
    screen_table::open(entries[idx]->id);
}

// --- device keys --------------------------------------------------------------

void MainMenuScene::keyBackClicked() {
    // A screen on its way (its pictures still coming): Back calls it off.
    if (ScreenPreparation::cancelOpening()) return;
    // Closes what `init` started under the same screen name, and has to go out before the director
    // is told to end. A call that only cancels an opening skips it, because the menu stays.
    HostBridge::sendMessage(host_message::kFinishFlurry, host_message::kScreenName, kScreenName);
    mk::Director::getInstance()->end();
}

void MainMenuScene::keyMenuClicked() {
    mk::Director::getInstance()->end();
}
