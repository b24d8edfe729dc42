/*
 * Builds a screen with one button and one result card per HTTP method, sends the chosen request
 * and writes what came back into that method's card. A method's index in the table ties everything
 * together: it is the button's tag, the argument of sendRequest and the place in m_rows. A press
 * goes through methodButtonClick to sendRequest, which marks the row as sending and hands the
 * request to the shared client; the response callback ends in answered, which fills in the
 * headline and the answer. Each row counts its presses, so only the answer to the latest one is
 * shown.
 */
#include "httpdemo/HttpDemoLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpResponse.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "httpdemo/HttpDemoReport.h"
#include "promo/PromoAddress.h"
#include "shell/ScreenLifecycle.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <string>

namespace {

struct Method {
    mk::HttpRequest::Type type;
    const char* name;
    const char* picture;
    const char* pressed;
    bool body; // POST and PUT carry a small JSON document
};
// The order is part of the interface: callers of sendRequest, getHeadline and getAnswer pass these
// indexes as plain numbers, so a reordered table changes what they mean.
constexpr Method kMethods[HttpDemoLayer::kMethodCount] = {
    {mk::HttpRequest::Type::Get, "GET", "http/http_get.png", "http/http_get_hover.png", false},
    {mk::HttpRequest::Type::Post, "POST", "http/http_post.png", "http/http_post_hover.png", true},
    {mk::HttpRequest::Type::Put, "PUT", "http/http_put.png", "http/http_put_hover.png", true},
    {mk::HttpRequest::Type::Delete, "DELETE", "http/http_delete.png", "http/http_delete_hover.png",
     false},
};

constexpr const char* kClickSound = "mainGameClicked.mp3";
// Characters of an answer line shown before it is cut.
constexpr int kAnswerColumns = 70;
const mk::Color3B kInk{92, 36, 96};
const mk::Color3B kSoftInk{140, 90, 140};

// The name goes in without JSON escaping, so it must hold no quotes or backslashes; the names in
// kMethods have none.
std::string requestBody(const char* method) {
    return std::string("{\"from\":\"Makeover Salon\",\"method\":\"") + method + "\"}";
}

} // namespace

mk::Scene* HttpDemoLayer::scene() {
    return sceneWithScreen(HttpDemoLayer::create());
}

HttpDemoLayer* HttpDemoLayer::create() {
    return adoptScreen(new HttpDemoLayer());
}

HttpDemoLayer::~HttpDemoLayer() {
    // The buttons call back into this layer, and the menu is reference counted, so another holder
    // could keep it after the layer is gone.
    unhookMenu(m_buttonMenu.get());
}

bool HttpDemoLayer::init() {
    if (!mk::InputLayer::init()) return false;
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    // The window size has to be stored before buildScreen, which places everything as fractions of
    // it.
    m_w = win.width;
    m_h = win.height;
    setKeypadEnabled(true);
    m_helping = helping::create();
    buildScreen();
    return true;
}

void HttpDemoLayer::buildScreen() {
    if (mk::Sprite* backdrop = mk::Sprite::create("main menu/main_bg_1.png")) {
        Utils::makeFullSize(backdrop);
        backdrop->setPosition(0.5f * m_w, 0.5f * m_h);
        addChild(backdrop, 0);
    }
    if (mk::LabelTTF* title = mk::LabelTTF::create("HTTP test", "bold", Utils::getWidth(46))) {
        title->setColor(kInk);
        title->setPosition(0.5f * m_w, 0.935f * m_h);
        addChild(title, 1);
    }
    if (mk::LabelTTF* address = mk::LabelTTF::create(
            promoTestUrl(), "", Utils::getWidth(20),
            mk::Size(Utils::getWidth(700), Utils::getHeight(30)), mk::TextHAlignment::Center)) {
        address->setShrinkToFit(Utils::getWidth(12));
        address->setColor(kSoftInk);
        address->setPosition(0.5f * m_w, 0.888f * m_h);
        addChild(address, 1);
    }

    std::vector<mk::MenuItem*> items;
    for (int i = 0; i < kMethodCount; ++i) {
        mk::Sprite* normal = mk::Sprite::create(kMethods[i].picture);
        mk::Sprite* pressed = mk::Sprite::create(kMethods[i].pressed);
        // A missing picture costs only its own button: the tag and the position come from i, not
        // from the item's place in the list, so the other buttons keep their method and their
        // column.
        if (!normal || !pressed) continue; // logged by the sprite
        auto* item =
            mk::MenuItemSprite::create(normal, pressed, this, &HttpDemoLayer::methodButtonClick);
        if (!item) continue;
        item->setTag(i);
        Utils::makeMultiResolution(item);
        // Multiplies the scale the item already has, so it must follow makeMultiResolution to keep
        // that result.
        item->setScale(item->getScale() * 0.82f);
        item->setPosition((0.14f + 0.24f * static_cast<float>(i)) * m_w, 0.815f * m_h);
        items.push_back(item);
    }
    m_buttonMenu = mk::Menu::createWithItems(items);
    if (m_buttonMenu) addChild(m_buttonMenu.get(), 2);

    // Card tops are 0.172 of the window height apart and cards are 0.158 high, which leaves a gap
    // of 0.014. The tops fall at 0.74, 0.568, 0.396 and 0.224, so the last card ends at 0.066,
    // above the bottom edge.
    const float height = 0.158f * m_h;
    for (int i = 0; i < kMethodCount; ++i)
        addRow(i, (0.74f - 0.172f * static_cast<float>(i)) * m_h, height);
}

// Here `top` is the card's upper edge, with y growing upwards. The card is placed by its lower
// left corner, hence top - height, while both labels are anchored at their upper left corner and
// hang down from the edge.
void HttpDemoLayer::addRow(int method, float top, float height) {
    const float width = Utils::getWidth(720);
    const float left = 0.5f * m_w - 0.5f * width;
    if (mk::LayerColor* card = mk::LayerColor::create({255, 255, 255, 210}, width, height)) {
        card->setPosition(left, top - height);
        addChild(card, 1);
    }
    const float pad = Utils::getWidth(16);
    const float inner = width - 2 * pad;
    const float headlineHeight = Utils::getWidth(36);
    Row& row = m_rows[static_cast<std::size_t>(method)];
    row.headline = mk::LabelTTF::create(
        std::string(kMethods[method].name) + " \u00b7 not sent yet", "bold", Utils::getWidth(26),
        mk::Size(inner, headlineHeight), mk::TextHAlignment::Left, mk::TextVAlignment::Center);
    if (row.headline) {
        row.headline->setColor(kInk);
        row.headline->setAnchorPoint(mk::Vec2(0, 1));
        row.headline->setPosition(left + pad, top - Utils::getWidth(6));
        addChild(row.headline.get(), 2);
    }
    // Of the 14 taken off, 8 is the answer's offset below the headline's height and the other 6
    // stays free at the card's bottom.
    const float answerHeight = height - headlineHeight - Utils::getWidth(14);
    row.answer = mk::LabelTTF::create("", "", Utils::getWidth(18), mk::Size(inner, answerHeight),
                                      mk::TextHAlignment::Left, mk::TextVAlignment::Top);
    if (row.answer) {
        row.answer->setColor(kSoftInk);
        row.answer->setAnchorPoint(mk::Vec2(0, 1));
        row.answer->setPosition(left + pad, top - headlineHeight - Utils::getWidth(8));
        addChild(row.answer.get(), 2);
    }
}

// Null for an index out of range, and also when the label could not be created.
mk::LabelTTF* HttpDemoLayer::getHeadline(int method) const {
    if (method < 0 || method >= kMethodCount) return nullptr;
    return m_rows[static_cast<std::size_t>(method)].headline.get();
}

mk::LabelTTF* HttpDemoLayer::getAnswer(int method) const {
    if (method < 0 || method >= kMethodCount) return nullptr;
    return m_rows[static_cast<std::size_t>(method)].answer.get();
}

void HttpDemoLayer::methodButtonClick(mk::Ref* sender) {
    auto* item = dynamic_cast<mk::Node*>(sender);
    if (!item) return;
    m_helping->playSounds(kClickSound);
    // An item with a tag outside the table is turned away by the range check in sendRequest.
    sendRequest(item->getTag());
}

void HttpDemoLayer::sendRequest(int method) {
    if (method < 0 || method >= kMethodCount) {
        mk::log("HTTP test: no request %d", method);
        return;
    }
    const Method& m = kMethods[method];
    Row& row = m_rows[static_cast<std::size_t>(method)];
    // Numbers this press before anything is sent. After two quick presses row.sent is 2, so the
    // answer carrying 1 is dropped and the one carrying 2 is shown.
    const unsigned sent = ++row.sent;
    row.since = std::chrono::steady_clock::now();
    if (row.headline) row.headline->setString(std::string(m.name) + " \u00b7 sending...");
    if (row.answer) row.answer->setString("");

    mk::HttpRequest* request = mk::HttpRequest::create();
    request->setRequestType(m.type);
    request->setUrl(promoTestUrl());
    request->setTag(std::string("HTTP test ") + m.name);
    if (m.body) {
        request->setRequestData(requestBody(m.name));
        request->setHeaders({"Content-Type: application/json"});
    }
    // The callback keeps its own copy of the row index and press number, because row.sent may have
    // moved on by the time the answer comes.
    request->setResponseCallback(this, [this, method, sent](mk::HttpClient*, mk::HttpResponse* r) {
        answered(method, sent, r);
    });
    mk::log("HTTP test: %s %s", m.name, request->getUrl().c_str());
    mk::HttpClient::instance().send(request);
}

// The index needs no check here, since sendRequest has already tested it. Stale answers must be
// dropped before the time is taken: row.since belongs to the latest press and would give an
// earlier request too short a duration.
void HttpDemoLayer::answered(int method, unsigned sent, mk::HttpResponse* response) {
    Row& row = m_rows[static_cast<std::size_t>(method)];
    if (sent != row.sent || !response) return; // a later press is on its way
    // The cast cuts off fractions, so 12.9 ms counts as 12.
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - row.since);
    const std::string outcome = httpDemoOutcome(response->getResponseCode(), response->getFailure(),
                                                response->getErrorBuffer());
    mk::log("HTTP test: %s answered %s", kMethods[method].name, outcome.c_str());
    if (row.headline)
        row.headline->setString(httpDemoHeadline(kMethods[method].name, outcome, took.count()));
    // The body is copied by its range, not as a C string, so a zero byte in it does not end the
    // text handed on.
    const auto& data = response->getResponseData();
    if (row.answer)
        row.answer->setString(httpDemoFirstLines(std::string(data.begin(), data.end()),
                                                 kAnswerLines, kAnswerColumns));
}

void HttpDemoLayer::keyBackClicked() {
    mk::Director::getInstance()->end();
}
