// The HTTP client of net/CurlEasy.h on WinHTTP: the same shared client settings (fixed
// Accept and User-Agent, cookies kept per client, redirects followed but never from https to
// http, no proxy, TLS 1.2 or newer with certificates verified against the system's store, or
// against a given PEM file, and one deadline for the whole request).
#include "net/CurlEasy.h"

#include <windows.h>
// after windows.h, which it needs
#include <winhttp.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "net/HttpError.h"
#include "net/RequestUrl.h"
#include "net/windows/PemTrust.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "platform/windows/WideText.h"

namespace tarn::net {

namespace {

// A reply beyond this size is refused rather than exhausting the service's memory.
constexpr std::size_t kMaxReplyBytes = 64u * 1024u * 1024u;
constexpr DWORD kMaxRedirects = 15;

struct InternetClose {
    void operator()(void* handle) const noexcept { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetClose>;

std::string winHttpErrorText(DWORD error) {
    wchar_t buffer[512];
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        GetModuleHandleW(L"winhttp.dll"), error, 0, buffer, static_cast<DWORD>(std::size(buffer)),
        nullptr);
    std::string text = platform::utf16ToUtf8(platform::fromWideText(buffer, length));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return "error " + std::to_string(error) + (text.empty() ? "" : ": " + text);
}

[[noreturn]] void failTransfer(const std::string& host, const char* step) {
    throw HttpError(host, std::string(step) + " failed (" + winHttpErrorText(GetLastError()) + ")");
}

bool setNumberOption(HINTERNET handle, DWORD option, DWORD value) {
    return WinHttpSetOption(handle, option, &value, sizeof value) != FALSE;
}

struct UrlParts {
    std::wstring host;
    std::wstring pathAndQuery;
    INTERNET_PORT port = 0;
    bool secure = false;
};

UrlParts crackUrl(const std::string& url, const std::string& host) {
    const std::wstring wide = platform::toWideString(platform::utf8ToUtf16(url));
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts)) {
        failTransfer(host, "reading the address");
    }
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
        throw HttpError(host, "unsupported protocol");
    }
    UrlParts result;
    result.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    result.pathAndQuery.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    result.pathAndQuery.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (result.pathAndQuery.empty() || result.pathAndQuery.front() != L'/') {
        result.pathAndQuery.insert(0, L"/");
    }
    result.port = parts.nPort;
    result.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    return result;
}

std::wstring headerBlock(const std::vector<std::string>& extra) {
    std::u16string block = platform::utf8ToUtf16(kAcceptHeader) + u"\r\n";
    for (const std::string& line : extra) {
        block += platform::utf8ToUtf16(line) + u"\r\n";
    }
    return platform::toWideString(block);
}

// WinHTTP's timeouts count per step; libcurl's total timeout, which bounds a request on Linux,
// is one deadline for all of them. Every blocking step here may wait only for what is left, so a
// server that sends a byte now and then cannot hold the request (and the tick) past it.
class RequestDeadline {
public:
    RequestDeadline(std::chrono::milliseconds total, std::chrono::milliseconds connect)
        : m_total(total),
          m_connect(connect),
          m_end(platform::systemClock().steadyMilliseconds() +
                static_cast<std::uint64_t>(total.count())) {}

    // Limits the next blocking steps of `request` to the time left; HttpError when none is.
    void limitNextStep(HINTERNET request, const std::string& host) const {
        const std::uint64_t now = platform::systemClock().steadyMilliseconds();
        if (now >= m_end) {
            fail(host);
        }
        const int left = static_cast<int>(std::min<std::uint64_t>(m_end - now, INT32_MAX));
        const int connect = std::min(left, static_cast<int>(m_connect.count()));
        WinHttpSetTimeouts(request, connect, connect, left, left);
    }

    // A step that failed: when its wait ran into the deadline, the deadline is what is named.
    [[noreturn]] void failStep(const std::string& host, const char* step) const {
        if (platform::systemClock().steadyMilliseconds() >= m_end) {
            fail(host);
        }
        failTransfer(host, step);
    }

private:
    [[noreturn]] void fail(const std::string& host) const {
        const auto ms = m_total.count();
        throw HttpError(
            host, "no complete reply within " + (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s"
                                                                : std::to_string(ms) + " ms"));
    }

    std::chrono::milliseconds m_total;
    std::chrono::milliseconds m_connect;
    std::uint64_t m_end;
};

long statusOf(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof status;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
    return static_cast<long>(status);
}

std::string contentTypeOf(HINTERNET request) {
    wchar_t buffer[512];
    DWORD size = sizeof buffer;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_TYPE, WINHTTP_HEADER_NAME_BY_INDEX,
                             buffer, &size, WINHTTP_NO_HEADER_INDEX)) {
        return {};
    }
    return platform::utf16ToUtf8(platform::fromWideText(buffer, size / sizeof(wchar_t)));
}

bool hasLocation(HINTERNET request) {
    DWORD size = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                        WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

std::string readBody(HINTERNET request, const std::string& host, const RequestDeadline& deadline) {
    std::string body;
    char buffer[16384];
    for (;;) {
        deadline.limitNextStep(request, host);
        // Only what has arrived is read: a read of a whole buffer would wait for it to fill,
        // however long the server takes over it.
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available)) {
            deadline.failStep(host, "receiving the reply");
        }
        DWORD read = 0;
        if (available != 0 &&
            !WinHttpReadData(request, buffer, std::min<DWORD>(available, sizeof buffer), &read)) {
            deadline.failStep(host, "receiving the reply");
        }
        if (read == 0) {
            return body;
        }
        if (body.size() + read > kMaxReplyBytes) {
            throw HttpError(host, "reply too large (over 64 MiB)");
        }
        body.append(buffer, read);
    }
}

}  // namespace

CurlEasy::CurlEasy() {
    const std::wstring agent = platform::toWideString(platform::utf8ToUtf16(kUserAgent));
    m_handle = WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                           WINHTTP_NO_PROXY_BYPASS, 0);
    if (m_handle == nullptr) {
        throw std::runtime_error("cannot create an HTTP client handle");
    }
    applyRequestDefaults();
}

CurlEasy::~CurlEasy() {
    if (m_handle != nullptr) {
        WinHttpCloseHandle(m_handle);
    }
}

CurlEasy::CurlEasy(CurlEasy&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)),
      m_caFile(std::move(other.m_caFile)),
      m_connectTimeout(other.m_connectTimeout),
      m_totalTimeout(other.m_totalTimeout) {}

CurlEasy& CurlEasy::operator=(CurlEasy&& other) noexcept {
    if (this != &other) {
        if (m_handle != nullptr) {
            WinHttpCloseHandle(m_handle);
        }
        m_handle = std::exchange(other.m_handle, nullptr);
        m_caFile = std::move(other.m_caFile);
        m_connectTimeout = other.m_connectTimeout;
        m_totalTimeout = other.m_totalTimeout;
    }
    return *this;
}

void CurlEasy::setCaFile(std::string path) {
    m_caFile = std::move(path);
}

void CurlEasy::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    m_connectTimeout = connect;
    m_totalTimeout = total;
}

// The session keeps its cookies between requests of this client, as a browser does.
void CurlEasy::applyRequestDefaults() {
    // Systems before TLS 1.3 refuse its flag: they get TLS 1.2 alone.
    if (!setNumberOption(
            m_handle, WINHTTP_OPTION_SECURE_PROTOCOLS,
            WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3)) {
        setNumberOption(m_handle, WINHTTP_OPTION_SECURE_PROTOCOLS,
                        WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2);
    }
    // A request begun over TLS never goes on in clear text.
    setNumberOption(m_handle, WINHTTP_OPTION_REDIRECT_POLICY,
                    WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP);
    setNumberOption(m_handle, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, kMaxRedirects);
}

HttpReply CurlEasy::perform(const HttpRequest& request) {
    const std::string host = hostOfUrl(request.url);
    const RequestDeadline deadline(m_totalTimeout, m_connectTimeout);
    const UrlParts url = crackUrl(request.url, host);
    const Internet connection(WinHttpConnect(m_handle, url.host.c_str(), url.port, 0));
    if (!connection) {
        failTransfer(host, "connecting");
    }
    const wchar_t* method = request.method == HttpMethod::Post ? L"POST" : L"GET";
    Internet handle(WinHttpOpenRequest(connection.get(), method, url.pathAndQuery.c_str(), nullptr,
                                       WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                       url.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!handle) {
        failTransfer(host, "opening the request");
    }
    deadline.limitNextStep(handle.get(), host);
    if (!request.followRedirects) {
        setNumberOption(handle.get(), WINHTTP_OPTION_REDIRECT_POLICY,
                        WINHTTP_OPTION_REDIRECT_POLICY_NEVER);
    }
    const std::wstring headers = headerBlock(request.headers);
    WinHttpAddRequestHeaders(handle.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                             WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);
    // A PEM file of our own: the system's check of the issuer is replaced by ours, which runs
    // before anything of the request is sent.
    std::unique_ptr<PemTrust> trust;
    if (url.secure && !m_caFile.empty()) {
        trust = std::make_unique<PemTrust>(m_caFile, host, handle.get());
    }
    const auto bodySize = static_cast<DWORD>(request.body.size());
    void* body = bodySize == 0 ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(request.body.data());
    if (!WinHttpSendRequest(handle.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, body, bodySize,
                            bodySize, trust ? reinterpret_cast<DWORD_PTR>(trust.get()) : 0) ||
        !WinHttpReceiveResponse(handle.get(), nullptr)) {
        if (trust && !trust->failure().empty()) {
            static_cast<void>(handle.release());  // the check closed it
            throw HttpError(host, trust->failure());
        }
        deadline.failStep(host, "sending the request");
    }
    HttpReply reply;
    reply.status = statusOf(handle.get());
    if (reply.status >= 400) {
        throw HttpError(host, "status " + std::to_string(reply.status), reply.status);
    }
    // What WinHTTP leaves unfollowed (https to http, or none asked for) fails as on Linux.
    if (reply.status >= 300 && reply.status < 400 && hasLocation(handle.get())) {
        throw HttpError(host, "redirect not followed (status " + std::to_string(reply.status) + ")",
                        reply.status);
    }
    reply.contentType = contentTypeOf(handle.get());
    reply.body = readBody(handle.get(), host, deadline);
    return reply;
}

}  // namespace tarn::net
