#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace mk {

class HttpClient;
class HttpResponse;

using HttpCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One request for HttpClient. The client keeps the request, and the target given
// with the callback, alive until the callback has run on the main thread.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post, Put, Delete };

    static HttpRequest* create(); // autoreleased

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }
    void setRequestData(const char* data, std::size_t size) { m_body.assign(data, data + size); }
    void setRequestData(const std::string& data) { m_body.assign(data.begin(), data.end()); }
    const std::vector<char>& getRequestData() const { return m_body; }
    // Extra header lines, "Name: value".
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return m_headers; }

    // `target` may be null. It is retained from `HttpClient::send` until the
    // callback has run.
    void setResponseCallback(Ref* target, HttpCallback callback);
    Ref* getTarget() const { return m_target.get(); }
    const HttpCallback& getCallback() const { return m_callback; }

private:
    friend struct detail::Creator;
    HttpRequest() = default;

    Type m_type = Type::Get;
    std::string m_url;
    std::string m_tag;
    std::vector<char> m_body;
    std::vector<std::string> m_headers;
    RefPtr<Ref> m_target;
    HttpCallback m_callback;
};

const char* httpMethodName(HttpRequest::Type type);

} // namespace mk
