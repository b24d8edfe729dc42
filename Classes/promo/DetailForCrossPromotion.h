#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "promo/splitstring.h"

#include <cstddef>
#include <string>

namespace mk {
class HttpClient;
class HttpResponse;
class Layer;
class Ref;
} // namespace mk
class helping;

// The promotion feed client. Once per run it asks the host for the device
// facts, then fetches the feed, keeps its titles in the settings store, picks
// one at random and downloads its picture for the pop-up. Everything it learns
// goes into the settings store; the pop-up reads only that.
class DetailForCrossPromotion : public mk::Node {
public:
    static DetailForCrossPromotion* create();
    bool init() override;

    // Called by the main menu with its layer. The host's answer comes back to
    // this object, not to the layer, which may be gone by then.
    void callForInformation(mk::Layer* layer);
    // The host's answer to "getInformationOfDevice"; its arguments are not
    // read. Only the first answer of a run fetches the feed.
    void getInformationOfDevice(mk::Node* node, mk::Ref* data);
    // Sends the feed request; this object stays alive until it completes.
    void downloadFile(const std::string& url);
    void onHttpRequestCompleted(mk::HttpClient* client, mk::HttpResponse* response);
    // 0 when at least one title was stored, -1 otherwise (nothing changed).
    int mainParsing(const char* bytes, std::size_t size);
    // Picks the title of the next pop-up among the stored ones and starts
    // downloading its picture.
    void setNextItemtoShow();
    void downLoadImage(const std::string& url);
    void onImageDownLoaded(mk::HttpClient* client, mk::HttpResponse* response);

protected:
    friend struct mk::detail::Creator;
    DetailForCrossPromotion() = default;

private:
    mk::RefPtr<helping> m_helping;
    splitstring m_splitter;
    bool m_feedRequested = false;
};
