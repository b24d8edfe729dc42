/*
 * Creates autoreleased requests, stores their completion callback and target, and maps request
 * types to method names.
 */
#include "engine/services/HttpRequest.h"

#include "engine/base/Create.h"

namespace mk {

HttpRequest* HttpRequest::create() {
    return mk::autoreleased<HttpRequest>();
}

void HttpRequest::setResponseCallback(Ref* target, HttpCallback callback) {
    // Replaces both together, so passing null and an empty callback releases what was held.
    m_target = target;
    m_callback = std::move(callback);
}

const char* httpMethodName(HttpRequest::Type type) {
    switch (type) {
    case HttpRequest::Type::Get:
        return "GET";
    case HttpRequest::Type::Post:
        return "POST";
    case HttpRequest::Type::Put:
        return "PUT";
    case HttpRequest::Type::Delete:
        return "DELETE";
    }
    // Reached only by a value outside the enumerators.
    return "GET";
}

} // namespace mk
