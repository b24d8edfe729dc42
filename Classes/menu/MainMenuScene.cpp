#include "menu/MainMenuScene.h"

#include "engine/base/Log.h"
#include "engine/base/MotionPreference.h"
#include "engine/input/SwipeGestureRecognizer.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "promo/DetailForCrossPromotion.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/ScreenLifecycle.h"
#include "shell/ScreenTable.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <vector>

namespace {

constexpr const char* kScreenName = "Main Menu";
constexpr const char* kVolumeOn = "main menu/main_volume_on.png";
constexpr const char* kVolumeOff = "main menu/main_volume_off.png";
constexpr const char* kMoreGames = "main menu/main_more games.png";

// Feed clients live for the rest of the run, one per main menu built.
std::vector<mk::RefPtr<DetailForCrossPromotion>>& feedClients() {
    static std::vector<mk::RefPtr<DetailForCrossPromotion>> clients;
    return clients;
}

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
    unhookTable(m_table);
    if (m_swipe) m_swipe->setTarget(std::function<void(mk::Swipe*)>());
    unhookMenu(m_buttonMenu);
}

bool MainMenuScene::init() {
    if (!mk::InputLayer::init()) return false;
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_w = win.width;
    m_h = win.height;
    setTouchEnabled(true);
    setKeypadEnabled(true);

    m_pageNumber = 1;
    m_helping = helping::create();
    CreateGameScreen();

    HostBridge::sendMessage(host_message::kStartFlurry, host_message::kScreenName, kScreenName);
    HostBridge::sendMessage(host_message::kShowCharBoast);
    return true;
}

mk::Sprite* MainMenuScene::addPicture(const char* file, bool fullSize, int depth, float x,
                                      float y) {
    mk::Sprite* sprite = mk::Sprite::create(file);
    if (!sprite) return nullptr; // logged by the sprite
    if (fullSize)
        Utils::makeFullSize(sprite);
    else
        Utils::makeMultiResolution(sprite);
    sprite->setPosition(x, y);
    addChild(sprite, depth);
    return sprite;
}

void MainMenuScene::CreateGameScreen() {
    if (DetailForCrossPromotion* client = DetailForCrossPromotion::create()) {
        feedClients().push_back(client);
        client->callForInformation(this);
    }

    m_background = addPicture("main menu/main_bg_1.png", true, 0, 0.5f * m_w, 0.5f * m_h);
    m_logo = addPicture("main menu/main_logo.png", false, 1, 0.5f * m_w, 0.85f * m_h);
    // Off the right edge until she slides in.
    m_mainGirl = addPicture("main menu/main_girl.png", false, 1, 1.15f * m_w, 0.4f * m_h);
    m_glow1 = addPicture("main menu/main_glow_1.png", false, 2, 0.27f * m_w, 0.84f * m_h);
    m_glow2 = addPicture("main menu/main_glow_1.png", false, 2, 0.75f * m_w, 0.8f * m_h);

    const bool soundOn = mk::SettingsStore::instance().getBoolForKey("sound_status");
    mk::Sprite* volume = mk::Sprite::create(soundOn ? kVolumeOn : kVolumeOff);
    auto* soundItem =
        mk::MenuItemSprite::create(volume, volume, this, &MainMenuScene::soundButtonLCick);
    Utils::makeMultiResolution(soundItem);
    soundItem->setTag(kSoundItemTag);

    auto* moreItem =
        mk::MenuItemSprite::create(mk::Sprite::create(kMoreGames), mk::Sprite::create(kMoreGames),
                                   this, &MainMenuScene::moreGamesButtonLCick);
    Utils::makeMultiResolution(moreItem);

    m_buttonMenu = mk::Menu::create(soundItem, moreItem);
    m_buttonMenu->setPosition(0, 0);
    addChild(m_buttonMenu, 1);
    soundItem->setPosition(0.2f * m_w, 0.06f * m_h);
    moreItem->setPosition(0.8f * m_w, 0.06f * m_h);

    m_swipe = mk::SwipeGestureRecognizer::create();
    m_swipe->setTarget(this, &MainMenuScene::didSwipe);
    m_swipe->setDirection(mk::SwipeGestureRecognizer::DirectionLeft |
                          mk::SwipeGestureRecognizer::DirectionRight);
    m_swipe->setCancelsTouchesInView(true);
    addChild(m_swipe);

    m_table = mk::TableView::create(this, mk::Size(Utils::getWidth(768), Utils::getHeight(700)));
    m_table->setDelegate(this);
    m_table->setAnchorPoint({0.5f, 0.5f});
    m_table->setDirection(mk::ScrollViewDirection::Horizontal);
    m_table->setPosition(0, (Utils::isTallDevice() ? 0.3f : 0.23f) * m_h);
    // 1: cell y positions are not mirrored, the cells sit on the table's bottom edge.
    m_table->setVerticalFillOrder(1);
    addChild(m_table, 4);
    m_table->reloadData();

    if (m_glow2) m_glow2->setScale(0.7f);

    continueAnimation();
    if (m_logo) scaleAnimation(m_logo);
}

void MainMenuScene::continueAnimation() {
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

void MainMenuScene::scaleAnimation(mk::Sprite* sprite) {
    if (m_mainGirl) {
        const mk::Vec2 at = m_mainGirl->getPosition();
        m_mainGirl->runAction(mk::MoveTo::create(1.4f, mk::Vec2(at.x - 0.35f * m_w, at.y)));
    }
    if (!sprite || mk::motion::reduced()) return; // no idle pulsing either
    const float s = sprite->getScale();
    sprite->runAction(mk::RepeatForever::create(mk::Sequence::createWithTwoActions(
        mk::ScaleTo::create(0.6f, s + 0.15f * s), mk::ScaleTo::create(0.7f, s))));
}

// --- buttons ------------------------------------------------------------------

void MainMenuScene::soundButtonLCick(mk::Ref* sender) {
    (void)sender;
    if (!m_buttonMenu) return;
    auto* item = dynamic_cast<mk::MenuItemSprite*>(m_buttonMenu->getChildByTag(kSoundItemTag));
    if (!item) return;
    auto& store = mk::SettingsStore::instance();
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
    if (touches.empty() || !m_table) return;
    m_touchStartX = touches.front()->getLocation().x;
    m_swipeDone = false;
    m_startOffset = m_table->getContentOffset().x;
}

void MainMenuScene::ccTouchesMoved(const mk::TouchSet& touches) {
    if (touches.empty()) return;
    m_lastTouchX = touches.front()->getLocation().x;
}

void MainMenuScene::ccTouchesEnded(const mk::TouchSet& touches) {
    if (touches.empty() || !m_table) return;
    m_lastTouchX = touches.front()->getLocation().x;
    if (!m_swipeDone)
        m_table->setContentOffset(mk::Vec2(m_startOffset, m_table->getContentOffset().y), true);
}

void MainMenuScene::didSwipe(mk::Ref* sender) {
    (void)sender;
    if (!m_table) return;
    const float y = m_table->getContentOffset().y;
    if (m_touchStartX < m_lastTouchX) {
        // The finger moved right: back towards the spa entry.
        if (m_pageNumber == 1) return;
        m_swipeDone = true;
        --m_pageNumber;
        m_table->setContentOffsetInDuration(mk::Vec2(m_startOffset + Utils::getWidth(500), y),
                                            0.7f);
    } else {
        if (m_pageNumber == 3) return;
        m_swipeDone = true;
        ++m_pageNumber;
        m_table->setContentOffsetInDuration(mk::Vec2(m_startOffset - Utils::getWidth(500), y),
                                            0.7f);
    }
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
    return cellSizeForTable(table);
}

bool MainMenuScene::hasFixedCellSize(mk::TableView* table) {
    (void)table;
    return false;
}

mk::TableViewCell* MainMenuScene::tableCellAtIndex(mk::TableView* table, unsigned int idx) {
    mk::TableViewCell* cell = mk::emptyCell(table);
    const std::vector<const ScreenEntry*> entries = screen_table::menuEntries();
    if (idx >= entries.size()) {
        mk::log("MainMenuScene: no entry %u", idx);
        return cell;
    }
    if (mk::Sprite* picture = mk::Sprite::create(entries[idx]->menuPicture)) {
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
    if (idx >= entries.size()) return;
    m_helping->playSounds("mainGameClicked.mp3");
    // The closet shows its stock figure when opened from here.
    if (entries[idx]->id == ScreenId::Closet)
        mk::SettingsStore::instance().setBoolForKey("show_save_picture_closet", false);
    HostBridge::sendMessage(host_message::kFinishFlurry, host_message::kScreenName, kScreenName);
    screen_table::open(entries[idx]->id);
}

// --- device keys --------------------------------------------------------------

void MainMenuScene::keyBackClicked() {
    HostBridge::sendMessage(host_message::kFinishFlurry, host_message::kScreenName, kScreenName);
    mk::Director::getInstance()->end();
}

void MainMenuScene::keyMenuClicked() {
    mk::Director::getInstance()->end();
}
