// HttpClient: the HTTP client behind the script functions http_get, http_Post and
// http_Send_json. One client per module; its cookies and open connection carry over.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "net/CurlEasy.h"
#include "net/FormFields.h"
#include "net/HttpError.h"

namespace tarn::net {

class HttpClient {
public:
    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // GET; the body as UTF-8 lines, each ended by CR LF. Throws HttpError on any failure.
    std::u16string getText(std::u16string_view url);
    // Multipart POST of the fields; the reply decoded by its charset. Every failure gives "".
    std::u16string postForm(std::u16string_view url, const FormFields& fields) noexcept;
    // POST of body as UTF-8 JSON; the reply decoded by its charset. Throws HttpError.
    std::u16string postJson(std::u16string_view url, std::u16string_view body);

    // Trust only the certificates in this PEM file instead of the system's store.
    void setCaFile(std::string path);
    // Replaces the connect and total limits (kConnectTimeout, kTotalTimeout) for tests.
    void setTimeoutsForTesting(std::chrono::milliseconds connect, std::chrono::milliseconds total);

private:
    CurlEasy m_curl;
};

}  // namespace tarn::net
