#include "promo/ShowCrossPromo.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "promo/DetailForCrossPromotion.h"
#include "promo/PromoAddress.h"
#include "promo/PromoHttp.h"
#include "promo/PromoPicture.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/Utils.h"

#include <climits>

namespace {

constexpr float kSlideLong = 0.6f;
constexpr float kSlideShort = 0.07f;

mk::MenuItemSprite* button(const char* normal, const char* selected, ShowCrossPromo* popup,
                           void (ShowCrossPromo::*action)(mk::Ref*)) {
    mk::Sprite* n = mk::Sprite::create(normal);
    mk::Sprite* s = mk::Sprite::create(selected);
    if (!n || !s) return nullptr; // logged by the sprite
    return mk::MenuItemSprite::create(n, s, popup, action);
}

} // namespace

ShowCrossPromo* ShowCrossPromo::create() {
    return mk::create<ShowCrossPromo>();
}

ShowCrossPromo::~ShowCrossPromo() {
    // The buttons may outlive the pop-up if something else holds them.
    for (mk::MenuItemSprite* item : {m_okButton.get(), m_notNowButton.get()})
        if (item) item->setCallback(nullptr);
}

bool ShowCrossPromo::init() {
    if (!mk::InputLayer::init()) return false;
    // Touches are on but never claimed: only the buttons react, the screen
    // beneath keeps its touches.
    setTouchEnabled(true);
    mk::log("SHow Cros promotion");
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_w = win.width;
    m_h = win.height;
    createScreen();
    return true;
}

void ShowCrossPromo::nothingToShow(const char* why) {
    mk::log("promo: nothing to show (%s)", why);
    removeAllChildren();
    m_backdrop = nullptr;
    m_panel = nullptr;
}

mk::Sprite* ShowCrossPromo::loadPicture() {
    // Only the feed client's own files, whatever the store says.
    if (!isPromoPicturePath(m_picturePath)) {
        mk::log("promo: \"%s\" is not a promotion picture of the writable folder",
                m_picturePath.c_str());
        return nullptr;
    }
    // A later download may have written a new picture under the same name.
    auto& cache = mk::TextureCache::instance();
    if (mk::Texture2D* old = cache.textureForName(m_picturePath)) cache.removeTexture(old);
    return mk::Sprite::create(m_picturePath);
}

void ShowCrossPromo::createScreen() {
    mk::log("SHow Cros promotion 2");
    auto& store = mk::SettingsStore::instance();
    m_name = store.getStringForKey("APPP_TO_SHOW_NAME");
    if (m_name.size() <= 3) {
        nothingToShow("no title chosen");
        return;
    }
    m_url = store.getStringForKey("APPP_TO_SHOW_URL");
    m_promo = store.getStringForKey("APPP_TO_SHOW_PROMO");
    m_imageUrl = store.getStringForKey("APPP_TO_SHOW_IMAGE_URL");
    m_picturePath = store.getStringForKey("APPP_TO_SHOW_IMAGE_BUFFER");

    m_backdrop = mk::Sprite::create("cp_transparent_bg.png");
    m_panel = mk::Sprite::create("cp_popup_bg.png");
    if (!m_backdrop || !m_panel) {
        nothingToShow("pop-up pictures missing");
        return;
    }
    Utils::makeFullSize(m_backdrop.get());
    m_backdrop->setPosition(0.5f * m_w, 0.5f * m_h);
    addChild(m_backdrop.get());

    Utils::makeMultiResolution(m_panel.get());
    const mk::Rect panelBox = m_panel->boundingBox();
    m_panel->setPosition(0.5f * m_w, -0.6f * panelBox.size.height);
    addChild(m_panel.get());

    m_picture = loadPicture();
    if (!m_picture) {
        nothingToShow("the picture cannot be loaded");
        return;
    }
    // Placed in the panel's own space, as fractions of its unscaled size.
    const mk::Size panelSize = m_panel->getContentSize();
    const float W = panelSize.width;
    const float H = panelSize.height;
    m_picture->setPosition(0.1f * W, 0.82f * H);
    m_panel->addChild(m_picture.get());
    m_picture->setScale(m_picture->getScaleX() * 0.3f, m_picture->getScaleY() * 0.3f);

    // Text boxes are a share of the panel on screen, so divided by its scale.
    auto box = [&](float fw, float fh) {
        return mk::Size(panelBox.size.width * fw / m_panel->getScaleX(),
                        panelBox.size.height * fh / m_panel->getScaleY());
    };
    m_titleLabel =
        mk::LabelTTF::create(m_name, "bold", 25, box(0.6f, 0.3f), mk::TextHAlignment::Left);
    m_promoLabel = mk::LabelTTF::create(m_promo, "", 20, box(0.7f, 0.2f), mk::TextHAlignment::Left);
    // Feed texts can be any length: each fits its box, smaller type first,
    // then an ellipsis, so no line is cut and none runs into the next text.
    if (m_titleLabel) m_titleLabel->setShrinkToFit(15);
    if (m_promoLabel) m_promoLabel->setShrinkToFit(12);
    if (m_titleLabel) {
        m_titleLabel->setAnchorPoint(mk::Vec2(0, 1));
        m_titleLabel->setColor(mk::Color3B{1, 0, 0});
        m_titleLabel->setPosition(0.22f * W, 0.91f * H);
        m_panel->addChild(m_titleLabel.get());
    }
    if (m_promoLabel) {
        m_promoLabel->setAnchorPoint(mk::Vec2(0, 1));
        m_promoLabel->setColor(mk::Color3B{0, 0, 0});
        m_promoLabel->setPosition(0.2f * W, 0.63f * H);
        m_panel->addChild(m_promoLabel.get());
    }

    m_okButton =
        button("cp_ok_button.png", "cp_ok_button_hover.png", this, &ShowCrossPromo::okButtonClick);
    m_notNowButton = button("cp_notnow_button.png", "cp_notnow_button_hover.png", this,
                            &ShowCrossPromo::notNowButtonClick);
    // A pop-up the player could not close is not shown at all.
    if (!m_okButton || !m_notNowButton) {
        m_okButton = m_notNowButton = nullptr;
        nothingToShow("button pictures missing");
        return;
    }
    m_menu = mk::Menu::create(m_okButton.get(), m_notNowButton.get());
    m_menu->setPosition(0, 0);
    m_panel->addChild(m_menu.get(), INT_MAX);
    m_okButton->setPosition(0.25f * W, 0.2f * H);
    m_notNowButton->setPosition(0.75f * W, m_okButton->getPositionY());

    animateScreenFromTop();

    // The next pop-up shows another title: pick it now and fetch its picture.
    if (DetailForCrossPromotion* next = DetailForCrossPromotion::create())
        next->setNextItemtoShow();
}

void ShowCrossPromo::animateScreenFromTop() {
    if (!m_panel) return;
    const float x = m_panel->getPositionX();
    m_panel->runAction(mk::Sequence::create({
        mk::MoveTo::create(kSlideLong, mk::Vec2(x, 0.52f * m_h)),
        mk::MoveTo::create(kSlideShort, mk::Vec2(x, 0.5f * m_h)),
    }));
}

void ShowCrossPromo::animateScreentoDown() {
    if (!m_panel) return;
    const float x = m_panel->getPositionX();
    const float above = m_h + 0.6f * m_panel->boundingBox().size.height;
    m_panel->runAction(mk::Sequence::create({
        mk::MoveTo::create(kSlideShort, mk::Vec2(x, 0.48f * m_h)),
        mk::MoveTo::create(kSlideLong, mk::Vec2(x, above)),
        mk::CallFunc::create(this, &ShowCrossPromo::removeSceneFromParent),
    }));
}

void ShowCrossPromo::removeSceneFromParent() {
    removeFromParentAndCleanup(true);
}

void ShowCrossPromo::notNowButtonClick(mk::Ref* sender) {
    (void)sender;
    // A second press, or one while sliding in, must not start another slide.
    if (m_leaving) return;
    m_leaving = true;
    if (m_panel) m_panel->stopAllActions();
    animateScreentoDown();
}

void ShowCrossPromo::okButtonClick(mk::Ref* sender) {
    (void)sender;
    auto& store = mk::SettingsStore::instance();
    // The title this pop-up shows, not the one picked since for the next.
    const PromoQuery query = {
        {"user_id", store.getStringForKey("UUID")},
        {"device_name", store.getStringForKey("DEVICE_NAME")},
        {"os_version", store.getStringForKey("VERSION_NAME")},
        {"downloaded", m_name},
        {"current_date", store.getStringForKey("CURRENT_DATE")},
        {"bundle_id", store.getStringForKey("PACKAGE_NAME")},
        {"platform", "IOS"},
        {"brand_id", "QP"},
    };
    HostBridge::sendMessage(host_message::kOpenCrossPromoteApp, host_message::kAppURL, m_url);
    hitToServer(promoReportUrl(query));
    m_leaving = true;
    removeFromParentAndCleanup(true);
}

void ShowCrossPromo::hitToServer(const std::string& url) {
    // Held by the request until the completion ran, though off screen by then.
    sendPromoGet(url, "", this,
                 [this](mk::HttpClient* c, mk::HttpResponse* r) { onHttpRequestCompleted(c, r); });
}

void ShowCrossPromo::onHttpRequestCompleted(mk::HttpClient* client, mk::HttpResponse* response) {
    (void)client;
    if (!response) return;
    if (const std::string& tag = response->getHttpRequest()->getTag(); !tag.empty())
        mk::log("%s completed", tag.c_str());
    logPromoAnswer(response);
}
