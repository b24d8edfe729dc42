#include "spa/HelloWorld.h"

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "masks/CCMask.h"
#include "masks/CCMaskSpa.h"
#include "shell/HostBridge.h"
#include "shell/ScreenLifecycle.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <cstdio>

namespace {

constexpr const char* kScreenName = "Spa  Screen";
constexpr const char* kCucumberSlice = "spa/spa_cucumbe.png";

// A picture scaled for the design screen, at (x, y), added to `parent`.
mk::Sprite* addPicture(mk::Node* parent, const char* file, int depth, float x, float y) {
    mk::Sprite* sprite = mk::Sprite::create(file);
    if (!sprite) return nullptr; // logged by the sprite
    Utils::makeMultiResolution(sprite);
    sprite->setPosition(x, y);
    parent->addChild(sprite, depth);
    return sprite;
}

// A picture stretched over the window.
mk::Sprite* addFullPicture(mk::Node* parent, const char* file, int depth, float w, float h) {
    mk::Sprite* sprite = mk::Sprite::create(file);
    if (!sprite) return nullptr;
    Utils::makeFullSize(sprite);
    sprite->setPosition(0.5f * w, 0.5f * h);
    parent->addChild(sprite, depth);
    return sprite;
}

bool s_foldsEarlierWashes = true;

} // namespace

void HelloWorld::setFoldsEarlierWashes(bool fold) {
    s_foldsEarlierWashes = fold;
}

bool HelloWorld::foldsEarlierWashes() {
    return s_foldsEarlierWashes;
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
    unhookTable(m_shelf);
    unhookMenu(m_buttonMenu);
    unhookMenu(m_cucumberMenu);
    releaseHeld();
}

// Lets go of everything the screen holds itself; its children go with it.
void HelloWorld::releaseHeld() {
    m_carried.reset();
    m_washPicture.reset();
    m_unfolded.clear();
    m_earlierWashes.reset();
    m_pimplePicture.reset();
    m_blackheadPicture.reset();
    m_background.reset();
    m_face.reset();
    m_spaFram.reset();
    m_hitSizes.reset();
}

bool HelloWorld::init() {
    if (!mk::InputLayer::init()) return false;
    m_page = 1;
    m_hitSizes = mk::Array::create();
    m_faceLayer = mk::Layer::create();
    addChild(m_faceLayer, 0);
    HostBridge::sendMessage("callAdmobIntersitial");
    for (const spa::ShelfCell& cell : spa::kShelf)
        m_hitSizes->addObject(mk::Float::create(Utils::getWidth(cell.hitWidth)));
    for (const spa::ShelfCell& cell : spa::kShelf)
        m_hitSizes->addObject(mk::Float::create(Utils::getHeight(cell.hitHeight)));
    m_helping = helping::create();
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_w = win.width;
    m_h = win.height;
    // The screen hears touches from the start; the ready flag and the touch
    // gate decide what they do.
    setTouchEnabled(true);
    creatScene();
    HostBridge::sendMessage("calladmob");
    return true;
}

void HelloWorld::creatScene() {
    m_shelf = mk::TableView::create(this, mk::Size(m_w, m_h));
    m_shelf->setDelegate(this);
    m_shelf->setDirection(mk::ScrollViewDirection::Horizontal);
    m_shelf->setPosition(Utils::getWidth(0), Utils::getHeight(0));
    m_shelf->setAnchorPoint({0, 0});
    m_shelf->setTouchEnabled(false);
    addChild(m_shelf, 25);
    m_shelf->reloadData();
    setKeypadEnabled(true);

    const bool tall = Utils::isTallDevice();
    m_background = addFullPicture(
        m_faceLayer, tall ? "spa_background_iphone5.png" : "spa/spa_background.png", 0, m_w, m_h);
    m_face = addPicture(m_faceLayer, spa::kCleanFacePicture, 2, 0.5f * m_w, 0.4f * m_h);
    m_dirtyFace = addPicture(m_faceLayer, "spa/spa_face_dirty.png", 3, 0.5f * m_w, 0.4f * m_h);
    m_pimples = addPicture(this, spa::kPimplesPicture, 3, 0.5f * m_w, 0.4f * m_h);
    m_blackheads = addPicture(this, spa::kBlackheadsPicture, 3, 0.5f * m_w, 0.4f * m_h);
    createEyeBrowImages();
    m_towel = addFullPicture(this, tall ? "spa_towell_iphone5.png" : "spa/spa_towell_iphone5.png",
                             20, m_w, m_h);
    if ((m_shelfPicture = mk::Sprite::create("spa/spa_shelf.png"))) {
        Utils::makeMultiResolution(m_shelfPicture);
        addChild(m_shelfPicture, 3);
        m_shelfPicture->setPosition(0.5f * m_w, 0.5f * m_shelfPicture->boundingBox().size.height);
    }
    createButtonsOnScreens();

    auto& store = mk::SettingsStore::instance();
    if (store.getBoolForKey("animation_on_spa")) {
        HostBridge::sendMessage("startFlurry", "screenName", kScreenName);
        m_shelf->setVisible(false);
        initialAnimation();
        m_touchOn = false;
    } else {
        m_ready = true;
        m_touchOn = true;
        m_shelf->setVisible(true);
        store.setBoolForKey("animation_on_spa", true);
        if (m_rightArrow) m_rightArrow->setVisible(true);
    }
}

void HelloWorld::createEyeBrowImages() {
    static constexpr float kHairAt[6][2] = {{0.343f, 0.51f}, {0.41f, 0.545f},  {0.416f, 0.5f},
                                            {0.594f, 0.5f},  {0.663f, 0.508f}, {0.644f, 0.545f}};
    char name[48];
    for (int i = 0; i < 6; ++i) {
        std::snprintf(name, sizeof name, "%s%d.png", "spa/spa_eye_brow_", i + 1);
        if ((m_hairs[i] = mk::Sprite::create(name))) {
            Utils::makeMultiResolution(m_hairs[i]);
            addChild(m_hairs[i], 3);
        }
    }
    for (int i = 0; i < 6; ++i)
        if (m_hairs[i]) m_hairs[i]->setPosition(kHairAt[i][0] * m_w, kHairAt[i][1] * m_h);

    std::vector<mk::MenuItem*> items;
    for (int eye = 0; eye < 2; ++eye) {
        auto* item = mk::MenuItemSprite::create(mk::Sprite::create(kCucumberSlice),
                                                mk::Sprite::create(kCucumberSlice), this,
                                                &HelloWorld::setCucumberToOldPosition);
        if (!item) continue;
        Utils::makeMultiResolution(item);
        item->setPosition(eyeHome(eye));
        item->setVisible(false);
        m_eyeCucumbers[eye] = item;
        items.push_back(item);
    }
    m_cucumberMenu = mk::Menu::createWithItems(items);
    m_cucumberMenu->setPosition(0, 0);
    addChild(m_cucumberMenu, 30);
}

void HelloWorld::createButtonsOnScreens() {
    m_spaFram = addPicture(this, "spa/screen_buttons/spa_frame.png", 26, 0.1f * m_w, 0.53f * m_h);

    using Action = void (HelloWorld::*)(mk::Ref*);
    const auto button = [this](const char* normal, const char* selected, Action action, float x,
                               float y) {
        mk::Sprite* picture = mk::Sprite::create(normal);
        mk::Sprite* pressed = selected ? mk::Sprite::create(selected) : picture;
        auto* item = mk::MenuItemSprite::create(picture, pressed, this, action);
        if (!item) return item;
        Utils::makeMultiResolution(item);
        item->setPosition(x * m_w, y * m_h);
        return item;
    };
    const bool soundOn = mk::SettingsStore::instance().getBoolForKey("sound_status");
    m_leftArrow = button("spa/arrow_left.png", nullptr, &HelloWorld::leftButtonCick, 0.05f, 0.1f);
    m_rightArrow = button("spa/arrow_right.png", nullptr, &HelloWorld::rightButtonCick, 0.9f, 0.1f);
    auto* closet =
        button("spa/screen_buttons/spa_closet.png", "spa/screen_buttons/spa_closet_hover.png",
               &HelloWorld::closetImageButtonCLick, 0.1f, 0.71f);
    auto* makeUp =
        button("spa/screen_buttons/spa_make_up.png", "spa/screen_buttons/spa_make_up_hower.png",
               &HelloWorld::beautyScreenButtonClick, 0.1f, 0.635f);
    auto* back = button("spa/screen_buttons/spa_back_button.png",
                        "spa/screen_buttons/spa_back_button_hover.png",
                        &HelloWorld::backMenuButtonClick, 0.1f, 0.56f);
    auto* sound = button(
        soundOn ? "spa/screen_buttons/spa_volume.png" : "spa/screen_buttons/spa_volume_mute.png",
        "spa/screen_buttons/spa_volume_hover.png", &HelloWorld::soundButtonCLick, 0.1f, 0.485f);
    if (sound) sound->setTag(kSoundItemTag);
    auto* reset = button("spa/screen_buttons/spa_redo.png", "spa/screen_buttons/spa_redo_hover.png",
                         &HelloWorld::resetButtonCLick, 0.1f, 0.41f);
    auto* save =
        button("spa/screen_buttons/spa_print.png", "spa/screen_buttons/spa_print_hover.png",
               &HelloWorld::saveButtonCLick, 0.1f, 0.335f);

    std::vector<mk::MenuItem*> items;
    for (mk::MenuItem* item :
         {static_cast<mk::MenuItem*>(m_leftArrow), static_cast<mk::MenuItem*>(m_rightArrow),
          static_cast<mk::MenuItem*>(closet), static_cast<mk::MenuItem*>(makeUp),
          static_cast<mk::MenuItem*>(back), static_cast<mk::MenuItem*>(sound),
          static_cast<mk::MenuItem*>(reset), static_cast<mk::MenuItem*>(save)})
        if (item) items.push_back(item);
    m_buttonMenu = mk::Menu::createWithItems(items);
    m_buttonMenu->setPosition(0, 0);
    addChild(m_buttonMenu, 26);
    if (m_leftArrow) m_leftArrow->setVisible(false);
    if (m_rightArrow) m_rightArrow->setVisible(false);
}

// --- the opening sweep ----------------------------------------------------------

void HelloWorld::initialAnimation() {
    m_touchOn = false;
    const float y = m_shelf->getContentOffset().y;
    m_shelf->setContentOffset(mk::Vec2(-Utils::getWidth(3072), y), false);
    afterOnScreen(0, &HelloWorld::reverseInitialAnimation);
}

void HelloWorld::reverseInitialAnimation() {
    if (!m_shelf) return;
    m_shelf->setVisible(true);
    m_shelf->setContentOffsetInDuration(mk::Vec2(0, m_shelf->getContentOffset().y), 2.5f);
    afterOnScreen(3, &HelloWorld::enableTouchOfScreen);
}

void HelloWorld::enableTouchOfScreen() {
    m_ready = true;
    m_touchOn = true;
    if (m_rightArrow) m_rightArrow->setVisible(true);
}

void HelloWorld::enableMainTouch() {
    m_touchOn = true;
}

void HelloWorld::afterOnScreen(float seconds, void (HelloWorld::*then)()) {
    runAction(mk::Sequence::createWithTwoActions(
        mk::DelayTime::create(seconds), mk::CallFunc::create([this, then] { (this->*then)(); })));
}
