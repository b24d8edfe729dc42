#include "promo/DetailForCrossPromotion.h"

#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Values.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/SettingsStore.h"
#include "promo/PromoAddress.h"
#include "promo/PromoFeed.h"
#include "promo/PromoHttp.h"
#include "promo/PromoPicture.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/helping.h"

#include <algorithm>

namespace {

constexpr const char* kFeedTag = "GET test1";
// The index ties these keys to kShowKeys and to the field order in mainParsing: name, address,
// promo text, picture address. A change in one must be made in all three.
constexpr const char* kListKeys[4] = {"cp_app_name", "cp_app_url", "cp_app_promo",
                                      "cp_app_image_url"};
constexpr const char* kShowKeys[4] = {"APPP_TO_SHOW_NAME", "APPP_TO_SHOW_URL", "APPP_TO_SHOW_PROMO",
                                      "APPP_TO_SHOW_IMAGE_URL"};
constexpr int kPictureNumbers = 500;

// The client's own completions; the request holds the client until they ran.
void sendGet(const std::string& url, const std::string& tag, DetailForCrossPromotion* client,
             void (DetailForCrossPromotion::*completion)(mk::HttpClient*, mk::HttpResponse*)) {
    sendPromoGet(url, tag, client, [client, completion](mk::HttpClient* c, mk::HttpResponse* r) {
        (client->*completion)(c, r);
    });
}

} // namespace

DetailForCrossPromotion* DetailForCrossPromotion::create() {
    return mk::create<DetailForCrossPromotion>();
}

bool DetailForCrossPromotion::init() {
    if (!mk::Node::init()) return false;
    // Every client can pick a title, also one that never asked for the feed
    // (the pop-up's).
    m_helping = helping::create();
    // Without the helper the client counts as failed.
    return m_helping != nullptr;
}

void DetailForCrossPromotion::callForInformation(mk::Layer* layer) {
    (void)layer;
    if (!m_helping) m_helping = helping::create();
    auto& store = mk::SettingsStore::instance();
    // Once per run: start-up sets the flag again.
    if (!store.getBoolForKey("shouldDownloadXML")) return;
    store.setBoolForKey("shouldDownloadXML", false);
    // The answer reaches us through the registration's target, which the
    // bridge keeps alive.
    HostBridge::addSelector(
        "HelloWorldSelectors", host_message::kGetInformationOfDevice,
        [](mk::Node* target, mk::Ref* data) {
            if (auto* self = dynamic_cast<DetailForCrossPromotion*>(target))
                self->getInformationOfDevice(target, data);
        },
        this);
    HostBridge::sendMessage(host_message::kGetInformationOfDevice);
}

void DetailForCrossPromotion::getInformationOfDevice(mk::Node* node, mk::Ref* data) {
    (void)node;
    (void)data;
    mk::log("Called from native environment");
    if (m_feedRequested) {
        mk::log("promo: the feed was already asked for in this run");
        return;
    }
    // Guards against a repeated answer from the host. The flag belongs to this client alone; the
    // stored one covers the others.
    m_feedRequested = true;
    downloadFile(promoFeedUrl());
}

void DetailForCrossPromotion::downloadFile(const std::string& url) {
    sendGet(url, kFeedTag, this, &DetailForCrossPromotion::onHttpRequestCompleted);
}

void DetailForCrossPromotion::onHttpRequestCompleted(mk::HttpClient* client,
                                                     mk::HttpResponse* response) {
    (void)client;
    if (!response || !logPromoAnswer(response)) return;
    const std::vector<char>& body = response->getResponseData();
    mainParsing(body.data(), body.size());
}

int DetailForCrossPromotion::mainParsing(const char* bytes, std::size_t size) {
    const std::vector<PromoGame> games = parsePromoFeed(bytes, size);
    // Returning here leaves the lists of an earlier feed in place.
    if (games.empty()) {
        mk::log("promo feed: no game to store");
        return -1;
    }
    std::string lists[4];
    for (const PromoGame& g : games) {
        const std::string* fields[4] = {&g.name, &g.url, &g.promotext, &g.image};
        for (int k = 0; k < 4; ++k) {
            // The separator goes before every game but the first, even when a field is empty:
            // names A and B give "A$B", an empty address followed by u gives "$u". So positions
            // match across the lists.
            if (&g != &games.front()) lists[k] += '$';
            lists[k] += *fields[k];
        }
    }
    mk::log("TotalApp    %zu", games.size());
    auto& store = mk::SettingsStore::instance();
    for (int k = 0; k < 4; ++k)
        store.setStringForKey(kListKeys[k], lists[k]);
    setNextItemtoShow();
    return 0;
}

void DetailForCrossPromotion::setNextItemtoShow() {
    auto& store = mk::SettingsStore::instance();
    std::string lists[4];
    for (int k = 0; k < 4; ++k)
        lists[k] = store.getStringForKey(kListKeys[k]);
    if (lists[0].size() <= 4) return; // no feed yet: nothing to pick

    std::vector<std::string> parts[4];
    for (int k = 0; k < 4; ++k)
        parts[k] = m_splitter.androidSpliteString(lists[k]);
    // Lists of different lengths (stored by an older feed) pair only the
    // positions present in all four.
    std::size_t count = parts[0].size();
    // Lengths of 5, 5, 4 and 5 leave 4 usable positions.
    for (const auto& p : parts)
        count = std::min(count, p.size());
    if (count < parts[0].size())
        mk::log("promo: stored lists differ in length, picking among the first %zu", count);

    // Only names are shuffled and drawn, so the position has to be looked up again afterwards.
    mk::Array* names = mk::Array::create();
    for (std::size_t i = 0; i < count; ++i)
        names->addObject(mk::String::create(parts[0][i]));
    if (m_helping) m_helping->randomArray(names);
    auto* chosen = dynamic_cast<mk::String*>(names->randomObject());
    // Nothing was drawn; the title chosen earlier stays stored.
    if (!chosen) return;

    // The first title of that name, whichever copy was drawn.
    std::size_t i = 0;
    // With names X, Y, X a draw of the last X ends at position 0, and all four details are then
    // read from there.
    while (i < count && parts[0][i] != chosen->getString())
        ++i;
    mk::log("Compare String Are %s    With   %s", parts[0][i].c_str(), chosen->getString().c_str());
    mk::log("OK %zu", i);
    for (int k = 0; k < 4; ++k)
        store.setStringForKey(kShowKeys[k], parts[k][i]);
    // The choice is saved before the picture is requested, so it does not depend on that download.
    store.flush();
    downLoadImage(parts[3][i]);
}

void DetailForCrossPromotion::downLoadImage(const std::string& url) {
    mk::log("image Name %s", url.c_str());
    // The remainder is 0 to 499, so the number is 1 to 500: 1234 gives 235. The name built from it
    // travels as the request's tag.
    const int n = static_cast<int>(mk::random32() % kPictureNumbers) + 1;
    sendGet(url, promoPictureName(n), this, &DetailForCrossPromotion::onImageDownLoaded);
}

void DetailForCrossPromotion::onImageDownLoaded(mk::HttpClient* client,
                                                mk::HttpResponse* response) {
    (void)client;
    if (!response) {
        mk::log("No Response");
        return;
    }
    if (!logPromoAnswer(response)) return;
    // The tag is the file name chosen in downLoadImage, so request and file need no other link.
    const std::string path = mk::files::writablePath() + response->getHttpRequest()->getTag();
    storePromoPicture(response->getResponseData(), path);
    // Stored also when the picture was refused: the pop-up then finds no
    // file there and shows nothing, rather than an older title's picture.
    mk::SettingsStore::instance().setStringForKey("APPP_TO_SHOW_IMAGE_BUFFER", path);
}
