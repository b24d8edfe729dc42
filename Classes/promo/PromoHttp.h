#pragma once

#include "engine/services/HttpRequest.h"

#include <string>

namespace mk {
class HttpResponse;
class Ref;
} // namespace mk

// A GET to the promotion server (or a picture address it gave). The request
// holds `target` until `completion` has run, so a feed client or a pop-up
// that nothing else keeps still hears its answer.
void sendPromoGet(const std::string& url, const std::string& tag, mk::Ref* target,
                  mk::HttpCallback completion);

// Logs "response code: %d" and, when the request failed, "response failed" and
// "error buffer: %s". True when there is an answer to read.
bool logPromoAnswer(mk::HttpResponse* response);
