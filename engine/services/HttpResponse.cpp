#include "engine/services/HttpResponse.h"

namespace mk {

HttpResponse* HttpResponse::create(HttpRequest* request) {
    auto* r = new HttpResponse(request);
    r->autorelease();
    return r;
}

} // namespace mk
