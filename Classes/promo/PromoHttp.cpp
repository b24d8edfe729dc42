/*
 * Fills in GET requests for the shared HTTP client and, when an answer arrives, logs its outcome
 * and tells the completion whether it succeeded.
 */
#include "promo/PromoHttp.h"

#include "engine/base/Log.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpResponse.h"

void sendPromoGet(const std::string& url, const std::string& tag, mk::Ref* target,
                  mk::HttpCallback completion) {
    mk::HttpRequest* request = mk::HttpRequest::create();
    request->setRequestType(mk::HttpRequest::Type::Get);
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback(target, std::move(completion));
    mk::HttpClient::instance().send(request);
}

// Uses the response at once, so callers must rule out null first, as ShowCrossPromo does.
bool logPromoAnswer(mk::HttpResponse* response) {
    mk::log("response code: %ld", response->getResponseCode());
    if (response->isSucceed()) return true;
    mk::log("response failed");
    mk::log("error buffer: %s", response->getErrorBuffer().c_str());
    return false;
}
