// One libcurl easy handle with the client settings every request of the system shares:
// a fixed Accept and User-Agent, cookies kept, redirects followed (never from https to http),
// no proxy, verified TLS 1.2 or newer.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::net {

inline constexpr const char* kAcceptHeader =
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
inline constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

// A request that never answers must not hold the report run for ever.
inline constexpr std::chrono::milliseconds kConnectTimeout{30'000};
inline constexpr std::chrono::milliseconds kTotalTimeout{120'000};

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;                   // as requestUrl() gives it
    std::vector<std::string> headers;  // "Name: value", sent after Accept
    std::string_view body;             // POST only; must outlive perform()
    // Off: a redirect ends the request as a failure instead of sending it on elsewhere.
    bool followRedirects = true;
};

struct HttpReply {
    long status = 0;
    std::string contentType;  // of the final reply after redirects; empty when none was sent
    std::string body;
};

class CurlEasy {
public:
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;
    CurlEasy(CurlEasy&& other) noexcept;
    CurlEasy& operator=(CurlEasy&& other) noexcept;

    // Trust only the certificates in this PEM file; empty means the system's store.
    void setCaFile(std::string path);
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

    // Runs the request; throws HttpError for a failed transfer, for a status of 400 or more and
    // for a redirect that was not followed.
    HttpReply perform(const HttpRequest& request);

private:
    void applySettings(const HttpRequest& request);
    void applyRequestDefaults();

    void* m_handle = nullptr;  // CURL*, kept opaque so users need no curl header
    std::string m_caFile;
    std::string m_defaultCaInfo;
    std::string m_defaultCaPath;
    std::chrono::milliseconds m_connectTimeout = kConnectTimeout;
    std::chrono::milliseconds m_totalTimeout = kTotalTimeout;
};

}  // namespace tarn::net
