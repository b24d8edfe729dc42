/*
 * Makes an autoreleased response, so a caller keeping it needs its own reference.
 */
#include "engine/services/HttpResponse.h"

#include "engine/base/Create.h"

namespace mk {

HttpResponse* HttpResponse::create(HttpRequest* request) {
    return mk::autoreleased<HttpResponse>(request);
}

} // namespace mk
