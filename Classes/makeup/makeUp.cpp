#include "makeup/makeUp.h"

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "masks/CCMask.h"
#include "shell/HostBridge.h"
#include "shell/ScreenLifecycle.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <cstdio>

namespace {

bool s_bakeResults = true;

constexpr const char* kButtons = "make up/make_up_images/screen_buttons/";

struct ToolPlace {
    const char* picture;
    float x, y;
    int depth;
};

constexpr const char* kBlushTool =
    "make up/make_up_images/temp Images/temp Blushon /mp_temp_blushon.png";

constexpr ToolPlace kBlushTools[4] = {
    {kBlushTool, 20, 33, 21},
    {kBlushTool, 200, 33, 21},
    {kBlushTool, 392, 33, 19},
    {kBlushTool, 580, 33, 19},
};

constexpr ToolPlace kLipstickTools[16] = {
    {"mp_temp_lips_1.png", -20, 13, 21},         {"mp_temp_lips_2.png", 100, 45, 19},
    {"mp_temp_lips_3.png", 140, 13, 19},         {"mp_temp_lips_4.png", 260, 45, 19},
    {"mp_temp_lips_5.png", 395, 45, 19},         {"mp_temp_lips_6.png", 465, 13, 19},
    {"mp_temp_lips_7.png", 570, 45, 19},         {"mp_temp_lips_8.png", 645, 13, 19},
    {"mp_temp_lips_glitter_1.png", -20, 13, 19}, {"mp_temp_lips_glitter_2.png", 95, 45, 19},
    {"mp_temp_lips_glitter_3.png", 135, 13, 19}, {"mp_temp_lips_glitter_4.png", 260, 45, 19},
    {"mp_temp_lips_glitter_5.png", 390, 50, 19}, {"mp_temp_lips_glitter_6.png", 460, 13, 19},
    {"mp_temp_lips_glitter_7.png", 570, 45, 19}, {"mp_temp_lips_glitter_8.png", 645, 13, 19},
};

std::string button(const char* name) {
    return std::string(kButtons) + name;
}

} // namespace

void makeUp::setBakingResults(bool bake) {
    s_bakeResults = bake;
}

mk::Scene* makeUp::scene() {
    return sceneWithScreen(makeUp::create());
}

makeUp* makeUp::create() {
    return adoptScreen(new makeUp());
}

makeUp::~makeUp() {
    // Children may outlive the screen if someone else holds them; they must
    // not call back into it.
    unhookTable(m_horizontalShelf);
    unhookTable(m_verticalShelf);
    unhookMenu(m_menu);
}

bool makeUp::init() {
    if (!mk::InputLayer::init()) return false;
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_w = win.width;
    m_h = win.height;

    m_page = 1;
    m_skinTone = 1;
    m_hitSizes.reserve(2 * makeup::kCellCount);
    for (int i = 0; i < makeup::kCellCount; ++i)
        m_hitSizes.emplace_back(mk::Float::create(Utils::getWidth(makeup::hitSize(i).width)));
    for (int i = 0; i < makeup::kCellCount; ++i)
        m_hitSizes.emplace_back(mk::Float::create(Utils::getHeight(makeup::hitSize(i).height)));

    m_mainTouch = false;
    mk::log("In Make Up Class  1");
    setKeypadEnabled(true);

    createGameScreen();
    m_helping = helping::create();
    HostBridge::sendMessage("callLeadBoltDirectDeal");

    m_verticalShelf =
        mk::TableView::create(this, mk::Size(Utils::getWidth(150), Utils::getHeight(470)));
    m_verticalShelf->setDelegate(this);
    m_verticalShelf->setAnchorPoint({0, 0});
    m_verticalShelf->setDirection(mk::ScrollViewDirection::Vertical);
    m_verticalShelf->setVerticalFillOrder(mk::VerticalFillOrder::TopDown);
    m_verticalShelf->setPosition(0.825f * m_w, 0.3f * m_h);
    addChild(m_verticalShelf, 10);
    m_verticalShelf->setVisible(true);
    m_verticalShelf->setTouchEnabled(true);

    m_horizontalShelf =
        mk::TableView::create(this, mk::Size(Utils::getWidth(768), Utils::getHeight(800)));
    m_horizontalShelf->setDelegate(this);
    m_horizontalShelf->setAnchorPoint({0, 0});
    m_horizontalShelf->setDirection(mk::ScrollViewDirection::Horizontal);
    m_horizontalShelf->setPosition(0, 10);
    m_horizontalShelf->setTouchEnabled(false);
    addChild(m_horizontalShelf, 10);
    m_horizontalShelf->reloadData();

    auto& store = mk::SettingsStore::instance();
    const bool animate = store.getBoolForKey("animation_on_make_up");
    if (animate) {
        HostBridge::sendMessage("startFlurry", "screenName", "Make Up Screen");
        m_horizontalShelf->setVisible(false);
        initialAnimation();
        m_mainTouch = false;
    } else {
        m_ready = true;
        m_mainTouch = true;
        m_horizontalShelf->setVisible(true);
        store.setBoolForKey("animation_on_make_up", true);
    }

    createButtonsOnScreens();
    setTouchEnabled(true);
    // The touch-began handler still ignores touches while the screen is not ready.
    m_mainTouch = true;
    return true;
}

mk::Sprite* makeUp::addSprite(mk::Node* parent, const std::string& file, int depth, float x,
                              float y) {
    mk::Sprite* sprite = mk::Sprite::create(file);
    if (!sprite) return nullptr; // logged by the sprite
    Utils::makeMultiResolution(sprite);
    sprite->setPosition(x, y);
    if (parent) parent->addChild(sprite, depth);
    return sprite;
}

void makeUp::createGameScreen() {
    constexpr int kLayerDepths[kLayerCount] = {1, 1, 0, 0, 0};
    for (int i = 0; i < kLayerCount; ++i) {
        m_layers[static_cast<std::size_t>(i)] = mk::Layer::create();
        addChild(m_layers[static_cast<std::size_t>(i)], kLayerDepths[i]);
    }
    const std::string images = makeup::kImages;
    m_background = mk::Sprite::create(images + "make_up_bg.png");
    if (m_background) {
        Utils::makeFullSize(m_background.get());
        m_background->setPosition(0.5f * m_w, 0.5f * m_h);
    }
    m_face = addSprite(nullptr, images + "face skins/mp_face_1.png", 0, 0.5f * m_w, 0.4f * m_h);
    m_stack.start(m_layers[0], m_background.get(), m_face.get(), s_bakeResults);

    m_maskara = addSprite(this, images + "maskara/mp_o_maskara_1.png", 2, 0.5f * m_w, 0.413f * m_h);
    m_eyeLiner =
        addSprite(this, images + "eyeliner/mp_o_eye_liner_1.png", 2, 0.5f * m_w, 0.418f * m_h);
    m_eye = addSprite(this, images + "eyes/mp_o_eye_1.png", 3, 0.5f * m_w, 0.47f * m_h);
    m_eyeBrow = addSprite(this, images + "eyebrow.png", 3, 0.5f * m_w, 0.515f * m_h);
    m_hair = addSprite(this, images + "hair/mp_o_hair_1.png", 3, 0.5f * m_w, 0.4f * m_h);

    m_horizontalShelfImage = addSprite(this, images + "make_up_horizontal_shelf.png", 3, 0, 0);
    if (m_horizontalShelfImage)
        m_horizontalShelfImage->setPosition(0.5f * m_w,
                                            m_horizontalShelfImage->boundingBox().size.height / 2);
    m_verticalShelfImage = addSprite(this, images + "make_up_vertical_shelf.png", 3, 0, 0);
    if (m_verticalShelfImage) {
        const float a = m_verticalShelfImage->boundingBox().size.width;
        m_verticalShelfImage->setPosition(m_w - a + Utils::getWidth(60),
                                          0.5f * m_h + Utils::getHeight(30));
        m_verticalShelfImage->setVisible(false);
    }
}

mk::MenuItemSprite* makeUp::addButton(const char* normal, const char* selected,
                                      void (makeUp::*action)(mk::Ref*)) {
    mk::Sprite* picture = mk::Sprite::create(normal);
    mk::Sprite* pressed = selected ? mk::Sprite::create(selected) : picture;
    auto* item = mk::MenuItemSprite::create(picture, pressed, this, action);
    if (item) Utils::makeMultiResolution(item);
    return item;
}

void makeUp::createButtonsOnScreens() {
    m_frame = addSprite(this, "spa/screen_buttons/spa_frame.png", 30, 0.1f * m_w, 0.53f * m_h);

    const bool soundOn = mk::SettingsStore::instance().getBoolForKey("sound_status");
    m_leftArrow = addButton("spa/arrow_left.png", nullptr, &makeUp::leftButtonCick);
    m_rightArrow = addButton("spa/arrow_right.png", nullptr, &makeUp::rightButtonCick);
    auto* closet =
        addButton(button("beauty_closet.png").c_str(), button("beauty_closet_hover.png").c_str(),
                  &makeUp::closetScreenButtonCLick);
    auto* spa =
        addButton(button("beauty_make_up.png").c_str(), button("beauty_make_up_hower.png").c_str(),
                  &makeUp::spaScreenButtonCLick);
    auto* back = addButton(button("beauty_back.png").c_str(),
                           button("beauty_back_hover.png").c_str(), &makeUp::backMenuButtonClick);
    auto* sound =
        addButton(button(soundOn ? "beauty_volume.png" : "beauty_volume_mute.png").c_str(),
                  button("beauty_volume_hover.png").c_str(), &makeUp::soundButtonCLick);
    auto* redo = addButton(button("beauty_redo.png").c_str(),
                           button("beauty_redo_hover.png").c_str(), &makeUp::redoButtonCLick);
    auto* save = addButton(button("beauty_print.png").c_str(),
                           button("beauty_print_hover.png").c_str(), &makeUp::saveButtonCLick);
    if (sound) sound->setTag(kSoundItemTag);

    m_menu = mk::Menu::create({m_leftArrow, m_rightArrow, closet, spa, back, sound, redo, save});
    m_menu->setPosition(0, 0);
    addChild(m_menu, 30);
    struct Place {
        mk::Node* item;
        float x, y;
    };
    for (const Place& p :
         {Place{m_leftArrow, 0.05f, 0.1f}, Place{m_rightArrow, 0.95f, 0.1f},
          Place{closet, 0.1f, 0.71f}, Place{spa, 0.1f, 0.635f}, Place{back, 0.1f, 0.56f},
          Place{sound, 0.1f, 0.485f}, Place{redo, 0.1f, 0.41f}, Place{save, 0.1f, 0.335f}})
        if (p.item) p.item->setPosition(p.x * m_w, p.y * m_h);
    if (m_leftArrow) m_leftArrow->setVisible(false);
    if (m_rightArrow) m_rightArrow->setVisible(false);

    creatTemporaryIamgesOfLipsAndBlushon();
}

void makeUp::creatTemporaryIamgesOfLipsAndBlushon() {
    auto place = [this](const std::string& file, const ToolPlace& p) {
        mk::Sprite* tool = mk::Sprite::create(file);
        if (!tool) return tool;
        tool->setPosition(Utils::getWidth(p.x), Utils::getHeight(p.y));
        tool->setAnchorPoint({0, 0});
        Utils::makeMultiResolution(tool);
        addChild(tool, p.depth);
        tool->setVisible(false);
        return tool;
    };
    for (std::size_t k = 0; k < m_blushTools.size(); ++k)
        m_blushTools[k] = place(kBlushTools[k].picture, kBlushTools[k]);
    const std::string lips = std::string(makeup::kImages) + "temp Images/temp Lips /";
    for (std::size_t m = 0; m < m_lipstickTools.size(); ++m)
        m_lipstickTools[m] = place(lips + kLipstickTools[m].picture, kLipstickTools[m]);
}

// --- opening --------------------------------------------------------------------

void makeUp::initialAnimation() {
    m_mainTouch = false;
    if (m_horizontalShelf)
        m_horizontalShelf->setContentOffset(
            mk::Vec2(-Utils::getWidth(5376), m_horizontalShelf->getContentOffset().y));
    runAction(mk::Sequence::createWithTwoActions(
        mk::DelayTime::create(0), mk::CallFunc::create(this, &makeUp::reverseInitialAnimation)));
}

void makeUp::reverseInitialAnimation() {
    if (m_horizontalShelf) {
        m_horizontalShelf->setVisible(true);
        m_horizontalShelf->setContentOffsetInDuration(
            mk::Vec2(0, m_horizontalShelf->getContentOffset().y), 3.5f);
    }
    runAction(mk::Sequence::createWithTwoActions(
        mk::DelayTime::create(4), mk::CallFunc::create(this, &makeUp::enableTouchOfScreen)));
}

void makeUp::enableTouchOfScreen() {
    m_ready = true;
    m_mainTouch = true;
    if (m_rightArrow) m_rightArrow->setVisible(true);
}

void makeUp::enableMainTouch() {
    m_mainTouch = true;
}

mk::Layer* makeUp::getDrawingLayer(int n) const {
    return n >= 1 && n <= kLayerCount ? m_layers[static_cast<std::size_t>(n - 1)] : nullptr;
}

int makeUp::baseStackLayer() const {
    for (int i = 0; i < kLayerCount; ++i)
        if (m_layers[static_cast<std::size_t>(i)] == m_stack.layer()) return i + 1;
    return 0;
}

mk::Sprite* makeUp::getLipstickTool(int m) const {
    return m >= 1 && m <= 16 ? m_lipstickTools[static_cast<std::size_t>(m - 1)].get() : nullptr;
}

mk::Sprite* makeUp::getBlushTool(int k) const {
    return k >= 1 && k <= 4 ? m_blushTools[static_cast<std::size_t>(k - 1)].get() : nullptr;
}

void makeUp::onExit() {
    // A redo covers this screen for good: its pictures of the face go.
    if (m_covered) releaseTargets();
    mk::InputLayer::onExit();
}
