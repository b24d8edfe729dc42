#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/InputLayer.h"

#include <string>

namespace mk {
class HttpClient;
class HttpResponse;
class LabelTTF;
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
} // namespace mk

// The cross-promotion pop-up: a backdrop and a panel that slides in from below
// with the chosen title's picture, name and sentence, an OK button (open the
// title through the host and report it to the server) and a Not-now button
// (slide away). Built only from what the feed client stored; when there is
// nothing to show it stays an empty layer.
class ShowCrossPromo : public mk::InputLayer {
public:
    static ShowCrossPromo* create();
    bool init() override;
    void createScreen();

    void animateScreenFromTop();
    void animateScreentoDown();
    void removeSceneFromParent();
    void okButtonClick(mk::Ref* sender);
    void notNowButtonClick(mk::Ref* sender);
    // Sends the download report; the pop-up stays alive until it completes.
    void hitToServer(const std::string& url);
    void onHttpRequestCompleted(mk::HttpClient* client, mk::HttpResponse* response);

    // Built with a title to show and not yet going.
    bool isShowing() const { return m_panel && !m_leaving; }

    // What the pop-up shows, as read when it was built.
    const std::string& shownName() const { return m_name; }
    const std::string& shownUrl() const { return m_url; }
    mk::Sprite* getPanel() const { return m_panel.get(); }
    mk::Sprite* getPicture() const { return m_picture.get(); }
    mk::LabelTTF* getTitleLabel() const { return m_titleLabel.get(); }
    mk::LabelTTF* getPromoLabel() const { return m_promoLabel.get(); }
    mk::MenuItemSprite* getOkButton() const { return m_okButton.get(); }
    mk::MenuItemSprite* getNotNowButton() const { return m_notNowButton.get(); }

protected:
    friend struct mk::detail::Creator;
    ShowCrossPromo() = default;
    ~ShowCrossPromo() override;

private:
    // Removes what was built so far: the pop-up stays, empty.
    void nothingToShow(const char* why);
    mk::Sprite* loadPicture();

    float m_w = 0;
    float m_h = 0;
    std::string m_name;
    std::string m_url;
    std::string m_imageUrl;
    std::string m_promo;
    std::string m_picturePath;
    mk::RefPtr<mk::Sprite> m_backdrop;
    mk::RefPtr<mk::Sprite> m_panel;
    mk::RefPtr<mk::Sprite> m_picture;
    mk::RefPtr<mk::LabelTTF> m_titleLabel;
    mk::RefPtr<mk::LabelTTF> m_promoLabel;
    mk::RefPtr<mk::Menu> m_menu;
    mk::RefPtr<mk::MenuItemSprite> m_okButton;
    mk::RefPtr<mk::MenuItemSprite> m_notNowButton;
    bool m_leaving = false;
};
