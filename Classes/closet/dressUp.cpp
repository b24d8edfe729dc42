#include "closet/dressUp.h"

#include "closet/ClosetFacePicture.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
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
#include "shell/ScreenLifecycle.h"
#include "shell/SoundButton.h"
#include "shell/Utils.h"
#include "shell/helping.h"
#include "spa/HelloWorld.h"

#include <cstdio>

namespace {

constexpr const char* kScreenName = "Closet Screen";
constexpr const char* kButtons = "CLoset/screen_buttons/";
constexpr const char* kVolumeOn = "CLoset/screen_buttons/closet_volume.png";
constexpr const char* kVolumeOff = "CLoset/screen_buttons/closet_volume_mute.png";
constexpr const char* kVolumeHover = "CLoset/screen_buttons/closet_volume_hover.png";
constexpr const char* kStockFigure = "CLoset/Object/Figure/cl_figure.png";
constexpr const char* kFacelessFigure = "CLoset/Object/Figure/cl_o_face_2.png";

// Cells are 200 high on the category shelf; its buttons are 157 x 172 to the touch.
constexpr float kHitWidth = 157;
constexpr float kHitHeight = 172;

std::string button(const char* name) {
    return std::string(kButtons) + name;
}

} // namespace

// --- construction ---------------------------------------------------------------

mk::Scene* dressUp::scene() {
    return sceneWithScreen(dressUp::create());
}

dressUp* dressUp::create() {
    return adoptScreen(new dressUp());
}

dressUp::~dressUp() {
    // The shelves and buttons may outlive the layer if someone else holds
    // them; they must not call back into it.
    unhookTable(m_itemShelf.get());
    unhookTable(m_categoryShelf.get());
    unhookMenu(m_topMenu.get());
}

bool dressUp::init() {
    if (!mk::InputLayer::init()) return false;
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_w = win.width;
    m_h = win.height;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    m_helping = helping::create();

    m_thumbPrefix = "cl_glass_";
    m_page = 1;
    m_ready = true;
    m_hitSizes.clear();
    for (int k = 0; k < closet::kCategoryCount; ++k)
        m_hitSizes.emplace_back(mk::Float::create(Utils::getWidth(kHitWidth)));
    // The heights scale with the width too.
    for (int k = 0; k < closet::kCategoryCount; ++k)
        m_hitSizes.emplace_back(mk::Float::create(Utils::getWidth(kHitHeight)));

    creatGameScreen();
    HostBridge::sendMessage("callExchnager");
    HostBridge::sendMessage("calladmob");

    m_categoryShelf =
        mk::TableView::create(this, mk::Size(Utils::getWidth(768), Utils::getHeight(350)));
    m_categoryShelf->setDelegate(this);
    m_categoryShelf->setDirection(mk::ScrollViewDirection::Horizontal);
    m_categoryShelf->setPosition(0, 0.05f * m_h);
    // Only the arrows page it; its buttons are hit-tested by the layer.
    m_categoryShelf->setTouchEnabled(false);
    addChild(m_categoryShelf, 10);
    m_categoryShelf->reloadData();

    m_itemCount = 0;
    schedule(MK_SCHEDULE(dressUp::successDisplay), kOpenShoesDelay);
    return true;
}

mk::Sprite* dressUp::addLayerPicture(const std::string& file, int depth, float x, float y) {
    mk::Sprite* sprite = mk::Sprite::create(file);
    if (!sprite) return nullptr; // logged by the sprite
    Utils::makeMultiResolution(sprite);
    addChild(sprite, depth);
    sprite->setPosition(x, y);
    return sprite;
}

void dressUp::creatGameScreen() {
    if ((m_background = mk::Sprite::create(button("closet_bg.png")))) {
        Utils::makeFullSize(m_background);
        addChild(m_background, 0);
        m_background->setPosition(0.503f * m_w, 0.5f * m_h);
    }
    HostBridge::sendMessage("startFlurry", "screenName", kScreenName);
    const bool withFace =
        mk::SettingsStore::instance().getBoolForKey("show_save_picture_closet") && addFacePicture();
    buildFigure(withFace);
    createButtonsOnScreens();
}

bool dressUp::addFacePicture() {
    // The newest face picture the make-up screen left for the closet, or the
    // face a closet hands to its fresh copy.
    const std::string path = newestFacePicturePath();
    m_facePicture = handedOverFace() ? closet::createFacePicture(handedOverFace())
                                     : closet::createFacePicture(path);
    handedOverFace().reset();
    if (!m_facePicture) {
        mk::log("Closet: no face picture \"%s\"; showing the stock figure", path.c_str());
        return false;
    }
    addChild(m_facePicture, 0);
    return true;
}

void dressUp::buildFigure(bool withFacePicture) {
    const float x = 0.5f * m_w, y = 0.4f * m_h;
    m_face = addLayerPicture(withFacePicture ? kFacelessFigure : kStockFigure, 0, x, y);
    if (m_face && m_facePicture) closet::placeFacePicture(m_facePicture, m_face);
    m_paint = addLayerPicture("CLoset/Object/Cloth/cl_o_paint_1.png", 1, x, y);
    m_shirt = addLayerPicture("CLoset/Object/Cloth/cl_o_paint_14.png", 1, x, y);
    m_shoes = addLayerPicture("CLoset/Object/Shoes/cl_o_shoe_1.png", 1, x, y);
    m_neckles = addLayerPicture("CLoset/Object/Necklace/cl_o_neckles_2.png", 1, x, y);
    m_earRings = addLayerPicture("CLoset/Object/Earings/cl_o_earring_2.png", 1, x, 0.4005f * m_h);
    m_hat = addLayerPicture("CLoset/Object/Hair Props/cl_o_hat_2.png", 1, x, 0.406f * m_h);
    m_glass = addLayerPicture("CLoset/Object/glasses/cl_o_glasses_2.png", 1, x, y);
    m_purse = addLayerPicture("CLoset/Object/Purses/cl_o_purse_2.png", 1, x, y);
}

mk::MenuItemSprite* dressUp::makeButton(const char* normal, const char* selected,
                                        void (dressUp::*action)(mk::Ref*)) {
    auto* item = mk::MenuItemSprite::create(mk::Sprite::create(button(normal)),
                                            mk::Sprite::create(button(selected)), this, action);
    if (item) Utils::makeMultiResolution(item);
    return item;
}

void dressUp::createButtonsOnScreens() {
    m_frame = addLayerPicture("spa/screen_buttons/spa_frame.png", 19, 0.1f * m_w, 0.53f * m_h);

    const bool soundOn = mk::SettingsStore::instance().getBoolForKey("sound_status");
    m_leftArrow =
        makeButton("closet_left_normal.png", "closet_left_hover.png", &dressUp::leftButtonCick);
    m_rightArrow =
        makeButton("closet_right_normal.png", "closet_right_hover.png", &dressUp::rightButtonCick);
    mk::MenuItemSprite* makeUp = makeButton("closet_make_up.png", "closet_make_up_hower.png",
                                            &dressUp::beautyPageButtonCick);
    mk::MenuItemSprite* spa =
        makeButton("closet_spa.png", "closet_spa_hover.png", &dressUp::spaButtonCick);
    mk::MenuItemSprite* back = makeButton("closet_back_button.png", "closet_back_button_hover.png",
                                          &dressUp::backMenuButtonCick);
    auto* sound = mk::MenuItemSprite::create(mk::Sprite::create(soundOn ? kVolumeOn : kVolumeOff),
                                             mk::Sprite::create(kVolumeHover), this,
                                             &dressUp::soundButtonCick);
    if (sound) {
        Utils::makeMultiResolution(sound);
        sound->setTag(kSoundItemTag);
    }
    mk::MenuItemSprite* save =
        makeButton("closet_print.png", "closet_print_hover.png", &dressUp::SaveImageButtonCick);
    mk::MenuItemSprite* redo =
        makeButton("closet_redo.png", "closet_redo_hover.png", &dressUp::resetButtonCick);

    struct Placed {
        mk::MenuItemSprite* item;
        float x, y;
    };
    const Placed column[] = {{m_leftArrow, 0.05f, 0.1f}, {m_rightArrow, 0.9f, 0.1f},
                             {makeUp, 0.1f, 0.71f},      {spa, 0.1f, 0.635f},
                             {back, 0.1f, 0.56f},        {sound, 0.1f, 0.485f},
                             {save, 0.1f, 0.335f},       {redo, 0.1f, 0.41f}};
    std::vector<mk::MenuItem*> items;
    for (const Placed& p : column)
        if (p.item) items.push_back(p.item);
    m_topMenu = mk::Menu::createWithItems(items);
    m_topMenu->setPosition(0, 0);
    addChild(m_topMenu, 20);
    for (const Placed& p : column)
        if (p.item) p.item->setPosition(p.x * m_w, p.y * m_h);

    if ((m_horizontalShelfImage = mk::Sprite::create(button("closet_horizontal_shelf.png")))) {
        Utils::makeMultiResolution(m_horizontalShelfImage);
        addChild(m_horizontalShelfImage, 2);
        m_horizontalShelfImage->setPosition(
            0.5f * m_w, 0.5f * m_horizontalShelfImage->boundingBox().size.height);
    }
    if ((m_verticalShelfImage = mk::Sprite::create(button("closet_vertical_shelf.png")))) {
        Utils::makeMultiResolution(m_verticalShelfImage);
        addChild(m_verticalShelfImage, 2);
        m_verticalShelfImage->setPosition(m_w - m_verticalShelfImage->boundingBox().size.width +
                                              Utils::getWidth(60),
                                          0.5f * m_h + Utils::getHeight(102));
        m_verticalShelfImage->setVisible(false);
    }
    if (m_leftArrow) m_leftArrow->setVisible(false);
}

void dressUp::makeVerticvalTable() {
    m_itemShelf =
        mk::TableView::create(this, mk::Size(Utils::getWidth(170), Utils::getHeight(520)));
    m_itemShelf->setAnchorPoint({0, 0});
    m_itemShelf->setDirection(mk::ScrollViewDirection::Vertical);
    m_itemShelf->setVerticalFillOrder(mk::VerticalFillOrder::TopDown);
    m_itemShelf->setPosition(0.823f * m_w, 0.345f * m_h);
    m_itemShelf->setDataSource(this);
    m_itemShelf->setDelegate(this);
    addChild(m_itemShelf, 10);
    m_itemShelf->setVisible(true);
    m_itemShelf->setTouchEnabled(true);
    m_itemShelf->reloadData();
    m_itemShelfCreated = true;
    if (m_verticalShelfImage) m_verticalShelfImage->setVisible(true);
}

float dressUp::hitSize(unsigned k) const {
    return k < m_hitSizes.size() && m_hitSizes[k] ? m_hitSizes[k]->getValue() : 0.0f;
}

// --- shelves and outfit ---------------------------------------------------------

const closet::Category* dressUp::currentCategoryRow() const {
    const int k = closet::categoryIndexOfId(m_currentCategory);
    return k < 0 ? nullptr : &closet::kCategories[k];
}

void dressUp::openCategory(int id) {
    const int k = closet::categoryIndexOfId(id);
    if (k < 0 || m_retired) {
        mk::log("Closet: no category %d", id);
        return;
    }
    if (!m_itemShelfCreated)
        makeVerticvalTable();
    else if (m_verticalShelfImage)
        m_verticalShelfImage->setVisible(true);
    m_helping->playSounds("mainBlushonClicked.mp3");
    if (!m_itemShelf) return;
    m_itemShelf->setVisible(true);
    const closet::Category& row = closet::kCategories[k];
    m_thumbPrefix = row.thumbPrefix;
    m_itemCount = row.items;
    m_currentCategory = row.id;
    m_itemShelf->reloadData();
    m_itemShelf->setContentOffset(
        mk::Vec2(m_itemShelf->getContentOffset().x, Utils::getHeight(row.openOffsetY)), false);
}

void dressUp::successDisplay(float elapsed) {
    (void)elapsed;
    if (m_retired) return;
    if (!m_itemShelfCreated) makeVerticvalTable();
    // This timer and a pending TimeDisplay share one cancellation.
    unscheduleAllSelectors();
    const closet::Category& shoes = closet::kCategories[closet::categoryIndexOfId(kShoes)];
    m_thumbPrefix = shoes.thumbPrefix;
    m_itemCount = shoes.items;
    m_currentCategory = kShoes;
    if (!m_itemShelf) return;
    m_itemShelf->reloadData();
    m_itemShelf->setContentOffset(
        mk::Vec2(m_itemShelf->getContentOffset().x, Utils::getHeight(shoes.openOffsetY)), false);
}

void dressUp::TimeDisplay(float elapsed) {
    (void)elapsed;
    m_ready = true;
    unscheduleAllSelectors();
}

void dressUp::turnPage(int toPage) {
    m_page = toPage;
    if (m_rightArrow) m_rightArrow->setVisible(toPage == 1);
    if (m_leftArrow) m_leftArrow->setVisible(toPage == 2);
    m_ready = false;
    schedule(MK_SCHEDULE(dressUp::TimeDisplay), kPagingPause);
    // Each page has its own offset, so quick taps never leave the shelf
    // between pages, where the buttons would not be where they are tested.
    if (m_categoryShelf) {
        const float x = toPage == 1 ? 0.0f : -Utils::getWidth(closet::kPageWidth);
        m_categoryShelf->setContentOffset(mk::Vec2(x, m_categoryShelf->getContentOffset().y), true);
    }
}

void dressUp::rightButtonCick(mk::Ref* sender) {
    (void)sender;
    m_helping->playSounds("nextBackButton.mp3");
    if (m_page != 1 || m_retired) return;
    turnPage(2);
}

void dressUp::leftButtonCick(mk::Ref* sender) {
    (void)sender;
    m_helping->playSounds("nextBackButton.mp3");
    if (m_page != 2 || m_retired) return;
    turnPage(1);
}

mk::Sprite* dressUp::layerFor(closet::Layer layer, int item) const {
    switch (layer) {
    case closet::Layer::Shoes:
        return m_shoes.get();
    case closet::Layer::Necklace:
        return m_neckles.get();
    case closet::Layer::Glasses:
        return m_glass.get();
    case closet::Layer::Clothes:
        return item <= closet::kLastLowerGarment ? m_paint.get() : m_shirt.get();
    case closet::Layer::EarRings:
        return m_earRings.get();
    case closet::Layer::Hat:
        return m_hat.get();
    case closet::Layer::Purse:
        return m_purse.get();
    }
    return nullptr;
}

void dressUp::chngeImageOfSprite(mk::Sprite* sprite, const std::string& prefix, int n) {
    m_helping->playSounds("sideClickSound.mp3");
    char name[512];
    std::snprintf(name, sizeof name, "%s%d.png", prefix.c_str(), n);
    if (!sprite) {
        mk::log("Closet: no layer to wear \"%s\" on", name);
        return;
    }
    mk::TextureCache& cache = mk::TextureCache::instance();
    mk::Texture2D* texture = cache.addImage(name);
    if (!texture) return; // logged by the cache; the layer keeps its picture
    mk::RefPtr<mk::Texture2D> taken = sprite->getTexture();
    sprite->setTexture(texture);
    // A garment is a window-wide picture (600 x 1200 at the design size): one
    // taken off goes at once unless something else shows it, so trying on the
    // whole catalogue never holds it all in memory.
    if (taken.get() != texture) cache.releaseIfUnused(taken);
}

// --- touches ----------------------------------------------------------------------

void dressUp::ccTouchesBegan(const mk::TouchSet& touches) {
    if (!m_ready || m_retired || touches.empty() || !m_categoryShelf) return;
    const mk::Vec2 at = touches.front()->getLocation();
    const unsigned first = m_page == 1 ? 0 : closet::kFirstCellOfPage2;
    const unsigned last = m_page == 1 ? closet::kFirstCellOfPage2 : closet::kCategoryCount;
    const float pageShift = m_page == 1 ? 0.0f : Utils::getWidth(closet::kPageWidth);
    for (unsigned k = first; k < last; ++k) {
        // Where the shelf lays the cell out, whether or not it is in view.
        mk::Vec2 origin = m_categoryShelf->offsetFromIndex(k);
        origin.x -= pageShift;
        if (m_helping->ifPointsInindex(at.x, at.y, m_hitSizes[k], m_hitSizes[k + 7], origin)) {
            openCategory(closet::kCategories[k].id);
            return;
        }
    }
}

// --- both shelves -------------------------------------------------------------------

unsigned int dressUp::numberOfCellsInTableView(mk::TableView* table) {
    if (table && table == m_itemShelf.get()) return static_cast<unsigned>(m_itemCount);
    return closet::kCategoryCount;
}

bool dressUp::hasFixedCellSize(mk::TableView* table) {
    (void)table;
    return false;
}

mk::Size dressUp::cellSizeForTable(mk::TableView* table) {
    (void)table;
    return {Utils::getWidth(180), Utils::getHeight(200)};
}

mk::Size dressUp::tableCellSizeForIndex(mk::TableView* table, unsigned int idx) {
    if (table && table == m_itemShelf.get()) {
        const closet::Category* row = currentCategoryRow();
        if (!row) return cellSizeForTable(table);
        return {Utils::getWidth(row->cellWidth), Utils::getHeight(row->cellHeight)};
    }
    const float width = idx < closet::kCategoryCount ? closet::kShelfCellWidths[idx] : 180.0f;
    return {Utils::getWidth(width), Utils::getHeight(closet::kShelfCellHeight)};
}

mk::TableViewCell* dressUp::tableCellAtIndex(mk::TableView* table, unsigned int idx) {
    mk::TableViewCell* cell = mk::emptyCell(table);

    if (table && table == m_itemShelf.get()) {
        const closet::Category* row = currentCategoryRow();
        if (!row || idx >= static_cast<unsigned>(row->items)) return cell;
        char name[512];
        std::snprintf(name, sizeof name, "%s%s%d.png", row->thumbFolder, m_thumbPrefix.c_str(),
                      static_cast<int>(idx) + 1);
        if (mk::Sprite* thumb = mk::Sprite::create(name)) {
            Utils::makeMultiResolution(thumb);
            thumb->setAnchorPoint({0, 0});
            thumb->setTag(1);
            cell->addChild(thumb);
            thumb->setPosition(Utils::getWidth(row->thumbX), Utils::getHeight(row->thumbY));
        }
        return cell;
    }
    if (idx >= closet::kCategoryCount) return cell;
    if (mk::Sprite* picture = mk::Sprite::create(closet::kCategories[idx].button)) {
        picture->setPosition(Utils::getWidth(20), Utils::getHeight(0));
        Utils::makeMultiResolution(picture);
        picture->setAnchorPoint({0, 0});
        picture->setTag(1);
        cell->addChild(picture);
    }
    return cell;
}

void dressUp::tableCellTouched(mk::TableView* table, mk::TableViewCell* cell) {
    if (!table || table != m_itemShelf.get() || !cell || m_retired) return;
    const closet::Category* row = currentCategoryRow();
    const unsigned idx = cell->getIdx();
    if (!row || idx >= static_cast<unsigned>(row->items)) return;
    const int n = static_cast<int>(idx) + 1;
    chngeImageOfSprite(layerFor(row->layer, n), row->picturePrefix, n);
}

// --- commands ---------------------------------------------------------------------

void dressUp::keyBackClicked() {
    if (m_retired) return;
    HostBridge::sendMessage("hideAdmob");
    HostBridge::sendMessage("finishFlurry", "screenName", kScreenName);
    HostBridge::sendMessage("callLeadBoltDialog");
    if (mk::Scene* menu = MainMenuScene::scene())
        mk::Director::getInstance()->replaceScene(mk::TransitionFade::create(1.0f, menu));
}

void dressUp::leaveFor(mk::Scene* (*makeScene)(), const char* sound) {
    HostBridge::sendMessage("finishFlurry", "screenName", kScreenName);
    m_helping->playSounds(sound);
    if (mk::Scene* next = makeScene())
        mk::Director::getInstance()->replaceScene(mk::TransitionFade::create(1.0f, next));
}

void dressUp::backMenuButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready) return;
    leaveFor(&MainMenuScene::scene, "backButtonClick.mp3");
}

void dressUp::spaButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready) return;
    leaveFor(&HelloWorld::scene, "click.mp3");
}

void dressUp::beautyPageButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready) return;
    leaveFor(&makeUp::scene, "lipstickBtnClicked.mp3");
}

void dressUp::soundButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready) return;
    flipSoundButton(m_helping, m_topMenu, kSoundItemTag, {kVolumeOn, kVolumeOff, kVolumeHover});
}

void dressUp::SaveImageButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready) return;
    savePictureToGallery(m_helping, m_w, m_h);
}

void dressUp::retire() {
    m_ready = false;
    m_retired = true;
    setTouchEnabled(false);
    setKeypadEnabled(false);
    unscheduleAllSelectors();
    unhookTable(m_itemShelf.get());
    unhookTable(m_categoryShelf.get());
    m_itemShelf.reset();
    m_categoryShelf.reset();
    m_itemShelfCreated = false;
    m_currentCategory = kNoCategory;
    m_itemCount = 0;
    for (mk::RefPtr<mk::Sprite>* member :
         {&m_background, &m_facePicture, &m_face, &m_neckles, &m_hair, &m_paint, &m_shirt,
          &m_earRings, &m_hat, &m_shoes, &m_purse, &m_glass, &m_horizontalShelfImage,
          &m_verticalShelfImage, &m_loadingBackground, &m_frame})
        member->reset();
    m_leftArrow.reset();
    m_rightArrow.reset();
    m_topMenu.reset();
}

void dressUp::resetButtonCick(mk::Ref* sender) {
    (void)sender;
    if (!m_ready) return;
    m_helping->playSounds("replay.mp3");
    // Nothing of the old closet may be reached once its children are gone,
    // not even by a touch or key later in this frame; and nothing of it stays
    // alive under the new closet on the scene stack.
    if (m_facePicture) handedOverFace() = m_facePicture->getTexture();
    retire();
    removeAllChildrenWithCleanup(true);
    mk::Scene* fresh = dressUp::scene();
    handedOverFace().reset();
    if (fresh) mk::Director::getInstance()->pushScene(fresh);
}
