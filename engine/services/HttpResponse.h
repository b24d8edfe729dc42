#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/services/HttpFailure.h"
#include "engine/services/HttpRequest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mk {

// What a completion callback receives. Success means the transfer finished and
// the server answered with a 2xx status.
class HttpResponse : public Ref {
public:
    static HttpResponse* create(HttpRequest* request); // autoreleased

    HttpRequest* getHttpRequest() const { return m_request.get(); }
    bool isSucceed() const { return m_succeed; }
    // 0 when no answer came (refused, timed out, refused address).
    long getResponseCode() const { return m_code; }
    const std::vector<char>& getResponseData() const { return m_body; }
    // Empty on success; a short reason otherwise.
    const std::string& getErrorBuffer() const { return m_error; }
    // None when an answer came, whatever its status.
    HttpFailure getFailure() const { return m_failure; }

    void setSucceed(bool v) { m_succeed = v; }
    void setResponseCode(long code) { m_code = code; }
    void setResponseData(std::vector<char> body) { m_body = std::move(body); }
    void setErrorBuffer(std::string error) { m_error = std::move(error); }
    void setFailure(HttpFailure failure) { m_failure = failure; }

private:
    friend struct detail::Creator;
    explicit HttpResponse(HttpRequest* request) : m_request(request) {}

    RefPtr<HttpRequest> m_request;
    bool m_succeed = false;
    long m_code = 0;
    std::vector<char> m_body;
    std::string m_error;
    HttpFailure m_failure = HttpFailure::None;
};

} // namespace mk
